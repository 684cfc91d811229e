#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

namespace kav {

// Where an engine operation stands; operations pass through the stages in this order.
enum class ExportStage { preparingImage, generatingVideo, mergingAudio, savingVideo, done };

// One progress event. `progress` is kept inside 0.0 to 1.0 by construction; it is the fixed
// value of the step, while `fraction` is measured from the tool's own reports.
struct ExportProgress {
  ExportStage stage = ExportStage::preparingImage;
  double progress = 0.0;
  QString message;
  // Share of the operation's whole work done, 0..1; absent while its length is not known yet.
  std::optional<double> fraction;
  // Smoothed estimate of the seconds left; absent until enough is done to tell.
  std::optional<double> secondsLeft;

  static ExportProgress clamped(ExportStage stage, double progress, QString message);
  friend bool operator==(const ExportProgress&, const ExportProgress&) = default;
};

struct ExportResult {
  QString outputPath;
  int width = 0;
  int height = 0;
  int durationSeconds = 0;
  friend bool operator==(const ExportResult&, const ExportResult&) = default;
};

enum class ResizeMode { fit, fill };

struct ReelLayerSpec {
  QString path;
  bool isImage = true;
  double x = 0.0;
  double y = 0.0;
  double scale = 1.0;
  friend bool operator==(const ReelLayerSpec&, const ReelLayerSpec&) = default;
};

struct WatermarkLayerSpec {
  QString path;
  bool isImage = true;
  double x = 0.0;
  double y = 0.0;
  double scale = 1.0;
  double start = 0.0;
  double end = 0.0;
  friend bool operator==(const WatermarkLayerSpec&, const WatermarkLayerSpec&) = default;
};

QString exportStageName(ExportStage stage);

}  // namespace kav

Q_DECLARE_METATYPE(kav::ExportProgress)
