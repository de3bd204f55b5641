// The deck, the seeded order, the deal and the configurations that cannot be dealt.

#include <gtest/gtest.h>

#include "games/common/cards/card_value.h"
#include "games/spider/tests/rules_fixture.h"

namespace Tivra3PrimeSpider {
namespace {

using tivra::Value;

// One complete game. Members are built in declaration order, so the logic has to stay below the
// output, clock and config that its constructor takes.
struct Game {
    RecordingOutput output;
    TestClock clock;
    DataLockerConfig config;
    GameLogic logic;
    float dealt = 0;

    // The comma expression applies the start records to the config before the logic's constructor
    // receives it. The fixed default seed lets two games built without arguments be compared card
    // by card.
    explicit Game(const Value& join = Value::MakeObject(), const Value& start = Value::MakeObject(), uint32_t seed = 7,
                  bool fullVfx = true)
        : config(join),
          logic((config.OverrideStartRecordDefaults(start), config), ShippedGlobalConfig(), output, clock, seed,
                fullVfx) {}

    // Steps the game at 60 frames a second and adds up the simulated time. The 30-second cap ends
    // the loop when a deal never completes, so returning from here does not prove that the board
    // is ready.
    void Deal() {
        while (!logic.startSequenceComplete && dealt < 30) {
            logic.Update(1 / 60.0f, 1 / 60.0f);
            dealt += 1 / 60.0f;
        }
    }
    // Follows the child links from the column's first card to its leaf, where child is negative.
    // An empty column gives an empty list.
    std::vector<int> ColumnValues(int column) const {
        std::vector<int> values;
        for (int card = logic.ColumnChild(column); card >= 0; card = logic.Card(card).child) {
            values.push_back(logic.Card(card).value);
        }
        return values;
    }
};

// The configuration lives in one launch's value store: one test SDK for the whole test.
struct SpiderDeal : ::testing::Test {
    TestSdk sdk;
};

TEST(SpiderDeck, SequencesCycleOverTheChosenSuits) {
    struct Case {
        int ms, ds, hr;
        std::vector<int> firstCards;
    };
    // Each suit takes 13 values, and its Ace is the first. With two suits, sequence k starts at 39
    // or 26 as k is even or odd; with four suits, sequence 4 is back at 39.
    const Case cases[] = {
        {6, 1, 13, {39, 39, 39, 39, 39, 39}},
        {6, 2, 13, {39, 26, 39, 26, 39, 26}},
        {6, 4, 13, {39, 26, 13, 0, 39, 26}},
        {3, 1, 10, {39, 39, 39}},
    };
    for (const Case& c : cases) {
        const std::vector<int> deck = CreateDeck(c.ms, c.ds, c.hr);
        ASSERT_EQ(int(deck.size()), c.ms * c.hr);
        // Sequence k fills places k * hr onwards with rising values. For {3, 1, 10}, sequence 2
        // covers places 20 to 29 and must run from 39 to 48.
        for (int k = 0; k < c.ms; ++k) {
            EXPECT_EQ(deck[k * c.hr], c.firstCards[k]) << c.ds << " suits, sequence " << k;
            EXPECT_EQ(deck[k * c.hr + c.hr - 1], c.firstCards[k] + c.hr - 1);
        }
    }
    // 45 is 3 * 13 + 6: the fourth suit, and the seventh rank counting the Ace as first.
    EXPECT_EQ(CardText(45), "Seven of Spades");
    EXPECT_EQ(CardText(13), "Ace of Diamonds");
    EXPECT_EQ(CardText(51), "King of Spades");
}

TEST_F(SpiderDeal, DefaultBoardFromTheSeed) {
    Game a, b;
    a.Deal();
    b.Deal();
    ASSERT_TRUE(a.logic.startSequenceComplete);
    // The deal keeps inside the five seconds of study time.
    EXPECT_LT(a.dealt, 5.0f);
    EXPECT_TRUE(a.clock.pregameOver);
    EXPECT_EQ(a.logic.GetTableauCount(), 9);
    // Six sequences of 13 make 78 cards. Five piles of 8 take 40, and the other 38 go round eight
    // columns: 4 each, plus one more for the first six. The bonus column gets none.
    const int lengths[] = {5, 5, 5, 5, 5, 5, 4, 4, 0};
    for (int col = 0; col < 9; ++col) {
        EXPECT_EQ(ColumnLength(a.logic, col), lengths[col]) << col;
        EXPECT_EQ(a.ColumnValues(col), b.ColumnValues(col));
        for (int k = 0; k < lengths[col]; ++k) {
            EXPECT_EQ(a.logic.Card(At(a.logic, col, k)).faceDown, k + 1 < lengths[col]);
        }
    }
    ASSERT_EQ(a.logic.PileCount(), 5);
    for (int p = 0; p < 5; ++p) {
        ASSERT_EQ(a.logic.PileCards(p).size(), 8u);
        // The last element is the pile's top card, the only one face up.
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(a.logic.Card(a.logic.PileCards(p)[k]).faceDown, k < 7);
            EXPECT_EQ(a.logic.Card(a.logic.PileCards(p)[k]).value, b.logic.Card(b.logic.PileCards(p)[k]).value);
        }
    }
    // The first leaves turned up by the deal give no points.
    EXPECT_EQ(a.logic.RevealCount(), 0);
    // Every value of the deck is dealt once.
    std::vector<int> values;
    values.reserve(size_t(a.logic.CardCount()));
    for (int i = 0; i < a.logic.CardCount(); ++i) {
        values.push_back(a.logic.Card(i).value);
    }
    // Sorting both lists compares them as multisets, so the six copies of each value in a one-suit
    // deck are counted too.
    std::sort(values.begin(), values.end());
    std::vector<int> deck = CreateDeck(6, 1, 13);
    std::sort(deck.begin(), deck.end());
    EXPECT_EQ(values, deck);

    Game other({}, {}, 8);
    other.Deal();
    EXPECT_NE(a.ColumnValues(0), other.ColumnValues(0));
}

TEST_F(SpiderDeal, SkippedOrReducedDealsGiveTheSameBoard) {
    Game full, skipped, reduced({}, {}, 7, false);
    // One frame runs first, so the skip arrives after the game has begun updating. That frame is
    // not counted in dealt.
    skipped.logic.Update(1 / 60.0f, 1 / 60.0f);
    skipped.logic.SkipStartGameSequence();
    full.Deal();
    skipped.Deal();
    reduced.Deal();
    EXPECT_LT(skipped.dealt, 0.5f);
    EXPECT_LT(reduced.dealt, 0.5f);
    for (int col = 0; col < 9; ++col) {
        EXPECT_EQ(full.ColumnValues(col), skipped.ColumnValues(col));
        EXPECT_EQ(full.ColumnValues(col), reduced.ColumnValues(col));
    }
}

TEST_F(SpiderDeal, ColumnAndPileCountsFollowTheRecords) {
    // The first record set holds the join records and the second the start records; a key has to
    // go in the right one.
    Game noBonus(Record({{"BSC", 0}}));
    noBonus.Deal();
    EXPECT_EQ(noBonus.logic.GetTableauCount(), 8);
    Game twoBonus(Record({{"BSC", 2}}));
    twoBonus.Deal();
    EXPECT_EQ(twoBonus.logic.GetTableauCount(), 10);
    EXPECT_EQ(ColumnLength(twoBonus.logic, 8), 0);
    EXPECT_EQ(ColumnLength(twoBonus.logic, 9), 0);
    // 26 cards on 8 columns leave room for two piles, not the five asked for: 16 in piles, 10 on the columns.
    Game small({}, Record({{"MS", 2}}));
    // A third pile would take 24 of the 26 cards and leave two for eight columns.
    small.Deal();
    EXPECT_EQ(small.logic.PileCount(), 2);
    for (int col = 0; col < 8; ++col) {
        EXPECT_GE(ColumnLength(small.logic, col), 1);
    }
    // A game mode of 2 plays with the default timings, like 0.
    Game daily(Record({{"GM", 2}}));
    EXPECT_EQ(daily.logic.Mode().cardRevealDelay, ShippedGlobalConfig().defaultGameMode.cardRevealDelay);
    Game turbo(Record({{"GM", 1}}));
    EXPECT_EQ(turbo.logic.Mode().cardRevealDelay, ShippedGlobalConfig().turboGameMode.cardRevealDelay);
}

TEST_F(SpiderDeal, RefusesWhatCannotBeDealt) {
    // Each pair is join records, then start records. The last entry makes only five cards for ten
    // columns, so some would stay empty even without piles.
    const std::vector<std::pair<Value, Value>> refused = {
        {Record({{"DS", 0}}), {}},
        {Record({{"DS", 5}}), {}},
        {{}, Record({{"HR", 0}})},
        {{}, Record({{"HR", 14}})},
        {Record({{"SC", 0}}), {}},
        {{}, Record({{"MS", 0}})},
        {Record({{"BSC", -1}}), {}},
        {{}, Record({{"DPQ", -1}})},
        {Record({{"SC", 10}}), Record({{"MS", 1}, {"HR", 5}})},
    };
    for (const auto& [join, start] : refused) {
        // An entry written as {} is a null Value, replaced here by an empty object. The config is
        // filled outside EXPECT_THROW, so only the GameLogic constructor can satisfy the check.
        DataLockerConfig config(join.IsNull() ? Value::MakeObject() : join);
        config.OverrideStartRecordDefaults(start.IsNull() ? Value::MakeObject() : start);
        RecordingOutput output;
        TestClock clock;
        EXPECT_THROW(GameLogic(config, ShippedGlobalConfig(), output, clock, 7, true), std::invalid_argument)
            << tivra::ToJson(join) << tivra::ToJson(start);
    }
}

}  // namespace
}  // namespace Tivra3PrimeSpider
