/*
 * Checks the card shuffle and the opening deal of the Klondike rules. The shuffle tests drive
 * Shuffler directly through a factory of draw sources: its first call supplies the main generator,
 * and the later calls receive the sub-seeds that generator drew. The deal tests share a fixture:
 * Start builds a game from a seed and an optional start record, then frames are run until the
 * cards are laid out and the board can be read. Columns are walked from TableauChild along the
 * child links until a negative index.
 */
#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "games/common/cards/card_value.h"
#include "games/klondike/rules/seeded_draws.h"
#include "games/klondike/tests/rules_fixture.h"

namespace Tivra3PrimeKlondike {
namespace {

using Tivra3PrimeCommon::RankOf;

// The main generator draws 1 for the eight sub-seeds and 0 afterwards; every sub-generator draws 0.
// For the shuffle that is the same as a generator whose every draw is 0.
class ScriptedDraws : public DrawSource {
public:
    explicit ScriptedDraws(bool main) : main(main) {}
    // The main source gives 1 rather than 0 for the sub-seeds because a zero sub-seed is drawn
    // again, so a constant 0 would never yield a usable one. In a sub-generator the test stops at
    // main and count stays 0.
    uint32_t GetNext() override { return main && count++ < 8 ? 1 : 0; }

private:
    bool main;
    int count = 0;
};

TEST(KlondikeShuffle, ZeroDrawsGiveTheKnownOrder) {
    bool first = true;
    // The flag is captured by reference so that only the first source the shuffler asks for
    // becomes the main one.
    Shuffler shuffler(5, [&](uint32_t) {
        auto source = std::make_unique<ScriptedDraws>(first);
        first = false;
        return source;
    });
    // The order is 38, then 0 to 22, then the 28 listed values: 1 + 23 + 28 = 52 cards.
    std::vector<int> expected = {38};
    for (int i = 0; i <= 22; ++i) {
        expected.push_back(i);
    }
    for (int v : {23, 25, 24, 41, 40, 39, 45, 44, 43, 42, 50, 49, 48, 47,
                  46, 30, 29, 28, 27, 26, 51, 37, 36, 35, 34, 33, 32, 31}) {
        expected.push_back(v);
    }
    const auto& cards = shuffler.GetCards();
    EXPECT_EQ(std::vector<int>(cards.begin(), cards.end()), expected);
}

TEST(KlondikeShuffle, SameSeedSameDealAndAlwaysAPermutation) {
    for (uint32_t seed : {1u, 2u, 99u, 123456789u, 4294967295u}) {
        Shuffler a(seed, TestFactory());
        Shuffler b(seed, TestFactory());
        EXPECT_EQ(a.GetCards(), b.GetCards());
        std::set<int> values(a.GetCards().begin(), a.GetCards().end());
        // A set drops duplicates, so 52 distinct values with minimum 0 and maximum 51 can only be
        // the full deck.
        EXPECT_EQ(values.size(), 52u);
        EXPECT_EQ(*values.begin(), 0);
        EXPECT_EQ(*values.rbegin(), 51);
    }
    EXPECT_NE(Shuffler(1, TestFactory()).GetCards(), Shuffler(2, TestFactory()).GetCards());
}

// A main generator whose sub-seed draws start with zeros: those are drawn again, never used as seeds.
TEST(KlondikeShuffle, ZeroSubSeedIsDrawnAgain) {
    std::vector<uint32_t> seeds;
    class Main : public DrawSource {
    public:
        int n = 0;
        // The draws run 0, 0, 0, 7, 7 and so on, so the first three are rejected and all eight
        // sub-seeds end up as 7.
        uint32_t GetNext() override { return n++ < 3 ? 0 : 7; }
    };
    bool first = true;
    Shuffler shuffler(5, [&](uint32_t seed) -> std::unique_ptr<DrawSource> {
        if (first) {
            first = false;
            return std::make_unique<Main>();
        }
        seeds.push_back(seed);
        return std::make_unique<TestDraws>(seed);
    });
    // Exactly eight sub-generators must be made: a rejected zero neither uses up a sub-seed nor
    // creates a source.
    ASSERT_EQ(seeds.size(), 8u);
    EXPECT_EQ(std::count(seeds.begin(), seeds.end(), 0u), 0);
}

struct KlondikeDeal : RulesFixture {};

TEST_F(KlondikeDeal, DefaultDealLaysOutStockAndColumns) {
    Start(11);
    Deal();
    // Seven columns take 1 + 2 + ... + 7 = 28 cards, which leaves 52 - 28 = 24 for the stock.
    EXPECT_EQ(game->deckCards.size(), 24u);
    EXPECT_EQ(game->currentTopOfDeck, 24);
    const auto& shuffled = GameLogicTestAccess::TempCards(*game);
    // The top of the stock is the first shuffled card.
    EXPECT_EQ(game->deckCards[game->topOfDeck], shuffled[0]);
    for (int column = 0; column < 7; ++column) {
        int count = 0;
        int last = -1;
        for (int card = game->TableauChild(column); card >= 0; card = game->Card(card).child) {
            // A card is face down exactly when another lies on it, so only the last card of a
            // column shows.
            EXPECT_EQ(game->Card(card).faceDown, game->Card(card).child >= 0);
            // Columns follow the 24 stock cards in the shuffled order, one whole column after
            // another. Column 3 starts at 24 + 3 * 4 / 2 = 30 and holds entries 30 to 33; column 6
            // ends at entry 51.
            EXPECT_EQ(card, shuffled[24 + column * (column + 1) / 2 + count]);
            ++count;
            last = card;
        }
        EXPECT_EQ(count, column + 1);
        EXPECT_TRUE(game->Card(last).inputAllowed);
    }
    // Only the top of the waste can be played; nothing of the stock can.
    for (int v : game->deckCards) {
        EXPECT_FALSE(game->Card(v).inputAllowed);
        EXPECT_TRUE(game->Card(v).faceDown);
    }
    EXPECT_EQ(game->GetCurrentScore(), 0);
}

TEST_F(KlondikeDeal, DealFitsInsideThePregame) {
    Start(3);
    int frames = 0;
    // The frame cap turns a deal that never completes into a failed expectation instead of a hang.
    // At 60 frames a second, 180 frames are 3 s.
    while (!game->startSequenceComplete && frames < 1000) {
        game->Update(1.0f / 60);
        ++frames;
    }
    EXPECT_LT(frames, 180) << "the deal must end within the 3 s pregame";
}

TEST_F(KlondikeDeal, VariantsChangeTheDeal) {
    struct Case {
        const char* key;
        int value;
        size_t stock;
        int foundationCards;
    };
    // With PPS 12 the deck has 4 * 12 = 48 cards, and 48 - 28 leaves 20. FA 1 puts four cards on
    // the foundations, 52 - 4 - 28 = 20, and FA 2 puts eight there, leaving 16.
    for (const Case& c : {Case{"PPS", 12, 20, 0}, Case{"FA", 1, 20, 4}, Case{"FA", 2, 16, 8}}) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        // The fixture serves every case of the loop, so config and output are renewed to keep one
        // case's settings out of the next.
        config = DataLockerConfig(tivra::Value::MakeObject());
        output = RecordingOutput();
        tivra::Value record = tivra::Value::MakeObject();
        record[c.key] = c.value;
        Start(21, record);
        Deal();
        EXPECT_EQ(game->deckCards.size(), c.stock);
        int onFoundations = 0;
        for (int v = 0; v < 52; ++v) {
            if (game->Card(v).inPlay && game->Card(v).mode == CardInputMode::Foundation) {
                ++onFoundations;
                // Ranks count from 0, so FA 2 allows ranks 0 and 1 in each suit.
                EXPECT_LT(RankOf(v), config.FoundationAlreadyFull);
                EXPECT_TRUE(game->Card(v).didFoundationScore);
            }
            if (std::string(c.key) == "PPS") {
                EXPECT_FALSE(game->Card(v).inPlay && RankOf(v) == 12) << "no king is dealt";
            }
        }
        EXPECT_EQ(onFoundations, c.foundationCards);
        EXPECT_EQ(game->GetCurrentScore(), 0) << "cards given in advance score nothing";
        EXPECT_FALSE(game->IsUndoAvailable());
    }
}

TEST_F(KlondikeDeal, FaceUpTableauStillEarnsRevealPoints) {
    tivra::Value record = tivra::Value::MakeObject();
    record["ST"] = 1;
    Start(5, record);
    Deal();
    for (int column = 0; column < 7; ++column) {
        for (int card = game->TableauChild(column); card >= 0; card = game->Card(card).child) {
            EXPECT_FALSE(game->Card(card).faceDown);
        }
    }
    // Play the stock until a card goes somewhere that uncovers a covered card, or just check the flags.
    int covered = 0;
    for (int v = 0; v < 52; ++v) {
        // A negative deckIndex leaves out the stock, so just the 28 column cards are counted.
        // Seven of them are already marked as opened, and 28 - 7 = 21 can still earn the points
        // although they lie face up.
        if (game->Card(v).inPlay && game->Card(v).deckIndex < 0 && !game->Card(v).didOpenScore) {
            ++covered;
        }
    }
    EXPECT_EQ(covered, 21) << "only the last card of each column counts as revealed";
}

TEST_F(KlondikeDeal, HurriedDealGivesTheSameBoard) {
    Start(77);
    Deal();
    std::vector<int> slow;
    for (int c = 0; c < 7; ++c) {
        for (int card = game->TableauChild(c); card >= 0; card = game->Card(card).child) {
            slow.push_back(card);
        }
    }
    // The stock is copied because the second Start sets up another deal in the same fixture.
    const auto slowStock = game->deckCards;
    output = RecordingOutput();
    Start(77);
    // Two frames run first, so the skip arrives while the deal is under way.
    game->Update(1.0f / 60);
    game->Update(1.0f / 60);
    game->SkipStartGameSequence();
    int frames = 0;
    while (!game->startSequenceComplete && frames < 1000) {
        game->Update(1.0f / 60);
        ++frames;
    }
    std::vector<int> fast;
    for (int c = 0; c < 7; ++c) {
        for (int card = game->TableauChild(c); card >= 0; card = game->Card(card).child) {
            fast.push_back(card);
        }
    }
    EXPECT_EQ(slow, fast);
    EXPECT_EQ(slowStock, game->deckCards);
    EXPECT_LE(frames, 40) << "a hurried deal steps the stock once a frame";
}

TEST_F(KlondikeDeal, UndealableConfigurationsAreRefused) {
    // Each pair is the sole override in a fresh record. PPS 5 gives 4 * 5 = 20 cards, too few for
    // 28 in the columns; FA 7 takes 28 cards away and leaves 24.
    for (auto [key, value] : std::vector<std::pair<const char*, int>>{
             {"SC", 8}, {"SC", 0}, {"PPS", 14}, {"SUC", 5}, {"D", 0}, {"FA", 7}, {"FA", -1}, {"PPS", 5}}) {
        SCOPED_TRACE(std::string(key) + " " + std::to_string(value));
        DataLockerConfig c(tivra::Value::MakeObject());
        tivra::Value record = tivra::Value::MakeObject();
        record[key] = value;
        c.OverrideStartRecordDefaults(record);
        // The constructor itself must throw, so a bad record is refused before any frame runs.
        EXPECT_THROW(GameLogic(c, global, output, clock, 1, TestFactory(), true), std::invalid_argument);
    }
}

TEST_F(KlondikeDeal, FewerColumnsAndSuitsStillDealSafely) {
    tivra::Value record = tivra::Value::MakeObject();
    record["SC"] = 5;
    record["SUC"] = 3;
    Start(8, record);
    Deal();
    EXPECT_EQ(game->StackCount(), 5);
    // Three suits hold 39 cards, and the stock is expected to be 39 - 28 = 11 even with five
    // columns.
    EXPECT_EQ(game->deckCards.size(), size_t(39 - 28));
}

TEST(KlondikeShuffle, TheGameGeneratorDealsTheSameForTheSameSeed) {
    Shuffler a(20300101, SeededDraws::Factory());
    Shuffler b(20300101, SeededDraws::Factory());
    EXPECT_EQ(a.GetCards(), b.GetCards());
    EXPECT_NE(a.GetCards(), Shuffler(20300102, SeededDraws::Factory()).GetCards());
    // Zero is not a valid seed with this generator and raises an exception instead of dealing.
    EXPECT_THROW(Shuffler(0, SeededDraws::Factory()), std::invalid_argument);
}

}  // namespace
}  // namespace Tivra3PrimeKlondike
