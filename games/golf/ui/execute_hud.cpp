#include "games/golf/ui/execute_hud.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/graphic.h"
#include "games/golf/ui/pull_pad.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

namespace {
float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

void Tint(const tivra::Ref<tivra::Graphic>& g, tivra::Color c) {
    if (tivra::Graphic* graphic = g.TryGet()) {
        graphic->color = c;
    }
}
}  // namespace

ExecuteHUD::Placement ExecuteHUD::PlaceNeedle(const EllipseSegment& inner, const EllipseSegment& outer, float n) {
    const float r = (n - 1) / (-1 - 1.0f);
    const tivra::Vec3 in = inner.GetRelativePoint(r), out = outer.GetRelativePoint(r);
    const float degrees = std::atan2(out.y - in.y, out.x - in.x) * 57.29578f - 90;
    return {(in + out) * 0.5f, degrees, glm::length(out - in)};
}

float ExecuteHUD::PerfectGlowAlpha(float n) {
    if (!(std::abs(n) < 0.5f)) {
        return -1;
    }
    const float d = 1 - std::abs(2 * n);
    return std::min(1.2f * d * d, 1.0f);
}

float ExecuteHUD::ErrorAlpha(float n) {
    return Clamp01((std::abs(n) - 0.5f) * 2);
}

ExecuteHUD::PowerLook ExecuteHUD::PowerReadout(float power, float min0, float max0) const {
    if (!std::isfinite(power)) {
        power = min0;
    }
    if (power >= 0.999f && power <= 1.001f) {
        return {"100%", clr_Perfect};
    }
    if (power < 0.999f) {
        const float t = Clamp01((power - min0) / (0.999f - min0));
        return {std::to_string(int(std::floor(power * 100))) + "%",
                tivra::Lerp(clr_PowerUnder[0], clr_PowerUnder[1], t)};
    }
    const float t = max0 > 1.001f ? Clamp01((power - 1.001f) / (max0 - 1.001f)) : 1.0f;
    return {std::to_string(int(std::ceil(power * 100))) + "%", tivra::Lerp(clr_PowerOver[0], clr_PowerOver[1], t)};
}

void ExecuteHUD::SetNeedlePosition(float n) {
    if (!std::isfinite(n)) {
        n = 0;
    }
    needlePosition = n;
    if (tivra::RectTransform* w = Wagger.TryGet()) {
        const Placement p = PlaceNeedle(InnerEllipse, OuterEllipse, n);
        w->anchoredPosition = {p.position.x, p.position.y};
        w->Owner().SetLocalRotation(tivra::AngleAxis(p.degrees, {0, 0, 1}));
        const float height = std::max(w->sizeDelta.y, 1.0f);
        w->Owner().SetLocalScale(tivra::Vec3(1, p.length / height, 1));
    }
    if (tivra::Graphic* glow = PerfectIndicator.TryGet()) {
        const float a = PerfectGlowAlpha(n);
        glow->Owner().SetActive(a >= 0);
        glow->color = tivra::Color(0.75f, 1, 0, std::max(a, 0.0f));
    }
    SetError(n < 0, ErrorAlpha(n));
}

void ExecuteHUD::SetError(bool leftOrRight, float amt) {
    Tint(img_ErrorL, tivra::Color(1, 1, 1, leftOrRight ? amt : 0));
    Tint(img_ErrorR, tivra::Color(1, 1, 1, leftOrRight ? 0 : amt));
}

void ExecuteHUD::PulsePerfectIndicator() {
    perfectTimeAccum = 0;
}

void ExecuteHUD::ShowPower(float power, ExecuteState state) {
    float min0 = 0, max0 = 1;
    if (GWorld* w = world.TryGet(); w && w->controller) {
        const auto& keys = w->controller->Tunings().flow.executePullToPowerCurve.Keys();
        if (!keys.empty()) {
            min0 = keys.front().value;
            max0 = keys.back().value;
        }
    }
    if (state == ExecuteState::Idle || state == ExecuteState::ShortPull) {
        power = min0;
    }
    const PowerLook look = PowerReadout(power, min0, max0);
    if (tivra::Label* text = PowerText.TryGet()) {
        text->SetText(look.text);
        text->color = look.color;
    }
    Tint(img_PowerFullColorize, look.color);
    if (tivra::SceneObject* top = TopElements.TryGet()) {
        top->SetActive(state == ExecuteState::ValidPull || state == ExecuteState::Overpull);
    }
}

void ExecuteHUD::OnStart() {
    OuterEllipse.Recalculate();
    InnerEllipse.Recalculate();
    SetNeedlePosition(0);
}

void ExecuteHUD::OnUpdate() {
    const PullPad* p = pad.TryGet();
    if (!p) {
        return;
    }
    const bool held = p->Held() && !p->puttMode;
    ExecuteState state = ExecuteState::Idle;
    if (held) {
        state = p->Overpulled()         ? ExecuteState::Overpull
                : p->Pull() < shortPull ? ExecuteState::ShortPull
                                        : ExecuteState::ValidPull;
    }
    const float n = held ? p->Needle() : 0.0f;
    SetNeedlePosition(n);
    // The perfect arrows pulse as the needle of a valid pull swings into the perfect zone.
    const bool inZone = state == ExecuteState::ValidPull && std::abs(n) < 0.1f;
    if (inZone && !wasInZone) {
        PulsePerfectIndicator();
    }
    wasInZone = inZone;
    float power = 0;
    if (GWorld* w = world.TryGet(); w && w->controller) {
        power = w->controller->Tunings().flow.executePullToPowerCurve.Evaluate(p->Pull());
    }
    ShowPower(power, state);

    const bool pulsing = perfectTimeAccum < 1;
    for (const auto* arrow : {&PerfectL, &PerfectR}) {
        if (tivra::Graphic* g = arrow->TryGet()) {
            g->Owner().SetActive(pulsing);
            tivra::Color c = clr_PerfectArrow;
            c.a = std::max(1 - 2 * perfectTimeAccum, 0.0f);
            g->color = c;
        }
    }
    if (pulsing) {
        perfectTimeAccum = std::min(perfectTimeAccum + tivra::Time::DeltaTime(), 1.0f);
    }
}

}  // namespace Tivra3PrimeGolf
