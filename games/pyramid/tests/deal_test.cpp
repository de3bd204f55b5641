// The deal: values, the seeded shuffle, both pyramid shapes with their cover links, and refused configurations.

#include "games/pyramid/tests/rules_fixture.h"

namespace Tivra3PrimeStonerise {
namespace {

using DealTest = RulesFixture;

TEST_F(DealTest, DefaultDealFillsTwentyEightStonesAndLeavesTwentyFourInTheStock) {
    Start(11);
    Deal();
    EXPECT_EQ(game->StoneCount(), 52);
    int pyramid = 0, kings = 0;
    for (const Stone& s : game->Stones()) {
        pyramid += s.isPyramid;
        kings += s.value.IsKing();
    }
    EXPECT_EQ(pyramid, 28);
    EXPECT_EQ(kings, 4);
    // The stock holds 52 - 28 = 24 stones. topOfDeck is the last index, 23, while currentTopOfDeck
    // is the number still to draw, so it starts one higher and reaches 0 when a redraw is due.
    EXPECT_EQ(game->topOfDeck, 23);
    EXPECT_EQ(game->currentTopOfDeck, 24);
    EXPECT_EQ(game->FirstRowCards().size(), 1u);

    // The shuffle is one draw a position, each taken modulo the count, from the start of the seeded stream.
    Tivra3PrimeAPI::Tivra3PrimeRandom replay(11);
    // The unshuffled order matters as much as the seed: suits of 12 give keys 0 to 47, then the
    // kings follow as -1, -13, -25 and -37.
    std::vector<int> keys;
    for (int s = 0; s < 4; ++s) {
        for (int n = 0; n < 12; ++n) {
            keys.push_back(n + s * 12);
        }
    }
    for (int k = 0; k < 4; ++k) {
        keys.push_back(-1 - k * 12);
    }
    for (uint32_t i = 0; i < keys.size(); ++i) {
        // The partner comes from the whole list, including positions already passed, so a value
        // can move more than once. Drawing only from the remaining positions would deal another
        // table for the same seed.
        std::swap(keys[i], keys[replay.GetNext() % uint32_t(keys.size())]);
    }
    for (size_t j = 0; j < keys.size(); ++j) {
        EXPECT_EQ(game->StoneAt(int(j)).value.cardKey, keys[j]) << j;
    }
    // Row 0 takes the last value of the shuffled list.
    EXPECT_EQ(game->FirstRowCards()[0], 51);
    // Only the seventh row is free; every other pyramid stone is covered by two.
    for (const Stone& s : game->Stones()) {
        if (s.isPyramid) {
            EXPECT_EQ(s.children.size(), s.row == 6 ? 0u : 2u);
        }
    }
}

TEST_F(DealTest, TheInvertedShapeCoversEachStoneOfTheWideRowWithTheTwoAboveIt) {
    Start(5, tivra::ParseJson(R"({"PS": "1"})"));
    Deal();
    std::vector<std::vector<int>> rows(7);
    for (int s = 0; s < game->StoneCount(); ++s) {
        if (game->StoneAt(s).isPyramid) {
            rows[size_t(game->StoneAt(s).row)].push_back(s);
        }
    }
    for (auto& row : rows) {
        // Sorted by x so that an index means a place from the left, which the cover check below
        // relies on.
        std::sort(row.begin(), row.end(), [&](int a, int b) {
            return game->StoneAt(a).pyramidLocation.x < game->StoneAt(b).pyramidLocation.x;
        });
    }
    EXPECT_EQ(rows[0].size(), 7u);
    EXPECT_EQ(rows[6].size(), 1u);
    EXPECT_EQ(game->FirstRowCards().size(), 7u);
    for (int k = 0; k < 6; ++k) {
        const Stone& over = game->StoneAt(rows[1][size_t(k)]);
        // Stone k of row 1 lies on wide-row stones k + 1 and k, and the vector comparison fixes
        // that order too. For k = 0 the parents are places 1 and 0, for k = 5 places 6 and 5.
        EXPECT_EQ(over.parents, (std::vector<int>{rows[0][size_t(k + 1)], rows[0][size_t(k)]})) << k;
    }
    EXPECT_TRUE(game->StoneAt(rows[6][0]).children.empty());
}

TEST_F(DealTest, TheSameSeedDealsTheSameTableAndTheDealCanOnlyBeHurriedOnceBuilding) {
    Start(99);
    game->StartGame();
    game->SkipStartGameSequence();
    EXPECT_FALSE(game->AllowedToSkipStartSequence);
    // The limit of 200 frames, about 3.3 seconds, makes a deal that never allows the skip fail
    // instead of hang.
    for (int i = 0; i < 200 && !game->AllowedToSkipStartSequence; ++i) {
        game->Update(1.0f / 60);
    }
    game->SkipStartGameSequence();
    // A count of one covers both calls: the early skip must leave no trace and the later one must
    // act.
    EXPECT_TRUE(output.Count("CardSetup_Skip") == 1);
    game->Update(1.0f / 60);
    EXPECT_TRUE(game->GameStarted);
    std::vector<int> first;
    for (const Stone& s : game->Stones()) {
        first.push_back(s.value.cardKey);
    }
    Start(99);
    Deal();
    std::vector<int> second;
    for (const Stone& s : game->Stones()) {
        second.push_back(s.value.cardKey);
    }
    EXPECT_EQ(first, second);
}

TEST_F(DealTest, ConfigurationsThatCannotDealAreRefused) {
    struct Case {
        const char* start;
        bool ok;
    };
    // The default 52 stones fill 9 rows (45) but not 10 (55). One suit has 12 stones besides the
    // kings, too few for the 28 that seven rows need.
    const Case cases[] = {
        {R"({})", true},
        {R"({"PR": "0"})", false},
        {R"({"PR": "-3"})", false},
        {R"({"PPS": "0"})", false},
        {R"({"PPS": "7"})", false},
        {R"({"PPS": "4", "PR": "6"})", true},
        {R"({"SC": "1"})", false},
        {R"({"SC": "1000000"})", false},
        {R"({"KC": "-2"})", false},
        {R"({"PR": "8"})", true},
        {R"({"PR": "9"})", true},
        {R"({"PR": "10"})", false},
        {R"({"T": 86400})", true},
        {R"({"T": 9223372036854775807})", false},
        {R"({"T": "1e300"})", false},
    };
    for (const Case& c : cases) {
        // A fresh locker for each case keeps one case's overrides out of the next; keys a case
        // doesn't name stay at their defaults.
        GameDataLocker cfg(tivra::Value::MakeObject());
        cfg.OverrideStartRecordDefaults(tivra::ParseJson(c.start));
        EXPECT_EQ(cfg.DealError().empty(), c.ok) << c.start << ": " << cfg.DealError();
    }
}

}  // namespace
}  // namespace Tivra3PrimeStonerise
