/*
 * Enters and leaves states one at a time, with changes queued in the order asked.
 */
#include "games/common/world/mono_states.h"

#include "engine/scene/scene_object.h"

namespace Tivra3PrimeStates {

void MonoState::InitState(StateMachine& machine) {
    // Set before enabling, so that code enabling runs can already reach the machine.
    owner = &machine;
    SetEnabled(true);
}

void MonoState::DeinitState() {
    SetEnabled(false);
}

void StateMachine::ChangeState(IState* newState) {
    queued.push_back(newState);
    // If a state's InitState asks for B and then C, both calls return here; the outer loop then
    // enters B, leaves it and enters C.
    if (changing) {
        return;
    }
    changing = true;
    while (!queued.empty()) {
        IState* next = queued.front();
        queued.pop_front();
        if (currentState) {
            currentState->DeinitState();
        }
        currentState = next;
        if (next) {
            next->InitState(*this);
        }
    }
    changing = false;
}

void MonoStateMachine::InitializeMachine() {
    availableStates.clear();
    for (MonoState* state : Owner().GetComponentsInChildren<MonoState>(true)) {
        availableStates.push_back(state);
    }
}

}  // namespace Tivra3PrimeStates
