// Every timing, threshold and board layout of the Spider game.

#include "games/spider/rules/global_config.h"

namespace Tivra3PrimeSpider {

namespace {

GlobalConfig MakeShipped() {
    GlobalConfig g;
    g.defaultGameMode = {.cardRevealDelay = 0.8f, .killCardSequenceAnimationLength = 0.9f};
    g.turboGameMode = {.cardRevealDelay = 0.35f, .killCardSequenceAnimationLength = 0.45f};

    // Portrait: the columns hang under the HUD, the draw piles sit in a row above the buttons.
    LayoutConfig& p = g.PortraitLayoutConfig;
    p.tableauY = 2.62f;
    p.tableauX = 0;
    p.cardXSpacing = 0.52f;
    p.cardYSpacing = 0.13f;
    p.minCardYSpacing = 0.16f;
    p.tableauScaleBase = 7.8f;
    p.drawPilePos = {0, -2.72f};
    p.drawPileSpacing = {0.5f, 0};
    p.drawPileScale = 0.9f;
    p.heroSpiderTopBound = 2.95f;
    p.heroSpiderBottomBound = 3.12f;
    p.heroSpiderLeftBound = -1.75f;
    p.heroSpiderRightBound = 1.75f;
    p.heroSpiderXRandomOffset = 0.12f;

    // Landscape: the board fills the middle, the draw piles stand in a column at the right.
    LayoutConfig& l = g.LandscapeLayoutConfig;
    l = p;
    l.tableauY = 2.9f;
    l.tableauX = -0.5f;
    l.cardXSpacing = 0.62f;
    l.cardYSpacing = 0.12f;
    l.tableauScaleBase = 8.5f;
    l.drawPilePos = {3.9f, 0.6f};
    l.drawPileSpacing = {0, -0.28f};
    l.drawPileScale = 1;
    l.heroSpiderTopBound = 3.35f;
    l.heroSpiderBottomBound = 3.55f;
    l.heroSpiderLeftBound = -3.2f;
    l.heroSpiderRightBound = 2.2f;
    LayoutConfig& i = g.LandscapeIntermediateLayoutConfig;
    i = l;
    i.cardXSpacing = 0.56f;
    i.tableauScaleBase = 8;
    i.tableauX = -0.45f;
    i.drawPilePos = {3.2f, 0.6f};

    g.startGameCardMovementTime = 0.22f;
    g.startGameCardAnimationSpacingInSeconds = 0.05f;
    g.endOfGameCardAnimationSpacingInSeconds = 0.02f;
    g.tableauYSpacingMovementTime = 0.15f;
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
    g.cancelDragXThreshold = 0.6f;
    return g;
}

}  // namespace

const GlobalConfig& ShippedGlobalConfig() {
    static const GlobalConfig shipped = MakeShipped();
    return shipped;
}

}  // namespace Tivra3PrimeSpider
