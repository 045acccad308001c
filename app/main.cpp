// The process: the application's set-up (platform, fonts, translation,
// accessibility), then the main window and the event loop.

#include "desktop/control_edges.h"
#include "desktop/display_choice.h"
#include "desktop/fonts.h"
#include "desktop/launch_feedback.h"
#include "desktop/qt_translation.h"
#include "windows/accessible_roles.h"
#include "windows/main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Without a display Qt would abort with advice that fixes nothing.
    if (!pickDisplay(argc, argv))
        return 1;
    takeLaunchId();
    // The display may be gone since it was checked.
    watchDisplayOpening();
    QApplication app(argc, argv);
    displayOpened();
    // The name only: an explicit display name would be appended to every
    // window's caption ("直交形式 — Tavrelo"), and the captions are exact.
    // applicationDisplayName() falls back to this name.
    QApplication::setApplicationName(QStringLiteral("Tavrelo"));
    // Lets the desktop match the windows to the installed entry and its icon
    // (the main window sets the icon itself).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tavrelo.Tavrelo"));
    // The controls name their fonts as the layouts do; the substitutes and
    // the default face must be known before the first widget resolves a font.
    installFontSubstitutions();
    installApplicationFont();
    // Qt's own menus and buttons speak Japanese like the captions.
    installQtTranslation();
    // Every control keeps an edge of 3:1 under any palette.
    installControlEdges();
    // Before any window exists, so that a screen reader already running
    // never sees the windows in a role they do not have.
    installAccessibleRoles();

    // The main window owns the plane and the two input windows, which it
    // brings up when it is first activated.
    MainWindow mainWindow;
    mainWindow.show();
    return QApplication::exec();
}
