#include "windows/input_guard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>

namespace {

// Input the user produced; everything else (paint, timers, posted calls,
// window-system housekeeping) is delivered as usual.
bool isUserInput(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
        return true;
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseMove:
        // A drag; plain pointer motion only moves the cursor and stays.
        return static_cast<const QMouseEvent*>(event)->buttons() != Qt::NoButton;
    case QEvent::Close:
        // The close box pressed during the animation; a close() called by
        // the program is not spontaneous and goes through.
        return event->spontaneous();
    default:
        return false;
    }
}

class DropUserInput : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!isUserInput(event))
            return false;
        if (event->type() == QEvent::Close)
            event->ignore(); // the window stays open
        return true;
    }
};

} // namespace

InputGuard::~InputGuard()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    DropUserInput filter;
    app->installEventFilter(&filter);
    QCoreApplication::processEvents();
    app->removeEventFilter(&filter);
}
