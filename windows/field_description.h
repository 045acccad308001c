// The plane's accessible description: what the main window last drew, in
// words, kept beside the window that draws.

#pragma once

#include "core/complex_ops.h"

#include <QString>

// What the plane shows, as the main window last asked for it: the numbers
// that went into DrawParameters or DrawResult, nothing read back from the
// image. An animation's frames in between do not change it.
struct FieldPicture
{
    enum Shows { AxesOnly, Operands, Result };
    Shows shows = AxesOnly;
    double r1 = 0, i1 = 0; // z
    double r2 = 0, i2 = 0; // w
    double r3 = 0, i3 = 0; // the result (Result only)
    OperatorCode operater = 0;
};

// A number as a screen reader should speak it: the two decimals of the result
// labels ("##0.00"), with trailing zeros and a bare point dropped, so 4.00 is
// "4" and 0.50 is "0.5". A value that rounds to zero has no minus sign.
QString spokenNumber(double value);

// x + y·i as "3 + 4i" or "3 - 4i": the sign of the imaginary part goes
// between the parts, as it is written by hand.
QString spokenComplex(double x, double y);

// The plane's accessible description: the operands when they are drawn, the
// operation and its result once "=" has drawn it, and the field size, e.g.
// "z = 1 + 2i, w = 3 + 4i を表示。加算の結果 z + w = 4 + 6i。座標の最大値 10".
// fieldSize is the plane's FieldSize (a whole number).
QString fieldDescription(const FieldPicture& picture, double fieldSize);
