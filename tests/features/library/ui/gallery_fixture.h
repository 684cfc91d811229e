/*
 * Gives library UI tests temporary app folders, a box store and preferences inside them, a gallery
 * controller and, once show() is called, a window. Data runs from record(), which makes a record
 * with a file on disk, through seedLibrary() into the controller, and records() reads the
 * controller's state back. Members are declared in dependency order, so each is built after the
 * ones it uses and destroyed before them. Registering the controller as process singleton is left
 * to the derived fixture, while the destructor here clears it.
 */
#pragma once

// The library screens in a real window over the real library list and SQLite store.

#include "core/design/quick_fixture.h"
#include "core/platform/media_actions.h"
#include "core/process_singleton.h"
#include "core/storage/box_store.h"
#include "features/library/gallery_controller.h"
#include "features/library/local_export_store.h"
#include "support/await_task.h"
#include "support/temp_app_directories.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>

namespace kav::test {

class GalleryFixture : public ::testing::Test {
 protected:
  GalleryFixture() { prepareQuick(); }
  ~GalleryFixture() override {
    // The window goes first, while the controller its items may use is still registered.
    m_view.reset();
    ProcessSingleton<GalleryController>::setInstance(nullptr);
  }

  // A record whose file exists (a few bytes unless `video` asks for a real tiny clip).
  LocalExportRecord record(int n, const QString& preset = QStringLiteral("Reels / Shorts / TikTok"), bool video = false) {
    LocalExportRecord r;
    // Ids and creation times both grow with n, so record(3) is one second newer than record(2).
    r.id = QString::number(1'700'000'000'000'000LL + n);
    r.outputPath = m_dirs.documents() + QStringLiteral("/video-%1.mp4").arg(n);
    r.preset = preset;
    r.width = 1080;
    r.height = 1920;
    r.durationSeconds = 10 + n;
    r.createdAtMicroseconds = 1'741'348'800'000'000LL + n * 1'000'000LL;  // 2025-03-07
    if (video) makeClip(r.outputPath);
    else {
      QFile file(r.outputPath);
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("not really a video");
    }
    return r;
  }

  // Needs an ffmpeg program on the path. The clip is one second of a 64×112 test pattern without
  // sound.
  static void makeClip(const QString& path) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"),
                  QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=size=64x112:rate=10:duration=1"),
                  QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), path});
    EXPECT_TRUE(ffmpeg.waitForFinished(60000));
    EXPECT_EQ(ffmpeg.exitCode(), 0);
  }

  // Fills the library through the list (newest added last ends first).
  void seedLibrary(const QList<LocalExportRecord>& records) {
    // The list must be ready before the first addition, and each addition ends before the next
    // begins.
    awaitTask(m_gallery.ready());
    for (const LocalExportRecord& r : records) awaitTask(m_gallery.addRecord(r));
  }

  QList<LocalExportRecord> records() const {
    // A state without data also gives an empty list, so a library still loading looks the same as
    // one without videos.
    return m_gallery.state().hasData() ? m_gallery.state().value() : QList<LocalExportRecord>{};
  }

  void show(const QByteArray& qml, QSize size) { m_view = std::make_unique<QuickView>(qml, size); }
  QQuickItem* accessible(const QString& name) const { return byAccessibleName(m_view->window()->contentItem(), name); }
  QQuickItem* named(const QString& name) const { return byObjectName(m_view->window()->contentItem(), name); }

  TempAppDirectories m_dirs;
  QSettings m_settings{m_dirs.root() + QStringLiteral("/prefs.ini"), QSettings::IniFormat};
  BoxStore m_boxes{m_dirs.root()};
  // The lambda reads m_boxes and m_settings through this, so both have to stay declared above.
  LocalExportStoreHolder m_stores{[this] { return BoxLocalExportStore::open(m_boxes, m_settings); }};
  GalleryController m_gallery{m_stores};
  std::unique_ptr<QuickView> m_view;
};

}  // namespace kav::test
