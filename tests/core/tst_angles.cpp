/*
 * Checks foldedAngle against a table of edge cases and a randomized sweep. The rows show that it
 * rounds degrees to a whole number, half to even, and folds the result into -180…180. They also
 * pin down the sign of a folded zero and which end a half turn lands on. The sweep only checks the
 * range, that the output is whole, and that it differs from the rounded input by whole turns, so
 * it reaches inputs the few rows do not. Both tests compare with same and print failures with
 * show.
 */
#include "core/angles.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Equal as values and in the sign of a zero.
bool same(double a, double b)
{
    // Plain == would accept -0 for +0, so the sign bit is compared as well. A NaN never equals
    // itself, so a NaN result fails every row, including the NaN rows that expect 0.
    return a == b && std::signbit(a) == std::signbit(b);
}

QByteArray show(double v)
{
    // Seventeen significant digits tell any two doubles apart, and the hex bits expose a -0 or a
    // NaN in the failure message.
    return QByteArray::number(v, 'g', 17) + " (0x" + QByteArray::number(qulonglong(std::bit_cast<std::uint64_t>(v)), 16)
        + ")";
}

} // namespace

class TestAngles : public QObject
{
    Q_OBJECT

private slots:
    void foldedAngle_data();
    void foldedAngle();
    void foldedAngleOnAnyDouble();
};

void TestAngles::foldedAngle_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("folded");

    QTest::newRow("45.6 rounds up to 46") << 45.6 << 46.0;
    QTest::newRow("44.5 rounds to even 44") << 44.5 << 44.0;
    QTest::newRow("45.5 rounds to even 46") << 45.5 << 46.0;
    QTest::newRow("190 folds to -170") << 190.0 << -170.0;
    QTest::newRow("-190 folds to 170") << -190.0 << 170.0;
    // 540 leaves a half turn after one whole turn, and the row expects +180. Since -180 given as
    // input stays -180, both ends of the range can come out.
    QTest::newRow("540 folds to 180, not -180") << 540.0 << 180.0;
    QTest::newRow("-180 stays") << -180.0 << -180.0;
    QTest::newRow("180 stays") << 180.0 << 180.0;
    // Both 360 and 359.5 end at 360 before folding, yet the rows expect -0 for one and +0 for the
    // other, so same must tell the zeros apart.
    QTest::newRow("360 is not rounded and folds to -0") << 360.0 << -0.0;
    QTest::newRow("-360 folds to -0 by the sign of the dividend") << -360.0 << -0.0;
    QTest::newRow("359.5 rounds to 360 then folds to +0") << 359.5 << 0.0;
    QTest::newRow("-359.5 rounds to -360 then folds to -0") << -359.5 << -0.0;
    QTest::newRow("-0.5 rounds to -0") << -0.5 << -0.0;
    // 2147483648 is one past the largest 32-bit int, so rounding through such an integer could not
    // give it. 2147483648 - 5965232·360 leaves 128.
    QTest::newRow("2147483648.5 rounds to even 2147483648, beyond 32 bits, folds to 128")
        << 2147483648.5 << 128.0;
    QTest::newRow("-2147483649 folds to -129") << -2147483649.0 << -129.0;
    // 1e10 - 27777777·360 is 280, and 280 - 360 folds to -80.
    QTest::newRow("1e10 folds to -80") << 1e10 << -80.0;
    QTest::newRow("1e308 folds to -64") << 1e308 << -64.0;
    QTest::newRow("-1e308 folds to 64") << -1e308 << 64.0;
    QTest::newRow("smallest subnormal rounds to +0") << 4.9e-324 << 0.0;
    // A non-finite input has no whole-turn relation to any output, so these rows fix +0 as the
    // answer.
    QTest::newRow("NaN gives 0") << std::numeric_limits<double>::quiet_NaN() << 0.0;
    QTest::newRow("infinity gives 0") << kInf << 0.0;
    QTest::newRow("negative infinity gives 0") << -kInf << 0.0;
}

void TestAngles::foldedAngle()
{
    QFETCH(double, degrees);
    QFETCH(double, folded);
    // The qualifier is needed because the test slot of the same name would hide the free function.
    const double out = ::foldedAngle(degrees);
    QVERIFY2(same(out, folded), show(out));
}

void TestAngles::foldedAngleOnAnyDouble()
{
    // std::nearbyint in the default rounding mode rounds half to even: the
    // folded angle must be a whole number in -180…180 that differs from it
    // by whole turns (both remainders are exact, and so is their difference).
    std::mt19937_64 rng(61);
    for (int i = 0; i < 200000; ++i) {
        double value = 0;
        switch (i % 3) {
        // Random bit patterns take in NaNs, infinities, subnormals and huge values.
        case 0: value = std::bit_cast<double>(rng()); break;
        // These are multiples of 0.5 in -1000000…1000000, where ties come up in every other value.
        case 1: value = double(std::int64_t(rng() % 4000001) - 2000000) / 2; break;
        default: {
            // An exact half of any size up to 2^52, of either sign.
            const double half = double(rng() >> (12 + rng() % 52)) + 0.5;
            value = rng() % 2 ? half : -half;
            break;
        }
        }
        const double out = ::foldedAngle(value);
        // The comparison with trunc also rejects a NaN, which fails every comparison.
        QVERIFY2(out >= -180 && out <= 180 && out == std::trunc(out), show(value) + " gave " + show(out));
        // fmod of an infinity or a NaN is NaN, so the whole-turn check below could never pass;
        // such input must give +0.
        if (!std::isfinite(value)) {
            QVERIFY2(same(out, 0.0), show(value));
            continue;
        }
        // fmod keeps the sign of its dividend, so both remainders lie in (-360, 360) and their
        // difference is exact. For 190, out is -170, fmod(190, 360) is 190, and fmod(-360, 360) is
        // -0, which == 0 accepts.
        const double turns = std::fmod(out - std::fmod(std::nearbyint(value), 360), 360);
        QVERIFY2(turns == 0, show(value) + " gave " + show(out));
    }
}

QTEST_APPLESS_MAIN(TestAngles)
#include "tst_angles.moc"
