#include "games/pyramid/ui/how_to_play_page.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "framework/content/streaming_video_player.h"

namespace Tivra3PrimeStonerise {

void HowToPlayPage::OnShow() {
    if (TivProto::StreamingVideoPlayer* video = videoPlayer.TryGet(); video && video->IsActiveAndEnabled()) {
        video->Prepare();
        videoWait = 0.1f;
        return;
    }
    if (tivra::Animator* a = extraAnimator.TryGet(); a && a->IsActiveAndEnabled()) {
        a->SetTrigger("Play");
    }
}

void HowToPlayPage::StopVideo() {
    videoWait = -1;
    if (TivProto::StreamingVideoPlayer* video = videoPlayer.TryGet()) {
        video->StopPlaying();
    }
    if (tivra::SceneObject* screen = videoScreen.TryGet()) {
        screen->SetActive(false);
    }
}

bool HowToPlayPage::VideoShowing() const {
    const tivra::SceneObject* screen = videoScreen.TryGet();
    return screen && screen->ActiveSelf();
}

void HowToPlayPage::OnUpdate() {
    if (videoWait < 0) {
        return;
    }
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

bool FadeGroup::SetAnimatedValue(std::string_view property, float value) {
    if (property != "alpha") {
        return false;
    }
    if (tivra::CanvasGroup* g = group.TryGet()) {
        g->alpha = std::clamp(value, 0.0f, 1.0f);
    }
    return true;
}

}  // namespace Tivra3PrimeStonerise
