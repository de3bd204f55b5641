/*
 * Shows where the quota stands and animates its changes. The trigger methods only store state;
 * OnUpdate then plays two independent animations from it, the reload's count and the flash of the
 * glow and content. A `reloadTarget` above 0 is what marks a running count, so zeroing it is how a
 * success or a failure stops one. There is one set of flash fields, so a new flash replaces the
 * one still playing.
 */
#include "games/bubbles/ui/quota_panel.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"

namespace Tivra3PrimeBubblePopper {

void UIQuotaPanel::Reset() {
    hasTimer = false;
    makeChevronPernamentlyVisible = false;
    met = false;
    reloadTarget = reloadDone = 0;
    flashLeft = 0;
    if (tivra::Label* l = label.TryGet()) {
        l->Owner().SetActive(true);
        l->SetText("0");
    }
    SetChevronAlpha(0);
    if (tivra::SceneObject* bar = timerBar.TryGet()) {
        bar->SetActive(false);
    }
    if (tivra::RoundedBox* g = glow.TryGet()) {
        g->color.a = 0;
    }
}

void UIQuotaPanel::OnQuotaCounter(int quota, int completedCount) {
    tivra::Label* l = label.TryGet();
    // During a reload the label belongs to the count, so an update arriving then is dropped and
    // not kept for later.
    if (!l || Counting()) {
        return;
    }
    l->SetText(tivra::Format("{0}", std::max(0, quota - completedCount)));
}

void UIQuotaPanel::ToggleChevronVisibility(bool visible) {
    makeChevronPernamentlyVisible = visible;
    if (tivra::Label* l = label.TryGet()) {
        l->Owner().SetActive(false);
    }
    SetChevronAlpha(1);
}

void UIQuotaPanel::SetHasTimer() {
    hasTimer = true;
    makeChevronPernamentlyVisible = false;
    if (tivra::Label* l = label.TryGet()) {
        l->Owner().SetActive(false);
    }
    SetChevronAlpha(0);
    if (tivra::SceneObject* bar = timerBar.TryGet()) {
        bar->SetActive(true);
    }
}

void UIQuotaPanel::SetTimer(float pct) {
    // A quarter of the interval gone (0.25) leaves the bar at 0.75; shares outside 0 to 1 are
    // clamped.
    if (tivra::Image* fill = timerFill.TryGet()) {
        // The bar runs down as the interval goes.
        fill->fillAmount = 1 - std::clamp(pct, 0.0f, 1.0f);
    }
}

float UIQuotaPanel::TriggerQuotaSuccess() {
    reloadTarget = 0;
    met = true;
    Flash(tivra::Color::Hex(0x6dff8a), kSuccessSeconds, false);
    return kSuccessSeconds;
}

float UIQuotaPanel::TriggerQuotaFailed() {
    // Returns before touching any state, so a count in progress goes on.
    if (hasTimer) {
        return 0;
    }
    reloadTarget = 0;
    Flash(tivra::Color::Hex(0xff5a5a), kFailSeconds, true);
    return kFailSeconds;
}

void UIQuotaPanel::TriggerQuotaReload(int quota, float duration) {
    met = false;
    // Turned away here because the step below divides by the quota; no flash plays either.
    if (quota <= 0) {
        reloadTarget = 0;
        return;
    }
    reloadTarget = quota;
    reloadDone = 0;
    // A quota of 6 over 0.6 seconds steps every 0.1 seconds. A zero or negative duration gives a
    // step of 0, and the next update runs the whole count.
    reloadStep = std::max(duration, 0.0f) / float(quota);
    reloadClock = 0;
    Flash(tivra::Color::White(), 0.3f, false);
}

void UIQuotaPanel::QuickRowDrop() {
    Flash(tivra::Color::Hex(0xff5a5a), 0.35f, true);
}

void UIQuotaPanel::SetChevronAlpha(float alpha) {
    if (tivra::Image* c = chevronImage.TryGet()) {
        c->color.a = alpha;
        c->Owner().SetActive(alpha > 0);
    }
}

void UIQuotaPanel::Flash(tivra::Color colour, float seconds, bool shake) {
    flashColour = colour;
    flashLeft = flashLength = seconds;
    shudder = shake;
}

void UIQuotaPanel::OnUpdate() {
    const float dt = float(tivra::Time::DeltaTime());
    if (reloadTarget > 0) {
        reloadClock += dt;
        // One long frame may take several steps, and the time left over carries into the next. The
        // test on `reloadTarget` has to stay in the condition: with a step of 0 the clock never
        // falls below it, and only the target reaching 0 ends the loop.
        while (reloadTarget > 0 && reloadClock >= reloadStep) {
            reloadClock -= reloadStep;
            if (makeChevronPernamentlyVisible) {
                SetChevronAlpha(reloadStep * float(reloadDone));
            } else if (tivra::Label* l = label.TryGet()) {
                l->SetText(tivra::Format("{0}", reloadDone + 1));
            }
            if (++reloadDone >= reloadTarget) {
                reloadTarget = 0;
                if (makeChevronPernamentlyVisible) {
                    SetChevronAlpha(1);
                }
            }
        }
    }
    if (flashLeft > 0) {
        // Stopping at exactly 0 gives the flash a last frame with k at 0, which puts the glow out
        // and brings the content back to its place and plain size.
        flashLeft = std::max(0.0f, flashLeft - dt);
        // Runs from 1 down to 0 over the flash. Halfway, at 0.5, the glow's alpha is 0.275 and a
        // swell is at its peak of 1.12. The lower bound keeps a tiny length from blowing up the
        // division.
        const float k = flashLeft / std::max(flashLength, 0.01f);
        if (tivra::RoundedBox* g = glow.TryGet()) {
            g->color = tivra::Color(flashColour.r, flashColour.g, flashColour.b, 0.55f * k);
        }
        // A met quota swells; a failed one shudders from side to side (on top of its place and its size).
        const float swell = shudder ? 1.0f : 1.0f + 0.12f * tivra::exact::Sin(3.14159265f * (1 - k));
        if (tivra::SceneObject* face = content.TryGet()) {
            face->SetLocalScale({swell, swell, 1});
            face->SetLocalPosition({shudder ? 7 * k * tivra::exact::Sin(40 * (1 - k)) : 0.0f, 0, 0});
        }
    }
}

}  // namespace Tivra3PrimeBubblePopper
