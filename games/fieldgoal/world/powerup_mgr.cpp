/*
 * Takes each power-up slot through its life: AddPowerup claims an empty slot in Binding,
 * CompleteBind makes it Idle, ActivatePowerupBySlotIndex makes it Active, and OnUpdate empties it
 * once its time and uses are spent. ShotComplete adds the uses that OnUpdate tests, so a power-up
 * that asks for kicks outlasts its seconds until they are made. Changes to the slots go out
 * through onSlotsChanged, the start and end of an effect through onActivated and onFinished. Types
 * that act on pickup pass the slots by and report only their start.
 */
#include "games/fieldgoal/world/powerup_mgr.h"

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"

namespace Tivra3PrimeFieldGoalKicker {

namespace {

const char* StateName(PowerupSlot::EState state) {
    switch (state) {
        case PowerupSlot::EState::Unbound:
            return "Unbound";
        case PowerupSlot::EState::Binding:
            return "Binding";
        case PowerupSlot::EState::Idle:
            return "Idle";
        case PowerupSlot::EState::Active:
            return "Active";
    }
    return "?";
}

}  // namespace

// The range test comes before the array read, so a type outside the table counts as disabled.
bool PowerupMgr::IsPowerupTypeEnabled(EPowerupType type) const {
    const int i = int(type);
    return i >= 0 && i < kPowerupTypeCount && powerupTypeToEnabled[size_t(i)];
}

void PowerupMgr::SetPowerupTypeEnabled(EPowerupType type, bool enabled) {
    const int i = int(type);
    // Listeners hear only of a real change: a repeated value or a type out of range ends here.
    if (i < 0 || i >= kPowerupTypeCount || powerupTypeToEnabled[size_t(i)] == enabled) {
        return;
    }
    powerupTypeToEnabled[size_t(i)] = enabled;
    if (PowerupsEnabledChanged) {
        PowerupsEnabledChanged();
    }
}

void PowerupMgr::Changed() {
    if (onSlotsChanged) {
        onSlotsChanged();
    }
}

int PowerupMgr::AddPowerup(EPowerupType type) {
    for (int i = 0; i < kSlots; ++i) {
        PowerupSlot& s = slots[size_t(i)];
        // The Type marks a slot as taken, so one that is still binding is not handed out twice.
        // UsesAccum needs no reset here, as Clear zeroes it whenever a slot is emptied.
        if (s.Type == EPowerupType::_INVALID) {
            s.Type = type;
            s.TimeAccum = 0;
            s.Tuning = library->GetTuning(mode, type);
            s.state = PowerupSlot::EState::Binding;
            powerupCollectedCount += 1;
            Changed();
            return i;
        }
    }
    return -1;
}

// Expects a slot index from 0 to 2, not AddPowerup's -1. A bind that lands after the slot was
// cleared finds it Unbound and changes nothing.
void PowerupMgr::CompleteBind(int slot) {
    PowerupSlot& s = slots[size_t(slot)];
    if (s.state == PowerupSlot::EState::Binding) {
        s.state = PowerupSlot::EState::Idle;
        Changed();
    }
}

EPowerupType PowerupMgr::ProcessPowerUpBeforeActivate(EPowerupType type) const {
    if (type == EPowerupType::ExtraStrikes && strikes && strikes() == 0) {
        return EPowerupType::FreePoints;
    }
    return type;
}

bool PowerupMgr::ActivatePowerupBySlotIndex(int slot) {
    if (slot < 0 || slot >= kSlots) {
        return false;
    }
    PowerupSlot& s = slots[size_t(slot)];
    if (s.state != PowerupSlot::EState::Idle) {
        tivra::Log::Error(
            tivra::Format("ActivatePowerup failing, slot {0} is not in an idle state {1}", slot, StateName(s.state)));
        return false;
    }
    // Only onActivated gets the converted type; the slot keeps the one it was given, which
    // IsPowerupTypeActive and onFinished go by.
    const EPowerupType type = ProcessPowerUpBeforeActivate(s.Type);
    s.state = PowerupSlot::EState::Active;
    Changed();
    if (onActivated) {
        onActivated(slot, type);
    }
    return true;
}

void PowerupMgr::ActivatePowerupUpByType(EPowerupType type) {
    // Pickups without a slot count towards the kick's total too; the -1 below tells the listener
    // that no slot is involved.
    powerupCollectedCount += 1;
    if (onActivated) {
        onActivated(-1, ProcessPowerUpBeforeActivate(type));
    }
}

bool PowerupMgr::IsPowerupTypeActive(EPowerupType type) const {
    for (const PowerupSlot& s : slots) {
        if (s.Type == type && s.state == PowerupSlot::EState::Active) {
            return true;
        }
    }
    return false;
}

std::vector<EPowerupType> PowerupMgr::GetActivePowerupTypes() const {
    std::vector<EPowerupType> types;
    for (const PowerupSlot& s : slots) {
        if (s.state == PowerupSlot::EState::Active) {
            types.push_back(s.Type);
        }
    }
    return types;
}

void PowerupMgr::ShotComplete() {
    for (PowerupSlot& s : slots) {
        if (s.state == PowerupSlot::EState::Active) {
            s.UsesAccum += 1;
        }
    }
    // The total is compared and reported before it is zeroed for the next kick: totals of 2, 3 and
    // 1 leave maxCollected at 2, 3 and 3.
    maxCollected = std::max(maxCollected, powerupCollectedCount);
    if (onKickCollected) {
        onKickCollected(powerupCollectedCount);
    }
    powerupCollectedCount = 0;
}

void PowerupMgr::ClearAllPowerups() {
    for (PowerupSlot& s : slots) {
        if (s.state == PowerupSlot::EState::Active) {
            // Copied first, because Clear resets Type and onFinished still has to name it.
            const EPowerupType held = s.Type;
            s.Clear();
            if (onFinished) {
                onFinished(held);
            }
        } else {
            s.Clear();
        }
    }
    Changed();
}

void PowerupMgr::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    const bool flying = kickInFlight && kickInFlight();
    for (PowerupSlot& s : slots) {
        if (s.state != PowerupSlot::EState::Active) {
            continue;
        }
        // Time runs on during a kick, but the test below waits, so seconds that run out in flight
        // end the power-up only after landing.
        s.TimeAccum += dt;
        if (flying) {
            continue;
        }
        // Both limits must be met: with SecondsActive 10 and MinUses 1, a slot at 12 s without a
        // use stays active until ShotComplete counts one. MinUses 0 leaves time alone to decide.
        if (s.TimeAccum > s.Tuning.SecondsActive && (s.Tuning.MinUses == 0 || s.UsesAccum >= s.Tuning.MinUses)) {
            const EPowerupType held = s.Type;
            s.Clear();
            Changed();
            if (onFinished) {
                onFinished(held);
            }
        }
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
