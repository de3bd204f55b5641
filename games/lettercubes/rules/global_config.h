#pragma once
// The game's tuning: timings, distances, the cubes' colours and the sound keys that the rules and the screens play.
// The shipped values are in tuning.cpp (ShippedGlobalConfig); the defaults here are the asset's own.

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Tivra3PrimeLexitileCubes {

// The burst a cube breaks in: its bits, how long and fast they fly, their sizes, their fall and their drag.
struct CubeBreakEffect {
    int count = 26;
    float duration = 0.9f;
    float minLifetime = 0.45f, maxLifetime = 0.8f;
    float minSpeed = 1.2f, maxSpeed = 2.6f;
    float minSize = 0.05f, maxSize = 0.12f;
    float gravity = 5;
    float damping = 0.6f;
};

struct GlobalConfig {
    float maxSwipeTime = 0.25f;
    float startGameCubeAnimationSpacingInSeconds = 0;
    float startGameCubeMovementTime = 0;
    float endGameCubeAnimationSpacingInSeconds = 0;
    float cubeWidth = 0.5f;
    // Degrees the stack turns for a world unit of drag.
    float CubeRotSpeed = 1;
    float dragToTapTime = 0.25f;
    float dragToTapDistance = 1;
    float destroyCubeTapDistance = 0.1f;
    // A cube's tint and its letters' colour, by bonus kind.
    tivra::Color normalColor, normalColorText;
    tivra::Color doubleWord, doubleWordText;
    tivra::Color tripleWord, tripleWordText;
    tivra::Color doubleLetter, doubleLetterText;
    tivra::Color trippleLetter, trippleLetterText;
    tivra::Color invalidColor{0.5f, 0.5f, 0.5f, 1};
    tivra::Color cubeLastUseWarningColor;
    CubeBreakEffect cubeBreakEffect;
    // The tray: the first tile's place and the step to the next, in the tray's points.
    tivra::Vec3 tileStartPosition{0};
    float tileSpacing = 0;
    float hintWaitTime = 5;
    float hintTime = 5;
    // Two taps on a one-letter word closer than this break its cube, where the tournament allows it.
    float doubleClickDestroyCubePressTime = 0;
    float selectableHintTime = 0;
    // The clock's warnings, in seconds left, in the order they fire.
    std::vector<int> TimeWarnings;

    // Sound keys of the game's table.
    std::vector<std::string> selectKeys;
    std::vector<std::string> submitKeys;
};

// The values the game ships with (tuning.cpp).
const GlobalConfig& ShippedGlobalConfig();

}  // namespace Tivra3PrimeLexitileCubes
