/*
 * Keeps a tuning panel and the current throw in step, in both directions. Setup gives the rows
 * their titles and ranges and restores the switches from local storage; from then on each update
 * compares the live values with the last ones seen, and a changed value goes to storage and to its
 * row. The loft and spin sliders also write into the throw and afterwards follow it, so the throw
 * holds the value and the sliders only show it. Code that moves a slider or a toggle does so
 * without raising its change, which keeps a mirrored value from coming back as user input.
 */
#include "games/cornhole/ui/dev_shot_panel.h"

#include <cstdio>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "games/cornhole/rules/throw_data.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_state.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCornhole {

namespace {

// Null while there is no SDK instance, so callers check it before reading or writing.
Tivra3PrimeAPI::Tivra3PrimeLocalStorage* Storage() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk ? &sdk->GetLocalStorage() : nullptr;
}

// Flags are stored as integers, and any nonzero value reads as on.
bool StoredFlag(const char* key, bool fallback) {
    Tivra3PrimeAPI::Tivra3PrimeLocalStorage* s = Storage();
    return s ? s->GetInt(key, fallback ? 1 : 0) != 0 : fallback;
}

// Null when the world is gone or has no current throw.
ThrowData* CurrentThrow(const tivra::Ref<CHWorld>& world) {
    CHWorld* w = world.TryGet();
    return w ? w->State().CurrentPlayerThrow.Get() : nullptr;
}

// Moves a slider to the throw's value without raising its change.
void Follow(tivra::Slider* slider, float value) {
    if (slider && slider->Value() != value) {
        slider->SetValue(value, false);
    }
}

}  // namespace

void DbgShotHUDRow::Setup(const std::string& title, float min, float max) {
    Title = title;
    if (tivra::Label* t = Text.TryGet()) {
        t->SetText(title);
    }
    if (tivra::Slider* s = Slider.TryGet()) {
        // The slider starts midway until a value arrives: 0.5 for a range of 0 to 1, 0 for -1 to
        // 1.
        s->minValue = min;
        s->maxValue = max;
        s->SetValue((min + max) / 2, false);
    }
}

void DbgShotHUDRow::Show(float value) {
    char text[64];
    // A loft of 0.5 reads "LoftN : 0.50"; a text too long for the buffer is cut, not overrun.
    std::snprintf(text, sizeof text, "%s : %.2f", Title.c_str(), double(value));
    if (tivra::Label* t = Text.TryGet()) {
        t->SetText(text);
    }
    Follow(Slider.TryGet(), value);
}

void LoftSlider::UserChanged(float value) {
    if (ThrowData* t = CurrentThrow(world)) {
        t->SetWorkingLoftN(value);
    }
}

// If the throw keeps another value than the one the user set, the slider moves to the throw's on
// the next update.
void LoftSlider::OnUpdate() {
    if (const ThrowData* t = CurrentThrow(world)) {
        Follow(Slider.TryGet(), t->WorkingLoftN());
    }
}

void SpinSlider::UserChanged(float value) {
    if (ThrowData* t = CurrentThrow(world)) {
        t->SetWorkingSpin(value);
    }
}

void SpinSlider::OnUpdate() {
    if (const ThrowData* t = CurrentThrow(world)) {
        Follow(SliderComp.TryGet(), t->WorkingSpin());
    }
}

void DbgShotHUD::Setup() {
    struct Layout {
        tivra::Ref<DbgShotHUDRow>& row;
        const char* title;
        float min, max;
    };
    // Each entry refers to the member itself, so a row that was never created is simply skipped
    // below.
    const Layout rows[] = {{LoftRow, "LoftN", 0, 1},
                           {TwistRow, "Twist", -1, 1},
                           {PowerRow, "Power", 0, 1},
                           {AimRow, "Aim", -1, 1},
                           {SpinRow, "Spin", -1, 1},
                           {PowErrorRow, "Pow Error", -0.5f, 0.5f},
                           {AimErrorRow, "Aim Error", -0.5f, 0.5f}};
    for (const Layout& l : rows) {
        if (DbgShotHUDRow* r = l.row.TryGet()) {
            r->Setup(l.title, l.min, l.max);
        }
    }
    if (tivra::SceneObject* p = panel.TryGet()) {
        p->SetActive(false);
    }
    const bool active = StoredFlag(kActive, false);
    if (tivra::Toggle* t = Toggle.TryGet()) {
        t->SetIsOn(active, false);
    }
    if (tivra::SceneObject* r = RowsRoot.TryGet()) {
        r->SetActive(active);
    }
    // Unlike the other switches, this one is on when nothing is stored.
    if (tivra::Toggle* t = ResetShotParamsToggle.TryGet()) {
        t->SetIsOn(StoredFlag(kResetShotParams, true), false);
    }
    if (tivra::Toggle* t = BreakOnThrowToggle.TryGet()) {
        t->SetIsOn(StoredFlag(kBreakOnThrow, false), false);
    }
    if (tivra::Toggle* t = BreakOnImpactToggle.TryGet()) {
        t->SetIsOn(StoredFlag(kBreakOnBagImpact, false), false);
    }
}

void DbgShotHUD::Mirror(const char* key, float value, float& kept, const tivra::Ref<DbgShotHUDRow>& row) {
    if (value == kept) {
        return;
    }
    // Remembered even without storage, so a value is offered once per change. The initial -1e9
    // differs from any normal value, so the first update stores and shows everything it mirrors.
    kept = value;
    if (Tivra3PrimeAPI::Tivra3PrimeLocalStorage* s = Storage()) {
        s->SetFloat(key, value);
    }
    if (DbgShotHUDRow* r = row.TryGet()) {
        r->Show(value);
    }
}

// Every frame, hidden or not: the current throw's parameters and the pull's targets, each stored as it changes.
void DbgShotHUD::OnUpdate() {
    CHWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    // Between throws these five keep their last stored values, while the pull's targets below are
    // still mirrored.
    if (const ThrowData* t = w->State().CurrentPlayerThrow.Get()) {
        Mirror(kLoft, t->WorkingLoftN(), last.loft, LoftRow);
        Mirror(kTwist, t->WorkingTwist(), last.twist, TwistRow);
        Mirror(kSpin, t->WorkingSpin(), last.spin, SpinRow);
        Mirror(kPowError, t->PowerError(), last.powError, PowErrorRow);
        Mirror(kAimError, t->AimError(), last.aimError, AimErrorRow);
    }
    Mirror(kPower, w->State().PowerTarget.Get(), last.power, PowerRow);
    Mirror(kAim, w->State().AimTarget.Get(), last.aim, AimRow);
}

}  // namespace Tivra3PrimeCornhole
