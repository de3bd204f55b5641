#include "games/slotsdice/ui/glow_controller.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/ui/graphic.h"

namespace Tivra3PrimeSlotsDice {

void GlowController::OnStart() {
    for (GlowComponent& glow : glowComponents) {
        if (tivra::Graphic* image = glow.glowImage.TryGet()) {
            image->color.a = 0;
        }
    }
}

void GlowController::ActivateGlowEffect(GlowType type, bool activate) {
    if (type == GlowType::None) {
        return;
    }
    current = -1;
    for (size_t i = 0; i < glowComponents.size(); ++i) {
        if (glowComponents[i].glowType == type) {
            current = int(i);
            break;
        }
    }
    if (current < 0) {
        return;
    }
    GlowComponent& glow = glowComponents[size_t(current)];
    glow.activate = activate;
    elapsed = 0;
    tivra::Graphic* image = glow.glowImage.TryGet();
    startAlpha = image ? image->color.a : 0;
    endAlpha = activate ? 1 : 0;
}

void GlowController::UpdateGlowEffect() {
    if (current < 0) {
        return;
    }
    GlowComponent& glow = glowComponents[size_t(current)];
    if (elapsed > glow.glowTransitionTime) {
        // The fade lands exactly on its end, so a glow switched off never lingers faintly.
        if (tivra::Graphic* image = glow.glowImage.TryGet()) {
            image->color.a = endAlpha;
        }
        current = -1;
        return;
    }
    const float t = glow.glowTransitionTime > 0 ? std::clamp(elapsed / glow.glowTransitionTime, 0.0f, 1.0f) : 1;
    if (tivra::Graphic* image = glow.glowImage.TryGet()) {
        image->color.a = startAlpha + (endAlpha - startAlpha) * t;
    }
    elapsed += tivra::Time::DeltaTime();
}

void GlowController::ResetGlowEffect() {
    if (current < 0) {
        return;
    }
    GlowComponent& glow = glowComponents[size_t(current)];
    if (tivra::Graphic* image = glow.glowImage.TryGet()) {
        image->color.a = 0;
    }
    elapsed = glow.glowTransitionTime;
    current = -1;
}

float GlowController::Alpha(GlowType type) const {
    for (const GlowComponent& glow : glowComponents) {
        if (glow.glowType == type) {
            const tivra::Graphic* image = glow.glowImage.TryGet();
            return image ? image->color.a : 0;
        }
    }
    return 0;
}

}  // namespace Tivra3PrimeSlotsDice
