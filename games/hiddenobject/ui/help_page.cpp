/*
 * Starts a help page's animation and video together when the page is shown, then reveals the
 * video's screen once it can play. The countdown videoWait links the steps: OnShow arms it,
 * OnUpdate runs it down, and a negative value means no start is pending.
 */
#include "games/hiddenobject/ui/help_page.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "framework/content/streaming_video_player.h"

namespace Tivra3PrimeHiddenObject {

void HelpPageView::OnShow() {
    if (tivra::Animator* a = animator.TryGet(); a && a->IsActiveAndEnabled()) {
        a->SetTrigger("Play");
    }
    if (TivProto::StreamingVideoPlayer* video = videoPlayer.TryGet(); video && video->IsActiveAndEnabled()) {
        video->Prepare();
        videoWait = 0.1f;
    }
}

void HelpPageView::StopVideo() {
    // Cancels a pending start too, or OnUpdate could play the video after this stop.
    videoWait = -1;
    if (TivProto::StreamingVideoPlayer* video = videoPlayer.TryGet()) {
        video->StopPlaying();
    }
    if (tivra::SceneObject* screen = videoScreen.TryGet()) {
        screen->SetActive(false);
    }
}

bool HelpPageView::VideoShowing() const {
    const tivra::SceneObject* screen = videoScreen.TryGet();
    return screen && screen->ActiveSelf();
}

void HelpPageView::OnUpdate() {
    if (videoWait < 0) {
        return;
    }
    // Held at zero, since a negative value would drop the start while the video is still getting
    // ready.
    videoWait = std::max(0.0f, videoWait - tivra::Time::DeltaTime());
    TivProto::StreamingVideoPlayer* video = videoPlayer.TryGet();
    if (!video) {
        videoWait = -1;
        return;
    }
    if (videoWait <= 0 && video->IsReady() && Owner().ActiveInHierarchy()) {
        videoWait = -1;
        video->Play(true);
        if (tivra::SceneObject* screen = videoScreen.TryGet()) {
            screen->SetActive(true);
        }
    }
}

}  // namespace Tivra3PrimeHiddenObject
