// Probing DISPLAY and WAYLAND_DISPLAY, and the one line when neither answers.

#include "desktop/display_choice.h"

#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QStringList>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstring>

namespace {

QString quoted(const QByteArray& name) { return u'"' + QString::fromLocal8Bit(name) + u'"'; }

bool x11Answers(const QByteArray& name)
{
    xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// A compositor listens on a socket named by WAYLAND_DISPLAY, a path or a
// name in XDG_RUNTIME_DIR; WAYLAND_SOCKET hands over a connection made.
bool waylandAnswers(const QByteArray& name)
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return true;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray path = name.startsWith('/') ? name : runtime + '/' + name;
    sockaddr_un address{};
    if ((!name.startsWith('/') && runtime.isEmpty()) || std::size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool answers = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0)
        ::close(fd);
    return answers;
}

bool waylandPluginInstalled()
{
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts);
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString& folder : folders)
        if (!QDir(folder + QLatin1String("/platforms")).entryList({QStringLiteral("libqwayland-*.so")}).isEmpty())
            return true;
    return false;
}

bool platformChosen(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    for (int k = 1; k < argc; ++k)
        for (const char* option : {"-platform", "--platform", "-display", "--display"})
            if (std::strcmp(argv[k], option) == 0)
                return true;
    return false;
}

} // namespace

DisplayChoice chooseDisplay(const Displays& displays)
{
    const bool x11Set = !displays.x11.isEmpty();
    const bool waylandSet = !displays.wayland.isEmpty();
    if (x11Set && displays.x11Answers)
        return {"xcb", {}};
    if (waylandSet && displays.waylandAnswers && displays.waylandPlugin)
        return {"wayland", {}};
    if (waylandSet && displays.waylandAnswers)
        return {{}, QStringLiteral("the Wayland display %1 (WAYLAND_DISPLAY) needs Qt's Wayland platform plugin, "
                                   "in the Debian package qt6-wayland%2")
                        .arg(quoted(displays.wayland),
                             x11Set ? QStringLiteral(", and the X display %1 (DISPLAY) does not answer")
                                          .arg(quoted(displays.x11))
                                    : QStringLiteral(", and DISPLAY is not set"))};
    if (x11Set && waylandSet)
        return {{}, QStringLiteral("neither the X display %1 (DISPLAY) nor the Wayland display %2 "
                                   "(WAYLAND_DISPLAY) answers")
                        .arg(quoted(displays.x11), quoted(displays.wayland))};
    if (x11Set)
        return {{}, QStringLiteral("the X display %1 (DISPLAY) does not answer, and WAYLAND_DISPLAY is not set")
                        .arg(quoted(displays.x11))};
    if (waylandSet)
        return {{}, QStringLiteral("the Wayland display %1 (WAYLAND_DISPLAY) does not answer, and DISPLAY is not set")
                        .arg(quoted(displays.wayland))};
    return {{}, QStringLiteral("no display to show the windows on: neither DISPLAY nor WAYLAND_DISPLAY is set")};
}

bool pickDisplay(int argc, char** argv)
{
    if (platformChosen(argc, argv))
        return true;
    Displays displays{qgetenv("DISPLAY"), false, qgetenv("WAYLAND_DISPLAY"), false};
    // Each display is tried only as far as it takes to choose.
    displays.x11Answers = !displays.x11.isEmpty() && x11Answers(displays.x11);
    if (!displays.x11Answers && !displays.wayland.isEmpty()) {
        displays.waylandAnswers = waylandAnswers(displays.wayland);
        displays.waylandPlugin = waylandPluginInstalled();
    }
    const DisplayChoice choice = chooseDisplay(displays);
    if (choice.platform.isEmpty()) {
        std::fprintf(stderr, "tavrelo: %s\n", qPrintable(choice.problem));
        return false;
    }
    qputenv("QT_QPA_PLATFORM", choice.platform);
    return true;
}

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
