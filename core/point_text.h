// The texts of a point on the plane: the readout beside the pointer, and the
// values that dragging an operand writes into the boxes.

#pragma once

#include <QString>

// The point x + y·i in both forms, Cartesian first, as the readout beside the
// pointer shows it: the parts with two decimals, the modulus with two and the
// angle in degrees with one, every minus sign U+2212 and the forms divided by
// a full-width solidus U+FF0F ("2.00 − 1.00i ／ 2.24 (cos −26.6° + i sin
// −26.6°)"). The angle is the argument with the program's truncated pi.
QString pointReadout(double x, double y);
// The same after the operand's name: "z = " and the readout.
QString namedPointReadout(const QString& name, double x, double y);

// A part or a modulus as the conversions write it into a box: two decimals.
QString boxValueText(double value);
// An angle in degrees as the polar window shows it after "=": rounded to a
// whole degree, folded into −180…180, a blank before a number that is not
// negative.
QString boxAngleText(double degrees);
