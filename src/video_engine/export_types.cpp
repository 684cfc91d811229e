/*
 * Builds progress events with a bounded value and gives each export stage its text name.
 */
#include "video_engine/export_types.h"

#include <algorithm>

namespace kav {

ExportProgress ExportProgress::clamped(ExportStage stage, double progress, QString message) {
  ExportProgress event;
  event.stage = stage;
  // A value of 1.2 becomes 1.0 and -0.5 becomes 0.0.
  event.progress = std::clamp(progress, 0.0, 1.0);
  event.message = std::move(message);
  return event;
}

QString exportStageName(ExportStage stage) {
  switch (stage) {
    case ExportStage::preparingImage: return QStringLiteral("preparingImage");
    case ExportStage::generatingVideo: return QStringLiteral("generatingVideo");
    case ExportStage::mergingAudio: return QStringLiteral("mergingAudio");
    case ExportStage::savingVideo: return QStringLiteral("savingVideo");
    case ExportStage::done: return QStringLiteral("done");
  }
  // Reached only by a value outside the enum, which gives an empty name.
  return {};
}

}  // namespace kav
