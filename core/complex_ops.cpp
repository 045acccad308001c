#include "core/complex_ops.h"

#include <algorithm>
#include <cmath>

void CalcIt(double r1, double i1, double r2, double i2, double& r3, double& i3, OperatorCode operater)
{
    switch (operater) {
    case 0:
        ComplexAdd(r1, i1, r2, i2, r3, i3);
        break;
    case 1:
        ComplexSub(r1, i1, r2, i2, r3, i3);
        break;
    case 2:
        ComplexMul(r1, i1, r2, i2, r3, i3);
        break;
    case 3:
        ComplexDiv(r1, i1, r2, i2, r3, i3);
        break;
    default:
        // No operator button selected: the caller's result stays as it was.
        break;
    }
}

void ComplexAdd(double r1, double i1, double r2, double i2, double& r3, double& i3)
{
    r3 = r1 + r2;
    i3 = i1 + i2;
}

void ComplexSub(double r1, double i1, double r2, double i2, double& r3, double& i3)
{
    r3 = r1 - r2;
    i3 = i1 - i2;
}

void ComplexMul(double r1, double i1, double r2, double i2, double& r3, double& i3)
{
    r3 = r1 * r2 - i1 * i2;
    i3 = r1 * i2 + r2 * i1;
}

void ComplexDiv(double r1, double i1, double r2, double i2, double& r3, double& i3)
{
    const double d = r2 * r2 + i2 * i2;
    // The callers run the same test afterwards and show their message; the
    // result must keep what they put in it.
    if (d < kNearZeroDivisor)
        return;
    r3 = (r1 * r2 + i1 * i2) / d;
    i3 = (i1 * r2 - i2 * r1) / d;
    // With parts beyond about 1e154 the products and d overflow although the
    // quotient may fit (1e308 / 1e308 would give NaN, 1.3e154 / 1.35e154
    // zero). Then the same formula is used on z and w scaled by powers of
    // two, which is exact, and the quotient scaled back. Every quotient
    // that came out finite from finite d is left as it was.
    const bool finite = std::isfinite(r1) && std::isfinite(i1) && std::isfinite(r2) && std::isfinite(i2);
    const bool zero = r1 == 0 && i1 == 0;
    if (finite && !zero && !(std::isfinite(d) && std::isfinite(r3) && std::isfinite(i3))) {
        const int ez = std::ilogb(std::max(std::fabs(r1), std::fabs(i1)));
        const int ew = std::ilogb(std::max(std::fabs(r2), std::fabs(i2)));
        const double a = std::scalbn(r1, -ez);
        const double b = std::scalbn(i1, -ez);
        const double c = std::scalbn(r2, -ew);
        const double e = std::scalbn(i2, -ew);
        const double scaled = c * c + e * e; // 1 to 8
        r3 = std::scalbn((a * c + b * e) / scaled, ez - ew);
        i3 = std::scalbn((b * c - e * a) / scaled, ez - ew);
    }
}

void GetArg(double y, double x, double& angle)
{
    angle = 0;
    if (std::fabs(x) == 0) {
        if (y > 0)
            angle = PI_APPROX / 2;
        else if (y < 0)
            angle = -PI_APPROX / 2;
        return;
    }
    // b in [0, pi/2] from the true arctangent; the quadrant fold below uses
    // PI_APPROX, so the left half-plane is off by pi - PI_APPROX (about 6.5e-7).
    const double b = std::atan(std::fabs(y) / std::fabs(x));
    if (x >= 0 && y >= 0)
        angle = b;
    else if (x >= 0 && y < 0)
        angle = -b;
    else if (x < 0 && y >= 0)
        angle = PI_APPROX - b;
    else if (x < 0 && y < 0)
        angle = -(PI_APPROX - b);
    // A NaN part fails every test above and leaves the angle at 0.
}

void PolarToRect(double& x, double& y, double modulus, double degrees)
{
    // Multiplication before division: the rounding of the displayed
    // coordinates depends on this order.
    double radians = (degrees * PI_APPROX) / 180;
    // Beyond about 5.7e307 degrees the product overflows and cos and sin
    // would give NaN. The angle's remainder by 360 degrees (exact) stays
    // finite; NormalizeAngles folds such an angle by 360 degrees as well.
    if (!std::isfinite(radians) && std::isfinite(degrees))
        radians = (std::fmod(degrees, 360) * PI_APPROX) / 180;
    x = modulus * std::cos(radians);
    y = modulus * std::sin(radians);
}
