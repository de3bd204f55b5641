#pragma once
// Keeps a rectangle inside the device's safe area without ever growing it past its design: whenever the screen or
// the rectangle changes size, or the safe area itself changes (a host may report its insets after the launch), at
// most once a frame, its anchors become the designed ones narrowed to the safe area. On a screen without a notch the
// designed anchors stand.

#include "engine/core/math.h"
#include "engine/gfx/rect.h"
#include "engine/scene/component.h"

namespace Tivra3PrimeAppKit {

class NotchHandler : public tivra::Component {
public:
    tivra::Vec2 m_anchorMax{1, 1};
    tivra::Vec2 m_anchorMin{0, 0};
    bool m_firstRun = true;
    bool m_changedThisFrame = false;

    // Narrows the anchors to the present safe area (the first time, remembering the designed ones).
    void Handle();

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    tivra::Vec2 seenScreen{-1, -1};
    tivra::Vec2 seenRect{-1, -1};
    tivra::RectF seenSafe{-1, -1, -1, -1};
};

}  // namespace Tivra3PrimeAppKit
