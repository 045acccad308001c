// Results beyond the range of a double, and results that fit although their
// intermediate products do not, through the real windows with the animation
// on: the labels show the texts of the non-finite values (or the right
// number), every animation plays all its frames, and the plane still shows
// its axes and whatever of the operands lies on it.

#include "core/result_text.h"
#include "desktop/fonts.h"
#include "tests/support/pixel_probes.h"
#include "tests/support/windows_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// Frames of each animation at the slider's right end (n = 10): "+" n + 1,
// "-" h + (h + 1) + 1 with h = n/2, "*" and "/" n + 2.
constexpr int kFramesAtRightEnd[4] = {11, 12, 12, 12};

// A segment from the origin as the final picture draws it, in drawing order.
struct Segment
{
    double x;
    double y;
    QColor color;
};

double length(const Segment& s) { return std::hypot(s.x, s.y); }

// Points the test can expect to see each finite segment at: on its ray,
// halfway to its tip or to the plane's edge, unless a segment drawn later
// runs over the same point. Segments shorter than a tenth of the field are
// left out.
QList<std::pair<QPointF, QColor>> visiblePoints(const std::vector<Segment>& segments, double fieldSize)
{
    QList<std::pair<QPointF, QColor>> points;
    for (std::size_t k = 0; k < segments.size(); ++k) {
        const Segment& s = segments[k];
        const double len = length(s);
        if (!std::isfinite(s.x) || !std::isfinite(s.y) || std::min(len, fieldSize) < fieldSize / 10)
            continue;
        const double angle = std::atan2(s.y, s.x);
        const double d = std::min(len, fieldSize) / 2;
        bool covered = false;
        for (std::size_t later = k + 1; later < segments.size(); ++later) {
            const Segment& t = segments[later];
            covered = covered
                      || (std::isfinite(t.x) && std::isfinite(t.y) && length(t) >= d
                          && std::abs(std::remainder(std::atan2(t.y, t.x) - angle, 2 * std::numbers::pi)) < 1e-3);
        }
        if (!covered)
            points.append({QPointF(d * std::cos(angle), d * std::sin(angle)), s.color});
    }
    return points;
}

} // namespace

class TestOverflow : public WindowsFixture
{
    Q_OBJECT

private:
    // Presses "=" with the animation on at 10 frames; the number of frames
    // the plane was refreshed with.
    int pressEquals(QPushButton* calc)
    {
        const DrawingSurface& surface = m_windows->mainWindow.surface();
        const int before = surface.refreshCount();
        QTest::mouseClick(calc, Qt::LeftButton);
        return surface.refreshCount() - before;
    }

    // The axes, and the finite segments where nothing drawn later covers them.
    void verifyPlane(const std::vector<Segment>& segments)
    {
        const DrawingSurface& surface = m_windows->mainWindow.surface();
        const double f = m_windows->mainWindow.plane().FieldSize;
        for (QPointF onAxis : {QPointF(-f / 2, 0), QPointF(0, -f / 2), QPointF(-f, 0), QPointF(0, f)})
            QVERIFY2(planeShows(surface, onAxis.x(), onAxis.y(), Qt::black, 0),
                     qPrintable(QStringLiteral("no axis at (%1, %2)").arg(onAxis.x()).arg(onAxis.y())));
        for (const auto& [point, color] : visiblePoints(segments, f))
            QVERIFY2(showsHue(surface, point.x(), point.y(), color),
                     qPrintable(QStringLiteral("no %1 at (%2, %3)").arg(color.name()).arg(point.x()).arg(point.y())));
    }

    bool allPointersDefault()
    {
        return hasDefaultPointer(m_windows->mainWindow) && hasDefaultPointer(m_windows->cartesianWindow)
               && hasDefaultPointer(m_windows->polarWindow);
    }

    bool afterStartUp() override
    {
        MainWindow& mainWindow = m_windows->mainWindow;
        mainWindow.AnimateCheck->setChecked(true);
        mainWindow.SpeedSlider->setValue(mainWindow.SpeedSlider->maximum());
        return true;
    }
    void resetWindows() override
    {
        m_windows->reset();
        m_windows->mainWindow.FieldSizeBox->setText(u"10"_qs);
    }

private slots:

    void cartesian_data()
    {
        QTest::addColumn<int>("operater");
        QTest::addColumn<QStringList>("operands"); // RealBox(0), ImBox(0), RealBox(1), ImBox(1)
        QTest::addColumn<QString>("realText");
        QTest::addColumn<QString>("imText");
        QTest::newRow("1e308 · 1e308 overflows") << 2 << QStringList{"1e308", "0", "1e308", "0"} << "∞" << "0.00";
        QTest::newRow("1e308 · 1e308i overflows the imaginary part")
            << 2 << QStringList{"1e308", "0", "0", "1e308"} << "0.00" << "∞";
        QTest::newRow("1e308 + 1e308 overflows") << 0 << QStringList{"1e308", "0", "1e308", "0"} << "∞" << "0.00";
        QTest::newRow("-1e308 - 1e308 overflows below") << 1 << QStringList{"-1e308", "0", "1e308", "0"} << "-∞"
                                                         << "0.00";
        QTest::newRow("1e308 / 0.01 overflows") << 3 << QStringList{"1e308", "0", "0.01", "0"} << "∞" << "0.00";
        QTest::newRow("both parts overflow, one each way")
            << 0 << QStringList{"1.7976931348623157e308", "-1e308", "1e308", "-1e308"} << "∞" << "-∞";
        // The exact square is 0 + 2e616i: the real part keeps its zero.
        QTest::newRow("(1e308 + 1e308i)² is 0 + ∞i")
            << 2 << QStringList{"1e308", "1e308", "1e308", "1e308"} << "0.00" << "∞";
        // The quotient fits although the products in the formula do not.
        QTest::newRow("1e308 / 1e308i is -i") << 3 << QStringList{"1e308", "0", "0", "1e308"} << "0.00" << "-1.00";
        QTest::newRow("(1e308 + 1e308i) / (1e308 - 1e308i) is i")
            << 3 << QStringList{"1e308", "1e308", "1e308", "-1e308"} << "0.00" << "1.00";
        QTest::newRow("1.3e154 / 1.35e154 although |w|² overflows")
            << 3 << QStringList{"1.3e154", "0", "1.35e154", "0"} << "0.96" << "0.00";
    }
    void cartesian()
    {
        QFETCH(int, operater);
        QFETCH(QStringList, operands);
        QFETCH(QString, realText);
        QFETCH(QString, imText);
        CartesianWindow& box = m_windows->cartesianWindow;
        typeInto(box.RealBox[0], operands[0]);
        typeInto(box.ImBox[0], operands[1]);
        typeInto(box.RealBox[1], operands[2]);
        typeInto(box.ImBox[1], operands[3]);
        QTest::mouseClick(box.Operater[std::size_t(operater)], Qt::LeftButton);

        QCOMPARE(pressEquals(box.CalcButton), kFramesAtRightEnd[operater]);
        QCOMPARE(box.RealResult->text(), realText);
        QCOMPARE(box.ImResult->text(), imText);
        QVERIFY(allPointersDefault());
        // The main window reads the result from its home, not from a label:
        // the same numbers, the scaled modulus and angle beside them.
        const Calculation& last = m_windows->mainWindow.lastResult();
        QCOMPARE(cartesianPartText(last.r3), realText);
        QCOMPARE(cartesianPartText(last.i3), imText);
        QCOMPARE(polarLine(last.modulus, last.degrees), polarLine(box.shownResult().modulus, box.shownResult().degrees));

        const Palette& palette = m_windows->mainWindow.plane().palette;
        verifyPlane({{operands[0].toDouble(), operands[1].toDouble(), palette.ColorZ},
                     {operands[2].toDouble(), operands[3].toDouble(), palette.ColorW},
                     {box.RealResult->text().toDouble(), box.ImResult->text().toDouble(), palette.ColorResult}});
    }

    void polar_data()
    {
        QTest::addColumn<int>("operater");
        QTest::addColumn<QStringList>("operands"); // rBox(0), CosTBox(0), rBox(1), CosTBox(1)
        QTest::addColumn<QString>("modulus");      // a pattern for the modulus text
        QTest::addColumn<QString>("angle");
        QTest::newRow("1e308 + 1e308 overflows") << 0 << QStringList{"1e308", "0", "1e308", "0"} << "^∞$" << "0.0";
        QTest::newRow("1e308 · 2 overflows") << 2 << QStringList{"1e308", "0", "2", "0"} << "^∞$" << "0.0";
        QTest::newRow("1e308 / 0.01 overflows") << 3 << QStringList{"1e308", "0", "0.01", "0"} << "^∞$" << "0.0";
        QTest::newRow("1e308 at 180° - 1e308 overflows to the left")
            << 1 << QStringList{"1e308", "180", "1e308", "0"} << "^∞$" << "180.0";
        // |result|² overflows although |result| fits: its 309 digits, not ∞.
        QTest::newRow("1e308 at 30° · 1 has the modulus 1e308")
            << 2 << QStringList{"1e308", "30", "1", "0"} << "^\\d{309}\\.\\d$" << "30.0";
        // Both parts overflow; the exact square lies just short of 90°.
        QTest::newRow("1e308 at 45° squared is infinite at 90°")
            << 2 << QStringList{"1e308", "45", "1e308", "45"} << "^∞$" << "90.0";
        QTest::newRow("1e308 at 90° / 1e308 at 45° is 1 at 45°")
            << 3 << QStringList{"1e308", "90", "1e308", "45"} << "^1\\.0$" << "45.0";
    }
    void polar()
    {
        QFETCH(int, operater);
        QFETCH(QStringList, operands);
        QFETCH(QString, modulus);
        QFETCH(QString, angle);
        PolarWindow& box = m_windows->polarWindow;
        typeInto(box.rBox[0], operands[0]);
        typeInto(box.CosTBox[0], operands[1]);
        typeInto(box.rBox[1], operands[2]);
        typeInto(box.CosTBox[1], operands[3]);
        QTest::mouseClick(box.Operater[std::size_t(operater)], Qt::LeftButton);

        QCOMPARE(pressEquals(box.CalcButton), kFramesAtRightEnd[operater]);
        const QString modulusText = box.KyokuRsltText[0]->text();
        QVERIFY2(QRegularExpression(modulus).match(modulusText).hasMatch(), qPrintable(modulusText.left(40)));
        QCOMPARE(box.KyokuRsltText[1]->text(), angle);
        QCOMPARE(box.KyokuRsltText[2]->text(), angle);
        QVERIFY(allPointersDefault());
        const Calculation& last = m_windows->mainWindow.lastResult();
        QCOMPARE(polarPartText(last.modulus), modulusText);
        QCOMPARE(polarPartText(last.degrees), angle);

        const Palette& palette = m_windows->mainWindow.plane().palette;
        auto point = [](const QString& r, const QString& degrees, QColor color) {
            const double a = degrees.toDouble() * std::numbers::pi / 180;
            return Segment{r.toDouble() * std::cos(a), r.toDouble() * std::sin(a), color};
        };
        const double m = modulusText.toDouble(); // 0 for ∞: no result segment is expected
        std::vector<Segment> segments{point(operands[0], operands[1], palette.ColorZ),
                                      point(operands[2], operands[3], palette.ColorW)};
        if (m > 0)
            segments.push_back(point(modulusText, angle, palette.ColorResult));
        verifyPlane(segments);
    }

    // The Cartesian parts of a polar value whose angle is too large for the
    // conversion to radians, and the polar form of a value whose modulus
    // squared overflows: both copy as numbers the other window reads back.
    void conversionsKeepHugeValues_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("from");
        QTest::addColumn<QString>("pattern"); // each of the four copied texts
        QTest::newRow("polar with an angle of 1e308 degrees")
            << 1 << QStringList{"1", "1e308", "2", "-1.7976931348623157e308"} << "^-?\\d\\.\\d\\d$";
        QTest::newRow("Cartesian 1e308 + 1e308i")
            << 0 << QStringList{"1e308", "1e308", "-1e308", "1e308"} << "^( ?-?\\d{1,3}|\\d{309}\\.\\d\\d)$";
    }
    void conversionsKeepHugeValues()
    {
        QFETCH(int, index);
        QFETCH(QStringList, from);
        QFETCH(QString, pattern);
        CartesianWindow& cartesian = m_windows->cartesianWindow;
        PolarWindow& polar = m_windows->polarWindow;
        const std::array<QLineEdit*, 4> cartesianBoxes{cartesian.RealBox[0], cartesian.ImBox[0], cartesian.RealBox[1],
                                                       cartesian.ImBox[1]};
        const std::array<QLineEdit*, 4> polarBoxes{polar.rBox[0], polar.CosTBox[0], polar.rBox[1], polar.CosTBox[1]};
        const auto& source = index == 0 ? cartesianBoxes : polarBoxes;
        const auto& target = index == 0 ? polarBoxes : cartesianBoxes;
        for (std::size_t k = 0; k < 4; ++k)
            source[k]->setText(from[qsizetype(k)]);
        QTest::mouseClick(m_windows->mainWindow.SyncButton[std::size_t(index)], Qt::LeftButton);
        const QRegularExpression expected(pattern);
        for (QLineEdit* box : target)
            QVERIFY2(expected.match(box->text()).hasMatch(), qPrintable(box->text().left(40)));
    }
};

QTEST_MAIN(TestOverflow)
#include "tst_overflow.moc"
