// Probing DISPLAY and WAYLAND_DISPLAY, and the one line when neither answers.

#include "desktop/display_choice.h"

#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QList>
#include <QStringList>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

// Xlib's display, known here only by name.
struct _XDisplay;

namespace {

using Clock = std::chrono::steady_clock;

// How long a display that took the connection may stay silent before it
// counts as not answering: ample for a loaded server or a forwarded one,
// short enough that someone waiting for the windows learns what is wrong.
constexpr std::chrono::milliseconds kPatience{2000};
// Characters of a name the one line shows before it cuts it.
constexpr qsizetype kLongestShownName = 64;

QString quoted(const QByteArray& name) { return u'"' + shownName(name) + u'"'; }

int msecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return int(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Whether `events` (or a hang-up or an error, for the caller to read) came
// on `fd` before the deadline.
bool awaitEvents(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd watched{fd, events, 0};
        const int ready = ::poll(&watched, 1, msecondsLeft(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

QByteArray readToEnd(int fd)
{
    QByteArray text;
    char buffer[256];
    ssize_t count = 0;
    while (text.size() < 4096 && ((count = ::read(fd, buffer, sizeof buffer)) > 0 || (count < 0 && errno == EINTR)))
        text.append(buffer, std::max<ssize_t>(count, 0));
    return text;
}

struct X11Probe
{
    Reach reach = Reach::Absent;
    QByteArray refusal;
};

// libxcb waits without end for the server's first reply, and writes a
// refusing server's reason to standard error: the child that connects is
// given a pipe for both, and a deadline.
[[noreturn]] void connectX11InChild(const QByteArray& name, int answerFd, int reasonFd)
{
    ::dup2(reasonFd, STDERR_FILENO);
    xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
    const char answer = xcb_connection_has_error(connection) == 0 ? 'y' : 'n';
    [[maybe_unused]] const ssize_t written = ::write(answerFd, &answer, 1);
    ::_exit(0);
}

Reach awaitX11Child(pid_t child, int answerFd)
{
    char answer = 0;
    Reach reach = Reach::Absent;
    if (!awaitEvents(answerFd, POLLIN, Clock::now() + kPatience)) {
        ::kill(child, SIGKILL);
        reach = Reach::Silent;
    } else if (::read(answerFd, &answer, 1) == 1 && answer == 'y') {
        reach = Reach::Answers;
    }
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return reach;
}

X11Probe probeX11(const QByteArray& name)
{
    int answer[2];
    int reason[2];
    if (::pipe2(answer, O_CLOEXEC) != 0)
        return {};
    if (::pipe2(reason, O_CLOEXEC) != 0) {
        ::close(answer[0]);
        ::close(answer[1]);
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0)
        connectX11InChild(name, answer[1], reason[1]);
    ::close(answer[1]);
    ::close(reason[1]);
    X11Probe probe;
    if (child > 0)
        probe.reach = awaitX11Child(child, answer[0]);
    if (probe.reach == Reach::Absent) {
        // Only a server that replied and said no gives a reason.
        probe.refusal = readToEnd(reason[0]).trimmed();
        if (!probe.refusal.isEmpty())
            probe.reach = Reach::Refused;
    }
    ::close(answer[0]);
    ::close(reason[0]);
    return probe;
}

// Just enough of the Wayland wire protocol to see a compositor answer and
// hear what it offers: wl_display (object 1) get_registry, opcode 1, with a
// new wl_registry as object 2, then sync, opcode 0, with a new wl_callback
// as object 3. The registry's global events (object 2, opcode 0: name,
// interface, version) all come before the callback's done event (object 3,
// opcode 0), which completes the round trip; an error event of wl_display
// (object 1, opcode 0) is the compositor saying no. Words are in the host's
// byte order; a header is the object and then size << 16 | opcode, the
// size in bytes with the header; a string is its length with the closing
// NUL, then its bytes, padded to whole words.
constexpr std::uint32_t kDisplayObject = 1;
constexpr std::uint32_t kRegistryObject = 2;
constexpr std::uint32_t kCallbackObject = 3;
constexpr std::uint32_t kHeaderSize = 8;

// The interface a global event's body names, empty where it names none.
QByteArray globalInterface(QByteArrayView body)
{
    std::uint32_t length = 0;
    if (body.size() < 8)
        return {};
    std::memcpy(&length, body.data() + 4, sizeof length);
    if (length == 0 || length > std::uint32_t(body.size() - 8))
        return {};
    const char* text = body.data() + 8;
    return QByteArray(text, qsizetype(qstrnlen(text, length - 1)));
}

// One whole event, its header first.
void readEvent(QByteArrayView event, RegistryAnswer& answer)
{
    std::uint32_t header[2];
    std::memcpy(header, event.data(), sizeof header);
    const bool firstEvent = (header[1] & 0xffffu) == 0;
    if (header[0] == kCallbackObject && firstEvent)
        answer.reach = Reach::Answers;
    else if (header[0] == kDisplayObject && firstEvent)
        answer.reach = Reach::Refused;
    else if (header[0] == kRegistryObject && firstEvent)
        if (QByteArray interface = globalInterface(event.sliced(kHeaderSize)); !interface.isEmpty())
            answer.interfaces.append(std::move(interface));
}

struct WaylandProbe
{
    Reach reach = Reach::Absent;
    bool decorates = false;
};

WaylandProbe roundTrip(int fd, Clock::time_point deadline)
{
    const std::uint32_t requests[6] = {kDisplayObject, 12u << 16 | 1u, kRegistryObject,
                                       kDisplayObject, 12u << 16, kCallbackObject};
    if (::send(fd, requests, sizeof requests, MSG_NOSIGNAL) != ssize_t(sizeof requests))
        return {};
    QByteArray heard;
    RegistryAnswer answer;
    while (awaitEvents(fd, POLLIN, deadline)) {
        char buffer[4096];
        const ssize_t count = ::recv(fd, buffer, sizeof buffer, 0);
        if (count < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (count <= 0)
            return {};
        heard.append(buffer, count);
        readRegistryAnswer(heard, answer);
        if (answer.reach)
            return {*answer.reach, answer.interfaces.contains("zxdg_decoration_manager_v1")};
    }
    return {Reach::Silent};
}

// Answers here means only that the connection is made.
Reach connectUnix(int fd, const QByteArray& path, Clock::time_point deadline)
{
    sockaddr_un address{};
    if (std::size_t(path.size()) >= sizeof(address.sun_path))
        return Reach::Absent;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
        return Reach::Answers;
    if (errno == EACCES || errno == EPERM)
        return Reach::Refused;
    // A full backlog: the compositor has stopped taking connections.
    if (errno == EAGAIN)
        return Reach::Silent;
    if (errno != EINPROGRESS)
        return Reach::Absent;
    if (!awaitEvents(fd, POLLOUT, deadline))
        return Reach::Silent;
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0 ? Reach::Answers
                                                                                       : Reach::Absent;
}

// A compositor listens on a socket named by WAYLAND_DISPLAY, a path or a
// name in XDG_RUNTIME_DIR.
WaylandProbe probeWayland(const QByteArray& name)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!name.startsWith('/') && runtime.isEmpty())
        return {Reach::NoRuntimeDir};
    const QByteArray path = name.startsWith('/') ? name : runtime + '/' + name;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return {};
    const Clock::time_point deadline = Clock::now() + kPatience;
    WaylandProbe probe{connectUnix(fd, path, deadline)};
    if (probe.reach == Reach::Answers)
        probe = roundTrip(fd, deadline);
    ::close(fd);
    return probe;
}

// WAYLAND_SOCKET hands over a connection made, by its descriptor's number,
// which libwayland takes in preference to WAYLAND_DISPLAY. Nothing is said
// on it: the connection is Qt's, and a request of ours would shift its
// object numbers.
Reach probeWaylandSocket(const QByteArray& number)
{
    bool isNumber = false;
    const int fd = number.toInt(&isNumber);
    struct stat status{};
    return isNumber && fd >= 0 && ::fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode) ? Reach::Answers
                                                                                          : Reach::BadSocket;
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

// Whether the platform the user chose is Qt's Wayland plugin, the first Qt
// tries of a list: -platform before QT_QPA_PLATFORM, as Qt takes them.
bool waylandChosen(int argc, char** argv)
{
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    for (int k = 1; k + 1 < argc; ++k)
        if (std::strcmp(argv[k], "-platform") == 0 || std::strcmp(argv[k], "--platform") == 0)
            platform = argv[k + 1];
    return platform.startsWith("wayland");
}

// Qt asks whether it could draw decorations itself before it asks the
// compositor to, and to answer loads EGL, the software rasteriser and LLVM
// into a program that draws every pixel in software: some 50 MiB and half
// as much CPU time again to start. Where the compositor offers to draw
// them (xdg-decoration), Qt's xdg-shell asks it to without that answer
// when QT_WAYLAND_DISABLE_WINDOWDECORATION is set. A compositor that
// offered and then told the windows to draw their own would leave them
// bare; none known does. A shell other than xdg-shell, or the user's own
// setting, is left alone.
bool decorationsOursToLeave()
{
    const QByteArray shell = qgetenv("QT_WAYLAND_SHELL_INTEGRATION");
    return !qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION")
        && (shell.isEmpty() || shell.startsWith("xdg-shell"));
}

void leaveDecorationsToCompositor() { qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1"); }

// Where the user chose Wayland, the check costs one round trip. A
// WAYLAND_SOCKET is Qt's connection, and not spoken on.
void checkChosenCompositor()
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET") || !decorationsOursToLeave())
        return;
    // libwayland's own default name.
    const QByteArray name = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? QByteArray("wayland-0")
                                                                          : qgetenv("WAYLAND_DISPLAY");
    if (probeWayland(name).decorates)
        leaveDecorationsToCompositor();
}

QString x11Subject(const Displays& displays)
{
    return QStringLiteral("the X display %1 (DISPLAY)").arg(quoted(displays.x11));
}

QString waylandSubject(const Displays& displays)
{
    return displays.waylandSocket ? QStringLiteral("the Wayland connection %1 (WAYLAND_SOCKET)").arg(quoted(displays.wayland))
                                  : QStringLiteral("the Wayland display %1 (WAYLAND_DISPLAY)").arg(quoted(displays.wayland));
}

QString predicate(Reach reach, const QByteArray& refusal)
{
    switch (reach) {
    case Reach::Answers:
        return QStringLiteral("answers");
    case Reach::Absent:
        break;
    case Reach::Silent:
        return QStringLiteral("takes the connection but does not answer within %1 seconds")
            .arg(std::chrono::duration_cast<std::chrono::seconds>(kPatience).count());
    case Reach::Refused:
        return refusal.isEmpty() ? QStringLiteral("refuses the connection")
                                 : QStringLiteral("refuses the connection: %1").arg(shownName(refusal));
    case Reach::NoRuntimeDir:
        return QStringLiteral("cannot be reached: XDG_RUNTIME_DIR, the folder of its socket, is not set");
    case Reach::BadSocket:
        return QStringLiteral("is not an open socket");
    }
    return QStringLiteral("does not answer");
}

QString x11Part(const Displays& displays)
{
    return displays.x11.isEmpty() ? QStringLiteral("DISPLAY is not set")
                                  : x11Subject(displays) + u' ' + predicate(displays.x11Reach, displays.x11Refusal);
}

QString waylandPart(const Displays& displays)
{
    return displays.wayland.isEmpty() ? QStringLiteral("WAYLAND_DISPLAY is not set")
                                      : waylandSubject(displays) + u' ' + predicate(displays.waylandReach, {});
}

// The displays the check found, for the line when Qt cannot open the one
// chosen; its platform is empty where the user chose one.
struct Checked
{
    Displays displays;
    QByteArray platform;
};

Checked& checked()
{
    static Checked last;
    return last;
}

void probeCompositor(Displays& displays)
{
    if (displays.waylandSocket) {
        displays.waylandReach = probeWaylandSocket(displays.wayland);
    } else {
        const WaylandProbe probe = probeWayland(displays.wayland);
        displays.waylandReach = probe.reach;
        displays.waylandDecorates = probe.decorates;
    }
    displays.waylandPlugin = waylandPluginInstalled();
}

Displays probeDisplays()
{
    Displays displays;
    displays.x11 = qgetenv("DISPLAY");
    const bool waylandSocket = !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET");
    displays.wayland = qgetenv(waylandSocket ? "WAYLAND_SOCKET" : "WAYLAND_DISPLAY");
    displays.waylandSocket = waylandSocket;
    // Each display is tried only as far as it takes to choose.
    if (!displays.x11.isEmpty()) {
        X11Probe probe = probeX11(displays.x11);
        displays.x11Reach = probe.reach;
        displays.x11Refusal = std::move(probe.refusal);
    }
    if (displays.x11Reach != Reach::Answers && !displays.wayland.isEmpty())
        probeCompositor(displays);
    return displays;
}

void writeLine(const QString& line)
{
    std::fprintf(stderr, "tavrelo: %s\n", qPrintable(line));
    std::fflush(stderr);
}

struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

struct Opening
{
    QtMessageHandler passedTo = nullptr;
    QList<HeldMessage> held;
};

Opening& opening()
{
    static Opening state;
    return state;
}

Reach reachNow(const Checked& last)
{
    if (last.platform == "xcb")
        return probeX11(last.displays.x11).reach;
    return last.displays.waylandSocket ? probeWaylandSocket(last.displays.wayland)
                                       : probeWayland(last.displays.wayland).reach;
}

void passOnHeld(const Opening& state)
{
    for (const HeldMessage& message : state.held)
        state.passedTo(message.type,
                       QMessageLogContext(nullptr, 0, nullptr,
                                          message.category.isEmpty() ? nullptr : message.category.constData()),
                       message.text);
}

QString lostWhileOpening(const Checked& last)
{
    const QString subject = last.platform == "xcb" ? x11Subject(last.displays) : waylandSubject(last.displays);
    return subject + QStringLiteral(" stopped answering before the windows could open on it");
}

[[noreturn]] void endOpening()
{
    writeLine(lostWhileOpening(checked()));
    std::_Exit(1);
}

// Qt's X plugin warns so from Xlib's handler of a broken connection, and
// Xlib then ends the program with status 1 and a report of its own, which
// ending first spares the user.
bool x11ConnectionBroke(QtMsgType type, const QString& text)
{
    return type == QtWarningMsg && text.startsWith(QLatin1String("The X11 connection broke"));
}

// Qt ends with qFatal when its platform plugin cannot open the display.
// Where the display chosen has gone since it was checked, the line says
// so and the program ends; where it still answers, the fault is Qt's
// own, and its messages say more.
void holdOpeningMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    Opening& state = opening();
    if (x11ConnectionBroke(type, text))
        endOpening();
    if (type != QtFatalMsg) {
        state.held.append({type, QByteArray(context.category), text});
        return;
    }
    if (reachNow(checked()) != Reach::Answers)
        endOpening();
    passOnHeld(state);
    state.passedTo(type, context, text);
}

void watchX11Connection(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (x11ConnectionBroke(type, text)) {
        writeLine(x11Subject(checked().displays) + QStringLiteral(" stopped answering"));
        std::_Exit(1);
    }
    opening().passedTo(type, context, text);
}

} // namespace

void readRegistryAnswer(QByteArray& heard, RegistryAnswer& answer)
{
    while (!answer.reach && heard.size() >= qsizetype(kHeaderSize)) {
        std::uint32_t header[2];
        std::memcpy(header, heard.constData(), sizeof header);
        const std::uint32_t size = header[1] >> 16;
        if (size < kHeaderSize) {
            answer.reach = Reach::Absent; // not a compositor speaking
            return;
        }
        if (std::uint32_t(heard.size()) < size)
            return;
        readEvent(QByteArrayView(heard).first(qsizetype(size)), answer);
        heard.remove(0, qsizetype(size));
    }
}

QString shownName(const QByteArray& name)
{
    const QString text = QString::fromLocal8Bit(name);
    qsizetype end = std::min(text.size(), kLongestShownName);
    if (end < text.size() && text.at(end - 1).isHighSurrogate())
        --end;
    QString shown;
    for (const QChar c : QStringView(text).first(end)) {
        const QChar::Category category = c.category();
        if (c == u'\n')
            shown += QLatin1String("\\n");
        else if (c == u'\t')
            shown += QLatin1String("\\t");
        else if (c == u'\r')
            shown += QLatin1String("\\r");
        else if (category == QChar::Other_Control)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else if (category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    if (end < text.size())
        shown += u'…';
    return shown;
}

DisplayChoice chooseDisplay(const Displays& displays)
{
    const bool x11Set = !displays.x11.isEmpty();
    const bool waylandSet = !displays.wayland.isEmpty();
    const bool waylandAnswers = waylandSet && displays.waylandReach == Reach::Answers;
    if (x11Set && displays.x11Reach == Reach::Answers)
        return {"xcb", {}};
    if (waylandAnswers && displays.waylandPlugin)
        return {"wayland", {}};
    if (!x11Set && !waylandSet)
        return {{}, QStringLiteral("no display to show the windows on: neither DISPLAY nor WAYLAND_DISPLAY is set")};
    if (waylandAnswers)
        return {{}, waylandSubject(displays)
                        + QStringLiteral(" needs Qt's Wayland platform plugin, in the Debian package qt6-wayland, and ")
                        + x11Part(displays)};
    if (x11Set)
        return {{}, x11Part(displays) + QStringLiteral(", and ") + waylandPart(displays)};
    return {{}, waylandPart(displays) + QStringLiteral(", and ") + x11Part(displays)};
}

bool pickDisplay(int argc, char** argv)
{
    if (platformChosen(argc, argv)) {
        if (waylandChosen(argc, argv))
            checkChosenCompositor();
        return true;
    }
    const Displays displays = probeDisplays();
    const DisplayChoice choice = chooseDisplay(displays);
    if (choice.platform.isEmpty()) {
        writeLine(choice.problem);
        return false;
    }
    checked() = {displays, choice.platform};
    qputenv("QT_QPA_PLATFORM", choice.platform);
    if (choice.platform == "wayland" && displays.waylandDecorates && decorationsOursToLeave())
        leaveDecorationsToCompositor();
    return true;
}

namespace {

// The line for a display that fails while Qt opens it, made beforehand:
// the handlers that write it may do nothing but write().
QByteArray& preparedLine()
{
    static QByteArray line;
    return line;
}

void prepareLine(const QString& line) { preparedLine() = "tavrelo: " + line.toLocal8Bit() + '\n'; }

[[noreturn]] void endWithPreparedLine()
{
    const QByteArray& line = preparedLine();
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.constData(), size_t(line.size()));
    std::_Exit(1);
}

void endSilentSocket(int) { endWithPreparedLine(); }

// Qt waits without end for its first round trip on WAYLAND_SOCKET, which
// the check could not try without speaking on Qt's connection. Qt loads its
// Wayland plugin before it connects, hence the second on top.
void limitSilentSocket(const Checked& last)
{
    prepareLine(waylandSubject(last.displays) + u' ' + predicate(Reach::Silent, {}));
    struct sigaction action{};
    action.sa_handler = endSilentSocket;
    ::sigaction(SIGALRM, &action, nullptr);
    ::alarm(unsigned(std::chrono::duration_cast<std::chrono::seconds>(kPatience).count()) + 1);
}

int endOnBrokenX11(_XDisplay*) { endWithPreparedLine(); }

// Qt's X plugin takes some replies on trust while it sets up its
// connection, and follows a null pointer where the server died before
// sending one. A fault while a socket opened since is hung up at its far
// end is the server's going; any other fault is shown to the handler that
// was there before (the default one's core, or a sanitizer's report).
struct FaultWatch
{
    // Every descriptor not open before the opening, watched for a hang-up;
    // the others are -1, which poll() passes over. The connection is among
    // the first few a starting program opens, and a page holds these.
    std::array<pollfd, 256> fds{};
    nfds_t count = 0;
    struct sigaction previous{};
    bool installed = false;
};

FaultWatch& faultWatch()
{
    static FaultWatch watch;
    return watch;
}

bool newSocketHungUp()
{
    FaultWatch& watch = faultWatch();
    if (::poll(watch.fds.data(), watch.count, 0) <= 0)
        return false;
    for (nfds_t i = 0; i < watch.count; ++i) {
        const pollfd& watched = watch.fds[i];
        struct stat status{};
        if (watched.fd >= 0 && (watched.revents & (POLLHUP | POLLRDHUP | POLLERR)) != 0
            && (watched.revents & POLLNVAL) == 0 && ::fstat(watched.fd, &status) == 0 && S_ISSOCK(status.st_mode))
            return true;
    }
    return false;
}

void endFaultOfLostServer(int signal, siginfo_t* info, void*)
{
    if (newSocketHungUp())
        endWithPreparedLine();
    // Returning runs the faulting instruction again, now under the handler
    // before; a signal that was sent rather than caused is sent again.
    ::sigaction(signal, &faultWatch().previous, nullptr);
    if (info->si_code <= 0)
        ::raise(signal);
}

void watchFaultsWhileOpening()
{
    FaultWatch& watch = faultWatch();
    rlimit files{};
    const rlim_t limit = ::getrlimit(RLIMIT_NOFILE, &files) == 0 ? files.rlim_cur : 0;
    watch.count = nfds_t(std::min<rlim_t>(limit, watch.fds.size()));
    for (nfds_t i = 0; i < watch.count; ++i)
        watch.fds[i] = {int(i), 0, 0};
    ::poll(watch.fds.data(), watch.count, 0);
    for (nfds_t i = 0; i < watch.count; ++i)
        watch.fds[i] = {(watch.fds[i].revents & POLLNVAL) != 0 ? int(i) : -1, POLLRDHUP, 0};
    struct sigaction action{};
    action.sa_sigaction = endFaultOfLostServer;
    action.sa_flags = SA_SIGINFO;
    watch.installed = ::sigaction(SIGSEGV, &action, &watch.previous) == 0;
}

void unwatchFaults()
{
    FaultWatch& watch = faultWatch();
    if (watch.installed)
        ::sigaction(SIGSEGV, &watch.previous, nullptr);
    watch.installed = false;
}

// Xlib ends the process with a report of its own when its connection
// breaks, and a server gone while Qt's X plugin is still inside
// XOpenDisplay meets Xlib's default handler, before the plugin sets its
// own. The handler is one for the whole process, so it is set now, in the
// library the plugin is about to load anyway.
void catchX11Break(const Checked& last)
{
    prepareLine(lostWhileOpening(last));
    watchFaultsWhileOpening();
    void* xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (!xlib)
        return;
    using IOErrorHandler = int (*)(_XDisplay*);
    using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);
    if (const auto set = reinterpret_cast<SetIOErrorHandler>(::dlsym(xlib, "XSetIOErrorHandler")))
        set(endOnBrokenX11);
}

} // namespace

void watchDisplayOpening()
{
    // A platform the user chose is Qt's to report on.
    if (checked().platform.isEmpty())
        return;
    opening().passedTo = qInstallMessageHandler(holdOpeningMessage);
    const Checked& last = checked();
    if (last.platform == "xcb")
        catchX11Break(last);
    else if (last.displays.waylandSocket)
        limitSilentSocket(last);
}

void displayOpened()
{
    Opening& state = opening();
    if (!state.passedTo)
        return;
    ::alarm(0);
    unwatchFaults();
    if (checked().platform == "xcb")
        prepareLine(x11Subject(checked().displays) + QStringLiteral(" stopped answering"));
    qInstallMessageHandler(checked().platform == "xcb" ? watchX11Connection : state.passedTo);
    passOnHeld(state);
    state.held.clear();
}

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
