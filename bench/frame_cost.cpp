// The cost of one animation frame on the plane at several field sizes.
//
// A frame is what every frame of the multiplication animation draws: clear,
// the segments of z and w, the axes and ticks, two sectors and the moving
// result segment. The axes come from the cached layer, as in every
// animation, which is built once per size before timing; the time to
// rebuild that layer (what typing a new field size costs during an
// animation) and its size are reported beside it, and so are, for
// comparison, the axes drawn straight onto the surface as before the first
// animation, and a frame that draws every tick straight onto the surface.
// The same frames are then timed once more with the surface shown in a
// FieldView, as in the program, so that they include the view's repaint
// (into the window's backing store; the platform's flush to the screen is
// not part of it).
//
// Usage: bench_frame_cost [--dpr 2] [--frames N]
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
// The last lines ("RESULT\t...") are the summary bench/run_all.sh collects.

#include "bench/self_counted.h"
#include "core/complex_ops.h"
#include "plane/animations.h"
#include "plane/drawing_surface.h"
#include "plane/field_view.h"
#include "plane/plane.h"

#include <QBitmap>
#include <QApplication>
#include <QImage>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kDisplayFrameUs = 1e6 / 60.0;

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Sample
{
    int fieldSize;
    std::unique_ptr<DrawingSurface> surface;
    std::unique_ptr<PlaneState> plane;
    std::vector<double> frameUs;
    std::vector<double> rebuildUs;
    std::vector<double> directAxesUs;
    std::vector<double> everyTickUs;
    std::vector<double> viewFrameUs; // the frame with the view's repaint
};

// One frame halfway through z·w, with z and w scaled to the field size so
// that the segments and sectors cover the same pixels at every size.
void drawFrame(PlaneState& plane, bool everyTick)
{
    const double f = plane.FieldSize;
    const double r1 = 0.6 * f, i1 = 0.2 * f, r2 = 0.3 * f, i2 = 0.5 * f;
    const double theta = argOf(r1, i1);
    const double v = argOf(r2, i2);
    DrawingSurface& s = plane.surface;
    if (everyTick) {
        s.Cls();
        s.DrawWidth = 2;
        s.Line(0, 0, r1, i1, plane.palette.ColorZ);
        s.Line(0, 0, r2, i2, plane.palette.ColorW);
        drawAxesEveryTick(plane);
    } else {
        DrawParameters(plane, r1, i1, r2, i2);
    }
    DrawSector(plane, f / kLargeSectorDivisor, theta, v / 2, plane.palette.ColorTurnFill);
    DrawSector(plane, f / kSmallSectorDivisor, kMulSmallSectorStart, v / 2, plane.palette.ColorAngleFill);
    s.DrawWidth = 2;
    const double e = 0.7 * f, phi = theta + v / 2;
    s.Line(0, 0, e * std::cos(phi), e * std::sin(phi), plane.palette.ColorResult);
}

// Frames drawn and refreshed, the samples taking turns so that the machine's
// moods fall on all alike; each frame's microseconds go to `times`.
void timeFrames(std::vector<Sample>& samples, int rounds, int perRound, std::vector<double> Sample::*times)
{
    for (int r = 0; r < rounds; ++r)
        for (Sample& s : samples)
            for (int k = 0; k < perRound; ++k) {
                const auto t0 = Clock::now();
                drawFrame(*s.plane, false);
                s.surface->Refresh();
                (s.*times).push_back(microseconds(Clock::now() - t0));
            }
}

} // namespace

int main(int argc, char* argv[])
{
    useOffscreenUnlessChosen();
    QApplication app(argc, argv);

    qreal dpr = 1.0;
    int frames = 2000; // per field size, in rounds that alternate the sizes
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--dpr" && i + 1 < args.size())
            dpr = args[++i].toDouble();
        else if (args[i] == "--frames" && i + 1 < args.size())
            frames = std::max(1, args[++i].toInt());
        else {
            std::fprintf(stderr, "usage: bench_frame_cost [--dpr RATIO] [--frames N]\n");
            return 2;
        }
    }

    std::vector<Sample> samples;
    for (int size : {10, 100, 1000, 32767}) {
        Sample s{size, std::make_unique<DrawingSurface>(FieldView::kImageSize, dpr), nullptr, {}, {}, {}, {}, {}};
        s.surface->setPacing(false);
        s.plane = std::make_unique<PlaneState>(*s.surface);
        InitColors(*s.plane);
        SetFieldScale(*s.plane, QString::number(size));
        keepAxesLayer(*s.plane); // as the first animation does
        DrawAxes(*s.plane);      // builds the layer
        samples.push_back(std::move(s));
    }

    // Rebuilding the layer: what the first redraw after a new field size costs.
    constexpr int kRebuilds = 30;
    for (int r = 0; r < kRebuilds; ++r)
        for (Sample& s : samples) {
            s.plane->axesCache.layer = QBitmap();
            const auto t0 = Clock::now();
            DrawAxes(*s.plane);
            s.rebuildUs.push_back(microseconds(Clock::now() - t0));
        }

    // The axes of the pictures before the first animation: straight onto
    // the surface, repeated ticks skipped, no layer.
    for (int r = 0; r < kRebuilds; ++r)
        for (Sample& s : samples) {
            s.plane->axesCache.inUse = false;
            const auto t0 = Clock::now();
            DrawAxes(*s.plane);
            s.directAxesUs.push_back(microseconds(Clock::now() - t0));
            s.plane->axesCache.inUse = true;
        }

    // Frames, in rounds over the sizes so that drift in the machine's speed
    // falls on every size alike.
    constexpr int kRounds = 20;
    const int perRound = std::max(1, frames / kRounds);
    for (Sample& s : samples)
        for (int k = 0; k < 20; ++k)
            drawFrame(*s.plane, false); // warm-up
    timeFrames(samples, kRounds, perRound, &Sample::frameUs);

    // The same frames shown in a view, each repainted by Refresh as in an
    // animation: the frame's whole cost on the program's side.
    std::vector<std::unique_ptr<FieldView>> views;
    for (Sample& s : samples) {
        views.push_back(std::make_unique<FieldView>(*s.surface));
        views.back()->show();
        s.surface->setView(views.back().get());
    }
    QCoreApplication::processEvents();
    timeFrames(samples, kRounds, perRound, &Sample::viewFrameUs);
    for (Sample& s : samples)
        s.surface->setView(nullptr);

    // For comparison: the same frame with every tick drawn straight on.
    for (Sample& s : samples) {
        const int n = s.fieldSize > 1000 ? 5 : 50;
        for (int k = 0; k < n; ++k) {
            const auto t0 = Clock::now();
            drawFrame(*s.plane, true);
            s.everyTickUs.push_back(microseconds(Clock::now() - t0));
        }
    }

    std::printf("Frame cost: %dx%d logical px, dpr %.3g, pacing off, platform %s, %d frames per size\n",
                FieldView::kImageSize.width(), FieldView::kImageSize.height(), dpr, qPrintable(QGuiApplication::platformName()),
                perRound * kRounds);
    std::printf("%10s  %14s  %14s  %12s  %16s  %14s  %15s\n", "field size", "layer rebuild", "frame median",
                "of 60 Hz", "every-tick frame", "direct axes", "with the view");
    double smallest = 1e300, largest = 0, largestWithView = 0;
    for (const Sample& s : samples) {
        const double frame = median(s.frameUs);
        smallest = std::min(smallest, frame);
        largest = std::max(largest, frame);
        largestWithView = std::max(largestWithView, median(s.viewFrameUs));
        std::printf("%10d  %11.3f ms  %11.1f us  %10.2f %%  %13.1f us  %11.3f ms  %12.1f us\n", s.fieldSize,
                    median(s.rebuildUs) / 1000, frame, 100 * frame / kDisplayFrameUs, median(s.everyTickUs),
                    median(s.directAxesUs) / 1000, median(s.viewFrameUs));
    }
    const QImage layer = samples.front().plane->axesCache.layer.toImage();
    std::printf("axes layer: %dx%d device px, %.1f KiB (%s)\n", layer.width(), layer.height(),
                layer.sizeInBytes() / 1024.0, layer.depth() == 1 ? "1 bit per pixel" : "more than 1 bit per pixel");
    const double ratio = largest / smallest;
    const double budget = kDisplayFrameUs / 20;
    std::printf("largest / smallest frame median: %.3f (goal <= 1.2: %s)\n", ratio, ratio <= 1.2 ? "met" : "MISSED");
    std::printf("largest frame median: %.1f us = %.2f %% of a 60 Hz frame (goal < %.0f us, 1/20: %s)\n", largest,
                100 * largest / kDisplayFrameUs, budget, largest < budget ? "met" : "MISSED");
    std::printf("largest median with the view's repaint: %.1f us = %.2f %% of a 60 Hz frame (goal < %.0f us, 1/20: "
                "%s)\n",
                largestWithView, 100 * largestWithView / kDisplayFrameUs, budget,
                largestWithView < budget ? "met" : "MISSED");
    // The summary bench/run_all.sh collects.
    std::printf("RESULT\tframe cost, largest / smallest median (field 10 ... 32767)\t%.3f\t<= 1.2\t%s\n", ratio,
                ratio <= 1.2 ? "PASS" : "MISS");
    std::printf("RESULT\tframe cost, largest median\t%.1f us\t< %.0f us (1/20 frame)\t%s\n", largest, budget,
                largest < budget ? "PASS" : "MISS");
    std::printf("RESULT\tframe cost with the view's repaint, largest median\t%.1f us\t< %.0f us (1/20 frame)\t%s\n",
                largestWithView, budget, largestWithView < budget ? "PASS" : "MISS");
    return 0;
}
