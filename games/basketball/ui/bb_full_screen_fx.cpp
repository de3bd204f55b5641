#include "games/basketball/ui/bb_full_screen_fx.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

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
    auto* fx = hud.Object()->AddComponent<FullScreenFX>();
    fx->PowerupFXHolder = tivra::Ref<tivra::SceneObject>(frame.Object());
    fx->img_BGSimple = box;
    return fx;
}

float FullScreenFX::PulseCurve(float v) {
    // Up fast, down slow, never quite out.
    const float t = std::clamp(v, 0.0f, 1.0f);
    const float up = t < 0.25f ? t / 0.25f : 1 - (t - 0.25f) / 0.75f;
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
    const EPowerupType kind = g ? g->playerState.GetActivePowerupType() : EPowerupType::NONE;
    if (kind == EPowerupType::NONE) {
        holder->SetActive(false);
        return;
    }
    const bool wasShown = holder->ActiveSelf();
    const auto& tuning = g->powerups.GetTuning(kind);
    currentFXColor = tuning.fxColor;
    currentFXColor.a = 1;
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
        currentPulseTime = pulseTimeRange.x + (pulseTimeRange.y - pulseTimeRange.x) * f * f;
        pulse += dt / std::max(0.05f, currentPulseTime);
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
            group->alpha = 0.65f + 0.35f * std::sin(edgeClock * 3.2f);
        }
    }
}

}  // namespace Tivra3PrimeBasketball
