/*
 * Forwards sound requests to the runtime's SoundManager, which is fetched anew at each call. With
 * no manager a request is dropped silently, so callers need no check of their own. A loop runs
 * until it is stopped by the same name and channel, so whoever calls PlayLoop also has to arrange
 * the StopSound.
 */
#pragma once
// The names the game plays its sounds by, and the three ways it plays them.

#include "legacy/sound_manager.h"

namespace Tivra3PrimeTilepath {

namespace Sounds {
// BundleSoundOutput searches a bundle's music only for sounds on the Music channel, and its sounds
// otherwise. A tune therefore has to be played on Music to be found; its prefix alone does not
// decide this.
constexpr const char* kPopupOpen = "tp_sfx_ui_popup_open";
constexpr const char* kButtonPress = "tp_sfx_ui_button_press";
constexpr const char* kStartAmbienceLoop = "tp_sfx_start_ambience_loop";
constexpr const char* kStartScreenMusic = "tp_mus_start_screen_loop";
constexpr const char* kGameplayMusic = "tp_mus_gameplay_loop";
constexpr const char* kEndScreenMusic = "tp_mus_end_screen_loop";
constexpr const char* kStartButtonsAppear = "tp_sfx_ui_start_buttons_appear";
constexpr const char* kStartLogoAnimation = "tp_sfx_start_logo_animation";
constexpr const char* kStartPressed = "tp_sfx_stinger_start_pressed";
constexpr const char* kTimesUp = "tp_sfx_stinger_times_up";
constexpr const char* kLineSingle = "tp_sfx_line_removed_single";
constexpr const char* kLineMultiple = "tp_sfx_line_removed_multiple";
constexpr const char* kFirstPieces = "tp_sfx_first_pieces_appear";
constexpr const char* kQueueRefresh = "tp_sfx_piece_queue_refresh";
constexpr const char* kUndoButton = "tp_sfx_ui_undo_button";
constexpr const char* kCelebrateCombo = "tp_sfx_celebrate_combo";
constexpr const char* kCelebrateExtra = "tp_sfx_celebrate_extra";
constexpr const char* kScorepadAppear = "tp_sfx_ui_scorepad_appear";
constexpr const char* kSubmitAppear = "tp_sfx_ui_submit_score_appear";
constexpr const char* kDailyBestAppear = "tp_sfx_ui_daily_lifetime_score_appear";
constexpr const char* kNewBestAppear = "tp_sfx_ui_new_high_score_appear";
constexpr const char* kBonusTile = "tp_sfx_bonus_tile";
constexpr const char* kTimeBonus = "tp_sfx_time_bonus";
constexpr const char* kPageTurn = "tp_sfx_page_turn";
constexpr const char* kPieceCantPlace = "tp_sfx_piece_cant_place";
}  // namespace Sounds

// The channel is fixed to Sfx, so this does not suit the tunes.
inline void PlayEffect(const char* name, float delay = 0) {
    if (auto* manager = Tivra3PrimeLegacy::SoundManager::GetSoundManager()) {
        manager->Play(name, Tivra3PrimeLegacy::AudioChannel::Sfx, delay, false, 1);
    }
}

// The channel is the caller's choice because loops run on both: View plays the gameplay music on
// Music and the day and night ambience on Sfx.
inline void PlayLoop(const char* name, int channel, float delay = 0) {
    if (auto* manager = Tivra3PrimeLegacy::SoundManager::GetSoundManager()) {
        manager->Play(name, channel, delay, true, 1);
    }
}

inline void StopSound(const char* name, int channel) {
    if (auto* manager = Tivra3PrimeLegacy::SoundManager::GetSoundManager()) {
        manager->Stop(name, channel, 0);
    }
}

}  // namespace Tivra3PrimeTilepath
