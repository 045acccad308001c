// What an input window may ask of the window that holds the plane: draw the
// operands, show a result with its animation, and end an animation early.
// Declared here, below the windows, so that the input windows need not know
// the main window's class and the main window need not be compiled into
// every input window.

#pragma once

#include "core/complex_ops.h"

#include <functional>

class QWidget;

class PlaneHost
{
public:
    // The window whose operands the next DrawParameters draws: dragging an
    // operand on the plane writes into that window's boxes.
    virtual void operandsFrom(QWidget& window) = 0;
    // z and w as segments from the origin, no result (the live redraw).
    virtual void DrawParameters(double r1, double i1, double r2, double i2) = 0;
    // The end of "=": the operation's animation, then the final picture of
    // z, w and the result; `whenShown` runs once that picture is complete.
    // It may return before the animation has played.
    virtual void showResult(double r1, double i1, double r2, double i2, double r3, double i3, OperatorCode operater,
                            std::function<void()> whenShown) = 0;
    // Ends the animation that plays, if any, with its final picture.
    virtual void finishAnimation() = 0;

protected:
    ~PlaneHost() = default;
};
