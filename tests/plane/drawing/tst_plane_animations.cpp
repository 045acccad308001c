// The four operation animations: how many frames each pushes, and what the
// last frame leaves on the plane's real image.

#include "core/complex_ops.h"
#include "plane/animation_player.h"
#include "plane/animations.h"
#include "plane/drawing_surface.h"
#include "plane/plane.h"
#include "tests/plane/drawing/plane_probe.h"
#include "tests/support/optional_text.h"

#include <QtTest>

#include <climits>
#include <cmath>
#include <optional>

// Checks the four operation animations by drawing the operands, computing the result with CalcIt,
// playing the frames and reading back the refresh count and the final image of a TestPlane. Most
// tests play through playNow with pacing off, so each frame shows at once and no event loop runs.
// The player test compares an AnimationPlayer, either run to the end or told to finish early,
// against such a reference plane. The metatype registration lets an optional 16-bit step count
// serve as a data column.
Q_DECLARE_METATYPE(std::optional<std::int16_t>)

namespace {

// Operands drawn, result computed, and the animation played, as "=" does.
void play(TestPlane& p, int stepCount, QPointF z, QPointF w, OperatorCode ope)
{
    // CalcIt writes the result into r3 and i3, which animationFrames needs as its end point, so it
    // must run first.
    double r3 = 0, i3 = 0;
    CalcIt(z.x(), z.y(), w.x(), w.y(), r3, i3, ope);
    DrawParameters(p.plane, z.x(), z.y(), w.x(), w.y());
    // Reset after the operands are drawn, so the count covers only the animation's frames.
    p.surface.resetRefreshCount();
    playNow(animationFrames(p.plane, stepCount, z.x(), z.y(), w.x(), w.y(), r3, i3, ope), p.surface);
}

// Angle in radians, counterclockwise from the positive real axis, since the probes take y up.
QPointF polar(double radius, double angle) { return {radius * std::cos(angle), radius * std::sin(angle)}; }

} // namespace

class TestPlaneAnimations : public QObject
{
    Q_OBJECT

private slots:
    void stepCount_data();
    void stepCount();
    void frameCounts_data();
    void frameCounts();
    void addDrawsTheParallelogramSides();
    void turnAnimationsEnd_data();
    void turnAnimationsEnd();
    void subtractionOfZeroStaysAtTheOrigin();
    void playerDrawsWhatTheAnimationDraws_data();
    void playerDrawsWhatTheAnimationDraws();
};

void TestPlaneAnimations::stepCount_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    QTest::addColumn<std::optional<std::int16_t>>("expected");

    using R = std::optional<std::int16_t>;
    QTest::newRow("unchecked is 2 wherever the slider is") << false << 20 << 0 << R(2);
    QTest::newRow("start position gives 90") << true << 20 << 10 << R(90);
    QTest::newRow("left end gives 170") << true << 20 << 0 << R(170);
    QTest::newRow("right end gives 10") << true << 20 << 20 << R(10);
    // The rows fit 10 + 8·(max − value): max 20, value 10 gives 90; max 4094, value 0 gives 32762,
    // while 4095 would give 32770, past the 16-bit range, hence no value.
    QTest::newRow("largest that fits 16 bits") << true << 4094 << 0 << R(32762);
    QTest::newRow("just beyond 16 bits") << true << 4095 << 0 << R();
    // 10 + 8·(0 − 4100) = −32790 falls below the 16-bit minimum.
    QTest::newRow("negative beyond 16 bits") << true << 0 << 4100 << R();
    QTest::newRow("beyond 32 bits") << true << INT_MAX << INT_MIN << R();
}

void TestPlaneAnimations::stepCount()
{
    QFETCH(bool, checked);
    QFETCH(int, max);
    QFETCH(int, value);
    QFETCH(std::optional<std::int16_t>, expected);
    QCOMPARE(StepCount(checked, max, value), expected);
}

void TestPlaneAnimations::frameCounts_data()
{
    QTest::addColumn<int>("ope");
    QTest::addColumn<int>("stepCount");
    QTest::addColumn<int>("refreshes");

    // "+": k = 1…n, then the closing Refresh.
    QTest::newRow("+ unchecked: 2 and closing") << 0 << 2 << 3;
    QTest::newRow("+ start position") << 0 << 90 << 91;
    QTest::newRow("+ left end") << 0 << 170 << 171;
    QTest::newRow("+ with 0 frames: only the closing") << 0 << 0 << 1;
    QTest::newRow("+ negative count means 2") << 0 << -5 << 3;
    // "-": h = n/2 growing, h…0 sliding, closing.
    QTest::newRow("- unchecked: 1 growing, 2 sliding, closing") << 1 << 2 << 4;
    // For "-", h = 90/2 = 45 growing frames, then 46 sliding frames (45 down to 0), then the
    // closing one: 45 + 46 + 1 = 92.
    QTest::newRow("- start position: h = 45") << 1 << 90 << 92;
    QTest::newRow("- left end: h = 85") << 1 << 170 << 172;
    QTest::newRow("- 1 halves to 0: one sliding frame") << 1 << 1 << 2;
    // h = 5/2 = 2 in integer division: 2 growing + 3 sliding + closing = 6.
    QTest::newRow("- 5 halves to even 2") << 1 << 5 << 6;
    QTest::newRow("- 0 means 1 each way") << 1 << 0 << 4;
    // "*" and "/": k = 0…n, then the closing Refresh.
    QTest::newRow("* unchecked: 3 and closing") << 2 << 2 << 4;
    // k = 0…90 is 91 frames, plus the closing Refresh gives 92.
    QTest::newRow("* start position") << 2 << 90 << 92;
    QTest::newRow("* 0 means 2") << 2 << 0 << 4;
    QTest::newRow("/ unchecked: 3 and closing") << 3 << 2 << 4;
    QTest::newRow("/ left end") << 3 << 170 << 172;
    QTest::newRow("/ negative means 2") << 3 << -1 << 4;
    // No frames and no closing Refresh either.
    QTest::newRow("unknown operator draws nothing") << 4 << 90 << 0;
}

void TestPlaneAnimations::frameCounts()
{
    QFETCH(int, ope);
    QFETCH(int, stepCount);
    QFETCH(int, refreshes);

    TestPlane p;
    const QPointF z(3, 2), w(1, -2);
    double r3 = 0, i3 = 0;
    CalcIt(z.x(), z.y(), w.x(), w.y(), r3, i3, OperatorCode(ope));
    DrawParameters(p.plane, z.x(), z.y(), w.x(), w.y());
    // A deep copy taken before playing, so that any pixel the animation changes shows in the
    // comparison.
    const QImage before = p.surface.image().copy();
    p.surface.resetRefreshCount();
    playNow(animationFrames(p.plane, stepCount, z.x(), z.y(), w.x(), w.y(), r3, i3, OperatorCode(ope)), p.surface);

    QCOMPARE(p.surface.refreshCount(), refreshes);
    // Playing must leave the style back at solid and the width at 1, whatever the frames set.
    QCOMPARE(p.surface.DrawStyle, int(DrawingSurface::Solid));
    QCOMPARE(p.surface.DrawWidth, 1);
    // Only a count of 0 for "+" and an unknown operator leave the plane as it was.
    QCOMPARE(p.surface.image() == before, refreshes <= 1);
}

void TestPlaneAnimations::addDrawsTheParallelogramSides()
{
    TestPlane p;
    // Operator 0 is "+"; the result is (4+1, 1+5) = (5, 6).
    play(p, 10, {4, 1}, {1, 5}, 0);
    // The sides grow from the tips of z and w to the result (5, 6), dotted.
    const QColor guide = p.plane.palette.ColorGuide;
    for (double t : {0.3, 0.6, 0.9}) {
        // The first side runs from z along w: at t = 0.6 the probe is (4.6, 4). The second runs
        // from w along z: (3.4, 5.6).
        QVERIFY(p.tintNear(4 + t, 1 + 5 * t, guide, 2, 0.5));
        QVERIFY(p.tintNear(1 + 4 * t, 5 + t, guide, 2, 0.5));
    }
    // A point past the result: no guide tint even at 10% coverage, so the sides stop at (5, 6).
    QVERIFY(!p.tintNear(5.5, 7, guide, 3, 0.1));
}

void TestPlaneAnimations::turnAnimationsEnd_data()
{
    QTest::addColumn<int>("ope");
    QTest::addColumn<QPointF>("z");
    QTest::addColumn<QPointF>("w");
    QTest::addColumn<bool>("sectors");
    QTest::addColumn<QPointF>("end");

    // Multiplying by a positive real only scales, so no sector is drawn: 2·(3, 4) = (6, 8).
    QTest::newRow("* by 2 turns nothing") << 2 << QPointF(3, 4) << QPointF(2, 0) << false << QPointF(6, 8);
    QTest::newRow("* 1 by i turns a quarter") << 2 << QPointF(1, 0) << QPointF(0, 1) << true << QPointF(0, 1);
    QTest::newRow("/ i by i turns a quarter back") << 3 << QPointF(0, 1) << QPointF(0, 1) << true << QPointF(1, 0);
    // Dividing by 0.5 doubles: (−2, 2)/0.5 = (−4, 4).
    QTest::newRow("/ by 0.5 turns nothing") << 3 << QPointF(-2, 2) << QPointF(0.5, 0) << false << QPointF(-4, 4);
}

void TestPlaneAnimations::turnAnimationsEnd()
{
    QFETCH(int, ope);
    QFETCH(QPointF, z);
    QFETCH(QPointF, w);
    QFETCH(bool, sectors);
    QFETCH(QPointF, end);

    TestPlane p;
    const Palette& c = p.plane.palette;
    play(p, 10, z, w, OperatorCode(ope));

    // The sectors of the quarter turns lie between 0 and π/2: the large one
    // (radius FieldSize/10 = 1) outside the small one (radius 10/14).
    const double quarter = PI_APPROX / 2;
    if (sectors) {
        // Probes at π/4: radius 0.87 lies between 10/14 ≈ 0.714 and 1, so it is in the large
        // sector only, while 0.4 is inside the small one.
        QCOMPARE(p.at(polar(0.87, quarter / 2).x(), polar(0.87, quarter / 2).y()), c.ColorTurnFill.rgb());
        QCOMPARE(p.at(polar(0.4, quarter / 2).x(), polar(0.4, quarter / 2).y()), c.ColorAngleFill.rgb());
        // Angles −0.3 and π/2 + 0.3 are outside the quarter at either end.
        for (double outside : {-0.3, quarter + 0.3}) {
            const QPointF q = polar(0.6, outside);
            QVERIFY(p.at(q.x(), q.y()) != c.ColorTurnFill.rgb());
            QVERIFY(p.at(q.x(), q.y()) != c.ColorAngleFill.rgb());
        }
    } else {
        QCOMPARE(p.countColor(c.ColorTurnFill), 0);
        QCOMPARE(p.countColor(c.ColorAngleFill), 0);
    }

    // The red segment ends at the result, from the origin.
    const QColor red = c.ColorResult;
    QVERIFY(p.colorNear(0.1 * end.x(), 0.1 * end.y(), red));
    QVERIFY(p.colorNear(0.9 * end.x(), 0.9 * end.y(), red));
    // A factor that reaches 0.3 user units past the tip: for (6, 8) the length is 10, so the
    // factor is 1.03 and the probe is (6.18, 8.24).
    const double beyond = 1 + 0.3 / std::hypot(end.x(), end.y());
    QVERIFY(!p.colorNear(beyond * end.x(), beyond * end.y(), red, 2));
}

void TestPlaneAnimations::subtractionOfZeroStaysAtTheOrigin()
{
    TestPlane p;
    // Operator 1 is "-", with w at the origin.
    play(p, 10, {5, 3}, {0, 0}, 1);
    // Growing from w = 0 ends at z; sliding by |w| = 0 keeps it there: the
    // red segment runs from the origin to the result (5, 3).
    const QColor red = p.plane.palette.ColorResult;
    for (double t : {0.1, 0.5, 0.9})
        QVERIFY(p.colorNear(5 * t, 3 * t, red));
    QVERIFY(!p.colorNear(5.5, 3.3, red, 2));
    // The opposite side of the origin: nothing red there either.
    QVERIFY(!p.colorNear(-0.5, -0.3, red, 2));
}

// The player draws the same frames as the animation: all of them, or the
// rest of them at once when it is told to finish; the picture is the same.
void TestPlaneAnimations::playerDrawsWhatTheAnimationDraws_data()
{
    QTest::addColumn<int>("ope");
    // −1 means the player runs to the end with pacing off.
    QTest::addColumn<int>("framesShown"); // before the player is told to finish
    for (int ope = 0; ope < 4; ++ope) {
        QTest::addRow("operator %d, every frame shown", ope) << ope << -1;
        QTest::addRow("operator %d, finished after the first frame", ope) << ope << 1;
        QTest::addRow("operator %d, finished after five frames", ope) << ope << 5;
    }
}

void TestPlaneAnimations::playerDrawsWhatTheAnimationDraws()
{
    QFETCH(int, ope);
    QFETCH(int, framesShown);
    const QPointF z(3, 2), w(1, -2);
    constexpr int kSteps = 10;

    TestPlane reference;
    // The reference is played straight through playNow, with the same operands and step count.
    play(reference, kSteps, z, w, OperatorCode(ope));

    TestPlane p;
    double r3 = 0, i3 = 0;
    CalcIt(z.x(), z.y(), w.x(), w.y(), r3, i3, OperatorCode(ope));
    DrawParameters(p.plane, z.x(), z.y(), w.x(), w.y());
    AnimationPlayer player(p.surface);
    int done = 0;
    // Pacing is on only when finishing early, so there are frames still pending for finishNow to
    // draw.
    p.surface.setPacing(framesShown >= 0);
    p.surface.resetRefreshCount();
    player.play(animationFrames(p.plane, kSteps, z.x(), z.y(), w.x(), w.y(), r3, i3, OperatorCode(ope)),
                [&] { ++done; });
    if (framesShown >= 0) {
        QVERIFY(player.isPlaying());
        // Spins the event loop until the paced player has shown at least that many frames, or
        // fails on timeout.
        QTRY_VERIFY(p.surface.refreshCount() >= framesShown);
        player.finishNow();
    } else {
        // With pacing off the test expects play to have drawn every frame before it returns, as
        // many Refreshes as the reference.
        QCOMPARE(p.surface.refreshCount(), reference.surface.refreshCount());
    }
    QVERIFY(!player.isPlaying());
    // The completion callback must run exactly once on both paths, including after finishNow.
    QCOMPARE(done, 1);
    // Whether finished early or not, the final picture must match the reference pixel for pixel.
    QCOMPARE(p.surface.image(), reference.surface.image());
    QCOMPARE(p.surface.DrawStyle, reference.surface.DrawStyle);
    QCOMPARE(p.surface.DrawWidth, reference.surface.DrawWidth);
}

QTEST_MAIN(TestPlaneAnimations)
#include "tst_plane_animations.moc"
