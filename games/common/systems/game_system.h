#pragma once
// A component of the game scene that does not start working with the scene: its owner brings it up for each game
// with InitializeSystem and down again with DeinitializeSystem, so that a set-up process can start the systems in
// a fixed order on objects that already exist.
//
// A game played in rounds sets up again before every round: StartUp initialises a system the first time and only
// re-initialises it later (ReInitializeSystem, which resets what a round changed without subscribing again), and
// TearDown de-initialises it. A system that keeps its initialised mark through the tear-down (a clock whose
// handlers stay configured) says so with `keepsInitializedMark`, and the next set-up re-initialises it.
// Calling InitializeSystem directly twice without a deinitialisation in between is not guarded against: a system
// then hears its events twice.

#include "engine/scene/component.h"

namespace Tivra3PrimeCommon {

class GameSystem : public tivra::Component {
public:
    virtual void InitializeSystem() = 0;
    virtual void DeinitializeSystem() = 0;
    virtual void ReInitializeSystem() {}

    bool IsInitialized() const { return initialized; }
    // InitializeSystem the first time, ReInitializeSystem while initialised.
    void StartUp() {
        if (initialized) {
            ReInitializeSystem();
            return;
        }
        InitializeSystem();
        initialized = true;
    }
    void TearDown() {
        DeinitializeSystem();
        initialized = keepsInitializedMark;
    }

protected:
    bool keepsInitializedMark = false;

private:
    bool initialized = false;
};

}  // namespace Tivra3PrimeCommon
