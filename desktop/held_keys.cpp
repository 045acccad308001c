#include "desktop/held_keys.h"

#include <QAbstractNativeEventFilter>
#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>

namespace {

// A press and its release less than this far apart (ms) are a tap, never a
// key the server repeats: X repeats at most 255 times a second, about 4 ms
// apart, and an on-screen keyboard or an automation tool sends a tap's
// press and release in the same millisecond or the next.
constexpr quint64 kShortestRepeatInterval = 2;
// Copies still to come, at most, per key: where the bridge copies nothing
// (it listens for no keystrokes), the oldest are forgotten.
constexpr std::size_t kMostCopiesAwaited = 16;

bool pressesOnce(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

HeldKeyJudge::Facts factsOf(const QKeyEvent& event)
{
    return {event.key(), event.timestamp(), event.isAutoRepeat()};
}

HeldKeyJudge::Stage stageOf(const QKeyEvent& event)
{
    if (event.type() == QEvent::ShortcutOverride)
        return HeldKeyJudge::Stage::ShortcutOverride;
    return pressesOnce(event) ? HeldKeyJudge::Stage::KeyPress : HeldKeyJudge::Stage::KeyPressKept;
}

// The verdicts on the events this filter judged last, for the filters
// after it and for the same event delivered again: Qt hands a key event to
// the window, then to the focused control, then to each parent up, and
// every application filter sees each delivery. A copy, having no time, is
// known again by its address; its verdict is taken from the copies awaited
// only once.
struct Judged
{
    const QEvent* event = nullptr;
    QEvent::Type type = QEvent::None;
    int key = 0;
    quint64 time = 0;
    bool repeats = false;

    bool is(const QKeyEvent& other) const
    {
        return event == &other && type == other.type() && key == other.key() && time == other.timestamp();
    }
};

class JudgedEvents
{
public:
    const Judged* find(const QKeyEvent& event) const
    {
        const auto found = std::find_if(m_last.cbegin(), m_last.cend(), [&](const Judged& j) { return j.is(event); });
        return found == m_last.cend() ? nullptr : &*found;
    }
    void note(const QKeyEvent& event, bool repeats)
    {
        m_last[m_next] = {&event, event.type(), event.key(), event.timestamp(), repeats};
        m_next = (m_next + 1) % m_last.size();
    }

private:
    std::array<Judged, 4> m_last{};
    std::size_t m_next = 0;
};

HeldKeyJudge& judge()
{
    static HeldKeyJudge keys;
    return keys;
}

JudgedEvents& judged()
{
    static JudgedEvents events;
    return events;
}

class HeldKeys : public QObject, public QAccessible::ActivationObserver, public QAbstractNativeEventFilter
{
public:
    explicit HeldKeys(QObject* parent) : QObject(parent)
    {
        QAccessible::installActivationObserver(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    // A native event filter takes itself off the event dispatcher as it
    // goes; the application is already on its way out here.
    ~HeldKeys() override { QAccessible::removeActivationObserver(this); }

    // A screen reader appeared: the accessibility bridge puts its filter of
    // key events in as it becomes active, before this one.
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            QMetaObject::invokeMethod(this, &HeldKeys::putFirst, Qt::QueuedConnection);
    }

    // Qt reports the application inactive only when another window has
    // kept the keyboard for a while; a key let go in a window that had it
    // for a few milliseconds is never seen coming up. X says at once.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_FOCUS_OUT) {
            const auto* focus = static_cast<const xcb_focus_out_event_t*>(message);
            if (focus->detail != XCB_NOTIFY_DETAIL_INFERIOR && focus->detail != XCB_NOTIFY_DETAIL_POINTER)
                judge().keyboardLeft();
        }
        return false;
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
            if (static_cast<const QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive)
                judge().keyboardLeft();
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

    void released(const QKeyEvent& key)
    {
        if (key.timestamp() == 0 && judged().find(key))
            return;
        judge().setCopiesExpected(QAccessible::isActive());
        judge().released(factsOf(key));
        judged().note(key, key.isAutoRepeat());
    }

    bool pressed(QKeyEvent& key)
    {
        const bool accessible = QAccessible::isActive();
        // The bridge puts its filter in again whenever a reader starts or
        // stops listening; the window system's press asks for shortcuts
        // before the bridge can take it, and this filter must see the press
        // and its release with their times.
        if (accessible && key.type() == QEvent::ShortcutOverride && key.timestamp() != 0)
            putFirst();
        judge().setCopiesExpected(accessible);
        const Judged* before = key.timestamp() == 0 ? judged().find(key) : nullptr;
        const bool repeat = before ? before->repeats : judge().pressed(factsOf(key), stageOf(key));
        judged().note(key, repeat);
        if (!repeat || !pressesOnce(key))
            return false;
        // Claimed before any shortcut, then dropped.
        key.accept();
        return true;
    }
};

} // namespace

bool HeldKeyJudge::timedRepeats(const KeyState& state, const Facts& press) const
{
    if (state.down)
        return state.pressedAt == press.time ? state.pressRepeats : !state.keyboardLeft;
    return state.releasedAt == press.time && state.heldFor >= kShortestRepeatInterval;
}

bool HeldKeyJudge::copyRepeats(const KeyState& state) const
{
    const auto echo = std::find_if(state.echoes.cbegin(), state.echoes.cend(), [](const Echo& e) { return e.press; });
    if (echo != state.echoes.cend())
        return echo->repeats;
    // No copy awaited: the bridge took the press itself, after the
    // ShortcutOverride that this filter saw with its time.
    return state.lastTimedPress && state.pressRepeats;
}

bool HeldKeyJudge::repeats(const Facts& press, Stage) const
{
    if (press.autoRepeat)
        return true;
    const auto state = m_states.constFind(press.key);
    if (state == m_states.cend())
        return false;
    return press.time != 0 ? timedRepeats(*state, press) : copyRepeats(*state);
}

void HeldKeyJudge::expectCopy(KeyState& state, Echo echo)
{
    if (!m_copiesExpected)
        return;
    state.echoes.push_back(echo);
    if (state.echoes.size() > kMostCopiesAwaited)
        state.echoes.pop_front();
}

bool HeldKeyJudge::pressed(const Facts& press, Stage stage)
{
    const bool repeat = repeats(press, stage);
    KeyState& state = m_states[press.key];
    if (press.time == 0) {
        // A copy changes nothing the window system's events said.
        if (stage != Stage::ShortcutOverride) {
            const auto echo = std::find_if(state.echoes.begin(), state.echoes.end(), [](const Echo& e) { return e.press; });
            state.echoes.erase(state.echoes.begin(), echo == state.echoes.end() ? echo : echo + 1);
        }
        return repeat;
    }
    // The same press again: its KeyPress after its ShortcutOverride, or
    // either delivered to the next widget up.
    if (!(state.down && state.pressedAt == press.time && state.lastTimedPress)) {
        state.down = true;
        state.pressedAt = press.time;
        state.pressRepeats = repeat;
        state.lastTimedPress = true;
        state.keyboardLeft = false;
        state.keyPressPassed = false;
    }
    // The bridge copies the KeyPress it is passed, after this filter, once.
    if (stage != Stage::ShortcutOverride && !state.keyPressPassed) {
        state.keyPressPassed = true;
        if (stage == Stage::KeyPressKept || !repeat)
            expectCopy(state, {true, repeat});
    }
    return repeat;
}

void HeldKeyJudge::released(const Facts& release)
{
    KeyState& state = m_states[release.key];
    if (release.time != 0) {
        // The same release again, delivered to the next widget up.
        if (!state.down && state.releasedAt == release.time && !state.lastTimedPress)
            return;
        state.heldFor = state.down && release.time >= state.pressedAt ? release.time - state.pressedAt : 0;
        state.down = false;
        state.releasedAt = release.time;
        state.lastTimedPress = false;
        expectCopy(state, {false, false});
        return;
    }
    const auto echo = std::find_if(state.echoes.begin(), state.echoes.end(), [](const Echo& e) { return !e.press; });
    if (echo != state.echoes.end()) {
        state.echoes.erase(state.echoes.begin(), echo + 1);
        return;
    }
    // A release this filter did not see with its time, the bridge having
    // taken it first: it ends a press that was new input. While the key
    // repeats, such a copy is of a release that came with the next repeat.
    if (state.down && !state.pressRepeats) {
        state.down = false;
        state.releasedAt = 0;
        state.heldFor = 0;
    }
}

void HeldKeyJudge::keyboardLeft()
{
    for (KeyState& state : m_states)
        state.keyboardLeft = true;
}

bool isHeldKeyRepeat(const QKeyEvent& event)
{
    if (const Judged* known = judged().find(event))
        return known->repeats;
    if (event.type() == QEvent::KeyRelease)
        return event.isAutoRepeat();
    return judge().repeats(factsOf(event), stageOf(event));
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
