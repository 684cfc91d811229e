// kavendum-cli: the media engine for scripts and batch use. A thin shell over the same engine the
// app uses; see --help.
#include "cli_options.h"
#include "cli_session.h"
#include "core/platform/app_directories.h"
#include "core/platform/clock.h"
#include "desktop_ffmpeg_video_engine.h"
#include "desktop_media_probe.h"

#include <QCoreApplication>
#include <QTimer>
#include <csignal>
#include <cstdio>

namespace {

// A signal handler may portably write only a few kinds of object, and volatile sig_atomic_t is one
// of them.
volatile std::sig_atomic_t interruptRequested = 0;

void onInterrupt(int) { interruptRequested = 1; }

// The session is a reference into main's stack, which stays valid because main is inside exec()
// until the exit below. The request is copied into the coroutine.
QCoro::Task<> runAndQuit(kav::cli::CliSession& session, kav::cli::CliRequest request) {
  const int status = co_await session.run(request);
  QCoreApplication::exit(status);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Kavendum"));
  QCoreApplication::setApplicationName(QStringLiteral("Kavendum"));

  const auto parsed = kav::cli::parseCommandLine(QCoreApplication::arguments().mid(1));
  if (const QString* error = std::get_if<QString>(&parsed)) {
    std::fprintf(stderr, "kavendum-cli: %s; see kavendum-cli --help\n", error->toLocal8Bit().constData());
    // 2 marks a wrong command line, apart from the 1 of a request that failed while running.
    return 2;
  }
  const kav::cli::CliRequest request = std::get<kav::cli::CliRequest>(parsed);
  if (request.command == QLatin1String("help")) {
    std::fputs(kav::cli::usageText().toLocal8Bit().constData(), stdout);
    return 0;
  }

  kav::StandardAppDirectories directories;
  kav::SystemClock clock;
  kav::DesktopFfmpegVideoEngine engine(directories, clock);
  if (request.memoryBudgetBytes) engine.setMemoryBudget(*request.memoryBudgetBytes);
  kav::DesktopMediaProbe probe;
  kav::cli::CliSession session(engine, probe);

  // The handler only raises a flag; the event loop turns it into a cancel.
  std::signal(SIGINT, onInterrupt);
  std::signal(SIGTERM, onInterrupt);
  QTimer interruptWatch;
  QObject::connect(&interruptWatch, &QTimer::timeout, [&session] {
    if (!interruptRequested) return;
    // Lowered before the cancel, so one signal cancels once and a later one can cancel again.
    interruptRequested = 0;
    session.cancel();
  });
  interruptWatch.start(50);

  // Starts the work from inside the event loop. An exit() called before exec() has no effect, so a
  // request that finished at once would otherwise leave the program running.
  QTimer::singleShot(0, [&session, request] { runAndQuit(session, request); });
  return app.exec();
}
