// Running a benchmark under callgrind and reading its total back.

#include "bench/self_counted.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

// An environment variable that is set but empty counts as unset here, so it too becomes offscreen.
void useOffscreenUnlessChosen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool valgrindFound(const char* benchmark)
{
    if (!QStandardPaths::findExecutable(QStringLiteral("valgrind")).isEmpty())
        return true;
    std::fprintf(stderr, "%s needs valgrind (Debian package valgrind)\n", benchmark);
    return false;
}

double instructionsOfSelf(const QString& collected, const QStringList& arguments)
{
    // The temporary folder and the callgrind output in it are deleted when this function returns,
    // so the file is read before then.
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("callgrind.out"));
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    // Valgrind runs this same executable, and `arguments` come after its path, so they reach the
    // rerun program rather than valgrind.
    run.start(QStringLiteral("valgrind"), QStringList{QStringLiteral("--tool=callgrind"),
                                                      QStringLiteral("--toggle-collect=") + collected,
                                                      QStringLiteral("--callgrind-out-file=") + out,
                                                      QStringLiteral("-q"), QCoreApplication::applicationFilePath()}
                                              + arguments);
    // Waits with no time limit; a crash or a non-zero exit returns -1 rather than a count from an
    // unfinished run.
    if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return -1;
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // With MultilineOption, ^ matches at every line start; the first "summary:" or "totals:" line
    // wins, so "summary: 48213" yields 48213.
    const QRegularExpression totals(QStringLiteral("^(?:summary|totals): (\\d+)"),
                                    QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = totals.match(QString::fromLatin1(file.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}
