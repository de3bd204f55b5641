// The in-game state machine, and the states of the countdown, core play and the end sequence.
#include "games/bingo/rules/game_states.h"

#include "engine/core/format.h"
#include "games/bingo/rules/bingo_rules.h"

namespace Tivra3PrimeLoteria {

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
    rules.powerUps->OnGameStateChanged(_prevState, _state);
    rules.delegates.EmitGameStateChanged(_prevState, _state);
    if (entering) {
        entering->OnEnter();
    }
}

// ---- Countdown ----

bool CountdownGameState::CanTriggerAccelButton() const {
    const GameTuning& tuning = rules.tuning;
    return TimeAccum > tuning.CountdownDelayToAllowSkipInSec && !rules.countdownSkipped && rules._countdownTick <= 3 &&
           TimeAccum < tuning.CountdownTimeInSec - COUNT_DOWN_ACCEL_CANCEL;
}

bool CountdownGameState::AllowAccel() const {
    return TimeAccum < rules.tuning.CountdownTimeInSec - COUNT_DOWN_ACCEL_CANCEL;
}

void CountdownGameState::OnPrepare() {
    GameBaseState::OnPrepare();
    rules.countdownSkipped = false;
    rules._countdownTick = 0;
}

void CountdownGameState::Update(float deltaTime) {
    GameBaseState::Update(deltaTime);
    if (TimeAccum >= rules.tuning.CountdownTimeInSec) {
        ToState(EGameState::Core);
    }
}

void CountdownGameState::TryToSkip() {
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
    rules.countdownSkipped = true;
}

// ---- Board states and core play ----

bool BoardControllerBaseGameState::TryCompleteMatchLines(int baseDaubScore) {
    return rules.TryCompleteMatchLines(baseDaubScore);
}

bool CoreGameState::PauseTimer() const {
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
    rules.StartEndSequence();
}

void EndGameSequenceGameState::Update(float deltaTime) {
    GameBaseState::Update(deltaTime);
    rules.RunSteps(deltaTime);
}

}  // namespace Tivra3PrimeLoteria
