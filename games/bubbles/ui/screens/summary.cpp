// The round summary between rounds and the end screen.

#include "games/bubbles/ui/bubbles_screens.h"

#include <algorithm>
#include <cmath>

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
#include "games/common/hud/score_display.h"
#include "games/common/ui/end_screen.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeBubblePopper {

using tivra::Ref;

SummaryLines::Terms BubblesScreens::SummaryTerms() const {
    SummaryLines::Terms terms;
    BubblePopperWorld* w = World();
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
    tivra::SceneObject* r = roundSummary.TryGet();
    BubblePopperWorld* w = World();
    if (!r || !w || !w->match || !w->settings) {
        next();
        return;
    }
    if (BoardView* v = board.TryGet()) {
        v->SetVisible(false);
    }
    roundTitle->SetText(tivra::Format("Round {0} / {1}", round, w->settings->RoundCount()));
    // After the last round there is only the score to submit.
    const bool last = round >= w->settings->RoundCount();
    if (tivra::Button* b = nextRoundButton.TryGet()) {
        b->Owner().SetActive(!last);
    }
    if (tivra::Button* b = submitRoundsButton.TryGet()) {
        // Alone after the last round it is the screen's one way on, in the primary look; beside NEXT ROUND the
        // secondary one.
        const tivra::ButtonTheme& theme = last ? tivra::Theme::Current().primary : tivra::Theme::Current().secondary;
        if (auto* box = b->Owner().GetComponent<tivra::RoundedBox>()) {
            box->look = theme.look;
        }
        tivra::Ui(&b->Owner()).Width(last ? 300.0f : 200.0f);
        if (auto* caption = b->Owner().GetComponentInChildren<tivra::Label>(true)) {
            caption->style.color = theme.text.color;
            caption->color = theme.text.color;
            caption->style.weight = theme.text.weight;
            caption->style.size = theme.text.size;
            caption->SetText(last ? "SUBMIT" : "SUBMIT NOW");
        }
    }
    if (tivra::Label* t = roundTime.TryGet()) {
        t->SetText(SummaryLines::RoundTime(int(w->settings->Time), w->Clock().RemainingGameTime()));
    }
    // This round's breakdown, one line each, counted up from 0.
    roundLines = SummaryLines::SetupScoresSingleRound(gameScore.GetRoundScore(round), w->match->Mode(), SummaryTerms());
    roundGameTotal = gameScore.TotalScore();
    for (size_t i = 0; i < roundRows.size(); ++i) {
        const bool shown = i < roundLines.size();
        roundRows[i]->Owner().SetActive(shown);
        if (shown) {
            WriteRoundLine(i, 0, false);
        }
    }
    roundTotal->SetText("0");
    roundCountClock = 0;
    roundLinesStarted = 0;
    nextRound = std::move(next);
    submitRounds = std::move(submit);
    PlaySound("ResultsAppear");
    r->SetActive(true);
}

void BubblesScreens::WriteRoundLine(size_t line, int value, bool started) {
    if (line >= roundLines.size() || line >= roundRows.size()) {
        return;
    }
    const SummaryLine& l = roundLines[line];
    // The explanation comes with the count; a line to 0 never counts.
    const bool explain = started && l.value != 0 && !l.description.empty();
    roundRows[line]->SetText(tivra::Format("{0}  <b>{1:N0}</b>", l.title, value) +
                             (explain ? "\n<size=16>" + l.description + "</size>" : ""));
}

void BubblesScreens::CountRoundSummary(float dt) {
    if (roundCountClock < 0) {
        return;
    }
    const tivra::SceneObject* r = roundSummary.TryGet();
    if (!r || !r->ActiveSelf()) {
        roundCountClock = -1;
        return;
    }
    roundCountClock += dt;
    // The lines, then the game's total as one more.
    const size_t count = std::min(roundLines.size(), roundRows.size());
    bool done = true;
    for (size_t i = 0; i <= count; ++i) {
        const float since = roundCountClock - kRoundLineWait * float(i);
        const int target = i < count ? roundLines[i].value : roundGameTotal;
        const float t = std::clamp(since / kRoundLineCount, 0.0f, 1.0f);
        done = done && t >= 1;
        if (since < 0) {
            continue;
        }
        if (i >= roundLinesStarted) {
            roundLinesStarted = i + 1;
            if (target != 0) {
                PlaySound(i < count ? "SoundScoreSubtotal" : "SoundScoreFinal");
            }
        }
        const int value = target == 0 ? 0 : tivra::SaturatingToInt(std::floor(double(t) * double(target)));
        if (i < count) {
            WriteRoundLine(i, value, true);
        } else if (tivra::Label* total = roundTotal.TryGet()) {
            total->SetText(tivra::Format("{0:N0}", value));
        }
    }
    if (done) {
        roundCountClock = -1;
    }
}

void BubblesScreens::ShowSummary(const GameScore& gameScore, const std::vector<ResultSubScore>& subScores,
                                 std::function<void()> submit, std::function<void()> playAgain) {
    tivra::Canvas* c = canvas.TryGet();
    if (!c) {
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
    const std::vector<SummaryLine> lines =
        rounds > 1 ? SummaryLines::SetupScoresMultiRound(gameScore)
                   : SummaryLines::SetupScoresSingleRound(gameScore.GetRoundScore(1), mode, SummaryTerms());
    Tivra3PrimeCommon::EndScreenOptions options;
    options.rows.clear();
    for (const SummaryLine& line : lines) {
        options.rows.push_back(line.title);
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
        e->SetRow(row, lines[row].value, lines[row].value != 0 ? lines[row].description : "");
    }
    e->SetFinal(gameScore.TotalScore());
    e->onSubmit = [submit] { submit(); };
    // The host says whether another entry may be bought here at once, and at what price.
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (sdk && playAgain && sdk->IsFrictionlessReentryAllowed()) {
        e->OfferPlayAgain("$" + sdk->GetFrictionlessReentryPrice("0.00"));
        e->onPlayAgain = playAgain;
        sdk->AddReentryDismissedListener([self] {
            if (BubblesScreens* s = self.TryGet()) {
                s->EnableSummaryButtons();
            }
        });
    }
    e->Show(true);
    GiveButtonsHaptics();
}

void BubblesScreens::EnableSummaryButtons() {
    if (Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet()) {
        e->EnableButtons(true);
    }
}

}  // namespace Tivra3PrimeBubblePopper
