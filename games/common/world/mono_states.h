#pragma once
// A game's flow as a state machine whose states are components under the machine's object: each state is off from
// its creation and on exactly while it is the current state, so that its per-frame work and the waits it runs end
// with it. A state that needs no frame of its own is a plain object (`BaseState`).
//
//     auto* machine = root->AddComponent<MonoStateMachine>();
//     root->AddComponent<MenuState>();
//     machine->InitializeMachine();
//     machine->ChangeToState<MenuState>();

#include <deque>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/component.h"

namespace Tivra3PrimeStates {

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
    // Leaves the current state, if any, and enters the new one (none leaves the machine without a state). A
    // change asked for while a state is entered or left waits until that change is done, so that the states run
    // in the order they were asked for.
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
    // Finds every state on the machine's object and its children, inactive ones too.
    virtual void InitializeMachine();
    virtual void StartStateMachine() {}
    // The first available state of exactly that type becomes current; none of that type changes nothing.
    template <typename T>
    void ChangeToState() {
        static_assert(std::is_base_of_v<IState, T>, "a machine changes only to its states");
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

}  // namespace Tivra3PrimeStates
