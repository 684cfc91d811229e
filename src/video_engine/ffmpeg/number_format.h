#pragma once

#include <QString>

namespace kav::engine {

// The shortest decimal that reads back as the same double, always with a decimal point
// (-35 -> "-35.0", 0 -> "0.0", 4.1 -> "4.1"). Never uses an exponent.
QString shortestDecimal(double value);

// Exactly `decimals` digits after the point ("3.00", "0.40").
QString fixedDecimal(double value, int decimals);

// Nearest integer, halves away from zero.
int roundHalfAway(double value);

// A whole real-number token as tools print it: sign, digits, fraction and exponent
// ("-0.0043", "4.53515e-05", ".5", "12."). For use inside a larger regular expression.
QString realNumberPattern();

}  // namespace kav::engine
