// Every number the user reads, in the form it is read in: the result labels,
// the lines that are spoken and copied, the plane's description and the
// values the program writes into boxes. The one home of each form's
// precision, so that a number's digits are the same wherever it appears.

#pragma once

#include <QString>

// Digits after the point of each form. The whole degrees the angle boxes are
// folded to are SignedText's (core/number_text.h).
// A part of a Cartesian result: its label, its lines, its spoken form and the
// plane's description.
inline constexpr int kCartesianDecimals = 2;
// The modulus and the angle in degrees of a polar result.
inline constexpr int kPolarDecimals = 1;
// What "↓" writes into the polar boxes: moduli, and angles before they are
// folded to whole degrees.
inline constexpr int kCopiedModulusDecimals = 2;
inline constexpr int kCopiedAngleDecimals = 1;
// What "↑" writes into the Cartesian boxes.
inline constexpr int kCopiedPartDecimals = 2;

// A part of a Cartesian result: kCartesianDecimals decimals, a minus sign
// (hyphen-minus) only where a digit is not zero; "∞", "-∞", "NaN" where the
// part is no finite number.
QString cartesianPartText(double part);
// The modulus, or the angle in degrees, of a polar result: kPolarDecimals
// decimals, otherwise as cartesianPartText.
QString polarPartText(double value);

// The values "↓" and "↑" write into the boxes, in the forms above.
QString copiedModulusText(double modulus);
QString copiedAngleText(double degrees);
QString copiedPartText(double part);

// A result as one line, as it is read and spoken: both parts in the
// Cartesian form, the imaginary part's sign between them with a blank either
// side, then "i". A part that rounds to zero carries no sign. Infinities are
// written "Inf", a NaN "NaN": number readers accept both, and neither has a
// lower-case "i".
QString cartesianLine(double real, double imaginary);
// The same without the blanks: one number as the readers of complex numbers
// take it (a spreadsheet's complex functions; Python's complex() once "i" is
// "j"), which all refuse a blank inside a number.
QString cartesianNumber(double real, double imaginary);
// Modulus and angle in the polar form, written as the polar window's
// captions read: "(cos", the angle and "°", "+ i sin", the angle again, "°)";
// an infinite modulus is written "Inf" as in cartesianLine.
QString polarLine(double modulus, double degrees);

// A number as a screen reader should speak it: the Cartesian form with
// trailing zeros and a bare point dropped, so that no needless "point zero"
// is spoken. A value that rounds to zero has no minus sign.
QString spokenNumber(double value);
// x + y·i spoken: both parts as spokenNumber, the sign of the imaginary part
// between them with a blank either side, as it is written by hand, then "i".
QString spokenComplex(double x, double y);

// The plane's field size, a whole number, in digits.
QString fieldSizeText(double fieldSize);
