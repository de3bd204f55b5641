#pragma once
// A launch of the pool game through the host protocol, shared by the tests of whole entries: the game
// registered once, a join and a start record, the menu reached; then PLAY, the rules read, and the first turn.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/input.h"
#include "framework/content/game_registry.h"
#include "games/common/testing/launch_helpers.h"
#include "games/pool/tests/shot_planner.h"
#include "sdk/testing/player.h"

TIVRA_DECLARE_GAME(pool);

namespace Tivra3PrimePool::testing {

struct PoolLaunchFixture : ::testing::Test {
    void SetUp() override {
        Tivra3PrimeCommon::Testing::RegisterOnce("pooltivra3prime", &RegisterGame_pool);
        // The input state is the process's: a mouse that an earlier test moved would still be there, and its
        // hovering would stand for finger 0's, so that a finger sliding off a control never left it.
        tivra::Input::Reset();
        player.Boot();
    }
    // Launches with the mode's "GM" and the start record, and waits on the menu.
    void Launch(const std::string& mode, const tivra::Value& start) {
        tivra::Value join = tivra::Value::MakeObject();
        join["GM"] = mode;
        player.Launch("pooltivra3prime", join, start);
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(30);
    }
    // From the menu: PLAY, the rules paged through, and steps until the first turn can be played.
    PoolWorld* Play() {
        EXPECT_TRUE(PressPlay(player));
        ReadTheRules(player);
        PoolWorld* world = FindInScenes<PoolWorld>();
        for (int i = 0; world && i < 600 && world->State() != FlowState::Gameplay; ++i) {
            player.Step(6);
        }
        // 9-ball's break waits a moment on the rack before the cue ball is offered.
        for (int i = 0; world && i < 100 && dynamic_cast<const Pool9GameMode*>(world->mode.get()) &&
                        !world->ballInHand && !world->GameEnded();
             ++i) {
            player.Step(6);
        }
        return world;
    }
    PoolWorld* Start(const std::string& mode, const tivra::Value& start) {
        Launch(mode, start);
        return Play();
    }
    // Started, and the cue ball in hand placed where it is offered: the first shot can be aimed.
    PoolWorld* StartWithTheCueBallPlaced(const std::string& mode, const tivra::Value& start) {
        PoolWorld* world = Start(mode, start);
        for (int i = 0; world && i < 200 && !world->ballInHand; ++i) {
            player.Step(6);
        }
        EXPECT_TRUE(player.Tap("PLACE"));
        player.Step(60);
        return world;
    }
    Tivra3PrimeAPI::Testing::Player player;
};

}  // namespace Tivra3PrimePool::testing
