#pragma once

#include "video_engine/media_probe.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

namespace kav {

class ProcessGroup;

// The ffprobe that probes have found, once one works. Every probe shares the process's own
// unless given another (a test that needs a tool search of its own).
struct ProbeToolMemory {
  static std::shared_ptr<ProbeToolMemory> processWide();
  std::optional<QString> tool;
};

// Whole seconds of a media file from ffprobe's JSON report. Never fails: any problem means no
// duration. The ffprobe it finds is remembered in its tool memory.
class DesktopMediaProbe final : public MediaProbe {
 public:
  // A call that takes longer than `limit` (a hung tool, an unreadable network file) is stopped
  // and yields no duration.
  explicit DesktopMediaProbe(std::chrono::milliseconds limit = std::chrono::seconds(30),
                             std::shared_ptr<ProbeToolMemory> memory = ProbeToolMemory::processWide());
  ~DesktopMediaProbe() override;

  QCoro::Task<std::optional<int>> durationSeconds(QString path) override;
  void cancelAll() override;

  // The rounded "format"."duration" of a report, when it is there and above 0.
  static std::optional<int> durationFromReport(const QByteArray& json);

 private:
  std::chrono::milliseconds m_limit;
  std::shared_ptr<ProbeToolMemory> m_memory;
  std::unique_ptr<ProcessGroup> m_runs;
};

}  // namespace kav
