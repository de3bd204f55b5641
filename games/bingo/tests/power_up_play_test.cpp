// The power-ups in play on the rules: a slot filled by daubs, its first-time popup, and each power-up pressed:
// the free image daubs any open card for the base points, instant calls put three cards on show and charge for
// those left open, and the freeze holds the called card's timer and the clock.
#include <algorithm>

#include "games/bingo/tests/rules_fixture.h"

namespace Tivra3PrimeLoteria {
namespace {

constexpr float kFrame = 0.125f;

// One power-up of a type alone, filled by 100 points: the first daub of a game fills a slot.
PowerUpTuningLibrary OnlyPowerUp(PowerUpType type, float duration) {
    PowerUpTuningLibrary library;
    library.PointsToUnlockPowerUp_Board1 = 100;
    PowerUpTuning t;
    t.Type = type;
    t.Board_1 = {1, duration};
    library.PowerUpTunings = {t};
    return library;
}

// One 4 x 4 board dealt from a deck of exactly its sixteen cards, so every call is on the board.
struct PowerUpGame {
    explicit PowerUpGame(PowerUpType type, float duration = 4,
                         std::vector<std::pair<std::string, tivra::Value>> start = {},
                         std::map<std::string, int>* storage = nullptr)
        : PowerUpGame(OnlyPowerUp(type, duration), std::move(start), storage) {}
    PowerUpGame(PowerUpTuningLibrary lib, std::vector<std::pair<std::string, tivra::Value>> start,
                std::map<std::string, int>* storage = nullptr)
        : library(std::move(lib)) {
        events.storage = storage;
        start.emplace_back("BOARDSIZE", 4);
        start.emplace_back("WILDCARDS", 0);
        config = MakeConfig({{"BOARDAMOUNT", 1}}, start);
        tuning.ConfigBoard_1.CardAmount_Min = tuning.ConfigBoard_1.CardAmount_Max = 16;
        rules = std::make_unique<BingoRules>(*config, tuning, deck, 777u, &events, ShippedMoodTuning(), library);
        rules->Begin();
        while (rules->CurrentState() != EGameState::Core || events.displayed.empty()) {
            rules->Frame(kFrame, kFrame);
        }
    }
    int CellOf(int card) const {
        const std::vector<int> cells = rules->Boards().GetBoardModel(0).Cards();
        return int(std::find(cells.begin(), cells.end(), card) - cells.begin());
    }
    // Daubs the called card, which fills the slot; its popup is closed as a player closes it.
    void DaubCalledAndClosePopup() {
        const int card = events.displayed.back().ID;
        rules->TapCard(0, CellOf(card), card);
        ASSERT_EQ(rules->CurrentState(), EGameState::DisplayTutorial);
        rules->CloseTutorial();
        ASSERT_EQ(rules->CurrentState(), EGameState::Core);
    }

    TestSdk sdk;
    PowerUpTuningLibrary library;
    std::unique_ptr<DataLockerConfig> config;
    GameTuning tuning = ShippedGameTuning();
    DeckManager deck = SmallDeck(16);
    RecordingEvents events;
    std::unique_ptr<BingoRules> rules;
};

TEST(BingoPowerUps, ThePowerUpsPopupLiftsTheSlotBarWhosePressStartsItAndTheSettingsPutTheBarBack) {
    PowerUpGame g(PowerUpType::FREE_IMAGE);
    const int card = g.events.displayed.back().ID;
    g.rules->TapCard(0, g.CellOf(card), card);
    ASSERT_EQ(g.rules->CurrentState(), EGameState::DisplayTutorial);
    EXPECT_TRUE(g.rules->PowerUps().BarHighlighted());
    EXPECT_EQ(g.rules->PowerUps().CurrentPowerUpTutorialData().PowerUp, PowerUpType::FREE_IMAGE);
    // The settings over the popup: the bar stands back in its place until they close.
    g.rules->SetSettingsOpen(true);
    EXPECT_FALSE(g.rules->PowerUps().BarHighlighted());
    g.rules->SetSettingsOpen(false);
    EXPECT_TRUE(g.rules->PowerUps().BarHighlighted());
    // The slot the popup speaks of, pressed above it: the power-up starts and the popup is gone.
    g.rules->PressPowerUp(0);
    EXPECT_EQ(g.rules->CurrentState(), EGameState::FreeImagePowerUp);
    EXPECT_FALSE(g.rules->PowerUps().BarHighlighted());
    EXPECT_EQ(g.rules->PowerUps().CurrentPowerUpTutorialData().Type, ETutorialPopupType::None);
}

TEST(BingoPowerUps, ADaubFillsASlotWhosePopupShowsOnceAndAFreeImageDaubsAnyOpenCardForTheBasePoints) {
    PowerUpGame g(PowerUpType::FREE_IMAGE);
    g.DaubCalledAndClosePopup();
    ASSERT_EQ(g.rules->PowerUps().UnlockedPowerUpsCount(), 1);
    EXPECT_EQ(g.rules->PowerUps().Slots()[0].Type, PowerUpType::FREE_IMAGE);
    // A card the caller has not called yet, picked by the player.
    const std::vector<int> cells = g.rules->Boards().GetBoardModel(0).Cards();
    int cell = 0;
    while (g.rules->Boards().GetBoardModel(0).StateAt(cell) != EBoardCardState::Unmarked ||
           g.rules->Run().DisplayedHistoryCards.count(cells[size_t(cell)])) {
        ++cell;
    }
    const int total = g.rules->GetScore().Total();
    g.rules->PressPowerUp(0);
    ASSERT_EQ(g.rules->CurrentState(), EGameState::FreeImagePowerUp);
    EXPECT_EQ(g.rules->PowerUps().UnlockedPowerUpsCount(), 0) << "a started power-up leaves its slot";
    g.events.sounds.clear();
    g.rules->TapCard(0, cell, cells[size_t(cell)]);
    EXPECT_EQ(g.rules->Boards().GetBoardModel(0).StateAt(cell), EBoardCardState::Marked);
    EXPECT_EQ(g.rules->GetScore().Total(), total + 100) << "the base daub, no speed bonus";
    // The pick ticks as it is taken and chimes as it lands, before the daub's own sound.
    ASSERT_GE(g.events.sounds.size(), 2u);
    EXPECT_EQ(g.events.sounds[0], "SoundCardSelection");
    EXPECT_EQ(g.events.sounds[1], "SoundFreeCardSelection");
    EXPECT_EQ(g.rules->CurrentState(), EGameState::Core);
    // The free image's own points fill no slot, and a second unlock of the type shows no popup.
    EXPECT_EQ(g.rules->PowerUps().UnlockedPowerUpsCount(), 0);
    for (int frame = 0; frame < 400 && g.rules->PowerUps().UnlockedPowerUpsCount() == 0; ++frame) {
        g.rules->Frame(kFrame, kFrame);
        const int card = g.events.displayed.back().ID;
        if (g.rules->Boards().GetBoardModel(0).StateAt(g.CellOf(card)) == EBoardCardState::Unmarked) {
            g.rules->TapCard(0, g.CellOf(card), card);
        }
    }
    EXPECT_EQ(g.rules->PowerUps().UnlockedPowerUpsCount(), 1);
    EXPECT_NE(g.rules->CurrentState(), EGameState::DisplayTutorial);
}

TEST(BingoPowerUps, AFirstTimePopupIsSeenOnceForGoodThroughTheGamesStorage) {
    std::map<std::string, int> storage;
    {
        PowerUpGame first(PowerUpType::TIME_FREEZE, 4, {}, &storage);
        first.DaubCalledAndClosePopup();
    }
    EXPECT_EQ(storage["HasSeenPowerUp_TIME_FREEZE"], 1);
    EXPECT_EQ(storage.count("HasSeenPowerUp_FREE_IMAGE"), 0u);
    // The next game fills its slot the same way, and plays straight on.
    PowerUpGame second(PowerUpType::TIME_FREEZE, 4, {}, &storage);
    const int card = second.events.displayed.back().ID;
    second.rules->TapCard(0, second.CellOf(card), card);
    EXPECT_EQ(second.rules->PowerUps().UnlockedPowerUpsCount(), 1);
    EXPECT_EQ(second.rules->CurrentState(), EGameState::Core);
}

TEST(BingoPowerUps, AFirstTimePopupGivesWayToPlayWhenAFreezeStartsOnlyWhileItShows) {
    PowerUpGame g(PowerUpType::TIME_FREEZE, 2);
    GameDelegates& hub = g.rules->Delegates();
    const size_t listening = hub.TimeFreezeStart.Count();
    const int card = g.events.displayed.back().ID;
    g.rules->TapCard(0, g.CellOf(card), card);
    ASSERT_EQ(g.rules->CurrentState(), EGameState::DisplayTutorial);
    // The popup hears the freeze's start from the hub while it shows, and play resumes at once.
    EXPECT_EQ(hub.TimeFreezeStart.Count(), listening + 1);
    hub.EmitTimeFreezeStart();
    EXPECT_EQ(g.rules->CurrentState(), EGameState::Core);
    // Closed, it listens no more: a later freeze's start leaves play as it is.
    EXPECT_EQ(hub.TimeFreezeStart.Count(), listening);
    g.rules->PressPowerUp(0);
    EXPECT_EQ(g.rules->CurrentState(), EGameState::Core);
    EXPECT_TRUE(g.rules->Run().CardDisplayTimerPaused);
}

TEST(BingoPowerUps, APowerUpPressedWhileOneRunsStartsAfresh) {
    PowerUpGame g(PowerUpType::FREE_IMAGE, 2);
    g.DaubCalledAndClosePopup();
    // The next card daubed fills the second slot.
    const int first = g.events.displayed.back().ID;
    while (g.events.displayed.back().ID == first) {
        g.rules->Frame(kFrame, kFrame);
    }
    const int card = g.events.displayed.back().ID;
    g.rules->TapCard(0, g.CellOf(card), card);
    ASSERT_EQ(g.rules->PowerUps().UnlockedPowerUpsCount(), 2);
    g.rules->PressPowerUp(0);
    ASSERT_EQ(g.rules->CurrentState(), EGameState::FreeImagePowerUp);
    for (int frame = 0; frame < 8; ++frame) {
        g.rules->Frame(kFrame, kFrame);
    }
    EXPECT_FLOAT_EQ(g.rules->PowerUpTimeLeft(), 1);
    // Past the cooldown between presses, the second slot restarts the power-up with its whole time.
    g.rules->PressPowerUp(0);
    EXPECT_EQ(g.rules->CurrentState(), EGameState::FreeImagePowerUp);
    EXPECT_FLOAT_EQ(g.rules->PowerUpTimeLeft(), 2);
    EXPECT_EQ(g.rules->PowerUps().UnlockedPowerUpsCount(), 0);
}

TEST(BingoPowerUps, AFreeImageUnusedEndsWithItsTimeAndTheSkipButtonDoesNotEndIt) {
    PowerUpGame g(PowerUpType::FREE_IMAGE, 2);
    g.DaubCalledAndClosePopup();
    g.rules->PressPowerUp(0);
    ASSERT_EQ(g.rules->CurrentState(), EGameState::FreeImagePowerUp);
    for (int frame = 0; frame < 10; ++frame) {
        g.rules->Frame(kFrame, kFrame);
    }
    g.rules->PressSkip();
    EXPECT_EQ(g.rules->CurrentState(), EGameState::FreeImagePowerUp);
    EXPECT_FALSE(g.rules->FreeImage().WasEndedBySkip);
    // 2 s of 0.125 s frames: 16 frames in all; the clock stood still throughout.
    const double clock = g.rules->Locker().ElapsedGameTime.Get();
    for (int frame = 10; frame < 16; ++frame) {
        g.rules->Frame(kFrame, kFrame);
    }
    EXPECT_EQ(g.rules->CurrentState(), EGameState::Core);
    EXPECT_DOUBLE_EQ(g.rules->Locker().ElapsedGameTime.Get(), clock);
}

TEST(BingoPowerUps, InstantCallsShowThreeCardsOneOnTheBoardAndChargeForThoseLeftOpen) {
    PowerUpGame g(PowerUpType::INSTANT_CALLS, 3, {{"NEGATIVESCORE", 1}});
    g.DaubCalledAndClosePopup();
    g.rules->PressPowerUp(0);
    ASSERT_EQ(g.rules->CurrentState(), EGameState::InstantCardsPowerUp);
    const std::vector<int> instant = g.rules->InstantCards();
    ASSERT_EQ(instant.size(), 3u);
    // Every card of this deck is on the board: all three are open there.
    for (int card : instant) {
        EXPECT_EQ(g.rules->Boards().GetBoardModel(0).StateAt(g.CellOf(card)), EBoardCardState::Unmarked);
    }
    // One daubed at once earns its whole speed bonus; the other two stay open.
    const int before = g.rules->GetScore().Total();
    g.rules->TapCard(0, g.CellOf(instant[0]), instant[0]);
    EXPECT_EQ(g.rules->GetScore().Total(), before + 100 + 100);

    // The skip button ends the power-up once its half-second enter delay has passed.
    g.rules->PressSkip();
    EXPECT_EQ(g.rules->CurrentState(), EGameState::InstantCardsPowerUp);
    for (int frame = 0; frame < 5; ++frame) {
        g.rules->Frame(kFrame, kFrame);
    }
    const int beforeEnd = g.rules->GetScore().Total();
    EXPECT_FALSE(g.rules->InstantCalls().WasEndedBySkip);
    g.rules->PressSkip();
    EXPECT_EQ(g.rules->CurrentState(), EGameState::Core);
    EXPECT_TRUE(g.rules->InstantCalls().WasEndedBySkip);
    // The two left open cost a skip penalty each, and the boards are told where they lay.
    EXPECT_EQ(g.rules->GetScore().Total(), beforeEnd - 2 * 100);
    EXPECT_EQ(g.rules->GetScore().Report().BadSkipCount, 2);
    EXPECT_EQ(g.events.missed, (std::vector<int>{instant[2], instant[1]}));
    // The instant cards join the window of called cards before the card being called, which stays the newest.
    const auto& window = g.rules->Run().CurrentDisplayedCards;
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(window.back().ID, g.events.displayed.back().ID);
    std::vector<int> earlier;
    for (size_t i = 0; i + 1 < window.size(); ++i) {
        earlier.push_back(window[i].ID);
    }
    EXPECT_EQ(std::vector<int>(earlier.end() - 3, earlier.end()),
              (std::vector<int>{instant[2], instant[1], instant[0]}));
}

TEST(BingoPowerUps, ASkipThatHurriesABannerEndsNoPowerUpButStillSkipsInPlay) {
    PowerUpGame g(PowerUpType::INSTANT_CALLS, 3);
    g.DaubCalledAndClosePopup();
    g.rules->PressPowerUp(0);
    ASSERT_EQ(g.rules->CurrentState(), EGameState::InstantCardsPowerUp);
    for (int frame = 0; frame < 5; ++frame) {
        g.rules->Frame(kFrame, kFrame);
    }
    // Past its enter delay: a press that only let a banner go leaves instant calls running, a plain one ends them.
    g.rules->OnSkipButtonClicked(true);
    EXPECT_EQ(g.rules->CurrentState(), EGameState::InstantCardsPowerUp);
    g.rules->OnSkipButtonClicked(false);
    ASSERT_EQ(g.rules->CurrentState(), EGameState::Core);

    // In play the same press is a skip of the called card as well (the instant cards left open were charged).
    const size_t charged = g.events.skips.size();
    while (g.events.skips.size() == charged) {
        const size_t shown = g.events.displayed.size();
        while (g.events.displayed.size() == shown ||
               g.rules->Run().CurrentDisplayedCardPendingToShow == EPendingCardToShowState::Pending) {
            g.rules->Frame(kFrame, kFrame);
        }
        for (int frame = 0; frame < 8; ++frame) {
            g.rules->Frame(kFrame, kFrame);
        }
        g.rules->OnSkipButtonClicked(true);
        ASSERT_LT(g.events.displayed.size(), 16u);
    }
    EXPECT_TRUE(g.rules->Run().CurrentDisplayedCardSkipped);
}

TEST(BingoPowerUps, InstantCardsEarnNoSpeedBonusOnceTheSettingsHaveOpenedOverThem) {
    PowerUpGame g(PowerUpType::INSTANT_CALLS, 3);
    g.DaubCalledAndClosePopup();
    g.rules->PressPowerUp(0);
    const std::vector<int> cards = g.rules->InstantCards();
    ASSERT_GE(cards.size(), 2u);
    g.rules->SetSettingsOpen(true);
    g.rules->SetSettingsOpen(false);
    const int start = g.rules->GetScore().Total();
    g.rules->TapCard(0, g.CellOf(cards[0]), cards[0]);
    EXPECT_EQ(g.rules->GetScore().Total(), start + 100);
    g.rules->TapCard(0, g.CellOf(cards[1]), cards[1]);
    EXPECT_EQ(g.rules->GetScore().Total(), start + 200);
}

TEST(BingoPowerUps, AFreezeHoldsTheCalledCardsTimerAndTheClockForItsDuration) {
    PowerUpGame g(PowerUpType::TIME_FREEZE, 2);
    g.DaubCalledAndClosePopup();
    const float timer = g.rules->Run().CardDisplayTimer;
    const double clock = g.rules->Locker().ElapsedGameTime.Get();
    g.rules->PressPowerUp(0);
    EXPECT_EQ(g.rules->CurrentState(), EGameState::Core) << "the freeze has no state of its own";
    EXPECT_TRUE(g.rules->Run().CardDisplayTimerPaused);
    for (int frame = 0; frame < 15; ++frame) {
        g.rules->Frame(kFrame, kFrame);
    }
    EXPECT_FLOAT_EQ(g.rules->Run().CardDisplayTimer, timer);
    EXPECT_DOUBLE_EQ(g.rules->Locker().ElapsedGameTime.Get(), clock);
    // The sixteenth frame of 0.125 s ends the 2 s freeze.
    g.rules->Frame(kFrame, kFrame);
    EXPECT_FALSE(g.rules->Run().CardDisplayTimerPaused);
}

TEST(BingoPowerUps, AFreezeWaitsWhileAFreeImageRunsAndCountsOnBackInPlay) {
    PowerUpTuningLibrary library = OnlyPowerUp(PowerUpType::TIME_FREEZE, 2);
    PowerUpTuning pick;
    pick.Type = PowerUpType::FREE_IMAGE;
    pick.Board_1 = {0, 2};
    library.PowerUpTunings.push_back(pick);
    std::map<std::string, int> seen{{"HasSeenPowerUp_FREE_IMAGE", 1}, {"HasSeenPowerUp_TIME_FREEZE", 1}};
    PowerUpGame g(library, {}, &seen);
    auto slotOf = [&g](PowerUpType type) {
        const std::vector<PowerUpData>& slots = g.rules->PowerUps().Slots();
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].Type == type && slots[i].Filled()) {
                return int(i);
            }
        }
        return -1;
    };
    // The first daub fills a slot with the freeze; the second, with only the free image left to draw, the next.
    auto daubTheCall = [&g] {
        const int card = g.events.displayed.back().ID;
        g.rules->TapCard(0, g.CellOf(card), card);
        while (g.events.displayed.back().ID == card) {
            g.rules->Frame(kFrame, kFrame);
        }
    };
    daubTheCall();
    g.library.PowerUpTunings[0].Board_1.Weight = 0;
    g.library.PowerUpTunings[1].Board_1.Weight = 1;
    daubTheCall();
    ASSERT_GE(slotOf(PowerUpType::TIME_FREEZE), 0);
    g.rules->PressPowerUp(slotOf(PowerUpType::TIME_FREEZE));
    ASSERT_TRUE(g.rules->Run().CardDisplayTimerPaused);
    for (int frame = 0; frame < 8; ++frame) {
        g.rules->Frame(kFrame, kFrame);
    }
    const float left = g.rules->Locker().FreezeTimeRemainingProtected();
    EXPECT_NEAR(left, 1, 1e-4);
    g.rules->PressPowerUp(slotOf(PowerUpType::FREE_IMAGE));
    ASSERT_EQ(g.rules->CurrentState(), EGameState::FreeImagePowerUp);
    for (int frame = 0; frame < 40 && g.rules->CurrentState() == EGameState::FreeImagePowerUp; ++frame) {
        g.rules->Frame(kFrame, kFrame);
    }
    // The free image has run its 2 s; the freeze has waited it out, and counts on in play.
    EXPECT_EQ(g.rules->CurrentState(), EGameState::Core);
    EXPECT_TRUE(g.rules->Run().CardDisplayTimerPaused);
    EXPECT_NEAR(g.rules->Locker().FreezeTimeRemainingProtected(), left, 1e-4);
    for (int frame = 0; frame < 9; ++frame) {
        g.rules->Frame(kFrame, kFrame);
    }
    EXPECT_FALSE(g.rules->Run().CardDisplayTimerPaused);
}

TEST(BingoPowerUps, ABoardChangedWhileAFreeImageRunsCountsAsASwipeForTheHints) {
    TestSdk sdk;
    PowerUpTuningLibrary library = OnlyPowerUp(PowerUpType::FREE_IMAGE, 4);
    library.PointsToUnlockPowerUp_Board2 = 100;
    library.PowerUpTunings[0].Board_2 = {1, 4};
    std::map<std::string, int> seen{{"HasSeenPowerUp_FREE_IMAGE", 1}};
    RecordingEvents events;
    events.storage = &seen;
    auto config = MakeConfig({{"BOARDAMOUNT", 2}}, {{"BOARDSIZE", 4}, {"WILDCARDS", 0}});
    GameTuning tuning = ShippedGameTuning();
    tuning.ConfigBoard_2.CardAmount_Min = tuning.ConfigBoard_2.CardAmount_Max = 16;
    tuning.ConfigBoard_2.PerfectScoreBonus = 0;
    const DeckManager deck = SmallDeck(16);
    BingoRules rules(*config, tuning, deck, 777u, &events, ShippedMoodTuning(), library);
    rules.Begin();
    while (rules.CurrentState() != EGameState::Core || events.displayed.empty()) {
        rules.Frame(kFrame, kFrame);
    }
    // Every card lies on both boards of a sixteen-card deck: the called one daubed fills the slot.
    const int card = events.displayed.back().ID;
    const std::vector<int> cells = rules.Boards().GetBoardModel(0).Cards();
    rules.TapCard(0, int(std::find(cells.begin(), cells.end(), card) - cells.begin()), card);
    rules.PressPowerUp(0);
    ASSERT_EQ(rules.CurrentState(), EGameState::FreeImagePowerUp);
    const int before = rules.Hints().SuccessCount(EHintType::SwipeBoard);
    rules.SetFocusedBoard(1);
    EXPECT_EQ(rules.Hints().SuccessCount(EHintType::SwipeBoard), before + 1);
}
}  // namespace
}  // namespace Tivra3PrimeLoteria

namespace Tivra3PrimeLoteria {
namespace {

TEST(BingoPowerUps, ALineMadeWithTheFreePickBringsTheBuenaHint) {
    std::map<std::string, int> seen{{"HasSeenPowerUp_FREE_IMAGE", 1}};
    PowerUpGame g(PowerUpType::FREE_IMAGE, 4, {{"ENABLEBUENABUTTON", 1}}, &seen);
    // Three cards of the bottom row daubed as they are called, the rest let go; no line is made.
    const BoardModel& board = g.rules->Boards().GetBoardModel(0);
    auto rowMarked = [&board] {
        int marked = 0;
        for (int cell = 0; cell < 4; ++cell) {
            marked += board.StateAt(cell) == EBoardCardState::Marked;
        }
        return marked;
    };
    for (int frame = 0; frame < 4000 && rowMarked() < 3; ++frame) {
        const int card = g.events.displayed.back().ID;
        const int cell = g.CellOf(card);
        if (cell < 4 && board.StateAt(cell) == EBoardCardState::Unmarked &&
            g.rules->CurrentState() == EGameState::Core) {
            g.rules->TapCard(0, cell, card);
        }
        g.rules->Frame(kFrame, kFrame);
    }
    ASSERT_EQ(rowMarked(), 3);
    for (int frame = 0;
         frame < 400 && (g.rules->Hints().IsHintActive() || g.rules->CurrentState() != EGameState::Core ||
                         g.rules->PowerUps().UnlockedPowerUpsCount() == 0);
         ++frame) {
        g.rules->Frame(kFrame, kFrame);
    }
    ASSERT_FALSE(g.rules->Hints().IsHintActive());
    g.rules->PressPowerUp(0);
    ASSERT_EQ(g.rules->CurrentState(), EGameState::FreeImagePowerUp);
    g.events.hints.clear();
    for (int cell = 0; cell < 4; ++cell) {
        if (board.StateAt(cell) == EBoardCardState::Unmarked) {
            g.rules->TapCard(0, cell, board.CardAt(cell));
        }
    }
    // The hint comes in whatever state of play the line is made.
    ASSERT_GT(board.GetMatchLinesCount(), 0);
    EXPECT_EQ(g.events.hints, std::vector<EHintType>{EHintType::Buena});
}

TEST(BingoPowerUps, AFreePickOfAWildCardsCategoryLeavesTheWildCardForItsOwnDaub) {
    TestSdk sdk;
    auto config = MakeConfig({{"BOARDAMOUNT", 1}}, {});
    DeckManager deck = BuiltDeck();
    RecordingEvents events;
    // The rules keep the library they are given, which must outlive them.
    const PowerUpTuningLibrary library = OnlyPowerUp(PowerUpType::FREE_IMAGE, 4);
    BingoRules rules(*config, ShippedGameTuning(), deck, 8080u, &events, ShippedMoodTuning(), library);
    rules.Begin();
    const BoardModel& board = rules.Boards().GetBoardModel(0);
    auto cellOf = [&board](int card) {
        for (int cell = 0; cell < board.CellCount(); ++cell) {
            if (board.CardAt(cell) == card) {
                return cell;
            }
        }
        return -1;
    };
    // The first call on the board daubed fills the slot; its popup closed, the game goes on to a wild card.
    bool unlocked = false;
    DisplayCardData wild;
    for (int frame = 0; frame < 20000 && !wild.IsWildCard; ++frame) {
        rules.Frame(kFrame, kFrame);
        if (rules.CurrentState() == EGameState::DisplayTutorial) {
            if (rules.CurrentTutorial().Type == ETutorialPopupType::WildCards) {
                wild = rules.Run().CurrentDisplayCard;
            }
            rules.CloseTutorial();
            continue;
        }
        const DisplayCardData& called = rules.Run().CurrentDisplayCard;
        if (!unlocked && rules.CurrentState() == EGameState::Core && called.ID >= 0 && !called.IsWildCard &&
            cellOf(called.ID) >= 0 && board.StateAt(cellOf(called.ID)) == EBoardCardState::Unmarked) {
            rules.TapCard(0, cellOf(called.ID), called.ID);
            unlocked = rules.PowerUps().UnlockedPowerUpsCount() > 0;
        }
    }
    ASSERT_TRUE(unlocked);
    ASSERT_TRUE(wild.IsWildCard);
    ASSERT_TRUE(rules.Run().IsWildCardActive(wild.Category, 0));
    int cell = -1;
    for (int c = 0; c < board.CellCount() && cell < 0; ++c) {
        if (board.StateAt(c) == EBoardCardState::Unmarked && deck.GetCardCategory(board.CardAt(c)) == wild.Category &&
            !rules.Run().DisplayedHistoryCards.count(board.CardAt(c))) {
            cell = c;
        }
    }
    ASSERT_GE(cell, 0);
    rules.PressPowerUp(0);
    ASSERT_EQ(rules.CurrentState(), EGameState::FreeImagePowerUp);
    rules.TapCard(0, cell, board.CardAt(cell));
    EXPECT_EQ(board.StateAt(cell), EBoardCardState::Marked);
    EXPECT_EQ(rules.CurrentState(), EGameState::Core);
    // The free pick is a card of its own: the wild card still waits for a card of its category.
    EXPECT_TRUE(rules.Run().IsWildCardActive(wild.Category, 0));
    EXPECT_FALSE(rules.Run().UsedWildCardIDs.count(wild.ID));
}

TEST(BingoPowerUps, AGameThatTimesOutDuringAFreeImageEndsThePowerUpBeforeItsEnd) {
    PowerUpGame g(PowerUpType::FREE_IMAGE, 4);
    g.DaubCalledAndClosePopup();
    std::vector<std::pair<PowerUpType, bool>> ended;
    g.rules->Delegates().AddPowerUpEnds(
        [&ended](PowerUpType type, bool timeout) { ended.emplace_back(type, timeout); });
    g.rules->PressPowerUp(0);
    ASSERT_EQ(g.rules->CurrentState(), EGameState::FreeImagePowerUp);
    // Away far longer than the game's time: the return times the game out.
    g.rules->OnApplicationPause(true);
    g.rules->OnApplicationPause(false, 100000);
    EXPECT_EQ(ended, (std::vector<std::pair<PowerUpType, bool>>{{PowerUpType::FREE_IMAGE, true}}));
    EXPECT_EQ(g.rules->CurrentState(), EGameState::EndGameSequence);
    EXPECT_EQ(g.rules->StateMachine().PrevState(), EGameState::Core);
    EXPECT_EQ(g.rules->CurrentPowerUp(), PowerUpType::_INVAlID);
}

TEST(BingoPowerUps, ACardMissedDuringInstantCallsCostsItsPenaltyOnceAHalfSecondWithoutACallout) {
    PowerUpGame g(PowerUpType::INSTANT_CALLS, 3, {{"NEGATIVESCORE", 1}});
    g.DaubCalledAndClosePopup();
    g.rules->PressPowerUp(0);
    ASSERT_EQ(g.rules->CurrentState(), EGameState::InstantCardsPowerUp);
    // A card of the board neither called by the power-up nor on show.
    int miss = -1;
    for (int card = 0; card < 16 && miss < 0; ++card) {
        const std::vector<int>& instant = g.rules->InstantCards();
        if (std::find(instant.begin(), instant.end(), card) == instant.end() &&
            !g.rules->Run().DisplayedHistoryCards.count(card)) {
            miss = card;
        }
    }
    ASSERT_GE(miss, 0);
    const size_t callouts = g.events.daubs.size();
    const int before = g.rules->GetScore().Total();
    g.rules->TapCard(0, g.CellOf(miss), miss);
    EXPECT_EQ(g.rules->GetScore().Total(), before + g.tuning.ScoreWrongDaub);
    EXPECT_EQ(g.events.daubs.size(), callouts) << "a miss of instant calls has no callout";
    // Another within the half second is free.
    g.rules->TapCard(0, g.CellOf(miss), miss);
    EXPECT_EQ(g.rules->GetScore().Total(), before + g.tuning.ScoreWrongDaub);
    for (int frame = 0; frame < 5; ++frame) {
        g.rules->Frame(kFrame, kFrame);
    }
    g.rules->TapCard(0, g.CellOf(miss), miss);
    EXPECT_EQ(g.rules->GetScore().Total(), before + 2 * g.tuning.ScoreWrongDaub);
    EXPECT_EQ(g.rules->Boards().GetBoardModel(0).StateAt(g.CellOf(miss)), EBoardCardState::Unmarked);
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
