/*
 * Takes a powerup from offer to use as a chain of states. OnNewRound counts down and asks
 * GeneratePowerup for an offer, CollectPowerup starts the shrink, and Update ends the shrink,
 * waits out fired powerups and sweeps away those that are Gone. The vector owns the objects while
 * the offer and the tray only point at them, so Destroy merely marks one and the sweep frees it
 * later. The countdown, the drawn list, the board position and the per-kind counts live in the
 * value store. Initialize must run before the first round, because it draws the list.
 */
#include "games/homerun/field/powerups.h"

#include <algorithm>

#include "engine/core/log.h"
#include "games/homerun/field/layout.h"
#include "games/homerun/game/config.h"

namespace Tivra3PrimeBaseball {

const char* Powerup::StateName(StateId s) {
    switch (s) {
        case StateId::OnBillboard:
            return "PowerupOnBillboardState";
        case StateId::Hit:
            return "PowerupHitState";
        case StateId::InTray:
            return "PowerupInTrayState";
        default:
            return "";
    }
}

PowerupManager::~PowerupManager() {
    if (context.timers) {
        for (auto& p : powerups) {
            context.Release(p->timer);
        }
    }
}

// Timers go back first, since clearing the vector frees the powerups that hold them. The tray and
// offer pointers are then emptied, or they would point at freed objects.
void PowerupManager::Initialize() {
    for (auto& p : powerups) {
        context.Release(p->timer);
    }
    powerups.clear();
    std::fill(std::begin(m_heldPowerups), std::end(m_heldPowerups), nullptr);
    m_activePowerup = nullptr;
    context.store->SetInt("pitches_till_powerup", context.GetInt("cfg_powerup_frequency", 0));
    context.store->SetInt("current_powerup_pos", 0);
    DetachFromBillboard();
    for (const std::string& id : GlobalConfig::PowerupIds()) {
        context.store->SetInt(id + "_held", 0);
        context.store->SetInt(id + "_collected", 0);
    }
    InitializePowerupList();
}

// Takes one draw per entry, so the list length also decides where later draws from the same stream
// begin. Each weight is subtracted from r until it falls below 1. With four weights of 25 and r =
// 60, the steps are 35, 10 and -15, so the third kind is written as '2'.
void PowerupManager::InitializePowerupList() {
    const std::vector<std::string>& ids = GlobalConfig::PowerupIds();
    const int length = context.GetInt("cfg_powerup_list_length", 43);
    std::string list;
    for (int entry = 0; entry < length; ++entry) {
        std::vector<int> weights;
        long long sum = 0;
        for (const std::string& id : ids) {
            weights.push_back(context.GetInt("cfg_" + id + "_chance", 0));
            sum += weights.back();
        }
        int r = context.random ? context.random->GetNextRange(0, int(sum + 1)) : 0;
        for (size_t k = 0; k < weights.size(); ++k) {
            r -= weights[k];
            // The last kind takes whatever remains, so every entry gets a digit.
            if (r < 1 || k + 1 == weights.size()) {
                list.push_back(char('0' + k));
                break;
            }
        }
    }
    context.store->SetString("powerup_list", list);
}

void PowerupManager::OnNewRound() {
    // With a frequency of 5 the first four calls store 4, 3, 2 and 1, and the fifth reaches 0 and
    // makes the offer. A frequency of 1 or less offers on every call.
    const int a = context.GetInt("pitches_till_powerup", 5) - 1;
    if (a > 0) {
        context.store->SetInt("pitches_till_powerup", a);
        return;
    }
    // Detached before the new offer, because GeneratePowerup writes the position itself and may
    // also find nothing, in which case -1 has to stay.
    DetachFromBillboard();
    if (m_activePowerup) {
        Destroy(m_activePowerup);
    }
    m_activePowerup = GeneratePowerup();
    context.store->SetInt("pitches_till_powerup", context.GetInt("cfg_powerup_frequency", 0));
}

Powerup* PowerupManager::GeneratePowerup() {
    const std::string list = context.GetString("powerup_list", "");
    // An empty list offers nothing (there is no digit to read).
    if (list.empty()) {
        return nullptr;
    }
    const std::vector<std::string>& ids = GlobalConfig::PowerupIds();
    const int length = context.GetInt("cfg_powerup_list_length", 43);
    int pos = context.GetInt("current_powerup_pos", 0);
    // Tries at most one list's length of entries, so a list with no eligible kind ends with null
    // instead of looping. For the list "3310" at position 0, with kind 3 at its game limit, both
    // 3s are skipped, kind 1 is offered and position 3 is stored for the next call.
    for (int attempt = 0; attempt < std::max(length, 1); ++attempt) {
        if (pos < 0 || pos >= int(list.size())) {
            pos = 0;
        }
        const int k = list[size_t(pos)] - '0';
        ++pos;
        if (k < 0 || k >= int(ids.size())) {
            continue;
        }
        const std::string& id = ids[size_t(k)];
        // A negative limit means no limit, and a missing key reads as -1.
        const int heldMax = context.GetInt("cfg_" + id + "_held_max", -1);
        const int gameMax = context.GetInt("cfg_" + id + "_game_max", -1);
        const bool eligible = (context.GetInt(id + "_held", 0) < heldMax || heldMax < 0) &&
                              (context.GetInt(id + "_collected", 0) < gameMax || gameMax < 0);
        if (!eligible) {
            continue;
        }
        const int slot = context.random ? context.random->GetNextRange(0, Layout::kBillboardCount) : 0;
        context.store->SetInt("powerup_position", slot);
        auto p = std::make_unique<Powerup>();
        p->kind = k;
        p->id = id;
        p->billboardSlot = slot;
        context.store->SetInt("current_powerup_pos", pos);
        context.Hooks().PlaySound("PowerUpAppears");
        powerups.push_back(std::move(p));
        // The pointer stays good when the vector grows, because only the unique_ptr moves and not
        // the powerup.
        return powerups.back().get();
    }
    return nullptr;
}

void PowerupManager::CollectPowerup() {
    if (!m_activePowerup) {
        return;
    }
    m_activePowerup->state = Powerup::StateId::Hit;
    m_activePowerup->shrinkTimer = Powerup::kShrinkDuration;
    // Read before DetachFromBillboard resets the stored position to -1.
    m_activePowerup->trayPosition = context.GetInt("powerup_position", 0);
    context.Hooks().PlaySound("PowerupCollect");
    DetachFromBillboard();
    hooks.Count("Powerup_Collect_" + m_activePowerup->id);
    // From here the powerup is no longer the offer, so OnNewRound and Cleanup leave it alone while
    // it shrinks. Update finishes it once the timer has gone from 0.6 to 0.1 seconds.
    m_activePowerup = nullptr;
    hooks.PowerupCollected();
}

// Uses the slot kept in the powerup, as the stored position was already reset on collection. The
// first free place takes it and raises both counts; with a full tray it gives points and neither
// count changes. Either way the state leaves Hit, so this runs once per powerup.
void PowerupManager::FinishCollect(Powerup& p) {
    context.Hooks().TriggerEffect(EffectEnum::PowerupHit, Layout::PowerupSpot(p.billboardSlot));
    for (int i = 0; i < 3; ++i) {
        if (!m_heldPowerups[i]) {
            m_heldPowerups[i] = &p;
            context.store->SetInt(p.id + "_held", context.GetInt(p.id + "_held", 0) + 1);
            context.store->SetInt(p.id + "_collected", context.GetInt(p.id + "_collected", 0) + 1);
            p.trayPosition = i;
            p.state = Powerup::StateId::InTray;
            hooks.TrayChanged();
            return;
        }
    }
    hooks.AddPowerupScore(context.GetInt("cfg_" + p.id + "_score", 0));
    for (EffectEnum e : {EffectEnum::PowerupFull1, EffectEnum::PowerupFull2, EffectEnum::PowerupFull3}) {
        context.Hooks().TriggerEffect(e);
    }
    context.Hooks().PlaySound("PowerupBonusTriple");
    Destroy(&p);
}

// The time bonus may be fired at any moment, the others only when the play loop allows it.
// UsePowerup does not ask this itself.
bool PowerupManager::CanActivate(int place) const {
    const Powerup* p = place >= 0 && place < 3 ? m_heldPowerups[place] : nullptr;
    return p && (p->id == "time_bonus_pwr" || hooks.InPitchOrReady());
}

bool PowerupManager::AnyHeld() const {
    return m_heldPowerups[0] || m_heldPowerups[1] || m_heldPowerups[2];
}

bool PowerupManager::UsePowerup(int place) {
    if (place > 2 || place < 0 || !m_heldPowerups[place]) {
        tivra::Log::Error("Invalid powerup Id");
        return false;
    }
    Powerup& p = *m_heldPowerups[place];
    context.store->SetInt(p.id + "_held", context.GetInt(p.id + "_held", 0) - 1);
    context.Release(p.timer);
    p.timer = context.Timer("cfg_" + p.id + "_timer", true);
    p.state = Powerup::StateId::Active;
    // Indexed by kind, so the order must match GlobalConfig::PowerupIds.
    static const char* const kSounds[] = {"PowerupHRUse", "PowerupLoadBaseUse", "PowerupBonusScoreUse",
                                          "PowerupBonusTimeUse"};
    context.Hooks().PlaySound(kSounds[p.kind]);
    if (p.id == "homerun_pwr") {
        hooks.ShowHomeRunSet();
    } else if (p.id == "score_mult_pwr") {
        hooks.EnableScoreMultiplier();
    } else if (p.id == "time_bonus_pwr") {
        hooks.AddPowerupTime(context.GetInt("cfg_time_bonus_pwr_time", 5));
    }
    // "loaded_pwr" has no branch above because its effect waits for Update, which asks LoadBases
    // each frame until it succeeds.
    hooks.Count("Powerup_Use_" + p.id);
    // Emptied before the hooks run, so a listener that reads the tray sees the place free. The
    // vector still owns the powerup while it is Active.
    m_heldPowerups[place] = nullptr;
    hooks.PowerupUsed();
    hooks.TrayChanged();
    return true;
}

// Clears the offer pointer but not the tray, so a powerup still held must not be passed here. The
// object itself lives until the next sweep, which lets callers inside Update's loop keep their
// reference.
void PowerupManager::Destroy(Powerup* p) {
    context.Release(p->timer);
    if (p->state != Powerup::StateId::Gone) {
        tivra::Log::Info("Powerup Finished");
    }
    p->state = Powerup::StateId::Gone;
    if (m_activePowerup == p) {
        m_activePowerup = nullptr;
    }
}

// Withdraws only the current offer; held and fired powerups stay.
void PowerupManager::Cleanup() {
    DetachFromBillboard();
    if (m_activePowerup) {
        Destroy(m_activePowerup);
    }
}

void PowerupManager::Update(float dt) {
    // Hooks called from this loop must not add a powerup, since growing the vector would
    // invalidate the iteration.
    for (auto& owned : powerups) {
        Powerup& p = *owned;
        if (p.state == Powerup::StateId::Hit) {
            p.shrinkTimer -= dt;
            if (p.shrinkTimer <= Powerup::kDisappearPoint) {
                FinishCollect(p);
            }
        } else if (p.state == Powerup::StateId::Active) {
            if (p.id == "loaded_pwr") {
                if (hooks.LoadBases()) {
                    Destroy(&p);
                }
            } else if (p.timer && p.timer->IsFinished()) {
                Destroy(&p);
            }
        }
    }
    // Swept after the loop, so no element is removed while it is being visited. Tray pointers
    // survive, because erasing moves the owners and not the objects.
    powerups.erase(std::remove_if(powerups.begin(), powerups.end(),
                                  [](const std::unique_ptr<Powerup>& p) { return p->state == Powerup::StateId::Gone; }),
                   powerups.end());
}

}  // namespace Tivra3PrimeBaseball
