// Plays an animation's frames from the event loop at the display's pace,
// apart from the animations themselves, which only say what each frame draws.

#pragma once

// moc cannot read the standard library's concepts that <coroutine> brings;
// it needs nothing of the sequence itself.
#ifndef Q_MOC_RUN
#include "plane/frame_sequence.h"
#endif

#include <QObject>
#include <QTimer>

#include <functional>

class DrawingSurface;

// Plays an animation's frames on the surface from the event loop: each frame
// is drawn and shown when its time on the surface's frame grid comes (the
// grid Refresh waits for), and between frames the program goes on painting
// its windows and hearing its user. With the surface's pacing off, play()
// draws and shows every frame before it returns.
class AnimationPlayer : public QObject
{
    Q_OBJECT
public:
    explicit AnimationPlayer(DrawingSurface& surface, QObject* parent = nullptr);

    // Ends an animation still playing (finishNow), then plays `frames`;
    // `whenDone` runs right after the last of them.
    void play(FrameSequence frames, std::function<void()> whenDone);
    // Draws the frames still to come at once, without showing or pacing
    // them, then runs whenDone: the picture is exactly as after the last
    // frame. Does nothing when nothing plays.
    void finishNow();
    bool isPlaying() const { return m_playing; }

signals:
    void started();
    void finished();

private:
    // Draws and shows the next frame and sets the timer for the one after.
    void drawFrame();
    void complete();

    DrawingSurface& m_surface;
    FrameSequence m_frames;
    std::function<void()> m_whenDone;
    QTimer m_timer;
    bool m_playing = false;
};
