#pragma once

#include "video_engine/media_probe.h"

#include <QByteArray>
#include <chrono>
#include <memory>

namespace kav {

class ProcessGroup;

// Whole seconds of a media file from ffprobe's JSON report. Never fails: any problem means no
// duration. The ffprobe it finds is remembered for the whole process.
class DesktopMediaProbe final : public MediaProbe {
 public:
  // A call that takes longer than `limit` (a hung tool, an unreadable network file) is stopped
  // and yields no duration.
  explicit DesktopMediaProbe(std::chrono::milliseconds limit = std::chrono::seconds(30));
  ~DesktopMediaProbe() override;

  QCoro::Task<std::optional<int>> durationSeconds(QString path) override;
  void cancelAll() override;

  // The rounded "format"."duration" of a report, when it is there and above 0.
  static std::optional<int> durationFromReport(const QByteArray& json);

 private:
  std::chrono::milliseconds m_limit;
  std::unique_ptr<ProcessGroup> m_runs;
};

}  // namespace kav
