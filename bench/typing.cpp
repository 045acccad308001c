// The instructions of typing into a box: the real three windows on the
// offscreen platform, 30 digits typed one key at a time into the Cartesian
// window's RealBox(0), each followed by the event loop's turn (the box and
// the plane repainted, as on screen). Instructions, not time: callgrind counts
// them the same on every run and on a busy machine.
//
//   bench_typing [--digits N]            runs itself under callgrind and reports
//   bench_typing --measured [--digits N] the typing alone (what callgrind runs)
//   bench_typing --focus-only            the focus changes alone (below)
//
// Then, outside callgrind, the CPU time of a focus change on a box holding
// 32,000 characters (digits; a mix of right-to-left marks, combining marks,
// emoji, controls and letters): Tab out of RealBox(0) and Shift+Tab back,
// each followed by the event loop's turn, the median of 20 changes.
//
// Only typeDigits() is counted (--toggle-collect): start-up and the windows'
// making are not. The last line ("RESULT\t...") is the summary
// bench/run_all.sh collects.

#include "bench/self_counted.h"
#include "desktop/fonts.h"
#include "widgets/value_box.h"
#include "windows/cartesian_window.h"
#include "windows/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Callgrind, 30 digits: a key repaints the box and the plane's image, not
// the frame around the plane (51.5 M while every key redrew it).
constexpr double kGoalMillions = 40;
// A focus change a user does not wait for, CPU milliseconds.
constexpr double kFocusGoalMs = 20;
constexpr int kLongValueLength = 32000;
constexpr int kFocusChanges = 20;

int digitsFrom(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--digits"));
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : 30;
}

// Kept out of line under its own name: callgrind counts from its entry to
// its return.
[[gnu::noinline]] void typeDigits(QWidget* box, int digits)
{
    for (int i = 0; i < digits; ++i) {
        QTest::keyClick(box, Qt::Key(Qt::Key_1 + i % 9), Qt::NoModifier);
        QCoreApplication::processEvents();
    }
}

void waitUntilActive(QWidget& window)
{
    QElapsedTimer waited;
    waited.start();
    while (QApplication::activeWindow() != &window && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

int measured(int digits)
{
    installFontSubstitutions();
    installApplicationFont();
    MainWindow mainWindow;
    mainWindow.show();
    CartesianWindow& cartesian = mainWindow.cartesianWindow();
    waitUntilActive(cartesian);
    ValueBox* box = cartesian.RealBox[0];
    box->setFocus(Qt::TabFocusReason);
    box->clear();
    QTest::qWait(200); // start-up's deferred work runs out
    typeDigits(box, digits);
    const bool typed = box->text().size() == digits;
    std::printf("typed %d digits into RealBox(0): %s\n", digits, typed ? "all there" : "MISSING");
    return typed ? 0 : 1;
}

double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

QString longValue(bool mixed)
{
    const QString pieces[] = {u"\u200F"_s, u"a\u0301"_s, u"\U0001F600"_s, u"\u0007"_s, u"\u05D0"_s, u"5"_s, u"\u202E"_s};
    QString value;
    for (int i = 0; value.size() < kLongValueLength; ++i)
        value += mixed ? pieces[i % std::size(pieces)] : QString(QChar(u'0' + i % 10));
    return value.left(kLongValueLength);
}

// One focus change and the event loop's turn that paints it; out of line
// so that a profiler can single it out.
[[gnu::noinline]] void changeFocus(bool back)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::processEvents();
}

// The median CPU time of one focus change into or out of a box holding a
// long value, milliseconds.
double focusChangeMilliseconds(CartesianWindow& cartesian, bool mixed)
{
    ValueBox* box = cartesian.RealBox[0];
    box->setFocus(Qt::TabFocusReason);
    box->setText(longValue(mixed));
    QTest::qWait(100); // drawn once: the fit is made for this text
    std::vector<double> changes;
    for (int i = 0; i < kFocusChanges; ++i) {
        const double start = cpuMilliseconds();
        changeFocus(i % 2 == 1);
        changes.push_back(cpuMilliseconds() - start);
    }
    box->clear();
    std::sort(changes.begin(), changes.end());
    return changes[changes.size() / 2];
}

int reportFocusChanges()
{
    installFontSubstitutions();
    installApplicationFont();
    MainWindow mainWindow;
    mainWindow.show();
    CartesianWindow& cartesian = mainWindow.cartesianWindow();
    waitUntilActive(cartesian);
    QTest::qWait(200);
    for (const bool mixed : {false, true}) {
        const double ms = focusChangeMilliseconds(cartesian, mixed);
        const char* kind = mixed ? "mixed characters" : "digits";
        std::printf("focus change on a box of %d %s: %.2f ms CPU (median of %d)\n", kLongValueLength, kind, ms,
                    kFocusChanges);
        std::printf("RESULT\tCPU time of a focus change, box of %d %s\t%.2f ms\t<= %.0f ms\t%s\n", kLongValueLength,
                    kind, ms, kFocusGoalMs, ms <= kFocusGoalMs ? "PASS" : "MISS");
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrelo"));
    const QStringList arguments = QCoreApplication::arguments();
    const int digits = digitsFrom(arguments);
    if (arguments.contains(QStringLiteral("--measured")))
        return measured(digits);
    if (arguments.contains(QStringLiteral("--focus-only")))
        return reportFocusChanges();

    if (!valgrindFound("bench_typing"))
        return 2;
    std::printf("bench_typing: %d digits typed into RealBox(0), instructions counted by callgrind\n", digits);
    std::fflush(stdout);
    const double instructions = instructionsOfSelf(QStringLiteral("*typeDigits*"),
                                                 {QStringLiteral("--measured"), QStringLiteral("--digits"),
                                                  QString::number(digits)});
    if (instructions < 0) {
        std::fprintf(stderr, "bench_typing: the run under callgrind failed\n");
        return 1;
    }
    const double millions = instructions / 1e6;
    const double goal = kGoalMillions * digits / 30;
    std::printf("instructions: %.1f M (%.2f M a digit)\n", millions, millions / digits);
    std::printf("RESULT\tinstructions of typing %d digits into a box\t%.1f M\t<= %.0f M\t%s\n", digits, millions, goal,
                millions <= goal ? "PASS" : "MISS");
    std::fflush(stdout);
    return reportFocusChanges();
}
