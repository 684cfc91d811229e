/*
 * Turns runs and picks into what a view shows: progress, and messages queued one behind another.
 * Both coroutines can outlive the view, so they hold a guarded pointer and test it after awaiting,
 * before touching a member.
 */
#include "tool_run_view.h"

#include "video_engine/engine_error.h"

#include <QPointer>

namespace kav {

void ToolRunView::messageShown() {
  if (m_messages.isEmpty()) return;
  m_messages.next();
  // Emitted even when the queue is now empty, since the shown text then changes to an empty one.
  emit messageChanged();
}

void ToolRunView::queueMessage(const QString& message) {
  // A message that has to wait leaves the current text as it is, so nothing is signalled until
  // messageShown() reaches it.
  if (m_messages.push(message)) emit messageChanged();
}

void ToolRunView::setProgress(const RunProgress& progress) {
  if (progress == m_progress) return;
  m_progress = progress;
  emit progressChanged();
}

QCoro::Task<> ToolRunView::reportRun(QCoro::Task<std::optional<ExportResult>> run,
                                     std::function<QString(const std::optional<ExportResult>&)> done,
                                     QString failurePrefix) {
  QPointer<ToolRunView> self(this);
  setProgress({});
  QString message;
  try {
    const std::optional<ExportResult> result = co_await std::move(run);
    if (!self) co_return;
    message = done(result);
  } catch (const EngineError& error) {
    if (!self) co_return;
    // A cancel is no failure, so it gets its own text without the prefix.
    message = error.code() == EngineError::exportCancelled ? cancelledMessage : failurePrefix + failureText(error);
  } catch (const std::exception& error) {
    if (!self) co_return;
    message = failurePrefix + failureText(error);
  }
  setProgress({});
  queueMessage(message);
}

QCoro::Task<> ToolRunView::reportingPickFailure(QCoro::Task<> picking) {
  QPointer<ToolRunView> self(this);
  QString message;
  try {
    co_await std::move(picking);
  } catch (const std::exception& error) {
    message = failureText(error);
  }
  if (self && !message.isEmpty()) self->queueMessage(message);
}

}  // namespace kav

#include "moc_tool_run_view.cpp"
