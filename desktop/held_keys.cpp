#include "desktop/held_keys.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>

namespace {

// What the program last saw of a key (by its Qt key code: the accessibility
// bridge's copies, below, lose the scan code on the way).
struct KeyState
{
    bool down = false;
    bool repeating = false;      // the verdict on the last press while down
    bool lastTimedRepeat = false; // the verdict on the last press the window system timed
    quint64 downSince = 0;       // window-system time (ms) of the press that put it down
    quint64 upAt = 0;            // window-system time of its last release
    bool upTimed = false;        // that release came from the window system, not as a copy
};

QHash<int, KeyState>& keyStates()
{
    static QHash<int, KeyState> states;
    return states;
}

bool pressesOnce(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

class HeldKeys : public QObject, public QAccessible::ActivationObserver
{
public:
    explicit HeldKeys(QObject* parent) : QObject(parent) { QAccessible::installActivationObserver(this); }
    ~HeldKeys() override { QAccessible::removeActivationObserver(this); }

    // A screen reader appeared: the accessibility bridge puts its filter of
    // key events in as it becomes active, before this one. Once that is
    // done, this filter comes first again.
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            QMetaObject::invokeMethod(this, &HeldKeys::putFirst, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            return pressed(*static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
            released(*static_cast<const QKeyEvent*>(event));
            break;
        case QEvent::ApplicationStateChange:
            // A key let go while another program has the keyboard is never
            // seen coming up here.
            if (static_cast<const QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive)
                keyStates().clear();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Installed anew, this filter comes first: the application asks the
    // filter installed last first.
    void putFirst()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        QCoreApplication::instance()->installEventFilter(this);
    }

    // A copy from the accessibility bridge means that the bridge's filter
    // sees the window system's events before this one and keeps their times
    // from it: should the activation have come before the bridge's filter
    // was in, this filter comes first again now.
    void comeFirst(const QKeyEvent& key)
    {
        if (m_cameFirst || key.timestamp() != 0 || key.spontaneous())
            return;
        m_cameFirst = true;
        QMetaObject::invokeMethod(this, &HeldKeys::putFirst, Qt::QueuedConnection);
    }

    void released(const QKeyEvent& key)
    {
        comeFirst(key);
        KeyState& state = keyStates()[key.key()];
        const bool timed = key.timestamp() != 0;
        // A copy of a release that this filter saw with its time comes late,
        // maybe after the key's next repeat went down: it says nothing new.
        if (!timed && state.upTimed)
            return;
        state.down = false;
        state.upAt = key.timestamp();
        state.upTimed = timed;
    }

    bool pressed(QKeyEvent& key)
    {
        comeFirst(key);
        const bool repeat = isHeldKeyRepeat(key);
        KeyState& state = keyStates()[key.key()];
        if (key.timestamp() != 0) {
            state.upTimed = false;
            state.lastTimedRepeat = repeat;
            if (!repeat)
                state.downSince = key.timestamp();
        }
        state.down = true;
        state.repeating = repeat;
        if (!repeat || !pressesOnce(key))
            return false;
        // Claimed before any shortcut, then dropped.
        key.accept();
        return true;
    }

    bool m_cameFirst = false;
};

} // namespace

bool isHeldKeyRepeat(const QKeyEvent& event)
{
    if (event.isAutoRepeat())
        return true;
    const auto state = keyStates().constFind(event.key());
    if (state == keyStates().cend())
        return false;
    const quint64 time = event.timestamp();
    // The window system's own event. Held: a press at a later time. Just
    // let go: a press at the very time of the release, which is how X
    // repeats a key, though Qt does not always mark the pair.
    if (time != 0)
        return state->down ? state->downSince != time : state->upAt == time;
    // Without a time, a copy: once a screen reader listens, Qt's
    // accessibility bridge takes every key press and release, shows it to
    // the reader, and sends the program a copy a moment later, not
    // spontaneous and without its time, in the order they came. The copy of
    // a press is what the press it copies was, whose ShortcutOverride came
    // before, timed. Any other press without a time is another delivery of
    // the last press while the key is down.
    if (!event.spontaneous())
        return state->lastTimedRepeat;
    return state->down && state->repeating;
}

void installHeldKeys()
{
    QCoreApplication* app = QCoreApplication::instance();
    const QString name = QStringLiteral("HeldKeys");
    if (app->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new HeldKeys(app); // lives as long as the application
    filter->setObjectName(name);
    app->installEventFilter(filter);
}
