// The in-game state machine, and the states of the countdown, core play and the end sequence.
#include "games/bingo/rules/game_states.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "games/bingo/rules/bingo_rules.h"

namespace Tivra3PrimeLoteria {

// This forward and those below dereference StateMachine, which stays null until AddState registers
// the state, so none may be called earlier.
void GameBaseState::ToState(EGameState state) {
    StateMachine->ToState(state);
}

void GameBaseState::ToPrevState() {
    StateMachine->ToPrevState();
}

void GameBaseState::BlockScreen(int type, float time) {
    StateMachine->Rules().BlockScreen(type, time);
}

void GameBaseState::RemoveBlockScreen(int type) {
    StateMachine->Rules().RemoveBlockScreen(type);
}

void GameBaseState::RequestAbortGame(EEndgameType endType) {
    StateMachine->RequestAbortGame(endType);
}

void GameBaseState::TriggerDaubCalloutAndScoreFlyoff(EDaubType daubType, int score) {
    StateMachine->Rules().TriggerDaubCalloutAndScoreFlyoff(daubType, score);
}

void GameBaseState::TriggerSkipCalloutAndScoreFlyoff(ESkipType skipType, int score) {
    StateMachine->Rules().TriggerSkipCalloutAndScoreFlyoff(skipType, score);
}

// The first object registered for a state wins; a later one is ignored and gets no machine
// pointer. The map keeps a bare pointer, so the object must outlive the machine's use of it.
void GameStateMachine::AddState(EGameState state, GameBaseState& stateObject) {
    if (_gameStates.count(state) != 0) {
        return;
    }
    stateObject.StateMachine = this;
    _gameStates[state] = &stateObject;
}

void GameStateMachine::RequestAbortGame(EEndgameType endType) {
    if (GameBaseState* current = CurrentGameState()) {
        current->OnAbort();
    }
    if (OnRequestEndGame) {
        OnRequestEndGame(endType);
    }
}

GameBaseState* GameStateMachine::CurrentGameState() const {
    const auto it = _gameStates.find(_state);
    return it == _gameStates.end() ? nullptr : it->second;
}

void GameStateMachine::ToState(EGameState state, bool resetIfAlready) {
    if (state == _state && !resetIfAlready) {
        return;
    }
    _prevState = _state;
    if (GameGlobals::DbgLogGameStateChanges) {
        GameGlobals::Log(true, tivra::Format("[GameStateMachine] {0} -> {1}", int(_prevState), int(state)));
    }
    // Looked up while _state still names the old state, so the skip delay and OnExit belong to the
    // state being left. With no object registered there, all three calls are skipped.
    if (GameBaseState* leaving = CurrentGameState()) {
        rules.run.GameStateChangeSkipDelay = leaving->SkipDelayForGameStateChange();
        leaving->OnExit();
        rules.OnStateChange(_prevState, state);
    }
    _state = state;
    GameBaseState* entering = CurrentGameState();
    if (entering) {
        entering->OnPrepare();
    }
    // Power-ups and listeners run between OnPrepare and OnEnter, so they find the new state
    // current and prepared, but before anything its entry starts.
    rules.powerUps->OnGameStateChanged(_prevState, _state);
    rules.delegates.EmitGameStateChanged(_prevState, _state);
    if (entering) {
        entering->OnEnter();
    }
}

// ---- Countdown ----

bool CountdownGameState::CanTriggerAccelButton() const {
    const GameTuning& tuning = rules.tuning;
    // With a skip delay of 1, a countdown of 5 and a cancel margin of 0.5, the button can trigger
    // after 1 and before 4.5 seconds, as long as the tick has not passed 3.
    return TimeAccum > tuning.CountdownDelayToAllowSkipInSec && !_isSkipped && _countdownTick <= 3 &&
           TimeAccum < tuning.CountdownTimeInSec - COUNT_DOWN_ACCEL_CANCEL;
}

bool CountdownGameState::AllowAccel() const {
    return TimeAccum < rules.tuning.CountdownTimeInSec - COUNT_DOWN_ACCEL_CANCEL;
}

void CountdownGameState::OnPrepare() {
    GameBaseState::OnPrepare();
    _isSkipped = false;
    _countdownTick = 0;
}

int CountdownGameState::UIDelegatesOnCountDownTickUpdate() {
    // Ticks run 1, 2, 3 and on; once accelerated, each call returns 4, so after tick 1 comes 4 and
    // not 2.
    _countdownTick = _isSkipped ? 4 : _countdownTick + 1;
    return _countdownTick;
}

void CountdownGameState::Update(float deltaTime) {
    GameBaseState::Update(deltaTime);
    if (TimeAccum >= rules.tuning.CountdownTimeInSec) {
        ToState(EGameState::Core);
    }
}

void CountdownGameState::TryToSkip() {
    // A press before the delay is dropped, not remembered; the player must press again.
    if (TimeAccum >= rules.tuning.CountdownDelayToAllowSkipInSec) {
        ToState(EGameState::Core);
    }
}

void CountdownGameState::OnTimerStop(bool shouldStop) {
    // The settings opened over the countdown: play is ready for the player's return.
    if (shouldStop) {
        ToState(EGameState::Core);
    }
}

void CountdownGameState::OnAccelActive() {
    // Changes no state itself: it makes the next tick 4 and closes CanTriggerAccelButton.
    _isSkipped = true;
}

// ---- Board states and core play ----

bool BoardControllerBaseGameState::TryCompleteMatchLines(int baseDaubScore) {
    return rules.TryCompleteMatchLines(baseDaubScore);
}

bool CoreGameState::PauseTimerByFreeze() const {
    return rules.run.CardDisplayTimerPaused;
}

void CoreGameState::Update(float deltaTime) {
    GameBaseState::Update(deltaTime);
    rules.UpdateCore(deltaTime);
}

void CoreGameState::OnSkipActive() {
    if (!rules.run.IsAutoCompletingGame) {
        rules.SkipCardByButtonClicked();
    }
}

void CoreGameState::ProcessCardSelected(int board, int cell, int cardID) {
    rules.ValidateAndMarkSelectedCard(board, cell, cardID);
}

// ---- End sequence ----

void EndGameSequenceGameState::OnEnter() {
    rules.RemoveBlockScreen(BlockCombo);
    rules.hints->OnEndSequence();
    const EEndgameType type = rules.run.PendingEndGameType;
    rules.score->SetEndGameType(type);
    // Settled before the sequence is queued, since EndGameSequence uses it to choose between the
    // perfect-game panel and a plain wait.
    _perfectGameScore = rules.score->CheckPerfectScore(type, rules.run.BoardsTotalAmount);
    EndGameSequence();
}

void EndGameSequenceGameState::OnExit() {
    BoardControllerBaseGameState::OnExit();
    _sequenceCoroutine.clear();
    sequenceWaited = 0;
}

// Only queues the steps, in playing order; Update runs them later. Auto-complete and combo come
// first, so their scoring is done before the blackout's bonuses, and EndGame is the last step.
// Values a lambda takes from rules are read when its step runs, whereas the end type is fixed
// here.
void EndGameSequenceGameState::EndGameSequence() {
    _sequenceCoroutine.clear();
    sequenceWaited = 0;
    const EEndgameType type = rules.run.PendingEndGameType;
    if (rules.run.IsAutoCompletingGame) {
        PlayAutoCompleteSequence();
    }
    PlayComboSequence();
    // A game timed out or out of cards says so at once, and the time-up is called.
    const bool timedOrOut = !GetCalloutTextByEndGameType(type).empty();
    if (timedOrOut) {
        Then(0, [this, type] { rules.events.EndCallout(type, true); });
    }
    if (type == EEndgameType::Blackout) {
        Then(rules.tuning.BlackoutPyramidDelay,
             [this] { rules.events.PlayBlackoutSequence(rules.run.PendingBlackoutScoreToCallout); });
        // The time bonus pays the whole seconds left.
        Then(rules.tuning.RemainCardBonusDelay, [this] {
            // Whole seconds only: 42.9 left pays for 42. During the extra game time the value is
            // negative, so -0.4 becomes -1; the scorer gets -1 and the event gets 0.
            const int seconds = int(std::floor(rules.locker.TimeRemainingProtected()));
            const int points = rules.score->OnEndGameByBlackoutTimeBonus(seconds);
            rules.events.TimeBonus(std::max(0, seconds), points,
                                   [this, points] { rules.UpdateScoreDisplayed(points); });
        });
        // Both branches wait out RemainCardBonusDuration, so the time bonus keeps its time on
        // screen whether or not the panel follows.
        if (_perfectGameScore > 0) {
            Then(rules.tuning.RemainCardBonusDuration, [this] {
                const int bonus = _perfectGameScore;
                rules.events.PerfectGame(bonus, [this, bonus] { rules.UpdateScoreDisplayed(bonus); });
            });
            // The panel's show lasts three and a quarter seconds.
            Then(3.25f, nullptr);
        } else {
            Then(rules.tuning.RemainCardBonusDuration, nullptr);
        }
    }
    WaitForSequenceToEnd(1000);
    // The end sounds, whatever ended it; then the end's words when the start of the end had none.
    Then(0, [this] {
        rules.events.PlayOver();
        rules.events.Sound(rules.globalConfig.SoundGameEnd);
    });
    if (!timedOrOut) {
        Then(0, [this, type] { rules.events.EndCallout(type, false); });
    }
    Then(rules.tuning.EndGameDelay + 0.25f, [this] { rules.EndGame(); });
}

void EndGameSequenceGameState::PlayAutoCompleteSequence() {
    Then(rules.tuning.AutoCompleteBuenaDelayTimInSec, [this] {
        const ScoreBuenaData result = rules.ExecuteOnAllBoard();
        if (result.Success()) {
            rules.UpdateScoreByMathLine(result, true, 0);
        }
        rules.UpdateMatchedLines();
    });
    WaitForSequenceToEnd(500);
}

void EndGameSequenceGameState::PlayComboSequence() {
    // A streak whose banner is already up was scored when it showed; only a streak still running is scored here.
    if (rules.run.ActiveStreakCount <= 1 || rules.run.StreakState == EStreakState::StreakBannerActive) {
        return;
    }
    Then(rules.tuning.LastComboDelay, [this] {
        // Checked again because the banner may come up during LastComboDelay, and its streak is
        // then already scored; scoring it here would count it twice.
        if (rules.run.StreakState != EStreakState::StreakBannerActive) {
            rules.TryScoreCombo();
        }
    });
    WaitForSequenceToEnd(500);
}

void EndGameSequenceGameState::WaitForSequenceToEnd(int timeout) {
    // Polled every hundredth of a second, so the wait is bounded near `timeout` hundredths.
    _sequenceCoroutine.push_back({0, float(timeout) * 0.01f, nullptr});
}

std::string EndGameSequenceGameState::GetCalloutTextByEndGameType(EEndgameType endgameType) {
    const GlobalConfig& keys = ShippedGlobalConfig();
    switch (endgameType) {
        case EEndgameType::NoCards:
            return keys.CardsOutCalloutLocalize;
        case EEndgameType::Timeout:
            return keys.TimeUpCalloutLocalize;
        default:
            return {};
    }
}

// Works through the queue from the front, running each step that is due. A step that has waited
// uses up the frame: with a frame of 0.1 seconds and 0.05 left to wait, the step runs and a
// following wait of 0.5 starts in full next frame, while following steps without a wait run at
// once.
void EndGameSequenceGameState::Update(float deltaTime) {
    GameBaseState::Update(deltaTime);
    while (!_sequenceCoroutine.empty()) {
        Step& step = _sequenceCoroutine.front();
        if (step.wait > 0) {
            step.wait -= deltaTime;
            if (step.wait > 0) {
                return;
            }
            deltaTime = 0;
        }
        // A waiting step ends when no presentation sequence is active or its cap is reached, 10
        // seconds for a timeout of 1000. The count is cleared once passed, so each wait has its
        // own full cap.
        if (step.sequenceCap > 0 && rules.events.HasSequenceActive() && sequenceWaited < step.sequenceCap) {
            sequenceWaited += deltaTime;
            return;
        }
        sequenceWaited = 0;
        // The action is moved out and its step removed first, because an action may leave this
        // state, and OnExit clears the queue. The step reference points into that queue and must
        // not be used after the pop.
        std::function<void()> action = std::move(step.action);
        _sequenceCoroutine.pop_front();
        if (action) {
            action();
        }
        // An action such as the final EndGame may finish the run; nothing queued after it may run
        // then.
        if (rules.state == EState::Fini) {
            return;
        }
    }
}

}  // namespace Tivra3PrimeLoteria
