#pragma once
// A help page's clip: a framed screen over the page's own picture that shows the streamed video once it is ready,
// from the start each time the page comes up.

#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace TivProto {
class StreamingVideoPlayer;
}
namespace tivra {
class CanvasGroup;
}

namespace Tivra3PrimeLexitileCubes {

class HelpVideo : public tivra::Component {
public:
    tivra::Ref<TivProto::StreamingVideoPlayer> videoPlayer;
    tivra::Ref<tivra::SceneObject> videoScreen;

    // The player and its screen inside `picture`, for `file` in the game's clips.
    static HelpVideo* Build(tivra::Ui picture, const std::string& file);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    bool waiting = false;
};

// Lets a clip fade a part of the interface: the property "alpha" of the group beside it.
class FadeGroup : public tivra::Component, public tivra::Animatable {
public:
    tivra::Ref<tivra::CanvasGroup> group;
    bool SetAnimatedValue(std::string_view property, float value) override;
};

}  // namespace Tivra3PrimeLexitileCubes
