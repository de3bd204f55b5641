/*
 * Draws a red glow round the screen while a pull is held too far, and holds a second, coloured
 * effect of pulsing backgrounds and scrolling funnels. Build makes the objects, leaves them
 * switched off and subscribes to two state events; each handler stores its state and
 * UpdateVisibility decides from both. While the layer is on, OnLateUpdate drives the glow and
 * keeps the canvas matched to the display. SetupEffect starts the coloured effect, whose pulse and
 * scroll restart themselves and take each new length from times that two further tweens change.
 */
#include "games/golf/ui/full_screen_fx.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/display.h"
#include "engine/gfx/material.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/golf/ui/pull_pad.h"

namespace Tivra3PrimeGolf {

namespace {

tivra::AnimationCurve Line(float v0, float t1, float v1) {
    return tivra::AnimationCurve({{0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void Edges(tivra::Ui glow) {
    // Four glowing edges, deepest at the border and clear towards the middle.
    const tivra::Color deep = tivra::Color::Hex(0xff2a1a, 0.55f), clear = tivra::Color::Hex(0xff2a1a, 0);
    auto edge = [&](const char* name, tivra::Vec2 anchor, tivra::Vec2 size, bool vertical, bool fromTop) {
        tivra::Ui e = glow.Child(name);
        e.At(anchor, {0, 0}, size);
        // With the pivot on the anchor, the strip grows inwards from its border instead of lying
        // half outside the screen.
        e.Rect().pivot = anchor;
        if (vertical) {
            // The anchors now span the full height, so a size of 0 in y means exactly that height.
            // This has to follow At, whose single anchor point it replaces.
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
}

}  // namespace

bool FullScreenFX::Visible(EState state, bool overpulled) {
    // Both conditions are needed because the last execute state is kept: after a release the game
    // state has moved on while the stored one may still be Overpull.
    return state == EState::ExecuteEngaged && overpulled;
}

tivra::Vec3 FullScreenFX::GetUIObjectScale(float aspect, float rectHeight, float referenceHeight) {
    if (aspect >= 0.5625f) {
        return {aspect, 1, 1};
    }
    // On a screen narrower than 9:16 both axes also scale with the height. Aspect 0.5 with a
    // height of 2160 against 1920 gives h = 1.125, so the scale is 0.5625 by 1.125.
    const float h = referenceHeight > 0 ? rectHeight / referenceHeight : 1.0f;
    return {aspect * h, h, 1};
}

float FullScreenFX::PulseAlpha(float phase) {
    // Only the fraction counts, so the caller need not wrap the phase. Half a sine wave takes the
    // alpha from 0.55 up to 1 at 0.5 and back, which leaves no jump where it wraps.
    const float p = phase - std::floor(phase);
    return 0.55f + 0.45f * std::sin(p * 3.14159265f);
}

FullScreenFX* FullScreenFX::Build(tivra::Ui canvas, GWorld& world) {
    tivra::Ui layer = canvas.Child("FullScreenFX");
    layer.Fill();
    auto* fx = layer.Object()->AddComponent<FullScreenFX>();
    fx->world = tivra::Ref(&world);
    tivra::Ui glow = layer.Child("Glow");
    glow.Fill();
    fx->group = tivra::Ref(glow.Object()->AddComponent<tivra::CanvasGroup>());
    // The glow fills the screen while a pull is still under way, so it must not catch touches.
    fx->group->blocksRaycasts = false;
    fx->group->interactable = false;
    Edges(glow);
    // The effect's pieces: a plain and a framed background, and two funnels stretched over the screen.
    tivra::Ui holder = layer.Child("PowerupFXHolder");
    holder.Fill();
    auto* quiet = holder.Object()->AddComponent<tivra::CanvasGroup>();
    quiet->blocksRaycasts = quiet->interactable = false;
    tivra::Ui simple = holder.Child("img_BGSimple");
    simple.Fill();
    fx->img_BGSimple = tivra::Ref<tivra::Graphic>(simple.Box(tivra::BoxLook{.radius = 0}).Get());
    tivra::Ui sliced = holder.Child("img_BGSliced");
    sliced.Fill();
    fx->img_BGSliced = tivra::Ref<tivra::Graphic>(sliced
                                                      .Box(tivra::BoxLook{.top = tivra::Color(1, 1, 1, 0),
                                                                          .bottom = tivra::Color(1, 1, 1, 0),
                                                                          .radius = 36,
                                                                          .borderWidth = 24,
                                                                          .border = tivra::Color::White()})
                                                      .Get());
    tivra::Ui funnels = holder.Child("funnelHolder");
    funnels.Fill();
    fx->funnelHolder = tivra::Ref(funnels.Object());
    // The anchor pair holds the left and right ends as fractions of the width, not an x and a y:
    // {0, 0.2} is the left fifth and {0.8, 1} the right fifth.
    auto funnel = [&](const char* name, tivra::Vec2 anchor) {
        tivra::Ui f = funnels.Child(name);
        f.Rect().anchorMin = {anchor.x, 0};
        f.Rect().anchorMax = {anchor.y, 1};
        f.Rect().sizeDelta = {0, 0};
        auto* image = f.Object()->AddComponent<tivra::Image>();
        image->raycastTarget = false;
        return tivra::Ref(image);
    };
    fx->funnel1 = funnel("funnel1", {0, 0.2f});
    fx->funnel2 = funnel("funnel2", {0.8f, 1});
    // The opacity starts and ends at 0 and peaks at 0.6 halfway, so one pulse follows another
    // without a jump.
    fx->pulseCurve = tivra::AnimationCurve({{0, 0, 0, 0}, {0.5f, 0.6f, 0, 0}, {1, 0, 0, 0}});
    fx->rampCurve = Line(0, 1, 1);
    holder.Object()->SetActive(false);
    fx->powerupFXHolder = tivra::Ref(holder.Object());
    // The layer starts switched off. The handlers subscribed below don't depend on its updates,
    // and it is they that switch it on.
    layer.Object()->SetActive(false);
    tivra::Ref<FullScreenFX> self(fx);
    world.delegates->gameControllerStateChanged.Subscribe([self](EState s) {
        if (FullScreenFX* f = self.TryGet()) {
            f->GameDelegatesOnGameControllerStateChanged(s);
        }
    });
    world.delegates->gameControllerExecuteStateChanged.Subscribe([self](EExecuteState s) {
        if (FullScreenFX* f = self.TryGet()) {
            f->GameDelegatesOnGameControllerExecuteStateChanged(s);
        }
    });
    return fx;
}

bool FullScreenFX::Shown() const {
    return Owner().ActiveSelf();
}

void FullScreenFX::GameDelegatesOnGameControllerStateChanged(EState state) {
    // Each handler keeps its own half of the condition, so the two events may arrive in either
    // order.
    gcState = state;
    UpdateVisibility();
}

void FullScreenFX::GameDelegatesOnGameControllerExecuteStateChanged(EExecuteState state) {
    execState = state;
    UpdateVisibility();
}

void FullScreenFX::UpdateVisibility() {
    Owner().SetActive(Visible(gcState, execState == EExecuteState::Overpull));
}

tivra::Vec3 FullScreenFX::GetUIObjectScale() {
    tivra::Canvas* canvas = matched.TryGet();
    if (!canvas) {
        // The canvas is looked up once and its match value saved before the first override; saving
        // it again on a later call would record the override instead.
        canvas = Owner().GetComponentInParent<tivra::Canvas>();
        if (canvas) {
            matched = tivra::Ref(canvas);
            ownMatch = canvas->matchWidthOrHeight;
        }
    }
    const float w = float(tivra::Display::Width()), h = float(tivra::Display::Height());
    // A display that reports no size is treated as 9:16.
    const float aspect = w > 0 && h > 0 ? w / h : 0.5625f;
    if (canvas) {
        // Besides returning a scale, each call sets the canvas's match for the current aspect.
        canvas->matchWidthOrHeight = CanvasMatch(aspect);
    }
    const auto* rect = Owner().GetComponent<tivra::RectTransform>();
    return GetUIObjectScale(aspect, rect ? rect->Size().y : 0, canvas ? canvas->referenceResolution.y : 0);
}

void FullScreenFX::RestoreCanvas() {
    if (tivra::Canvas* canvas = matched.TryGet()) {
        canvas->matchWidthOrHeight = ownMatch;
    }
    // Forgetting the canvas makes the next GetUIObjectScale look it up and save its match afresh.
    matched = {};
}

void FullScreenFX::SetupEffect(tivra::Color fxColor, float speedUpTime, float timePassedAtStart) {
    currentFXColor = fxColor;
    if (tivra::SceneObject* holder = powerupFXHolder.TryGet()) {
        holder->SetActive(true);
    }
    if (tivra::SceneObject* f = funnelHolder.TryGet()) {
        f->SetLocalScale(GetUIObjectScale());
    }
    // The funnels in the colour halfway to white, a third opaque.
    const tivra::Color light(fxColor.r + (1 - fxColor.r) * 0.5f, fxColor.g + (1 - fxColor.g) * 0.5f,
                             fxColor.b + (1 - fxColor.b) * 0.5f, 0.333f);
    for (const auto& f : {funnel1, funnel2}) {
        if (tivra::Image* image = f.TryGet()) {
            image->color = light;
        }
    }
    // An effect joined part-way starts at the matching speed: 1 s into a 4 s speed-up gives k =
    // 0.25, a quarter of the way from x to y in each range. With no speed-up time it starts at the
    // y values.
    const float k = speedUpTime > 0 ? std::clamp(timePassedAtStart / speedUpTime, 0.0f, 1.0f) : 1.0f;
    currentPulseTime = pulseTimeRange.x + k * (pulseTimeRange.y - pulseTimeRange.x);
    currentScrollTime = scrollTimeRange.x + k * (scrollTimeRange.y - scrollTimeRange.x);
    tivra::Ref<FullScreenFX> self(this);
    pulseSpeedTweenTracker =
        tivra::TweenFromTo<float>(this, currentPulseTime, pulseTimeRange.y, speedUpTime, [self](float v) {
            if (FullScreenFX* f = self.TryGet()) {
                f->currentPulseTime = v;
            }
        });
    pulseSpeedTweenTracker.SetEase(rampCurve);
    scrollSpeedTweenTracker =
        tivra::TweenFromTo<float>(this, currentScrollTime, scrollTimeRange.y, speedUpTime, [self](float v) {
            if (FullScreenFX* f = self.TryGet()) {
                f->currentScrollTime = v;
            }
        });
    scrollSpeedTweenTracker.SetEase(rampCurve);
    // These come last because their first lengths are read from the times set above.
    StartPulse();
    StartScroll();
}

// One pulse of the backgrounds' opacity by the curve, and the next, each as long as the pulse is by then.
void FullScreenFX::StartPulse() {
    tivra::Ref<FullScreenFX> self(this);
    // The floor of 0.02 s keeps a zero time from making pulses with no length that set each other
    // off without pause.
    pulseTweenTracker = tivra::TweenFromTo<float>(this, 0, 1, std::max(currentPulseTime, 0.02f), [self](float v) {
        FullScreenFX* f = self.TryGet();
        if (!f) {
            return;
        }
        // The colour is read on each step, so a new SetupEffect recolours a pulse that is already
        // running.
        const tivra::Color c = ColorAlpha(f->currentFXColor, f->pulseCurve.Evaluate(v));
        for (const auto& g : {f->img_BGSimple, f->img_BGSliced}) {
            if (tivra::Graphic* graphic = g.TryGet()) {
                graphic->color = c;
            }
        }
    });
    pulseTweenTracker.OnComplete([self] {
        if (FullScreenFX* f = self.TryGet()) {
            f->StartPulse();
        }
    });
}

// One pass of the funnels' texture across, and the next, each as long as the scroll is by then.
void FullScreenFX::StartScroll() {
    timeOfScrollStart = float(tivra::Time::Now());
    tivra::Ref<FullScreenFX> self(this);
    scrollTweenTracker = tivra::TweenFromTo<float>(this, 0, 1, std::max(currentScrollTime, 0.02f), [self](float v) {
        FullScreenFX* f = self.TryGet();
        if (!f) {
            return;
        }
        // The offset runs from 0 to 1 and is negated for the material, so v = 0.25 writes -0.25.
        // With a repeating texture, the step back to 0 at the next pass doesn't show.
        f->funnelOffset = tivra::Vec2(std::clamp(v, 0.0f, 1.0f), 0);
        for (const auto& image : {f->funnel1, f->funnel2}) {
            if (tivra::Image* i = image.TryGet(); i && i->material) {
                i->material->SetVector("_Offset", {-f->funnelOffset.x, -f->funnelOffset.y, 0, 0});
            }
        }
    });
    scrollTweenTracker.OnComplete([self] {
        if (FullScreenFX* f = self.TryGet()) {
            f->StartScroll();
        }
    });
}

void FullScreenFX::OnEnable() {
    // Each new overpull begins at the faintest alpha and with the period at pulseTimeRange.x.
    overFor = phase = 0;
}

void FullScreenFX::OnLateUpdate() {
    // Called for its effect on the canvas, and the returned scale is dropped. Running it each
    // frame follows a display that changes size or turns.
    GetUIObjectScale();
    // The glow's pulse quickens the longer the pull is held too far, over a second.
    const float dt = tivra::Time::UnscaledDeltaTime();
    overFor += dt;
    const float k = std::clamp(overFor, 0.0f, 1.0f);
    const float period = pulseTimeRange.x + (pulseTimeRange.y - pulseTimeRange.x) * k;
    // Adding dt over the period, rather than dividing the total time by it, keeps the phase from
    // jumping while the period changes. At a period of 0.5 s, a frame of 0.02 s adds 0.04. The
    // floor of 0.05 s prevents a division by zero.
    phase += dt / std::max(period, 0.05f);
    if (tivra::CanvasGroup* g = group.TryGet()) {
        g->alpha = PulseAlpha(phase);
    }
}

}  // namespace Tivra3PrimeGolf
