// Which display the program runs on, chosen before Qt opens one: desktop
// plumbing that no window needs to know.

#pragma once

#include <QByteArray>
#include <QString>

// Which of Qt's platforms the program runs on, chosen before Qt opens a
// display: X11 where DISPLAY names a server that answers (under a Wayland
// session that is XWayland, where the program places its windows itself),
// native Wayland where it does not and WAYLAND_DISPLAY names a compositor
// that answers. A platform the user chose (QT_QPA_PLATFORM, -platform,
// -display) is left to Qt.

// What the environment offers: each display's name, empty when its
// variable is not set, and whether it answered.
struct Displays
{
    QByteArray x11;     // DISPLAY
    bool x11Answers = false;
    QByteArray wayland; // WAYLAND_DISPLAY
    bool waylandAnswers = false;
    bool waylandPlugin = true; // Qt's Wayland platform plugin is installed
};

// The platform to run on ("xcb" or "wayland"), or, when there is none,
// `problem`: one line saying what is missing.
struct DisplayChoice
{
    QByteArray platform;
    QString problem;
};

DisplayChoice chooseDisplay(const Displays& displays);

// Sets QT_QPA_PLATFORM for the display found, unless the user chose a
// platform. Returns false, having written the problem to standard error,
// when there is no display to run on.
bool pickDisplay(int argc, char** argv);

// Whether the windows live on a Wayland compositor, natively.
bool onWayland();
