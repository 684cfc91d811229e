#pragma once

#include <QList>
#include <optional>

namespace kav {

// How far one operation has come across all its tool runs. Each run is planned with its
// expected work, so a cheap join and a costly clip segment move the whole by their share.
// Runs report independently of each other, so several may run at once.
class ProgressTracker {
 public:
  // Forgets every run: the operation's length is unknown again.
  void reset();
  // A run of the given expected work (any unit, the same for every run); returns its handle.
  int planRun(double work);
  // The share of its own work that a run has done, 0..1.
  void reportRun(int run, double done);
  void finishRun(int run);

  // The share of all planned work done, never going back; absent while nothing is planned.
  std::optional<double> fraction() const;

 private:
  struct Run {
    double work = 0.0;
    double done = 0.0;
  };
  QList<Run> m_runs;
  mutable double m_highest = 0.0;
};

// Seconds left from the share done and the time spent, once enough has been done for the rate
// to mean something. Each new guess only pulls the running estimate part of the way, and the
// estimate counts down between guesses, so it neither jumps nor stands still.
class TimeLeftEstimator {
 public:
  static constexpr double firstEstimateAt = 0.03;

  // The clock starts when the operation's length becomes known.
  void start(double nowSeconds);
  void reset();
  bool started() const { return m_startSeconds.has_value(); }
  // Absent below 3 % done or before start().
  std::optional<double> update(double fraction, double nowSeconds);

 private:
  std::optional<double> m_startSeconds;
  std::optional<double> m_estimate;
  double m_estimateAt = 0.0;
};

}  // namespace kav
