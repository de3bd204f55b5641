/*
 * Runs the resizing, landing and removal of one token. StartAnim records the starting size and
 * resets the timers, and until it is called Advance does nothing. Each frame Advance then brings
 * the size closer to the target's; at full time it reports the landing, counts down the cooldown
 * and destroys its own object.
 */
#include "games/slotsdice/ui/powerup_collect_ui.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeSlotsDice {

const char* PowerupIconArt(PowerupType type) {
    switch (type) {
        case PowerupType::Extra:
            return "powerup_extra";
        case PowerupType::Tip:
            return "powerup_tip";
        case PowerupType::Eraser:
            return "powerup_eraser";
        case PowerupType::Wild:
            return "powerup_wild";
        default:
            return "";
    }
}

void PowerupCollectUI::StartAnim(tivra::RectTransform* target, float animTime, PowerupType type) {
    if (auto* rect = Owner().GetComponent<tivra::RectTransform>()) {
        m_startSize = rect->sizeDelta;
    }
    m_targetRect = tivra::Ref(target);
    m_animTime = animTime;
    m_timer = 0;
    m_animate = true;
    m_cooldownTime = 1;
    arrived = false;
    SetDiceFace(type);
}

void PowerupCollectUI::SetDiceFace(PowerupType type) {
    // None leaves the earlier face and picture in place, and onArrive then reports that earlier
    // face.
    if (type == PowerupType::None) {
        return;
    }
    face = type;
    if (tivra::Image* image = m_powerupFace.TryGet()) {
        image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(PowerupIconArt(type));
    }
}

void PowerupCollectUI::OnUpdate() {
    Advance(tivra::Time::DeltaTime());
}

void PowerupCollectUI::Advance(float seconds) {
    if (!m_animate) {
        return;
    }
    m_timer = std::min(m_timer + seconds, m_animTime);
    const float t = m_animTime > 0 ? tivra::Clamp01(m_timer / m_animTime) : 1;
    auto* rect = Owner().GetComponent<tivra::RectTransform>();
    // The target's size is read afresh each frame, so a layout that settles during the flight is
    // followed.
    if (tivra::RectTransform* target = m_targetRect.TryGet(); rect && target) {
        // A target not laid out yet stands at the size it asks for.
        const tivra::Vec2 end = target->laidOut ? target->Size() : target->sizeDelta;
        rect->sizeDelta = m_startSize + (end - m_startSize) * t;
    }
    if (t < 1) {
        return;
    }
    // This point is reached on every frame of the cooldown, so the flag keeps the callback to one
    // run.
    if (!arrived) {
        arrived = true;
        if (onArrive) {
            onArrive(face);
        }
    }
    m_cooldownTime -= seconds;
    if (m_cooldownTime <= 0) {
        m_animate = false;
        tivra::Destroy(&Owner());
    }
}

}  // namespace Tivra3PrimeSlotsDice
