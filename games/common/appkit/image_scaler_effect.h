#pragma once
// A picture that grows in from nothing over its first second each time it shows, then pulses: its size follows
// `m_ScaleCurve` read back and forth between 0 and 1 over the game's time (a two-second period).

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Tivra3PrimeAppKit {

class ImageScalerEffect : public tivra::Component {
public:
    tivra::AnimationCurve m_ScaleCurve = tivra::AnimationCurve::EaseInOut(0, 1, 1, 1.08f);
    tivra::Vec2 m_startSize{0, 0};
    float m_growInTime = 0;

    // One frame at the game time `now`, `dt` seconds after the last.
    void Step(double now, float dt);

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    bool sizeTaken = false;
};

}  // namespace Tivra3PrimeAppKit
