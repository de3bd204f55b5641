// Whole games by touches alone through the host's side of the protocol, each score checked against arithmetic done
// by hand from the kicks as they fell: a standard game from the title with makes, a miss, a streak and clean kicks;
// the bird scared off its perch and burst by a miss, a mulligan; three kicks run out with their time bonus; the daily
// kick; the clock run out; the game ended from the pause.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "games/common/decor/material_basic_scroll.h"
#include "games/common/services/stored_settings.h"
#include "games/fieldgoal/tests/host_fixture.h"
#include "games/fieldgoal/ui/fieldgoal_screens.h"
#include "games/fieldgoal/ui/inactivity_helper.h"
#include "games/fieldgoal/world/game_delegates.h"
#include "games/fieldgoal/world/pigeon.h"
#include "games/fieldgoal/world/powerup_cards.h"
#include "games/fieldgoal/world/powerup_mgr.h"

namespace Tivra3PrimeFieldGoalKicker {
namespace {

using namespace Testing;
using tivra::Value;

struct FieldGoalTouch : ::testing::Test {
    void SetUp() override { Register(); }
};

int SubScore(const Value& score, const std::string& name) {
    for (const Value& line : score["expandedResults"]["subScores"].AsArray()) {
        if (line["name"].AsString() == name) {
            return int(line["value"].AsInt());
        }
    }
    ADD_FAILURE() << "no sub-score " << name;
    return -1;
}

// The time bonus as the record pays it: the clock cut to tenths, ten points a second, in single precision.
int TimeBonusOf(float secondsLeft) {
    const float tenths = std::floor(std::max(secondsLeft, 0.0f) * 10.0f) / 10.0f;
    return int(std::floor(tenths * 10.0f));
}

// Where the bird will be `frames` frames from now, flying as it flies: closing on its turning point's height and
// depth at its vertical speed, forward along its facing, turning 25 degrees a second towards the point. Nothing
// when it would reach the turning point first (it turns there at a height drawn then).
std::optional<tivra::Vec3> BirdAhead(const Pigeon& bird, int frames, float dt) {
    const tivra::SceneObject* target = (bird.State() == Pigeon::EState::A ? bird.TargetA : bird.TargetB).TryGet();
    if (!target) {
        return std::nullopt;
    }
    tivra::Vec3 p = bird.Owner().Position();
    tivra::Quat facing = bird.Owner().Rotation();
    const tivra::Vec3 to = target->Position();
    const float step = bird.pigeonYSpeed * dt;
    for (int i = 0; i < frames; ++i) {
        const tivra::Vec3 d = to - p;
        if (std::sqrt(d.x * d.x + d.z * d.z) < 1.5f) {
            return std::nullopt;
        }
        p.y += d.y < -0.1f ? -step : d.y > 0.1f ? step : 0;
        p.z += d.z < -0.1f ? -step : d.z > 0.1f ? step : 0;
        p += facing * tivra::Vec3(0, 0, bird.forwardSpeed * dt);
        const tivra::Vec3 e = to - p;
        const float length = std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z);
        const tivra::Vec3 right = facing * tivra::Vec3(1, 0, 0);
        const float side = length > 0 ? (e.x * right.x + e.y * right.y + e.z * right.z) / length : 0;
        if (side > 0.1f || side < -0.1f) {
            facing = facing * tivra::AngleAxis((side > 0 ? 25.0f : -25.0f) * dt, {0, 1, 0});
        }
    }
    return p;
}

// Two launches on one device: the first game's PLAY opens the rules by themselves, the second's plays at once.
// The sounds play begins with are read while the game loads, so that the frame in which it begins reads neither:
// they are in the bundle's hands once the title shows.
TEST_F(FieldGoalTouch, PlaysMusicAndAmbienceAreReadBeforePlayBegins) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 7}})));
    player.Step(2);
    FGWorld* world = Find<FGWorld>();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->UIState(), EUIState::Game);
    std::shared_ptr<tivra::Bundle> bundle = tivra::Bundles::Find("fieldgoaltivra3prime_scene");
    ASSERT_TRUE(bundle);
    for (const std::string& key : {world->globalConfig->GameAmbient, world->globalConfig->MusicInGame}) {
        const std::string name = SoundAssetName(key);
        ASSERT_TRUE(bundle->HasSound(name) || bundle->HasMusic(name)) << name;
        EXPECT_TRUE(bundle->HasRead(name)) << name;
    }
}

TEST_F(FieldGoalTouch, AStandardGameFromTheTitleScoresAsWorkedByHand) {
    Tivra3PrimeAPI::HostSession::Options device;
    device.dataFolder = std::filesystem::temp_directory_path() / ("fieldgoal-device-" + std::to_string(::getpid()));
    std::filesystem::remove_all(device.dataFolder);
    struct Cleanup {
        std::filesystem::path folder;
        ~Cleanup() {
            std::error_code error;
            std::filesystem::remove_all(folder, error);
        }
    } cleanup{device.dataFolder};
    // One launch at a time: the first player ends before the second boots.
    std::optional<Player> first;
    first.emplace(device);
    Player& player = *first;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 1234}, {"KC", 6}})));
    bool rulesShown = false;
    ASSERT_TRUE(PlayFromTitle(player, &rulesShown));
    EXPECT_TRUE(rulesShown) << "the first game's PLAY opens the rules";
    EXPECT_EQ(Tivra3PrimeCommon::StoredSettings::GetInt(FGWorld::kOpenedInstructionsKey, 0), 1);
    FGWorld* world = Find<FGWorld>();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->UIState(), EUIState::Game) << "the rules' last PLAY starts the game";
    // The launch turned the frame-rate warning off for the launches after it.
    EXPECT_EQ(Tivra3PrimeCommon::StoredSettings::GetInt("FrameRateWarningEnabled", 1), 0);
    const GameState& s = world->gameState;
    Kicker kicker{player, *world};
    // A kick made from each spot, each clean through the middle of the posts; one weak kick falls short.
    struct Kick {
        float pull;
        double spot;
        bool made;
    };
    const Kick kicks[] = {{1, 20, true}, {1, 25, true}, {0.1f, 30, false}, {1, 25, true}, {1, 30, true}, {1, 35, true}};
    float timeBeforeLast = 0;
    for (const Kick& k : kicks) {
        ASSERT_TRUE(kicker.AwaitReady());
        EXPECT_EQ(s.CurrentShotYards(), k.spot);
        const int made = s.KicksMade;
        timeBeforeLast = s.TimeRemaining();
        ASSERT_TRUE(kicker.Kick(k.pull));
        kicker.AwaitResult();
        EXPECT_EQ(s.KicksMade - made, k.made ? 1 : 0) << "from " << k.spot;
    }
    EXPECT_GT(timeBeforeLast, 0);
    ASSERT_NE(player.Until("scoreUpdate", 20), nullptr);
    const Value score = player.Score();
    // Distance: 300 + 350, the miss, 350 + 400 + 450; streaks: 100 for the second in a row, then 100 + 100 after
    // the miss broke it; every make clean (50) and through the dead centre (50).
    EXPECT_EQ(SubScore(score, "Kick Points"), 300 + 350 + 350 + 400 + 450);
    EXPECT_EQ(SubScore(score, "Streak Points"), 100 + 100 + 100);
    EXPECT_EQ(SubScore(score, "Bonus Points"), 5 * (50 + 50));
    const int bonus = SubScore(score, "Time Bonus");
    EXPECT_EQ(bonus, TimeBonusOf(s.TimeRemaining()));
    EXPECT_EQ(score["score"].AsInt(), 1850 + 300 + 500 + bonus);
    EXPECT_EQ(score["aborted"].AsString(), "False");
    EXPECT_EQ(s.TotalStrikes, 1);
    EXPECT_EQ(s.LongestStreak, 3);
    // The results come up and their submit hands the game back.
    ASSERT_NE(player.Until("scoreUpdate", 1), nullptr);
    player.Step(240);
    ASSERT_TRUE(TapTop(player, "SUBMIT"));
    EXPECT_NE(player.Until("returnToContainer", 10), nullptr);

    // The next launch on the same device remembers the rules were seen: PLAY plays.
    first.reset();
    Player again(device);
    ASSERT_TRUE(Launched(again, kGame, Value::MakeObject(), Record({{"Seed", 1235}, {"KC", 6}})));
    bool shownAgain = true;
    ASSERT_TRUE(PlayFromTitle(again, &shownAgain));
    EXPECT_FALSE(shownAgain) << "the rules are forced only once";
    FGWorld* second = Find<FGWorld>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->UIState(), EUIState::Game);
}

// A card offered in the goal is collected by a kick through it, flies to a slot, and is spent from its button.
TEST_F(FieldGoalTouch, ACardKickedThroughFillsASlotThatIsSpentFromItsButton) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 2024}})));
    player.Step(30);
    FGWorld* world = Find<FGWorld>();
    ASSERT_NE(world, nullptr);
    GameController& c = *world->controller;
    Kicker kicker{player, *world};
    int held = -1;
    for (int kick = 0; kick < 8 && held < 0; ++kick) {
        ASSERT_TRUE(kicker.AwaitReady());
        const PowerupCard* offered = nullptr;
        for (const PowerupCard& card : c.cards->Targets) {
            if (card.active && !card.tuning.ActivateOnPickup) {
                offered = &card;
            }
        }
        if (!offered) {
            ASSERT_TRUE(kicker.Kick());
            kicker.AwaitResult();
            continue;
        }
        const tivra::Vec3 at = offered->object->Position();
        const auto [pull, aim] = kicker.PlanThrough(at.x, at.y);
        ASSERT_TRUE(kicker.Kick(pull, aim));
        kicker.AwaitResult();
        player.Step(90);
        for (int slot = 0; slot < PowerupMgr::kSlots; ++slot) {
            if (c.powerups->Slot(slot).state == PowerupSlot::EState::Idle) {
                held = slot;
            }
        }
    }
    ASSERT_GE(held, 0) << "no card was collected";
    const EPowerupType type = c.powerups->Slot(held).Type;
    const std::string caption = world->powerupLibrary->GetTuning(EGameMode::Standard, type).ButtonTxt;
    ASSERT_TRUE(TapTop(player, caption));
    player.Step(5);
    EXPECT_EQ(c.powerups->Slot(held).state, PowerupSlot::EState::Active);
    EXPECT_TRUE(c.IsPowerupActive(type));
    // The screen takes the power-up's tint, its veils of streaks in the lighter colour, sliding across.
    FieldGoalScreens* screens = Find<FieldGoalScreens>();
    ASSERT_NE(screens, nullptr);
    ASSERT_TRUE(screens->tint);
    EXPECT_TRUE(screens->tint->Owner().ActiveInHierarchy());
    ASSERT_EQ(screens->funnels.size(), 2u);
    EXPECT_NEAR(screens->funnels[0]->color.a, 0.333f, 1e-4f);
    const tivra::Vec2 before = screens->funnelScrolls[0]->Offset();
    player.Step(10);
    EXPECT_NE(screens->funnelScrolls[0]->Offset(), before);
}

// The bird, scared off its perch by a kick past it, is then burst by a kick wide of the posts: the miss is a
// mulligan (no strike, the streak and the spot kept) and the bird's points are paid.
TEST_F(FieldGoalTouch, AMissThatBurstsTheBirdIsAMulligan) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"SKIPEND", 1}}),
                         Record({{"Seed", 3}, {"KC", 4}, {"PKRP", 200}, {"PKRK", 0}, {"PKRT", 0}})));
    player.Step(30);
    FGWorld* world = Find<FGWorld>();
    ASSERT_NE(world, nullptr);
    GameController& c = *world->controller;
    const GameState& s = world->gameState;
    Kicker kicker{player, *world};
    Pigeon* bird = c.pigeons->Current();
    ASSERT_NE(bird, nullptr);
    ASSERT_EQ(bird->State(), Pigeon::EState::Idle);

    // A make through the posts' corner nearest its perch scares it.
    ASSERT_TRUE(kicker.AwaitReady());
    const tivra::Vec3 perch = bird->Owner().Position();
    const float half = Goal::kOpeningWidth / 2, bar = Goal::kCrossbarHeight;
    const float side = perch.x < 0 ? -1.0f : 1.0f;
    const auto [pull, aim] = kicker.PlanThrough(side * (half - 0.7f), perch.y > bar + 3 ? perch.y - 1.2f : bar + 1.0f);
    ASSERT_TRUE(kicker.Kick(pull, aim));
    kicker.AwaitResult();
    ASSERT_EQ(s.KicksMade, 1);
    ASSERT_NE(bird->State(), Pigeon::EState::Idle) << "the kick past its perch scared it";

    // Then, once it can be hit, a kick through where it will be when the ball gets there, wide of the posts.
    const float dt = 1.0f / 60;
    bool taken = false;
    for (int wait = 0; wait < 1200 && !taken; ++wait) {
        player.Step();
        if (!kicker.Ready() || (bird->State() != Pigeon::EState::A && bird->State() != Pigeon::EState::B)) {
            continue;
        }
        // The ball reaches the bird's depth after the kicker's wait for a settled camera (26 frames), the press, the
        // drag's moves, the release, the glide before the launch and the flight; the moves and the flight depend on
        // the point aimed at, which depends on them: a few rounds.
        float p = 1, a = 0;
        int moves = 40;
        std::optional<tivra::Vec3> at;
        for (int round = 0; round < 4; ++round) {
            const float flight = kicker.PathAt(p, a, bird->Owner().Position().z).second;
            const int frames = 26 + 2 + moves + 1 + int(std::ceil(world->tuning->PreShotTime / dt)) + int(flight / dt);
            at = BirdAhead(*bird, frames, dt);
            if (!at) {
                break;
            }
            std::tie(p, a) = kicker.PlanThroughPoint(*at);
            const auto [from, to] = kicker.DragFor(p, a);
            moves = kicker.MovesToCentre(from, to, 1);
            if (moves == 0) {
                break;
            }
        }
        if (!at || moves == 0 || std::abs(at->x) < half + 1.5f) {
            continue;
        }
        const tivra::Vec3 crossing = kicker.PathAt(p, a, at->z).first;
        if (glm::length(crossing - *at) > 0.3f) {
            continue;
        }
        ASSERT_TRUE(kicker.Kick(p, a));
        taken = true;
    }
    ASSERT_TRUE(taken) << "the bird never flew where a kick could reach it wide of the posts";
    kicker.AwaitResult();
    EXPECT_EQ(bird->State(), Pigeon::EState::Exploded);
    EXPECT_EQ(s.PigeonsExploded, 1);
    EXPECT_EQ(s.KicksMade, 1);
    EXPECT_EQ(s.Strikes(), 0) << "a mulligan";
    EXPECT_EQ(s.TotalStrikes, 0);
    EXPECT_EQ(s.CurrentStreak(), 1) << "the streak kept";
    ASSERT_TRUE(kicker.AwaitReady());
    EXPECT_EQ(s.CurrentShotYards(), 25) << "the spot kept";

    // Two more through the middle run the kicks out.
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(kicker.Kick());
        kicker.AwaitResult();
    }
    ASSERT_NE(player.Until("scoreUpdate", 20), nullptr);
    const Value score = player.Score();
    EXPECT_EQ(c.Ending(), EEndgameType::OutOfKicks);
    // 300 from 20 yards, clean but off the centre; the bird's 200; 350 and 400 with streaks of two and three, both
    // clean, one of them through the dead centre (the other drifts off it in its wind).
    EXPECT_EQ(s.DeadCenters, 1);
    EXPECT_EQ(SubScore(score, "Kick Points"), 300 + 350 + 400);
    EXPECT_EQ(SubScore(score, "Streak Points"), 100 + 100);
    EXPECT_EQ(SubScore(score, "Bonus Points"), 3 * 50 + 200 + 50);
    const int bonus = SubScore(score, "Time Bonus");
    EXPECT_EQ(bonus, TimeBonusOf(s.TimeRemaining()));
    EXPECT_EQ(score["score"].AsInt(), 1050 + 200 + 400 + bonus);
}

TEST_F(FieldGoalTouch, ThreeKicksRunOutPayTheTimeLeft) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"SKIPEND", 1}}),
                         Record({{"Seed", 77}, {"KC", 3}, {"T", 60}})));
    player.Step(30);
    FGWorld* world = Find<FGWorld>();
    ASSERT_NE(world, nullptr);
    Kicker kicker{player, *world};
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(kicker.Kick());
        kicker.AwaitResult();
    }
    ASSERT_NE(player.Until("scoreUpdate", 20), nullptr);
    const Value score = player.Score();
    const int bonus = SubScore(score, "Time Bonus");
    EXPECT_EQ(world->controller->Ending(), EEndgameType::OutOfKicks);
    EXPECT_GT(bonus, 0);
    EXPECT_EQ(bonus, TimeBonusOf(world->gameState.TimeRemaining()));
    // 300, 350 + 100, 400 + 100, each with its 100 of clean and centred kicks.
    EXPECT_EQ(score["score"].AsInt(), 300 + 450 + 500 + 300 + bonus);
    EXPECT_NE(player.Until("returnToContainer", 10), nullptr);
}

TEST_F(FieldGoalTouch, TheDailyKickMadeIsWorthAThousand) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"DAILYKICK", 1}}), Record({{"Seed", 5150}, {"KC", 1}})));
    player.Step(30);
    FGWorld* world = Find<FGWorld>();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->UIState(), EUIState::Game);
    Kicker kicker{player, *world};
    ASSERT_TRUE(kicker.Kick());
    kicker.AwaitResult();
    EXPECT_EQ(world->gameState.KicksMade, 0);
    ASSERT_NE(player.Until("scoreUpdate", 20), nullptr);
    EXPECT_EQ(player.Score()["score"].AsInt(), 1000);
    EXPECT_NE(player.Until("returnToContainer", 10), nullptr);
}

TEST_F(FieldGoalTouch, TheClockRunOutEndsWithoutATimeBonus) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"SKIPEND", 1}}),
                         Record({{"Seed", 9}, {"T", 5}, {"FSBFK", 1}})));
    player.Step(30);
    FGWorld* world = Find<FGWorld>();
    ASSERT_NE(world, nullptr);
    Kicker kicker{player, *world};
    ASSERT_TRUE(kicker.Kick());
    kicker.AwaitResult();
    ASSERT_NE(player.Until("scoreUpdate", 20), nullptr);
    EXPECT_EQ(world->controller->Ending(), EEndgameType::OutOfTime);
    EXPECT_EQ(SubScore(player.Score(), "Time Bonus"), 0);
    EXPECT_EQ(player.Score()["score"].AsInt(), 400);
}

TEST_F(FieldGoalTouch, EndingFromThePauseWhileTheBallFliesSubmitsAnAbortedGame) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 31}})));
    player.Step(30);
    FGWorld* world = Find<FGWorld>();
    ASSERT_NE(world, nullptr);
    Kicker kicker{player, *world};
    ASSERT_TRUE(kicker.Kick());
    for (int i = 0; i < 60 && !IsShotState(world->controller->State()); ++i) {
        player.Step();
    }
    ASSERT_TRUE(IsShotState(world->controller->State()));
    ASSERT_TRUE(player.Tap("II"));
    player.Step(10);
    EXPECT_EQ(world->UIState(), EUIState::InGameSettings);
    ASSERT_TRUE(player.Tap("End Game"));
    ASSERT_NE(player.Until("scoreUpdate", 20), nullptr);
    EXPECT_EQ(player.Score()["aborted"].AsString(), "True");
    EXPECT_EQ(world->controller->Ending(), EEndgameType::Incomplete);
    EXPECT_EQ(world->gameState.KicksMade, 0);
}

// Time away from the game comes out of the pause allowance first, then off the clock; more than a second charged
// opens the pause.
TEST_F(FieldGoalTouch, TimeAwayIsChargedToThePauseAllowanceThenTheClock) {
    const struct {
        double away;
        float allowanceLeft, clockTaken;
        bool paused;
    } cases[] = {{30, 30, 0, true}, {70, 0, 10, true}, {60.5, 0, 0.5f, false}};
    for (const auto& c : cases) {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 8}})));
        player.Step(30);
        FGWorld* world = Find<FGWorld>();
        ASSERT_NE(world, nullptr);
        const float before = world->gameState.TimeRemaining();
        player.Session().Background(c.away);
        player.Step(2);
        EXPECT_NEAR(world->gameState.PauseTimeRemaining(), c.allowanceLeft, 0.05f) << c.away;
        EXPECT_NEAR(before - world->gameState.TimeRemaining(), c.clockTaken, 0.05f) << c.away;
        EXPECT_EQ(world->UIState() == EUIState::InGameSettings, c.paused) << c.away;
    }
}

// While the title waits for the start record there is nothing to pause or to end: the HUD's button opens nothing, so
// no score is sent before play.
TEST_F(FieldGoalTouch, ThePauseIsBlockedWhileTheStartRecordIsAwaited) {
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPRULES", 1}}), Value());
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(90);
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(20);
    FGWorld* world = Find<FGWorld>();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->controller->GameStateValue(), EGameState::Intro);
    EXPECT_TRUE(world->controller->BlockSettingsScreen());
    world->SettingsPressed();
    player.Step(5);
    EXPECT_EQ(world->UIState(), EUIState::Game);
    EXPECT_TRUE(player.Called("scoreUpdate").empty());
}

// The crowd's murmur loops under the title from the intro on, and stops once the title is done.
TEST_F(FieldGoalTouch, TheTitlesCrowdLoopPlaysUntilPlayBegins) {
    auto loops = [] {
        int playing = 0;
        for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
            for (tivra::AudioSource* a : scene->FindComponents<tivra::AudioSource>(false)) {
                const bool murmur = a->Clip() && a->Clip()->Name().find("start_screen_loop") != std::string::npos;
                playing += murmur && a->IsPlaying() && a->Loop() ? 1 : 0;
            }
        }
        return playing;
    };
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPRULES", 1}}), Value());
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(90);
    EXPECT_EQ(loops(), 1);
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(60);
    EXPECT_EQ(loops(), 0);
}

// A title set to start by itself presses its own PLAY: a player who has seen the rules is in play untouched.
TEST_F(FieldGoalTouch, ATitleThatStartsByItselfPlaysWithoutATouch) {
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPRULES", 1}}), Record({{"Seed", 7}}));
    FGWorld* world = nullptr;
    for (int frame = 0; frame < 600 && !world; ++frame) {
        player.Step(1);
        world = Find<FGWorld>();
    }
    ASSERT_NE(world, nullptr);
    ASSERT_EQ(world->UIState(), EUIState::Init) << "the title must not have shown yet";
    world->AutoStart = true;
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(60);
    EXPECT_EQ(world->UIState(), EUIState::Game);
    EXPECT_EQ(world->controller->GameStateValue(), EGameState::Game);
}

TEST_F(FieldGoalTouch, BadStartRecordsEndTheLaunchOrTakeTheirDefaults) {
    // No seed, a seed of 0, and a clock of longer than a day: the launch ends with the error, and no score.
    for (const Value& start :
         {Record({{"T", 60}}), Record({{"Seed", 0}, {"T", 60}}), Record({{"Seed", 4}, {"T", 1e12}})}) {
        Player player;
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), start);
        EXPECT_NE(player.Until("containerError", 20), nullptr);
        player.Step(120);
        EXPECT_TRUE(player.Called("scoreUpdate").empty());
    }
    {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                             Record({{"Seed", 4}, {"T", "later"}, {"FSY", 500}, {"KC", -3}, {"PT", -1}})));
        player.Step(40);
        FGWorld* world = Find<FGWorld>();
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(world->controller->GameStateValue(), EGameState::Game);
        EXPECT_EQ(world->gameState.CurrentShotYards(), 20);
        EXPECT_EQ(world->gameState.KickCount(), -3);
        EXPECT_NEAR(world->gameState.TimeRemaining(), 120, 0.01f);
        EXPECT_FLOAT_EQ(world->gameState.PauseTimeRemaining(), 60);
        EXPECT_TRUE(player.Called("containerError").empty());
    }
}

// The first free seconds stand the clock still until the player's first press, which starts it at once.
TEST_F(FieldGoalTouch, APressInTheFreeSecondsStartsTheClock) {
    Player player;
    ASSERT_TRUE(
        Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 9}, {"FSBFK", 6}})));
    player.Step(60);
    FGWorld* world = Find<FGWorld>();
    ASSERT_NE(world, nullptr);
    const float full = world->gameState.TimeRemaining();
    player.Step(60);
    EXPECT_FLOAT_EQ(world->gameState.TimeRemaining(), full) << "the free seconds";
    Kicker kicker{player, *world};
    const auto [from, to] = kicker.DragFor(1, 0);
    player.Session().Touch("down", from.first, from.second);
    player.Step(30);
    EXPECT_LT(world->gameState.TimeRemaining(), full - 0.3f) << "the press started the clock";
    player.Session().Touch("up", from.first, from.second);
    player.Step(2);
}

// A player who lets the first free seconds run out is shown where to pull: the hint stays while the finger is
// down, goes once the pull takes hold or the pause opens, and goes by itself after ten seconds.
TEST_F(FieldGoalTouch, TheIdleHintShowsWhenTheFreeSecondsLapseAndGoesWithThePull) {
    auto hintShown = [](Player& player) {
        for (const Value& node : player.Nodes()) {
            if (node["path"].StringOr("").find("IdleHint") != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    const Value join = Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}});
    const Value start = Record({{"Seed", 9}, {"FSBFK", 1}});
    {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, join, start));
        player.Step(20);
        EXPECT_FALSE(hintShown(player)) << "free seconds left";
        player.Step(60);
        ASSERT_TRUE(hintShown(player));
        player.Step(int(InactivityHelper::kShownSeconds * 60) - 90);
        EXPECT_TRUE(hintShown(player));
        player.Step(120);
        EXPECT_FALSE(hintShown(player)) << "ten seconds on";
    }
    {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, join, start));
        player.Step(80);
        ASSERT_TRUE(hintShown(player));
        FGWorld* world = Find<FGWorld>();
        ASSERT_NE(world, nullptr);
        Kicker kicker{player, *world};
        const auto [from, to] = kicker.DragFor(1, 0);
        player.Session().Touch("down", from.first, from.second);
        player.Step(2);
        EXPECT_TRUE(hintShown(player)) << "a finger down is not yet a pull";
        for (int i = 1; i <= 20 && world->controller->IsShotHudActive() == false; ++i) {
            player.Session().Touch("move", from.first, from.second + (to.second - from.second) * float(i) / 20);
            player.Step();
        }
        ASSERT_TRUE(world->controller->IsShotHudActive());
        player.Step();
        EXPECT_FALSE(hintShown(player)) << "the pull took hold";
        player.Session().Touch("up", to.first, to.second);
        player.Step(2);
    }
    {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, join, start));
        player.Step(80);
        ASSERT_TRUE(hintShown(player));
        ASSERT_TRUE(player.Tap("II"));
        player.Step(10);
        EXPECT_FALSE(hintShown(player)) << "the pause";
    }
}

// The last kick made waits for the payout meter before the game ends out of kicks. Ended from the settings in that
// wait, the game ends once, as the player's own end: one end sequence, one score sent, and the results show it.
TEST_F(FieldGoalTouch, EndingFromTheSettingsDuringThePayoutWaitEndsTheGameOnce) {
    // A tournament with prizes, whose meter the last kick's payout waits for.
    Value payouts = Value::MakeArray();
    for (const auto& [place, prize, points] : {std::tuple{1, 50.0, 5000}, {2, 20.0, 300}, {3, 10.0, 100}}) {
        payouts.Push(Record({{"place", place}, {"prize_amount", prize}, {"score", points}}));
    }
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 77}, {"KC", 1}, {"T", 60}}),
                  Record({{"payoutTable", Record({{"payouts", payouts}})}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(30);
    FGWorld* world = Find<FGWorld>();
    ASSERT_NE(world, nullptr);
    int endings = 0;
    world->Delegates().EndGame2().Add(world, [&endings](EEndgameType, const GameScore&) { ++endings; });
    Kicker kicker{player, *world};
    ASSERT_TRUE(kicker.Kick());
    // The last kick's result holds its state until the end, so the make itself is awaited.
    for (int i = 0; i < 900 && world->gameState.KicksMade == 0; ++i) {
        player.Step();
    }
    ASSERT_EQ(world->gameState.KicksMade, 1);
    // The meter shows, so the end waits for it, and a second and a half more.
    ASSERT_GE(world->View().PayoutAnimationTime(world->gameState.PartialScore()), 0);
    // Past the after-kick wait, into the meter's.
    player.Step(45);
    ASSERT_EQ(world->controller->GameStateValue(), EGameState::Game) << "still in the payout wait";
    ASSERT_TRUE(player.Tap("II"));
    player.Step(10);
    ASSERT_EQ(world->UIState(), EUIState::InGameSettings);
    ASSERT_TRUE(player.Tap("End Game"));
    ASSERT_NE(player.Until("scoreUpdate", 20), nullptr);
    // Long enough for the payout wait to have run out.
    player.Step(600);
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
    EXPECT_EQ(world->controller->Ending(), EEndgameType::Incomplete);
    const Value score = player.Score();
    EXPECT_EQ(score["aborted"].AsString(), "True");
    EXPECT_EQ(score["score"].AsInt(), world->controller->FinalScore().TotalScore);
}

// A flag brings the kicker closer for the kick, which still scores the distance of the spot as it was set up; the
// next spot steps back from where the flag put the kicker.
TEST_F(FieldGoalTouch, AFlagKickScoresTheSpotAsSetUpAndTheNextSpotStepsFromTheFlag) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"SKIPEND", 1}}),
                         Record({{"Seed", 77}, {"KC", 2}, {"T", 60}})));
    player.Step(30);
    FGWorld* world = Find<FGWorld>();
    ASSERT_NE(world, nullptr);
    GameController& c = *world->controller;
    const GameState& s = world->gameState;
    Kicker kicker{player, *world};
    ASSERT_TRUE(kicker.AwaitReady());
    ASSERT_EQ(s.CurrentShotYards(), 20);
    c.powerups->ActivatePowerupUpByType(EPowerupType::Flag10);
    player.Step(2);
    EXPECT_FLOAT_EQ(c.jig->ShotYards(), 10);
    EXPECT_EQ(s.CurrentShotYards(), 20) << "the run's spot stands";
    ASSERT_TRUE(kicker.Kick());
    kicker.AwaitResult();
    ASSERT_EQ(s.KicksMade, 1);
    // 20 yards set up, kicked from 10: paid as 20 + 10 = 30 yards, 300, not 200.
    EXPECT_EQ(s.ShotScore, 300);
    ASSERT_TRUE(kicker.AwaitReady());
    EXPECT_EQ(s.CurrentShotYards(), 15) << "five yards back from the flag's 10";
}

}  // namespace
}  // namespace Tivra3PrimeFieldGoalKicker
