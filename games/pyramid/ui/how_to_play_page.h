#pragma once
// One page of the rules. When it is shown it plays its clip: a streamed video when it has a player (started a
// tenth of a second later, once the video is ready), or else its own animation of the game's pieces.

#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/scene/component.h"

namespace tivra {
class Animator;
class CanvasGroup;
}  // namespace tivra
namespace TivProto {
class StreamingVideoPlayer;
}

namespace Tivra3PrimeStonerise {

class HowToPlayPage : public tivra::Component {
public:
    tivra::Ref<TivProto::StreamingVideoPlayer> videoPlayer;
    // Where the video shows: hidden until it plays, so that the page's own stones show meanwhile.
    tivra::Ref<tivra::SceneObject> videoScreen;
    // Its states follow the trigger "Play".
    tivra::Ref<tivra::Animator> extraAnimator;

    void OnShow();
    // Stops a video that plays.
    void StopVideo();
    bool VideoShowing() const;

protected:
    void OnUpdate() override;

private:
    float videoWait = -1;
};

// Lets a clip fade a part of the interface: the property "alpha" of the group beside it.
class FadeGroup : public tivra::Component, public tivra::Animatable {
public:
    tivra::Ref<tivra::CanvasGroup> group;
    bool SetAnimatedValue(std::string_view property, float value) override;
};

}  // namespace Tivra3PrimeStonerise
