#pragma once

#include <QHash>
#include <QtGlobal>

#include <deque>

class QKeyEvent;

// Which key presses repeat a key that is held down, and which are new
// input. Qt marks a repeat (QKeyEvent::isAutoRepeat) where it recognises
// one, and under X it often does not: the server repeats a key as a release
// and a press at the same time, and Qt 6.4 marks the pair only when the
// press has already arrived as it reads the release. Here a press is also a
// repeat where it comes at the very time its key came up from a press that
// had been down a while (an instant tap, its press and release in the same
// millisecond, is no repeat: the next press is a new one), or where its key
// went down at an earlier time and has not come up since (as a server that
// repeats with presses alone sends it), unless the keyboard went to another
// window in between, where the key may have come up unseen. Once a screen
// reader listens, Qt's accessibility bridge takes the key presses and
// releases, shows them to the reader and sends the program copies without
// their times: a copy is what the event it copies was.
//
// Installs, once, the application-wide filter that follows the keys going
// down and up. It swallows the repeats of Return and keypad Enter, so that
// a held Return acts once wherever the focus is: a window's "=", a focused
// button, a message box's OK. It puts itself before the bridge's filter at
// every press, so that it sees the window system's events with their times
// however often the bridge puts its own filter in. Call it before the first
// window shows.
void installHeldKeys();

// Whether a ShortcutOverride, KeyPress or KeyRelease event repeats a key
// held down since an earlier press: no new input. Whichever filter asks,
// before or after the one installHeldKeys installs, gets the same answer.
bool isHeldKeyRepeat(const QKeyEvent& event);

// The verdicts, from what is known of each key's presses and releases: the
// part of the filter that needs no event loop.
class HeldKeyJudge
{
public:
    // A key event as the judge needs it. `time` is the window system's, in
    // milliseconds; 0 where the event has none: a copy from the
    // accessibility bridge or a synthetic event.
    struct Facts
    {
        int key = 0;
        quint64 time = 0;
        bool autoRepeat = false; // marked as a repeat by Qt
    };
    enum class Stage {
        ShortcutOverride, // asks whether a control claims the press; the press follows
        KeyPress,         // the press itself, dropped if it repeats
        KeyPressKept,     // the press itself, passed on even if it repeats
    };

    // Whether the press repeats, without taking note of it.
    bool repeats(const Facts& press, Stage stage) const;
    // The same verdict, noted.
    bool pressed(const Facts& press, Stage stage);
    void released(const Facts& release);
    // Another window took the keyboard: a key down may come up unseen.
    void keyboardLeft();
    // Whether the accessibility bridge copies what passes this filter.
    void setCopiesExpected(bool expected) { m_copiesExpected = expected; }

private:
    // An event passed on to the bridge, whose copy is still to come: a
    // press with its verdict, or a release.
    struct Echo
    {
        bool press = false;
        bool repeats = false;
    };
    struct KeyState
    {
        bool down = false;         // pressed, by the window system's times, and not yet seen coming up
        quint64 pressedAt = 0;     // time of its last timed press
        bool pressRepeats = false; // the verdict on that press
        bool lastTimedPress = false; // the last timed event was a press
        quint64 releasedAt = 0;    // time of its last timed release
        quint64 heldFor = 0;       // how long the press that release ended had been down (ms)
        bool keyboardLeft = false; // the keyboard went elsewhere since the last press
        bool keyPressPassed = false; // that press's KeyPress went on to the bridge
        std::deque<Echo> echoes;   // copies to come, oldest first
    };

    bool timedRepeats(const KeyState& state, const Facts& press) const;
    bool copyRepeats(const KeyState& state) const;
    void expectCopy(KeyState& state, Echo echo);

    QHash<int, KeyState> m_states;
    bool m_copiesExpected = false;
};
