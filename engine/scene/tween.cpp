/*
 * Runs timed changes of values, alone or laid on a sequence's timeline. NewTween registers a
 * shared state with the engine's TweenSystem; Step adds the frame's delta to its position and
 * calls SetPosition, which checks the owner and the delay, captures the start value and hands the
 * active time to ApplyAt. ApplyAt works out loop and fraction, calls the setter, drives children
 * and callbacks, and marks completion. Handles and the system share one state, so its flags decide
 * what may still happen. Finished states leave the list at the end of Step.
 */
#include "engine/scene/tween.h"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace tivra {

namespace {

// Invoking an empty std::function throws, so callbacks that were not set are skipped here.
void Call(const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
}

std::shared_ptr<TweenState> NewTween(Object* owner, float duration) {
    auto state = std::make_shared<TweenState>();
    // Only the id is kept, so the tween does not extend its owner's life. Without an owner it runs
    // until it finishes or is killed.
    if (owner) {
        state->owner = owner->Id();
        state->hasOwner = true;
    }
    // The comparison also turns a NaN duration into 0.
    state->duration = duration > 0 ? duration : 0;
    Engine::Get().Tweens().Add(state);
    return state;
}

}  // namespace

float TweenState::TotalDuration() const {
    if (loops < 0) {
        return std::numeric_limits<float>::infinity();
    }
    // The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5.
    return delay + duration * float(loops < 1 ? 1 : loops);
}

bool TweenState::OwnerGone() const {
    return hasOwner && !Object::Find(owner);
}

float TweenState::EasedFraction(float fraction) const {
    if (curve) {
        return curve->Evaluate(fraction);
    }
    return Evaluate(ease, fraction);
}

void TweenState::ApplyAt(float activeTime) {
    // activeTime: seconds since the end of the delay.
    if (activeTime < 0) {
        activeTime = 0;
    }
    int loopCount = loops < 1 ? (loops < 0 ? std::numeric_limits<int>::max() : 1) : loops;
    float fraction;
    int loopIndex;
    // Without a length there is nothing to divide by, so the tween goes straight to the end of its
    // last loop.
    if (duration <= 0) {
        loopIndex = loopCount - 1;
        fraction = 1;
    } else {
        float loopsDone = activeTime / duration;
        // Past the end, the last loop is held at fraction 1. With duration 2 and 3 loops, time 6
        // would otherwise give loop 3 at fraction 0, back at the start value.
        if (loopsDone >= float(loopCount)) {
            loopIndex = loopCount - 1;
            fraction = 1;
        } else {
            // Duration 2 and time 5 give 2.5 loops done: index 2, fraction 0.5.
            loopIndex = int(std::floor(loopsDone));
            fraction = loopsDone - float(loopIndex);
        }
    }
    if (completedLoops < loopIndex) {
        completedLoops = loopIndex;
    }
    // Odd loops run backwards under Yoyo: duration 2 and time 2.5 give loop 1 at fraction 0.25,
    // shown as 0.75.
    bool backwards = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    float shown = backwards ? 1 - fraction : fraction;
    if (apply) {
        apply(EasedFraction(shown));
    }
    // A sequence plays its children and callbacks on its own timeline.
    float local = (backwards ? 1 - fraction : fraction) * duration;
    // The local time comes from the fraction before easing, so a sequence's ease does not bend its
    // children's timing. A started, unfinished child is still positioned when time falls before
    // its start; its negative time is clamped to 0, which shows its start value.
    for (auto& child : children) {
        if (local >= child.start || child.tween->started) {
            child.tween->SetPosition(local - child.start);
        }
    }
    for (auto& entry : callbacks) {
        if (!entry.fired && local >= entry.at) {
            // Marked before the call, so a callback that moves the sequence again does not fire
            // itself a second time.
            entry.fired = true;
            Call(entry.callback);
        }
    }
    Call(onUpdate);
    if (fraction >= 1 && loopIndex == loopCount - 1 && !completed) {
        // Set before the callbacks, so a Kill from inside onComplete returns at once and onKill is
        // not run twice.
        completed = true;
        ++completedLoops;
        Call(onComplete);
        Call(onKill);
    }
}

void TweenState::SetPosition(float seconds) {
    if (Finished()) {
        return;
    }
    // A vanished owner ends the tween without any callback, before a getter or setter could touch
    // the object.
    if (OwnerGone()) {
        killed = true;
        return;
    }
    position = seconds < 0 ? 0 : seconds;
    // The position is already stored, so waiting time adds up across steps. A started child of a
    // sequence passes even before its delay, so that winding back can show its start value.
    if (position < delay && !(inSequence && started)) {
        return;
    }
    try {
        if (!started) {
            // Capture runs before onStart and the first apply, which needs the start value. A
            // tween killed during its delay without completing never captures.
            started = true;
            Call(capture);
            Call(onStart);
        }
        ApplyAt(position - delay);
    } catch (const std::exception& error) {
        // The exception ends this tween alone. A child's exception is caught in the child's own
        // call, so its sequence and the other tweens of the step go on.
        Object* object = Object::Find(owner);
        Log::Exception("in a tween of " + (object ? object->DescribeForLog() : std::string("no owner")) + ": " +
                       error.what());
        killed = true;
    }
}

void TweenState::Kill(bool complete) {
    if (Finished()) {
        return;
    }
    if (complete && !OwnerGone()) {
        // An endless tween has no end to jump to, so it finishes its current loop: delay 0.5,
        // duration 1 and 2 loops done give an end of 3.5, and loops becomes 3 so that ApplyAt sees
        // the last loop completed.
        float end = loops < 0 ? delay + duration * float(completedLoops + 1) : TotalDuration();
        if (loops < 0) {
            loops = completedLoops + 1;
        }
        SetPosition(end);
    }
    // A completed tween has already run onKill in ApplyAt. One that did not complete, or failed on
    // the way to its end, runs it here.
    if (!completed) {
        killed = true;
        try {
            Call(onKill);
        } catch (const std::exception& error) {
            Log::Exception(std::string("in a tween's kill callback: ") + error.what());
        }
    }
    // Children still unfinished end with their sequence, without jumping to their ends.
    for (auto& child : children) {
        child.tween->Kill(false);
    }
}

void TweenState::WindBack(float seconds) {
    completed = false;
    completedLoops = 0;
    if (seconds < delay && !inSequence) {
        started = false;
    }
    // Children and callbacks sit on the timeline of one loop; a loop further back replays them all.
    float local = seconds - delay;
    // Brings the time into one loop: duration 2 and local 5 give 1, so callbacks placed after 1
    // are armed again.
    if (duration > 0 && local >= duration) {
        local = std::fmod(local, duration);
    }
    for (auto& entry : callbacks) {
        if (entry.at > local) {
            entry.fired = false;
        }
    }
    // Latest first, so that where two children move one thing the earlier one's start is what stays.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        TweenState& tween = *child->tween;
        float childTime = local - child->start;
        // Killed children stay dead, and those that end at or before the new time keep their
        // result.
        if (tween.killed || childTime >= tween.TotalDuration()) {
            continue;
        }
        tween.WindBack(childTime);
        if (childTime < 0 && tween.started) {
            // Puts the start value back through the setter. That call can complete a child of zero
            // length, so the flags are wound back once more, and clearing started makes the child
            // capture afresh when it is next reached.
            tween.SetPosition(0);
            tween.WindBack(0);
            tween.started = false;
        }
    }
}

void TweenHandle::Goto(float seconds) {
    if (!state || state->Finished()) {
        return;
    }
    // Callers count from the end of the delay, the state from its beginning: with delay 0.5,
    // Goto(1) goes to position 1.5.
    float target = state->delay + (seconds > 0 ? seconds : 0);
    if (target < state->position) {
        state->WindBack(target);
    }
    state->SetPosition(target);
}

bool TweenHandle::IsActive() const {
    return state && !state->Finished();
}

bool TweenHandle::IsPlaying() const {
    return IsActive() && !state->paused;
}

void TweenHandle::Kill(bool complete) {
    if (state) {
        state->Kill(complete);
    }
}

void TweenHandle::Pause() {
    if (state) {
        state->paused = true;
    }
}

void TweenHandle::Play() {
    if (state) {
        state->paused = false;
    }
}

float TweenHandle::Duration() const {
    return state ? state->duration : 0;
}

float TweenHandle::TotalDuration() const {
    return state ? state->TotalDuration() : 0;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (state) {
        state->ease = ease;
        // A curve takes precedence over the named ease in EasedFraction, so it has to go for the
        // new ease to count.
        state->curve.reset();
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(AnimationCurve curve) {
    if (state) {
        state->curve = std::move(curve);
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (state) {
        state->loops = loops == 0 ? 1 : loops;
        state->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> callback) {
    if (state) {
        state->onStart = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (state) {
        state->onUpdate = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (state) {
        state->onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> callback) {
    if (state) {
        state->onKill = std::move(callback);
    }
    return *this;
}

TweenHandle TweenProgress(Object* owner, float duration, std::function<void(float)> apply) {
    auto state = NewTween(owner, duration);
    state->apply = std::move(apply);
    return TweenHandle(state);
}

// A tween of zero length behind a delay: once the delay has passed, ApplyAt completes it at once
// and onComplete makes the call. Setting OnComplete on the returned handle therefore replaces the
// callback, and Kill(false) before then drops it.
TweenHandle DelayedCall(Object* owner, float seconds, std::function<void()> callback, bool unscaled) {
    auto state = NewTween(owner, 0);
    state->delay = seconds > 0 ? seconds : 0;
    state->ease = Ease::Linear;
    state->unscaled = unscaled;
    state->onComplete = std::move(callback);
    return TweenHandle(state);
}

TweenHandle MoveTo(SceneObject* object, Vec3 worldPosition, float duration) {
    return TweenTo<Vec3>(
        object, [object] { return object->Position(); }, [object](Vec3 p) { object->SetPosition(p); }, worldPosition,
        duration);
}

TweenHandle MoveLocalTo(SceneObject* object, Vec3 localPosition, float duration) {
    return TweenTo<Vec3>(
        object, [object] { return object->LocalPosition(); }, [object](Vec3 p) { object->SetLocalPosition(p); },
        localPosition, duration);
}

TweenHandle ScaleTo(SceneObject* object, Vec3 localScale, float duration) {
    return TweenTo<Vec3>(
        object, [object] { return object->LocalScale(); }, [object](Vec3 s) { object->SetLocalScale(s); }, localScale,
        duration);
}

TweenHandle PunchScale(SceneObject* object, Vec3 amount, float duration, int vibrato, float elasticity) {
    auto start = std::make_shared<Vec3>();
    TweenHandle handle = TweenProgress(object, duration, [=](float t) {
        // A decaying oscillation: out to the full amount, then back and forth around the rest scale.
        float decay = 1 - t;
        // With vibrato 6 and elasticity 0.8, t = 1/12 gives 0.92 of the amount and t = 0.25 gives
        // -0.6. At t = 1 the decay is 0, which leaves the rest scale.
        float wave = std::sin(t * kPi * float(vibrato)) * decay * (t < 1.0f / float(vibrato) ? 1 : elasticity);
        object->SetLocalScale(*start + amount * wave);
    });
    // The oscillation needs t as plain time; a new tween's default ease, OutQuad, would squeeze
    // the later swings together.
    handle.SetEase(Ease::Linear);
    handle.State()->capture = [object, start] { *start = object->LocalScale(); };
    handle.OnKill([object, start] {
        if (Object::Find(object->Id())) {
            object->SetLocalScale(*start);
        }
    });
    return handle;
}

int KillTweens(Object* owner, bool complete) {
    return Engine::Get().Tweens().KillOwnedBy(owner->Id(), complete);
}

int PauseTweens(Object* owner) {
    return Engine::Get().Tweens().PauseOwnedBy(owner->Id(), true);
}

int PlayTweens(Object* owner) {
    return Engine::Get().Tweens().PauseOwnedBy(owner->Id(), false);
}

Sequence::Sequence(Object* owner) {
    auto state = NewTween(owner, 0);
    state->ease = Ease::Linear;
    handle = TweenHandle(state);
}

Sequence& Sequence::Insert(float at, const TweenHandle& tween) {
    auto state = handle.State();
    auto child = tween.State();
    if (!child) {
        return *this;
    }
    // From here on Step passes the child over and drops it from the list; the sequence's reference
    // keeps it alive.
    child->inSequence = true;
    state->children.push_back({at, child});
    lastStart = at;
    // The child's length is read now, so its delay and loops must be set before it is added. A
    // 1-second Append joined by a 2-second tween gives 2, where the next Append starts.
    state->duration = std::max(state->duration, at + child->TotalDuration());
    return *this;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    return Insert(handle.State()->duration, tween);
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    return Insert(lastStart, tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
    handle.State()->duration += seconds > 0 ? seconds : 0;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(handle.State()->duration, std::move(callback));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    auto state = handle.State();
    // lastStart stays as it was, so a Join after a callback still lines up with the last tween.
    state->callbacks.push_back({at, std::move(callback)});
    state->duration = std::max(state->duration, at);
    return *this;
}

float Sequence::Duration() const {
    return handle.State()->duration;
}

void TweenSystem::Add(const std::shared_ptr<TweenState>& tween) {
    tweens.push_back(tween);
}

void TweenSystem::Step(float scaledDelta, float unscaledDelta) {
    // Callbacks may create tweens, which grows the list, so a copy is walked; new tweens first
    // move in the next step. Flags are read at each tween's turn, so one paused or killed by an
    // earlier callback is skipped.
    auto snapshot = tweens;
    for (const auto& tween : snapshot) {
        if (tween->inSequence || tween->paused || tween->Finished()) {
            continue;
        }
        tween->SetPosition(tween->position + (tween->unscaled ? unscaledDelta : scaledDelta));
    }
    std::erase_if(tweens, [](const auto& t) { return t->Finished(); });
    // Children of a sequence leave the list once their sequence holds them.
    std::erase_if(tweens, [](const auto& t) { return t->inSequence; });
}

int TweenSystem::KillOwnedBy(ObjectId owner, bool complete) {
    int count = 0;
    auto snapshot = tweens;
    for (const auto& tween : snapshot) {
        if (tween->owner == owner && !tween->Finished()) {
            tween->Kill(complete);
            ++count;
        }
    }
    return count;
}

int TweenSystem::PauseOwnedBy(ObjectId owner, bool paused) {
    int count = 0;
    for (const auto& tween : tweens) {
        // The paused flag has no effect on a child, which its sequence positions directly.
        if (tween->owner == owner && tween->hasOwner && !tween->Finished() && !tween->inSequence) {
            tween->paused = paused;
            ++count;
        }
    }
    return count;
}

int TweenSystem::KillInScene(const Scene& scene) {
    int count = 0;
    auto snapshot = tweens;
    for (const auto& tween : snapshot) {
        if (!tween->hasOwner || tween->Finished()) {
            continue;
        }
        const Object* owner = Object::Find(tween->owner);
        const auto* object = dynamic_cast<const SceneObject*>(owner);
        // A component stands for the object it sits on. An owner no longer found leaves both casts
        // null, and the tween is left for Step to end.
        if (const auto* component = dynamic_cast<const Component*>(owner)) {
            object = &component->Owner();
        }
        if (object && object->GetScene() == &scene) {
            tween->Kill(false);
            ++count;
        }
    }
    return count;
}

void TweenSystem::KillAll() {
    // Neither onComplete nor onKill runs here; handles still held simply report inactive.
    auto snapshot = tweens;
    tweens.clear();
    for (const auto& tween : snapshot) {
        tween->killed = true;
    }
}

}  // namespace tivra
