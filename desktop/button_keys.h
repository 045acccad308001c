// Return and Enter press the focused button, as desktops expect: key
// handling that all three windows share and no layout names.

#pragma once

class QAbstractButton;

// Return and keypad Enter press a focused push button as Space does, in
// windows that are not dialogs too (where Qt leaves them to dialog buttons).
// The focused button claims the key before any window shortcut, so a button
// that a window's Return shortcut also presses is pressed once; held down,
// the key presses once, at its first press (the held-key filter of
// held_keys.h drops its repeats). The button
// keeps its look: its default and auto-default properties stay as they are.
void pressOnReturn(QAbstractButton& button);
