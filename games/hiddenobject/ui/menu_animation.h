#pragma once
// Pictures that drift across a screen for ever: each starts a little after the one before, moves from `startY` to
// `endY`, turns and fades on the way, and starts again. The start screen's bubbles and bits of wreck use it, and so
// do the dive's bubbles, which start again each time the dive shows. Turns and speeds come from the engine's
// unseeded generator: they are looks, and no score reads them.

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Image;
}

namespace Tivra3PrimeHiddenObject {

class MainMenuAnimation : public tivra::Component {
public:
    std::vector<tivra::Ref<tivra::Image>> elements;
    float startY = -700, endY = 1500;  // local heights
    float minMoveTime = 5, maxMoveTime = 7;
    float stagger = 0.4f;
    int turnRange = 270;  // degrees either way
    // A picture's opacity along its way (0 at the start, 1 at the end): in quickly, out slowly towards the end.
    std::function<float(float phase)> fadeCurve = [](float phase) {
        return std::min(1.0f, phase * 8) * (1 - phase * phase);
    };

    // How many have set off since it was shown.
    int Moving() const;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    struct Drift {
        float delay = 0, moveTime = 6, endRot = 0, x = 0;
    };
    std::vector<Drift> drifts;
    float elapsed = 0;
};

}  // namespace Tivra3PrimeHiddenObject
