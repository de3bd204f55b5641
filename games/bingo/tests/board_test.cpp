#include <functional>
#include <numeric>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/gfx/color.h"
#include "framework/util/proto_utility.h"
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
    EXPECT_EQ(b.LinesOf(ELineType::Horizontal).GetNextMatchLine(), 0);
    EXPECT_EQ(b.LinesOf(ELineType::MainDiagonal).GetNextMatchLine(), -1);
    EXPECT_EQ(&group.BoardModels()[0], &b);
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

TEST(BingoBoard, SwapsKeepClaimedCellsAndTheGroupAnswersAcrossItsBoards) {
    TestSdk sdk;
    BoardModelGroup group(2);
    group.CreateBoard(0, 4, Numbered(16));
    std::vector<int> second = Numbered(16);
    second[0] = 30;  // the second board shares all but its first card with the first
    group.CreateBoard(1, 4, second);
    BoardModel& b = group.GetBoardModel(0);
    // Two open or daubed cells swap their cards and states; the lines are counted again.
    ASSERT_TRUE(b.TryMarkCard(1, 1));
    ASSERT_TRUE(b.SwapCards(1, 1, 4, 4));
    EXPECT_EQ(b.CardAt(1), 4);
    EXPECT_EQ(b.CardAt(4), 1);
    EXPECT_EQ(b.StateAt(4), EBoardCardState::Marked);
    EXPECT_EQ(b.StateAt(1), EBoardCardState::Unmarked);
    // A forged pair, or a claimed cell, is refused and nothing moves.
    EXPECT_FALSE(b.SwapCards(1, 1, 4, 4));
    for (int cell : {0, 2, 3}) {
        ASSERT_TRUE(b.TryMarkCard(cell, b.CardAt(cell)));
    }
    ASSERT_TRUE(b.TryMarkCard(1, 4));
    CellLines claimed;
    b.TryCompleteLines(claimed);
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_FALSE(b.SwapCards(0, 0, 5, 5));
    EXPECT_EQ(b.CardAt(0), 0);

    // Open cards across the boards: each once, board by board as first seen (the first board's cells 5 to 15,
    // then the second board's 30 and its 1 to 4); counts add up over the boards.
    const std::vector<int> open = group.GetAllUnmarkedCardIDs();
    EXPECT_EQ(open, (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 30, 1, 2, 3, 4}));
    EXPECT_EQ(group.GetAllUnmarkedCardAmount(), 11 + 16);
    EXPECT_EQ(group.GetOccurenceCount(30), 1);
    EXPECT_EQ(group.GetOccurenceCount(7), 2);
    EXPECT_TRUE(group.HasValidCardInAnyBoard(1)) << "daubed on the first board, open on the second";
    EXPECT_FALSE(group.HasValidCardInAnyBoard(0)) << "claimed on the first board, not on the second";
    EXPECT_FALSE(group.HasValidCardInAnyBoard(99));
    EXPECT_EQ(group.GetFirstUnmarkedCardIDAndIndex(0), (std::pair<int, int>{5, 5}));
    EXPECT_EQ(group.GetCurrentMatchedLines(), (std::pair<int, std::vector<int>>{0, {0, 0}}));
    EXPECT_FALSE(group.AllBoardsBlackoutOrFullMarked());
    // A board with no open cell left has no first open card.
    BoardModel full(0, 4, Numbered(16));
    for (int cell = 0; cell < 16; ++cell) {
        full.TryMarkCard(cell, cell);
    }
    EXPECT_EQ(full.GetFirstUnmarkedCardIDAndIndex(), (std::pair<int, int>{-1, -1}));
    EXPECT_TRUE(BoardModelGroup(0).AreAllBoardsBlackout());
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
    // A deck cut down to 40 cards refreshes a line with cards of its own only, which the caller can call.
    const std::set<int> inPlay(a.GetBoardDeck().begin(), a.GetBoardDeck().end());
    for (int round = 0; round < 8; ++round) {
        std::vector<int> cut = a.GetNewBoardSet(16);
        cut[0] = cut[1] = cut[2] = cut[3] = -1;
        for (int card : a.GetNewBoardLine(4, cut)) {
            EXPECT_TRUE(inPlay.count(card)) << card;
            EXPECT_EQ(std::count(cut.begin(), cut.end(), card), 0) << card;
        }
    }
    // Everything blocked leaves nothing to shuffle.
    EXPECT_TRUE(whole.ShuffleDisplaySubSet(Numbered(74)).empty());
    EXPECT_THROW(Shuffler(0, 74, 74, 74), std::invalid_argument);
}

TEST(BingoShuffler, DealsDrawForDrawFromItsOwnStreamInItsFixedOrder) {
    TestSdk sdk;
    tivra::LogCapture log;
    Shuffler shuffler(4242, 54, 40, 40);
    // A twin of the shuffler's stream, walked through the same draws by hand.
    Tivra3PrimeAPI::Tivra3PrimeRandom twin(4242);
    std::vector<int> deck = Numbered(54);
    while (deck.size() > 40) {
        deck.erase(deck.begin() + TivProto::ProtoUtility::RandomIndex(twin, int(deck.size())));
    }
    EXPECT_TRUE(log.Contains("[Shuffler] Filtering deck to 40 cards..."));
    EXPECT_EQ(shuffler.GetBoardDeck(), deck);
    EXPECT_EQ(shuffler.GetDisplayDeck(), deck);
    auto shuffle = [&twin](std::vector<int>& items) {
        for (size_t i = 0; i < items.size(); ++i) {
            std::swap(items[i], items[twin.GetNext() % uint32_t(items.size())]);
        }
    };
    shuffler.ShuffleBoardDeck();
    shuffle(deck);
    EXPECT_EQ(shuffler.GetBoardDeck(), deck);
    const std::vector<int> board = shuffler.GetNewBoardSet(16);
    EXPECT_EQ(board, TivProto::ProtoUtility::RandomSelect(twin, deck, 16));
    // A subset leaves the call order alone; one card left still draws once; all blocked draws nothing.
    const std::vector<int> order = shuffler.GetDisplayDeck();
    std::vector<int> blocked(order.begin() + 1, order.end());
    EXPECT_EQ(shuffler.ShuffleDisplaySubSet(blocked), std::vector<int>{order[0]});
    twin.GetNext();
    EXPECT_TRUE(shuffler.ShuffleDisplaySubSet(order).empty());
    EXPECT_EQ(shuffler.GetDisplayDeck(), order);
    std::vector<int> calls = order;
    shuffle(calls);
    EXPECT_EQ(shuffler.ShuffleAndGetDisplayDeck(), calls);
    // A range that keeps the whole deck neither logs nor draws.
    log.Clear();
    Shuffler whole(4242, 54, 54, 54);
    Tivra3PrimeAPI::Tivra3PrimeRandom fresh(4242);
    whole.ShuffleBoardDeck();
    std::vector<int> all = Numbered(54);
    for (size_t i = 0; i < all.size(); ++i) {
        std::swap(all[i], all[fresh.GetNext() % 54u]);
    }
    EXPECT_EQ(whole.GetBoardDeck(), all);
    EXPECT_FALSE(log.Contains("Filtering"));
}

TEST(BingoBoard, TheLogsPictureShowsTheLinesMarksAroundTheDaubedCellsTopRowFirst) {
    TestSdk sdk;
    BoardModel board(1, 2, {10, 11, 12, 13});
    ASSERT_TRUE(board.TryMarkCard(0, 10));
    ASSERT_TRUE(board.TryMarkCard(1, 11));
    const std::string none = "<color=#00FF00>_</color>";
    const std::string match = "<color=#FF0000>*</color>";
    // Row 0 (the bottom one) is full: a Match; everything else still open.
    EXPECT_EQ(board.ToString(), "Board 2:\n" + none + "     " + none + "     " + none + "     \n" + none +
                                    " [ _  |  _  ]\n" + match + " [ x  |  x  ]\n" + none);
}

TEST(BingoDeck, SeventyFourCardsWithNamesAndOneWildCardACategoryFromTheDecksBundles) {
    DeckManager deck = BuiltDeck();
    EXPECT_EQ(deck.DeckBundle(), "loteria_default_deck");
    EXPECT_EQ(deck.LocaleBundle(), "loteria_default_deck_english_vo");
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
        const std::string name = deck.GetDisplayName(card.ID);
        EXPECT_FALSE(name.empty());
        EXPECT_NE(name, card.CardKey) << "no name in the table for " << card.CardKey;
        // Its picture lies in the deck's bundle, its voice lines in the language's.
        EXPECT_NE(tivra::Bundles::Require(deck.DeckBundle())->FindSprite(card.CardImage), nullptr) << card.CardImage;
        EXPECT_TRUE(tivra::Bundles::Require(deck.LocaleBundle())->HasSound(deck.GetCardVO(card.ID))) << card.CardKey;
        EXPECT_TRUE(keys.insert(card.CardKey).second) << card.CardKey;
        categories.insert(card.Category);
    }
    EXPECT_EQ(categories.size(), 9u);
    EXPECT_EQ(deck.GetCardCategory(500), ECardCategory::None);
    // The palettes come with the deck: card 1 is periwinkle.
    EXPECT_EQ(tivra::PackColor(deck.GetCardFrameColor(1)), tivra::PackColor(tivra::Color::Hex(0x27307a)));
    EXPECT_EQ(tivra::PackColor(deck.GetCardBGColor(1).second), tivra::PackColor(tivra::Color::Hex(0x8b9cff)));
    // Another language reads its own bundle's table; a voice change swaps every line, the voice in use nothing.
    deck.SetDeckLocale(ELocaleType::Spanish);
    EXPECT_EQ(deck.GetDisplayName(0), "El Gallo");
    EXPECT_EQ(deck.LocaleBundle(), "loteria_default_deck_spanish_vo");
    EXPECT_EQ(deck.GetCardVO(0), "vo_es_f_rooster");
    // The language's voice lines are read ahead of play.
    EXPECT_TRUE(tivra::Bundles::Require(deck.LocaleBundle())->HasRead("vo_es_f_rooster"));
    deck.SetVoVariation(EVOVariationType::Male);
    EXPECT_EQ(deck.GetCardVO(100), "vo_es_m_wild_animal");
    EXPECT_TRUE(tivra::Bundles::Require(deck.LocaleBundle())->HasSound(deck.GetCardVO(100)));
}

TEST(BingoDeck, AMissingOrUnreadableBundleFailsTheLoadWithItsName) {
    BuiltDeck();
    const std::shared_ptr<tivra::Bundle> deckBundle = tivra::Bundles::Require("loteria_default_deck");
    const std::shared_ptr<tivra::Bundle> english = tivra::Bundles::Require("loteria_default_deck_english_vo");
    struct Case {
        const char* what;
        std::function<std::shared_ptr<tivra::Bundle>(const std::string&)> source;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"no deck bundle", [&](const std::string& name) { return name == "loteria_default_deck" ? nullptr : english; },
         "Failed to load Deck default_deck from  bundle: loteria_default_deck"},
        // The loader's lookup of a bundle it has not loaded throws.
        {"a lookup that throws",
         [](const std::string& name) -> std::shared_ptr<tivra::Bundle> { throw std::out_of_range(name); },
         "Failed to load Deck default_deck from  bundle: loteria_default_deck"},
        // Another bundle holds no deck of that name.
        {"the wrong bundle", [&](const std::string&) { return english; },
         "Failed to load Deck default_deck from  bundle: loteria_default_deck"},
        {"no language bundle",
         [&](const std::string& name) { return name == "loteria_default_deck" ? deckBundle : nullptr; },
         "Failed to load Locale default_deck_english for Deck default_deck from  bundle: "
         "loteria_default_deck_english_vo"},
    };
    for (const Case& c : cases) {
        DeckManager deck;
        try {
            deck.Load(c.source);
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const DeckLoadError& e) {
            EXPECT_EQ(std::string(e.what()), c.error) << c.what;
        }
        EXPECT_FALSE(deck.IsLoaded()) << c.what;
    }
    // A deck type the library lacks is refused too.
    DeckManager none;
    none.SetLibrary({});
    EXPECT_THROW(none.Load([&](const std::string&) { return deckBundle; }), DeckLoadError);
}

TEST(BingoDeck, WildCardPicksFollowTheFilterAndTheSeed) {
    TestSdk sdk;
    DeckManager deck = BuiltDeck();
    Tivra3PrimeAPI::Tivra3PrimeRandom r1(5), r2(5);
    const auto picked = deck.FilterWildCards(r1, std::nullopt, 3);
    EXPECT_EQ(picked, deck.FilterWildCards(r2, std::nullopt, 3));
    EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 3u);
    const std::set<ECardCategory> two{ECardCategory::Food, ECardCategory::Plant};
    EXPECT_EQ(deck.FilterWildCards(r1, two, 5), (std::vector<int>{101, 103}));
    EXPECT_TRUE(deck.FilterWildCards(r1, std::set<ECardCategory>{}, 2).empty());
}

TEST(BingoDeck, ADisabledWildCardIsNoCardAndAKeyMissingFromTheTableReadsAsItsOwnNameWithoutAVoice) {
    DeckCards cards;
    cards.CardPalette.Palette = {{"lime", ECardPalette::LemonLime, tivra::Color::Hex(0x00ff00),
                                  tivra::Color::Hex(0x008000), tivra::Color::Hex(0x004000)}};
    cards.Cards = {{"rooster", 0, "rooster", "card_rooster", "", ECardPalette::LemonLime},
                   {"moon", 1, "moon", "card_moon", "", ECardPalette::RoseyRed}};
    CardDataWeight on, off;
    on.ID = 100;
    on.CardKey = "wild_animal";
    on.Weight = 70;
    off.ID = 101;
    off.CardKey = "wild_food";
    off.Enabled = false;
    cards.WildCards = {on, off};
    DeckLocale names;
    names.Entries = {{"rooster", "The Rooster", {{EVOVariationType::Female, "vo_f_rooster"}}},
                     {"wild_animal", "Any animal", {}}};
    DeckManager deck(std::move(cards), std::move(names));

    EXPECT_TRUE(deck.IsWildCard(100));
    EXPECT_EQ(deck.GetCard(100)->Weight, 70);
    EXPECT_EQ(deck.GetCard(0)->Weight, 100);
    // The disabled wild card never reaches the deck's cards.
    EXPECT_FALSE(deck.IsWildCard(101));
    EXPECT_EQ(deck.GetCard(101), nullptr);
    EXPECT_EQ(deck.WildCardIDs(), std::vector<int>{100});
    EXPECT_EQ(deck.WildCards().size(), 1u);
    // A key the table lacks: the card shows its key and says nothing.
    EXPECT_EQ(deck.GetDisplayName(1), "moon");
    EXPECT_EQ(deck.GetCardVO(1), "");
    EXPECT_EQ(deck.GetDisplayName(0), "The Rooster");
    // A palette the deck lacks reads white; the voice preview is one of the standard cards' lines.
    EXPECT_EQ(tivra::PackColor(deck.GetCardFrameColor(1)), tivra::PackColor(tivra::Color::White()));
    EXPECT_EQ(tivra::PackColor(deck.GetCardBGColor(0).first), tivra::PackColor(tivra::Color::Hex(0x008000)));
    for (int i = 0; i < 8; ++i) {
        const std::string preview = deck.GetRandomVO();
        EXPECT_TRUE(preview == "vo_f_rooster" || preview.empty()) << preview;
    }
    // A voice without lines in the table leaves every card silent; the voice in use again changes nothing.
    deck.SetVoVariation(EVOVariationType::Male);
    EXPECT_EQ(deck.GetCardVO(0), "");
    deck.SetVoVariation(EVOVariationType::Female);
    EXPECT_EQ(deck.GetCardVO(0), "vo_f_rooster");
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
