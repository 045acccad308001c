// Which input ends a running animation: an application-wide event filter,
// apart from the windows whose input it watches.

#pragma once

#include <QObject>

class AnimationPlayer;
class QEvent;
class QWidget;

// While an animation plays, the user's first input that acts ends it at
// once, and only then is that input handled, like everything after it: so
// it acts on the finished picture and result, in the order it was given, and
// nothing the user does is lost or waits behind the animation. Input that
// acts is a key other than a modifier alone, a press on a control, the menu
// bar or a menu, a wheel turn over a value control (the speed slider, a
// box) or over the plane, which it zooms, and the close box. Everything
// else (a modifier, the repeats of a held key, a click on the plane or on a
// window's empty area, which a user makes to bring a window to the front, a
// wheel turn over anything else, pointer movement, painting) is delivered
// as usual and leaves the animation playing.
class InputEndsAnimation : public QObject
{
public:
    explicit InputEndsAnimation(AnimationPlayer& player);

    // Whether an event delivered to `receiver` is the user acting, as
    // opposed to touching, pointing, releasing or anything the window system
    // does by itself. A pointer event counts where it reaches a widget: the
    // one under the pointer first, then, should it not take the event, its
    // parents; on its way through the top-level QWindow it does not count
    // yet.
    static bool endsAnimation(const QObject* receiver, const QEvent* event);

    // Whether a press there does nothing: the plane, a window's or frame's
    // background, a caption that cannot be selected.
    static bool isEmptyArea(const QWidget& widget);
    // Whether a wheel turn over the widget is aimed at a value: one the
    // wheel changes or scrolls, a text box, which a user turning the wheel
    // over it means to work on, or the plane, which the wheel zooms.
    static bool wheelChanges(const QWidget& widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AnimationPlayer& m_player;
};
