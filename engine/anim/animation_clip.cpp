#include "engine/anim/animation_clip.h"

#include "engine/core/math.h"
#include "engine/scene/scene_object.h"

namespace tivra {

AnimationClip& AnimationClip::Track(std::string path, AnimatedProperty property, AnimationCurve curve) {
    tracks.push_back({std::move(path), property, "", std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::Track(std::string path, std::string named, AnimationCurve curve) {
    tracks.push_back({std::move(path), AnimatedProperty::Named, std::move(named), std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string function, Value argument) {
    events.push_back({time, std::move(function), std::move(argument)});
    return *this;
}

void ApplyAnimatedValue(SceneObject& target, AnimatedProperty property, std::string_view name, float value) {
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
            Vec3 euler = ToEulerDegrees(target.LocalRotation());
            (property == AnimatedProperty::RotationX   ? euler.x
             : property == AnimatedProperty::RotationY ? euler.y
                                                       : euler.z) = value;
            return target.SetLocalRotation(EulerDegrees(euler));
        }
        case AnimatedProperty::Active:
            return target.SetActive(value > 0.5f);
        case AnimatedProperty::Named:
            for (size_t i = 0; i < target.ComponentCount(); ++i) {
                if (auto* animatable = dynamic_cast<Animatable*>(target.ComponentAt(i))) {
                    if (animatable->SetAnimatedValue(name, value)) {
                        return;
                    }
                }
            }
            return;
    }
}

}  // namespace tivra
