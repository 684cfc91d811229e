// Cold start to the first frame of the home screen (onboarding already seen) against a bare
// Qt Quick window that shows one Controls page. Each start is a fresh process; the two kinds
// alternate, one pair per round, and the figure is the median of the per-round ratios.
#include "app/composition_root.h"
#include "core/navigation/router.h"
#include "core/platform/app_directories.h"
#include "core/platform/graphics_warm_up.h"
#include "core/platform/paths.h"
#include "core/storage/preference_keys.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class BenchDirectories final : public kav::AppDirectories {
 public:
  explicit BenchDirectories(const QString& root) : m_root(root) { QDir(root).mkpath(QStringLiteral("Documents")); }
  QString documents() const override { return kav::paths::join(m_root, QStringLiteral("Documents")); }
  QString downloads() const override { return m_root; }
  QString temporary() const override { return m_root; }
  QString applicationSupport() const override { return m_root; }
  QString videos() const override { return m_root; }

 private:
  QString m_root;
};

// Since the process started (the kernel's start time), so library loading counts too.
double processStartMilliseconds() {
  QFile stat(QStringLiteral("/proc/self/stat"));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> fields = stat.readAll().split(' ');
  QFile uptime(QStringLiteral("/proc/uptime"));
  if (fields.size() < 22 || !uptime.open(QIODevice::ReadOnly)) return -1;
  const double startSeconds = fields[21].toDouble() / sysconf(_SC_CLK_TCK);
  return (uptime.readAll().split(' ').first().toDouble() - startSeconds) * 1000.0;
}

// The kernel's figures come in 10 ms steps: read them once, then add a fine clock.
double processMilliseconds() {
  static const double base = processStartMilliseconds();
  static QElapsedTimer* since = [] {
    auto* timer = new QElapsedTimer;
    timer->start();
    return timer;
  }();
  return base + since->nsecsElapsed() / 1e6;
}

// Old-style connections reach signals of types this file does not include.
class MarkReceiver : public QObject {
  Q_OBJECT
 public:
  MarkReceiver(std::function<void(const char*)> mark, const char* step) : m_mark(std::move(mark)), m_step(step) {}
 public slots:
  void fire() { m_mark(m_step); }

 private:
  std::function<void(const char*)> m_mark;
  const char* m_step;
};

void reportFrame() {
  std::printf("frame\n");
  std::fflush(stdout);
  std::_Exit(0);
}

QQuickItem* findNamed(QQuickItem* item, const QString& name) {
  if (!item) return nullptr;
  if (item->objectName() == name) return item;
  for (QQuickItem* child : item->childItems())
    if (QQuickItem* found = findNamed(child, name)) return found;
  return nullptr;
}

// The home screen counts as shown once a frame was synchronised with the Create tab's view
// loaded in it: the check runs just before each frame is synchronised, the report when that
// frame has been swapped onto the screen.
int runApp(int argc, char** argv) {
  // As the app's own start does.
  kav::startGraphicsWarmUp();
  QGuiApplication app(argc, argv);
  QQuickStyle::setStyle(QStringLiteral("Material"));
  QTemporaryDir root;
  const QString preferencesFile = root.filePath(QStringLiteral("prefs.ini"));
  QSettings(preferencesFile, QSettings::IniFormat).setValue(kav::preference_keys::onboardingSeen, true);
  BenchDirectories directories(root.path());
  // KAV_BENCH_TRACE=1 prints when each step ended, in ms since the process started.
  const bool trace = qEnvironmentVariableIsSet("KAV_BENCH_TRACE");
  auto mark = [trace](const char* step) {
    if (trace) std::fprintf(stderr, "%8.1f ms  %s\n", processMilliseconds(), step);
  };
  mark("application");
  QQmlApplicationEngine engine;
  kav::prepareKavendum(directories, {.preferencesFile = preferencesFile});
  mark("services");
  if (!kav::loadRootView(engine)) return 1;
  mark("root view");
  QObject::connect(kav::ProcessSingleton<kav::Router>::instance(), &kav::Router::stackChanged, &engine,
                   [mark] { mark("route changed"); });
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
  auto homeInFrame = std::make_shared<bool>(false);
  auto frames = std::make_shared<int>(0);
  if (trace) {
    // Straight from the render thread, so the marks show when each stage really ran.
    QObject::connect(window, &QQuickWindow::afterAnimating, window, [mark] { mark("  polish"); });
    if (QObject* gate = window->findChild<QObject*>(QStringLiteral("splashGate")))
      QObject::connect(gate, SIGNAL(firstFrameShown()), new MarkReceiver(mark, "splash decided"), SLOT(fire()));
    QObject::connect(window, &QQuickWindow::beforeSynchronizing, window, [mark] { mark("  sync"); }, Qt::DirectConnection);
    QObject::connect(window, &QQuickWindow::beforeRendering, window, [mark] { mark("  render"); }, Qt::DirectConnection);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [mark] { mark("  swapped"); }, Qt::DirectConnection);
  }
  QObject::connect(window, &QQuickWindow::afterAnimating, window, [window, homeInFrame] {
    if (*homeInFrame) return;
    QQuickItem* tab = findNamed(window->contentItem(), QStringLiteral("homeTabView:0"));
    *homeInFrame = tab && tab->isVisible() && tab->property("item").value<QQuickItem*>() != nullptr;
  });
  QObject::connect(
      window, &QQuickWindow::frameSwapped, window,
      [homeInFrame, frames, mark] {
        ++*frames;
        mark(*homeInFrame ? "home frame" : "frame");
        if (*homeInFrame) reportFrame();
      },
      Qt::QueuedConnection);
  return app.exec();
}

int runReference(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QQuickStyle::setStyle(QStringLiteral("Material"));
  QQmlApplicationEngine engine;
  engine.loadData(
      "import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Controls.Material\n"
      "ApplicationWindow { width: 1280; height: 800; visible: true; title: \"Reference\"\n"
      "  Material.theme: Material.Dark\n"
      "  Page { anchors.fill: parent\n"
      "    header: ToolBar { Label { anchors.centerIn: parent; text: \"Create\"; font.pixelSize: 20 } }\n"
      "    Label { anchors.centerIn: parent; text: \"Turn images into video, on this device\" } } }\n");
  if (engine.rootObjects().isEmpty()) return 1;
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
  QObject::connect(window, &QQuickWindow::frameSwapped, window, reportFrame, Qt::QueuedConnection);
  return app.exec();
}

double measure(const QString& program, const QString& mode) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer timer;
  timer.start();
  child.start(program, {mode});
  QByteArray output;
  while (!output.contains("frame") && child.waitForReadyRead(30000)) output += child.readAll();
  const double ms = timer.nsecsElapsed() / 1e6;
  child.waitForFinished(5000);
  if (!output.contains("frame")) {
    std::fprintf(stderr, "%s never showed its first frame\n", qPrintable(mode));
    std::exit(1);
  }
  return ms;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

#include "main.moc"

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--app") return runApp(argc, argv);
  if (argc > 1 && std::string(argv[1]) == "--reference") return runReference(argc, argv);

  if (!std::getenv("DISPLAY") && !std::getenv("KAV_BENCH_IN_XVFB")) {
    setenv("KAV_BENCH_IN_XVFB", "1", 1);
    std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                            const_cast<char*>("-screen 0 1920x1200x24"), argv[0], nullptr};
    execvp("xvfb-run", args.data());
    std::fprintf(stderr, "no display and xvfb-run could not be started\n");
    return 1;
  }
  if (!std::getenv("QSG_RHI_BACKEND")) setenv("QSG_RHI_BACKEND", "vulkan", 1);

  QCoreApplication app(argc, argv);
  const QString self = QCoreApplication::applicationFilePath();
  const int rounds = std::max(1, qEnvironmentVariableIntValue("KAV_BENCH_ROUNDS") > 0
                                     ? qEnvironmentVariableIntValue("KAV_BENCH_ROUNDS")
                                     : 9);
  // One warm-up of each so both meet the same file cache.
  measure(self, QStringLiteral("--reference"));
  measure(self, QStringLiteral("--app"));
  std::vector<double> reference, home, ratios;
  for (int i = 0; i < rounds; ++i) {
    reference.push_back(measure(self, QStringLiteral("--reference")));
    home.push_back(measure(self, QStringLiteral("--app")));
    ratios.push_back(home.back() / reference.back());
  }
  std::printf("start to first frame, bare window with one Controls page: median %.1f ms\n", median(reference));
  std::printf("start to first frame of the home screen (onboarding seen): median %.1f ms\n", median(home));
  std::printf("home against the bare page, median of %d paired rounds (aim: at most 1.3): ratio %.2f\n", rounds,
              median(ratios));
  return 0;
}
