/*
 * Passes one finger's press, drag and release on the court to the world, and moves the ring that
 * shows where to hold. The two classes share no state: the surface handles pointer events, while
 * the ring asks the game each frame whether it should show. OnUpdate starts each change through
 * ShowDragArea or HideDragArea, then carries out the slide, the pulse and the fade itself.
 */
#include "games/basketball/ui/bb_drag_area.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeBasketball {

void BBCourtSurface::OnPointerDown(tivra::PointerEvent& event) {
    BBWorld* w = world.TryGet();
    // A finger already down keeps the court until it lifts, so a second one cannot disturb the
    // aim. Without a world the press claims nothing.
    if (!w || finger >= 0) {
        return;
    }
    finger = event.finger;
    w->PointerDown(event.position, tivra::Input::MousePresent());
}

void BBCourtSurface::OnDrag(tivra::PointerEvent& event) {
    if (BBWorld* w = world.TryGet(); w && event.finger == finger) {
        w->PointerDrag(event.position);
    }
}

void BBCourtSurface::OnPointerUp(tivra::PointerEvent& event) {
    if (event.finger != finger) {
        return;
    }
    // Freed before the world is looked up; otherwise a world gone in mid-drag would leave the
    // court blocked to later presses.
    finger = -1;
    if (BBWorld* w = world.TryGet()) {
        w->PointerUp(event.position);
    }
}

}  // namespace Tivra3PrimeBasketball

namespace Tivra3PrimeBasketball {

bool BBDragAreaView::ShouldShow(const BBGameController& g) {
    using GS = BBGameController::EGameState;
    const GS gs = g.GameState();
    return (gs == GS::BeforeFirstRack || gs == GS::Live || gs == GS::Interrack) &&
           g.State() == BBGameController::EState::Idle && !g.IsInputProcessingSuspended() && g.CanInitiateShot();
}

// Drops any slide under way and puts the ring back home, since a slide leaves it at the needle.
void BBDragAreaView::ShowDragArea() {
    refReticle = nullptr;
    handOverTime = -1;
    if (auto* rt = ring ? ring->GetComponent<tivra::RectTransform>() : nullptr) {
        rt->anchoredPosition = {0, 0};
    }
    isDragAreaVisible = true;
}

void BBDragAreaView::HideDragArea() {
    refReticle = nullptr;
    handOverTime = -1;
    isDragAreaVisible = false;
}

void BBDragAreaView::HideDragArea(std::function<tivra::Vec2()> towards) {
    // The plain hide comes first because it clears the slide's fields, which are set below.
    // Without a target or a ring it stays a plain hide.
    HideDragArea();
    auto* rt = ring ? ring->GetComponent<tivra::RectTransform>() : nullptr;
    if (!towards || !rt) {
        return;
    }
    refReticle = std::move(towards);
    handOverTime = 0;
    // The slide sets off from where the ring stands now.
    handOverFrom = rt->anchoredPosition;
}

void BBDragAreaView::OnUpdate() {
    tivra::SceneObject* r = ring.TryGet();
    auto g = game.lock();
    if (!r) {
        return;
    }
    const bool wanted = g && ShouldShow(*g);
    // Acts only on a change. A show or hide called from elsewhere lasts only while it agrees with
    // ShouldShow. A lost game counts as hidden.
    if (wanted != isDragAreaVisible) {
        if (wanted) {
            ShowDragArea();
        } else if (g && g->State() == BBGameController::EState::Aiming && reticle) {
            HideDragArea(reticle);
        } else {
            HideDragArea();
        }
    }
    const float dt = tivra::Time::UnscaledDeltaTime();
    auto* rt = r->GetComponent<tivra::RectTransform>();
    if (refReticle && rt && handOverTime >= 0) {
        handOverTime += dt;
        const float pct = std::clamp(handOverTime / kHandOver, 0.0f, 1.0f);
        // Read anew each frame, so the ring follows a moving needle. After 0.2 s of the 0.4 it is
        // halfway there at scale 1 - 0.75 * 0.5 = 0.625.
        const tivra::Vec2 to = refReticle();
        rt->anchoredPosition = handOverFrom + (to - handOverFrom) * pct;
        r->SetLocalScale(1 - 0.75f * pct);
        if (pct >= 1) {
            refReticle = nullptr;
            handOverTime = -1;
        }
    } else {
        breathe += dt;
        // The pulse runs between 0.95 and 1.05.
        r->SetLocalScale(isDragAreaVisible ? 1 + 0.05f * std::sin(breathe * 4) : 1.0f);
    }
    // Fades in as it shows, and out (faster) as it goes.
    const float target = isDragAreaVisible ? 1.0f : 0.0f;
    alpha = target > alpha ? std::min(target, alpha + dt * 4) : std::max(target, alpha - dt * (refReticle ? 2.5f : 6));
    // Showing takes 1 / 4 = 0.25 s and a plain hide about 0.17 s. During a slide the rate of 2.5
    // takes 0.4 s, the slide's own length, so the ring fades out as it arrives.
    if (auto* group = r->GetComponent<tivra::CanvasGroup>()) {
        group->alpha = alpha;
    }
    // The object stays active even when hidden; only its alpha makes it vanish.
    r->SetActive(true);
}

}  // namespace Tivra3PrimeBasketball
