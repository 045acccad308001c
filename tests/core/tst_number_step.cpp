/*
 * Data-driven Qt tests for three stepping functions: moving a decimal text by units of its last
 * written digit, moving a field size along a ladder of members, and that ladder applied to text.
 * Each *_data slot fills a table, and the slot with the same base name fetches it by column once
 * per row. A null expected string means the function must return an empty optional, which leaves
 * the text as typed.
 */
#include "core/number_step.h"

#include <QTest>

#include <optional>

class TestNumberStep : public QObject
{
    Q_OBJECT

private slots:
    void steppedNumberText_data();
    void steppedNumberText();
    void steppedFieldSize_data();
    void steppedFieldSize();
    void steppedFieldSizeText_data();
    void steppedFieldSizeText();
};

void TestNumberStep::steppedNumberText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("stepped"); // a null string: left alone

    // A unit is one step of the last written digit: "1.25" moves by hundredths and "3" by ones, so
    // -10 units on "1.25" gives "1.15".
    QTest::newRow("1.25 up a hundredth") << "1.25" << 1 << "1.26";
    QTest::newRow("3 up one") << "3" << 1 << "4";
    QTest::newRow("-0.5 up a tenth") << "-0.5" << 1 << "-0.4";
    QTest::newRow("1.25 down ten hundredths") << "1.25" << -10 << "1.15";
    // The count of written decimals survives a carry, so 1.99 plus a hundredth is "2.00", not "2".
    QTest::newRow("1.99 up carries") << "1.99" << 1 << "2.00";
    QTest::newRow("0.05 down crosses zero") << "0.05" << -10 << "-0.05";
    QTest::newRow("0.00 down gets a minus sign") << "0.00" << -1 << "-0.01";
    QTest::newRow("-0.01 up is zero without a sign") << "-0.01" << 1 << "0.00";
    QTest::newRow("-0 up is 1") << "-0" << 1 << "1";
    // Two tenths added to 0.1 must give exactly "0.3". That rules out a result printed from a
    // plain double sum such as 0.1 + 0.2, which is 0.30000000000000004.
    QTest::newRow("0.1 past a tenth keeps no float error") << "0.1" << 2 << "0.3";
    QTest::newRow("trailing zeros kept") << "2.500" << 1 << "2.501";
    QTest::newRow("a bare point stepped as a whole number") << "5." << 1 << "6";
    QTest::newRow("a leading point gains its zero") << ".5" << 1 << "0.6";
    QTest::newRow("plus sign dropped") << "+3" << -1 << "2";
    QTest::newRow("U+2212 minus read") << "\u22123" << 1 << "-2";
    QTest::newRow("blanks around dropped") << "  7  " << 1 << "8";
    // A leading blank stands where a plus would be, as in polar angles. It survives a step that
    // stays non-negative and gives way to a minus below zero; " -1" stepped up keeps its blank as
    // " 0".
    QTest::newRow("polar signed form kept") << " 53" << 1 << " 54";
    QTest::newRow("polar signed form turns negative") << " 0" << -1 << "-1";
    QTest::newRow("polar negative back to signed form") << "-1" << 1 << "0";
    QTest::newRow("polar signed negative back keeps blank") << " -1" << 1 << " 0";
    QTest::newRow("letters left alone") << "abc" << 1 << QString();
    QTest::newRow("trailing letters left alone") << "3x" << 1 << QString();
    QTest::newRow("empty left alone") << "" << 1 << QString();
    QTest::newRow("lone minus left alone") << "-" << 1 << QString();
    QTest::newRow("exponent left alone") << "1e3" << 1 << QString();
    QTest::newRow("two points left alone") << "1.2.3" << 1 << QString();
    // Well-formed text stops being stepped between 18 and 19 digits.
    QTest::newRow("19 digits left alone") << "1234567890123456789" << 1 << QString();
    QTest::newRow("18 digits stepped") << "123456789012345678" << 1 << "123456789012345679";
}

void TestNumberStep::steppedNumberText()
{
    QFETCH(QString, text);
    QFETCH(int, units);
    QFETCH(QString, stepped);
    // The :: prefix is needed because the slot has the same name as the free function;
    // unqualified, the name would resolve to the member slot.
    const std::optional<QString> result = ::steppedNumberText(text, units);
    if (stepped.isNull())
        QVERIFY2(!result, qPrintable(result.value_or(QString())));
    else
        QCOMPARE(result.value_or(QStringLiteral("(left alone)")), stepped);
}

void TestNumberStep::steppedFieldSize_data()
{
    QTest::addColumn<double>("current");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("stepped");

    // The rows follow a 1, 2, 5 ladder in each decade: one step up from 10 gives 20, from 20 gives
    // 50, and three steps cross a whole decade.
    QTest::newRow("10 up is 20") << 10.0 << 1 << 20;
    QTest::newRow("20 up is 50") << 20.0 << 1 << 50;
    QTest::newRow("10 down is 5") << 10.0 << -1 << 5;
    QTest::newRow("5 down is 2") << 5.0 << -1 << 2;
    QTest::newRow("three up is a decade") << 10.0 << 3 << 100;
    QTest::newRow("7 up is 10") << 7.0 << 1 << 10;
    QTest::newRow("7 down is 5") << 7.0 << -1 << 5;
    QTest::newRow("1 down stays at 1") << 1.0 << -1 << 1;
    QTest::newRow("2 down twice stops at 1") << 2.0 << -2 << 1;
    // With the bound 32767 passed below, the member after 20000 would be 50000, so the size stays
    // put. 32767 itself is no member and steps down to 20000, and 30000 cannot rise.
    QTest::newRow("20000 up stays within 32767") << 20000.0 << 1 << 20000;
    QTest::newRow("32767 down is 20000") << 32767.0 << -1 << 20000;
    QTest::newRow("30000 up stays") << 30000.0 << 1 << 30000;
    QTest::newRow("no steps keeps a member") << 50.0 << 0 << 50;
}

void TestNumberStep::steppedFieldSize()
{
    QFETCH(double, current);
    QFETCH(int, steps);
    QFETCH(int, stepped);
    QCOMPARE(::steppedFieldSize(current, steps, 32767), stepped);
}

void TestNumberStep::steppedFieldSizeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("stepped"); // a null string: left alone

    // Units of ±1 move one member, and ±10, as for Page Up and Page Down, a whole decade: 10 to
    // 100, 50 to 5.
    QTest::newRow("Up from 10") << "10" << 1 << "20";
    QTest::newRow("Down from 10") << "10" << -1 << "5";
    QTest::newRow("Page Up is a decade") << "10" << 10 << "100";
    QTest::newRow("Page Down is a decade") << "50" << -10 << "5";
    QTest::newRow("between members") << "7.5" << 1 << "10";
    QTest::newRow("not a number left alone") << "abc" << 1 << QString();
    QTest::newRow("empty left alone") << "" << -1 << QString();
    // Zero lies below the floor of 1, so both directions land on 1.
    QTest::newRow("zero goes up to 1") << "0" << 1 << "1";
    QTest::newRow("zero down stays at 1") << "0" << -1 << "1";
}

void TestNumberStep::steppedFieldSizeText()
{
    QFETCH(QString, text);
    QFETCH(int, units);
    QFETCH(QString, stepped);
    const std::optional<QString> result = ::steppedFieldSizeText(text, units);
    if (stepped.isNull())
        QVERIFY2(!result, qPrintable(result.value_or(QString())));
    else
        QCOMPARE(result.value_or(QStringLiteral("(left alone)")), stepped);
}

QTEST_APPLESS_MAIN(TestNumberStep)
#include "tst_number_step.moc"
