#pragma once
// Turns its object clockwise about the viewing axis, one turn every `rotSpeed` seconds, starting again from no turn
// after each.

#include "engine/scene/component.h"

namespace Tivra3PrimeMatch3 {

class RotateZ : public tivra::Component {
public:
    float rotSpeed = 1;  // seconds a turn
    float time = 0;

protected:
    void OnUpdate() override;
};

}  // namespace Tivra3PrimeMatch3
