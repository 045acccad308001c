// Frame extents asked for before mapping, and startup-notification messages.

#include "desktop/x11_desktop.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHash>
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
