#pragma once
// The token of a collected power-up: it flies from its reel to its tray button (an AnimMoveA2B on the same object
// carries it), sizing itself from its own size to the button's icon on the way; when it lands the icon takes its
// face, and a moment later the token goes.

#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/slotsdice/rules/types.h"

namespace tivra {
class Image;
class RectTransform;
}  // namespace tivra

namespace Tivra3PrimeSlotsDice {

class PowerupCollectUI : public tivra::Component {
public:
    tivra::Ref<tivra::Image> m_powerupFace;
    tivra::Ref<tivra::RectTransform> m_targetRect;
    tivra::Vec2 m_startSize{0, 0};
    float m_animTime = 0.8f;
    bool m_animate = false;
    float m_timer = 0;
    float m_cooldownTime = 1;
    // Run once when it lands, with the face it shows; the tray's icon takes it.
    std::function<void(PowerupType)> onArrive;

    void StartAnim(tivra::RectTransform* target, float animTime, PowerupType type);
    void StartAnim(tivra::RectTransform* target, PowerupType type) { StartAnim(target, m_animTime, type); }
    void SetDiceFace(PowerupType type);
    PowerupType Face() const { return face; }
    // One frame of the token by this much time.
    void Advance(float seconds);

protected:
    void OnUpdate() override;

private:
    PowerupType face = PowerupType::None;
    bool arrived = false;
};

// The art of a power-up's icon, by kind; empty for none.
const char* PowerupIconArt(PowerupType type);

}  // namespace Tivra3PrimeSlotsDice
