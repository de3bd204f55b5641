// Every timing and layout value the pyramid ships with, and the bundle's sound for each key it plays. One world
// unit is 100 points of the 540 x 1170 screen; the camera looks at the origin, so the screen spans -2.7 .. 2.7 across
// and -5.85 .. 5.85 up.

#include <cmath>

#include "bundles/pyramidtivra3prime_scene.h"
#include "games/pyramid/rules/global_config.h"

namespace Tivra3PrimeStonerise {

namespace {

GlobalConfig Make() {
    GlobalConfig g;
    // Rows step down the screen from the apex; the seventh row is 7 x 0.76 = 5.32 wide.
    g.pyramidYoffset = 3.05f;
    g.pyramidYdistance = -0.55f;
    g.pyramidXdistance = 0.76f;
    g.stoneSize = {0.72f, 0.88f};
    g.deckLocation = {-1.8f, -1.95f, 0};
    g.wastePositions = {Vec3{-0.72f, -1.95f, 0}, Vec3{-0.4f, -1.95f, -0.01f}, Vec3{-0.08f, -1.95f, -0.02f}};
    g.cellLocation = {1.8f, -1.95f, 0};
    g.deckCardsOffset = {-0.03f, -0.035f, 0.02f};
    g.deckRotation = 0;
    g.matchEffectMaxXDistance = 2.2f;

    g.startGameCardAnimationSpacingInSeconds = 0.07f;
    g.endOfGameCardAnimationSpacingInSeconds = 0.09f;
    g.cardMovementTime = 0.28f;
    g.deckMovementTime = 0.22f;
    g.cardcellShortcutTime = 0.14f;
    g.cardTouchpointLerpMultipler = 7;
    // Speeds of 0 would leave a flipping stone turning for ever; these turn a stone over in a fifth of a second.
    g.deckFlipRotationSpeed = 900;
    g.deckFlipsPerSecond = 8;
    g.cardReturnToDeckFlipRotationSpeed = 1100;
    g.cardReturnToDeckFlipsPerSecond = 20;

    g.toolTipTime = 5;
    g.timeBeforeToolTip = 5;
    g.timeBeforeToolTipSuperAdvanced = 8;
    g.timeBeforeCardHint = {1, 6};
    g.timeBeforeCardHintAdvanced = {4, 12};
    g.countBeforeMaxCardHintDelay = 5;
    g.countBeforeMaxCardHintDelay_Advanced = 5;
    g.timeBeforeQuitHint = 6;
    g.scoreForHintAdvanced = 3000;
    g.scoreForHintSuperAdvanced = 4000;
    g.countBeforeCellHint = 5;
    return g;
}

}  // namespace

const GlobalConfig& ShippedGlobalConfig() {
    static const GlobalConfig kConfig = Make();
    return kConfig;
}

namespace {

namespace sounds = tivra::bundles::pyramidtivra3prime_scene::sounds;

// A combo note `semitones` above the chime, which plays an octave low so that the top of the run stays pleasant.
float ComboPitch(int semitones) {
    return std::pow(2.0f, float(semitones) / 12.0f) * 0.5f;
}

// The pyramid's own keys; the interface sounds and tunes every card game shares come from the shared lookup.
const Tivra3PrimeCommon::SoundKey kOwnSounds[] = {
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
    // The combo notes share one chime and climb a major pentatonic scale, a step a match, across the gap in their
    // numbering.
    {"ScoreSound1", sounds::combo_note.name, ComboPitch(0)},
    {"ScoreSound2", sounds::combo_note.name, ComboPitch(2)},
    {"ScoreSound3", sounds::combo_note.name, ComboPitch(4)},
    {"ScoreSound4", sounds::combo_note.name, ComboPitch(7)},
    {"ScoreSound5", sounds::combo_note.name, ComboPitch(9)},
    {"ScoreSound6", sounds::combo_note.name, ComboPitch(12)},
    {"ScoreSound7", sounds::combo_note.name, ComboPitch(14)},
    {"ScoreSound8", sounds::combo_note.name, ComboPitch(16)},
    {"ScoreSound9", sounds::combo_note.name, ComboPitch(19)},
    {"ScoreSound10", sounds::combo_note.name, ComboPitch(21)},
    {"ScoreSound21", sounds::combo_note.name, ComboPitch(24)},
    {"ScoreSound22", sounds::combo_note.name, ComboPitch(26)},
    {"ScoreSound23", sounds::combo_note.name, ComboPitch(28)},
    {"ScoreSound24", sounds::combo_note.name, ComboPitch(31)},
    {"ScoreSound25", sounds::combo_note.name, ComboPitch(33)},
    {"ScoreSound26", sounds::combo_note.name, ComboPitch(36)},
    {"ScoreSound27", sounds::combo_note.name, ComboPitch(38)},
    {"ScoreSound28", sounds::combo_note.name, ComboPitch(40)},
};

}  // namespace

std::span<const Tivra3PrimeCommon::SoundKey> OwnSounds() {
    return kOwnSounds;
}

}  // namespace Tivra3PrimeStonerise
