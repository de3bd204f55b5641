/*
 * Fills the results panel when a game ends and handles the clicks that leave it. Display runs the
 * full ending: FillSummary picks the summary and sequence for the report's mode, Display plays
 * that sequence, hides the play area and decides whether a replay is offered. An end marked
 * skipEnd goes to SkipEndScreen instead, which shows a shorter panel and returns to the host after
 * a delay. Leaving otherwise goes through two callbacks set from outside, `submit` and `_endgame`,
 * and does nothing while they are unset. Scene references are looked up at each use, so a missing
 * element is passed over. Interactable flags on the buttons keep a second click from acting twice.
 */
#include "games/wordwheel/ui/end_screen.h"

#include <exception>

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "games/common/world/return_to_host.h"
#include "games/wordwheel/rules/constants.h"
#include "games/wordwheel/rules/score.h"
#include "legacy/runtime.h"
#include "legacy/sound_manager.h"
#include "sdk/api/tivra3prime.h"

namespace RotawordTivra3Prime::Client {

using namespace Tivra3PrimeLegacy;
using namespace RotawordTivra3Prime::Model;

namespace {

void SetLabel(const tivra::Ref<tivra::Label>& label, const std::string& text) {
    if (tivra::Label* l = label.TryGet()) {
        l->SetText(text);
    }
}

constexpr const char* kCompleteMessage = "GAME COMPLETE!";
constexpr const char* kEndedEarlyMessage = "GAME OVER";

void SetShown(const tivra::Ref<tivra::SceneObject>& object, bool shown) {
    if (tivra::SceneObject* o = object.TryGet()) {
        o->SetActive(shown);
    }
}

}  // namespace

void ScoreSummaryBase::SetTexts(const std::string& mainRoundScoreText, const std::string& bonusRoundScoreText,
                                const std::string& timeBonusText) {
    SetLabel(_mainRoundScore, mainRoundScoreText);
    SetLabel(_bonusRoundScore, bonusRoundScoreText);
    SetLabel(_timeBonus, timeBonusText);
}

void ScoreSummaryQuickSolve::SetTexts(const std::string& main, const std::string& bonus, const std::string& timeBonus,
                                      const std::string& leftLettersBonusText) {
    ScoreSummaryBase::SetTexts(main, bonus, timeBonus);
    SetLabel(_lettersLeftValue, leftLettersBonusText);
}

// Shows one row for each score and hides the rows left over. With three labels and two scores,
// rows 0 and 1 get text and row 2 is switched off with its mask. Scores beyond the number of
// labels are dropped, because the loop runs over the labels.
void ScoreSummaryTossUp::SetTexts(const std::vector<std::string>& tossUpScores) {
    for (size_t i = 0; i < _roundScores.size(); ++i) {
        bool shown = i < tossUpScores.size();
        if (tivra::Label* label = _roundScores[i].TryGet()) {
            label->Owner().SetActive(shown);
            if (shown) {
                label->SetText(tossUpScores[i]);
            }
        }
        // There may be fewer masks than labels, so the index is checked before the mask is
        // touched.
        if (i < _roundScoreMasks.size()) {
            SetShown(_roundScoreMasks[i], shown);
        }
    }
}

// Whole number with its thousands grouped, so 12500 reads "12,500".
std::string EndScreen::FormatScoreValue(int value) {
    return tivra::Format("{0:N0}", value);
}

void EndScreen::OnComponentsInitialized() {
    EndScreenBase::OnComponentsInitialized();
    // The game's own report is installed during the same initialisation: take it again as the game ends, so that
    // the best scores and the daily score are those of the word-wheel report.
    if (!listening) {
        if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
            runtime->AddEventListener(Tivra3GameEventsTypes::endOfGameAnimationStartEventType,
                                      {this, &EndScreen::OnEndAnimationStart});
            listening = true;
        }
    }
}

// Replaces the report the screen holds with the runtime's current one, sharing its ownership.
void EndScreen::OnEndAnimationStart(const EndOfGameAnimationStartEvent&) {
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
        _scoreReport = runtime->GetScoreReportShared();
    }
}

void EndScreen::SetSubmitInteractable(bool interactable) {
    if (tivra::Button* b = _submitButton.TryGet()) {
        b->interactable = interactable;
    }
}

// A missing button does not block submitting, but a disabled one does. Without a bound callback
// nothing happens, not even the sound.
void EndScreen::PressSubmit() {
    tivra::Button* b = _submitButton.TryGet();
    if (submit && (!b || b->interactable)) {
        PlaySfx("sfx_submit_score_click");
        submit();
    }
}

// Both labels of a pair get the same number. The plain panels are shown first and the "new" ones
// hidden, so a repeated call starts from a known state. Each record then swaps its own pair alone:
// a new daily best with an old lifetime best shows the new daily panel beside the plain lifetime
// one.
void EndScreen::SetHighscore(int dailyHighScore, bool newDailyHighScore, int lifetimeHighScore,
                             bool newLifetimeHighScore) {
    SetLabel(_dailyHighScoreValue1, FormatScoreValue(dailyHighScore));
    SetLabel(_dailyHighScoreValue2, FormatScoreValue(dailyHighScore));
    SetLabel(_lifetimeHighScoreValue1, FormatScoreValue(lifetimeHighScore));
    SetLabel(_lifetimeHighScoreValue2, FormatScoreValue(lifetimeHighScore));
    SetShown(_dailyHighScore, true);
    SetShown(_lifetimeHighScore, true);
    SetShown(_newDailyHighScore, false);
    SetShown(_newLifetimeHighScore, false);
    if (newDailyHighScore) {
        SetShown(_dailyHighScore, false);
        SetShown(_newDailyHighScore, true);
    }
    if (newLifetimeHighScore) {
        SetShown(_lifetimeHighScore, false);
        SetShown(_newLifetimeHighScore, true);
    }
}

// Shows the one summary that fits the report's mode, fills it and returns that mode's sequence,
// which may be null. The sequence is not started here: the caller plays it, and Display also
// compares it with the classic one.
SequencePlayer* EndScreen::FillSummary(LMScoreReport* base) {
    auto* report = dynamic_cast<RotawordScoreReport*>(base);
    // All summaries go dark first, so that one left active does not show beside the chosen one.
    // The cast gives the list a single element type; the toss-up summary is not a ScoreSummaryBase
    // and is hidden on its own.
    for (ScoreSummaryBase* summary :
         {_classicModeScoreSummary.TryGet(), static_cast<ScoreSummaryBase*>(_quickSolveModeScoreSummary.TryGet()),
          _dailyModeScoreSummary.TryGet()}) {
        if (summary) {
            summary->SetVisible(false);
        }
    }
    if (ScoreSummaryTossUp* tossUp = _tossUpModeScoreSummary.TryGet()) {
        tossUp->SetVisible(false);
    }
    // A null report, or one of another type, counts as Classic. The other cases can therefore read
    // `report` without a check, while the default case has to test it.
    GameModes mode = report ? report->GameMode : GameModes::Classic;
    switch (mode) {
        case GameModes::QuickSolve:
            if (ScoreSummaryQuickSolve* s = _quickSolveModeScoreSummary.TryGet()) {
                s->SetVisible(true);
                s->SetTexts(FormatScoreValue(report->BaseScore()), FormatScoreValue(report->BonusPuzzleScore()),
                            FormatScoreValue(report->SpeedScore()), FormatScoreValue(report->LettersLeftBonus()));
            }
            return _quickSolveModeEndScreenSequence.TryGet();
        case GameModes::TossUp:
            if (ScoreSummaryTossUp* s = _tossUpModeScoreSummary.TryGet()) {
                std::vector<std::string> rounds;
                // At least one round is listed even when TossUpRounds is 0, and never more than
                // the constant allows. With TossUpRounds at 2 and a limit above that, rounds 0 and
                // 1 are read.
                for (int r = 0; r < Constants::TOSS_UP_MAX_TOTAL_ROUNDS && r < std::max(report->TossUpRounds, 1); ++r) {
                    rounds.push_back(FormatScoreValue(report->GetTossupScore(r)));
                }
                s->SetVisible(true);
                s->SetTexts(rounds);
            }
            return _tossUpModeEndScreenSequence.TryGet();
        case GameModes::Daily:
            if (ScoreSummaryBase* s = _dailyModeScoreSummary.TryGet()) {
                s->SetVisible(true);
                // The daily summary has one figure, written without grouping (12500 stays
                // "12500"); the other two labels are blanked.
                s->SetTexts(std::to_string(report->GetCurrentScore()), "", "");
            }
            return _dailyModeEndScreenSequence.TryGet();
        default:
            if (ScoreSummaryBase* s = _classicModeScoreSummary.TryGet()) {
                s->SetVisible(true);
                // Without a report the classic panel still appears, with whatever text its labels
                // already hold.
                if (report) {
                    s->SetTexts(FormatScoreValue(report->BaseScore()), FormatScoreValue(report->BonusPuzzleScore()),
                                FormatScoreValue(report->SpeedScore()));
                }
            }
            return _classicModeEndScreenSequence.TryGet();
    }
}

void EndScreen::Display(const EndOfGameEvent& event) {
    if (event.skipEnd) {
        SkipEndScreen(event);
        return;
    }
    // A main-to-bonus transition still running is stopped, so that it does not play on under the
    // results.
    if (SequencePlayer* transition = _mainToBonusSequence.TryGet(); transition && transition->IsPlaying()) {
        transition->Stop();
    }
    bool aborted = event.gameEndType == GameEndType::ABORT;
    // The banner before the results: a game played to its end is complete, not over.
    SetLabel(_endMessageTMP, aborted ? kEndedEarlyMessage : kCompleteMessage);
    if (aborted) {
        SetShown(_changePuzzleMode, false);
        StopSfx("sfx_timer_blip");
        if (PlayTimeLineSounds* sounds = _timelineSounds.TryGet()) {
            sounds->PlayResultScreenMusic();
            sounds->PlayResultScreenCheering();
        }
    }
    Tivra3Runtime* runtime = Tivra3Runtime::Find();
    // The runtime's report comes first; the event's own pointer is the fallback and may be null,
    // which FillSummary and the final score both allow for.
    LMScoreReport* report = runtime ? &runtime->GetScoreReport() : event.scoreReport;
    SequencePlayer* sequence = FillSummary(report);
    if (sequence) {
        sequence->Play();
    }
    // An early end skips the classic sequence's opening puzzle message. Another mode's results play their own
    // sequence alone: starting the classic one beside it would pop the panel in twice, with its sounds and banner.
    if (aborted) {
        // The jump comes after Play, on the sequence already running. The comparison limits it to
        // the case where the classic sequence is the one that was started.
        if (SequencePlayer* classic = _classicModeEndScreenSequence.TryGet(); classic && classic == sequence) {
            classic->Goto(TIME_TO_SKIP_PUZZLE_MESSAGE_ON_ENDING_ANIMATION);
        }
    }
    SetLabel(_finalScore, FormatScoreValue(report ? report->GetCurrentScore() : 0));
    SetShown(screen, true);
    // The play area's pieces are switched off by hand, since the results are shown in the same
    // scene.
    for (auto* element : {&_keyboard, &_message, &_hudTimer, &_turnOptions, &_turnOptionsTossUp, &_category, &_wheel,
                          &_usedMainLetterTrayFade, &_usedBonusLetterTrayFade, &selectedLetterTile}) {
        SetShown(*element, false);
    }
    if (runtime) {
        runtime->ResetTimeScale();
    }
    shown = true;
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    // The conditional yields a temporary, and binding it to a const reference keeps it alive to
    // the end of the function. `frs` and `fee` point into it and must not outlive it.
    const tivra::Value& join = sdk ? sdk->GetJoinRecord() : tivra::Value();
    const tivra::Value* frs = join.IsObject() ? join.Find("FRS") : nullptr;
    // Only the text "1" makes an offer; a missing field or a numeric 1 does not.
    bool offer = frs && frs->IsString() && frs->AsString() == "1";
    if (offer) {
        if (const tivra::Value* fee = join.Find("flavor_fee")) {
            SetLabel(_playAgainMessage, "$" + fee->ToText());
        }
        if (tivra::Button* again = _playAgainButton.TryGet()) {
            again->Owner().SetActive(true);
        }
        // The SDK may call back after the screen has gone, so the listener holds a Ref and looks
        // the screen up again rather than keeping `this`.
        tivra::Ref<EndScreen> self(this);
        sdk->AddReentryDismissedListener([self] {
            if (EndScreen* screen = self.TryGet()) {
                screen->OnGameReentryDismiss();
            }
        });
    } else if (tivra::Button* again = _playAgainButton.TryGet()) {
        again->Owner().SetActive(false);
    }
}

// Starts the 3 s return first, so it happens whichever branch below is taken and whether or not a
// panel can be shown.
void EndScreen::SkipEndScreen(const EndOfGameEvent& event) {
    tivra::Ref<EndScreen> self(this);
    tivra::DelayedCall(this, 3.0f, [self] {
        if (EndScreen* screen = self.TryGet()) {
            screen->SkipEndScreenAfterDelay();
        }
    });
    if (event.gameEndType == GameEndType::ABORT) {
        SetLabel(_endMessageTMP, kCompleteMessage);
    }
    Tivra3Runtime* runtime = Tivra3Runtime::Find();
    LMScoreReport* base = runtime ? &runtime->GetScoreReport() : event.scoreReport;
    auto* report = dynamic_cast<RotawordScoreReport*>(base);
    GameModes mode = report ? report->GameMode : GameModes::Classic;
    // The panel stands for the 3 s before the return (a tournament's round skips the full results): its final
    // score is the game's, not the label's empty 0.
    SetLabel(_finalScore, FormatScoreValue(base ? base->GetCurrentScore() : 0));
    // Daily and toss-up rounds still get their summary and sequence. Other modes show the panel
    // with every summary hidden and no sequence, and only if the message label exists.
    if (mode == GameModes::Daily || mode == GameModes::TossUp) {
        SetShown(screen, true);
        if (SequencePlayer* sequence = FillSummary(report)) {
            sequence->Play();
        }
    } else if (_endMessageTMP) {
        SetShown(screen, true);
        for (ScoreSummaryBase* summary : {_classicModeScoreSummary.TryGet(), _dailyModeScoreSummary.TryGet(),
                                          static_cast<ScoreSummaryBase*>(_quickSolveModeScoreSummary.TryGet())}) {
            if (summary) {
                summary->SetVisible(false);
            }
        }
        if (ScoreSummaryTossUp* tossUp = _tossUpModeScoreSummary.TryGet()) {
            tossUp->SetVisible(false);
        }
    }
}

// Goes straight to the host, so it needs no bound submit callback.
void EndScreen::SkipEndScreenAfterDelay() {
    Tivra3PrimeCommon::ReturnToHost();
}

void EndScreen::SetButtonsInteractable(bool interactable) {
    if (tivra::Button* b = _submitButton.TryGet()) {
        b->interactable = interactable;
    }
    if (tivra::Button* b = _playAgainButton.TryGet()) {
        b->interactable = interactable;
    }
}

void EndScreen::OnClickPlayAgainButton() {
    tivra::Button* again = _playAgainButton.TryGet();
    if (again && !again->interactable) {
        return;
    }
    // Both buttons are disabled before the SDK call, so a second click cannot ask twice or submit
    // meanwhile. After a successful request they stay disabled until OnGameReentryDismiss; an
    // exception enables them again at once.
    SetButtonsInteractable(false);
    try {
        if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
            sdk->PlaySameTournamentAgain();
        }
    } catch (const std::exception& error) {
        // The host could not take the offer: the player keeps both ways on.
        Logger::Error(std::string("EndScreen: play again failed: ") + error.what());
        SetButtonsInteractable(true);
    }
    PlaySfx("sfx_submit_score_click");
}

void EndScreen::OnGameReentryDismiss() {
    SetButtonsInteractable(true);
}

void EndScreen::ReturnToHost() {
    if (submit) {
        submit();
    }
}

// The close button's own flag makes this a one-time action: the first call clears it and a later
// one returns before the sound and the delayed call. Submit and play-again are hidden even on that
// early return. With no close button there is nothing to hold a repeat back.
void EndScreen::OnClose() {
    if (tivra::Button* b = _playAgainButton.TryGet()) {
        b->Owner().SetActive(false);
    }
    if (tivra::Button* b = _submitButton.TryGet()) {
        b->Owner().SetActive(false);
    }
    tivra::Button* close = closeButton.TryGet();
    if (close && !close->interactable) {
        return;
    }
    if (close) {
        close->interactable = false;
    }
    PlaySfx("sfx_submit_score_click");
    SoundManager* sound = SoundManager::GetSoundManager();
    const SoundClip* clip = sound ? sound->GetClip("sfx_submit_score_click", AudioChannel::Sfx) : nullptr;
    tivra::Ref<EndScreen> self(this);
    // EndGame waits for the click's length so that leaving does not cut the sound off; with no
    // clip the delay is 0.
    tivra::DelayedCall(this, clip ? clip->lengthSeconds : 0, [self] {
        if (EndScreen* screen = self.TryGet()) {
            screen->EndGame();
        }
    });
}

void EndScreen::LoadGameAgain() {
    Logger::Info("EndScreen: a new launch is the host's to make");
}

void EndScreen::EndGame() {
    if (_endgame) {
        _endgame(*this);
    }
}

}  // namespace RotawordTivra3Prime::Client
