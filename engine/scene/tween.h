#pragma once
// Tweens, sequences and delayed calls. Each belongs to an owner object and ends, silently, when the owner is
// destroyed. Configuration is fluent:
//
//     MoveTo(card, target, 0.25f).SetEase(Ease::OutQuad).OnComplete([this] { Land(); });
//
// Killing a tween with complete = true jumps it to its end first, so its completion callback runs.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tivra {

class SceneObject;

enum class LoopType { Restart, Yoyo };

struct TweenState;
class Scene;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenState> s) : state(std::move(s)) {}

    // Playing or waiting for its delay: not yet completed or killed.
    bool IsActive() const;
    bool IsPlaying() const;
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    // Moves to a time from the start, after the delay, looping as it would when played; fires callbacks passed.
    // Back in time, what lies after the new time (a sequence's tweens and callbacks) is wound back to play again.
    // A paused tween stays paused; a finished one stays where it ended.
    void Goto(float seconds);
    // One loop's length; Infinity for endless loops is reported by TotalDuration().
    float Duration() const;
    float TotalDuration() const;

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetEase(AnimationCurve curve);
    // loops < 0 loops for ever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& OnStart(std::function<void()> callback);
    TweenHandle& OnUpdate(std::function<void()> callback);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& OnKill(std::function<void()> callback);

    std::shared_ptr<TweenState> State() const { return state; }

private:
    std::shared_ptr<TweenState> state;
};

// A tween of a value read with a getter when it starts and written with a setter every frame.
template <typename T>
TweenHandle TweenTo(Object* owner, std::function<T()> getter, std::function<void(T)> setter, T target, float duration);
// A tween between two fixed values.
template <typename T>
TweenHandle TweenFromTo(Object* owner, T from, T to, float duration, std::function<void(T)> setter);
// A tween that only calls back with its eased progress in [0, 1] (more for overshooting eases).
TweenHandle TweenProgress(Object* owner, float duration, std::function<void(float)> apply);

// Calls the function after this many seconds; unscaled uses real frame time.
TweenHandle DelayedCall(Object* owner, float seconds, std::function<void()> callback, bool unscaled = false);

// Transform shortcuts; the owner is the object moved.
TweenHandle MoveTo(SceneObject* object, Vec3 worldPosition, float duration);
TweenHandle MoveLocalTo(SceneObject* object, Vec3 localPosition, float duration);
TweenHandle ScaleTo(SceneObject* object, Vec3 localScale, float duration);
// A punch: moves away by `amount` and springs back, vibrating, over the duration.
TweenHandle PunchScale(SceneObject* object, Vec3 amount, float duration, int vibrato = 6, float elasticity = 0.8f);

// Kills every tween of an owner; returns how many.
int KillTweens(Object* owner, bool complete = false);
// Pauses, or plays again, every running tween of an owner and none of anyone else's; returns how many.
int PauseTweens(Object* owner);
int PlayTweens(Object* owner);

// Tweens laid on one timeline. Tweens added to a sequence are played by it and not on their own.
class Sequence {
public:
    explicit Sequence(Object* owner);
    Sequence& Append(const TweenHandle& tween);
    // Starts with the last appended or inserted tween.
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float at, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);
    float Duration() const;
    TweenHandle Handle() const { return handle; }
    operator TweenHandle() const { return handle; }

private:
    TweenHandle handle;
    float lastStart = 0;
};

// The engine's list of running tweens.
class TweenSystem {
public:
    void Add(const std::shared_ptr<TweenState>& tween);
    // Advances every tween by the frame's scaled or unscaled delta.
    void Step(float scaledDelta, float unscaledDelta);
    int KillOwnedBy(ObjectId owner, bool complete);
    int PauseOwnedBy(ObjectId owner, bool paused);
    void KillAll();
    // Kills every tween whose owner is an object of this scene, or a component on one; returns how many.
    int KillInScene(const Scene& scene);
    size_t Count() const { return tweens.size(); }

private:
    std::vector<std::shared_ptr<TweenState>> tweens;
};

// Internal state of a tween or sequence.
struct TweenState {
    ObjectId owner;
    bool hasOwner = false;
    float duration = 0;
    float delay = 0;
    float position = 0;  // seconds since it was started, the delay included
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::optional<AnimationCurve> curve;
    bool unscaled = false;
    bool paused = false;
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool inSequence = false;
    int completedLoops = 0;

    std::function<void()> capture;     // reads the start value when the tween starts
    std::function<void(float)> apply;  // eased progress of the current loop
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    struct Child {
        float start;
        std::shared_ptr<TweenState> tween;
    };
    struct Callback {
        float at;
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Child> children;
    std::vector<Callback> callbacks;

    bool Finished() const { return completed || killed; }
    float TotalDuration() const;
    // Sets the time since the start, the delay included, firing what it passes. Returns false if it failed.
    void SetPosition(float seconds);
    void Kill(bool complete);
    // Forgets what was played after `seconds` from the start (the delay included), so that it plays again.
    void WindBack(float seconds);

private:
    void ApplyAt(float activeTime);
    float EasedFraction(float fraction) const;
    bool OwnerGone() const;
};

template <typename T>
TweenHandle TweenTo(Object* owner, std::function<T()> getter, std::function<void(T)> setter, T target, float duration) {
    auto start = std::make_shared<T>();
    TweenHandle handle = TweenProgress(owner, duration, [start, setter = std::move(setter), target](float t) {
        setter(*start + (target - *start) * t);
    });
    handle.State()->capture = [start, getter = std::move(getter)] { *start = getter(); };
    return handle;
}

template <typename T>
TweenHandle TweenFromTo(Object* owner, T from, T to, float duration, std::function<void(T)> setter) {
    return TweenProgress(owner, duration,
                         [from, to, setter = std::move(setter)](float t) { setter(from + (to - from) * t); });
}

}  // namespace tivra
