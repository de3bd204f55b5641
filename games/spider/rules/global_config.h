#pragma once
// The game's fixed tuning: input thresholds, card timings, the two game-mode timings and the board geometry of
// each screen shape. The defaults here are those of a fresh record; the shipped values are set in tuning.cpp.

#include <span>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "games/common/audio/card_game_sounds.h"
#include "games/common/layout/screen_shape.h"

namespace Tivra3PrimeSpider {

using tivra::Vec2;
using tivra::Vec3;

// The screen's shape class: portrait, a squarer landscape, and a wide landscape.
using ScreenOrientationSetting = Tivra3PrimeCommon::ScreenShape;

struct GameModeConfig {
    // Seconds between clearing a completed run and turning up the card it uncovered.
    float cardRevealDelay = 1;
    float killCardSequenceAnimationLength = 1;
};

// Board geometry for one screen shape, in world units.
struct LayoutConfig {
    bool attachTableauToUiSafeTop = false;
    float tableauY = 2.8f;
    float tableauX = 0;
    float cardXSpacing = 0.565f;
    float cardYSpacing = 0.32f;
    float minCardYSpacing = 0.25f;
    float tableauScaleBase = 8;
    bool attachDrawToUiDrawPanel = false;
    float drawPileScale = 1;
    Vec2 drawPilePos{0, 2.8f};
    Vec2 drawPileSpacing{0, 0.5f};
    float heroSpiderTopBound = 2.75f;
    float heroSpiderBottomBound = 3.75f;
    float heroSpiderLeftBound = -2;
    float heroSpiderRightBound = 2;
    float heroSpiderXRandomOffset = 0.15f;
};

struct GlobalConfig {
    float maxSwipeTime = 0.25f;
    float doubleClickToUndoTime = 0.35f;
    float maxSqrDragDistanceForSelectCard = 1;
    float maxDragTimeForSelectCard = 0.1f;
    float cancelDragXThreshold = 1;
    GameModeConfig defaultGameMode;
    GameModeConfig turboGameMode;
    LayoutConfig PortraitLayoutConfig;
    LayoutConfig LandscapeLayoutConfig;
    LayoutConfig LandscapeIntermediateLayoutConfig;
    float startGameCardMovementTime = 0;
    float startGameCardAnimationSpacingInSeconds = 0;
    float endOfGameCardAnimationSpacingInSeconds = 0;
    // Seconds a column's cards take to slide to new spacing when it opens up or closes in.
    float tableauYSpacingMovementTime = 0;
    // The easing of every card move: a move to a new place, a return from a drag, a column's re-spacing.
    tivra::Ease cardMoveType = tivra::Ease::Linear;
    float cardMovementTime = 0;
    float dealCardMovementTime = 0;
    float hintTime = 10;
    float hintTimeDecreaseOnCardDrag = 5;
    float toolTipDuration = 10;
    float matchedCardLaunchRange = 0.25f;
    float matchCardGravity = 20;
    float matchedCardVelocityMinimum = 5;
    float matchCardVelocityMaximum = 15;
    float matchedCardRotationMinimum = 400;
    float matchedCardRotationMaximum = 500;
    // Card flips: how many start a second in a row of them, how fast each turns (degrees a second, so a flip takes
    // 180 / speed seconds) and how far off its centre it turns.
    float deckFlipsPerSecond = 0;
    float deckFlipRotationSpeed = 0;
    float cardFlipPivotOffset = 0;
    // Not kept, as nothing in this game reads them: the tap threshold of a drag, the stack's lerp speed, the deck
    // flight's time (no card here is flown from a deck) and the flip speeds of a card going back to a deck.
};

inline const LayoutConfig& LayoutFor(const GlobalConfig& g, ScreenOrientationSetting s) {
    switch (s) {
        case ScreenOrientationSetting::LandscapeIntermediate:
            return g.LandscapeIntermediateLayoutConfig;
        case ScreenOrientationSetting::Landscape:
            return g.LandscapeLayoutConfig;
        default:
            return g.PortraitLayoutConfig;
    }
}

// Turbo for game mode 1; the default timings for every other mode, the daily one included.
inline const GameModeConfig& GameModeFor(const GlobalConfig& g, int gameMode) {
    return gameMode == 1 ? g.turboGameMode : g.defaultGameMode;
}

// The values this game ships with (tuning.cpp).
const GlobalConfig& ShippedGlobalConfig();
// The bundle's sound for each of the game's own sound keys (tuning.cpp); the card games' shared keys need none.
std::span<const Tivra3PrimeCommon::SoundKey> OwnSounds();

}  // namespace Tivra3PrimeSpider
