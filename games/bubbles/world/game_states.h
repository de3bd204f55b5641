#pragma once
// The game's flow from scene load to the return to the host: one state machine whose states are components under
// the world's object, each switched on only while it is the current state, so that a state's per-frame work runs
// only then. The machine starts in the wait for the join record and moves through the menu, the set-up before
// every round, play, the outro, the round summaries, the tear-down and the final summary.

#include "engine/scene/component.h"
#include "games/common/world/mono_states.h"

namespace Tivra3PrimeBubblePopper {

using Tivra3PrimeStates::BaseState;
using Tivra3PrimeStates::IState;
using Tivra3PrimeStates::MonoState;
using Tivra3PrimeStates::MonoStateMachine;
using Tivra3PrimeStates::StateMachine;

class BubblePopperWorld;

class BubblePopperStateMachine : public MonoStateMachine {
public:
    BubblePopperWorld* world = nullptr;

    void InitializeMachine() override;
    void StartStateMachine() override;
    void StartMainMenu();
    void StartGameInitialization();
    void StartGamePlay();
    void StartOutro();
    void StartRoundSummary();
    void StartGameDeinitialization();
    void StartGameSummary();
    void TimeoutGame() {}
    void PlayAgain();
    void ReturnTheGame();
    // No state any more (the current one is left), then back to the host.
    void ExitTheGame();
};

// The states of the game: each enters and leaves its part of the world's flow.
class BubblePopperState : public MonoState {
public:
    BubblePopperStateMachine* Owner() const { return dynamic_cast<BubblePopperStateMachine*>(owner); }
    BubblePopperWorld* world = nullptr;
};

class WaitForJoinRecordState : public BubblePopperState {};

class MenuState : public BubblePopperState {
public:
    void InitState(StateMachine& machine) override;
};

class InitializeGameState : public BubblePopperState {
public:
    void InitState(StateMachine& machine) override;
};

class GamePlayState : public BubblePopperState {
public:
    void InitState(StateMachine& machine) override;
    // While the game is not paused: the mode's frame, and a desktop build's Escape opening the pause screen. The
    // world runs it from its own frame, and only while this is the current state.
    void Frame();
};

class OutroSequenceState : public BubblePopperState {
public:
    void InitState(StateMachine& machine) override;
};

class RoundSummaryState : public BubblePopperState {
public:
    void InitState(StateMachine& machine) override;
    void DeinitState() override;
};

class DeinitializeGameState : public BubblePopperState {
public:
    void InitState(StateMachine& machine) override;
};

class SummaryState : public BubblePopperState {
public:
    void InitState(StateMachine& machine) override;
};

}  // namespace Tivra3PrimeBubblePopper
