// Every timing, threshold and board layout of the Spider game, and the bundle's sound for each key it plays.

#include "bundles/spidertivra3prime_scene.h"
#include "games/spider/rules/global_config.h"

namespace Tivra3PrimeSpider {

namespace {

GlobalConfig MakeShipped() {
    GlobalConfig g;
    g.defaultGameMode = {.cardRevealDelay = 0.8f, .killCardSequenceAnimationLength = 0.9f};
    g.turboGameMode = {.cardRevealDelay = 0.35f, .killCardSequenceAnimationLength = 0.45f};

    // Portrait: the columns hang under the HUD, the draw piles sit in a row above the buttons.
    LayoutConfig& p = g.PortraitLayoutConfig;
    // Columns and spiders hang from the HUD's lower edge; the piles sit on the HUD's panel above the buttons.
    p.attachTableauToUiSafeTop = true;
    p.tableauY = -0.95f;
    p.tableauX = 0;
    p.cardXSpacing = 0.534f;
    p.cardYSpacing = 0.14f;
    p.minCardYSpacing = 0.3f;
    p.tableauScaleBase = 9.36f;
    p.attachDrawToUiDrawPanel = true;
    p.drawPilePos = {0, 0};
    p.drawPileSpacing = {0.56f, 0};
    p.drawPileScale = 1;
    p.heroSpiderTopBound = 0.22f;
    p.heroSpiderBottomBound = 0.34f;
    p.heroSpiderLeftBound = -1.2f;
    p.heroSpiderRightBound = 2.05f;
    p.heroSpiderXRandomOffset = 0.1f;

    // Landscape: the HUD at the top left, the columns beside it hanging from the top of the view, the draw piles
    // in a row between the buttons.
    LayoutConfig& l = g.LandscapeLayoutConfig;
    l = p;
    l.tableauY = -0.8f;
    l.tableauX = 1.5f;
    l.cardXSpacing = 0.6f;
    l.cardYSpacing = 0.12f;
    l.tableauScaleBase = 12.6f;
    l.drawPileSpacing = {0.56f, 0};
    l.heroSpiderLeftBound = -2.6f;
    l.heroSpiderRightBound = 2.6f;
    // The squarer landscape keeps the portrait arrangement.
    // The squarer landscape keeps the portrait arrangement with smaller cards, which leaves the columns room.
    LayoutConfig& i = g.LandscapeIntermediateLayoutConfig;
    i = p;
    i.tableauScaleBase = 8.6f;
    i.cardXSpacing = 0.56f;

    g.startGameCardMovementTime = 0.22f;
    g.startGameCardAnimationSpacingInSeconds = 0.05f;
    g.endOfGameCardAnimationSpacingInSeconds = 0.02f;
    g.tableauYSpacingMovementTime = 0.15f;
    g.cardMoveType = tivra::Ease::OutCubic;
    g.cardMovementTime = 0.16f;
    g.dealCardMovementTime = 0.3f;
    g.hintTime = 10;
    g.hintTimeDecreaseOnCardDrag = 5;
    g.toolTipDuration = 6;
    g.matchedCardLaunchRange = 0.2f;
    g.matchCardGravity = 14;
    g.matchedCardVelocityMinimum = 4;
    g.matchCardVelocityMaximum = 9;
    g.matchedCardRotationMinimum = 200;
    g.matchedCardRotationMaximum = 420;
    g.deckFlipsPerSecond = 6;
    g.deckFlipRotationSpeed = 720;
    g.cardFlipPivotOffset = 0;
    g.cancelDragXThreshold = 0.6f;
    return g;
}

}  // namespace

const GlobalConfig& ShippedGlobalConfig() {
    static const GlobalConfig kShipped = MakeShipped();
    return kShipped;
}

namespace {

namespace sounds = tivra::bundles::spidertivra3prime_scene::sounds;

// The game's own keys; the interface sounds and the tunes are the card games' shared ones.
// Keys sharing a sound differ in pitch or gain in their recipes, not here.
constexpr Tivra3PrimeCommon::SoundKey kOwnSounds[] = {
    {"SoundClockWarning5s", sounds::clock_warning_urgent.name},
    {"SoundClockWarning10s", sounds::clock_warning_urgent.name},
    {"SoundClockWarning30s", sounds::clock_warning.name},
    {"SoundClockWarningOneMinute", sounds::clock_minute.name},
    {"SoundHowToPlayButton", sounds::how_to_play.name},
    {"SoundStingerGameOver", sounds::stinger_game_over.name},
    {"IntroAnim", sounds::intro.name},
    {"WrongPlacement", sounds::wrong_place.name},
    {"CardOpenScore", sounds::card_open_score.name},
    {"LostPoints", sounds::lost_points.name},
    {"UndoMove_LosePoints", sounds::undo_lose_points.name},
    {"ThemeSelect", sounds::theme_select.name},
    {"LayoutToggle", sounds::theme_select.name},
    {"MoveCard", sounds::card_move.name},
    {"GameBackgroundAppears", sounds::table_appears.name},
    {"CardSetup", sounds::deal.name},
    {"BonusColumnUse", sounds::bonus_column.name},
    {"ColumnClear", sounds::column_clear.name},
    {"LastCardMatched", sounds::last_card.name},
    {"CardLand", sounds::card_land.name},
    {"PointsGainedOneShot", sounds::points_gained.name},
    {"DrawPileClick", sounds::draw_pile.name},
    {"ResultsScreenAppear", sounds::results_appear.name},
    {"HeroSpiderDrop", sounds::spider_drop.name},
};

}  // namespace

std::span<const Tivra3PrimeCommon::SoundKey> OwnSounds() {
    return kOwnSounds;
}

}  // namespace Tivra3PrimeSpider
