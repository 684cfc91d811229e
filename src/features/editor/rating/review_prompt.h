#pragma once

#include <QCoro/QCoroTask>
#include <chrono>
#include <functional>

namespace kav {

class AppPreferences;
class ReviewFacility;

using Delay = std::function<QCoro::Task<>(std::chrono::milliseconds)>;

inline constexpr std::chrono::milliseconds kReviewPromptDelay{1500};

// Asks once per installation for a store review after the first finished export. The flag is
// stored before the facility is asked, so an unavailable facility is not asked again either.
// Failures of the facility are swallowed.
QCoro::Task<> maybePromptForReview(AppPreferences& preferences, ReviewFacility& review, Delay delay);

// The real wait on the event loop.
QCoro::Task<> waitOnEventLoop(std::chrono::milliseconds duration);

}  // namespace kav
