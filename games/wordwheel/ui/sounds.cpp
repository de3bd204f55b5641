/*
 * Lists the effect and music clips with their lengths, and gives the rest of the game short calls
 * to play, stop and query effects by name. Those calls look up the sound manager each time and do
 * nothing, or answer false, when there is none. The game's own manager adds a focus check in front
 * of playback and listens for pauses from its initialization until it is destroyed. The result
 * screen's sounds go through the same manager and first check that they aren't already playing.
 */
#include "games/wordwheel/ui/sounds.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/bundles.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "legacy/runtime.h"

namespace RotawordTivra3Prime::Client {

using namespace Tivra3PrimeLegacy;

namespace Sounds {

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The lengths are typed in by hand: when a clip is rendered anew, change its number
// here too.
const std::vector<SoundClip>& EffectClips() {
    // Lengths in seconds, as the bundle's recipes render: the spin's two outer clips time its loop and its end.
    static const std::vector<SoundClip> kClips = {
        {"sfx_rotaword_chant", 1.198f},
        {"sfx_applauding_and_cheering_short", 1.195f},
        {"sfx_applauding_and_cheering_long", 2.799f},
        {"sfx_start_click", 0.281f},
        {"sfx_how_to_play_click", 0.043f},
        {"sfx_button_click", 0.043f},
        {"sfx_ui_toggle_switch_on", 0.082f},
        {"sfx_ui_toggle_switch_off", 0.082f},
        {"sfx_sound_toggle_on", 0.082f},
        {"sfx_music_toggle_on", 0.082f},
        {"sfx_volume_slider", 0.062f},
        {"sfx_timer_blip", 0.992f},
        {"sfx_aww", 0.989f},
        {"sfx_incorrect_letter", 0.370f},
        {"sfx_correct_letter", 0.812f},
        {"sfx_buy_correct_vowel", 0.867f},
        {"sfx_clapping_long", 1.759f},
        {"sfx_clapping_short", 0.680f},
        {"sfx_correct_letter_fly_to_used_letters", 0.250f},
        {"sfx_show_keyboard", 0.206f},
        {"sfx_select_letter", 0.072f},
        {"sfx_cancel_click", 0.043f},
        {"sfx_submit_puzzle_click", 0.281f},
        {"sfx_vowel_click", 0.043f},
        {"sfx_solve_click", 0.281f},
        {"sfx_turn_options_populate", 0.441f},
        {"sfx_rotaword_Wheel_pin_Start", 0.546f},
        {"sfx_rotaword_Wheel_pin_Loop", 0.471f},
        {"sfx_rotaword_Wheel_pin_End", 1.098f},
        {"sfx_begin_puzzle", 1.232f},
        {"sfx_no_more_consonants", 0.351f},
        {"sfx_solved", 1.838f},
        {"sfx_submit_score_click", 0.281f},
        {"sfx_results_reveal_1", 0.343f},
        {"sfx_results_reveal_2", 0.343f},
        {"sfx_result_cheering", 2.799f},
        {"sfx_result_button_appear", 0.122f},
        {"sfx_main_to_bonus_coin_wipe", 0.540f},
        {"pn_payout_up", 0.381f},
        {"pn_payout_down", 0.341f},
        {"pn_payout_max", 1.115f},
    };
    return kClips;
}

// Uses the shared name constants, so code that plays these tracks by constant can't drift from the
// table.
const std::vector<SoundClip>& MusicClips() {
    static const std::vector<SoundClip> kClips = {{kTitleMusic, 7.619f}, {kResultMusic, 9.6f}};
    return kClips;
}

}  // namespace Sounds

// Plays once, without looping, at volume 1. With no manager the request is lost, not queued.
void PlaySfx(const std::string& name, float delay) {
    if (SoundManager* sound = SoundManager::GetSoundManager()) {
        sound->Play(name, AudioChannel::Sfx, delay, false, 1);
    }
}

void StopSfx(const std::string& name) {
    if (SoundManager* sound = SoundManager::GetSoundManager()) {
        sound->Stop(name, AudioChannel::Sfx, 0);
    }
}

bool SfxPlaying(const std::string& name) {
    SoundManager* sound = SoundManager::GetSoundManager();
    // The null test must come first, since && then skips the IsPlaying call when there is no
    // manager.
    return sound && sound->IsPlaying(name, AudioChannel::Sfx);
}

void RotawordSoundManager::OnComponentsInitialized() {
    SoundManager::OnComponentsInitialized();
    // The flag keeps a repeated initialization from adding this listener twice. It is set only
    // once a runtime was found, so a later call can still try again.
    if (!listening) {
        if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
            runtime->GetPauseHandler().AddPauseListener(this);
            listening = true;
        }
    }
}

void RotawordSoundManager::OnDestroy() {
    if (listening) {
        if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
            // The pause handler was given a pointer to this object, so it must be withdrawn before
            // the object goes away. If the runtime is already gone, only the flag is reset.
            runtime->GetPauseHandler().RemovePauseListener(this);
        }
        listening = false;
    }
    SoundManager::OnDestroy();
}

void RotawordSoundManager::Play(const std::string& soundName, int channel, float delay, bool loop, float volume) {
    // A sound asked for without focus is dropped, not postponed. That includes looping music,
    // which has to be requested again later.
    if (_isFocused) {
        SoundManager::Play(soundName, channel, delay, loop, volume);
    }
}

void RotawordSoundManager::PlaySoundOnce(const std::string& soundName, const SoundClip& clip, int channel,
                                         float volume) {
    if (!_isFocused) {
        return;
    }
    if (Sound* sound = CreateSound(soundName, clip, channel, false, volume)) {
        sound->Play(0);
        // Ties the sound's disposal to the clip's listed length, 0.281 s for sfx_start_click. A
        // length that is too short in the table would cut off the end.
        sound->Dispose(clip.lengthSeconds);
    }
}

void PlayTimeLineSounds::PlayResultScreenMusic() {
    if (SoundManager* sound = SoundManager::GetSoundManager();
        sound && !sound->IsPlaying(_resultScreenMusic, AudioChannel::Music)) {
        sound->Play(_resultScreenMusic, AudioChannel::Music, 0, true, 1);
    }
}

void PlayTimeLineSounds::PlayResultScreenCheering() {
    // Prevents overlapping cheers, but once the clip has ended another call plays it again.
    if (!SfxPlaying(_resultScreenCheering)) {
        PlaySfx(_resultScreenCheering);
    }
}

}  // namespace RotawordTivra3Prime::Client
