/*
 * Adds the clip component to the picture's own object, starting on enable after 0.05 seconds, then
 * attaches the file's cover.
 */
#include "games/klondike/ui/how_to_play_video.h"

#include "engine/scene/scene_object.h"

namespace Tivra3PrimeKlondike {

HowToPlayVideo* HowToPlayVideo::Build(tivra::Ui picture, const std::string& file) {
    auto* video = picture.Object()->AddComponent<HowToPlayVideo>();
    video->start = Start::WhenEnabled;
    video->startDelay = 0.05f;
    video->AttachCover(picture, file);
    return video;
}

}  // namespace Tivra3PrimeKlondike
