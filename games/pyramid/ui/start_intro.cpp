/*
 * Drives the parts of the entrance from one shared clock. Begin resets it, OnUpdate moves it
 * forward or, after Leave, back, and Apply turns it into a pose for each part, so no part stores
 * progress of its own. Length, worked out from the parts on each call, decides when the forward
 * run is over.
 */
#include "games/pyramid/ui/start_intro.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace Tivra3PrimeStonerise {

namespace {

// Eases from 0 to 1 with an overshoot: t = 0.5 already gives about 1.09, then the value settles
// back to 1.
float OutBack(float t) {
    const float c = 1.70158f, u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}

}  // namespace

void StartIntro::AddPart(tivra::Ref<tivra::CanvasGroup> group, Motion motion, float start, float length) {
    // The minimum length keeps Apply from dividing by zero.
    parts.push_back({group, motion, start, std::max(0.01f, length)});
}

float StartIntro::Length() const {
    float end = 0;
    for (const Part& p : parts) {
        end = std::max(end, p.start + p.length);
    }
    return end;
}

void StartIntro::Begin() {
    clock = 0;
    speedMultiplier = 1;
    playing = true;
    if (onPlayIntroSound) {
        onPlayIntroSound();
    }
    Apply();
}

void StartIntro::Leave(std::function<void()> gone) {
    onGone = std::move(gone);
    leaving = true;
    playing = false;
    // After a skip the clock can lie far past the end; without this cut the backward run would
    // first hold still for a long time.
    clock = std::min(clock, Length());
}

void StartIntro::OnUpdate() {
    if (leaving) {
        // Three times real speed: a 1.5 second entrance is gone in half a second.
        clock -= tivra::Time::UnscaledDeltaTime() * 3;
        Apply();
        if (clock <= 0) {
            leaving = false;
            // The flag is cleared and the callback moved out before the call, so the callback may
            // itself call Leave.
            if (auto gone = std::move(onGone)) {
                gone();
            }
        }
        return;
    }
    if (!playing) {
        return;
    }
    // Real time: the entrance is the same whatever the game's time scale.
    clock += tivra::Time::UnscaledDeltaTime() * speedMultiplier;
    Apply();
    if (clock >= Length()) {
        playing = false;
        if (onComplete) {
            onComplete();
        }
    }
}

void StartIntro::Apply() {
    for (const Part& p : parts) {
        tivra::CanvasGroup* group = p.group.TryGet();
        if (!group) {
            continue;
        }
        const float t = std::clamp((clock - p.start) / p.length, 0.0f, 1.0f);
        tivra::SceneObject& o = group->Owner();
        // Fully opaque at t = 0.4, well before the motion ends. Fade replaces this below with a
        // plain linear rise.
        group->alpha = std::min(1.0f, t * 2.5f);
        group->interactable = t >= 1;
        group->blocksRaycasts = t >= 1;
        switch (p.motion) {
            case Motion::Fade:
                group->alpha = t;
                break;
            case Motion::Drop:
                o.SetLocalPosition({0, (1 - OutBack(t)) * 220, 0});
                break;
            case Motion::Swell:
                o.SetLocalScale(0.4f + 0.6f * OutBack(t));
                break;
            case Motion::Rise:
                o.SetLocalPosition({0, -(1 - OutBack(t)) * 60, 0});
                break;
        }
    }
}

}  // namespace Tivra3PrimeStonerise
