// Raising and activating windows, and following screens and work areas.

#include "desktop/window_handling.h"

#include "desktop/display_choice.h"
#include "desktop/launch_feedback.h"
#include "desktop/window_arrangement.h"
#include "desktop/x11_desktop.h"

#include <QApplication>
#include <QList>
#include <QEvent>
#include <QScreen>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace {

// Runs an action from the event loop once every one of some windows is on
// the screen (after the last of them has handled its exposure), then
// deletes itself; at once when they all are already.
class WhenExposed : public QObject
{
public:
    static void run(const QList<QWidget*>& windows, std::function<void()> action)
    {
        bool exposed = true;
        for (QWidget* window : windows)
            exposed = exposed && window->windowHandle() && window->windowHandle()->isExposed();
        if (exposed)
            action();
        else
            new WhenExposed(windows, std::move(action));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Expose || m_done)
            return false;
        for (const QPointer<QWidget>& window : m_windows) {
            // The window being exposed counts as exposed already.
            const QWindow* handle = window ? window->windowHandle() : nullptr;
            if (!handle || (handle != watched && !handle->isExposed()))
                return false;
        }
        m_done = true;
        QTimer::singleShot(0, this, [this] {
            m_action();
            deleteLater();
        });
        return false;
    }

private:
    WhenExposed(const QList<QWidget*>& windows, std::function<void()> action) : m_action(std::move(action))
    {
        for (QWidget* window : windows) {
            m_windows << window;
            if (QWindow* handle = window->windowHandle())
                handle->installEventFilter(this);
        }
        setParent(windows.first());
    }

    QList<QPointer<QWidget>> m_windows;
    std::function<void()> m_action;
    bool m_done = false;
};

// The frame a window manager puts around the window, or, before it has,
// the frame it has announced for it, or else the frame around another
// window of the program: the windows share one style of frame.
QMargins frameMargins(QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (const QMargins own = window.isVisible() && handle ? handle->frameMargins() : QMargins(); !own.isNull())
        return own;
    if (const std::optional<QMargins> announced = announcedFrameExtents(window))
        return *announced;
    // The windows themselves, not the widgets: listing the top-level widgets
    // walks every widget of the program, and this runs on every arrangement.
    for (const QWindow* other : QGuiApplication::topLevelWindows())
        if (const QMargins theirs = other != handle && other->isVisible() ? other->frameMargins() : QMargins();
            !theirs.isNull())
            return theirs;
    return {};
}

// The available area of the screen a rectangle lies on, or, off every
// screen, of the window's own screen: with several monitors Qt leaves out
// the panels the window manager publishes, which this area keeps clear of.
QRect availableArea(const QRect& where, const QWidget& window)
{
    const QScreen* screen = QGuiApplication::screenAt(where.center());
    if (!screen)
        screen = window.screen();
    if (!screen)
        return {};
    QRect area = screen->availableGeometry();
    if (const std::optional<QRect> published = publishedWorkArea(*screen); published && published->intersects(area))
        area &= *published;
    return area;
}

// The program's windows, the main window first, with the places the layout
// gives them and the places this program last gave them. A window that is
// no longer where the program put it was moved by the user, and stays where
// the user put it, unless the window manager moved it (movedByUser).
class WindowGroup
{
public:
    explicit WindowGroup(const QList<QWidget*>& windows)
    {
        for (QWidget* window : windows)
            m_members << Member{window, window->geometry().topLeft(), window->geometry().topLeft()};
    }

    // Puts every window that is still where the program put it at the
    // layout's place moved by one shift for the whole group, the shift that
    // fits the group on the screen as it is now (arrangedShifts); a window
    // the user moved is only kept whole on the screen, should it be the one
    // to fit.
    void fit(QWidget& window)
    {
        const Member* member = memberOf(window);
        if (!arrange() || !member || movedByUser(*member))
            keepOnScreen(window);
    }

    // The window is on the screen in its frame: from now on, a move that
    // the program did not make may be the user's.
    void settle(const QWidget& window)
    {
        for (Member& member : m_members)
            if (member.window == &window)
                member.settled = true;
    }

    QWidget* mainWindow() const { return m_members.first().window; }

private:
    struct Member
    {
        QPointer<QWidget> window;
        QPoint layoutPlace;    // of the client area, as the layout puts it
        QPoint placed;         // where the program last put the client area
        bool settled = false;  // on the screen in its frame since it was placed first
    };

    const Member* memberOf(const QWidget& window) const
    {
        for (const Member& member : m_members)
            if (member.window == &window)
                return &member;
        return nullptr;
    }

    bool arrange()
    {
        QList<QRect> frames;
        QRect group;
        for (const Member& member : std::as_const(m_members)) {
            if (!member.window)
                return false;
            frames << QRect(member.layoutPlace, member.window->size()).marginsAdded(frameMargins(*member.window));
            group |= frames.last();
        }
        const QRect area = availableArea(group, *mainWindow());
        if (area.isEmpty())
            return false;
        const QList<QPoint> shifts = arrangedShifts(frames, area);
        for (qsizetype k = 0; k < m_members.size(); ++k) {
            Member& member = m_members[k];
            if (movedByUser(member))
                continue;
            const QRect client = member.window->geometry();
            member.placed = member.layoutPlace + shifts[k];
            if (member.placed != client.topLeft())
                member.window->setGeometry(QRect(member.placed, client.size()));
        }
        return true;
    }

    // Whether the user moved the window away from where the program put it.
    // The window manager's moves are not the user's: before the window is
    // first on the screen it may place the window by rules of its own or
    // fit a frame the program did not know yet, and later it may move the
    // window just far enough that its frame lies in the available area.
    static bool movedByUser(const Member& member)
    {
        QWidget& window = *member.window;
        const QPoint moved = window.geometry().topLeft() - member.placed;
        if (moved.isNull() || !member.settled)
            return false;
        const QRect placedFrame = QRect(member.placed, window.size()).marginsAdded(frameMargins(window));
        return shiftOnto(placedFrame, availableArea(placedFrame, window)) != moved;
    }

    QList<Member> m_members;
};

// One window of a group: fits it each time it is shown, and once more when
// it is on the screen and its real frame is known. An input window (any
// but the first of the group) also hands the keyboard back to the main
// window when it is hidden with the focus in it, and, under Wayland, where
// the compositor places every window itself, is transient for the main
// window so that it stays above and near it.
class GroupMember : public QObject
{
public:
    GroupMember(QWidget& window, std::shared_ptr<WindowGroup> group)
        : QObject(&window), m_window(window), m_group(std::move(group))
    {
        window.installEventFilter(this);
    }

    static GroupMember* of(const QWidget& window)
    {
        for (QObject* child : window.children())
            if (auto* member = dynamic_cast<GroupMember*>(child))
                return member;
        return nullptr;
    }

    void fit() { m_group->fit(m_window); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            shown();
        else if (event->type() == QEvent::Hide && !event->spontaneous())
            hidden();
        return false;
    }

private:
    bool isInputWindow() const { return &m_window != m_group->mainWindow(); }

    void shown()
    {
        holdFocusWhileLaunching(m_window);
        if (isInputWindow() && onWayland()) {
            QWidget* main = m_group->mainWindow();
            main->winId(); // its window must exist to be a parent
            m_window.windowHandle()->setTransientParent(main->windowHandle());
        }
        fit();
        WhenExposed::run({&m_window}, [this, alive = QPointer<QObject>(this)] {
            if (!alive)
                return;
            fit();
            m_group->settle(m_window);
        });
    }

    // Nothing else may give the focus back: on an X server without a window
    // manager it would stay with the hidden window, out of the user's reach.
    void hidden()
    {
        QWidget* main = m_group->mainWindow();
        // Hiding has made the window inactive already, but the window system
        // has not yet taken the focus from it.
        const QWindow* focused = QGuiApplication::focusWindow();
        const bool hadFocus = focused && focused == m_window.windowHandle();
        if (isInputWindow() && hadFocus && main->isVisible() && !main->isMinimized())
            main->activateWindow();
    }

    QWidget& m_window;
    std::shared_ptr<WindowGroup> m_group;
};

// Every widget just shown has queued an update of itself; handled after
// the window system's expose events, they would paint the windows a second
// time. Taken now, before any window is exposed, they only mark the
// windows dirty, and the exposure paints each window once.
void takeQueuedUpdates() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater); }

// bringToFront without asking for the keyboard focus.
void putInFront(QWidget& window)
{
    // A window manager may let the user minimise a window that has no
    // minimise button of its own; showing it means showing it normal.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    if (GroupMember* member = GroupMember::of(window))
        member->fit();
    else
        keepOnScreen(window);
    // A Wayland compositor raises or focuses a window on its own terms
    // only (sway marks it urgent and leaves it where it is), but it puts a
    // window it maps in front with the focus: a window on the screen behind
    // another is mapped anew.
    if (onWayland() && window.isVisible() && !window.isActiveWindow())
        window.hide();
    window.show();
    window.raise();
}

// Ends the launch once both windows are on the screen, bringing `front`
// to the front once more first where `raise`.
void completeLaunchWhenShown(QWidget& front, QWidget& other, bool raise)
{
    WhenExposed::run({&front, &other}, [window = QPointer<QWidget>(&front), raise] {
        if (!window)
            return;
        if (raise && window->isVisible())
            bringToFront(*window);
        completeLaunch(*window);
    });
}

} // namespace

void keepOnScreen(QWidget& window)
{
    const QRect client = window.geometry();
    const QRect area = availableArea(client, window);
    if (area.isEmpty())
        return;
    const QPoint shift = shiftOnto(client.marginsAdded(frameMargins(window)), area);
    if (!shift.isNull())
        window.setGeometry(client.translated(shift));
}

void keepArrangedOnScreen(const QList<QWidget*>& windows)
{
    auto group = std::make_shared<WindowGroup>(windows);
    for (QWidget* window : windows) {
        new GroupMember(*window, group); // owned by the window
        // Asked now, answered by the time the window is first shown.
        requestFrameExtents(*window);
    }
}

void bringToFront(QWidget& window)
{
    putInFront(window);
    window.activateWindow();
}

void showInFront(QWidget& front, QWidget& other)
{
    if (onWayland()) {
        other.show();
        front.show();
        takeQueuedUpdates();
        completeLaunchWhenShown(front, other, false);
        return;
    }
    giveLaunchIdTo(front);
    // Where the launch carries the time of the user's action, the window
    // manager decides by it, as for any other program, whether `front`
    // takes the focus: a raise or a request for the focus afterwards would
    // carry a fresher time (some window managers take a raise for one).
    if (showAsLaunched(front)) {
        other.show();
        takeQueuedUpdates();
        completeLaunchWhenShown(front, other, false);
        return;
    }
    front.show();
    other.show();
    // Only `front` asks for the focus: each window that held it for a
    // moment would be repainted twice more, as it gained and lost it (the
    // active and inactive colours of the palette differ).
    putInFront(other);
    bringToFront(front);
    takeQueuedUpdates();
    completeLaunchWhenShown(front, other, true);
}
