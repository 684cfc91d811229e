#pragma once

#include "core/jobs/background_job_feed.h"
#include "video_engine/export_types.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace kav {

// Why the last export ended in failure, as the progress screen tells it.
struct ExportFailure {
  enum class Kind { engine, file, other };
  Kind kind = Kind::other;
  // The failure's own message; engine failures may have none.
  std::optional<QString> message;
  friend bool operator==(const ExportFailure&, const ExportFailure&) = default;
};

// The export controller's observable state: idle, running, finished (with the last result)
// or failed (with the error of the last export).
struct ExportState {
  Q_GADGET
  QML_VALUE_TYPE(exportState)
  Q_PROPERTY(bool idle READ isIdle CONSTANT)
  Q_PROPERTY(bool running READ isRunning CONSTANT)
  Q_PROPERTY(bool finished READ isFinished CONSTANT)
  Q_PROPERTY(bool failed READ isFailed CONSTANT)
  // Empty unless finished with a result.
  Q_PROPERTY(QString outputPath READ outputPath CONSTANT)
  Q_PROPERTY(QString statusTitle READ statusTitle CONSTANT)
  Q_PROPERTY(QString statusMessage READ statusMessage CONSTANT)
  Q_PROPERTY(QString leaveLabel READ leaveLabel CONSTANT)
  // While running: whether the share done is known yet (else the bar is indeterminate), the
  // share itself, "42%" and "about 40 s left" (empty until there is an estimate).
  Q_PROPERTY(bool progressKnown READ progressKnown CONSTANT)
  Q_PROPERTY(double progressValue READ progressValue CONSTANT)
  Q_PROPERTY(QString progressPercent READ progressPercent CONSTANT)
  Q_PROPERTY(QString progressTimeLeft READ progressTimeLeft CONSTANT)

 public:
  enum class Status { idle, running, finished, failed };

  static inline const QString fallbackFailureMessage = QStringLiteral("The selected media could not be exported.");
  static inline const QString workingMessage =
      QStringLiteral("Preparing media, generating video, merging audio, and saving locally.");

  Status status = Status::idle;
  std::optional<ExportResult> result;
  std::optional<ExportFailure> failure;
  // Measured while running: share of the whole export done and the seconds left.
  std::optional<double> fraction;
  std::optional<double> secondsLeft;

  static ExportState idleState() { return {}; }
  static ExportState runningState() {
    return {.status = Status::running, .result = {}, .failure = {}, .fraction = {}, .secondsLeft = {}};
  }
  static ExportState runningState(std::optional<double> fraction, std::optional<double> secondsLeft) {
    return {.status = Status::running, .result = {}, .failure = {}, .fraction = fraction, .secondsLeft = secondsLeft};
  }
  static ExportState finishedState(std::optional<ExportResult> result) {
    return {.status = Status::finished, .result = std::move(result), .failure = {}, .fraction = {}, .secondsLeft = {}};
  }
  static ExportState failedState(ExportFailure failure) {
    return {.status = Status::failed, .result = {}, .failure = std::move(failure), .fraction = {}, .secondsLeft = {}};
  }

  bool isIdle() const { return status == Status::idle; }
  bool isRunning() const { return status == Status::running; }
  bool isFinished() const { return status == Status::finished; }
  bool isFailed() const { return status == Status::failed; }
  // This state as the background-job feed reports it.
  BackgroundJobStatus jobStatus() const;
  QString outputPath() const;
  QString statusTitle() const;
  QString statusMessage() const;
  QString leaveLabel() const;
  bool progressKnown() const { return isRunning() && fraction.has_value(); }
  double progressValue() const { return progressKnown() ? *fraction : 0.0; }
  QString progressPercent() const;
  QString progressTimeLeft() const;

  friend bool operator==(const ExportState&, const ExportState&) = default;
};

}  // namespace kav

Q_DECLARE_METATYPE(kav::ExportState)
