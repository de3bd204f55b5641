#pragma once
// The developer's shot panel: rows of the player's throw parameters with their sliders and three switches. The game
// never shows it; while it exists it mirrors the current player throw's parameters and the pull's targets into the
// per-game storage, where tuning sessions read them. Its loft and spin rows carry the loft and spin sliders, which
// write the throw they follow.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "framework/core/proto_comp.h"
#include "games/cornhole/world/ch_comp.h"

namespace tivra {
class Label;
class Slider;
class Toggle;
class Button;
}  // namespace tivra

namespace Tivra3PrimeCornhole {

class CHWorld;
class ThrowData;

class DbgShotHUDRow : public tivra::Component {
public:
    tivra::Ref<tivra::Label> Text;
    tivra::Ref<tivra::Slider> Slider;
    std::string Title;
    std::function<void(float)> ValueChanged;

    // Title, range, and the slider at the middle of its range without a change.
    void Setup(const std::string& title, float min, float max);
    // "{title} : {value:F2}", the slider moved without a change.
    void Show(float value);
};

// Writes the current player throw's working loft; follows it when something else moves it.
class LoftSlider : public tivra::Component {
public:
    tivra::Ref<CHWorld> world;
    tivra::Ref<tivra::Slider> Slider;
    void UserChanged(float value);

protected:
    void OnUpdate() override;
};

// Writes the followed throw's working spin (nothing without one); follows it.
class SpinSlider : public tivra::Component {
public:
    tivra::Ref<CHWorld> world;
    tivra::Ref<tivra::Slider> SliderComp;
    void UserChanged(float value);

protected:
    void OnUpdate() override;
};

class DbgShotHUD : public CHComp {
public:
    static constexpr const char* kActive = "DbgShotActive";
    static constexpr const char* kLoft = "DbgShotLoft";
    static constexpr const char* kTwist = "DbgShotTwist";
    static constexpr const char* kPower = "DbgShotPower";
    static constexpr const char* kAim = "DbgShotAim";
    static constexpr const char* kSpin = "DbgShotSpin";
    static constexpr const char* kPowError = "DbgPowError";
    static constexpr const char* kAimError = "DbgAimError";
    static constexpr const char* kResetShotParams = "DbgResetShotParams";
    static constexpr const char* kBreakOnThrow = "DbgBreakOnThrow";
    static constexpr const char* kBreakOnBagImpact = "DbgBreakOnBagImpact";

    tivra::Ref<CHWorld> world;
    // The panel's own object, hidden from creation on; this component stands beside it and keeps mirroring.
    tivra::Ref<tivra::SceneObject> panel;
    tivra::Ref<tivra::Toggle> Toggle;
    tivra::Ref<tivra::SceneObject> RowsRoot;
    tivra::Ref<DbgShotHUDRow> SideRow, StanceRow, LoftRow, TwistRow, PowerRow, AimRow, SpinRow, PowErrorRow,
        AimErrorRow;
    tivra::Ref<tivra::Toggle> ResetShotParamsToggle, BreakOnThrowToggle, BreakOnImpactToggle;
    tivra::Ref<tivra::Button> ThrowButton, ThrowButtonB;
    bool isParamsResetPending = false;

    // Lays out the rows, hides the panel and reads its switches from the storage.
    void Setup();

protected:
    void OnUpdate() override;

private:
    struct Mirrored {
        float loft = -1e9f, twist = -1e9f, spin = -1e9f, powError = -1e9f, aimError = -1e9f, power = -1e9f, aim = -1e9f;
    };
    Mirrored last;
    void Mirror(const char* key, float value, float& kept, const tivra::Ref<DbgShotHUDRow>& row);
};

}  // namespace Tivra3PrimeCornhole
