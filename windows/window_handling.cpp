#include "windows/window_handling.h"

#include <QEvent>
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

} // namespace

void bringToFront(QWidget& window)
{
    // A window manager may let the user minimise a window that has no
    // minimise button of its own; showing it means showing it normal.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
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
