#pragma once

#include "video_engine/media_probe.h"

#include <QByteArray>
#include <QStringList>
#include <chrono>
#include <memory>

namespace kav {

class ProcessGroup;

namespace engine {
class ToolLocator;
}

// The probe on ffprobe's JSON reports, with ffmpeg for the frames. Both tools are found by the
// shared tool locator, so every caller looks in the same places in the same order.
class DesktopMediaProbe final : public MediaProbe {
 public:
  // A call that takes longer than `limit` (a hung tool, an unreadable network file) is stopped
  // and gives nothing.
  explicit DesktopMediaProbe(std::chrono::milliseconds limit = std::chrono::seconds(30));
  DesktopMediaProbe(engine::ToolLocator& locator, std::chrono::milliseconds limit);
  ~DesktopMediaProbe() override;

  QCoro::Task<std::optional<int>> durationSeconds(QString path) override;
  QCoro::Task<std::optional<VideoMetadata>> videoMetadata(QString path) override;
  QCoro::Task<bool> writeFirstFrame(QString videoPath, QSize size, QString output) override;
  QCoro::Task<bool> writeFrameAt(QString videoPath, QSize size, QString output, double atSeconds) override;
  void cancelAll() override;
  void setLimit(std::chrono::milliseconds limit) { m_limit = limit; }

  // The rounded "format"."duration" of a report, when it is there and above 0.
  static std::optional<int> durationFromReport(const QByteArray& json);
  // The first video stream of a report; a quarter-turn rotation swaps the sides.
  static std::optional<VideoMetadata> metadataFromReport(const QByteArray& json);
  static QStringList frameArguments(const QString& videoPath, QSize size, const QString& output, double atSeconds = 0);

 private:
  // The tool's standard output when it ran to the end with status 0 within the limit.
  QCoro::Task<std::optional<QByteArray>> runTool(QString tool, QStringList arguments);

  engine::ToolLocator& m_locator;
  std::chrono::milliseconds m_limit;
  std::unique_ptr<ProcessGroup> m_runs;
};

}  // namespace kav
