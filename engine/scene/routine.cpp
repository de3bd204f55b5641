/*
 * Starts, resumes and ends coroutines through one RoutineState that a chain of nested routines
 * shares. Awaiting a routine points the state's current at the inner coroutine, and its normal end
 * points it back at the outer one, so the scheduler resumes the innermost. A wait records its kind
 * and its due time, frame or condition in the state, and Step later tests that record and calls
 * Resume. Stopping a routine in the middle of its run only sets a flag, which Resume acts on once
 * the coroutine has suspended.
 */
#include "engine/scene/routine.h"

#include <exception>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"

namespace tivra {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // A coroutine handle does not free its frame, so overwriting it would leak the frame.
        // RoutineState::Release relies on this branch when it assigns an empty Routine.
        if (handle) {
            handle.destroy();
        }
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) {
        handle.destroy();
    }
}

// Returning the inner handle makes the inner routine run at once in place of the parent. Sharing
// the state lets a wait inside it be recorded where Step looks.
std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    RoutineState* state = parent.promise().state;
    handle.promise().state = state;
    handle.promise().continuation = parent;
    state->current = handle;
    return handle;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle done) noexcept {
    promise_type& promise = done.promise();
    RoutineState* state = promise.state;
    if (state->finished || !promise.continuation) {
        // The outermost routine ended, or a failure ends the whole chain.
        state->finished = true;
        // Control goes back to RoutineScheduler::Resume, which sees finished and releases the
        // frames.
        return std::noop_coroutine();
    }
    state->current = Handle::from_address(promise.continuation.address());
    return promise.continuation;
}

void Routine::promise_type::unhandled_exception() {
    Object* owner = state ? Object::Find(state->owner) : nullptr;
    std::string where = owner ? owner->DescribeForLog() : "a routine";
    try {
        // Rethrows the exception in flight so that the clauses below can sort it by type.
        throw;
    } catch (const std::exception& error) {
        Log::Exception("in a routine of " + where + ": " + error.what());
    } catch (...) {
        Log::Exception("in a routine of " + where + ": unknown exception");
    }
    // This happens before the final suspend, where FinalAwaiter reads the flag and leaves the
    // awaiting routine suspended.
    if (state) {
        state->finished = true;
    }
}

void WaitAwaiter::await_suspend(Routine::Handle h) const {
    RoutineState* state = h.promise().state;
    state->wait = kind;
    state->condition = condition;
    switch (kind) {
        case WaitKind::Seconds:
            // With Now() at 10.0 and a wait of 0.25 the routine is due at 10.25: a step at 10.24
            // passes it over, one at 10.26 resumes it.
            state->until = Time::Now() + seconds;
            break;
        case WaitKind::RealSeconds:
            state->until = Time::UnscaledNow() + seconds;
            break;
        default:
            state->frame = Time::FrameCount();
            break;
    }
}

void RoutineHandle::Stop() {
    if (auto s = state.lock()) {
        s->stopped = true;
        if (!s->running) {
            s->Release();
        }
    }
}

bool RoutineHandle::IsRunning() const {
    auto s = state.lock();
    return s && s->Alive();
}

RoutineHandle RoutineScheduler::Start(Object* owner, Routine routine) {
    if (!routine.handle) {
        return {};
    }
    auto state = std::make_shared<RoutineState>(std::move(routine));
    state->owner = owner ? owner->Id() : ObjectId{};
    // Must be set before the first resume, because awaiters reach the state through the promise.
    state->root.handle.promise().state = state.get();
    state->current = state->root.handle;
    routines.push_back(state);
    RoutineHandle handle(state);
    Resume(state);
    return handle;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    state->running = true;
    // Cleared first, so that a wait made during this run is what remains for Step.
    state->wait = WaitKind::None;
    state->current.resume();
    state->running = false;
    if (state->finished || state->stopped) {
        state->Release();
    }
}

void RoutineScheduler::Step(bool endOfFrame) {
    // Resumed code may start routines and so grow the list; the copy keeps the iteration valid and
    // leaves the new ones for a later step.
    auto snapshot = routines;
    int64_t frame = Time::FrameCount();
    for (const auto& state : snapshot) {
        if (!state->Alive()) {
            continue;
        }
        if (state->owner && !Object::Find(state->owner)) {
            state->stopped = true;
            state->Release();
            continue;
        }
        bool ready = false;
        switch (state->wait) {
            case WaitKind::Frame:
                // A wait begun in frame 10 is ready from frame 11 on, however often Step runs in
                // frame 10.
                ready = !endOfFrame && frame > state->frame;
                break;
            case WaitKind::Seconds:
                ready = !endOfFrame && Time::Now() >= state->until;
                break;
            case WaitKind::RealSeconds:
                ready = !endOfFrame && Time::UnscaledNow() >= state->until;
                break;
            case WaitKind::Condition:
                if (!endOfFrame && frame > state->frame) {
                    try {
                        ready = state->condition();
                    } catch (const std::exception& error) {
                        Log::Exception(std::string("in a routine's wait condition: ") + error.what());
                        state->stopped = true;
                        state->Release();
                    }
                }
                break;
            case WaitKind::EndOfFrame:
                ready = endOfFrame;
                break;
            case WaitKind::None:
                break;
        }
        // Alive is tested again because the condition itself may have stopped the routine.
        if (ready && state->Alive()) {
            Resume(state);
        }
    }
    std::erase_if(routines, [](const auto& s) { return !s->Alive(); });
}

void RoutineScheduler::StopOwnedBy(ObjectId owner) {
    for (const auto& state : routines) {
        if (state->owner == owner && state->Alive()) {
            state->stopped = true;
            if (!state->running) {
                state->Release();
            }
        }
    }
}

size_t RoutineScheduler::Count() const {
    size_t count = 0;
    for (const auto& state : routines) {
        count += state->Alive();
    }
    return count;
}

void RoutineScheduler::StopAll() {
    for (const auto& state : routines) {
        state->stopped = true;
        if (!state->running) {
            state->Release();
        }
    }
    // Running routines stay listed until they suspend; Resume then releases them and a later Step
    // drops them.
    std::erase_if(routines, [](const auto& s) { return !s->running; });
}

}  // namespace tivra
