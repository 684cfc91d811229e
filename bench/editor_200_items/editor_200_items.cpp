// How the Create workspace copes with a long timeline, as the ratio of a 200-photo project to a
// 1-photo reference measured in the same run:
//  - one edit (a clip's time) including every text the screens rebuild from the new project;
//  - with a display: showing the workspace, scrolling its strip end to end, opening an item's
//    duration sheet, and the peak resident memory. Each project runs in a child process of its
//    own (`editor_200_items_bench --case N`), so both peaks are measured from the same start.

#include "core/platform/app_directories.h"
#include "core/platform/clock.h"
#include "core/platform/file_picker.h"
#include "core/process_singleton.h"
#include "core/storage/app_preferences.h"
#include "features/editor/controller/editor_controller.h"
#include "features/editor/screens/editor_project.h"
#include "core/navigation/navigation.h"
#include "core/design/font_registry.h"
#include "bench_support.h"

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

// Microseconds per edit over one batch of edits.
double editMicroseconds(Project& project, EditorProject& view, int edits) {
  qsizetype sink = 0;
  const double ms = bench::milliseconds([&] {
    for (int i = 0; i < edits; ++i) {
      project.controller.setClipDuration(i % project.controller.state().media.size(), 1 + i % 30);
      sink += readAllTexts(view);
    }
  });
  if (sink == 42) std::puts("");
  // The session saves run on their own thread: waited for after the batch, outside the timing,
  // so each batch starts from a quiet saver.
  project.controller.flushSession();
  return ms * 1000.0 / edits;
}

QQuickItem* findNamed(QQuickItem* root, const QString& name) {
  if (!root) return nullptr;
  if (root->objectName() == name) return root;
  for (QQuickItem* child : root->childItems())
    if (QQuickItem* found = findNamed(child, name)) return found;
  return nullptr;
}

// One project in a window: prints "show scroll sheet peak" (ms, ms per frame, ms, kB).
int runCase(int count) {
  QQuickStyle::setStyle(QStringLiteral("Material"));
  installNavigationSingletons();
  fonts::loadAll();
  Project project(count);
  ProcessSingleton<EditorController>::setInstance(&project.controller);

  QElapsedTimer timer;
  timer.start();
  QQuickView view;
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.setSource(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Kavendum/Editor/qml/EditorView.qml")));
  view.resize(1280, 860);
  view.show();
  if (!QTest::qWaitForWindowExposed(&view)) return 1;
  view.grabWindow();
  const double showMs = timer.nsecsElapsed() / 1e6;

  // The strip scrolled end to end, one frame per step.
  QQuickItem* list = findNamed(view.rootObject(), QStringLiteral("timelineList"));
  QQuickItem* timeline = findNamed(view.rootObject(), QStringLiteral("mediaTimeline"));
  if (!list || !timeline) return 1;
  const int steps = 20;
  const qreal end = std::max<qreal>(0, list->property("contentWidth").toReal() - list->width());
  timer.restart();
  for (int step = 1; step <= steps; ++step) {
    list->setProperty("contentX", end * step / steps);
    view.grabWindow();
  }
  const double scrollMs = timer.nsecsElapsed() / 1e6 / steps;

  timer.restart();
  QMetaObject::invokeMethod(timeline, "openSheet", Q_ARG(QVariant, count - 1));
  QObject* sheet = timeline->property("sheet").value<QObject*>();
  QTest::qWaitFor([&] { return sheet && sheet->property("opened").toBool(); }, 10000);
  view.grabWindow();
  const double sheetMs = timer.nsecsElapsed() / 1e6;

  std::printf("%.1f %.2f %.1f\n", showMs, scrollMs, sheetMs);
  bench::reportPeak();
  ProcessSingleton<EditorController>::setInstance(nullptr);
  return 0;
}

struct CaseResult {
  double showMs = 0, scrollMs = 0, sheetMs = 0;
  double peakKb = 0;
  bool ok = false;
};

CaseResult measureCase(const QString& program, int count) {
  const bench::ChildRun run = bench::runChild(program, {QStringLiteral("--case"), QString::number(count)}, 300000);
  const QStringList fields = run.lines.isEmpty() ? QStringList() : run.lines.last().split(u' ');
  if (!run.ok || fields.size() != 3) return {};
  return {fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble(), double(run.peakKb), true};
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() == 3 && arguments[1] == QLatin1String("--case")) return runCase(arguments[2].toInt());

  bench::PairedRounds edits;
  {
    Project reference(1);
    Project large(200);
    EditorProject referenceView(&reference.controller, nullptr);
    EditorProject largeView(&large.controller, nullptr);
    edits = bench::pairedRounds(
        5, [&] { return editMicroseconds(reference, referenceView, 400); },
        [&] { return editMicroseconds(large, largeView, 400); });
  }
  std::printf("one edit in Create (UI thread, edit + texts), 1 item:    %.1f us\n", edits.referenceMedian());
  std::printf("one edit in Create (UI thread, edit + texts), 200 items: %.1f us (aim: at most 2000 us)\n",
              edits.candidateMedian());
  std::printf("ratio 200/1 (edit + texts): %.2f\n", edits.ratio());

  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    std::printf("no display: the on-screen part is skipped (run under scripts/test-env.sh)\n");
    return 0;
  }
  // The same order each run: reference first.
  const CaseResult one = measureCase(QCoreApplication::applicationFilePath(), 1);
  const CaseResult many = measureCase(QCoreApplication::applicationFilePath(), 200);
  if (!one.ok || !many.ok) {
    std::printf("a window case failed\n");
    return 1;
  }
  std::printf("show workspace:   1 item %.1f ms; 200 items %.1f ms; ratio %.2f\n", one.showMs, many.showMs,
              many.showMs / one.showMs);
  std::printf("scroll the strip: 1 item %.2f ms/frame; 200 items %.2f ms/frame; ratio %.2f\n", one.scrollMs,
              many.scrollMs, many.scrollMs / one.scrollMs);
  std::printf("open the sheet:   1 item %.1f ms; 200 items %.1f ms; ratio %.2f\n", one.sheetMs, many.sheetMs,
              many.sheetMs / one.sheetMs);
  std::printf("peak resident:    1 item %.0f kB; 200 items %.0f kB; ratio %.2f\n", one.peakKb, many.peakKb,
              many.peakKb / one.peakKb);
  return 0;
}
