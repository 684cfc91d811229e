/*
 * Writes numbers for tools and describes the numbers they print, independent of the user's locale.
 */
#include "number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace kav::engine {

QString shortestDecimal(double value) {
  if (value == 0.0) value = 0.0;  // folds -0.0 so it is written "0.0"
  // Large enough for both extremes without an exponent: 309 digits before the point near 1.8e308,
  // 324 after it for 5e-324.
  std::array<char, 400> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  QString text = QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
  if (!text.contains(QLatin1Char('.')) && std::isfinite(value)) text += QLatin1String(".0");
  return text;
}

QString fixedDecimal(double value, int decimals) { return QString::number(value, 'f', decimals); }

// Its groups do not capture, so the enclosing expression keeps its own group numbers.
QString realNumberPattern() {
  return QStringLiteral("[-+]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][-+]?[0-9]+)?");
}

// 2.5 gives 3 and -2.5 gives -3; NaN, which would slip past both range checks, gives 0.
int roundHalfAway(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::round(value);
  // Saturates: converting a double beyond int's range is undefined.
  if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}

}  // namespace kav::engine
