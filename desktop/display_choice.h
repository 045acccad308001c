// Which display the program runs on, chosen before Qt opens one: desktop
// plumbing that no window needs to know.

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Which of Qt's platforms the program runs on, chosen before Qt opens a
// display: X11 where DISPLAY names a server that answers (under a Wayland
// session that is XWayland, where the program places its windows itself),
// native Wayland where it does not and WAYLAND_DISPLAY (or WAYLAND_SOCKET,
// which libwayland prefers) names a compositor that answers. A platform the
// user chose (QT_QPA_PLATFORM, -platform, -display) is left to Qt. On
// Wayland, a compositor that draws the windows' decorations itself is left
// to, so that Qt loads no graphics stack to ask whether it could draw them.

// How far a display could be reached.
enum class Reach {
    Answers,
    Absent,       // nothing listens, or it hung up without a word
    Silent,       // it took the connection and said nothing in time
    Refused,      // it said no (authorisation, or the compositor's error)
    NoRuntimeDir, // a Wayland name without XDG_RUNTIME_DIR to find it in
    BadSocket,    // WAYLAND_SOCKET is not an open socket
};

// What the environment offers: each display's name, empty when its
// variable is not set, and how far it could be reached.
struct Displays
{
    QByteArray x11; // DISPLAY
    Reach x11Reach = Reach::Absent;
    QByteArray wayland; // WAYLAND_DISPLAY, or WAYLAND_SOCKET's number
    Reach waylandReach = Reach::Absent;
    bool waylandPlugin = true;    // Qt's Wayland platform plugin is installed
    bool waylandSocket = false;   // `wayland` came from WAYLAND_SOCKET
    QByteArray x11Refusal{};      // the X server's reason for a refusal
    bool waylandDecorates = false; // the compositor offers to draw decorations (xdg-decoration)
};

// A compositor's answer to the check's registry request and round trip,
// as far as it has been heard: how far the compositor was reached, once
// its events settle that, and the interfaces of the globals it announced.
struct RegistryAnswer
{
    std::optional<Reach> reach;
    QList<QByteArray> interfaces;
};

// Reads the whole events at the front of `heard`, taking them off it,
// until the answer's reach is settled.
void readRegistryAnswer(QByteArray& heard, RegistryAnswer& answer);

// The platform to run on ("xcb" or "wayland"), or, when there is none,
// `problem`: one line saying what is missing.
struct DisplayChoice
{
    QByteArray platform;
    QString problem;
};

DisplayChoice chooseDisplay(const Displays& displays);

// A name from the environment as the one line shows it: decoded, control
// characters as escapes (\n, \x1b), and cut short with "…" past 64
// characters, so that no name can split the line, drive the terminal or
// flood it.
QString shownName(const QByteArray& name);

// Sets QT_QPA_PLATFORM for the display found, unless the user chose a
// platform, and QT_WAYLAND_DISABLE_WINDOWDECORATION where the windows go to
// a compositor that decorates them, unless the user set it. Returns false,
// having written the problem to standard error, when there is no display
// to run on.
bool pickDisplay(int argc, char** argv);

// From here until displayOpened(), Qt failing to open the display chosen
// (gone since the check, a WAYLAND_SOCKET that leads nowhere) ends the
// program with one line on standard error and status 1, instead of Qt's
// abort and its advice to reinstall. Qt's messages in between are held
// and passed on by displayOpened(); after it, an X server that goes away
// ends the program with one line too.
void watchDisplayOpening();
void displayOpened();

// Whether the windows live on a Wayland compositor, natively.
bool onWayland();
