#pragma once
// A long-lived part of the game that takes part in a game only between InitializeSystem and DeinitializeSystem: the
// set-up brings the systems up in a fixed order of steps, and the tear-down takes them down again. Between the two
// they hear the group events they need.

namespace Tivra3PrimeHiddenObject {

class GameSystem {
public:
    virtual ~GameSystem() = default;
    virtual void InitializeSystem() = 0;
    virtual void DeinitializeSystem() = 0;
};

}  // namespace Tivra3PrimeHiddenObject
