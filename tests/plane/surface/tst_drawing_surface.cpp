// The drawing surface, read back from its image: where user units land,
// pens, sectors, text, clipping of absurd coordinates, crisp lines at
// several device-pixel ratios, the cached-layer composite, and the view.

#include "plane/drawing_surface.h"
#include "plane/field_view.h"

#include <QApplication>
#include <QBitmap>
#include <QFrame>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

using DrawCall = std::function<void(DrawingSurface&)>;
// Lets a Qt Test data column hold a drawing callback, so each row of the absurd-coordinates table
// carries its own calls on a fresh surface.
Q_DECLARE_METATYPE(DrawCall)

namespace {

const QColor kWhite(Qt::white);
// Pen and fill colours differ from black, white and each other, so an exact pixel comparison tells
// which of them painted a spot.
const QColor kInk(255, 64, 64);
const QColor kFill(96, 225, 96);
// NaN and infinity feed the rows that expect a drawing call to leave the image untouched.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// 220 × 220 logical px spanning −1.1…1.1 with y up: 100 px per unit, the
// origin on the pixel edge at (110, 110).
DrawingSurface unitPlane(qreal dpr = 1.0, QColor background = Qt::white)
{
    // The image holds the logical size times dpr in device pixels: 440 × 440 at dpr 2, as the
    // first test checks.
    DrawingSurface s(QSize(220, 220), dpr, background);
    s.Scale(-1.1, 1.1, 1.1, -1.1);
    // Pacing is off on every test surface; the refresh test turns it on itself to see that paced
    // frames count the same.
    s.setPacing(false);
    return s;
}

// The device pixel under a user-unit point.
QColor at(const DrawingSurface& s, double x, double y)
{
    const QPointF d = s.toDevice(x, y);
    // floor picks the pixel whose square holds the point: user (0.001, 0.001) is logical (110.1,
    // 109.9), so pixel (110, 109), just right of and above the origin's edges.
    return s.image().pixelColor(int(std::floor(d.x())), int(std::floor(d.y())));
}

// Angles run counterclockwise from +x in user units; because y is up, that is counterclockwise on
// the screen too.
QPointF polar(double radius, double angle) { return {radius * std::cos(angle), radius * std::sin(angle)}; }

bool blank(const QImage& image, QColor background)
{
    // Exact comparison: any antialiased or partly covered pixel makes the image count as not
    // blank.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                return false;
    return true;
}

// Lengths of the runs of one colour along a device row, from x0 to x1.
QList<int> runsOf(const QImage& image, int row, int x0, int x1, QColor color)
{
    QList<int> runs;
    int length = 0;
    // The range is inclusive at both ends; a row of white, ink, ink, white, ink gives {2, 1}.
    for (int x = x0; x <= x1; ++x) {
        if (image.pixelColor(x, row) == color) {
            ++length;
        } else if (length > 0) {
            runs << length;
            length = 0;
        }
    }
    // A run still open at x1 is kept, so a solid line through the whole range gives one run of x1
    // − x0 + 1.
    if (length > 0)
        runs << length;
    return runs;
}

} // namespace

// Each slot with a _data twin runs once per row of that table, and QFETCH reads the row's columns
// by name.
class TestDrawingSurface : public QObject
{
    Q_OBJECT

private slots:
    void userPointsLandWithYUp_data();
    void userPointsLandWithYUp();
    void solidAndDottedLines_data();
    void solidAndDottedLines();
    void crispLinesCoverWholeDevicePixels_data();
    void crispLinesCoverWholeDevicePixels();
    void sectorsFillBetweenTheirAngles_data();
    void sectorsFillBetweenTheirAngles();
    void textStartsAtTheCurrentPosition_data();
    void textStartsAtTheCurrentPosition();
    void imagePersistsUntilCls();
    void absurdCoordinatesDrawOnlyTheVisiblePart_data();
    void absurdCoordinatesDrawOnlyTheVisiblePart();
    void maskOfALayerComposesLikeDirectDrawing_data();
    void maskOfALayerComposesLikeDirectDrawing();
    void linesInABatchDrawAsOneByOne_data();
    void linesInABatchDrawAsOneByOne();
    void refreshCountsFramesAndRepaintsTheView();
};

void TestDrawingSurface::userPointsLandWithYUp_data()
{
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<QPointF>("user");
    QTest::addColumn<QPointF>("logical");
    QTest::newRow("origin in the middle") << 1.0 << QPointF(0, 0) << QPointF(110, 110);
    // y = 1 lands at 110 − 100 = 10, near the top; logical y grows downward.
    QTest::newRow("positive y is up") << 1.0 << QPointF(0, 1) << QPointF(110, 10);
    QTest::newRow("positive x is right") << 1.0 << QPointF(1, 0) << QPointF(210, 110);
    // x = 110 + (−0.5)·100 = 60 and y = 110 − (−0.75)·100 = 185.
    QTest::newRow("third quadrant lower left") << 1.0 << QPointF(-0.5, -0.75) << QPointF(60, 185);
    // The logical spot stays the same at dpr 2, while the device spot doubles to (120, 370).
    QTest::newRow("same logical spot at dpr 2") << 2.0 << QPointF(-0.5, -0.75) << QPointF(60, 185);
}

void TestDrawingSurface::userPointsLandWithYUp()
{
    QFETCH(qreal, dpr);
    QFETCH(QPointF, user);
    QFETCH(QPointF, logical);
    DrawingSurface s = unitPlane(dpr);
    QCOMPARE(s.image().size(), QSize(220, 220) * dpr);
    QCOMPARE(s.toLogical(user.x(), user.y()), logical);
    QCOMPARE(s.toDevice(user.x(), user.y()), logical * dpr);

    // A small crisp cross at the point inks the device pixel under it.
    s.antialias = false;
    // Both arms are shifted by 0.001 units, 0.1 logical px, so they lie inside a pixel rather than
    // on the origin's pixel edge; each arm is 4 logical px long and uses the default black pen.
    s.Line(user.x() - 0.02, user.y() + 0.001, user.x() + 0.02, user.y() + 0.001);
    s.Line(user.x() + 0.001, user.y() - 0.02, user.x() + 0.001, user.y() + 0.02);
    QCOMPARE(at(s, user.x() + 0.001, user.y() + 0.001), QColor(Qt::black));
    // 0.05 units is 5 logical px diagonally, beyond the 2 px arms, so this pixel must stay
    // background.
    QCOMPARE(at(s, user.x() + 0.05, user.y() + 0.05), kWhite);
}

void TestDrawingSurface::solidAndDottedLines_data()
{
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("style");
    for (qreal dpr : {1.0, 2.0})
        for (int width : {1, 2})
            for (int style : {int(DrawingSurface::Solid), int(DrawingSurface::Dotted)})
                QTest::addRow("%s width %d at dpr %g", style == DrawingSurface::Solid ? "solid" : "dotted", width,
                              dpr)
                    << dpr << width << style;
}

void TestDrawingSurface::solidAndDottedLines()
{
    QFETCH(qreal, dpr);
    QFETCH(int, width);
    QFETCH(int, style);
    DrawingSurface s = unitPlane(dpr);
    s.DrawWidth = width;
    s.DrawStyle = style;
    // Logical y 50.5: a pixel centre, so the middle row is fully covered.
    const double y = 0.595;
    s.Line(-1, y, 1, y, kInk);
    // At dpr 2 the centre is device y 101.0, and floor takes row 101, one of the two rows a 1 px
    // pen covers there.
    const int row = int(std::floor(s.toDevice(0, y).y()));
    // The line spans logical 10…210, so probing 20…200 stays 10 logical px clear of both ends.
    const int x0 = int(20 * dpr);
    const int x1 = int(200 * dpr);

    const QList<int> inked = runsOf(s.image(), row, x0, x1, kInk);
    const QList<int> gaps = runsOf(s.image(), row, x0, x1, kWhite);
    if (style == DrawingSurface::Solid) {
        // A solid pen gives one unbroken run over the inclusive range, 181 pixels at dpr 1.
        QCOMPARE(inked, QList<int>{x1 - x0 + 1});
    } else {
        // For dotted, the exact pattern is not pinned down: only more than ten dots and gaps, each
        // at least two device pixels long.
        QVERIFY2(inked.size() > 10 && gaps.size() > 10, "a dotted line has many dots and gaps");
        QVERIFY2(*std::min_element(inked.begin(), inked.end()) >= 2, "dots of at least two device pixels");
        QVERIFY2(*std::min_element(gaps.begin(), gaps.end()) >= 2, "gaps of at least two device pixels");
    }
    // Nothing beyond the pen's width: DrawWidth is in logical px.
    QCOMPARE(s.image().pixelColor(x0 + 2, row - int(std::ceil(width * dpr / 2)) - 1), kWhite);
}

void TestDrawingSurface::crispLinesCoverWholeDevicePixels_data()
{
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("devicePixels");
    QTest::newRow("1 px at dpr 1 is one row") << 1.0 << 1 << 1;
    QTest::newRow("1 px at dpr 2 is two rows") << 2.0 << 1 << 2;
    QTest::newRow("1 px at dpr 1.5 rounds to two rows") << 1.5 << 1 << 2;
    QTest::newRow("2 px at dpr 1 is two rows") << 1.0 << 2 << 2;
    QTest::newRow("2 px at dpr 2 is four rows") << 2.0 << 2 << 4;
}

void TestDrawingSurface::crispLinesCoverWholeDevicePixels()
{
    QFETCH(qreal, dpr);
    QFETCH(int, width);
    QFETCH(int, devicePixels);
    DrawingSurface s = unitPlane(dpr);
    s.antialias = false;
    s.DrawWidth = width;
    // Off the pixel grid on purpose (logical 72.7 and 72.7).
    s.Line(-1, 0.373, 1, 0.373);
    // The two lines cross at logical (72.7, 72.7); the probes below sit at logical 160 on the
    // other axis, far from that crossing.
    s.Line(-0.373, -1, -0.373, 1);

    const QImage& image = s.image();
    // The column at user x 0.5 crosses the horizontal line; the row at user y −0.5 crosses the
    // vertical one; both are logical 160.
    const int column = int(std::floor(s.toDevice(0.5, 0).x()));
    const int row = int(std::floor(s.toDevice(0, -0.5).y()));
    int horizontal = 0;
    int vertical = 0;
    // The image is square, so one index walks both the column and the row.
    for (int i = 0; i < image.height(); ++i) {
        const QColor across = image.pixelColor(column, i);
        const QColor along = image.pixelColor(i, row);
        QVERIFY2(across == Qt::black || across == Qt::white, "no grey beside a crisp horizontal line");
        QVERIFY2(along == Qt::black || along == Qt::white, "no grey beside a crisp vertical line");
        // Counting black pixels gives the line's thickness in device pixels; with antialiasing
        // off, the 1.5 device px of width 1 at dpr 1.5 must come out as a whole 2.
        horizontal += across == Qt::black;
        vertical += along == Qt::black;
    }
    QCOMPARE(horizontal, devicePixels);
    QCOMPARE(vertical, devicePixels);
}

void TestDrawingSurface::sectorsFillBetweenTheirAngles_data()
{
    // Angles in radians, counterclockwise on the screen; probes at 0.6 of
    // the radius. `inside` must show the fill colour, `outside` the background.
    QTest::addColumn<double>("start");
    // In most rows start and end are negative or −0.0, and the sign is part of the input: the row
    // names tell which signs give fill and which only an arc; probe angles are plain magnitudes.
    QTest::addColumn<double>("end");
    QTest::addColumn<int>("fillStyle");
    QTest::addColumn<QList<double>>("inside");
    QTest::addColumn<QList<double>>("outside");
    const int solid = DrawingSurface::FillSolid;
    QTest::newRow("first quadrant from -0.0 is closed and filled")
        << -0.0 << -1.57 << solid << QList<double>{0.3, 0.785, 1.3} << QList<double>{2.0, 3.14, 4.7, 6.0};
    // From 5.5 counterclockwise to 0.5 passes 2π, so 5.7, 0 and 0.3 are inside while 1.0, 3.0 and
    // 5.2 lie in the rest of the turn.
    QTest::newRow("5.5 to 0.5 wraps through 0")
        << -5.5 << -0.5 << solid << QList<double>{5.7, 0.0, 0.3} << QList<double>{1.0, 3.0, 5.2};
    // Likewise 3 to 1 goes the long way, through π and 0, leaving the span between 1 and 3 empty.
    QTest::newRow("3 to 1 runs through pi and 0, not between")
        << -3.0 << -1.0 << solid << QList<double>{3.5, 4.7, 0.2} << QList<double>{1.5, 2.0, 2.7};
    QTest::newRow("second quadrant only")
        << -1.6 << -3.1 << solid << QList<double>{1.8, 2.4, 2.9} << QList<double>{0.785, 3.9, 5.5};
    // +0.0 and −0.0 compare equal in C++, so only the sign bit tells this row from the first one.
    QTest::newRow("+0.0 start has no radius line, so no fill")
        << 0.0 << -1.57 << solid << QList<double>{} << QList<double>{0.785};
    QTest::newRow("positive angles draw an open arc, no fill")
        << 0.5 << 1.5 << solid << QList<double>{} << QList<double>{1.0};
    QTest::newRow("transparent fill style fills nothing")
        << -0.5 << -1.5 << int(DrawingSurface::FillTransparent) << QList<double>{} << QList<double>{1.0};
    QTest::newRow("equal ends are an empty sector, not a disc")
        << -1.0 << -1.0 << solid << QList<double>{} << QList<double>{0.0, 2.0, 4.0};
    // −2π makes a full turn, so no probe angle lies outside.
    QTest::newRow("a full turn from -0.0 fills the disc")
        << -0.0 << -2 * std::numbers::pi << solid << QList<double>{0.5, 2.0, 4.0, 5.5} << QList<double>{};
}

void TestDrawingSurface::sectorsFillBetweenTheirAngles()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(int, fillStyle);
    QFETCH(QList<double>, inside);
    QFETCH(QList<double>, outside);
    DrawingSurface s = unitPlane();
    s.FillStyle = fillStyle;
    s.FillColor = kFill;
    // Circle takes the centre, radius, outline colour, then start and end angles; the fill comes
    // from FillStyle and FillColor set just before.
    s.Circle(0, 0, 1, kInk, start, end);

    for (double angle : inside) {
        const QPointF p = polar(0.6, angle);
        QVERIFY2(at(s, p.x(), p.y()) == kFill, qPrintable(QStringLiteral("fill at %1 rad").arg(angle)));
        // 1.05 units is beyond the unit radius and its outline yet still inside the image, which
        // ends at 1.1.
        const QPointF beyond = polar(1.05, angle);
        QVERIFY2(at(s, beyond.x(), beyond.y()) == kWhite, qPrintable(QStringLiteral("beyond the radius at %1 rad").arg(angle)));
    }
    for (double angle : outside) {
        const QPointF p = polar(0.6, angle);
        QVERIFY2(at(s, p.x(), p.y()) == kWhite, qPrintable(QStringLiteral("background at %1 rad").arg(angle)));
    }
    // The outline: the rim just past the start angle is inked.
    if (start != end) {
        // abs turns the stored start into the magnitude where the arc begins; 0.05 rad further on
        // lies inside the drawn arc of every row that reaches here, e.g. 5.55 rad for the start
        // −5.5.
        const QPointF rim = polar(1.0, std::abs(start) + 0.05);
        QVERIFY(at(s, rim.x(), rim.y()) != kWhite);
    }
}

void TestDrawingSurface::textStartsAtTheCurrentPosition_data()
{
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("dpr 1") << 1.0;
    QTest::newRow("dpr 2") << 2.0;
}

void TestDrawingSurface::textStartsAtTheCurrentPosition()
{
    QFETCH(qreal, dpr);
    DrawingSurface s = unitPlane(dpr);
    QCOMPARE(s.Font.pointSizeF(), 9.75);
    QVERIFY(s.Font.bold());
    s.CurrentX = -0.3;
    s.CurrentY = 0.2;
    s.Print(QStringLiteral("Wz"));
    // Print leaves the current position where it was.
    QCOMPARE(s.CurrentX, -0.3);
    QCOMPARE(s.CurrentY, 0.2);

    // Logical px from the current position (x right, y down): ink to the
    // lower right, none to the upper left, and some of it in ForeColor.
    const QPointF origin = s.toLogical(-0.3, 0.2);
    // Counts non-background pixels in a box of logical offsets from the current position and keeps
    // the darkest grey seen; it samples one device pixel per logical pixel, truncating (origin +
    // offset) times dpr.
    auto inkIn = [&](int dx0, int dx1, int dy0, int dy1) {
        int ink = 0;
        int darkest = 255;
        for (int dy = dy0; dy <= dy1; ++dy)
            for (int dx = dx0; dx <= dx1; ++dx) {
                const QPointF p = (origin + QPointF(dx, dy)) * dpr;
                const QColor c = s.image().pixelColor(int(p.x()), int(p.y()));
                ink += c != kWhite;
                darkest = std::min(darkest, qGray(c.rgb()));
            }
        return std::pair{ink, darkest};
    };
    // A 21 × 21 logical px box below and right of the position must hold more than ten sampled ink
    // pixels.
    const auto [lowerRight, darkest] = inkIn(0, 20, 0, 20);
    QVERIFY(lowerRight > 10);
    QVERIFY2(darkest < 40, "text is in the black foreground color");
    // Columns left of the position and rows above it hold no ink, so the text's ink begins at the
    // position.
    QCOMPARE(inkIn(-20, -1, -20, 20).first, 0);
    QCOMPARE(inkIn(-20, 20, -20, -1).first, 0);
}

void TestDrawingSurface::imagePersistsUntilCls()
{
    // A transparent background, as the cached axes layer uses, clears to
    // fully transparent pixels; white stays white.
    for (QColor background : {QColor(Qt::white), QColor(Qt::transparent)}) {
        // Runs once on white and once on a transparent background.
        DrawingSurface s = unitPlane(1.0, background);
        QVERIFY(blank(s.image(), background));
        s.DrawWidth = 2;
        // y 0.005 is logical 109.5, a pixel centre, so the 2 px pen fully covers row 109, which is
        // probed below.
        s.Line(-1, 0.005, 1, 0.005, kInk);
        // Refresh, a mask fill, and a change of scale and back must all leave the line in the
        // image; only Cls clears it.
        s.Refresh();
        // The mask comes from a fresh transparent surface, so it selects no pixel and the fill
        // adds nothing.
        s.fillMask(QBitmap::fromImage(unitPlane(1.0, Qt::transparent).image().createAlphaMask()), kInk);
        s.Scale(0, 0, 1, 1);
        // The probe maps through the current scale, so the original one is restored before
        // reading.
        s.Scale(-1.1, 1.1, 1.1, -1.1);
        QCOMPARE(at(s, 0.5, 0.005), kInk);
        s.Cls();
        QVERIFY(blank(s.image(), background));
        // pixel() is 0 only when alpha, red, green and blue are all zero, so the cleared image is
        // transparent black.
        if (background.alpha() == 0)
            QCOMPARE(s.image().pixel(5, 5), 0u);
    }
}

void TestDrawingSurface::absurdCoordinatesDrawOnlyTheVisiblePart_data()
{
    // User points probed after drawing: `inked` must not be background,
    // `clean` must be. An empty `inked` means the image stays blank.
    QTest::addColumn<DrawCall>("draw");
    QTest::addColumn<QList<QPointF>>("inked");
    QTest::addColumn<QList<QPointF>>("clean");
    const QList<QPointF> nothing;
    // Probes lie on the diagonal at pixel centres: 0.305 is logical (140.5, 79.5), and 1.095 is
    // logical (219.5, 0.5), the image's top-right pixel.
    QTest::newRow("line to 1e300 draws the visible diagonal")
        << DrawCall([](DrawingSurface& s) { s.Line(0, 0, 1e300, 1e300); })
        << QList<QPointF>{{0.305, 0.305}, {0.905, 0.905}, {1.095, 1.095}}
        << QList<QPointF>{{-0.3, -0.3}, {0.5, 0.2}};
    // y 0.505 is logical row 59.5; ±1.05 is logical x 5 and 215, near both side edges.
    QTest::newRow("line across from -1e300 to 1e300")
        << DrawCall([](DrawingSurface& s) { s.Line(-1e300, 0.505, 1e300, 0.505); })
        << QList<QPointF>{{-1.05, 0.505}, {0, 0.505}, {1.05, 0.505}} << QList<QPointF>{{0, 0}};
    // The far end is the largest finite double, which becomes infinity when multiplied by the 100
    // px scale; the visible part must still be drawn.
    QTest::newRow("line to the largest double")
        << DrawCall([](DrawingSurface& s) {
               const double most = std::numeric_limits<double>::max();
               s.Line(0, 0, -most, -most);
           })
        << QList<QPointF>{{-0.495, -0.495}, {-1.005, -1.005}} << QList<QPointF>{{0.5, 0.5}, {0.5, -0.5}};
    // With no inked probe and one clean probe, the image is not checked for blankness: the row
    // requires that the dotted call returns and that (−0.5, −0.5), off the line, stays clean.
    QTest::newRow("dotted line to 1e300 returns")
        << DrawCall([](DrawingSurface& s) {
               s.DrawStyle = DrawingSurface::Dotted;
               s.Line(1e300, 1e300, 0, 0);
           })
        << QList<QPointF>{} << QList<QPointF>{{-0.5, -0.5}};
    // Both ends have y ≥ 3, above the view's top at 1.1.
    QTest::newRow("line wholly outside draws nothing")
        << DrawCall([](DrawingSurface& s) { s.Line(5, 5, 1e300, 3); }) << nothing << nothing;
    QTest::newRow("line to NaN draws nothing")
        << DrawCall([](DrawingSurface& s) { s.Line(0, 0, kNaN, 1); }) << nothing << nothing;
    QTest::newRow("line to infinity draws nothing")
        << DrawCall([](DrawingSurface& s) { s.Line(0, 0, kInf, 0); }) << nothing << nothing;
    QTest::newRow("circle of NaN radius draws nothing")
        << DrawCall([](DrawingSurface& s) { s.Circle(0, 0, kNaN, kInk, -0.0, -1.0); }) << nothing << nothing;
    QTest::newRow("circle with NaN angle draws nothing")
        << DrawCall([](DrawingSurface& s) { s.Circle(0, 0, 0.5, kInk, -0.0, kNaN); }) << nothing << nothing;
    QTest::newRow("circle of radius 0 draws nothing")
        << DrawCall([](DrawingSurface& s) { s.Circle(0, 0, 0, kInk, -0.0, -1.0); }) << nothing << nothing;
    QTest::newRow("circle far away draws nothing")
        << DrawCall([](DrawingSurface& s) { s.Circle(1e300, 0, 1, kInk, -0.0, -1.0); }) << nothing << nothing;
    // The arc runs about 1e300 units from the centre, so none of it crosses the image even though
    // the view lies inside the circle.
    QTest::newRow("huge circle round the view shows no arc")
        << DrawCall([](DrawingSurface& s) { s.Circle(0, 0, 1e300, kInk, 0.0, 6.0); }) << nothing << nothing;
    // With −0.0 and −1.57 the sector is the first quadrant; its fill must reach (0.02, 1.0), just
    // right of the y axis, while the second and fourth quadrants stay clean.
    QTest::newRow("huge filled sector fills its wedge of the view")
        << DrawCall([](DrawingSurface& s) {
               s.FillStyle = DrawingSurface::FillSolid;
               s.FillColor = kFill;
               s.Circle(0, 0, 1e300, kInk, -0.0, -1.57);
           })
        << QList<QPointF>{{0.5, 0.5}, {1.05, 1.05}, {0.02, 1.0}} << QList<QPointF>{{-0.5, 0.5}, {0.5, -0.5}};
    // This circle passes through the origin with its centre far to the right, so in view it is
    // nearly the y axis: at y = 1 it lies about 5e−13 units right of x = 0. The probes at x =
    // 0.001, logical 110.1, hit the column just right of the origin.
    QTest::newRow("huge circle through the view draws its visible arc")
        << DrawCall([](DrawingSurface& s) { s.Circle(1e12, 0, 1e12, kInk, 0.0, 6.28); })
        << QList<QPointF>{{0.001, 0.5}, {0.001, -1.0}} << QList<QPointF>{{0.3, 0.5}, {-0.3, 0.5}};
}

void TestDrawingSurface::absurdCoordinatesDrawOnlyTheVisiblePart()
{
    QFETCH(DrawCall, draw);
    QFETCH(QList<QPointF>, inked);
    QFETCH(QList<QPointF>, clean);
    DrawingSurface s = unitPlane();
    draw(s);
    // Rows with both lists empty require the whole image to stay background.
    if (inked.isEmpty() && clean.isEmpty())
        QVERIFY(blank(s.image(), kWhite));
    for (QPointF p : inked)
        QVERIFY2(at(s, p.x(), p.y()) != kWhite, qPrintable(QStringLiteral("ink at %1, %2").arg(p.x()).arg(p.y())));
    for (QPointF p : clean)
        QVERIFY2(at(s, p.x(), p.y()) == kWhite, qPrintable(QStringLiteral("clean at %1, %2").arg(p.x()).arg(p.y())));
}

void TestDrawingSurface::maskOfALayerComposesLikeDirectDrawing_data()
{
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("dpr 1") << 1.0;
    QTest::newRow("dpr 1.5") << 1.5;
    QTest::newRow("dpr 2") << 2.0;
}

void TestDrawingSurface::maskOfALayerComposesLikeDirectDrawing()
{
    QFETCH(qreal, dpr);
    // Axes and ticks as the plane draws them, crisp and in black.
    auto axes = [](DrawingSurface& s) {
        // Crisp axes make every layer pixel either fully inked or fully transparent, so the
        // one-bit alpha mask below can describe the layer exactly.
        s.antialias = false;
        s.Line(-1.05, 0, 1.05, 0);
        s.Line(0, 1.05, 0, -1.05);
        // Ticks every 0.1 units from −1 to 1, each 2 logical px long across its axis.
        for (int k = -10; k <= 10; ++k) {
            s.Line(k / 10.0, -0.01, k / 10.0, 0.01);
            s.Line(-0.01, k / 10.0, 0.01, k / 10.0);
        }
    };
    auto picture = [](DrawingSurface& s) {
        s.DrawWidth = 2;
        s.Line(0, 0, 0.7, 0.4, kInk);
        // Restores width 1 so that the axes drawn next on the same surface match the layer's 1 px
        // axes.
        s.DrawWidth = 1;
    };
    DrawingSurface direct = unitPlane(dpr);
    // Picture first, axes over it: the same stacking the mask fill gives in the composed surface.
    picture(direct);
    axes(direct);

    DrawingSurface layer = unitPlane(dpr, Qt::transparent);
    axes(layer);
    DrawingSurface composed = unitPlane(dpr);
    picture(composed);
    // fillMask paints black through the layer's alpha mask onto the picture already drawn.
    composed.fillMask(QBitmap::fromImage(layer.image().createAlphaMask()), Qt::black);

    QCOMPARE(composed.image(), direct.image());
    // Away from the axes the layer keeps transparent black.
    QCOMPARE(layer.image().pixel(3, 3), 0u);
}

void TestDrawingSurface::linesInABatchDrawAsOneByOne_data()
{
    maskOfALayerComposesLikeDirectDrawing_data();
}

void TestDrawingSurface::linesInABatchDrawAsOneByOne()
{
    QFETCH(qreal, dpr);
    // Antialiased and crisp, dotted and solid, thin and wide in turn: each
    // line keeps its own pen and antialiasing though the painter is shared.
    auto lines = [](DrawingSurface& s) {
        for (int k = 0; k < 8; ++k) {
            // Over k = 0…7, antialiasing and colour alternate with parity, k = 0, 3 and 6 are
            // dotted, and width cycles through 1, 2, 3; so each line differs from the one before
            // in at least its antialiasing.
            s.antialias = k % 2 == 0;
            s.DrawStyle = k % 3 == 0 ? DrawingSurface::Dotted : DrawingSurface::Solid;
            s.DrawWidth = 1 + k % 3;
            // Each line runs from y −0.8 to 0.9, its lower end moving right by 0.2 units per step
            // and its upper end by 0.3, so the slopes differ.
            s.Line(-0.9 + k * 0.2, -0.8, 0.3 * k - 0.9, 0.9, k % 2 == 1 ? kInk : QColor(Qt::black));
        }
    };
    DrawingSurface oneByOne = unitPlane(dpr);
    lines(oneByOne);
    DrawingSurface batched = unitPlane(dpr);
    {
        // Both batches are alive while all eight lines are drawn and end at the closing brace,
        // before either image is read.
        const DrawingSurface::Batch batch(batched);
        const DrawingSurface::Batch inner(batched); // an inner one adds nothing
        lines(batched);
    }
    // Guards against a trivial match: the one-by-one image must differ from a fresh surface.
    QVERIFY(oneByOne.image() != unitPlane(dpr).image());
    QCOMPARE(batched.image(), oneByOne.image());
}

// Counts its paints so that a test can see whether one happened yet, and
// notes the area each one covered.
class CountingView : public FieldView
{
public:
    using FieldView::FieldView;
    // Grows with each paint event, whether it came from a scheduled update or from a Refresh.
    int paints = 0;
    QRegion painted; // since the test last cleared it

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        // Accumulates the region each event repainted, so a test can see whether the frame was
        // included.
        painted += event->region();
        // The base class still paints, so the window shows the real image.
        FieldView::paintEvent(event);
    }
};

void TestDrawingSurface::refreshCountsFramesAndRepaintsTheView()
{
    DrawingSurface s = unitPlane();
    // The view is built on the surface and then attached with setView, so drawing on the surface
    // reaches this view.
    CountingView view(s);
    s.setView(&view);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The view asks for the image's logical size plus its frame width on every side.
    QCOMPARE(view.sizeHint(), QSize(220, 220) + 2 * QSize(view.frameWidth(), view.frameWidth()));

    // Drawing schedules a paint; Refresh paints before it returns. Either
    // repaints the image alone, never the frame around it.
    QCoreApplication::processEvents();
    int before = view.paints;
    view.painted = QRegion();
    s.Line(-1, 0.005, 1, 0.005, kInk);
    // Drawing alone paints nothing synchronously; the paint comes later from the event loop, which
    // QTRY_VERIFY spins until it arrives.
    QCOMPARE(view.paints, before);
    QTRY_VERIFY(view.paints > before);
    // Only the contents rectangle, inside the frame, was repainted.
    QCOMPARE(view.painted, QRegion(view.contentsRect()));

    s.resetRefreshCount();
    before = view.paints;
    view.painted = QRegion();
    for (int frame = 0; frame < 3; ++frame)
        s.Refresh();
    // Each Refresh is one paint before it returns: three calls, three paints, with no wait on the
    // event loop.
    QCOMPARE(view.paints, before + 3);
    QCOMPARE(s.refreshCount(), 3);
    QCOMPARE(view.painted, QRegion(view.contentsRect()));

    // Paced frames count the same; how long they take is for the benchmarks.
    s.setPacing(true);
    QVERIFY(s.pacing());
    s.Refresh();
    s.Refresh();
    // Three earlier frames plus two paced ones make five.
    QCOMPARE(s.refreshCount(), 5);

    // The view shows the image at its contents' top-left corner, and what
    // is on the screen keeps the frame the first paint drew around it.
    const QImage drawn = view.grab().toImage();
    // grab() renders the widget again, while the screen grab shows what the earlier paints left;
    // converting to the same format lets the two compare pixel for pixel.
    const QImage onScreen = view.screen()->grabWindow(view.winId()).toImage().convertToFormat(drawn.format());
    QCOMPARE(onScreen, drawn);
    // A plain QFrame with the same style, line width and size is the reference for how the frame
    // around the contents looks.
    QFrame frame;
    frame.setFrameStyle(view.frameStyle());
    frame.setLineWidth(view.lineWidth());
    frame.resize(view.size());
    const QImage plainFrame = frame.grab().toImage();
    const QPoint corner(view.width() - 1, view.height() - 1);
    // Two opposite corners of the window are frame pixels, so they must match the reference frame.
    QCOMPARE(onScreen.pixelColor(0, 0), plainFrame.pixelColor(0, 0));
    QCOMPARE(onScreen.pixelColor(corner), plainFrame.pixelColor(corner));
    const QPoint inside = view.contentsRect().topLeft();
    // User (0.5, 0.005) is logical (160, 109.5), truncated to pixel (160, 109) of the contents.
    const QPointF line = s.toLogical(0.5, 0.005);
    QCOMPARE(drawn.pixelColor(inside + QPoint(int(line.x()), int(line.y()))), kInk);
    // Five logical px in from the contents' corner is background, far from the line.
    QCOMPARE(drawn.pixelColor(inside + QPoint(5, 5)), kWhite);

    // Detaches the view before the function ends; the view, declared after the surface, is
    // destroyed first.
    s.setView(nullptr);
}

QTEST_MAIN(TestDrawingSurface)
#include "tst_drawing_surface.moc"
