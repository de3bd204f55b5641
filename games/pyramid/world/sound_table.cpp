#include "games/pyramid/world/sound_table.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "bundles/pyramidtivra3prime_scene.h"

namespace Tivra3PrimeStonerise {

namespace sounds = tivra::bundles::pyramidtivra3prime_scene::sounds;
namespace music = tivra::bundles::pyramidtivra3prime_scene::music;

namespace {
// The combo notes climb a major pentatonic scale, one step a match; they share the chime of the first.
constexpr int kComboSteps[18] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24, 26, 28, 31, 33, 36, 38, 40};
constexpr const char* kComboKeys[18] = {"ScoreSound1",  "ScoreSound2",  "ScoreSound3",  "ScoreSound4",  "ScoreSound5",
                                        "ScoreSound6",  "ScoreSound7",  "ScoreSound8",  "ScoreSound9",  "ScoreSound10",
                                        "ScoreSound21", "ScoreSound22", "ScoreSound23", "ScoreSound24", "ScoreSound25",
                                        "ScoreSound26", "ScoreSound27", "ScoreSound28"};
}  // namespace

float SoundPitchFor(std::string_view key) {
    for (int i = 0; i < 18; ++i) {
        if (key == kComboKeys[i]) {
            // The chime is an octave low so that the top of the run stays pleasant.
            return std::pow(2.0f, float(kComboSteps[i]) / 12.0f) * 0.5f;
        }
    }
    return 1;
}

std::string_view SoundAssetFor(std::string_view key) {
    if (key.starts_with("ScoreSound")) {
        return sounds::combo_note.name;
    }
    static const std::pair<std::string_view, tivra::SoundId> table[] = {
        {"SoundClockWarning1", sounds::clock_warning},
        {"SoundClockWarning2", sounds::clock_warning},
        {"SoundClockWarning3", sounds::clock_warning_urgent},
        {"SoundHowToPlayButton", sounds::how_to_play},
        {"SoundStartButton", sounds::ui_start},
        {"SoundStingerVictory", sounds::stinger_victory},
        {"SoundStingerTimesUp", sounds::stinger_times_up},
        {"SoundGeneralButtonSound", sounds::ui_click},
        {"SoundSettingsMenuOpen", sounds::ui_open},
        {"SoundSettingsMenuClose", sounds::ui_close},
        {"SoundSoundFXSlider", sounds::ui_slider},
        {"SoundResultsScreenMenuSounds", sounds::results_open},
        {"SoundSubmitScoreButton", sounds::ui_submit},
        {"SoundSettingsToggleOn", sounds::ui_toggle_on},
        {"SoundSettingsToggleOff", sounds::ui_toggle_off},
        {"SoundScoreSubtotal", sounds::score_tick},
        {"SoundScoreFinal", sounds::score_final},
        {"SoundNewBest", sounds::best_daily},
        {"IntroAnim", sounds::intro},
        {"SelectCard", sounds::stone_select},
        {"DragSelectCard", sounds::stone_drag_select},
        {"MoveCard", sounds::stone_slide},
        {"DrawCards", sounds::stones_draw},
        {"ResetDeck", sounds::deck_reset},
        {"GameBackgroundAppears", sounds::temple_appears},
        {"CardSetup", sounds::deal},
        {"CardSetup_Skip", sounds::deal_skip},
        {"DeckPlaced", sounds::deck_placed},
        {"ExtraCardPointsAtEnd", sounds::stone_bonus},
        {"LastCardMatched", sounds::last_match},
        {"CardLand", sounds::stone_land},
        {"FailMove", sounds::fail_move},
        {"FireworksBkd", sounds::fireworks_rise},
        {"FireworksPop", sounds::fireworks_pop},
        {"CardLandInCell", sounds::stone_land_cell},
        {"PointsDeductedReset", sounds::points_deducted},
        {"ShapeMatched", sounds::shape_matched},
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

}  // namespace Tivra3PrimeStonerise
