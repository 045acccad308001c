#include "core/complex_ops.h"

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
    const double radians = (degrees * PI_APPROX) / 180;
    x = modulus * std::cos(radians);
    y = modulus * std::sin(radians);
}
