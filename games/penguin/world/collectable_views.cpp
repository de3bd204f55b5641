/*
 * Turns a pick-up's controller state into what is seen on a frame: Update poses the scene objects,
 * Shown says whether there is still something to see. The controller is read and left unchanged.
 * The egg's break is worked out from killIn, so it relies on the 1.5 seconds that Collect puts
 * there.
 */
#include "games/penguin/world/collectable_views.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "games/penguin/world/collectables.h"

namespace Tivra3PrimeGlaciby {

bool CollectableView::Shown(const CollectableControllerBase& c) const {
    return c.active && !c.taken;
}

bool EggCollectableView::Shown(const CollectableControllerBase& c) const {
    // A taken egg shows while it breaks.
    return c.active && (!c.taken || c.killIn > 1.5f - kBreakSeconds);
}

void EggCollectableView::Update(const CollectableControllerBase& c, float now) {
    // The id shifts the phase of the bob, so neighbouring pick-ups don't rise and fall in step.
    root->SetLocalPosition({root->LocalPosition().x, 0.08f * std::sin(now * 3 + float(c.id)), root->LocalPosition().z});
    // A taken egg breaks: it squashes, bursts wide and is gone.
    const float t = c.taken ? std::clamp((1.5f - c.killIn) / kBreakSeconds, 0.0f, 1.0f) : 0.0f;
    const float wide = 1 + 0.6f * t;
    // Halfway through the break t is 0.5, which gives a width of 1.3 and a height of 0.75; the
    // floor of 0.05 keeps the height above zero.
    root->SetLocalScale(tivra::Vec3(wide, std::max(0.05f, 1 - t * t), wide));
}

void PromoTicketCollectableView::Update(const CollectableControllerBase& c, float now) {
    root->SetLocalPosition({root->LocalPosition().x, 0.08f * std::sin(now * 3 + float(c.id)), root->LocalPosition().z});
    if (_meshGO) {
        _meshGO->SetActive(!c.taken);
        _meshGO->SetLocalRotation(tivra::EulerDegrees({0, now * 90, 0}));
    }
}

void NestView::SetGlowVisible(bool visible) {
    if (_glowVFX) {
        _glowVFX->SetActive(visible);
    }
}

bool NestView::Shown(const CollectableControllerBase& c) const {
    return c.active;
}

void NestView::Update(const CollectableControllerBase& c, float) {
    SetGlowVisible(c.glow && !c.taken);
}

}  // namespace Tivra3PrimeGlaciby
