#include "plane/plane.h"

#include "core/number_text.h"
#include "plane/drawing_surface.h"


#include <cmath>
#include <optional>

namespace {

// The full turn in radians, with the truncated pi the whole program uses.
constexpr double kFullTurn = 2 * PI_APPROX;

// Pixel position of a crisp line at device coordinate `c` (x for a vertical
// tick, y for a horizontal one). Two ticks with the same position, the same
// extent and the same width set the same pixels.
// TODO: same rounding as the surface uses for crisp lines.
long long crispPosition(double c) { return std::llround(std::floor(c)); }

// Both axes and the ticks at every whole number from -floor(F) to floor(F).
// With `skipRepeats`, a tick is left out when the previous one landed on the
// same device column (ticks across the horizontal axis) or row (ticks across
// the vertical axis): the lines are crisp, so it would set the same pixels
// again. That keeps the work bounded by the surface's size, not by F.
void paintAxes(DrawingSurface& surface, double fieldSize, bool skipRepeats)
{
    const double f = fieldSize;
    surface.DrawWidth = 1;
    surface.Line(-1.05 * f, 0, 1.05 * f, 0);
    surface.Line(0, 1.05 * f, 0, -1.05 * f);

    // FieldSize is a whole number within 16 bits, so the bounds always fit;
    // anything else draws no ticks rather than failing.
    const std::optional<std::int16_t> first = RoundHalfEven16(-std::floor(f));
    const std::optional<std::int16_t> last = RoundHalfEven16(std::floor(f));
    if (!first || !last)
        return;
    const double half = f / 100; // half a tick's length, user units
    std::optional<long long> lastColumn;
    std::optional<long long> lastRow;
    for (int k = *first; k <= *last; ++k) {
        if (skipRepeats) {
            const long long column = crispPosition(surface.toDevice(k, 0).x());
            if (column != lastColumn) {
                surface.Line(k, -half, k, half);
                lastColumn = column;
            }
            const long long row = crispPosition(surface.toDevice(0, k).y());
            if (row != lastRow) {
                surface.Line(-half, k, half, k);
                lastRow = row;
            }
        } else {
            surface.Line(k, -half, k, half);
            surface.Line(-half, k, half, k);
        }
    }
}

bool axesCacheMatches(const AxesLayerCache& cache, const PlaneState& plane)
{
    const DrawingSurface& s = plane.surface;
    return !cache.layer.isNull() && cache.fieldSize == plane.FieldSize && cache.deviceSize == s.image().size()
           && cache.devicePixelRatio == s.devicePixelRatio() && cache.scaleX1 == s.ScaleLeft()
           && cache.scaleY1 == s.ScaleTop() && cache.scaleX2 == s.ScaleLeft() + s.ScaleWidth()
           && cache.scaleY2 == s.ScaleTop() + s.ScaleHeight() && cache.foreground == s.ForeColor.rgba()
           && cache.drawStyle == s.DrawStyle;
}

void rebuildAxesLayer(PlaneState& plane)
{
    const DrawingSurface& s = plane.surface;
    DrawingSurface layer(s.logicalSize(), s.devicePixelRatio(), Qt::transparent);
    layer.setPacing(false);
    layer.Scale(s.ScaleLeft(), s.ScaleTop(), s.ScaleLeft() + s.ScaleWidth(), s.ScaleTop() + s.ScaleHeight());
    layer.Antialias = false;
    layer.ForeColor = s.ForeColor;
    layer.DrawStyle = s.DrawStyle;
    paintAxes(layer, plane.FieldSize, true);

    AxesLayerCache& cache = plane.axesCache;
    cache.layer = layer.image();
    cache.fieldSize = plane.FieldSize;
    cache.deviceSize = s.image().size();
    cache.devicePixelRatio = s.devicePixelRatio();
    cache.scaleX1 = s.ScaleLeft();
    cache.scaleY1 = s.ScaleTop();
    cache.scaleX2 = s.ScaleLeft() + s.ScaleWidth();
    cache.scaleY2 = s.ScaleTop() + s.ScaleHeight();
    cache.foreground = s.ForeColor.rgba();
    cache.drawStyle = s.DrawStyle;
}

} // namespace

void InitColors(PlaneState& plane)
{
    Palette& p = plane.palette;
    p.ColorZ = QColor(96, 96, 255);
    p.ColorW = QColor(0, 255, 0);
    p.ColorResult = QColor(255, 64, 64);
    p.ColorGuide = QColor(160, 160, 160);
    p.ColorTurnFill = QColor(255, 150, 150);
    p.ColorAngleFill = QColor(96, 225, 96);
}

void SetFieldScale(PlaneState& plane, const QString& fieldSizeText)
{
    // A value beyond 16 bits is kept out like a non-positive one instead of
    // ending the program: the user is in the middle of typing a size.
    const std::optional<std::int16_t> n = RoundHalfEven16(ValueOf(fieldSizeText));
    if (n && *n > 0)
        plane.FieldSize = *n;
    const double f = plane.FieldSize;
    plane.surface.Scale(-1.1 * f, 1.1 * f, 1.1 * f, -1.1 * f);
    DrawAxes(plane);
}

void DrawAxes(PlaneState& plane)
{
    DrawingSurface& s = plane.surface;
    if (!axesCacheMatches(plane.axesCache, plane))
        rebuildAxesLayer(plane);
    s.DrawImage(plane.axesCache.layer);
    s.DrawWidth = 1;
}

void DrawAxesEveryTick(PlaneState& plane) { paintAxes(plane.surface, plane.FieldSize, false); }

void DrawParameters(PlaneState& plane, double r1, double i1, double r2, double i2)
{
    DrawingSurface& s = plane.surface;
    s.Cls();
    s.DrawWidth = 2;
    s.Line(0, 0, r1, i1, plane.palette.ColorZ);
    s.Line(0, 0, r2, i2, plane.palette.ColorW);
    DrawAxes(plane);
}

void DrawResult(PlaneState& plane, double r1, double i1, double r2, double i2, double r3, double i3,
                OperatorCode operater)
{
    DrawingSurface& s = plane.surface;
    s.DrawWidth = 2;
    s.Line(0, 0, r1, i1, plane.palette.ColorZ);
    s.Line(0, 0, r2, i2, plane.palette.ColorW);
    s.Line(0, 0, r3, i3, plane.palette.ColorResult);
    DrawAxes(plane);
    DrawLabels(plane, r1, i1, r2, i2, r3, i3, operater);
}

QString ResultName(OperatorCode operater)
{
    switch (operater) {
    case 0: return QStringLiteral("z+w");
    case 1: return QStringLiteral("z-w");
    case 2: return QStringLiteral("z\uFF65w");
    case 3: return QStringLiteral("z/w");
    default: return {};
    }
}

void DrawLabels(PlaneState& plane, double r1, double i1, double r2, double i2, double r3, double i3,
                OperatorCode operater)
{
    PutLabel(plane, r1, i1, QStringLiteral("z"));
    PutLabel(plane, r2, i2, QStringLiteral("w"));
    PutLabel(plane, r3, i3, ResultName(operater));
}

void PutLabel(PlaneState& plane, double x, double y, const QString& text)
{
    DrawingSurface& s = plane.surface;
    const double m = Modulus(x, y);
    const double theta = ArgOf(x, y); // radians
    // The scale width is a single-precision property and the gap is a
    // single-precision quotient: at FieldSize 10 it is 0.73333335f, not 22/30.
    const float gap = static_cast<float>(s.ScaleWidth()) / 30.0f;
    const double d = m + gap;
    s.CurrentX = d * std::cos(theta);
    s.CurrentY = d * std::sin(theta);
    s.Print(text);
}

void DrawSector(PlaneState& plane, double radius, double start, double sweep, QColor colour)
{
    DrawingSurface& s = plane.surface;
    s.FillColor = colour;
    s.DrawWidth = 1;
    s.FillStyle = DrawingSurface::FillSolid;
    // Fold both ends into 0…2π (one step each way, as the angles here never
    // stray further than one turn).
    auto fold = [](double a) {
        if (a < 0)
            a += kFullTurn;
        if (a > kFullTurn)
            a -= kFullTurn;
        return a;
    };
    const double a = fold(start);
    const double c = fold(a + sweep);
    const double from = sweep > 0 ? a : c;
    const double to = sweep > 0 ? c : a;
    // Negated angles ask for both radius lines, which closes the sector so
    // that it is filled.
    s.Circle(0, 0, radius, colour, -from, -to);
    s.FillStyle = DrawingSurface::FillTransparent;
}
