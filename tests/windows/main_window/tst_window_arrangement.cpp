// Where the three windows go when the screen's available area does not hold
// them at the layout's places, and which part of the work areas a window
// manager publishes lies on each monitor: pure geometry, no windows.

#include "desktop/window_arrangement.h"
#include "desktop/x11_desktop.h"

#include <QDebug>
#include <QTest>

namespace {

// The three windows' frames at the layout's places on a 96 DPI screen, with
// a window manager's frame of 4 pixels and a title bar of 22: the main
// window, the Cartesian window and the polar window, which lie 2 pixels
// apart.
const QList<QRect> kLayout{QRect(118, 60, 663, 530), QRect(68, 395, 172, 203), QRect(241, 395, 250, 203)};

// Empty when the frame lies in the area, or, larger than the area on an
// axis, starts at its edge on that axis; else where it lies.
QString offArea(const QRect& frame, const QRect& area)
{
    auto fits = [](int low, int high, int areaLow, int areaHigh) {
        return high - low > areaHigh - areaLow ? low == areaLow : low >= areaLow && high <= areaHigh;
    };
    if (fits(frame.left(), frame.right(), area.left(), area.right())
        && fits(frame.top(), frame.bottom(), area.top(), area.bottom()))
        return {};
    QString where;
    QDebug(&where) << frame << "in" << area;
    return where;
}

} // namespace

class TestWindowArrangement : public QObject
{
    Q_OBJECT

private slots:
    void shiftsKeepTheGroupOnTheArea_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QList<QPoint>>("shifts");
        const QPoint none;
        QTest::newRow("room for all: nothing moves") << QRect(0, 0, 1280, 1024) << QList<QPoint>{none, none, none};
        QTest::newRow("panel on the left: all move right as far as the Cartesian window must")
            << QRect(100, 0, 1180, 1024) << QList<QPoint>(3, QPoint(32, 0));
        QTest::newRow("panel at the top: all move down")
            << QRect(0, 100, 1280, 924) << QList<QPoint>(3, QPoint(0, 40));
        QTest::newRow("right and bottom edges close in: all move up and left")
            << QRect(0, 0, 760, 580) << QList<QPoint>(3, QPoint(-21, -18));
        // 683 × 512 logical pixels: the group fits on neither axis. Its left
        // and top edges go to the area's; the main window, still sticking
        // out at the right, moves on by itself; it is taller than the area
        // and keeps its top; the input windows both move up by as much, so
        // they keep their places relative to each other.
        QTest::newRow("group larger than the area: its top-left corner first, then each window")
            << QRect(0, 0, 683, 512) << QList<QPoint>{QPoint(-98, -60), QPoint(-68, -86), QPoint(-68, -86)};
    }
    void shiftsKeepTheGroupOnTheArea()
    {
        QFETCH(QRect, area);
        QFETCH(QList<QPoint>, shifts);
        const QList<QPoint> arranged = arrangedShifts(kLayout, area);
        QCOMPARE(arranged, shifts);
        for (qsizetype k = 0; k < kLayout.size(); ++k) {
            const QString where = offArea(kLayout[k].translated(arranged[k]), area);
            QVERIFY2(where.isEmpty(), qPrintable(where));
        }
        // The Cartesian and the polar window never overlap.
        QVERIFY(!kLayout[1].translated(arranged[1]).intersects(kLayout[2].translated(arranged[2])));
    }

    // One window alone: just enough to lie in the area, and a window larger
    // than the area keeps its top-left corner in it.
    void shiftOntoMovesJustEnough_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QPoint>("shift");
        QTest::newRow("inside") << QRect(10, 10, 100, 100) << QPoint();
        QTest::newRow("past the right and bottom edges") << QRect(600, 450, 100, 100) << QPoint(-60, -70);
        QTest::newRow("before the left and top edges") << QRect(-5, -30, 100, 100) << QPoint(5, 30);
        QTest::newRow("wider than the area, past its right edge") << QRect(100, 10, 700, 100) << QPoint(-100, 0);
        QTest::newRow("taller than the area, above it") << QRect(10, -40, 100, 500) << QPoint(0, 40);
    }
    void shiftOntoMovesJustEnough()
    {
        QFETCH(QRect, frame);
        QFETCH(QPoint, shift);
        QCOMPARE(shiftOnto(frame, QRect(0, 0, 640, 480)), shift);
    }

    // Two monitors side by side, 1280 × 1024 each, and a panel reserving
    // 300 pixels at the left of the first.
    void theWorkAreaOfEachMonitor_data()
    {
        QTest::addColumn<QRect>("monitor");
        QTest::addColumn<QList<QRect>>("published");
        QTest::addColumn<QRect>("area"); // empty: none
        const QRect first(0, 0, 1280, 1024);
        const QRect second(1280, 0, 1280, 1024);
        const QList<QRect> oneForAll{QRect(300, 0, 2260, 1024)}; // _NET_WORKAREA
        const QList<QRect> perMonitor{QRect(300, 0, 980, 1024), QRect(1280, 0, 1280, 1024)}; // _GTK_WORKAREAS_D0
        QTest::newRow("one area for all, the first monitor") << first << oneForAll << QRect(300, 0, 980, 1024);
        QTest::newRow("one area for all, the second monitor") << second << oneForAll << second;
        QTest::newRow("one per monitor, the first") << first << perMonitor << QRect(300, 0, 980, 1024);
        QTest::newRow("one per monitor, the second") << second << perMonitor << second;
        QTest::newRow("one per monitor, listed the other way round")
            << first << QList<QRect>{perMonitor[1], perMonitor[0]} << QRect(300, 0, 980, 1024);
        QTest::newRow("a panel at the right of the first monitor, per monitor")
            << first << QList<QRect>{QRect(0, 0, 980, 1024), second} << QRect(0, 0, 980, 1024);
        QTest::newRow("nothing published") << first << QList<QRect>{} << QRect();
        QTest::newRow("published for another monitor only")
            << QRect(2560, 0, 800, 600) << perMonitor << QRect();
    }
    void theWorkAreaOfEachMonitor()
    {
        QFETCH(QRect, monitor);
        QFETCH(QList<QRect>, published);
        QFETCH(QRect, area);
        QCOMPARE(workAreaOn(monitor, published).value_or(QRect()), area);
    }
};

QTEST_APPLESS_MAIN(TestWindowArrangement)
#include "tst_window_arrangement.moc"
