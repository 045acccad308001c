// The plane's drawing read back from its real image: scale, axes and ticks,
// segments, names, sectors, and the cached axes layer against drawing every
// tick.

#include "plane/drawing_surface.h"
#include "plane/plane.h"
#include "tests/plane/drawing/plane_probe.h"
#include "tests/support/pixel_probes.h"

#include <QtTest>

#include <cmath>

namespace {

constexpr double kFullTurn = 2 * PI_APPROX;

// Centres (device pixels) of the runs of dark pixels along a device row or
// column: one run per tick crossing it.
QList<double> darkRuns(const QImage& img, int index, bool alongRow)
{
    QList<double> centres;
    int runStart = -1;
    const int len = alongRow ? img.width() : img.height();
    for (int i = 0; i <= len; ++i) {
        const bool dark = i < len && isDark(alongRow ? img.pixel(i, index) : img.pixel(index, i));
        if (dark && runStart < 0)
            runStart = i;
        if (!dark && runStart >= 0) {
            centres.append((runStart + i) / 2.0);
            runStart = -1;
        }
    }
    return centres;
}

// Ticks across the horizontal axis, found on the device row half a tick
// above the axis, and across the vertical axis on the column half a tick to
// the right of it.
QPair<QList<double>, QList<double>> ticks(const TestPlane& p)
{
    const double halfTick = p.plane.FieldSize / 200;
    const QPoint probe = p.pixel(halfTick, halfTick);
    return {darkRuns(p.surface.image(), probe.y(), true), darkRuns(p.surface.image(), probe.x(), false)};
}

QPair<int, int> tickCounts(const TestPlane& p)
{
    const auto t = ticks(p);
    return {int(t.first.size()), int(t.second.size())};
}

bool anyDark(const QImage& img, QRect area)
{
    area &= img.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isDark(img.pixel(x, y)))
                return true;
    return false;
}

// The device area where a name printed at `corner` (its top-left corner,
// user units) lands: generous for the 9.75 pt bold font, a little above and
// to the left for the font's bearings.
QRect labelArea(const TestPlane& p, QPointF corner)
{
    const QPoint c = p.pixel(corner.x(), corner.y());
    const int dpr = int(p.surface.devicePixelRatio());
    return QRect(c - QPoint(3, 3) * dpr, QSize(50, 24) * dpr);
}

} // namespace

class TestPlaneDrawing : public QObject
{
    Q_OBJECT

private slots:
    void startUpShowsTenUnitsEachWay();
    void setFieldScale_data();
    void setFieldScale();
    void setFieldScaleKeepsWhatWasDrawn();
    void segmentsInTheirColorsUnderTheAxes();
    void resultNames_data();
    void resultNames();
    void putLabelStartsJustBeyondTheTip_data();
    void putLabelStartsJustBeyondTheTip();
    void drawSectorFillsItsFoldedRange_data();
    void drawSectorFillsItsFoldedRange();
    void axesEqualEveryTick_data();
    void axesEqualEveryTick();
};

void TestPlaneDrawing::startUpShowsTenUnitsEachWay()
{
    TestPlane p;
    QCOMPARE(p.plane.FieldSize, 10.0);
    QVERIFY(qFuzzyCompare(p.surface.ScaleLeft(), -11.0));
    QVERIFY(qFuzzyCompare(p.surface.ScaleTop(), 11.0));
    QVERIFY(qFuzzyCompare(p.surface.ScaleWidth(), 22.0));
    QVERIFY(qFuzzyCompare(p.surface.ScaleHeight(), -22.0));

    // The axes end at ±10.5 (a quarter unit is about 5 pixels).
    for (double end : {-10.5, 10.5}) {
        QVERIFY2(isDark(p.at(end * 0.98, 0)), "horizontal axis short of its end");
        QVERIFY2(!isDark(p.at(end * 1.025, 0)), "horizontal axis beyond its end");
        QVERIFY2(isDark(p.at(0, end * 0.98)), "vertical axis short of its end");
        QVERIFY2(!isDark(p.at(0, end * 1.025)), "vertical axis beyond its end");
    }

    // 21 ticks each way, at the whole numbers, 0.2 units long.
    const auto [across, up] = ticks(p);
    QCOMPARE(across.size(), 21);
    QCOMPARE(up.size(), 21);
    for (int k = -10; k <= 10; ++k) {
        QVERIFY2(std::abs(across[k + 10] - p.surface.toDevice(k, 0).x()) <= 1.5, qPrintable(QString::number(k)));
        QVERIFY2(std::abs(up[10 - k] - p.surface.toDevice(0, k).y()) <= 1.5, qPrintable(QString::number(k)));
    }
    QVERIFY(!isDark(p.at(3, 0.25)));
    QVERIFY(!isDark(p.at(0.25, 3)));
    QCOMPARE(p.surface.DrawWidth, 1);
}

void TestPlaneDrawing::setFieldScale_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("fieldSize");

    QTest::newRow("5 gives 11 ticks") << "5" << 5.0;
    QTest::newRow("2.5 rounds to even 2") << "2.5" << 2.0;
    QTest::newRow("3.5 rounds to even 4") << "3.5" << 4.0;
    QTest::newRow("largest 16-bit size") << "32767" << 32767.0;
    QTest::newRow("0 keeps the size") << "0" << 10.0;
    QTest::newRow("0.4 rounds to 0, keeps") << "0.4" << 10.0;
    QTest::newRow("-3 keeps the size") << "-3" << 10.0;
    QTest::newRow("abc keeps the size") << "abc" << 10.0;
    QTest::newRow("empty keeps the size") << "" << 10.0;
    QTest::newRow("99999 beyond 16 bits keeps the size") << "99999" << 10.0;
    QTest::newRow("-99999 beyond 16 bits keeps the size") << "-99999" << 10.0;
}

void TestPlaneDrawing::setFieldScale()
{
    QFETCH(QString, text);
    QFETCH(double, fieldSize);

    TestPlane p;
    p.surface.Cls();
    SetFieldScale(p.plane, text);
    QCOMPARE(p.plane.FieldSize, fieldSize);
    QVERIFY(qFuzzyCompare(p.surface.ScaleWidth(), 2.2 * fieldSize));
    QVERIFY(qFuzzyCompare(p.surface.ScaleTop(), 1.1 * fieldSize));
    if (fieldSize < 50) { // beyond that the ticks merge into a bar
        const int ticks = 2 * int(fieldSize) + 1;
        QCOMPARE(tickCounts(p), qMakePair(ticks, ticks));
    }
}

void TestPlaneDrawing::setFieldScaleKeepsWhatWasDrawn()
{
    TestPlane p;
    DrawParameters(p.plane, 6, 3, -4, 5);
    SetFieldScale(p.plane, "20"); // z's segment now lies elsewhere, the old pixels stay
    QVERIFY(p.colorNear(6, 3, p.plane.palette.ColorZ));
}

void TestPlaneDrawing::segmentsInTheirColorsUnderTheAxes()
{
    TestPlane p;
    const Palette& c = p.plane.palette;
    p.surface.DrawWidth = 5;
    DrawResult(p.plane, 6, 3, -4, 5, 2, 8, 0);
    QVERIFY(p.colorNear(3, 1.5, c.ColorZ));
    QVERIFY(p.colorNear(-2, 2.5, c.ColorW));
    QVERIFY(p.colorNear(1, 4, c.ColorResult));
    QCOMPARE(p.surface.DrawWidth, 1);

    // Segments along the axes: the wider segment shows at the sides of the
    // axis, the axis itself stays black over it.
    DrawParameters(p.plane, 8.3, 0, 0, -7.3);
    QVERIFY(isDark(p.at(4.5, 0)));
    QVERIFY(p.tintNear(4.5, 0, c.ColorZ));
    QVERIFY(isDark(p.at(0, -4.5)));
    QVERIFY(p.tintNear(0, -4.5, c.ColorW));
    QCOMPARE(p.surface.DrawWidth, 1);
    // DrawParameters clears: the earlier result is gone.
    QVERIFY(!p.colorNear(1, 4, c.ColorResult, 2));
}

void TestPlaneDrawing::resultNames_data()
{
    QTest::addColumn<int>("operater");
    QTest::addColumn<QString>("name");

    QTest::newRow("0 is z+w") << 0 << "z+w";
    QTest::newRow("1 is z-w") << 1 << "z-w";
    QTest::newRow("2 is z, half-width middle dot, w") << 2 << QStringLiteral("z\uFF65w");
    QTest::newRow("3 is z/w") << 3 << "z/w";
    QTest::newRow("4 has no name") << 4 << "";
    QTest::newRow("-1 has no name") << -1 << "";
}

void TestPlaneDrawing::resultNames()
{
    QFETCH(int, operater);
    QFETCH(QString, name);

    // The result's name, beyond the tip of (4, 5) at FieldSize 10, clear of
    // the axes and of the other names.
    const double gap = 0.73333335;
    const double d = std::sqrt(41.0) + gap;
    const QPointF corner(d * 4 / std::sqrt(41.0), d * 5 / std::sqrt(41.0));

    TestPlane drawn;
    drawn.surface.Cls();
    DrawResult(drawn.plane, -6, -2, 7, -3, 4, 5, OperatorCode(operater));

    TestPlane expected;
    expected.surface.Cls();
    PutLabel(expected.plane, 4, 5, name);

    const QRect area = labelArea(drawn, corner);
    QCOMPARE(drawn.surface.image().copy(area), expected.surface.image().copy(area));
    QCOMPARE(anyDark(drawn.surface.image(), area), !name.isEmpty());
    // The operands are named too.
    QVERIFY(anyDark(drawn.surface.image(), labelArea(drawn, {-6.7, -2.2})));
    QVERIFY(anyDark(drawn.surface.image(), labelArea(drawn, {7.7, -3.3})));
}

void TestPlaneDrawing::putLabelStartsJustBeyondTheTip_data()
{
    QTest::addColumn<QString>("fieldSize");
    QTest::addColumn<QPointF>("vector");
    QTest::addColumn<QPointF>("corner");
    QTest::addColumn<double>("tolerance");

    // The gap is ScaleWidth/30 in single precision: 0.73333335 at size 10,
    // 1.6e-8 more than 22/30; the angle is GetArg's, with the truncated pi.
    const double d = 5.7333333492279053;
    QTest::newRow("(0, 5) at size 10") << "10" << QPointF(0, 5)
                                       << QPointF(d * std::cos(PI_APPROX / 2), d * std::sin(PI_APPROX / 2)) << 1e-12;
    QTest::newRow("zero vector on the positive real axis")
        << "10" << QPointF(0, 0) << QPointF(0.7333333492279053, 0) << 1e-12;
    QTest::newRow("(300, 0) at size 1000") << "1000" << QPointF(300, 0) << QPointF(373.33333587646484, 0) << 1e-12;
    QTest::newRow("(-3, -4) on its own ray") << "10" << QPointF(-3, -4) << QPointF(-0.6 * d, -0.8 * d) << 1e-5;
}

void TestPlaneDrawing::putLabelStartsJustBeyondTheTip()
{
    QFETCH(QString, fieldSize);
    QFETCH(QPointF, vector);
    QFETCH(QPointF, corner);
    QFETCH(double, tolerance);

    TestPlane p(fieldSize);
    p.surface.Cls();
    PutLabel(p.plane, vector.x(), vector.y(), "w");
    // Printing leaves the current position where the name starts.
    QVERIFY2(std::abs(p.surface.CurrentX - corner.x()) <= tolerance, qPrintable(QString::number(p.surface.CurrentX, 'g', 17)));
    QVERIFY2(std::abs(p.surface.CurrentY - corner.y()) <= tolerance, qPrintable(QString::number(p.surface.CurrentY, 'g', 17)));
    // The name's ink starts within a few pixels right of and below that
    // corner, never above or left of it.
    const QImage& img = p.surface.image();
    const QPoint c = p.pixel(corner.x(), corner.y());
    QVERIFY(anyDark(img, QRect(c, QSize(20, 20))));
    QVERIFY(!anyDark(img, QRect(0, 0, img.width(), c.y() - 1)));
    QVERIFY(!anyDark(img, QRect(0, 0, c.x() - 1, img.height())));
    QVERIFY(!anyDark(img, QRect(c.x() + 20, 0, img.width(), img.height())));
}

void TestPlaneDrawing::drawSectorFillsItsFoldedRange_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("sweep");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");

    QTest::newRow("3 sweep 1 fills 3..4") << 3.0 << 1.0 << 3.0 << 4.0;
    QTest::newRow("3 sweep -1 fills 2..3") << 3.0 << -1.0 << 2.0 << 3.0;
    QTest::newRow("-1 sweep 0.5 folds up a turn") << -1.0 << 0.5 << kFullTurn - 1 << kFullTurn - 0.5;
    QTest::newRow("end past a turn folds across 0") << 6.0 << 0.5 << 6.0 << 6.5 - kFullTurn;
    QTest::newRow("start past a turn folds back") << 7.0 << 0.5 << 7.0 - kFullTurn << 7.5 - kFullTurn;
    QTest::newRow("negative sweep across 0") << 0.3 << -0.6 << kFullTurn - 0.3 << 0.3;
}

void TestPlaneDrawing::drawSectorFillsItsFoldedRange()
{
    QFETCH(double, start);
    QFETCH(double, sweep);
    QFETCH(double, from);
    QFETCH(double, to);

    TestPlane p;
    p.surface.Cls();
    const QColor fill = p.plane.palette.ColorTurnFill;
    DrawSector(p.plane, 8, start, sweep, fill);
    QCOMPARE(p.surface.DrawWidth, 1);
    QCOMPARE(p.surface.FillStyle, int(DrawingSurface::FillTransparent));

    auto filled = [&](double radius, double angle) {
        return p.at(radius * std::cos(angle), radius * std::sin(angle)) == fill.rgb();
    };
    double span = to - from; // counterclockwise from `from`
    if (span < 0)
        span += kFullTurn;
    const double mid = from + span / 2;
    QVERIFY2(filled(4, mid), "middle of the sector");
    QVERIFY2(filled(2, from + 0.15) && filled(6, to - 0.08), "near both edges, inside");
    QVERIFY2(!filled(4, from - 0.08), "just before the start");
    QVERIFY2(!filled(4, to + 0.08), "just after the end");
    QVERIFY2(!filled(4, mid + kFullTurn / 2), "opposite side");
    QVERIFY2(!filled(8.6, mid), "beyond the radius");
}

void TestPlaneDrawing::axesEqualEveryTick_data()
{
    QTest::addColumn<QString>("fieldSize");
    QTest::addColumn<qreal>("firstDpr");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<bool>("animated"); // the axes come from the cached layer

    // Before the first animation the axes are drawn straight on, repeated
    // ticks skipped.
    QTest::newRow("first picture, 10") << "10" << 1.0 << 1.0 << false;
    QTest::newRow("first picture, 2000, ticks share columns") << "2000" << 1.0 << 1.0 << false;
    QTest::newRow("first picture, 32767") << "32767" << 1.0 << 1.0 << false;
    QTest::newRow("first picture, 700 at dpr 2") << "700" << 2.0 << 2.0 << false;
    QTest::newRow("first picture, 333 at dpr 1.5") << "333" << 1.5 << 1.5 << false;
    // The layer, rebuilt for the size and geometry compared.
    QTest::newRow("layer, 10, ticks apart") << "10" << 1.0 << 1.0 << true;
    QTest::newRow("layer, 2000, ticks share columns") << "2000" << 1.0 << 1.0 << true;
    QTest::newRow("layer, 32767, the largest") << "32767" << 1.0 << 1.0 << true;
    QTest::newRow("layer, 10 at dpr 2") << "10" << 2.0 << 2.0 << true;
    QTest::newRow("layer, 2000 at dpr 2") << "2000" << 2.0 << 2.0 << true;
    QTest::newRow("layer, 700 at dpr 2, some columns shared") << "700" << 2.0 << 2.0 << true;
    QTest::newRow("layer, 333 at dpr 1.5") << "333" << 1.5 << 1.5 << true;
    QTest::newRow("layer, 333 after moving to dpr 2") << "333" << 1.0 << 2.0 << true;
    QTest::newRow("layer, 333 after moving to dpr 1") << "333" << 2.0 << 1.0 << true;
}

void TestPlaneDrawing::axesEqualEveryTick()
{
    QFETCH(QString, fieldSize);
    QFETCH(qreal, firstDpr);
    QFETCH(qreal, dpr);
    QFETCH(bool, animated);

    // The plane has drawn another size first, so a layer compared is a
    // rebuilt one.
    TestPlane shown("7", firstDpr);
    if (animated)
        keepAxesLayer(shown.plane);
    if (dpr != firstDpr)
        SetFieldScale(shown.plane, fieldSize);
    shown.surface.resize(FieldView::kImageSize, dpr);
    SetFieldScale(shown.plane, fieldSize);
    // No layer is spent on a plane that has not animated.
    QCOMPARE(shown.plane.axesCache.layer.isNull(), !animated);
    QCOMPARE(shown.surface.antialias, true);

    TestPlane direct(fieldSize, dpr);
    direct.surface.Cls();
    direct.surface.antialias = false;
    drawAxesEveryTick(direct.plane);

    QCOMPARE(shown.surface.image().size(), direct.surface.image().size());
    QCOMPARE(differingPixels(shown.surface.image(), direct.surface.image()), 0);
    QVERIFY(anyDark(shown.surface.image(), shown.surface.image().rect()));
}

QTEST_MAIN(TestPlaneDrawing)
#include "tst_plane_drawing.moc"
