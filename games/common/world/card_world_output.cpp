/*
 * Turns the sound and music keys of a card game into assets and hands them to the sound player
 * found under the given root, looked up anew at each call. Without a player nothing sounds. The
 * music key is the only state these methods change.
 */
#include "games/common/world/card_world_output.h"

#include <vector>

#include "engine/scene/scene_object.h"
#include "games/common/audio/sound_player.h"
#include "games/common/services/haptics_gate.h"
#include "games/common/services/stored_settings.h"

namespace Tivra3PrimeCommon {

tivra::AudioSource* CardWorldOutput::PlaySound(tivra::SceneObject& root, std::string_view key, float delay,
                                               float pitch) const {
    const std::string_view asset = sounds.Sound(key);
    if (asset.empty()) {
        return nullptr;
    }
    auto* player = root.GetComponentInChildren<SoundPlayer>(true);
    // The pitches multiply: a key's own 1.2 played at 0.5 sounds at 0.6.
    return player ? player->Play(asset, delay, 1, pitch * sounds.Pitch(key)) : nullptr;
}

void CardWorldOutput::PlayMusic(tivra::SceneObject& root, std::string_view key) {
    // Noted before the player is looked up, so MusicPlaying names the key asked for even when
    // there is no player.
    musicPlaying = std::string(key);
    if (auto* player = root.GetComponentInChildren<SoundPlayer>(true)) {
        player->PlayMusic(CardGameSounds::Music(key));
    }
}

void CardWorldOutput::ReadAhead(tivra::SceneObject& root, std::initializer_list<std::string_view> soundKeys,
                                std::initializer_list<std::string_view> musicKeys) const {
    const auto* player = root.GetComponentInChildren<SoundPlayer>(true);
    if (!player) {
        return;
    }
    std::vector<std::string_view> assets, tunes;
    for (std::string_view key : soundKeys) {
        // A key without a sound is passed on as an empty name, not dropped.
        assets.push_back(sounds.Sound(key));
    }
    for (std::string_view key : musicKeys) {
        tunes.push_back(CardGameSounds::Music(key));
    }
    player->ReadAhead(assets, tunes);
}

void CardWorldOutput::StopMusic(tivra::SceneObject& root) {
    musicPlaying.clear();
    if (auto* player = root.GetComponentInChildren<SoundPlayer>(true)) {
        player->StopMusic();
    }
}

// The player's setting is read at each call, so a change counts from the next vibration.
void CardWorldOutput::Vibrate(int kind) {
    HapticsGate::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType(kind),
                         StoredSettings::GetFlag(StoredSettings::kHaptics, 1));
}

}  // namespace Tivra3PrimeCommon
