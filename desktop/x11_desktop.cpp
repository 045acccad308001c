// Frame extents asked for before mapping, and startup-notification messages.

#include "desktop/x11_desktop.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// How long a window manager may take to answer _NET_REQUEST_FRAME_EXTENTS
// before the program places the window without its frame. It answers within
// a millisecond or two when it answers at all.
constexpr int kFrameAnswerMs = 150;

struct FreeReply
{
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_connection_t* connection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Each name asked of the server once: the windows are placed with several
// reads of their frames.
xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    static QHash<QByteArray, xcb_atom_t> known;
    if (const auto found = known.constFind(name); found != known.constEnd())
        return *found;
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    if (!reply)
        return XCB_ATOM_NONE;
    known.insert(name, reply->atom);
    return reply->atom;
}

xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t window)
{
    const ReplyPtr<xcb_query_tree_reply_t> reply(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    return reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
}

// Whether the running window manager lists `feature` in _NET_SUPPORTED.
bool supportedByWindowManager(xcb_connection_t* c, xcb_window_t root, const char* feature)
{
    const xcb_atom_t wanted = atom(c, feature);
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, wanted) != atoms + count;
}

// The frame extents as the window manager wrote them (left, right, top,
// bottom, device pixels), if it has.
std::optional<QMargins> frameExtentsProperty(xcb_connection_t* c, xcb_window_t window)
{
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_CARDINAL || reply->value_len != 4)
        return std::nullopt;
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return QMargins(int(data[0]), int(data[2]), int(data[1]), int(data[3]));
}

// Requests still waiting for their answer, by native window.
QHash<xcb_window_t, QDeadlineTimer>& openFrameRequests()
{
    static QHash<xcb_window_t, QDeadlineTimer> requests;
    return requests;
}

xcb_window_t nativeWindow(QWidget& window) { return xcb_window_t(window.winId()); }

void sendToRoot(xcb_connection_t* c, xcb_window_t root, const xcb_client_message_event_t& message, std::uint32_t mask)
{
    // xcb_send_event copies a full 32-byte event.
    std::array<char, 32> event{};
    std::memcpy(event.data(), &message, sizeof(message));
    xcb_send_event(c, 0, root, mask, event.data());
}

// The window that holds a window's user time: the one it names in
// _NET_WM_USER_TIME_WINDOW (Qt makes one where the window manager reads
// it), else the window itself.
xcb_window_t userTimeWindow(xcb_connection_t* c, xcb_window_t window)
{
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom(c, "_NET_WM_USER_TIME_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_WINDOW || reply->value_len != 1)
        return window;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// The 32-bit values of a CARDINAL property of the root window.
QList<std::uint32_t> rootCardinals(xcb_connection_t* c, xcb_window_t root, const char* name)
{
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom(c, name), XCB_ATOM_CARDINAL, 0, 1024), nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_CARDINAL)
        return {};
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return QList<std::uint32_t>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

QList<QRect> rectangles(const QList<std::uint32_t>& values, qsizetype first, qsizetype count)
{
    QList<QRect> found;
    for (qsizetype k = first; k + 3 < values.size() && found.size() < count; k += 4)
        found << QRect(int(values[k]), int(values[k + 1]), int(values[k + 2]), int(values[k + 3]));
    return found;
}

// The work areas published for the current desktop, in device pixels.
QList<QRect> publishedWorkAreas(xcb_connection_t* c, xcb_window_t root)
{
    const QList<std::uint32_t> desktop = rootCardinals(c, root, "_NET_CURRENT_DESKTOP");
    const qsizetype current = desktop.isEmpty() ? 0 : qsizetype(desktop.first());
    const QByteArray perMonitor = "_GTK_WORKAREAS_D" + QByteArray::number(current);
    QList<QRect> areas = rectangles(rootCardinals(c, root, perMonitor.constData()), 0, 1024);
    if (areas.isEmpty())
        areas = rectangles(rootCardinals(c, root, "_NET_WORKAREA"), 4 * current, 1);
    return areas;
}

} // namespace

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && connection();
}

void requestFrameExtents(QWidget& window)
{
    xcb_connection_t* c = onX11() ? connection() : nullptr;
    if (!c)
        return;
    const xcb_window_t native = nativeWindow(window);
    const xcb_window_t root = rootOf(c, native);
    if (!root || !supportedByWindowManager(c, root, "_NET_REQUEST_FRAME_EXTENTS"))
        return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = native;
    message.type = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    sendToRoot(c, root, message, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    xcb_flush(c);
    openFrameRequests().insert(native, QDeadlineTimer(kFrameAnswerMs));
}

std::optional<QMargins> announcedFrameExtents(QWidget& window)
{
    xcb_connection_t* c = onX11() && window.internalWinId() ? connection() : nullptr;
    if (!c)
        return std::nullopt;
    const xcb_window_t native = nativeWindow(window);
    std::optional<QMargins> extents = frameExtentsProperty(c, native);
    if (const auto request = openFrameRequests().find(native); request != openFrameRequests().end()) {
        while (!extents && !request->hasExpired()) {
            QThread::msleep(1);
            extents = frameExtentsProperty(c, native);
        }
        openFrameRequests().erase(request);
    }
    if (!extents)
        return std::nullopt;
    return *extents / window.devicePixelRatioF();
}

void setStartupId(QWidget& window, const QByteArray& id)
{
    xcb_connection_t* c = onX11() && !id.isEmpty() ? connection() : nullptr;
    if (!c)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, nativeWindow(window), atom(c, "_NET_STARTUP_ID"),
                        atom(c, "UTF8_STRING"), 8, std::uint32_t(id.size()), id.constData());
    xcb_flush(c);
}

bool showWithUserTime(QWidget& window, std::uint32_t time)
{
    xcb_connection_t* c = onX11() ? connection() : nullptr;
    if (!c)
        return false;
    const xcb_window_t native = nativeWindow(window);
    const xcb_window_t root = rootOf(c, native);
    if (!root || !supportedByWindowManager(c, root, "_NET_WM_USER_TIME"))
        return false;
    // The window manager's answer about the frame, which the window's
    // placement waits for as it is shown, is taken first: it could not
    // write it while the server is held.
    announcedFrameExtents(window);
    xcb_grab_server(c);
    window.show();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, userTimeWindow(c, native), atom(c, "_NET_WM_USER_TIME"),
                        XCB_ATOM_CARDINAL, 32, 1, &time);
    xcb_ungrab_server(c);
    xcb_flush(c);
    return true;
}

void endStartupFeedback(QWidget& sender, const QByteArray& id)
{
    xcb_connection_t* c = onX11() && !id.isEmpty() ? connection() : nullptr;
    if (!c)
        return;
    // The id quoted, as the startup notification protocol writes values
    // that may hold blanks; the terminating NUL is part of the message.
    QByteArray text = "remove: ID=\"";
    for (const char ch : id) {
        if (ch == '"' || ch == '\\')
            text += '\\';
        text += ch;
    }
    text += "\"";
    text += '\0';
    const xcb_window_t native = nativeWindow(sender);
    const xcb_window_t root = rootOf(c, native);
    const xcb_atom_t begin = atom(c, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(c, "_NET_STARTUP_INFO");
    // In pieces of 20 bytes, the first of one type and the rest of another.
    for (qsizetype sent = 0; sent < text.size(); sent += 20) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 8;
        message.window = native;
        message.type = sent == 0 ? begin : more;
        std::memcpy(message.data.data8, text.constData() + sent, std::size_t(std::min<qsizetype>(20, text.size() - sent)));
        sendToRoot(c, root, message, XCB_EVENT_MASK_PROPERTY_CHANGE);
    }
    xcb_flush(c);
}

std::optional<QRect> workAreaOn(const QRect& monitor, const QList<QRect>& areas)
{
    std::optional<QRect> best;
    qint64 bestOverlap = 0;
    for (const QRect& area : areas) {
        const QRect overlap = area & monitor;
        const qint64 size = qint64(overlap.width()) * overlap.height();
        if (!overlap.isEmpty() && size > bestOverlap) {
            best = overlap;
            bestOverlap = size;
        }
    }
    return best;
}

std::optional<QRect> publishedWorkArea(const QScreen& screen)
{
    xcb_connection_t* c = onX11() ? connection() : nullptr;
    if (!c)
        return std::nullopt;
    const xcb_screen_t* first = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!first)
        return std::nullopt;
    // The monitor in device pixels: Qt keeps a screen's top-left corner
    // and scales its size.
    const qreal ratio = screen.devicePixelRatio();
    const QRect logical = screen.geometry();
    const QRect monitor(logical.topLeft(), logical.size() * ratio);
    const std::optional<QRect> area = workAreaOn(monitor, publishedWorkAreas(c, first->root));
    if (!area)
        return std::nullopt;
    return QRect(logical.topLeft() + (area->topLeft() - logical.topLeft()) / ratio, area->size() / ratio);
}
