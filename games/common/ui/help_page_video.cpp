#include "games/common/ui/help_page_video.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "framework/content/streaming_video_player.h"

namespace Tivra3PrimeCommon {

void HelpPageVideo::AttachClip(tivra::Ui picture, tivra::Vec2 clipSize, const std::string& file,
                               const tivra::BoxLook& slab) {
    tivra::Ui screen = picture.Child("Video");
    screen.At({0.5f, 0.5f}, {0, 0}, {clipSize.x + 8, clipSize.y + 8});
    screen.Box(slab);
    tivra::Ui frame = screen.Child("Frame");
    frame.Rect().Stretch(4, 4, 4, 4);
    auto image = frame.Add<tivra::Image>();
    image->raycastTarget = false;
    screen.Object()->SetActive(false);
    auto* video = Owner().AddComponent<TivProto::StreamingVideoPlayer>();
    video->videoFileName = file;
    video->videoDisplay = image;
    videoPlayer = tivra::Ref(video);
    videoScreen = tivra::Ref(screen.Object());
}

void HelpPageVideo::OnShow() {
    TivProto::StreamingVideoPlayer* video = videoPlayer.TryGet();
    const bool hasVideo = video && video->IsActiveAndEnabled();
    if (tivra::Animator* a = animator.TryGet(); a && a->IsActiveAndEnabled() && (animateUntilVideo || !hasVideo)) {
        a->SetTrigger("Play");
    }
    if (hasVideo) {
        video->Prepare();
        videoWait = 0.1f;
    }
}

void HelpPageVideo::StopVideo() {
    videoWait = -1;
    if (TivProto::StreamingVideoPlayer* video = videoPlayer.TryGet()) {
        video->StopPlaying();
    }
    if (tivra::SceneObject* screen = videoScreen.TryGet()) {
        screen->SetActive(false);
    }
}

bool HelpPageVideo::VideoShowing() const {
    const tivra::SceneObject* screen = videoScreen.TryGet();
    return screen && screen->ActiveSelf();
}

void HelpPageVideo::OnUpdate() {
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

}  // namespace Tivra3PrimeCommon
