#pragma once

#include "background_job_feed.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace kav {

// The toast for a change of a background job's state, or none. Only a job that was running and
// has ended says anything.
std::optional<QString> backgroundJobToast(BackgroundJob job, const BackgroundJobStatus& previous,
                                          const BackgroundJobStatus& next);

// Lives in the root host view for the whole run and tells the user how a long job ended,
// whatever screen is showing.
class BackgroundJobToasts : public QObject {
  Q_OBJECT
  QML_ELEMENT

 public:
  // Watches the process-wide job feed and shows its toasts in the root view.
  explicit BackgroundJobToasts(QObject* parent = nullptr);
  BackgroundJobToasts(BackgroundJobFeed* jobs, std::function<void(const QString&)> show, QObject* parent = nullptr);

 private:
  std::function<void(const QString&)> m_show;
};

}  // namespace kav
