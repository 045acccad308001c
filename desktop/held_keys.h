#pragma once

class QKeyEvent;

// Which key presses repeat a key that is held down. Qt marks a repeat
// (QKeyEvent::isAutoRepeat) where it recognises one, and under X it often
// does not: the server repeats a key as a release and a press at the same
// time, and Qt 6.4 marks the pair only when the press has already arrived as
// it reads the release. Here a press is also a repeat where its key went
// down at an earlier time and has not come up since (as a server that
// repeats with presses alone sends it), or where it comes at the very time
// its key came up; and, once a screen reader listens (whose bridge sends
// the program copies of the key events without their times), where the
// copy is of such a press.
//
// Installs, once, the application-wide filter that follows the keys going
// down and up. It swallows the repeats of Return and keypad Enter, so that
// a held Return acts once wherever the focus is: a window's "=", a focused
// button, a message box's OK. Call it before the first window shows.
void installHeldKeys();

// Whether a ShortcutOverride, KeyPress or KeyRelease event repeats a key
// held down since an earlier press: no new input. Whichever filter asks,
// before or after the one installHeldKeys installs, gets the same answer.
bool isHeldKeyRepeat(const QKeyEvent& event);
