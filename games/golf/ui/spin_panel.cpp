/*
 * Turns touches on the pad into spin values and spin values into a marker position. `Choose`
 * reports through `spinChosen` without moving the marker; that waits for `OnCurrentSpinChanged`.
 */
#include "games/golf/ui/spin_panel.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeGolf {

Vec2 SpinPanel::SpinAt(Vec2 local, TivProto::ProtoRect pad) {
    // Written as negated comparisons so that a NaN size also yields zero spin.
    if (!(pad.width > 0) || !(pad.height > 0) || !std::isfinite(local.x) || !std::isfinite(local.y)) {
        return Vec2(0);
    }
    return TivProto::ProtoUtility::Transform2Clamped(local, pad, kSpinSpace);
}

Vec2 SpinPanel::PipAnchor(Vec2 spin) {
    return TivProto::ProtoUtility::Transform2(spin, kSpinSpace, TivProto::ProtoRect{0, 0, 1, 1});
}

void SpinPanel::OnStart() {
    // A rectangle assigned beforehand is kept.
    if (!rectTransformComp.TryGet()) {
        rectTransformComp = tivra::Ref(Owner().GetComponent<tivra::RectTransform>());
    }
}

void SpinPanel::Choose(const tivra::PointerEvent& event) {
    const tivra::RectTransform* rect = rectTransformComp.TryGet();
    if (!rect || !rect->laidOut) {
        return;  // the pad has no place on the screen yet
    }
    const tivra::RectF r = rect->Rect();
    const Vec2 spin = SpinAt(rect->ScreenToLocal(event.position), TivProto::ProtoRect{r.x, r.y, r.width, r.height});
    if (spinChosen) {
        spinChosen(spin);
    }
}

void SpinPanel::OnCurrentSpinChanged(Vec2 spin) {
    if (tivra::RectTransform* pip = Pip.TryGet()) {
        const Vec2 at = PipAnchor(spin);
        // Both anchors take the same point, pinning the marker there; zero spin gives 0.5, 0.5,
        // the pad's middle.
        pip->anchorMin = at;
        pip->anchorMax = at;
    }
}

}  // namespace Tivra3PrimeGolf
