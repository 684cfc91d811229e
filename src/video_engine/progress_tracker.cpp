#include "video_engine/progress_tracker.h"

#include <algorithm>

namespace kav {

void ProgressTracker::reset() {
  m_runs.clear();
  m_highest = 0.0;
}

int ProgressTracker::planRun(double work) {
  m_runs.append(Run{std::max(0.0, work), 0.0});
  return int(m_runs.size()) - 1;
}

void ProgressTracker::reportRun(int run, double done) {
  if (run < 0 || run >= m_runs.size()) return;
  // A run that overshoots its expected length (rounding, a looped clip) counts as whole.
  Run& entry = m_runs[run];
  entry.done = std::max(entry.done, std::clamp(done, 0.0, 1.0));
}

void ProgressTracker::finishRun(int run) { reportRun(run, 1.0); }

std::optional<double> ProgressTracker::fraction() const {
  if (m_runs.isEmpty()) return std::nullopt;
  double total = 0.0, done = 0.0;
  for (const Run& run : m_runs) {
    total += run.work;
    done += run.work * run.done;
  }
  // Runs planned without work (all of them empty) move the whole by their count instead.
  double share = 0.0;
  if (total > 0.0) {
    share = done / total;
  } else {
    double finished = 0.0;
    for (const Run& run : m_runs) finished += run.done;
    share = finished / double(m_runs.size());
  }
  m_highest = std::max(m_highest, std::clamp(share, 0.0, 1.0));
  return m_highest;
}

void TimeLeftEstimator::start(double nowSeconds) {
  m_startSeconds = nowSeconds;
  m_estimate.reset();
}

void TimeLeftEstimator::reset() {
  m_startSeconds.reset();
  m_estimate.reset();
}

std::optional<double> TimeLeftEstimator::update(double fraction, double nowSeconds) {
  if (!m_startSeconds || fraction < firstEstimateAt) return std::nullopt;
  if (fraction >= 1.0) {
    m_estimate = 0.0;
    m_estimateAt = nowSeconds;
    return 0.0;
  }
  const double elapsed = std::max(0.0, nowSeconds - *m_startSeconds);
  const double guess = elapsed * (1.0 - fraction) / fraction;
  if (!m_estimate) {
    m_estimate = guess;
  } else {
    // Where the last estimate has counted down to, pulled a fifth of the way to the new guess.
    constexpr double pull = 0.2;
    const double counted = std::max(0.0, *m_estimate - std::max(0.0, nowSeconds - m_estimateAt));
    m_estimate = counted + pull * (guess - counted);
  }
  m_estimateAt = nowSeconds;
  return m_estimate;
}

}  // namespace kav
