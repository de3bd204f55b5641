// Every tuning value of the game in one place: input thresholds, timings, the board of each screen shape, and the
// bundle's sound for each key the game plays.
// World units: a card is 0.56 wide and 0.78 high. Portrait shows 9 units of height at 9:16 with the top of the
// view at y 4.5; landscape shows 6 units of height about y -0.3.

#include "bundles/freecelltivra3prime_scene.h"
#include "games/freecell/rules/global_config.h"

namespace Tivra3PrimeSolitaireFreecell {

namespace {

// Foundations on the left and cells on the right of one row, the locked extra cells in a row above the cells;
// the foundations sit between the two rows and everything moves down by a row when the extra row is there.
LayoutConfig Portrait() {
    LayoutConfig l;
    l.cardXSpacing = 0.61f;
    // The columns take the height under the top rows: a card shows its rank, suit and the top of its pip or
    // picture under the next, and a long column closes up to stay above the buttons.
    l.cardYSpacing = 0.42f;
    l.baseCardOffset = {0.61f, 0};
    l.cellAndFoundation = {3.5f * 0.61f, 2.47f};
    l.cell2Offset = {0, 0.9f};
    l.additionalCellsOffset = {0, 0.9f};
    l.tableStacksY = 1.47f;
    return l;
}

// Foundations down the left side and cells down the right, the extra cells in a second column beside them;
// the board moves left by half a column to stay centred. The row is as wide as the screen allows, so the columns
// spread their cards further apart to stand as tall as the foundations beside them.
LayoutConfig Landscape() {
    LayoutConfig l;
    l.cardXSpacing = 0.61f;
    l.cardYSpacing = 0.42f;
    l.baseCardOffset = {0, -0.86f};
    l.cellAndFoundation = {3.2f, 2.2f};
    l.cell2Offset = {0.64f, 0};
    l.additionalCellsOffset = {0.32f, 0};
    l.tableStacksY = 2.2f;
    return l;
}

GlobalConfig Make() {
    GlobalConfig g;
    g.PortraitLayoutConfig = Portrait();
    g.LandscapeLayoutConfig = Landscape();
    // 44 spaced cards: the deal takes about 1.3 s of the 30 s study time.
    g.startGameCardAnimationSpacingInSeconds = 0.03f;
    g.endOfGameCardAnimationSpacingInSeconds = 0.06f;
    // About a fifth of a card: a press that wanders less than this is still a tap.
    g.dragToTapThreshhold = 0.12f;
    g.cardMovementTime = 0.18f;
    g.cardMovementTimeFast = 0.06f;
    g.cardMovementMaxFastCount = 20;
    g.stackLerpSpeed = 8;
    // Quick out of the hand, settling softly in its place.
    g.cardMoveType = tivra::Ease::OutQuart;
    g.hintTime = 8;
    // Long enough to read a tip of twenty words and act on it.
    g.toolTipDuration = 10;
    g.maxSqrDragDistanceForSelectCard = 0.04f;
    g.maxDragTimeForSelectCard = 0.12f;
    return g;
}

}  // namespace

const GlobalConfig& ShippedGlobalConfig() {
    static const GlobalConfig kConfig = Make();
    return kConfig;
}

namespace {

namespace sounds = tivra::bundles::freecelltivra3prime_scene::sounds;

// The game's own keys; the interface sounds and the tunes are the card games' shared ones.
// Keys sharing a sound differ in pitch or gain in their recipes, not here.
constexpr Tivra3PrimeCommon::SoundKey kOwnSounds[] = {
    {"SoundClockWarningFourMinutes", sounds::clock_warning.name},
    {"SoundClockWarningThreeMinutes", sounds::clock_warning.name},
    {"SoundClockWarningTwoMinutes", sounds::clock_warning.name},
    {"SoundClockWarningOneMinute", sounds::clock_warning.name},
    {"SoundClockWarning1", sounds::clock_warning_urgent.name},
    {"SoundClockWarning2", sounds::clock_warning_urgent.name},
    {"SoundClockWarning3", sounds::countdown.name},
    {"SoundHowToPlayButton", sounds::how_to_play.name},
    {"SoundStingerVictory", sounds::stinger_victory.name},
    {"SoundStingerTimesUp", sounds::stinger_game_over.name},
    {"SoundResultsScreenMenuSounds", sounds::ui_open.name},
    {"IntroAnim", sounds::intro.name},
    {"MoveCard", sounds::card_pick.name},
    {"FailMove", sounds::fail_move.name},
    {"CellUnlock", sounds::cell_unlock.name},
    {"UndoCellUnlock", sounds::cell_relock.name},
    {"FoundationButtonPressedSound", sounds::shortcut_press.name},
    {"FoundationButtonActiveSound", sounds::shortcut_ready.name},
    {"CantMoveXofYSound", sounds::cant_move.name},
    {"GameBackgroundAppears", sounds::board_appears.name},
    {"LastCardMatched", sounds::last_card.name},
    {"CardLand", sounds::card_land.name},
    {"OutOfMovesSound", sounds::out_of_moves.name},
    {"OutOfMovesSoundFinal", sounds::out_of_moves_final.name},
    {"FireworksBkd", sounds::fireworks_bkd.name},
    {"FireworksPop", sounds::fireworks_pop.name},
};

}  // namespace

std::span<const Tivra3PrimeCommon::SoundKey> OwnSounds() {
    return kOwnSounds;
}

}  // namespace Tivra3PrimeSolitaireFreecell
