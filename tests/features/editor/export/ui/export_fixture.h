#pragma once

// The export over real parts: the editor controller with real copies, the real ffmpeg engine,
// the library list over a real SQLite box store, and the backend as a loopback HTTP server.
// Only the file dialog's user is a fake.

#include "core/api/api_client.h"
#include "core/jobs/background_job_feed.h"
#include "core/storage/app_preferences.h"
#include "core/storage/box_store.h"
#include "features/editor/controller/editor_controller.h"
#include "features/editor/export/backend_export_reporter.h"
#include "features/editor/export/editor_export_source.h"
#include "video_engine/ffmpeg/desktop_ffmpeg_video_engine.h"
#include "video_engine/ffmpeg/desktop_media_probe.h"
#include "features/editor/export/export_controller.h"
#include "features/library/gallery_video_library.h"
#include "features/library/gallery_controller.h"
#include "features/library/local_export_store.h"
#include "support/await_task.h"
#include "support/fake_clock.h"
#include "support/fake_file_picker.h"
#include "support/fake_http_server.h"
#include "support/temp_app_directories.h"

#include <QDir>
#include <QImage>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace kav::test {

class ExportFixture : public ::testing::Test {
 protected:
  ExportFixture() { QDir(m_dirs.root()).mkpath(QStringLiteral("picked")); }

  QString photo(const QString& name) {
    const QString path = m_dirs.root() + QStringLiteral("/picked/") + name;
    QImage image(64, 112, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(int(qHash(name, 0) % 360), 160, 220));
    EXPECT_TRUE(image.save(path));
    return path;
  }

  // A project of `count` photos at the smallest quality, one second each.
  void seedProject(int count) {
    QStringList paths;
    for (int i = 0; i < count; ++i) paths.append(photo(QStringLiteral("photo%1.png").arg(i)));
    m_picker.willPick(paths);
    awaitTask(m_editor.pickMedia());
    m_editor.setExportQuality(ExportQuality::hd720);
    m_editor.setDuration(count);
  }

  // Runs one export to its end (the record included).
  void runExport() { awaitTask(m_controller.start(m_editor.state())); }

  QList<LocalExportRecord> libraryRecords() {
    awaitTask(m_gallery.ready());
    return m_gallery.state().hasData() ? m_gallery.state().value() : QList<LocalExportRecord>{};
  }

  QStringList exportedVideos() const {
    return QDir(m_dirs.documents() + QStringLiteral("/Kavendum Exports")).entryList({QStringLiteral("*.mp4")}, QDir::Files);
  }

  TempAppDirectories m_dirs;
  FakeClock m_clock;
  QSettings m_settings{m_dirs.root() + QStringLiteral("/prefs.ini"), QSettings::IniFormat};
  AppPreferences m_preferences{&m_settings};
  FakeFilePicker m_picker;
  DesktopMediaProbe m_probe;
  EditorController m_editor{m_preferences, m_picker, m_probe, m_dirs, m_clock};
  EditorExportSource m_source{m_editor};
  DesktopFfmpegVideoEngine m_engine{m_dirs, m_clock};
  BoxStore m_boxes{m_dirs.root()};
  LocalExportStoreHolder m_stores{[this] { return BoxLocalExportStore::open(m_boxes, m_settings); }};
  GalleryController m_gallery{m_stores};
  GalleryVideoLibrary m_library{m_gallery};
  FakeHttpServer m_backend;
  ApiClient m_client{ApiClientConfig{.baseUrl = m_backend.url()}};
  std::optional<QString> m_token;
  BackendExportReporter m_reporter{m_client, [this] { return m_token; }};
  BackgroundJobFeed m_jobs;
  ExportController m_controller{m_source, m_engine, m_library, m_reporter, m_clock, &m_jobs};
};

}  // namespace kav::test
