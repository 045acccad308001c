// Taking the id at start and handing it to the Cartesian window.

#include "desktop/launch_feedback.h"

#include "desktop/display_choice.h"
#include "desktop/x11_desktop.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <limits>

namespace {

struct LaunchId
{
    QByteArray startupId;       // DESKTOP_STARTUP_ID
    QByteArray activationToken; // XDG_ACTIVATION_TOKEN
};

LaunchId& launchId()
{
    static LaunchId id;
    return id;
}

QByteArray take(const char* name)
{
    QByteArray value = qgetenv(name);
    qunsetenv(name);
    return value;
}

// A launcher on one kind of session may hand a program that runs on the
// other only the other kind of id (XWayland maps one onto the other).
QByteArray idFor(bool x11)
{
    const LaunchId& id = launchId();
    const QByteArray& own = x11 ? id.startupId : id.activationToken;
    return own.isEmpty() ? (x11 ? id.activationToken : id.startupId) : own;
}

std::optional<std::uint32_t> launchTime()
{
    return onX11() ? startupIdTime(idFor(true)) : std::nullopt;
}

} // namespace

std::optional<std::uint32_t> startupIdTime(const QByteArray& id)
{
    const qsizetype mark = id.lastIndexOf("_TIME");
    const QByteArray digits = mark < 0 ? QByteArray() : id.mid(mark + 5);
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return std::nullopt;
    bool ok = false;
    const qulonglong time = digits.toULongLong(&ok);
    if (!ok || time == 0 || time > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return std::uint32_t(time);
}

void holdFocusWhileLaunching(QWidget& window)
{
    const bool hold = launchTime().has_value();
    if (hold)
        window.winId(); // the property belongs to the native window's handle
    // Read by Qt's X11 plugin as it maps the window.
    if (QWindow* handle = window.windowHandle())
        handle->setProperty("_q_showWithoutActivating", hold ? QVariant(true) : QVariant());
}

bool showAsLaunched(QWidget& window)
{
    const std::optional<std::uint32_t> time = launchTime();
    return time && showWithUserTime(window, *time);
}

void takeLaunchId()
{
    launchId() = LaunchId{take("DESKTOP_STARTUP_ID"), take("XDG_ACTIVATION_TOKEN")};
}

void giveLaunchIdTo(QWidget& window)
{
    if (onX11())
        setStartupId(window, idFor(true));
}

void completeLaunch(QWidget& window)
{
    const bool x11 = onX11();
    const QByteArray id = idFor(x11);
    launchId() = {};
    if (id.isEmpty())
        return;
    if (x11) {
        endStartupFeedback(window, id);
    } else if (onWayland()) {
        // Qt's Wayland plugin activates a window with the token it finds in
        // the environment, and takes it out again.
        qputenv("XDG_ACTIVATION_TOKEN", id);
        window.activateWindow();
    }
}
