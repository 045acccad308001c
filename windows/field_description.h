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

// The plane's accessible description: the operands when they are drawn, the
// operation and its result once "=" has drawn it, and the field size: each
// number as core/result_text.h speaks it, the sentences in Japanese.
// fieldSize is the plane's FieldSize (a whole number).
QString fieldDescription(const FieldPicture& picture, double fieldSize);
