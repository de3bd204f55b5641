/*
 * Launch only adds to a count of bursts. OnUpdate counts a timer down on unscaled time, fires at
 * most one burst a frame, then moves, spins and ages the sparks by hand. Sparks made by a burst
 * join the same list and take their first step in that frame. The objects are children of this
 * component's owner and are destroyed when their life runs out or by Clear.
 */
#include "games/common/ui/fireworks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeCommon {

// Leaves sparks and pending bursts at nothing, but keeps the timer and the speed. The reference is
// tried first, as a spark's object may already be gone.
void Fireworks::Clear() {
    pending = 0;
    for (Spark& s : sparks) {
        if (tivra::SceneObject* o = s.object.TryGet()) {
            tivra::Destroy(o);
        }
    }
    sparks.clear();
}

void Fireworks::Launch(int bursts) {
    if (bursts > 0 && playSound && options.volleySound) {
        playSound(options.volleySound);
    }
    // Adds to what is left of an earlier volley, while the speed reset below applies to those
    // older bursts too.
    pending += bursts;
    speed = 1;
    if (options.quickening) {
        timer = 0;
    }
}

void Fireworks::LaunchFast(int bursts) {
    // Must come before the speed is set, because Launch puts it back to 1.
    Launch(bursts);
    speed = 3;
}

float Fireworks::NextWait(int still) const {
    if (!options.quickening) {
        return options.interval;
    }
    // At speed 1, 5 bursts to come give 0.9 * 0.5 + 0.05 = 0.5 s, and 10 or more give the floor of
    // 0.05 s. Speed 3 divides both by three.
    return (std::max(0.0f, 0.9f * (1 - float(still) / 10)) + 0.05f) / speed;
}

void Fireworks::Burst(int still) {
    if (playSound && options.sound) {
        playSound(options.sound);
    }
    tivra::Vec2 centre;
    if (options.quickening) {
        // Offsets about the middle of the area, wider while many are still to come.
        const tivra::Vec2 middle = (options.areaMin + options.areaMax) * 0.5f;
        // With 15 to come the half extents are 1.75 times the area's own, so bursts can land
        // outside it; the last one uses about 0.82.
        const tivra::Vec2 half = (options.areaMax - options.areaMin) * 0.5f * (float(still) / 15 + 0.75f);
        const float x = tivra::UnseededRandom::Range(-half.x, half.x);
        const float y = tivra::UnseededRandom::Range(-half.y, half.y);
        centre = middle + tivra::Vec2(x, y);
    } else {
        const float x = tivra::UnseededRandom::Range(options.areaMin.x, options.areaMax.x);
        const float y = tivra::UnseededRandom::Range(options.areaMin.y, options.areaMax.y);
        centre = {x, y};
    }
    // Drawn once for the whole burst, since it multiplies both the size and the speed of its
    // sparks.
    const float scale =
        options.scaleMax > options.scaleMin ? tivra::UnseededRandom::Range(options.scaleMin, options.scaleMax) : 1;
    const auto sprite =
        options.bundle.empty() ? ArtLibrary::Ui(options.sprite) : ArtLibrary::UiFrom(options.bundle, options.sprite);
    for (int i = 0; i < options.sparks; ++i) {
        tivra::SceneObject* o = Owner().CreateChild("Spark");
        auto* rect = o->AddComponent<tivra::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = centre;
        rect->sizeDelta = options.sparkSize * scale;
        auto* image = o->AddComponent<tivra::Image>();
        image->sprite = sprite;
        if (!options.colours.empty()) {
            image->color = tivra::Color::Hex(options.colours[size_t(i) % options.colours.size()]);
        }
        image->raycastTarget = false;
        // Directions are spread evenly round the circle: 18 sparks lie 20 degrees apart.
        const float a = float(i) / float(options.sparks) * 6.2832f;
        const float speed = tivra::UnseededRandom::Range(options.speedMin, options.speedMax) * scale;
        sparks.push_back({tivra::Ref<tivra::SceneObject>(o),
                          tivra::Vec2(std::cos(a), std::sin(a)) * speed + options.carry, options.life,
                          tivra::UnseededRandom::Range(-400.0f, 400.0f)});
    }
}

void Fireworks::OnUpdate() {
    const float dt = tivra::Time::UnscaledDeltaTime();
    if (pending > 0) {
        timer -= dt;
        if (timer <= 0) {
            // Taken before the decrement, so the burst being fired counts itself: the last of a
            // volley sees 1.
            const int still = pending;
            pending -= 1;
            timer = NextWait(still);
            Burst(still);
        }
    }
    for (Spark& s : sparks) {
        tivra::SceneObject* o = s.object.TryGet();
        if (!o) {
            continue;
        }
        s.life -= dt;
        s.velocity.y -= options.gravity * dt;
        auto* rect = o->GetComponent<tivra::RectTransform>();
        rect->anchoredPosition += s.velocity * dt;
        o->SetLocalRotation(tivra::AngleAxis(s.spin * (options.life - s.life), tivra::Vec3(0, 0, 1)));
        if (s.life <= 0) {
            tivra::Destroy(o);
            // Emptied here and erased after the loop, so the list does not change while it is
            // walked.
            s.object = {};
        }
    }
    std::erase_if(sparks, [](const Spark& s) { return !s.object; });
}

}  // namespace Tivra3PrimeCommon
