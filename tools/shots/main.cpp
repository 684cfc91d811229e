// kavendum-shots [--out DIR] [--list] [SCENARIO...]: renders named scenarios through a real
// window to PNG files, each at desktop and narrow size, in a private home folder.
#include "scenario.h"
#include "shot_steps.h"

#include "app/composition_root.h"
#include "core/navigation/home_frame.h"
#include "core/navigation/router.h"
#include "core/platform/app_directories.h"
#include "core/platform/paths.h"

#include <QDir>
#include <QApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickView>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

struct Options {
  QString outDir = QStringLiteral("build/shots");
  bool list = false;
  QStringList names;
  // Set only for the child process that renders one scenario at one size.
  QSize onlySize;
};

// An option that lacks its value falls through to the names: a trailing "--out" is later reported
// as an unknown scenario.
Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg == QLatin1String("--list")) options.list = true;
    else if (arg == QLatin1String("--out") && i + 1 < argc) options.outDir = QString::fromLocal8Bit(argv[++i]);
    else if (arg == QLatin1String("--size") && i + 1 < argc) {
      const QStringList parts = QString::fromLocal8Bit(argv[++i]).split(QLatin1Char('x'));
      // "412x892" becomes 412 by 892. Text without exactly one "x" leaves onlySize invalid, which
      // means no size was asked for.
      if (parts.size() == 2) options.onlySize = QSize(parts[0].toInt(), parts[1].toInt());
    }
    else options.names << arg;
  }
  return options;
}

// Effects and video are only drawn by a real X server; without a display, run again inside one.
void ensureDisplay(int argc, char** argv) {
  // The second variable marks the run inside xvfb-run. Without it, a run that still had no display
  // would start itself again without end.
  if (std::getenv("DISPLAY") || std::getenv("KAV_SHOTS_IN_XVFB")) return;
  setenv("KAV_SHOTS_IN_XVFB", "1", 1);
  // execvp wants pointers to non-const char but does not change the strings, hence the casts.
  std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                          const_cast<char*>("-screen 0 1920x1200x24")};
  for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
  // execvp finds the end of the argument list by this null pointer.
  args.push_back(nullptr);
  // On success this call does not return, as the process is replaced; the lines after it run only
  // when it failed.
  execvp("xvfb-run", args.data());
  std::fprintf(stderr, "kavendum-shots: no display and xvfb-run could not be started\n");
  std::exit(1);
}

// Puts all the app's folders under one root and creates them at once, so seeds can write without
// making them. Only the path is kept, so the temporary folder behind it must outlive this object.
class ShotDirectories final : public kav::AppDirectories {
 public:
  explicit ShotDirectories(const QString& root) : m_root(root) {
    // These names have to match the ones returned by the methods below.
    for (const char* name : {"Documents", "Downloads", "tmp", "support", "Videos"})
      QDir(root).mkpath(QString::fromLatin1(name));
  }
  QString documents() const override { return kav::paths::join(m_root, QStringLiteral("Documents")); }
  QString downloads() const override { return kav::paths::join(m_root, QStringLiteral("Downloads")); }
  QString temporary() const override { return kav::paths::join(m_root, QStringLiteral("tmp")); }
  QString applicationSupport() const override { return kav::paths::join(m_root, QStringLiteral("support")); }
  QString videos() const override { return kav::paths::join(m_root, QStringLiteral("Videos")); }

 private:
  QString m_root;
};

// Waits until the window has drawn a few frames with nothing pending.
void settle(QQuickWindow* window, int milliseconds) {
  window->requestActivate();
  // The wait is a fixed time; a scene that needs longer has to wait in its own steps.
  kav::shots::waitMs(milliseconds);
}

// For "editor-empty", 1280 wide gives editor-empty-desktop.png and 412 wide gives
// editor-empty-narrow.png. Two sizes on the same side of 900 would share one file name.
QString shotFile(const QString& outDir, const QString& name, QSize size) {
  const QString suffix = size.width() >= 900 ? QStringLiteral("desktop") : QStringLiteral("narrow");
  return kav::paths::join(outDir, name + QLatin1Char('-') + suffix + QStringLiteral(".png"));
}

// Prepares the app, seeds it, builds the view, runs the steps and takes the picture, in that
// order, since the view has to find the seeded state when it is created. False means the root view
// did not load or the picture was empty or not saved. The temporary folder is declared first, so
// it is removed last.
bool render(const kav::shots::Scenario& scenario, QSize size, const QString& file) {
  QTemporaryDir root;
  ShotDirectories directories(root.path());
  kav::prepareKavendum(directories,
                       {.preferencesFile = kav::paths::join(directories.applicationSupport(), QStringLiteral("prefs.ini"))});
  if (scenario.seed)
    scenario.seed({directories.documents(), directories.applicationSupport(), directories.temporary()});

  QQmlApplicationEngine engine;
  // Declared after the engine so that it is destroyed before it; the view uses the engine but does
  // not own it.
  std::unique_ptr<QQuickView> view;
  QQuickWindow* window = nullptr;
  if (!scenario.screenFile.isEmpty()) {
    view = std::make_unique<QQuickView>(&engine, nullptr);
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setColor(QColor(0x07, 0x06, 0x0F));
    view->setSource(QUrl(scenario.screenFile));
    view->resize(size);
    view->show();
    window = view.get();
  } else {
    // The frame starts on the scenario's tab, as a user's would after picking it: set later, the
    // sidebar would still be animating away from "Create" when the picture is taken.
    kav::HomeFrame* startFrame = kav::ProcessSingleton<kav::HomeFrame>::instance();
    if (scenario.tab) startFrame->setCurrentTab(*scenario.tab);
    if (scenario.sidebarCollapsed) startFrame->setSidebarCollapsed(*scenario.sidebarCollapsed);
    if (!kav::loadRootView(engine)) return false;
    window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    window->resize(size);
    kav::Router* router = kav::ProcessSingleton<kav::Router>::instance();
    // Start-up moves the router away from "/" by itself. Going to the scenario's route earlier
    // could be undone by that move, so this waits in steps of 20 ms, for 5 seconds at most, and
    // then carries on either way.
    for (int waited = 0; router->currentPath() == QLatin1String("/") && waited < 5000; waited += 20)
      kav::shots::waitMs(20);
    kav::HomeFrame* frame = kav::ProcessSingleton<kav::HomeFrame>::instance();
    // Applied again after the landing, so the tab and sidebar are the scenario's whatever start-up
    // did to them.
    if (scenario.tab) frame->setCurrentTab(*scenario.tab);
    if (scenario.sidebarCollapsed) frame->setSidebarCollapsed(*scenario.sidebarCollapsed);
    if (router->currentPath() != scenario.route) router->go(scenario.route);
  }
  settle(window, 400);
  if (scenario.steps) {
    scenario.steps(window);
    settle(window, 700);
  }
  const QImage image = window->grabWindow();
  return !image.isNull() && image.save(file);
}

}  // namespace

// Works in two roles. Called by a user, it starts one child of itself per scenario and size;
// called with --size and a single name, it is that child and renders in its own process.
int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  // Answered before a display is looked for, so the list also works without one.
  if (options.list) {
    for (const auto& scenario : kav::shots::scenarios()) std::printf("%s\n", qPrintable(scenario.name));
    return 0;
  }
  ensureDisplay(argc, argv);
  // A backend already chosen in the environment wins. This has to be set before the first window
  // is created.
  if (!std::getenv("QSG_RHI_BACKEND")) setenv("QSG_RHI_BACKEND", "vulkan", 1);

  // A private home: the shots never touch the user's settings or library.
  QTemporaryDir home;
  // Each variable gets a folder path of its own name, such as HOME under the temporary folder.
  // They are set before QApplication exists, so that Qt does not pick up the real ones.
  for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    setenv(variable, qPrintable(home.path() + QLatin1Char('/') + QLatin1String(variable)), 1);
  QDir().mkpath(home.path() + QStringLiteral("/run"));
  // The XDG rules ask for a runtime folder that only its owner can use.
  QFile::setPermissions(home.path() + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  setenv("XDG_RUNTIME_DIR", qPrintable(home.path() + QStringLiteral("/run")), 1);

  QApplication app(argc, argv);
  QGuiApplication::setOrganizationName(QStringLiteral("Kavendum"));
  QGuiApplication::setApplicationName(QStringLiteral("Kavendum"));
  QQuickStyle::setStyle(QStringLiteral("Material"));

  QList<kav::shots::Scenario> selected;
  // The order is that of the registered list, not of the command line, and a name given twice is
  // still taken once.
  for (const auto& scenario : kav::shots::scenarios())
    if (options.names.isEmpty() || options.names.contains(scenario.name)) selected << scenario;
  // One unknown name ends the run with 2 before anything is rendered.
  for (const QString& name : options.names) {
    const bool known = std::any_of(selected.begin(), selected.end(), [&](const auto& s) { return s.name == name; });
    if (!known) {
      std::fprintf(stderr, "kavendum-shots: unknown scenario %s\n", qPrintable(name));
      return 2;
    }
  }

  QDir().mkpath(options.outDir);
  // Scenario names have to be unique: two entries with one name would both be selected here, and
  // the child would go on to start children instead of rendering.
  if (options.onlySize.isValid() && selected.size() == 1) {
    const QString file = shotFile(options.outDir, selected.first().name, options.onlySize);
    return render(selected.first(), options.onlySize, file) ? 0 : 1;
  }
  // Each shot runs in a process of its own: the app's process-wide services (engine, library,
  // tool controllers) then start as fresh as a user's would, bound to that shot's folders.
  int failures = 0;
  for (const auto& scenario : selected) {
    for (const QSize size : kav::shots::shotSizes()) {
      const QString file = shotFile(options.outDir, scenario.name, size);
      const QStringList arguments{QStringLiteral("--out"), options.outDir, QStringLiteral("--size"),
                                  QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), scenario.name};
      // Waits for the child, so shots run one at a time. The child inherits the display and then
      // makes its own private home.
      if (QProcess::execute(QCoreApplication::applicationFilePath(), arguments) == 0) {
        std::printf("%s\n", qPrintable(file));
      } else {
        std::fprintf(stderr, "kavendum-shots: could not render %s\n", qPrintable(file));
        ++failures;
      }
    }
  }
  return failures == 0 ? 0 : 1;
}
