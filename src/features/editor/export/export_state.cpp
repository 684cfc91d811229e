/*
 * Derives the progress screen's texts and the job feed's status from an export state. The answers
 * are worked out from the status and the optional fields on each call and nothing is stored, so
 * two equal states read the same.
 */
#include "export_state.h"

#include "video_engine/progress_text.h"

namespace kav {

QString ExportState::outputPath() const {
  return isFinished() && result ? result->outputPath : QString();
}

QString ExportState::statusTitle() const {
  return isFailed() ? QStringLiteral("Export not ready yet") : QStringLiteral("Generating video...");
}

QString ExportState::statusMessage() const {
  // Idle and finished states get the working text too, as does a failed state that carries no
  // failure.
  if (!isFailed() || !failure) return workingMessage;
  switch (failure->kind) {
    case ExportFailure::Kind::engine:
    case ExportFailure::Kind::file:
      // An engine failure may come without a message.
      return failure->message.value_or(fallbackFailureMessage);
    case ExportFailure::Kind::other:
      // The text of an unexpected exception stays in the state but is not shown.
      return fallbackFailureMessage;
  }
  return fallbackFailureMessage;
}

QString ExportState::leaveLabel() const {
  return isRunning() ? QStringLiteral("Cancel export") : QStringLiteral("Back to editor");
}

QString ExportState::progressPercent() const {
  return progressKnown() ? progressPercentText(*fraction) : QString();
}

QString ExportState::progressTimeLeft() const { return progressKnown() ? timeLeftText(secondsLeft) : QString(); }

BackgroundJobStatus ExportState::jobStatus() const {
  using Phase = BackgroundJobStatus::Phase;
  BackgroundJobStatus job;
  switch (status) {
    case Status::idle: job.phase = Phase::idle; break;
    case Status::running: job.phase = Phase::running; break;
    case Status::finished:
      job.phase = Phase::finished;
      // A finished state may lack a result; the job then reports no output and its path stays
      // unset.
      job.hasOutput = result.has_value();
      if (result) job.outputPath = result->outputPath;
      break;
    case Status::failed: job.phase = Phase::failed; break;
  }
  return job;
}

}  // namespace kav

#include "moc_export_state.cpp"
