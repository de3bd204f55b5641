#pragma once
// The glacier's light behind the screens, driven by the sequences' background animator: the named property
// "brightness" (1 full light) darkens a veil over the 3D view and under every screen. The start screen's PLAY brings
// the glacier up from dim ("MenuEnd"); the end of a run lowers it behind the end card ("GameEnd").

#include <memory>
#include <string_view>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"

namespace Tivra3PrimeGlaciby {

class GlacierShade : public tivra::Component, public tivra::Animatable {
public:
    // The veil's darkness at brightness 0.
    static constexpr float kFullDark = 0.8f;
    // Brightness behind the start screen, where PLAY lifts it from, and behind the end card.
    static constexpr float kMenuLight = 0.45f, kEndLight = 0.7f;

    tivra::Ref<tivra::Image> veil;

    float Brightness() const { return brightness; }
    bool SetAnimatedValue(std::string_view property, float value) override;
    bool GetAnimatedValue(std::string_view property, float& value) const override;

    // The controller of its animator: "Lit" (full light) at first, "MenuEnd" and "GameEnd" on their triggers.
    static std::shared_ptr<tivra::AnimatorController> Controller();

private:
    float brightness = 1;
};

}  // namespace Tivra3PrimeGlaciby
