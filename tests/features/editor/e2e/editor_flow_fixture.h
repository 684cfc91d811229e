#pragma once

// The Create screens in a real window, over a real editor controller with real files, the real
// ffprobe, and a fake file picker (a dialog's user is what this machine cannot have).

#include "core/design/quick_fixture.h"
#include "window_steps.h"
#include "core/process_singleton.h"
#include "core/storage/app_preferences.h"
#include "core/widgets/thumbnail_cache.h"
#include "features/editor/controller/editor_controller.h"
#include "video_engine/ffmpeg/desktop_media_probe.h"
#include "support/fake_clock.h"
#include "support/qt_checks_in_gtest.h"
#include "support/fake_file_picker.h"
#include "support/temp_app_directories.h"
#include "core/navigation/router.h"

#include <QImage>
#include <QProcess>
#include <QSettings>

namespace kav::test {

// The two window sizes the screens are tried at: the desktop layout and a phone-like column.
inline const QSize kWide{1280, 860};
inline const QSize kNarrow{412, 892};

class EditorFlowTest : public ::testing::Test {
 protected:
  EditorFlowTest() {
    prepareQuick();
    QDir(m_dirs.root()).mkpath(QStringLiteral("picked"));
    m_controller = std::make_unique<EditorController>(m_preferences, m_picker, m_probe, m_dirs, m_clock);
    ProcessSingleton<EditorController>::setInstance(m_controller.get());
    ProcessSingleton<FilePicker>::setInstance(&m_picker);
    ProcessSingleton<ThumbnailCache>::setInstance(&m_thumbnails);
    ProcessSingleton<Router>::instance()->go(QStringLiteral("/home"));
  }
  ~EditorFlowTest() override {
    m_view.reset();
    // The thumbnail requests the screens made end too, so none is left suspended.
    m_thumbnails.stopAll();
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_thumbnails.pendingRequests() == 0; }));
    ProcessSingleton<EditorController>::setInstance(nullptr);
    ProcessSingleton<FilePicker>::setInstance(nullptr);
    ProcessSingleton<ThumbnailCache>::setInstance(nullptr);
  }

  // Shows one screen of the module at a window size.
  void show(const char* type, QSize size) {
    const QByteArray qml = QByteArray("import QtQuick\nimport Kavendum.Editor\n") + type + " { }\n";
    m_view = std::make_unique<QuickView>(qml, size);
  }

  QString photo(const QString& name) {
    const QString path = m_dirs.root() + QStringLiteral("/picked/") + name;
    QImage image(64, 112, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(qHash(name, 0) % 360, 160, 220));
    EXPECT_TRUE(image.save(path));
    return path;
  }

  // Runs the real ffmpeg to make a tiny file once per test.
  QString ffmpegFile(const QString& name, const QStringList& arguments) {
    const QString path = m_dirs.root() + QStringLiteral("/picked/") + name;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-y"), QStringLiteral("-loglevel"),
                                                       QStringLiteral("error")} + arguments + QStringList{path});
    EXPECT_TRUE(ffmpeg.waitForFinished(60000));
    EXPECT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
    return path;
  }
  QString clip(const QString& name) {
    return ffmpegFile(name, {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                             QStringLiteral("testsrc=size=64x112:rate=10:duration=1"), QStringLiteral("-pix_fmt"),
                             QStringLiteral("yuv420p")});
  }
  QString tone(const QString& name, int seconds) {
    return ffmpegFile(name, {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                             QStringLiteral("sine=frequency=440:duration=%1").arg(seconds)});
  }

  // The next pick's answer. The clock moves on first: stored copies are named by it, and two
  // picks at one instant would collide.
  void willPick(const QStringList& paths) {
    m_clock.advance(1000);
    m_picker.willPick(paths);
  }

  // Fills the timeline through the controller (as a pick would).
  void pickTimeline(const QStringList& paths) {
    willPick(paths);
    bool done = false;
    auto run = [&]() -> QCoro::Task<> {
      co_await m_controller->pickMedia();
      done = true;
    };
    auto task = run();
    QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
  }

  // Searches the whole window: popups and dialogs live in its overlay, not under the screen.
  QQuickItem* accessible(const QString& name) const { return findVisible(m_view->window()->contentItem(), name); }
  QQuickItem* named(const QString& name) const { return byObjectName(m_view->window()->contentItem(), name); }
  // Only inside the overlay (the open sheet or dialog).
  QQuickItem* overlayItem() const {
    for (QQuickItem* child : m_view->window()->contentItem()->childItems())
      if (QByteArray(child->metaObject()->className()).contains("Overlay")) return child;
    return nullptr;
  }
  QQuickItem* inOverlay(const QString& name) const { return findVisible(overlayItem(), name); }
  // Taps the time chip of item `number` (from 1) and waits until its sheet has opened.
  QObject* openSheetOf(int number) {
    tap(accessible(QStringLiteral("Duration of item %1").arg(number)));
    QQuickItem* timeline = named(QStringLiteral("mediaTimeline"));
    QObject* sheet = timeline ? timeline->property("sheet").value<QObject*>() : nullptr;
    if (!sheet) {
      ADD_FAILURE() << "no timeline sheet";
      return nullptr;
    }
    if (!QTest::qWaitFor([&] { return sheet->property("opened").toBool(); }))
      ADD_FAILURE() << "the sheet did not open";
    return sheet;
  }
  // Whether some item with that object name is shown.
  bool shown(const QString& objectName) const {
    return findItem(m_view->window()->contentItem(), [&](QQuickItem* item) {
             return item->objectName() == objectName && item->isVisible();
           }) != nullptr;
  }
  // The selection flag of a tile or card found by its accessible name (the flag may sit on the
  // card around the accessible button).
  bool isSelected(const QString& name) const {
    for (QQuickItem* item = accessible(name); item; item = item->parentItem()) {
      const QVariant selected = item->property("selected");
      if (selected.isValid()) return selected.toBool();
    }
    ADD_FAILURE() << "no selectable " << name.toStdString();
    return false;
  }
  QString textOf(const QString& objectName) const {
    QQuickItem* item = named(objectName);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(objectName);
  }
  bool enabled(const QString& accessibleName) const {
    QQuickItem* item = accessible(accessibleName);
    return item && item->isEnabled();
  }
  const EditorState& state() const { return m_controller->state(); }
  QString routerTop() const { return ProcessSingleton<Router>::instance()->currentPath(); }

  TempAppDirectories m_dirs;
  FakeClock m_clock;
  QSettings m_settings{m_dirs.root() + QStringLiteral("/prefs.ini"), QSettings::IniFormat};
  AppPreferences m_preferences{&m_settings};
  FakeFilePicker m_picker;
  DesktopMediaProbe m_probe;
  DesktopMediaProbe m_thumbnailProbe;
  ThumbnailCache m_thumbnails{m_dirs.root() + QStringLiteral("/thumbs"), m_thumbnailProbe};
  std::unique_ptr<EditorController> m_controller;
  std::unique_ptr<QuickView> m_view;
};

}  // namespace kav::test
