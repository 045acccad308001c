#include "windows/input_ends_animation.h"

#include "plane/animation_player.h"

#include <QCoreApplication>
#include <QEvent>

InputEndsAnimation::InputEndsAnimation(AnimationPlayer& player) : QObject(&player), m_player(player)
{
    // Watching only while something plays keeps every other event free of
    // the detour through this filter.
    connect(&player, &AnimationPlayer::started, this, [this] { qApp->installEventFilter(this); });
    connect(&player, &AnimationPlayer::finished, this, [this] { qApp->removeEventFilter(this); });
}

bool InputEndsAnimation::endsAnimation(const QEvent* event)
{
    switch (event->type()) {
    // A key press reaches the program first as ShortcutOverride, asking
    // whether the focused control wants the key before any shortcut.
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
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
    if (m_player.isPlaying() && endsAnimation(event))
        m_player.finishNow();
    return QObject::eventFilter(watched, event);
}
