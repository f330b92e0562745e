#pragma once
// Timed sequences: C++20 coroutines owned by a component. Starting one runs it at once up to its
// first wait; the world resumes it in the frame phase its wait names.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace iw {

class Component;
class World;
struct SequenceState;

class Sequence {
public:
    struct promise_type {
        SequenceState* state = nullptr;     // the running root's bookkeeping, shared by sub-sequences
        std::coroutine_handle<> parent;     // set when awaited as a sub-sequence
        std::exception_ptr failure;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : coro(h) {}
    Sequence(Sequence&& o) noexcept : coro(std::exchange(o.coro, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (coro) coro.destroy();
            coro = std::exchange(o.coro, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (coro) coro.destroy();
    }

    // co_await on a sequence runs it as a sub-step of the awaiting one.
    bool await_ready() const noexcept { return !coro || coro.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept;
    void await_resume();

    Handle release() { return std::exchange(coro, {}); }

private:
    Handle coro;
};

// Engine bookkeeping for one started sequence.
struct SequenceState {
    enum class Wait { None, Seconds, NextFrame, EndOfFrame, Until };
    Component* owner = nullptr;
    World* world = nullptr;
    Sequence::Handle root;
    std::coroutine_handle<> current;   // the innermost sub-sequence, the one to resume
    Wait wait = Wait::None;
    double wakeClock = 0;
    long long waitFrame = 0;
    std::function<bool()> until;
    bool running = false;
    bool ended = false;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h);
    void await_resume() const noexcept {}
};
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h);
    void await_resume() const noexcept {}
};
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h);
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h);
    void await_resume() const noexcept {}
};

// Waits t seconds of scaled game time; t <= 0 resumes in the next frame.
inline WaitSeconds wait(float seconds) { return {seconds}; }
// Resumes in the next frame, even with time scale 0.
inline WaitNextFrame nextFrame() { return {}; }
// Resumes after rendering, in the same frame.
inline WaitEndOfFrame endOfFrame() { return {}; }
// Checked once a frame, with the other waits.
inline WaitUntil waitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace iw
