/*
 * Builds animation clips from curves and timed events, and writes sampled values onto scene
 * objects. The Track and Event calls append to the clip and return it, so a clip can be put
 * together in one chained expression. Writing has two forms: a plain one that sets the value
 * outright, and a weighted one that mixes it with what the object holds now and falls back on the
 * plain one for the write itself. Since the weighted form reads the object's current state, the
 * order in which values are applied affects the result.
 */
#include "engine/anim/animation_clip.h"

#include "engine/core/math.h"
#include "engine/scene/scene_object.h"

namespace tivra {

AnimationClip& AnimationClip::Track(std::string path, AnimatedProperty property, AnimationCurve curve) {
    tracks.push_back({std::move(path), property, "", std::move(curve)});
    return *this;
}

// Tracks added this way carry the name that components are asked about; the other overload leaves
// that name empty.
AnimationClip& AnimationClip::Track(std::string path, std::string named, AnimationCurve curve) {
    tracks.push_back({std::move(path), AnimatedProperty::Named, std::move(named), std::move(curve)});
    return *this;
}

// Events stay in the order they were added; nothing here sorts them by time.
AnimationClip& AnimationClip::Event(float time, std::string function, Value argument) {
    events.push_back({time, std::move(function), std::move(argument)});
    return *this;
}

void ApplyAnimatedValue(SceneObject& target, AnimatedProperty property, std::string_view name, float value) {
    // The whole vector is read first because the setters take all three axes, and a track may
    // change only its own.
    Vec3 p = target.LocalPosition();
    Vec3 s = target.LocalScale();
    switch (property) {
        case AnimatedProperty::PositionX:
            p.x = value;
            return target.SetLocalPosition(p);
        case AnimatedProperty::PositionY:
            p.y = value;
            return target.SetLocalPosition(p);
        case AnimatedProperty::PositionZ:
            p.z = value;
            return target.SetLocalPosition(p);
        case AnimatedProperty::ScaleX:
            s.x = value;
            return target.SetLocalScale(s);
        case AnimatedProperty::ScaleY:
            s.y = value;
            return target.SetLocalScale(s);
        case AnimatedProperty::ScaleZ:
            s.z = value;
            return target.SetLocalScale(s);
        case AnimatedProperty::RotationX:
        case AnimatedProperty::RotationY:
        case AnimatedProperty::RotationZ: {
            // The rotation is taken apart into angles, one is replaced, and it is rebuilt. The
            // other two angles are therefore derived from the current rotation, not remembered
            // from earlier tracks.
            Vec3 euler = ToEulerDegrees(target.LocalRotation());
            (property == AnimatedProperty::RotationX   ? euler.x
             : property == AnimatedProperty::RotationY ? euler.y
                                                       : euler.z) = value;
            return target.SetLocalRotation(EulerDegrees(euler));
        }
        case AnimatedProperty::Active:
            // Curves give floats, so the switch is a threshold: 0.6 activates the object, while
            // exactly 0.5 deactivates it.
            return target.SetActive(value > 0.5f);
        case AnimatedProperty::Named:
            for (size_t i = 0; i < target.ComponentCount(); ++i) {
                if (auto* animatable = dynamic_cast<Animatable*>(target.ComponentAt(i))) {
                    // The first component that accepts the name ends the search, so later ones
                    // don't see the value. If none accepts it, nothing happens.
                    if (animatable->SetAnimatedValue(name, value)) {
                        return;
                    }
                }
            }
            return;
    }
}

void ApplyAnimatedValue(SceneObject& target, AnimatedProperty property, std::string_view name, float value,
                        float weight) {
    if (weight >= 1) {
        return ApplyAnimatedValue(target, property, name, value);
    }
    if (weight <= 0) {
        return;
    }
    switch (property) {
        case AnimatedProperty::Active:
            // On and off can't be mixed, so the value applies in full from half weight up and is
            // ignored below that.
            if (weight >= 0.5f) {
                ApplyAnimatedValue(target, property, name, value);
            }
            return;
        case AnimatedProperty::Named:
            for (size_t i = 0; i < target.ComponentCount(); ++i) {
                if (auto* animatable = dynamic_cast<Animatable*>(target.ComponentAt(i))) {
                    float now = 0;
                    if (animatable->GetAnimatedValue(name, now)) {
                        // With a current value of 10, a target of 20 and a weight of 0.25, this
                        // writes 12.5.
                        animatable->SetAnimatedValue(name, now + (value - now) * weight);
                        return;
                    }
                }
            }
            // Reached when no component could report a current value to mix from, so the write
            // becomes all or nothing.
            if (weight >= 0.5f) {
                ApplyAnimatedValue(target, property, name, value);
            }
            return;
        default: {
            // The full write, then the transform taken back towards where it was.
            const Vec3 position = target.LocalPosition();
            const Vec3 scale = target.LocalScale();
            const Quat rotation = target.LocalRotation();
            // The old transform must be saved before this write. With x at 2, a value of 6 and a
            // weight of 0.25, x becomes 6 here and then 2 + 4 * 0.25 = 3. Axes the track doesn't
            // touch differ by zero and stay put.
            ApplyAnimatedValue(target, property, name, value);
            target.SetLocalPosition(position + (target.LocalPosition() - position) * weight);
            target.SetLocalScale(scale + (target.LocalScale() - scale) * weight);
            // Rotation is mixed along the arc between the two orientations, not angle by angle.
            target.SetLocalRotation(Slerp(rotation, target.LocalRotation(), weight));
            return;
        }
    }
}

}  // namespace tivra
