#pragma once
// The switch through which the screens allow or block touches on the board.

#include "engine/scene/component.h"

namespace Tivra3PrimeLexitileJumblex {

class TouchInput : public tivra::Component {
public:
    bool TouchIsEnabled() const { return _touchEnabled; }
    void Enable() { _touchEnabled = true; }
    void Disable() { _touchEnabled = false; }
    // Lets go of whatever a finger holds pressed: the pressed control gets its pointer up and no click.
    void UnpressSelected();

private:
    bool _touchEnabled = false;
};

}  // namespace Tivra3PrimeLexitileJumblex
