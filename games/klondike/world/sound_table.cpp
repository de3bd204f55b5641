/*
 * Translates the keys that name sounds and music into the asset names of the scene's bundle.
 * Sounds are found in a table and music by direct comparison, and the two sets of keys have none
 * in common, so a key has to go to the matching function. Either one answers an unknown key with
 * an empty view instead of an error.
 */
#include "games/klondike/world/sound_table.h"

#include <utility>

#include "bundles/klondiketivra3prime_scene.h"

namespace Tivra3PrimeKlondike {

namespace sounds = tivra::bundles::klondiketivra3prime_scene::sounds;
namespace music = tivra::bundles::klondiketivra3prime_scene::music;

// Several keys may give one asset: the 5s and 10s clock warnings both return the urgent sound's
// name, so the result alone does not tell which key was asked for.
std::string_view SoundAssetFor(std::string_view key) {
    // Keys sharing a sound differ in pitch or gain in their recipes, not here.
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
        {"IntroAnim", sounds::intro_partner},
        {"IntroAnim_Cardvale", sounds::intro},
        {"WrongPlacement", sounds::wrong_place},
        {"FoundationScore", sounds::foundation_score},
        {"CardOpenScore", sounds::card_open_score},
        {"LostPoints", sounds::lost_points},
        {"UndoMove_LosePoints", sounds::undo_lose_points},
        {"ThemeSelect", sounds::theme_select},
        {"MoveCard", sounds::card_move},
        {"GameBackgroundAppears", sounds::table_appears},
        {"DrawCards", sounds::card_draw_three},
        {"DrawOneCard", sounds::card_draw},
        {"DrawTwoCards", sounds::card_draw_two},
        {"ResetDeck", sounds::deck_reset},
        {"CardSetup", sounds::deal},
        {"LastCardMatched", sounds::last_card},
        {"CardLand", sounds::card_land},
        {"FailMove", sounds::fail_move},
        {"SoundPayoutUp", sounds::payout_up},
        {"SoundPayoutDown", sounds::payout_down},
        {"SoundPayoutMax", sounds::payout_max},
        {"Fireworks", sounds::fireworks_pop},
    };
    // Keys must match exactly, case included, and the first match wins, so a second entry under
    // the same key would never be reached. The loop binds references into the static table, so the
    // returned view does not depend on a local copy.
    for (const auto& [name, id] : table) {
        if (name == key) {
            return id.name;
        }
    }
    return {};
}

// A new piece of music needs its own comparison here, since the sound table is not consulted.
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

}  // namespace Tivra3PrimeKlondike
