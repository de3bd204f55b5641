#pragma once
// The markers, plate and buttons of the aim: the ring over the aim point and the mark on the board under it, each
// shown by its animator from the controller's state and faded out once the bag in the air has come down; the plate
// the aim is dragged on, standing over the aim point and kept on the screen; the aim and throw buttons, which say
// so on the interface's hub.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/core/proto_comp.h"
#include "games/cornhole/physics/bag.h"
#include "games/cornhole/world/ch_comp.h"
#include "games/cornhole/world/game_state.h"

namespace tivra {
class Animator;
struct AnimatorController;
class Button;
class RectTransform;
}  // namespace tivra

namespace Tivra3PrimeCornhole {

class CHWorld;
class CornholeUI;
class ControlInput;
class ThrowData;

// A marker of the aim: its animator, on its own object, shows the marker beneath it in the aim, the pull and the
// flight ("IsOn"), hides it otherwise ("IsOff") and fades it out once the live bag leaves its flight ("IsFadeout").
class AimPoint : public CHComp {
public:
    enum class EState { Off = 0, On = 1, Fadeout = 2 };

    tivra::Ref<CHWorld> world;
    tivra::Ref<tivra::Animator> AnimatorComp;
    EState state = EState::Off;
    // The bag whose flight it follows.
    tivra::Ref<Bag> liveBag;

    // The states it is shown in, and the clips of a marker at `markerPath` (below its object) that fades over
    // `fadeSeconds`, through the marker's "alpha" when `fadesAlpha`.
    static bool OnIn(Tivra3PrimeCornhole::EState s);
    static std::shared_ptr<tivra::AnimatorController> Clips(const std::string& markerPath, float fadeSeconds,
                                                            bool fadesAlpha);

    // Subscribes to the hub once the world is set; calls RegisterMainCallback.
    void Listen();
    virtual void RegisterMainCallback();
    // Takes the world point it marks.
    virtual void MoveTo(tivra::Vec3 point) { (void)point; }
    void SetState(EState s);

protected:
    virtual bool ShownIn(Tivra3PrimeCornhole::EState s) const { return OnIn(s); }
    // Turned for the field's end: the far board is seen from the other side in the west.
    virtual void Face(EFieldSide side) { (void)side; }

private:
    void OnLiveBagChanged(const tivra::Ref<Bag>& bag);
};

// The ring on the screen over the aim point.
class AimRing : public AimPoint {
public:
    tivra::Ref<CornholeUI> ui;
    tivra::Ref<tivra::RectTransform> ring;
    void MoveTo(tivra::Vec3 point) override;
};

// The mark on the board under the ring: at the aim point, then at the player's throw point once the throw is given
// one, until the aim moves again. It stays through the moment before the flight, so that the flight's tint, set as
// the flight begins, is not cleared by its being shown again.
class ThrowPoint : public AimPoint {
public:
    static constexpr float kLift = 0.6f;
    // The throw whose throw point it follows.
    ThrowData* CurrentThrowData = nullptr;
    void RegisterMainCallback() override;
    void MoveTo(tivra::Vec3 point) override;

protected:
    bool ShownIn(Tivra3PrimeCornhole::EState s) const override;
    void Face(EFieldSide side) override;

private:
    void Follow(ThrowData* throwData);
};

// The plate the aim is dragged on, shown while aiming, over the aim point and kept inside its parent.
class AimPointPlate : public CHComp {
public:
    tivra::Ref<CHWorld> world;
    tivra::Ref<CornholeUI> ui;
    tivra::Ref<tivra::RectTransform> RectTransformComp, ParentRectTransform;
    tivra::Ref<ControlInput> InputForwarder;

    void Listen();
    // Over the aim point's place on the screen this frame; where it has none, it keeps its place.
    void Place();
    // Its own rectangle and its parent's, found as it is created.
    void Init() override;
};

// The aim button: back from the pull to the aim. Shown in the pull's idle and its first moment, unless the tutorial
// switches it off; a press does something only in the idle.
class AimButton : public CHComp {
public:
    tivra::Ref<CHWorld> world;
    tivra::Ref<CornholeUI> ui;
    tivra::Ref<tivra::Button> ButtonComp;
    void Listen();
    void Refresh();
    void OnClick();
    // Finds the button on its object.
    void OnValidate() override;
};

// The throw button: from the aim to the pull. Shown while aiming unless the tutorial switches it off; it takes a
// press only once the aim rests.
class ThrowButton : public CHComp {
public:
    tivra::Ref<CHWorld> world;
    tivra::Ref<CornholeUI> ui;
    tivra::Ref<tivra::Button> ButtonComp;
    void Listen();
    void Refresh();
    void OnClick();
    // Finds the button on its object.
    void OnValidate() override;
};

}  // namespace Tivra3PrimeCornhole
