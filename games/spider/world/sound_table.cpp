#include "games/spider/world/sound_table.h"

#include <utility>

#include "bundles/spidertivra3prime_scene.h"

namespace Tivra3PrimeSpider {

namespace sounds = tivra::bundles::spidertivra3prime_scene::sounds;
namespace music = tivra::bundles::spidertivra3prime_scene::music;

std::string_view SoundAssetFor(std::string_view key) {
    static const std::pair<std::string_view, tivra::SoundId> table[] = {
        {"SoundClockWarning5s", sounds::clock_warning_urgent},
        {"SoundClockWarning10s", sounds::clock_warning_urgent},
        {"SoundClockWarning30s", sounds::clock_warning},
        {"SoundClockWarningOneMinute", sounds::clock_warning},
        {"SoundHowToPlayButton", sounds::how_to_play},
        {"SoundStartButton", sounds::ui_start},
        {"SoundStingerGameOver", sounds::stinger_game_over},
        {"SoundGeneralButtonSound", sounds::ui_click},
        {"SoundSettingsMenuOpen", sounds::ui_open},
        {"SoundSettingsMenuClose", sounds::ui_close},
        {"SoundSoundFXSlider", sounds::ui_slider},
        {"SoundNewDailyHighScoreReached", sounds::best_daily},
        {"SoundNewLifetimeHighScoreReached", sounds::best_lifetime},
        {"SoundSubmitScoreButton", sounds::ui_submit},
        {"SoundSettingsToggleOn", sounds::ui_toggle_on},
        {"SoundSettingsToggleOff", sounds::ui_toggle_off},
        {"SoundScoreSubtotal", sounds::score_tick},
        {"SoundScoreFinal", sounds::score_final},
        {"IntroAnim", sounds::intro},
        {"WrongPlacement", sounds::wrong_place},
        {"CardOpenScore", sounds::card_open_score},
        {"LostPoints", sounds::lost_points},
        {"UndoMove_LosePoints", sounds::undo_lose_points},
        {"ThemeSelect", sounds::theme_select},
        {"LayoutToggle", sounds::theme_select},
        {"MoveCard", sounds::card_move},
        {"GameBackgroundAppears", sounds::table_appears},
        {"CardSetup", sounds::deal},
        {"BonusColumnUse", sounds::bonus_column},
        {"ColumnClear", sounds::column_clear},
        {"LastCardMatched", sounds::last_card},
        {"CardLand", sounds::card_land},
        {"PointsGainedOneShot", sounds::points_gained},
        {"DrawPileClick", sounds::draw_pile},
        {"ResultsScreenAppear", sounds::results_appear},
        {"SoundPayoutUp", sounds::payout_up},
        {"SoundPayoutDown", sounds::payout_down},
        {"SoundPayoutMax", sounds::payout_max},
        {"HeroSpiderDrop", sounds::spider_drop},
        {"Fireworks", sounds::fireworks_pop},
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

}  // namespace Tivra3PrimeSpider
