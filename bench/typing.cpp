// The instructions of typing into a box: the real three windows on the
// offscreen platform, 30 digits typed one key at a time into the Cartesian
// window's RealBox(0), each followed by the event loop's turn (the box and
// the plane repainted, as on screen). Instructions, not time: callgrind counts
// them the same on every run and on a busy machine.
//
//   bench_typing [--digits N]            runs itself under callgrind and reports
//   bench_typing --measured [--digits N] the typing alone (what callgrind runs)
//
// Only typeDigits() is counted (--toggle-collect): start-up and the windows'
// making are not. The last line ("RESULT\t...") is the summary
// bench/run_all.sh collects.

#include "desktop/fonts.h"
#include "widgets/value_box.h"
#include "windows/cartesian_window.h"
#include "windows/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Callgrind, 30 digits: a key repaints the box and the plane's image, not
// the frame around the plane (51.5 M while every key redrew it).
constexpr double kGoalMillions = 40;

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

int measured(int digits)
{
    installFontSubstitutions();
    installApplicationFont();
    MainWindow mainWindow;
    mainWindow.show();
    CartesianWindow& cartesian = mainWindow.cartesianWindow();
    QElapsedTimer waited;
    waited.start();
    while (QApplication::activeWindow() != &cartesian && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ValueBox* box = cartesian.RealBox[0];
    box->setFocus(Qt::TabFocusReason);
    box->clear();
    QTest::qWait(200); // start-up's deferred work runs out
    typeDigits(box, digits);
    const bool typed = box->text().size() == digits;
    std::printf("typed %d digits into RealBox(0): %s\n", digits, typed ? "all there" : "MISSING");
    return typed ? 0 : 1;
}

// Runs the program itself under callgrind; the instructions counted, or -1.
double countedInstructions(const QString& self, int digits)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("callgrind.out"));
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QStringLiteral("valgrind"),
              {QStringLiteral("--tool=callgrind"), QStringLiteral("--toggle-collect=*typeDigits*"),
               QStringLiteral("--callgrind-out-file=") + out, QStringLiteral("-q"), self,
               QStringLiteral("--measured"), QStringLiteral("--digits"), QString::number(digits)});
    if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return -1;
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression totals(QStringLiteral("^(?:summary|totals): (\\d+)"),
                                    QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = totals.match(QString::fromLatin1(file.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrelo"));
    const QStringList arguments = QCoreApplication::arguments();
    const int digits = digitsFrom(arguments);
    if (arguments.contains(QStringLiteral("--measured")))
        return measured(digits);

    if (QStandardPaths::findExecutable(QStringLiteral("valgrind")).isEmpty()) {
        std::fprintf(stderr, "bench_typing needs valgrind (Debian package valgrind)\n");
        return 2;
    }
    std::printf("bench_typing: %d digits typed into RealBox(0), instructions counted by callgrind\n", digits);
    std::fflush(stdout);
    const double instructions = countedInstructions(QCoreApplication::applicationFilePath(), digits);
    if (instructions < 0) {
        std::fprintf(stderr, "bench_typing: the run under callgrind failed\n");
        return 1;
    }
    const double millions = instructions / 1e6;
    const double goal = kGoalMillions * digits / 30;
    std::printf("instructions: %.1f M (%.2f M a digit)\n", millions, millions / digits);
    std::printf("RESULT\tinstructions of typing %d digits into a box\t%.1f M\t<= %.0f M\t%s\n", digits, millions, goal,
                millions <= goal ? "PASS" : "MISS");
    return 0;
}
