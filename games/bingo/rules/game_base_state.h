#pragma once
// The base of every in-game state: its seconds of frame time since it was prepared, whether it is current, the
// behaviour flags the machine reads each frame, and the calls the machine makes as the player plays.

namespace Tivra3PrimeLoteria {

class GameStateMachine;
enum class EDaubType;
enum class ESkipType;
enum class EEndgameType;
enum class EGameState;

class GameBaseState {
public:
    virtual ~GameBaseState() = default;

    // The game clock stands still while this state is current.
    virtual bool PauseTimer() const { return false; }
    // The time freeze counts down while this state is current.
    virtual bool UpdateFreezeTimer() const { return false; }
    // A skip press that only hurried a running presentation sequence still reaches this state.
    virtual bool ProcessSkipOnBuenaBanner() const { return false; }
    virtual bool AllowPowerUpTrigger() const { return true; }
    // Seconds the next state ignores skip presses for, once this one is left.
    virtual float SkipDelayForGameStateChange() const { return 0; }
    virtual bool CanTriggerAccelButton() const { return false; }
    virtual bool AllowAccel() const { return false; }

    virtual void Update(float deltaTime) { TimeAccum += deltaTime; }
    virtual void OnPrepare() {
        TimeAccum = 0;
        IsActive = true;
    }
    virtual void OnEnter() {}
    virtual void OnExit() {
        IsActive = false;
        TimeAccum = 0;
    }
    virtual void OnAbort() {}
    virtual void OnSkipActive() {}
    virtual void OnTimerStop(bool /*shouldStop*/) {}
    // A tap on a board card, as its view knows it: the board, the cell and the card's ID.
    virtual void ProcessCardSelected(int /*board*/, int /*cell*/, int /*cardID*/) {}
    virtual void OnAccelActive() {}

    // Forwards to the machine that holds the state.
    void ToState(EGameState state);
    void ToPrevState();
    void BlockScreen(int type, float time);
    void RemoveBlockScreen(int type);
    void RequestAbortGame(EEndgameType endType);
    void TriggerDaubCalloutAndScoreFlyoff(EDaubType daubType, int score);
    void TriggerSkipCalloutAndScoreFlyoff(ESkipType skipType, int score);
    void ResetTimeAccum() { TimeAccum = 0; }

    GameStateMachine* StateMachine = nullptr;
    bool IsActive = false;
    float TimeAccum = 0;
};

}  // namespace Tivra3PrimeLoteria
