#pragma once
// The states of a game's flow, each with what happens on entering and leaving it. A change calls the old state's
// exit, then the new one's enter, and then tells the listeners; a change asked for from inside an enter or an exit
// waits until the running change is done, so the states run in the order they were asked for.
//
//     StateMachine<Flow> flow;
//     flow.Define(Flow::Menu, {.enter = [this] { ShowMenu(); }, .exit = [this] { HideMenu(); }});
//     flow.ChangeState(Flow::Menu);

#include <deque>
#include <functional>
#include <map>

#include "engine/core/event.h"

namespace Tivra3PrimeCommon {

template <typename State>
class StateMachine {
public:
    struct Handlers {
        std::function<void()> enter;
        std::function<void()> exit;
    };

    // Fires after a change, with the state left and the state entered.
    tivra::Event<State, State> OnStateChanged;

    explicit StateMachine(State initial = State{}) : state(initial) {}

    void Define(State s, Handlers handlers) { states[s] = std::move(handlers); }
    State Current() const { return state; }
    bool Is(State s) const { return state == s; }

    void ChangeState(State next) {
        queued.push_back(next);
        if (changing) {
            return;
        }
        changing = true;
        while (!queued.empty()) {
            const State to = queued.front();
            queued.pop_front();
            const State from = state;
            if (auto it = states.find(from); it != states.end() && it->second.exit) {
                it->second.exit();
            }
            state = to;
            if (auto it = states.find(to); it != states.end() && it->second.enter) {
                it->second.enter();
            }
            OnStateChanged.Raise(from, to);
        }
        changing = false;
    }

private:
    State state;
    std::map<State, Handlers> states;
    std::deque<State> queued;
    bool changing = false;
};

}  // namespace Tivra3PrimeCommon
