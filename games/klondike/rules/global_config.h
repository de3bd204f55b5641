#pragma once
// The game's fixed tuning: input thresholds, card timings and the board geometry of each screen shape.
// The defaults here are those of a fresh record; the values the game ships with are set in tuning.cpp.

#include <array>
#include <span>

#include "engine/core/math.h"
#include "games/common/audio/card_game_sounds.h"
#include "games/common/layout/screen_shape.h"

namespace Tivra3PrimeKlondike {

using tivra::Vec2;
using tivra::Vec3;

// The screen's shape class: at most 1 wide for 1 high is portrait, above 1.4 landscape, between them
// the intermediate landscape.
using ScreenOrientationSetting = Tivra3PrimeCommon::ScreenShape;

// Board geometry for one screen shape, in world units.
struct LayoutConfig {
    Vec2 cellAndFoundation{0, 3.7f};
    Vec2 foundationOutlineBaseSize{0.6510431f, 0.8493561f};
    float tableauY = 2.8f;
    float tableauX = 0;
    float cardXSpacing = 0.565f;
    float cardYSpacing = 0.32f;
    Vec3 deckLocation{0, 0, 0};
    // The drawn cards' first place; those drawn with it fan out by the spacing.
    Vec3 wasteLocation{0, 0, 0};
    Vec2 wasteSpacing{0.25f, 0};
    int deckStackCount = 4;
    Vec3 deckStackOffset{0.01f, 0.01f, -0.1f};
};

struct GlobalConfig {
    float maxSwipeTime = 0.25f;
    float doubleClickToUndoTime = 0.35f;
    float maxSqrDragDistanceForSelectCard = 1;
    float maxDragTimeForSelectCard = 0.1f;
    Vec2 cancelDragThreshold{1, 1.2f};
    float dragToTapThreshhold = 0;

    LayoutConfig PortraitLayoutConfig;
    LayoutConfig LandscapeLayoutConfig;
    LayoutConfig LandscapeMobileLayoutConfig;
    LayoutConfig LandscapeIntermediateLayoutConfig;

    float startGameCardMovementTime = 0;
    float startGameCardAnimationSpacingInSeconds = 0;
    // The deal with reduced effects, which is the quicker one.
    float startGameCardMovementTimeReduced = 0;
    float startGameCardAnimationSpacingInSecondsReduced = 0;
    float endOfGameCardAnimationSpacingInSeconds = 0;
    float endOfGameCardMovementTime = 0;
    float tableauYSpacingMovementTime = 0;
    float cardMovementTime = 0;
    float deckMovementTime = 0;
    float stackLerpSpeed = 2;
    float hintTime = 10;
    float toolTipDuration = 10;
    float matchedCardLaunchRange = 0.25f;
    float matchCardGravity = 20;
    float matchedCardVelocityMinimum = 5;
    float matchCardVelocityMaximum = 15;
    float matchedCardRotationMinimum = 400;
    float matchedCardRotationMaximum = 500;
    float cardFlipPivotOffset = 0;
    float deckFlipRotationSpeed = 0;
    float deckFlipsPerSecond = 0;
    float cardReturnToDeckFlipRotationSpeed = 0;
    float cardReturnToDeckFlipsPerSecond = 0;
};

// The layout the game uses for a screen shape; the plain landscape layout is kept but not chosen.
inline const LayoutConfig& LayoutFor(const GlobalConfig& g, ScreenOrientationSetting s) {
    switch (s) {
        case ScreenOrientationSetting::LandscapeIntermediate:
            return g.LandscapeIntermediateLayoutConfig;
        case ScreenOrientationSetting::Landscape:
            return g.LandscapeMobileLayoutConfig;
        default:
            return g.PortraitLayoutConfig;
    }
}

// The values this game ships with (tuning.cpp).
const GlobalConfig& ShippedGlobalConfig();
// The bundle's sound for each of the game's own sound keys (tuning.cpp); the card games' shared keys need none.
std::span<const Tivra3PrimeCommon::SoundKey> OwnSounds();

}  // namespace Tivra3PrimeKlondike
