#pragma once
// The game's fixed tuning: input thresholds, card timings, the hint delays and the board geometry of each
// screen shape. The defaults here are those of a fresh record; the values the game ships with are in tuning.cpp.

#include <span>
#include "engine/core/curve.h"

#include "engine/core/math.h"
#include "games/common/audio/card_game_sounds.h"

namespace Tivra3PrimeSolitaireFreecell {

using tivra::Vec2;
using tivra::Vec3;

// Board geometry for one screen shape, in world units.
struct LayoutConfig {
    // The step from one foundation or cell to the next.
    Vec2 baseCardOffset{0, 3.5f};
    // Where the first foundation and the first cell sit.
    Vec2 cellAndFoundation{0, 3.7f};
    // The extra offset of the row of extra cells.
    Vec2 cell2Offset{0, 0.8f};
    // The whole board moves by minus this when there are extra cells.
    Vec2 additionalCellsOffset{0, 0.8f};
    float tableStacksY = 2.8f;
    float cardXSpacing = 0.565f;
    float cardYSpacing = 0.32f;
};

struct GlobalConfig {
    LayoutConfig PortraitLayoutConfig;
    LayoutConfig LandscapeLayoutConfig;

    float startGameCardAnimationSpacingInSeconds = 0;
    float endOfGameCardAnimationSpacingInSeconds = 0;
    float dragToTapThreshhold = 0;
    float cardMovementTime = 0;
    float cardMovementTimeFast = 0;
    int cardMovementMaxFastCount = 20;
    float stackLerpSpeed = 2;
    tivra::Ease cardMoveType = tivra::Ease::OutCubic;  // the ease of a card's move
    float hintTime = 8;
    float toolTipDuration = 10;
    float matchedCardLaunchRange = 0.25f;
    float matchCardGravity = 20;
    float matchedCardVelocityMinimum = 5;
    float matchCardVelocityMaximum = 15;
    float matchedCardRotationMinimum = 400;
    float matchedCardRotationMaximum = 500;
    float maxSqrDragDistanceForSelectCard = 1;
    float maxDragTimeForSelectCard = 0.1f;
    // A card's tint when it can be played, when it cannot and when it is hinted, and the seconds a change of
    // tint takes.
    tivra::Color enabledColor{1, 1, 1, 1};
    tivra::Color disabledColor{0.75f, 0.75f, 0.85f, 1};
    tivra::Color hintColor{1, 1, 0.75f, 1};
    float colorFadeTime = 0.5f;
};

// The values this game ships with (tuning.cpp).
const GlobalConfig& ShippedGlobalConfig();
// The bundle's sound for each of the game's own sound keys (tuning.cpp); the card games' shared keys need none.
std::span<const Tivra3PrimeCommon::SoundKey> OwnSounds();

}  // namespace Tivra3PrimeSolitaireFreecell
