/*
 * Turns a game's tallies into the result rows and sets up the shared end screen that shows them.
 * EndScreenRows and AllShotsText only read the game, and can be called again whenever fresh text
 * is wanted. BuildEndScreen runs once per canvas: it fills the options, routes the screen's sounds
 * and music back to the BBScreens given, and leaves there the handles to the screen and to the
 * all-shots label.
 */
#include "games/basketball/ui/bb_end_screen.h"

#include <cmath>

#include "engine/core/format.h"
#include "engine/ui/rect_transform.h"
#include "games/basketball/ui/bb_builders.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeBasketball {

using tivra::Ui;

// Always returns all nine rows in the same order. A row that a mode does not use is marked as not
// shown rather than left out, so positions hold in every mode.
std::vector<BBEndRow> EndScreenRows(const BBGameController& g) {
    const BBPlayerState& p = g.playerState;
    const BBGameState& s = g.gameState;
    const BBDataLocker& c = g.config;
    // Plain text such as "7/12". Nothing is divided, so a kind never tried reads "0/0".
    auto made = [](int a, int b) { return tivra::Format("{0}/{1}", a, b); };
    // The time left cut down to tenths; a quit or the daily power ball earned no points a second.
    const double tenths = std::floor(double(std::max(0.0f, p.TimeRemaining())) * 10) * 0.1;
    // Cutting first matters: 12.37 s becomes 123 tenths and reads 12.3, where formatting alone
    // would round it up to 12.4. A time below zero reads 0.0.
    const std::string time = tivra::Format("{0:0.0}", tenths);
    // Changes only the description, to a rate of 0. The row's value is still the player state's
    // TimeBonusPoints.
    const bool noRate = p.QuitEarly || c.DailyPowerballMode.Get();
    // The values are points already added up in the player or game state; nothing is scored here.
    std::vector<BBEndRow> rows{
        {"2-Pointers", made(p.TwoPointersMade, p.TwoPointersTaken), s.TwoPointerScore.Get()},
        {"Threes", made(p.ThreePointersMade, p.ThreePointersTaken), s.ThreePointerScore.Get()},
        {"Moneyballs", made(p.MoneyballMadeCount, p.MoneyballAttempts), p.MoneyballPoints},
        {"Powerballs", made(p.PowerballMadeCount, p.PowerballAttempts), p.PowerballPoints},
        {"Streaks", "Avg: " + tivra::Format("{0:0.0}", p.StreakAverage()), p.ShotStreakPoints},
        {"Bank Bonus", made(p.BackboardBonusCount, p.BackboardBonusPossible), p.BackboardBonusPoints},
        {"Perfect Racks", made(p.PerfectRacks, s.NormalRackCount), p.PerfectRackBonusPoints},
        {"X2 Powerup Bonus", "", s.BonusScore.Get(),
         !c.ThreePointerMode.Get() && !c.DailyRackMode.Get() && !c.DailyPowerballMode.Get()},
        {"Time Bonus",
         noRate ? tivra::Format("{0}pts*{1}s", 0, time)
                : tivra::Format("{0}pts x {1}s", tivra::Format("{0}", c.TimeBonusPointsPerSecond.Get()), time),
         p.TimeBonusPoints, !c.DailyRackMode.Get()},
    };
    return rows;
}

// Uses the player state's own totals, not a sum over the rows, whose kinds may overlap: a money
// ball can be a two or a three as well.
std::string AllShotsText(const BBGameController& g) {
    return tivra::Format("{0}/{1}", g.playerState.TotalShotsMade(), g.playerState.TotalShots());
}

void BuildEndScreen(Ui canvas, BBScreens& screens) {
    Tivra3PrimeCommon::EndScreenOptions options;
    // The same titles in the same order as EndScreenRows gives them; change both together.
    options.rows = {"2-Pointers", "Threes",        "Moneyballs",       "Powerballs", "Streaks",
                    "Bank Bonus", "Perfect Racks", "X2 Powerup Bonus", "Time Bonus"};
    options.finalCaption = "Final Score";
    options.size = {480, 720};
    options.rowHeight = 48;
    options.detailWithCount = true;
    // Half a second after the window is in, a row each 0.2 s (each counting over half a second), then the best
    // scores, a new one with its sound and star.
    options.firstWait = 0.5f;
    options.rowWait = 0.2f;
    options.countTime = 0.5f;
    options.popIn = true;
    options.bestSound = "SlideInSFX";
    options.newDailySound = "NewDailyHighScoreSfx";
    options.newLifetimeSound = "NewLifeHighScoreSfx";
    options.submitSound = "SubmitButtonSFX";
    options.celebration = {.rateMin = 2, .rateMax = 14, .scoreMin = 500, .scoreMax = 4000};
    options.music = "MusicResultsScreen";
    auto* end = Tivra3PrimeCommon::EndScreen::Build(canvas, options);
    // The callbacks belong to the end screen, so they hold a Ref to the screens and fall silent
    // once those are gone.
    tivra::Ref<BBScreens> self(&screens);
    end->playSound = [self](const char* key) {
        if (BBScreens* s = self.TryGet()) {
            s->PlaySound(key);
        }
    };
    end->playMusic = [self](const char* key) {
        if (BBScreens* s = self.TryGet()) {
            s->PlayMusic(key);
        }
    };
    screens.endScreen = tivra::Ref<Tivra3PrimeCommon::EndScreen>(end);
    // Every shot made over every shot taken, on the final score's caption line, clear of the score's digits.
    tivra::SceneObject* finalSpot = end->Owner().Find("Card/FinalSpot");
    tivra::SceneObject* card = finalSpot ? finalSpot->Parent() : nullptr;
    // The sibling just before FinalSpot is taken as the caption's line, so the order of the card's
    // children matters here.
    const int at = finalSpot ? finalSpot->SiblingIndex() : 0;
    // Needs a sibling before it, as index at - 1 would otherwise be negative. If the spot is not
    // found, no label is made and _AllShots is left as it was.
    if (card && at > 0) {
        Ui shots = Ui(card->Child(size_t(at - 1))).Child("AllShots");
        shots.At({0, 0.5f}, {4, 0}, {170, 30});
        Tivra3PrimeCommon::TextLabel(shots, "Caption", "SHOTS", 15, tivra::Color(1, 1, 1, 0.6f), tivra::TextAlign::Left)
            ->Owner()
            .GetComponent<tivra::RectTransform>()
            ->Stretch(0, 0, 110, 0);
        // "0/0" stands until the label is given a real tally, in the form AllShotsText writes.
        screens._AllShots =
            Tivra3PrimeCommon::TextLabel(shots, "Value", "0/0", 18, tivra::Color::White(), tivra::TextAlign::Left);
        screens._AllShots->Owner().GetComponent<tivra::RectTransform>()->Stretch(52, 0, 0, 0);
    }
}

}  // namespace Tivra3PrimeBasketball
