/*
 * Draws two animated light effects, both on unscaled time so that they keep moving when game time
 * is slowed or stopped. The bulb string lays itself out to fit its rectangle, then recolours every
 * bulb each frame from a shared phase, the mode or tint, a fade-out level and a passing flash. The
 * search light sweeps two beams until it is given a target, closes both on that point, holds,
 * fades and switches its object off. Begin must come before a target is set, since it clears the
 * target and wakes the object.
 */
#include "games/bingo/ui/hud_lights.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Vec2;

namespace {

constexpr float kTau = 6.2831853f;

// Most of the change comes early: at t = 0.5 the result is already about 0.97.
float EaseOutQuint(float t) {
    const float u = 1 - std::clamp(t, 0.0f, 1.0f);
    return 1 - u * u * u * u * u;
}

Color Scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace

// ---- bulbs

void BulbLights::SetLightMode(int modeIndex) {
    // The clamp keeps the mode a valid index into the six speeds.
    mode = std::clamp(modeIndex, 0, 5);
}

void BulbLights::Flash(Color color, float seconds) {
    flashColor = color;
    // The floor keeps BulbColor's division by flashTotal away from zero.
    flashTotal = std::max(seconds, 0.01f);
    flashLeft = flashTotal;
}

// The light modes' speeds; a freeze holds them still.
float BulbLights::Speed() const {
    // This stops the phase, so the pattern holds its colours; a flash or a fade-out still runs,
    // because they use the frame time directly.
    if (frozen) {
        return 0;
    }
    static constexpr float kSpeeds[6] = {1, 1, 1, 2, 2, 4};
    return kSpeeds[mode];
}

void BulbLights::Lay(Vec2 size) {
    // Recorded before the early return below, so a rectangle too small for bulbs is not laid out
    // again every frame.
    laidFor = size;
    // Clears every child of the owner, so nothing but bulbs should be parented here. Going
    // backwards keeps the remaining indices valid if a child leaves the list at once.
    for (size_t i = Owner().ChildCount(); i-- > 0;) {
        tivra::Destroy(Owner().Child(i));
    }
    bulbs.clear();
    std::vector<Vec2> at;
    const float w = size.x / 2 - inset;
    const float h = size.y / 2 - inset;
    if (w <= 0 || h <= 0) {
        return;
    }
    if (shape == Shape::Row) {
        // Clear of the rounded corners at both ends.
        const float span = std::max(0.0f, w - 16);
        // A span of 100 with spacing 20 gives 11 bulbs from -100 to 100. At least two are laid, as
        // the positions divide by n - 1.
        const int n = std::max(2, int(2 * span / spacing) + 1);
        for (int i = 0; i < n; ++i) {
            at.push_back({-span + 2 * span * float(i) / float(n - 1), -h});
        }
    } else {
        // Round the edge from the bottom left corner, anticlockwise, evenly spaced.
        const float perimeter = 4 * (w + h);
        const int n = std::max(4, int(perimeter / spacing));
        for (int i = 0; i < n; ++i) {
            // The distance along the edge is used up side by side: each failed test below takes
            // that side's length off d. With w = 100, h = 50 and 30 bulbs, bulb 10 has d = 200,
            // which leaves 0 on the right side and lands on the bottom right corner. Dividing by
            // n, not n - 1, keeps the last bulb off the first.
            float d = perimeter * float(i) / float(n);
            if (d < 2 * w) {
                at.push_back({-w + d, -h});
            } else if ((d -= 2 * w) < 2 * h) {
                at.push_back({w, -h + d});
            } else if ((d -= 2 * h) < 2 * w) {
                at.push_back({w - d, h});
            } else {
                at.push_back({-w, h - (d - 2 * w)});
            }
        }
    }
    for (size_t i = 0; i < at.size(); ++i) {
        tivra::SceneObject* bulb = Owner().CreateChild("Bulb");
        auto* rect = bulb->AddComponent<tivra::RectTransform>();
        rect->Place({0.5f, 0.5f}, at[i], {bulbSize, bulbSize});
        auto* box = bulb->AddComponent<tivra::RoundedBox>();
        box->raycastTarget = false;
        box->look = {.top = warm, .bottom = warm, .radius = bulbSize / 2, .gloss = 0.35f};
        bulbs.emplace_back(box);
    }
}

Color BulbLights::BulbColor(size_t index) const {
    const float i = float(index);
    Color c = warm;
    float glow = 1;
    // A tint overrides the mode's pattern, but still pulses at the mode's speed, between 0.4 and 1
    // of its brightness.
    if (tinted) {
        c = tint;
        glow = 0.7f + 0.3f * std::sin(phase * kTau * 1.5f);
    } else if (mode == 0) {
        glow = 0.3f;
    } else if (mode == 1) {
        // A slow twinkle running along the string.
        glow = 0.72f + 0.28f * std::sin(phase * kTau * 0.5f + i * 0.9f);
    } else if (mode <= 3) {
        // The bonus chance: every other bulb trades warm for pink, back and forth.
        const bool swap = (int(std::floor(phase * 2)) + int(index)) % 2 == 0;
        // The swap comes every half unit of phase: each half second in mode 2, and each quarter
        // second in mode 3, which runs at double speed.
        c = swap ? bonus : warm;
    } else {
        // A streak: a chase of coloured bulbs round the string.
        const int step = int(std::floor(phase * 6));
        // One bulb in three is lit. Step 0 lights bulbs 0, 3 and 6, step 1 lights 2, 5 and 8, so
        // the chase runs towards the lower indices.
        const bool lit = (int(index) + step) % 3 == 0;
        const float hue = std::fmod(i / 7.0f + phase * 0.2f, 1.0f);
        // Three sines a third of a turn apart give the channels, each between 0.2 and 1, so no
        // bulb goes black.
        c = {0.6f + 0.4f * std::sin(kTau * hue), 0.6f + 0.4f * std::sin(kTau * (hue + 0.33f)),
             0.6f + 0.4f * std::sin(kTau * (hue + 0.66f)), 1};
        glow = lit ? 1.0f : 0.35f;
    }
    c = Scaled(c, glow * dim);
    if (flashLeft > 0) {
        // Blended after the dimming, so a flash starts at its full colour even on a dark string.
        // Halfway through, only about 3 percent of it is left.
        c = tivra::Lerp(flashColor, c, EaseOutQuint(1 - flashLeft / flashTotal));
    }
    return c;
}

void BulbLights::OnUpdate() {
    const float dt = tivra::Time::UnscaledDeltaTime();
    if (auto* rect = Owner().GetComponent<tivra::RectTransform>()) {
        const Vec2 size = rect->Size();
        if (size.x != laidFor.x || size.y != laidFor.y) {
            Lay(size);
        }
    }
    phase += dt * Speed();
    flashLeft = std::max(0.0f, flashLeft - dt);
    if (fadingOut) {
        // Full brightness is gone in half a second.
        dim = std::max(0.0f, dim - dt * 2);
    }
    for (size_t i = 0; i < bulbs.size(); ++i) {
        if (tivra::RoundedBox* box = bulbs[i].TryGet()) {
            const Color c = BulbColor(i);
            box->look.top = c;
            box->look.bottom = Scaled(c, 0.8f);
        }
    }
}

// ---- search light

void SearchLight::OnCreate() {
    // The beam and spot at the same index belong together: 0 is the left pair, 1 the right.
    for (int k = 0; k < 2; ++k) {
        tivra::SceneObject* beam = Owner().CreateChild(k == 0 ? "Light1" : "Light2");
        beam->AddComponent<tivra::RectTransform>()->Stretch(0, 0, 0, 0);
        auto* line = beam->AddComponent<tivra::UiLine>();
        line->width = 54;
        beams[k] = tivra::Ref(line);
        tivra::SceneObject* spot = Owner().CreateChild(k == 0 ? "Spot1" : "Spot2");
        spot->AddComponent<tivra::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {96, 96});
        auto* box = spot->AddComponent<tivra::RoundedBox>();
        box->raycastTarget = false;
        box->look = {.top = Color(1, 0.97f, 0.75f, 0.25f), .bottom = Color(1, 0.97f, 0.75f, 0.25f), .radius = 48};
        spots[k] = tivra::Ref(box);
    }
}

void SearchLight::Begin() {
    hasTarget = false;
    leaving = false;
    readyClear = false;
    // With no aim, the old target has no pull on the beams. The alpha is left as it stands, so the
    // light fades in from there.
    aimAtNewTarget = 0;
    holdLeft = 0;
    Owner().SetActive(true);
}

void SearchLight::SetNewTarget(Vec2 target) {
    newTarget = target;
    hasTarget = true;
    readyClear = true;
    leaving = false;
    // The hold starts to run down once the beams have arrived.
    holdLeft = 0.9f;
}

bool SearchLight::Searching() const {
    return Owner().ActiveSelf() && !leaving && !hasTarget;
}

void SearchLight::Despawn() {
    // A light with a target leaves by itself after its hold, so the pick is still shown in full.
    if (hasTarget) {
        return;
    }
    readyClear = true;
    leaving = true;
}

void SearchLight::AE_ClearSelf() {
    leaving = false;
    // Both ways of leaving set readyClear first; without it the object stays active and would fade
    // in again.
    if (readyClear) {
        Owner().SetActive(false);
    }
}

void SearchLight::OnUpdate() {
    const float dt = tivra::Time::UnscaledDeltaTime();
    clock += dt;
    auto* rect = Owner().GetComponent<tivra::RectTransform>();
    const Vec2 half = rect ? rect->Size() / 2.0f : Vec2{200, 300};
    if (hasTarget) {
        aimAtNewTarget = std::min(1.0f, aimAtNewTarget + dt * 3);
        // The order of the tests matters: holdLeft is reduced only when the aim is complete. A
        // pick therefore takes about a third of a second to close and 0.9 to hold before it fades.
        if (aimAtNewTarget >= 1 && (holdLeft -= dt) <= 0) {
            leaving = true;
            // The aim stays at 1, so the beams rest on the target while they fade.
            hasTarget = false;
        }
    }
    alpha = leaving ? std::max(0.0f, alpha - dt * 3) : std::min(1.0f, alpha + dt * 4);
    if (leaving && alpha <= 0) {
        AE_ClearSelf();
        return;
    }
    for (int k = 0; k < 2; ++k) {
        tivra::UiLine* beam = beams[k].TryGet();
        tivra::RoundedBox* spot = spots[k].TryGet();
        if (!beam || !spot) {
            continue;
        }
        // Each beam rises from a bottom corner; while searching it sweeps its own half of the boards.
        const float side = k == 0 ? -1.0f : 1.0f;
        const Vec2 origin{side * half.x * 0.9f, -half.y - 40};
        // Different rates and offsets keep the beams from moving in step. With half.x at 200 the
        // right beam's end swings 100 either side of 70, from -30 to 170.
        const Vec2 base{side * half.x * 0.35f + std::sin(clock * (1.1f + 0.3f * float(k)) + float(k)) * half.x * 0.5f,
                        std::sin(clock * (0.8f + 0.2f * float(k)) + 2.0f * float(k)) * half.y * 0.6f};
        // An aim of 0 leaves the sweep alone, 1 puts both ends exactly on the target, and values
        // between draw them in while they still sway.
        const Vec2 end = base + (newTarget - base) * aimAtNewTarget;
        beam->points = {origin, end};
        beam->color = Color(1, 0.97f, 0.75f, 0.04f * alpha);
        beam->endColor = Color(1, 0.97f, 0.75f, 0.32f * alpha);
        spot->Owner().GetComponent<tivra::RectTransform>()->anchoredPosition = end;
        spot->look.top = spot->look.bottom = Color(1, 0.97f, 0.75f, 0.28f * alpha);
    }
}

}  // namespace Tivra3PrimeLoteria
