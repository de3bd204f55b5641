// What the table's and the rules' events bring out in a launched game: the sounds and vibrations they ask for,
// the hall's ambience, the ball in hand picked up and placed, the input's status, the rings on the cloth, the menu's
// opening, the break's camera flying to each shown pocket and the break's explosive form.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/gfx/display.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "games/common/testing/screen_layout.h"
#include "games/pool/audio/feedback_controller.h"
#include "games/pool/audio/sfx_controller.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/table/render_order.h"
#include "games/pool/tests/launch_fixture.h"
#include "games/pool/ui/camera_controller.h"
#include "games/pool/ui/menu_intro.h"
#include "games/pool/ui/pool_screens.h"
#include "games/pool/ui/table_view.h"

namespace Tivra3PrimePool::testing {
namespace {

using tivra::Value;
using tivra::Vec3;

struct PoolPresentation : PoolLaunchFixture {
    // Every sound asked for on the audio group's channels, in order; those heard from a place with it.
    void Listen(PoolWorld& world) {
        world.audio.Sound2DEvent.Subscribe([this](const std::string& key, float) { sounds.push_back(key); });
        world.audio.CoolableSound2DEvent.Subscribe([this](const std::string& key, float) { sounds.push_back(key); });
        auto placed = [this](const std::string& key, Vec3 at, float, const SoundCallback&) {
            sounds.push_back(key);
            places.push_back(at);
        };
        world.audio.Sound3DEvent.Subscribe(placed);
        world.audio.CoolableSound3DEvent.Subscribe(placed);
        world.haptics.VibrationFeedbackEvent.Subscribe([this](int kind) { vibrations.push_back(kind); });
        world.haptics.CooledVibrationFeedbackEvent.Subscribe([this](int kind) { vibrations.push_back(kind); });
    }
    std::vector<std::string> Take() {
        places.clear();
        return std::exchange(sounds, {});
    }
    // The pooled sources of the effects playing that sound now.
    static int Sounding(const std::string& key) {
        int count = 0;
        for (SoundPoolObject* sound : FindAllInScenes<SoundPoolObject>()) {
            count += sound->Owner().ActiveSelf() && !sound->Killed() && sound->playing == key ? 1 : 0;
        }
        return count;
    }
    // Steps until the cue ball is in hand and the camera has come to rest over the table.
    void UntilTheBallIsInHand(PoolWorld& world) {
        for (int i = 0; i < 200 && !world.ballInHand; ++i) {
            player.Step(6);
        }
        ASSERT_TRUE(world.ballInHand);
        CameraController* cameras = FindInScenes<CameraController>();
        for (int i = 0; cameras && i < 300 && cameras->IsBlending(); ++i) {
            player.Step(1);
        }
    }
    // Where a finger goes to bring the ball in hand to a point of the table: 7% of the screen's height under it,
    // so that the finger hides neither the ball nor its cross.
    std::pair<float, float> FingerFor(Vec3 point) {
        const auto [x, y] = ScreenPoint(*FindInScenes<PoolScreens>()->camera.TryGet(), point);
        return {x, y + 0.07f * float(tivra::Display::Height())};
    }
    std::vector<std::string> sounds;
    std::vector<Vec3> places;
    std::vector<int> vibrations;
};

TEST_F(PoolPresentation, TheFeedbackAnswersTheGroupsEventsAndTheAmbienceLastsTheGame) {
    Value start = Value::MakeObject();
    start["Seed"] = 4;
    PoolWorld* world = Start("_NINEBALL", start);
    ASSERT_TRUE(world);
    FeedbackController* feedback = FindInScenes<FeedbackController>();
    ASSERT_TRUE(feedback && feedback->Active());
    // The hall's two loops play on sources of their own from the game's start.
    EXPECT_EQ(feedback->AmbienceLoops(), 2u);
    EXPECT_EQ(Sounding("hall_ambience"), 1);
    EXPECT_EQ(Sounding("bar_ambience"), 1);
    Listen(*world);

    struct Case {
        const char* what;
        std::function<void()> raise;
        std::vector<std::string> heard;
    };
    BallMovementSystem& table = *world->table.TryGet();
    BallInfo& ball = *table.Ball(3);
    const std::vector<Case> cases{
        {"a strike at half power is hard",
         [&] { world->tableSO.BallShootForceEvent.Raise(Vec3(0), 0.5f); },
         {"cue_strike_hard"}},
        {"a softer strike", [&] { world->tableSO.BallShootForceEvent.Raise(Vec3(0), 0.49f); }, {"cue_strike_soft"}},
        {"a foul", [&] { world->gameParameters.FoulTriggeredEvent.Raise(FoulReason::WrongBallHit); }, {"foul"}},
        {"the winning ball rings alone, bonus or not",
         [&] { world->score.PlayerScoreEvent.Raise({300, 150}, Vec3(0), true, true); },
         {"eight_ball_pocketed"}},
        {"a bonus pocket's score chimes twice",
         [&] { world->score.PlayerScoreEvent.Raise({300, 150}, Vec3(0), false, true); },
         {feedback->sounds.ScoreSound(int(world->score.StreakBonusCounterValue)), "bonus_pocket_score"}},
        {"a penalty plays nothing here",
         [&] { world->score.PlayerScoreEvent.Raise({-200, 0}, Vec3(0), false, true); },
         {}},
        {"nothing scored plays nothing",
         [&] { world->score.PlayerScoreEvent.Raise({0, 0}, Vec3(0), false, true); },
         {}},
        {"an explosion of the break",
         [&] { world->gameParameters.ExplosionBreakEvent.Raise(Vec3(0)); },
         {"break_shot"}},
        {"the cue ball's way back rolls down no tray",
         [&] { world->tableSO.BallDriverEvent.Raise(*table.CueBall(), 0); },
         {}},
    };
    for (const Case& c : cases) {
        c.raise();
        EXPECT_EQ(Take(), c.heard) << c.what;
    }
    // The table's sounds come from where they happen: the strike from the cue ball, a drop from its pocket, a
    // cushion from the ball, a contact from where the balls touch.
    const Vec3 cueAt = table.CueBall()->Owner().Position();
    world->tableSO.BallShootForceEvent.Raise(cueAt, 1);
    world->tableSO.BallInPocketEvent.Raise(ball, 4);
    world->tableSO.BallRailCollisionEvent.Raise(ball, 1);
    world->tableSO.BallCollisionEvent.Raise(ball, *table.CueBall());
    ASSERT_EQ(places.size(), 4u);
    EXPECT_EQ(places[0], cueAt);
    EXPECT_EQ(places[1], TableInfo::PocketCentre(4));
    EXPECT_EQ(places[2], ball.Owner().Position());
    EXPECT_NEAR(glm::length(places[3] - ball.Owner().Position()), ball.Radius(), 1e-4f);
    EXPECT_NEAR(glm::length(places[3] - cueAt), glm::length(cueAt - ball.Owner().Position()) - ball.Radius(), 1e-4f);
    Take();
    // The chaos pocket's move sounds from the pocket the event names.
    PocketInfo* moved = nullptr;
    world->gameParameters.BonusPocketMovedEvent.Add([&](PocketInfo& pocket) { moved = &pocket; });
    world->PocketsMoved(2, 5);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->id, 2);
    EXPECT_EQ(Take(), std::vector<std::string>{"pocket_move"});
    world->PocketsMoved(-1, -1);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    // The clock's warnings rise and stay at the third.
    for (int i = 0; i < 4; ++i) {
        world->timer.TimeWarningEvent.Raise("warning");
    }
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"clock_warning_1", "clock_warning_2", "clock_warning_3", "clock_warning_3"}));
    // A ball rolls down the tray until it comes to rest behind the others, and clacks there.
    world->tableSO.BallDriverEvent.Raise(ball, 1);
    EXPECT_TRUE(feedback->TrayRolling(3));
    EXPECT_EQ(Sounding("tray_roll"), 1);
    world->tableSO.BallsInPipeEvent.Raise({3});
    EXPECT_FALSE(feedback->TrayRolling(3));
    EXPECT_EQ(Sounding("tray_roll"), 0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"tray_roll", "tray_clack"}));
    // Contacts go out on the cooled channels: a burst plays once.
    vibrations.clear();
    player.Step(10);
    world->tableSO.BallCollisionEvent.Raise(ball, *table.CueBall());
    world->tableSO.BallCollisionEvent.Raise(ball, *table.CueBall());
    EXPECT_EQ(Take().size(), 1u);
    EXPECT_EQ(vibrations.size(), 1u);

    // The game's end kills the ambience and any roll still going, and stops the feedback.
    world->tableSO.BallDriverEvent.Raise(*table.Ball(5), 2);
    ASSERT_TRUE(feedback->TrayRolling(5));
    world->input.PlayerWantsToAbortEvent.Raise();
    player.Step(2);
    EXPECT_FALSE(feedback->Active());
    EXPECT_EQ(feedback->AmbienceLoops(), 0u);
    EXPECT_EQ(Sounding("hall_ambience"), 0);
    EXPECT_EQ(Sounding("bar_ambience"), 0);
    EXPECT_EQ(Sounding("tray_roll"), 0);
    world->tableSO.BallShootForceEvent.Raise(Vec3(0), 1);
    EXPECT_TRUE(std::find(sounds.begin(), sounds.end(), "cue_strike_hard") == sounds.end());
}

// The ball in hand's PLACE goes while the game is paused and comes back on Resume, the ball still in hand; it
// stands under the pause panel no longer, and ending the game from the pause leaves it away.
TEST_F(PoolPresentation, ThePauseTakesPlaceAwayAndResumeBringsItBack) {
    Value start = Value::MakeObject();
    start["Seed"] = 2;
    ASSERT_NO_FATAL_FAILURE(Launch("Pool", start));
    PoolWorld* world = Play();
    ASSERT_TRUE(world);
    for (int i = 0; i < 200 && !world->ballInHand; ++i) {
        player.Step(6);  // through the break
    }
    ASSERT_TRUE(world->ballInHand);
    player.Step(30);
    ASSERT_FALSE(player.Find("PLACE").IsNull());
    ASSERT_TRUE(player.Tap("II"));
    player.Step(60);
    EXPECT_TRUE(player.Find("PLACE").IsNull()) << "PLACE under the pause panel";
    ASSERT_TRUE(player.Tap("Resume"));
    player.Step(60);
    EXPECT_FALSE(world->IsPaused());
    EXPECT_FALSE(player.Find("PLACE").IsNull()) << "the ball is still in hand";
    ASSERT_TRUE(player.Tap("II"));
    player.Step(60);
    ASSERT_TRUE(player.Tap("End Game"));
    player.Step(60);
    EXPECT_TRUE(player.Find("PLACE").IsNull());
}

// A handle reaches its own sound only: once the sound is over and its source plays another, killing or turning
// down the old handle leaves the new sound alone. A delayed one-shot and a sound the game does not have hand back
// an empty handle, and the callback still hears it.
TEST_F(PoolPresentation, ASoundsHandleGoesStaleWhenItsSourcePlaysAnother) {
    Value start = Value::MakeObject();
    start["Seed"] = 2;
    ASSERT_NO_FATAL_FAILURE(Launch("Pool", start));
    PoolWorld* world = FindInScenes<PoolWorld>();
    ASSERT_TRUE(world);
    auto take = [](SoundHandle& into) { return [&into](const SoundHandle& h) { into = h; }; };
    SoundHandle first;
    world->audio.Sound3DEvent.Raise("pocket", Vec3(0.5f, 0, 1), 0.0f, take(first));
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(first.Get()->playing, "pocket");
    for (int i = 0; i < 600 && first.IsValid(); ++i) {
        player.Step(1);
    }
    ASSERT_FALSE(first.IsValid()) << "a one-shot that played out frees its source";
    // Loops until one takes the first sound's source again.
    std::vector<SoundHandle> loops;
    for (int i = 0; i < 30 && (loops.empty() || !(loops.back().object == first.object)); ++i) {
        loops.emplace_back();
        world->audio.Sound3DLoopingEvent.Raise("hall_ambience", Vec3(0), take(loops.back()));
    }
    ASSERT_TRUE(loops.back().object == first.object);
    first.Kill();
    first.SetVolume(0);
    player.Step(2);
    EXPECT_TRUE(loops.back().IsValid());
    EXPECT_GT(loops.back().Get()->source.TryGet()->Volume(), 0.0f);
    for (const SoundHandle& loop : loops) {
        loop.Kill();
    }
    player.Step(2);
    EXPECT_EQ(Sounding("hall_ambience"), 0);

    bool heard = false;
    SoundHandle delayed{tivra::Ref<SoundPoolObject>(), 7};
    world->audio.Sound3DEvent.Raise("pocket", Vec3(0), 0.5f, [&](const SoundHandle& h) {
        heard = true;
        delayed = h;
    });
    EXPECT_TRUE(heard);
    EXPECT_FALSE(delayed.object.TryGet());
    heard = false;
    SoundHandle missing;
    world->audio.Sound2DLoopingEvent.Raise("no_such_sound", [&](const SoundHandle& h) {
        heard = true;
        missing = h;
    });
    EXPECT_TRUE(heard);
    EXPECT_FALSE(missing.IsValid());
}

// The break's view comes in from black, its blackout runs on the game's clock, and a pause clears it.
TEST_F(PoolPresentation, TheBreaksBlackoutFadesInOnTheGamesClockAndThePauseClearsIt) {
    Value start = Value::MakeObject();
    start["Seed"] = 2;
    PoolWorld* world = Start("Pool", start);
    PoolScreens* screens = FindInScenes<PoolScreens>();
    ASSERT_TRUE(world && screens && screens->blackout.TryGet());
    tivra::Image& black = *screens->blackout.TryGet();
    // The break has just begun: dark, and clear again 0.3 s on.
    EXPECT_GT(black.color.a, 0.5f);
    player.Step(24);
    EXPECT_LT(black.color.a, 0.01f);
    // The blackout before the pocketed balls are shown; leaving the app then pauses the game and clears it.
    for (int i = 0; i < 300 && black.color.a < 0.5f; ++i) {
        player.Step(1);
    }
    ASSERT_GT(black.color.a, 0.5f);
    player.Session().Background(3);
    player.Step(2);
    ASSERT_TRUE(world->IsPaused());
    EXPECT_EQ(black.color.a, 0);
    player.Step(30);
    EXPECT_EQ(black.color.a, 0);
}

// After the 8-ball's break the camera flies down to the table with the cue ball behind or below the screen at
// first: the button over the ball shows only once the ball is in sight, and never over PLACE, where it took the
// press meant to place the ball (seed 6 brought it up across PLACE's left half).
TEST_F(PoolPresentation, PlaceTakesItsPressWhileTheCameraSettlesAfterTheBreak) {
    Value start = Value::MakeObject();
    start["Seed"] = 6;
    PoolWorld* world = Start("Pool", start);
    ASSERT_TRUE(world);
    for (int i = 0; i < 900 && player.Find("PLACE").IsNull(); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(world->ballInHand);
    const auto rect = [](const Value& node) {
        const Value& r = node["rect"];
        return tivra::RectF{float(r[0].AsDouble()), float(r[1].AsDouble()), float(r[2].AsDouble()),
                            float(r[3].AsDouble())};
    };
    const tivra::RectF place = rect(player.Find("PLACE"));
    // A press on PLACE where the button stands over it, or on the part of PLACE it once covered.
    std::pair<float, float> press{place.x + 40, place.y + 30};
    for (int frame = 0; frame < 40; ++frame) {
        player.Step(1);
        const Value pick = player.Find("PICK UP");
        if (pick.IsNull()) {
            continue;
        }
        const tivra::RectF p = rect(pick);
        const float x0 = std::max(p.x, place.x), x1 = std::min(p.XMax(), place.XMax());
        const float y0 = std::max(p.y, place.y), y1 = std::min(p.YMax(), place.YMax());
        EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.XMax() <= 540 && p.YMax() <= 1170) << "cut off at frame " << frame;
        if (x0 < x1 && y0 < y1) {
            ADD_FAILURE() << "the button stands over PLACE at frame " << frame;
            press = {(x0 + x1) / 2, (y0 + y1) / 2};
            break;
        }
    }
    player.Tap(press);
    EXPECT_FALSE(world->ballInHand) << "the press went to the button over the ball";
    EXPECT_TRUE(world->cueVisible);
}

// The button over the ball in hand stays whole on a short or a wide screen while the camera swings down the table,
// off the heads-up panel and off the banner's words ("Place the ball!").
TEST_F(PoolPresentation, ThePickUpButtonStaysWholeOnAShortScreenAndOffTheHeadsUpPanel) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{720, 960}, std::pair{1170, 540}}) {
        // An 8-ball break: the camera swings down the table while the ball in hand's button follows the ball.
        Value start = Value::MakeObject();
        start["Seed"] = 7;
        start["T"] = "300";
        Launch("Pool", start);
        player.Session().Resize(width, height);
        PoolWorld* world = Play();
        ASSERT_TRUE(world);
        int seen = 0, messages = 0;
        for (int frame = 0; frame < 900; frame += 6) {
            player.Step(6);
            if (player.Find("PICK UP").IsNull()) {
                continue;
            }
            seen += 1;
            std::vector<Tivra3PrimeCommon::Testing::ShownRect> shown =
                Tivra3PrimeCommon::Testing::ShownRects(player, {"PICK UP"});
            for (const Value& node : player.Nodes()) {
                const std::string path = node["path"].StringOr("");
                if ((path.rfind("Canvas/Hud/Top/", 0) == 0 || path.rfind("Canvas/Hud/Message/", 0) == 0) &&
                    node.Has("text")) {
                    messages += path.rfind("Canvas/Hud/Message/", 0) == 0;
                    const Value& r = node["rect"];
                    shown.push_back({node["text"].AsString(), float(r[0].AsDouble()), float(r[1].AsDouble()),
                                     float(r[2].AsDouble()), float(r[3].AsDouble())});
                }
            }
            Tivra3PrimeCommon::Testing::ExpectWholeAndApart(shown, width, height);
        }
        EXPECT_GT(seen, 10) << width << "x" << height;
        EXPECT_GT(messages, 3) << width << "x" << height;
        player.Send("reset");
        ASSERT_NE(player.Until("resetCompleted", 10), nullptr);
        player.ClearCalls();
    }
}

// Chaos: the labels over the marked pockets keep below the shot's lines and the quick-shot meter, where a pocket at
// the top of the table would put them under them (seed 11 marks a top pocket first).
TEST_F(PoolPresentation, ThePocketLabelsKeepOffTheShotsLines) {
    Value start = Value::MakeObject();
    start["Seed"] = 11;
    start["T"] = "600";
    PoolWorld* world = Start("_BONUSPOCKET", start);
    ASSERT_TRUE(world);
    PoolScreens* screens = FindInScenes<PoolScreens>();
    ASSERT_TRUE(screens);
    for (int i = 0; i < 200 && !(world->CanShoot() && world->cueVisible); ++i) {
        player.Step(6);
    }
    GameNotification line;
    line.notificationType = NotificationType::LoseLife;
    line.message = "No Rail hit after contact!";
    line.points = -200;
    screens->Notify(line);
    int labels = 0, near = 0;
    for (int frame = 0; frame < 180; frame += 6) {
        player.Step(6);
        std::vector<Tivra3PrimeCommon::Testing::ShownRect> shown;
        float lineFoot = -1;
        for (const Value& node : player.Nodes()) {
            const std::string path = node["path"].StringOr("");
            const bool label = path.rfind("Canvas/PocketLabels/", 0) == 0;
            const bool notice = path.rfind("Canvas/Hud/Notifications/", 0) == 0 ||
                                node["text"].StringOr("").rfind("QUICK SHOT", 0) == 0;
            if (!node.Has("text") || !(label || notice)) {
                continue;
            }
            const Value& r = node["rect"];
            shown.push_back({node["text"].AsString(), float(r[0].AsDouble()), float(r[1].AsDouble()),
                             float(r[2].AsDouble()), float(r[3].AsDouble())});
            if (notice) {
                lineFoot = std::max(lineFoot, float(r[1].AsDouble() + r[3].AsDouble()));
            } else {
                labels += 1;
            }
        }
        Tivra3PrimeCommon::Testing::ExpectWholeAndApart(shown, 540, 1170);
        for (const auto& r : shown) {
            near += r.what.find("!") != std::string::npos && lineFoot > 0 && r.y > lineFoot && r.y < lineFoot + 60;
        }
    }
    EXPECT_GT(labels, 10);
    EXPECT_GT(near, 0) << "no label stood just under the lines: the case was not met";
}

// Chaos on a 3:4 screen with both marked pockets at the foot of the table (seed 5): their labels stand above the
// caption there ("Tap to fine tune"), where they covered it.
TEST_F(PoolPresentation, ThePocketLabelsKeepOffTheCaptionAtTheTablesFoot) {
    Value start = Value::MakeObject();
    start["Seed"] = 5;
    ASSERT_NO_FATAL_FAILURE(Launch("_BONUSPOCKET", start));
    player.Session().Resize(810, 1080);
    PoolWorld* world = Play();
    ASSERT_TRUE(world);
    for (int i = 0; i < 200 && !(world->CanShoot() && world->cueVisible); ++i) {
        player.Step(6);
    }
    CameraController* cameras = FindInScenes<CameraController>();
    for (int i = 0; cameras && i < 300 && cameras->IsBlending(); ++i) {
        player.Step(1);
    }
    int seen = 0;
    for (int frame = 0; frame < 60; frame += 6) {
        player.Step(6);
        std::vector<Tivra3PrimeCommon::Testing::ShownRect> shown =
            Tivra3PrimeCommon::Testing::ShownRects(player, {PoolScreens::kCameraStateText2D});
        for (const Value& node : player.Nodes()) {
            if (node["path"].StringOr("").rfind("Canvas/PocketLabels/", 0) == 0 && node.Has("text")) {
                const Value& r = node["rect"];
                shown.push_back({node["text"].AsString(), float(r[0].AsDouble()), float(r[1].AsDouble()),
                                 float(r[2].AsDouble()), float(r[3].AsDouble())});
                seen += 1;
            }
        }
        Tivra3PrimeCommon::Testing::ExpectWholeAndApart(shown, 810, 1080);
    }
    EXPECT_GT(seen, 10);
}

// The input log of a drag of the ball in hand: its start and its lift once each, and of its moves one in each
// window of three seconds after the start, never in the first; the points in whole pixels.
TEST_F(PoolPresentation, TheInputLogHearsADragsStartItsMovesOnceAWindowAndItsLift) {
    Value start = Value::MakeObject();
    start["Seed"] = 3;
    PoolWorld* world = Start("_NINEBALL", start);
    ASSERT_TRUE(world);
    ASSERT_NO_FATAL_FAILURE(UntilTheBallIsInHand(*world));
    ASSERT_TRUE(player.Tap("PICK UP"));
    std::vector<std::string> reports;
    bool wholePixels = true;
    world->telemetry.sink = [&](const std::string& action, const std::string& x, const std::string& y,
                                const std::string& key, const std::string& value) {
        reports.push_back(action + " " + key + value);
        wholePixels = wholePixels && x.find('.') == std::string::npos && y.find('.') == std::string::npos;
    };
    // Seven seconds of a slow drag: moves in the windows from 3 s and from 6 s are reported.
    player.Drag(FingerFor({0.2f, TableInfo::kBallRadius, -0.7f}), FingerFor({-0.2f, TableInfo::kBallRadius, -0.5f}),
                7 * 60);
    EXPECT_EQ(reports, (std::vector<std::string>{"dragStart ", "dragUpdate ballInHand", "dragUpdate ballInHand",
                                                 "dragEnd ballInHand"}));
    EXPECT_TRUE(wholePixels);
}

TEST_F(PoolPresentation, TheBallInHandIsPickedUpByATouchAndPutDownByPlace) {
    Value start = Value::MakeObject();
    start["Seed"] = 3;
    PoolWorld* world = Start("_NINEBALL", start);
    ASSERT_TRUE(world);
    ASSERT_NO_FATAL_FAILURE(UntilTheBallIsInHand(*world));
    int pickUps = 0, confirms = 0;
    world->tableSO.PlayerWantsToPickUpCueBallEvent.Add([&] { ++pickUps; });
    world->tableSO.ConfirmBallPlacementEvent.Add([&] { ++confirms; });
    const tivra::Camera& camera = *FindInScenes<PoolScreens>()->camera.TryGet();
    const Vec3 target{0.15f, TableInfo::kBallRadius, -0.6f};
    EXPECT_FALSE(world->tableSO.IsBallDraggedValue.Value());
    // The pick-up button floats just over the cue ball; it picks the ball up, and goes while the ball is held.
    const Value pick = player.Find("PICK UP");
    ASSERT_FALSE(pick.IsNull());
    const auto [cueX, cueY] = ScreenPoint(camera, world->BallPosition(0));
    const auto [pickX, pickY] = Tivra3PrimeAPI::Testing::Player::Centre(pick);
    EXPECT_NEAR(pickX, cueX, 4);
    EXPECT_LT(pickY, cueY);
    EXPECT_GT(pickY, cueY - 120);
    // Before the 9-ball break the first ball in hand's card names the line the ball stays behind.
    EXPECT_FALSE(player.Find(PoolScreens::kExplainBehindTheLine).IsNull());
    EXPECT_FALSE(player.Find(PoolScreens::kPlaceHintBehindTheLine).IsNull()) << "the hint under the table says so too";
    EXPECT_TRUE(player.Find(PoolScreens::kPlaceHintAnywhere).IsNull());
    // Reading it costs no play time: the clock waited while the rack stood alone before the ball was offered,
    // and waits while the card covers the table.
    EXPECT_LT(world->clock.GetGameDuration(), 0.2);
    const double whileReading = world->clock.GetGameTimeLeft();
    player.Step(120);
    EXPECT_EQ(world->clock.GetGameTimeLeft(), whileReading);
    EXPECT_FALSE(player.Find(PoolScreens::kExplainBehindTheLine).IsNull());
    TableView* view = FindInScenes<TableView>();
    ASSERT_TRUE(view && view->placementCross.TryGet() && view->moveArea.TryGet());
    EXPECT_TRUE(view->moveArea.TryGet()->ActiveSelf()) << "the line they name is drawn";
    ASSERT_TRUE(player.Tap("PICK UP"));
    EXPECT_EQ(pickUps, 1);
    player.Step(2);
    EXPECT_TRUE(player.Find(PoolScreens::kExplainBehindTheLine).IsNull()) << "a touch anywhere puts the card away";
    EXPECT_LT(world->clock.GetGameTimeLeft(), whileReading) << "and the clock runs again";
    EXPECT_TRUE(player.Find("PICK UP").IsNull());
    // The ball goes 7% of the screen's height above the finger, where the finger hides it not.
    player.Tap(FingerFor(target));
    EXPECT_EQ(pickUps, 1);
    EXPECT_TRUE(world->tableSO.IsBallDraggedValue.Value());
    EXPECT_NEAR(world->BallPosition(0).x, target.x, 0.01f);
    EXPECT_NEAR(world->BallPosition(0).z, target.z, 0.01f);
    // While it is placed the ball gives way to the cross on its spot, and before the break the part of the cloth
    // it may go on glows.
    player.Step(12);
    EXPECT_TRUE(view->placementCross.TryGet()->ActiveSelf());
    EXPECT_NEAR(view->placementCross.TryGet()->Position().x, world->BallPosition(0).x, 1e-4f);
    EXPECT_TRUE(view->moveArea.TryGet()->ActiveSelf());
    BallInfo* cueBall = world->table.TryGet()->CueBall();
    EXPECT_FALSE(cueBall->GetComponent<tivra::MeshRenderer>()->Enabled());
    // It turns slowly.
    const tivra::Quat turned = view->placementCross.TryGet()->LocalRotation();
    player.Step(2);
    EXPECT_NE(view->placementCross.TryGet()->LocalRotation(), turned);
    // A second touch moves the ball on without picking it up again.
    player.Tap(FingerFor(target - Vec3(0.3f, 0, 0)));
    EXPECT_EQ(pickUps, 1);
    EXPECT_NEAR(world->BallPosition(0).x, target.x - 0.3f, 0.01f);
    // A slow drag that jerks aside in the last moments before the finger lifts leaves the ball where the slow drag
    // ended: the jerk is taken back.
    {
        const Vec3 from = target - Vec3(0.3f, 0, 0);
        const Vec3 slowEnd = target - Vec3(0.2f, 0, 0);
        const Vec3 jerk = slowEnd + Vec3(0, 0, 0.25f);
        auto& session = player.Session();
        auto touch = [&](const char* kind, Vec3 at) {
            const auto [x, y] = FingerFor(at);
            session.Touch(kind, x, y);
            player.Step(1);
        };
        touch("down", from);
        for (int i = 1; i <= 20; ++i) {
            touch("move", from + (slowEnd - from) * (float(i) / 20));
        }
        touch("move", slowEnd + (jerk - slowEnd) * 0.5f);
        touch("move", jerk);
        touch("up", jerk);
        player.Step(2);
        EXPECT_NEAR(world->BallPosition(0).x, slowEnd.x, 0.02f);
        EXPECT_NEAR(world->BallPosition(0).z, slowEnd.z, 0.02f);
        EXPECT_TRUE(world->tableSO.IsBallDraggedValue.Value());
    }
    ASSERT_TRUE(player.Tap("PLACE"));
    player.Step(12);
    EXPECT_FALSE(view->placementCross.TryGet()->ActiveSelf());
    EXPECT_FALSE(view->moveArea.TryGet()->ActiveSelf());
    EXPECT_TRUE(cueBall->GetComponent<tivra::MeshRenderer>()->Enabled()) << "placed, the ball shows again";
    EXPECT_EQ(confirms, 1);
    EXPECT_FALSE(world->ballInHand);
    EXPECT_FALSE(world->tableSO.IsBallDraggedValue.Value());
    // Placed, the ball stays put: a touch now aims the cue.
    player.Step(90);
    const Vec3 placed = world->BallPosition(0);
    player.Tap(ScreenPoint(camera, {-0.3f, TableInfo::kBallRadius, 0.6f}));
    player.Step(10);  // the cue turns to the tap
    EXPECT_EQ(world->BallPosition(0), placed);
    EXPECT_NEAR(world->CueRotation(), RotationTowards(placed, {-0.3f, TableInfo::kBallRadius, 0.6f}), 0.5f);
    EXPECT_TRUE(player.Find("PICK UP").IsNull());
    // The camera button takes a press only while the cue aims at a ball.
    world->SetAim(180);
    player.Step(1);
    ASSERT_NE(world->CurrentAim().kind, AimCollision::Kind::Ball);
    EXPECT_TRUE(FindControl(player, "3D").IsNull());
    world->AimAt(world->BallPosition(world->ObjectBallsOnTable().front()));
    player.Step(1);
    ASSERT_EQ(world->CurrentAim().kind, AimCollision::Kind::Ball);
    EXPECT_FALSE(FindControl(player, "3D").IsNull());

    // The stick's pull says so in the input's status, and the release gives it back.
    std::vector<InputStatus> statuses;
    world->input.InputStatusValue.OnValueChanged.Add([&](InputStatus s) { statuses.push_back(s); });
    const Value stick = player.Find("Power stick");
    ASSERT_FALSE(stick.IsNull());
    const auto [x, y] = Tivra3PrimeAPI::Testing::Player::Centre(stick);
    const float top = float(stick["rect"][1].AsDouble());
    player.Drag({x, top + 20}, {x, top + 200}, 6);
    EXPECT_EQ(statuses, (std::vector<InputStatus>{InputStatus::CuePower, InputStatus::Idle}));
}

// Only a finger over the cloth moves the ball in hand: one over the cushion, the rail or beside the table (where
// the power stick stands) leaves it where it is, so that it never ends in a pocket's mouth.
TEST_F(PoolPresentation, TheBallInHandStaysPutForAFingerOffTheCloth) {
    Value start = Value::MakeObject();
    start["Seed"] = 3;
    PoolWorld* world = Start("_NINEBALL", start);
    ASSERT_TRUE(world);
    ASSERT_NO_FATAL_FAILURE(UntilTheBallIsInHand(*world));
    ASSERT_TRUE(player.Tap("PICK UP"));
    player.Step(2);
    const Vec3 placed{0.1f, TableInfo::kBallRadius, -0.7f};
    player.Tap(FingerFor(placed));
    ASSERT_NEAR(world->BallPosition(0).x, placed.x, 0.01f);
    const float r = TableInfo::kBallRadius;
    const float side = TableInfo::kHalfWidth, head = TableInfo::kHalfLength;
    struct Case {
        const char* where;
        Vec3 from, to;
    };
    for (const Case& c : {
             Case{"on the side cushion", {side + 0.02f, r, -0.7f}, {side + 0.03f, r, -0.6f}},
             Case{"on the side rail", {side + 0.1f, r, -0.7f}, {side + 0.1f, r, -0.05f}},
             Case{"beside the table", {side + 0.3f, r, -0.9f}, {side + 0.3f, r, 0.0f}},
             Case{"on the foot rail", {0.1f, r, head + 0.08f}, {-0.1f, r, head + 0.08f}},
             Case{"left of the table", {-side - 0.25f, r, 0.3f}, {-side - 0.25f, r, 0.6f}},
         }) {
        player.Drag(FingerFor(c.from), FingerFor(c.to), 12);
        EXPECT_NEAR(world->BallPosition(0).x, placed.x, 1e-3f) << c.where;
        EXPECT_NEAR(world->BallPosition(0).z, placed.z, 1e-3f) << c.where;
        ASSERT_TRUE(world->ballInHand) << c.where;
    }
    // The cloth still moves it, to the nearest point of the area for a point in front of the line.
    player.Tap(FingerFor({-0.2f, r, -0.4f}));
    EXPECT_NEAR(world->BallPosition(0).x, -0.2f, 0.01f);
    EXPECT_NEAR(world->BallPosition(0).z, TableInfo::HeadSpot().z, 0.01f);
    EXPECT_TRUE(player.Tap("PLACE"));
    player.Step(30);
    EXPECT_FALSE(world->ballInHand);
}

// The aim is worked out once a frame for everything that shows it, yet a turn of the cue or a ball moved within
// the frame is seen at once.
TEST_F(PoolPresentation, TheSharedAimFollowsTheCueAndTheBallsWithinAFrame) {
    Value start = Value::MakeObject();
    start["Seed"] = 3;
    PoolWorld* world = Start("_NINEBALL", start);
    ASSERT_TRUE(world);
    BallMovementSystem* t = world->table.TryGet();
    ASSERT_TRUE(t);
    world->SetAim(RotationTowards(world->BallPosition(0), world->BallPosition(1)));
    const AimCollision atApex = world->CurrentAim();
    EXPECT_EQ(atApex.kind, AimCollision::Kind::Ball);
    EXPECT_EQ(world->CurrentAim().HitPosition, atApex.HitPosition);
    // Turned away from the rack: a cushion.
    world->SetAim(RotationTowards(world->BallPosition(0), world->BallPosition(1)) + 180);
    EXPECT_NE(world->CurrentAim().kind, AimCollision::Kind::Ball);
    // Back at the apex, with the apex moved aside: no longer in the line.
    world->SetAim(RotationTowards(world->BallPosition(0), world->BallPosition(1)));
    EXPECT_EQ(world->CurrentAim().TargetBall, atApex.TargetBall);
    t->PlaceBall(*t->Ball(atApex.TargetBall), world->BallPosition(atApex.TargetBall) + Vec3(0.3f, 0, 0));
    EXPECT_NE(world->CurrentAim().TargetBall, atApex.TargetBall);
}

TEST_F(PoolPresentation, TheRingsOnTheClothAreSpritesDrawnWithTheAimingGuides) {
    Value start = Value::MakeObject();
    start["Seed"] = 3;
    PoolWorld* world = Start("_NINEBALL", start);
    ASSERT_TRUE(world);
    TableView* view = FindInScenes<TableView>();
    ASSERT_TRUE(view && view->handRing.TryGet());
    for (int i = 0; i < 200 && !world->ballInHand; ++i) {
        player.Step(6);
    }
    ASSERT_TRUE(world->ballInHand);
    player.Step(2);
    std::vector<tivra::SceneObject*> rings{view->handRing.TryGet()};
    for (const auto& ring : view->targetRings) {
        rings.push_back(ring.TryGet());
    }
    for (tivra::SceneObject* ring : rings) {
        ASSERT_TRUE(ring);
        const auto* sprite = ring->GetComponent<tivra::SpriteRenderer>();
        ASSERT_TRUE(sprite && sprite->sprite && sprite->material) << ring->Name();
        EXPECT_TRUE(ring->GetComponent<SpriteMaterialRenderOrderOverride>());
        EXPECT_TRUE(ring->GetComponent<SpriteOrderOverrideTool>());
        // Flat on the cloth: the sprite's face looks up.
        EXPECT_GT(std::abs((ring->Rotation() * Vec3(0, 0, 1)).y), 0.99f) << ring->Name();
    }
    // Each ring that has been shown drew in the aiming guides' queue, with its own material.
    tivra::SceneObject* hand = view->handRing.TryGet();
    EXPECT_TRUE(hand->ActiveInHierarchy());
    EXPECT_EQ(hand->GetComponent<tivra::SpriteRenderer>()->material->renderQueue, kAimGuideQueue);
    EXPECT_EQ(hand->GetComponent<tivra::SpriteRenderer>()->material->blend, tivra::BlendMode::Additive);
    ASSERT_TRUE(player.Tap("PLACE"));
    player.Step(30);
    // In 9-ball the lowest ball is the one to aim at: the first ring lies under ball 1.
    tivra::SceneObject* first = view->targetRings.front().TryGet();
    ASSERT_TRUE(first->ActiveInHierarchy());
    const Vec3 one = world->BallPosition(1);
    EXPECT_NEAR(first->Position().x, one.x, 1e-4f);
    EXPECT_NEAR(first->Position().z, one.z, 1e-4f);
    EXPECT_EQ(first->GetComponent<tivra::SpriteRenderer>()->material->renderQueue, kAimGuideQueue);
    EXPECT_NE(first->GetComponent<tivra::SpriteRenderer>()->material,
              view->targetRings[1].TryGet()->GetComponent<tivra::SpriteRenderer>()->material);
    EXPECT_FALSE(hand->ActiveInHierarchy());
}

// The ring under the ball to aim at fades in over a tenth of a second and pulses; while the aim rests on that ball
// it fades out and holds still, and it comes back when the aim leaves; as the balls roll every ring fades and goes.
TEST_F(PoolPresentation, TheRingUnderTheBallToAimAtFadesWhereTheAimRestsAndAsTheBallsRoll) {
    Value start = Value::MakeObject();
    start["Seed"] = 3;
    PoolWorld* world = Start("_NINEBALL", start);
    ASSERT_TRUE(world && world->ballInHand);
    TableView* view = FindInScenes<TableView>();
    ASSERT_TRUE(view && !view->targetRings.empty());
    ASSERT_TRUE(player.Tap("PLACE"));
    player.Step(10);
    ASSERT_TRUE(world->CanShoot());
    tivra::SceneObject* ring = view->targetRings.front().TryGet();
    ASSERT_TRUE(ring && ring->ActiveInHierarchy());
    const auto alpha = [&] { return ring->GetComponent<tivra::SpriteRenderer>()->color.a; };
    const Vec3 cue = world->BallPosition(0), one = world->BallPosition(1);
    // On ball 1: the ring has faded out.
    world->SetAim(RotationTowards(cue, one));
    player.Step(12);
    ASSERT_EQ(world->CurrentAim().TargetBall, 1);
    EXPECT_LT(alpha(), 0.01f);
    const float heldScale = ring->LocalScale().x;
    player.Step(20);
    EXPECT_FLOAT_EQ(ring->LocalScale().x, heldScale);
    // Away from every ball: it fades in over a tenth of a second, then pulses.
    world->SetAim(RotationTowards(cue, one) + 180);
    player.Step(1);
    ASSERT_NE(world->CurrentAim().TargetBall, 1);
    const float early = alpha();
    EXPECT_GT(early, 0.0f);
    player.Step(12);
    EXPECT_GT(alpha(), early);
    const float full = alpha();
    EXPECT_GT(full, 0.5f);
    float smallest = 10, largest = 0;
    for (int i = 0; i < 90; ++i) {
        player.Step(1);
        smallest = std::min(smallest, ring->LocalScale().x);
        largest = std::max(largest, ring->LocalScale().x);
    }
    EXPECT_GT(largest - smallest, 0.05f);
    EXPECT_FLOAT_EQ(alpha(), full);
    // A shot: the ring fades and goes while the balls roll.
    world->SetAim(RotationTowards(cue, one));
    PlayShotByTouches(player, *world, {glm::normalize(one - cue), 0.9f, false});
    for (int i = 0; i < 60 && !world->table.TryGet()->BallsInMove(); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(world->table.TryGet()->BallsInMove());
    player.Step(12);
    EXPECT_FALSE(ring->ActiveInHierarchy());
}

TEST_F(PoolPresentation, TheMenuOpensWithItsCuesAndAPressCutsItShort) {
    Value start = Value::MakeObject();
    start["Seed"] = 2;
    ASSERT_NO_FATAL_FAILURE(Launch("Pool", start));
    PoolWorld* world = FindInScenes<PoolWorld>();
    MenuIntro* intro = FindInScenes<MenuIntro>();
    ASSERT_TRUE(world && intro);
    Listen(*world);
    intro->Play();
    EXPECT_TRUE(intro->Running());
    // The neon hums on a flat loop of its own while the logo swells in.
    player.Step(30);
    EXPECT_TRUE(intro->Humming());
    EXPECT_EQ(Sounding("neon_hum"), 1);
    player.Step(210);
    EXPECT_FALSE(intro->Running());
    EXPECT_EQ(Take(), (std::vector<std::string>{"intro_logo", "neon_flicker_on", "neon_flicker_off", "neon_flicker_on",
                                                "whoosh_small", "menu_button_appear", "whoosh_heavy", "menu_open"}));
    EXPECT_FALSE(intro->Humming());
    EXPECT_EQ(Sounding("neon_hum"), 0);
    // A press beside the buttons or on PLAY itself only cuts it short, with the menu's sound alone; PLAY then
    // starts the game.
    for (const bool onPlay : {false, true}) {
        intro->Play();
        player.Step(2);
        ASSERT_TRUE(intro->Running());
        if (onPlay) {
            ASSERT_TRUE(player.Tap("PLAY"));
        } else {
            player.Tap(std::pair(0.5f * float(tivra::Display::Width()), 0.02f * float(tivra::Display::Height())));
        }
        EXPECT_FALSE(intro->Running());
        EXPECT_EQ(Take(), (std::vector<std::string>{"menu_open"})) << "the press went through, on PLAY: " << onPlay;
        EXPECT_EQ(world->State(), FlowState::Menu);
    }
    ASSERT_TRUE(player.Tap("PLAY"));
    const std::vector<std::string> heard = Take();
    EXPECT_TRUE(std::find(heard.begin(), heard.end(), "start") != heard.end());
}

// The start screen's card shows the mode's balls, and another mode's card replaces it.
TEST_F(PoolPresentation, TheStartScreensCardShowsTheModesBalls) {
    Value start = Value::MakeObject();
    start["Seed"] = 2;
    ASSERT_NO_FATAL_FAILURE(Launch("_NINEBALL", start));
    PoolScreens* screens = FindInScenes<PoolScreens>();
    ASSERT_TRUE(screens);
    player.Step(300);
    EXPECT_FALSE(player.Find("LOWEST NUMBER FIRST, EVERY SHOT").IsNull());
    EXPECT_FALSE(player.Find("9").IsNull());
    EXPECT_TRUE(player.Find("15").IsNull()) << "no stripes in 9-ball";
    screens->ShowMainMenu("Chaos");
    player.Step(300);
    EXPECT_TRUE(player.Find("LOWEST NUMBER FIRST, EVERY SHOT").IsNull());
    EXPECT_FALSE(player.Find("ANY BALL, ANY POCKET, ANY ORDER").IsNull());
}

// The results come in line by line with SUBMIT held back, a counted line counting up from 0; a tap anywhere brings
// them all, today's and the all-time best under the total, NEW by the one this game reached (a tie counts), and
// SUBMIT. A game with no points ends on its bonus lines, with no total and no best scores to count.
// The screens show and hide through their controllers, one at a time as the game goes; the results are a panel
// shown with its model, filled from it before it shows, and shown again with a new model they show that one.
TEST_F(PoolPresentation, TheScreensShowThroughTheirControllersAndTheResultsFromTheirModel) {
    Value start = Value::MakeObject();
    start["Seed"] = 2;
    ASSERT_NO_FATAL_FAILURE(Launch("_NINEBALL", start));
    PoolScreens* screens = FindInScenes<PoolScreens>();
    ASSERT_TRUE(screens && screens->mainMenuController.TryGet() && screens->summaryController.TryGet());
    EXPECT_TRUE(screens->mainMenuController->IsVisible());
    EXPECT_FALSE(screens->gameplayController->IsVisible());
    PoolWorld* world = Play();
    ASSERT_TRUE(world);
    EXPECT_FALSE(screens->mainMenuController->IsVisible());
    EXPECT_FALSE(screens->waitingController->IsVisible());
    EXPECT_TRUE(screens->gameplayController->IsVisible());
    EXPECT_TRUE(screens->gameplayController->IsEngaged());

    UISummaryPanel* panel = screens->summaryController->view.TryGet();
    ASSERT_TRUE(panel);
    bool shownAtSetup = true;
    auto fill = panel->onSetup;
    panel->onSetup = [&](const SummaryModel& m) {
        shownAtSetup = panel->IsVisible();
        fill(m);
    };
    SummaryModel first;
    first.lines = {{"Balls Pocketed", "2 x 200 pts", 400, true}};
    first.totalScore = 400;
    screens->ShowSummary(first);
    EXPECT_FALSE(shownAtSetup) << "filled before it shows";
    EXPECT_TRUE(screens->summaryController->IsVisible());
    EXPECT_EQ(panel->dataModel.totalScore, 400);
    SummaryModel second;
    second.lines = {{"Penalties", "1 x -100 pts", -100, true}};
    second.totalScore = 0;
    screens->ShowSummary(second);
    EXPECT_TRUE(screens->summaryController->IsVisible());
    EXPECT_EQ(panel->dataModel.totalScore, 0);
    EXPECT_EQ(screens->summaryNames[0].TryGet()->Text(), "Penalties");
}

TEST_F(PoolPresentation, TheResultsComeInOneByOneAndATapBringsThemAllWithTheRecords) {
    Value start = Value::MakeObject();
    start["Seed"] = 2;
    ASSERT_NO_FATAL_FAILURE(Launch("Pool", start));
    PoolWorld* world = FindInScenes<PoolWorld>();
    PoolScreens* screens = FindInScenes<PoolScreens>();
    ASSERT_TRUE(world && screens);
    Listen(*world);
    SummaryModel model;
    model.lines = {{"Balls Pocketed", "7 x 200 pts", 1400, true},
                   {"8-ball Score", "", 200, true},
                   {"Penalties", "1 x -100 pts", -100, true},
                   {"Lives Bonus", "", 0, false},
                   {"Streak Bonus", "", 0, false},
                   {"Quick Shot Bonus", "", 0, false}};
    model.totalScore = 1500;
    model.dailyHighscore = 1500;
    model.lifetimeHighscore = 4000;
    screens->ShowSummary(model);
    player.Step(30);
    EXPECT_TRUE(player.Find("Balls Pocketed").IsNull()) << "a line before the panel's chime";
    player.Step(20);
    EXPECT_TRUE(player.Find("SUBMIT").IsNull()) << "SUBMIT while the results come in";
    EXPECT_FALSE(player.Find("Balls Pocketed").IsNull());
    EXPECT_TRUE(player.Find("1,400").IsNull()) << "the ball line counts up";
    EXPECT_TRUE(player.Find("Quick Shot Bonus").IsNull()) << "the last line before its turn";
    EXPECT_TRUE(player.Find("BEST TODAY").IsNull());
    player.Step(30);
    EXPECT_FALSE(player.Find("1,400").IsNull()) << "counted in half a second";
    Take();
    player.Tap(std::pair<float, float>{270, 600});
    player.Step(2);
    EXPECT_FALSE(player.Find("Quick Shot Bonus").IsNull());
    EXPECT_FALSE(player.Find("1,500").IsNull());
    const Value today = player.Find("BEST TODAY"), ever = player.Find("BEST EVER");
    ASSERT_FALSE(today.IsNull());
    ASSERT_FALSE(ever.IsNull());
    EXPECT_FALSE(player.Find("4,000").IsNull());
    EXPECT_FALSE(player.Find("Best today!").IsNull());
    // One NEW, by today's best.
    std::vector<std::pair<float, float>> news;
    for (const Value& node : player.Nodes()) {
        if (node["text"].StringOr("") == "NEW") {
            news.push_back(Tivra3PrimeAPI::Testing::Player::Centre(node));
        }
    }
    ASSERT_EQ(news.size(), 1u);
    EXPECT_NEAR(news[0].first, Tivra3PrimeAPI::Testing::Player::Centre(today).first, 110);
    const std::vector<std::string> heard = Take();
    EXPECT_TRUE(std::find(heard.begin(), heard.end(), "high_score") != heard.end());
    EXPECT_FALSE(player.Find("SUBMIT").IsNull());
    // A second tap finds nothing left to skip and SUBMIT still where it was.
    player.Tap(std::pair<float, float>{270, 300});
    EXPECT_FALSE(player.Find("SUBMIT").IsNull());

    // No points and no best scores from the host: the three bonus lines, then SUBMIT at once.
    model.lines = {{"Lives Bonus", "", 0, false}, {"Streak Bonus", "", 0, false}, {"Quick Shot Bonus", "", 0, false}};
    model.dailyHighscore.reset();
    model.lifetimeHighscore.reset();
    model.totalScore = 0;
    screens->ShowSummary(model);
    player.Step(120);
    EXPECT_TRUE(player.Find("SUBMIT").IsNull());
    player.Step(20);
    EXPECT_FALSE(player.Find("SUBMIT").IsNull());
    EXPECT_TRUE(player.Find("Balls Pocketed").IsNull());
    EXPECT_TRUE(player.Find("BEST TODAY").IsNull());
    // With points and still no best scores from the host, the bests show this game's total.
    model.totalScore = 300;
    screens->ShowSummary(model);
    player.Step(600);
    EXPECT_FALSE(player.Find("SUBMIT").IsNull());
    EXPECT_FALSE(player.Find("BEST TODAY").IsNull());
    EXPECT_TRUE(player.Find("Best today!").IsNull());
}

TEST_F(PoolPresentation, TheBreakCameraFliesToEachShownPocket) {
    // Seeds until a break that pockets a ball; the draw decides, so the test finds one rather than assuming it.
    for (int seed = 1; seed <= 12; ++seed) {
        Value start = Value::MakeObject();
        start["Seed"] = seed;
        ASSERT_NO_FATAL_FAILURE(Launch("Pool", start));
        PoolWorld* world = FindInScenes<PoolWorld>();
        CameraController* cameras = FindInScenes<CameraController>();
        ASSERT_TRUE(world && cameras);
        std::vector<Vec3> anchors;
        int cleared = 0, pocketed = 0;
        world->gameParameters.NextBallInPocketCameraPosBreakValue.OnValueChanged.Add(
            [&](std::optional<Vec3> at) { at ? anchors.push_back(*at) : void(++cleared); });
        world->tableSO.BallInPocketEvent.Add([&](BallInfo&, int) { ++pocketed; });
        float nearest = 1e9f;
        EXPECT_TRUE(PressPlay(player));
        ReadTheRules(player);
        for (int i = 0; i < 900 && world->State() != FlowState::Gameplay; ++i) {
            player.Step(1);
        }
        for (int i = 0; i < 900 && world->breakRunning; ++i) {
            player.Step(1);
            if (!anchors.empty() && cameras->ActiveView() == CameraController::POCKET_BALL) {
                nearest = std::min(nearest, glm::length(cameras->CameraPosition() - anchors.back()));
            }
        }
        EXPECT_EQ(int(anchors.size()), pocketed) << seed;
        if (anchors.empty()) {
            continue;
        }
        EXPECT_GE(cleared, 1);
        EXPECT_FALSE(world->gameParameters.NextBallInPocketCameraPosBreakValue.Value());
        // Each anchor stands over the cloth near its pocket, and the camera came to the last one.
        for (const Vec3& a : anchors) {
            EXPECT_GT(a.y, 0.3f);
            EXPECT_LT(std::abs(a.x), TableInfo::kHalfWidth + 0.1f);
        }
        EXPECT_LT(nearest, 0.05f);
        return;
    }
    FAIL() << "no seed pocketed a ball on the break";
}

TEST_F(PoolPresentation, TheExplosiveBreakBlastsFromTheRacksCorners) {
    Value start = Value::MakeObject();
    start["Seed"] = 6;
    ASSERT_NO_FATAL_FAILURE(Launch("Pool", start));
    PoolWorld* world = FindInScenes<PoolWorld>();
    ASSERT_TRUE(world);
    world->automaticBreakConfigSO.useExplosionBreak = true;
    std::vector<Vec3> blasts;
    world->gameParameters.ExplosionBreakEvent.Add([&](Vec3 at) { blasts.push_back(at); });
    EXPECT_TRUE(PressPlay(player));
    ReadTheRules(player);
    bool spread = false;
    for (int i = 0; i < 1200 && (world->State() != FlowState::Gameplay || world->breakRunning); ++i) {
        player.Step(1);
        if (!blasts.empty() && world->table.TryGet()->BallsInMoveBreak()) {
            for (int id : world->ObjectBallsOnTable()) {
                spread = spread || glm::length(world->BallPosition(id) - TableInfo::RackCentre()) > 0.3f;
            }
        }
    }
    // The apex and the two back corners, each on its ball's outer side.
    ASSERT_EQ(blasts.size(), 3u);
    for (const Vec3& b : blasts) {
        EXPECT_GT(glm::length(Vec3(b.x, 0, b.z) - Vec3(TableInfo::RackCentre().x, 0, TableInfo::RackCentre().z)),
                  2 * TableInfo::kBallRadius);
    }
    EXPECT_TRUE(spread);
    EXPECT_EQ(world->State(), FlowState::Gameplay);
}

}  // namespace
}  // namespace Tivra3PrimePool::testing
