#pragma once
// The game's fixed tuning: the layout of the table, timings of every motion and the hint delays. The values the
// game ships with are in tuning.cpp. Positions are world units (one unit is 100 points of the 540 x 1170 screen).

#include <array>
#include <span>

#include "engine/core/math.h"
#include "games/common/audio/card_game_sounds.h"

namespace Tivra3PrimeStonerise {

using tivra::Vec2;
using tivra::Vec3;

struct GlobalConfig {
    // Layout.
    float pyramidYoffset = 0;
    float pyramidYdistance = 0;
    float pyramidXdistance = 0;
    Vec3 deckLocation{0, 0, 0};
    Vec3 cellLocation{0, 0, 0};
    std::array<Vec3, 3> wastePositions{};
    Vec3 deckCardsOffset{-0.07f, -0.05f, 0.02f};
    float deckRotation = 20;
    Vec2 stoneSize{0.7f, 0.86f};
    float matchEffectMaxXDistance = 2;

    // Motion.
    float startGameCardAnimationSpacingInSeconds = 0;
    float endOfGameCardAnimationSpacingInSeconds = 0;
    float cardMovementTime = 0;
    float deckMovementTime = 0;
    float cardcellShortcutTime = 0;
    float cardTouchpointLerpMultipler = 7;
    float deckFlipRotationSpeed = 0;
    float deckFlipsPerSecond = 0;
    float cardReturnToDeckFlipRotationSpeed = 0;
    float cardReturnToDeckFlipsPerSecond = 0;

    // Hints.
    float toolTipTime = 5;
    float timeBeforeToolTip = 5;
    float timeBeforeToolTipSuperAdvanced = 8;
    Vec2 timeBeforeCardHint{1, 6};
    Vec2 timeBeforeCardHintAdvanced{4, 12};
    int countBeforeMaxCardHintDelay = 5;
    int countBeforeMaxCardHintDelay_Advanced = 5;
    float timeBeforeQuitHint = 0;
    int scoreForHintAdvanced = 3000;
    int scoreForHintSuperAdvanced = 4000;
    int countBeforeCellHint = 5;
};

// The values this game ships with (tuning.cpp).
const GlobalConfig& ShippedGlobalConfig();
// The bundle's sound and pitch for each of the game's own sound keys (tuning.cpp); the card games' shared keys
// need none.
std::span<const Tivra3PrimeCommon::SoundKey> OwnSounds();

}  // namespace Tivra3PrimeStonerise
