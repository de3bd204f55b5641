/*
 * Plays one named sound on enable or on request, through the `play` callback if set, otherwise
 * through the first sound player found in the scene.
 */
#include "games/common/decor/play_sound_on_enable.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/common/audio/sound_player.h"

namespace Tivra3PrimeCommon {

void PlaySoundOnEnable::OnEnable() {
    if (playOnEnable) {
        PlayAttachedSound();
    }
}

void PlaySoundOnEnable::PlayAttachedSound() {
    if (soundToPlay.empty()) {
        return;
    }
    if (play) {
        play(soundToPlay);
        return;
    }
    // With no scene the list stays empty and nothing plays.
    auto players =
        Owner().GetScene() ? Owner().GetScene()->FindComponents<SoundPlayer>(true) : std::vector<SoundPlayer*>{};
    if (!players.empty()) {
        players.front()->Play(soundToPlay);
    }
}

}  // namespace Tivra3PrimeCommon
