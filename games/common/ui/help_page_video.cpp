/*
 * Puts a clip on a how-to-play page and runs it. Both ways of attaching end in `Attached`, which
 * hides the screen, stores the references and shows the page at once if it is enabled already.
 * `OnShow` arms the countdown `videoWait`; `OnUpdate` runs it down, starts the player once it is
 * ready, and uncovers the screen when there are pixels to show. A `videoWait` below zero means
 * that no start is pending, and `StopVideo` returns to that state.
 */
#include "games/common/ui/help_page_video.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/content/streaming_video_player.h"

namespace Tivra3PrimeCommon {

HelpPageVideo* HelpPageVideo::PlayLesson(tivra::Ui picture, tivra::AnimationClip motion, tivra::Vec2 clipSize,
                                         const std::string& file, const tivra::BoxLook& slab) {
    auto idle = std::make_shared<tivra::AnimationClip>();
    idle->name = "Idle";
    auto lesson = std::make_shared<tivra::AnimationClip>(std::move(motion));
    // The same name as the trigger that `OnShow` sets.
    lesson->name = "Play";
    lesson->loop = true;
    auto* animator = picture.Object()->AddComponent<tivra::Animator>();
    animator->unscaledTime = true;
    animator->controller = tivra::AnimatorController::Triggered({idle, lesson}, "Idle");
    auto* video = picture.Object()->AddComponent<HelpPageVideo>();
    // Set before `AttachClip`, which may run `OnShow` at once: the start mode, the delay and the
    // animator must be in place by then.
    video->start = Start::WhenEnabled;
    video->startDelay = 0.05f;
    video->animator = tivra::Ref(animator);
    video->animateUntilVideo = true;
    video->AttachClip(picture, clipSize, file, slab);
    return video;
}

void HelpPageVideo::AttachClip(tivra::Ui picture, tivra::Vec2 clipSize, const std::string& file,
                               const tivra::BoxLook& slab) {
    tivra::Ui screen = picture.Child("Video");
    // The slab is 8 larger each way and the frame is inset by 4 on each side, so the picture gets
    // exactly `clipSize`: a clip of 300 by 200 has a slab of 308 by 208.
    screen.At({0.5f, 0.5f}, {0, 0}, {clipSize.x + 8, clipSize.y + 8});
    screen.Box(slab);
    tivra::Ui frame = screen.Child("Frame");
    frame.Rect().Stretch(4, 4, 4, 4);
    auto image = frame.Add<tivra::Image>();
    image->raycastTarget = false;
    auto* video = Owner().AddComponent<TivProto::StreamingVideoPlayer>();
    video->videoFileName = file;
    Attached(video, image, screen.Object());
}

void HelpPageVideo::AttachCover(tivra::Ui picture, const std::string& file) {
    tivra::Ui screen = picture.Child("Video");
    screen.Rect().Stretch();
    auto image = screen.Picture(nullptr, "Clip");
    image->raycastTarget = false;
    image->preserveAspect = true;
    auto* video = Owner().AddComponent<TivProto::StreamingVideoPlayer>();
    video->videoFileName = file;
    Attached(video, image, screen.Object());
}

void HelpPageVideo::Attached(TivProto::StreamingVideoPlayer* video, tivra::Ref<tivra::Image> display,
                             tivra::SceneObject* screen) {
    // The screen is hidden and both references are stored before `OnShow` below, which does
    // nothing for a video it can't find in `videoPlayer`.
    screen->SetActive(false);
    video->videoDisplay = display;
    videoPlayer = tivra::Ref(video);
    videoScreen = tivra::Ref(screen);
    // A page that is in the hierarchy already was enabled before it had a clip.
    if (start == Start::WhenEnabled && IsActiveAndEnabled()) {
        OnShow();
    }
}

void HelpPageVideo::OnEnable() {
    if (start == Start::WhenEnabled) {
        OnShow();
    }
}

void HelpPageVideo::OnDisable() {
    if (start == Start::WhenEnabled) {
        StopVideo();
    }
}

void HelpPageVideo::OnShow() {
    TivProto::StreamingVideoPlayer* video = videoPlayer.TryGet();
    // Components enable in the order they were added, so on a page coming in the player may not be enabled yet.
    const bool hasVideo = video && (start == Start::WhenEnabled ? video->VideoFileNameSet() && video->Enabled()
                                                                : video->IsActiveAndEnabled());
    if (tivra::Animator* a = animator.TryGet(); a && a->IsActiveAndEnabled() && (animateUntilVideo || !hasVideo)) {
        a->SetTrigger("Play");
    }
    if (hasVideo) {
        // Preparing begins now, so that loading overlaps the delay. Showing the page again starts
        // the delay afresh.
        video->Prepare();
        videoWait = startDelay;
    }
}

void HelpPageVideo::StopVideo() {
    // Cancels a start still counting down, which would otherwise play the clip after the page has
    // gone.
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
    TivProto::StreamingVideoPlayer* video = videoPlayer.TryGet();
    if (videoWait >= 0) {
        // Held at zero, not below, while the player isn't ready, as a negative value would read as
        // no start pending. With a delay of 0.05 and frames of 0.016 s it goes 0.034, 0.018,
        // 0.002, 0, so the fourth frame is the first that may play.
        videoWait = std::max(0.0f, videoWait - tivra::Time::DeltaTime());
        if (!video) {
            videoWait = -1;
        } else if (videoWait <= 0 && video->IsReady() && Owner().ActiveInHierarchy()) {
            videoWait = -1;
            video->Play(true);
        }
    }
    // The clip covers the page from its first picture on.
    tivra::SceneObject* screen = videoScreen.TryGet();
    if (video && screen && !screen->ActiveSelf() && video->isPlaying() && !video->CurrentPixels().empty()) {
        screen->SetActive(true);
    }
}

}  // namespace Tivra3PrimeCommon
