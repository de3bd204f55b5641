/*
 * Slides, scales and fades the start screen's parts into the places they already hold in the
 * scene. Play records those places, OnUpdate advances the time and poses the parts, and Finish,
 * reached by time or by Skip, sets them at rest and reports completion.
 */
#include "games/freecell/ui/menu_intro.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeSolitaireFreecell {

float MenuIntro::Duration() const {
    float end = 0;
    for (const Part& p : parts) {
        // The latest end counts, not the last part's: delays of 0.2 and 0 with a partTime of 0.55
        // give 0.75.
        end = std::max(end, p.delay + partTime);
    }
    return end;
}

void MenuIntro::Play() {
    homes.clear();
    for (const Part& p : parts) {
        tivra::SceneObject* o = p.object.TryGet();
        // The current position is taken as the resting place, so the parts must be at rest when
        // Play is called. A missing object still gets an entry, which keeps the indices in step
        // with `parts`.
        homes.push_back(o ? o->GetComponent<tivra::RectTransform>()->anchoredPosition : tivra::Vec2(0, 0));
    }
    running = true;
    elapsed = 0;
    speedMultiplier = 1;
    if (tivra::SceneObject* s = skipButton.TryGet()) {
        s->SetActive(true);
    }
    Pose(0);
}

void MenuIntro::Skip() {
    if (running) {
        Finish();
    }
}

void MenuIntro::Pose(float t) {
    for (size_t i = 0; i < parts.size() && i < homes.size(); ++i) {
        tivra::SceneObject* o = parts[i].object.TryGet();
        if (!o) {
            continue;
        }
        const float local = std::clamp((t - parts[i].delay) / partTime, 0.0f, 1.0f);
        const float eased = tivra::Evaluate(tivra::Ease::OutCubic, local);
        o->GetComponent<tivra::RectTransform>()->anchoredPosition = homes[i] + parts[i].from * (1 - eased);
        o->SetLocalScale(parts[i].pop ? 0.2f + 0.8f * tivra::Evaluate(tivra::Ease::OutBack, local) : 1.0f);
        if (auto* group = o->GetComponent<tivra::CanvasGroup>()) {
            // Fully opaque at 0.625 of the part's time, before it has settled.
            group->alpha = std::min(1.0f, local * 1.6f);
        }
    }
}

void MenuIntro::Finish() {
    running = false;
    // A time past every part's end clamps them all to 1, so they land exactly on their homes.
    // `running` is cleared first, so the callback below may call Play again.
    Pose(Duration() + partTime);
    if (tivra::SceneObject* s = skipButton.TryGet()) {
        s->SetActive(false);
    }
    if (onComplete) {
        onComplete();
    }
}

void MenuIntro::OnUpdate() {
    if (!running) {
        return;
    }
    elapsed += tivra::Time::UnscaledDeltaTime() * speedMultiplier;
    if (elapsed >= Duration()) {
        Finish();
        return;
    }
    Pose(elapsed);
}

}  // namespace Tivra3PrimeSolitaireFreecell
