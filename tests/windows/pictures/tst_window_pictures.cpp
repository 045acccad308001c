// The three windows as they look, pixel for pixel, against pictures taken
// of them and kept beside this test: at start, and after a calculation in
// each input window. A change that is meant to leave the windows' look
// alone (moving code, trimming start-up work) must leave these unchanged.
//
// A picture that differs is written beside the build as <name>.actual.png.
// To take the pictures anew after a change that is meant to show, run the
// test with TAVRELO_WRITE_PICTURES=1 and look at every picture it writes.

#include "tests/support/pixel_probes.h"
#include "tests/support/windows_fixture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>

namespace {

QString picturePath(const QString& name)
{
    return QStringLiteral(TAVRELO_PICTURES_DIR "/%1.png").arg(name);
}

// Empty when the window looks as its picture; otherwise why not.
QString pictureFault(QWidget& window, const QString& name)
{
    const QImage actual = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIntValue("TAVRELO_WRITE_PICTURES") == 1) {
        actual.save(picturePath(name));
        return {};
    }
    const QImage expected = QImage(picturePath(name)).convertToFormat(QImage::Format_RGB32);
    const int differing = differingPixels(actual, expected);
    if (differing == 0)
        return {};
    const QString written = QDir::current().absoluteFilePath(name + QStringLiteral(".actual.png"));
    actual.save(written);
    if (differing < 0)
        return QStringLiteral("%1 is %2×%3, its picture %4×%5; written to %6")
            .arg(name)
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height())
            .arg(written);
    return QStringLiteral("%1: %2 pixels differ from its picture; written to %3").arg(name).arg(differing).arg(written);
}

} // namespace

class TestWindowPictures : public WindowsFixture
{
    Q_OBJECT

protected:
    void beforeStartUp() override
    {
        // A caret that blinks would be caught on or off by chance.
        QApplication::setCursorFlashTime(0);
    }

private slots:
    void atStart();
    void afterCalculations();
};

void TestWindowPictures::atStart()
{
    // As the program starts: the caret in the Cartesian window's first box.
    QVERIFY(activate(cartesian()));
    cartesian().RealBox[0]->setFocus();
    QCOMPARE(pictureFault(main(), QStringLiteral("main_at_start")), QString());
    QCOMPARE(pictureFault(cartesian(), QStringLiteral("cartesian_at_start")), QString());
    QCOMPARE(pictureFault(polar(), QStringLiteral("polar_at_start")), QString());
}

void TestWindowPictures::afterCalculations()
{
    QVERIFY(activate(cartesian()));
    typeInto(cartesian().RealBox[0], QStringLiteral("1"));
    typeInto(cartesian().ImBox[0], QStringLiteral("2"));
    typeInto(cartesian().RealBox[1], QStringLiteral("3"));
    typeInto(cartesian().ImBox[1], QStringLiteral("-4.5"));
    cartesian().Operater[2]->click();
    cartesian().CalcButton->click();
    main().finishAnimation();
    QCOMPARE(pictureFault(cartesian(), QStringLiteral("cartesian_after_product")), QString());

    QVERIFY(activate(polar()));
    typeInto(polar().rBox[0], QStringLiteral("2"));
    typeInto(polar().CosTBox[0], QStringLiteral("30"));
    typeInto(polar().rBox[1], QStringLiteral("3"));
    typeInto(polar().CosTBox[1], QStringLiteral("-120.4"));
    polar().Operater[3]->click();
    polar().CalcButton->click();
    main().finishAnimation();
    QCOMPARE(pictureFault(polar(), QStringLiteral("polar_after_quotient")), QString());
    // The plane shows the polar window's quotient, with its labels.
    QCOMPARE(pictureFault(main(), QStringLiteral("main_after_quotient")), QString());
}

QTEST_MAIN(TestWindowPictures)
#include "tst_window_pictures.moc"
