#pragma once
// Routines: multi-step sequences written as C++20 coroutines and advanced once a frame.
//
//     Routine Blink(int times) {
//         for (int i = 0; i < times; ++i) {
//             light->SetActive(!light->ActiveSelf());
//             co_await WaitSeconds(0.25f);
//         }
//     }
//     RoutineHandle blinking = Start(Blink(3));
//
// A started routine runs at once up to its first wait. It belongs to a component and ends when that component is
// disabled or destroyed, or when it is stopped; a routine that stops itself ends at its next wait. Awaiting another
// routine runs it to its end first. Pass arguments by value, and never make a capturing lambda a coroutine: the
// lambda object dies before the routine does.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/object.h"

namespace tivra {

class Component;
struct RoutineState;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle done) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it as a part of the awaiting one.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    friend struct RoutineState;
    friend class RoutineScheduler;
    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

// What a suspended routine waits for.
enum class WaitKind { None, Frame, Seconds, RealSeconds, Condition, EndOfFrame };

struct RoutineState {
    ObjectId owner;
    Routine root;
    Routine::Handle current;
    WaitKind wait = WaitKind::None;
    int64_t frame = 0;
    double until = 0;
    std::function<bool()> condition;
    bool running = false;
    bool stopped = false;
    bool finished = false;

    explicit RoutineState(Routine r) : root(std::move(r)) {}
    bool Alive() const { return !stopped && !finished; }
    // Destroys the coroutine frames; never while the routine runs.
    void Release() { root = Routine(); }
};

// A started routine, weakly held: stopping one that has ended does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state(std::move(s)) {}
    void Stop();
    bool IsRunning() const;

private:
    std::weak_ptr<RoutineState> state;
};

// Waits, used as `co_await NextFrame();`.
struct WaitAwaiter {
    explicit WaitAwaiter(WaitKind k, double s = 0, std::function<bool()> c = {})
        : kind(k), seconds(s), condition(std::move(c)) {}
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine step.
inline WaitAwaiter NextFrame() {
    return WaitAwaiter(WaitKind::Frame);
}
// Resumes once this many seconds of scaled game time have passed.
inline WaitAwaiter WaitSeconds(double seconds) {
    return WaitAwaiter(WaitKind::Seconds, seconds);
}
// Resumes once this many seconds of unscaled time have passed.
inline WaitAwaiter WaitRealSeconds(double seconds) {
    return WaitAwaiter(WaitKind::RealSeconds, seconds);
}
// Resumes in the first routine step in which the condition holds (checked from the next frame on).
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return WaitAwaiter(WaitKind::Condition, 0, std::move(condition));
}
inline WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitAwaiter(WaitKind::Condition, 0, [c = std::move(condition)] { return !c(); });
}
// Resumes after this frame has been drawn.
inline WaitAwaiter EndOfFrame() {
    return WaitAwaiter(WaitKind::EndOfFrame);
}

// Runs the routines of the whole engine.
class RoutineScheduler {
public:
    RoutineHandle Start(Object* owner, Routine routine);
    // Resumes every routine whose wait is over; endOfFrame selects the routines that wait for EndOfFrame().
    void Step(bool endOfFrame);
    void StopOwnedBy(ObjectId owner);
    void StopAll();
    // Routines that have neither ended nor been stopped.
    size_t Count() const;

private:
    void Resume(const std::shared_ptr<RoutineState>& state);
    std::vector<std::shared_ptr<RoutineState>> routines;
};

}  // namespace tivra
