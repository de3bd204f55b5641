#pragma once
// A game controller on the shipped court with no scene: balls are settled by hand through the hub, so a test can
// play shots and check the score by arithmetic.

#include <gtest/gtest.h>

#include <memory>

#include "framework/debug/tivra3prime_test.h"
#include "games/basketball/core/bb_game_controller.h"

namespace Tivra3PrimeBasketball::Testing {

// An SDK for the record's values to live in, for the length of a test.
struct TestSdk {
    TestSdk() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>()); }
    ~TestSdk() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }
};

class BasketballRules : public ::testing::Test {
protected:
    TestSdk sdk;
};

struct RulesGame {
    explicit RulesGame(const tivra::Value& start = tivra::Value::MakeObject(), uint32_t seed = 12345) {
        config.OverrideStartRecordDefaults(start);
        BuildCourt(court);
        game = std::make_unique<BBGameController>(config, court, BBPowerupLibrary::Shipped(), GameTuningLibrary{});
        game->InitWorld(seed);
    }
    // The game set up and its countdown over.
    void Start() {
        game->hub.StartGame.Raise();
        game->hub.IntoCountdownInterruptable.Raise();
    }
    // A ball of the current rack shot with `made` decided, settled as `make`, with the board and rim touches given.
    BallReport Shoot(BBShotParams::EShotMadeType made, int board = 0, int rim = 0) {
        // A rack shot out moves on to the next at the next frame.
        for (int frame = 0; frame < 5 && !game->gameState.HasCurrentShot(); ++frame) {
            game->Update(0.016f, 0, UIScreenState::None, true);
        }
        BallReport b;
        b.shot.StartPoint = game->CurrentStartPoint();
        b.shot.shotDescr = game->gameState.CurrentShotDescr();
        b.shot.ShotMadeType = made;
        b.backboardBounceCount = board;
        b.basketBounceCount = rim;
        b.ball = 0;
        game->gameState.AdvanceShotIndex();
        b.shot.shotDescr->TakeShot();
        game->hub.ShotTaken.Raise(b);
        return b;
    }
    void Make(const BallReport& b) {
        b.shot.shotDescr->MakeShot();
        game->hub.EmitShotMade(b);
    }
    void Miss(const BallReport& b) {
        b.shot.shotDescr->MissShot();
        game->hub.ShotMissed.Raise(b);
    }
    BBDataLocker config;
    BBCourt court;
    std::unique_ptr<BBGameController> game;
};

inline tivra::Value Start(std::initializer_list<std::pair<const char*, tivra::Value>> keys) {
    tivra::Value v = tivra::Value::MakeObject();
    v["Seed"] = 12345;
    for (const auto& [k, value] : keys) {
        v[k] = value;
    }
    return v;
}

}  // namespace Tivra3PrimeBasketball::Testing
