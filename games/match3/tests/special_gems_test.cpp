// Special gems going off alone and swapped into each other: the spaces each blast takes, what it throws, the
// edges it reaches and when, on boards painted after the intro.

#include <gtest/gtest.h>

#include <algorithm>

#include "games/match3/rules/context.h"
#include "games/match3/tests/match3_fixture.h"

namespace Tivra3PrimeMatch3 {
namespace {

// Paints a known board over the one the game dealt, places special gems in it, and checks the
// events and scores that follow. Each test starts a game, waits for it to settle, paints,
// registers its listeners, and only then triggers the blast, so events from the intro are not
// counted. A blast starts either directly through the activator, for a gem going off alone, or
// through a swap, for two specials combined. Simulated time is then run forward, since blasts
// spread over many milliseconds, and the recorded events are compared with counts worked out from
// the painted board.
class SpecialGemsTest : public testing::Match3Fixture {
protected:
    // No move anywhere: along a row the colour steps by 1, along a column by 3 (of 7).
    void PaintBase() {
        // Only colours are written, so specials must be made after painting. Cells share a colour
        // only when x + 3y differs by a multiple of 7, as (0, 0) and (1, 2) do, so direct
        // neighbours always differ.
        for (int x = 0; x < Constants().BOARD_COLUMNS; ++x) {
            for (int y = 0; y < Constants().BOARD_ROWS; ++y) {
                GemAt(x, y)->gemColor = GemColor((x + 3 * y) % 7);
            }
        }
    }
    GemModel* Make(int x, int y, GemType type) {
        GemModel* gem = GemAt(x, y);
        gem->gemType = type;
        // A hypercube carries no colour; the other types keep the painted one, which the tests
        // pass on as the blast's colour or use to find targets.
        if (type == GemType::Hypercube) {
            gem->gemColor = GemColor::None;
        }
        return gem;
    }
    // Sets one gem off as a match would, then its second step.
    void GoOff(GemModel* gem, GemColor color) {
        // Both steps must get the same context: the activation is handed it first, and the
        // post-activation works from it. A failed assertion here leaves only this helper, not the
        // calling test.
        auto context = std::make_shared<SpecialGemsActivationContext>();
        ASSERT_TRUE(Play()._specialGemsActivator->ActivateLockableGemIfSpecial(0, color, gem, nullptr, context));
        Play()._specialGemsActivator->PerformPostActivation(context);
    }
    // Game times of one event.
    template <typename E>
    std::shared_ptr<std::vector<int>> Times() {
        // The listener holds its own share of the vector, so times can still be appended after
        // this function has returned and the caller sees them through its copy of the pointer.
        auto times = std::make_shared<std::vector<int>>();
        runtime->AddEventListener(E::ID,
                                  Tivra3PrimeLegacy::IEventListener(
                                      this, std::to_string(E::ID) + "times",
                                      [times, this](const Tivra3PrimeLegacy::IEvent&) { times->push_back(Time()); }));
        return times;
    }
};

TEST_F(SpecialGemsTest, APowerGemInACornerBlastsOnlyItsSquaresSpacesOnTheBoard) {
    // In the corner only three of the eight neighbours exist: (1, 0), (0, 1) and (1, 1). Each
    // scores 5 under the newer rules, 3 x 5 = 15, and nothing under the legacy ones; excluding the
    // diagonal leaves 2 x 5 = 10.
    struct Case {
        const char* legacy;
        bool excluded;  // the diagonal neighbour is kept for a match of its own
        int regular, regularScore;
    } cases[] = {{"1", false, 3, 0}, {"0", false, 3, 15}, {"0", true, 2, 10}};
    for (const Case& c : cases) {
        SetUp();
        StartGame({{"L", c.legacy}}, {});
        WaitIdle();
        PaintBase();
        GemModel* power = Make(0, 0, GemType::Power);
        GemAt(1, 1)->IsExcludedFromSpecialGemAoE = c.excluded;
        testing::Recorder<PowerExplodeMainGemEvent> mains;
        mains.Listen(*runtime, PowerExplodeMainGemEvent::ID);
        testing::Recorder<PowerExplodeRegularGemEvent> regulars;
        regulars.Listen(*runtime, PowerExplodeRegularGemEvent::ID);
        testing::Recorder<PowerShockwaveRegularGemEvent> waves;
        waves.Listen(*runtime, PowerShockwaveRegularGemEvent::ID);
        testing::Recorder<DisplayScoreContextEvent> popups;
        popups.Listen(*runtime, DisplayScoreContextEvent::ID);
        GoOff(power, power->gemColor);
        PlayUntil(Time() + 200);
        EXPECT_EQ(mains.seen.size(), 1u) << c.legacy;
        EXPECT_EQ(int(regulars.seen.size()), c.regular) << c.legacy;
        ScoreReport& report = Score().GetScoreReport();
        // The power gem's own 20 points count under either rule set, but no popup is expected for
        // them below: popups match the regular gems that scored.
        EXPECT_EQ(report.PowerGemScore, 20 + c.regularScore) << c.legacy;
        EXPECT_EQ(int(popups.seen.size()), c.regularScore > 0 ? c.regular : 0) << c.legacy;
        // Column 2 from row 0 at 1600 mm/s, columns 1 and 0 from row 2 at 3200 and 6400; none left of the board.
        int rows = Constants().BOARD_ROWS;
        int counts[3] = {0, 0, 0};
        for (const auto& w : waves.seen) {
            // Stops the test before a column left of the board could be used as an index into the
            // counts.
            ASSERT_GE(w.x_column, 0);
            int expectedSpeed = w.x_column == 2 ? 1600 : (w.x_column == 1 ? 3200 : 6400);
            int expectedTime = w.x_column == 2 ? 46 : (w.x_column == 1 ? 91 : 183);
            EXPECT_EQ(w.vo_inSpaceBySecond, expectedSpeed);
            EXPECT_EQ(w.t_inMilliseconds, expectedTime);
            ++counts[w.x_column];
        }
        EXPECT_EQ(counts[2], rows);
        // Rows 0 and 1 of these two columns lie inside the blast's square, so the wave only meets
        // the gems above them; column 2 is wholly outside the square.
        EXPECT_EQ(counts[1], rows - 2);
        EXPECT_EQ(counts[0], rows - 2);
        TearDown();
    }
    // The loop sets up and tears down a game per case, and the framework still runs its own
    // TearDown after the body, so a fresh set-up is left for it.
    SetUp();
}

TEST_F(SpecialGemsTest, ARocketInItsEdgeCellSendsTheEdgeOnceForItself) {
    StartGame({}, {});
    WaitIdle();
    PaintBase();
    int top = Constants().BOARD_ROWS - 1;
    GemModel* rocket = Make(3, top, GemType::Rocket);
    rocket->rocketDirection = RocketDirection::Up;
    testing::Recorder<RocketExplodeEdgeGemEvent> edges;
    edges.Listen(*runtime, RocketExplodeEdgeGemEvent::ID);
    testing::Recorder<RocketExplodeGemEvent> explosions;
    explosions.Listen(*runtime, RocketExplodeGemEvent::ID);
    int start = Time();
    GoOff(rocket, rocket->gemColor);
    PlayUntil(start + 400);
    ASSERT_EQ(edges.seen.size(), 1u);
    EXPECT_TRUE(edges.seen[0].isRocketGem);
    // With the rocket already in the last row there is no further gem to carry the edge event, so
    // it names the rocket itself.
    EXPECT_EQ(edges.seen[0].gemPositionVO.GemId, rocket->GemID);
    // The rocket and the five other gems of the square around its cell.
    EXPECT_EQ(explosions.seen.size(), 6u);
}

TEST_F(SpecialGemsTest, AHypercubeTakesEveryGemOfItsColourAndAnotherCubeOnlyGoesOffInTurnUnderTheNewScoring) {
    // With no matching gem the cube ends at 600 ms. With colour None it takes the 63 other gems,
    // 50 ms apiece: 63 x 50 + 600 = 3750 ms. When the second cube goes off itself, it leaves the
    // consumed count at 62 but the end time stays the same.
    struct Case {
        const char* jsc;
        bool colourless;  // set off with a colour that no gem of the board has
        int starts, consumed, endAfter;
    } cases[] = {
        {"0", true, 1, 0, 600},
        {"0", false, 1, 63, 63 * 50 + 600},
        {"1", false, 2, 62, 63 * 50 + 600},
    };
    for (const Case& c : cases) {
        SetUp();
        StartGame({}, {{"JSC", c.jsc}});
        WaitIdle();
        PaintBase();
        GemModel* cube = Make(0, 0, GemType::Hypercube);
        GemColor color = GemColor::None;
        if (c.colourless) {
            // Every white gem turns red: no gem of the board is white.
            for (GemModel* gem : TheBoard().Gems()) {
                if (gem->gemColor == GemColor::White) {
                    gem->gemColor = GemColor::Red;
                }
            }
            color = GemColor::White;
        } else {
            Make(5, 5, GemType::Hypercube);
        }
        testing::Recorder<HypercubeStartEvent> starts;
        starts.Listen(*runtime, HypercubeStartEvent::ID);
        testing::Recorder<HypercubeExplodeRegularGemEvent> consumed;
        consumed.Listen(*runtime, HypercubeExplodeRegularGemEvent::ID);
        auto mains = Times<HypercubeExplodeMainGemEvent>();
        auto ends = Times<HypercubeEndEvent>();
        int start = Time();
        GoOff(cube, color);
        // Running 1200 ms past the expected end lets a late or surplus event show up in the counts
        // and in the latest end time.
        PlayUntil(start + c.endAfter + 1200);
        EXPECT_EQ(int(starts.seen.size()), c.starts) << c.jsc;
        ASSERT_FALSE(mains->empty());
        EXPECT_EQ(mains->front() - start, 600) << c.jsc;
        ASSERT_FALSE(ends->empty());
        // Two cubes may each send an end, so the latest one is compared.
        EXPECT_EQ(*std::max_element(ends->begin(), ends->end()) - start, c.endAfter) << c.jsc;
        EXPECT_EQ(int(consumed.seen.size()), c.consumed) << c.jsc;
        TearDown();
    }
    SetUp();
}

TEST_F(SpecialGemsTest, TwoPowerGemsBlowUpTheSecondOrBothGoOffAsMainGems) {
    // The first setting has one main gem that blows up its partner; the second makes the partner a
    // main gem too.
    for (const char* jsc : {"0", "1"}) {
        SetUp();
        StartGame({}, {{"SC", "1"}, {"JSC", jsc}});
        WaitIdle();
        PaintBase();
        Make(3, 3, GemType::Power);
        GemModel* b = Make(4, 3, GemType::Power);
        testing::Recorder<PowerExplodeMainGemEvent> mains;
        mains.Listen(*runtime, PowerExplodeMainGemEvent::ID);
        testing::Recorder<PowerExplodeRegularGemEvent> regulars;
        regulars.Listen(*runtime, PowerExplodeRegularGemEvent::ID);
        Swap(3, 3, 1, 0);
        PlayUntil(Time() + 500);
        bool bBlown = std::any_of(regulars.seen.begin(), regulars.seen.end(),
                                  [b](const auto& e) { return e.gemPositionVO.GemId == b->GemID; });
        if (jsc[0] == '0') {
            ASSERT_EQ(mains.seen.size(), 1u);
            EXPECT_TRUE(mains.seen[0].isPowerXPowerComboSwap);
            EXPECT_TRUE(bBlown);
            // A 5 by 5 square less its centre is 24 gems, the partner among them. In the other
            // branch the partner is no longer a regular gem, which leaves 23.
            EXPECT_EQ(regulars.seen.size(), 24u);
        } else {
            ASSERT_EQ(mains.seen.size(), 2u);
            EXPECT_FALSE(mains.seen[0].isSecondaryMainGemFromComboSwap);
            EXPECT_TRUE(mains.seen[1].isSecondaryMainGemFromComboSwap);
            EXPECT_EQ(mains.seen[1].gemSpacePosition.GemId, b->GemID);
            EXPECT_FALSE(bBlown);
            EXPECT_EQ(regulars.seen.size(), 23u);
        }
        TearDown();
    }
    SetUp();
}

TEST_F(SpecialGemsTest, TwoStarsInACornerNameOnlyTheExtraRowsAndColumnsOnTheBoard) {
    StartGame({}, {{"SC", "1"}});
    WaitIdle();
    PaintBase();
    Make(0, 0, GemType::Star);
    Make(1, 0, GemType::Star);
    testing::Recorder<StarGemBeginEvent> begins;
    begins.Listen(*runtime, StarGemBeginEvent::ID);
    Swap(0, 0, 1, 0);
    PlayUntil(Time() + 400);
    ASSERT_EQ(begins.seen.size(), 1u);
    // The combination is centred on column 0 and row 0, so its extra lines would be -1 and 1, and
    // only 1 is on the board.
    EXPECT_EQ(begins.seen[0].extraColumns, std::vector<int>{1});
    EXPECT_EQ(begins.seen[0].extraRows, std::vector<int>{1});
    // The sweep's length follows the farthest distance from the corner, 150 ms a column: eight
    // columns would give 150 x 7 + 800 = 1850 ms.
    EXPECT_EQ(begins.seen[0].duration, 150 * (Constants().BOARD_COLUMNS - 1) + 800);
}

TEST_F(SpecialGemsTest, AHypercubeSwappedWithARocketTurnsItsColourIntoRocketsThatStay) {
    StartGame({}, {{"SC", "1"}});
    WaitIdle();
    PaintBase();
    Make(3, 3, GemType::Hypercube);
    GemModel* rocket = Make(4, 3, GemType::Rocket);
    rocket->SetRocketDirection();
    // Targets are gathered before the swap, while they are still normal gems; afterwards their
    // type no longer tells them apart from the original rocket.
    std::vector<GemModel*> targets;
    for (GemModel* gem : TheBoard().Gems()) {
        if (gem->gemType == GemType::Normal && gem->gemColor == rocket->gemColor) {
            targets.push_back(gem);
        }
    }
    ASSERT_FALSE(targets.empty());
    testing::Recorder<RocketGemCreationEvent> made;
    made.Listen(*runtime, RocketGemCreationEvent::ID);
    testing::Recorder<RocketExplodeGemEvent> explosions;
    explosions.Listen(*runtime, RocketExplodeGemEvent::ID);
    Swap(3, 3, 1, 0);
    // The window grows by 50 ms per target, so eight targets give 210 + 400 + 100 = 710 ms, by
    // which time every one must be a rocket and none may have exploded.
    PlayUntil(Time() + 210 + 50 * int(targets.size()) + 100);
    EXPECT_EQ(made.seen.size(), targets.size());
    EXPECT_TRUE(explosions.seen.empty());
    EXPECT_EQ(rocket->gemType, GemType::Rocket);
    // The model keeps the original rocket in its own cell despite the swap.
    EXPECT_EQ(GemAt(4, 3), rocket);
    for (const auto& e : made.seen) {
        GemModel* gem = GemsWarehouseModel::GetWarehouse().GetGem(e.rocketGem.GemId);
        ASSERT_NE(gem, nullptr);
        EXPECT_EQ(gem->gemType, GemType::Rocket);
        EXPECT_NE(e.rocketDirection, RocketDirection::None);
    }
}

TEST_F(SpecialGemsTest, ARocketAndAStarOnTheLeftEdgeSendTheStarsEdgeAsItExplodes) {
    StartGame({}, {{"SC", "1"}});
    WaitIdle();
    PaintBase();
    GemModel* star = Make(0, 3, GemType::Star);
    GemModel* rocket = Make(1, 3, GemType::Rocket);
    rocket->SetRocketDirection();
    testing::Recorder<RocketExplodeEdgeGemEvent> edges;
    edges.Listen(*runtime, RocketExplodeEdgeGemEvent::ID);
    // This listens to the same event as the recorder above. Both must be registered before the
    // swap, so that entry i of one belongs to entry i of the other.
    auto edgeTimes = Times<RocketExplodeEdgeGemEvent>();
    auto starEnds = Times<StarGemEndEvent>();
    testing::Recorder<RocketExplodeGemEvent> rockets;
    rockets.Listen(*runtime, RocketExplodeGemEvent::ID);
    Swap(1, 3, -1, 0);
    PlayUntil(Time() + 3000);
    ASSERT_EQ(starEnds->size(), 1u);
    int starEdges = 0;
    for (size_t i = 0; i < edges.seen.size(); ++i) {
        const auto& e = edges.seen[i];
        EXPECT_FALSE(e.isRocketGem);
        if (e.gemPositionVO.GemId == star->GemID) {
            ++starEdges;
            // The star stands in the edge cell itself, so its edge event has to come at the very
            // time the star ends.
            EXPECT_EQ((*edgeTimes)[i], starEnds->front());
        }
    }
    EXPECT_EQ(starEdges, 1);
    ASSERT_FALSE(rockets.seen.empty());
    EXPECT_TRUE(rockets.seen[0].isRocketGem);
    EXPECT_TRUE(rockets.seen[0].isRocketXStarCombo);
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
