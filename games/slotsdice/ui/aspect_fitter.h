#pragma once
// Fits a rectangle to an aspect ratio against a target rectangle. Enveloping the parent, it stretches over its parent
// and grows along one axis until it covers the target at its ratio (a picture that must fill the screen without
// being squashed); enveloping the target, it takes the smallest size at its ratio that covers the target. It refits
// as it is enabled, when the target changes size, when its mode or ratio is set, and a frame after a delayed request;
// the other modes leave the rectangle alone.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class RectTransform;
}

namespace Tivra3PrimeSlotsDice {

class CustomAspectRatioFitter : public tivra::Component {
public:
    enum class AspectMode {
        None = 0,
        WidthControlsHeight = 1,
        HeightControlsWidth = 2,
        FitInParent = 3,
        EnvelopeParent = 4,
        EnvelopeTarget = 5
    };

    tivra::Ref<tivra::RectTransform> m_targetTransform;

    AspectMode aspectMode() const { return m_AspectMode; }
    void aspectMode(AspectMode mode);
    float aspectRatio() const { return m_AspectRatio; }
    void aspectRatio(float ratio);
    // Refits now.
    void SetDirty();
    // Refits on the next frame (after the layouts that size the target have run).
    void SetDirtyDelayed() { m_DelayedSetDirty = true; }

protected:
    void OnEnable() override { SetDirty(); }
    void OnUpdate() override;

private:
    tivra::RectTransform* Rect();

    AspectMode m_AspectMode = AspectMode::None;
    float m_AspectRatio = 1;  // width / height
    tivra::Ref<tivra::RectTransform> m_Rect;
    bool m_DelayedSetDirty = false;
    tivra::Vec2 seenTarget{-1, -1};
};

// Makes the main canvas the fitter's target when it starts, so what it fits covers the whole screen.
class FitToMainCanvas : public tivra::Component {
public:
    tivra::Ref<CustomAspectRatioFitter> m_fitter;  // the one on the same object when unset

protected:
    void OnStart() override;
};

}  // namespace Tivra3PrimeSlotsDice
