#include "ffmpeg_tool_runner.h"

#include "tool_locator.h"
#include "tool_output.h"
#include "core/platform/process_wait.h"
#include "video_engine/engine_error.h"

#include <QRegularExpression>
#include <QCoro/QCoroProcess>
#include <QCoro/QCoroSignal>
#include <algorithm>
#include <memory>

namespace kav::engine {

namespace {

// A report every tenth of a second rather than ffmpeg's half: a segment often renders in well
// under half a second, and would otherwise only be seen when it ends.
const QStringList reportingArguments{QStringLiteral("-progress"), QStringLiteral("pipe:1"), QStringLiteral("-nostats"),
                                     QStringLiteral("-stats_period"), QStringLiteral("0.1")};

// ffmpeg confirms the period on its error output; it is no part of what a failure says.
QString withoutPeriodNotice(QString errorOutput) {
  static const QRegularExpression notice(QStringLiteral("^ffmpeg stats and -progress period set to [^\\n]*\\n"),
                                         QRegularExpression::MultilineOption);
  return errorOutput.remove(notice);
}

}  // namespace

FfmpegToolRunner::FfmpegToolRunner(QObject* parent)
    : QObject(parent), m_versionChecks(new ProcessGroup(this)), m_versionCheckLimit(kVersionCheckLimit) {}

FfmpegToolRunner::~FfmpegToolRunner() {
  // An engine going away takes its runs with it rather than leaving ffmpeg writing alone.
  for (const QPointer<QProcess>& process : std::as_const(m_running))
    if (process) process->kill();
}

QCoro::Task<QString> FfmpegToolRunner::resolve() {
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
  const std::optional<QString> found = co_await findWorkingTool(name, m_versionCheckLimit, m_versionChecks);
  if (!self || m_cancelRequested) throw EngineError::cancelled();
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
  if (!passed) stopRunning();
  emit toolChecked();
}

QCoro::Task<> FfmpegToolRunner::confirmTool() {
  QPointer<FfmpegToolRunner> self(this);
  if (!m_unconfirmed) co_return;
  while (!m_checkPassed) {
    co_await qCoro(this, &FfmpegToolRunner::toolChecked);
    if (!self) throw EngineError::cancelled();
    if (!m_unconfirmed) co_return;  // another caller has seen it end meanwhile
  }
  const QString candidate = *m_unconfirmed;
  const bool passed = *m_checkPassed;
  m_unconfirmed.reset();
  m_checkPassed.reset();
  if (passed) {
    m_tool = candidate;
    co_return;
  }
  // A check stopped by the cancel says nothing about the tool.
  if (m_cancelRequested) throw EngineError::cancelled();
  for (const QString& other : toolCandidates(QStringLiteral("ffmpeg"))) {
    if (other == candidate) continue;
    const bool works = co_await answersVersion(other, m_versionCheckLimit, m_versionChecks);
    if (!self || m_cancelRequested) throw EngineError::cancelled();
    if (works) {
      m_tool = other;
      throw ToolReplaced{};
    }
  }
  throw EngineError::missing();
}

QCoro::Task<FfmpegToolRunner::Outcome> FfmpegToolRunner::execute(QStringList arguments, ProgressSink onProgress) {
  QPointer<FfmpegToolRunner> self(this);
  const QString tool = co_await resolve();
  if (!self) throw EngineError::cancelled();

  auto process = std::make_unique<QProcess>();
  process->setStandardInputFile(QProcess::nullDevice());
  auto reader = std::make_shared<ToolProgressReader>();
  if (onProgress) {
    arguments = reportingArguments + arguments;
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

  auto awaitable = qCoro(*process);
  const bool started = co_await awaitable.start(QIODevice::ReadOnly);
  if (!self) throw EngineError::cancelled();
  if (!started) {
    m_running.removeAll(process.get());
    throw EngineError::failed(process->errorString());
  }
  co_await awaitable.waitForFinished(-1);
  if (!self) throw EngineError::cancelled();
  m_running.removeAll(process.get());
  if (onProgress) {
    const std::optional<double> seconds = reader->feed(process->readAllStandardOutput());
    if (seconds) onProgress(*seconds);
  }

  Outcome outcome;
  outcome.errorOutput = decodeToolOutput(process->readAllStandardError());
  if (onProgress) outcome.errorOutput = withoutPeriodNotice(outcome.errorOutput);
  outcome.succeeded = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
  co_return outcome;
}

QCoro::Task<> FfmpegToolRunner::run(QStringList arguments, ProgressSink onProgress) {
  // A cancel that came between two runs stops the operation before the next one starts.
  throwIfCancelled();
  QPointer<FfmpegToolRunner> self(this);
  const Outcome outcome = co_await execute(arguments, std::move(onProgress));
  if (!self || m_cancelRequested) throw EngineError::cancelled();
  // A run that could not finish its file fails here, before the next step reads that file.
  if (!outcome.succeeded || reportsUnfinishedOutput(outcome.errorOutput))
    throw EngineError::failed(toolFailureMessage(outcome.errorOutput));
}

QCoro::Task<QString> FfmpegToolRunner::runAndCapture(QStringList arguments) {
  throwIfCancelled();
  QPointer<FfmpegToolRunner> self(this);
  const Outcome outcome = co_await execute(arguments, {});
  // A stopped analysis says nothing about the input; the operation ends as cancelled.
  if (!self || m_cancelRequested) throw EngineError::cancelled();
  co_return outcome.errorOutput;
}

void FfmpegToolRunner::throwIfCancelled() const {
  if (m_cancelRequested) throw EngineError::cancelled();
}

void FfmpegToolRunner::requestCancel() {
  m_cancelRequested = true;
  m_versionChecks->stopAll();
  stopRunning();
}

bool FfmpegToolRunner::isRunning() const {
  return std::any_of(m_running.cbegin(), m_running.cend(), [](const QPointer<QProcess>& p) { return !p.isNull(); });
}

void FfmpegToolRunner::stopRunning() {
  for (const QPointer<QProcess>& process : std::as_const(m_running)) {
    if (!process) continue;
#ifdef Q_OS_WIN
    process->kill();  // Windows has no terminate signal for console tools
#else
    process->terminate();
#endif
  }
}

}  // namespace kav::engine

#include "moc_ffmpeg_tool_runner.cpp"
