// A mini-game in play on the rules: points fill the meter, the next card's time-out opens the picked game with the
// clock stopped, its points reach the shown score at once and its power-up fills a slot when the outro ends; the
// end of the whole game stops a mini-game that is still running.
#include <algorithm>

#include "games/bingo/tests/rules_fixture.h"

namespace Tivra3PrimeLoteria {
namespace {

constexpr float kFrame = 0.125f;

struct MiniGameGame {
    explicit MiniGameGame(const char* games) {
        config = MakeConfig(
            {{"BOARDAMOUNT", 1}},
            {{"BOARDSIZE", 4}, {"WILDCARDS", 0}, {"MINIGAMES", games}, {"FILLPU", 0}, {"REFRESHBLACKOUT", 1}});
        tuning.ConfigBoard_1.CardAmount_Min = tuning.ConfigBoard_1.CardAmount_Max = 16;
        rules = std::make_unique<BingoRules>(*config, tuning, deck, 4321u, &events);
        rules->Begin();
    }
    // Daubs every call at once and lets each run out, until the mini-game opens.
    void PlayToMiniGame() {
        for (int frame = 0; frame < 4000 && rules->CurrentState() != EGameState::MiniGame; ++frame) {
            rules->Frame(kFrame, kFrame);
            if (rules->CurrentState() != EGameState::Core || events.displayed.empty()) {
                continue;
            }
            const int card = events.displayed.back().ID;
            const std::vector<int> cells = rules->Boards().GetBoardModel(0).Cards();
            const int cell = int(std::find(cells.begin(), cells.end(), card) - cells.begin());
            if (cell < int(cells.size()) &&
                rules->Boards().GetBoardModel(0).StateAt(cell) == EBoardCardState::Unmarked) {
                rules->TapCard(0, cell, card);
            }
        }
    }

    TestSdk sdk;
    std::unique_ptr<DataLockerConfig> config;
    GameTuning tuning = ShippedGameTuning();
    DeckManager deck = SmallDeck(16);
    RecordingEvents events;
    std::unique_ptr<BingoRules> rules;
};

TEST(BingoMiniGames, AFullMeterOpensThePinatasWhosePointsShowAtOnceAndWhosePowerUpFillsASlotAfterTheOutro) {
    MiniGameGame g("Pinata");
    ASSERT_TRUE(g.rules->MiniGames().AreMiniGamesEnabled());
    g.PlayToMiniGame();
    ASSERT_EQ(g.rules->CurrentState(), EGameState::MiniGame);
    EXPECT_EQ(g.rules->MiniGames().MiniGameSelected(), EMiniGameType::Pinata);
    EXPECT_EQ(g.rules->MiniGames().FillProgress(), 0.0f);
    // The clock stands still while the mini-game runs.
    const double clock = g.rules->Locker().ElapsedGameTime.Get();
    g.rules->OpenMiniGame();
    PinataGame& pinata = g.rules->Pinata();
    ASSERT_TRUE(pinata.IsActive());
    const int total = g.rules->GetScore().Total();
    const int shown = g.rules->Run().ScoreDisplayed;
    int shiny = 0, plain = 0;
    for (int i = 0; i < int(pinata.Running().size()); ++i) {
        (pinata.Shiny()[size_t(i)] ? shiny : plain) += 1;
        pinata.Break(i);
        g.rules->Frame(kFrame, kFrame);
    }
    EXPECT_FALSE(pinata.IsActive()) << "the last pinata ends the game";
    EXPECT_TRUE(g.rules->MiniGameState().InOutro());
    EXPECT_DOUBLE_EQ(g.rules->Locker().ElapsedGameTime.Get(), clock);
    // 25 a plain pinata and 50 a shiny one, on the shown score only.
    EXPECT_EQ(g.rules->Run().ScoreDisplayed, shown + plain * 25 + shiny * 50);
    EXPECT_EQ(g.rules->GetScore().Total(), total);
    // Every three shiny pinatas earn a power-up; it fills its slot only once the outro ends.
    ASSERT_GE(shiny, 3);
    EXPECT_EQ(int(g.rules->MiniGameState().Rewards().PowerUp.size()), shiny / 3);
    EXPECT_EQ(g.rules->PowerUps().UnlockedPowerUpsCount(), 0);
    g.rules->CompleteMiniGameOutro();
    EXPECT_EQ(g.rules->PowerUps().UnlockedPowerUpsCount(), shiny / 3);
    // The power-up is new to the game, so its popup comes before play resumes.
    EXPECT_EQ(g.rules->CurrentState(), EGameState::DisplayTutorial);
    // A second outro report pays nothing more.
    g.rules->CompleteMiniGameOutro();
    EXPECT_EQ(g.rules->PowerUps().UnlockedPowerUpsCount(), shiny / 3);
}

TEST(BingoMiniGames, AnEndOfTheGameDuringAMiniGameStopsItAndTheScoreIsSentOnce) {
    MiniGameGame g("Pinata");
    g.PlayToMiniGame();
    g.rules->OpenMiniGame();
    ASSERT_TRUE(g.rules->Pinata().IsActive());
    g.rules->AbortGame();
    EXPECT_FALSE(g.rules->Pinata().IsActive());
    const int shown = g.rules->Run().ScoreDisplayed;
    g.rules->Pinata().Break(0);
    EXPECT_EQ(g.rules->Run().ScoreDisplayed, shown) << "a stopped mini-game earns nothing";
    for (int frame = 0; frame < 400 && g.rules->State() != EState::Fini; ++frame) {
        g.rules->Frame(kFrame, kFrame);
    }
    EXPECT_EQ(g.events.ended, 1);
    EXPECT_TRUE(g.events.aborted);
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
