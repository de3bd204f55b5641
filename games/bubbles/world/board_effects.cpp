/*
 * Drives the two glow sprites behind the board and the trail of a flying bubble. A bubble change
 * picks target colours and a material, then starts a fade that the per-frame Update carries out
 * and ends; a negative elapsed time means that no fade runs. The glow code keeps a pointer to the
 * config it was initialised with, so that config must outlive its use here. The trail methods look
 * up their renderer on each call and do nothing, or return a plain default, when it is gone.
 */
#include "games/bubbles/world/board_effects.h"

#include <algorithm>

#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/trail_renderer.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeBubblePopper {

namespace {

tivra::Color Rgb(unsigned rgb, float alpha) {
    return tivra::Color(float((rgb >> 16) & 0xff) / 255, float((rgb >> 8) & 0xff) / 255, float(rgb & 0xff) / 255,
                        alpha);
}

}  // namespace

// ---- BoardBackgroundEffects ----

void BoardBackgroundEffects::InitializeSystem(const GridConfigSO& gridConfig, const Bubble* current) {
    config = &gridConfig;
    initialized = true;
    OnCurrentBubbleChanged(current);
}

void BoardBackgroundEffects::DeinitializeSystem() {
    if (!initialized) {
        return;
    }
    OnCurrentBubbleChanged(nullptr);
    initialized = false;
}

void BoardBackgroundEffects::OnCurrentBubbleChanged(const Bubble* bubble) {
    elapsed = -1;
    if (bubble) {
        const BubbleColor* look = config ? config->GetColor(bubble->ColorId) : nullptr;
        const unsigned rgb = look ? look->rgb : 0xffffff;
        backTarget = Rgb(rgb, look ? look->BackgroundGlowWhenActiveBubble.BackgroundGlowAlpha : kBackgroundGlowAlpha);
        frontTarget = Rgb(rgb, look ? look->BackgroundGlowWhenActiveBubble.ForegroundGlowAlpha : kForegroundGlowAlpha);
        const std::string material = look ? look->MaterialOverride : "";
        // With no name or no lookup callback both layers get the default material, so the former
        // bubble's material does not linger.
        tivra::MaterialPtr m = !material.empty() && materialNamed ? materialNamed(material) : defaultMaterial;
        for (auto* layer : {background.TryGet(), foreground.TryGet()}) {
            if (layer) {
                layer->material = m;
            }
        }
    } else {
        backTarget = frontTarget = defaultColor;
    }
    StartFade();
}

void BoardBackgroundEffects::StartFade() {
    elapsed = 0;
    // Without a fade time, Update(0) takes t as 1 and puts the targets on at once.
    if (kFadeTime <= 0) {
        Update(0);
    }
}

void BoardBackgroundEffects::Update(float dt) {
    tivra::SpriteRenderer* back = background.TryGet();
    tivra::SpriteRenderer* front = foreground.TryGet();
    if (elapsed < 0 || !back || !front) {
        return;
    }
    // From where each colour stands each frame, so the fade eases out.
    elapsed += dt;
    // With a fade of 0.1 s and frames of 0.025 s, t runs 0.25, 0.5, 0.75, 1, and the gap left
    // shrinks to 0.75, 0.375, 0.094 and 0 of the first.
    const float t = kFadeTime > 0 ? std::clamp(elapsed / kFadeTime, 0.0f, 1.0f) : 1.0f;
    auto lerp = [t](tivra::Color a, tivra::Color b) {
        return tivra::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
    };
    back->color = t >= 1 ? backTarget : lerp(back->color, backTarget);
    front->color = t >= 1 ? frontTarget : lerp(front->color, frontTarget);
    if (t >= 1) {
        elapsed = -1;
    }
}

// ---- BubbleTrail ----

bool BubbleTrail::IsTrailVisible() const {
    const tivra::TrailRenderer* t = trail.TryGet();
    return t && t->PointCount() > 1;
}

int BubbleTrail::SortingOrder() const {
    const tivra::TrailRenderer* t = trail.TryGet();
    return t ? t->sortingOrder : 0;
}

void BubbleTrail::SetSortingOrder(int order) {
    if (tivra::TrailRenderer* t = trail.TryGet()) {
        t->sortingOrder = order;
    }
}

void BubbleTrail::EnableEmission() {
    if (tivra::TrailRenderer* t = trail.TryGet()) {
        t->emitting = true;
    }
}

void BubbleTrail::SetColor(tivra::Color colour) {
    if (tivra::TrailRenderer* t = trail.TryGet()) {
        t->startColor = colour;
        // The tail keeps the hue and loses only its alpha, so it thins out without a change of
        // tint.
        t->endColor = tivra::Color(colour.r, colour.g, colour.b, 0);
    }
}

void BubbleTrail::AddPosition(glm::vec2 point) {
    tivra::TrailRenderer* t = trail.TryGet();
    if (t && t->emitting) {
        t->AddPosition({point.x, point.y, 0});
    }
}

void BubbleTrail::DisableEmmision(bool clear, bool detach) {
    tivra::TrailRenderer* t = trail.TryGet();
    if (!t) {
        return;
    }
    t->emitting = false;
    // Detaching wins when both flags are set.
    if (detach) {
        t->Detach();
    } else if (clear) {
        t->Clear();
    }
}

}  // namespace Tivra3PrimeBubblePopper
