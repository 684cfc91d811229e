#pragma once

#include "core/process_singleton.h"

#include <QObject>
#include <QString>

namespace kav {

// The long jobs that go on while the user moves between screens.
enum class BackgroundJob { videoExport, htmlToVideo };

// How a background job stands, as far as its observers care.
struct BackgroundJobStatus {
  enum class Phase { idle, running, finished, failed };
  Phase phase = Phase::idle;
  // Finished: whether an output file came back.
  bool hasOutput = false;
  // Failed: whether the service that ran the job explained the failure (then `message` is shown
  // as it stands).
  bool serviceError = false;
  QString message;
  // Finished with an output: the file.
  QString outputPath;
  friend bool operator==(const BackgroundJobStatus&, const BackgroundJobStatus&) = default;
};

// Every background job's state changes, relayed for observers that must not depend on the
// features that run the jobs. Each job's controller calls report() on every change.
class BackgroundJobFeed : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  static BackgroundJobFeed* instance() { return ProcessSingleton<BackgroundJobFeed>::instance(); }
  void report(BackgroundJob job, const BackgroundJobStatus& previous, const BackgroundJobStatus& next) {
    emit statusReplaced(job, previous, next);
  }

 signals:
  void statusReplaced(kav::BackgroundJob job, const kav::BackgroundJobStatus& previous,
                      const kav::BackgroundJobStatus& next);
};

}  // namespace kav

Q_DECLARE_METATYPE(kav::BackgroundJobStatus)
