#pragma once

#include "core/async/async_value.h"
#include "core/jobs/background_job_feed.h"

#include <QString>
#include <optional>

namespace kav {

// The HTML tab's conversion: finished without a file (at first and after a cancel), running
// (loading), finished with a file, or failed.
struct HtmlToVideoState {
  using Result = AsyncValue<std::optional<QString>>;

  static inline const QString unexpectedFailureMessage = QStringLiteral("Something went wrong. Try again.");

  Result result = Result::data(std::nullopt);
  // Failed: whether the conversion service explained the failure; its text for the user is then
  // the error message.
  bool serviceFailure = false;

  static HtmlToVideoState idle() { return {}; }
  static HtmlToVideoState running() { return {.result = Result::loading()}; }
  static HtmlToVideoState finished(QString file) { return {.result = Result::data(std::move(file))}; }
  static HtmlToVideoState serviceFailed(QString message) {
    return {.result = Result::error(std::move(message)), .serviceFailure = true};
  }
  static HtmlToVideoState failedUnexpectedly(QString detail) {
    return {.result = Result::error(std::move(detail)), .serviceFailure = false};
  }

  bool isRunning() const { return result.isLoading(); }
  bool hasFailed() const { return result.hasError(); }
  // The result file while finished with one.
  std::optional<QString> resultFile() const;
  // What the tab's banner says of a failure: the service's text, or a fixed one for anything else.
  std::optional<QString> failureText() const;
  // The same state as the background toasts see it.
  BackgroundJobStatus jobStatus() const;

  friend bool operator==(const HtmlToVideoState&, const HtmlToVideoState&) = default;
};

}  // namespace kav
