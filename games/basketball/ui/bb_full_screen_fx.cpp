/*
 * Builds a coloured frame with two chevron strips and drives it from the attached game's powerups.
 * Activation and finish events both lead to UpdatePowerupDisplays, which reads the game's state
 * again and shows or hides the frame, and OnUpdate animates it while it shows. The ramp and the
 * chevrons run on scaled time, the border's pulse and the power-ball edge on unscaled time. That
 * edge is handed in from outside and switched separately.
 */
#include "games/basketball/ui/bb_full_screen_fx.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/common/art/art_library.h"
#include "games/common/decor/material_basic_scroll.h"

namespace Tivra3PrimeBasketball {

using tivra::Color;
using tivra::Ui;

FullScreenFX* FullScreenFX::Build(Ui hud) {
    Ui frame = hud.Child("PowerupFrame");
    frame.Rect().Stretch(-4, -4, -4, -4);
    frame.Object()->AddComponent<tivra::CanvasGroup>()->blocksRaycasts = false;
    auto box = frame.Box({.top = Color(0, 0, 0, 0),
                          .bottom = Color(0, 0, 0, 0),
                          .radius = 38,
                          .borderWidth = 18,
                          .border = Color::White()});
    box->raycastTarget = false;
    frame.Object()->SetActive(false);
    // The component sits on the HUD's object, not on the frame it switches off, so hiding the
    // frame does not disable the component that must show it again.
    auto* fx = hud.Object()->AddComponent<FullScreenFX>();
    fx->PowerupFXHolder = tivra::Ref<tivra::SceneObject>(frame.Object());
    fx->img_BGSimple = box;
    // The funnels down both sides inside the edge: chevrons that stream up through their strips.
    Ui funnels = frame.Child("Funnels");
    funnels.Rect().Stretch(18, 18, 18, 18);
    fx->funnelHolder = tivra::Ref(funnels.Object());
    for (int side = 0; side < 2; ++side) {
        Ui strip = funnels.Child(side == 0 ? "Funnel1" : "Funnel2");
        strip.Rect().anchorMin = {float(side), 0};
        strip.Rect().anchorMax = {float(side), 1};
        strip.Rect().pivot = {float(side), 0.5f};
        strip.Rect().sizeDelta = {34, 0};
        strip.Rect().anchoredPosition = {0, 0};
        tivra::Image* image = strip.Add<tivra::Image>().TryGet();
        image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("powerup_funnel");
        image->raycastTarget = false;
        auto* scroll = strip.Object()->AddComponent<Tivra3PrimeCommon::MaterialBasicScroll>();
        scroll->unscaledTime = false;
        scroll->scrollVector = {0, -1 / fx->scrollTimeRange.x};
        (side == 0 ? fx->funnel1 : fx->funnel2) = tivra::Ref(image);
    }
    return fx;
}

float FullScreenFX::PulseCurve(float v) {
    // Up fast, down slow, never quite out.
    const float t = std::clamp(v, 0.0f, 1.0f);
    const float up = t < 0.25f ? t / 0.25f : 1 - (t - 0.25f) / 0.75f;
    // Squaring sharpens the peak: v 0 gives 0.25, v 0.25 gives 0.85, v 0.625 gives 0.4 and v 1 is
    // back at 0.25, so the wrap from 1 to 0 does not show.
    return 0.25f + 0.6f * up * up;
}

void FullScreenFX::Attach(const std::shared_ptr<BBGameController>& created) {
    game = created;
    tivra::Ref<FullScreenFX> self(this);
    created->hub.PowerupActivated.Add(this, [self](EPowerupType) {
        if (FullScreenFX* f = self.TryGet()) {
            f->UpdatePowerupDisplays();
        }
    });
    created->hub.PowerupFinished.Add(this, [self](EPowerupType) {
        if (FullScreenFX* f = self.TryGet()) {
            f->UpdatePowerupDisplays();
        }
    });
    // Brings the frame in line at once; a powerup already running, or a frame left up from an
    // earlier game, would otherwise wait for the next event.
    UpdatePowerupDisplays();
}

bool FullScreenFX::FrameShown() const {
    const tivra::SceneObject* h = PowerupFXHolder.TryGet();
    return h && h->ActiveSelf();
}

void FullScreenFX::UpdatePowerupDisplays() {
    tivra::SceneObject* holder = PowerupFXHolder.TryGet();
    auto g = game.lock();
    if (!holder) {
        return;
    }
    // The game is held weakly, so once it is gone this reads as no powerup and the frame hides;
    // past that check `g` is set.
    const EPowerupType kind = g ? g->playerState.GetActivePowerupType() : EPowerupType::NONE;
    if (kind == EPowerupType::NONE) {
        holder->SetActive(false);
        return;
    }
    const bool wasShown = holder->ActiveSelf();
    const auto& tuning = g->powerups.GetTuning(kind);
    currentFXColor = tuning.fxColor;
    currentFXColor.a = 1;
    // The funnels take the colour half-way to white, a third opaque.
    const Color c = currentFXColor;
    const Color pale(c.r + (1 - c.r) * 0.5f, c.g + (1 - c.g) * 0.5f, c.b + (1 - c.b) * 0.5f, 0.333f);
    for (const auto& funnel : {funnel1, funnel2}) {
        if (tivra::Image* f = funnel.TryGet()) {
            f->color = pale;
        }
    }
    // Sudden death halves the ramp: a Duration of 10 speeds up over 5 seconds. The floor of 0.1
    // keeps OnUpdate's division by rampTime away from zero.
    rampTime = std::max(0.1f, tuning.Duration * (g->config.SuddenDeathMode.Get() ? 0.5f : 1.0f));
    if (!wasShown) {
        elapsed = 0;
        pulse = 0;
    }
    holder->SetActive(true);
}

void FullScreenFX::ActivatePowerballEdge(bool turnOn) {
    if (tivra::SceneObject* edge = PowerballEdgeCanvas.TryGet()) {
        edge->SetActive(turnOn);
    }
    edgeClock = 0;
}

void FullScreenFX::OnUpdate() {
    const float dt = tivra::Time::UnscaledDeltaTime();
    if (FrameShown()) {
        // The period runs from the start's to the end's over the powerup's time.
        elapsed += tivra::Time::DeltaTime();
        const float f = std::clamp(elapsed / rampTime, 0.0f, 1.0f);
        // Squaring f holds the change back: with the default ranges, half-way through gives a
        // pulse of 0.9 - 0.6 * 0.25 = 0.75 seconds and a scroll of 2.4 - 1.6 * 0.25 = 2 seconds.
        currentPulseTime = pulseTimeRange.x + (pulseTimeRange.y - pulseTimeRange.x) * f * f;
        currentScrollTime = scrollTimeRange.x + (scrollTimeRange.y - scrollTimeRange.x) * f * f;
        for (const auto& funnel : {funnel1, funnel2}) {
            tivra::Image* image = funnel.TryGet();
            auto* scroll = image ? image->Owner().GetComponent<Tivra3PrimeCommon::MaterialBasicScroll>() : nullptr;
            if (scroll) {
                scroll->scrollVector = {0, -1 / std::max(0.05f, currentScrollTime)};
            }
        }
        pulse += dt / std::max(0.05f, currentPulseTime);
        // Keeps only the phase, even when one step spans more than a whole pulse: 2.2 becomes 0.2.
        pulse -= std::floor(pulse);
        if (tivra::RoundedBox* box = img_BGSimple.TryGet()) {
            Color c = currentFXColor;
            c.a = PulseCurve(pulse);
            box->look.border = c;
        }
    }
    if (tivra::SceneObject* edge = PowerballEdgeCanvas.TryGet(); edge && edge->ActiveSelf()) {
        edgeClock += dt;
        if (auto* group = edge->GetComponent<tivra::CanvasGroup>()) {
            // Swings between 0.3 and 1 about every two seconds, starting from 0.65 because
            // ActivatePowerballEdge zeroes the clock.
            group->alpha = 0.65f + 0.35f * std::sin(edgeClock * 3.2f);
        }
    }
}

}  // namespace Tivra3PrimeBasketball
