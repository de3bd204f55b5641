/*
 * Plays a fixed demo from a single clock. OnUpdate moves the time on, sounds the beats it has just
 * crossed and hands the time to Pose, which works out every piece from that time alone. Pose keeps
 * no state between calls, so the loop can wrap, restart or hold at any moment.
 */
#include "games/bubbles/ui/menu_bubble_field.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeBubblePopper {

namespace {

// The demo's beats, in seconds into the loop.
constexpr float kShot = 0.0f, kShotLands = 0.7f, kPopped = 1.0f;
constexpr float kBomb = 1.3f, kBombLands = 2.0f, kBlasted = 2.35f, kBlastGone = 2.5f;
constexpr float kBack = 3.2f, kBackIn = 3.7f;

// `to` must be greater than `from`. Before the span the result is 0 and after it 1.
float Progress(float t, float from, float to) {
    return std::clamp((t - from) / (to - from), 0.0f, 1.0f);
}

// Quick at first, then slowing: half the time covers 0.75 of the way.
float EaseOut(float k) {
    return 1 - (1 - k) * (1 - k);
}

void Place(tivra::Image* image, tivra::Vec2 at, float scale, float alpha) {
    if (!image) {
        return;
    }
    // The picture fills its spot, which is what moves.
    tivra::SceneObject* spot = image->Owner().Parent();
    if (auto* rect = spot ? spot->GetComponent<tivra::RectTransform>() : nullptr) {
        rect->anchoredPosition = at;
    }
    image->Owner().SetLocalScale({scale, scale, 1});
    image->color.a = alpha;
}

}  // namespace

void MenuBubbleField::Pose(float t) {
    // A bubble that pops swells and fades; the row comes back small and grows into place.
    auto popped = [&](float from, float to) {
        const float k = Progress(t, from, to);
        return std::pair{1.0f + 0.35f * k, 1.0f - k};
    };
    const float back = Progress(t, kBack, kBackIn);
    // Stops at the shorter of the two lists, so a bubble without a place is left as it is.
    for (size_t i = 0; i < row.size() && i < places.size(); ++i) {
        const bool first = i < 2;
        auto [scale, alpha] = first ? popped(kShotLands, kPopped) : popped(kBombLands, kBlasted);
        const bool gone = first ? t >= kPopped : t >= kBlasted;
        if (gone) {
            // `back` stays 0 until `kBack`, so a popped bubble waits unseen at 0.6 of its size. At
            // 3.45 seconds `back` is 0.5, giving scale 0.8 and alpha 0.5.
            scale = 0.6f + 0.4f * back;
            alpha = back;
        }
        Place(row[i].TryGet(), places[i], scale, alpha);
    }
    if (t < kShotLands) {
        Place(shot.TryGet(), launch + (shotTarget - launch) * EaseOut(Progress(t, kShot, kShotLands)), 1, 1);
    } else {
        const auto [scale, alpha] = popped(kShotLands, kPopped);
        Place(shot.TryGet(), shotTarget, scale, alpha);
    }
    if (t < kBomb) {
        // Waits at the launch point with alpha 0 until its beat.
        Place(bomb.TryGet(), launch, 1, 0);
    } else if (t < kBombLands) {
        const float k = Progress(t, kBomb, kBombLands);
        // Fully visible after a quarter of its flight, at about 1.475 seconds.
        Place(bomb.TryGet(), launch + (bombTarget - launch) * EaseOut(k), 1, std::min(1.0f, k * 4));
    } else {
        const auto [scale, alpha] = popped(kBombLands, kBlasted);
        Place(bomb.TryGet(), bombTarget, scale, alpha);
    }
    const float ring = Progress(t, kBombLands, kBlastGone);
    // Grows from 0.4 to 2.2 times its size while it fades, and is invisible outside that span.
    Place(blast.TryGet(), bombTarget, 0.4f + 1.8f * ring, t >= kBombLands && t < kBlastGone ? 1 - ring : 0);
}

void MenuBubbleField::OnUpdate() {
    if (held) {
        return;
    }
    const float before = time;
    time += tivra::Time::UnscaledDeltaTime();
    if (time >= kLoopSeconds) {
        // Subtracting keeps the overshoot, so the loop does not drift: 4.65 becomes 0.05.
        time -= kLoopSeconds;
    }
    // Strict on one side only, so a beat landing exactly on a frame sounds once and not again on
    // the next.
    auto passed = [&](float beat) { return before < beat && time >= beat; };
    // The loop's start is the shot's: it sounds as the time comes round.
    if (time < before || before == 0) {
        Anim_PlaySound_Shoot();
    }
    if (passed(kShotLands)) {
        Anim_PlaySound_Pop();
    }
    if (passed(kBomb)) {
        Anim_PlaySound_GetBomb();
    }
    if (passed(kBombLands)) {
        Anim_PlaySound_BombBlast();
    }
    Pose(time);
}

}  // namespace Tivra3PrimeBubblePopper
