// Launches through the host protocol that end other than by a cleared table: the clock running out (also while
// paused), the player quitting, and records with values the game cannot use.

#include <gtest/gtest.h>

#include "engine/ui/toggle.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/physics/physics_world.h"
#include "engine/render3d/lit_material.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/pool/audio/sfx_controller.h"
#include "games/pool/physics/ball_movement_system.h"
#include "games/pool/physics/dynamic_time_step.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/shooting/ghost_cue_ball.h"
#include "games/pool/table/table_builder.h"
#include "games/pool/tests/launch_fixture.h"
#include "games/pool/ui/camera_controller.h"
#include "games/pool/ui/pool_screens.h"
#include "games/pool/ui/score_display.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimePool::testing {
namespace {

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;

using PoolLaunch = PoolLaunchFixture;

// The launcher's Custom editor lists every key a preset sets: the join record's mode and cloth with the start
// record's rules.
TEST(PoolCatalogue, TheEditorListsEveryKeyThePresetsSet) {
    Tivra3PrimeCommon::Testing::RegisterOnce("pooltivra3prime", &RegisterGame_pool);
    EXPECT_EQ(Tivra3PrimeCommon::Testing::PresetKeysTheEditorLacks("pooltivra3prime"), std::vector<std::string>{});
}

// What a host sees of the table: every ball by its name, over the table, and in 9-ball the cue ball in hand as a
// piece that takes touches.
TEST_F(PoolLaunch, TheBallsAreListedAsPiecesOfTheTable) {
    Value start = Value::MakeObject();
    start["Seed"] = 3;
    PoolWorld* world = Start("_NINEBALL", start);
    ASSERT_TRUE(world);
    player.Step(60);
    ASSERT_TRUE(world->ballInHand);
    const Value cue = player.Find("Cue Ball");
    ASSERT_FALSE(cue.IsNull());
    EXPECT_EQ(cue["control"].StringOr(""), "piece");
    const auto [x, y] = Player::Centre(cue);
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 540);
    EXPECT_GT(y, 0);
    EXPECT_LT(y, 1170);
    // Read straight from the listing, as a host's loop would.
    std::vector<std::string> balls;
    for (const Value& node : player.Nodes()) {
        const std::string label = node["label"].StringOr("");
        if (label.rfind("Ball ", 0) == 0) {
            balls.push_back(label);
            EXPECT_EQ(node["control"].StringOr(""), "") << label;
        }
    }
    EXPECT_EQ(balls.size(), 9u);
    EXPECT_EQ(world->ObjectBallsOnTable().size(), 9u);
}

// A host that touches what the screen lists finds the table and the power stick: both take touches while the
// player may shoot, and the table none while the balls roll. With neither listed, a host's random player touched
// only buttons and ended every entry through the pause panel.
TEST_F(PoolLaunch, TheTableAndThePowerStickAreListedAsTouchAreas) {
    Value start = Value::MakeObject();
    start["Seed"] = 3;
    PoolWorld* world = Start("_NINEBALL", start);
    ASSERT_TRUE(world);
    for (int i = 0; i < 600 && !world->CanShoot(); ++i) {
        if (world->ballInHand) {
            EXPECT_EQ(player.Find("Table")["control"].StringOr(""), "area");
            player.Step(60);
            player.Tap("PLACE");
        }
        player.Step(6);
    }
    ASSERT_TRUE(world->CanShoot());
    player.Step(2);
    const Value table = player.Find("Table");
    const Value stick = player.Find("Power stick");
    EXPECT_EQ(table["control"].StringOr(""), "area");
    EXPECT_EQ(stick["control"].StringOr(""), "area");
    // A pull down the stick from its top shoots.
    const auto [x, y] = Player::Centre(stick);
    const float top = float(stick["rect"][1].AsDouble()) + 10;
    player.Drag({x, top}, {x, y + 150}, 12);
    player.Step(20);  // the stick's stroke
    ASSERT_TRUE(world->table.TryGet()->BallsInMove());
    EXPECT_EQ(player.Find("Table")["control"].StringOr(""), "");
    EXPECT_TRUE(player.Find("Power stick").IsNull());
}

TEST_F(PoolLaunch, TheClockRunsOutWhileThePlayerAims) {
    Value start = Value::MakeObject();
    start["Seed"] = 3;
    start["T"] = "20";
    PoolWorld* world = Start("_NINEBALL", start);
    ASSERT_TRUE(world);
    // The clock runs while the cue ball is in hand and stops at nothing.
    ASSERT_NE(player.Until("scoreUpdate", 40), nullptr);
    EXPECT_EQ(world->endReason, GameEndReason::Timeout);
    EXPECT_EQ(world->clock.GetGameTimeLeft(), 0);
    const Value score = player.Score();
    EXPECT_EQ(score["score"].AsInt(), 0);
    EXPECT_EQ(score["aborted"].AsString(), "False");
    player.Step(200);
    EXPECT_FALSE(player.Find("TIME'S UP!").IsNull());
    ASSERT_TRUE(player.Tap("SUBMIT"));
    // Pressed once, it takes no second tap while the game goes back to the host.
    EXPECT_FALSE(player.Find("SUBMIT").IsNull());
    EXPECT_TRUE(FindControl(player, "SUBMIT").IsNull());
    EXPECT_NE(player.Until("returnToContainer", 10), nullptr);
}

// The 9-ball's first turn: the racked table stands a second, with the pause greyed, before the cue controls come
// and the cue ball is handed over.
TEST_F(PoolLaunch, NineBallHandsOverTheCueBallASecondAfterTheRack) {
    Value start = Value::MakeObject();
    start["Seed"] = 3;
    Launch("_NINEBALL", start);
    ASSERT_TRUE(PressPlay(player));
    ReadTheRules(player);
    PoolWorld* world = FindInScenes<PoolWorld>();
    PoolScreens* screens = FindInScenes<PoolScreens>();
    ASSERT_TRUE(world && screens);
    for (int i = 0; i < 1200 && world->State() != FlowState::Gameplay; ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(world->State() == FlowState::Gameplay);
    int frames = 0;
    for (; frames < 120 && !world->ballInHand; ++frames) {
        EXPECT_FALSE(world->cueControlsVisible);
        EXPECT_FALSE(screens->pauseButton->interactable);
        player.Step(1);
    }
    ASSERT_TRUE(world->ballInHand);
    EXPECT_GE(frames, 50);
    EXPECT_LE(frames, 62);
    EXPECT_TRUE(world->cueControlsVisible);
    EXPECT_TRUE(screens->pauseButton->interactable);
}

// In chaos the pockets are drawn again for each turn after the first shot only once the camera has come back over
// the table, never in the frame the turn starts.
TEST_F(PoolLaunch, ChaosDrawsATurnsPocketsOnceTheCameraHasSettled) {
    Value start = Value::MakeObject();
    start["Seed"] = 4;
    PoolWorld* world = Start("_BONUSPOCKET", start);
    ASSERT_TRUE(world);
    auto* chaos = dynamic_cast<PoolChaosGameMode*>(world->mode.get());
    CameraController* cameras = FindInScenes<CameraController>();
    ASSERT_TRUE(chaos && cameras);
    for (int i = 0; i < 400 && !world->CanShoot(); ++i) {
        player.Step(6);
    }
    ASSERT_TRUE(world->CanShoot());
    ASSERT_GE(chaos->BonusPocket(), 0) << "the first shot's pockets are drawn at once";
    bool blendingAtDraw = false;
    const int lastBonus = chaos->BonusPocket(), lastPenalty = chaos->PenaltyPocket();
    PlayShotByTouches(player, *world, PlanShot(*world));
    int turnFrame = -1, drawFrame = -1;
    for (int frame = 0; frame < 1200 && drawFrame < 0 && !world->GameEnded(); ++frame) {
        player.Step(1);
        if (turnFrame < 0 && world->CanShoot()) {
            turnFrame = frame;
        }
        if (chaos->BonusPocket() != lastBonus || chaos->PenaltyPocket() != lastPenalty) {
            drawFrame = frame;
            blendingAtDraw = cameras->IsBlending();
        }
    }
    ASSERT_GE(turnFrame, 0);
    ASSERT_GE(drawFrame, 0) << "the next turn's pockets were never drawn";
    EXPECT_GT(drawFrame, turnFrame);
    EXPECT_FALSE(blendingAtDraw);
}

TEST_F(PoolLaunch, ATimeOutWhilePausedStillEndsTheGame) {
    Value start = Value::MakeObject();
    start["Seed"] = 3;
    start["T"] = "30";
    start["PT"] = "2";
    PoolWorld* world = Start("_NINEBALL", start);
    ASSERT_TRUE(world);
    // The pause takes taps once the cue ball is handed over.
    for (int i = 0; i < 60 && !world->ballInHand; ++i) {
        player.Step(6);
    }
    ASSERT_TRUE(player.Tap("II"));
    player.Step(10);
    EXPECT_TRUE(world->IsPaused());
    EXPECT_FALSE(player.Find("GAME PAUSED").IsNull());
    // The two seconds of pause are spent first, then the game time runs out while paused.
    ASSERT_NE(player.Until("scoreUpdate", 45), nullptr);
    EXPECT_EQ(world->endReason, GameEndReason::Timeout);
    EXPECT_FALSE(world->IsPaused());
    EXPECT_EQ(world->clock.GetRemainingPauseTime(), 0);
}

TEST_F(PoolLaunch, ThePauseButtonTakesTapsOnlyOnceTheBreakIsOver) {
    Value start = Value::MakeObject();
    start["Seed"] = 2;
    PoolWorld* world = Start("Pool", start);
    PoolScreens* screens = FindInScenes<PoolScreens>();
    ASSERT_TRUE(world && screens && screens->pauseButton.TryGet());
    ASSERT_FALSE(world->ballInHand);
    // The rack's drop and the automatic break: the button is there, greyed.
    int greyed = 0;
    for (int i = 0; i < 300 && !world->ballInHand; ++i) {
        EXPECT_FALSE(screens->pauseButton->interactable);
        greyed += screens->pauseButton->interactable ? 0 : 1;
        player.Step(6);
    }
    EXPECT_GT(greyed, 0);
    ASSERT_TRUE(world->ballInHand);
    // The first turn gives it back.
    EXPECT_TRUE(screens->pauseButton->interactable);
    ASSERT_TRUE(player.Tap("II"));
    player.Step(10);
    EXPECT_TRUE(world->IsPaused());
}

// The automatic break ends as a shot does: the table's stop is told to all who listen, so the balls the break
// pocketed show on the open table's panel while the player places the cue ball, and the camera button counts the
// break as a turn.
TEST_F(PoolLaunch, TheAutomaticBreaksEndIsTheTablesStop) {
    for (const char* mode : {"Pool", "_BONUSPOCKET"}) {
        SCOPED_TRACE(mode);
        Value start = Value::MakeObject();
        start["Seed"] = 2;
        if (std::string(mode) != "Pool") {
            player.Send("reset");
            ASSERT_NE(player.Until("resetCompleted", 10), nullptr);
        }
        PoolWorld* world = Start(mode, start);
        ASSERT_TRUE(world);
        EXPECT_EQ(world->IsChaos(), std::string(mode) != "Pool");
        int stops = 0;
        world->tableSO.BallsStoppedMovingEvent.Add([&] { ++stops; });
        for (int i = 0; i < 600 && !world->CanShoot() && !world->ballInHand; ++i) {
            player.Step(6);
        }
        ASSERT_TRUE(world->CanShoot() || world->ballInHand);
        EXPECT_EQ(stops, 1);
        PoolScreens* screens = FindInScenes<PoolScreens>();
        ASSERT_TRUE(screens);
        if (std::string(mode) == "Pool") {
            EXPECT_EQ(screens->openTablePanel.Shown(), !screens->openTablePanel.Balls().empty());
        }
    }
}

// 9-ball's break: the racked table stands a second with the cue ball off it and the pause button greyed; then the
// cue ball is offered in hand and the pause button takes taps.
TEST_F(PoolLaunch, NineBallsBreakShowsTheRackASecondBeforeTheCueBallIsOffered) {
    Value start = Value::MakeObject();
    start["Seed"] = 2;
    Launch("_NINEBALL", start);
    ASSERT_TRUE(player.Tap("PLAY"));
    ReadTheRules(player);
    PoolWorld* world = FindInScenes<PoolWorld>();
    PoolScreens* screens = FindInScenes<PoolScreens>();
    ASSERT_TRUE(world && screens && screens->pauseButton.TryGet());
    for (int i = 0; i < 1200 && world->State() != FlowState::Gameplay; ++i) {
        player.Step(1);
    }
    ASSERT_EQ(world->State(), FlowState::Gameplay);
    const BallInfo* cue = world->table.TryGet()->CueBall();
    ASSERT_TRUE(cue);
    const double began = tivra::Time::UnscaledNow();
    double offered = -1;
    for (int i = 0; i < 600 && offered < 0; ++i) {
        if (world->ballInHand) {
            offered = tivra::Time::UnscaledNow() - began;
            break;
        }
        EXPECT_FALSE(cue->Owner().ActiveSelf());
        EXPECT_FALSE(screens->pauseButton->interactable);
        player.Step(1);
    }
    const auto* nine = dynamic_cast<const Pool9GameMode*>(world->mode.get());
    ASSERT_TRUE(nine);
    EXPECT_NEAR(offered, nine->timeDelayToShowUIFirstTime, 0.1);
    EXPECT_TRUE(cue->Owner().ActiveSelf());
    EXPECT_TRUE(screens->pauseButton->interactable);

    // Left during that second and ended from the pause: the cue ball is back on the cloth for the outro and no ball
    // in hand is offered afterwards.
    player.Send("reset");
    ASSERT_NE(player.Until("resetCompleted", 10), nullptr);
    Launch("_NINEBALL", start);
    ASSERT_TRUE(PressPlay(player));
    world = FindInScenes<PoolWorld>();
    ASSERT_TRUE(world);
    for (int i = 0; i < 1200 && world->State() != FlowState::Gameplay; ++i) {
        player.Step(1);
    }
    ASSERT_EQ(world->State(), FlowState::Gameplay);
    player.Session().Background(3);
    player.Step(2);
    ASSERT_TRUE(world->IsPaused());
    ASSERT_TRUE(player.Tap("End Game"));
    player.Step(90);
    EXPECT_EQ(world->endReason, GameEndReason::Abort);
    EXPECT_FALSE(world->ballInHand);
    EXPECT_TRUE(world->table.TryGet()->CueBall()->Owner().ActiveSelf());
}

// The cue's first aim at a turn: the nearest ball it may hit until a shot has been played, then the ball that goes
// straightest into a pocket. Two balls are left on the cloth: one beside the cue ball whose best pocket is a
// 30-degree cut, one further off in line with the right side pocket.
TEST_F(PoolLaunch, TheCuePointsAtTheNearestBallFirstAndThenAtTheStraightestPot) {
    Value start = Value::MakeObject();
    start["Seed"] = 2;
    PoolWorld* world = Start("Pool", start);
    ASSERT_TRUE(world);
    BallMovementSystem* t = world->table.TryGet();
    auto ready = [&] {
        for (int i = 0; i < 600 && !world->CanShoot() && !world->GameEnded(); ++i) {
            if (world->ballInHand) {
                player.Step(30);
                player.Tap("PLACE");
            }
            player.Step(6);
        }
        return world->CanShoot();
    };
    const Vec3 cue(0, TableInfo::kBallRadius, 0), nearBall(0, TableInfo::kBallRadius, 0.1f),
        inLine(0.3f, TableInfo::kBallRadius, 0);
    int nearId = -1, lineId = -1;
    // The balls taken off for the look, with where they lay.
    std::vector<std::pair<tivra::Ref<BallInfo>, Vec3>> aside;
    auto arrange = [&] {
        std::vector<int> hittable;
        for (int id : world->ObjectBallsOnTable()) {
            if (world->mode->CanHitBall(id)) {
                hittable.push_back(id);
            }
        }
        ASSERT_GE(hittable.size(), 2u);
        nearId = hittable[0];
        lineId = hittable[1];
        for (const auto& ref : std::vector<tivra::Ref<BallInfo>>(t->ballsOnTable)) {
            BallInfo* b = ref.TryGet();
            if (b && !b->isCueBall && b->id != nearId && b->id != lineId) {
                aside.push_back({ref, b->Owner().Position()});
                b->Owner().SetActive(false);
                std::erase(t->ballsOnTable, ref);
            }
        }
        t->PlaceBall(*t->CueBall(), cue);
        t->PlaceBall(*t->Ball(nearId), nearBall);
        t->PlaceBall(*t->Ball(lineId), inLine);
        tivra::PhysicsWorld::Get().SyncTransforms();
    };
    ASSERT_TRUE(ready());
    ASSERT_NO_FATAL_FAILURE(arrange());
    EXPECT_NEAR(std::remainder(world->GetValidBallDirection() - RotationTowards(cue, nearBall), 360.0f), 0, 0.01f);
    // The rest back where they lay, and a shot played.
    for (auto& [ref, at] : std::exchange(aside, {})) {
        ref.TryGet()->Owner().SetActive(true);
        t->ballsOnTable.push_back(ref);
        t->PlaceBall(*ref.TryGet(), at);
    }
    PlayShotByTouches(player, *world, PlanShot(*world));
    ASSERT_TRUE(ready());
    ASSERT_NO_FATAL_FAILURE(arrange());
    EXPECT_NEAR(std::remainder(world->GetValidBallDirection() - RotationTowards(cue, inLine), 360.0f), 0, 0.01f);
}

TEST_F(PoolLaunch, LeavingTheAppPausesAtOnceOnlyDuringPlay) {
    Value start = Value::MakeObject();
    start["Seed"] = 3;
    ASSERT_NO_FATAL_FAILURE(Launch("_NINEBALL", start));
    // On the start screen nothing is paused.
    player.Session().Background(3);
    player.Step(2);
    EXPECT_TRUE(player.Find("GAME PAUSED").IsNull());
    PoolWorld* world = Play();
    ASSERT_TRUE(world);
    ASSERT_FALSE(world->IsPaused());
    player.Session().Background(3);
    player.Step(2);
    // Open at once, at its full size: no animation to wait through on coming back.
    EXPECT_TRUE(world->IsPaused());
    const Value title = player.Find("GAME PAUSED");
    ASSERT_FALSE(title.IsNull());
    player.Step(60);
    EXPECT_EQ(player.Find("GAME PAUSED")["rect"], title["rect"]);
    EXPECT_TRUE(world->IsPaused()) << "coming back closed the pause panel";
    // Leaving again while paused changes nothing; Resume goes on with the game.
    player.Session().Background(3);
    player.Step(2);
    ASSERT_TRUE(player.Tap("Resume"));
    player.Step(30);
    EXPECT_FALSE(world->IsPaused());
    EXPECT_TRUE(player.Find("GAME PAUSED").IsNull());
}

TEST_F(PoolLaunch, QuittingSubmitsTheScoreAsAborted) {
    Value start = Value::MakeObject();
    start["Seed"] = 2;
    PoolWorld* world = StartWithTheCueBallPlaced("Pool", start);
    ASSERT_TRUE(world);
    // The game's groups follow the shot, the clock, the pause and the end.
    int shots = 0, rolling = 0, ended = 0;
    std::vector<GameEndReason> reasons;
    world->tableSO.BallShotEvent.Add([&](BallInfo&) { ++shots; });
    world->tableSO.BallsInMoveValue.OnValueChanged.Add([&](bool moving) { rolling += moving ? 1 : 0; });
    world->gameParameters.GameEndedEvent.Add([&] { ++ended; });
    world->gameParameters.EndConditionTriggerEvent.Add([&](GameEndReason r) { reasons.push_back(r); });
    EXPECT_EQ(world->timer.TimeScaleValue.Value(), 1);
    EXPECT_EQ(world->startRecordSO.LivesValue.Value(), world->startConfig->Lives.Get());
    PlayShotByTouches(player, *world, PlanShot(*world));
    for (int i = 0; i < 400 && !world->CanShoot() && !world->GameEnded(); ++i) {
        player.Step(6);
    }
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(rolling, 1);
    EXPECT_FALSE(world->tableSO.BallsInMoveValue.Value());
    EXPECT_EQ(world->timer.RemainingGameTimeValue.Value(), world->clock.GetGameTimeLeft());
    ASSERT_TRUE(player.Tap("II"));
    player.Step(10);
    EXPECT_EQ(world->timer.TimeScaleValue.Value(), 0);
    EXPECT_TRUE(world->timer.IsGamePausedValue.Value());
    ASSERT_TRUE(player.Tap("End Game"));
    ASSERT_NE(player.Until("scoreUpdate", 20), nullptr);
    EXPECT_EQ(world->endReason, GameEndReason::Abort);
    EXPECT_EQ(reasons, std::vector<GameEndReason>{GameEndReason::Abort});
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(world->gameParameters.GameEndedValue.Value());
    const Value score = player.Score();
    EXPECT_EQ(score["aborted"].AsString(), "True");
    // An aborted game keeps what it had and earns no completion or lives bonus.
    const GameResult& r = world->summary->result;
    EXPECT_EQ(score["score"].AsInt(), std::max(0, r.PlayerScore + r.StreakBonus + r.QuickShotBonus + r.Penalty));
    EXPECT_EQ(r.CompleteBonus, 0);
    EXPECT_EQ(world->summary->result.LiveRemainBonus, 0);
}

// The table's systems, the sound and the preview's copies read the world's groups, which are members of the scene
// root. The root's object is the scene's first and an unload destroys the last first, so a host's reset while the
// preview's copies roll unloads the world after everything that reads its groups.
TEST_F(PoolLaunch, AResetDuringThePreviewUnloadsTheWorldAfterEverythingThatReadsItsGroups) {
    Value start = Value::MakeObject();
    start["Seed"] = 2;
    PoolWorld* world = StartWithTheCueBallPlaced("Pool", start);
    ASSERT_TRUE(world);
    GhostCueBallSystem* ghosts = world->ghostCueBall.TryGet();
    ASSERT_TRUE(ghosts);
    ghosts->SetPreviewWanted(true);
    for (int i = 0; i < 60 && ghosts->AllSpawned().empty(); ++i) {
        player.Step(6);
    }
    ASSERT_FALSE(ghosts->AllSpawned().empty());
    EXPECT_TRUE(ghosts->IsSimulationActive());

    tivra::Scene* scene = world->Owner().GetScene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->Root(0), world->Owner().Root());
    std::vector<const tivra::Component*> readers{world->table.TryGet(), world->dynamicFrameRate.TryGet(), ghosts,
                                                 FindInScenes<SFXController>()};
    for (const auto& copy : ghosts->AllSpawned()) {
        readers.push_back(copy.TryGet());
    }
    for (const tivra::Component* reader : readers) {
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->Owner().GetScene(), scene);
    }

    const tivra::Ref<PoolWorld> worldRef(world);
    const tivra::Ref<GhostCueBallSystem> ghostsRef(ghosts);
    player.Send("reset");
    ASSERT_NE(player.Until("resetCompleted", 10), nullptr);
    EXPECT_FALSE(worldRef.TryGet());
    EXPECT_FALSE(ghostsRef.TryGet());
}

// A foul on 9-ball's first shot takes the total below nothing: the heads-up score reads 0, as the results' final
// score and the submitted score do, while the penalty keeps its sign on its own row.
TEST_F(PoolLaunch, ANineBallFoulBelowNothingReadsNoughtOnThePanelAndInTheResults) {
    Value start = Value::MakeObject();
    start["Seed"] = 3;
    PoolWorld* world = Start("_NINEBALL", start);
    ASSERT_TRUE(world);
    PoolScreens* screens = FindInScenes<PoolScreens>();
    ASSERT_TRUE(screens && screens->score.TryGet());
    const tivra::Label* hudScore = screens->score.TryGet()->numberLabel.TryGet();
    ASSERT_TRUE(hudScore);
    for (int i = 0; i < 200 && !world->ballInHand; ++i) {
        player.Step(6);
    }
    ASSERT_TRUE(player.Tap("PLACE"));
    for (int i = 0; i < 100 && !world->CanShoot(); ++i) {
        player.Step(6);
    }
    // The break played softly away from the rack: no ball is touched, a foul of 200.
    PlannedShot away;
    away.direction = -Flat(world->BallPosition(1) - world->BallPosition(0));
    away.power = 0.15f;
    PlayShotByTouches(player, *world, away);
    for (int i = 0; i < 400 && !world->CanShoot() && !world->GameEnded(); ++i) {
        player.Step(6);
    }
    player.Step(120);  // the penalty's flyout lands on the score
    ASSERT_EQ(world->score.PenaltyScoreValue.Get(), -200);
    EXPECT_EQ(world->score.PlayerScoreValue.Get(), -200) << "the running total keeps its sign";
    EXPECT_EQ(hudScore->Text(), "0");

    ASSERT_TRUE(player.Tap("II"));
    player.Step(30);
    ASSERT_TRUE(player.Tap("End Game"));
    ASSERT_NE(player.Until("scoreUpdate", 20), nullptr);
    EXPECT_EQ(player.Score()["score"].AsInt(), 0);
    for (int i = 0; i < 12 * 60 && player.Find("SUBMIT").IsNull(); i += 30) {
        player.Step(30);
    }
    ASSERT_FALSE(player.Find("SUBMIT").IsNull());
    EXPECT_EQ(screens->summaryTotal.TryGet()->Text(), "0");
    bool penaltyRow = false;
    for (size_t i = 0; i < screens->summaryNames.size(); ++i) {
        const tivra::Label* name = screens->summaryNames[i].TryGet();
        if (name && name->Owner().ActiveInHierarchy() && name->Text() == "Penalties") {
            penaltyRow = true;
            EXPECT_EQ(screens->summaryValues[i].TryGet()->Text(), "-200");
        }
    }
    EXPECT_TRUE(penaltyRow);
    EXPECT_EQ(hudScore->Text(), "0");
}

TEST_F(PoolLaunch, RecordsWithUnusableValues) {
    {
        // Values that are not numbers keep their defaults; an unknown mode plays 8-ball.
        Value start = Value::MakeObject();
        start["Seed"] = 4;
        start["L"] = "many";
        start["T"] = "";
        Value join = Value::MakeObject();
        join["GM"] = "Snooker";
        player.Launch("pooltivra3prime", join, start);
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(30);
        ASSERT_TRUE(PressPlay(player));
        ReadTheRules(player);
        PoolWorld* world = FindInScenes<PoolWorld>();
        for (int i = 0; world && i < 300 && world->State() != FlowState::Gameplay; ++i) {
            player.Step(6);
        }
        ASSERT_TRUE(world && world->mode);
        EXPECT_STREQ(world->mode->ModeName(), "Pool8SolitaireGameModeSO");
        EXPECT_EQ(world->mode->Lives(), 5);
        EXPECT_EQ(world->startConfig->Time, 300);
    }
    {
        // A time that is not a positive number of seconds plays the default time, as every game does: the game
        // does not end on its first turn.
        Player second;
        second.Boot();
        Value start = Value::MakeObject();
        start["Seed"] = "4";
        start["T"] = "-50";
        Value join = Value::MakeObject();
        join["GM"] = "_NINEBALL";
        second.Launch("pooltivra3prime", join, start);
        ASSERT_NE(second.Until("gameReady", 20), nullptr);
        second.Step(30);
        ASSERT_TRUE(PressPlay(second));
        ReadTheRules(second);
        PoolWorld* world = FindInScenes<PoolWorld>();
        for (int i = 0; world && i < 300 && world->State() != FlowState::Gameplay; ++i) {
            second.Step(6);
        }
        ASSERT_TRUE(world && world->startConfig);
        EXPECT_EQ(world->startConfig->Time, 300);
        second.Step(600);
        EXPECT_TRUE(second.Called("scoreUpdate").empty());
        EXPECT_TRUE(second.Called("containerError").empty());
    }
}

TEST_F(PoolLaunch, TheStoredSoundSettingsReachTheMixerAndThePauseChangesThem) {
    Value start = Value::MakeObject();
    start["Seed"] = 3;
    PoolWorld* world = nullptr;
    {
        // Stored before the launch: music off, effects at a quarter.
        Value join = Value::MakeObject();
        player.Launch("pooltivra3prime", join, start);
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        auto& storage = Tivra3PrimeAPI::Tivra3Prime::Instance()->GetLocalStorage();
        storage.SetInt("MusicEnabled", 0);
        storage.SetFloat("SoundVolume", 0.25f);
        storage.SetFloat("MusicVolume", 0.6f);
        // A vibration switch holding neither 1 nor 0: only 1 is on.
        storage.SetInt("HapticEnabled", 2);
        // The host ends that entry before it loads the next: a load message during an entry ends it.
        player.Send("reset");
        ASSERT_NE(player.Until("resetCompleted", 10), nullptr);
    }
    world = Start("_NINEBALL", start);
    ASSERT_TRUE(world);
    PoolScreens* screens = FindInScenes<PoolScreens>();
    ASSERT_TRUE(screens && screens->effectsAudio);
    tivra::Mixer& mixer = tivra::Audio::GetMixer();
    EXPECT_NEAR(mixer.GroupVolumeDb(mixer.Effects()), 20 * std::log10(0.25f), 1e-3);
    EXPECT_LE(mixer.GroupVolumeDb(mixer.Music()), -79.9f);
    // The game's audio group shows the same.
    EXPECT_TRUE(world->audio.IsMusicMutedValue.Value());
    EXPECT_NEAR(world->audio.SFXVolumeValue.Value(), 0.25, 1e-6);
    EXPECT_FALSE(world->haptics.IsHapticsEnabledValue.Value());
    EXPECT_FALSE(screens->HapticsOn());
    for (int i = 0; i < 60 && !world->ballInHand; ++i) {
        player.Step(6);
    }
    ASSERT_TRUE(player.Tap("II"));
    player.Step(10);
    // The music switch turns it back on at its stored volume; the effects slider dragged to its start mutes them.
    ASSERT_TRUE(screens->musicToggle && !screens->musicToggle->IsOn());
    ASSERT_TRUE(player.Tap("Music"));
    EXPECT_NEAR(mixer.GroupVolumeDb(mixer.Music()), 20 * std::log10(0.6f), 1e-3);
    EXPECT_FALSE(world->audio.IsMusicMutedValue.Value());
    const Value slider = player.Find("Sound volume");
    ASSERT_FALSE(slider.IsNull());
    const Value& r = slider["rect"];
    const float y = float(r[1].AsDouble() + r[3].AsDouble() / 2);
    player.Drag({float(r[0].AsDouble() + r[2].AsDouble() * 0.5), y}, {float(r[0].AsDouble() - 40), y});
    EXPECT_LE(mixer.GroupVolumeDb(mixer.Effects()), -79.9f);
    EXPECT_FALSE(screens->soundToggle->IsOn()) << "the sound switch shows it off";
    auto& storage = Tivra3PrimeAPI::Tivra3Prime::Instance()->GetLocalStorage();
    EXPECT_EQ(storage.GetInt("SoundEnabled", 1), 0);
    EXPECT_EQ(storage.GetInt("MusicEnabled", 0), 1);
}

// A player's first PLAY plays the mode's card in place of the buttons, darkens the screen and only then asks for
// the start record; rules read from the start screen count as seen, and PLAY then goes straight to the game.
TEST_F(PoolLaunch, AFirstStartPlaysTheModeCardBeforeTheGame) {
    Value start = Value::MakeObject();
    start["Seed"] = 5;
    Launch("_NINEBALL", start);
    PoolScreens* screens = FindInScenes<PoolScreens>();
    ASSERT_TRUE(screens);
    auto& storage = Tivra3PrimeAPI::Tivra3Prime::Instance()->GetLocalStorage();
    ASSERT_EQ(storage.GetInt("SeenTutorial", 0), 0);
    ASSERT_TRUE(PressPlay(player));
    player.Step(20);
    EXPECT_TRUE(screens->CardAnimating());
    EXPECT_EQ(storage.GetInt("SeenTutorial", 0), 1);
    EXPECT_TRUE(FindControl(player, "PLAY").IsNull()) << "PLAY gives way to the loading dots";
    EXPECT_TRUE(FindControl(player, "How to play").IsNull());
    EXPECT_TRUE(FindControl(player, "Settings").IsNull());
    EXPECT_TRUE(screens->loadingDots->ActiveSelf());
    EXPECT_FALSE(screens->howToPlay->IsOpen()) << "the first start plays the card, not the rules";
    // Well into the card, the game has not been asked for; the card's balls pop in turn.
    player.Step(60);
    EXPECT_TRUE(player.Called("startGame").empty());
    EXPECT_TRUE(screens->CardAnimating());
    tivra::SceneObject* face = screens->modeCard->Find("Face");
    ASSERT_TRUE(face);
    EXPECT_GT(face->LocalScale().x, 1.05f);
    ASSERT_NE(player.Until("startGame", 5, 1), nullptr);
    EXPECT_FLOAT_EQ(screens->darkOverlay->alpha, 1) << "the start goes on once the screen is dark";
    PoolWorld* world = FindInScenes<PoolWorld>();
    for (int i = 0; world && i < 300 && world->State() != FlowState::Gameplay; ++i) {
        player.Step(6);
    }
    ASSERT_TRUE(world);
    EXPECT_EQ(world->State(), FlowState::Gameplay);

    Player second;
    second.Boot();
    Value join = Value::MakeObject();
    join["GM"] = "Chaos";
    second.Launch("pooltivra3prime", join, start);
    ASSERT_NE(second.Until("gameReady", 20), nullptr);
    second.Step(30);
    auto& seen = Tivra3PrimeAPI::Tivra3Prime::Instance()->GetLocalStorage();
    ASSERT_EQ(seen.GetInt("SeenTutorial", 0), 0);
    ASSERT_TRUE(PressOnMenu(second, "How to play"));
    second.Step(10);
    EXPECT_EQ(seen.GetInt("SeenTutorial", 0), 1) << "rules read from the start screen count as seen";
    const Value close = FindControl(second, "Close");
    ASSERT_FALSE(close.IsNull());
    second.Tap(Player::Centre(close));
    second.Step(20);
    ASSERT_TRUE(PressPlay(second));
    second.Step(2);
    EXPECT_FALSE(FindInScenes<PoolScreens>()->CardAnimating());
    EXPECT_FALSE(second.Called("startGame").empty()) << "a later start asks for the game at once";
}

// The start record's seed reaches the game's generator, which the components leave untouched: each one derives
// its own stream from it. A refused seed keeps the generator the game has; a later one replaces it.
TEST_F(PoolLaunch, TheSeedReachesTheGamesGeneratorAndARefusedSeedKeepsIt) {
    RandomValueSO alone;
    EXPECT_EQ(alone.GetRandom(), nullptr);
    EXPECT_EQ(alone.StreamSeed(), 1u);
    alone.Initialize(7);
    const uint32_t firstOfSeven = Tivra3PrimeAPI::Tivra3PrimeRandom(7).GetNext();
    EXPECT_THROW(alone.Initialize(0), std::invalid_argument);
    ASSERT_NE(alone.GetRandom(), nullptr);
    EXPECT_EQ(alone.GetRandom()->GetNext(), firstOfSeven);
    alone.Initialize(9);
    EXPECT_EQ(alone.GetRandom()->GetSeed(), 9u);
    EXPECT_EQ(alone.GetRandom()->GetNext(), Tivra3PrimeAPI::Tivra3PrimeRandom(9).GetNext());

    Value start = Value::MakeObject();
    start["Seed"] = 3;
    PoolWorld* world = Start("Pool", start);
    ASSERT_TRUE(world);
    player.Step(240);
    ASSERT_NE(world->randomValue.GetRandom(), nullptr);
    EXPECT_EQ(world->randomValue.StreamSeed(), 3u);
    EXPECT_EQ(world->randomValue.GetRandom()->GetNext(), Tivra3PrimeAPI::Tivra3PrimeRandom(3).GetNext())
        << "a component drew from the shared generator instead of its own stream";
}

// The table is drawn in the default felt from its first frame, never white, and takes the entry's cloth once the
// join record is read.
TEST_F(PoolLaunch, TheClothIsFeltFromTheFirstFrameAndThenTheEntrysColour) {
    Value join = Value::MakeObject();
    join["GM"] = "_BONUSPOCKET";
    join["TCC"] = "2";
    player.Launch("pooltivra3prime", join, Value::MakeObject());
    auto same = [](tivra::Color a, tivra::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    int framesWithTable = 0;
    for (int frame = 0; frame < 600 && player.Called("gameReady").empty(); ++frame) {
        player.Step(1);
        const PoolWorld* world = FindInScenes<PoolWorld>();
        if (world && world->cloth && world->cushionCloth) {
            ++framesWithTable;
            const tivra::Color felt = world->cloth->baseColor;
            EXPECT_TRUE(same(felt, ClothColor(0)) || same(felt, ClothColor(2))) << "frame " << frame;
            EXPECT_LT(world->cushionCloth->baseColor.g, felt.g) << "frame " << frame;
        }
    }
    EXPECT_GT(framesWithTable, 0);
    const PoolWorld* world = FindInScenes<PoolWorld>();
    ASSERT_TRUE(world && world->cloth);
    EXPECT_TRUE(same(world->cloth->baseColor, ClothColor(2)));
    EXPECT_TRUE(same(world->cushionCloth->baseColor, CushionClothColor(ClothColor(2))));
}

TEST_F(PoolLaunch, AStartRecordWithoutASeedEndsTheLaunch) {
    Value join = Value::MakeObject();
    Value start = Value::MakeObject();
    start["T"] = "300";
    player.Launch("pooltivra3prime", join, start);
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(30);
    ASSERT_TRUE(PressPlay(player));
    ReadTheRules(player);
    EXPECT_NE(player.Until("containerError", 20), nullptr);
    EXPECT_TRUE(player.Called("scoreUpdate").empty());
}

// A negative life count plays with the default five, so the lives bonus never takes points away; the other
// values stand as sent.
TEST_F(PoolLaunch, ALifeCountBelowNothingPlaysWithTheDefaultLives) {
    Value start = Value::MakeObject();
    start["Seed"] = 3;
    start["L"] = "-3";
    start["P"] = "-300";
    PoolWorld* world = Start("Pool", start);
    ASSERT_TRUE(world && world->mode);
    EXPECT_EQ(world->State(), FlowState::Gameplay);
    EXPECT_EQ(world->mode->Lives(), 5);
    EXPECT_EQ(world->startRecordSO.LivesValue.Value(), 5);
    EXPECT_EQ(int(world->startConfig->Penalty), -300);
    EXPECT_EQ(int(world->startConfig->SinkCueBallOnEightBallPenalty), -500);
}

}  // namespace
}  // namespace Tivra3PrimePool::testing
