/*
 * Answers three questions from one stored result and the service flag: which file is ready, which
 * failure text to show and which job status to report.
 */
#include "html_to_video_state.h"

namespace kav {

std::optional<QString> HtmlToVideoState::resultFile() const {
  // Finished data may itself hold no file, so an empty answer here is not a failure.
  return result.hasData() ? result.value() : std::nullopt;
}

std::optional<QString> HtmlToVideoState::failureText() const {
  if (!result.hasError()) return std::nullopt;
  return serviceFailure ? result.errorMessage() : unexpectedFailureMessage;
}

BackgroundJobStatus HtmlToVideoState::jobStatus() const {
  BackgroundJobStatus status;
  switch (result.status()) {
    case Result::Status::Loading: status.phase = BackgroundJobStatus::Phase::running; break;
    case Result::Status::Data:
      status.phase = BackgroundJobStatus::Phase::finished;
      status.hasOutput = resultFile().has_value();
      status.outputPath = resultFile().value_or(QString());
      break;
    case Result::Status::Error:
      status.phase = BackgroundJobStatus::Phase::failed;
      status.serviceError = serviceFailure;
      // An unexpected failure passes on only the flag, without its detail.
      if (serviceFailure) status.message = result.errorMessage();
      break;
  }
  return status;
}

}  // namespace kav
