#pragma once
// Animator: plays the states of a controller, with parameters, triggers, transitions that cross-fade, layers and
// clip events. Events call handlers registered by name, so that "AnimEvent_Closed" at the end of a closing clip
// can close a screen. Animators advance in the frame's animation step, with or without drawing.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace tivra {

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    float duration = 0;  // seconds of cross-fade
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be empty: a state that holds nothing
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name = "Base";
    std::vector<AnimatorState> states;
    std::string defaultState;  // the first state when empty
    std::vector<AnimatorTransition> fromAnyState;
};

struct AnimatorParameter {
    enum class Kind { Float, Int, Bool, Trigger };
    std::string name;
    Kind kind = Kind::Trigger;
    float defaultValue = 0;
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    // Builders: a controller of one layer whose states follow triggers of the same name from any state.
    static std::shared_ptr<AnimatorController> Triggered(const std::vector<std::shared_ptr<const AnimationClip>>& clips,
                                                         std::string defaultState);
};

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;
    bool unscaledTime = false;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetFloat(const std::string& name, float value);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;

    // Jumps to a state at once, at a normalised time.
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
    bool IsInState(const std::string& state, int layer = 0) const;
    std::string CurrentState(int layer = 0) const;
    // Time in the current state over its clip's length; past 1 when it has run out or looped.
    float NormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    // How much of a layer's sampled pose is laid over what lies beneath it (the layers below, or what the game put
    // there this frame), from 0 (none) to 1 (all, every layer's weight until set). Positions and scales blend
    // linearly and rotations by the shortest turn; a named property blends only when its component can read it
    // back (Animatable::GetAnimatedValue), and otherwise, like an object's activity, is written from half on.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // Registers a handler of clip events by function name; it ends with its owner.
    void OnEvent(Object* owner, const std::string& function, std::function<void(const Value&)> handler);

    // Advances every live animator; the engine's animation step calls it.
    static void StepAll(float scaledDelta, float unscaledDelta);
    // Advances this animator now (tests, and a forced update after a Play).
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerState {
        int state = -1;
        float time = 0;
        int previous = -1;  // the state faded from, while a transition runs
        float previousTime = 0;
        float fadeElapsed = 0;
        float fadeDuration = 0;
    };
    struct Handler {
        ObjectId owner;
        std::string function;
        std::function<void(const Value&)> callback;
    };

    void EnsureStarted();
    int FindState(int layer, const std::string& name) const;
    bool ConditionsHold(const std::vector<AnimatorCondition>& conditions) const;
    void ConsumeTriggers(const std::vector<AnimatorCondition>& conditions);
    void Enter(int layer, int state, float duration);
    void Sample();
    void FireEvents(const AnimationClip& clip, float from, float to);
    void Dispatch(const AnimationEvent& event);

    std::map<std::string, float> values;
    std::vector<LayerState> layers;
    std::vector<float> layerWeights;  // missing ones are 1
    std::vector<Handler> handlers;
    const AnimatorController* startedWith = nullptr;
};

}  // namespace tivra
