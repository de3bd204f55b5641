#pragma once
// A legacy game's model in the scene: the component that owns the game's plain model and hears the legacy
// runtime's events of play for it (the start, the player's input, a shortened game, and the end the game waits
// for: its end of game, or the start of the end's animation). It listens once, however often the runtime's
// components start (and again only after it took its listeners back); the runtime passes a listener over from
// the moment its component is destroyed, so the events stop with the scene. A game's host derives from it and
// passes each event on to its model.
//
//     class ModelHost : public LegacyModelHost<Model, EndOfGameEvent, Tivra3GameEventsTypes::endOfGameEventType> {
//         void OnComponentsInitialized() override { ListenOnce(model.Runtime()); }
//         void GameStarted(const GameStartedEvent& event) override { model.OnGameStarted(event); }
//         ...
//     };

#include <array>
#include <utility>

#include "engine/scene/component.h"
#include "legacy/runtime.h"
#include "legacy/runtime_events.h"

namespace Tivra3PrimeCommon {

template <class Model, class EndEvent, int EndEventType>
class LegacyModelHost : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
protected:
    Model model;

    // Listens to the runtime's events for the model, the first time only.
    void ListenOnce(Tivra3PrimeLegacy::Tivra3Runtime& runtime) {
        if (listening) {
            return;
        }
        listening = true;
        for (const auto& [type, listener] : Listeners()) {
            runtime.AddEventListener(type, listener);
        }
    }
    // Takes the listeners back, for a host that does so as it goes rather than leave it to the runtime.
    void StopListening(Tivra3PrimeLegacy::Tivra3Runtime& runtime) {
        for (const auto& [type, listener] : Listeners()) {
            runtime.RemoveEventListener(type, listener);
        }
        listening = false;
    }
    bool Listening() const { return listening; }

    virtual void GameStarted(const Tivra3PrimeLegacy::GameStartedEvent& event) = 0;
    virtual void InputReceived(const Tivra3PrimeLegacy::InputMessageEvent& event) = 0;
    virtual void DurationReduced(const Tivra3PrimeLegacy::ReduceGameDurationEvent& event) = 0;
    virtual void GameEnded(const EndEvent& event) = 0;

private:
    bool listening = false;

    // Each event type with its handler; a listener made again from the same pair finds the registered one.
    std::array<std::pair<int, Tivra3PrimeLegacy::IEventListener>, 4> Listeners() {
        using Tivra3PrimeLegacy::IEventListener;
        namespace Types = Tivra3PrimeLegacy::Tivra3GameEventsTypes;
        return {{{Types::startGameEventType, IEventListener(this, &LegacyModelHost::GameStarted)},
                 {EndEventType, IEventListener(this, &LegacyModelHost::GameEnded)},
                 {Types::inputMessageEventType, IEventListener(this, &LegacyModelHost::InputReceived)},
                 {Types::gameDurationReducedEventType, IEventListener(this, &LegacyModelHost::DurationReduced)}}};
    }
};

}  // namespace Tivra3PrimeCommon
