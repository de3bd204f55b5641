#include <numeric>

#include "games/bingo/tests/rules_fixture.h"

namespace Tivra3PrimeLoteria {
namespace {

std::vector<int> Numbered(int n) {
    std::vector<int> ids(static_cast<size_t>(n));
    std::iota(ids.begin(), ids.end(), 0);
    return ids;
}

TEST(BingoBoard, LinesBecomeClaimableAndClaimedCellsComplete) {
    TestSdk sdk;
    BoardModelGroup group(1);
    group.CreateBoard(0, 4, Numbered(16));
    BoardModel& b = group.GetBoardModel(0);
    // Row 0 (cells 0-3) and column 0 (0, 4, 8, 12) both wait on cell 0.
    for (int cell : {1, 2, 3, 4, 8, 12}) {
        ASSERT_TRUE(group.TryMarkCardAtBoard(0, cell, cell));
    }
    EXPECT_EQ(b.GetMatchLinesCount(), 0);
    ASSERT_TRUE(group.TryMarkCardAtBoard(0, 0, 0));
    EXPECT_EQ(b.GetMatchLinesCount(), 2);
    EXPECT_EQ(b.GetCurrentComboCount(), 2);
    EXPECT_EQ(group.GetComboCount(), 2);
    EXPECT_EQ(b.MarkedCellIndex(), (std::set<int>{0, 1, 2, 3, 4, 8, 12}));
    CellLines claimed;
    ASSERT_TRUE(b.TryCompleteLines(claimed));
    EXPECT_EQ(claimed, (CellLines{{0, 1, 2, 3}, {0, 4, 8, 12}}));
    EXPECT_EQ(b.StateAt(0), EBoardCardState::Completed);
    EXPECT_EQ(b.LineStatus(ELineType::Horizontal, 0), ELineStatus::Completed);
    EXPECT_EQ(b.GetMatchLinesCount(), 0);
    // A second claim finds nothing.
    ASSERT_TRUE(b.TryCompleteLines(claimed));
    EXPECT_TRUE(claimed.empty());
}

TEST(BingoBoard, FullIsNotBlackoutUntilEveryLineIsClaimed) {
    TestSdk sdk;
    BoardModel b(0, 5, Numbered(25));
    for (int cell = 0; cell < 25; ++cell) {
        ASSERT_TRUE(b.TryMarkCard(cell, cell));
    }
    // The last cell lies on row 4, column 4 and the main diagonal.
    EXPECT_EQ(b.GetCurrentComboCount(), 3);
    EXPECT_TRUE(b.IsBlackoutOrFullMarked());
    EXPECT_FALSE(b.IsBlackout());
    CellLines claimed;
    b.TryCompleteLines(claimed);
    EXPECT_EQ(claimed.size(), 12u);
    EXPECT_EQ(claimed.back(), (std::vector<int>{4, 8, 12, 16, 20}));
    EXPECT_TRUE(b.IsBlackout());
}

TEST(BingoBoard, ForgedMarksAreRefusedAndRefreshedCellsTakeTheirNewCards) {
    TestSdk sdk;
    BoardModelGroup group(2);
    group.CreateBoard(0, 4, Numbered(16));
    group.CreateBoard(1, 4, Numbered(16));
    BoardModel& b = group.GetBoardModel(0);
    EXPECT_FALSE(b.TryMarkCard(3, 4));
    EXPECT_FALSE(b.TryMarkCard(16, 16));
    EXPECT_FALSE(b.TryMarkCard(-1, 0));
    EXPECT_EQ(b.GetAllUnmarkedCardCount(), 16);
    EXPECT_EQ(group.GetOccurenceCount(5), 2);
    b.RefreshLines({{5, 40}});
    EXPECT_FALSE(b.Contains(5));
    EXPECT_TRUE(b.HasValidDaub(40));
    EXPECT_EQ(group.GetOccurenceCount(5), 1);
    EXPECT_EQ(group.GetOccurenceCount(40), 1);
    EXPECT_TRUE(group.TryMarkCardAtBoard(0, 5, 40));
}

TEST(BingoShuffler, SameSeedSameDealAndTheDrawsKeepTheirRules) {
    TestSdk sdk;
    Shuffler a(777, 54, 40, 40), b(777, 54, 40, 40);
    // Filtered to 40 cards, still ascending before any shuffle.
    ASSERT_EQ(a.GetBoardDeck().size(), 40u);
    EXPECT_TRUE(std::is_sorted(a.GetDisplayDeck().begin(), a.GetDisplayDeck().end()));
    a.ShuffleBoardDeck();
    b.ShuffleBoardDeck();
    EXPECT_EQ(a.GetNewBoardsSet(3, 16, true), b.GetNewBoardsSet(3, 16, true));
    a.AddWildCards({100, 101});
    EXPECT_EQ(a.GetDisplayDeck().back(), 101);
    EXPECT_EQ(a.ShuffleAndGetDisplayDeck().size(), 42u);
    // A whole deck is not filtered.
    Shuffler whole(777, 74, 74, 74);
    EXPECT_EQ(whole.GetBoardDeck(), Numbered(74));
    // A refreshed line never takes a card on the board or the same card twice.
    std::vector<int> board = Numbered(16);
    for (int cell : {0, 1, 2, 3}) {
        board[size_t(cell)] = -1;
    }
    const std::vector<int> line = whole.GetNewBoardLine(4, board);
    std::set<int> distinct(line.begin(), line.end());
    EXPECT_EQ(distinct.size(), 4u);
    for (int card : line) {
        EXPECT_TRUE(card < 4 || card >= 16) << card;
        EXPECT_LT(card, 74);
    }
    // Everything blocked leaves nothing to shuffle.
    EXPECT_TRUE(whole.ShuffleDisplaySubSet(Numbered(74)).empty());
    EXPECT_THROW(Shuffler(0, 74, 74, 74), std::invalid_argument);
}

TEST(BingoDeck, SeventyFourCardsWithNamesAndOneWildCardACategory) {
    DeckManager deck;
    ASSERT_EQ(deck.TotalCardAmount(), 74);
    std::set<ECardCategory> wildCategories;
    for (const CardData& wild : deck.WildCards()) {
        EXPECT_TRUE(wildCategories.insert(wild.Category).second);
        EXPECT_GT(wild.ID, 73);
    }
    EXPECT_EQ(wildCategories.size(), 9u);
    std::set<ECardCategory> categories;
    std::set<std::string> keys;
    for (const CardData& card : deck.Cards()) {
        EXPECT_EQ(&card - deck.Cards().data(), card.ID);
        EXPECT_FALSE(card.English.empty());
        EXPECT_FALSE(card.Spanish.empty());
        EXPECT_TRUE(keys.insert(card.CardKey).second) << card.CardKey;
        categories.insert(card.Category);
    }
    EXPECT_EQ(categories.size(), 9u);
    EXPECT_EQ(deck.GetCardCategory(500), ECardCategory::None);
    deck.SetDeckLocale(ELocaleType::Spanish);
    EXPECT_EQ(deck.GetDisplayName(0), "El Gallo");
}

TEST(BingoDeck, WildCardPicksFollowTheFilterAndTheSeed) {
    TestSdk sdk;
    DeckManager deck;
    Tivra3PrimeAPI::Tivra3PrimeRandom r1(5), r2(5);
    const auto picked = deck.FilterWildCards(r1, std::nullopt, 3);
    EXPECT_EQ(picked, deck.FilterWildCards(r2, std::nullopt, 3));
    EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 3u);
    const std::set<ECardCategory> two{ECardCategory::Food, ECardCategory::Plant};
    EXPECT_EQ(deck.FilterWildCards(r1, two, 5), (std::vector<int>{101, 103}));
    EXPECT_TRUE(deck.FilterWildCards(r1, std::set<ECardCategory>{}, 2).empty());
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
