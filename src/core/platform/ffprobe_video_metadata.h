#pragma once

#include "video_metadata.h"

#include <QByteArray>

namespace kav {

// Reads the metadata with `ffprobe` (beside the executable or on the search path).
class FfprobeVideoMetadataReader final : public VideoMetadataReader {
 public:
  QCoro::Task<std::optional<VideoMetadata>> read(QString path) override;

  // The first video stream of an ffprobe JSON report; a quarter-turn rotation swaps the sides.
  static std::optional<VideoMetadata> fromReport(const QByteArray& json);
};

}  // namespace kav
