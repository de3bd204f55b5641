/*
 * Fades one glow image at a time towards fully visible or fully clear. ActivateGlowEffect picks
 * the entry and records the two end colours; UpdateGlowEffect then moves the image between them a
 * frame at a time and lets the entry go when the time is up. The index of the running entry is
 * what they share: while it is -1, updating and resetting do nothing.
 */
#include "games/slotsdice/ui/glow_controller.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/ui/graphic.h"

namespace Tivra3PrimeSlotsDice {

void GlowController::OnStart() {
    for (GlowComponent& glow : m_glowComponents) {
        if (tivra::Graphic* image = glow.m_glowImage.TryGet()) {
            image->color.a = 0;
        }
    }
}

void GlowController::ActivateGlowEffect(GlowType type, bool activate) {
    if (type == GlowType::None) {
        return;
    }
    // Cleared before the search, so a type with no entry also stops the running fade.
    m_currentGlowComponent = -1;
    for (size_t i = 0; i < m_glowComponents.size(); ++i) {
        if (m_glowComponents[i].m_glowType == type) {
            m_currentGlowComponent = int(i);
            break;
        }
    }
    if (m_currentGlowComponent < 0) {
        return;
    }
    GlowComponent& glow = m_glowComponents[size_t(m_currentGlowComponent)];
    glow.m_activate = activate;
    m_elaspedTime = 0;
    tivra::Graphic* image = glow.m_glowImage.TryGet();
    // Starting from the present colour avoids a jump: a glow switched off at alpha 0.4 fades from
    // 0.4 to 0.
    m_startColour = image ? image->color : tivra::Color(1, 1, 1, 0);
    m_endColour = m_startColour.WithAlpha(activate ? 1.0f : 0.0f);
}

void GlowController::UpdateGlowEffect() {
    if (m_currentGlowComponent < 0) {
        return;
    }
    GlowComponent& glow = m_glowComponents[size_t(m_currentGlowComponent)];
    if (m_elaspedTime > glow.m_glowTransitionTime) {
        // The fade lands exactly on its end, so a glow switched off never lingers faintly.
        if (tivra::Graphic* image = glow.m_glowImage.TryGet()) {
            image->color = m_endColour;
        }
        m_currentGlowComponent = -1;
        return;
    }
    const float t =
        glow.m_glowTransitionTime > 0 ? std::clamp(m_elaspedTime / glow.m_glowTransitionTime, 0.0f, 1.0f) : 1;
    if (tivra::Graphic* image = glow.m_glowImage.TryGet()) {
        image->color = m_startColour + (m_endColour - m_startColour) * t;
    }
    // Time is added after drawing, so the first step draws the start colour. With a transition
    // time of 0 that first step already draws the end colour, and the next one that finds time
    // elapsed closes the fade.
    m_elaspedTime += tivra::Time::DeltaTime();
}

void GlowController::ResetGlowEffect() {
    if (m_currentGlowComponent < 0) {
        return;
    }
    GlowComponent& glow = m_glowComponents[size_t(m_currentGlowComponent)];
    // The hue of the fade is kept and only its alpha cleared.
    if (tivra::Graphic* image = glow.m_glowImage.TryGet()) {
        image->color = m_endColour.WithAlpha(0);
    }
    m_elaspedTime = glow.m_glowTransitionTime;
    m_currentGlowComponent = -1;
}

float GlowController::Alpha(GlowType type) const {
    for (const GlowComponent& glow : m_glowComponents) {
        if (glow.m_glowType == type) {
            const tivra::Graphic* image = glow.m_glowImage.TryGet();
            return image ? image->color.a : 0;
        }
    }
    return 0;
}

}  // namespace Tivra3PrimeSlotsDice
