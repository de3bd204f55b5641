#pragma once
// A lightning strike's bolt through the bubbles it struck: it flickers to a new jag every tenth of a second and
// fades over its time, then goes.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tivra {
class LineRenderer;
}  // namespace tivra

namespace Tivra3PrimeBubblePopper {

class LightningLineEffect {
public:
    tivra::Ref<tivra::LineRenderer> lightningLine;
    float effectTime = 1;
    // The bolt's strength over its time (0 to 1): bright at once, then easing out.
    std::function<float(float)> alphaCurve = [](float t) { return (1 - t) * (1 - t); };
    float offsetChangeTime = 0.1f;

    // The bubbles it runs through, in the order struck.
    void SetPoints(const std::vector<glm::vec2>& bubbles);
    void StartEffect();
    // Each frame once started; false once it is over and its object gone.
    bool Update(float dt);
    bool EffectStarted() const { return effectStarted; }
    int OffsetChangeNumber() const { return offsetChangeNumber; }

private:
    void Jag();
    std::vector<glm::vec2> points;
    int offsetChangeNumber = -1;
    bool effectStarted = false;
    float elapsedTime = 0;
};

}  // namespace Tivra3PrimeBubblePopper
