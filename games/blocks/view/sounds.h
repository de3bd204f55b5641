#pragma once
// The names the game plays its sounds by, and the three ways it plays them.

#include "legacy/sound_manager.h"

namespace Tivra3PrimeTilepath {

namespace sounds {
constexpr const char* popup_open = "tp_sfx_ui_popup_open";
constexpr const char* button_press = "tp_sfx_ui_button_press";
constexpr const char* start_ambience_loop = "tp_sfx_start_ambience_loop";
constexpr const char* start_screen_music = "tp_mus_start_screen_loop";
constexpr const char* gameplay_music = "tp_mus_gameplay_loop";
constexpr const char* end_screen_music = "tp_mus_end_screen_loop";
constexpr const char* start_buttons_appear = "tp_sfx_ui_start_buttons_appear";
constexpr const char* start_logo_animation = "tp_sfx_start_logo_animation";
constexpr const char* start_pressed = "tp_sfx_stinger_start_pressed";
constexpr const char* times_up = "tp_sfx_stinger_times_up";
constexpr const char* line_single = "tp_sfx_line_removed_single";
constexpr const char* line_multiple = "tp_sfx_line_removed_multiple";
constexpr const char* first_pieces = "tp_sfx_first_pieces_appear";
constexpr const char* queue_refresh = "tp_sfx_piece_queue_refresh";
constexpr const char* undo_button = "tp_sfx_ui_undo_button";
constexpr const char* celebrate_combo = "tp_sfx_celebrate_combo";
constexpr const char* celebrate_extra = "tp_sfx_celebrate_extra";
constexpr const char* scorepad_appear = "tp_sfx_ui_scorepad_appear";
constexpr const char* submit_appear = "tp_sfx_ui_submit_score_appear";
constexpr const char* daily_best_appear = "tp_sfx_ui_daily_lifetime_score_appear";
constexpr const char* new_best_appear = "tp_sfx_ui_new_high_score_appear";
constexpr const char* bonus_tile = "tp_sfx_bonus_tile";
constexpr const char* time_bonus = "tp_sfx_time_bonus";
constexpr const char* page_turn = "tp_sfx_page_turn";
constexpr const char* piece_cant_place = "tp_sfx_piece_cant_place";
}  // namespace sounds

inline void PlayEffect(const char* name, float delay = 0) {
    if (auto* manager = Tivra3PrimeLegacy::SoundManager::GetSoundManager()) {
        manager->Play(name, Tivra3PrimeLegacy::AudioChannel::Sfx, delay, false, 1);
    }
}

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
