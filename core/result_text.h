// The texts a result is shown, copied and spoken with, shared by both input
// windows so that a result's digits are the same wherever it appears.

#pragma once

#include <QString>

// The texts a result of "=" is shown with, and the same result as one line:
// the line that is spoken and that offers each result in the other form,
// and the line that is copied. Both windows take their result texts from here, so that a
// result's digits are the same in its labels, its line and the other
// window's tooltips.

// A part of a Cartesian result: two decimals ("-5.00"); "∞", "-∞", "NaN"
// where the part is no finite number.
QString cartesianPartText(double part);
// The modulus, or the angle in degrees, of a polar result: one decimal.
QString polarPartText(double value);

// "-2.00 - 3.00i", "4.00 + 6.00i": the sign stands between the parts, with
// a blank either side, as the line is read and spoken. A part that rounds to
// zero carries no sign ("0.00 + 0.00i" for -0.001 - 0.001i). Infinities are
// written "Inf", a NaN "NaN": number readers accept both, and neither has a
// lower-case "i".
QString cartesianLine(double real, double imaginary);
// The same without the blanks, "-2.00-3.00i": one number as the readers of
// complex numbers take it (a spreadsheet's complex functions; Python's
// complex() once "i" is "j"), which all refuse a blank inside a number.
QString cartesianNumber(double real, double imaginary);
// "6.0 (cos 90.0° + i sin 90.0°)", the angle in degrees; an infinite
// modulus is written "Inf" as in cartesianLine.
QString polarLine(double modulus, double degrees);
