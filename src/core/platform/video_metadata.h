#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace kav {

// Size as displayed (rotation applied) and length of a video file.
struct VideoMetadata {
  double width = 0.0;
  double height = 0.0;
  double durationSeconds = 0.0;
  bool hasAudio = false;
  friend bool operator==(const VideoMetadata&, const VideoMetadata&) = default;
};

// Reads a video's metadata without playing it.
class VideoMetadataReader {
 public:
  virtual ~VideoMetadataReader() = default;
  // Nothing when the file cannot be read as a video.
  virtual QCoro::Task<std::optional<VideoMetadata>> read(QString path) = 0;
};

}  // namespace kav
