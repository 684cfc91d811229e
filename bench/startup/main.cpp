// Cold start to the first frame: the Kavendum root view (its first frame is the splash) against a
// minimal Qt Quick window, each in a fresh process, alternating; prints both medians and the ratio.
#include "app/composition_root.h"
#include "core/platform/app_directories.h"
#include "core/platform/paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QQuickView>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

void reportFirstFrame(QQuickWindow* window) {
  QObject::connect(
      window, &QQuickWindow::frameSwapped, qApp,
      [] {
        std::printf("frame\n");
        std::fflush(stdout);
        std::_Exit(0);
      },
      Qt::QueuedConnection);
}

int runApp(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QQuickStyle::setStyle(QStringLiteral("Material"));
  QTemporaryDir root;
  BenchDirectories directories(root.path());
  QQmlApplicationEngine engine;
  kav::prepareKavendum(directories, {.preferencesFile = root.filePath(QStringLiteral("prefs.ini"))});
  if (!kav::loadRootView(engine)) return 1;
  reportFirstFrame(qobject_cast<QQuickWindow*>(engine.rootObjects().first()));
  return app.exec();
}

int runReference(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QQuickStyle::setStyle(QStringLiteral("Material"));
  QQuickView view;
  QQmlComponent component(view.engine());
  component.setData("import QtQuick\nRectangle { color: \"#07060F\"; Text { anchors.centerIn: parent; "
                    "text: \"Kavendum\"; color: \"white\"; font.pixelSize: 28 } }\n",
                    QUrl());
  view.setContent(QUrl(), &component, component.create());
  view.resize(1280, 800);
  reportFirstFrame(&view);
  view.show();
  return app.exec();
}

double measure(const QString& program, const QString& mode) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer timer;
  timer.start();
  child.start(program, {mode});
  while (child.waitForReadyRead(30000))
    if (child.readAll().contains("frame")) break;
  const double ms = timer.nsecsElapsed() / 1e6;
  child.waitForFinished(5000);
  return ms;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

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
  const int rounds = 7;
  // One warm-up of each so both runs meet the same file cache.
  measure(self, QStringLiteral("--reference"));
  measure(self, QStringLiteral("--app"));
  std::vector<double> reference, kavendum;
  for (int i = 0; i < rounds; ++i) {
    reference.push_back(measure(self, QStringLiteral("--reference")));
    kavendum.push_back(measure(self, QStringLiteral("--app")));
  }
  const double r = median(reference), k = median(kavendum);
  std::printf("start to first frame (median of %d): minimal Qt Quick window %.1f ms, Kavendum splash %.1f ms\n",
              rounds, r, k);
  std::printf("ratio %.2f (aim: below 1.5)\n", k / r);
  return 0;
}
