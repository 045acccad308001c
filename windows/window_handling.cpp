#include "windows/window_handling.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Waits for the Expose events of two windows, then brings the first to the
// front from the event loop (after the window has handled its exposure) and
// deletes itself.
class FrontWhenExposed : public QObject
{
public:
    FrontWhenExposed(QWidget& front, QWidget& other) : QObject(&front), m_front(&front), m_other(&other)
    {
        front.windowHandle()->installEventFilter(this);
        other.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Expose || !m_front || !m_other)
            return false;
        QWindow* front = m_front->windowHandle();
        QWindow* other = m_other->windowHandle();
        // The window being exposed counts as exposed already.
        const bool both = (watched == front || front->isExposed()) && (watched == other || other->isExposed());
        if (both) {
            front->removeEventFilter(this);
            other->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                if (m_front && m_front->isVisible())
                    bringToFront(*m_front);
                deleteLater();
            });
        }
        return false;
    }

private:
    QPointer<QWidget> m_front;
    QPointer<QWidget> m_other;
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

// Refits a shown window once it is exposed, when its real frame is known.
class OnScreenWhenShown : public QObject
{
public:
    explicit OnScreenWhenShown(QWidget& window) : QObject(&window), m_window(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Show) {
            keepOnScreen(m_window);
            if (QWindow* handle = m_window.windowHandle(); handle && !m_watchingExpose) {
                handle->installEventFilter(this);
                m_watchingExpose = true;
            }
            m_refitPending = true;
        } else if (watched != &m_window && event->type() == QEvent::Expose && m_refitPending) {
            m_refitPending = false;
            // After the window has handled its exposure, from the event loop.
            QTimer::singleShot(0, this, [this] { keepOnScreen(m_window); });
        }
        return false;
    }

private:
    QWidget& m_window;
    bool m_watchingExpose = false;
    bool m_refitPending = false;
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
    QWindow* frontWindow = front.windowHandle();
    QWindow* otherWindow = other.windowHandle();
    if (!frontWindow || !otherWindow)
        return;
    if (frontWindow->isExposed() && otherWindow->isExposed()) {
        bringToFront(front);
        return;
    }
    new FrontWhenExposed(front, other);
}
