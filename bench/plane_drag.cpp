// A drag of z on the plane against typing: the real three windows on the
// offscreen platform, z dragged by the pointer in N moves, each followed by
// the event loop's turn (boxes, plane and readout repainted, as on screen),
// against N digits typed into RealBox(0). Instructions, counted by callgrind,
// for the ratio; wall time for the frame time of a drag at field sizes 10 and
// 32767.
//
//   bench_plane_drag [--moves N]                  both counts under callgrind, and the frame times
//   bench_plane_drag --measured drag|type [--moves N]   one of them alone (what callgrind runs)
//
// Only dragMoves() and typeKeys() are counted (--toggle-collect). The last
// lines ("RESULT\t...") are the summary bench/run_all.sh collects.

#include "bench/self_counted.h"
#include "desktop/fonts.h"
#include "plane/field_view.h"
#include "widgets/value_box.h"
#include "windows/cartesian_window.h"
#include "windows/main_window.h"
#include "windows/plane_pointer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// One pointer move of a drag may cost at most this many keystrokes.
constexpr double kGoalRatio = 1.1;
// One 60 Hz display frame, ms.
constexpr double kFrameMs = 1000.0 / 60;

int movesFrom(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--moves"));
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : 30;
}

struct Windows
{
    MainWindow main;
    CartesianWindow& cartesian = main.cartesianWindow();

    Windows()
    {
        main.show();
        QElapsedTimer waited;
        waited.start();
        while (QApplication::activeWindow() != &cartesian && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        cartesian.RealBox[0]->setText(QStringLiteral("3"));
        cartesian.ImBox[0]->setText(QStringLiteral("4"));
        cartesian.RealBox[1]->setText(QStringLiteral("-2"));
        cartesian.ImBox[1]->setText(QStringLiteral("1"));
        QTest::qWait(200); // start-up's deferred work runs out
    }

    // Where the pointer is for move n of a drag of z: round and round a
    // circle of radius 0.6 of the field, so that every move writes.
    QPoint movePosition(int n) const
    {
        const double f = main.plane().FieldSize;
        const double a = n * 0.05;
        return main.planePointer().widgetPosition({0.6 * f * std::cos(a), 0.6 * f * std::sin(a)}).toPoint();
    }
    QPoint zTip() const { return main.planePointer().widgetPosition({3, 4}).toPoint(); }
};

[[gnu::noinline]] void dragMoves(Windows& w, int moves)
{
    for (int n = 1; n <= moves; ++n) {
        QTest::mouseMove(w.main.Field, w.movePosition(n));
        QCoreApplication::processEvents();
    }
}

[[gnu::noinline]] void typeKeys(QWidget* box, int keys)
{
    for (int i = 0; i < keys; ++i) {
        QTest::keyClick(box, Qt::Key(Qt::Key_1 + i % 9), Qt::NoModifier);
        QCoreApplication::processEvents();
    }
}

int measured(const QString& what, int moves)
{
    installFontSubstitutions();
    installApplicationFont();
    Windows w;
    if (what == u"type") {
        ValueBox* box = w.cartesian.RealBox[0];
        box->setFocus(Qt::TabFocusReason);
        box->clear();
        typeKeys(box, moves);
        return box->text().size() == moves ? 0 : 1;
    }
    QTest::mousePress(w.main.Field, Qt::LeftButton, {}, w.zTip());
    QTest::mouseMove(w.main.Field, w.movePosition(0));
    dragMoves(w, moves);
    const bool dragging = w.main.planePointer().dragged().has_value();
    QTest::mouseRelease(w.main.Field, Qt::LeftButton, {}, w.movePosition(moves));
    return dragging ? 0 : 1;
}

// The median wall time of one move of a drag at a field size, ms.
double medianMoveMs(Windows& w, const QString& fieldSize, int moves)
{
    w.main.FieldSizeBox->setText(fieldSize);
    w.cartesian.RealBox[0]->setText(QStringLiteral("3"));
    w.cartesian.ImBox[0]->setText(QStringLiteral("4"));
    QCoreApplication::processEvents();
    QTest::mousePress(w.main.Field, Qt::LeftButton, {}, w.zTip());
    QTest::mouseMove(w.main.Field, w.movePosition(0));
    std::vector<double> times;
    for (int n = 1; n <= moves; ++n) {
        QElapsedTimer timer;
        timer.start();
        QTest::mouseMove(w.main.Field, w.movePosition(n));
        QCoreApplication::processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    QTest::mouseRelease(w.main.Field, Qt::LeftButton, {}, w.movePosition(moves));
    std::nth_element(times.begin(), times.begin() + qsizetype(times.size() / 2), times.end());
    return times[times.size() / 2];
}

void reportFrameTimes(int moves)
{
    installFontSubstitutions();
    installApplicationFont();
    Windows w;
    for (const char* size : {"10", "32767"}) {
        const double ms = medianMoveMs(w, QString::fromLatin1(size), moves);
        std::printf("median move of a drag at field size %s: %.2f ms\n", size, ms);
        std::printf("RESULT\tframe time of a drag at field size %s\t%.2f ms\t<= %.2f ms\t%s\n", size, ms, kFrameMs,
                    ms <= kFrameMs ? "PASS" : "MISS");
    }
}

} // namespace

int main(int argc, char* argv[])
{
    useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrelo"));
    const QStringList arguments = QCoreApplication::arguments();
    const int moves = movesFrom(arguments);
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--measured")); at >= 0 && at + 1 < arguments.size())
        return measured(arguments.at(at + 1), moves);

    if (!valgrindFound("bench_plane_drag"))
        return 2;
    std::printf("bench_plane_drag: %d pointer moves of a drag of z against %d keys typed into RealBox(0)\n", moves,
                moves);
    std::fflush(stdout);
    const QStringList counted{QStringLiteral("--moves"), QString::number(moves)};
    const double drag = instructionsOfSelf(QStringLiteral("*dragMoves*"),
                                           QStringList{QStringLiteral("--measured"), QStringLiteral("drag")} + counted);
    const double type = instructionsOfSelf(QStringLiteral("*typeKeys*"),
                                           QStringList{QStringLiteral("--measured"), QStringLiteral("type")} + counted);
    if (drag < 0 || type < 0) {
        std::fprintf(stderr, "bench_plane_drag: a run under callgrind failed\n");
        return 1;
    }
    const double ratio = drag / type;
    std::printf("instructions: %.2f M a move, %.2f M a key\n", drag / 1e6 / moves, type / 1e6 / moves);
    reportFrameTimes(120);
    std::printf("RESULT\tinstructions of a drag's pointer move / a keystroke\t%.2f\t<= %.1f\t%s\n", ratio, kGoalRatio,
                ratio <= kGoalRatio ? "PASS" : "MISS");
    return 0;
}
