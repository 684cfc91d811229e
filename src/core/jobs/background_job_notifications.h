#pragma once

#include "background_job_feed.h"

#include <QObject>
#include <functional>

namespace kav {

class FinishedFileNotifier;

// A desktop notification for each background job that ends with a file while the user is in
// another window; in the window the toast says it.
class BackgroundJobNotifications : public QObject {
  Q_OBJECT

 public:
  // `userInWindow` tells whether one of the application's windows has the focus.
  BackgroundJobNotifications(BackgroundJobFeed* jobs, FinishedFileNotifier& notifier,
                             std::function<bool()> userInWindow, QObject* parent = nullptr);
};

}  // namespace kav
