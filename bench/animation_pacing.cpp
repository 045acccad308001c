// How long a paced animation lasts, and how late its frames reach the view.
//
// A real FieldView is shown (offscreen platform unless QT_QPA_PLATFORM says
// otherwise) and the frames are paced at 60 Hz, as in the program: an
// AnimationPlayer plays them from the event loop. Each of the four
// animations runs with StepCount 90 (the slider at its start position) at
// field sizes 10 and 32767, started as "=" starts it: DrawParameters, then
// the animation's frames. The view records the end of every paint.
//
// Per run, with n the number of frames shown and T = 1/60 s:
//   length    the time from the start until the animation is over, against n·T;
//   lateness  frame k (from 0) is due at start + k·T; how long after that
//             its paint ended. Goal: never more than one display frame;
//   interval  the longest time between two successive frames.
//
// Usage: bench_animation_pacing [--repeat N]
// The last lines ("RESULT\t...") are the summary bench/run_all.sh collects.

#include "bench/self_counted.h"
#include "core/complex_ops.h"
#include "plane/animation_player.h"
#include "plane/animations.h"
#include "plane/drawing_surface.h"
#include "plane/field_view.h"
#include "plane/plane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <QStringList>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStepCount = 90;
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double kLengthTolerance = 0.05; // the length within 5 % of n·T

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A FieldView that notes when each paint has ended.
class TimedFieldView : public FieldView
{
public:
    using FieldView::FieldView;
    std::vector<Clock::time_point>* record = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        FieldView::paintEvent(event);
        if (record)
            record->push_back(Clock::now());
    }
};

struct Run
{
    const char* name;
    int fieldSize;
    int frames = 0; // frames shown
    int paints = 0;
    double lengthMs = 0;
    double worstLatenessMs = 0;
    double longestIntervalMs = 0;
    double ratio() const { return lengthMs / (frames * kFrameMs); }
};

} // namespace

int main(int argc, char* argv[])
{
    useOffscreenUnlessChosen();
    QApplication app(argc, argv);

    int repeat = 1;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--repeat" && i + 1 < args.size()) {
            repeat = std::max(1, args[++i].toInt());
        } else {
            std::fprintf(stderr, "usage: bench_animation_pacing [--repeat N]\n");
            return 2;
        }
    }

    DrawingSurface surface;
    TimedFieldView view(surface);
    surface.resize(FieldView::kImageSize, 1.0);
    view.setFixedSize(view.sizeHint());
    view.show();
    QElapsedTimer waited;
    waited.start();
    while (!(view.windowHandle() && view.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        app.processEvents(QEventLoop::AllEvents, 20);
    if (!view.windowHandle() || !view.windowHandle()->isExposed()) {
        std::fprintf(stderr, "bench_animation_pacing: the view was not exposed within 5 s\n");
        return 1;
    }
    surface.resize(FieldView::kImageSize, view.devicePixelRatioF());
    surface.setView(&view);
    surface.setPacing(true);
    PlaneState plane(surface);
    InitColors(plane);
    AnimationPlayer player(surface);

    const struct
    {
        const char* name;
        OperatorCode code;
    } operators[] = {{"z+w", 0}, {"z-w", 1}, {"z*w", 2}, {"z/w", 3}};

    std::vector<Run> runs;
    for (int r = 0; r < repeat; ++r)
        for (int fieldSize : {10, 32767})
            for (const auto& op : operators) {
                // z and w in proportion to the field; w of modulus 1 for "*"
                // and "/" so that the result stays on the plane.
                const double f = fieldSize;
                const double r1 = 0.3 * f, i1 = 0.4 * f;
                const double r2 = op.code >= 2 ? 0.6 : 0.1 * f, i2 = op.code >= 2 ? 0.8 : 0.2 * f;
                double r3 = 0, i3 = 0;
                CalcIt(r1, i1, r2, i2, r3, i3, op.code);

                SetFieldScale(plane, QString::number(fieldSize));
                DrawParameters(plane, r1, i1, r2, i2);
                app.processEvents(); // the pending update paints now, unrecorded
                // A pause as between two presses of "=": the pacing starts afresh.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));

                std::vector<Clock::time_point> paints;
                paints.reserve(256);
                surface.resetRefreshCount();
                view.record = &paints;
                QEventLoop loop;
                Clock::time_point end;
                const auto start = Clock::now();
                player.play(animationFrames(plane, kStepCount, r1, i1, r2, i2, r3, i3, op.code), [&] {
                    end = Clock::now();
                    loop.quit();
                });
                loop.exec();
                view.record = nullptr;
                DrawResult(plane, r1, i1, r2, i2, r3, i3, op.code);
                app.processEvents();

                Run run{op.name, fieldSize};
                run.frames = surface.refreshCount();
                run.paints = int(paints.size());
                run.lengthMs = ms(end - start);
                for (std::size_t k = 0; k < paints.size(); ++k) {
                    const double due = double(k) * kFrameMs;
                    run.worstLatenessMs = std::max(run.worstLatenessMs, ms(paints[k] - start) - due);
                    if (k > 0)
                        run.longestIntervalMs = std::max(run.longestIntervalMs, ms(paints[k] - paints[k - 1]));
                }
                runs.push_back(run);
            }

    std::printf("Animation pacing: StepCount %d, pacing on, platform %s, view %dx%d logical px, %d run(s) each\n",
                kStepCount, qPrintable(QGuiApplication::platformName()), surface.logicalSize().width(),
                surface.logicalSize().height(), repeat);
    std::printf("%5s %6s  %6s  %10s  %10s  %7s  %13s  %13s\n", "anim", "field", "frames", "length", "n/60 s",
                "ratio", "worst late", "max interval");
    double worstRatio = 1, worstLateness = 0, longestInterval = 0;
    bool framesMatch = true;
    for (const Run& run : runs) {
        std::printf("%5s %6d  %6d  %7.1f ms  %7.1f ms  %7.4f  %10.2f ms  %10.2f ms\n", run.name, run.fieldSize,
                    run.frames, run.lengthMs, run.frames * kFrameMs, run.ratio(), run.worstLatenessMs,
                    run.longestIntervalMs);
        if (std::abs(run.ratio() - 1) > std::abs(worstRatio - 1))
            worstRatio = run.ratio();
        worstLateness = std::max(worstLateness, run.worstLatenessMs);
        longestInterval = std::max(longestInterval, run.longestIntervalMs);
        framesMatch = framesMatch && run.paints == run.frames;
    }
    if (!framesMatch)
        std::printf("warning: some runs painted the view a different number of times than they showed frames\n");
    std::printf("length / ideal farthest from 1: %.4f (goal within %.0f %%); worst lateness %.2f ms, longest "
                "interval %.2f ms (one frame: %.2f ms)\n",
                worstRatio, 100 * kLengthTolerance, worstLateness, longestInterval, kFrameMs);

    const bool lengthOk = std::abs(worstRatio - 1) <= kLengthTolerance;
    const bool latenessOk = worstLateness <= kFrameMs && framesMatch;
    std::printf("RESULT\tpaced animation length / n/60 s (worst of %zu)\t%.4f\twithin 5 %%\t%s\n", runs.size(),
                worstRatio, lengthOk ? "PASS" : "MISS");
    std::printf("RESULT\tworst frame lateness (longest interval %.1f ms)\t%.2f ms\t<= %.2f ms\t%s\n", longestInterval,
                worstLateness, kFrameMs, latenessOk ? "PASS" : "MISS");
    return 0;
}
