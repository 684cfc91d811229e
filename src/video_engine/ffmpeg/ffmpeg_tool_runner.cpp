#include "ffmpeg_tool_runner.h"

#include "core/async/next_emission.h"
#include "tool_locator.h"
#include "tool_output.h"
#include "core/platform/child_process.h"
#include "core/platform/process_wait.h"
#include "core/platform/system_memory.h"
#include "video_engine/engine_error.h"
#include "video_engine/engine_log.h"
#include "video_engine/engine_operation.h"

#include <QCoro/QCoroProcess>
#include <QCoro/QCoroSignal>
#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <memory>

namespace kav::engine {

namespace {

// Half of what the system can give now: the app, the other programs and the file cache keep the
// rest. Unknown, a budget that a laptop of today has to spare.
qint64 defaultMemoryBudget() {
  const qint64 available = availableMemoryBytes();
  return available > 0 ? available / 2 : qint64(4) * 1024 * 1024 * 1024;
}

void stopProcess(QProcess& process) {
#ifdef Q_OS_WIN
  process.kill();  // Windows has no terminate signal for console tools
#else
  process.terminate();
#endif
}

bool isCancelled(const QPointer<EngineOperation>& operation) { return !operation || operation->cancelRequested(); }

}  // namespace

FfmpegToolRunner::FfmpegToolRunner(QObject* parent)
    : QObject(parent), m_versionChecks(new ProcessGroup(this)), m_versionCheckLimit(kVersionCheckLimit),
      m_scheduler(new RunScheduler(QThread::idealThreadCount(), defaultMemoryBudget(), this)) {
  // The engine lives as long as the process: at quit its runs end with it, and their work
  // folders go at the next start.
  if (QCoreApplication::instance())
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &FfmpegToolRunner::killAll);
}

FfmpegToolRunner::~FfmpegToolRunner() { killAll(); }

void FfmpegToolRunner::killAll() {
  // Rather than leaving ffmpeg writing alone.
  for (const QPointer<QProcess>& process : std::as_const(m_running))
    if (process) process->kill();
}

QCoro::Task<QString> FfmpegToolRunner::resolve(EngineOperation* operation) {
  QPointer<EngineOperation> owner(operation);
  // Copied first: QCoro moves from a non-const lvalue given to co_return.
  if (m_unconfirmed) {
    const QString candidate = *m_unconfirmed;
    co_return candidate;
  }
  if (m_tool) {
    const QString tool = *m_tool;
    co_return tool;
  }
  QPointer<FfmpegToolRunner> self(this);
  const QString name = QStringLiteral("ffmpeg");
  // The search's checks are this operation's: its cancel stops them instead of waiting out the limit.
  auto* checks = new ProcessGroup(this);
  if (owner) connect(owner, &EngineOperation::stopRequested, checks, &ProcessGroup::stopAll);
  const std::optional<QString> found = co_await findWorkingTool(name, m_versionCheckLimit, checks);
  if (self) checks->deleteLater();
  if (!self || isCancelled(owner)) throw EngineError::cancelled();
  if (!found) throw EngineError::missing();
  m_tool = found;
  co_return *found;
}

void FfmpegToolRunner::resolveAhead() {
  if (m_tool || m_unconfirmed) return;
  const QStringList candidates = toolCandidates(QStringLiteral("ffmpeg"));
  if (candidates.isEmpty()) throw EngineError::missing();
  m_unconfirmed = candidates.front();
  m_checkPassed.reset();
  checkAhead(candidates.front());
}

QCoro::Task<> FfmpegToolRunner::checkAhead(QString candidate) {
  QPointer<FfmpegToolRunner> self(this);
  const bool passed = co_await answersVersion(candidate, m_versionCheckLimit, m_versionChecks);
  if (!self) co_return;
  m_checkPassed = passed;
  // Runs of a tool that does not work would only fail or hang: stop them now.
  if (!passed) stopAll();
  emit toolChecked();
}

QCoro::Task<> FfmpegToolRunner::confirmTool(EngineOperation* operation) {
  QPointer<FfmpegToolRunner> self(this);
  QPointer<EngineOperation> owner(operation);
  if (!m_unconfirmed) co_return;
  // A cancelled operation does not wait for the check, which other operations may still need.
  const QMetaObject::Connection wake =
      owner ? connect(owner, &EngineOperation::stopRequested, this, &FfmpegToolRunner::toolChecked)
            : QMetaObject::Connection{};
  while (!m_checkPassed) {
    co_await nextEmission(this, &FfmpegToolRunner::toolChecked);
    if (!self) throw EngineError::cancelled();
    if (isCancelled(owner)) {
      disconnect(wake);
      throw EngineError::cancelled();
    }
    if (!m_unconfirmed) {
      disconnect(wake);
      co_return;  // another caller has seen it end meanwhile
    }
  }
  disconnect(wake);
  const QString candidate = *m_unconfirmed;
  const bool passed = *m_checkPassed;
  m_unconfirmed.reset();
  m_checkPassed.reset();
  if (passed) {
    m_tool = candidate;
    co_return;
  }
  // A check stopped by the cancel says nothing about the tool.
  if (isCancelled(owner)) throw EngineError::cancelled();
  for (const QString& other : toolCandidates(QStringLiteral("ffmpeg"))) {
    if (other == candidate) continue;
    const bool works = co_await answersVersion(other, m_versionCheckLimit, m_versionChecks);
    if (!self || isCancelled(owner)) throw EngineError::cancelled();
    if (works) {
      m_tool = other;
      throw ToolReplaced{};
    }
  }
  throw EngineError::missing();
}

QCoro::Task<FfmpegToolRunner::Outcome> FfmpegToolRunner::execute(EngineOperation* operation, QStringList arguments,
                                                                  ProgressSink onProgress, RunDemand demand) {
  QPointer<FfmpegToolRunner> self(this);
  QPointer<EngineOperation> owner(operation);
  const QString tool = co_await resolve(operation);
  if (!self || !owner) throw EngineError::cancelled();
  const std::shared_ptr<RunScheduler::Slot> slot = co_await m_scheduler->acquire(demand, owner);
  if (!self || !owner || owner->stopped()) throw EngineError::cancelled();
  arguments = withThreadLimit(arguments, slot->threads());

  auto process = std::make_unique<QProcess>();
  bindToParentLife(*process);
  process->setStandardInputFile(QProcess::nullDevice());
  auto reader = std::make_shared<ToolProgressReader>();
  if (onProgress) {
    // Reports every fifth of a second: a run given threads of its own can be over in half of
    // the default period, and its share would then jump from nothing to whole.
    QStringList reporting{QStringLiteral("-progress"), QStringLiteral("pipe:1"), QStringLiteral("-nostats"),
                          QStringLiteral("-stats_period"), QStringLiteral("0.2")};
    arguments = reporting + arguments;
    // Read as it comes, so the pipe never fills and stalls the tool.
    QProcess* raw = process.get();
    connect(raw, &QProcess::readyReadStandardOutput, raw, [self, raw, reader, onProgress] {
      const std::optional<double> seconds = reader->feed(raw->readAllStandardOutput());
      if (self && seconds) onProgress(*seconds);
    });
  } else {
    // Standard output is not used; discarding it means a full pipe can never stall the tool.
    process->setStandardOutputFile(QProcess::nullDevice());
  }
  process->setProgram(tool);
  process->setArguments(arguments);
  m_running.removeAll(nullptr);
  m_running.append(process.get());
  qCDebug(kavEngine) << "run" << tool << arguments;
  // Only this operation's cancel or stop reaches this run.
  QProcess* raw = process.get();
  connect(owner, &EngineOperation::stopRequested, raw, [raw] { stopProcess(*raw); });

  auto awaitable = qCoro(*process);
  const bool started = co_await awaitable.start(QIODevice::ReadOnly);
  if (!self) throw EngineError::cancelled();
  if (!started) {
    m_running.removeAll(process.get());
    qCDebug(kavEngine) << "could not start" << tool << process->errorString();
    throw EngineError::toolFailed(process->errorString());
  }
  // A stop that came while the process was starting could not reach it yet.
  if (!owner || owner->stopped()) stopProcess(*process);
  co_await awaitable.waitForFinished(-1);
  if (!self) throw EngineError::cancelled();
  m_running.removeAll(process.get());
  if (onProgress) {
    const std::optional<double> seconds = reader->feed(process->readAllStandardOutput());
    if (seconds) onProgress(*seconds);
  }

  Outcome outcome;
  outcome.errorOutput = decodeToolOutput(process->readAllStandardError());
  outcome.succeeded = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
  if (!outcome.succeeded)
    qCDebug(kavEngine) << tool << "ended with" << process->exitCode() << outcome.errorOutput.right(500);
  co_return outcome;
}

QCoro::Task<> FfmpegToolRunner::run(EngineOperation* operation, QStringList arguments, ProgressSink onProgress,
                                    RunDemand demand) {
  // A cancel that came between two runs stops the operation before the next one starts.
  throwIfCancelled(operation);
  QPointer<FfmpegToolRunner> self(this);
  QPointer<EngineOperation> owner(operation);
  const Outcome outcome = co_await execute(operation, arguments, std::move(onProgress), demand);
  if (!self || isCancelled(owner)) throw EngineError::cancelled();
  // A run that could not finish its file fails here, before the next step reads that file.
  if (!outcome.succeeded || reportsUnfinishedOutput(outcome.errorOutput))
    throw EngineError::toolFailed(toolFailureMessage(outcome.errorOutput));
}

QCoro::Task<QString> FfmpegToolRunner::runAndCapture(EngineOperation* operation, QStringList arguments) {
  throwIfCancelled(operation);
  QPointer<FfmpegToolRunner> self(this);
  QPointer<EngineOperation> owner(operation);
  const Outcome outcome = co_await execute(operation, arguments, {}, {});
  // A stopped analysis says nothing about the input; the operation ends as cancelled.
  if (!self || !owner || owner->stopped()) throw EngineError::cancelled();
  co_return outcome.errorOutput;
}

void FfmpegToolRunner::throwIfCancelled(const EngineOperation* operation) {
  if (!operation || operation->cancelRequested()) throw EngineError::cancelled();
}

bool FfmpegToolRunner::isRunning() const {
  return std::any_of(m_running.cbegin(), m_running.cend(), [](const QPointer<QProcess>& p) { return !p.isNull(); });
}

void FfmpegToolRunner::stopAll() {
  for (const QPointer<QProcess>& process : std::as_const(m_running))
    if (process) stopProcess(*process);
}

}  // namespace kav::engine

#include "moc_ffmpeg_tool_runner.cpp"
