// The configuration record and the deal: keys, fixed values, refused configurations, the seeded shuffle and
// the slots and factor that the number of extra cells gives.

#include <gtest/gtest.h>

#include "games/freecell/tests/rules_fixture.h"

namespace Tivra3PrimeSolitaireFreecell {
namespace {

// Checks how configuration values turn into a dealt board. The config tests build a
// DataLockerConfig from a join record, lay a start record over it, then read the values and
// DealError, which is empty when the deal can go ahead. The board tests share the fixture's game:
// Make rebuilds it with the given keys, Deal runs the deal to its end, and draws counts the random
// draws taken.
TEST(FreecellConfig, DefaultsKeysAndFixedValues) {
    TestSdk sdk;
    tivra::Value join = tivra::Value::MakeObject();
    join["GM"] = 2;
    DataLockerConfig config(join);
    EXPECT_EQ(int(config.GameMode), 2);
    EXPECT_EQ(int(config.ScoreForOpen), 0) << "unkeyed values wait for the start record";
    tivra::Value start = tivra::Value::MakeObject();
    start["TS"] = 10;
    start["XC"] = 0;
    // Fixed values cannot be changed by any key.
    start["PreGameTimeSeconds"] = 5;
    config.OverrideStartRecordDefaults(start);
    EXPECT_EQ(int(config.TimeScore), 10);
    EXPECT_EQ(int(config.ExtraCellCount), 0);
    EXPECT_EQ(double(config.MaxTimeSeconds), 300);
    EXPECT_EQ(int(config.CardsPerSuit), 13);
    EXPECT_EQ(int(config.FoundationAlreadyFull), 0);
    EXPECT_EQ(double(config.PreGameTimeSeconds), 30);
    EXPECT_EQ(int(config.ScoreForOpen), 50);
    // The index runs from 0 to 12 for a suit of 13 cards; 13 is one past the end and scores
    // nothing.
    EXPECT_EQ(config.GetScoreForFoundationCard(0), 200);
    EXPECT_EQ(config.GetScoreForFoundationCard(1), 100);
    EXPECT_EQ(config.GetScoreForFoundationCard(12), 50);
    EXPECT_EQ(config.GetScoreForFoundationCard(13), 0);
    EXPECT_EQ(config.DealError(), "");
}

TEST(FreecellConfig, ConfigurationsThatCannotBeDealtAreRefused) {
    TestSdk sdk;
    // CPS fails on both sides of 1 to 13, and XC from one above the default four. The largest
    // 32-bit int must be refused without overflowing.
    const std::pair<const char*, int> bad[] = {{"CPS", 0},  {"CPS", 14},  {"CPS", -3},      {"XC", 5},
                                               {"XC", 400}, {"T", 86401}, {"T", 2147483647}};
    for (const auto& [key, value] : bad) {
        // A fresh config each pass keeps one refused value from failing the next.
        DataLockerConfig config(tivra::Value::MakeObject());
        tivra::Value start = tivra::Value::MakeObject();
        start[key] = value;
        config.OverrideStartRecordDefaults(start);
        EXPECT_NE(config.DealError(), "") << key << " " << value;
    }
    DataLockerConfig config(tivra::Value::MakeObject());
    tivra::Value start = tivra::Value::MakeObject();
    start["XC"] = -2;
    config.OverrideStartRecordDefaults(start);
    EXPECT_EQ(config.DealError(), "") << "a negative count makes no extra cells";
    EXPECT_EQ(config.ExtraCells(), 0);
}

struct FreecellDeal : RulesTest {};

TEST_F(FreecellDeal, DefaultsDealFourLockedCellsAndEveryCard) {
    Deal();
    EXPECT_TRUE(game->GameStarted);
    EXPECT_EQ(draws.count, 52) << "one draw a card dealt to the columns";
    ASSERT_EQ(game->CellCount(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(game->CellAt(i).IsLocked(), i >= 4) << i;
    }
    // Both are 5 with four locked extra cells and 1 with none, so the deal starts at full points.
    EXPECT_EQ(game->CellDivisor, 5);
    EXPECT_EQ(game->CellMultiplier, 5);
    for (int col = 0; col < 8; ++col) {
        // 4 columns of 7 and 4 of 6 make 28 + 24 = 52 cards.
        EXPECT_EQ(game->CountCards(Place::Column(col)), col < 4 ? 7 : 6) << col;
    }
    EXPECT_FALSE(game->UndoInteractable());
    // At least the eight column ends earn their uncover points at the start factor.
    EXPECT_GE(game->MoveScore(), 400);
    EXPECT_EQ(game->MoveScore() % 50, 0);
    EXPECT_EQ(clock.pregameSkips, 0) << "the deal does not end the study time";
}

TEST_F(FreecellDeal, TheSameDrawsGiveTheSameBoard) {
    Deal();
    std::vector<int> first;
    for (int col = 0; col < 8; ++col) {
        for (int c = game->ColumnAt(col).child; c >= 0; c = game->Card(c).child) {
            first.push_back(c);
        }
    }
    // The draws start over before the rebuild; otherwise the second deal would go on from where
    // the first stopped.
    draws = CountingDraws{};
    Make({});
    Deal();
    std::vector<int> second;
    for (int col = 0; col < 8; ++col) {
        for (int c = game->ColumnAt(col).child; c >= 0; c = game->Card(c).child) {
            second.push_back(c);
        }
    }
    EXPECT_EQ(first, second);
    // Two empty lists would also match, so the size shows that the walks reached the whole deck.
    EXPECT_EQ(first.size(), 52u);
}

TEST_F(FreecellDeal, NoExtraCellsAndAcesAtHome) {
    Make({{"XC", 0}, {"FA", 1}});
    Deal();
    EXPECT_EQ(game->CellCount(), 4);
    EXPECT_EQ(game->CellDivisor, 1);
    EXPECT_EQ(game->CellMultiplier, 1);
    // The four Aces at home take no draw: 52 - 4 = 48.
    EXPECT_EQ(draws.count, 48);
    // Clubs, Diamonds, Hearts, Spades in foundation order.
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(game->FoundationAt(f).child, C(f, 0));
    }
    EXPECT_FALSE(game->UndoInteractable());
    // Without extra cells the board sits one row higher.
    EXPECT_FLOAT_EQ(game->SlotPosition(Place::Column(0)).y, game->Layout().tableStacksY);
}

TEST_F(FreecellDeal, ATapDuringTheDealHurriesIt) {
    // Deal would run to the end, so the frames are stepped by hand to tap midway.
    game->StartGame();
    game->Update(1 / 60.0f, 1 / 60.0f);
    game->Update(1 / 60.0f, 1 / 60.0f);
    game->ProcessPointerDown(Place::None(), PointerInfo{}, 0);
    // Counts only frames after the tap; the final 0.15 s is about 9 of them.
    int frames = 0;
    // The cap makes a deal that never ends fail instead of hanging.
    while (game->DealRunning() && frames < 1000) {
        game->Update(1 / 60.0f, 1 / 60.0f);
        ++frames;
    }
    // 43 spaced cards at one frame each and the final 0.15 s.
    EXPECT_LE(frames, 43 + 10 + 2);
    EXPECT_TRUE(game->GameStarted);
}

}  // namespace
}  // namespace Tivra3PrimeSolitaireFreecell
