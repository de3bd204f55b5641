#pragma once
// The in-game state machine and its states: the countdown, core play, the free image, instant calls, the
// first-time popups and the end sequence (the mini-game's state lives with the mini-games). The machine holds one
// object of each for the whole game; switching state exits the old one and prepares and enters the new one.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "games/bingo/rules/game_base_state.h"
#include "games/bingo/rules/power_ups.h"

namespace Tivra3PrimeLoteria {

class BingoRules;

enum class EGameState {
    Idle = 0,
    CountDown = 1,
    DisplayTutorial = 2,
    Core = 3,
    SwapPowerUp = 4,
    FreeImagePowerUp = 5,
    InstantCardsPowerUp = 6,
    MiniGame = 7,
    EndGameSequence = 8
};

class GameStateMachine {
public:
    explicit GameStateMachine(BingoRules& rules) : rules(rules) {}
    GameStateMachine(const GameStateMachine&) = delete;
    GameStateMachine& operator=(const GameStateMachine&) = delete;

    // Registers the object of a state, once per state.
    void AddState(EGameState state, GameBaseState& stateObject);
    EGameState CurrentState() const { return _state; }
    EGameState PrevState() const { return _prevState; }
    // The registered object of the current state; none in Idle.
    GameBaseState* CurrentGameState() const;
    // Leaves the current state for another; the same state again only with resetIfAlready, which exits,
    // prepares and enters it anew.
    void ToState(EGameState state, bool resetIfAlready = false);
    void ToPrevState() { ToState(_prevState); }
    // The current state hears of the end first (a power-up running ends), then the flow begins the end.
    void RequestAbortGame(EEndgameType endType);
    // The flow's start of the end sequence; the machine asks it for a time-out, a blackout or the cards run out.
    std::function<void(EEndgameType)> OnRequestEndGame;

    // The flow the states act through: its blocks, its end and its callouts.
    BingoRules& Rules() const { return rules; }

private:
    BingoRules& rules;
    EGameState _state = EGameState::Idle;
    EGameState _prevState = EGameState::Idle;
    std::map<EGameState, GameBaseState*> _gameStates;
};

// The countdown before the first card: the accelerate button may hurry it, and it gives way to core play.
class CountdownGameState : public GameBaseState {
public:
    // In the countdown's last seconds acceleration is refused, so that its last count is always seen.
    static constexpr float COUNT_DOWN_ACCEL_CANCEL = 1.25f;

    explicit CountdownGameState(BingoRules& rules) : rules(rules) {}
    bool PauseTimer() const override { return true; }
    bool AllowPowerUpTrigger() const override { return false; }
    bool CanTriggerAccelButton() const override;
    bool AllowAccel() const override;
    void OnPrepare() override;
    void Update(float deltaTime) override;
    void OnSkipActive() override { TryToSkip(); }
    void OnTimerStop(bool shouldStop) override;
    void OnAccelActive() override;
    // The skip button: play begins once the countdown has run its shortest time.
    void TryToSkip();
    // A count was shown: the counts go up from 1, and a hurried countdown is at once at its fourth, the start.
    // Gives the count.
    int UIDelegatesOnCountDownTickUpdate();

    // The counts heard so far, and whether the player hurried the countdown.
    int _countdownTick = 0;
    bool _isSkipped = false;

private:
    BingoRules& rules;
};

// The states that daub cards on the boards: core play and the two power-ups that change the rules for a while.
class BoardControllerBaseGameState : public GameBaseState {
public:
    explicit BoardControllerBaseGameState(BingoRules& rules) : rules(rules) {}
    // Claims the lines the boards have ready (the Buena button), with the daub's points that led to them.
    virtual bool TryCompleteMatchLines(int baseDaubScore);

protected:
    BingoRules& rules;
};

// Core play: cards are called, daubed or skipped, lines claimed; the time freeze counts down here.
class CoreGameState : public BoardControllerBaseGameState {
public:
    using BoardControllerBaseGameState::BoardControllerBaseGameState;
    // A time freeze runs: the called card's timer and the game clock hold.
    bool PauseTimerByFreeze() const;
    bool PauseTimer() const override { return PauseTimerByFreeze(); }
    bool UpdateFreezeTimer() const override { return true; }
    bool ProcessSkipOnBuenaBanner() const override { return true; }
    void Update(float deltaTime) override;
    void OnSkipActive() override;
    void ProcessCardSelected(int board, int cell, int cardID) override;
};

// What the free image and instant calls share: their duration on the state's own time, their end by time-out
// or by the skip button, and the run state's power-up values.
class PowerUpGameState : public BoardControllerBaseGameState {
public:
    using BoardControllerBaseGameState::BoardControllerBaseGameState;
    virtual PowerUpType GetPowerUpType() const = 0;
    // Whether the skip button ends the power-up.
    virtual bool EndOnSkip() const = 0;
    bool PauseTimer() const override { return true; }
    float SkipDelayForGameStateChange() const override { return Tuning ? Tuning->SkipDelayInSecAfterComplete : 0; }
    void Update(float deltaTime) override;
    void OnPrepare() override;
    void OnEnter() override;
    void OnExit() override;
    void OnAbort() override;
    void OnSkipActive() override;
    // The end has been asked for: the state takes no more picks.
    bool HasTimeout() const { return _hasTimeOut; }

    const PowerUpTuning* Tuning = nullptr;
    bool WasEndedBySkip = false;

protected:
    float Duration() const;
    void EndPowerUp();
    bool _hasTimeOut = false;
};

// Free image: any one open card of the board in front may be daubed, once.
class FreeCardPowerUpGameState : public PowerUpGameState {
public:
    using PowerUpGameState::PowerUpGameState;
    PowerUpType GetPowerUpType() const override { return PowerUpType::FREE_IMAGE; }
    bool EndOnSkip() const override { return false; }
    void OnEnter() override;
    void OnExit() override;
    void ProcessCardSelected(int board, int cell, int cardID) override;

private:
    bool CanMarkFreeImage(int board, int cell, int cardID);
};

// Instant calls: several cards called at once, one of them on a board while any board has an open card, each
// timed from the power-up's start or from the instant daub before it.
class InstantCallPowerUpGameState : public PowerUpGameState {
public:
    InstantCallPowerUpGameState(BingoRules& rules, bool keepDisplayHistory)
        : PowerUpGameState(rules), _keepDisplayHistory(keepDisplayHistory) {}
    PowerUpType GetPowerUpType() const override { return PowerUpType::INSTANT_CALLS; }
    bool EndOnSkip() const override { return true; }
    void Update(float deltaTime) override;
    void OnPrepare() override;
    void OnEnter() override;
    void OnExit() override;
    void OnTimerStop(bool shouldStop) override;
    void ProcessCardSelected(int board, int cell, int cardID) override;
    // The Buena button works during the power-up.
    void OnMatchButtonClicked();
    const std::vector<int>& InstantCards() const { return _instantCards; }

private:
    std::vector<int> GetCardIDsToDisplay(int cardsToShow);
    int SelectRandomUnmarkedCardIDFromBoard(int boardIndex);
    void FillWithRandomCards(std::vector<int>& instantCards, int cardsToShow);
    void ValidateAndMarkSelectedCard(int board, int cell, int cardID);
    std::pair<int, EDaubType> UpdateScoreByInstantCardMarked();
    // A card neither called by the power-up nor still on show, daubed.
    void UpdateScoreByCardMiss(int board, int cell);
    int UpdateCurrentDisplayedCardsAndGetMissScore(std::vector<int>& missedCardIDs);
    void TriggerSkipCallout(int score, const std::vector<int>& missedCardIDs);

    std::vector<int> _instantCards;
    bool _bonusTimeForInstantCalls = true;
    float _instantDaubTimer = 0;
    bool _keepDisplayHistory = false;
};

// Shows the first-time popups of power-ups and wild cards, one an entry; it returns to core play when the popup
// is closed, when a time freeze starts, or by itself once no other popup waits.
class PowerUpTutorialGameState : public GameBaseState {
public:
    explicit PowerUpTutorialGameState(BingoRules& rules) : rules(rules) {}
    bool PauseTimer() const override { return true; }
    bool AllowPowerUpTrigger() const override { return false; }
    void Update(float deltaTime) override;
    void OnPrepare() override;
    void OnExit() override;
    void OnClosePowerUpButtonClicked();
    const GameTutorialData& CurrentTutorial() const { return _currentPowerUpTutorial; }

private:
    void ShowPowerUpTutorial();

    BingoRules& rules;
    GameTutorialData _currentPowerUpTutorial;
    float _nextPowerUpTutorialDelay = 0;
    // The hold on the hub's freeze start while the state is prepared.
    int timeFreezeStartToken = 0;
};

// The end: the last lines and combo, the bonuses and the callouts, step by step, then the score's submission.
// The end: what auto-completion left is claimed, the last combo scored, the end's words, the blackout's show, time
// bonus and perfect-game panel played, and the game ended. Its routine runs on scaled time, so the accelerate
// button hurries it.
class EndGameSequenceGameState : public BoardControllerBaseGameState {
public:
    using BoardControllerBaseGameState::BoardControllerBaseGameState;
    bool PauseTimer() const override { return true; }
    bool AllowPowerUpTrigger() const override { return false; }
    bool CanTriggerAccelButton() const override { return true; }
    bool AllowAccel() const override { return true; }
    void OnEnter() override;
    void OnExit() override;
    void Update(float deltaTime) override;

    // The routine's parts, each adding its steps: the whole end, the claim of the lines auto-completion left, the
    // last combo, and a wait for the presentation sequences of up to `timeout` hundredths of a second.
    void EndGameSequence();
    void PlayAutoCompleteSequence();
    void PlayComboSequence();
    void WaitForSequenceToEnd(int timeout);
    // The key of the end's words that come first for this end: the cards out, the time up, or none.
    static std::string GetCalloutTextByEndGameType(EEndgameType endgameType);
    bool Running() const { return !_sequenceCoroutine.empty(); }

    // The perfect-game bonus granted as the end began, 0 for none.
    int _perfectGameScore = 0;

private:
    struct Step {
        float wait = 0;         // seconds of scaled time before the action
        float sequenceCap = 0;  // when above 0, first wait up to this long for the sequences to end
        std::function<void()> action;
    };
    void Then(float wait, std::function<void()> action) { _sequenceCoroutine.push_back({wait, 0, std::move(action)}); }

    std::deque<Step> _sequenceCoroutine;
    float sequenceWaited = 0;
};

}  // namespace Tivra3PrimeLoteria
