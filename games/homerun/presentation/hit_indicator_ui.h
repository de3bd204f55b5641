#pragma once
// A lamp on the display that says whether a tap now would meet the ball: lit in its good colour while the pitch is
// inside the hit window, in its bad colour while a pitch is on its way but out of reach, and dark between pitches.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "games/common/appkit/system_base.h"

namespace tivra {
class RoundedBox;
}

namespace Tivra3PrimeBaseball {

class HitIndicatorUI : public Tivra3PrimeAppKit::SystemBase {
public:
    enum class State { Good = 0, Bad = 1, Off = 2 };

    tivra::Ref<tivra::RoundedBox> m_indicator;
    tivra::Color m_goodColor = tivra::Color::Hex(0x5cff8a);
    tivra::Color m_badColor = tivra::Color::Hex(0xff5a5a);

    // Off hides the lamp; Bad and Good show it in their colour.
    void SetIndicatorState(State state);
    State Shown() const { return shown; }

private:
    State shown = State::Off;
};

}  // namespace Tivra3PrimeBaseball
