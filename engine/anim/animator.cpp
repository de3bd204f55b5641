/*
 * Runs animation state machines and writes the sampled curve values to scene objects. An enabled
 * animator puts its id in a shared list, and one engine stage walks that list each frame through
 * StepAll and Advance. For each layer, Advance picks at most one transition, moves the clocks and
 * fires the events passed on the way; once all layers have moved, Sample writes their poses in
 * layer order, so higher layers lie over lower ones. Parameters of every kind are floats in one
 * map shared by all layers. Layer states exist only after EnsureStarted has run for the present
 * controller, so Play and Advance call it first.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace tivra {

namespace {

// Ids are kept instead of pointers, so an entry whose object has gone is found missing by
// Object::Find and skipped. The order is that of enabling, which is also the order of stepping.
std::vector<ObjectId>& LiveAnimators() {
    static std::vector<ObjectId> list;
    return list;
}

// Adds the engine stage when the first animator is enabled. The static flag keeps later calls from
// adding it again, which would advance every animator twice a frame.
void EnsureStage() {
    static bool added = false;
    if (!added) {
        added = true;
        Engine::Get().AddStage(FrameStage::Animation,
                               [] { Animator::StepAll(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    }
}

}  // namespace

// Each clip's name serves as trigger, state and transition target at once. For clips "Open" and
// "Close", setting "Close" moves to the state "Close" from any state, with no exit time and no
// cross-fade. Setting the trigger of the state already playing restarts it.
std::shared_ptr<AnimatorController> AnimatorController::Triggered(
    const std::vector<std::shared_ptr<const AnimationClip>>& clips, std::string defaultState) {
    auto controller = std::make_shared<AnimatorController>();
    AnimatorLayer layer;
    layer.defaultState = std::move(defaultState);
    for (auto& clip : clips) {
        controller->parameters.push_back({clip->name, AnimatorParameter::Kind::Trigger, 0});
        layer.fromAnyState.push_back({clip->name, {{clip->name, AnimatorCondition::Mode::If, 0}}, false, 1, 0});
        layer.states.push_back({clip->name, clip, 1, {}});
    }
    controller->layers.push_back(std::move(layer));
    return controller;
}

void Animator::OnEnable() {
    EnsureStage();
    LiveAnimators().push_back(Id());
    EnsureStarted();
}

void Animator::OnDisable() {
    std::erase(LiveAnimators(), Id());
}

// Sets up layer states once per controller, told apart by address. After another controller is
// assigned, the next call puts every layer in its default state, while parameter values already in
// the map survive.
void Animator::EnsureStarted() {
    if (!controller || startedWith == controller.get()) {
        return;
    }
    startedWith = controller.get();
    // Values set before the controller arrived are kept.
    for (const auto& parameter : controller->parameters) {
        values.try_emplace(parameter.name, parameter.defaultValue);
    }
    layers.assign(controller->layers.size(), {});
    for (size_t i = 0; i < controller->layers.size(); ++i) {
        const auto& layer = controller->layers[i];
        int state = layer.defaultState.empty() ? 0 : FindState(int(i), layer.defaultState);
        // A default name that matches no state gives -1 from FindState, which is raised to 0, the
        // first state. A layer without states gets -1, which the other methods read as nothing to
        // play.
        layers[i].state = layer.states.empty() ? -1 : std::max(0, state);
    }
}

int Animator::FindState(int layer, const std::string& name) const {
    if (!controller || layer < 0 || size_t(layer) >= controller->layers.size()) {
        return -1;
    }
    const auto& states = controller->layers[size_t(layer)].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return int(i);
        }
    }
    return -1;
}

void Animator::SetTrigger(const std::string& name) {
    values[name] = 1;
}
void Animator::ResetTrigger(const std::string& name) {
    values[name] = 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    values[name] = value;
}
void Animator::SetBool(const std::string& name, bool value) {
    values[name] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
    auto it = values.find(name);
    return it != values.end() && it->second != 0;
}
float Animator::GetFloat(const std::string& name) const {
    auto it = values.find(name);
    return it == values.end() ? 0.0f : it->second;
}

// Entering with duration 0 drops any running fade, and the pose is written at once instead of at
// the next step. The start point is a share of the clip: 0.5 on a clip of 2 seconds starts at 1
// second. Events before that point don't fire, and triggers stay as they are.
void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    EnsureStarted();
    int index = FindState(layer, state);
    if (index < 0) {
        Log::Warning("Animator on " + Owner().Path() + " has no state " + state);
        return;
    }
    Enter(layer, index, 0);
    const auto& clip = controller->layers[size_t(layer)].states[size_t(index)].clip;
    layers[size_t(layer)].time = clip ? normalizedTime * clip->length : 0;
    Sample();
}

bool Animator::IsInState(const std::string& state, int layer) const {
    return CurrentState(layer) == state;
}

// Gives an empty string until EnsureStarted has filled the layer states, so a freshly made
// animator is in no state.
std::string Animator::CurrentState(int layer) const {
    if (!controller || layer < 0 || size_t(layer) >= layers.size() || layers[size_t(layer)].state < 0) {
        return "";
    }
    return controller->layers[size_t(layer)].states[size_t(layers[size_t(layer)].state)].name;
}

// The clock isn't wrapped, so 3 seconds into a clip of 2 gives 1.5. Without a clip, or with a
// length of zero, the length counts as 1 and the result is plain seconds.
float Animator::NormalizedTime(int layer) const {
    if (!controller || layer < 0 || size_t(layer) >= layers.size() || layers[size_t(layer)].state < 0) {
        return 0;
    }
    const auto& state = controller->layers[size_t(layer)].states[size_t(layers[size_t(layer)].state)];
    float length = state.clip && state.clip->length > 0 ? state.clip->length : 1;
    return layers[size_t(layer)].time / length;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && size_t(layer) < layers.size() && layers[size_t(layer)].previous >= 0;
}

void Animator::OnEvent(Object* owner, const std::string& function, std::function<void(const Value&)> handler) {
    handlers.push_back({owner ? owner->Id() : ObjectId{}, function, std::move(handler)});
}

// All conditions must hold, and an empty list holds. A parameter never set reads as 0, so Less
// with a threshold of 0.5 holds for it. Equals and NotEqual compare floats exactly.
bool Animator::ConditionsHold(const std::vector<AnimatorCondition>& conditions) const {
    for (const auto& c : conditions) {
        float v = GetFloat(c.parameter);
        bool holds = false;
        switch (c.mode) {
            case AnimatorCondition::Mode::If:
                holds = v != 0;
                break;
            case AnimatorCondition::Mode::IfNot:
                holds = v == 0;
                break;
            case AnimatorCondition::Mode::Greater:
                holds = v > c.threshold;
                break;
            case AnimatorCondition::Mode::Less:
                holds = v < c.threshold;
                break;
            case AnimatorCondition::Mode::Equals:
                holds = v == c.threshold;
                break;
            case AnimatorCondition::Mode::NotEqual:
                holds = v != c.threshold;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Clears just the parameters the controller declares as triggers; a bool or number used in the
// same transition keeps its value.
void Animator::ConsumeTriggers(const std::vector<AnimatorCondition>& conditions) {
    for (const auto& c : conditions) {
        for (const auto& p : controller->parameters) {
            if (p.name == c.parameter && p.kind == AnimatorParameter::Kind::Trigger) {
                values[c.parameter] = 0;
            }
        }
    }
}

// Moves a layer to a state and restarts its clock. With a duration, the outgoing state and its
// time are kept for blending. There is room for one outgoing state, so a transition during a fade
// starts a new fade from the current state and forgets the older one.
void Animator::Enter(int layer, int state, float duration) {
    LayerState& l = layers[size_t(layer)];
    if (duration > 0 && l.state >= 0) {
        l.previous = l.state;
        l.previousTime = l.time;
        l.fadeElapsed = 0;
        l.fadeDuration = duration;
    } else {
        l.previous = -1;
    }
    l.state = state;
    l.time = 0;
}

void Animator::Advance(float seconds) {
    EnsureStarted();
    if (!controller) {
        return;
    }
    ObjectId self = Id();
    // An event handler fired in the loop may destroy this animator's object, so the id is looked
    // up again before each layer and before the final Sample.
    for (size_t li = 0; li < layers.size() && Object::Find(self); ++li) {
        const AnimatorLayer& layer = controller->layers[li];
        LayerState& l = layers[li];
        if (l.state < 0) {
            continue;
        }
        // Any-state transitions first, then the current state's own.
        const AnimatorState* current = &layer.states[size_t(l.state)];
        float length = current->clip && current->clip->length > 0 ? current->clip->length : 1;
        auto take = [&](const AnimatorTransition& t) {
            // Judged on the time before this step is added. With a clip of 2 seconds and an exit
            // time of 1, a clock at 1.9 gives 0.95 and waits, while 2.0 passes.
            if (t.hasExitTime && l.time / length < t.exitTime) {
                return false;
            }
            if (!ConditionsHold(t.conditions)) {
                return false;
            }
            int target = FindState(int(li), t.to);
            if (target < 0) {
                return false;
            }
            // Triggers are cleared once the exit time, the conditions and the target have all
            // passed, so a trigger set too early stays pending. Values are shared, so a trigger
            // used here is already off for the layers after this one.
            ConsumeTriggers(t.conditions);
            Enter(int(li), target, t.duration);
            return true;
        };
        bool moved = false;
        for (const auto& t : layer.fromAnyState) {
            // An any-state transition without conditions is ignored, since it would hold on every
            // step and keep restarting its target.
            if (!t.conditions.empty() && take(t)) {
                moved = true;
                break;
            }
        }
        if (!moved) {
            for (const auto& t : current->transitions) {
                if (take(t)) {
                    break;
                }
            }
        }
        // Read again because a transition may have changed the state. Its clock is then 0, so
        // events at time 0 of the new clip fire in this same step.
        current = &layer.states[size_t(l.state)];
        float before = l.time;
        l.time += seconds * speed * current->speed;
        if (l.previous >= 0) {
            l.previousTime += seconds * speed;
            // The fade counts the seconds passed in, without the animator's speed, so its duration
            // stays the same at any playback speed.
            l.fadeElapsed += seconds;
            if (l.fadeElapsed >= l.fadeDuration) {
                l.previous = -1;
            }
        }
        if (current->clip) {
            FireEvents(*current->clip, before, l.time);
        }
    }
    if (Object::Find(self)) {
        Sample();
    }
}

// Fires the events between two unwrapped clock values. In a looping clip of 1 second, a step from
// 0.9 to 1.2 covers passes 0 and 1, so events at 0.95 and 0.1 both fire. The upper bound is left
// out so that the next step, which begins there, doesn't repeat an event. Time that stands still
// or runs backwards fires nothing.
void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
    if (clip.events.empty() || to <= from) {
        return;
    }
    float length = clip.length > 0 ? clip.length : 1;
    ObjectId self = Id();
    // Walk each pass over the clip that [from, to) covers; a clip that doesn't loop passes once.
    for (float pass = std::floor(from / length); pass * length < to; pass += 1) {
        if (!clip.loop && pass > 0) {
            break;
        }
        float base = pass * length;
        for (const auto& event : clip.events) {
            float at = base + event.time;
            bool inRange = at >= from && at < to;
            // An event at a clip's very end fires when the state reaches it.
            bool atEnd = !clip.loop && event.time >= length && to >= length && from < length;
            if ((inRange || atEnd) && Object::Find(self)) {
                Dispatch(event);
            }
        }
    }
}

void Animator::Dispatch(const AnimationEvent& event) {
    // The copy lets a callback register handlers without disturbing this loop; those added now
    // first hear the next event.
    auto snapshot = handlers;
    bool handled = false;
    for (const auto& handler : snapshot) {
        if (handler.function != event.function) {
            continue;
        }
        if (handler.owner && !Object::Find(handler.owner)) {
            continue;
        }
        handled = true;
        // A handler that throws is logged, and the remaining handlers still run.
        try {
            handler.callback(event.argument);
        } catch (const std::exception& error) {
            Log::Exception("in the animation event " + event.function + " of " + DescribeForLog() + ": " +
                           error.what());
        }
    }
    std::erase_if(handlers, [](const Handler& h) { return h.owner && !Object::Find(h.owner); });
    (void)handled;
}

void Animator::Sample() {
    for (size_t li = 0; li < layers.size(); ++li) {
        const AnimatorLayer& layer = controller->layers[li];
        const LayerState& l = layers[li];
        if (l.state < 0) {
            continue;
        }
        // Wraps or holds the clock: at 2.5 seconds a looping clip of 1 second is sampled at 0.5,
        // and one that doesn't loop at its last moment.
        auto timeIn = [](const AnimationClip& clip, float t) {
            if (clip.loop && clip.length > 0) {
                return std::fmod(t, clip.length);
            }
            return std::min(t, clip.length);
        };
        const auto& clip = layer.states[size_t(l.state)].clip;
        if (!clip) {
            continue;
        }
        const AnimationClip* fromClip = l.previous >= 0 ? layer.states[size_t(l.previous)].clip.get() : nullptr;
        // Share of the new state in the fade: 0.1 of 0.4 seconds gives 0.25, so a value going from
        // 10 to 20 is written as 12.5.
        float weight = l.previous >= 0 && l.fadeDuration > 0 ? std::min(1.0f, l.fadeElapsed / l.fadeDuration) : 1;
        for (const auto& track : clip->tracks) {
            SceneObject* target = track.path.empty() ? &Owner() : Owner().Find(track.path);
            if (!target) {
                continue;
            }
            float value = track.curve.Evaluate(timeIn(*clip, l.time));
            if (fromClip && weight < 1) {
                // A track blends when the outgoing clip drives the same property of the same path.
                // Without such a match its new value is written in full from the start, and tracks
                // found in the old clip alone are no longer written.
                for (const auto& old : fromClip->tracks) {
                    if (old.path == track.path && old.property == track.property && old.name == track.name) {
                        float before = old.curve.Evaluate(timeIn(*fromClip, l.previousTime));
                        value = before + (value - before) * weight;
                        break;
                    }
                }
            }
            ApplyAnimatedValue(*target, track.property, track.name, value, GetLayerWeight(int(li)));
        }
    }
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0) {
        return;
    }
    if (size_t(layer) >= layerWeights.size()) {
        layerWeights.resize(size_t(layer) + 1, 1.0f);
    }
    // Weights that are not finite count as 1, since a NaN would pass through the clamp unchanged.
    // The layer isn't compared with the controller, so weights can be set before one arrives.
    layerWeights[size_t(layer)] = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 1.0f;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && size_t(layer) < layerWeights.size() ? layerWeights[size_t(layer)] : 1.0f;
}

void Animator::StepAll(float scaledDelta, float unscaledDelta) {
    // Handlers can enable or disable animators while this runs, which changes the live list, so a
    // copy is walked. Each animator is checked again just before its turn.
    auto snapshot = LiveAnimators();
    for (ObjectId id : snapshot) {
        auto* animator = dynamic_cast<Animator*>(Object::Find(id));
        if (!animator || !animator->IsActiveAndEnabled()) {
            continue;
        }
        try {
            animator->Advance(animator->unscaledTime ? unscaledDelta : scaledDelta);
        } catch (const std::exception& error) {
            Log::Exception("in the animator of " + animator->DescribeForLog() + ": " + error.what());
        }
    }
}

}  // namespace tivra
