#include "games/blocks/scene/tuning.h"

namespace Tivra3PrimeTilepath::Tuning {

const std::vector<Tivra3PrimeLegacy::SoundClip>& EffectClips() {
    static const std::vector<Tivra3PrimeLegacy::SoundClip> clips = [] {
        std::vector<Tivra3PrimeLegacy::SoundClip> list = {
            {"tp_sfx_ui_popup_open", 0.25f},
            {"tp_sfx_ui_button_press", 0.12f},
            {"tp_sfx_start_ambience_loop", 8.0f},
            {"tp_sfx_ui_start_buttons_appear", 0.4f},
            {"tp_sfx_start_logo_animation", 1.2f},
            {"tp_sfx_stinger_start_pressed", 0.9f},
            {"tp_sfx_stinger_times_up", 1.6f},
            {"tp_sfx_line_removed_single", 0.5f},
            {"tp_sfx_line_removed_multiple", 0.8f},
            {"tp_sfx_first_pieces_appear", 0.6f},
            {"tp_sfx_piece_queue_refresh", 0.35f},
            {"tp_sfx_ui_undo_button", 0.3f},
            {"tp_sfx_celebrate_combo", 0.9f},
            {"tp_sfx_celebrate_extra", 0.7f},
            {"tp_sfx_ui_scorepad_appear", 0.5f},
            {"tp_sfx_ui_submit_score_appear", 0.5f},
            {"tp_sfx_ui_daily_lifetime_score_appear", 0.6f},
            {"tp_sfx_ui_new_high_score_appear", 1.0f},
            {"tp_sfx_ui_menu_open", 0.25f},
            {"tp_sfx_ui_menu_close", 0.25f},
            {"tp_sfx_ui_slider_select", 0.12f},
            {"sfx_kz_ui_toggle_on", 0.15f},
            {"sfx_kz_ui_toggle_off", 0.15f},
            {"tp_sfx_gameplay_build_in", 0.4f},
            {"tp_sfx_ambience_day_night", 8.0f},
            {"tp_sfx_cells_fall", 1.2f},
            {"tp_sfx_out_of_moves", 0.8f},
            {"tp_sfx_time_bonus", 0.6f},
            {"tp_sfx_clock_warning", 0.6f},
            {"pn_payout_up", 0.4f},
            {"pn_payout_down", 0.4f},
            {"pn_payout_max", 0.8f},
        };
        for (int i = 1; i <= 8; ++i) {
            list.push_back({"tp_sfx_celebrate_streak_" + std::to_string(i), 0.8f});
        }
        for (int i = 1; i <= 10; ++i) {
            std::string n = (i < 10 ? "0" : "") + std::to_string(i);
            list.push_back({"tp_sfx_piece_drag_" + n, 0.15f});
            list.push_back({"tp_sfx_piece_drop_" + n, 0.2f});
        }
        return list;
    }();
    return clips;
}

const std::vector<Tivra3PrimeLegacy::SoundClip>& MusicClips() {
    static const std::vector<Tivra3PrimeLegacy::SoundClip> clips = {
        {"tp_mus_start_screen_loop", 16.0f},
        {"tp_mus_gameplay_loop", 32.0f},
        {"tp_mus_end_screen_loop", 16.0f},
    };
    return clips;
}

}  // namespace Tivra3PrimeTilepath::Tuning
