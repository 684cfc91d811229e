#pragma once

#include "video_metadata.h"

#include <QByteArray>
#include <chrono>
#include <memory>

namespace kav {

class ProcessGroup;

// Reads the metadata with `ffprobe` (beside the executable or on the search path).
class FfprobeVideoMetadataReader final : public VideoMetadataReader {
 public:
  // A read that takes longer than `limit` is stopped and yields nothing.
  explicit FfprobeVideoMetadataReader(std::chrono::milliseconds limit = std::chrono::seconds(30));
  ~FfprobeVideoMetadataReader() override;

  QCoro::Task<std::optional<VideoMetadata>> read(QString path) override;
  // Stops the reads in flight; each then yields nothing.
  void cancelAll();

  // The first video stream of an ffprobe JSON report; a quarter-turn rotation swaps the sides.
  static std::optional<VideoMetadata> fromReport(const QByteArray& json);

 private:
  std::chrono::milliseconds m_limit;
  std::unique_ptr<ProcessGroup> m_runs;
};

}  // namespace kav
