// Animations written as coroutines that stop at each finished frame, so
// that the player, not the animation, decides when a frame is shown.

#pragma once

#include <coroutine>
#include <exception>
#include <utility>

// An animation written as a coroutine that stops where each frame is
// complete (`co_yield frameDone;`), so that whoever plays it decides when
// the frame is shown: at once, at the display's pace from the event loop,
// or not at all when the animation is skipped to its end. What the
// coroutine draws, and in which order, is the same in every case, so the
// picture after the last frame is too.
class FrameSequence
{
public:
    struct FrameDone
    {
    };

    struct promise_type
    {
        FrameSequence get_return_object() { return FrameSequence(Handle::from_promise(*this)); }
        // Nothing is drawn before the first frame is asked for.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(FrameDone) noexcept { return {}; }
        void return_void() noexcept {}
        // Drawing throws nothing; a frame half drawn could not be shown.
        void unhandled_exception() noexcept { std::terminate(); }
    };

    // An animation without frames (an unknown operator).
    FrameSequence() = default;
    FrameSequence(FrameSequence&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    FrameSequence& operator=(FrameSequence&& other) noexcept
    {
        if (this != &other) {
            destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    FrameSequence(const FrameSequence&) = delete;
    FrameSequence& operator=(const FrameSequence&) = delete;
    ~FrameSequence() { destroy(); }

    // Draws the next frame and returns true, or, after the last frame,
    // draws what follows the animation (the pen put back) and returns false.
    bool drawNextFrame()
    {
        if (finished())
            return false;
        m_handle.resume();
        return !m_handle.done();
    }

    bool finished() const { return !m_handle || m_handle.done(); }

private:
    using Handle = std::coroutine_handle<promise_type>;

    explicit FrameSequence(Handle handle) : m_handle(handle) {}
    void destroy()
    {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }

    Handle m_handle;
};

// Ends a frame inside an animation's coroutine.
inline constexpr FrameSequence::FrameDone frameDone{};
