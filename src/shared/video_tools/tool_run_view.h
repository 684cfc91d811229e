#pragma once

#include "video_engine/export_types.h"
#include "video_engine/progress_text.h"
#include "video_tool_support.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <functional>
#include <optional>

namespace kav {

// The view-model half of a quick tool's run, shared by the tools' views: the run's progress as
// the view shows it (bar, "42%", "about 40 s left"), the queue of snack messages, and the
// outcome of a run or a pick turned into its message. It lives as long as the view, so a run
// that ends after the view is gone reports nothing.
class ToolRunView : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString message READ message NOTIFY messageChanged)
  // Unknown while the run's length is not (silence being analysed).
  Q_PROPERTY(bool progressKnown READ progressKnown NOTIFY progressChanged)
  Q_PROPERTY(double progressValue READ progressValue NOTIFY progressChanged)
  Q_PROPERTY(QString progressPercent READ progressPercent NOTIFY progressChanged)
  Q_PROPERTY(QString progressTimeLeft READ progressTimeLeft NOTIFY progressChanged)

 public:
  static inline const QString cancelledMessage = QStringLiteral("Export cancelled");

  QString message() const { return m_messages.current(); }
  bool progressKnown() const { return m_progress.known(); }
  double progressValue() const { return m_progress.value(); }
  QString progressPercent() const { return m_progress.percent(); }
  QString progressTimeLeft() const { return m_progress.timeLeft(); }
  // The shown message has gone; the next queued one (if any) shows.
  Q_INVOKABLE void messageShown();
  // Queues a message of the view's own (an action that is not a run).
  Q_INVOKABLE void showMessage(const QString& message) { queueMessage(message); }

 signals:
  void messageChanged();
  void progressChanged();

 protected:
  using QObject::QObject;

  // Shows the progress of `controller`'s run while it runs (whichever view started it) and
  // calls `runningChanged` when it starts or ends.
  template <typename Controller>
  void follow(Controller* controller, std::function<void()> runningChanged) {
    connect(controller, &Controller::runningChanged, this, [this, controller, runningChanged] {
      if (!controller->isRunning()) setProgress({});
      runningChanged();
    });
    connect(controller, &Controller::runProgress, this, [this, controller](const ExportProgress& event) {
      if (controller->isRunning()) setProgress({event.fraction, event.secondsLeft});
    });
  }
  // Awaits a run and queues its message: `done`'s text for its result, "Export cancelled", or
  // `failurePrefix` and the failure's text.
  QCoro::Task<> reportRun(QCoro::Task<std::optional<ExportResult>> run,
                          std::function<QString(const std::optional<ExportResult>&)> done, QString failurePrefix);
  // A failed pick's text as a message.
  QCoro::Task<> reportingPickFailure(QCoro::Task<> picking);
  void queueMessage(const QString& message);
  void setProgress(const RunProgress& progress);

 private:
  RunProgress m_progress;
  MessageQueue m_messages;
};

}  // namespace kav
