// The events that end an animation and those that leave it playing.

#include "desktop/input_ends_animation.h"

#include "plane/animation_player.h"
#include "plane/field_view.h"
#include "desktop/held_keys.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// Keys that only change what the next key means. Pressed alone (a user
// reaching for Ctrl+Shift+C, or resting a finger on Shift) they do nothing.
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Direction_L:
    case Qt::Key_Direction_R:
        return true;
    default:
        return false;
    }
}

const QWidget* asWidget(const QObject* receiver)
{
    return receiver && receiver->isWidgetType() ? static_cast<const QWidget*>(receiver) : nullptr;
}

} // namespace

InputEndsAnimation::InputEndsAnimation(AnimationPlayer& player) : QObject(&player), m_player(player)
{
    // Watching only while something plays keeps every other event free of
    // the detour through this filter.
    connect(&player, &AnimationPlayer::started, this, [this] { qApp->installEventFilter(this); });
    connect(&player, &AnimationPlayer::finished, this, [this] { qApp->removeEventFilter(this); });
}

bool InputEndsAnimation::isEmptyArea(const QWidget& widget)
{
    if (qobject_cast<const FieldView*>(&widget))
        return true;
    // A label whose text can be selected (a value) is a control; a caption
    // is not, though Qt lets every label follow links (it has none).
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return !(label->textInteractionFlags() & Qt::TextSelectableByMouse);
    if (const auto* frame = qobject_cast<const QGroupBox*>(&widget))
        return !frame->isCheckable();
    // A window's own background (not a menu's: a menu is all items), and the
    // plain widgets and frames that only hold other controls.
    if (widget.isWindow())
        return widget.windowType() != Qt::Popup;
    const QMetaObject* kind = widget.metaObject();
    return kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject;
}

bool InputEndsAnimation::wheelChanges(const QWidget& widget)
{
    return qobject_cast<const QAbstractSlider*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget)
        || qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractScrollArea*>(&widget)
        || qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const FieldView*>(&widget);
}

bool InputEndsAnimation::endsAnimation(const QObject* receiver, const QEvent* event)
{
    const QWidget* widget = asWidget(receiver);
    switch (event->type()) {
    // A key press reaches the program first as ShortcutOverride, asking
    // whether the focused control wants the key before any shortcut.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        // A repeat is a key held since before: it is no new input, and a
        // held Return must not end the animation its first press started.
        const auto* key = static_cast<const QKeyEvent*>(event);
        return !isHeldKeyRepeat(*key) && !isModifierKey(key->key());
    }
    case QEvent::Shortcut:
    case QEvent::InputMethod:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return widget && !isEmptyArea(*widget);
    case QEvent::Wheel:
        return widget && wheelChanges(*widget);
    case QEvent::Close:
        // The close box; a close() called by the program is no input.
        return event->spontaneous();
    default:
        return false;
    }
}

bool InputEndsAnimation::eventFilter(QObject* watched, QEvent* event)
{
    // The application's filters see an event before anything else does, so
    // the animation is over before the input reaches its target. The input
    // itself goes on as it came.
    if (m_player.isPlaying() && endsAnimation(watched, event))
        m_player.finishNow();
    return QObject::eventFilter(watched, event);
}
