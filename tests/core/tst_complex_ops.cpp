/*
 * Checks the complex helpers on their edges. CalcIt dispatches on an operator code and refuses
 * small divisors, and isNearZeroDivisor must agree with that refusal. ComplexMul and ComplexDiv
 * must give sound parts where the plain formulas overflow. GetArg, argOf and PolarToRect work with
 * the truncated pi 3.141592, and modulus must fit where the squares do not. Outputs are preset to
 * kUntouched or 99 so that a call that writes nothing is seen. A randomized sweep compares
 * ComplexMul with the plain formula where that is finite and with long double where it is not.
 */
#include "core/complex_ops.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>

namespace {

// The results the user sees are printed with two decimals at most, but the
// values are compared far tighter so that a swapped term cannot hide.
constexpr double kTight = 1e-12;

// A value no operation produces, to see whether a result was written.
constexpr double kUntouched = 777.25;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();

// Bit patterns compare signed zeros and infinities exactly, which == would not.
std::uint64_t bits(double v)
{
    return std::bit_cast<std::uint64_t>(v);
}

QByteArray show(double v)
{
    return QByteArray::number(v, 'g', 17) + " (0x" + QByteArray::number(qulonglong(bits(v)), 16) + ")";
}

} // namespace

class TestComplexOps : public QObject
{
    Q_OBJECT

private slots:
    void calcIt_data();
    void calcIt();
    void complexMulBeyondADouble_data();
    void complexMulBeyondADouble();
    void mulAndDivOnAnyScale();
    void getArg_data();
    void getArg();
    void getArgNearMinusThreeQuarterTurn();
    void argOfTakesRealPartFirst();
    void polarToRect_data();
    void polarToRect();
    void modulus_data();
    void modulus();
};

void TestComplexOps::calcIt_data()
{
    QTest::addColumn<double>("r1");
    QTest::addColumn<double>("i1");
    QTest::addColumn<double>("r2");
    QTest::addColumn<double>("i2");
    // The code is kept as an int so that -1 and 4, outside 0 to 3, can be given.
    QTest::addColumn<int>("operater");
    QTest::addColumn<bool>("written");
    QTest::addColumn<double>("r3");
    QTest::addColumn<double>("i3");

    QTest::newRow("0 adds") << 1.0 << 2.0 << 3.0 << 4.0 << 0 << true << 4.0 << 6.0;
    QTest::newRow("1 subtracts w from z") << 1.0 << 2.0 << 3.0 << 5.0 << 1 << true << -2.0 << -3.0;
    QTest::newRow("2 multiplies (1+2i)(3+4i)") << 1.0 << 2.0 << 3.0 << 4.0 << 2 << true << -5.0 << 10.0;
    QTest::newRow("2 multiplies (2-i)(-1+3i)") << 2.0 << -1.0 << -1.0 << 3.0 << 2 << true << 1.0 << 7.0;
    // (1+2i)(3-4i)/25 = (11+2i)/25 = 0.44+0.08i.
    QTest::newRow("3 divides (1+2i)/(3+4i)") << 1.0 << 2.0 << 3.0 << 4.0 << 3 << true << 0.44 << 0.08;
    QTest::newRow("3 divides (1+2i)/(3-4i)") << 1.0 << 2.0 << 3.0 << -4.0 << 3 << true << -0.2 << 0.4;
    // (5+7i)/i = (5+7i)(-i) = 7-5i.
    QTest::newRow("3 divides by i") << 5.0 << 7.0 << 0.0 << 1.0 << 3 << true << 7.0 << -5.0;
    QTest::newRow("3 divides by w=0.01, squared modulus at the threshold")
        << 1.0 << 2.0 << 0.01 << 0.0 << 3 << true << 100.0 << 200.0;
    QTest::newRow("3 divides by w=0.01i") << 1.0 << 2.0 << 0.0 << 0.01 << 3 << true << 200.0 << -100.0;
    // Forming 1e308·1e308 would overflow, yet the quotient is exactly 1.
    QTest::newRow("3 divides 1e308 by 1e308 though the products overflow")
        << 1e308 << 0.0 << 1e308 << 0.0 << 3 << true << 1.0 << 0.0;
    // 1.35e154² ≈ 1.82e308 exceeds the largest double, about 1.80e308, so |w|² cannot be formed
    // directly; the quotient is 1.3/1.35.
    QTest::newRow("3 divides 1.3e154 by 1.35e154 though |w|² overflows")
        << 1.3e154 << 0.0 << 1.35e154 << 0.0 << 3 << true << 1.3 / 1.35 << 0.0;
    // (1+i)/(1-i) = i, so the expected parts are 0 and 1.
    QTest::newRow("3 divides (1e308+1e308i)/(1e308-1e308i) though the products overflow")
        << 1e308 << 1e308 << 1e308 << -1e308 << 3 << true << 0.0 << 1.0;
    QTest::newRow("3 refuses w=0.009, squared modulus below the threshold")
        << 1.0 << 2.0 << 0.009 << 0.0 << 3 << false << kUntouched << kUntouched;
    QTest::newRow("3 refuses w=0.007+0.007i though its modulus is 0.0099")
        << 1.0 << 2.0 << 0.007 << 0.007 << 3 << false << kUntouched << kUntouched;
    QTest::newRow("3 refuses w=0") << 1.0 << 2.0 << 0.0 << 0.0 << 3 << false << kUntouched << kUntouched;
    // Codes outside 0 to 3 must leave both outputs as they were.
    QTest::newRow("-1 selects nothing") << 1.0 << 2.0 << 3.0 << 4.0 << -1 << false << kUntouched << kUntouched;
    QTest::newRow("4 selects nothing") << 1.0 << 2.0 << 3.0 << 4.0 << 4 << false << kUntouched << kUntouched;
}

void TestComplexOps::calcIt()
{
    QFETCH(double, r1);
    QFETCH(double, i1);
    QFETCH(double, r2);
    QFETCH(double, i2);
    QFETCH(int, operater);
    QFETCH(bool, written);
    QFETCH(double, r3);
    QFETCH(double, i3);

    double outR = kUntouched;
    double outI = kUntouched;
    // The cast lets out-of-range codes such as -1 and 4 reach CalcIt.
    CalcIt(r1, i1, r2, i2, outR, outI, OperatorCode(operater));
    // The comparison uses kTight because quotients such as 0.44 are not exact in binary.
    if (written) {
        QVERIFY2(std::fabs(outR - r3) < kTight, qPrintable(QString::number(outR, 'g', 17)));
        QVERIFY2(std::fabs(outI - i3) < kTight, qPrintable(QString::number(outI, 'g', 17)));
    } else {
        QCOMPARE(outR, kUntouched);
        QCOMPARE(outI, kUntouched);
    }
    // The callers decide on their message with this test; it must agree
    // with the division's own refusal.
    if (operater == 3)
        QCOMPARE(isNearZeroDivisor(r2, i2), !written);
}

void TestComplexOps::complexMulBeyondADouble_data()
{
    QTest::addColumn<double>("r1");
    QTest::addColumn<double>("i1");
    QTest::addColumn<double>("r2");
    QTest::addColumn<double>("i2");
    QTest::addColumn<double>("r3");
    QTest::addColumn<double>("i3");

    // Every expected part is exact: products of powers of two and of
    // mantissas a few bits long, worked out by hand.
    const double p = std::ldexp(1.0, 560);
    const double up52 = 1 + std::ldexp(1.0, -52);
    const double up51 = 1 + std::ldexp(1.0, -51);
    // The plain formula gives inf - inf, a NaN, for the real part, but the exact value is +0.
    QTest::newRow("(1e308+1e308i)², real products cancel to +0, imaginary +inf")
        << 1e308 << 1e308 << 1e308 << 1e308 << 0.0 << kInf;
    QTest::newRow("(1e308-1e308i)(1e308+1e308i) is +inf + 0i")
        << 1e308 << -1e308 << 1e308 << 1e308 << kInf << 0.0;
    QTest::newRow("(1e308+1e308i)(-1e308+1e308i) is -inf + 0i")
        << 1e308 << 1e308 << -1e308 << 1e308 << -kInf << 0.0;
    // The real part is -1e616 and the imaginary part 1e508; both lie past a double and keep their
    // signs.
    QTest::newRow("(-1e308+1e200i)(1e308+0i) is -inf + inf i")
        << -1e308 << 1e200 << 1e308 << 0.0 << -kInf << kInf;
    QTest::newRow("max(1+i)(1.5+i): r1·r2 overflows, the real part max/2 fits")
        << kMax << kMax << 1.5 << 1.0 << kMax / 2 << kInf;
    // The real part is p²[(1+2^-52)² - (1+2^-51)] = p²·2^-104 = 2^1016, though each product alone
    // overflows.
    QTest::newRow("2^560 parts: products overflow, real part 2^1016 fits")
        << p * up52 << p << p * up52 << p * up51 << std::ldexp(1.0, 1016) << kInf;
    QTest::newRow("2^560 parts: real part -2^1016 fits")
        << p << p * up52 << p * up51 << p * up52 << -std::ldexp(1.0, 1016) << kInf;
    QTest::newRow("2^560 parts: imaginary part 2^1016 fits, real -inf")
        << p * up52 << p * up51 << -p << p * up52 << -kInf << std::ldexp(1.0, 1016);
    // The real products are finite and cancel to 0 in the formula, though
    // 2.25·2^962 is exact; only the overflowing imaginary part is redone.
    QTest::newRow("a part the formula gives finite is kept to the bit")
        << 1.5 * std::ldexp(1.0, 511) * (1 + std::ldexp(1.0, -30)) << 1.5 * std::ldexp(1.0, 511)
        << 1.5 * std::ldexp(1.0, 511) * (1 + std::ldexp(1.0, -30))
        << 1.5 * std::ldexp(1.0, 511) * (1 + std::ldexp(1.0, -29)) << 0.0 << kInf;
    // No product overflows, but 1e308 + 1e308 = 2e308 does, while the imaginary part 1e308 - 1e308
    // is +0.
    QTest::newRow("sum beyond a double though no product is: (1e308+1e308i)(1-i)")
        << 1e308 << 1e308 << 1.0 << -1.0 << kInf << 0.0;
}

void TestComplexOps::complexMulBeyondADouble()
{
    QFETCH(double, r1);
    QFETCH(double, i1);
    QFETCH(double, r2);
    QFETCH(double, i2);
    QFETCH(double, r3);
    QFETCH(double, i3);

    double outR = kUntouched;
    double outI = kUntouched;
    ComplexMul(r1, i1, r2, i2, outR, outI);
    // Bits are compared so that the sign of each zero and infinity counts.
    QVERIFY2(bits(outR) == bits(r3), show(outR));
    QVERIFY2(bits(outI) == bits(i3), show(outI));
}

void TestComplexOps::mulAndDivOnAnyScale()
{
    // Random finite operands whose products often overflow. A part the plain
    // formula gives finite must be that part to the bit; a part it does not
    // must match 64-bit-mantissa arithmetic, whose exponent range holds any
    // product of doubles. The quotient must never be NaN.
    if (std::numeric_limits<long double>::max_exponent < 2100 || std::numeric_limits<long double>::digits < 64)
        QSKIP("long double has no wider range here to compare with");
    std::mt19937_64 rng(71);
    // The mantissa lies in 1…2, one part in sixteen is zero, and the sign is random.
    const auto randomPart = [&rng] {
        const double mantissa = 1 + double(rng() >> 11) * 0x1p-53;
        // Seven draws in eight take an exponent of 400…1023, so most products exceed 2^800 and
        // many overflow; the rest span -1074…1023, subnormals included.
        const int exponent = rng() % 8 == 0 ? int(rng() % 2098) - 1074 : 400 + int(rng() % 624);
        const double value = rng() % 16 == 0 ? 0.0 : std::ldexp(mantissa, exponent);
        return rng() % 2 ? value : -value;
    };
    // This computes x1·y1 - x2·y2 in long double. Passing -r2 for the imaginary part turns the
    // difference into r1·i2 + r2·i1.
    const auto wide = [](double x1, double y1, double x2, double y2) {
        return (long double)(x1) * y1 - (long double)(x2) * y2;
    };
    // Within two units in the last place of the part, or of the larger
    // product where the products cancel and the 64-bit reference is off.
    const auto agrees = [](double got, long double reference, long double larger) {
        // More than a 2^-50 margin past the largest double, the part must be an infinity of the
        // reference's sign.
        if (std::fabs(reference) > (long double)(kMax) * (1 + 0x1p-50L))
            return std::isinf(got) && std::signbit(got) == std::signbit(reference);
        if (std::fabs(reference) > (long double)(kMax) * (1 - 0x1p-50L))
            return true; // too close to the edge for the reference to decide
        // A finite reference needs a finite part within two units in the last place, plus slack
        // scaled by the larger product where the products cancel.
        return std::isfinite(got)
            && std::fabs(got - reference) <= 0x1p-51L * std::fabs(reference) + 0x1p-62L * larger;
    };
    int redone = 0;
    for (int i = 0; i < 100000; ++i) {
        const double r1 = randomPart();
        // One draw in eight reuses a part. With r2 = r1 and i2 = -i1, w is the conjugate of z, and
        // the imaginary part cancels exactly to 0.
        const double i1 = rng() % 8 == 0 ? r1 : randomPart();
        const double r2 = rng() % 8 == 0 ? r1 : randomPart();
        const double i2 = rng() % 8 == 0 ? -i1 : randomPart();
        const QByteArray operands = show(r1) + " " + show(i1) + " " + show(r2) + " " + show(i2);

        double r3 = 0;
        double i3 = 0;
        ComplexMul(r1, i1, r2, i2, r3, i3);
        // A part this formula gives finite must come out of ComplexMul with the same bits.
        const double formulaR = r1 * r2 - i1 * i2;
        const double formulaI = r1 * i2 + r2 * i1;
        // The larger product sets the slack where the products cancel and the reference's own
        // rounding dominates.
        const long double largerR = std::fmax(std::fabs((long double)r1 * r2), std::fabs((long double)i1 * i2));
        const long double largerI = std::fmax(std::fabs((long double)r1 * i2), std::fabs((long double)r2 * i1));
        if (std::isfinite(formulaR))
            QVERIFY2(bits(r3) == bits(formulaR), operands);
        else
            QVERIFY2(agrees(r3, wide(r1, r2, i1, i2), largerR), operands + " gave " + show(r3));
        if (std::isfinite(formulaI))
            QVERIFY2(bits(i3) == bits(formulaI), operands);
        else
            QVERIFY2(agrees(i3, wide(r1, i2, -r2, i1), largerI), operands + " gave " + show(i3));
        // This counts the draws where either part needed more than the plain formula.
        redone += !std::isfinite(formulaR) || !std::isfinite(formulaI);

        // Divisors that CalcIt would refuse are skipped, and a quotient is only held to having no
        // NaN.
        if (isNearZeroDivisor(r2, i2))
            continue;
        ComplexDiv(r1, i1, r2, i2, r3, i3);
        QVERIFY2(!std::isnan(r3) && !std::isnan(i3), operands);
    }
    // The operands must reach the rescaled path often, or this proves little.
    QVERIFY2(redone > 10000, QByteArray::number(redone));
}

void TestComplexOps::getArg_data()
{
    // The columns follow GetArg's order, imaginary part first.
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("angle");

    const double atan1 = std::atan(1.0);
    const double atanHalf = std::atan(0.5);
    QTest::newRow("origin") << 0.0 << 0.0 << 0.0;
    // Expected angles are built from 3.141592 rather than π, and the rows compare them with ==.
    QTest::newRow("positive imaginary axis") << 5.0 << 0.0 << 1.570796;
    QTest::newRow("negative imaginary axis") << -5.0 << 0.0 << -1.570796;
    QTest::newRow("imaginary axis with x=-0") << 5.0 << -0.0 << 1.570796;
    QTest::newRow("positive real axis") << 0.0 << 2.0 << 0.0;
    QTest::newRow("negative real axis is +3.141592") << 0.0 << -2.0 << 3.141592;
    // A zero y of either sign gives +3.141592 on the negative real axis, where std::atan2 would
    // give -π for y = -0.
    QTest::newRow("negative real axis with y=-0 is still +3.141592") << -0.0 << -2.0 << 3.141592;
    QTest::newRow("first quadrant") << 1.0 << 2.0 << atanHalf;
    QTest::newRow("second quadrant") << 1.0 << -1.0 << 3.141592 - atan1;
    QTest::newRow("third quadrant") << -1.0 << -1.0 << -(3.141592 - atan1);
    QTest::newRow("fourth quadrant") << -1.0 << 2.0 << -atanHalf;
    // A negative y, however small, gives the negative end instead.
    QTest::newRow("just below the negative real axis is -3.141592") << -1e-300 << -1.0 << -3.141592;
}

void TestComplexOps::getArg()
{
    QFETCH(double, y);
    QFETCH(double, x);
    QFETCH(double, angle);

    // The preset 99 makes an unwritten output fail.
    double out = 99;
    GetArg(y, x, out);
    QVERIFY2(out == angle, qPrintable(QString::number(out, 'g', 17)));
}

void TestComplexOps::getArgNearMinusThreeQuarterTurn()
{
    // The truncated pi shows: the third quadrant's diagonal misses -3pi/4.
    double out = 0;
    // The result is -(3.141592 - atan 1), so its offset from -3π/4 is π - 3.141592 ≈ 6.54e-7.
    GetArg(-1, -1, out);
    const double offset = out - (-3 * std::numbers::pi / 4);
    QVERIFY2(offset > 6.4e-7 && offset < 6.6e-7, qPrintable(QString::number(offset, 'g', 17)));
}

void TestComplexOps::argOfTakesRealPartFirst()
{
    // argOf takes the real part first, the reverse of GetArg: (-2, 0) lies on the negative real
    // axis, and (0, -2) lies on the negative imaginary axis.
    QCOMPARE(argOf(-2, 0), 3.141592);
    QCOMPARE(argOf(0, -2), -1.570796);
}

void TestComplexOps::polarToRect_data()
{
    QTest::addColumn<double>("modulus");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("tolerance");

    // 90 degrees with the truncated pi is 3.27e-7 rad short of a quarter
    // turn: x = 2·sin(3.27e-7), y = 2·cos(3.27e-7) = 2 - 1.07e-13.
    QTest::newRow("2 at 90 degrees misses the axis") << 2.0 << 90.0 << 6.535897930762767e-07 << 1.9999999999998932 << 1e-18;
    QTest::newRow("3 at 0 degrees") << 3.0 << 0.0 << 3.0 << 0.0 << 0.0;
    // The angle falls short of a half turn by about 6.5e-7 rad, which leaves a small positive y.
    QTest::newRow("1 at 180 degrees") << 1.0 << 180.0 << -0.9999999999997864 << 6.535897930762419e-07 << 1e-18;
    // A negative modulus is not rejected; the point is mirrored through the origin.
    QTest::newRow("negative modulus gives the opposite point") << -2.0 << 90.0 << -6.535897930762767e-07 << -1.9999999999998932 << 1e-18;
    QTest::newRow("sqrt 2 at 45 degrees") << std::sqrt(2.0) << 45.0 << 1.0000001633974351 << 0.9999998366025384 << 1e-12;
    // At -140 degrees (d·pi)/180, d·(pi/180) and (d/180)·pi differ in the
    // last bit; the values are those of the multiplication done first.
    QTest::newRow("order of the degree conversion") << 1.0 << -140.0 << -0.7660441163593293 << -0.6427879991033235 << 0.0;
    // degrees·PI_APPROX overflows: the remainder by 360 (296 and -128 degrees) is converted instead.
    QTest::newRow("1e308 degrees turns as 296") << 1.0 << 1e308 << 0.43837018077207995 << -0.8987945174564952 << 1e-15;
    QTest::newRow("-1.7976931348623157e308 degrees turns as -128")
        << 1.0 << -1.7976931348623157e308 << -0.6156611090779223 << -0.7880110397506768 << 1e-15;
}

void TestComplexOps::polarToRect()
{
    QFETCH(double, modulus);
    QFETCH(double, degrees);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, tolerance);

    double outX = 99;
    double outY = 99;
    PolarToRect(outX, outY, modulus, degrees);
    // Each row sets its tolerance, and a tolerance of 0 demands the exact double.
    QVERIFY2(std::fabs(outX - x) <= tolerance, qPrintable(QString::number(outX, 'g', 17)));
    QVERIFY2(std::fabs(outY - y) <= tolerance, qPrintable(QString::number(outY, 'g', 17)));
}

void TestComplexOps::modulus_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("expected");
    QTest::newRow("3, 4") << 3.0 << 4.0 << 5.0;
    // 1e308² overflows, but √2·1e308 ≈ 1.414e308 fits and must come out.
    QTest::newRow("squares overflow, the modulus fits") << 1e308 << 1e308 << 1.4142135623730951e308;
    QTest::newRow("squares overflow, one part zero") << 0.0 << -1e200 << 1e200;
    // √2 times the largest double lies past the range, so the modulus is infinite.
    QTest::newRow("the modulus itself overflows") << 1.7976931348623157e308 << 1.7976931348623157e308
                                                  << std::numeric_limits<double>::infinity();
}

void TestComplexOps::modulus()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, expected);
    // The qualifier is needed because the test slot of the same name would hide the free function.
    QCOMPARE(::modulus(x, y), expected);
}

QTEST_APPLESS_MAIN(TestComplexOps)
#include "tst_complex_ops.moc"
