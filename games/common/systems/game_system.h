#pragma once
// A component of the game scene that does not start working with the scene: its owner brings it up for each game
// with InitializeSystem and down again with DeinitializeSystem, so that a set-up process can start the systems in
// a fixed order on objects that already exist. Initialising twice without a deinitialisation in between is not
// guarded against: a system then hears its events twice.

#include "engine/scene/component.h"

namespace Tivra3PrimeCommon {

class GameSystem : public tivra::Component {
public:
    virtual void InitializeSystem() = 0;
    virtual void DeinitializeSystem() = 0;
};

}  // namespace Tivra3PrimeCommon
