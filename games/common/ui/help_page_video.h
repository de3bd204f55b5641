#pragma once
// The moving picture of one how-to-play page. When the page is shown it plays its clip: the build's streamed
// video once it is ready (started a tenth of a second later, so that paging through quickly starts none), or the
// page's own animation of the game's pieces. The video's screen stays hidden until the video plays, so that the
// page's pieces show meanwhile.

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"

namespace tivra {
class Animator;
}
namespace TivProto {
class StreamingVideoPlayer;
}

namespace Tivra3PrimeCommon {

class HelpPageVideo : public tivra::Component {
public:
    tivra::Ref<TivProto::StreamingVideoPlayer> videoPlayer;
    tivra::Ref<tivra::SceneObject> videoScreen;
    // Its states follow the trigger "Play".
    tivra::Ref<tivra::Animator> animator;
    // Whether the animation also plays on a page with a video, until the video covers it; otherwise it plays
    // only where there is no video.
    bool animateUntilVideo = false;

    // Puts the clip `file` on the page: a framed slab of `clipSize` (and its frame) in the middle of the page's
    // picture, hidden until the clip plays, and the player that streams into it beside this component.
    void AttachClip(tivra::Ui picture, tivra::Vec2 clipSize, const std::string& file, const tivra::BoxLook& slab);

    void OnShow();
    // Stops a video that plays and hides its screen.
    void StopVideo();
    bool VideoShowing() const;

protected:
    void OnUpdate() override;

private:
    float videoWait = -1;
};

}  // namespace Tivra3PrimeCommon
