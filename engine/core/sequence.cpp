/*
 * Moves control between nested coroutines and records what each wait is for. Awaiting a
 * sub-sequence jumps straight into it, and its end jumps back to the parent, while the shared
 * state's `current` follows the innermost one for the world to resume.
 */
#include "engine/core/sequence.h"

#include "engine/core/world.h"

namespace iw {

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        if (p.state) p.state->current = p.parent;
        return p.parent;
    }
    // A root has no parent, so control returns to the resumer; the coroutine stays suspended at
    // its end, where done() and failure can still be read.
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept {
    promise_type& child = coro.promise();
    child.parent = awaiting;
    child.state = awaiting.promise().state;
    if (child.state) child.state->current = coro;
    return coro;
}

// Rethrows the child's failure inside the awaiting sequence, so it climbs level by level until
// caught or stored in the root.
void Sequence::await_resume() {
    if (coro && coro.promise().failure) std::rethrow_exception(coro.promise().failure);
}

namespace {
SequenceState& stateOf(std::coroutine_handle<Sequence::promise_type> h) {
    SequenceState* s = h.promise().state;
    s->current = h;
    return *s;
}
}  // namespace

void WaitSeconds::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
    SequenceState& s = stateOf(h);
    s.wait = SequenceState::Wait::Seconds;
    s.wakeClock = s.world->clock + double(seconds);
    // The world wants a later frame as well as the due clock, so a wait of 0 cannot resume in this
    // frame.
    s.waitFrame = s.world->frame;
}

void WaitNextFrame::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
    SequenceState& s = stateOf(h);
    s.wait = SequenceState::Wait::NextFrame;
    s.waitFrame = s.world->frame;
}

void WaitEndOfFrame::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
    SequenceState& s = stateOf(h);
    s.wait = SequenceState::Wait::EndOfFrame;
    s.waitFrame = s.world->frame;
}

void WaitUntil::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
    SequenceState& s = stateOf(h);
    s.wait = SequenceState::Wait::Until;
    s.until = std::move(condition);
    s.waitFrame = s.world->frame;
}

}  // namespace iw
