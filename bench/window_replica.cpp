// The floor the start-up benchmark measures tavrelo against: its three
// windows as they first appear, built from Qt's stock widgets and nothing
// else (replica_windows.h), in an application set up as tavrelo's is: its
// name, desktop entry, default font, icon and Qt's Japanese translation.
// What tavrelo spends beyond this program is its own. bench_startup starts
// it exactly as it starts tavrelo and waits for the same pixels in the same
// windows.

#include "bench/replica_windows.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrelo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tavrelo.Tavrelo"));
    // IPA P Gothic 9 pt, the face the program's "ＭＳ Ｐゴシック" stands for.
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 9));
    QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);

    QIcon icon;
    for (const char* size : {"16", "32", "48"})
        icon.addFile(QStringLiteral(":/icons/tavrelo-%1.png").arg(QLatin1String(size)));
    QGuiApplication::setWindowIcon(icon);

    ReplicaWindows windows;
    windows.show();
    return QApplication::exec();
}
