#pragma once

#include <QObject>

class AnimationPlayer;
class QEvent;

// While an animation plays, the user's first key press, mouse-button press,
// wheel turn or close box in any window of the program ends it at once, and
// only then is that input handled, like everything after it: so it acts on
// the finished picture and result, in the order it was given, and nothing
// the user does is lost or waits behind the animation. Pointer movement and
// painting leave the animation playing.
class InputEndsAnimation : public QObject
{
public:
    explicit InputEndsAnimation(AnimationPlayer& player);

    // Whether an event is the user acting, as opposed to pointing, releasing
    // or anything the window system does by itself.
    static bool endsAnimation(const QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AnimationPlayer& m_player;
};
