// The automatic break decided from the seed: the bell-shaped draws of its layout, the same outcome for the same
// seed, the laid-out balls apart, off the pockets and in sight all through, and a skip crediting what was left to
// the first pocket, though never by a tap made before its hint could be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "games/pool/physics/random_gaussian.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/tests/launch_fixture.h"

namespace Tivra3PrimePool::testing {
namespace {

using tivra::Value;
using tivra::Vec3;

// A stream that hands out the draws it was given, and counts them.
struct ScriptedRandom {
    std::deque<int> draws;
    int taken = 0;
    int32_t GetNextRange(int32_t, int32_t) {
        ++taken;
        const int d = draws.front();
        draws.pop_front();
        return d;
    }
};

TEST(PoolBreakDraws, TheBellDrawRejectsTheRimAndTheCentreAndStaysInItsRange) {
    // (0, 50) is u = -1, v = 0 on the rim; (50, 50) the centre; (60, 50) gives u = 0.2, s = 0.04.
    ScriptedRandom rim{{0, 50, 50, 50, 60, 50}};
    EXPECT_NEAR(RandomGaussian::NextGaussian(rim), 0.2f * std::sqrt(-2 * std::log(0.04f) / 0.04f), 1e-4f);
    EXPECT_EQ(rim.taken, 6);
    // In [0, 0.5] with a spread of 0.2: 0.25 + 2.537 x 0.2 falls outside and is drawn again; (80, 80) is
    // u = v = 0.6, s = 0.72, so 0.25 + 0.6 x sqrt(-2 ln 0.72 / 0.72) x 0.2.
    ScriptedRandom narrow{{60, 50, 80, 80}};
    EXPECT_NEAR(RandomGaussian::GetRandomGaussian(0.2f, 0, 0.5f, narrow),
                0.25f + 0.6f * std::sqrt(-2 * std::log(0.72f) / 0.72f) * 0.2f, 1e-4f);
    EXPECT_EQ(narrow.taken, 4);
    // A real stream: a range much narrower than the spread never yields a value outside it, and a point of an
    // area is drawn inside the area's box at the cloth level.
    Tivra3PrimeAPI::Tivra3PrimeRandom random(77);
    for (int i = 0; i < 200; ++i) {
        const float x = RandomGaussian::GetRandomGaussian(1, -0.1f, 0.05f, random);
        ASSERT_TRUE(x >= -0.1f && x <= 0.05f) << x;
        for (MoveAreaType area : {MoveAreaType::General, MoveAreaType::Initial}) {
            const Vec3 p = TableInfo::GetRandomXZPointInsideCollider(area, random, 0.9f);
            ASSERT_TRUE(p.x >= TableInfo::AreaMin(area).x && p.x <= TableInfo::AreaMax(area).x);
            ASSERT_TRUE(p.z >= TableInfo::AreaMin(area).z && p.z <= TableInfo::AreaMax(area).z);
            ASSERT_FLOAT_EQ(p.y, TableInfo::kBallRadius);
        }
    }
}

struct PoolBreak : ::testing::Test {
    void SetUp() override { Tivra3PrimeCommon::Testing::RegisterOnce("pooltivra3prime", &RegisterGame_pool); }
    struct Outcome {
        std::vector<std::pair<int, int>> pocketed;  // ball, pocket, in the order they went in
        std::map<int, Vec3> layout;
        // The balls the break left on the table that were hidden on some frame of the sequence.
        std::set<int> hiddenOfLayout;
    };
    // Plays an 8-ball entry's break; `skipAfterShown` taps the overlay once that many balls have been shown at
    // their pockets (0: the break runs to its end).
    // An 8-ball entry at its start screen.
    static PoolWorld* Launch(Tivra3PrimeAPI::Testing::Player& player, int seed) {
        Value start = Value::MakeObject();
        start["Seed"] = seed;
        tivra::Input::Reset();
        player.Boot();
        Value join = Value::MakeObject();
        join["GM"] = "Pool";
        player.Launch("pooltivra3prime", join, start);
        if (!player.Until("gameReady", 20)) {
            return nullptr;
        }
        player.Step(30);
        PoolWorld* world = FindInScenes<PoolWorld>();
        if (!world) {
            ADD_FAILURE() << "no world";
        }
        return world;
    }
    Outcome Break(int seed, size_t skipAfterShown = 0) {
        Outcome out;
        Tivra3PrimeAPI::Testing::Player player;
        PoolWorld* world = Launch(player, seed);
        if (!world) {
            return out;
        }
        size_t shown = 0;
        world->gameParameters.NextBallInPocketCameraPosBreakValue.OnValueChanged.Add(
            [&](std::optional<Vec3> at) { shown += at ? 1 : 0; });
        world->tableSO.BallInPocketEvent.Add([&](BallInfo& b, int pocket) { out.pocketed.push_back({b.id, pocket}); });
        EXPECT_TRUE(player.Tap("PLAY"));
        ReadTheRules(player);
        for (int i = 0; i < 900 && world->State() != FlowState::Gameplay; ++i) {
            player.Step(1);
        }
        std::set<int> everHidden;
        for (int i = 0; i < 1200 && world->breakRunning; ++i) {
            for (int id = 1; id <= 15; ++id) {
                if (BallInfo* b = world->table.TryGet()->Ball(id); b && !b->Owner().ActiveSelf()) {
                    everHidden.insert(id);
                }
            }
            if (skipAfterShown > 0 && shown == skipAfterShown) {
                // The shown ball waits at the mouth before it drops: it is not in yet.
                EXPECT_EQ(out.pocketed.size(), skipAfterShown - 1);
                world->SkipBreak();
                break;
            }
            player.Step(1);
        }
        EXPECT_FALSE(world->breakRunning);
        for (int id : world->ObjectBallsOnTable()) {
            out.layout[id] = world->BallPosition(id);
            if (everHidden.count(id)) {
                out.hiddenOfLayout.insert(id);
            }
        }
        return out;
    }
};

TEST_F(PoolBreak, TheSeedAloneDecidesTheBreakAndItsBallsLieApartOffThePockets) {
    for (int seed : {4, 9}) {
        const Outcome a = Break(seed);
        const Outcome b = Break(seed);
        EXPECT_EQ(a.pocketed, b.pocketed) << seed;
        // The rack never leaves the table for a moment: the balls that stay are in sight all through.
        EXPECT_TRUE(a.hiddenOfLayout.empty()) << seed << ": " << a.hiddenOfLayout.size() << " hidden";
        ASSERT_EQ(a.layout.size(), b.layout.size());
        EXPECT_EQ(a.layout.size() + a.pocketed.size(), 15u);
        for (const auto& [id, p] : a.layout) {
            EXPECT_LT(glm::length(p - b.layout.at(id)), 1e-5f) << "ball " << id;
            EXPECT_TRUE(TableInfo::InsideArea(MoveAreaType::General, p)) << "ball " << id;
            for (int pocket = 0; pocket < TableInfo::kPocketCount; ++pocket) {
                const Vec3 c = TableInfo::PocketCentre(pocket);
                EXPECT_GT(glm::length(Vec3(p.x - c.x, 0, p.z - c.z)), TableInfo::kPocketRadius + TableInfo::kBallRadius)
                    << "ball " << id << " on pocket " << pocket;
            }
            for (const auto& [other, q] : a.layout) {
                if (other != id) {
                    EXPECT_GT(glm::length(p - q), TableInfo::kBallRadius * 2.1f) << id << " and " << other;
                }
            }
        }
    }
}

TEST_F(PoolBreak, ASkipCreditsTheBallsNotYetInToTheFirstPocket) {
    // A seed whose break pockets at least two balls; the draw decides, so the test looks for one.
    for (int seed = 1; seed <= 20; ++seed) {
        const Outcome whole = Break(seed);
        if (whole.pocketed.size() < 2) {
            continue;
        }
        // Skipped while the second ball waits at its pocket: the first keeps its pocket and is not reported
        // again, the second and the rest go to the first pocket, and the layout is the one the seed drew.
        const Outcome skipped = Break(seed, 2);
        ASSERT_EQ(skipped.pocketed.size(), whole.pocketed.size());
        EXPECT_EQ(skipped.pocketed[0], whole.pocketed[0]);
        for (size_t i = 1; i < whole.pocketed.size(); ++i) {
            EXPECT_EQ(skipped.pocketed[i], std::make_pair(whole.pocketed[i].first, 0));
        }
        for (const auto& [id, p] : whole.layout) {
            EXPECT_LT(glm::length(p - skipped.layout.at(id)), 1e-5f) << "ball " << id;
        }
        return;
    }
    FAIL() << "no seed pocketed two balls on the break";
}

TEST_F(PoolBreak, ATapTakesTheSkipOnlyOnceItsHintHasBeenInSight) {
    Tivra3PrimeAPI::Testing::Player player;
    PoolWorld* world = Launch(player, 4);
    ASSERT_TRUE(world);
    ASSERT_TRUE(player.Tap("PLAY"));
    ReadTheRules(player);
    for (int i = 0; i < 900 && !world->breakRunning; ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(world->breakRunning);
    const Value hint = player.Find("Tap to skip the break");
    ASSERT_FALSE(hint.IsNull());
    // A tap on the break's first frame, before anyone could read the hint, lets the break play on.
    player.Tap(Tivra3PrimeAPI::Testing::Player::Centre(hint));
    player.Step(5);
    EXPECT_TRUE(world->breakRunning);
    EXPECT_FALSE(player.Find("Tap to skip the break").IsNull()) << "the hint stays up for the tap meant for it";
    // Once it has been in sight a moment, a tap skips.
    player.Step(30);
    ASSERT_TRUE(world->breakRunning);
    player.Tap(Tivra3PrimeAPI::Testing::Player::Centre(hint));
    player.Step(1);
    EXPECT_FALSE(world->breakRunning);
    EXPECT_TRUE(player.Find("Tap to skip the break").IsNull());
}

}  // namespace
}  // namespace Tivra3PrimePool::testing
