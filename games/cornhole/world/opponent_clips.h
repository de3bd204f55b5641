#pragma once
// Thokk's clips, made from his tuning: an idle that holds him at rest, a swung throw for each of his throw
// animations (as long as the animation lasts, letting the bag go at 55% of it) and a reaction for each of his
// emotes, glad ones hopping and sad ones sagging with a shake of the body, as strong as the emote. Each plays from
// any other on the trigger of its name and goes back to the idle at its end.

#include <map>
#include <memory>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "games/cornhole/rules/ai_tuning.h"

namespace tivra {
struct AnimatorController;
}

namespace Tivra3PrimeCornhole {

// A joint of a figure that its clips bend: "Bend" turns it about its own x from the pose it rests in, in degrees,
// past a quarter turn too (a single Euler angle would fold over there).
class FigureJoint : public tivra::Component, public tivra::Animatable {
public:
    tivra::Quat rest{1, 0, 0, 0};
    float bend = 0;

    // The joint's present pose becomes the one it bends from.
    void KeepRest();
    bool SetAnimatedValue(std::string_view property, float value) override;
    bool GetAnimatedValue(std::string_view property, float& value) const override;
};

// What his animator's states are, for the behaviours that act as one is entered and left.
enum class EOpponentClip { Idle, Throw, Emote };

struct OpponentClips {
    static constexpr const char* kIdle = "Idle";
    static constexpr float kReleaseAt = 0.55f;
    static constexpr float kEmoteSeconds = 1.2f;
    // The hand point's resting place in the model.
    tivra::Vec3 handRest{0};

    std::shared_ptr<tivra::AnimatorController> Controller(const AITuning& ai) const;
    // Every state of that controller but the idle, by what it is.
    static std::map<std::string, EOpponentClip> Kinds(const AITuning& ai);
};

}  // namespace Tivra3PrimeCornhole
