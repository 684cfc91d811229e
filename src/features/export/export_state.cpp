/*
 * Derives the progress screen's texts from the status, result, failure and progress values of one
 * state, and keeps nothing of its own.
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
  // Idle and finished states also get the working message, as does a failed one without details.
  if (!isFailed() || !failure) return workingMessage;
  switch (failure->kind) {
    case ExportFailure::Kind::engine:
    case ExportFailure::Kind::file:
      // Only an absent message falls back; one that is present but empty is shown as it is.
      return failure->message.value_or(fallbackFailureMessage);
    case ExportFailure::Kind::other:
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

}  // namespace kav

#include "moc_export_state.cpp"
