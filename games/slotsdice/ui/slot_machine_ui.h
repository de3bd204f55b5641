#pragma once
// The slot machine: one reel a die of the hand, each a strip of faces that spins whole revolutions onto the face
// the rules drew, dips a quarter face and settles. A tap holds or frees a reel, collects the power-up it shows or
// takes a waiting wild; while a tip waits, a reel that may be tipped follows a drag one face up or down. The faces
// themselves live in the run state ("slot_values", "slot_locks"); what is drawn here only follows them.

#include <array>
#include <functional>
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
class Mask;
class RoundedBox;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeSlotsDice {

class SystemManager;
class SlotMachineUI;
class UIParticles;
class DragInput;

// A power-up's picture, as a reel's power-up face shows it.
struct PowerupTypeSpriteMap {
    PowerupType m_type = PowerupType::None;
    tivra::SpritePtr m_sprite;
};

// One die of a reel's strip as it passes: its face, pips, mark and, on a power-up face, the power-up's picture.
struct ReelTile {
    tivra::Ref<tivra::RoundedBox> box;
    std::vector<tivra::Ref<tivra::RoundedBox>> pips;
    tivra::Ref<tivra::Label> mark;
    tivra::Ref<tivra::Image> icon;
    int face = -1;
    PowerupType powerup = PowerupType::None;
};

class SlotMachineSlotUI : public tivra::Component {
public:
    enum class State { Spinning = 0, SpinRebound = 1, Manual = 2, Stopped = 3 };

    int m_slotIndex = 0;
    // The hold overlay ("HELD").
    tivra::Ref<tivra::SceneObject> m_lockUI;
    // The strip, top to bottom, and the copy of it that is drawn (a wild or a tip changes the copy only).
    std::vector<DiceType> m_visibleTypes{DiceType::One,  DiceType::Two, DiceType::Three, DiceType::Four,
                                         DiceType::Five, DiceType::Six, DiceType::Wild,  DiceType::Powerup};
    std::vector<DiceType> m_currentVisibleTypes;
    float m_spinsPerSecond = 1;
    float m_spinDirection = 1;
    // The three dice of the strip in sight (the one before, the one passing, the one after), in their moving parent.
    tivra::Ref<tivra::SceneObject> m_diceImagesParent;
    std::array<ReelTile, 3> m_diceImages;
    std::vector<PowerupTypeSpriteMap> m_powerupSprites;
    tivra::Ref<DragInput> m_dragInput;
    // The tip's up and down controls, shown while the reel may be tipped.
    tivra::Ref<tivra::SceneObject> m_tipItUI;
    tivra::Color m_lockedColor = tivra::Color::Hex(0xffe2c2);
    tivra::Ref<UIParticles> m_powerupSparkle;
    float m_tipSpinsPerSecond = 2;
    float m_spinTimer = 0, m_spinTime = 0;
    DiceType m_targetDice = DiceType::One;
    // Where the strip stands, as a fraction of it, and how far through its face.
    float m_visibleTypeNormalised = 0, m_normImagesPos = 0;
    float m_manualStartNormalised = 0, m_manualOffset = 0;
    float m_spinReboundTime = 0.25f, m_spinReboundStart = 0;
    bool m_powerupCollected = false;
    bool m_dirty = true;
    PowerupType m_powerupType = PowerupType::None;
    int m_queuedManualEnd = -1;
    int m_manualEndFrameDelay = 10;
    State m_state = State::Stopped;

    // What the reel is drawn with at rest: its button and face, the face's pips and mark, a power-up face's picture
    // and word, the tip's two buttons and the strip's clipping.
    tivra::Ref<tivra::Button> m_button;
    tivra::Ref<tivra::RoundedBox> m_face;
    std::vector<tivra::Ref<tivra::RoundedBox>> m_pips;
    tivra::Ref<tivra::Label> m_mark;
    tivra::Ref<tivra::Image> m_powerupIcon;
    tivra::Ref<tivra::Label> m_powerupWord;
    tivra::Ref<tivra::Button> m_tipUp, m_tipDown;
    tivra::Ref<tivra::Mask> m_mask;
    tivra::Ref<SlotMachineUI> m_machine;

    const std::vector<DiceType>& CurrentVisibleTypes();
    State CurrentState() const { return m_state; }
    void CurrentState(State state) { SetState(state); }
    DiceType TargetDice() const { return m_targetDice; }

    // Starts a spin onto `target` that lasts whole revolutions of the wanted time at least, plus `extraSpins`.
    void SpinToDice(DiceType target, float desiredSpinTime, float spinDirection, float spinsPerSecond, bool fromStart,
                    int extraSpins);
    float CalculateSecondsPerFace() const;
    float CalculateAbsoluteSpinTime(float desiredSpinTime, int extraSpins) const;
    float VisibleTypeNormalisedForDiceType(DiceType type);
    // A frame of the spin, rebound or drag, then the strip drawn where it stands.
    void UpdateSlot(float dt);
    void ApplyDiceChanges();
    // The face at rest, as the run state has it.
    void RefreshFace();

    void OnPressed();
    void DragStartCallback(float y);
    void DragUpdateCallback(float y);
    void DragEndCallback(float y);
    void ManualDrag(float dx, float dy);
    void ManualEnd();
    void TipUp();
    void TipDown();
    // Holds the reel for a power-up that used it; the hold shows once its spin has settled.
    void PowerupLock();
    bool IsLocked() const;
    void ShowLockUI(bool locking);
    void SetTippable(bool enable);
    void Clear();
    void StopAnimating();
    void ClearInput();
    void SetState(State state);
    void ReplaceCurrentVisibleTypeWith(DiceType type);
    tivra::SpritePtr GetPowerupSprite(PowerupType type) const;
    PowerupType GetRandomPowerupType() const;
    void FocusLostCleanup();

    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    SystemManager* Root() const;
    // The strip fraction a drag of dy units moves the reel, within a face either way.
    float CalculateVisibleTypeNormalisedScalar() const;
    void PlayStopSound();
    void EnterStopped();
    void Tip(bool up);
    bool lockShown = false;
    bool tippable = false;
};

class SlotMachineUI : public tivra::Component {
public:
    tivra::Ref<SystemManager> root;
    // Makes reel i and a divider where the machine asks for them.
    std::function<tivra::Ref<SlotMachineSlotUI>(int index)> m_slotTemplate;
    std::function<void(int index)> m_dividerTemplate;
    std::vector<tivra::Ref<SlotMachineSlotUI>> m_slots;
    tivra::Ref<tivra::SceneObject> m_slotParent;
    // The rim round the machine while a tip or a wild waits for a reel.
    tivra::Ref<tivra::RoundedBox> m_slotsGlowBorder;
    float m_slotSpinTime = 1;
    int m_extraSpinsPerSlot = 2;
    bool m_showGlowBorder = false, m_turnOffGlow = false;
    float m_glowPulseTimer = 0;
    float m_spinsPerSecond = 3.75f;
    bool m_tipItEnabled = false;

    const std::vector<tivra::Ref<SlotMachineSlotUI>>& Slots() const { return m_slots; }
    SlotMachineSlotUI* Slot(int index) const;
    virtual int SlotCount() const { return 5; }
    bool IsTipItEnabled() const { return m_tipItEnabled; }

    // Divider, reel 0, divider, ..., the last reel, divider.
    void Initialize();
    void AddDivider();
    void BeginSpinAnimation();
    void SpinSlot(int slotIndex, float spinsPerSecond, float direction, int extraSpins);
    // Every reel turns toward One for an hour while the game gets ready; the first roll takes over.
    void IdleSpin();
    bool IsAnimating() const;
    int GetAnimatingSlotsCount() const;
    int GetLastUnlockedSlotIndex() const;
    bool AnyOtherSlotInState(const SlotMachineSlotUI& slot, SlotMachineSlotUI::State state) const;
    bool IsTipItAllowedOnSlot(int slotIndex) const;
    void EnableTipIt(bool enable);
    void EnablePowerupGlowBorder(bool enable);
    void StopAnimating();
    void ClearInput();
    void ClearSlots();
    // The reels follow the run state: their faces at rest, their holds, the tip mode and the waiting rim.
    void Refresh();
    // A frame of every reel, the drags' delayed ends, and the rim; whether a reel came to rest.
    bool UpdateSlots(float dt);

private:
    void UpdateGlowBorder(float dt);
    void SyncPowerupModes();
    // A reel resting on a power-up face: its rim pulses.
    float sparkleTime = 0;
};

}  // namespace Tivra3PrimeSlotsDice
