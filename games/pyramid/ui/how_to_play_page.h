#pragma once
// One page of the rules. When it is shown it plays its clip: a streamed video when it has a player, or else its
// own animation of the game's stones (the shared page video, with the animation only where there is no video).

#include "engine/anim/animation_clip.h"
#include "engine/scene/component.h"
#include "games/common/ui/help_page_video.h"

namespace tivra {
class CanvasGroup;
}  // namespace tivra

namespace Tivra3PrimeStonerise {

class HowToPlayPage : public Tivra3PrimeCommon::HelpPageVideo {};

// Lets a clip fade a part of the interface: the property "alpha" of the group beside it.
class FadeGroup : public tivra::Component, public tivra::Animatable {
public:
    tivra::Ref<tivra::CanvasGroup> group;
    bool SetAnimatedValue(std::string_view property, float value) override;
};

}  // namespace Tivra3PrimeStonerise
