/*
 * Builds three plates on one canvas layer and, each frame, fills in their texts and moves them
 * over the aim point, the flag and the ball. `OnLateUpdate` turns the round's state into three
 * remembered flags through `Apply`, then lets `Place` project a point and `KeepClear` shift the
 * result. The order matters: the aim's plate is placed first because the flag's plate moves out of
 * its way. `Place` writes a fresh position each time, so shifts never add up from frame to frame.
 */
#include "games/golf/ui/world_plates.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/labels.h"
#include "games/golf/ui/aim_point_indicator.h"
#include "games/golf/ui/aim_touch.h"

namespace Tivra3PrimeGolf {
namespace {

using tivra::Color;
using tivra::Ui;

// Calls `SetActive` only on a real change, so it can run each frame; a reference whose object is
// gone is ignored.
void Set(const tivra::Ref<tivra::SceneObject>& object, bool shown) {
    if (tivra::SceneObject* o = object.TryGet(); o && o->ActiveSelf() != shown) {
        o->SetActive(shown);
    }
}

tivra::BoxLook PlateLook(uint32_t top, uint32_t bottom) {
    return tivra::BoxLook{.top = Color::Hex(top, 0.92f),
                          .bottom = Color::Hex(bottom, 0.92f),
                          .radius = 16,
                          .borderWidth = 2,
                          .border = Color::Hex(0xffffff, 0.75f),
                          .shadow = true};
}

// A plate: a rounded box with a short pointer that hangs at its spot, above it or (`below`) under it.
Ui Plate(Ui parent, const char* name, uint32_t top, uint32_t bottom, tivra::Vec2 size, bool below = false) {
    Ui plate = parent.Child(name);
    plate.At({0, 0}, {0, 0}, size);
    // The pivot is the edge that touches the spot: the top edge for a plate hanging below it, the
    // bottom edge for one standing above.
    plate.Rect().pivot = {0.5f, below ? 1.0f : 0.0f};
    Ui pointer = plate.Child("Pointer");
    pointer.At({0.5f, below ? 1.0f : 0.0f}, {0, below ? -4.0f : 4.0f}, {12, 14});
    pointer.Box(PlateLook(top, bottom));
    return plate;
}

// The edge marker's tail: a tip on the marker's rim, on a pivot at its centre that turns it toward the point off the
// screen.
tivra::Ref<tivra::SceneObject> EdgeTail(Ui marker, tivra::BoxLook look) {
    Ui pivot = marker.Child("Tail");
    // The pivot has no size and sits at the marker's centre, so turning it swings the tip around
    // the rim.
    pivot.At({0.5f, 0.5f}, {0, 0}, {0, 0});
    Ui tip = pivot.Child("Tip");
    // For a marker 40 high the tip sits at -(20 + 5) = -25, straight down at no rotation, which is
    // the rest direction `TailAngle` assumes.
    tip.At({0.5f, 0.5f}, {0, -(marker.Rect().sizeDelta.y / 2 + 5)}, {12, 14});
    look.radius = 4;
    tip.Box(look)->raycastTarget = false;
    return tivra::Ref<tivra::SceneObject>(pivot.Object());
}

// Both arrows take the same spot, because the caller shows at most one of them: up for a rise,
// down for a drop, neither when nearly level.
void Arrows(Ui body, const char* up, const char* down, tivra::Ref<tivra::SceneObject>& upOut,
            tivra::Ref<tivra::SceneObject>& downOut, float x) {
    Ui u = body.Child(up);
    u.At({0, 0}, {x, 12}, {20, 20});
    Tivra3PrimeCommon::TextLabel(u, "Label", "\xe2\x96\xb2", 16, Color::Hex(0x9dff8a), tivra::TextAlign::Center);
    Ui d = body.Child(down);
    d.At({0, 0}, {x, 12}, {20, 20});
    Tivra3PrimeCommon::TextLabel(d, "Label", "\xe2\x96\xbc", 16, Color::Hex(0xffa07a), tivra::TextAlign::Center);
    upOut = tivra::Ref<tivra::SceneObject>(u.Object());
    downOut = tivra::Ref<tivra::SceneObject>(d.Object());
}

}  // namespace

// 100 metres give 109.36 yards and read "109". A value that is not finite reads 0, and the clamp
// comes before the rounding so that the result fits an int.
std::string WorldPlates::YardsText(float metres) {
    const float yards = std::isfinite(metres) ? metres / 0.9144f : 0;
    return tivra::Format("{0:N0}", int(std::lround(std::clamp(yards, -1e6f, 1e6f))));
}

// Signed and rounded to the nearest foot: 1.5 metres give 4.92 and return 5, and -1.5 return -5.
// Non-finite and huge values are handled as in `YardsText`.
int WorldPlates::Feet(float metres) {
    const float feet = std::isfinite(metres) ? metres * 3.28084f : 0;
    return int(std::lround(std::clamp(feet, -1e6f, 1e6f)));
}

// The order of the results is aim, ball, flag, as in `Visibility`. States without a case of their
// own hide all three plates.
WorldPlates::Visibility WorldPlates::For(EState state) {
    switch (state) {
        case EState::ShotIntro:
            return {Seen::Hidden, Seen::Hidden, Seen::Shown};
        case EState::PlanningIdle:
        case EState::PlanningCameraDrag:
        case EState::PlanningAimPointDrag:
            return {Seen::Shown, Seen::Shown, Seen::Shown};
        case EState::ExecuteIdle:
        case EState::ExecuteEngaged:
        case EState::PracticeSwingSuccess:
        case EState::PracticeSwingFail:
            return {Seen::Hidden, Seen::Hidden, Seen::Shown};
        case EState::PreShot:
        case EState::PrePutt:
            return {Seen::Hidden, Seen::Hidden, Seen::Kept};
        case EState::LiveShot:
        case EState::ShotOutro:
        case EState::ShotDrop:
            // The live distance and the banners stand where the flag's plate would: it gives way to them.
            return {Seen::Hidden, Seen::Hidden, Seen::Hidden};
        default:
            return {Seen::Hidden, Seen::Hidden, Seen::Hidden};
    }
}

Vec3 WorldPlates::AimPlatePoint(Vec3 aim, Vec3 cameraForward, float dynamicSizeFinal, float fixedRadius) {
    // Only the heading counts, so the camera's tilt neither lifts the point off the aim's height
    // nor shortens the step.
    const Vec3 f = Normalized(Vec3(cameraForward.x, 0, cameraForward.z));
    // The larger ring wins: a dynamic size of 10 and a fixed radius of 3 give max(5, 4.2), so the
    // point moves 5 towards the camera.
    const float r = std::max(dynamicSizeFinal * 0.5f, fixedRadius * 1.4f);
    // Our plate hangs below its point, so it stands on the near edge of the rings and hangs clear of them.
    return aim - f * r;
}

// Divides both coordinates by the larger overshoot, which keeps the direction from the centre.
// With a half size of (400, 300), the point (800, 200) has ratios 2 and 0.67 and becomes (400,
// 100). A half size of zero or less counts as ratio 1, so that axis alone never reports the point
// as outside.
bool WorldPlates::ClampToEdge(tivra::Vec2& point, tivra::Vec2 half) {
    const float rx = half.x > 0 ? std::fabs(point.x) / half.x : 1;
    const float ry = half.y > 0 ? std::fabs(point.y) / half.y : 1;
    const float m = std::max(rx, ry);
    // Written as a negated comparison so that an `m` that is not a number also leaves the point
    // untouched.
    if (!(m > 1)) {
        return false;
    }
    point = point / m;
    return true;
}

// Creates the layer, the component and the whole tree of plates, and stores references to the
// parts that later change. `indicator` and `keepClearOf` are not filled here; without them the
// aim's plate stands at the aim point itself and there are no panels to avoid.
WorldPlates* WorldPlates::Build(Ui canvas, GWorld& world, tivra::Camera& camera) {
    Ui layer = canvas.Child("WorldPlates");
    layer.Fill();
    auto* plates = layer.Object()->AddComponent<WorldPlates>();
    plates->world = tivra::Ref<GWorld>(&world);
    plates->camera = tivra::Ref<tivra::Camera>(&camera);

    // Under the aim ring, so that it never covers the flag's plate when the aim is on the flag.
    Ui aim = Plate(layer, "AimPlate", 0x3a6fd8, 0x1d3f8f, {132, 82}, true);
    Ui aimBody = aim.Child("Body");
    aimBody.At({0.5f, 1}, {0, -18}, {132, 64});
    aimBody.Box(PlateLook(0x3a6fd8, 0x1d3f8f));
    Ui aimYards = aimBody.Child("Distance");
    aimYards.At({0.5f, 1}, {0, -4}, {124, 34});
    plates->aimDistance =
        Tivra3PrimeCommon::TextLabel(aimYards, "Label", "0", 28, Color::White(), tivra::TextAlign::Center);
    Ui aimRise = aimBody.Child("Rise");
    aimRise.At({0.5f, 0}, {10, 2}, {100, 26});
    plates->aimRise =
        Tivra3PrimeCommon::TextLabel(aimRise, "Label", "", 16, Color::Hex(0xe4ecff), tivra::TextAlign::Center);
    Arrows(aimBody, "RiseUp", "RiseDown", plates->aimUp, plates->aimDown, 22);
    plates->aimPlate = tivra::Ref<tivra::SceneObject>(aim.Object());

    Ui flag = Plate(layer, "FlagPlate", 0xd8453a, 0x8f1d1d, {132, 82});
    Ui flagBody = flag.Child("Body");
    flagBody.At({0.5f, 0}, {0, 18}, {132, 64});
    flagBody.Box(PlateLook(0xd8453a, 0x8f1d1d));
    Ui flagYards = flagBody.Child("Distance");
    flagYards.At({0.5f, 1}, {0, -4}, {124, 34});
    plates->flagDistance =
        Tivra3PrimeCommon::TextLabel(flagYards, "Label", "0", 28, Color::White(), tivra::TextAlign::Center);
    Ui flagRise = flagBody.Child("Rise");
    flagRise.At({0.5f, 0}, {10, 2}, {100, 26});
    plates->flagRise =
        Tivra3PrimeCommon::TextLabel(flagRise, "Label", "", 16, Color::Hex(0xffe6e0), tivra::TextAlign::Center);
    Arrows(flagBody, "RiseUp", "RiseDown", plates->flagUp, plates->flagDown, 22);
    // The edge marker shares its plate's root with the full body, so moving the root moves both,
    // and `Place` picks which of them is seen.
    Ui flagMini = flag.Child("Edge");
    flagMini.At({0.5f, 0}, {0, 18}, {40, 40});
    flagMini.Box(tivra::BoxLook{.top = Color::Hex(0xd8453a),
                                .bottom = Color::Hex(0x8f1d1d),
                                .radius = 20,
                                .borderWidth = 2,
                                .border = Color::White(),
                                .shadow = true});
    // A flag on its pole, drawn: the fonts have no glyph for one.
    Ui pole = flagMini.Child("Pole");
    pole.At({0.5f, 0.5f}, {-4, 0}, {3, 22});
    pole.Box({.top = Color::White(), .bottom = Color::Hex(0xe8e8e8), .radius = 1})->raycastTarget = false;
    Ui pennant = flagMini.Child("Pennant");
    pennant.At({0.5f, 0.5f}, {3, 6}, {12, 9});
    pennant.Box({.top = Color::White(), .bottom = Color::Hex(0xf2f2f2), .radius = 2})->raycastTarget = false;
    plates->flagFull = tivra::Ref<tivra::SceneObject>(flagBody.Object());
    plates->flagMini = tivra::Ref<tivra::SceneObject>(flagMini.Object());
    plates->flagPlate = tivra::Ref<tivra::SceneObject>(flag.Object());
    plates->flagTail = EdgeTail(flagMini, PlateLook(0xd8453a, 0x8f1d1d));

    Ui ball = Plate(layer, "BallPlate", 0xf2f2f2, 0xb9c2b9, {60, 44});
    Ui ballFull = ball.Child("Body");
    ballFull.At({0.5f, 0}, {0, 16}, {28, 28});
    ballFull.Box(tivra::BoxLook{.top = Color::White(),
                                .bottom = Color::Hex(0xcfd8cf),
                                .radius = 14,
                                .borderWidth = 2,
                                .border = Color::Hex(0x1d3f22),
                                .shadow = true});
    Ui ballMini = ball.Child("Edge");
    ballMini.At({0.5f, 0}, {0, 16}, {40, 40});
    ballMini.Box(tivra::BoxLook{.top = Color::White(),
                                .bottom = Color::Hex(0xcfd8cf),
                                .radius = 20,
                                .borderWidth = 3,
                                .border = Color::Hex(0xffd34d),
                                .shadow = true});
    plates->ballFull = tivra::Ref<tivra::SceneObject>(ballFull.Object());
    plates->ballMini = tivra::Ref<tivra::SceneObject>(ballMini.Object());
    plates->ballPlate = tivra::Ref<tivra::SceneObject>(ball.Object());
    plates->ballTail = EdgeTail(ballMini, PlateLook(0xffd34d, 0xd9a92a));
    // All three start hidden and stay so until `OnLateUpdate` has a hole and a state to show them
    // for.
    for (tivra::SceneObject* o : {aim.Object(), flag.Object(), ball.Object()}) {
        o->SetActive(false);
    }
    return plates;
}

// A marker at (370, 0), on the right edge, gives 0 + 90 degrees, which turns the hanging tail to
// point right.
void WorldPlates::TurnTail(tivra::SceneObject& tail, tivra::Vec2 fromCentre) {
    tail.SetLocalRotation(tivra::AngleAxis(TailAngle(fromCentre), tivra::Vec3(0, 0, 1)));
}

// Works from the screen's centre, because both mirroring and clamping are symmetric about it, then
// shifts to the lower left origin the plates are anchored to. Without a camera, canvas or rect the
// plate keeps its old position.
bool WorldPlates::Place(tivra::SceneObject& plate, Vec3 point, bool clamp, tivra::SceneObject* full,
                        tivra::SceneObject* mini, tivra::SceneObject* tail) {
    const tivra::Camera* c = camera.TryGet();
    const tivra::Canvas* canvas = plate.GetComponentInParent<tivra::Canvas>();
    auto* rect = plate.GetComponent<tivra::RectTransform>();
    if (!c || !canvas || !rect) {
        return false;
    }
    tivra::Vec3 s = AimTouch::ToScreen(*c, point);
    const tivra::RectF px = c->PixelRect();
    const float scale = std::max(canvas->ScaleFactor(), 1e-6f);
    // From the screen's centre, in canvas points; a point behind the camera is mirrored to the side it lies on.
    tivra::Vec2 at{(s.x - (px.x + px.width / 2)) / scale, (s.y - (px.y + px.height / 2)) / scale};
    // Projection flips a point behind the camera through the centre, so the sign is turned back.
    // The large factor throws it far outside the screen: a clamped plate then lands on the edge
    // even if the point projected near the middle, and an unclamped one leaves the view.
    if (s.z < 0) {
        at = -at * 1e3f;
    }
    bool outside = false;
    if (clamp) {
        // Half the view in canvas points less a margin of 30, which holds a marker of 40 fully
        // inside. A view 1600 pixels wide at scale 2 gives 800 / 2 - 30 = 370.
        const tivra::Vec2 half{px.width / scale / 2 - 30, px.height / scale / 2 - 30};
        outside = ClampToEdge(at, half);
        // On the screen the full plate hangs its pointer at its point; at the edge the marker shows instead, its
        // tail turned toward the point.
        if (full && mini) {
            // Exactly one of the two is active after this, and the pointer goes with the full
            // body.
            full->SetActive(!outside);
            mini->SetActive(outside);
            if (tivra::SceneObject* pointer = plate.Find("Pointer")) {
                pointer->SetActive(!outside);
            }
        }
        if (tail) {
            // `at` may have been pulled to the edge by now, but clamping keeps its direction, so
            // the tail still points at the real spot.
            TurnTail(*tail, at);
        }
    }
    rect->anchoredPosition = at + tivra::Vec2{px.width / scale / 2, px.height / scale / 2};
    return s.z >= 0 || clamp;
}

// Rects that overlap, or lie closer than the gap on both axes, need a shift; being clear on one
// axis is enough for 0. With `fixed` at y 100 and `moved` at y 150, both 64 high, and a gap of 6,
// the shift up is 100 + 64 + 6 - 150 = 20. With `downOnly` it is 100 - 6 - 214 = -120, which puts
// the top edge at 94.
float WorldPlates::ClearanceShift(const tivra::RectF& fixed, const tivra::RectF& moved, bool downOnly) {
    const float gap = kPlateGap;
    const bool apartX = moved.x >= fixed.x + fixed.width + gap || fixed.x >= moved.x + moved.width + gap;
    const bool apartY = moved.y >= fixed.y + fixed.height + gap || fixed.y >= moved.y + moved.height + gap;
    if (apartX || apartY) {
        return 0;
    }
    // Centres at equal height count as up, so two plates on the same spot still separate.
    const bool up = !downOnly && moved.y + moved.height / 2 >= fixed.y + fixed.height / 2;
    return up ? fixed.y + fixed.height + gap - moved.y : fixed.y - gap - (moved.y + moved.height);
}

// The pivot's share of the size is taken off to reach the lower left corner: a plate 132 wide with
// pivot 0.5 at x 400 starts at 334. It holds only for plates anchored to the lower left corner,
// where `sizeDelta` is the full size.
tivra::RectF WorldPlates::PlacedRect(const tivra::RectTransform& rect) {
    return {rect.anchoredPosition.x - rect.pivot.x * rect.sizeDelta.x,
            rect.anchoredPosition.y - rect.pivot.y * rect.sizeDelta.y, rect.sizeDelta.x, rect.sizeDelta.y};
}

// Must run after `Place`, as it adds to the position written there. It moves the plate only
// vertically, first away from the aim's plate, then down below the panels, so the panels have the
// last word.
void WorldPlates::KeepClear(tivra::SceneObject& plate, bool besideAim) {
    auto* rect = plate.GetComponent<tivra::RectTransform>();
    const tivra::Camera* c = camera.TryGet();
    const tivra::Canvas* canvas = plate.GetComponentInParent<tivra::Canvas>();
    if (!rect || !c || !canvas) {
        return;
    }
    // `aimShown` is tested because a hidden aim plate keeps its last position, which would
    // otherwise still push the other plate.
    if (const tivra::SceneObject* aim = aimPlate.TryGet(); besideAim && aim && aimShown) {
        if (const auto* a = aim->GetComponent<tivra::RectTransform>()) {
            rect->anchoredPosition.y += ClearanceShift(PlacedRect(*a), PlacedRect(*rect), false);
        }
    }
    const tivra::RectF px = c->PixelRect();
    const float scale = std::max(canvas->ScaleFactor(), 1e-6f);
    for (const tivra::Ref<tivra::SceneObject>& ref : keepClearOf) {
        const tivra::SceneObject* o = ref.TryGet();
        // A panel that is switched off, itself or through a parent, takes up no room.
        const auto* r = o && o->ActiveInHierarchy() ? o->GetComponent<tivra::RectTransform>() : nullptr;
        if (!r) {
            continue;
        }
        // The panels report their place in pixels, while plates are measured in canvas points from
        // the view's corner, so the rect is converted before the two are compared.
        const tivra::RectF screen = r->ScreenRect();
        const tivra::RectF fixed{(screen.x - px.x) / scale, (screen.y - px.y) / scale, screen.width / scale,
                                 screen.height / scale};
        // The plate's rect is read again for each panel, so a step made for one counts when the
        // next is checked.
        rect->anchoredPosition.y += ClearanceShift(fixed, PlacedRect(*rect), true);
    }
}

// `Kept` leaves the flag from the previous state standing, so the result depends on what came
// before, not on the state alone.
void WorldPlates::Apply(EState state) {
    const Visibility v = For(state);
    auto apply = [](Seen seen, bool& shown) {
        if (seen != Seen::Kept) {
            shown = seen == Seen::Shown;
        }
    };
    apply(v.aim, aimShown);
    apply(v.ball, ballShown);
    apply(v.flag, flagShown);
}

void WorldPlates::OnLateUpdate() {
    GWorld* w = world.TryGet();
    const GameController* c = w ? w->controller.get() : nullptr;
    const Hole* hole = c ? c->CurrentHole() : nullptr;
    const bool inGame = w && w->interfaceInGame;
    // Outside play the plates are switched off directly and the remembered flags are left alone,
    // so a `Kept` state afterwards still finds them.
    if (!hole || !inGame) {
        Set(aimPlate, false);
        Set(flagPlate, false);
        Set(ballPlate, false);
        return;
    }
    Apply(c->State());
    const Vec3 ball = c->Ball().position;
    const Vec3 aim = c->CurrentShotParams().aimPoint;
    const Vec3 flag = hole->CurrentFlag().position;
    if (tivra::SceneObject* plate = aimPlate.TryGet()) {
        Set(aimPlate, aimShown);
        if (aimShown) {
            const int feet = Feet(aim.y - ball.y);
            if (tivra::Label* l = aimDistance.TryGet()) {
                l->SetText(YardsText(DistanceXZ(ball, aim)) + "<size=55%> yds");
            }
            if (tivra::Label* l = aimRise.TryGet()) {
                // The text gives the size of the rise and the arrows beside it give the direction.
                l->SetText(tivra::Format("{0:N0} ft", std::abs(feet)));
            }
            // The arrows test the unrounded rise: 0.1 metres is 0.33 feet and shows no arrow,
            // while 0.2 metres is 0.66 feet and shows one.
            Set(aimUp, (aim.y - ball.y) * 3.28084f > 0.5f);
            Set(aimDown, (aim.y - ball.y) * 3.28084f < -0.5f);
            Vec3 at = aim;
            const AimPointIndicator* marks = indicator.TryGet();
            const tivra::Camera* cam = camera.TryGet();
            // Only while the indicator is planning does the plate move out to the rings' near
            // edge; otherwise it hangs from the aim point.
            if (marks && cam && marks->State() == AimPointIndicator::EState::Planning) {
                const Vec3 forward = cam->Owner().Rotation() * Vec3(0, 0, 1);
                at = AimPlatePoint(marks->IdealLanding(), forward, marks->DynamicSizeFinal(),
                                   marks->InteractionRadius());
                // The near edge can lie on higher ground than the landing point, so the spot is
                // raised to the terrain there, and never lowered.
                at.y = std::max(at.y, hole->Terrain().WorldHeight(at));
            }
            // Not clamped and without an edge marker: when the aim is out of view, its plate
            // simply leaves the screen.
            Place(*plate, at, false, nullptr, nullptr);
        }
    }
    if (tivra::SceneObject* plate = flagPlate.TryGet()) {
        Set(flagPlate, flagShown);
        if (flagShown) {
            const int feet = Feet(flag.y - ball.y);
            if (tivra::Label* l = flagDistance.TryGet()) {
                l->SetText(YardsText(DistanceXZ(ball, flag)) + "<size=55%> yds");
            }
            if (tivra::Label* l = flagRise.TryGet()) {
                l->SetText(tivra::Format("{0:N0} ft", feet));
            }
            Set(flagUp, (flag.y - ball.y) * 3.28084f > 0.5f);
            Set(flagDown, (flag.y - ball.y) * 3.28084f < -0.5f);
            // Raised 3.2 above the flag's position, and clamped so that the marker stays on the
            // edge when the flag is out of view.
            Place(*plate, flag + Vec3(0, 3.2f, 0), true, flagFull.TryGet(), flagMini.TryGet(), flagTail.TryGet());
        }
    }
    if (tivra::SceneObject* plate = flagPlate.TryGet(); plate && flagShown) {
        // Needs the positions of both plates for this frame, so it follows both `Place` calls.
        KeepClear(*plate, true);
    }
    if (tivra::SceneObject* plate = ballPlate.TryGet()) {
        Set(ballPlate, ballShown);
        if (ballShown) {
            Place(*plate, ball + Vec3(0, 0.6f, 0), true, ballFull.TryGet(), ballMini.TryGet(), ballTail.TryGet());
            // The ball's plate avoids only the panels, not the aim's plate.
            KeepClear(*plate, false);
        }
    }
}

}  // namespace Tivra3PrimeGolf
