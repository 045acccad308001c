#pragma once

// Keeps the user's input from piling up behind a synchronous animation.
//
// The "=" handlers play the whole animation inside the button's click, on the
// event thread, without yielding: mouse clicks and keys that arrive meanwhile
// wait in the window system's queue. Replaying them afterwards would act on a
// window the user no longer saw (a second "=", a changed operator, a closed
// window). A guard placed around the animation drops them instead: when it
// ends it pulls everything that queued up, lets paint, timer and other
// non-input events through, and discards the user's input.
class InputGuard
{
public:
    InputGuard() = default;
    ~InputGuard();

    InputGuard(const InputGuard&) = delete;
    InputGuard& operator=(const InputGuard&) = delete;
};
