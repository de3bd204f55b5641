#pragma once
// The power-ups a player holds: three slots filled from cards collected in the goal, spent with the slot buttons,
// each active for its seconds (and its kicks, where it asks for some) and never ending during a kick; and the types
// that act as soon as they are picked up.

#include <array>
#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "games/fieldgoal/rules/powerup_library.h"

namespace Tivra3PrimeFieldGoalKicker {

struct PowerupSlot {
    enum class EState { Unbound = 0, Binding = 1, Idle = 2, Active = 3 };
    EState state = EState::Unbound;
    EPowerupType Type = EPowerupType::_INVALID;
    PowerupTuning Tuning;
    float TimeAccum = 0;
    int UsesAccum = 0;

    void Clear() {
        TimeAccum = 0;
        UsesAccum = 0;
        Type = EPowerupType::_INVALID;
        state = EState::Unbound;
    }
};

class PowerupMgr : public tivra::Component {
public:
    static constexpr int kSlots = 3;
    const PowerupLibrary* library = &ShippedPowerupLibrary();
    EGameMode mode = EGameMode::Standard;
    // Whether a kick is in flight (no power-up ends then), and the player's strikes (an extra-strikes power-up
    // spent without any is free points).
    std::function<bool()> kickInFlight;
    std::function<int()> strikes;
    std::function<void(int slot, EPowerupType type)> onActivated;
    std::function<void(EPowerupType type)> onFinished;
    std::function<void()> onSlotsChanged;
    std::function<void(int count)> onKickCollected;
    // A type's switch changed (every type starts on; the slot buttons take a click only for a type that is on).
    std::function<void()> PowerupsEnabledChanged;

    const PowerupSlot& Slot(int i) const { return slots[size_t(i)]; }
    // Binds the first empty slot; -1 when all three are taken.
    int AddPowerup(EPowerupType type);
    void CompleteBind(int slot);
    bool ActivatePowerupBySlotIndex(int slot);
    // A power-up that acts on pickup: no slot, so it never finishes.
    void ActivatePowerupUpByType(EPowerupType type);
    bool IsPowerupTypeActive(EPowerupType type) const;
    bool IsPowerupTypeEnabled(EPowerupType type) const;
    void SetPowerupTypeEnabled(EPowerupType type, bool enabled);
    std::vector<EPowerupType> GetActivePowerupTypes() const;
    // A kick was judged (or aborted): active power-ups count a use; the most gained in one kick is kept.
    void ShotComplete();
    void ClearAllPowerups();
    int MaxCollectedInOneKick() const { return maxCollected; }

protected:
    void OnUpdate() override;

private:
    EPowerupType ProcessPowerUpBeforeActivate(EPowerupType type) const;
    void Changed();

    std::array<PowerupSlot, kSlots> slots;
    std::array<bool, kPowerupTypeCount> powerupTypeToEnabled = MakeAllEnabled();
    static std::array<bool, kPowerupTypeCount> MakeAllEnabled() {
        std::array<bool, kPowerupTypeCount> all{};
        all.fill(true);
        return all;
    }
    int powerupCollectedCount = 0;
    int maxCollected = 0;
};

}  // namespace Tivra3PrimeFieldGoalKicker
