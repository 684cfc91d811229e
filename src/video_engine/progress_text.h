#pragma once

#include <QString>
#include <optional>

namespace kav {

// "42%": the share done, rounded down so that 100% shows only when the work is whole.
QString progressPercentText(double fraction);
// "about 40 s left" below a minute (to the next 5 s above 10 s), else "about 3 min left"
// (whole minutes, rounded); empty without an estimate.
QString timeLeftText(std::optional<double> seconds);
// The percentage and, when there is one, the time left: "42% · about 40 s left"; empty when
// the share is unknown.
QString progressLine(std::optional<double> fraction, std::optional<double> secondsLeft);

// The latest measured progress of a run, as a view shows it.
struct RunProgress {
  std::optional<double> fraction;
  std::optional<double> secondsLeft;

  bool known() const { return fraction.has_value(); }
  double value() const { return fraction.value_or(0.0); }
  QString percent() const { return fraction ? progressPercentText(*fraction) : QString(); }
  QString timeLeft() const { return fraction ? timeLeftText(secondsLeft) : QString(); }
  friend bool operator==(const RunProgress&, const RunProgress&) = default;
};

}  // namespace kav
