/*
 * Plays a reusable burst of pictures flying out from the owner's centre. Play builds the pictures
 * on first use, shows them and restarts the clock; OnUpdate then advances age and has Place work
 * out the whole pose from it, until Stop hides everything. A negative age means idle, and the
 * pictures stay for the next play.
 */
#include "games/match3/ui/hud_burst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeMatch3 {

namespace {

// Each spark's share of the speed range, in a fixed order that looks scattered: the burst is the same every time,
// and draws nothing from the random sources that the board's own effects use.
constexpr float kSpeedShares[] = {0.15f, 0.85f, 0.45f, 1.0f, 0.3f, 0.7f, 0.05f, 0.6f, 0.95f, 0.25f, 0.55f, 0.8f};

}  // namespace

void HudBurst::Make() {
    // Count, sizes, colours, directions and speeds are taken from options only on the first play;
    // later changes to them have no effect, while life, gravity and emitRadius are read at each
    // placement.
    if (!sparks.empty()) {
        return;
    }
    tivra::Ui root(&Owner());
    if (options.ringSize > 0) {
        tivra::Ui r = root.Child("Ring");
        r.At({0.5f, 0.5f}, {0, 0}, {options.ringSize, options.ringSize});
        ring = r.Picture(Tivra3PrimeCommon::ArtLibrary::Ui("fx_glow"), "Picture");
        ring->raycastTarget = false;
        r.Object()->SetActive(false);
    }
    const int n = std::max(1, options.sparks);
    for (int i = 0; i < n; ++i) {
        tivra::Ui s = root.Child("Spark");
        s.At({0.5f, 0.5f}, {0, 0}, {options.sparkSize, options.sparkSize});
        s.Rect().pivot = {0.5f, 0.5f};
        Spark spark;
        spark.image = s.Picture(Tivra3PrimeCommon::ArtLibrary::Ui("fx_glow"), "Picture");
        spark.image->raycastTarget = false;
        const auto& colours = options.colours;
        spark.image->color = colours.empty() ? tivra::Color::White() : colours[size_t(i) % colours.size()];
        // Spread evenly over the arc, each at its own speed.
        const float share = n == 1 ? 0.5f : float(i) / float(options.spread >= 360 ? n : n - 1);
        const float degrees = options.direction - options.spread / 2 + options.spread * share;
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        const float speed = options.speedMin +
                            (options.speedMax - options.speedMin) * kSpeedShares[size_t(i) % std::size(kSpeedShares)];
        spark.direction = {std::cos(radians), std::sin(radians)};
        spark.speed = speed;
        s.Object()->SetActive(false);
        sparks.push_back(spark);
    }
}

void HudBurst::Play() {
    Make();
    age = 0;
    for (Spark& s : sparks) {
        if (tivra::Image* image = s.image.TryGet()) {
            image->Owner().Parent()->SetActive(true);
        }
    }
    if (tivra::Image* r = ring.TryGet()) {
        r->Owner().Parent()->SetActive(true);
    }
    // Posed at once, so a replay doesn't show the positions and faded alpha left by the last one.
    Place(0);
}

void HudBurst::Stop() {
    age = -1;
    for (Spark& s : sparks) {
        if (tivra::Image* image = s.image.TryGet()) {
            image->Owner().Parent()->SetActive(false);
        }
    }
    if (tivra::Image* r = ring.TryGet()) {
        r->Owner().Parent()->SetActive(false);
    }
}

void HudBurst::Place(float t) {
    // The same floor as in OnUpdate; it also keeps the division below from meeting a zero life.
    const float life = std::max(0.05f, options.life);
    const float u = std::clamp(t / life, 0.0f, 1.0f);
    // Out from the element's edge, fast and slowing, fading over the second half, shrinking as it goes.
    const float eased = 1 - (1 - u) * (1 - u);
    const float alpha = u < 0.5f ? 1 : 1 - (u - 0.5f) * 2;
    for (Spark& s : sparks) {
        tivra::Image* image = s.image.TryGet();
        if (!image) {
            continue;
        }
        auto* rect = image->Owner().Parent()->GetComponent<tivra::RectTransform>();
        // Speed is the average over the life: at 170 for 0.6 seconds with radius 20, a spark ends
        // 122 points out, three quarters of the 102 travelled by half-time.
        const float out = options.emitRadius + s.speed * life * eased;
        rect->anchoredPosition = s.direction * out - tivra::Vec2(0, 0.5f * options.gravity * t * t);
        image->Owner().Parent()->SetLocalScale(1.1f - 0.7f * u);
        // Replaces any alpha given in options.colours.
        image->color.a = alpha;
    }
    if (tivra::Image* r = ring.TryGet()) {
        r->Owner().Parent()->SetLocalScale(0.4f + 1.1f * std::sqrt(u));
        r->color.a = 0.8f * (1 - u);
    }
}

void HudBurst::OnUpdate() {
    if (age < 0) {
        return;
    }
    age += tivra::Time::UnscaledDeltaTime();
    if (age >= std::max(0.05f, options.life)) {
        Stop();
        return;
    }
    Place(age);
}

}  // namespace Tivra3PrimeMatch3
