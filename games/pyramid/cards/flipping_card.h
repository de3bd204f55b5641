#pragma once
// Turns a stone over: it squeezes to its edge, shows its other side at the halfway point and opens again. The
// component is enabled exactly while the stone turns; a stone that is asked to turn back meanwhile turns again.

#include "engine/scene/component.h"

namespace Tivra3PrimeStonerise {

class FlippingCard : public tivra::Component {
public:
    // Seconds to the edge; as many again to open.
    float halfTime = 0.1f;

    // Starts a turn towards the given side, unless one is under way (it ends on the latest side asked for).
    void Begin(bool endsFaceDown);
    bool ShownFaceDown() const { return shownFaceDown; }
    // The stone's width as a share of its own: 1 at rest, 0 on its edge.
    float Squeeze() const { return squeeze; }
    bool Flipping() const { return Enabled(); }

protected:
    void OnLateUpdate() override;

private:
    bool shownFaceDown = true;
    bool targetFaceDown = true;
    float clock = 0;
    float squeeze = 1;
};

}  // namespace Tivra3PrimeStonerise
