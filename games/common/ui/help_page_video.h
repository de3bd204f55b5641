#pragma once
// The moving picture of one how-to-play page. When the page is shown it plays its clip: the build's streamed
// video once it is ready (started a moment later, so that paging through quickly starts none), or the page's own
// animation of the game's pieces. The video's screen stays hidden until the video shows its first picture, so
// that the page's pieces show meanwhile, and for good when the clip can't be read.

#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"

namespace tivra {
class Animator;
class Image;
}  // namespace tivra
namespace TivProto {
class StreamingVideoPlayer;
}

namespace Tivra3PrimeCommon {

class HelpPageVideo : public tivra::Component {
public:
    // What starts the clip: the pager calling OnShow as it turns to the page (and StopVideo as it leaves), or the
    // component coming into the hierarchy with its page, stopping as it goes.
    enum class Start { WhenShown, WhenEnabled };

    tivra::Ref<TivProto::StreamingVideoPlayer> videoPlayer;
    tivra::Ref<tivra::SceneObject> videoScreen;
    // Its states follow the trigger "Play".
    tivra::Ref<tivra::Animator> animator;
    // Whether the animation also plays on a page with a video, until the video covers it; otherwise it plays
    // only where there is no video.
    bool animateUntilVideo = false;
    // Set before a clip is attached.
    Start start = Start::WhenShown;
    // Seconds between the page showing and the video starting.
    float startDelay = 0.1f;

    // Puts the clip `file` on the page: a framed slab of `clipSize` (and its frame) in the middle of the page's
    // picture, hidden until the clip plays, and the player that streams into it beside this component.
    void AttachClip(tivra::Ui picture, tivra::Vec2 clipSize, const std::string& file, const tivra::BoxLook& slab);
    // Puts the clip `file` over the whole of the page's picture, keeping the clip's shape, with its player beside
    // this component.
    void AttachCover(tivra::Ui picture, const std::string& file);

    // A page's moving picture as rules pages build it: the pieces' lesson `motion` (looped) over an idle state on a
    // triggered animator of real time, and the clip `file` streaming over them from a moment after the page comes
    // into the hierarchy until it goes.
    static HelpPageVideo* PlayLesson(tivra::Ui picture, tivra::AnimationClip motion, tivra::Vec2 clipSize,
                                     const std::string& file, const tivra::BoxLook& slab);

    void OnShow();
    // Stops a video that plays and hides its screen.
    void StopVideo();
    bool VideoShowing() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Attached(TivProto::StreamingVideoPlayer* video, tivra::Ref<tivra::Image> display, tivra::SceneObject* screen);

    float videoWait = -1;
};

}  // namespace Tivra3PrimeCommon
