/*
 * Decides what a seconds field reports and when a value from outside may replace its text. The
 * free functions hold the rules on std::optional; the singleton's methods convert to and from
 * QVariant, where an invalid one reaches QML as undefined.
 */
#include "seconds_input_rules.h"

#include <algorithm>

namespace kav {
namespace seconds_input {

std::optional<int> reportedValue(const QString& text, int minimum) {
  bool ok = false;
  const int parsed = text.toInt(&ok);
  if (!ok) return std::nullopt;
  return std::max(parsed, minimum);
}

bool shouldAdoptValue(int value, const QString& shownText, std::optional<int> lastReported) {
  // With minimum 1, typing "0" reports 1; when 1 comes back it differs from the text but equals
  // the last report, so "0" stays.
  if (QString::number(value) == shownText) return false;
  return !lastReported || *lastReported != value;
}

}  // namespace seconds_input

QVariant SecondsInputRules::reportedValue(const QString& text, int minimum) const {
  const auto value = seconds_input::reportedValue(text, minimum);
  return value ? QVariant(*value) : QVariant();
}

bool SecondsInputRules::shouldAdoptValue(int value, const QString& shownText, const QVariant& lastReported) const {
  std::optional<int> last;
  if (lastReported.isValid() && !lastReported.isNull()) last = lastReported.toInt();
  return seconds_input::shouldAdoptValue(value, shownText, last);
}

}  // namespace kav

#include "moc_seconds_input_rules.cpp"
