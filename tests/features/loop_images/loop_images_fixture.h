#pragma once

// The loop-images controller over real parts: the ffmpeg engine, the library over a real SQLite
// box store and small real pictures; only the file dialog's user is a fake.

#include "features/loop_images/loop_images_controller.h"
#include "shared/video_tools/video_tool_fixture.h"

#include <QImage>

namespace kav::test {

// Moves on at every reading, so the files and records of one run never share a time.
class TickingClock final : public Clock {
 public:
  qint64 nowMicroseconds() const override { return m_micros += 1000; }

 private:
  mutable qint64 m_micros = 1'700'000'000'000'000;
};

class LoopImagesFixture : public VideoToolFixture {
 protected:
  // A 64 x 112 picture in the folder the user picks from.
  QString image(const QString& name, QColor colour = Qt::darkCyan) {
    const QString path = m_dirs.root() + QStringLiteral("/picked/") + name;
    QImage picture(64, 112, QImage::Format_RGB32);
    picture.fill(colour);
    EXPECT_TRUE(picture.save(path));
    return path;
  }

  TickingClock m_ticking;
  DesktopFfmpegVideoEngine m_tickingEngine{m_dirs, m_ticking};
  LoopImagesController m_controller{m_tickingEngine, m_library, m_picker, m_ticking};
};

}  // namespace kav::test
