/*
 * Mirrors the rules' power-up inventory onto the slot buttons and the stored count of remaining
 * rolls onto a row of dice. The tray's Initialize sets how many buttons take part; its RefreshUI
 * lets each button read its own slot, then applies what a waiting power-up changes for all of
 * them. Presses go to the rules, and the buttons show the outcome at a later refresh. Each
 * button's OnUpdate handles just what takes time, the word's slide and the picture's tint.
 */
#include "games/slotsdice/ui/powerup_tray_ui.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/appkit/localization.h"
#include "games/common/art/art_library.h"
#include "games/slotsdice/ui/powerup_collect_ui.h"
#include "games/slotsdice/ui/ui_particles.h"
#include "games/slotsdice/world/system_manager.h"

namespace Tivra3PrimeSlotsDice {

// ---- A slot's button ----

void PowerupButtonUI::PlaceName(float t) {
    // 0 is the place off to the left and 1 the resting place. With the default positions, t = 0.25
    // puts x at -200 + 200 * 0.25 = -150.
    if (tivra::Label* name = m_name.TryGet()) {
        const float k = std::clamp(t, 0.0f, 1.0f);
        name->Owner().GetComponent<tivra::RectTransform>()->anchoredPosition =
            m_nameOffscreenPos + (m_nameStartPos - m_nameOffscreenPos) * k;
    }
}

void PowerupButtonUI::RefreshUI(int slot) {
    m_slot = slot;
    SystemManager* r = root.TryGet();
    if (!r || !r->rules) {
        return;
    }
    PlayingRules& rules = *r->rules;
    const bool used = rules.GetPowerupInventoryUsed(slot);
    // An unused slot is treated as holding None, so its type isn't asked for.
    const PowerupType type = used ? rules.GetPowerupInventoryType(slot) : PowerupType::None;
    const bool waiting = rules.PowerupWaiting();
    if (!used || type == PowerupType::None) {
        // An empty slot says so, dimmed.
        SetInteractable(false);
        if (tivra::Label* name = m_name.TryGet()) {
            name->SetText(Tivra3PrimeAppKit::Loc::Str("Empty"));
            name->color = tivra::Color(1, 1, 1, 0.45f);
        }
        // Stops a slide still under way, which would otherwise carry on moving the word "Empty",
        // and restores the full delay for the next fill.
        m_triggeredPulse = false;
        m_animateNameVisible = false;
        m_nameTimer = 0;
        m_nameDelayTimer = m_nameDelay;
        PlaceName(1);
        m_iconPending = false;
        if (tivra::Image* icon = m_powerupImage.TryGet()) {
            icon->sprite = m_defaultPowerupImage;
            icon->Owner().SetActive(false);
        }
    } else {
        // A slot that fills puts its word off to the left, to slide in after a delay. One line under the picture:
        // the extra spin's word is its first alone.
        if (!filled) {
            // `filled` still holds the previous refresh's answer here, so refreshing an occupied
            // slot again doesn't restart its slide.
            PlaceName(0);
            m_animateNameVisible = true;
            m_nameTimer = 0;
            m_nameDelayTimer = m_nameDelay;
            m_triggeredPulse = false;
        }
        if (tivra::Label* name = m_name.TryGet()) {
            name->SetText(rules.m_powerupManager.PowerupWord(type));
            name->color = tivra::Color::Hex(0xfff7e6);
        }
        // The picture itself comes with the collected token; until it lands the slot keeps what it had.
        if (tivra::Image* icon = m_powerupImage.TryGet(); icon && !m_iconPending) {
            icon->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(PowerupIconArt(type));
            icon->Owner().SetActive(icon->sprite != nullptr);
        }
        SetInteractable(rules.CanActivate(type));
    }
    // This has to follow the branches above, which compare against the old value to notice a slot
    // that has just filled.
    filled = used && type != PowerupType::None;
    if (tivra::Button* button = m_button.TryGet()) {
        // Slots count from 0 but the label counts from 1, so slot 0 reads "Power-up 1".
        button->label =
            std::string("Power-up ") + std::to_string(slot + 1) + ": " + rules.m_powerupManager.PowerupName(type);
    }
    // While a power-up waits, the shared cancel button stands in the tray's place.
    Owner().SetActive(!waiting);
}

// The value is a request. Outside cancel mode true is granted only if the slot is in use and the
// rules let its power-up be activated, while false is granted regardless. In cancel mode, or
// without rules, the value is taken as given. The result also drives the picture's tint in
// OnUpdate.
void PowerupButtonUI::SetInteractable(bool value) {
    SystemManager* r = root.TryGet();
    bool can = value;
    if (r && r->rules && !m_cancelActive) {
        const bool used = r->rules->GetPowerupInventoryUsed(m_slot);
        can = value && used && r->rules->CanActivate(r->rules->GetPowerupInventoryType(m_slot));
    }
    m_interactable = can;
    if (tivra::Button* button = m_button.TryGet()) {
        button->interactable = can;
    }
}

// Does two jobs. On the tray's shared cancel button it shows or hides the object; on another
// button it records the flag, and switching off is passed on to the cancel button that slot refers
// to.
void PowerupButtonUI::CancelActive(bool active) {
    m_cancelActive = active;
    // The shared cancel button shows while it stands for a slot.
    if (!m_tray || m_tray->m_cancelButton.TryGet() != this) {
        // When that reference is the tray's shared button, the nested call gets past this branch
        // and hides it below.
        if (PowerupButtonUI* cancel = m_cancelButton.TryGet(); cancel && !active) {
            cancel->CancelActive(false);
        }
        return;
    }
    Owner().SetActive(active);
    if (tivra::Button* button = m_button.TryGet()) {
        button->interactable = active;
    }
}

void PowerupButtonUI::Pressed() {
    SystemManager* r = root.TryGet();
    if (!r || !r->rules) {
        return;
    }
    // The rules report a press refused (a cancel button showing, a slot that can't be used now) and the cancel.
    if (m_cancelActive && m_tray && m_tray->m_cancelButton.TryGet() == this) {
        r->rules->CancelPowerup();
    } else {
        r->rules->ActivatePowerup(m_slot);
    }
}

void PowerupButtonUI::TokenLanded(PowerupType type) {
    // Lets later refreshes set the picture again; while the flag is up, RefreshUI leaves the
    // picture of a filled slot alone.
    m_iconPending = false;
    if (tivra::Image* icon = m_powerupImage.TryGet()) {
        icon->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(PowerupIconArt(type));
        icon->Owner().SetActive(icon->sprite != nullptr);
    }
    // The button gives a little bounce as the token lands in it.
    tivra::SceneObject* self = &Owner();
    // The scale jumps to 1.18 and returns to 1 in a quarter of a second, with OutBack running
    // slightly past 1 before it settles.
    tivra::TweenFromTo<float>(self, 1.18f, 1, 0.25f, [self](float k) {
        self->SetLocalScale(k);
    }).SetEase(tivra::Ease::OutBack);
}

void PowerupButtonUI::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    if (m_animateNameVisible) {
        // The delay, then once the pulse, then the slide; the frame after the slide ends it.
        if (m_nameDelayTimer > 0) {
            m_nameDelayTimer -= dt;
        } else {
            if (!m_triggeredPulse) {
                m_triggeredPulse = true;
                if (UIParticles* pulse = m_activePulse.TryGet()) {
                    pulse->Play();
                }
            }
            if (m_nameTimer >= m_nameTime) {
                m_animateNameVisible = false;
            }
            m_nameTimer = std::min(m_nameTime, m_nameTimer + dt);
            PlaceName(m_nameTimer / std::max(0.001f, m_nameTime));
        }
    }
    // A power-up that can't be used now dims its picture, over a tenth of a second.
    if (tivra::Image* icon = m_powerupImage.TryGet()) {
        const tivra::Color target = m_interactable ? tivra::Color::White() : m_inactiveIconColour;
        // This is a share of the difference still left, so the change slows as it nears the
        // target. A frame of 0.02 s covers a fifth of it, and one of 0.1 s or longer covers all of
        // it.
        const float step = std::min(1.0f, dt / 0.1f);
        icon->color = tivra::Color(
            icon->color.r + (target.r - icon->color.r) * step, icon->color.g + (target.g - icon->color.g) * step,
            icon->color.b + (target.b - icon->color.b) * step, icon->color.a + (target.a - icon->color.a) * step);
    }
}

// ---- The tray ----

void PowerupTrayUI::Initialize(int maxPowerups) {
    // Limited to the buttons that exist: asking for 5 with 4 buttons gives 4, and a negative
    // number gives 0. Until this runs the count is 0, so the tray's loops over its slots do
    // nothing.
    count = std::clamp(maxPowerups, 0, int(m_buttons.size()));
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        if (PowerupButtonUI* button = m_buttons[size_t(i)].TryGet()) {
            button->m_slot = i;
            button->Owner().SetActive(i < count);
        }
    }
}

PowerupButtonUI* PowerupTrayUI::GetButton(int index) const {
    // Null covers both an index outside the slots in play and a reference that no longer resolves,
    // so callers test the result.
    return index >= 0 && index < count && size_t(index) < m_buttons.size() ? m_buttons[size_t(index)].TryGet()
                                                                           : nullptr;
}

void PowerupTrayUI::RefreshUI() {
    for (int i = 0; i < count; ++i) {
        if (PowerupButtonUI* button = GetButton(i)) {
            button->RefreshUI(i);
        }
    }
    SystemManager* r = root.TryGet();
    // While a power-up waits for its target no other slot can be used.
    if (r && r->rules && r->rules->PowerupWaiting()) {
        // Has to come after the loop, because each button's own refresh sets its usability from
        // the rules and would undo this.
        SetUsability(false);
    }
    if (PowerupButtonUI* cancel = m_cancelButton.TryGet(); cancel && r && r->rules) {
        const bool waiting = r->rules->PowerupWaiting();
        // The cancel button takes the slot stored under "last_powerup", or 0 when there is no
        // value store.
        cancel->m_slot = r->ValueStore() ? r->ValueStore()->GetInt("last_powerup", 0) : 0;
        // Called whether or not a power-up waits, so the same line hides the button once the wait
        // is over.
        cancel->CancelActive(waiting);
    }
}

void PowerupTrayUI::SetUsability(bool status) {
    for (int i = 0; i < count; ++i) {
        // A button in cancel mode is passed over. For the others, true still goes through the
        // check in SetInteractable, so it can't enable an empty slot.
        if (PowerupButtonUI* button = GetButton(i); button && !button->CancelActive()) {
            button->SetInteractable(status);
        }
    }
}

// A lighter pass than RefreshUI: it leaves words, pictures and slides alone and touches just the
// filled slots whose answer from the rules has changed.
void PowerupTrayUI::UpdateUsability() {
    SystemManager* r = root.TryGet();
    if (!r || !r->rules) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        PowerupButtonUI* button = GetButton(i);
        if (!button || !r->rules->GetPowerupInventoryUsed(i)) {
            continue;
        }
        const bool can = r->rules->CanActivate(r->rules->GetPowerupInventoryType(i));
        if (can != button->Interactable()) {
            button->SetInteractable(can);
        }
    }
}

void PowerupTrayUI::ForceDeactivate() {
    SystemManager* r = root.TryGet();
    if (r && r->rules && r->rules->PowerupWaiting()) {
        // Cancels before the refresh, so the buttons are redrawn from the state after the cancel.
        r->rules->CancelPowerup();
    }
    RefreshUI();
}

// ---- The spins ----

void RollDisplayUI::UpdateIcons() {
    SystemManager* r = root.TryGet();
    // Without a system or store the row shows 3 spins left, and a negative count is taken as 0.
    const int left = r && r->ValueStore() ? std::max(0, r->ValueStore()->GetInt("remaining_rolls", 3)) : 3;
    for (int i = 0; i < int(m_iconList.size()); ++i) {
        tivra::RoundedBox* icon = m_iconList[size_t(i)].TryGet();
        if (!icon) {
            continue;
        }
        // Dice are lit from the front of the list: with 2 spins left, the first two are opaque and
        // the rest are at half alpha.
        icon->color = tivra::Color(1, 1, 1, i < left ? 1.0f : 0.5f);
        // The boxes beneath a die take the same colour, so its pips fade with it.
        for (tivra::RoundedBox* pip : icon->Owner().GetComponentsInChildren<tivra::RoundedBox>(true)) {
            if (pip != icon) {
                pip->color = icon->color;
            }
        }
    }
}

void RollDisplayUI::ResetIconCount() {
    SystemManager* r = root.TryGet();
    const int perHand =
        std::clamp(r && r->DataConfig ? r->DataConfig->RollsPerHand.Get() : 3, 0, int(m_iconList.size()));
    // Up to four dice stand 19 apart; more of them share 76 units, so 8 dice stand 9.5 apart. The
    // two cases meet at four, since 76 / 4 = 19, and a count of 0 never reaches the division.
    const float spacing = perHand > 4 ? 76.0f / float(perHand) : 19.0f;
    for (int i = 0; i < int(m_iconList.size()); ++i) {
        if (tivra::RoundedBox* icon = m_iconList[size_t(i)].TryGet()) {
            icon->Owner().SetActive(i < perHand);
            icon->Owner().GetComponent<tivra::RectTransform>()->anchoredPosition.x = 4 + float(i) * spacing;
        }
    }
}

void RollDisplayUI::SetTextDark(bool dark) {
    if (tivra::Label* text = m_rollText.TryGet()) {
        text->color = dark ? m_darkenedTextColor : m_baseTextColor;
    }
}

void RollDisplayUI::ScoreSelectPressed() {
    SystemManager* r = root.TryGet();
    // Responds just when the hand's spins have run out. The fallback of 3 makes an absent count
    // read as spins remaining, so nothing happens then.
    if (!r || !r->ValueStore() || r->ValueStore()->GetInt("remaining_rolls", 3) >= 1) {
        return;
    }
    r->Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Failure);
    // An empty sound name drops the sound but keeps the vibration.
    if (!m_selectAScoreSound.empty()) {
        r->PlaySound(m_selectAScoreSound);
    }
}

}  // namespace Tivra3PrimeSlotsDice
