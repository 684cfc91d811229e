// How the Create workspace copes with a long timeline: the cost of one edit (a clip's time)
// including every text the screens rebuild from the new project, and, when a display is there,
// the cost of showing the workspace and of re-rendering it after an edit. Each is printed as the
// ratio of a 200-item project to a 10-item reference measured in the same run.

#include "core/platform/app_directories.h"
#include "core/platform/clock.h"
#include "core/platform/file_picker.h"
#include "core/process_singleton.h"
#include "core/storage/app_preferences.h"
#include "features/editor/controller/editor_controller.h"
#include "features/editor/screens/editor_project.h"
#include "app/navigation/navigation.h"
#include "core/design/font_registry.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

namespace {

using namespace kav;

class BenchDirectories final : public AppDirectories {
 public:
  explicit BenchDirectories(QString root) : m_root(std::move(root)) {}
  QString documents() const override { return m_root; }
  QString downloads() const override { return m_root; }
  QString temporary() const override { return m_root; }
  QString applicationSupport() const override { return m_root + QStringLiteral("/support"); }
  QString videos() const override { return m_root; }

 private:
  QString m_root;
};

class ListPicker final : public FilePicker {
 public:
  QStringList next;
  QCoro::Task<QStringList> pickFiles(QStringList, bool) override { co_return next; }
};

class NoProbe final : public MediaProbe {
 public:
  QCoro::Task<std::optional<int>> durationSeconds(QString) override { co_return std::nullopt; }
};

// One project of `count` photos, with its own folders and preferences.
struct Project {
  explicit Project(int count)
      : directories(dir.path()),
        settings(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat),
        preferences(&settings),
        controller(preferences, picker, probe, directories, clock) {
    QImage image(64, 112, QImage::Format_RGB32);
    for (int i = 0; i < count; ++i) {
      image.fill(QColor::fromHsv(i * 7 % 360, 160, 220));
      const QString path = dir.filePath(QStringLiteral("photo%1.png").arg(i));
      image.save(path);
      picker.next.append(path);
    }
    QCoro::waitFor(controller.pickMedia());
  }
  QTemporaryDir dir;
  BenchDirectories directories;
  QSettings settings;
  AppPreferences preferences;
  ListPicker picker;
  NoProbe probe;
  SystemClock clock;
  EditorController controller;
};

// Everything the workspace reads after a change.
qsizetype readAllTexts(const EditorProject& project) {
  qsizetype size = project.summaryLine().size() + project.outputLine().size() + project.previewSubtitle().size();
  size += project.statRows().size() + project.durationChoices().size() + project.presets().size();
  size += project.effects().size() + project.transitions().size() + project.preExportRows().size();
  size += project.state().media.size() + project.playbackLength().size();
  return size;
}

// Microseconds per edit, best of a few rounds.
double editMicroseconds(Project& project, int edits) {
  EditorProject view(&project.controller, nullptr);
  double best = 1e300;
  qsizetype sink = 0;
  for (int round = 0; round < 5; ++round) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < edits; ++i) {
      project.controller.setClipDuration(i % project.controller.state().media.size(), 1 + i % 30);
      sink += readAllTexts(view);
    }
    best = std::min(best, timer.nsecsElapsed() / 1000.0 / edits);
  }
  if (sink == 42) std::puts("");
  return best;
}

struct ViewTimes {
  double showMs = 0;
  double editMs = 0;
};

// Shows the workspace and re-renders it after edits; best of a few rounds.
ViewTimes viewTimes(Project& project) {
  ProcessSingleton<EditorController>::setInstance(&project.controller);
  ViewTimes best{1e300, 1e300};
  for (int round = 0; round < 3; ++round) {
    QElapsedTimer timer;
    timer.start();
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Kavendum/Editor/qml/EditorView.qml")));
    view.resize(1280, 860);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) return {};
    view.grabWindow();
    best.showMs = std::min(best.showMs, timer.nsecsElapsed() / 1e6);

    timer.restart();
    for (int i = 0; i < 5; ++i) {
      project.controller.setClipDuration(i, 2 + i + round);
      view.grabWindow();
    }
    best.editMs = std::min(best.editMs, timer.nsecsElapsed() / 1e6 / 5);
  }
  ProcessSingleton<EditorController>::setInstance(nullptr);
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  Project reference(10);
  Project large(200);

  const double refEdit = editMicroseconds(reference, 400);
  const double largeEdit = editMicroseconds(large, 400);
  std::printf("edit + texts, 10 items:  %.1f us\n", refEdit);
  std::printf("edit + texts, 200 items: %.1f us\n", largeEdit);
  std::printf("ratio 200/10 (edit + texts): %.2f\n", largeEdit / refEdit);

  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    std::printf("no display: the on-screen part is skipped (run under scripts/test-env.sh)\n");
    return 0;
  }
  QQuickStyle::setStyle(QStringLiteral("Material"));
  installNavigationSingletons();
  fonts::loadAll();
  const ViewTimes refView = viewTimes(reference);
  const ViewTimes largeView = viewTimes(large);
  std::printf("show workspace, 10 items:  %.1f ms; 200 items: %.1f ms; ratio %.2f\n", refView.showMs,
              largeView.showMs, largeView.showMs / refView.showMs);
  std::printf("edit + frame, 10 items:  %.1f ms; 200 items: %.1f ms; ratio %.2f\n", refView.editMs,
              largeView.editMs, largeView.editMs / refView.editMs);
  return 0;
}
