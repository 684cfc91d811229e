#pragma once

#include <QSize>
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
  friend bool operator==(const VideoMetadata&, const VideoMetadata&) = default;
};

// What the app asks about a media file without playing it: every caller (the editor, the video
// tools, the thumbnails) goes through this one interface. None of the calls fails: a file that
// cannot be read, or a missing tool, gives nothing.
class MediaProbe {
 public:
  virtual ~MediaProbe() = default;
  // How many whole seconds a media file lasts.
  virtual QCoro::Task<std::optional<int>> durationSeconds(QString path) = 0;
  // The video's metadata; nothing when the file cannot be read as a video.
  virtual QCoro::Task<std::optional<VideoMetadata>> videoMetadata(QString path) = 0;
  // Writes the video's first frame, scaled to cover `size` and cropped to it, as a JPEG at
  // `output`; false when there is none to write. The caller decides what a finished file means.
  virtual QCoro::Task<bool> writeFirstFrame(QString videoPath, QSize size, QString output) = 0;
  // Stops the calls in flight; each then gives nothing.
  virtual void cancelAll() {}
};

}  // namespace kav
