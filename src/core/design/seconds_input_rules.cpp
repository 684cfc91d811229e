/*
 * Turns the text of a duration field into whole seconds and decides when a value from outside may
 * replace that text. The free functions hold the rules and use std::optional for "nothing"; the
 * class methods wrap them for QML, with an invalid QVariant in that role. A text goes through
 * parseDuration both when it is checked for refusal and when its value is reported, so the two
 * agree on what a duration is.
 */
#include "seconds_input_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kav {
namespace seconds_input {

std::optional<qint64> parseDuration(const QString& text, const QLocale& locale) {
  static const QRegularExpression minutesAndSeconds(QStringLiteral("^(\\d{1,7}):(\\d{2})$"));
  static const QRegularExpression wholeOrDecimal(QStringLiteral("^(\\d{1,9})(?:([.,])(\\d*))?$"));
  const QString trimmed = text.trimmed();
  if (const auto match = minutesAndSeconds.match(trimmed); match.hasMatch()) {
    const qint64 seconds = match.captured(2).toLongLong();
    // "1:30" gives 1 * 60 + 30 = 90, while "1:75" is refused rather than carried over into
    // minutes.
    if (seconds >= 60) return std::nullopt;
    return match.captured(1).toLongLong() * 60 + seconds;
  }
  const auto match = wholeOrDecimal.match(trimmed);
  if (!match.hasMatch()) return std::nullopt;
  // A comma only where it is the decimal mark; elsewhere it may be a thousands separator.
  if (match.captured(2) == QStringLiteral(",") && locale.decimalPoint() != QStringLiteral(",")) return std::nullopt;
  const qint64 whole = match.captured(1).toLongLong();
  const QString fraction = match.captured(3);
  if (fraction.isEmpty()) return whole;
  return std::llround(QStringLiteral("%1.%2").arg(whole).arg(fraction).toDouble());
}

std::optional<int> reportedValue(const QString& text, int minimum) {
  const std::optional<qint64> parsed = parseDuration(text);
  // Keeps the cast to int below from overflowing.
  if (!parsed || *parsed > std::numeric_limits<int>::max()) return std::nullopt;
  return std::max(int(*parsed), minimum);
}

bool shouldAdoptValue(int value, const QString& shownText, std::optional<int> lastReported) {
  if (QString::number(value) == shownText) return false;
  // With "1:30" on show and 90 reported, a 90 coming back differs from the text but equals the
  // last report, so the text stays.
  return !lastReported || *lastReported != value;
}

}  // namespace seconds_input

QRegularExpression SecondsInputRules::typing() const { return QRegularExpression(QStringLiteral("[0-9.,:]*")); }

QString SecondsInputRules::refusal() const {
  return QStringLiteral("Type seconds (25 or 2.5) or minutes and seconds (1:30)");
}

bool SecondsInputRules::refuses(const QString& text) const {
  return !text.trimmed().isEmpty() && !seconds_input::parseDuration(text);
}

QVariant SecondsInputRules::reportedValue(const QString& text, int minimum) const {
  const auto value = seconds_input::reportedValue(text, minimum);
  return value ? QVariant(*value) : QVariant();
}

bool SecondsInputRules::shouldAdoptValue(int value, const QString& shownText, const QVariant& lastReported) const {
  std::optional<int> last;
  // toInt() would turn undefined or null into 0, which would pass for a reported 0.
  if (lastReported.isValid() && !lastReported.isNull()) last = lastReported.toInt();
  return seconds_input::shouldAdoptValue(value, shownText, last);
}

}  // namespace kav

#include "moc_seconds_input_rules.cpp"
