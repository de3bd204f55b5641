#include "games/bingo/ui/sequences.h"

#include <string>
#include <utility>

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "games/bingo/ui/active_power_up_screen.h"
#include "games/bingo/ui/bingo_screens.h"
#include "games/bingo/ui/blackout_pyramid.h"
#include "games/bingo/ui/callouts.h"
#include "games/bingo/ui/combo_banner.h"
#include "games/bingo/ui/score_display_panel.h"
#include "games/bingo/world/bingo_world.h"
#include "games/common/ui/fireworks.h"

namespace Tivra3PrimeLoteria {

// ---- a Buena

BuenaSequenceHandler::SequenceData BuenaSequenceHandler::SequenceData::Build(const BuenaSequenceBlob& blob) {
    SequenceData data;
    data.SequenceEnd = false;
    data.CurrentScore = blob.DaubScore;
    data.CurrentLineCount = 0;
    data.TotalLinesCount = blob.TotalBuenaCount();
    data.TotalScore = blob.DaubScore + blob.TotalBuenaScore() + blob.TotalComboScore + blob.SpeedBonus;
    data.StartScore = blob.DaubScore;
    data.ScorePerBuena = blob.BaseBuenaScore;
    data.PrevCumulativeScore = blob.DaubScore;
    data.HasBlackout = blob.HasBlackout();
    data.BlackoutScore = blob.TotalBlackoutScore();
    data.IsGameEnd = blob.GameEnd;
    data.AddLines(blob);
    return data;
}

void BuenaSequenceHandler::SequenceData::Add(const BuenaSequenceBlob& blob) {
    CurrentScore += blob.DaubScore;
    TotalLinesCount += blob.TotalBuenaCount();
    TotalScore += blob.DaubScore + blob.TotalComboScore + blob.TotalBuenaScore() + blob.SpeedBonus;
    PrevCumulativeScore += blob.DaubScore;
    HasBlackout = blob.HasBlackout();
    BlackoutScore += blob.TotalBlackoutScore();
    MustRefresh = true;
    IsGameEnd = blob.GameEnd;
    AddLines(blob);
}

void BuenaSequenceHandler::SequenceData::AddLines(const BuenaSequenceBlob& blob) {
    for (const BoardBuenaBlob& board : blob.BoardBuenas) {
        for (const std::vector<int>& line : board.BuenaLines) {
            PendingLines.push_back({.BoardIndex = board.Index, .CardID = line, .Done = false});
        }
    }
}

void BuenaSequenceHandler::Play(const BuenaSequenceBlob& buenaBlob, std::function<void()> onComplete) {
    // A Buena while the last one's callout stands joins its sequence.
    if (_sequenceData && _state != EBuenaSequenceState::Hide) {
        _sequenceData->Add(buenaBlob);
    } else {
        _sequenceData = SequenceData::Build(buenaBlob);
    }
    // A covered board's cells cheer along its rows once its lines have played.
    for (const BoardBuenaBlob& board : buenaBlob.BoardBuenas) {
        if (board.Blackout) {
            screens->MarkBlackoutPending(board.Index);
        }
    }
    for (SequenceData::PendingBoardLines& pending : _sequenceData->PendingLines) {
        if (!pending.Done) {
            pending.Done = true;
            screens->TriggerNextCompleteCards(pending.BoardIndex, pending.CardID);
        }
    }
    // The callout shows this Buena's own lines and points, blackouts aside: a board covered in play shows its own
    // panel, and the last board's blackout comes with the end.
    ShowCallout(buenaBlob.TotalBuenaCount(),
                buenaBlob.DaubScore + buenaBlob.TotalComboScore + buenaBlob.SpeedBonus + buenaBlob.TotalBuenaScore());
    if (_sequenceData->HasBlackout && !_sequenceData->IsGameEnd) {
        PlayBlackoutCallout(buenaBlob.TotalBlackoutScore(), std::move(onComplete));
    }
}

BuenaCallout* BuenaSequenceHandler::CurrentBuenaCallout() const {
    return _buenaCallout.TryGet();
}

void BuenaSequenceHandler::ShowCallout(int lines, int score) {
    CalloutManager* m = screens->callouts.TryGet();
    BuenaCallout* c = _buenaCallout.TryGet();
    if (m && (!c || !c->IsActive())) {
        // Its points fly to the score as it leaves, all the lines' that joined it together.
        _state = EBuenaSequenceState::Showing;
        c = m->TriggerBuenaCallout(lines, score, [this](Callout& callout) { OnBuenaCalloutDespawn(callout); });
        _buenaCallout = tivra::Ref(c);
        if (c) {
            return;
        }
    }
    if (!c) {
        // Nothing shows it: its points land at once.
        _state = EBuenaSequenceState::Hide;
        if (BingoWorld* w = screens->World(); w && w->currentGame) {
            w->currentGame->UpdateScoreDisplayed(score);
        }
        return;
    }
    c->UpdateBuena(lines, score);
}

void BuenaSequenceHandler::OnBuenaCalloutDespawn(Callout&) {
    if (_state == EBuenaSequenceState::Showing) {
        _state = EBuenaSequenceState::Hide;
    }
}

void BuenaSequenceHandler::PlayBlackoutCallout(int blackoutScore, std::function<void()> onComplete) {
    BingoScreens& s = *screens;
    ScoreDisplayPanel* panel = s.scoreDisplayPanel.TryGet();
    if (!panel) {
        return;
    }
    if (Running()) {
        if (!_animCoroutine.flown) {
            _animCoroutine.score += blackoutScore;
            panel->BumpBuenaScore(_animCoroutine.score);
        } else if (blackoutScore != 0) {
            panel->TriggerFlyout(blackoutScore);
        }
        return;
    }
    SequenceHandlerBase::Play();
    OnComplete = std::move(onComplete);
    _state = EBuenaSequenceState::Showing;
    _animCoroutine = {.score = blackoutScore};
    // The called cards and the running power-up's badge make way for the panel and come back after it.
    s.cardRevealerManager.ForceDefaultContainerToggle(false);
    if (ActivePowerUpScreen* p = s.powerUpScreen.TryGet()) {
        p->ForceDefaultContainerToggle(false);
    }
    // The panel comes in over the called cards' row, which makes way for it, clear of the Buena's callout over the
    // boards; it comes in at nought and bumps to the blackout's points.
    panel->Enter(0, 0, ScoreDisplayPanel::EMessage::Blackout);
    if (auto* f = s.fireworks.TryGet()) {
        f->Launch(3);
    }
}

void BuenaSequenceHandler::Step(float dt) {
    if (!Running()) {
        return;
    }
    BingoScreens& s = *screens;
    ScoreDisplayPanel* panel = s.scoreDisplayPanel.TryGet();
    if (!panel) {
        return;
    }
    Run& q = _animCoroutine;
    q.time += dt;
    panel->Tick(dt);
    if (!q.bumped && q.time >= kBlackoutBump) {
        q.bumped = true;
        panel->BumpBuenaScore(q.score);
    }
    if (!q.flown && q.time >= kBlackoutBump + _sequenceExitDelay) {
        // The points leave for the score and the panel starts its exit.
        q.flown = true;
        if (_sequenceData) {
            _sequenceData->SequenceEnd = true;
        }
        TriggerExit();
        q.exitAt = q.time;
        panel->TriggerFlyout(q.score);
        panel->Abort();
    }
    if (State == ESequenceState::Exiting && (!panel->Running() || q.time - q.exitAt >= kExitWaitCap)) {
        panel->Hide();
        std::function<void()> done = std::move(OnComplete);
        OnComplete = nullptr;
        q = {};
        // A Buena that joined the panel and ends the game keeps the rows away for the end.
        const bool gameEnds = _sequenceData && _sequenceData->IsGameEnd;
        const BingoRules* rules = s.Rules();
        if (done) {
            done();
        }
        if (!gameEnds && !(rules && rules->CurrentState() == EGameState::EndGameSequence)) {
            s.cardRevealerManager.ForceDefaultContainerToggle(true);
            if (ActivePowerUpScreen* p = s.powerUpScreen.TryGet()) {
                p->ForceDefaultContainerToggle(true);
            }
        }
        OnExitComplete();
    }
}

// ---- a combo

bool ComboSequenceHandler::Play(int score, int comboCount, std::function<void()> onComboSequenceEnds) {
    ComboBanner* combo = banner.TryGet();
    if (Running() || !combo || combo->Running()) {
        return false;
    }
    isSkipping = false;
    overallSpeed = comboCount < 4 ? 2.0f : 1.0f;
    SequenceHandlerBase::Play();
    _totalScore = score;
    exitWait = 0;
    OnCompleteSequence = std::move(onComboSequenceEnds);
    // The Buena's callout makes way for the combo's, sending its points off.
    if (screens) {
        if (Callout* c = screens->sequenceManager._buenaSequence.CurrentBuenaCallout();
            c && c->Type() == ECalloutType::Buena && c->IsShowing()) {
            c->Despawn();
        }
    }
    // The banner runs the bumps, the voice line and the fly-off at the overall speed, and its own exit.
    combo->Play(score, comboCount, nullptr);
    return true;
}

void ComboSequenceHandler::Abort() {
    if (State != ESequenceState::Active) {
        return;
    }
    isSkipping = true;
    if (ComboBanner* combo = banner.TryGet()) {
        combo->Abort();
    }
}

bool ComboSequenceHandler::IsSafeToExit() const {
    const ComboBanner* combo = banner.TryGet();
    return !combo || !combo->Running();
}

void ComboSequenceHandler::TriggerExit() {
    SequenceHandlerBase::TriggerExit();
    exitWait = 0;
}

void ComboSequenceHandler::Step(float dt) {
    if (State == ESequenceState::Active && (IsSafeToExit() || (banner && banner->IsExiting()))) {
        TriggerExit();
    }
    if (State != ESequenceState::Exiting) {
        return;
    }
    exitWait += dt;
    // A banner that never reports its end is waited for at most a few seconds.
    if (IsSafeToExit() || exitWait >= kExitWaitCap) {
        OnExitComplete();
    }
}

void ComboSequenceHandler::OnExitComplete() {
    SequenceHandlerBase::OnExitComplete();
    isSkipping = false;
    if (ComboBanner* combo = banner.TryGet(); combo && combo->Running()) {
        combo->Hide(false);
    }
    if (OnCompleteSequence) {
        std::function<void()> done = std::move(OnCompleteSequence);
        OnCompleteSequence = nullptr;
        done();
    }
}

// ---- the end's blackout

void BlackoutSequenceHandler::Play(int blackoutScore) {
    const BingoRules* rules = screens ? screens->Rules() : nullptr;
    if (!rules || rules->CurrentState() != EGameState::EndGameSequence || Running()) {
        return;
    }
    SequenceHandlerBase::Play();
    score = blackoutScore;
    time = 0;
    step = 0;
    _blackoutRef = {};
}

void BlackoutSequenceHandler::OnExitComplete() {
    SequenceHandlerBase::OnExitComplete();
    if (OnCompleteSequence) {
        OnCompleteSequence();
    }
}

void BlackoutSequenceHandler::Step(float dt) {
    if (!Running()) {
        return;
    }
    BingoScreens& s = *screens;
    time += dt;
    if (step == 0 && time >= _blackoutDelay) {
        ++step;
        if (BlacoutPyramid* p = s.pyramid.TryGet()) {
            p->Spawn();
        }
        if (auto* f = s.fireworks.TryGet()) {
            f->Launch(4);
        }
    }
    if (step == 1 && time >= _blackoutDelay + _blackoutCalloutDelay) {
        ++step;
        // The gameplay music gives way to the blackout's, the caller calls it and its callout shows the points.
        if (BingoWorld* w = s.World()) {
            w->BlackoutAnnounced();
        }
        const BingoWorld* w = s.World();
        const bool partner = w && w->DataConfig && !w->DataConfig->IsDefaultSkin();
        if (CalloutManager* m = s.callouts.TryGet()) {
            m->DespawnCurrentSkipDaubCallout();
            _blackoutRef = tivra::Ref(
                m->TriggerCalloutImmediate({.Type = ECalloutType::Blackout,
                                            .Text = s.Text(partner ? _blackout_callout_zw : _blackout_callout_pn),
                                            .Text2 = std::to_string(score)}));
        }
    }
    if (step == 2 && time >= _blackoutDelay + _blackoutCalloutDelay + _blackoutFlyoffDelay) {
        ++step;
        Callout* c = _blackoutRef.TryGet();
        const tivra::SceneObject* points = c ? c->Text2Transform() : nullptr;
        const tivra::Vec2 from = points ? s.CanvasPointOf(*points) : s.ScoreOnCanvas();
        if (c) {
            c->HideText2();
            c->Despawn();
        }
        _blackoutRef = {};
        if (score != 0) {
            s.FlyToScore(score, from, {}, EFlyoffType::ScoreBuena, 130);
        }
    }
    if (step == 3 &&
        time >= _blackoutDelay + _blackoutCalloutDelay + _blackoutFlyoffDelay + _blackoutDespawnDelayAfterFlyoff) {
        // In the end sequence the pyramid stays on until the end screen.
        if (BlacoutPyramid* p = s.pyramid.TryGet()) {
            p->Despawn(false);
        }
        TriggerExit();
        OnExitComplete();
    }
}

// ---- the manager

void SequenceManager::SetScreens(BingoScreens* screens) {
    _buenaSequence.screens = _comboSequence.screens = _blackoutSequence.screens = screens;
}

SequencePlay SequenceManager::PlayBuenaSequence(const BuenaSequenceBlob& buenaBlob, std::function<void()> onComplete) {
    _buenaSequence.Play(buenaBlob, std::move(onComplete));
    return _buenaSequence.ShouldPauseTimer() ? SequencePlay::PlaysAndPauses : SequencePlay::Plays;
}

SequencePlay SequenceManager::PlayComboSequence(int score, int comboCount, std::function<void()> onComboSequenceEnds) {
    // A combo that cannot play is told as such, so that the rules go on without waiting for its end.
    if (!_comboSequence.Play(score, comboCount, std::move(onComboSequenceEnds))) {
        return SequencePlay::None;
    }
    return _comboSequence.ShouldPauseTimer() ? SequencePlay::PlaysAndPauses : SequencePlay::Plays;
}

bool SequenceManager::PlayBlackoutSequence(int score) {
    _blackoutSequence.Play(score);
    return _blackoutSequence.ShouldPauseTimer();
}

bool SequenceManager::HasSequenceActive() const {
    return _buenaSequence.Running() || _comboSequence.Running() || _blackoutSequence.Running();
}

bool SequenceManager::MustAbortCardProcess() const {
    const ComboBanner* combo = _comboSequence.banner.TryGet();
    return (combo && combo->Running()) || _blackoutSequence.Running();
}

void SequenceManager::AbortAllSequence(bool byCard) {
    if (!(byCard && _buenaSequence.IgnoreAbortOnCard())) {
        _buenaSequence.Abort();
    }
    _blackoutSequence.Abort();
    _comboSequence.Abort();
}

}  // namespace Tivra3PrimeLoteria
