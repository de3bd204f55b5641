#include "games/cornhole/world/opponent_clips.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/exact_math.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeCornhole {

using tivra::AnimatedProperty;
using tivra::AnimationClip;

void FigureJoint::KeepRest() {
    rest = Owner().LocalRotation();
    bend = 0;
}

bool FigureJoint::SetAnimatedValue(std::string_view property, float value) {
    if (property != "Bend") {
        return false;
    }
    bend = value;
    Owner().SetLocalRotation(rest * tivra::EulerDegrees(tivra::Vec3(bend, 0, 0)));
    return true;
}

bool FigureJoint::GetAnimatedValue(std::string_view property, float& value) const {
    if (property != "Bend") {
        return false;
    }
    value = bend;
    return true;
}

namespace {

// A curve through samples of f over [0, length], straight between them (every key's tangents are the slopes of
// the segments it joins).
tivra::AnimationCurve Sampled(float length, const std::function<float(float)>& f) {
    const int steps = std::max(2, int(std::ceil(length * 60)));
    std::vector<tivra::Keyframe> keys;
    for (int i = 0; i <= steps; ++i) {
        const float t = length * float(i) / float(steps);
        keys.push_back({.time = t, .value = f(t)});
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto slope = [&](size_t a) {
            return (keys[a + 1].value - keys[a].value) / (keys[a + 1].time - keys[a].time);
        };
        keys[i].inTangent = i > 0 ? slope(i - 1) : slope(0);
        keys[i].outTangent = i + 1 < keys.size() ? slope(i) : slope(i - 1);
    }
    return tivra::AnimationCurve(keys);
}

tivra::AnimationCurve Held(float value) {
    return tivra::AnimationCurve({{.time = 0, .value = value}, {.time = 1, .value = value}});
}

// The swing over the throw's share u: back to u = 0.35, forward through the release, follow-through and back.
float Swing(float u) {
    if (u < 0.35f) {
        return tivra::exact::Sin(u / 0.35f * 1.5707964f);
    }
    if (u < 0.75f) {
        return 1 - 2.2f * (u - 0.35f) / 0.4f;
    }
    return -1.2f * (1 - (u - 0.75f) / 0.25f);
}

std::shared_ptr<AnimationClip> Idle(tivra::Vec3 hand) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = OpponentClips::kIdle;
    clip->loop = true;
    clip->length = 1;
    clip->Track("ThrowArm", "Bend", Held(0));
    clip->Track("BagPoint", AnimatedProperty::PositionY, Held(hand.y));
    clip->Track("BagPoint", AnimatedProperty::PositionZ, Held(hand.z));
    clip->Track("", AnimatedProperty::PositionY, Held(0));
    clip->Track("", AnimatedProperty::RotationY, Held(0));
    return clip;
}

// The arm and the held bag swing back and come through; the bag leaves at the release, and the clip's end says
// the throw is over.
std::shared_ptr<AnimationClip> Throw(const OpponentThrowAnimTuning& anim, tivra::Vec3 hand) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = anim.Trigger;
    clip->length = std::max(anim.Duration, 0.2f);
    // The second style reaches further back and comes through harder.
    const float reach = anim.Trigger == "ThrowB" ? 1.3f : 1.0f;
    const float length = clip->length;
    auto swing = [=](float t) { return Swing(t / length) * reach; };
    clip->Track("ThrowArm", "Bend", Sampled(length, [=](float t) { return 70 * swing(t); }));
    clip->Track("BagPoint", AnimatedProperty::PositionY,
                Sampled(length, [=](float t) { return hand.y - 18 * std::fabs(swing(t)); }));
    clip->Track("BagPoint", AnimatedProperty::PositionZ,
                Sampled(length, [=](float t) { return hand.z - 34 * swing(t); }));
    // The throw takes the whole figure: a reaction it cuts short leaves the body where it stands at rest.
    clip->Track("", AnimatedProperty::PositionY, Held(0));
    clip->Track("", AnimatedProperty::RotationY, Held(0));
    clip->Event(OpponentClips::kReleaseAt * length, "AE_OpponentThrowAnimBag")
        .Event(OpponentClips::kReleaseAt * length, "AE_DisableAnimatedBagActive")
        .Event(length, "AE_OpponentThrowAnimEnd");
    return clip;
}

// A glad emote hops and a sad one sags and shakes, as strongly as the emote is.
std::shared_ptr<AnimationClip> Emote(const OpponentEmoteAnimTuning& emote) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = emote.Trigger;
    clip->length = OpponentClips::kEmoteSeconds;
    const float strength = std::fabs(emote.Intensity);
    auto wave = [](float t) { return tivra::exact::Sin(t * 15.7f); };
    if (emote.Intensity > 0) {
        clip->Track("", AnimatedProperty::PositionY,
                    Sampled(clip->length, [=](float t) { return std::fabs(wave(t)) * 22 * strength; }));
        clip->Track("", AnimatedProperty::RotationY, Held(0));
    } else {
        clip->Track("", AnimatedProperty::PositionY, Held(-6 * strength));
        clip->Track("", AnimatedProperty::RotationY,
                    Sampled(clip->length, [=](float t) { return wave(t) * 14 * strength; }));
    }
    return clip;
}

}  // namespace

std::map<std::string, EOpponentClip> OpponentClips::Kinds(const AITuning& ai) {
    std::map<std::string, EOpponentClip> kinds;
    for (const OpponentThrowAnimTuning& anim : ai.OpponentThrowAnimTunings) {
        kinds.emplace(anim.Trigger, EOpponentClip::Throw);
    }
    for (const OpponentEmoteAnimTuning& emote : ai.OpponentEmoteTunings.EmoteAnimTunings) {
        kinds.emplace(emote.Trigger, EOpponentClip::Emote);
    }
    kinds.erase(kIdle);
    return kinds;
}

std::shared_ptr<tivra::AnimatorController> OpponentClips::Controller(const AITuning& ai) const {
    auto controller = std::make_shared<tivra::AnimatorController>();
    tivra::AnimatorLayer layer;
    layer.defaultState = kIdle;
    layer.states.push_back({kIdle, Idle(handRest), 1, {}});
    const auto add = [&](std::shared_ptr<AnimationClip> clip) {
        for (const tivra::AnimatorState& state : layer.states) {
            if (state.name == clip->name) {
                return;  // the first of a name is the one its trigger plays
            }
        }
        const std::string name = clip->name;
        controller->parameters.push_back({name, tivra::AnimatorParameter::Kind::Trigger, 0});
        layer.fromAnyState.push_back({name, {{name, tivra::AnimatorCondition::Mode::If, 0}}, false, 1, 0});
        layer.states.push_back({name, std::move(clip), 1, {{kIdle, {}, true, 1, 0}}});
    };
    for (const OpponentThrowAnimTuning& anim : ai.OpponentThrowAnimTunings) {
        if (!anim.Trigger.empty() && anim.Trigger != kIdle) {
            add(Throw(anim, handRest));
        }
    }
    for (const OpponentEmoteAnimTuning& emote : ai.OpponentEmoteTunings.EmoteAnimTunings) {
        if (!emote.Trigger.empty() && emote.Trigger != kIdle) {
            add(Emote(emote));
        }
    }
    controller->layers.push_back(std::move(layer));
    return controller;
}

}  // namespace Tivra3PrimeCornhole
