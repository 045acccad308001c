// The texts of a point on the plane: the readout beside the pointer, and the
// values that dragging an operand writes into the boxes.

#pragma once

#include <QString>

// The point x + y·i in both forms, Cartesian first, as the readout beside the
// pointer shows it: the parts as cartesianLine writes them, the modulus and
// the angle in degrees as "↓" writes them (core/result_text.h), every minus
// sign U+2212 and the two forms divided by a full-width solidus U+FF0F. The
// angle is the argument with the program's truncated pi.
QString pointReadout(double x, double y);
// The same after the operand's name: "z = " and the readout.
QString namedPointReadout(const QString& name, double x, double y);

// A part or a modulus as the conversions write it into a box (copiedPartText).
QString boxValueText(double value);
// An angle in degrees as the polar window shows it after "=": rounded to a
// whole degree, folded into −180…180, a blank before a number that is not
// negative.
QString boxAngleText(double degrees);
