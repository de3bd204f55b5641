/*
 * Drives the hint manager by its events and checks which hint opens, what closes it and what is
 * stored. Three tests call the manager directly, with a fake host that supplies the clock, board
 * count and stored integers and records the tooltip requests. The last runs the whole rules and
 * waits for the hint they announce. The order of calls is the scenario: missed chances build up, a
 * later call opens the hint, and a good move or the tooltip's own closing ends it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "games/bingo/rules/hints.h"
#include "games/bingo/tests/rules_fixture.h"

namespace Tivra3PrimeLoteria {
namespace {

// Time stands still unless a test writes `now`, so the closing rules can be checked without
// waiting.
struct Host : HintHost {
    std::map<std::string, int> store;
    std::vector<HintTooltipSpec> opened;
    std::vector<float> autoClose;
    int closed = 0;
    int boards = 1;
    double now = 0;
    bool buenaButton = true;
    void OpenTooltip(const HintTooltipSpec& spec) override { opened.push_back(spec); }
    void CloseTooltip() override { ++closed; }
    void UpdateAutoCloseTime(float s) override { autoClose.push_back(s); }
    std::string Localized(const std::string& key) const override { return key == "hint.skip" ? "Skip it!" : ""; }
    // A key never written reads as 0, and looking it up adds nothing to the store.
    int GetInt(const std::string& key) const override {
        auto it = store.find(key);
        return it == store.end() ? 0 : it->second;
    }
    void SetInt(const std::string& key, int value) override { store[key] = value; }
    bool EnableBuenaButton() const override { return buenaButton; }
    int BoardsTotalAmount() const override { return boards; }
    double Now() const override { return now; }
};

// The limit of 99 games, one entry for each of 1 to 3 boards, keeps the game window from hiding a
// hint unless a test narrows it.
HintTuning Tuning(EHintType type, int attempts, int delay) {
    HintTuning t;
    t.Type = type;
    t.AttemptsRequiredBeforeShowingHint = attempts;
    t.DelayBeforeCheckingHintAgain = delay;
    t.MaxGamesToShowHint = {99, 99, 99};
    return t;
}

TEST(Hints, TheSkipHintOpensAfterItsAttemptsAndCoolsDownOverGoodSkips) {
    HintTuningLibrary lib;
    lib.Hints = {Tuning(EHintType::Skip, 3, 2)};
    lib.Hints[0].TooltipTuning.Label = "Skip";
    lib.Hints[0].TooltipTuning.LocalizedLabel = "hint.skip";
    Host host;
    HintManager hints(lib, host);
    for (int i = 0; i < 3; ++i) {
        hints.OnNoSkipNoDaubCard();
    }
    hints.TryShowSkipHint();
    ASSERT_EQ(hints.CurrentHint(), EHintType::Skip);
    // Opening leaves the counter at minus the delay of 2. Each good skip adds one, to -1 and then
    // 0, and the first also closes the tooltip.
    EXPECT_EQ(hints.Counter(EHintType::Skip), -2);
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0].Text, "Skip it!");
    EXPECT_EQ(host.opened[0].Target, HintTarget::SkipButton);
    EXPECT_FLOAT_EQ(host.opened[0].AutoCloseTime, -1);
    hints.OnSuccessSkip();
    EXPECT_EQ(hints.Counter(EHintType::Skip), -1);
    EXPECT_FALSE(hints.IsHintActive());
    EXPECT_EQ(host.closed, 1);
    hints.OnSuccessSkip();
    EXPECT_EQ(hints.Counter(EHintType::Skip), 0);
    EXPECT_EQ(hints.SuccessCount(EHintType::Skip), 2);
}

TEST(Hints, TheGameWindowAndTheStoredFlagDecideWhetherAHintShows) {
    HintTuningLibrary lib;
    lib.Hints = {Tuning(EHintType::Buena, 0, 0)};
    lib.Hints[0].MinGamesToShowHint = {1, 1, 1};
    lib.Hints[0].MaxGamesToShowHint = {3, 3, 3};
    Host host;
    std::vector<bool> shown;
    for (int game = 1; game <= 5; ++game) {
        // Each game gets a new manager, so the counts and the flag carry over only through the
        // host's store.
        HintManager hints(lib, host);
        hints.OnGameControllerState(EState::Playing);
        hints.OnMatchLinesPerBoardUpdated(true);
        shown.push_back(hints.IsHintActive());
        hints.OnGameControllerState(EState::Fini);
    }
    // Both ends of the window are included: games 1 to 3 show the hint, 4 and 5 do not.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(host.store["kBuenaHint_Board1"], 1);
    EXPECT_EQ(host.store["kGameCount"], 5);
    EXPECT_EQ(host.store["kGameCount_Board1"], 5);

    // Another board count has its own window and flag.
    host.boards = 2;
    // Five games are stored by now, past the limit of 3, but they were played on one board and do
    // not use up the window for two.
    HintManager two(lib, host);
    two.OnGameControllerState(EState::Playing);
    two.OnMatchLinesPerBoardUpdated(true);
    EXPECT_TRUE(two.IsHintActive());
    EXPECT_THROW(lib.Hints[0].GetMinGameToShowHint(4), std::out_of_range);
}

TEST(Hints, AnEarlyCloseIsRefusedAndShortensTheTooltipAndOneBoardNeverAsksForSwipes) {
    HintTuningLibrary lib;
    lib.Hints = {Tuning(EHintType::DaubCardFromHistory, 2, 0), Tuning(EHintType::SwipeBoard, 1, 0)};
    lib.Hints[0].MinTimeToClose = 2;
    lib.Hints[0].QuickTimeAfterAttemptToClose = 0.5f;
    lib.Hints[0].ShowFingerPoint = true;
    Host host;
    HintManager hints(lib, host);
    for (int i = 0; i < 5; ++i) {
        hints.OnShowNextCard(i == 0);
    }
    EXPECT_FALSE(hints.IsHintActive());  // one board: no swipe hint

    hints.OnMissDaub();
    hints.OnMissDaub();
    hints.TryMissDaubHint(42);
    ASSERT_EQ(hints.CurrentHint(), EHintType::DaubCardFromHistory);
    EXPECT_EQ(host.opened.back().arrowCardId, 42);
    host.now = 1;
    // Only 1 of the 2 seconds needed has passed since the tooltip opened, so the late daub leaves
    // it up and cuts its remaining time to 0.5 s.
    hints.OnLateDaub();
    EXPECT_TRUE(hints.IsHintActive());
    EXPECT_EQ(host.autoClose, std::vector<float>{0.5f});
    hints.OnCurrentTooltipHide(EHintType::DaubCardFromHistory);  // it closed by itself
    EXPECT_FALSE(hints.IsHintActive());

    host.boards = 2;
    HintManager multi(lib, host);
    multi.OnShowNextCard(true);
    EXPECT_FALSE(multi.IsHintActive());
    multi.OnShowNextCard(false);
    EXPECT_EQ(multi.CurrentHint(), EHintType::SwipeBoard);
    multi.OnBoardSwipe();
    EXPECT_FALSE(multi.IsHintActive());
}

}  // namespace
}  // namespace Tivra3PrimeLoteria

namespace Tivra3PrimeLoteria {
namespace {

// In play: cards on no board left to run out, again and again, bring the skip hint by the skip button, once the
// habit has repeated as often as the shipped tuning asks.
TEST(BingoHintsInPlay, CardsOnNoBoardLeftToRunOutBringTheSkipHint) {
    // Declared before the rules so that it is destroyed after them, as the run's values live in
    // its store.
    TestSdk sdk;
    auto config = MakeConfig({{"BOARDAMOUNT", 1}}, {{"WILDCARDS", 0}, {"FILLPU", 0}});
    DeckManager deck = BuiltDeck();
    RecordingEvents events;
    BingoRules rules(*config, ShippedGameTuning(), deck, 2468u, &events);
    rules.Begin();
    int timedOut = 0;
    size_t seen = 0;
    // Up to 750 seconds of play in steps of an eighth, ending at the first hint. Nothing is daubed
    // or skipped, so the cards run out.
    for (int frame = 0; frame < 6000 && events.hints.empty(); ++frame) {
        rules.Frame(0.125, 0.125f);
        // Growth of the list marks a new call, the first one included, so a count of 4 means three
        // cards came before the one that brought the hint.
        if (events.displayed.size() != seen) {
            seen = events.displayed.size();
            ++timedOut;
        }
    }
    ASSERT_EQ(events.hints.size(), 1u);
    EXPECT_EQ(events.hints[0], EHintType::Skip);
    EXPECT_EQ(rules.Hints().CurrentHint(), EHintType::Skip);
    // Three unskipped cards off the board count the habit; the hint comes with a later card off the board.
    EXPECT_GE(timedOut, 4);
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
