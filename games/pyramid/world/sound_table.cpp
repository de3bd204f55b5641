/*
 * Turns the keys that the game plays into bundle assets and a pitch. Combo keys are caught by
 * their prefix and share a single chime, told apart only by SoundPitchFor; other sound keys go
 * through a table that joins this game's own entries to the shared ones. Music comes from the
 * shared lookup alone. A caller needs both the asset and the pitch to play a combo note as meant.
 */
#include "games/pyramid/world/sound_table.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "bundles/pyramidtivra3prime_scene.h"
#include "games/common/audio/card_game_sounds.h"

namespace Tivra3PrimeStonerise {

namespace sounds = tivra::bundles::pyramidtivra3prime_scene::sounds;

namespace {
// The combo notes climb a major pentatonic scale, one step a match; they share the chime of the first.
constexpr int kComboSteps[18] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24, 26, 28, 31, 33, 36, 38, 40};
// Matched by position with kComboSteps, so both lists must keep the same length and order. The
// numbers in the keys jump from 10 to 21, so the step cannot be worked out from the key:
// ScoreSound21 is entry 10 and climbs 24 semitones.
constexpr const char* kComboKeys[18] = {"ScoreSound1",  "ScoreSound2",  "ScoreSound3",  "ScoreSound4",  "ScoreSound5",
                                        "ScoreSound6",  "ScoreSound7",  "ScoreSound8",  "ScoreSound9",  "ScoreSound10",
                                        "ScoreSound21", "ScoreSound22", "ScoreSound23", "ScoreSound24", "ScoreSound25",
                                        "ScoreSound26", "ScoreSound27", "ScoreSound28"};
// The pyramid's own keys; the interface sounds and tunes every card game shares come from the shared lookup.
constexpr Tivra3PrimeCommon::SoundKey kOwnSounds[] = {
    {"SoundClockWarning1", sounds::clock_warning.name},
    {"SoundClockWarning2", sounds::clock_warning.name},
    {"SoundClockWarning3", sounds::clock_warning_urgent.name},
    {"SoundHowToPlayButton", sounds::how_to_play.name},
    {"SoundStingerVictory", sounds::stinger_victory.name},
    {"SoundStingerTimesUp", sounds::stinger_times_up.name},
    {"SoundResultsScreenMenuSounds", sounds::results_open.name},
    {"IntroAnim", sounds::intro.name},
    {"SelectCard", sounds::stone_select.name},
    {"DragSelectCard", sounds::stone_drag_select.name},
    {"MoveCard", sounds::stone_slide.name},
    {"DrawCards", sounds::stones_draw.name},
    {"ResetDeck", sounds::deck_reset.name},
    {"GameBackgroundAppears", sounds::temple_appears.name},
    {"CardSetup", sounds::deal.name},
    {"CardSetup_Skip", sounds::deal_skip.name},
    {"DeckPlaced", sounds::deck_placed.name},
    {"ExtraCardPointsAtEnd", sounds::stone_bonus.name},
    {"LastCardMatched", sounds::last_match.name},
    {"CardLand", sounds::stone_land.name},
    {"FailMove", sounds::fail_move.name},
    {"FireworksBkd", sounds::fireworks_rise.name},
    {"FireworksPop", sounds::fireworks_pop.name},
    {"CardLandInCell", sounds::stone_land_cell.name},
    {"PointsDeductedReset", sounds::points_deducted.name},
    {"ShapeMatched", sounds::shape_matched.name},
};

}  // namespace

// Twelve semitones double the pitch, and the result is then halved. ScoreSound1 (step 0) plays at
// 0.5, ScoreSound6 (step 12) at 1 and ScoreSound21 (step 24) at 2. A key outside the list keeps
// its natural pitch of 1.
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
    // Tested before the table, because kOwnSounds has no entries for the combo notes.
    if (key.starts_with("ScoreSound")) {
        return sounds::combo_note.name;
    }
    // Built on the first call that gets this far and kept for later ones; kOwnSounds is a constant
    // at namespace scope, so it lasts as long as the table does.
    static const Tivra3PrimeCommon::CardGameSounds table(kOwnSounds);
    return table.Sound(key);
}

std::string_view MusicAssetFor(std::string_view key) {
    return Tivra3PrimeCommon::CardGameSounds::Music(key);
}

}  // namespace Tivra3PrimeStonerise
