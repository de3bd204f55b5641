/*
 * Draws the kick's controls as a small state machine driven by the controller's notices. Control
 * states map onto five display states, and SetState alone decides which parts are in sight for
 * each. Screen positions are converted to canvas units before they place the handle and the pull
 * area, and the band is rebuilt whenever the handle moves. In PreShot the frame update glides the
 * handle back to the pull area and then reports the release as finished, which is what lets the
 * kick go.
 */
#include "games/fieldgoal/ui/shot_hud.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_line.h"
#include "games/fieldgoal/ui/pull_link.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/game_controller.h"
#include "games/fieldgoal/world/game_delegates.h"

namespace Tivra3PrimeFieldGoalKicker {

using tivra::Vec2;

namespace {

// Radians in one degree: multiply to get radians, divide to get degrees back.
constexpr float kDegrees = 0.017453292519943295f;

void Show(const tivra::Ref<tivra::SceneObject>& object, bool shown) {
    if (tivra::SceneObject* o = object.TryGet()) {
        o->SetActive(shown);
    }
}

void Show(const tivra::Ref<tivra::RectTransform>& rect, bool shown) {
    if (tivra::RectTransform* r = rect.TryGet()) {
        r->Owner().SetActive(shown);
    }
}

}  // namespace

// Ratio 0 is the arc at Theta0 and 1 at Theta1, with the angle running evenly between them. From
// 160 to 20 degrees, a ratio of 0.5 gives 90, the top of the ellipse. Ratios outside 0 to 1 aren't
// clamped and run on past the ends.
Vec2 EllipseSegment::GetRelativePoint(float ratio) const {
    const float theta = (Theta0 + ratio * (Theta1 - Theta0)) * kDegrees;
    return {Center.x + Rx * tivra::exact::Cos(theta), Center.y + Ry * tivra::exact::Sin(theta)};
}

Vec2 ShotHUD::ToCanvas(Vec2 screen) const {
    const tivra::Canvas* c = canvas.TryGet();
    const float scale = c ? c->ScaleFactor() : 1;
    // A scale of zero or less would make the division meaningless, so the point is then returned
    // as it came.
    return scale > 0 ? screen / scale : screen;
}

void ShotHUD::SetState(EState value) {
    // The check comes before anything is changed, so a bad value throws and leaves the old state
    // standing.
    if (value < EState::Idle || value > EState::PreShot) {
        throw std::out_of_range("state: " + std::to_string(int(value)));
    }
    state = value;
    // Entering a state restarts its clock, even when it is the same state again; the release glide
    // in OnUpdate is timed from here.
    stateTimeAccum = 0;
    const bool live = value == EState::Live || value == EState::PreShot;
    Show(PullAreaView, value == EState::Ready);
    Show(PullIndicator, value != EState::Idle && value != EState::Ready);
    Show(RainbowRoot, live);
    Show(band, live);
    Show(Football2, live);
    Show(GuideRoot, live);
    Show(dial, value != EState::Idle);
    // OnLateUpdate refreshes the guides only while they are shown, so they are laid out here on
    // entry to be in place as soon as they appear.
    if (value == EState::Live) {
        UpdateGuides();
    }
}

void ShotHUD::OnControlStateChanged(EControlState s) {
    switch (s) {
        case EControlState::Idle:
            SetState(EState::Idle);
            break;
        case EControlState::BeforeFirstAction:
        case EControlState::ReadyToShoot:
            SetState(EState::Ready);
            // Puts the needle back at the left end, which also hides the perfect marker.
            OnNeedleProgressChanged(-1);
            break;
        case EControlState::Dragging:
        case EControlState::DraggingLastShot:
            // Only a drag that starts from rest moves the display to HalfLive. A drag notice
            // during HalfLive or Live changes nothing, so a live pull isn't knocked back.
            if (state == EState::Idle || state == EState::Ready) {
                SetState(EState::HalfLive);
            }
            break;
        case EControlState::PreShot:
            SetState(EState::PreShot);
            if (tivra::RectTransform* r = PullIndicator.TryGet()) {
                // The glide in OnUpdate starts from where the handle was let go, so that place
                // must be kept before the handle moves.
                releaseStartPos = r->anchoredPosition;
            }
            break;
        case EControlState::ShotA:
        case EControlState::ShotBFollow:
        case EControlState::ShotCDrop:
        case EControlState::ShotBLow:
        case EControlState::ShotBLeft:
        case EControlState::ShotBRight:
        case EControlState::Fini:
            SetState(EState::Idle);
            break;
        default:
            throw std::out_of_range("controlState: " + std::to_string(int(s)));
    }
}

// Flips between HalfLive and Live and ignores the other states, so each call must stand for one
// real change.
void ShotHUD::OnShotHudActiveChanged() {
    if (state == EState::HalfLive) {
        SetState(EState::Live);
    } else if (state == EState::Live) {
        SetState(EState::HalfLive);
    }
}

void ShotHUD::OnNeedleProgressChanged(float progress) {
    needleProgress = progress;
    DrawNeedle();
    // The marker needs a progress of exactly 0; a value merely close to it doesn't count.
    Show(PerfectIndicator, needleProgress == 0);
}

void ShotHUD::OnPullPositionChanged(Vec2 screen) {
    if (tivra::RectTransform* r = PullIndicator.TryGet()) {
        r->anchoredPosition = ToCanvas(screen);
    }
    // The band is rebuilt after the handle has moved, or it would be drawn to the old place.
    DrawBand();
}

void ShotHUD::OnPullAimChanged(float degrees) {
    if (tivra::RectTransform* r = RainbowJig.TryGet()) {
        r->Owner().SetLocalRotation(tivra::EulerDegrees({0, 0, -degrees}));
    }
}

// Lays the needle between the same ratio of both arcs. With the default arcs, progress 0 gives
// ratio 0.5, an inner point of (0, 60) and an outer one of (0, 95): the needle is centred at (0,
// 77.5), 35 long and turned by 0 degrees.
void ShotHUD::DrawNeedle() {
    tivra::RectTransform* n = Needle.TryGet();
    if (!n) {
        return;
    }
    const float r = (needleProgress + 1) / 2;
    const Vec2 i = InnerEllipse.GetRelativePoint(r);
    const Vec2 o = OuterEllipse.GetRelativePoint(r);
    n->anchoredPosition = (i + o) / 2.0f;
    // The 90 is taken off because the needle stands upright at zero rotation.
    const float angle = tivra::exact::Atan2(o.y - i.y, o.x - i.x) / kDegrees - 90;
    n->Owner().SetLocalRotation(tivra::EulerDegrees({0, 0, angle}));
    const Vec2 d = o - i;
    n->sizeDelta = {n->sizeDelta.x, std::sqrt(d.x * d.x + d.y * d.y)};
}

// The band follows both ends as they move this frame.
void ShotHUD::DrawBand() {
    if (PullLink* link = pullLink.TryGet(); link && link->Owner().ActiveSelf()) {
        link->Rebuild(0);
    }
}

void ShotHUD::UpdateGuides() {
    const GameController* c = controller.TryGet();
    const tivra::RectTransform* area = PullArea.TryGet();
    tivra::RectTransform* root = GuideRoot.TryGet();
    if (!c || !area || !root) {
        return;
    }
    // The canvas's points from the lower left: the pull area's height is its screen point's in canvas units, so
    // the longest pull needs no further scale.
    root->anchoredPosition = area->anchoredPosition;
    const float longest = area->anchoredPosition.y * c->MaxPullRatio();
    const size_t n = Guides.size();
    for (size_t g = 0; g < n; ++g) {
        tivra::UiLine* line = Guides[g].TryGet();
        if (!line) {
            continue;
        }
        const float radius = longest * float(g + 1) / float(n);
        // The points are rebuilt from nothing, since this may run every frame and would otherwise
        // keep adding to the line.
        line->points.clear();
        for (int k = 0; k < kGuidePoints; ++k) {
            // The angle is measured from straight up, hence sine for x and cosine for y. It runs
            // from 135 at k = 0 through 180, straight down, at k = 16 to 225 at k = 32. The step
            // is 90 / 32, so it must change together with kGuidePoints.
            const float theta = (135 + 2.8125f * float(k)) * kDegrees;
            line->points.push_back({radius * tivra::exact::Sin(theta), radius * tivra::exact::Cos(theta)});
        }
    }
}

void ShotHUD::OnUpdate() {
    stateTimeAccum += tivra::Time::DeltaTime();
    if (state != EState::PreShot) {
        return;
    }
    tivra::RectTransform* handle = PullIndicator.TryGet();
    const tivra::RectTransform* area = PullArea.TryGet();
    if (handle && area) {
        // The clamp stops the handle exactly on the pull area when a long frame overshoots the
        // glide time.
        const float t = std::clamp(stateTimeAccum / preShotTime, 0.0f, 1.0f);
        handle->anchoredPosition = releaseStartPos + t * (area->anchoredPosition - releaseStartPos);
        DrawBand();
    }
    // The release has played: the kick may go. Said every frame until the controller leaves the release.
    if (stateTimeAccum > preShotTime) {
        if (FGWorld* w = world.TryGet()) {
            w->Delegates().EmitPreShotComplete();
        }
    }
}

void ShotHUD::OnLateUpdate() {
    const GameController* c = controller.TryGet();
    tivra::RectTransform* area = PullArea.TryGet();
    if (!c || !area) {
        return;
    }
    const Vec2 screen = c->PullAreaScreenPoint();
    // A point of exactly (0, 0) is taken as no position, and the area stays where it was.
    // Otherwise the area follows the controller each frame, and guides in sight are laid out again
    // about it.
    if (screen.x != 0 || screen.y != 0) {
        area->anchoredPosition = ToCanvas(screen);
        if (const tivra::RectTransform* guides = GuideRoot.TryGet(); guides && guides->Owner().ActiveSelf()) {
            UpdateGuides();
        }
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
