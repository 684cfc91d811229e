#pragma once

#include <QSize>
#include <QString>
#include <QCoro/QCoroTask>

namespace kav {

// Draws a video's first frame into a file. The media probe implements it; a platform-level
// user (the thumbnails) needs to know only this much of it.
class FirstFrameWriter {
 public:
  virtual ~FirstFrameWriter() = default;
  // Writes the video's first frame, scaled to cover `size` and cropped to it, as a JPEG at
  // `output`; false when there is none to write. The caller decides what a finished file means.
  virtual QCoro::Task<bool> writeFirstFrame(QString videoPath, QSize size, QString output) = 0;
  // The same for the frame at `atSeconds` (0: the first). A writer that cannot seek gives only
  // the first frame.
  virtual QCoro::Task<bool> writeFrameAt(QString videoPath, QSize size, QString output, double atSeconds) {
    if (atSeconds > 0) co_return false;
    co_return co_await writeFirstFrame(std::move(videoPath), size, std::move(output));
  }
  // Stops the calls in flight; each then gives nothing.
  virtual void cancelAll() {}
};

}  // namespace kav
