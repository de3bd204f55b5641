/*
 * Moves the spider by an offset from its resting place and scales the web to the display's shape.
 * Enabling starts a delayed drop, each update advances the drop or fall on unscaled time, and both
 * end in the resting state, where updates only rescale the web.
 */
#include "games/spider/ui/logo_anim_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeSpider {

namespace {

// Overshoots a little and settles, as a spider stopping at the end of its thread.
float EaseOutBack(float t) {
    // Runs from 0 at t = 0 to 1 at t = 1, peaking near 1.09 at about t = 0.59. With a drop height
    // of 520 the spider dips some 47 points below its rest.
    const float c = 1.6f;
    const float u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}

}  // namespace

void LogoAnimPlayer::OnEnable() {
    ScaleWeb();
    AE_DropSpider();
}

float LogoAnimPlayer::WebScale(float aspect) {
    auto size = [](float a) { return 75 + 175 * std::clamp(std::abs(a - 1), 0.0f, 1.0f); };
    // Dividing by the size at the design shape makes that shape scale 1; a square screen gives 75
    // / 169.2, about 0.44.
    return size(aspect) / size(kDesignAspect);
}

void LogoAnimPlayer::ScaleWeb() {
    tivra::SceneObject* w = web.TryGet();
    const int width = tivra::Display::Width(), height = tivra::Display::Height();
    if (w && width > 0 && height > 0) {
        w->SetLocalScale(WebScale(float(width) / float(height)));
    }
}

void LogoAnimPlayer::AE_DropSpider() {
    motion = Motion::Dropping;
    // Negative time clamps to 0 in OnUpdate, which holds the spider at the top until the delay has
    // passed.
    time = -dropDelay;
    progress = 0;
    Place(dropHeight);
}

void LogoAnimPlayer::FinishDrop() {
    // A fall under way is left alone.
    if (motion == Motion::Dropping) {
        motion = Motion::Resting;
        progress = 1;
        Place(0);
    }
}

void LogoAnimPlayer::AE_FallSpider() {
    motion = Motion::Falling;
    time = 0;
}

void LogoAnimPlayer::Place(float offsetY) {
    if (tivra::SceneObject* s = spider.TryGet()) {
        if (auto* rect = s->GetComponent<tivra::RectTransform>()) {
            // The first move finds the spider where the scene put it.
            if (!haveRest) {
                rest = rect->anchoredPosition;
                haveRest = true;
            }
            rect->anchoredPosition = {rest.x, rest.y + offsetY};
        }
    }
}

void LogoAnimPlayer::OnUpdate() {
    ScaleWeb();
    if (motion == Motion::Resting) {
        return;
    }
    time += tivra::Time::UnscaledDeltaTime();
    if (motion == Motion::Dropping) {
        const float t = std::clamp(time / dropSeconds, 0.0f, 1.0f);
        progress = EaseOutBack(t);
        Place(dropHeight * (1 - progress));
        if (t >= 1) {
            motion = Motion::Resting;
            progress = 1;
        }
        return;
    }
    // Falling: the thread gives and the spider drops away, faster and faster.
    const float t = std::clamp(time / fallSeconds, 0.0f, 1.0f);
    progress = 1 + t;
    // Squaring t gives the acceleration; at t = 1 the spider is 1.6 drop heights below its rest,
    // 832 points by default.
    Place(-dropHeight * 1.6f * t * t);
    if (t >= 1) {
        motion = Motion::Resting;
    }
}

}  // namespace Tivra3PrimeSpider
