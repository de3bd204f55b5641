/*
 * Builds a hidden video screen over a picture and brings it up once its clip can play. Enabling
 * the component asks the player to prepare and sets `waiting`; the update polls until the player
 * is ready, then plays and shows the screen; disabling stops the clip and hides the screen again.
 * A small second component lets an animation drive a canvas group's alpha.
 */
#include "games/lettercubes/ui/help_video.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/content/streaming_video_player.h"

namespace Tivra3PrimeLexitileCubes {

HelpVideo* HelpVideo::Build(tivra::Ui picture, const std::string& file) {
    tivra::Ui screen = picture.Child("Video");
    screen.At({0.5f, 0.5f}, {0, 0}, {328, 208});
    screen.Box({.top = tivra::Color::Hex(0x1d1550),
                .bottom = tivra::Color::Hex(0x120c33),
                .radius = 14,
                .borderWidth = 2,
                .border = tivra::Color(1, 1, 1, 0.3f)});
    tivra::Ui frame = screen.Child("Frame");
    frame.Rect().Stretch(4, 4, 4, 4);
    auto image = frame.Add<tivra::Image>();
    image->raycastTarget = false;
    // Hidden until the clip is ready, so that the picture beneath shows meanwhile.
    screen.Object()->SetActive(false);
    auto* video = picture.Object()->AddComponent<TivProto::StreamingVideoPlayer>();
    video->videoFileName = file;
    video->videoDisplay = image;
    // Sits on the picture and not on the screen it hides, so that it is still updated while the
    // screen is inactive.
    auto* help = picture.Object()->AddComponent<HelpVideo>();
    help->videoPlayer = tivra::Ref(video);
    help->videoScreen = tivra::Ref(screen.Object());
    return help;
}

void HelpVideo::OnEnable() {
    // Without a file name nothing is waited for, and the picture stays as it is.
    if (TivProto::StreamingVideoPlayer* video = videoPlayer.TryGet(); video && video->VideoFileNameSet()) {
        video->Prepare();
        waiting = true;
    }
}

void HelpVideo::OnDisable() {
    // Ends the wait as well, so that a clip still preparing is not started by a later update.
    waiting = false;
    if (TivProto::StreamingVideoPlayer* video = videoPlayer.TryGet()) {
        video->StopPlaying();
    }
    if (tivra::SceneObject* screen = videoScreen.TryGet()) {
        screen->SetActive(false);
    }
}

void HelpVideo::OnUpdate() {
    TivProto::StreamingVideoPlayer* video = videoPlayer.TryGet();
    if (!waiting || !video || !video->IsReady()) {
        return;
    }
    waiting = false;
    video->Play(true);
    if (tivra::SceneObject* screen = videoScreen.TryGet()) {
        screen->SetActive(true);
    }
}

// The result tells whether the property is known, not whether it was applied: "alpha" gives true
// even when the group is gone. A curve that overshoots to 1.2 is held at 1.
bool FadeGroup::SetAnimatedValue(std::string_view property, float value) {
    if (property != "alpha") {
        return false;
    }
    if (tivra::CanvasGroup* g = group.TryGet()) {
        g->alpha = std::clamp(value, 0.0f, 1.0f);
    }
    return true;
}

}  // namespace Tivra3PrimeLexitileCubes
