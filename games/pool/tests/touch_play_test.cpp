// Whole games played by touches alone through the host protocol: the test player aims with a tap on the table
// and shoots with the power stick until the table is clear, and the submitted score is checked part by part.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/core/value.h"
#include "framework/content/game_registry.h"
#include "games/pool/tests/shot_planner.h"
#include "games/pool/ui/shot_summary.h"

TIVRA_DECLARE_GAME(pool);

namespace Tivra3PrimePool::testing {
namespace {

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;

void Register() {
    if (!TivProto::GameData::GetGameDataForGame("pooltivra3prime")) {
        RegisterGame_pool(TivProto::GameRegistry::Get());
    }
}

struct Played {
    GameEndReason reason = GameEndReason::None;
    GameResult result;
    int lives = 0;
    int shots = 0;
    Value score;
    Value subScores;
    // Shots whose guide showed a ball, and how many of them first touched another ball or a cushion.
    int aimedAtBall = 0;
    std::vector<std::string> disagreements;
    // Every ball's place and turn, to the bit, folded in as the table came to rest for each shot: the first fold is
    // the table the break left.
    uint64_t breakTable = 0;
    uint64_t tableBits = 14695981039346656037ull;
    // Lives as the heads-up panel showed them going, and the lines of the shot summary that said a life went.
    int livesLostOnScreen = 0;
    int lifeLinesSeen = 0;
    int missesPlayed = 0;
    // The frame-rate reports the host was sent, and the frames the first one counted.
    int performanceReports = 0;
    int64_t framesReported = 0;
};

// Watches the screen between steps: each drop of "LIVES n" on the panel and each lost-life line that comes into
// the shot summary. A line is new when it was not on screen at the last look; lines are pooled, so one object may
// come back with another text.
struct LifeWatch {
    int shown = -1;
    std::vector<std::pair<const ShotSummaryMessage*, std::string>> before;

    void Look(Tivra3PrimeAPI::Testing::Player& player, Played& out) {
        for (const Value& node : player.Nodes()) {
            if (node["path"].StringOr("") != "Canvas/Hud/Top/Middle/Lives") {
                continue;
            }
            const std::string text = node["text"].StringOr("");
            const int n = std::atoi(text.substr(text.find_last_of(' ') + 1).c_str());
            if (shown >= 0 && n < shown) {
                out.livesLostOnScreen += shown - n;
            }
            shown = n;
        }
        std::vector<std::pair<const ShotSummaryMessage*, std::string>> now;
        if (const ShotSummary* summary = FindInScenes<ShotSummary>()) {
            for (const ShotSummaryMessage* m : summary->Alive()) {
                now.emplace_back(m, m->Text());
                if (m->Type() == NotificationType::LoseLife &&
                    std::find(before.begin(), before.end(), now.back()) == before.end()) {
                    ++out.lifeLinesSeen;
                }
            }
        }
        before = std::move(now);
    }
};

void FoldTable(const PoolWorld& world, uint64_t& fold) {
    auto take = [&fold](float v) {
        fold ^= std::bit_cast<uint32_t>(v);
        fold *= 1099511628211ull;
    };
    for (const auto& ref : world.table.TryGet()->allBalls) {
        const BallInfo* ball = ref.TryGet();
        if (!ball || !ball->Owner().ActiveInHierarchy()) {
            take(-1);
            continue;
        }
        const tivra::Vec3 p = ball->Owner().Position();
        const tivra::Quat q = ball->Owner().Rotation();
        for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) {
            take(v);
        }
    }
}

// Launches a mode, taps PLAY and plays it out by touches. `missAtTheEight`: once the group is down, the first shot
// at the 8-ball goes softly the other way, a foul.
Played PlayOut(Player& player, const std::string& mode, int seed, int lives, bool missAtTheEight = false) {
    Value join = Value::MakeObject();
    join["GM"] = mode;
    Value start = Value::MakeObject();
    start["Seed"] = seed;
    start["T"] = "1800";
    start["L"] = std::to_string(lives);
    player.Launch("pooltivra3prime", join, start);
    EXPECT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(30);
    EXPECT_TRUE(PressPlay(player));
    ReadTheRules(player);
    PoolWorld* world = FindInScenes<PoolWorld>();
    Played out;
    if (!world) {
        return out;
    }
    for (int frames = 0; frames < 60 * 60 && world->State() != FlowState::Gameplay; frames += 6) {
        player.Step(6);
    }
    // Each shot's guide, as the table had it when the cue struck, against what the cue ball met first.
    AimCollision guide;
    bool firstSeen = true;
    tivra::Vec3 from(0);
    const int shotToken = world->tableSO.BallShotEvent.Add([&](BallInfo&) {
        guide = world->cue.LatestAimCollisionValue.Value();
        firstSeen = false;
        from = world->BallPosition(0);
        if (guide.kind == AimCollision::Kind::Ball) {
            ++out.aimedAtBall;
        }
    });
    const int contactToken = world->tableSO.BallCollisionEvent.Add([&](BallInfo& a, BallInfo& b) {
        if (firstSeen || !(a.isCueBall || b.isCueBall)) {
            return;
        }
        firstSeen = true;
        const int met = a.isCueBall ? b.id : a.id;
        if (guide.kind == AimCollision::Kind::Ball && met != guide.TargetBall) {
            out.disagreements.push_back("guide " + std::to_string(guide.TargetBall) + ", hit " + std::to_string(met));
        } else if (guide.kind != AimCollision::Kind::Ball && guide.kind != AimCollision::Kind::Nothing) {
            // The guide showed a cushion, a pocket or the ball coming to rest first: no ball may come before it.
            out.disagreements.push_back("guide kind " + std::to_string(int(guide.kind)) + ", hit " +
                                        std::to_string(met));
        }
    });
    const int railToken = world->tableSO.BallRailCollisionEvent.Add([&](BallInfo& ball, float) {
        if (!firstSeen && ball.isCueBall) {
            firstSeen = true;
            if (guide.kind == AimCollision::Kind::Ball || guide.kind == AimCollision::Kind::Stop) {
                out.disagreements.push_back(
                    "guide " + std::to_string(guide.TargetBall) + ", hit a cushion from " + std::to_string(from.x) +
                    "," + std::to_string(from.z) + " at " + std::to_string(world->BallPosition(0).x) + "," +
                    std::to_string(world->BallPosition(0).z) + " d " + std::to_string(guide.DistanceToHitFromCueball));
            }
        }
    });
    LifeWatch watch;
    for (int i = 0; i < 4000 && world->State() == FlowState::Gameplay && !world->GameEnded(); ++i) {
        watch.Look(player, out);
        if (world->ballInHand) {
            player.Step(60);
            player.Tap("PLACE");
            continue;
        }
        if (!world->CanShoot()) {
            player.Step(6);
            continue;
        }
        player.Step(60);  // the camera settles over the table
        FoldTable(*world, out.tableBits);
        if (out.shots == 0) {
            out.breakTable = out.tableBits;
        }
        PlannedShot shot = PlanShot(*world);
        if (missAtTheEight && world->EightBallTarget() && out.missesPlayed == 0) {
            shot.direction = -Flat(world->BallPosition(8) - world->BallPosition(0));
            shot.power = 0.15f;
            ++out.missesPlayed;
        }
        PlayShotByTouches(player, *world, shot);
        ++out.shots;
    }
    world->tableSO.BallShotEvent.Remove(shotToken);
    world->tableSO.BallCollisionEvent.Remove(contactToken);
    world->tableSO.BallRailCollisionEvent.Remove(railToken);
    // The last shot's lines come in one after another.
    for (int frames = 0; frames < 5 * 60; frames += 6) {
        player.Step(6);
        watch.Look(player, out);
    }
    out.reason = world->endReason;
    out.lives = world->mode ? world->mode->Lives() : 0;
    EXPECT_NE(player.Until("scoreUpdate", 30), nullptr);
    out.result = world->summary ? world->summary->result : GameResult{};
    out.score = player.Score();
    out.subScores = out.score["expandedResults"]["subScores"];
    // The summary counts up, and its button hands the screen back.
    for (int i = 0; i < 12 * 60 && player.Find("SUBMIT").IsNull(); i += 30) {
        player.Step(30);
    }
    EXPECT_TRUE(player.Tap("SUBMIT"));
    EXPECT_NE(player.Until("returnToContainer", 10), nullptr);
    for (const auto* call : player.Called("analyticsQueueEvent")) {
        if (call->args[0].StringOr("") == "GamePerformance") {
            if (out.performanceReports++ == 0) {
                out.framesReported = tivra::ParseJson(call->args[1].AsString())["totalFrames"].AsInt();
            }
        }
    }
    return out;
}

TEST(PoolTouches, EightBallClearedByTouches) {
    Register();
    Player player;
    player.Boot();
    const Played p = PlayOut(player, "Pool", 2, 30);
    ASSERT_EQ(p.reason, GameEndReason::Finished) << p.shots << " shots";
    // Every shot was played along its guide, and what the guide showed was met first.
    EXPECT_GT(p.aimedAtBall, p.shots / 2);
    EXPECT_TRUE(p.disagreements.empty()) << ::testing::PrintToString(p.disagreements);
    // Seven balls of the group and the 8 scored at 200 each; the others dropped for nothing or on the break.
    EXPECT_EQ(p.result.PlayerScore, 200 * p.result.BallPocketed);
    EXPECT_EQ(p.result.CompleteBonus, 1000);
    EXPECT_EQ(p.result.LiveRemainBonus, 100 * p.lives);
    EXPECT_EQ(p.result.EightBallFoul, 0);
    // Each life the panel took away came with a line in the shot summary saying so.
    EXPECT_EQ(p.livesLostOnScreen, 30 - p.lives);
    EXPECT_EQ(p.lifeLinesSeen, p.livesLostOnScreen);
    const int byHand =
        p.result.PlayerScore + 1000 + 100 * p.lives + p.result.StreakBonus + p.result.QuickShotBonus + p.result.Penalty;
    EXPECT_EQ(p.score["score"].AsInt(), byHand);
    // The frame-rate report followed the game, once, counting at least the frames of its shots.
    EXPECT_EQ(p.performanceReports, 1);
    EXPECT_GE(p.framesReported, int64_t(p.shots) * 60);
    EXPECT_EQ(p.score["aborted"].AsString(), "False");
    // The same seed and touches leave the same table, to the bit, on every processor the runtime is built for: the
    // Arm build runs this test under qemu (scripts/arm). A change of the physics or of the player is meant to move
    // these; a build on another processor that moves them is a fault.
    EXPECT_EQ(p.breakTable, 12355148371826121081u) << "the break's table folds to " << p.breakTable;
    EXPECT_EQ(p.tableBits, 1210732988671128058u)
        << "the game's tables fold to " << p.tableBits << " over " << p.shots << " shots";
}

// A foul once only the 8-ball is left costs a life, and the shot summary says why.
TEST(PoolTouches, AFoulAtTheEightByTouchesSaysWhyTheLifeWent) {
    Register();
    Player player;
    player.Boot();
    const Played p = PlayOut(player, "Pool", 2, 30, true);
    ASSERT_EQ(p.reason, GameEndReason::Finished) << p.shots << " shots";
    ASSERT_EQ(p.missesPlayed, 1);
    EXPECT_GE(p.livesLostOnScreen, 1);
    EXPECT_EQ(p.livesLostOnScreen, 30 - p.lives);
    EXPECT_EQ(p.lifeLinesSeen, p.livesLostOnScreen);
    EXPECT_EQ(p.result.LiveRemainBonus, 100 * p.lives);
    EXPECT_EQ(p.score["score"].AsInt(), p.result.TotalPlayerScore());
}

TEST(PoolTouches, NineBallClearedByTouches) {
    Register();
    Player player;
    player.Boot();
    const Played p = PlayOut(player, "_NINEBALL", 11, 40);
    ASSERT_EQ(p.reason, GameEndReason::Finished) << p.shots << " shots";
    // Every shot was played along its guide, and what the guide showed was met first.
    EXPECT_GT(p.aimedAtBall, p.shots / 2);
    EXPECT_TRUE(p.disagreements.empty()) << ::testing::PrintToString(p.disagreements);
    EXPECT_EQ(p.result.CompleteBonus, 1000);
    EXPECT_EQ(p.result.PlayerScore, 200 * p.result.BallPocketed);
    EXPECT_EQ(p.result.LiveRemainBonus, 100 * p.lives);
    // Every foul took one life and gave one penalty of 200 or a miss with none.
    EXPECT_GE(p.result.Penalty, -200 * (40 - p.lives));
    EXPECT_EQ(p.livesLostOnScreen, 40 - p.lives);
    EXPECT_EQ(p.lifeLinesSeen, p.livesLostOnScreen);
    EXPECT_EQ(p.score["score"].AsInt(), p.result.TotalPlayerScore());
    EXPECT_EQ(p.performanceReports, 1);
}

TEST(PoolTouches, ChaosClearedByTouches) {
    Register();
    Player player;
    player.Boot();
    const Played p = PlayOut(player, "_BONUSPOCKET", 5, 5);
    ASSERT_EQ(p.reason, GameEndReason::Finished) << p.shots << " shots";
    // Every shot was played along its guide, and what the guide showed was met first.
    EXPECT_GT(p.aimedAtBall, p.shots / 2);
    EXPECT_TRUE(p.disagreements.empty()) << ::testing::PrintToString(p.disagreements);
    EXPECT_EQ(p.result.CompleteBonus, 1000);
    EXPECT_EQ(p.result.LiveRemainBonus, 0);
    EXPECT_EQ(p.result.BonusPocketPoints, 200 * p.result.BonusPocketCount);
    EXPECT_EQ(p.score["score"].AsInt(), p.result.TotalPlayerScore());
    ASSERT_EQ(p.subScores.Size(), 6u);
    EXPECT_EQ(p.subScores[1]["name"].AsString(), "Bonus Pocket");
    EXPECT_EQ(p.subScores[1]["value"].AsInt(), p.result.BonusPocketPoints);
    EXPECT_EQ(p.subScores[3]["name"].AsString(), "Completion Bonus");
    EXPECT_EQ(p.performanceReports, 1);
}

}  // namespace
}  // namespace Tivra3PrimePool::testing
