#pragma once
// A card game's entries through the host's side of the protocol, for its launch, screens and touch tests: its objects
// found in the loaded scenes, the way into play, and places of its board on screen through its screens' camera.
// A game's tests name their game in a small header of their own:
//
//     TIVRA_DECLARE_GAME(klondike);
//     namespace Tivra3PrimeKlondike::Testing {
//     using namespace Tivra3PrimeCommon::Testing;
//     constexpr const char* kGame = "klondiketivra3prime";
//     inline void Register() { RegisterOnce(kGame, RegisterGame_klondike); }
//     }

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/value.h"
#include "games/common/testing/launch_helpers.h"
#include "sdk/testing/player.h"

namespace Tivra3PrimeCommon::Testing {

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;

// A place of the board on screen as the screens' camera shows it, in pixels from the top left.
template <typename Screens>
std::pair<float, float> ScreenPoint(const Screens& screens, tivra::Vec3 world) {
    return ScreenPoint(*screens.camera.TryGet(), world);
}

// Boots the player and launches the game; fails unless the game is ready within twenty seconds.
inline ::testing::AssertionResult Launched(Player& player, const std::string& game, const Value& join,
                                           const Value& start) {
    player.Boot();
    player.Launch(game, join, start);
    if (!player.Until("gameReady", 20)) {
        return ::testing::AssertionFailure() << game << " never said it was ready";
    }
    return ::testing::AssertionSuccess();
}

// Starts the game as a tournament's round does, without its start screen ("SKIPSTART"), the host skipping the
// rules too or not ("SKIPRULES"), then lets two seconds pass; fails unless the game is ready.
inline ::testing::AssertionResult StartedDirectly(Player& player, const std::string& game, int skipRules, int seed) {
    if (::testing::AssertionResult launched =
            Launched(player, game, Record({{"SKIPSTART", 1}, {"SKIPRULES", skipRules}}), Record({{"Seed", seed}}));
        !launched) {
        return launched;
    }
    player.Step(120);
    return ::testing::AssertionSuccess();
}

// Launches the game and goes into play: a second after the game is ready the first popup's "Close" is tapped,
// then `settle` frames pass.
inline ::testing::AssertionResult InPlay(Player& player, const std::string& game, const Value& join, const Value& start,
                                         int settle) {
    if (::testing::AssertionResult launched = Launched(player, game, join, start); !launched) {
        return launched;
    }
    player.Step(60);
    if (!player.Tap("Close")) {
        return ::testing::AssertionFailure() << "nothing labelled Close a second after the game was ready";
    }
    player.Step(settle);
    return ::testing::AssertionSuccess();
}

}  // namespace Tivra3PrimeCommon::Testing
