// The selected operator's CalcIt and the near-zero divisor test.

#include "core/calculation.h"

#include <cmath>

Calculation calculate(double r1, double i1, double r2, double i2, int selected)
{
    Calculation c;
    if (selected >= 0 && selected <= 3) {
        c.operater = OperatorCode(selected);
        CalcIt(r1, i1, r2, i2, c.r3, c.i3, c.operater);
    }
    c.refused = c.operater == 3 && isNearZeroDivisor(r2, i2);

    if (std::isfinite(c.r3) && std::isfinite(c.i3)) {
        c.modulus = modulus(c.r3, c.i3);
        c.degrees = radiansToDegrees(argOf(c.r3, c.i3));
        return c;
    }
    // Scaling by a power of two leaves the direction as it is and is undone
    // on the modulus, which overflows back to +inf where it must.
    const ScaledComplex s = scaledCalcIt(r1, i1, r2, i2, c.operater);
    c.modulus = std::scalbn(modulus(s.x, s.y), s.exponent);
    c.degrees = radiansToDegrees(argOf(s.x, s.y));
    return c;
}
