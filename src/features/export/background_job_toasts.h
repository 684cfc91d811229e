#pragma once

#include "core/process_singleton.h"
#include "export_state.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace kav {

class ExportController;

// How an HTML-to-video conversion stands, as far as the background toasts care.
struct HtmlJobStatus {
  enum class Phase { idle, running, finished, failed };
  Phase phase = Phase::idle;
  // Finished: whether an output file came back.
  bool hasOutput = false;
  // Failed: whether the conversion service itself explained the failure (then `message` is
  // shown as it stands).
  bool serviceError = false;
  QString message;
  friend bool operator==(const HtmlJobStatus&, const HtmlJobStatus&) = default;
};

// The HTML-to-video controller's state changes, relayed for observers that must not depend on
// that controller itself. The controller (or its wiring) calls report() on every change.
class HtmlJobFeed : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  static HtmlJobFeed* instance() { return ProcessSingleton<HtmlJobFeed>::instance(); }
  void report(const HtmlJobStatus& previous, const HtmlJobStatus& next) { emit statusReplaced(previous, next); }

 signals:
  void statusReplaced(const kav::HtmlJobStatus& previous, const kav::HtmlJobStatus& next);
};

// The toast for a change of a background job's state, or none. Only a job that was running and
// has ended says anything.
std::optional<QString> exportJobToast(const ExportState& previous, const ExportState& next);
std::optional<QString> htmlJobToast(const HtmlJobStatus& previous, const HtmlJobStatus& next);

// Lives in the root host view for the whole run and tells the user how a long job ended,
// whatever screen is showing.
class BackgroundJobToasts : public QObject {
  Q_OBJECT
  QML_ELEMENT

 public:
  // Watches the process-wide export controller and HTML job feed.
  explicit BackgroundJobToasts(QObject* parent = nullptr);
  BackgroundJobToasts(ExportController* exports, HtmlJobFeed* htmlJobs, std::function<void(const QString&)> show,
                      QObject* parent = nullptr);

  // The process-wide export controller is made on first use, by the factory that calls this;
  // watchers made before it start watching it from here on.
  static void exportControllerCreated(ExportController* exports);

 private:
  static QList<QPointer<BackgroundJobToasts>>& waitingForExports();
  void watch(ExportController* exports, HtmlJobFeed* htmlJobs);
  void showIfAny(const std::optional<QString>& text);

  std::function<void(const QString&)> m_show;
};

}  // namespace kav

Q_DECLARE_METATYPE(kav::HtmlJobStatus)
