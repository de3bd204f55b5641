/*
 * Moves decoration by small per-frame steps. FloatingObjects draws a random path for each object
 * at the start and then bobs it along that path on unscaled time; AnimUI_Rotate turns its owner on
 * scaled time, by a steady spin or a swing along a curve; UpdateShaderTime publishes the unscaled
 * clock to shaders.
 */
#include "games/bingo/ui/scene_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/material.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeLoteria {

void FloatingObjects::OnStart() {
    floats.clear();
    for (const tivra::Ref<tivra::RectTransform>& ref : floatingObjects) {
        Float f;
        if (const tivra::RectTransform* rect = ref.TryGet()) {
            const float r = tivra::UnseededRandom::Range(0.5f, 1.0f);
            // The path is centred on where the object was laid out: at y 100 with `maxDist` 10 and
            // r 0.8, it runs from 96 to 104.
            f.low = rect->anchoredPosition - tivra::Vec2(0, r * maxDist / 2);
            f.high = f.low + tivra::Vec2(0, r * maxDist);
            f.oneWay = maxTime * tivra::UnseededRandom::Range(0.75f, 1.0f);
            // Each starts somewhere into its cycle, so that they never move in step.
            f.time = tivra::UnseededRandom::Range(0.1f, std::max(0.1f, maxTime));
        }
        // A missing object still gets an entry, because Step pairs the two lists by index.
        floats.push_back(f);
    }
    Step(0);
}

void FloatingObjects::OnUpdate() {
    Step(float(tivra::Time::UnscaledDeltaTime()));
}

void FloatingObjects::Step(float unscaledDt) {
    for (size_t i = 0; i < floats.size() && i < floatingObjects.size(); ++i) {
        tivra::RectTransform* rect = floatingObjects[i].TryGet();
        Float& f = floats[i];
        // A one-way time of 0, as when `maxTime` is 0, would divide by zero below, so such an
        // object stays still.
        if (!rect || f.oneWay <= 0) {
            continue;
        }
        f.time = std::fmod(f.time + unscaledDt, 2 * f.oneWay);
        // Climbs from 0 to 1 on the way up and falls back on the way down: with `oneWay` 2, a time
        // of 3 gives 2 - 1.5 = 0.5.
        const float p = f.time < f.oneWay ? f.time / f.oneWay : 2 - f.time / f.oneWay;
        const float eased = p < 0.5f ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p);
        rect->anchoredPosition = f.low + (f.high - f.low) * eased;
    }
}

void AnimUI_Rotate::OnUpdate() {
    Step(float(tivra::Time::DeltaTime()));
}

void AnimUI_Rotate::Step(float dt) {
    if (!Owner().ActiveInHierarchy()) {
        return;
    }
    const tivra::Vec3 euler = glm::eulerAngles(Owner().LocalRotation());
    if (RevolutionTime != 0) {
        // With a turn of 2 seconds, a frame of 0.1 adds 18 degrees, or takes them away when the
        // time is -2.
        lastKnown_zRot += dt / std::abs(RevolutionTime) * 360 * (RevolutionTime < 0 ? -1.0f : 1.0f);
        if (lastKnown_zRot > 360) {
            lastKnown_zRot -= 360;
        } else if (lastKnown_zRot < -360) {
            lastKnown_zRot += 360;
        }
    } else if (PingPongTime != 0) {
        lastKnownPingPongTime += dt / std::abs(PingPongTime);
        if (lastKnownPingPongTime > 1) {
            lastKnownPingPongTime -= std::floor(lastKnownPingPongTime);
        }
        // The curve is held to 0 to 1, so the swing cannot leave its range even if the curve
        // overshoots.
        const float k = std::clamp(PingPongCurve.Evaluate(lastKnownPingPongTime), 0.0f, 1.0f);
        lastKnown_zRot = PingPongRange.x + (PingPongRange.y - PingPongRange.x) * k;
    } else {
        return;
    }
    // Just the z angle is replaced, by the tracked value and not the owner's own; the x and y tilt
    // are kept.
    Owner().SetLocalRotation(tivra::Quat(tivra::Vec3(euler.x, euler.y, glm::radians(lastKnown_zRot))));
}

void UpdateShaderTime::Step() {
    tivra::Material::SetGlobalFloat(kUnscaledTime, float(tivra::Time::UnscaledNow()));
}

}  // namespace Tivra3PrimeLoteria
