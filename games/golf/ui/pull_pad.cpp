/*
 * Passes a finger's press, drag and release to the round's controller and draws the pull it
 * reports. Attach gives the controller callbacks that convert between screen and pad space; a
 * press then freezes the pad's screen geometry and settles whether the pull is a putt, and both
 * hold until the release. The update only reads the controller back to place needle, band and
 * fill.
 */
#include "games/golf/ui/pull_pad.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

GameController* PullPad::Controller() const {
    GWorld* w = world.TryGet();
    return w ? w->controller.get() : nullptr;
}

bool PullPad::Held() const {
    const GameController* c = Controller();
    if (!pressed || !c) {
        return false;
    }
    // Judged by the kind of pull the press began, not by puttMode, which can be changed from
    // outside meanwhile.
    return putting ? c->State() == EState::PuttingEngaged : c->State() == EState::ExecuteEngaged;
}

tivra::Vec2 PullPad::HandlePoint() const {
    const GameController* c = Controller();
    if (!c) {
        return restPoint;
    }
    return puttMode ? c->PuttingPullHandleLocation() : c->PullHandleLocation();
}

tivra::Mat4 PullPad::Matrix(tivra::Vec2& centre) const {
    if (held) {
        centre = held->centre;
        return held->matrix;
    }
    const auto* rect = Owner().GetComponent<tivra::RectTransform>();
    centre = rect ? rect->Rect().Center() : tivra::Vec2(0);
    return rect ? rect->ScreenMatrix() : tivra::Mat4(1);
}

tivra::Vec2 PullPad::ToLocal(tivra::Vec2 screen) const {
    // From the pad's centre, where its children's anchors meet, whatever its pivot; as laid out now, so that the
    // handle stands where its screen point is.
    const auto* rect = Owner().GetComponent<tivra::RectTransform>();
    const tivra::Vec2 local = rect ? rect->ScreenToLocal(screen) - rect->Rect().Center() : tivra::Vec2(0);
    // A transform that cannot be inverted may give infinities or NaN; the pad's centre stands in
    // for them.
    return std::isfinite(local.x) && std::isfinite(local.y) ? local : tivra::Vec2(0);
}

tivra::Vec2 PullPad::ToScreen(tivra::Vec2 local) const {
    tivra::Vec2 centre(0);
    const tivra::Mat4 m = Matrix(centre);
    // Adding the centre undoes the subtraction in ToLocal: with a rect centred on (200, 150), the
    // rest point (0, 70) is (200, 220) in the rect's own space.
    return tivra::Vec2(m * tivra::Vec4(local + centre, 0, 1));
}

void PullPad::Attach(GameController& controller) {
    // The callbacks may be called after the pad is gone, so each looks it up through this
    // reference and answers with nothing or zero if it fails. They read restPoint when called, so
    // a later change to it is followed.
    tivra::Ref<PullPad> self(this);
    auto site = [self](bool swing) {
        PullSite s;
        s.areaScreen = [self]() -> std::optional<tivra::Vec2> {
            const PullPad* p = self.TryGet();
            return p ? std::optional(p->ToScreen(p->restPoint)) : std::nullopt;
        };
        // Only the swing has a full-pull marker; for putting this callback stays unset.
        if (swing) {
            s.maxPullScreen = [self]() -> std::optional<tivra::Vec2> {
                const PullPad* p = self.TryGet();
                return p ? std::optional(p->ToScreen(p->MaxPullPoint())) : std::nullopt;
            };
        }
        s.screenToLocal = [self](tivra::Vec2 screen) -> std::optional<tivra::Vec2> {
            const PullPad* p = self.TryGet();
            return p ? std::optional(p->ToLocal(screen)) : std::nullopt;
        };
        s.areaLocalCentre = [self] {
            const PullPad* p = self.TryGet();
            return p ? p->restPoint : tivra::Vec2(0);
        };
        return s;
    };
    controller.swingPull = site(true);
    controller.puttingPull = site(false);
    controller.screenSize = [self] {
        const PullPad* p = self.TryGet();
        const tivra::Canvas* canvas = p ? p->Owner().GetComponentInParent<tivra::Canvas>() : nullptr;
        const auto* rect = canvas ? canvas->Owner().GetComponent<tivra::RectTransform>() : nullptr;
        return rect ? rect->ScreenRect().Size() : tivra::Vec2(0);
    };
}

void PullPad::OnPointerDown(tivra::PointerEvent& event) {
    GameController* c = Controller();
    if (!c) {
        return;
    }
    pressed = true;
    // Read before the begin call below, which can move the round out of its idle state; drag and
    // release then follow this choice.
    putting = c->State() == EState::PuttingIdle;
    held.reset();
    if (const auto* rect = Owner().GetComponent<tivra::RectTransform>()) {
        // Frozen before the controller hears of the press, so that any ToScreen call it makes
        // already uses the geometry of this pull.
        held = Geometry{rect->ScreenMatrix(), rect->Rect().Center()};
    }
    if (putting) {
        c->OnPuttingPullHandleBeginDrag(event.position);
    } else {
        c->OnPullHandleBeginDrag(event.position);
    }
}

void PullPad::OnDrag(tivra::PointerEvent& event) {
    GameController* c = Controller();
    if (!pressed || !c) {
        return;
    }
    if (putting) {
        c->OnPuttingPullHandleDrag(event.position);
    } else {
        c->OnPullHandleDrag(event.position);
    }
}

void PullPad::OnPointerUp(tivra::PointerEvent& event) {
    GameController* c = Controller();
    if (!pressed || !c) {
        return;
    }
    pressed = false;
    if (putting) {
        c->OnPuttingPullHandleEndDrag(event.position);
    } else {
        c->OnPullHandleOnEndDrag(event.position);
    }
    // Dropped only after the end call, so the last point is measured against the same area as the
    // rest of the pull.
    held.reset();
}

void PullPad::OnUpdate() {
    if (!pressed) {
        held.reset();
    }
    const GameController* c = Controller();
    const bool swinging = c && !puttMode && c->State() == EState::ExecuteEngaged;
    const float needleValue = swinging ? c->CurrentNeedle() : 0.0f;
    const float meterWidth = meter.TryGet() ? meter->sizeDelta.x : 0.0f;
    if (tivra::RectTransform* n = needle.TryGet()) {
        // On a meter 400 wide a value of 0.5 puts the needle 100 right of centre; the clamp keeps
        // it from passing the ends.
        n->anchoredPosition.x = std::clamp(needleValue, -1.0f, 1.0f) * meterWidth * 0.5f;
    }
    if (tivra::RectTransform* b = band.TryGet()) {
        // At least a fiftieth of the meter, so the band never vanishes.
        b->sizeDelta.x = std::max(rainbowWidth, 0.02f) * meterWidth;
    }
    if (tivra::RectTransform* f = fill.TryGet()) {
        // The fill follows the handle down from the area, up to the full pull.
        const float drawn = Held() ? std::clamp((restPoint.y - HandlePoint().y) / kFullPull, 0.0f, 1.0f) : 0.0f;
        // From 8 at rest to 240 at full pull: with the area at y 70 and the handle at -50, drawn
        // is 0.5 and the height 124.
        f->sizeDelta.y = 8 + drawn * (kFullPull - 8);
    }
    if (tivra::RectTransform* m = meter.TryGet()) {
        m->Owner().SetActive(!puttMode);
    }
}

}  // namespace Tivra3PrimeGolf
