// Numbers to the windows' texts and back, strictly and leniently: one home,
// so that every box and label reads and writes numbers alike.

#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// Conversions between numbers and the texts of the windows. None of them
// depends on the user's locale: a full stop is always the decimal point and
// there is never any digit grouping.

// Lenient: reads the number at the start of the text (after leading blanks);
// whatever follows is ignored, and text that does not begin with a number,
// or a number beyond the range of a double, gives 0. Never fails.
// Full-width forms typed by a Japanese input method (１２．５, －３) and the
// minus sign U+2212 read as their ASCII forms.
double ValueOf(QStringView text);

// Strict: the whole text, blanks around it aside, must be one number that
// fits a double; anything else (the empty text included) gives nullopt.
std::optional<double> StrictValueOf(QStringView text);

// Fixed-point text with `decimals` digits after the point (no point for 0):
// at least one digit before the point, no digit grouping, halves rounded away
// from zero on the exact value of the double, no minus sign on a text whose
// digits are all zero, "∞", "-∞" and "NaN" for the non-finite. The forms the
// program shows numbers in, each with its decimals, are core/result_text.h's.
QString FormatFixed(double value, int decimals);

// Whole numbers from -180 to 180: a blank then the digits when not negative,
// a minus sign then the digits when negative. Negative zero gives " 0".
QString SignedText(double value);

// Nearest integer as a double, halves to the even neighbour, for every
// double: the sign of a zero is kept (-0.5 gives -0), and NaN and the
// infinities come back as they are.
double roundHalfEvenToDouble(double value);

// Nearest integer, halves to the even neighbour; nullopt when the result does
// not fit the width (or the value is not finite).
std::optional<std::int16_t> RoundHalfEven16(double value);
std::optional<std::int32_t> RoundHalfEven32(double value);
