// Pacing, skipping to the end, and the frame that is due.

#include "plane/animation_player.h"

#include "plane/drawing_surface.h"

#include <algorithm>
#include <chrono>
#include <utility>

AnimationPlayer::AnimationPlayer(DrawingSurface& surface, QObject* parent) : QObject(parent), m_surface(surface)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &AnimationPlayer::drawFrame);
}

void AnimationPlayer::play(FrameSequence frames, std::function<void()> whenDone)
{
    finishNow();
    m_frames = std::move(frames);
    m_whenDone = std::move(whenDone);
    m_playing = true;
    emit started();
    if (!m_surface.pacing()) {
        while (m_frames.drawNextFrame())
            m_surface.Refresh();
        complete();
        return;
    }
    drawFrame();
}

void AnimationPlayer::finishNow()
{
    if (!m_playing)
        return;
    m_timer.stop();
    while (m_frames.drawNextFrame()) {
    }
    complete();
}

void AnimationPlayer::drawFrame()
{
    if (!m_frames.drawNextFrame()) {
        complete();
        return;
    }
    m_surface.showFrame();
    // Whole milliseconds, rounded up: a frame is never shown early, and the
    // grid, not the timer, decides when the next one is due, so rounding
    // does not add up over an animation.
    using namespace std::chrono;
    const auto wait = ceil<milliseconds>(m_surface.nextFrameTime() - steady_clock::now());
    m_timer.start(std::max(wait, milliseconds(0)));
}

void AnimationPlayer::complete()
{
    m_playing = false;
    m_frames = {};
    // Taken out first: the callback may start the next animation.
    const std::function<void()> whenDone = std::exchange(m_whenDone, {});
    if (whenDone)
        whenDone();
    if (!m_playing)
        emit finished();
}
