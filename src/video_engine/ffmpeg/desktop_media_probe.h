#pragma once

#include "video_engine/media_probe.h"

#include <QByteArray>

namespace kav {

// Whole seconds of a media file from ffprobe's JSON report. Never fails: any problem means no
// duration. The ffprobe it finds is remembered for the whole process.
class DesktopMediaProbe final : public MediaProbe {
 public:
  QCoro::Task<std::optional<int>> durationSeconds(QString path) override;

  // The rounded "format"."duration" of a report, when it is there and above 0.
  static std::optional<int> durationFromReport(const QByteArray& json);
};

}  // namespace kav
