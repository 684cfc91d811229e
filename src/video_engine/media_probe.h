#pragma once

#include "core/platform/first_frame_writer.h"

#include <QString>
#include <QCoro/QCoroTask>
#include <optional>

namespace kav {

// Size as displayed (rotation applied) and length of a video file.
struct VideoMetadata {
  double width = 0.0;
  double height = 0.0;
  double durationSeconds = 0.0;
  bool hasAudio = false;
  // The picture's own length, which the sound's may exceed; 0 when the file does not say.
  double pictureSeconds = 0.0;
  friend bool operator==(const VideoMetadata&, const VideoMetadata&) = default;
};

// What the app asks about a media file without playing it: every caller (the editor, the video
// tools, the thumbnails through the frame part) goes through this one interface. None of the calls fails: a file that
// cannot be read, or a missing tool, gives nothing.
class MediaProbe : public FirstFrameWriter {
 public:
  virtual ~MediaProbe() = default;
  // How many whole seconds a media file lasts.
  virtual QCoro::Task<std::optional<int>> durationSeconds(QString path) = 0;
  // The video's metadata; nothing when the file cannot be read as a video.
  virtual QCoro::Task<std::optional<VideoMetadata>> videoMetadata(QString path) = 0;
};

}  // namespace kav
