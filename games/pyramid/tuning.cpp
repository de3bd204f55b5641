// Every timing and layout value the pyramid ships with. One world unit is 100 points of the 540 x 1170 screen;
// the camera looks at the origin, so the screen spans -2.7 .. 2.7 across and -5.85 .. 5.85 up.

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
    g.flopPositions = {Vec3{-0.72f, -1.95f, 0}, Vec3{-0.4f, -1.95f, -0.01f}, Vec3{-0.08f, -1.95f, -0.02f}};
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
    static const GlobalConfig config = Make();
    return config;
}

}  // namespace Tivra3PrimeStonerise
