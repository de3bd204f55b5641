#pragma once
// The getting-ready display: the countdown's number before the first pitch. A game has two, the usual one and the
// daily swing's own, and the play loop shows the one of its mode.

#include "engine/core/object.h"
#include "games/common/appkit/system_base.h"

namespace tivra {
class Label;
}

namespace Tivra3PrimeBaseball {

class GettingReadyUI : public Tivra3PrimeAppKit::SystemBase {
public:
    tivra::Ref<tivra::Label> m_countdownText;

    // The number shown, in decimal.
    void SetCountdownValue(int value);
};

}  // namespace Tivra3PrimeBaseball
