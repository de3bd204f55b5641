/*
 * Builds what the tutorial points with: marked places, finger pointers and two tooltip managers.
 * Each place is a TutorialLocation with a key, either following a point on the board through the
 * main camera or sitting inside an interface element. Places, fingers and tips start without
 * taking touches, except the tips that need a tap to close. BuildTutorial hangs places on the aim,
 * throw and pull controls and on the combo panel, so those must be built first.
 */
#include "games/cornhole/scene/tutorial_builder.h"

#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "framework/pools/pools_manager.h"
#include "framework/pools/prefab.h"
#include "games/common/ui/hint_fx_manager.h"
#include "games/common/ui/tool_tip.h"
#include "games/cornhole/physics/board.h"
#include "games/cornhole/rules/field_layout.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/main_camera.h"
#include "games/cornhole/world/tutorial_location.h"

namespace Tivra3PrimeCornhole {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using tivra::Vec3;
using L = ETutorialLocation;

namespace {

// The bubble's look: the game's cream panel with a dark text, a little larger than the hints of other games.
Tivra3PrimeCommon::ToolTipOptions TipLook(bool closeButton) {
    Tivra3PrimeCommon::ToolTipOptions look;
    look.frameSize = {360, 120};
    look.frameTop = Color::Hex(0xfff7e0);
    look.frameBottom = Color::Hex(0xf3dca8);
    look.frameBorder = Color::Hex(0x6b4510);
    // The arrow has the colour of the frame's lower end, so it runs on from the bottom of the
    // bubble without a seam.
    look.arrow = Color::Hex(0xf3dca8);
    look.textSize = 20;
    look.closeButton = closeButton;
    return look;
}

// A ring over a place: a soft light one when shown, a gold one in its second look.
void AddLooks(Ui place, TutorialLocation& location) {
    // Both looks stretch over the place, so its size alone decides how large either ring is.
    Ui view = place.Child("View");
    view.Rect().Stretch();
    view.Box({.top = Color(1, 1, 1, 0.12f),
              .bottom = Color(1, 1, 1, 0.12f),
              .radius = 24,
              .borderWidth = 4,
              .border = Color(1, 1, 1, 0.85f)});
    Ui viewB = place.Child("ViewB");
    viewB.Rect().Stretch();
    viewB.Box({.top = Color(1, 0.85f, 0.3f, 0.16f),
               .bottom = Color(1, 0.85f, 0.3f, 0.16f),
               .radius = 24,
               .borderWidth = 5,
               .border = Color::Hex(0xffc94a)});
    // This has to come after both boxes are made, since it clears the graphics found under the
    // place at that moment. The rings lie over live controls, and one that took touches would
    // block the control it marks.
    for (tivra::Graphic* g : place.Object()->GetComponentsInChildren<tivra::Graphic>(true)) {
        g->raycastTarget = false;
    }
    location.View = Ref(view.Object());
    location.ViewB = Ref(viewB.Object());
    location.Bounds = Ref(&place.Rect());
    // The state is set last, once both views are assigned, so that it can act on them.
    location.SetState(TutorialLocation::EState::Off);
}

// A place inside an interface element.
void Place(Ui parent, L key, const char* name, Vec2 anchor, Vec2 offset, Vec2 size) {
    Ui place = parent.Child(name);
    place.At(anchor, offset, size);
    auto location = place.Add<TutorialLocation>();
    // The key, not the object's name, tells the places apart in code, so each place needs its own
    // value.
    location->Location = key;
    AddLooks(place, *location);
}

// A place on the target board's deck, `across` and `along` centimetres from its centre.
void FieldPlace(Ui layer, CHWorld& world, L key, const char* name, Vec3 deckPoint, Vec2 size) {
    Ui place = layer.Child(name);
    // This position is only a start. The place's real position comes from the world anchor,
    // offset, camera and canvas set below.
    place.At({0, 0}, {0, 0}, size);
    auto location = place.Add<TutorialLocation>();
    location->Location = key;
    // With no world.board, or a board without its interaction plane, the anchor stays empty and
    // the place is still built. The anchor is the plane's parent, so deckPoint is measured from
    // that object and not from the plane.
    tivra::SceneObject* plane = world.board ? world.board->InteractionPlane.TryGet() : nullptr;
    location->worldAnchor = Ref(plane ? plane->Parent() : nullptr);
    // In deckPoint x runs across the board, y is the height above it and z runs along it.
    location->worldOffset = deckPoint;
    location->camera = world.mainCamera ? world.mainCamera->camera : Ref<tivra::Camera>();
    location->canvas = Ref(layer.Object()->GetComponentInParent<tivra::Canvas>());
    AddLooks(place, *location);
}

// A finger pointer: a white fingertip with a dark edge.
Ref<tivra::SceneObject> Finger(Ui parent, const char* name, Vec2 offset) {
    Ui finger = parent.Child(name);
    finger.At({0.5f, 0.5f}, offset, {44, 44});
    // The radius of 22 is half the 44 of each side, which turns the box into a full circle.
    finger.Box({.top = Color(1, 1, 1, 0.95f),
                .bottom = Color(0.92f, 0.92f, 0.92f, 0.95f),
                .radius = 22,
                .borderWidth = 3,
                .border = Color::Hex(0x3a1e06)});
    // The fingers lie over the pull controls, so a touch has to pass through them to reach the
    // handle.
    for (tivra::Graphic* g : finger.Object()->GetComponentsInChildren<tivra::Graphic>(true)) {
        g->raycastTarget = false;
    }
    finger.Object()->SetActive(false);
    return Ref(finger.Object());
}

}  // namespace

void BuildTutorial(Ui canvas, CornholeUI& ui, CHWorld& world) {
    // The layout is worked out from the world's tuning, so places given relative to holeAlong
    // follow the hole when the tuning moves it.
    const FieldLayout field(world.Tuning());
    const float lift = 2;
    // The places on the field, under their own layer, which the tutorial switches on as it begins.
    Ui layer = canvas.Child("TutorialLocations");
    layer.Rect().Stretch();
    // With holeAlong at 50, for example, this place would be centred at 58 along the board, the
    // hole's own at 50 and the one below the hole at 26.
    FieldPlace(layer, world, L::BoardTop, "BoardTop", {0, lift, field.holeAlong + 8}, {150, 70});
    FieldPlace(layer, world, L::BoardHoleTop, "BoardHoleTop", {0, lift, field.holeAlong}, {90, 70});
    FieldPlace(layer, world, L::BoardHoleBottom, "BoardHoleBottom", {0, lift, field.holeAlong - 24}, {120, 70});
    // This aim point is fixed relative to the board's centre, as are those of T03 and T05 and the
    // opponent's throw, so a change of holeAlong doesn't move them.
    FieldPlace(layer, world, L::T01AimPoint, "T01AimPoint", {0, lift, -8}, {120, 110});
    FieldPlace(layer, world, L::T02AimPoint, "T02AimPoint", {0, lift, field.holeAlong}, {100, 90});
    FieldPlace(layer, world, L::T03AimPoint, "T03AimPoint", {0, lift, 2}, {100, 90});
    FieldPlace(layer, world, L::T04AimPoint, "T04AimPoint", {0, lift, field.holeAlong - 6}, {120, 100});
    FieldPlace(layer, world, L::T05AimPoint, "T05AimPoint", {-22, lift, 20}, {100, 100});
    FieldPlace(layer, world, L::T06AimPoint, "T06AimPoint", {0, lift, field.holeAlong}, {100, 90});
    FieldPlace(layer, world, L::Tut04OpponentThrow, "Tut04OpponentThrow", {2, lift, 6}, {120, 100});
    // This one is anchored to the screen, at 0.68 of its height, but lives in the field layer so
    // that it is switched on and off with the rest.
    Place(layer, L::CenterHigh, "CenterHigh", {0.5f, 0.68f}, {0, 0}, {40, 40});
    layer.Object()->SetActive(false);

    // The places on the controls move and hide with them.
    auto at = [](const Ref<tivra::SceneObject>& o) { return Ui(o.TryGet()); };
    // The lambda passes on whatever the reference holds without checking it, so each control used
    // from here on must already exist.
    Place(at(ui.aimMarker), L::AimPoint, "TutorialAimPoint", {0.5f, 0.5f}, {0, 0}, {64, 64});
    Place(at(ui.throwButton), L::ThrowButton, "TutorialThrowButton", {0.5f, 0.5f}, {0, 0}, {280, 96});
    Place(at(ui.positionSlider), L::PitchSlider, "TutorialPitchSlider", {0.5f, 0.5f}, {0, 0}, {360, 96});
    Place(at(ui.pullHandle), L::PullHandle, "TutorialPullHandle", {0.5f, 0.5f}, {0, 0}, {110, 110});
    Place(at(ui.gate), L::Gate, "TutorialGate", {0.5f, 0.5f}, {0, 10}, {320, 60});
    Ui track = at(ui.pullTrack);
    Place(track, L::PullBoxTop, "PullBoxTop", {0.5f, 1}, {0, 0}, {230, 40});
    // The targets are offsets from the middle of the track, and a lower value means a longer way
    // down: T03 is highest at 5 and T02 lowest at -95. They don't scale with the track, so
    // resizing it means setting them again.
    Place(track, L::T01PullTarget, "T01PullTarget", {0.5f, 0.5f}, {0, -10}, {140, 80});
    Place(track, L::T02PullTarget, "T02PullTarget", {0.5f, 0.5f}, {0, -95}, {160, 70});
    Place(track, L::T03PullTarget, "T03PullTarget", {0.5f, 0.5f}, {0, 5}, {140, 70});
    Place(track, L::T04PullTarget, "T04PullTarget", {0.5f, 0.5f}, {0, -30}, {140, 80});
    Place(track, L::T05PullTarget, "T05PullTarget", {0.5f, 0.5f}, {0, -40}, {140, 80});
    Place(track, L::T06PullTarget, "T06PullTarget", {0.5f, 0.5f}, {0, -60}, {140, 80});
    Ui area = at(ui.pullArea);
    // The flick targets hang on the whole pull area, 170 above its middle. T05 lies 100 to the
    // right, for a slanted flick, and T06 straight above.
    Place(area, L::T05FlickTarget, "T05FlickTarget", {0.5f, 0.5f}, {100, 170}, {120, 70});
    Place(area, L::T06FlickTarget, "T06FlickTarget", {0.5f, 0.5f}, {0, 170}, {160, 70});
    Place(at(ui.comboPanel), L::ScoringPanelBottom, "TutorialScoringPanelBottom", {0.5f, 0}, {0, 0}, {200, 30});

    // The finger pointers: on the handle, down the track, and up through the gate.
    ui.fingerA = Finger(area, "FingerPointerA", {0, 75});
    ui.fingerB = Finger(area, "FingerPointerB", {0, -110});
    ui.fingerC = Finger(area, "FingerPointerC", {60, 175});

    // The tooltips: one manager for those that go by themselves, one for those closed by a tap.
    Ui tips = canvas.Child("TutorialTips");
    tips.Rect().Stretch();
    // Both managers draw on this one pools manager, found on the world's own object.
    auto pools = Ref(world.Owner().GetComponent<TivProto::PoolsManager>());
    tivra::Ref<tivra::Camera> camera = world.mainCamera ? world.mainCamera->camera : Ref<tivra::Camera>();
    auto manager = [&](const char* name, bool closeButton) {
        Ui holder = tips.Child(name);
        holder.Rect().Stretch();
        auto* hints = holder.Object()->AddComponent<Tivra3PrimeCommon::HintFXManager>();
        // The two templates have different names, "TutorialToolTip" and "TutorialToolTipContinue",
        // which keeps them distinct in the shared pools. The builder captures the camera and the
        // flag by value because it can run after BuildTutorial has returned, when its locals are
        // gone.
        hints->template_ToolTip = TivProto::MakePrefab(
            std::string("TutorialToolTip") + (closeButton ? "Continue" : ""),
            [camera, closeButton](tivra::SceneObject* parent) {
                tivra::SceneObject* tip = Tivra3PrimeCommon::BuildToolTip(parent, TipLook(closeButton), camera);
                // Tips with a close button keep their touch targets, since otherwise the tap that
                // closes them would never arrive.
                if (!closeButton) {
                    // A tip that goes by itself lets touches through to the controls.
                    for (tivra::Graphic* g : tip->GetComponentsInChildren<tivra::Graphic>(true)) {
                        g->raycastTarget = false;
                    }
                }
                return tip;
            });
        hints->pools = pools;
        return Ref(hints);
    };
    ui.tutorialTips = manager("Tips", false);
    ui.tutorialContinueTips = manager("ContinueTips", true);
}

}  // namespace Tivra3PrimeCornhole
