/*
 * Tests the texts a result is shown, spoken and copied in: Cartesian lines with and without blanks
 * around the sign between the parts, a polar line with one decimal, and a spoken form without
 * needless trailing zeros. It also covers the box and field-size texts. The slots are defined
 * inside the class, and each data slot feeds the slot that follows it.
 */
#include "core/number_text.h"
#include "core/result_text.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

class TestResultText : public QObject
{
    Q_OBJECT

private slots:
    // The spoken line and the copied one: the same number, with and without
    // the blanks around the sign between the parts.
    void cartesianLines_data()
    {
        QTest::addColumn<double>("real");
        QTest::addColumn<double>("imaginary");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("copied");
        QTest::newRow("both positive") << 4.0 << 6.0 << u"4.00 + 6.00i"_s << u"4.00+6.00i"_s;
        // A negative imaginary part shows as one minus in place of the plus, not as "+ -3.00i".
        QTest::newRow("negative imaginary: one minus between the parts")
            << -2.0 << -3.0 << u"-2.00 - 3.00i"_s << u"-2.00-3.00i"_s;
        QTest::newRow("negative real only") << -5.0 << 10.0 << u"-5.00 + 10.00i"_s << u"-5.00+10.00i"_s;
        QTest::newRow("parts rounding to zero carry no sign")
            << -0.001 << -0.004 << u"0.00 + 0.00i"_s << u"0.00+0.00i"_s;
        QTest::newRow("negative zeros") << -0.0 << -0.0 << u"0.00 + 0.00i"_s << u"0.00+0.00i"_s;
        QTest::newRow("a half of the last digit rounds away, then the sign")
            << 0.0 << -0.005 << u"0.00 - 0.01i"_s << u"0.00-0.01i"_s;
        QTest::newRow("large parts in full")
            << 1e20 << -123456.789 << u"100000000000000000000.00 - 123456.79i"_s
            << u"100000000000000000000.00-123456.79i"_s;
        // Non-finite parts here print as Inf and NaN, unlike FormatFixed's ∞, and the imaginary
        // one still takes its trailing i.
        QTest::newRow("infinities read back") << kInf << -kInf << u"Inf - Infi"_s << u"Inf-Infi"_s;
        QTest::newRow("NaN reads back") << kNaN << kInf << u"NaN + Infi"_s << u"NaN+Infi"_s;
    }
    void cartesianLines()
    {
        QFETCH(double, real);
        QFETCH(double, imaginary);
        QFETCH(QString, spoken);
        QFETCH(QString, copied);
        QCOMPARE(::cartesianLine(real, imaginary), spoken);
        QCOMPARE(::cartesianNumber(real, imaginary), copied);
    }

    void polarLine_data()
    {
        QTest::addColumn<double>("modulus");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<QString>("line");
        // Multiplying polar forms multiplies moduli and adds angles: 2 × 3 = 6 and 30° + 60° =
        // 90°.
        QTest::newRow("2∠30 × 3∠60") << 6.0 << 90.0 << u"6.0 (cos 90.0° + i sin 90.0°)"_s;
        // For 3 + 4i the modulus is 5 and the angle atan2(4, 3) is about 53.130102°, shown to one
        // decimal.
        QTest::newRow("3 + 4i") << 5.0 << 53.130102 << u"5.0 (cos 53.1° + i sin 53.1°)"_s;
        QTest::newRow("negative angle") << 1.41421 << -135.0 << u"1.4 (cos -135.0° + i sin -135.0°)"_s;
        // The angle -0.04 rounds to 0.0 and, like the parts, carries no minus.
        QTest::newRow("angle rounding to zero carries no sign") << 2.0 << -0.04 << u"2.0 (cos 0.0° + i sin 0.0°)"_s;
        QTest::newRow("infinite modulus") << kInf << 45.0 << u"Inf (cos 45.0° + i sin 45.0°)"_s;
    }
    void polarLine()
    {
        QFETCH(double, modulus);
        QFETCH(double, degrees);
        QFETCH(QString, line);
        QCOMPARE(::polarLine(modulus, degrees), line);
    }
    // A number as a screen reader speaks it: the Cartesian form without
    // needless trailing zeros, the imaginary part's sign between the parts.
    void spokenComplex_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("whole numbers lose their decimals") << 4.0 << 6.0 << u"4 + 6i"_s;
        QTest::newRow("two decimals stay") << 0.44 << 0.08 << u"0.44 + 0.08i"_s;
        QTest::newRow("a trailing zero goes") << 0.5 << 1.5 << u"0.5 + 1.5i"_s;
        QTest::newRow("negative imaginary part between the parts") << 3.0 << -4.0 << u"3 - 4i"_s;
        QTest::newRow("both negative") << -2.0 << -2.0 << u"-2 - 2i"_s;
        QTest::newRow("rounds to two decimals") << 1.234 << 123.456 << u"1.23 + 123.46i"_s;
        QTest::newRow("tiny negatives are spoken as zero") << -0.001 << -0.004 << u"0 + 0i"_s;
        // 6.5e-7 is far below half of the last shown digit, so the spoken real part is 0.
        QTest::newRow("PolarToRect's leftover 6.5e-7") << 6.5e-7 << 2.0 << u"0 + 2i"_s;
        // Unlike the Cartesian lines, the spoken form writes infinity as ∞.
        QTest::newRow("infinite parts") << kInf << -kInf << u"∞ - ∞i"_s;
        QTest::newRow("not a number") << kNaN << 0.0 << u"NaN + 0i"_s;
    }
    void spokenComplex()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QString, spoken);
        QCOMPARE(::spokenComplex(x, y), spoken);
    }

    // What "↓" and "↑" write into the boxes, and the field size as spoken.
    void boxForms()
    {
        QCOMPARE(copiedModulusText(5.0), u"5.00"_s);
        QCOMPARE(copiedAngleText(-53.13), u"-53.1"_s);
        QCOMPARE(copiedPartText(-0.004), u"0.00"_s);
        QCOMPARE(fieldSizeText(32767), u"32767"_s);
        // Field sizes have no decimals: negative zero loses its sign, and 2.5 is written as
        // FormatFixed writes it with zero decimals.
        QCOMPARE(fieldSizeText(-0.0), u"0"_s);
        QCOMPARE(fieldSizeText(2.5), FormatFixed(2.5, 0));
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, which the APPLESS mains of the other test files
// do not.
QTEST_GUILESS_MAIN(TestResultText)
#include "tst_result_text.moc"
