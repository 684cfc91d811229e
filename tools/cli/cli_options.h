#pragma once

#include "video_engine/export_types.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace kav::cli {

// One command line, already checked. Defaults are the ones the app's own callers use.
struct CliRequest {
  QString command;  // slideshow, silence, speed, reel, watermark, probe, help
  int width = 1080;
  int height = 1920;
  ResizeMode mode = ResizeMode::fit;
  QList<int> durations;
  QList<double> volumes;
  int totalSeconds = 10;
  QString audio;
  double sensitivity = 0.5;
  std::optional<double> thresholdDb;  // overrides the sensitivity
  std::optional<int> minSilenceMs;
  std::optional<int> marginBeforeMs;
  std::optional<int> marginAfterMs;
  QString cutsPath;  // timeline of the kept ranges for a video editor
  bool dryRun = false;
  double speed = 1.0;
  bool mute = false;
  QString newAudio;
  std::optional<int> durationSeconds;
  QString effect;
  QString transition;
  QList<ReelLayerSpec> reelLayers;
  QList<WatermarkLayerSpec> watermarkLayers;
  QStringList inputs;
  std::optional<qint64> memoryBudgetBytes;
};

// "4G", "512M", "800K" or bytes; absent when not a positive size.
std::optional<qint64> parseMemorySize(const QString& text);

// The request, or the text explaining what is wrong with the command line.
std::variant<CliRequest, QString> parseCommandLine(const QStringList& arguments);

// PATH[:X:Y:SCALE[:image|video]]; the kind comes from the extension when not given.
std::optional<ReelLayerSpec> parseReelLayer(const QString& text);
// PATH:X:Y:SCALE:START:END; the kind comes from the extension.
std::optional<WatermarkLayerSpec> parseWatermarkLayer(const QString& text);

QString usageText();

}  // namespace kav::cli
