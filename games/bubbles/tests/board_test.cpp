// The hex board: geometry, neighbours, attachment, groups, floaters, the colour census and generation.

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "games/bubbles/rules/spawner.h"
#include "games/bubbles/tests/rules_fixture.h"

namespace Tivra3PrimeBubblePopper {
namespace {

using BoardTest = RulesFixture;

TEST(Geometry, NeighbourTablesFollowTheRowShift) {
    const NeighborTable& odd = GetNeighbors({0, 17});
    const std::vector<Cell> expectOdd{{0, 16}, {1, 16}, {-1, 17}, {1, 17}, {0, 18}, {1, 18}};
    const NeighborTable& even = GetNeighbors({0, 16});
    const std::vector<Cell> expectEven{{-1, 15}, {0, 15}, {-1, 16}, {1, 16}, {-1, 17}, {0, 17}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Cell({0, 17}) + odd[size_t(i)], expectOdd[size_t(i)]);
        EXPECT_EQ(Cell({0, 16}) + even[size_t(i)], expectEven[size_t(i)]);
    }
}

TEST_F(BoardTest, CellsAndWorldPointsAgree) {
    Configure(R"({"GM":"PUZZLE"})", R"({"SRMIN":10,"SRMAX":10})");
    MakeMatch();
    match->SetUpRound();
    // Ten rows pushed over the fifteen below: the top row is 24 and the grid sits 10 rows down.
    ASSERT_EQ(Top(), 24);
    EXPECT_EQ(B().BottomRowIndex(), 10);
    EXPECT_NEAR(B().GridToLocal({3, 24}).x, 3.0f, 1e-6);
    EXPECT_NEAR(B().GridToLocal({3, 24}).y, 9.0f, 1e-5);
    const glm::vec2 o = B().GridOrigin();
    EXPECT_NEAR(B().GridToLocal({3, 23}).x, 3.5f, 1e-6);
    EXPECT_NEAR(B().GridToLocal({3, 23}).y, 8.1f, 1e-5);
    EXPECT_EQ(B().WorldToGrid({o.x + 3.6f, o.y - 0.9f}), Cell({3, 23}));
    // Above the top row, left and right of the board.
    EXPECT_EQ(B().WorldToGrid({o.x + 2, o.y + 5}), Cell({2, 24}));
    EXPECT_EQ(B().WorldToGrid({o.x - 9, o.y}), Cell({0, 24}));
    EXPECT_EQ(B().WorldToGrid({o.x + 40, o.y}), Cell({9, 24}));
    EXPECT_NEAR(B().GridToWorld({0, 24}).y, o.y, 1e-5) << "the top row hangs at the origin";
}

TEST_F(BoardTest, GroupsFloatersAndTheCensusCountingHopperBubbles) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    StartRound();
    ClearBoard();
    const int top = Top();
    // Top row: red red blue; below the blue hangs a green, held only through the reds' row.
    PlaceBubble({0, top}, 0);
    PlaceBubble({1, top}, 0);
    PlaceBubble({4, top}, 1);
    PlaceBubble({1, top - 1}, 2);  // (1, odd?) hangs from row above
    const Cell below = {1, top - 1};
    const std::optional<BubbleId> green = B().TryGetBubble(below);
    ASSERT_TRUE(green);
    EXPECT_TRUE(B().GetFloatingBubbles().empty());
    const std::vector<BubbleId> reds = B().GetMatchingBubbles(*B().TryGetBubble({0, top}));
    EXPECT_EQ(reds.size(), 2u);
    // Taking the reds away leaves the green hanging from nothing; a top-row bubble never floats.
    B().DetachFromGrid(*B().TryGetBubble({0, top}));
    B().DetachFromGrid(*B().TryGetBubble({1, top}));
    const std::vector<BubbleId> floaters = B().GetFloatingBubbles();
    ASSERT_EQ(floaters.size(), 1u);
    EXPECT_EQ(floaters[0], *green);

    // Red's last board bubbles are gone, but the hopper may still hold red: the colour is cleared only with the
    // last red bubble anywhere.
    int redsInHopper = 0;
    for (BubbleId h : match->GetHopper().GetAllBubbles()) {
        redsInHopper += B().Get(h).ColorId == 0 ? 1 : 0;
    }
    EXPECT_EQ(B().CensusCount(0), redsInHopper);
}

TEST_F(BoardTest, OverflowEmptinessAndTheCensusAtItsEdges) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    StartRound();
    ClearBoard();
    // No bubble at all: no overflow, and every row below the board counts as empty.
    EXPECT_FALSE(B().IsOverflow());
    EXPECT_EQ(B().BottomEmptyRows(), INT_MAX - B().BottomRowIndex());
    EXPECT_TRUE(B().IsEmpty());

    // A colourless bubble never enters the census.
    PlaceBubble({2, Top()}, -99);
    EXPECT_EQ(B().CensusCount(-99), 0);

    // A bubble one row below the lowest allowed is an overflow, and the rows it has left read below none.
    PlaceBubble({3, B().BottomRowIndex() - 1}, 1);
    EXPECT_TRUE(B().IsOverflow());
    EXPECT_EQ(B().BottomEmptyRows(), -1);

    // Taking away a colour no bubble has changes nothing; clearing all at once counts them without a clear event.
    int events = 0;
    B().events.colorCleared = [&](int, bool) { ++events; };
    const int cleared = B().ClearedColorsCount();
    const int counted = int(B().GetRemainingColors().size());
    B().RemoveColorId(7, false);
    EXPECT_EQ(B().ClearedColorsCount(), cleared);
    B().ClearAllRemainingColors();
    EXPECT_EQ(B().ClearedColorsCount(), cleared + counted);
    EXPECT_TRUE(B().RemainingColors().empty());
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(B().IsEmpty()) << "bubbles stand, but no counted colour";
}

TEST_F(BoardTest, TheStoreRefillsTheSlotFreedLast) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    StartRound();
    ClearBoard();
    const int top = Top();
    PlaceBubble({0, top}, 0);
    PlaceBubble({1, top}, 1);
    PlaceBubble({2, top}, 2);
    B().DetachFromGrid(*B().TryGetBubble({0, top}));
    B().DetachFromGrid(*B().TryGetBubble({2, top}));
    PlaceBubble({5, top}, 0);  // takes the slot of (2, top), freed last
    PlaceBubble({6, top}, 1);  // then the slot of (0, top)
    std::vector<int> order;
    for (const auto& [cell, id] : B().Store()) {
        order.push_back(cell.x);
    }
    EXPECT_EQ(order, (std::vector<int>{6, 1, 5}));
}

TEST_F(BoardTest, AttachingToAnOccupiedCellTakesTheNearestFreeNeighbourFirstInTableOrderOnTies) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    StartRound();
    ClearBoard();
    const int top = Top();
    PlaceBubble({4, top}, 0);
    glm::vec2 hit = B().GridToWorld({4, top});
    // Straight below the bubble: the two cells under it are equally near; the first in the table wins.
    const glm::vec2 from = hit + glm::vec2(0, -1);
    const std::optional<Cell> cell = B().GetAttachPosition(from, hit);
    ASSERT_TRUE(cell);
    const Cell first = Cell{4, top} + GetNeighbors({4, top})[0];
    EXPECT_EQ(*cell, first);
    EXPECT_EQ(hit, B().GridToWorld(first));
}

TEST_F(BoardTest, AShotTakesTheColourlessBubblesItTouchesIntoItsColourWithoutTheirFlightEffect) {
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":3,"SRMAX":3})");
    MakeMatch();
    StartRound();
    ClearBoard();
    const int top = Top();
    PlaceBubble({4, top}, -99);
    const BubbleId colourless = *B().TryGetBubble({4, top});
    B().Get(colourless).OverrideEffect(PowerupEffect{-99, EPowerup::Wild});
    PlaceBubble({0, top}, 1);
    const Cell below{4, top - 1};
    const BubbleId shot = B().NewBubble(B().GridToWorld(below));
    B().Initialize(shot, 2);
    const ShotResolution r = B().HandleBubbleReachingGrid(shot, B().GridToWorld(below));
    EXPECT_FALSE(r.Overflow);
    EXPECT_TRUE(r.Matches.empty()) << "two of a colour pop nothing";
    EXPECT_EQ(B().Get(colourless).ColorId, 2);
    EXPECT_FALSE(B().Get(colourless).projectileEffect.has_value());
    int inHopper = 0;
    for (BubbleId h : match->GetHopper().GetAllBubbles()) {
        inHopper += B().Get(h).ColorId == 2 ? 1 : 0;
    }
    EXPECT_EQ(B().CensusCount(2), 2 + inHopper) << "the recoloured bubble counts in its new colour";
}

TEST_F(BoardTest, GenerationIsTheSameForTheSameSeedAndEveryColourIsThere) {
    auto boardOf = [&](uint32_t seed) {
        Configure(R"({"GM":"STANDARD","C":5})", R"({"SRMIN":6,"SRMAX":8,"CM":0.5})");
        MakeMatch(seed);
        match->SetUpRound();
        std::vector<std::pair<int, int>> cells;
        for (const auto& [cell, id] : B().Store()) {
            cells.push_back({cell.x * 100 + cell.y, B().Get(id).ColorId});
        }
        EXPECT_EQ(B().RemainingColors().size(), 5u);
        EXPECT_GE(B().StartingRows(), 6);
        EXPECT_LE(B().StartingRows(), 8);
        return cells;
    };
    const auto a = boardOf(99);
    const auto b = boardOf(99);
    const auto c = boardOf(100);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// The mean size of the same-coloured groups an opening board is made of, over a few seeds.
TEST_F(BoardTest, AnOpeningBoardWithNoClusteringSentHoldsGroupsToPopAndOneSentIsKeptAsItIs) {
    auto meanGroup = [&](const std::string& start) {
        int groups = 0, bubbles = 0;
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            Configure(R"({"GM":"STANDARD"})", start);
            MakeMatch(seed);
            match->SetUpRound();
            std::map<std::pair<int, int>, int> colours;
            for (const auto& [cell, id] : B().Store()) {
                colours[{cell.x, cell.y}] = B().Get(id).ColorId;
            }
            std::set<std::pair<int, int>> seen;
            for (const auto& [first, colour] : colours) {
                if (!seen.insert(first).second) {
                    continue;
                }
                ++groups;
                std::vector<std::pair<int, int>> open{first};
                while (!open.empty()) {
                    const auto [x, y] = open.back();
                    open.pop_back();
                    ++bubbles;
                    for (const Cell& step : GetNeighbors({x, y})) {
                        const std::pair<int, int> next{x + step.x, y + step.y};
                        const auto it = colours.find(next);
                        if (it != colours.end() && it->second == colour && seen.insert(next).second) {
                            open.push_back(next);
                        }
                    }
                }
            }
        }
        return double(bubbles) / double(std::max(groups, 1));
    };
    const double unsent = meanGroup("{}");
    const double speckled = meanGroup(R"({"CM":0})");
    const double regions = meanGroup(R"({"CM":1})");
    EXPECT_GE(unsent, 3.5) << "a new player's first shots find groups to join";
    EXPECT_LT(unsent, regions * 0.6) << "but not a few big blocks that take no aim";
    EXPECT_LT(speckled, 2.5) << "a host's own value is kept";
}

TEST_F(BoardTest, TheEndOfTheGameEmptiesTheBoardAndStopsTheCensusAndTheNextGameBuildsItAfresh) {
    Configure(R"({"GM":"PUZZLE","C":4})", R"({"SRMIN":5,"SRMAX":5})");
    MakeMatch(41);
    EXPECT_FALSE(B().IsInitialized());
    match->SetUpRound();
    ASSERT_TRUE(B().IsInitialized());
    auto cells = [&] {
        std::vector<std::pair<int, int>> out;
        for (const auto& [cell, id] : B().Store()) {
            out.push_back({cell.x * 100 + cell.y, B().Get(id).ColorId});
        }
        return out;
    };
    const auto first = cells();
    ASSERT_FALSE(first.empty());

    B().DeinitializeSystem();
    EXPECT_FALSE(B().IsInitialized());
    EXPECT_TRUE(B().Store().empty());
    EXPECT_TRUE(B().GetRemainingColors().empty());
    // Nothing counts colours any more.
    const BubbleId loose = B().NewBubble({0, 0});
    B().Initialize(loose, 1);
    EXPECT_EQ(B().CensusCount(1), 0);
    B().Free(loose);

    // The next game starts from the first set-up again: the board's own stream makes the same board.
    match->SetUpRound();
    EXPECT_TRUE(B().IsInitialized());
    EXPECT_EQ(cells(), first);
    EXPECT_EQ(B().TopRowIndex(), B().Config().BoardHeight + 5 - 1);
}

TEST_F(BoardTest, RowPushesMoveTheBoardAndTakeTheirTime) {
    Configure(R"({"GM":"STANDARD","C":4})", R"({"SRMIN":4,"SRMAX":4})");
    MakeMatch();
    match->SetUpRound();
    const int top = Top();
    const size_t before = B().Store().size();
    EXPECT_FLOAT_EQ(B().PushRows(3, false), 0.15f + 0.1f + 0.2f);
    EXPECT_EQ(Top(), top + 3);
    EXPECT_EQ(B().Store().size(), before + 30) << "full rows with BSCO 1";
    EXPECT_NEAR(B().GridToWorld({0, Top()}).y, B().GridOrigin().y, 1e-5);
}

TEST_F(BoardTest, TheStartingRowsFillFromTheInitialChanceAtTheFirstToTheOngoingAtTheLast) {
    // "BSCI" 0 and "BSCO" 1: the first row pushed (the lowest) stays empty and the last (the top) is full.
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":10,"SRMAX":10,"BSCI":0,"BSCO":1})");
    MakeMatch();
    match->SetUpRound();
    ASSERT_EQ(B().StartingRows(), 10);
    std::vector<int> perRow(10, 0);
    for (const auto& [cell, id] : B().Store()) {
        const int fromTop = Top() - cell.y;
        ASSERT_GE(fromTop, 0);
        ASSERT_LT(fromTop, 10);
        perRow[size_t(fromTop)] += 1;
    }
    EXPECT_EQ(perRow.front(), 10);
    EXPECT_EQ(perRow.back(), 0);
    EXPECT_GT(perRow[5] + perRow[6] + perRow[7] + perRow[8], 0) << "the rows between fill in part";
    EXPECT_LT(perRow[1] + perRow[2] + perRow[3] + perRow[4], 40);
    // A single starting row is the first: it takes the initial chance, neither the ongoing one nor none at all.
    Configure(R"({"GM":"STANDARD","C":3})", R"({"SRMIN":1,"SRMAX":1,"BSCI":0.5,"BSCO":1})");
    MakeMatch();
    match->SetUpRound();
    EXPECT_GT(B().Store().size(), 0u);
    EXPECT_LT(B().Store().size(), 10u);
}

TEST_F(BoardTest, ARoundLessBoardAndBadSizesAreHandledBeforeAnyBoardIsBuilt) {
    Configure(R"({})", R"({"R":0,"SRMIN":9,"SRMAX":5})");
    EXPECT_EQ(settings->ConfigError(), "");
    EXPECT_EQ(settings->RoundCount(), 1) << "fewer than one round plays one";
    EXPECT_EQ(int(settings->StartingRowsMin), 5) << "the pair is put in order";
    EXPECT_EQ(int(settings->StartingRowsMax), 9);
    struct Case {
        const char* join;
        const char* start;
        const char* error;
    };
    for (const Case& c :
         {Case{R"({"C":9})", "{}", "C 9"}, Case{R"({"C":0})", "{}", "C 0"},
          Case{"{}", R"({"SRMAX":100000})", "SRMAX 100000"}, Case{"{}", R"({"R":1000000})", "R 1000000"}}) {
        Configure(c.join, c.start);
        EXPECT_NE(settings->ConfigError().find(c.error), std::string::npos) << c.join << c.start;
    }
}

// The seed points that colour new bubbles: one a colour at full clustering, every candidate point at none (values
// outside 0 to 1 count as the nearer end), always every colour of play among them; a colour cleared from play
// changes its points' colour before the next push, so later rows never bring it back.
TEST(BubblesSpawner, ClusteringSetsTheSeedPointsAndAClearedColourLeavesThem) {
    const std::vector<int> colors{0, 1, 2, 3, 4, 5};
    struct Case {
        double clustering;
        bool everyCandidate;
    };
    for (const Case& c : {Case{1, false}, Case{7, false}, Case{0, true}, Case{-3, true}}) {
        Tivra3PrimeRandom random(11);
        Spawner spawner;
        // Ten columns of bubbles 1 wide over eight starting rows of 0.9: the area is 11 by 7.2.
        spawner.Initialize(&random, {0, 0}, 1, 0.9f, 10, 6, 8);
        spawner.GenerateSpawners(colors, c.clustering);
        const size_t candidates = size_t(std::floor(11 / 0.9f)) * size_t(std::floor(7.2f / 0.9f));
        EXPECT_EQ(spawner.Spawners().size(), c.everyCandidate ? candidates : colors.size()) << c.clustering;
        for (int id : colors) {
            EXPECT_TRUE(std::any_of(spawner.Spawners().begin(), spawner.Spawners().end(),
                                    [id](const SpawnPosition& p) { return p.Id == id; }))
                << "colour " << id << " at " << c.clustering;
        }
    }
    Tivra3PrimeRandom random(5), again(5);
    Spawner spawner, twin;
    spawner.Initialize(&random, {0, 0}, 1, 0.9f, 10, 6, 8);
    twin.Initialize(&again, {0, 0}, 1, 0.9f, 10, 6, 8);
    spawner.GenerateSpawners(colors, 0.5);
    twin.GenerateSpawners(colors, 0.5);
    ASSERT_EQ(spawner.Spawners().size(), twin.Spawners().size());
    for (size_t i = 0; i < spawner.Spawners().size(); ++i) {
        EXPECT_EQ(spawner.Spawners()[i].Id, twin.Spawners()[i].Id) << "the same seed, the same points";
        EXPECT_EQ(spawner.Spawners()[i].Position, twin.Spawners()[i].Position);
    }
    spawner.UpdateColors({0, 2, 4});
    for (const SpawnPosition& p : spawner.Spawners()) {
        EXPECT_TRUE(p.Id == 0 || p.Id == 2 || p.Id == 4) << p.Id;
    }
    for (float y = -3; y < 12; y += 0.45f) {
        for (float x = 0; x < 10; x += 0.5f) {
            const int id = spawner.GetColorId({x, y});
            EXPECT_TRUE(id == 0 || id == 2 || id == 4) << id;
        }
    }
}

}  // namespace
}  // namespace Tivra3PrimeBubblePopper
