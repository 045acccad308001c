// The arithmetic of two complex numbers, their modulus and argument, and
// polar to Cartesian: the bottom of the program, on doubles alone.

#pragma once

#include <cmath>
#include <cstdint>

// Operator codes double as the index of the selected operator button:
// 0 "+", 1 "-", 2 "*", 3 "/". Any other code selects no operation.
using OperatorCode = std::int16_t;

// Every conversion between degrees and radians, and the argument function,
// use this truncated pi on purpose: the displayed results (for example the
// 6.5e-7 left over by PolarToRect(2, 90 degrees)) depend on it.
inline constexpr double PI_APPROX = 3.141592;

// Complex values travel as two doubles, real part first. Results are written
// through the last two reference parameters and only where the operation says so.
void CalcIt(double r1, double i1, double r2, double i2, double& r3, double& i3, OperatorCode operater);
void ComplexAdd(double r1, double i1, double r2, double i2, double& r3, double& i3);
void ComplexSub(double r1, double i1, double r2, double i2, double& r3, double& i3);
// For finite z and w a part that the formula gives finite is the formula's,
// bit for bit. A part it gives as ±∞ or NaN (products beyond a double,
// ∞ - ∞) is the exact part to within two units in the last place, +0 where
// the products cancel exactly, and ±∞ only where the exact part is beyond a
// double.
void ComplexMul(double r1, double i1, double r2, double i2, double& r3, double& i3);
// Leaves r3 and i3 untouched when isNearZeroDivisor(r2, i2).
void ComplexDiv(double r1, double i1, double r2, double i2, double& r3, double& i3);

// (x + y·i)·2^exponent: a complex value whose parts may lie beyond a double.
struct ScaledComplex {
    double x = 0;
    double y = 0;
    int exponent = 0;
};

// CalcIt's result for z and w (0 + 0i where CalcIt writes none) as it is,
// at exponent 0, when both its parts are finite or z or w is not. Otherwise
// the same operation on z and w scaled by powers of two, with finite parts:
// what the result's modulus and direction are taken from where a part
// overflowed (GetArg gives NaN for ∞ + ∞i).
ScaledComplex scaledCalcIt(double r1, double i1, double r2, double i2, OperatorCode operater);

// Argument of x + y·i in radians, in [-PI_APPROX, PI_APPROX]. Note the order:
// imaginary part first, real part second.
void GetArg(double y, double x, double& angle);

// Convenience form of GetArg for callers that want a value.
inline double argOf(double x, double y)
{
    double angle = 0;
    GetArg(y, x, angle);
    return angle;
}

// sqrt(x² + y²) exactly as written: not std::hypot, whose rounding differs.
// Only where the squares overflow although the modulus fits (parts beyond
// about 1.3e154) does std::hypot give it, instead of infinity.
inline double modulus(double x, double y)
{
    const double m = std::sqrt(x * x + y * y);
    return std::isinf(m) && std::isfinite(x) && std::isfinite(y) ? std::hypot(x, y) : m;
}

// x = modulus·cos(a), y = modulus·sin(a) with a = (degrees·PI_APPROX)/180,
// the multiplication first. A negative modulus gives the opposite point.
void PolarToRect(double& x, double& y, double modulus, double degrees);

inline double radiansToDegrees(double radians) { return radians * 180 / PI_APPROX; }

// The test for a division that must be refused: |w| below
// kLeastDivisorModulus (complex_ops.cpp, where alone it is read).
bool isNearZeroDivisor(double r2, double i2);
