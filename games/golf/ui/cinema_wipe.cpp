/*
 * Draws a full-screen box whose opacity is eased on unscaled time. Fade records the start, the
 * target and the length, OnUpdate steps the alpha through Apply, and Ended raises the event that
 * matches the target.
 */
#include "games/golf/ui/cinema_wipe.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rounded_box.h"

namespace Tivra3PrimeGolf {

CinemaWipe* CinemaWipe::Build(tivra::Ui canvas, const char* name, tivra::Color color, float alpha) {
    tivra::Ui layer = canvas.Child(name);
    layer.Fill();
    auto box = layer.Box(tivra::BoxLook{.top = color, .bottom = color, .radius = 0});
    box->raycastTarget = false;
    auto group = layer.Add<tivra::CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = true;
    auto* wipe = layer.Object()->AddComponent<CinemaWipe>();
    wipe->group = group;
    wipe->cover = box;
    // Set along with the alpha because Covered tests both: a cover built at 1 counts as covered
    // from the start.
    wipe->target = alpha;
    wipe->Apply(alpha);
    return wipe;
}

float CinemaWipe::Alpha() const {
    const tivra::CanvasGroup* g = group.TryGet();
    return g ? g->alpha : 0;
}

void CinemaWipe::Apply(float alpha) {
    if (tivra::CanvasGroup* g = group.TryGet()) {
        g->alpha = alpha;
    }
    // Switched off when clear, so that it costs nothing and the screen reader passes over it.
    if (tivra::RoundedBox* box = cover.TryGet(); box && box->Enabled() != (alpha > 0)) {
        box->SetEnabled(alpha > 0);
    }
}

void CinemaWipe::Fade(float to, float seconds) {
    // Starting from the alpha now on screen lets a new fade replace a running one without a jump.
    from = Alpha();
    target = to;
    length = std::max(seconds, 0.0f);
    left = length;
    if (left <= 0) {
        Apply(to);
        Ended();
    }
}

void CinemaWipe::Ended() {
    if (target >= 1) {
        fadeToEnded.Raise();
    } else if (target <= 0) {
        fadeFromEnded.Raise();
    }
}

void CinemaWipe::OnUpdate() {
    if (left <= 0) {
        return;
    }
    left -= tivra::Time::UnscaledDeltaTime();
    // The last step uses exactly 1, so a long frame lands on the target without overshoot.
    // `length` is above 0 here because `left` started equal to it.
    const float t = left <= 0 ? 1 : 1 - left / length;
    // Smoothstep, slow at both ends: t 0.25 gives about 0.16, 0.5 gives 0.5.
    const float eased = t * t * (3 - 2 * t);
    Apply(from + (target - from) * eased);
    if (left <= 0) {
        Ended();
    }
}

}  // namespace Tivra3PrimeGolf
