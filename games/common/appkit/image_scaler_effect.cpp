#include "games/common/appkit/image_scaler_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeAppKit {

void ImageScalerEffect::OnEnable() {
    if (auto* rt = Owner().GetComponent<tivra::RectTransform>()) {
        // The designed size, taken once: taken again on a later showing it would be a pulse's size, and every
        // showing would grow the picture further.
        if (!sizeTaken) {
            sizeTaken = true;
            m_startSize = rt->sizeDelta;
        }
        rt->sizeDelta = {0, 0};
    }
    m_growInTime = 0;
}

void ImageScalerEffect::OnUpdate() {
    Step(tivra::Time::Now(), tivra::Time::DeltaTime());
}

void ImageScalerEffect::Step(double now, float dt) {
    auto* rt = Owner().GetComponent<tivra::RectTransform>();
    if (!rt) {
        return;
    }
    if (m_growInTime < 1) {
        m_growInTime += dt;
        rt->sizeDelta = m_startSize * std::clamp(m_growInTime, 0.0f, 1.0f);
        return;
    }
    // Back and forth between 0 and 1: up over one second, down over the next.
    const double phase = std::fmod(std::max(0.0, now), 2.0);
    const float t = float(phase <= 1 ? phase : 2 - phase);
    rt->sizeDelta = m_startSize * m_ScaleCurve.Evaluate(t);
}

}  // namespace Tivra3PrimeAppKit
