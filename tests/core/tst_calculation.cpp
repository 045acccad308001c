/*
 * Checks calculate from end to end. From two operands and the selected operator code, it must give
 * the operator it used, whether it refused, the result parts, and a modulus and angle whose polar
 * texts the window shows. The rows cover each operator, the division's refusal decided on the
 * squared modulus of w, codes that select nothing, and results beyond a double whose direction
 * must still come out. Finite results are also held to the bit against modulus, argOf and
 * radiansToDegrees.
 */
#include "core/calculation.h"
#include "core/number_text.h"
#include "core/result_text.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();

std::uint64_t bits(double v)
{
    return std::bit_cast<std::uint64_t>(v);
}

// Zeros and infinities must match exactly, signs included; other parts
// only as closely as a quotient like 1/0.01 allows.
bool matches(double got, double expected)
{
    // Comparing bits makes +0 against -0, or +inf against -inf, fail. A NaN fails either branch,
    // whatever the expected value.
    if (expected == 0 || !std::isfinite(expected))
        return bits(got) == bits(expected);
    return std::fabs(got - expected) <= 1e-12 * std::fabs(expected);
}

QByteArray show(double v)
{
    return QByteArray::number(v, 'g', 17);
}

} // namespace

class TestCalculation : public QObject
{
    Q_OBJECT

private slots:
    void calculate_data();
    void calculate();
};

void TestCalculation::calculate_data()
{
    QTest::addColumn<double>("r1");
    QTest::addColumn<double>("i1");
    QTest::addColumn<double>("r2");
    QTest::addColumn<double>("i2");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("operater");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<double>("r3");
    QTest::addColumn<double>("i3");
    // The polar window's texts of the modulus and the angle.
    QTest::addColumn<QString>("modulusText");
    QTest::addColumn<QString>("degreesText");

    // |4+6i| = √52 ≈ 7.211 shows as 7.2, and atan(6/4) ≈ 56.31 degrees shows as 56.3.
    QTest::newRow("+ adds") << 1.0 << 2.0 << 3.0 << 4.0 << 0 << 0 << false << 4.0 << 6.0 << u"7.2"_s << u"56.3"_s;
    QTest::newRow("- subtracts, third quadrant")
        << 1.0 << 2.0 << 3.0 << 5.0 << 1 << 1 << false << -2.0 << -3.0 << u"3.6"_s << u"-123.7"_s;
    QTest::newRow("* multiplies, second quadrant")
        << 1.0 << 2.0 << 3.0 << 4.0 << 2 << 2 << false << -5.0 << 10.0 << u"11.2"_s << u"116.6"_s;
    QTest::newRow("/ divides") << 1.0 << 2.0 << 1.0 << 1.0 << 3 << 3 << false << 1.5 << 0.5 << u"1.6"_s << u"18.4"_s;
    // 0.01² equals the threshold, so w = 0.01 still divides: (1+2i)/0.01 = 100+200i.
    QTest::newRow("/ by w=0.01, squared modulus at the threshold, divides")
        << 1.0 << 2.0 << 0.01 << 0.0 << 3 << 3 << false << 100.0 << 200.0 << u"223.6"_s << u"63.4"_s;
    // 0.009² = 0.000081 lies below 0.01² = 0.0001.
    QTest::newRow("/ by w=0.009, squared modulus below the threshold, is refused")
        << 1.0 << 2.0 << 0.009 << 0.0 << 3 << 3 << true << 0.0 << 0.0 << u"0.0"_s << u"0.0"_s;
    // 0.007² + 0.007² = 0.000098 lies below 0.0001, so the refusal follows the squared modulus,
    // not a modulus that would show as 0.01.
    QTest::newRow("/ by w=0.007+0.007i is refused though its modulus is 0.0099")
        << 1.0 << 2.0 << 0.007 << 0.007 << 3 << 3 << true << 0.0 << 0.0 << u"0.0"_s << u"0.0"_s;
    QTest::newRow("/ by w=0 is refused") << 5.0 << 5.0 << 0.0 << 0.0 << 3 << 3 << true << 0.0 << 0.0 << u"0.0"_s
                                         << u"0.0"_s;
    // A selection of -1 or 4 reports operator 0 yet leaves the result at 0+0i, and refused stays
    // false even for w = 0, as no division is tried.
    QTest::newRow("no operator selected gives 0 + 0i with operator 0, not the sum")
        << 1.0 << 2.0 << 3.0 << 4.0 << -1 << 0 << false << 0.0 << 0.0 << u"0.0"_s << u"0.0"_s;
    QTest::newRow("code 4 selects no operator")
        << 1.0 << 2.0 << 3.0 << 4.0 << 4 << 0 << false << 0.0 << 0.0 << u"0.0"_s << u"0.0"_s;
    QTest::newRow("no operator with w=0 refuses nothing")
        << 1.0 << 2.0 << 0.0 << 0.0 << -1 << 0 << false << 0.0 << 0.0 << u"0.0"_s << u"0.0"_s;

    // Results beyond a double: GetArg(∞, ∞) would be NaN, the exact result
    // has a direction.
    double x = 0;
    double y = 0;
    // The operands come from PolarToRect at 45 degrees; each part is near 7.07e307, so the
    // products in the square overflow.
    PolarToRect(x, y, 1e308, 45);
    QTest::newRow("1e308 at 45 degrees squared: both parts +inf, at 90 degrees")
        << x << y << x << y << 2 << 2 << false << kInf << kInf << u"∞"_s << u"90.0"_s;
    QTest::newRow("(1e308+1e308i) squared: real part exactly +0, at 90 degrees")
        << 1e308 << 1e308 << 1e308 << 1e308 << 2 << 2 << false << 0.0 << kInf << u"∞"_s << u"90.0"_s;
    QTest::newRow("(-1e308+1e200i)(1e308) is -inf + inf i, at 180 degrees")
        << -1e308 << 1e200 << 1e308 << 0.0 << 2 << 2 << false << -kInf << kInf << u"∞"_s << u"180.0"_s;
    // (a+ai)(1.5+i) = 0.5a + 2.5a·i. With a = max, a·1.5 overflows though 0.5a fits, and the angle
    // is atan(2.5/0.5) = atan 5 ≈ 78.7 degrees.
    QTest::newRow("max(1+i)(1.5+i): the real part fits, at atan 5")
        << kMax << kMax << 1.5 << 1.0 << 2 << 2 << false << kMax / 2 << kInf << u"∞"_s << u"78.7"_s;
    QTest::newRow("(1.7e308+1.7e308i) doubled by + is inf + inf i at 45 degrees")
        << 1.7e308 << 1.7e308 << 1.7e308 << 1.7e308 << 0 << 0 << false << kInf << kInf << u"∞"_s << u"45.0"_s;
    QTest::newRow("(-1.7e308-1.7e308i) - (1.7e308+1.7e308i) is at -135 degrees")
        << -1.7e308 << -1.7e308 << 1.7e308 << 1.7e308 << 1 << 1 << false << -kInf << -kInf << u"∞"_s
        << u"-135.0"_s;
    QTest::newRow("(1e308+1e308i) / 0.5 is inf + inf i at 45 degrees")
        << 1e308 << 1e308 << 0.5 << 0.0 << 3 << 3 << false << kInf << kInf << u"∞"_s << u"45.0"_s;
    // The exact quotient is -2e308 + 6e307i. The angle is 180 - atan(0.3) ≈ 180 - 16.7 = 163.3
    // degrees.
    QTest::newRow("(1e308-3e307i) / (-0.5) is -inf + 6e307i at 163.3 degrees")
        << 1e308 << -3e307 << -0.5 << 0.0 << 3 << 3 << false << -kInf << 6e307 << u"∞"_s << u"163.3"_s;
}

void TestCalculation::calculate()
{
    QFETCH(double, r1);
    QFETCH(double, i1);
    QFETCH(double, r2);
    QFETCH(double, i2);
    QFETCH(int, selected);
    QFETCH(int, operater);
    QFETCH(bool, refused);
    QFETCH(double, r3);
    QFETCH(double, i3);
    QFETCH(QString, modulusText);
    QFETCH(QString, degreesText);

    // The qualifier is needed because the test slot of the same name would hide the free function.
    const Calculation c = ::calculate(r1, i1, r2, i2, selected);
    QCOMPARE(int(c.operater), operater);
    QCOMPARE(c.refused, refused);
    QVERIFY2(matches(c.r3, r3), show(c.r3));
    QVERIFY2(matches(c.i3, i3), show(c.i3));
    // An infinite modulus is expected to show as ∞, and a refusal or no operator as 0.0.
    QCOMPARE(polarPartText(c.modulus), modulusText);
    QCOMPARE(polarPartText(c.degrees), degreesText);
    // What the windows computed themselves must not move by a bit.
    if (std::isfinite(c.r3) && std::isfinite(c.i3)) {
        QCOMPARE(bits(c.modulus), bits(modulus(c.r3, c.i3)));
        QCOMPARE(bits(c.degrees), bits(radiansToDegrees(argOf(c.r3, c.i3))));
    }
}

QTEST_APPLESS_MAIN(TestCalculation)
#include "tst_calculation.moc"
