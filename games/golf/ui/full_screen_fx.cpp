#include "games/golf/ui/full_screen_fx.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/golf/ui/pull_pad.h"

namespace Tivra3PrimeGolf {

bool FullScreenFX::Visible(EState state, bool overpulled) {
    return state == EState::ExecuteEngaged && overpulled;
}

tivra::Vec3 FullScreenFX::GetUIObjectScale(float aspect, float rectHeight, float referenceHeight) {
    if (aspect >= 0.5625f) {
        return {aspect, 1, 1};
    }
    const float h = referenceHeight > 0 ? rectHeight / referenceHeight : 1.0f;
    return {aspect * h, h, 1};
}

float FullScreenFX::PulseAlpha(float phase) {
    const float p = phase - std::floor(phase);
    return 0.55f + 0.45f * std::sin(p * 3.14159265f);
}

FullScreenFX* FullScreenFX::Build(tivra::Ui canvas, GWorld& world) {
    tivra::Ui layer = canvas.Child("FullScreenFX");
    layer.Fill();
    auto* fx = layer.Object()->AddComponent<FullScreenFX>();
    fx->world = tivra::Ref(&world);
    tivra::Ui holder = layer.Child("PowerupFXHolder");
    holder.Fill();
    fx->group = tivra::Ref(holder.Object()->AddComponent<tivra::CanvasGroup>());
    fx->group->blocksRaycasts = false;
    fx->group->interactable = false;
    // Four glowing edges, deepest at the border and clear towards the middle.
    const tivra::Color deep = tivra::Color::Hex(0xff2a1a, 0.55f), clear = tivra::Color::Hex(0xff2a1a, 0);
    auto edge = [&](const char* name, tivra::Vec2 anchor, tivra::Vec2 size, bool vertical, bool fromTop) {
        tivra::Ui e = holder.Child(name);
        e.At(anchor, {0, 0}, size);
        e.Rect().pivot = anchor;
        if (vertical) {
            e.Rect().anchorMin = {anchor.x, 0};
            e.Rect().anchorMax = {anchor.x, 1};
            e.Rect().sizeDelta = {size.x, 0};
        } else {
            e.Rect().anchorMin = {0, anchor.y};
            e.Rect().anchorMax = {1, anchor.y};
            e.Rect().sizeDelta = {0, size.y};
        }
        e.Box(tivra::BoxLook{.top = fromTop ? deep : clear, .bottom = fromTop ? clear : deep, .radius = 0});
    };
    edge("Top", {0.5f, 1}, {0, 150}, false, true);
    edge("Bottom", {0.5f, 0}, {0, 150}, false, false);
    edge("Left", {0, 0.5f}, {60, 0}, true, true);
    edge("Right", {1, 0.5f}, {60, 0}, true, true);
    fx->powerupFXHolder = tivra::Ref(holder.Object());
    holder.Object()->SetActive(false);
    return fx;
}

bool FullScreenFX::Shown() const {
    const tivra::SceneObject* o = powerupFXHolder.TryGet();
    return o && o->ActiveSelf();
}

void FullScreenFX::MatchCanvas() {
    tivra::Canvas* canvas = matched.TryGet();
    if (!canvas) {
        canvas = Owner().GetComponentInParent<tivra::Canvas>();
        if (!canvas) {
            return;
        }
        matched = tivra::Ref(canvas);
        ownMatch = canvas->matchWidthOrHeight;
    }
    const float w = float(tivra::Display::Width()), h = float(tivra::Display::Height());
    if (w > 0 && h > 0) {
        canvas->matchWidthOrHeight = CanvasMatch(w / h);
    }
}

void FullScreenFX::RestoreCanvas() {
    if (tivra::Canvas* canvas = matched.TryGet()) {
        canvas->matchWidthOrHeight = ownMatch;
    }
    matched = {};
}

void FullScreenFX::OnLateUpdate() {
    GWorld* w = world.TryGet();
    const GameController* c = w ? w->controller.get() : nullptr;
    const bool visible = c && Visible(c->State(), c->ExecuteState() == EExecuteState::Overpull);
    tivra::SceneObject* holder = powerupFXHolder.TryGet();
    if (!holder) {
        return;
    }
    if (holder->ActiveSelf() != visible) {
        holder->SetActive(visible);
        overFor = phase = 0;
    }
    if (!visible) {
        RestoreCanvas();
        return;
    }
    MatchCanvas();
    // The pulse quickens the longer the pull is held too far, over a second.
    const float dt = tivra::Time::UnscaledDeltaTime();
    overFor += dt;
    const float k = std::clamp(overFor, 0.0f, 1.0f);
    const float period = pulseTimeRange.x + (pulseTimeRange.y - pulseTimeRange.x) * k;
    phase += dt / std::max(period, 0.05f);
    if (tivra::CanvasGroup* g = group.TryGet()) {
        g->alpha = PulseAlpha(phase);
    }
}

}  // namespace Tivra3PrimeGolf
