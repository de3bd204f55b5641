// The round summary between rounds and the end screen.

#include "games/bubbles/ui/bubbles_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"
#include "games/bubbles/world/sound_table.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/end_screen.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeBubblePopper {

using tivra::Ref;
using Tivra3PrimeCommon::WhileAlive;

// Shows the scores between rounds and at the end of the game. ShowRoundSummary fills the round
// panel and ShowSummary builds an end screen from lines made by SummaryLines; both take their
// scoring terms from SummaryTerms and hide the board first. Each is handed callbacks for what
// follows, and calls one at once when it has nothing to show on, so the game goes on.
// StartScoreLoop lets several users share one looping sound by counting them.
SummaryLines::Terms BubblesScreens::SummaryTerms() const {
    SummaryLines::Terms terms;
    BubblePopperWorld* w = World();
    // Settings and match are read apart, so a missing one leaves its own terms at their defaults.
    if (w && w->settings) {
        terms.colors = int(w->settings->Colors);
        terms.timeBonusPerSecond = int(w->settings->TimeBonus);
        terms.powerupPoints = int(w->settings->PowerupPoints);
    }
    if (w && w->match) {
        terms.clearedColors = w->match->GetBoard().ClearedColorsCount();
    }
    return terms;
}

void BubblesScreens::ShowRoundSummary(const GameScore& gameScore, int round, std::function<void()> next,
                                      std::function<void()> submit) {
    UIRoundSummaryPanel* r = roundSummary.TryGet();
    BubblePopperWorld* w = World();
    if (!r || !w || !w->match || !w->settings) {
        // next runs inside this call, before the caller gets control back, and submit is not used.
        next();
        return;
    }
    if (BoardView* v = board.TryGet()) {
        v->SetVisible(false);
    }
    // The round's facts go in before Show, which is passed only the score and the two callbacks.
    r->round = {.current = round,
                .rounds = int(w->settings->RoundCount()),
                .mode = w->match->Mode(),
                .gameTime = int(w->settings->Time),
                .remaining = w->Clock().RemainingGameTime(),
                .terms = SummaryTerms()};
    r->Show({.OnPlayAgain = std::move(next), .OnSubmit = std::move(submit), .Score = gameScore});
}

// Returns the function that ends the caller's share of the loop, or null when no loop could be
// started, so test it before calling. With two users the count is 2: the first to finish brings it
// to 1 and the sound goes on, the second brings it to 0 and stops it.
std::function<void()> BubblesScreens::StartScoreLoop(const std::string& key) {
    BubblePopperWorld* w = World();
    if (!w) {
        return nullptr;
    }
    // A running loop is joined as it is, so key matters only to the user who starts it.
    if (!scoreLoop.TryGet()) {
        w->audioSO.Sound2DLoopingEvent.Raise(
            key,
            WhileAlive(this, [](BubblesScreens& s, tivra::Ref<tivra::AudioSource> source) { s.scoreLoop = source; }));
        scoreLoopUsers = 0;
    }
    // This look comes straight after the event, so a source counts only if the callback delivered
    // it before Raise returned.
    if (!scoreLoop.TryGet()) {
        return nullptr;
    }
    ++scoreLoopUsers;
    // Call it once per user: a second call would take away another user's share and could stop the
    // sound early.
    return WhileAlive(this, [](BubblesScreens& s) {
        if (--s.scoreLoopUsers > 0) {
            return;
        }
        if (tivra::AudioSource* loop = s.scoreLoop.TryGet()) {
            loop->Stop();
        }
        s.scoreLoop = {};
    });
}

void BubblesScreens::ShowSummary(const GameScore& gameScore, const std::vector<ResultSubScore>& subScores,
                                 std::function<void()> submit, std::function<void()> playAgain) {
    tivra::Canvas* c = canvas.TryGet();
    if (!c) {
        // With no canvas to draw on, the score is submitted at once.
        submit();
        return;
    }
    if (BoardView* v = board.TryGet()) {
        v->SetVisible(false);
    }
    // Each round's total after several rounds, else the breakdown of the one round.
    const int rounds = int(gameScore.Rounds.size());
    BubblePopperWorld* w = World();
    const EGameMode mode = w && w->match ? w->match->Mode() : EGameMode::Standard;
    const std::vector<UISummaryScorePanelDM> lines =
        rounds > 1 ? SummaryLines::SetupScoresMultiRound(gameScore)
                   : SummaryLines::SetupScoresSingleRound(gameScore.GetRoundScore(1), mode, SummaryTerms());
    Tivra3PrimeCommon::EndScreenOptions options;
    options.rows.clear();
    // The titles go in by the order of lines, and SetRow below uses the same index, so both loops
    // must walk the same list.
    for (const UISummaryScorePanelDM& line : lines) {
        options.rows.push_back(line.Title);
    }
    options.panel.top = tivra::Color::Hex(0x123a6b);
    options.panel.bottom = tivra::Color::Hex(0x081b3a);
    options.panel.border = tivra::Color::Hex(0x7fd6ff);
    // The bests count up after the final score as the rows do, and one the game beats shows the game's score.
    options.newBestShown = true;
    // Bests the SDK does not know yet as the summary opens read 0, and nothing waits for them.
    options.bestScoreAllowance = 0;
    options.unknownBest = "0";
    options.bestSound = options.subtotalSound;
    options.detailWithCount = true;
    options.newDailySound = "SoundNewDailyHighScoreReached";
    options.newLifetimeSound = "SoundNewLifetimeHighScoreReached";
    Tivra3PrimeCommon::EndScreen* e = Tivra3PrimeCommon::EndScreen::Build(tivra::Ui(&c->Owner()), options);
    // Kept so that EnableSummaryButtons can find the screen after this method has returned.
    endScreen = Ref(e);
    Ref<BubblesScreens> self(this);
    e->playSound = [self](const char* key) {
        if (BubblesScreens* s = self.TryGet()) {
            s->PlaySound(key);
        }
    };
    e->playMusic = [self](const char* music) {
        if (BubblesScreens* s = self.TryGet()) {
            s->PlayMusic(music);
        }
    };
    const bool won = w && w->match && w->match->EndReason() == GameEndReason::Finish;
    e->SetTitle(won ? "BOARD CLEARED!" : "GAME OVER");
    for (size_t row = 0; row < lines.size(); ++row) {
        // A line that counts shows its description as its count starts; one to 0 keeps none.
        e->SetRow(row, lines[row].TargetValue, lines[row].TargetValue != 0 ? DescriptionOf(lines[row]) : "");
    }
    e->SetFinal(gameScore.TotalScore());
    e->onSubmit = [submit] { submit(); };
    // The host says whether another entry may be bought here at once, and at what price.
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    // An empty playAgain also rules the offer out, as there would be nothing to call when the
    // button is pressed.
    if (sdk && playAgain && sdk->IsFrictionlessReentryAllowed()) {
        e->OfferPlayAgain("$" + sdk->GetFrictionlessReentryPrice("0.00"));
        e->onPlayAgain = playAgain;
        // When the player dismisses the purchase, the summary's buttons are enabled again. The
        // listener goes through the screens' Ref and not through e, so it acts on the end screen
        // held at that time, if any.
        sdk->AddReentryDismissedListener([self] {
            if (BubblesScreens* s = self.TryGet()) {
                s->EnableSummaryButtons();
            }
        });
    }
    // Rows, final score, callbacks and offer are all in place before the screen is shown.
    e->Show(true);
    GiveButtonsHaptics();
}

void BubblesScreens::EnableSummaryButtons() {
    if (Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet()) {
        e->EnableButtons(true);
    }
}

}  // namespace Tivra3PrimeBubblePopper
