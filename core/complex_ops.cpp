// The four operations, the argument in every quadrant, and the polar form.

#include "core/complex_ops.h"

#include <algorithm>
#include <cmath>

namespace {

// The least modulus a divisor may have: a smaller one is refused. Squares
// are compared, so no root is taken.
constexpr double kLeastDivisorModulus = 0.01;

} // namespace

bool isNearZeroDivisor(double r2, double i2)
{
    return r2 * r2 + i2 * i2 < kLeastDivisorModulus * kLeastDivisorModulus;
}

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

namespace {

bool allFinite(double r1, double i1, double r2, double i2)
{
    return std::isfinite(r1) && std::isfinite(i1) && std::isfinite(r2) && std::isfinite(i2);
}

// value·2^exponent: a real that may lie beyond a double.
struct ScaledReal {
    double value = 0;
    int exponent = 0;
};

double unscaled(ScaledReal s)
{
    return std::scalbn(s.value, s.exponent);
}

// x1·y1 - x2·y2 for finite factors whose products may overflow. frexp
// splits every factor exactly into a mantissa in [0.5, 1) and an exponent,
// so the products of the mantissas stay below 1; the smaller product is
// moved to the larger one's exponent, where whatever it loses to underflow
// is far below the larger product's last bit. The difference is Kahan's,
// with fma: within two units in the last place even where the products
// nearly cancel, and +0 where they cancel exactly.
ScaledReal differenceOfProducts(double x1, double y1, double x2, double y2)
{
    int ex1 = 0;
    int ey1 = 0;
    int ex2 = 0;
    int ey2 = 0;
    double a = std::frexp(x1, &ex1);
    const double b = std::frexp(y1, &ey1);
    double c = std::frexp(x2, &ex2);
    const double d = std::frexp(y2, &ey2);
    // A zero product has no exponent of its own to offer.
    const bool zero1 = a == 0 || b == 0;
    const bool zero2 = c == 0 || d == 0;
    const int e1 = ex1 + ey1;
    const int e2 = ex2 + ey2;
    const int e = zero1 ? e2 : zero2 ? e1 : std::max(e1, e2);
    a = std::scalbn(a, e1 - e);
    c = std::scalbn(c, e2 - e);
    const double w = c * d;
    const double error = std::fma(-c, d, w); // exactly w - c·d
    return {std::fma(a, b, -w) + error, e};
}

// Both parts at one exponent; a zero part takes the other's.
ScaledComplex atCommonExponent(ScaledReal x, ScaledReal y)
{
    const int e = x.value == 0 ? y.exponent : y.value == 0 ? x.exponent : std::max(x.exponent, y.exponent);
    return {std::scalbn(x.value, x.exponent - e), std::scalbn(y.value, y.exponent - e), e};
}

// The product with a part that the formula gives as it is where finite,
// and from the scaled products where it is not.
ScaledComplex scaledProduct(double r1, double i1, double r2, double i2)
{
    const double r3 = r1 * r2 - i1 * i2;
    const double i3 = r1 * i2 + r2 * i1;
    const ScaledReal real = std::isfinite(r3) ? ScaledReal{r3, 0} : differenceOfProducts(r1, r2, i1, i2);
    const ScaledReal imaginary = std::isfinite(i3) ? ScaledReal{i3, 0} : differenceOfProducts(r1, i2, -r2, i1);
    return atCommonExponent(real, imaginary);
}

// ComplexDiv's formula on z and w scaled to parts below 2 in magnitude:
// w's squared modulus is then 1 to 8 and no product overflows. For z ≠ 0.
ScaledComplex scaledQuotient(double r1, double i1, double r2, double i2)
{
    const int ez = std::ilogb(std::max(std::fabs(r1), std::fabs(i1)));
    const int ew = std::ilogb(std::max(std::fabs(r2), std::fabs(i2)));
    const double a = std::scalbn(r1, -ez);
    const double b = std::scalbn(i1, -ez);
    const double c = std::scalbn(r2, -ew);
    const double e = std::scalbn(i2, -ew);
    const double scaled = c * c + e * e;
    return {(a * c + b * e) / scaled, (b * c - e * a) / scaled, ez - ew};
}

} // namespace

void ComplexMul(double r1, double i1, double r2, double i2, double& r3, double& i3)
{
    r3 = r1 * r2 - i1 * i2;
    i3 = r1 * i2 + r2 * i1;
    // From finite z and w a part overflows to ±∞ (or to NaN, ∞ - ∞) only
    // when a product or their sum is beyond a double, although the exact
    // part may fit or be zero. Only such a part is taken from the scaled
    // products; a part the formula gives finite is kept to the bit.
    if (!allFinite(r1, i1, r2, i2))
        return;
    if (!std::isfinite(r3))
        r3 = unscaled(differenceOfProducts(r1, r2, i1, i2));
    if (!std::isfinite(i3))
        i3 = unscaled(differenceOfProducts(r1, i2, -r2, i1));
}

void ComplexDiv(double r1, double i1, double r2, double i2, double& r3, double& i3)
{
    const double d = r2 * r2 + i2 * i2;
    // The callers run the same test afterwards and show their message; the
    // result must keep what they put in it.
    if (isNearZeroDivisor(r2, i2))
        return;
    r3 = (r1 * r2 + i1 * i2) / d;
    i3 = (i1 * r2 - i2 * r1) / d;
    // With parts beyond about 1e154 the products and d overflow although the
    // quotient may fit (1e308 / 1e308 would give NaN, 1.3e154 / 1.35e154
    // zero). Then the same formula is used on z and w scaled by powers of
    // two, which is exact, and the quotient scaled back. Every quotient
    // that came out finite from finite d is left as it was.
    const bool zero = r1 == 0 && i1 == 0;
    if (allFinite(r1, i1, r2, i2) && !zero && !(std::isfinite(d) && std::isfinite(r3) && std::isfinite(i3))) {
        const ScaledComplex q = scaledQuotient(r1, i1, r2, i2);
        r3 = std::scalbn(q.x, q.exponent);
        i3 = std::scalbn(q.y, q.exponent);
    }
}

ScaledComplex scaledCalcIt(double r1, double i1, double r2, double i2, OperatorCode operater)
{
    double r3 = 0;
    double i3 = 0;
    CalcIt(r1, i1, r2, i2, r3, i3, operater);
    if ((std::isfinite(r3) && std::isfinite(i3)) || !allFinite(r1, i1, r2, i2))
        return {r3, i3, 0};
    switch (operater) {
    case 0:
    case 1: {
        // Halves of finite parts add up to a finite part; halving is exact
        // but for the last bit of a subnormal, which no sum beyond a double
        // can show.
        const double sign = operater == 0 ? 1 : -1;
        return {std::scalbn(r1, -1) + sign * std::scalbn(r2, -1), std::scalbn(i1, -1) + sign * std::scalbn(i2, -1), 1};
    }
    case 2:
        return scaledProduct(r1, i1, r2, i2);
    default:
        // Only a quotient is left: z is not zero, or it would be 0 + 0i.
        return scaledQuotient(r1, i1, r2, i2);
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
