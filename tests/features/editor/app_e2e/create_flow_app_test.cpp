// The whole application, started as main() starts it, driven through its Create tab: three
// photos from a scripted picker, reordered by a handle, one item set to 5 s in its sheet, a square
// 720p preset, the summary, and on to the export screen.
#include "app/composition_root.h"
#include "core/navigation/home_frame.h"
#include "core/navigation/router.h"
#include "core/navigation/toast_center.h"
#include "core/storage/app_preferences.h"
#include "features/editor/controller/editor_controller.h"
#include "features/editor/e2e/window_steps.h"
#include "support/fake_file_picker.h"
#include "support/qt_checks_in_gtest.h"
#include "support/temp_app_directories.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

namespace kav::test {
namespace {

QStringList photos(const QString& folder) {
  QStringList paths;
  for (const char* name : {"a.png", "b.png", "c.png"}) {
    const QString path = folder + QLatin1Char('/') + QLatin1String(name);
    QImage image(64, 112, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(qHash(QLatin1String(name), 0) % 360, 160, 220));
    EXPECT_TRUE(image.save(path));
    paths << path;
  }
  return paths;
}

QStringList pickedNames(const EditorState& state) {
  QStringList names;
  for (const MediaItem& item : state.media) names << item.path().section(QLatin1Char('_'), 1);
  return names;
}

TEST(CreateFlowInTheApp, ThreePhotosReorderedTimedAndSquareReachTheExportScreen) {
  TempAppDirectories directories;
  prepareQuick();
  ProcessSingleton<Router>::setInstance(nullptr);
  ProcessSingleton<HomeFrame>::setInstance(nullptr);
  ProcessSingleton<ToastCenter>::setInstance(nullptr);
  prepareKavendum(directories, {.preferencesFile = directories.applicationSupport() + QStringLiteral("/preferences.ini")});
  QCoro::waitFor(appPreferences().setHasSeenOnboarding());
  FakeFilePicker picker;
  ProcessSingleton<FilePicker>::setInstance(&picker);

  QQmlApplicationEngine engine;
  ASSERT_TRUE(loadRootView(engine));
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
  ASSERT_NE(window, nullptr);
  window->resize(1280, 860);
  Router* router = ProcessSingleton<Router>::instance();
  QTRY_COMPARE_WITH_TIMEOUT(router->currentPath(), QStringLiteral("/home"), 10000);
  const EditorController& editor = *ProcessSingleton<EditorController>::instance();
  const auto find = [window](const char* name) { return findVisible(window->contentItem(), QString::fromUtf8(name)); };

  QDir(directories.root()).mkpath(QStringLiteral("picked"));
  picker.willPick(photos(directories.root() + QStringLiteral("/picked")));
  QTRY_VERIFY(find("Choose photos or videos") != nullptr);
  tap(find("Choose photos or videos"));
  QTRY_COMPARE_WITH_TIMEOUT(editor.state().media.size(), 3, 10000);

  QTRY_VERIFY(find("Reorder item 1") != nullptr);
  dragRight(find("Reorder item 1"), 200);
  QTRY_COMPARE(pickedNames(editor.state()), (QStringList{"b.png", "c.png", "a.png"}));

  tap(find("Duration of item 3"));
  QTRY_VERIFY(find("5s") != nullptr);
  tap(find("5s"));
  QTRY_COMPARE(editor.state().media[2].durationSeconds(), 5);
  tap(find("Done"));
  QTRY_VERIFY(find("5s") == nullptr);

  tap(find("Square Post"));
  tap(find("720p"));
  QTRY_COMPARE(editor.state().exportQuality, ExportQuality::hd720);
  EXPECT_EQ(editor.state().preset, presetById(QStringLiteral("square")));

  // 10 s over three photos gave 4, 3, 3; after the move the last is 5.
  const int total = editor.state().totalDurationSeconds();
  EXPECT_EQ(total, 3 + 3 + 5);
  tap(find("Convert to MP4"));
  QTRY_COMPARE(router->currentPath(), QStringLiteral("/pre-export-preview"));
  // The pushed page slides in: its button is only where it will stay once the stack is still.
  QQuickItem* pages = byObjectName(window->contentItem(), QStringLiteral("pages"));
  ASSERT_NE(pages, nullptr);
  QTRY_VERIFY(!pages->property("busy").toBool());
  QTRY_VERIFY(find("Duration: 11s") != nullptr);
  EXPECT_NE(find("Resolution: 1:1 \u00B7 720\u00D7720"), nullptr);
  EXPECT_NE(find("Quality: 720p"), nullptr);

  tap(find("Export MP4"));
  QTRY_COMPARE(router->currentPath(), QStringLiteral("/export"));
}

}  // namespace
}  // namespace kav::test
