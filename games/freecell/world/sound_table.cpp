#include "games/freecell/world/sound_table.h"

#include <utility>

#include "bundles/freecelltivra3prime_scene.h"

namespace Tivra3PrimeSolitaireFreecell {

namespace sounds = tivra::bundles::freecelltivra3prime_scene::sounds;
namespace music = tivra::bundles::freecelltivra3prime_scene::music;

std::string_view SoundAssetFor(std::string_view key) {
    // Keys sharing a sound differ in pitch or gain in their recipes, not here.
    static const std::pair<std::string_view, tivra::SoundId> table[] = {
        {"SoundClockWarningFourMinutes", sounds::clock_warning},
        {"SoundClockWarningThreeMinutes", sounds::clock_warning},
        {"SoundClockWarningTwoMinutes", sounds::clock_warning},
        {"SoundClockWarningOneMinute", sounds::clock_warning},
        {"SoundClockWarning1", sounds::clock_warning_urgent},
        {"SoundClockWarning2", sounds::clock_warning_urgent},
        {"SoundClockWarning3", sounds::countdown},
        {"SoundHowToPlayButton", sounds::how_to_play},
        {"SoundStartButton", sounds::ui_start},
        {"SoundStingerVictory", sounds::stinger_victory},
        {"SoundStingerTimesUp", sounds::stinger_game_over},
        {"SoundGeneralButtonSound", sounds::ui_click},
        {"SoundSettingsMenuOpen", sounds::ui_open},
        {"SoundSettingsMenuClose", sounds::ui_close},
        {"SoundSoundFXSlider", sounds::ui_slider},
        {"SoundSettingsToggleOn", sounds::ui_toggle_on},
        {"SoundSettingsToggleOff", sounds::ui_toggle_off},
        {"SoundResultsScreenMenuSounds", sounds::ui_open},
        {"SoundSubmitScoreButton", sounds::ui_submit},
        {"SoundScoreSubtotal", sounds::score_tick},
        {"SoundScoreFinal", sounds::score_final},
        {"SoundNewDailyHighScoreReached", sounds::best_daily},
        {"SoundNewLifetimeHighScoreReached", sounds::best_lifetime},
        {"IntroAnim", sounds::intro},
        {"SoundPayoutUp", sounds::payout_up},
        {"SoundPayoutDown", sounds::payout_down},
        {"SoundPayoutMax", sounds::payout_max},
        {"MoveCard", sounds::card_pick},
        {"FailMove", sounds::fail_move},
        {"CellUnlock", sounds::cell_unlock},
        {"UndoCellUnlock", sounds::cell_relock},
        {"FoundationButtonPressedSound", sounds::shortcut_press},
        {"FoundationButtonActiveSound", sounds::shortcut_ready},
        {"CantMoveXofYSound", sounds::cant_move},
        {"GameBackgroundAppears", sounds::board_appears},
        {"LastCardMatched", sounds::last_card},
        {"CardLand", sounds::card_land},
        {"OutOfMovesSound", sounds::out_of_moves},
        {"OutOfMovesSoundFinal", sounds::out_of_moves_final},
        {"FireworksBkd", sounds::fireworks_bkd},
        {"FireworksPop", sounds::fireworks_pop},
    };
    for (const auto& [name, id] : table) {
        if (name == key) {
            return id.name;
        }
    }
    return {};
}

std::string_view MusicAssetFor(std::string_view key) {
    if (key == "MusicStartScreen") {
        return music::start_screen.name;
    }
    if (key == "MusicInGame") {
        return music::in_game.name;
    }
    if (key == "MusicResultsScreen") {
        return music::results.name;
    }
    return {};
}

}  // namespace Tivra3PrimeSolitaireFreecell
