/*
 * Drives the aim's on-screen pieces from the game controller's state and the world's observable
 * values. Each marker's Listen subscribes to the hub, and the callbacks end in SetState, which
 * switches the animator built by Clips, or in MoveTo, which places the marker. The buttons work
 * out their visibility afresh in Refresh on each event and pass presses to the interface's hub.
 * World, interface and components are held as refs that may be empty and are tested before use.
 * Listen needs the world to be set first, since without it nothing gets subscribed.
 */
#include "games/cornhole/ui/aim_markers.h"

#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/cornhole/rules/throw_data.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_controller.h"
#include "games/cornhole/world/main_camera.h"

namespace Tivra3PrimeCornhole {

using tivra::AnimatedProperty;
using tivra::AnimationClip;
using tivra::AnimationCurve;
using tivra::Vec2;
using tivra::Vec3;
using GameEState = Tivra3PrimeCornhole::EState;

namespace {

// Null both when the world is gone and when it has no controller yet; the buttons treat the two
// alike and hide.
GameController* ControllerOf(const tivra::Ref<CHWorld>& world) {
    CHWorld* w = world.TryGet();
    return w ? w->gameController.TryGet() : nullptr;
}

// Builds a curve whose tangents come from the key values. A key takes the slope of the segment
// that ends at it, and the first key that of the segment after it, so two keys give a straight
// line: {0, 1} and {0.5, 0} give -2 at both ends. Neighbouring keys need different times, because
// their difference is the divisor; a single key gets slope 0.
AnimationCurve Line(std::vector<std::pair<float, float>> keys) {
    std::vector<tivra::Keyframe> frames;
    for (size_t i = 0; i < keys.size(); ++i) {
        const size_t a = i == 0 ? 0 : i - 1, b = i == 0 ? 1 : i;
        const float slope = keys.size() < 2 ? 0 : (keys[b].second - keys[a].second) / (keys[b].first - keys[a].first);
        frames.push_back({.time = keys[i].first, .value = keys[i].second, .inTangent = slope, .outTangent = slope});
    }
    return AnimationCurve(frames);
}

// These names must equal "Is" plus the state names that Clips gives its parameters, or SetState
// would set bools that no transition reads. The return after the switch serves values outside the
// enum.
const char* BoolOf(AimPoint::EState s) {
    switch (s) {
        case AimPoint::EState::Off:
            return "IsOff";
        case AimPoint::EState::On:
            return "IsOn";
        case AimPoint::EState::Fadeout:
            return "IsFadeout";
    }
    return "IsOff";
}

}  // namespace

bool AimPoint::OnIn(GameEState s) {
    return s == GameEState::AimingIdle || s == GameEState::AimingDrag || s == GameEState::ThrowIdle ||
           s == GameEState::ThrowH1 || s == GameEState::ThrowHoldPost || s == GameEState::LiveThrow;
}

// Builds one layer with three states, one bool for each state, and a transition from each state to
// both others. A transition asks just for the bool of its target, so the graph relies on SetState
// keeping exactly one bool true; with two true, the layer would have reason to leave whichever
// state it is in.
std::shared_ptr<tivra::AnimatorController> AimPoint::Clips(const std::string& markerPath, float fadeSeconds,
                                                           bool fadesAlpha) {
    auto held = [&](const std::string& name, bool shown) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        clip->loop = true;
        clip->length = 1;
        clip->Track(markerPath, AnimatedProperty::Active, Line({{0, shown ? 1.0f : 0.0f}, {1, shown ? 1.0f : 0.0f}}));
        // The held clips write alpha 1 as well, because a finished fade leaves it at 0 and the
        // marker would otherwise come back transparent.
        if (fadesAlpha) {
            clip->Track(markerPath, "alpha", Line({{0, 1}, {1, 1}}));
        }
        return clip;
    };
    auto fade = std::make_shared<AnimationClip>();
    fade->name = "Fadeout";
    fade->length = fadeSeconds;
    // Seen through the fade, gone at its end.
    fade->Track(markerPath, AnimatedProperty::Active, Line({{0, 1}, {fadeSeconds * 0.999f, 1}, {fadeSeconds, 0}}));
    if (fadesAlpha) {
        fade->Track(markerPath, "alpha", Line({{0, 1}, {fadeSeconds, 0}}));
    }
    auto controller = std::make_shared<tivra::AnimatorController>();
    tivra::AnimatorLayer layer;
    layer.defaultState = "Off";
    const std::pair<std::string, std::shared_ptr<AnimationClip>> states[] = {
        {"Off", held("Off", false)}, {"On", held("On", true)}, {"Fadeout", fade}};
    for (const auto& [name, clip] : states) {
        // "IsOff" starts at 1 to agree with the layer's default state, so nothing moves the
        // animator before the first SetState.
        controller->parameters.push_back({"Is" + name, tivra::AnimatorParameter::Kind::Bool, name == "Off" ? 1.0f : 0});
        tivra::AnimatorState state{name, clip, 1, {}};
        for (const auto& [other, unused] : states) {
            if (other != name) {
                state.transitions.push_back(
                    {other, {{"Is" + other, tivra::AnimatorCondition::Mode::If, 0}}, false, 1, 0});
            }
        }
        layer.states.push_back(std::move(state));
    }
    controller->layers.push_back(std::move(layer));
    return controller;
}

void AimPoint::Listen() {
    CHWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    // Runs on each controller state, so a fade still under way is cut to Off as soon as a state
    // arrives in which the marker is not shown, and goes back to On if the new state shows it.
    w->Delegates().GameControllerStateChanged.Add(
        this, [this](GameEState s) { SetState(ShownIn(s) ? EState::On : EState::Off); });
    w->State().CurrentFieldSide.Changed.Add(this, [this](EFieldSide side) { Face(side); });
    w->State().LiveBag.Changed.Add(this, [this](const tivra::Ref<Bag>& bag) { OnLiveBagChanged(bag); });
    // Virtual, so a derived marker can add its own sources of position here.
    RegisterMainCallback();
    SetState(EState::Off);
}

// Subscribing here rather than in Listen lets ThrowPoint extend the set of position sources while
// the state handling stays shared. MoveTo is virtual too, so the same subscription serves each
// kind of marker.
void AimPoint::RegisterMainCallback() {
    if (CHWorld* w = world.TryGet()) {
        w->State().AimPointWorld.Changed.Add(this, [this](Vec3 point) { MoveTo(point); });
    }
}

// The state is recorded even without an animator, because OnLiveBagChanged reads it to decide on a
// fade. All three bools are written each time: Fadeout gives IsOff 0, IsOn 0, IsFadeout 1.
void AimPoint::SetState(EState s) {
    state = s;
    if (tivra::Animator* a = AnimatorComp.TryGet()) {
        for (const EState each : {EState::Off, EState::On, EState::Fadeout}) {
            a->SetFloat(BoolOf(each), each == s ? 1.0f : 0.0f);
        }
    }
}

// Once the bag in the air has come down (left its flight for anything), a marker that is shown fades.
void AimPoint::OnLiveBagChanged(const tivra::Ref<Bag>& bag) {
    // Drop the former bag first, so that its later changes cannot fade a marker that now follows
    // another bag, and so that being given the same bag twice leaves one subscription.
    if (Bag* old = liveBag.TryGet()) {
        old->StateChanged.RemoveAll(this);
    }
    liveBag = bag;
    if (Bag* now = liveBag.TryGet()) {
        now->StateChanged.Add(this, [this](Bag::EState from, Bag::EState to) {
            // Only a marker in On may fade; one already Off would flash up again, since the fade
            // clip begins with the marker active.
            if (from == Bag::EState::Carry && to != Bag::EState::Carry && state == EState::On) {
                SetState(EState::Fadeout);
            }
        });
    }
}

// The anchors are collapsed onto the parent's zero corner so that the anchored position is
// measured from there, as canvas coordinates are. Without the interface or the ring, the call does
// nothing.
void AimRing::MoveTo(Vec3 point) {
    CornholeUI* u = ui.TryGet();
    tivra::RectTransform* r = ring.TryGet();
    if (!u || !r) {
        return;
    }
    r->anchorMin = r->anchorMax = Vec2(0);
    r->anchoredPosition = u->WorldToCanvas(point);
}

void ThrowPoint::RegisterMainCallback() {
    // The base call keeps the aim point as a source. The aim point and the throw point both end in
    // MoveTo, so the mark stands wherever the latest of the two events put it.
    AimPoint::RegisterMainCallback();
    if (CHWorld* w = world.TryGet()) {
        w->State().CurrentPlayerThrow.Changed.Add(this, [this](ThrowData* t) { Follow(t); });
        // A throw that is already current when listening starts is followed at once, without
        // waiting for the next change.
        Follow(w->State().CurrentPlayerThrow.Get());
    }
}

// Moves the subscription from the old throw to the new one; null just ends the following. The
// pointer is not owned, and the old throw is still dereferenced here, so it must outlive the
// change that replaces it. The mark itself stays put until the new throw reports a point.
void ThrowPoint::Follow(ThrowData* throwData) {
    if (CurrentThrowData) {
        CurrentThrowData->ThrowPointChanged.RemoveAll(this);
    }
    CurrentThrowData = throwData;
    if (CurrentThrowData) {
        CurrentThrowData->ThrowPointChanged.Add(this, [this](Vec3 point) { MoveTo(point); });
    }
}

// A little above the board, so that the boards' paint does not cover it.
void ThrowPoint::MoveTo(Vec3 point) {
    Owner().SetPosition(point + Vec3(0, kLift, 0));
}

bool ThrowPoint::ShownIn(GameEState s) const {
    return OnIn(s) || s == GameEState::PreThrow;
}

// Replaces the yaw alone and keeps the other two angles, which lay the mark on the board. The yaw
// is set outright instead of added, so hearing of the same side twice does not turn it back.
void ThrowPoint::Face(EFieldSide side) {
    Vec3 euler = tivra::ToEulerDegrees(Owner().LocalRotation());
    euler.y = side == EFieldSide::West ? 180.0f : 0.0f;
    Owner().SetLocalRotation(tivra::EulerDegrees(euler));
}

void AimPointPlate::Init() {
    CHComp::Init();
    RectTransformComp = tivra::Ref(Owner().GetComponent<tivra::RectTransform>());
    tivra::SceneObject* parent = Owner().Parent();
    // An object without a parent leaves this ref empty, and Place then returns early.
    ParentRectTransform = tivra::Ref(parent ? parent->GetComponent<tivra::RectTransform>() : nullptr);
}

void AimPointPlate::Listen() {
    if (CHWorld* w = world.TryGet()) {
        w->Delegates().GameControllerStateChanged.Add(this, [this](GameEState s) {
            Owner().SetActive(s == GameEState::AimingIdle || s == GameEState::AimingDrag);
        });
    }
    // Hidden until a state event arrives; the hub's callback, not the plate's own update, brings
    // it back.
    Owner().SetActive(false);
}

void AimPointPlate::Place() {
    CHWorld* w = world.TryGet();
    tivra::Camera* cam = w && w->mainCamera ? w->mainCamera->camera.TryGet() : nullptr;
    const CornholeUI* u = ui.TryGet();
    const tivra::Canvas* c = u ? u->canvas.TryGet() : nullptr;
    tivra::RectTransform* plate = RectTransformComp.TryGet();
    const tivra::RectTransform* parent = ParentRectTransform.TryGet();
    if (!cam || !c || !plate || !parent) {
        return;
    }
    // A point behind the camera has no place on the screen: the plate keeps its place.
    const Vec3 aim = w->State().AimPointWorld.Get();
    // The clip-space w is zero or negative for a point level with or behind the camera, where the
    // projection's division would fail or mirror the point.
    if ((cam->ViewProjection() * tivra::Vec4(aim, 1)).w <= 0) {
        return;
    }
    // Screen position over the canvas scale gives canvas units, and taking off half the parent's
    // size measures them from its centre, to match the 0.5 anchors. With scale 2 and a parent 960
    // wide, screen x 1800 becomes 900, then 420 right of centre, before KeepInside limits it.
    const Vec2 onCanvas = cam->WorldToScreen(aim) / c->ScaleFactor();
    const Vec2 size = parent->Size();
    plate->anchorMin = plate->anchorMax = Vec2(0.5f);
    plate->anchoredPosition = CornholeUI::KeepInside(onCanvas - size * 0.5f, plate->Size(), size);
}

void AimButton::OnValidate() {
    CHComp::OnValidate();
    ButtonComp = tivra::Ref(Owner().GetComponentInChildren<tivra::Button>(true));
}

void AimButton::Listen() {
    if (tivra::Button* b = ButtonComp.TryGet()) {
        b->onClick.Add(this, [this] { OnClick(); });
    }
    if (CHWorld* w = world.TryGet()) {
        w->Delegates().GameControllerStateChanged.Add(this, [this](GameEState) { Refresh(); });
        // Needed besides the main state, because within ThrowH1 the button's visibility depends on
        // the H1 state, which has its own event.
        w->Delegates().GameControllerH1StateChanged.Add(this, [this](EH1State) { Refresh(); });
        w->Delegates().TutorialStateChanged.Add(this, [this](int) { Refresh(); });
    }
    Refresh();
}

// Shown through the pull's first moment too, when a press does nothing.
void AimButton::Refresh() {
    const GameController* c = ControllerOf(world);
    // Init stands in when there is no controller; it matches none of the states that show the
    // button.
    const GameEState s = c ? c->State() : GameEState::Init;
    Owner().SetActive(
        c && (s == GameEState::ThrowIdle || (s == GameEState::ThrowH1 && c->H1State() == EH1State::IntroPull)) &&
        !c->Tutorial_DisableAimButton);
}

void AimButton::OnClick() {
    const GameController* c = ControllerOf(world);
    // Tests the state again because the button is also visible in ThrowH1 during IntroPull, where
    // a press must not go back to the aim.
    if (!c || c->State() != GameEState::ThrowIdle || c->H1State() == EH1State::IntroPull) {
        return;
    }
    if (CornholeUI* u = ui.TryGet()) {
        u->PlaySound("SoundGeneralButtonSound");
        if (UIDelegates* hub = u->Hub()) {
            hub->EmitAimButtonClicked();
        }
    }
}

void ThrowButton::OnValidate() {
    CHComp::OnValidate();
    ButtonComp = tivra::Ref(Owner().GetComponentInChildren<tivra::Button>(true));
}

void ThrowButton::Listen() {
    if (tivra::Button* b = ButtonComp.TryGet()) {
        b->onClick.Add(this, [this] { OnClick(); });
    }
    // No H1 subscription here: visibility depends on the main state and the tutorial flag alone.
    if (CHWorld* w = world.TryGet()) {
        w->Delegates().GameControllerStateChanged.Add(this, [this](GameEState) { Refresh(); });
        w->Delegates().TutorialStateChanged.Add(this, [this](int) { Refresh(); });
    }
    Refresh();
}

// Shown while the aim is dragged, but it takes a press only once the aim rests.
void ThrowButton::Refresh() {
    const GameController* c = ControllerOf(world);
    const GameEState s = c ? c->State() : GameEState::Init;
    Owner().SetActive(c && (s == GameEState::AimingIdle || s == GameEState::AimingDrag) &&
                      !c->Tutorial_DisableThrowButton);
    if (tivra::Button* b = ButtonComp.TryGet()) {
        // This is the gate for presses, as OnClick does not look at the state itself.
        b->interactable = s == GameEState::AimingIdle;
    }
}

void ThrowButton::OnClick() {
    CornholeUI* u = ui.TryGet();
    UIDelegates* hub = u ? u->Hub() : nullptr;
    // A hub implies an interface, so u needs no test of its own. A controller must exist, but its
    // state is left to the button's interactable flag.
    if (hub && ControllerOf(world)) {
        u->PlaySound("SoundGeneralButtonSound");
        hub->EmitExecuteButtonClicked();
    }
}

}  // namespace Tivra3PrimeCornhole
