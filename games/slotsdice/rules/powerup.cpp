/*
 * Turns each power-up's use into changes of the run state in the value store, and finds the object
 * that stands for a type. The kinds that wait for a target raise a flag in Activate and lower it
 * in Deactivate, while PlayingRules reads the flag and applies the effect once the player picks.
 * The extra spin and the loop do their work in Activate itself. The objects keep no run state of
 * their own, so a single one of each kind can serve every tray slot.
 */
#include "games/slotsdice/rules/powerup.h"

#include "games/slotsdice/rules/playing_rules.h"

namespace Tivra3PrimeSlotsDice {

// PlayingRules befriends Powerup, and C++ friendship isn't inherited, so the derived kinds reach
// its private members through these static helpers.
int Powerup::Int(const PlayingRules& rules, const std::string& key, int def) {
    return rules.GetInt(key, def);
}

void Powerup::SetInt(PlayingRules& rules, const std::string& key, int value) {
    rules.store.SetInt(key, value);
}

RulesEvents& Powerup::Events(PlayingRules& rules) {
    return rules.events;
}

std::string Powerup::Kind() const {
    return Name(m_type);
}

void Powerup::Activate(PlayingRules& rules) {
    // PowerupField may give null for a kind without this field; the count is then left alone.
    if (DataLockerInt* held = rules.config.PowerupField(Kind(), "HeldCount")) {
        held->Decrement();
    }
}

void Powerup::Deactivate(PlayingRules& rules) {
    if (DataLockerInt* held = rules.config.PowerupField(Kind(), "HeldCount")) {
        held->Increment();
    }
}

bool Powerup::CanActivate(const PlayingRules& rules) const {
    return rules.IsLockState();
}

PowerupExtraRoll::PowerupExtraRoll() {
    m_type = PowerupType::Extra;
    m_name = "Extra spin";
    word = "EXTRA";
}

void PowerupExtraRoll::Activate(PlayingRules& rules) {
    // No held-count change: the spin is taken at once.
    SetInt(rules, "remaining_rolls", Int(rules, "remaining_rolls", 3) + 1);
    Events(rules).RollsChanged();
}

bool PowerupExtraRoll::CanActivate(const PlayingRules& rules) const {
    // With 3 rolls per hand, 2 remaining passes and becomes 3; a second extra spin is then refused
    // until another roll is spent.
    return rules.IsLockState() && Int(rules, "remaining_rolls", 0) < rules.config.RollsPerHand.Get();
}

PowerupTip::PowerupTip() {
    m_type = PowerupType::Tip;
    m_canCancel = true;
    m_name = "Tip a die";
    word = "TIP";
    m_headerDescription = "Tooltip_Tip_Header";
    m_bodyDescription = "Tooltip_Tip_Body";
}

void PowerupTip::Activate(PlayingRules& rules) {
    Powerup::Activate(rules);
    // While this is 1, PowerupWaiting() is true and ActivatePowerup refuses every other tray slot.
    SetInt(rules, "tip_active", 1);
}

void PowerupTip::Deactivate(PlayingRules& rules) {
    Powerup::Deactivate(rules);
    SetInt(rules, "tip_active", 0);
}

PowerupEraser::PowerupEraser() {
    m_type = PowerupType::Eraser;
    m_canCancel = true;
    m_name = "Eraser";
    word = "ERASE";
    m_headerDescription = "Tooltip_Eraser_Header";
    m_bodyDescription = "Tooltip_Eraser_Body";
}

void PowerupEraser::Activate(PlayingRules& rules) {
    Powerup::Activate(rules);
    SetInt(rules, "eraser_active", 1);
}

void PowerupEraser::Deactivate(PlayingRules& rules) {
    Powerup::Deactivate(rules);
    SetInt(rules, "eraser_active", 0);
}

bool PowerupEraser::CanActivate(const PlayingRules& rules) const {
    // With no box locked there would be no target to pick, and the eraser could only be cancelled.
    return rules.IsLockState() && !rules.IsAllScoresUnlocked();
}

PowerupWild::PowerupWild() {
    m_type = PowerupType::Wild;
    m_canCancel = true;
    m_name = "Wild die";
    word = "WILD";
    m_headerDescription = "Tooltip_Wild_Header";
    m_bodyDescription = "Tooltip_Wild_Body";
}

void PowerupWild::Activate(PlayingRules& rules) {
    Powerup::Activate(rules);
    SetInt(rules, "wild_pwr_active", 1);
}

void PowerupWild::Deactivate(PlayingRules& rules) {
    Powerup::Deactivate(rules);
    SetInt(rules, "wild_pwr_active", 0);
}

PowerupPeek::PowerupPeek() {
    m_name = "Peek";
    word = "PEEK";
}

bool PowerupPeek::CanActivate(const PlayingRules& rules) const {
    // Refused only in the lock state with no rolls left, when no coming faces remain to look at.
    // An unset count reads as 3, so it passes.
    return !rules.IsLockState() || Int(rules, "remaining_rolls", 3) != 0;
}

PowerupLoop::PowerupLoop() {
    m_name = "Loop";
    word = "LOOP";
}

void PowerupLoop::Activate(PlayingRules& rules) {
    // No held-count change.
    SetInt(rules, "can_loop", 1);
    Events(rules).LoopShown(true);
    // Scored after can_loop is stored, so that CanLoop() already answers true during the scoring.
    rules.CalculateScore(int(ScoreType::Count));
    Events(rules).ScoresChanged();
}

void PowerupManager::Initialize() {
    // Running this again destroys the old objects, so references and pointers taken earlier from
    // GetPowerupRef or Get must not be kept across it.
    m_powerups.clear();
    m_powerups.push_back(std::make_unique<PowerupExtraRoll>());
    m_powerups.push_back(std::make_unique<PowerupTip>());
    m_powerups.push_back(std::make_unique<PowerupEraser>());
    m_powerups.push_back(std::make_unique<PowerupWild>());
    m_powerups.push_back(std::make_unique<PowerupPeek>());
    m_powerups.push_back(std::make_unique<PowerupLoop>());
}

Powerup& PowerupManager::GetPowerupRef(PowerupType type) {
    for (const std::unique_ptr<Powerup>& powerup : m_powerups) {
        // The peek and the loop both keep the type None, so asking for None finds the peek, the
        // earlier of the two, and not the fallback below. Callers have to deal with None first.
        if (powerup->m_type == type) {
            return *powerup;
        }
    }
    return *m_powerups.front();
}

const Powerup& PowerupManager::GetPowerupRef(PowerupType type) const {
    for (const std::unique_ptr<Powerup>& powerup : m_powerups) {
        if (powerup->m_type == type) {
            return *powerup;
        }
    }
    return *m_powerups.front();
}

std::string PowerupManager::PowerupName(PowerupType type) const {
    // None is answered before the lookup, which would otherwise name an empty slot "Peek".
    return type == PowerupType::None ? "Empty" : GetPowerupRef(type).PowerupName();
}

std::string PowerupManager::PowerupWord(PowerupType type) const {
    return type == PowerupType::None ? "" : GetPowerupRef(type).PowerupWord();
}

}  // namespace Tivra3PrimeSlotsDice
