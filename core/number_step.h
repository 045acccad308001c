// Stepping a number text by the keys or the wheel: pure text arithmetic, so
// that the rule is tested without a window.

#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The text stepped by `units` of its last shown decimal place ("1.25" and 1
// give "1.26", "3" and 1 give "4", "-0.5" and 1 give "-0.4"), keeping the
// number of decimals. Exact: the digits are counted as a whole number, never
// through a double. A text in the polar window's signed form (one leading
// blank for a number that is not negative) keeps that form; otherwise the
// blanks around the number go. A result of zero carries no minus sign.
// nullopt for a text that is not a plain decimal number (empty, a letter, an
// exponent, more than 18 digits): it is left alone.
std::optional<QString> steppedNumberText(QStringView text, int units);

// The field size that `steps` turns of the 1-2-5 sequence (1, 2, 5, 10, 20,
// 50 …) away from `current` reach: a positive count goes up to larger values,
// a negative one down. A value between two of the sequence goes to the next
// one that way (7 up is 10, down 5). The steps stop at the last value of the
// sequence within 1…`largest`, so the result may equal `current`.
int steppedFieldSize(double current, int steps, int largest);

// The largest field size the plane takes (16 bits).
constexpr int kLargestFieldSize = 32767;

// The field-size box's text stepped as the keys step a box: `units` of ±1
// are one step of the 1-2-5 sequence, ±10 (Page Up, Page Down) a whole
// decade (three steps). nullopt for a text that is not a number.
std::optional<QString> steppedFieldSizeText(QStringView text, int units);
