/*
 * Turns one power-up slot's state into its button's look, clickability and animation. ShowState
 * reads the slot and fires a trigger when the state calls for one; OnUpdate then drains the fill
 * and turns the trigger's age into a scale. They share lastTrigger and triggerAge, so a new
 * trigger replaces the one still running. OnUpdate does not call ShowState, so a change of state
 * reaches the flags only when ShowState is called.
 */
#include "games/fieldgoal/ui/powerup_btn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"

namespace Tivra3PrimeFieldGoalKicker {

namespace {

constexpr float kPickupSeconds = 0.35f;
constexpr float kStartSeconds = 0.45f;
constexpr float kEndSeconds = 0.3f;

tivra::Color Shade(tivra::Color c, float k) {
    return tivra::Color(c.r * k, c.g * k, c.b * k, 1);
}

}  // namespace

void PowerupBtn::Fire(ETrigger trigger) {
    lastTrigger = trigger;
    triggerAge = 0;
}

void PowerupBtn::SetFill(float value) {
    fill = std::clamp(value, 0.0f, 1.0f);
    if (tivra::RectTransform* r = img_Fill.TryGet()) {
        r->anchorMax = {fill, r->anchorMax.y};
    }
}

void PowerupBtn::ShowState() {
    const PowerupMgr* m = powerups.TryGet();
    tivra::SceneObject* f = face.TryGet();
    if (!m || !f || Slot < 0 || Slot >= PowerupMgr::kSlots) {
        return;
    }
    const PowerupSlot& slot = m->Slot(Slot);
    tivra::Button* button = ButtonComp.TryGet();
    switch (slot.state) {
        case PowerupSlot::EState::Unbound:
            if (button) {
                button->interactable = false;
            }
            // The flags still tell what the slot was before it emptied: a running power-up ends
            // with the shrink, one merely waiting is reset. They are cleared below, so a second
            // call on an empty slot fires nothing.
            if (isActive || isPickedUp) {
                Fire(isActive ? ETrigger::EndAbility : ETrigger::Reset);
            }
            // After EndAbility the face must stay on, or the shrink would never be seen; OnUpdate
            // turns it off when that is done.
            if (lastTrigger != ETrigger::EndAbility) {
                f->SetActive(false);
            }
            isPickedUp = isActive = false;
            break;
        case PowerupSlot::EState::Binding:
            break;
        case PowerupSlot::EState::Idle: {
            const tivra::Color c = slot.Tuning.fxColor;
            if (tivra::RoundedBox* box = f->GetComponent<tivra::RoundedBox>()) {
                box->look.top = Shade(c, 1);
                box->look.bottom = Shade(c, 0.7f);
                box->look.border = tivra::Color::White();
            }
            if (tivra::RoundedBox* bar = fillBox.TryGet()) {
                bar->look.top = Shade(c, 1.25f);
                bar->look.bottom = Shade(c, 1.1f);
            }
            if (tivra::Label* l = txt_whiteName.TryGet()) {
                l->SetText(slot.Tuning.ButtonTxt);
                l->effects.outlineColor = Shade(c, 0.5f);
            }
            SetFill(1);
            f->SetActive(true);
            if (button) {
                button->interactable = m->IsPowerupTypeEnabled(slot.Type);
            }
            // isPickedUp is cleared only when the slot empties, so showing a waiting slot again
            // refreshes its look without restarting the pop.
            if (!isPickedUp) {
                isPickedUp = true;
                Fire(ETrigger::Pickup);
            }
            break;
        }
        case PowerupSlot::EState::Active:
            if (button) {
                button->interactable = false;
            }
            f->SetActive(true);
            if (!isActive) {
                isActive = true;
                Fire(ETrigger::StartAbility);
            }
            break;
    }
}

void PowerupBtn::OnUpdate() {
    const PowerupMgr* m = powerups.TryGet();
    tivra::SceneObject* f = face.TryGet();
    if (!m || !f) {
        return;
    }
    if (tivra::Button* b = ButtonComp.TryGet();
        b && b->interactable && !DbgKey.empty() && tivra::Input::KeyPressed(DbgKey)) {
        b->onClick.Raise();
    }
    const PowerupSlot& slot = m->Slot(Slot);
    if (slot.state == PowerupSlot::EState::Active) {
        const float seconds = slot.Tuning.SecondsActive;
        // With 2 of 8 seconds gone the fill is 0.75. A duration of zero or less shows an empty bar
        // and avoids the division.
        SetFill(seconds > 0 ? 1 - std::clamp(slot.TimeAccum / seconds, 0.0f, 1.0f) : 0.0f);
    }
    triggerAge += tivra::Time::DeltaTime();
    float scale = 1;
    switch (lastTrigger) {
        case ETrigger::Pickup:
            // Pops in past its size and settles.
            if (triggerAge < kPickupSeconds) {
                const float t = triggerAge / kPickupSeconds;
                // Grows from 0 to 1.2 over the first 0.21 seconds, then falls back to 1 at 0.35.
                scale = t < 0.6f ? t / 0.6f * 1.2f : 1.2f - (t - 0.6f) / 0.4f * 0.2f;
            }
            break;
        case ETrigger::StartAbility:
            // Two quick beats as the power-up starts.
            if (triggerAge < kStartSeconds) {
                // The sine runs one full turn and abs folds its lower half up, giving peaks of
                // 1.15 at a quarter and three quarters of the time.
                scale = 1 + 0.15f * std::abs(std::sin(triggerAge / kStartSeconds * 2 * tivra::kPi));
            }
            break;
        case ETrigger::EndAbility:
            scale = std::max(0.0f, 1 - triggerAge / kEndSeconds);
            // If the slot is already being bound again, the face is left on at scale 0 and stays
            // unseen until another trigger replaces this one.
            if (triggerAge >= kEndSeconds && slot.state == PowerupSlot::EState::Unbound) {
                lastTrigger = ETrigger::None;
                f->SetActive(false);
            }
            break;
        case ETrigger::Reset:
        case ETrigger::None:
            break;
    }
    f->SetLocalScale({scale, scale, 1});
}

}  // namespace Tivra3PrimeFieldGoalKicker
