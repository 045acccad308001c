// Every window opens fully on the screen, and comes back fully on it when
// a command shows it again, on screens too small for the layout's places.
// Run on small offscreen screens (see CMakeLists.txt): the platform draws
// no frames, so a window's client area is all of it.

#include "tests/support/windows_fixture.h"

#include <QAction>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// Empty when the window lies in the screen's available area, or, larger
// than it, has its top-left corner there; else where it is.
QString offScreen(const QWidget& window)
{
    const QRect area = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    const bool fits = frame.width() <= area.width() && frame.height() <= area.height();
    if (fits ? area.contains(frame) : area.contains(frame.topLeft()))
        return {};
    QString where;
    QDebug(&where) << window.windowTitle() << frame << "in" << area;
    return where;
}

} // namespace

class TestWindowsOnScreen : public WindowsFixture
{
    Q_OBJECT

private slots:
    void startUpShowsEveryWindowWhole()
    {
        for (QWidget* window : {static_cast<QWidget*>(&main()), static_cast<QWidget*>(&cartesian()),
                                static_cast<QWidget*>(&polar())}) {
            QVERIFY(window->isVisible());
            const QString where = offScreen(*window);
            QVERIFY2(where.isEmpty(), qPrintable(where));
        }
        // Moved just enough: the sizes are the layout's.
        QCOMPARE(cartesian().size(), cartesian().minimumSize());
    }

    // Shown again by its command after it was closed and put back where the
    // layout puts it, the window comes back whole.
    void shownAgainComesBackWhole_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Command2") << "Command2";
        QTest::newRow("InputBox2MenuItem") << "InputBox2MenuItem";
    }
    void shownAgainComesBackWhole()
    {
        QFETCH(QString, command);
        QWidget& window = command == u"Command2" ? static_cast<QWidget&>(cartesian())
                                                  : static_cast<QWidget&>(polar());
        window.close();
        const QRect area = window.screen()->availableGeometry();
        window.move(area.right() - 10, area.bottom() - 10);
        if (auto* button = main().findChild<QPushButton*>(command))
            button->click();
        else
            main().findChild<QAction*>(command)->trigger();
        QVERIFY(window.isVisible());
        const QString where = offScreen(window);
        QVERIFY2(where.isEmpty(), qPrintable(where));
    }
};

QTEST_MAIN(TestWindowsOnScreen)
#include "tst_windows_on_screen.moc"
