#pragma once
// Animation clips: keyed curves that drive properties of an object and its children, and events at times.
// Clips are made in code and shared between the animators that play them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/value.h"

namespace tivra {

class SceneObject;

// A property a track can drive. Transform parts are built in; others are looked up by name on the components of
// the target that implement Animatable ("alpha", "color.r", "fill", ...).
enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    RotationX,
    RotationY,
    RotationZ,  // degrees
    Active,     // > 0.5 is active
    Named,
};

struct AnimationTrack {
    std::string path;  // child of the animated object ("Panel/Title"); "" is the object itself
    AnimatedProperty property = AnimatedProperty::Named;
    std::string name;  // for Named properties
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0;
    std::string function;  // the handler's name, such as "AnimEvent_Closed"
    Value argument;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    // Builders that keep clip definitions short.
    AnimationClip& Track(std::string path, AnimatedProperty property, AnimationCurve curve);
    AnimationClip& Track(std::string path, std::string named, AnimationCurve curve);
    AnimationClip& Event(float time, std::string function, Value argument = {});
};

// Implemented by components that expose animatable properties by name.
class Animatable {
public:
    virtual ~Animatable() = default;
    // Returns false when the property is not one of this component's.
    virtual bool SetAnimatedValue(std::string_view property, float value) = 0;
    // The property's present value, for an animator layer that blends over it; false when it cannot be read.
    virtual bool GetAnimatedValue(std::string_view property, float& value) const {
        (void)property;
        (void)value;
        return false;
    }
};

// Writes one sampled value to its target.
void ApplyAnimatedValue(SceneObject& target, AnimatedProperty property, std::string_view name, float value);
// Writes that value weighted over the target's present one: 1 is the full write above, 0 leaves it as it is.
void ApplyAnimatedValue(SceneObject& target, AnimatedProperty property, std::string_view name, float value,
                        float weight);

}  // namespace tivra
