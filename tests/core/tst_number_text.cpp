/*
 * Data-driven Qt tests that pin down how numbers are read from and written to text regardless of
 * locale, and how doubles are rounded half to even. Reading comes in two forms: a lenient one that
 * takes the number at the start of a text, and a strict one that needs the whole text. Writing
 * covers fixed decimals and a signed whole form. Local helpers compare results down to the sign of
 * zero and print failures with 17 significant digits. One slot swaps in German locales and
 * restores them before it checks anything.
 */
#include "core/number_text.h"

#include <QLocale>
#include <QTest>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Equal as values and in the sign of a zero.
bool same(double a, double b)
{
    // a == b alone treats -0.0 and 0.0 as equal, hence the signbit check. It is false for NaN, so
    // NaN rows are checked separately.
    return a == b && std::signbit(a) == std::signbit(b);
}

QByteArray show(double v)
{
    // Seventeen significant digits tell any two doubles apart, so the failure message shows the
    // exact value.
    return QByteArray::number(v, 'g', 17);
}

} // namespace

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void valueOf_data();
    void valueOf();
    void strictValueOf_data();
    void strictValueOf();
    void formatFixed_data();
    void formatFixed();
    void formatFixedPrintsHugeValuesInFull();
    void textsIgnoreTheLocale();
    void signedText_data();
    void signedText();
    void roundHalfEven16_data();
    void roundHalfEven16();
    void roundHalfEven32_data();
    void roundHalfEven32();
    void roundHalfEvenToDouble_data();
    void roundHalfEvenToDouble();
};

// ValueOf reads the longest number at the start of the text and ignores the rest. Text with no
// readable number, or with one beyond the range of a double, gives 0.
void TestNumberText::valueOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("letters") << u"abc"_s << 0.0;
    QTest::newRow("number then letters") << u"12abc"_s << 12.0;
    QTest::newRow("negative decimal") << u"-3.5"_s << -3.5;
    QTest::newRow("plus sign") << u"+3"_s << 3.0;
    QTest::newRow("no digit before the point") << u".5"_s << 0.5;
    QTest::newRow("minus and no digit before the point") << u"-.5"_s << -0.5;
    QTest::newRow("no digit after the point") << u"5."_s << 5.0;
    QTest::newRow("lone point") << u"."_s << 0.0;
    QTest::newRow("lone minus") << u"-"_s << 0.0;
    // same() checks the sign, so "-0" must give -0.0, not +0.0.
    QTest::newRow("minus zero keeps its sign") << u"-0"_s << -0.0;
    QTest::newRow("second point ends the number") << u"1.2.3"_s << 1.2;
    QTest::newRow("blank after the sign ends it") << u"- 3"_s << 0.0;
    QTest::newRow("comma is no decimal point") << u"1,5"_s << 1.0;
    QTest::newRow("leading blanks and tab") << u"  \t7.25"_s << 7.25;
    QTest::newRow("blank inside ends the number") << u"1 2"_s << 1.0;
    QTest::newRow("exponent") << u"1e3"_s << 1000.0;
    QTest::newRow("capital exponent with sign") << u"2.5E-2"_s << 0.025;
    // An exponent belongs to the number only when digits follow it; otherwise the reading stops
    // before the e.
    QTest::newRow("exponent without digits is not read") << u"1e"_s << 1.0;
    QTest::newRow("exponent sign without digits is not read") << u"1e+"_s << 1.0;
    QTest::newRow("exponent followed by letters") << u"1e2x"_s << 100.0;
    // Full-width digits, point and minus, the ideographic blank and U+2212 read as their ASCII
    // forms; a superscript two is no digit.
    QTest::newRow("full-width digits and point") << u"１２．５"_s << 12.5;
    QTest::newRow("full-width minus") << u"－３"_s << -3.0;
    QTest::newRow("ideographic blank before") << u"\u3000４"_s << 4.0;
    QTest::newRow("minus sign U+2212") << u"\u22122.5"_s << -2.5;
    QTest::newRow("superscript is no digit") << u"1²"_s << 1.0;
    QTest::newRow("beyond a double") << u"1e400"_s << 0.0;
    QTest::newRow("beyond a double by its digits") << (u"1"_s + QString(400, u'0')) << 0.0;
    QTest::newRow("largest double") << u"1.7976931348623157e308"_s << std::numeric_limits<double>::max();
    QTest::newRow("underflow reads as zero") << u"1e-400"_s << 0.0;
    // Digits and exponent are combined before the range is judged: 1 followed by 400 zeros is
    // 10^400, and with e-390 the value is 10^10.
    QTest::newRow("many digits and a small exponent")
        << (u"1"_s + QString(400, u'0') + u"e-390"_s) << 1e10;
    QTest::newRow("infinity is no number") << u"inf"_s << 0.0;
    QTest::newRow("hexadecimal is not read") << u"0x10"_s << 0.0;
    // Whole numbers up to 15 digits are summed digit by digit; longer ones
    // are rounded to the nearest double as every other number is.
    QTest::newRow("whole number of 15 digits") << u"999999999999999"_s << 999999999999999.0;
    QTest::newRow("whole number with leading zeros") << u"000000000000000042"_s << 42.0;
    // 2^53 is 9007199254740992, and doubles there are 2 apart, so ...993 is a tie that goes to the
    // even ...992. At 2^54 doubles are 4 apart, so 2^54 + 3 rounds to 2^54 + 4.
    QTest::newRow("whole number of 16 digits, rounded to even") << u"9007199254740993"_s << 9007199254740992.0;
    QTest::newRow("whole number of 17 digits, rounded up") << u"18014398509481987"_s << 18014398509481988.0;
}

void TestNumberText::valueOf()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    const double out = ValueOf(text);
    QVERIFY2(same(out, value), show(out));
}

// StrictValueOf accepts a number only when it fills the whole text apart from surrounding blanks.
// Overflow fails, but underflow gives 0.
void TestNumberText::strictValueOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("value");

    const std::optional<double> fails;
    QTest::newRow("empty fails") << QString() << fails;
    QTest::newRow("blanks only fail") << u"   "_s << fails;
    QTest::newRow("trailing letters fail") << u"12abc"_s << fails;
    QTest::newRow("lone minus fails") << u"-"_s << fails;
    QTest::newRow("lone point fails") << u"."_s << fails;
    QTest::newRow("beyond a double fails") << u"1e400"_s << fails;
    QTest::newRow("negative beyond a double fails") << u"-1e400"_s << fails;
    QTest::newRow("blank inside fails") << u"1 2"_s << fails;
    QTest::newRow("dangling exponent fails") << u"1e"_s << fails;
    QTest::newRow("comma fails") << u"1,5"_s << fails;
    QTest::newRow("infinity fails") << u"inf"_s << fails;
    QTest::newRow("number") << u"42"_s << std::optional(42.0);
    QTest::newRow("blanks around") << u"  -1.5\t "_s << std::optional(-1.5);
    QTest::newRow("exponent") << u"1e3"_s << std::optional(1000.0);
    QTest::newRow("trailing point") << u"5."_s << std::optional(5.0);
    QTest::newRow("full-width with ideographic blanks") << u"\u3000－１２．５\u3000"_s << std::optional(-12.5);
    QTest::newRow("underflow is zero, not a failure") << u"1e-400"_s << std::optional(0.0);
}

void TestNumberText::strictValueOf()
{
    QFETCH(QString, text);
    QFETCH(std::optional<double>, value);
    const std::optional<double> out = StrictValueOf(text);
    // has_value is compared first, so *out is read only when both sides hold a value.
    QCOMPARE(out.has_value(), value.has_value());
    if (value)
        QVERIFY2(same(*out, *value), show(*out));
}

// FormatFixed rounds the stored binary value, not the decimal literal, and sends exact halves away
// from zero. It writes no grouping and no exponent, and no minus on a text of zeros.
void TestNumberText::formatFixed_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");

    QTest::newRow("two decimals") << 3.14159 << 2 << u"3.14"_s;
    QTest::newRow("negative, padded") << -0.5 << 2 << u"-0.50"_s;
    QTest::newRow("one decimal") << 123.4 << 1 << u"123.4"_s;
    QTest::newRow("small to zero") << 0.04 << 1 << u"0.0"_s;
    QTest::newRow("one decimal, rounded") << 123.45 << 1 << u"123.5"_s;
    QTest::newRow("whole number") << 7.0 << 2 << u"7.00"_s;
    QTest::newRow("digit before the point") << 0.25 << 1 << u"0.3"_s;
    QTest::newRow("no grouping") << 1234567.0 << 2 << u"1234567.00"_s;
    QTest::newRow("negative rounding to zero has no minus") << -0.004 << 2 << u"0.00"_s;
    QTest::newRow("negative rounding to zero, one decimal") << -0.04 << 1 << u"0.0"_s;
    QTest::newRow("negative zero has no minus") << -0.0 << 2 << u"0.00"_s;
    // 0.125 is exact in binary, so it is a true tie and goes up to 0.13. 2.675 and 0.15 are stored
    // just below their halves and round down, while 0.05 is stored just above.
    QTest::newRow("exact half rounds away from zero") << 0.125 << 2 << u"0.13"_s;
    QTest::newRow("exact negative half rounds away from zero") << -0.125 << 2 << u"-0.13"_s;
    QTest::newRow("exact half, large") << 123456789.125 << 2 << u"123456789.13"_s;
    QTest::newRow("2.675 is below the half") << 2.675 << 2 << u"2.67"_s;
    QTest::newRow("0.05 is above the half") << 0.05 << 1 << u"0.1"_s;
    QTest::newRow("-0.05 is beyond the half") << -0.05 << 1 << u"-0.1"_s;
    QTest::newRow("0.15 is below the half") << 0.15 << 1 << u"0.1"_s;
    // A carry can run through the point and add a digit: 99.95 to one decimal is 100.0.
    QTest::newRow("carry through the point") << 9.9951 << 2 << u"10.00"_s;
    QTest::newRow("carry into a new digit") << 99.95 << 1 << u"100.0"_s;
    QTest::newRow("negative carry") << -999.96 << 1 << u"-1000.0"_s;
    QTest::newRow("1e20 in fixed notation") << 1e20 << 2 << u"100000000000000000000.00"_s;
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << 2 << u"0.00"_s;
    QTest::newRow("negative smallest subnormal") << -std::numeric_limits<double>::denorm_min() << 1 << u"0.0"_s;
    QTest::newRow("infinity") << kInf << 2 << u"∞"_s;
    QTest::newRow("negative infinity") << -kInf << 1 << u"-∞"_s;
    QTest::newRow("NaN") << kNaN << 2 << u"NaN"_s;
    // Zero decimals give no point, and 2.5, an exact half, rounds away to 3.
    QTest::newRow("no decimals, no point") << 2.5 << 0 << u"3"_s;
    QTest::newRow("three decimals") << -1.0005 << 3 << u"-1.000"_s;
}

void TestNumberText::formatFixed()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(FormatFixed(value, decimals), text);
}

void TestNumberText::formatFixedPrintsHugeValuesInFull()
{
    // 1e308 is exactly 100000000000000001097906362944045541740492309677311846336810682903157585404911491537163328978494688899061249669721172515611590283743140088328307009198146046031271664502933027185697489699588559043338384466165001178426897626212945177628091195786707458122783970171784415105291802893207873272974885715430223118336.
    const QString text = FormatFixed(1e308, 2);
    // 1e308 has 309 digits before the point; the point and two decimals make 312 characters.
    QCOMPARE(text.size(), 309 + 3);
    QVERIFY(text.startsWith(u"10000000000000000109790636294404554174049230967731184633681068290315758540491149153716332897849"));
    QVERIFY(text.endsWith(u"8336.00"));

    const QString largest = FormatFixed(-std::numeric_limits<double>::max(), 1);
    // The largest double also has 309 integer digits. With the minus sign and ".0" the text is 312
    // long, and it never switches to an exponent.
    QCOMPARE(largest.size(), 1 + 309 + 2);
    QVERIFY(largest.startsWith(u"-17976931348623157"));
    QVERIFY(largest.endsWith(u".0"));
    QVERIFY(!largest.contains(u'e'));
}

void TestNumberText::textsIgnoreTheLocale()
{
    const QLocale savedDefault;
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    // In German the decimal separator is a comma, so these calls show whether either locale leaks
    // into the texts.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // setlocale returns null when the locale is not installed; the test still runs, with only Qt's
    // default changed.
    const bool haveGermanC = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;

    const QString formatted = FormatFixed(-1234.5, 2);
    const double lenient = ValueOf(u"1234.5");
    const std::optional<double> strict = StrictValueOf(u"1234.5");
    const std::optional<double> germanComma = StrictValueOf(u"1234,5");
    const QString signedText = SignedText(-45);

    // Both locales are restored before any QCOMPARE, since a failing comparison returns from the
    // slot and would leave German in place for the slots that follow.
    std::setlocale(LC_ALL, savedC.c_str());
    QLocale::setDefault(savedDefault);

    QCOMPARE(formatted, u"-1234.50"_s);
    QCOMPARE(lenient, 1234.5);
    QCOMPARE(strict, std::optional(1234.5));
    QVERIFY(!germanComma);
    QCOMPARE(signedText, u"-45"_s);
    if (!haveGermanC)
        qInfo("de_DE.UTF-8 is not installed: only the Qt default locale was German");
}

// SignedText writes a blank where a plus sign would be, and negative zero comes out as " 0".
void TestNumberText::signedText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("180") << 180.0 << u" 180"_s;
    QTest::newRow("-180") << -180.0 << u"-180"_s;
    QTest::newRow("45") << 45.0 << u" 45"_s;
    QTest::newRow("-90") << -90.0 << u"-90"_s;
    QTest::newRow("zero") << 0.0 << u" 0"_s;
    QTest::newRow("negative zero") << -0.0 << u" 0"_s;
}

void TestNumberText::signedText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(SignedText(value), text);
}

// Ties go to the even neighbour. The result is an empty optional when the rounded value falls
// outside int16_t or the input is NaN or infinite.
void TestNumberText::roundHalfEven16_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<std::optional<std::int16_t>>("rounded");

    using R = std::optional<std::int16_t>;
    QTest::newRow("0.5 to 0") << 0.5 << R(0);
    QTest::newRow("1.5 to 2") << 1.5 << R(2);
    QTest::newRow("2.5 to 2") << 2.5 << R(2);
    QTest::newRow("3.5 to 4") << 3.5 << R(4);
    QTest::newRow("-2.5 to -2") << -2.5 << R(-2);
    QTest::newRow("-3.5 to -4") << -3.5 << R(-4);
    QTest::newRow("-0.5 to 0") << -0.5 << R(0);
    // These are the doubles next to 2.5 and -0.5, not ties, so they round to the nearer integer.
    QTest::newRow("just below a half") << 2.4999999999999996 << R(2);
    QTest::newRow("just above a half") << 2.5000000000000004 << R(3);
    QTest::newRow("just above -0.5") << -0.49999999999999994 << R(0);
    QTest::newRow("just below -0.5") << -0.50000000000000011 << R(-1);
    QTest::newRow("32767.4 fits") << 32767.4 << R(32767);
    // The range is judged after rounding: 32767.5 goes to the even 32768, which is too large,
    // while -32768.5 goes to the even -32768, which fits.
    QTest::newRow("32767.5 rounds to 32768 and fails") << 32767.5 << R();
    QTest::newRow("-32768.5 rounds to even -32768") << -32768.5 << R(-32768);
    QTest::newRow("-32768.6 fails") << -32768.6 << R();
    QTest::newRow("1e12 fails") << 1e12 << R();
    QTest::newRow("NaN fails") << kNaN << R();
    QTest::newRow("infinity fails") << kInf << R();
}

void TestNumberText::roundHalfEven16()
{
    QFETCH(double, value);
    QFETCH(std::optional<std::int16_t>, rounded);
    QCOMPARE(RoundHalfEven16(value), rounded);
}

void TestNumberText::roundHalfEven32_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<std::optional<std::int32_t>>("rounded");

    using R = std::optional<std::int32_t>;
    QTest::newRow("2.5 to 2") << 2.5 << R(2);
    QTest::newRow("-7.5 to -8") << -7.5 << R(-8);
    QTest::newRow("359.5 to 360") << 359.5 << R(360);
    QTest::newRow("beyond 16 bits") << 40000.5 << R(40000);
    QTest::newRow("2147483647.4 fits") << 2147483647.4 << R(2147483647);
    QTest::newRow("2147483647.5 rounds up and fails") << 2147483647.5 << R();
    // -2147483647 - 1 spells the int32 minimum, because the literal 2147483648 does not fit an int
    // before the minus applies.
    QTest::newRow("-2147483648.5 rounds to even -2147483648") << -2147483648.5 << R(-2147483647 - 1);
    QTest::newRow("-2147483649 fails") << -2147483649.0 << R();
    QTest::newRow("1e12 fails") << 1e12 << R();
    QTest::newRow("2^52+1 fails") << 4503599627370497.0 << R();
    QTest::newRow("NaN fails") << kNaN << R();
    QTest::newRow("negative infinity fails") << -kInf << R();
}

void TestNumberText::roundHalfEven32()
{
    QFETCH(double, value);
    QFETCH(std::optional<std::int32_t>, rounded);
    QCOMPARE(RoundHalfEven32(value), rounded);
}

// roundHalfEvenToDouble has no range limit and returns a double, so the sign of a zero result
// follows the input: -0.5 gives -0.0.
void TestNumberText::roundHalfEvenToDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");

    QTest::newRow("-0.5 keeps the sign of zero") << -0.5 << -0.0;
    QTest::newRow("-0.25 keeps the sign of zero") << -0.25 << -0.0;
    QTest::newRow("0.5 to +0") << 0.5 << 0.0;
    QTest::newRow("-2.5 to -2") << -2.5 << -2.0;
    QTest::newRow("2147483648.5 to even, beyond 32 bits") << 2147483648.5 << 2147483648.0;
    QTest::newRow("-2147483649.5 to even -2147483650") << -2147483649.5 << -2147483650.0;
    // Below 2^52 halves are still exact: 2^52 - 0.5 lies between the odd 2^52 - 1 and the even
    // 2^52, and goes to 2^52.
    QTest::newRow("2^52 - 0.5 to even 2^52") << 4503599627370495.5 << 4503599627370496.0;
    QTest::newRow("2^52 - 1.5 to even 2^52 - 2") << 4503599627370494.5 << 4503599627370494.0;
    // From 2^53 up every double is whole, so these values come back unchanged.
    QTest::newRow("2^53 + 2 is whole already") << 9007199254740994.0 << 9007199254740994.0;
    QTest::newRow("largest double is whole already") << std::numeric_limits<double>::max()
                                                     << std::numeric_limits<double>::max();
    QTest::newRow("smallest subnormal to +0") << std::numeric_limits<double>::denorm_min() << 0.0;
    QTest::newRow("infinity stays") << kInf << kInf;
    QTest::newRow("negative infinity stays") << -kInf << -kInf;
    QTest::newRow("NaN stays") << kNaN << kNaN;
}

void TestNumberText::roundHalfEvenToDouble()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    const double out = ::roundHalfEvenToDouble(value);
    // NaN never compares equal, so NaN rows only require a NaN result.
    QVERIFY2(std::isnan(rounded) ? std::isnan(out) : same(out, rounded), show(out));
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
