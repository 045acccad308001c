/*
 * Tests the one-line readout of a complex point: its Cartesian form with typographic minus signs,
 * then its modulus and angle in polar form. It also tests the texts written into the value and
 * angle boxes. Each readout row is checked both bare and behind a "name = " prefix.
 */
#include "core/point_text.h"

#include <QTest>

class TestPointText : public QObject
{
    Q_OBJECT

private slots:
    void pointReadout_data();
    void pointReadout();
    void boxTexts_data();
    void boxTexts();
};

void TestPointText::pointReadout_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("readout");

    QTest::newRow("below the real axis, typographic minus")
        << 2.0 << -1.0 << QString::fromUtf8("2.00 − 1.00i ／ 2.24 (cos −26.6° + i sin −26.6°)");
    QTest::newRow("3 + 4i") << 3.0 << 4.0 << QString::fromUtf8("3.00 + 4.00i ／ 5.00 (cos 53.1° + i sin 53.1°)");
    QTest::newRow("negative real axis is 180")
        << -1.5 << 0.0 << QString::fromUtf8("−1.50 + 0.00i ／ 1.50 (cos 180.0° + i sin 180.0°)");
    // Parts that round to 0.00 lose their minus sign, yet the angle of -135.0° comes from the
    // unrounded parts.
    QTest::newRow("a part that rounds to zero has no sign")
        << -0.001 << -0.001 << QString::fromUtf8("0.00 + 0.00i ／ 0.00 (cos −135.0° + i sin −135.0°)");
}

void TestPointText::pointReadout()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, readout);
    QCOMPARE(::pointReadout(x, y), readout);
    QCOMPARE(namedPointReadout(QStringLiteral("z"), x, y), QStringLiteral("z = ") + readout);
}

void TestPointText::boxTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("valueText");
    QTest::addColumn<QString>("angleText");

    QTest::newRow("two decimals, whole degree with a blank") << 53.13 << "53.13" << " 53";
    QTest::newRow("negative") << -26.566 << "-26.57" << "-27";
    // Angles fold into the range around zero: 190.4 - 360 is -169.6, shown as -170. 44.5 is a tie
    // and goes to the even 44.
    QTest::newRow("beyond 180 folds") << 190.4 << "190.40" << "-170";
    QTest::newRow("half degree to even") << 44.5 << "44.50" << " 44";
}

void TestPointText::boxTexts()
{
    QFETCH(double, value);
    QFETCH(QString, valueText);
    QFETCH(QString, angleText);
    QCOMPARE(boxValueText(value), valueText);
    QCOMPARE(boxAngleText(value), angleText);
}

QTEST_APPLESS_MAIN(TestPointText)
#include "tst_point_text.moc"
