#include "games/klondike/ui/how_to_play_video.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/content/streaming_video_player.h"

namespace Tivra3PrimeKlondike {

HowToPlayVideo* HowToPlayVideo::Build(tivra::Ui picture, const std::string& file) {
    tivra::Ui root = picture.Child("Video");
    root.Rect().Stretch();
    // Wired before either component is enabled: the player prepares its clip as it is enabled.
    root.Object()->SetActive(false);
    tivra::Ui screen = root.Child("Screen");
    screen.Rect().Stretch();
    auto image = screen.Picture(nullptr, "Clip");
    image->raycastTarget = false;
    image->preserveAspect = true;
    screen.Object()->SetActive(false);
    auto* player = root.Object()->AddComponent<TivProto::StreamingVideoPlayer>();
    player->videoFileName = file;
    player->videoDisplay = image;
    player->_loop = true;
    auto* video = root.Object()->AddComponent<HowToPlayVideo>();
    video->videoPlayer = tivra::Ref<TivProto::StreamingVideoPlayer>(player);
    video->display = tivra::Ref<tivra::SceneObject>(screen.Object());
    root.Object()->SetActive(true);
    return video;
}

bool HowToPlayVideo::Showing() const {
    const tivra::SceneObject* d = display.TryGet();
    return d && d->ActiveSelf();
}

void HowToPlayVideo::OnEnable() {
    // The page comes in: the clip is made ready (the player prepares it as it is enabled), then plays from its
    // first frame, muted.
    starting.Stop();
    TivProto::StreamingVideoPlayer* player = videoPlayer.TryGet();
    if (!player || !player->VideoFileNameSet()) {
        return;
    }
    player->Prepare();
    player->Mute(true);
    starting = Start(PlayWhenReady());
}

tivra::Routine HowToPlayVideo::PlayWhenReady() {
    co_await tivra::WaitSeconds(0.05);
    while (true) {
        TivProto::StreamingVideoPlayer* player = videoPlayer.TryGet();
        if (!player) {
            co_return;
        }
        if (player->IsReady() && Owner().ActiveInHierarchy()) {
            player->Play(true);
            co_return;
        }
        co_await tivra::NextFrame();
    }
}

void HowToPlayVideo::OnUpdate() {
    // The clip covers the drawing from its first frame on.
    TivProto::StreamingVideoPlayer* player = videoPlayer.TryGet();
    tivra::SceneObject* d = display.TryGet();
    if (player && d && !d->ActiveSelf() && player->isPlaying() && !player->CurrentPixels().empty()) {
        d->SetActive(true);
    }
}

void HowToPlayVideo::OnDisable() {
    starting.Stop();
    if (TivProto::StreamingVideoPlayer* player = videoPlayer.TryGet()) {
        player->Mute(true);
        player->StopPlaying();
    }
    if (tivra::SceneObject* d = display.TryGet()) {
        d->SetActive(false);
    }
}

}  // namespace Tivra3PrimeKlondike
