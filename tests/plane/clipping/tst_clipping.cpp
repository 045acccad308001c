// The clipping geometry on its own: segments, polygons and polylines cut to
// a box in double precision, however far their points lie, and the angles
// from which a box can be seen.

#include "plane/clipping.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>
#include <utility>

using clipping::kTurn;
using Ranges = QList<std::pair<double, double>>;

namespace {

// NaN or infinite ends must yield nothing. kMost and -kMost are the largest finite doubles of each
// sign, and their difference overflows to infinity.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMost = std::numeric_limits<double>::max();
// Exact results are built from small whole numbers; this only absorbs the
// rounding of quotients such as 1/3.
constexpr double kTolerance = 1e-12;

// x and y from 0 to 10 (y down, as on the screen).
const QRectF kBox(QPointF(0, 0), QPointF(10, 10));

// The tolerance is relative to the expected value b, and absolute once |b| is below 1. So b =
// 1e300 accepts a gap up to 1e288, while b = 0.5 accepts only 1e-12. A NaN on either side makes
// the comparison false.
bool near(double a, double b) { return std::abs(a - b) <= kTolerance * std::max(1.0, std::abs(b)); }
bool near(QPointF a, QPointF b) { return near(a.x(), b.x()) && near(a.y(), b.y()); }

// Seventeen significant digits are enough to tell apart any two doubles in a failure message.
QString text(QPointF p) { return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'g', 17).arg(p.y(), 0, 'g', 17); }

QString text(const QPolygonF& polygon)
{
    QStringList points;
    for (QPointF p : polygon)
        points << text(p);
    return points.join(QLatin1Char(' '));
}

// On the line of one of the box's sides, and within the box.
bool onSide(QPointF p, const QRectF& box)
{
    // The side test uses plain == with no tolerance, so a cut end counts only if it lands exactly
    // on a side's coordinate. contains() then keeps it within the side's extent, edges included.
    const bool onALine = p.x() == box.left() || p.x() == box.right() || p.y() == box.top() || p.y() == box.bottom();
    return onALine && box.contains(p);
}

double area(const QPolygonF& polygon)
{
    // This is the shoelace sum, which gives twice the signed area. The modulo closes the outline
    // back to the first point, and the abs ignores winding. For example, (0,0) (1,0) (1,1) (0,1)
    // gives terms 0, 1, 1, 0, so the area is 1. An empty polygon gives 0.
    double twice = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF p = polygon[i];
        const QPointF q = polygon[(i + 1) % polygon.size()];
        twice += p.x() * q.y() - q.x() * p.y();
    }
    return std::abs(twice) / 2;
}

// The polygon's distinct corners, whatever their order and repeats.
QList<QPointF> corners(const QPolygonF& polygon)
{
    // The first point of each near-equal group is kept. The comparison is quadratic, which is fine
    // for the handful of corners here.
    QList<QPointF> distinct;
    for (QPointF p : polygon)
        if (std::none_of(distinct.cbegin(), distinct.cend(), [&](QPointF d) { return near(d, p); }))
            distinct << p;
    return distinct;
}

} // namespace

// QtTest calls each _data slot to build its rows, then runs the matching slot once per row. Each
// QFETCH reads the row's value by column name and type.
class TestClipping : public QObject
{
    Q_OBJECT

private slots:
    void segmentsKeepThePartInTheBox_data();
    void segmentsKeepThePartInTheBox();
    void farSegmentsEndOnTheBoxSides_data();
    void farSegmentsEndOnTheBoxSides();
    void polygonsAreCutToTheBox_data();
    void polygonsAreCutToTheBox();
    void polylinesSplitIntoRunsWithTheirOffsets_data();
    void polylinesSplitIntoRunsWithTheirOffsets();
    void distancesToTheBox_data();
    void distancesToTheBox();
    void visibleAnglesOfASweep_data();
    void visibleAnglesOfASweep();
};

void TestClipping::segmentsKeepThePartInTheBox_data()
{
    // t0 and t1 place the kept ends along the whole segment, 0 at a, 1 at b.
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("b");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<double>("t0");
    QTest::addColumn<double>("t1");
    // This is a placeholder for rows with no visible part. The test returns before it reads from
    // and to for those rows.
    const QPointF none;
    QTest::newRow("inside is kept whole") << QPointF(2, 3) << QPointF(7, 8) << true << QPointF(2, 3) << QPointF(7, 8)
                                          << 0.0 << 1.0;
    QTest::newRow("crossing the right side ends there")
        << QPointF(5, 5) << QPointF(15, 5) << true << QPointF(5, 5) << QPointF(10, 5) << 0.0 << 0.5;
    QTest::newRow("crossing two sides is cut at both")
        << QPointF(-5, 5) << QPointF(15, 5) << true << QPointF(0, 5) << QPointF(10, 5) << 0.25 << 0.75;
    // For a = (2,-4) and b = (14,8) the direction is (12,12). The top side y = 0 is reached at t =
    // 4/12 = 1/3, where x = 6. The right side x = 10 is reached at t = 8/12 = 2/3, where y = 4.
    QTest::newRow("in at the top and out at the right")
        << QPointF(2, -4) << QPointF(14, 8) << true << QPointF(6, 0) << QPointF(10, 4) << 1.0 / 3 << 2.0 / 3;
    QTest::newRow("reversed, t counts from the first point")
        << QPointF(15, 5) << QPointF(5, 5) << true << QPointF(10, 5) << QPointF(5, 5) << 0.5 << 1.0;
    QTest::newRow("ending on a side is not cut")
        << QPointF(5, 5) << QPointF(10, 5) << true << QPointF(5, 5) << QPointF(10, 5) << 0.0 << 1.0;
    QTest::newRow("lying along a side is kept")
        << QPointF(0, 2) << QPointF(0, 8) << true << QPointF(0, 2) << QPointF(0, 8) << 0.0 << 1.0;
    QTest::newRow("a point inside is kept") << QPointF(3, 3) << QPointF(3, 3) << true << QPointF(3, 3)
                                            << QPointF(3, 3) << 0.0 << 1.0;
    // All but 5 of its length lies outside: t0 rounds to 1.
    QTest::newRow("a start 1e300 away is cut to the side")
        << QPointF(-1e300, 5) << QPointF(5, 5) << true << QPointF(0, 5) << QPointF(5, 5) << 1.0 << 1.0;
    QTest::newRow("wholly to the left gives nothing")
        << QPointF(-5, 1) << QPointF(-1, 9) << false << none << none << 0.0 << 0.0;
    // The segment lies on x + y = -1, which never meets the box, where x and y are both at least
    // 0.
    QTest::newRow("passing beside a corner gives nothing")
        << QPointF(-2, 1) << QPointF(1, -2) << false << none << none << 0.0 << 0.0;
    QTest::newRow("a point outside gives nothing")
        << QPointF(-1, 3) << QPointF(-1, 3) << false << none << none << 0.0 << 0.0;
    QTest::newRow("a NaN end gives nothing") << QPointF(5, 5) << QPointF(kNaN, 5) << false << none << none << 0.0
                                             << 0.0;
    QTest::newRow("an infinite end gives nothing")
        << QPointF(5, 5) << QPointF(kInf, 5) << false << none << none << 0.0 << 0.0;
    QTest::newRow("an infinite start gives nothing")
        << QPointF(5, -kInf) << QPointF(5, 5) << false << none << none << 0.0 << 0.0;
}

void TestClipping::segmentsKeepThePartInTheBox()
{
    QFETCH(QPointF, a);
    QFETCH(QPointF, b);
    QFETCH(bool, visible);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(double, t0);
    QFETCH(double, t1);
    // A missing result means nothing is visible. For those rows the test stops after checking
    // that.
    const auto part = clipping::clipSegment(a, b, kBox);
    QCOMPARE(part.has_value(), visible);
    if (!visible)
        return;
    QVERIFY2(near(part->from, from), qPrintable(text(part->from)));
    QVERIFY2(near(part->to, to), qPrintable(text(part->to)));
    QVERIFY2(near(part->t0, t0), qPrintable(QString::number(part->t0, 'g', 17)));
    QVERIFY2(near(part->t1, t1), qPrintable(QString::number(part->t1, 'g', 17)));
}

// The checks here are only the ones that survive rounding: cut ends lie on the sides, the
// parameters stay ordered in [0, 1], and the direction is kept.
void TestClipping::farSegmentsEndOnTheBoxSides_data()
{
    // Ends too far apart for their difference to be a double. Only where the
    // segment crosses the box's sides is known: every cut end must lie on a
    // side, finite, whatever precision the far ends leave.
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("b");
    QTest::newRow("from inside to (1e300, 1e300)") << QPointF(1, 1) << QPointF(1e300, 1e300);
    QTest::newRow("from (-1e300, 2) across to (1e300, 2)") << QPointF(-1e300, 2) << QPointF(1e300, 2);
    QTest::newRow("from (-1e300, -1e300) to (1e300, 1e300)") << QPointF(-1e300, -1e300) << QPointF(1e300, 1e300);
    QTest::newRow("from (1e300, -1e300) to (-1e300, 1e300)") << QPointF(1e300, -1e300) << QPointF(-1e300, 1e300);
    QTest::newRow("from (3, lowest) to (6, largest), nearly upright") << QPointF(3, -kMost) << QPointF(6, kMost);
    QTest::newRow("from (lowest, 5) across to (largest, 5)") << QPointF(-kMost, 5) << QPointF(kMost, 5);
    QTest::newRow("between the largest doubles of both signs") << QPointF(kMost, kMost) << QPointF(-kMost, -kMost);
    QTest::newRow("from inside to the lowest double") << QPointF(4, 6) << QPointF(-kMost, -kMost);
}

void TestClipping::farSegmentsEndOnTheBoxSides()
{
    QFETCH(QPointF, a);
    QFETCH(QPointF, b);
    const auto part = clipping::clipSegment(a, b, kBox);
    QVERIFY(part);
    // The order 0 ≤ t0 ≤ t1 ≤ 1 must hold even when the ends are so far apart that t is rounded,
    // as in the 1e300 row above where t0 becomes 1.
    QVERIFY2(0 <= part->t0 && part->t0 <= part->t1 && part->t1 <= 1,
             qPrintable(QStringLiteral("t %1 … %2").arg(part->t0).arg(part->t1)));
    // An end inside the box is kept as it is, at its own parameter.
    const std::tuple<QPointF, double, QPointF, double> ends[] = {{part->from, part->t0, a, 0.0},
                                                                 {part->to, part->t1, b, 1.0}};
    // Each kept end is paired with its parameter, the input point it came from, and the parameter
    // that point has on the whole segment.
    for (const auto& [end, t, original, tOriginal] : ends) {
        QVERIFY2(clipping::isFinite(end), qPrintable(text(end)));
        if (kBox.contains(original)) {
            // An input end that lies inside the box must come back as itself, at t 0 or 1. It must
            // not be recomputed from the far end.
            QCOMPARE(end, original);
            QCOMPARE(t, tOriginal);
        } else {
            QVERIFY2(onSide(end, kBox), qPrintable(text(end)));
        }
    }
    // Still pointing the way a→b does.
    const double along = clipping::halfDiff(part->to.x(), part->from.x()) * clipping::halfDiff(b.x(), a.x())
                         + clipping::halfDiff(part->to.y(), part->from.y()) * clipping::halfDiff(b.y(), a.y());
    QVERIFY(along >= 0);
}

void TestClipping::polygonsAreCutToTheBox_data()
{
    // The expected outline as its corners; order and repeated corners are
    // free, the enclosed area is not.
    QTest::addColumn<QPolygonF>("polygon");
    QTest::addColumn<QPolygonF>("expected");
    const QPolygonF box{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    QTest::newRow("inside is kept") << QPolygonF{{1, 1}, {9, 1}, {5, 8}} << QPolygonF{{1, 1}, {9, 1}, {5, 8}};
    QTest::newRow("wholly outside leaves nothing") << QPolygonF{{-5, 0}, {-1, 0}, {-3, 5}} << QPolygonF{};
    // The hypotenuse x + y = 15 meets x = 10 at y = 5 and y = 10 at x = 5. That cuts a triangle of
    // area 12.5 off the box, leaving 87.5.
    QTest::newRow("a cut-off corner leaves a pentagon")
        << QPolygonF{{0, 0}, {15, 0}, {0, 15}} << QPolygonF{{0, 0}, {10, 0}, {10, 5}, {5, 10}, {0, 10}};
    QTest::newRow("a square round the box gives the box")
        << QPolygonF{{-5, -5}, {15, -5}, {15, 15}, {-5, 15}} << box;
    QTest::newRow("corners 1e300 away round the box give the box")
        << QPolygonF{{-1e300, -1e300}, {1e300, -1e300}, {0, 1e300}} << box;
    QTest::newRow("a band reaching 1e300 away gives its part of the box")
        << QPolygonF{{-1e300, 2}, {1e300, 2}, {1e300, 1e300}, {-1e300, 1e300}}
        << QPolygonF{{0, 2}, {10, 2}, {10, 10}, {0, 10}};
    QTest::newRow("a diagonal between the largest doubles halves the box")
        << QPolygonF{{-kMost, -kMost}, {kMost, kMost}, {-kMost, kMost}} << QPolygonF{{0, 0}, {10, 10}, {0, 10}};
    // The edge crosses y = 0 at its midpoint x = 5. It is so steep that across the box's height x
    // stays at 5. The third corner lies to the right, so the right half is kept.
    QTest::newRow("a steep edge between the largest doubles halves the box")
        << QPolygonF{{2, -kMost}, {8, kMost}, {kMost, -kMost}} << QPolygonF{{5, 0}, {10, 0}, {10, 10}, {5, 10}};
    QTest::newRow("corners 1e300 away beside the box leave nothing")
        << QPolygonF{{20, -1e300}, {1e300, 0}, {20, 1e300}} << QPolygonF{};
}

void TestClipping::polygonsAreCutToTheBox()
{
    QFETCH(QPolygonF, polygon);
    QFETCH(QPolygonF, expected);
    const QPolygonF clipped = clipping::clipPolygon(polygon, kBox);
    const QString got = text(clipped);
    // Every output point must lie in the box or on its edge, whatever the inputs' range.
    QVERIFY2(std::all_of(clipped.cbegin(), clipped.cend(), [](QPointF p) { return kBox.contains(p); }),
             qPrintable(got));
    QList<QPointF> want = corners(expected);
    QList<QPointF> have = corners(clipped);
    // Matching the counts first, then finding each expected corner, proves the two sets of corners
    // are equal. The area check then catches the right corners joined in the wrong order.
    QCOMPARE(have.size(), want.size());
    for (QPointF p : want)
        QVERIFY2(std::any_of(have.cbegin(), have.cend(), [&](QPointF q) { return near(q, p); }),
                 qPrintable(text(p) + QStringLiteral(" missing from ") + got));
    QVERIFY2(near(area(clipped), area(expected)), qPrintable(got));
}

void TestClipping::polylinesSplitIntoRunsWithTheirOffsets_data()
{
    // Each run's points, and how far along the whole polyline it starts.
    QTest::addColumn<QPolygonF>("line");
    QTest::addColumn<QList<QPolygonF>>("runs");
    QTest::addColumn<QList<double>>("offsets");
    QTest::newRow("inside is one run from 0")
        << QPolygonF{{1, 1}, {5, 1}, {5, 5}} << QList<QPolygonF>{{{1, 1}, {5, 1}, {5, 5}}} << QList<double>{0};
    QTest::newRow("a start outside offsets the run by the part cut off")
        << QPolygonF{{-6, 5}, {4, 5}} << QList<QPolygonF>{{{0, 5}, {4, 5}}} << QList<double>{6};
    // The line goes out at (10,5) after 8, then 4 more to (14,5) makes 12. Down 3 more makes 15.
    // Back along y = 8, it re-enters at x = 10 after 4 more, so the second run starts at 19.
    QTest::newRow("out and back in makes two runs")
        << QPolygonF{{2, 5}, {14, 5}, {14, 8}, {2, 8}} << QList<QPolygonF>{{{2, 5}, {10, 5}}, {{10, 8}, {2, 8}}}
        << QList<double>{0, 19};
    QTest::newRow("touching a side and turning back stays one run")
        << QPolygonF{{5, 5}, {10, 5}, {5, 8}} << QList<QPolygonF>{{{5, 5}, {10, 5}, {5, 8}}} << QList<double>{0};
    // Both long legs are about 1e300 each, so the offset is near 2e300. The 6 and the box-sized
    // pieces are lost to rounding, and the relative tolerance accepts that.
    QTest::newRow("a detour 1e300 away keeps its length in the offset")
        << QPolygonF{{2, 2}, {1e300, 2}, {1e300, 8}, {2, 8}} << QList<QPolygonF>{{{2, 2}, {10, 2}}, {{10, 8}, {2, 8}}}
        << QList<double>{0, 2e300};
    QTest::newRow("wholly outside has no runs")
        << QPolygonF{{-5, 1}, {-1, 1}, {-1, 9}} << QList<QPolygonF>{} << QList<double>{};
    QTest::newRow("a single point has no runs") << QPolygonF{{3, 3}} << QList<QPolygonF>{} << QList<double>{};
}

void TestClipping::polylinesSplitIntoRunsWithTheirOffsets()
{
    QFETCH(QPolygonF, line);
    QFETCH(QList<QPolygonF>, runs);
    QFETCH(QList<double>, offsets);
    const std::vector<clipping::Run> got = clipping::clipPolyline(line, kBox);
    // The counts are compared first, so indexing runs[i] and offsets[i] below stays in range.
    QCOMPARE(got.size(), std::size_t(runs.size()));
    for (std::size_t i = 0; i < got.size(); ++i) {
        const QPolygonF& points = got[i].points;
        QCOMPARE(points.size(), runs[i].size());
        for (qsizetype k = 0; k < points.size(); ++k)
            QVERIFY2(near(points[k], runs[i][k]), qPrintable(QStringLiteral("run %1: ").arg(i) + text(points)));
        QVERIFY2(near(got[i].offset, offsets[i]), qPrintable(QString::number(got[i].offset, 'g', 17)));
    }
}

void TestClipping::distancesToTheBox_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<double>("nearest");
    QTest::addColumn<double>("farthest");
    // From (5,4) the farthest corners are (0,10) and (10,10), both hypot(5, 6) away.
    QTest::newRow("inside is 0 from it") << QPointF(5, 4) << 0.0 << std::hypot(5.0, 6.0);
    // From (-3,5) the nearest point is (0,5), 3 away. The farthest corners are (10,0) and (10,10),
    // both hypot(13, 5) away.
    QTest::newRow("beside a side is straight across") << QPointF(-3, 5) << 3.0 << std::hypot(13.0, 5.0);
    // From (-3,-4) the nearest point is the corner (0,0), at 5. The farthest is (10,10), at
    // hypot(13, 14).
    QTest::newRow("beyond a corner is to the corner") << QPointF(-3, -4) << 5.0 << std::hypot(13.0, 14.0);
    QTest::newRow("1e300 away stays finite") << QPointF(1e300, 5) << 1e300 << 1e300;
}

void TestClipping::distancesToTheBox()
{
    QFETCH(QPointF, point);
    QFETCH(double, nearest);
    QFETCH(double, farthest);
    QVERIFY(near(clipping::nearestDistance(point, kBox), nearest));
    QVERIFY(near(clipping::farthestDistance(point, kBox), farthest));
}

void TestClipping::visibleAnglesOfASweep_data()
{
    // Angles counterclockwise with y down: the box lies at angle 0 from a
    // point to its left and at a quarter turn from a point below it.
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("sweep");
    QTest::addColumn<Ranges>("expected");
    // Seen from (-10, 5), the box spans ±atan(5/10) about angle 0.
    const QPointF left(-10, 5);
    // Taking the angle as atan2(centre.y - p.y, p.x - centre.x), the corners (0,0) and (0,10) seen
    // from (-10,5) lie at +half and -half.
    const double half = std::atan(0.5);
    // From inside, every angle sees the box. The result is exactly [start, start + sweep] = [1,
    // 3].
    QTest::newRow("from inside, the whole sweep") << QPointF(5, 5) << 1.0 << 2.0 << Ranges{{1.0, 3.0}};
    QTest::newRow("from inside, an empty sweep gives nothing") << QPointF(5, 5) << 1.0 << 0.0 << Ranges{};
    // The window [-half, half] straddles angle 0. So within a sweep from 0 to kTurn it shows up as
    // two pieces, in the order listed: first the piece before the full turn, then the one after 0.
    QTest::newRow("a full turn meets a window across angle 0 twice")
        << left << 0.0 << kTurn << Ranges{{kTurn - half, kTurn}, {0.0, half}};
    QTest::newRow("a sweep short of the window gives nothing") << left << 1.0 << 1.0 << Ranges{};
    QTest::newRow("a sweep starting in the window") << left << 0.2 << 1.0 << Ranges{{0.2, half}};
    QTest::newRow("a sweep ending in the window") << left << 4.0 << 2.0 << Ranges{{kTurn - half, 6.0}};
    // The window is given in the sweep's own span, from kTurn + 0.2 to 2·kTurn + 0.2, not reduced
    // to a single turn. The order is the same as in the full-turn row.
    QTest::newRow("a turn from beyond a turn meets the window twice, in its own terms")
        << left << kTurn + 0.2 << kTurn << Ranges{{2 * kTurn - half, 2 * kTurn + 0.2}, {kTurn + 0.2, kTurn + half}};
    // Seen from (20,5), the box lies about the half turn. Its window does not straddle 0, so it
    // stays one piece.
    QTest::newRow("from the right, a window across the half turn is one piece")
        << QPointF(20, 5) << 0.0 << kTurn << Ranges{{std::numbers::pi - half, std::numbers::pi + half}};
    // From (5,30) the outermost corners are (10,10) at atan2(20, 5) and (0,10) at atan2(20, -5).
    // The far corners (10,0) and (0,0) lie between these angles.
    QTest::newRow("from below, the box is a quarter turn up")
        << QPointF(5, 30) << 0.0 << std::numbers::pi << Ranges{{std::atan2(20.0, 5.0), std::atan2(20.0, -5.0)}};
}

void TestClipping::visibleAnglesOfASweep()
{
    QFETCH(QPointF, centre);
    QFETCH(double, start);
    QFETCH(double, sweep);
    QFETCH(Ranges, expected);
    const std::vector<clipping::AngleRange> got = clipping::visibleAngles(centre, start, sweep, kBox);
    // All the ranges received are gathered into one message, so any failure below shows the whole
    // result.
    QString seen;
    for (const clipping::AngleRange& r : got)
        seen += QStringLiteral("[%1, %2] ").arg(r.from, 0, 'g', 17).arg(r.to, 0, 'g', 17);
    QVERIFY2(got.size() == std::size_t(expected.size()), qPrintable(seen));
    for (std::size_t i = 0; i < got.size(); ++i)
        QVERIFY2(near(got[i].from, expected[i].first) && near(got[i].to, expected[i].second), qPrintable(seen));
}

// No QApplication is needed. The .moc include supplies the meta-object code for TestClipping,
// whose Q_OBJECT is declared in this .cpp file.
QTEST_APPLESS_MAIN(TestClipping)
#include "tst_clipping.moc"
