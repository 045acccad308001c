// The plane's scale, axes, segments, labels and sectors.

#include "plane/plane.h"

#include "core/number_text.h"
#include "plane/drawing_surface.h"
#include "plane/layout_colors.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The full turn in radians, with the truncated pi the whole program uses.
constexpr double kFullTurn = 2 * PI_APPROX;

// Calls draw(k) for the first k of every run of consecutive k in
// [first, last] that share key(k). The key must be monotone in k, so a run is
// found by galloping and bisection: about log2(run length) calls of key per
// run instead of one per k.
template <typename Key, typename Draw>
void forEachRunStart(int first, int last, Key key, Draw draw)
{
    int k = first;
    while (k <= last) {
        const double c = key(k);
        draw(k);
        // Invariant: key(lo) == c; hi is last + 1 or key(hi) != c.
        int lo = k;
        int hi = k + 1;
        for (int step = 2; hi <= last && key(hi) == c; step *= 2) {
            lo = hi;
            hi = k + step;
        }
        hi = std::min(hi, last + 1);
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            (key(mid) == c ? lo : hi) = mid;
        }
        k = hi;
    }
}

// Both axes and the ticks at every whole number from -floor(F) to floor(F).
// With `skipRepeats`, of the ticks across the horizontal axis that fall on
// the same device column only the first is drawn, and likewise per device
// row for the ticks across the vertical axis: the lines are crisp and all
// ticks span the same extent, so the others would set the same pixels again.
// That bounds the work by the surface's size in pixels, not by F. (The order
// of the ticks does not matter: they are opaque and of one colour.)
void paintAxes(DrawingSurface& surface, double fieldSize, bool skipRepeats)
{
    const DrawingSurface::Batch batch(surface);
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
    auto across = [&](int k) { surface.Line(k, -half, k, half); };
    auto up = [&](int k) { surface.Line(-half, k, half, k); };
    if (!skipRepeats) {
        for (int k = *first; k <= *last; ++k) {
            across(k);
            up(k);
        }
        return;
    }
    // Device pixels, snapped as the surface snaps crisp lines.
    auto column = [&](int k) { return surface.crispDeviceCentre(surface.toDevice(k, 0).x()); };
    auto row = [&](int k) { return surface.crispDeviceCentre(surface.toDevice(0, k).y()); };
    forEachRunStart(*first, *last, column, across);
    forEachRunStart(*first, *last, row, up);
}

// The key the axes layer must have to be drawn on the plane as it is now.
AxesLayerKey axesLayerKey(const PlaneState& plane)
{
    const DrawingSurface& s = plane.surface;
    return {plane.FieldSize,
            s.image().size(),
            s.devicePixelRatio(),
            s.ScaleLeft(),
            s.ScaleTop(),
            s.ScaleLeft() + s.ScaleWidth(),
            s.ScaleTop() + s.ScaleHeight(),
            s.ForeColor.rgba(),
            s.DrawStyle};
}

void rebuildAxesLayer(PlaneState& plane, const AxesLayerKey& key)
{
    const DrawingSurface& s = plane.surface;
    DrawingSurface layer(s.logicalSize(), key.devicePixelRatio, Qt::transparent);
    layer.setPacing(false);
    layer.Scale(key.scaleX1, key.scaleY1, key.scaleX2, key.scaleY2);
    layer.antialias = false;
    layer.ForeColor = s.ForeColor;
    layer.DrawStyle = key.drawStyle;
    paintAxes(layer, key.fieldSize, true);
    // Crisp lines leave every pixel either opaque or untouched, so the
    // alpha channel's one bit says it all.
    plane.axesCache.layer = QBitmap::fromImage(layer.image().createAlphaMask());
    plane.axesCache.key = key;
}

} // namespace

void InitColors(PlaneState& plane)
{
    Palette& p = plane.palette;
    p.ColorZ = QColor(kZSegmentColor);
    p.ColorW = QColor(kWSegmentColor);
    p.ColorResult = QColor(kResultSegmentColor);
    p.ColorGuide = QColor(kGuideColor);
    p.ColorTurnFill = QColor(kTurnSectorColor);
    p.ColorAngleFill = QColor(kWAngleSectorColor);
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
    AxesLayerCache& cache = plane.axesCache;
    if (cache.inUse) {
        const AxesLayerKey key = axesLayerKey(plane);
        if (cache.layer.isNull() || cache.key != key)
            rebuildAxesLayer(plane, key);
        s.fillMask(cache.layer, s.ForeColor);
    } else {
        const bool antialias = s.antialias;
        s.antialias = false;
        paintAxes(s, plane.FieldSize, true);
        s.antialias = antialias;
    }
    s.DrawWidth = 1;
}

void keepAxesLayer(PlaneState& plane) { plane.axesCache.inUse = true; }

void drawAxesEveryTick(PlaneState& plane) { paintAxes(plane.surface, plane.FieldSize, false); }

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

QString resultName(OperatorCode operater)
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
    PutLabel(plane, r3, i3, resultName(operater));
}

void PutLabel(PlaneState& plane, double x, double y, const QString& text)
{
    DrawingSurface& s = plane.surface;
    const double m = modulus(x, y);
    const double theta = argOf(x, y); // radians
    // The scale width is a single-precision property and the gap is a
    // single-precision quotient: at FieldSize 10 it is 0.73333335f, not 22/30.
    const float gap = static_cast<float>(s.ScaleWidth()) / 30.0f;
    const double d = m + gap;
    s.CurrentX = d * std::cos(theta);
    s.CurrentY = d * std::sin(theta);
    s.Print(text);
}

void DrawSector(PlaneState& plane, double radius, double start, double sweep, QColor color)
{
    DrawingSurface& s = plane.surface;
    s.FillColor = color;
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
    s.Circle(0, 0, radius, color, -from, -to);
    s.FillStyle = DrawingSurface::FillTransparent;
}
