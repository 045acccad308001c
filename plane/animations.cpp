// What each frame of each operation's animation draws.

#include "plane/animations.h"

#include "core/number_text.h"
#include "plane/drawing_surface.h"
#include "plane/plane.h"

#include <cmath>
#include <limits>

namespace {

// Stands in for a zero modulus as a divisor, so that L/M (L/Z in the
// division) stays finite: the frames then grow from this length, not from 0.
constexpr double kZeroModulusStandIn = 0.0001;
// Sectors are drawn only for a w longer than this, and the division draws
// nothing at all for a shorter one: so short a w shows no direction.
constexpr double kLeastSectorModulus = 0.0001;
// The multiplication puts the stand-in in place of |w| itself, which must
// then still draw no sectors.
static_assert(kZeroModulusStandIn <= kLeastSectorModulus);
// How much further than u·k/n the division's small sector turns back,
// radians: at the last frame it ends just past the real axis (short of it
// for a negative u) rather than exactly on it.
constexpr double kDivSmallSectorOvershoot = 0.0001;

// Frame k of n as a fraction: the quotient of two integers is taken in
// single precision and then used as a double, so the positions of the
// in-between frames are those of a float division.
double frameFraction(int k, int n) { return static_cast<double>(static_cast<float>(k) / static_cast<float>(n)); }

// The closing frame of "*" and "/" has the dotted style set; after it the pen
// goes back to solid and width 1.
void setClosingFramePen(DrawingSurface& s)
{
    s.DrawStyle = DrawingSurface::Dotted;
    s.DrawWidth = 1;
}

void restoreSolidPen(DrawingSurface& s)
{
    s.DrawWidth = 1;
    s.DrawStyle = DrawingSurface::Solid;
}

} // namespace

std::optional<std::int16_t> StepCount(bool animateChecked, int sliderMax, int sliderValue)
{
    // Without animation: the first frame and the last.
    constexpr std::int16_t kStillFrames = 2;
    // Each notch of the slider to the left adds this many frames to the
    // fastest animation's.
    constexpr long long kFramesPerNotch = 8;
    constexpr long long kFastestFrames = 10;
    if (!animateChecked)
        return kStillFrames;
    // Wide enough that no slider range overflows before the range check.
    const long long n = (static_cast<long long>(sliderMax) - sliderValue) * kFramesPerNotch + kFastestFrames;
    if (n < std::numeric_limits<std::int16_t>::min() || n > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(n);
}

FrameSequence animationFrames(PlaneState& plane, int stepCount, double r1, double i1, double r2, double i2,
                              double r3, double i3, OperatorCode ope)
{
    switch (ope) {
    case 0: return addFrames(plane, stepCount, r1, i1, r2, i2, r3, i3);
    case 1: return subFrames(plane, stepCount, r1, i1, r2, i2, r3, i3);
    case 2: return mulFrames(plane, stepCount, r1, i1, r2, i2, r3, i3);
    case 3: return divFrames(plane, stepCount, r1, i1, r2, i2, r3, i3);
    default: return {};
    }
}

FrameSequence addFrames(PlaneState& plane, int stepCount, double r1, double i1, double r2, double i2, double r3,
                        double i3)
{
    DrawingSurface& s = plane.surface;
    s.DrawStyle = DrawingSurface::Dotted; // width stays what DrawParameters left, 1

    // The two missing sides of the parallelogram: from z towards the result
    // (parallel to w) and from w towards the result (parallel to z).
    const double v = argOf(r3 - r1, i3 - i1);
    const double u = argOf(r3 - r2, i3 - i2);
    const double l1 = modulus(r3 - r1, i3 - i1);
    const double l2 = modulus(r3 - r2, i3 - i2);

    int n = stepCount;
    if (n < 0)
        n = 2;
    for (int k = 1; k <= n; ++k) {
        // Lengths as (L·k)/n in double: only k/n alone is a float quotient.
        const double a = l1 * k / n;
        const double b = l2 * k / n;
        s.Line(r1, i1, r1 + a * std::cos(v), i1 + a * std::sin(v), plane.palette.ColorGuide);
        s.Line(r2, i2, r2 + b * std::cos(u), i2 + b * std::sin(u), plane.palette.ColorGuide);
        co_yield frameDone;
    }
    s.DrawStyle = DrawingSurface::Solid;
    co_yield frameDone;
}

FrameSequence subFrames(PlaneState& plane, int stepCount, double r1, double i1, double r2, double i2, double r3,
                        double i3)
{
    DrawingSurface& s = plane.surface;
    keepAxesLayer(plane); // every frame redraws the axes
    s.DrawWidth = 2;

    const double v = argOf(r3, i3);
    const double l = modulus(r3, i3);
    const double u = argOf(r2, i2);
    const double m = modulus(r2, i2);

    // Half as many frames as the other animations; the halving is a float
    // quotient, rounded half to even. A count beyond 16 bits (StepCount never
    // gives one) is held at the largest half.
    int n = 1;
    if (stepCount > 0)
        n = RoundHalfEven16(static_cast<float>(stepCount) / 2.0f).value_or(std::numeric_limits<std::int16_t>::max());

    // Growing: the difference vector from the tip of w until it ends at z.
    for (int k = 1; k <= n; ++k) {
        const double a = l * k / n;
        s.Line(r2, i2, r2 + a * std::cos(v), i2 + a * std::sin(v), plane.palette.ColorResult);
        co_yield frameDone;
    }

    // Sliding: the same vector moves along w back to the origin. A step count
    // of 1 halves to n = 0; the one frame then shows the end position
    // (t = 0) instead of dividing 0 by 0.
    for (int k = n; k >= 0; --k) {
        DrawParameters(plane, r1, i1, r2, i2);
        s.DrawWidth = 2;
        const double t = n > 0 ? frameFraction(k, n) : 0.0;
        const double e = t * m;
        const double px = e * std::cos(u);
        const double py = e * std::sin(u);
        s.Line(px, py, px + l * std::cos(v), py + l * std::sin(v), plane.palette.ColorResult);
        co_yield frameDone;
    }

    // Close the triangle z, w, result with dotted guides.
    s.DrawStyle = DrawingSurface::Dotted;
    s.DrawWidth = 1;
    s.Line(r1, i1, r2, i2, plane.palette.ColorGuide);
    s.Line(r3, i3, r1, i1, plane.palette.ColorGuide);
    co_yield frameDone;
    s.DrawWidth = 1;
    s.DrawStyle = DrawingSurface::Solid;
}

FrameSequence mulFrames(PlaneState& plane, int stepCount, double r1, double i1, double r2, double i2, double r3,
                        double i3)
{
    DrawingSurface& s = plane.surface;
    keepAxesLayer(plane); // every frame redraws the axes
    const double v = argOf(r2, i2);     // the angle added, radians
    const double theta = argOf(r1, i1); // where the turn starts
    const double l = modulus(r3, i3);
    double m = modulus(r2, i2);
    const double f = plane.FieldSize;

    int n = stepCount;
    if (n <= 0)
        n = 2;
    for (int k = 0; k <= n; ++k) {
        if (m == 0)
            m = kZeroModulusStandIn;
        const double t = frameFraction(k, n);
        const double phi = theta + v * t;
        DrawParameters(plane, r1, i1, r2, i2);
        // The length runs from |w| (not |z|) at k = 0 to |result| at k = n.
        const double e = m * (1 + t * (l / m - 1));
        if (k > 0 && v != 0 && m > kLeastSectorModulus) {
            const double swept = v * k / n; // double: not a quotient of two integers
            DrawSector(plane, f / kLargeSectorDivisor, theta, swept, plane.palette.ColorTurnFill);
            DrawSector(plane, f / kSmallSectorDivisor, kMulSmallSectorStart, swept, plane.palette.ColorAngleFill);
        }
        s.DrawWidth = 2;
        s.Line(0, 0, e * std::cos(phi), e * std::sin(phi), plane.palette.ColorResult);
        co_yield frameDone;
    }
    setClosingFramePen(s);
    co_yield frameDone;
    restoreSolidPen(s);
}

FrameSequence divFrames(PlaneState& plane, int stepCount, double r1, double i1, double r2, double i2, double r3,
                        double i3)
{
    DrawingSurface& s = plane.surface;
    keepAxesLayer(plane); // every frame redraws the axes
    const double u = argOf(r2, i2);     // the angle taken away, radians
    const double theta = argOf(r1, i1); // where the turn starts
    const double l = modulus(r3, i3);
    const double m = modulus(r2, i2);
    double z = modulus(r1, i1);
    const double f = plane.FieldSize;

    if (m < kLeastSectorModulus)
        co_return;

    int n = stepCount;
    if (n <= 0)
        n = 2;
    for (int k = 0; k <= n; ++k) {
        if (z == 0)
            z = kZeroModulusStandIn;
        const double t = frameFraction(k, n);
        const double phi = theta - u * t;
        DrawParameters(plane, r1, i1, r2, i2);
        const double e = z * (1 + (l / z - 1) * t);
        if (m > kLeastSectorModulus && k > 0 && u != 0) {
            const double swept = -u * k / n; // double: not a quotient of two integers
            // Both turn back by u: the large one from the direction of z, the
            // small one from the direction of w to just past (or short of)
            // the real axis.
            DrawSector(plane, f / kLargeSectorDivisor, theta, swept, plane.palette.ColorTurnFill);
            DrawSector(plane, f / kSmallSectorDivisor, u, swept - kDivSmallSectorOvershoot,
                       plane.palette.ColorAngleFill);
        }
        s.DrawWidth = 2;
        s.Line(0, 0, e * std::cos(phi), e * std::sin(phi), plane.palette.ColorResult);
        co_yield frameDone;
    }
    setClosingFramePen(s);
    co_yield frameDone;
    restoreSolidPen(s);
}
