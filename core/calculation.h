// What "=" computes from z, w and the operator, the refusal of a near-zero
// divisor included: the one calculation both input windows share.

#pragma once

#include "core/complex_ops.h"

// What "=" computes in both input windows once z and w are read: the result
// starts at 0 + 0i and the operator at 0; the selected operator's CalcIt
// writes the result, and a division by a w whose modulus is below
// kLeastDivisorModulus is refused (CalcIt leaves 0 + 0i).
// Also the home of a shown result: the input windows publish the last one
// (InputWindow::resultShown), in both forms as calculated, so that nothing
// reads a result back from a label.
struct Calculation {
    OperatorCode operater = 0; // the operator used: the selected one, 0 when none is selected
    bool refused = false;      // a division by a w whose modulus is below kLeastDivisorModulus
    double r3 = 0, i3 = 0;     // the result as CalcIt gives it (0 + 0i when refused or no operator)
    double modulus = 0;        // |result|: +inf when it is beyond a double
    double degrees = 0;        // argument of the result in degrees (GetArg, PI_APPROX)
};

// selected: the code of the selected operator button, or -1 when none is
// selected (any code outside 0…3 selects none).
// modulus and degrees are modulus(r3, i3) and radiansToDegrees(argOf(r3, i3))
// to the bit while both parts are finite. Where a part of the result from
// finite z and w is beyond a double they come from the result scaled by a
// power of two (scaledCalcIt): the modulus is then +inf or the true one, and
// the direction is the exact result's rather than GetArg's NaN for ∞ + ∞i.
Calculation calculate(double r1, double i1, double r2, double i2, int selected);
