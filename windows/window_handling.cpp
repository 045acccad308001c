#include "windows/window_handling.h"

#include <QApplication>
#include <QList>
#include <QEvent>
#include <QScreen>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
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
// around another window of the program: the windows share one style of
// frame.
QMargins frameMargins(const QWidget& window)
{
    auto framed = [](const QWidget& w) {
        const QWindow* handle = w.windowHandle();
        return w.isVisible() && handle ? handle->frameMargins() : QMargins();
    };
    if (const QMargins own = framed(window); !own.isNull())
        return own;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (const QMargins theirs = other != &window ? framed(*other) : QMargins(); !theirs.isNull())
            return theirs;
    return {};
}

// How far the span [low, high] must move to lie in [areaLow, areaHigh]; its
// low end wins where it cannot fit.
int shiftInto(int low, int high, int areaLow, int areaHigh)
{
    int shift = high > areaHigh ? areaHigh - high : 0;
    if (low + shift < areaLow)
        shift = areaLow - low;
    return shift;
}

// Fits a window on the screen each time it is shown, and once more when it
// is on the screen and its real frame is known.
class OnScreenWhenShown : public QObject
{
public:
    explicit OnScreenWhenShown(QWidget& window) : QObject(&window), m_window(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            keepOnScreen(m_window);
            WhenExposed::run({&m_window}, [window = QPointer<QWidget>(&m_window)] {
                if (window)
                    keepOnScreen(*window);
            });
        }
        return false;
    }

private:
    QWidget& m_window;
};

} // namespace

void keepOnScreen(QWidget& window)
{
    const QRect client = window.geometry();
    const QScreen* screen = QGuiApplication::screenAt(client.center());
    if (!screen)
        screen = window.screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect outer = client.marginsAdded(frameMargins(window));
    const QPoint shift(shiftInto(outer.left(), outer.right(), area.left(), area.right()),
                       shiftInto(outer.top(), outer.bottom(), area.top(), area.bottom()));
    if (!shift.isNull())
        window.setGeometry(client.translated(shift));
}

void keepOnScreenWhenShown(QWidget& window)
{
    new OnScreenWhenShown(window);
}

void bringToFront(QWidget& window)
{
    // A window manager may let the user minimise a window that has no
    // minimise button of its own; showing it means showing it normal.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    keepOnScreen(window);
    window.show();
    window.raise();
    window.activateWindow();
}

void bringToFrontOnceExposed(QWidget& front, QWidget& other)
{
    WhenExposed::run({&front, &other}, [window = QPointer<QWidget>(&front)] {
        if (window && window->isVisible())
            bringToFront(*window);
    });
}
