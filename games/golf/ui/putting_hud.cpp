/*
 * Each frame reads the pull pad and the golf world's controller, chooses which pieces of the
 * putt's pull show, and moves them to match. The guide arcs wait until the pad has a layout and
 * are then computed once. The controller's state becomes a putting state, which PartsFor turns
 * into a pair of flags. Objects that are gone are skipped, so the display works with only some of
 * its parts set.
 */
#include "games/golf/ui/putting_hud.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_line.h"
#include "games/golf/ui/pull_pad.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

namespace {

void Show(const tivra::Ref<tivra::SceneObject>& object, bool shown) {
    if (tivra::SceneObject* o = object.TryGet()) {
        o->SetActive(shown);
    }
}

void PlaceAt(const tivra::Ref<tivra::SceneObject>& object, tivra::Vec2 at) {
    if (tivra::SceneObject* o = object.TryGet()) {
        if (auto* rect = o->GetComponent<tivra::RectTransform>()) {
            rect->anchoredPosition = at;
        }
    }
}

}  // namespace

PuttingHUD::Parts PuttingHUD::PartsFor(PuttingState state) {
    switch (state) {
        case PuttingState::Idle:
            return {false, false};
        case PuttingState::ShortPull:
        case PuttingState::ValidPull:
            return {true, true};
        case PuttingState::InvalidPull:
            return {false, true};
    }
    // The state arrives as a cast from the controller's own number, so a value without a case here
    // ends in this throw.
    throw std::out_of_range("state: " + std::to_string(int(state)));
}

bool PuttingHUD::ShownIn(EState state) {
    return state == EState::PuttingIntro || state == EState::PuttingIdle || state == EState::PuttingEngaged;
}

std::vector<tivra::Vec2> PuttingHUD::GuideArc(int i, int n, float m) {
    std::vector<tivra::Vec2> points;
    if (n <= 0 || !std::isfinite(m)) {
        return points;
    }
    // The last guide lands exactly on the full pull: with n = 4 and m = 200 the radii are 50, 100,
    // 150 and 200.
    const float r = m * float(i + 1) / float(n);
    points.reserve(kGuidePoints);
    for (int k = 0; k < kGuidePoints; ++k) {
        // The 32 steps of 2.8125 degrees cover 135 to 225. With sine as x and cosine as y, 180
        // degrees points straight down, at (0, -r).
        const float alpha = (135 + 2.8125f * float(k)) * tivra::kPi / 180;
        points.push_back({r * std::sin(alpha), r * std::cos(alpha)});
    }
    return points;
}

void PuttingHUD::DrawGuides() {
    // The full putt is the longest putting pull, a share of the pull area's height above the screen's bottom, laid
    // in the pad's own units.
    const PullPad* p = pad.TryGet();
    if (!p) {
        return;
    }
    const tivra::Vec2 area = p->ToScreen(p->RestPoint());
    // Written as a negation so that NaN is turned away too; guidesDrawn stays false and the next
    // frame tries again.
    if (!(area.y > 0)) {
        return;  // not laid out yet
    }
    guidesDrawn = true;
    const tivra::Vec2 full = p->ToLocal(area - tivra::Vec2(0, area.y * GameController::kCurrentPuttingPullMax));
    const float m = p->RestPoint().y - full.y;
    const int n = int(Guides.size());
    for (int i = 0; i < n; ++i) {
        if (tivra::UiLine* line = Guides[size_t(i)].TryGet()) {
            line->points = GuideArc(i, n, m);
        }
    }
}

void PuttingHUD::OnUpdate() {
    if (!guidesDrawn) {
        DrawGuides();
    }
    const PullPad* p = pad.TryGet();
    if (!p) {
        return;
    }
    const GWorld* w = world.TryGet();
    const GameController* c = w ? w->controller.get() : nullptr;
    const bool engaged = c && c->State() == EState::PuttingEngaged;
    const PuttingState state = engaged ? PuttingState(int(c->PuttingState())) : PuttingState::Idle;
    const Parts parts = PartsFor(state);
    Show(PullLink, parts.link);
    Show(GuideRoot, parts.guides);
    Show(swingLink, false);
    Show(swingGuides, false);
    // Exactly one of the two pull area looks shows: this one at rest and on an invalid pull, the
    // concrete one on a short or valid pull.
    Show(pullAreaAbstract, state == PuttingState::Idle || state == PuttingState::InvalidPull);
    Show(pullAreaConcrete, parts.link);
    Show(PullHandle, true);
    PlaceAt(pullAreaConcrete, p->RestPoint());
    PlaceAt(GuideRoot, p->RestPoint());
    // True only when the controller exists, which is what lets the next line dereference it.
    const bool moving = engaged || (c && c->State() == EState::PrePutt);
    PlaceAt(PullHandle, moving ? c->PuttingPullHandleLocation() : p->RestPoint());
}

}  // namespace Tivra3PrimeGolf
