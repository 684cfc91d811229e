#pragma once

#include "video_engine/engine_operation.h"
#include "video_engine/export_types.h"
#include "video_engine/silence_cuts.h"

#include <QObject>
#include <QStringList>
#include <QCoro/QCoroTask>
#include <optional>

namespace kav {

// Named (optional) arguments of exportVideo, with their defaults.
struct ExportVideoOptions {
  QStringList mediaPaths;
  QStringList imagePaths;      // accepted, not used by the desktop engine
  QList<int> clipDurations;    // seconds, parallel to mediaPaths
  QList<double> clipVolumes;   // 0..1 per item; a clip's own sound plays at its volume
  std::optional<QString> audioPath;
};

// Named (optional) arguments of removeSilence.
struct RemoveSilenceOptions {
  int minSilenceMs = 400;
  int paddingMs = 100;                 // kept around speech on both sides, unless one is set below
  std::optional<int> paddingBeforeMs = {};  // kept ahead of speech after a pause
  std::optional<int> paddingAfterMs = {};   // kept behind speech before a pause
  // The ranges to keep, as the caller worked them out (for example with some cuts kept back);
  // without them the ranges come from the engine's own analysis.
  std::optional<QList<KeptRange>> keptRanges = {};

  CutMargins margins() const {
    return {paddingBeforeMs.value_or(paddingMs) / 1000.0, paddingAfterMs.value_or(paddingMs) / 1000.0};
  }
};

// All media work of the system goes through this interface. Operations throw EngineError.
// Each call is one operation: the caller's own `EngineOperation` when it passes one (its
// progress, its cancel), otherwise the engine's default operation, the Create export's, whose
// progress is the `progress` signal and which `cancelExport()` cancels. Progress is queued so
// that listeners hear of it after the engine has moved on.
class KavendumVideoEngine : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~KavendumVideoEngine() override = default;

  virtual QCoro::Task<ExportResult> exportVideo(QString imagePath, int durationSeconds, int width, int height,
                                                ResizeMode resizeMode, ExportVideoOptions options = {},
                                                EngineOperation* operation = nullptr) = 0;

  virtual QCoro::Task<ExportResult> exportReel(QString audioPath, int durationSeconds, QString effect,
                                               QString transition, QList<ReelLayerSpec> layers, int width,
                                               int height, EngineOperation* operation = nullptr) = 0;

  virtual QCoro::Task<ExportResult> exportWatermark(QString videoPath, int durationSeconds,
                                                    QList<WatermarkLayerSpec> layers, int width, int height,
                                                    EngineOperation* operation = nullptr) = 0;

  virtual QCoro::Task<ExportResult> removeSilence(QString videoPath, double noiseDb, double speed, bool muteAudio,
                                                  std::optional<QString> newAudioPath, int width, int height,
                                                  RemoveSilenceOptions options = {},
                                                  EngineOperation* operation = nullptr) = 0;

  // Asks the default operation (the Create export's) to stop; returns at once. Other callers
  // cancel their own operation.
  virtual void cancelExport() = 0;

 signals:
  void progress(const kav::ExportProgress& event);
};

}  // namespace kav
