#include "core/complex_ops.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// The results the user sees are printed with two decimals at most, but the
// values are compared far tighter so that a swapped term cannot hide.
constexpr double kTight = 1e-12;

// A value no operation produces, to see whether a result was written.
constexpr double kUntouched = 777.25;

} // namespace

class TestComplexOps : public QObject
{
    Q_OBJECT

private slots:
    void calcIt_data();
    void calcIt();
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
    QTest::addColumn<int>("operater");
    QTest::addColumn<bool>("written");
    QTest::addColumn<double>("r3");
    QTest::addColumn<double>("i3");

    QTest::newRow("0 adds") << 1.0 << 2.0 << 3.0 << 4.0 << 0 << true << 4.0 << 6.0;
    QTest::newRow("1 subtracts w from z") << 1.0 << 2.0 << 3.0 << 5.0 << 1 << true << -2.0 << -3.0;
    QTest::newRow("2 multiplies (1+2i)(3+4i)") << 1.0 << 2.0 << 3.0 << 4.0 << 2 << true << -5.0 << 10.0;
    QTest::newRow("2 multiplies (2-i)(-1+3i)") << 2.0 << -1.0 << -1.0 << 3.0 << 2 << true << 1.0 << 7.0;
    QTest::newRow("3 divides (1+2i)/(3+4i)") << 1.0 << 2.0 << 3.0 << 4.0 << 3 << true << 0.44 << 0.08;
    QTest::newRow("3 divides (1+2i)/(3-4i)") << 1.0 << 2.0 << 3.0 << -4.0 << 3 << true << -0.2 << 0.4;
    QTest::newRow("3 divides by i") << 5.0 << 7.0 << 0.0 << 1.0 << 3 << true << 7.0 << -5.0;
    QTest::newRow("3 divides by w=0.01, squared modulus at the threshold")
        << 1.0 << 2.0 << 0.01 << 0.0 << 3 << true << 100.0 << 200.0;
    QTest::newRow("3 divides by w=0.01i") << 1.0 << 2.0 << 0.0 << 0.01 << 3 << true << 200.0 << -100.0;
    QTest::newRow("3 divides 1e308 by 1e308 though the products overflow")
        << 1e308 << 0.0 << 1e308 << 0.0 << 3 << true << 1.0 << 0.0;
    QTest::newRow("3 divides 1.3e154 by 1.35e154 though |w|² overflows")
        << 1.3e154 << 0.0 << 1.35e154 << 0.0 << 3 << true << 1.3 / 1.35 << 0.0;
    QTest::newRow("3 divides (1e308+1e308i)/(1e308-1e308i) though the products overflow")
        << 1e308 << 1e308 << 1e308 << -1e308 << 3 << true << 0.0 << 1.0;
    QTest::newRow("3 refuses w=0.009, squared modulus below the threshold")
        << 1.0 << 2.0 << 0.009 << 0.0 << 3 << false << kUntouched << kUntouched;
    QTest::newRow("3 refuses w=0.007+0.007i though its modulus is 0.0099")
        << 1.0 << 2.0 << 0.007 << 0.007 << 3 << false << kUntouched << kUntouched;
    QTest::newRow("3 refuses w=0") << 1.0 << 2.0 << 0.0 << 0.0 << 3 << false << kUntouched << kUntouched;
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
    CalcIt(r1, i1, r2, i2, outR, outI, OperatorCode(operater));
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

void TestComplexOps::getArg_data()
{
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("angle");

    const double atan1 = std::atan(1.0);
    const double atanHalf = std::atan(0.5);
    QTest::newRow("origin") << 0.0 << 0.0 << 0.0;
    QTest::newRow("positive imaginary axis") << 5.0 << 0.0 << 1.570796;
    QTest::newRow("negative imaginary axis") << -5.0 << 0.0 << -1.570796;
    QTest::newRow("imaginary axis with x=-0") << 5.0 << -0.0 << 1.570796;
    QTest::newRow("positive real axis") << 0.0 << 2.0 << 0.0;
    QTest::newRow("negative real axis is +3.141592") << 0.0 << -2.0 << 3.141592;
    QTest::newRow("negative real axis with y=-0 is still +3.141592") << -0.0 << -2.0 << 3.141592;
    QTest::newRow("first quadrant") << 1.0 << 2.0 << atanHalf;
    QTest::newRow("second quadrant") << 1.0 << -1.0 << 3.141592 - atan1;
    QTest::newRow("third quadrant") << -1.0 << -1.0 << -(3.141592 - atan1);
    QTest::newRow("fourth quadrant") << -1.0 << 2.0 << -atanHalf;
    QTest::newRow("just below the negative real axis is -3.141592") << -1e-300 << -1.0 << -3.141592;
}

void TestComplexOps::getArg()
{
    QFETCH(double, y);
    QFETCH(double, x);
    QFETCH(double, angle);

    double out = 99;
    GetArg(y, x, out);
    QVERIFY2(out == angle, qPrintable(QString::number(out, 'g', 17)));
}

void TestComplexOps::getArgNearMinusThreeQuarterTurn()
{
    // The truncated pi shows: the third quadrant's diagonal misses -3pi/4.
    double out = 0;
    GetArg(-1, -1, out);
    const double offset = out - (-3 * std::numbers::pi / 4);
    QVERIFY2(offset > 6.4e-7 && offset < 6.6e-7, qPrintable(QString::number(offset, 'g', 17)));
}

void TestComplexOps::argOfTakesRealPartFirst()
{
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
    QTest::newRow("1 at 180 degrees") << 1.0 << 180.0 << -0.9999999999997864 << 6.535897930762419e-07 << 1e-18;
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
    QVERIFY2(std::fabs(outX - x) <= tolerance, qPrintable(QString::number(outX, 'g', 17)));
    QVERIFY2(std::fabs(outY - y) <= tolerance, qPrintable(QString::number(outY, 'g', 17)));
}

void TestComplexOps::modulus_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("expected");
    QTest::newRow("3, 4") << 3.0 << 4.0 << 5.0;
    QTest::newRow("squares overflow, the modulus fits") << 1e308 << 1e308 << 1.4142135623730951e308;
    QTest::newRow("squares overflow, one part zero") << 0.0 << -1e200 << 1e200;
    QTest::newRow("the modulus itself overflows") << 1.7976931348623157e308 << 1.7976931348623157e308
                                                  << std::numeric_limits<double>::infinity();
}

void TestComplexOps::modulus()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, expected);
    QCOMPARE(::modulus(x, y), expected);
}

QTEST_APPLESS_MAIN(TestComplexOps)
#include "tst_complex_ops.moc"
