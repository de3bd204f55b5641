/*
 * Slides the picture-in-picture frame by an offset from its rest position and keeps the camera's
 * viewport on the visible frame. Activating or deactivating only sets up a slide; `OnLateUpdate`
 * then moves the rectangle and switches the camera. `Listen` has to run first, while the rectangle
 * is still at rest, since it records the position the offsets are added to.
 */
#include "games/cornhole/ui/opponent_cam_pip.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_state.h"

namespace Tivra3PrimeCornhole {

void OpponentCamPip::Listen() {
    if (tivra::RectTransform* r = rect.TryGet()) {
        restPosition = r->anchoredPosition;
        restKept = true;
    }
    HideFrames();
    CHWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    w->Delegates().ActivateOpponentCam.Add(this, &OpponentCamPip::ActivateOpponentCam);
    w->Delegates().DeactivateOpponentCam.Add(this, &OpponentCamPip::DeactivateOpponentCam);
    w->Delegates().TutorialComplete.Add(this, [this] { DeactivateOpponentCam(false); });
}

bool OpponentCamPip::Shown() const {
    const tivra::SceneObject* l = LeftCamPip.TryGet();
    const tivra::SceneObject* r = RightCamPip.TryGet();
    return (l && l->ActiveSelf()) || (r && r->ActiveSelf());
}

void OpponentCamPip::HideFrames() {
    for (const auto& frame : {LeftCamPip, RightCamPip}) {
        if (tivra::SceneObject* f = frame.TryGet()) {
            f->SetActive(false);
        }
    }
    if (tivra::Camera* c = pipCamera.TryGet(); c && c->Enabled()) {
        c->SetEnabled(false);
    }
}

// Any `pip` other than 0 or 1 shows neither frame. With a canvas 1000 high the offset runs from
// -1000 to 0.
void OpponentCamPip::ActivateOpponentCam(int pip) {
    if (tivra::SceneObject* l = LeftCamPip.TryGet()) {
        l->SetActive(pip == 0);
    }
    if (tivra::SceneObject* r = RightCamPip.TryGet()) {
        r->SetActive(pip == 1);
    }
    const tivra::RectTransform* canvas = canvasRect.TryGet();
    ++leanAnimationTracker;
    slideFrom = -(canvas ? canvas->Size().y : 0);
    slideTo = 0;
    slideTime = 0;
    slideSeconds = kInSeconds;
    slideIn = true;
    hideAtEnd = false;
}

void OpponentCamPip::DeactivateOpponentCam(bool animate) {
    if (!animate || !Shown()) {
        leanAnimationTracker = 0;
        HideFrames();
        return;
    }
    const tivra::RectTransform* r = rect.TryGet();
    const tivra::RectTransform* canvas = canvasRect.TryGet();
    ++leanAnimationTracker;
    // The way out starts from the present offset, so a frame caught at -400 on its way in leaves
    // from there and ends at -1400 under a canvas 1000 high.
    slideFrom = r ? r->anchoredPosition.y - restPosition.y : 0;
    slideTo = slideFrom - (canvas ? canvas->Size().y : 0);
    slideTime = 0;
    slideSeconds = kOutSeconds;
    slideIn = false;
    hideAtEnd = true;
}

void OpponentCamPip::OnLateUpdate() {
    tivra::RectTransform* r = rect.TryGet();
    if (!r || !restKept) {
        return;
    }
    // The slide uses unscaled time, so a changed game speed doesn't alter it. Halfway in, the
    // cubic ease has covered 0.875 of the way, and an offset that began at -1000 is -125.
    if (leanAnimationTracker != 0) {
        slideTime += tivra::Time::UnscaledDeltaTime();
        const float t = std::min(1.0f, slideTime / slideSeconds);
        const float e = tivra::Evaluate(slideIn ? tivra::Ease::OutCubic : tivra::Ease::InQuad, t);
        r->anchoredPosition = restPosition + tivra::Vec2(0, slideFrom + (slideTo - slideFrom) * e);
        if (t >= 1) {
            leanAnimationTracker = 0;
            if (hideAtEnd) {
                HideFrames();
                // The rectangle goes back to rest only once the frames are hidden, so the jump
                // isn't seen.
                r->anchoredPosition = restPosition;
            }
        }
    }
    // The camera draws into the shown frame's window, the frame's border over its edge.
    tivra::Camera* c = pipCamera.TryGet();
    if (!c) {
        return;
    }
    const tivra::SceneObject* frame = nullptr;
    for (const auto& f : {LeftCamPip, RightCamPip}) {
        if (const tivra::SceneObject* o = f.TryGet(); o && o->ActiveInHierarchy()) {
            frame = o;
        }
    }
    // The camera follows the frame's visibility in the whole hierarchy, so hiding a parent stops
    // it too.
    if (c->Enabled() != (frame != nullptr)) {
        c->SetEnabled(frame != nullptr);
    }
    const float w = float(tivra::Display::Width()), h = float(tivra::Display::Height());
    // An empty display is skipped, as the viewport below divides by its size.
    if (!frame || w <= 0 || h <= 0) {
        return;
    }
    const tivra::RectF s = frame->GetComponent<tivra::RectTransform>()->ScreenRect();
    // Both run from the screen's top left.
    c->viewport = {s.x / w, s.y / h, s.width / w, s.height / h};
}

}  // namespace Tivra3PrimeCornhole
