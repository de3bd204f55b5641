#pragma once
// The power-up tray: a button a slot of the inventory, each showing the power-up it holds (its picture once the
// collected token has landed, its word sliding in after a moment) or "Empty", dimmed while it can't be used; the
// shared cancel button while a power-up waits for its target; and the row of dice that counts the hand's spins.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/component.h"
#include "games/slotsdice/rules/types.h"

namespace tivra {
class Button;
class Image;
class Label;
class RoundedBox;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeSlotsDice {

class SystemManager;
class PowerupTrayUI;
class UIParticles;

class PowerupButtonUI : public tivra::Component {
public:
    int m_slot = 0;
    tivra::Ref<tivra::Button> m_button;
    tivra::Ref<tivra::Label> m_name;
    tivra::Ref<tivra::Image> m_powerupImage;
    tivra::SpritePtr m_defaultPowerupImage;
    bool m_cancelActive = false;
    // On a slot button: the shared cancel button while it stands for this slot.
    tivra::Ref<PowerupButtonUI> m_cancelButton;
    tivra::Color m_inactiveIconColour{0.6f, 0.6f, 0.7f, 0.55f};
    bool m_interactable = false;
    tivra::Ref<UIParticles> m_activePulse;
    // The word's slide in from the left once the slot fills: a delay, a puff of sparks, then the slide.
    bool m_animateNameVisible = false;
    tivra::Vec2 m_nameStartPos{0, 2}, m_nameOffscreenPos{-200, 2};
    float m_nameTimer = 0, m_nameDelayTimer = 0.7f;
    float m_nameTime = 0.4f, m_nameDelay = 0.7f;
    bool m_triggeredPulse = false;
    // A collected power-up's token is on its way: the picture changes when it lands.
    bool m_iconPending = false;
    tivra::Ref<SystemManager> root;
    tivra::Ref<PowerupTrayUI> m_tray;

    bool CancelActive() const { return m_cancelActive; }
    void CancelActive(bool active);
    bool Interactable() const { return m_interactable; }
    virtual void RefreshUI(int slot);
    virtual void Pressed();
    void SetInteractable(bool value);
    // The token has landed: the slot shows the power-up's picture.
    void TokenLanded(PowerupType type);

protected:
    void OnUpdate() override;

private:
    void PlaceName(float t);
    bool filled = false;
};

class PowerupTrayUI : public tivra::Component {
public:
    std::vector<tivra::Ref<PowerupButtonUI>> m_buttons;
    tivra::Ref<tivra::SceneObject> m_buttonParent;
    tivra::Ref<PowerupButtonUI> m_cancelButton;
    tivra::Ref<SystemManager> root;

    // The slots the game has (`MaxPowerups`) show, from the left; the others stand aside.
    void Initialize(int maxPowerups);
    PowerupButtonUI* GetButton(int index) const;
    void RefreshUI();
    void SetUsability(bool status);
    void UpdateUsability();
    // The slot in cancel mode leaves it, its power-up cancelled.
    void ForceDeactivate();

private:
    int count = 0;
};

// The dice under the spin button, one a spin of the hand, lit while still to come, and its words.
class RollDisplayUI : public tivra::Component {
public:
    std::vector<tivra::Ref<tivra::RoundedBox>> m_iconList;
    tivra::Ref<tivra::Label> m_rollText;
    tivra::Color m_darkenedTextColor{0.725f, 0.655f, 0.878f, 0.5f}, m_baseTextColor{0.725f, 0.655f, 0.878f, 1};
    std::string m_selectAScoreSound = "NoSpinsLeft";
    std::string m_noRollsText = "Lock the hand into a score";
    tivra::Ref<SystemManager> root;

    void UpdateIcons();
    // The hand's spins: a die each, spaced to fit.
    void ResetIconCount();
    void SetTextDark(bool dark);
    void ScoreSelectPressed();
};

}  // namespace Tivra3PrimeSlotsDice
