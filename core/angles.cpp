// The rounding and the fold, with the sign rules a negative zero needs.

#include "core/angles.h"

#include "core/number_text.h"

#include <cmath>

double foldedAngle(double degrees)
{
    double a = std::isfinite(degrees) ? degrees : 0;
    // fmod is exact, so the remainder of a huge angle is its true remainder
    // by 360; the rounding comes first because 359.5 must become 360 and
    // then 0 rather than stay 359.5 and fold to -0.5.
    if (a != 360)
        a = std::fmod(roundHalfEvenToDouble(a), 360);
    if (a > 180)
        a = -(360 - a);
    if (a < -180)
        a = 360 + a;
    return a;
}
