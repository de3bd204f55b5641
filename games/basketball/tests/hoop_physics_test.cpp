// Every spot's shots played out on the hoop's physics: swishes and rim shots drop through the net, misses miss, and
// banks meet the board first. A ball that lodges is settled by its decided type.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/engine.h"
#include "games/basketball/play/bb_hoop.h"
#include "games/basketball/play/bb_shot_mgr.h"
#include "games/basketball/tests/rules_fixture.h"

namespace Tivra3PrimeBasketball {
namespace {

using Made = BBShotParams::EShotMadeType;

class HoopPhysics : public ::testing::Test {
protected:
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        tivra::PhysicsWorld::Get().Reset();
        ConfigureCourtPhysics();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Court");
        root = scene->CreateObject("Court");
        hoop = BuildHoopPhysics(*root);
        balls = BuildBalls(*root, 2);
        game = std::make_shared<BBGameController>(rules.config, rules.court, BBPowerupLibrary::Shipped(),
                                                  GameTuningLibrary{});
        game->InitWorld(7);
        balls->game = game;
        balls->basket = hoop.basket;
        rack.Shots.push_back(std::make_shared<ShotDescr>());
        rack.Shots[0]->Rack = &rack;
    }
    void TearDown() override {
        tivra::Engine::Get().Reset();
        tivra::PhysicsWorld::Get().Reset();
    }

    // The shot played out: the ball's final state, whether it dropped through, and its board touches.
    struct Outcome {
        BBBall::EState state;
        bool dropped;
        int board;
        int rim;
        float seconds;
    };
    Outcome Play(BBStartPoint& spot, int option, Made made, tivra::Vec2 error) {
        BBShotParams p;
        p.StartPoint = &spot;
        p.shotSelection = &spot.Shots[size_t(option)];
        p.Shot = &rules.court.allShots[size_t(p.shotSelection->shotIndex)];
        p.Error = error;
        p.ShotMadeType = made;
        rack.Shots[0]->SetState(ShotDescr::EState::Queued);
        p.shotDescr = rack.Shots[0];
        tivra::Ref<BBBall> ref = BBShotMgr{}.TakeShot(*balls, p, spot.ApproxShootPoint);
        BBBall& ball = *ref.Get();
        float t = 0;
        for (; t < 7 && ball.IsInPlay(); t += 0.02f) {
            ball.OnFixedUpdate();
            tivra::PhysicsWorld::Get().Simulate(0.02f);
            ball.OnUpdate();
        }
        Outcome o{ball.State(), ball.droppedThrough, ball.backboardBounceCount, ball.basketBounceCount, t};
        ball.Park(balls->parkPosition);
        return o;
    }

    Testing::TestSdk sdk;
    Testing::RulesGame rules;
    tivra::Scene* scene = nullptr;
    tivra::SceneObject* root = nullptr;
    BBHoopBuild hoop;
    tivra::Ref<BBBallMgr> balls;
    std::shared_ptr<BBGameController> game;
    RackDescr rack;
};

TEST_F(HoopPhysics, SwishesAndRimShotsDropThroughTheNetAndMissesMiss) {
    tivra::LogCapture log;
    int checked = 0, banks = 0;
    for (const auto& spot : rules.court.spots.StartPoints) {
        const std::string at = spot->name;
        Outcome swish = Play(*spot, 0, Made::Swish, {0, 0});
        EXPECT_TRUE(swish.dropped) << at << " swish";
        EXPECT_EQ(swish.rim, 0) << at << " swish touched the rim";
        for (tivra::Vec2 d : {tivra::Vec2(0, -1), tivra::Vec2(1, 0), tivra::Vec2(-1, 0)}) {
            Outcome rim = Play(*spot, 0, Made::Rim, d * 0.5f);
            EXPECT_TRUE(rim.dropped) << at << " rim " << d.x << "," << d.y;
            Outcome miss = Play(*spot, 0, Made::Miss, d * 1.3f);
            EXPECT_EQ(miss.state, BBBall::EState::Failed) << at << " miss " << d.x << "," << d.y;
        }
        // A bank (where the spot offers one) meets the board, then drops in, at its centre and either side.
        if (spot->Shots.size() > 1 && !spot->Shots[1].optionalBackboardShot) {
            for (float e : {0.0f, -0.5f, 0.5f}) {
                Outcome bank = Play(*spot, 1, Made::BackboardBonus, {0, e});
                EXPECT_TRUE(bank.dropped) << at << " bank " << e;
                EXPECT_GE(bank.board, 1) << at << " bank " << e;
            }
            ++banks;
        }
        ++checked;
    }
    EXPECT_EQ(checked, int(rules.court.spots.StartPoints.size()));
    EXPECT_GT(banks, 15);
}

// A ball that comes to rest on the ring is settled by its decided type a few seconds after its launch.
TEST_F(HoopPhysics, ABallLodgedOnTheRimIsSettledByItsDecidedType) {
    BBStartPoint& spot = *rules.court.spots.StartPoints[0];
    BallReport heard;
    bool ground = false;
    game->hub.ShotMade.Add([&](const BallReport& b) { heard = b; });
    game->hub.BallHitGround.Add([&](const BallReport&) { ground = true; });
    // A ball set down still on the back of the ring, as a decided rim shot would lodge.
    BBShotParams p;
    p.StartPoint = &spot;
    p.shotSelection = &spot.Shots[0];
    p.Shot = &rules.court.allShots[0];
    p.ShotMadeType = Made::Rim;
    rack.Shots[0]->SetState(ShotDescr::EState::Queued);
    p.shotDescr = rack.Shots[0];
    const tivra::Vec3 onRing = BBHoopGeometry::RimCentre() + tivra::Vec3(0, 0.2f, 0);
    tivra::Ref<BBBall> ref = balls->TakeShot(p, onRing, tivra::Vec3(0), tivra::Vec3(0));
    BBBall& ball = *ref.Get();
    tivra::PhysicsWorld::Get().SetGravity(tivra::Vec3(0));
    float t = 0;
    for (; t < 10 && ball.IsInPlay(); t += 0.02f) {
        ball.OnFixedUpdate();
        tivra::PhysicsWorld::Get().Simulate(0.02f);
        ball.OnUpdate();
    }
    EXPECT_EQ(ball.State(), BBBall::EState::Success);
    EXPECT_NEAR(t, game->tuning.lodgedBallSeconds + 0.1f, 0.1f);
    EXPECT_TRUE(ground);
    EXPECT_EQ(heard.shot.ShotMadeType, Made::Rim);
    EXPECT_EQ(rack.Shots[0]->State(), ShotDescr::EState::Made);
}

// A decided make that rattles out is still failing when the clock runs out: the game waits for it, and the make it
// is settled as counts before the end.
TEST_F(HoopPhysics, ABallStillFailingAtTheBuzzerIsCountedBeforeTheEnd) {
    game->ports.countLiveBalls = [this] { return balls->CountLiveBalls(); };
    bool over = false;
    int scoreAtEnd = -1;
    game->hub.GameOver.Add([&](bool) {
        over = true;
        scoreAtEnd = game->playerState.Score();
    });
    game->hub.StartGame.Raise();
    game->hub.IntoCountdownInterruptable.Raise();
    for (int frame = 0; frame < 5 && !game->gameState.HasCurrentShot(); ++frame) {
        game->Update(0.016f, 0.016f, UIScreenState::None, true);
    }
    ASSERT_TRUE(game->gameState.HasCurrentShot());
    BBStartPoint& spot = *game->CurrentStartPoint();
    BBShotParams p;
    p.StartPoint = &spot;
    p.shotSelection = &spot.Shots[0];
    p.Shot = &rules.court.allShots[size_t(p.shotSelection->shotIndex)];
    p.ShotMadeType = Made::Rim;
    p.shotDescr = game->gameState.CurrentShotDescr();
    game->gameState.AdvanceShotIndex();
    // Held still well above the hoop, clear of every zone, so only the hand-fed exit below moves its state.
    tivra::PhysicsWorld::Get().SetGravity(tivra::Vec3(0));
    const tivra::Vec3 above = BBHoopGeometry::RimCentre() + tivra::Vec3(0, 4, 0);
    tivra::Ref<BBBall> ref = balls->TakeShot(p, above, tivra::Vec3(0), tivra::Vec3(0));
    BBBall& ball = *ref.Get();
    auto step = [&] {
        ball.OnFixedUpdate();
        tivra::PhysicsWorld::Get().Simulate(0.02f);
        ball.OnUpdate();
    };
    for (int i = 0; i < 10; ++i) {
        step();
    }
    ASSERT_EQ(ball.State(), BBBall::EState::Live);
    tivra::Contact out;
    out.other = hoop.basket->hoopTriggerAbove;
    ball.OnTriggerExit(out);
    ASSERT_EQ(ball.State(), BBBall::EState::Failing);
    EXPECT_EQ(balls->CountLiveBalls(), 1);

    // The buzzer: the game wraps up but holds its end while the ball is failing.
    game->playerState.SetTimeRemaining(0.01f);
    for (int i = 0; i < 30; ++i) {
        game->Update(0.016f, 0.016f, UIScreenState::None, true);
    }
    EXPECT_TRUE(game->WrapItUp());
    EXPECT_FALSE(over) << "the game ended with a ball still failing";
    EXPECT_EQ(game->playerState.ShotsMade(), 0);

    // Settled as decided once it has lingered, the make is paid, then the game ends.
    for (int i = 0; i < 600 && ball.IsInPlay(); ++i) {
        step();
    }
    EXPECT_EQ(ball.State(), BBBall::EState::Success);
    for (int i = 0; i < 30 && !over; ++i) {
        game->Update(0.016f, 0.016f, UIScreenState::None, true);
    }
    ASSERT_TRUE(over);
    EXPECT_EQ(game->playerState.ShotsMade(), 1);
    EXPECT_GE(scoreAtEnd, spot.Bucket->ShotValue);
}

}  // namespace
}  // namespace Tivra3PrimeBasketball
