#pragma once
// The game's flow from scene load to the return to the host: one state machine whose states are components under
// the world's object, each switched on only while it is the current state, so that a state's per-frame work runs
// only then. The machine starts in the wait for the join record and moves through the menu, the set-up before
// every round, play, the outro, the round summaries, the tear-down and the final summary.

#include <deque>
#include <typeinfo>
#include <vector>

#include "engine/scene/component.h"

namespace Tivra3PrimeBubblePopper {

class BubblePopperWorld;
class StateMachine;

class IState {
public:
    virtual ~IState() = default;
    virtual StateMachine* Owner() const = 0;
    virtual void InitState(StateMachine& owner) = 0;
    virtual void DeinitState() = 0;
};

// A state that is a plain object.
class BaseState : public IState {
public:
    StateMachine* Owner() const override { return owner; }
    void InitState(StateMachine& machine) override { owner = &machine; }
    void DeinitState() override {}

protected:
    StateMachine* owner = nullptr;
};

// A state that is a component: off from its creation, on while it is the current state.
class MonoState : public tivra::Component, public IState {
public:
    StateMachine* Owner() const override { return owner; }
    void InitState(StateMachine& machine) override;
    void DeinitState() override;

protected:
    void OnCreate() override { SetEnabled(false); }
    StateMachine* owner = nullptr;
};

class StateMachine : public tivra::Component {
public:
    // Leaves the current state, if any, and enters the new one (none leaves the machine without a state).
    void ChangeState(IState* newState);
    IState* CurrentState() const { return currentState; }

protected:
    IState* currentState = nullptr;

private:
    std::deque<IState*> queued;
    bool changing = false;
};

class MonoStateMachine : public StateMachine {
public:
    // Finds every state on the machine's object and its children, inactive ones too, then starts the machine.
    virtual void InitializeMachine();
    virtual void StartStateMachine() {}
    // The first available state of exactly that type becomes current; none of that type changes nothing.
    template <typename T>
    void ChangeToState() {
        for (IState* state : availableStates) {
            if (typeid(*state) == typeid(T)) {
                ChangeState(state);
                return;
            }
        }
    }
    const std::vector<IState*>& AvailableStates() const { return availableStates; }

protected:
    std::vector<IState*> availableStates;
};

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
