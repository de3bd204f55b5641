/*
 * Shows a tutorial place in one of its two looks, tests screen points against its bounds and, for
 * a place with a world anchor, moves those bounds each late update to where the anchor appears on
 * screen.
 */
#include "games/cornhole/world/tutorial_location.h"

#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeCornhole {

void TutorialLocation::SetState(EState value) {
    state = value;
    if (tivra::SceneObject* v = View.TryGet()) {
        v->SetActive(state == EState::Visible);
    }
    if (tivra::SceneObject* v = ViewB.TryGet()) {
        v->SetActive(state == EState::VisibleB);
    }
}

bool TutorialLocation::BoundsCheck(tivra::Vec2 screen) const {
    const tivra::RectTransform* r = Bounds.TryGet();
    return r && r->ContainsScreenPoint(screen);
}

void TutorialLocation::Follow() {
    tivra::SceneObject* anchor = worldAnchor.TryGet();
    tivra::Camera* cam = camera.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    tivra::RectTransform* r = Bounds.TryGet();
    if (!anchor || !cam || !c || !r) {
        return;
    }
    const tivra::Vec2 screen = cam->WorldToScreen(anchor->TransformPoint(worldOffset));
    // With both anchors at the lower left corner, anchoredPosition counts from there. Dividing by
    // the scale factor turns pixels into canvas units: 600 pixels at scale 2 become 300.
    r->anchorMin = r->anchorMax = tivra::Vec2(0);
    r->anchoredPosition = screen / c->ScaleFactor();
}

void TutorialLocation::OnLateUpdate() {
    if (worldAnchor) {
        Follow();
    }
}

}  // namespace Tivra3PrimeCornhole
