#pragma once
// The moving picture of one how-to-play page. When the page is shown it plays its clip: the build's streamed
// video once it is ready (started a tenth of a second later, so that paging through quickly starts none), or the
// page's own animation of the game's pieces. The video's screen stays hidden until the video plays, so that the
// page's pieces show meanwhile.

#include "engine/core/object.h"
#include "engine/scene/component.h"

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
