// The windows on screens that do not hold them at the layout's places: they
// keep the layout's arrangement where the screen holds the three of them,
// the input windows never cover each other, every window opens on the
// screen and comes back on it when a command shows it again, and closing an
// input window that has the focus hands the focus to the main window. Run
// on offscreen screens too small or placed off the layout's origin (see
// CMakeLists.txt).

#include "tests/support/windows_fixture.h"

#include "windows/twips.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// The layout's places of the client areas, logical pixels.
const QPoint kMainClient = twipsPoint(1830, 1680);
const QPoint kCartesian = twipsPoint(1080, 6315);
const QPoint kPolar = twipsPoint(3675, 6315);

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

    QPoint mainClient() { return main().centralWidget()->mapToGlobal(QPoint()); }

    // Clicks a command of the main window by its object name.
    void command(const QString& name)
    {
        if (auto* button = main().findChild<QPushButton*>(name))
            button->click();
        else
            main().findChild<QAction*>(name)->trigger();
    }

private slots:
    // First, while no window has been moved by hand. The input windows keep
    // their places relative to each other on every screen, and to the main
    // window wherever the screen holds the three as the layout groups them.
    void startUpKeepsTheArrangement()
    {
        QCOMPARE(polar().geometry().topLeft() - cartesian().geometry().topLeft(), kPolar - kCartesian);
        QVERIFY(!cartesian().frameGeometry().intersects(polar().frameGeometry()));

        const QPoint mainShift = mainClient() - kMainClient;
        const QPoint inputShift = cartesian().geometry().topLeft() - kCartesian;
        const QRect group = main().frameGeometry().translated(-mainShift)
                            | cartesian().frameGeometry().translated(-inputShift)
                            | polar().frameGeometry().translated(-inputShift);
        const QRect area = main().screen()->availableGeometry();
        if (group.width() <= area.width() && group.height() <= area.height())
            QCOMPARE(mainShift, inputShift);

        // Shown again, a window comes back to its place in the arrangement.
        const QRect arranged = polar().geometry();
        polar().close();
        command(QStringLiteral("Command3"));
        QCOMPARE(polar().geometry(), arranged);
    }

    // A window the user moved comes back where the user left it, and the
    // others stay where they are.
    void movedByTheUserStaysThere()
    {
        const QRect area = cartesian().screen()->availableGeometry();
        const QPoint mainPlace = main().geometry().topLeft();
        const QRect polarPlace = polar().geometry();
        const QPoint moved = area.center() - QPoint(cartesian().width() / 2, cartesian().height() / 2);
        cartesian().move(moved);
        cartesian().close();
        command(QStringLiteral("Command2"));
        QVERIFY(cartesian().isVisible());
        QCOMPARE(cartesian().pos(), moved);
        QCOMPARE(main().geometry().topLeft(), mainPlace);
        QCOMPARE(polar().geometry(), polarPlace);
    }

    // Closed by its close box or Ctrl+W while it has the focus, an input
    // window hands the focus to the main window.
    void hidingTheFocusedWindowFocusesTheMainWindow_data()
    {
        QTest::addColumn<bool>("isPolar");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Cartesian, close box") << false << false;
        QTest::newRow("Cartesian, Ctrl+W") << false << true;
        QTest::newRow("polar, close box") << true << false;
        QTest::newRow("polar, Ctrl+W") << true << true;
    }
    void hidingTheFocusedWindowFocusesTheMainWindow()
    {
        QFETCH(bool, isPolar);
        QFETCH(bool, byKey);
        QWidget& window = isPolar ? static_cast<QWidget&>(polar()) : static_cast<QWidget&>(cartesian());
        QVERIFY(activate(window));
        if (byKey)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
        else
            window.close();
        QVERIFY(window.isHidden());
        QTRY_COMPARE(QApplication::activeWindow(), &main());
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->window(), &main());
        QVERIFY(activate(window));
    }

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
        this->command(command);
        QVERIFY(window.isVisible());
        const QString where = offScreen(window);
        QVERIFY2(where.isEmpty(), qPrintable(where));
    }
};

QTEST_MAIN(TestWindowsOnScreen)
#include "tst_windows_on_screen.moc"
