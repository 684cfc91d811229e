#include "core/storage/preference_keys.h"
#include "fake_media_probe.h"
#include "features/editor/controller/editor_controller.h"
#include "features/editor/session/editor_session.h"
#include "support/fake_clock.h"
#include "support/fake_file_picker.h"
#include "support/temp_app_directories.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdlib>
#include <gtest/gtest.h>

namespace kav {
namespace {

// Every folder of a project inside one given folder, so a second process can share it.
class SharedFolders final : public AppDirectories {
 public:
  explicit SharedFolders(QString root) : m_root(std::move(root)) {}
  QString documents() const override { return m_root; }
  QString downloads() const override { return m_root; }
  QString temporary() const override { return m_root; }
  QString applicationSupport() const override { return m_root + QStringLiteral("/support"); }
  QString videos() const override { return m_root; }

 private:
  QString m_root;
};

constexpr int kItems = 200;
constexpr char kChildFolder[] = "KAV_EDITOR_SESSION_CHILD";
constexpr char kChildMode[] = "KAV_EDITOR_SESSION_MODE";

// A project of `kItems` photos in `root`, on the preferences file there.
struct SessionProject {
  explicit SessionProject(const QString& root)
      : folders(root),
        settings(root + QStringLiteral("/prefs.ini"), QSettings::IniFormat),
        preferences(&settings),
        controller(preferences, picker, probe, folders, clock) {}

  void pickPhotos() {
    QDir(folders.documents()).mkpath(QStringLiteral("picked"));
    QStringList paths;
    for (int i = 0; i < kItems; ++i) {
      const QString path = folders.documents() + QStringLiteral("/picked/photo%1.jpg").arg(i);
      QFile file(path);
      if (file.open(QIODevice::WriteOnly)) file.write("jpg");
      paths.append(path);
    }
    picker.willPick(paths);
    QCoro::waitFor(controller.pickMedia());
  }

  SharedFolders folders;
  QSettings settings;
  AppPreferences preferences;
  test::FakeFilePicker picker;
  test::FakeMediaProbe probe;
  test::FakeClock clock;
  EditorController controller;
};

TEST(EditorSessionSaver, StoresTheLastOfManyQuickChangesAndOrdersResetWithThem) {
  test::TempAppDirectories dirs;
  SessionProject project(dirs.root());
  project.pickPhotos();
  for (int i = 0; i < 300; ++i) project.controller.setClipDuration(i % kItems, 1 + i % 40);
  project.controller.setClipVolume(kItems - 1, 0.25);
  project.controller.reorderMedia(0, kItems);
  const EditorState last = project.controller.state();
  project.controller.flushSession();
  EXPECT_EQ(editor_session::restore(project.preferences),
            last.copyWith({.selectedIndex = 0, .preset = presetById(last.preset.id)}));

  // A reset right behind a burst of saves wins over all of them, and a change after it is saved.
  for (int i = 0; i < 50; ++i) project.controller.setDuration(5 + i);
  project.controller.reset();
  project.controller.flushSession();
  EXPECT_FALSE(project.settings.contains(preference_keys::editorSession));
  project.controller.setDuration(33);
  project.controller.flushSession();
  EXPECT_EQ(editor_session::restore(project.preferences),
            initialEditorState.copyWith({.preset = presetById(initialEditorState.preset.id), .durationSeconds = 33}));
}

#ifdef __GLIBC__
// QSettings posts itself an event on every write; on a thread with no event loop those were never
// delivered and kept about 60 bytes each, for every edit of a session. Thousands of separate
// writes now leave the heap where it was (within a small, edit-count-free margin).
TEST(EditorSessionSaver, ManySeparateWritesDoNotGrowTheHeap) {
  test::TempAppDirectories dirs;
  SessionProject project(dirs.root());
  const auto writeMany = [&](int count) {
    for (int i = 0; i < count; ++i) {
      project.controller.setDuration(1 + i % 50);
      project.controller.flushSession();
    }
  };
  writeMany(200);  // caches and the thread settle
  const size_t before = mallinfo2().uordblks;
  writeMany(1500);
  const size_t after = mallinfo2().uordblks;
  // A sanitizer's allocator reports nothing here; then there is nothing to compare.
  if (before == 0) GTEST_SKIP() << "the allocator in use gives no figures";
  EXPECT_LT(after, before + 1500 * 20) << "grew by " << (after - before) << " bytes";
}
#endif

// Run by the next test in a process of its own: an edit on a large project, then the process
// ends the way the parent says, with no teardown of its own.
TEST(EditorSessionChild, EditsThenEnds) {
  const QString root = qEnvironmentVariable(kChildFolder);
  if (root.isEmpty()) GTEST_SKIP() << "only run as a child of ProcessEndingRightAfterAnEditLosesNothing";
  auto* project = new SessionProject(root);  // never deleted: nothing may flush on the way out
  project->pickPhotos();
  project->controller.setClipVolume(2, 0.5);
  project->controller.flushSession();
  // The one edit whose save must survive: nothing else is being written when it comes.
  project->controller.setClipDuration(1, 17);
  if (qEnvironmentVariable(kChildMode) == QLatin1String("quit")) {
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    std::_Exit(0);
  }
  std::puts("edited");
  std::fflush(stdout);
  QThread::sleep(30);
  std::_Exit(1);
}

TEST(EditorSessionSaver, ProcessEndingRightAfterAnEditLosesNothing) {
  for (const char* mode : {"kill", "quit"}) {
    test::TempAppDirectories dirs;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildFolder), dirs.root());
    environment.insert(QString::fromLatin1(kChildMode), QString::fromLatin1(mode));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=EditorSessionChild.*")});
    ASSERT_TRUE(child.waitForStarted(10000)) << mode;
    if (QLatin1String(mode) == QLatin1String("kill")) {
      QByteArray output;
      while (!output.contains("edited\n") && child.waitForReadyRead(60000)) output += child.readAllStandardOutput();
      ASSERT_TRUE(output.contains("edited\n")) << output.toStdString();
      QThread::msleep(50);
      child.kill();
    }
    ASSERT_TRUE(child.waitForFinished(60000)) << mode;

    SessionProject next(dirs.root());
    const EditorState& restored = next.controller.state();
    ASSERT_EQ(restored.media.size(), kItems) << mode;
    EXPECT_EQ(restored.media[1].durationSeconds(), 17) << mode;
    EXPECT_EQ(restored.media[2].volume(), 0.5) << mode;
  }
}

}  // namespace
}  // namespace kav
