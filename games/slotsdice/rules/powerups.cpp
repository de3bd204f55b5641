/*
 * Draws power-ups, keeps them in the tray and applies them to the reels. Kinds come from a
 * weighted list in the value store, are remembered per reel while they show, and move to the tray
 * when collected. ActivatePowerup either finishes a power-up at once or leaves it waiting, with
 * its flag raised and its tray slot in "last_powerup". From there TipSlot or ReelTapped completes
 * a tip or a wild through PowerupUsed, which empties the slot, or CancelPowerup ends the wait and
 * keeps it. Reel faces are stored as digits: '0' to '5' for one to six, '6' for wild and '7' for a
 * power-up.
 */
#include "engine/core/format.h"
#include "games/slotsdice/rules/playing_rules.h"

namespace Tivra3PrimeSlotsDice {

namespace {
constexpr PowerupType kKinds[] = {PowerupType::Extra, PowerupType::Tip, PowerupType::Eraser, PowerupType::Wild};
int FieldValue(DataLockerInt* field, int def = 0) {
    return field ? field->Get() : def;
}
}  // namespace

// A missing or negative maximum means no limit, hence the default of -1. A maximum of 2 caps the
// kind once its count reaches 2, and a maximum of 0 caps it from the start.
bool PlayingRules::IsCapped(PowerupType type) {
    const std::string kind = Name(type);
    int heldMax = FieldValue(config.PowerupField(kind, "HeldMax"), -1);
    int heldCount = FieldValue(config.PowerupField(kind, "HeldCount"));
    int gameMax = FieldValue(config.PowerupField(kind, "GameMax"), -1);
    int gameCount = FieldValue(config.PowerupField(kind, "GameCount"));
    return (heldMax >= 0 && heldCount >= heldMax) || (gameMax >= 0 && gameCount >= gameMax);
}

void PlayingRules::GeneratePowerupList() {
    std::vector<std::pair<PowerupType, int>> weights;
    int sum = 0;
    for (PowerupType type : kKinds) {
        // Caps are read once for the whole list, so it can hold more of a kind than its cap
        // allows; CreatePowerup checks again as it hands each one out.
        if (IsCapped(type)) {
            continue;
        }
        int weight = FieldValue(config.PowerupField(Name(type), "Chance"));
        weights.emplace_back(type, weight);
        sum += weight;
    }
    std::string list;
    for (int i = 0; i < config.PowerupCount.Get() && !weights.empty(); ++i) {
        int r = random.GetNextRange(int32_t(0), int32_t(sum + 1));
        PowerupType chosen = weights.back().first;
        for (auto [type, weight] : weights) {
            // Walks the weights until the draw is used up. With weights 3 and 1, a draw of 3 falls
            // to 0 at the first kind and picks it; a draw of 4 leaves 1 there, then 0 at the
            // second.
            r -= weight;
            if (r <= 0) {
                chosen = type;
                break;
            }
        }
        list.push_back(char('0' + int(chosen)));
    }
    store.SetString("powerup_list", list);
    store.SetInt("powerup_index", 0);
}

PowerupType PlayingRules::CreatePowerup() {
    std::string list = GetString("powerup_list", "");
    int index = GetInt("powerup_index", 0);
    // Entries capped since the list was made are passed over for good, because the index moves
    // beyond them. If entry 0 is capped and entry 1 is not, entry 1 is returned and the index
    // becomes 2.
    for (int i = std::max(0, index); size_t(i) < list.size(); ++i) {
        PowerupType type = PowerupType(list[size_t(i)] - '0');
        if (!IsCapped(type)) {
            store.SetInt("powerup_index", i + 1);
            return type;
        }
    }
    // The list is used up, so a new one is made and its first entry handed out, which is why the
    // index starts at 1. That entry needs no cap check, as the list was just built from uncapped
    // kinds.
    GeneratePowerupList();
    list = GetString("powerup_list", "");
    store.SetInt("powerup_index", 1);
    // Every kind capped by the configuration leaves the list empty: the first kind stands in.
    return list.empty() ? PowerupType::Extra : PowerupType(list[0] - '0');
}

PowerupType PlayingRules::CreatePowerupFor(int slot) {
    PowerupType type = CreatePowerup();
    // The kind is remembered per reel so that collecting gives the one the face showed. A negative
    // slot still takes a draw from the list, but nothing is remembered.
    if (slot >= 0) {
        if (slotPowerups.size() <= size_t(slot)) {
            slotPowerups.resize(size_t(slot) + 1, PowerupType::None);
        }
        slotPowerups[size_t(slot)] = type;
    }
    return type;
}

PowerupType PlayingRules::SlotPowerup(int slot) const {
    return slot >= 0 && size_t(slot) < slotPowerups.size() ? slotPowerups[size_t(slot)] : PowerupType::None;
}

// The tray is two strings with one character per slot: the kind as a digit, and whether the slot
// is occupied. An unset key reads as all '0', and a slot out of range gives None.
PowerupType PlayingRules::GetPowerupInventoryType(int slot) const {
    std::string types = GetString("powerup_inventory_types", Default(config.MaxPowerups.Get(), '0'));
    return slot >= 0 && size_t(slot) < types.size() ? PowerupType(types[size_t(slot)] - '0') : PowerupType::None;
}

bool PlayingRules::GetPowerupInventoryUsed(int slot) const {
    std::string usage = GetString("powerup_inventory_usage", Default(config.MaxPowerups.Get(), '0'));
    return slot >= 0 && size_t(slot) < usage.size() && usage[size_t(slot)] != '0';
}

void PlayingRules::ClearPowerupInventory() {
    store.SetString("powerup_inventory_types", Default(config.MaxPowerups.Get(), '0'));
    store.SetString("powerup_inventory_usage", Default(config.MaxPowerups.Get(), '0'));
}

void PlayingRules::AddPowerup(PowerupType type, int reel) {
    const int slots = config.MaxPowerups.Get();
    int free = -1;
    for (int s = 0; s < slots && free < 0; ++s) {
        // "Used" here means occupied: '1' marks a slot that holds a power-up, not one already
        // spent.
        if (!GetPowerupInventoryUsed(s)) {
            free = s;
        }
    }
    // With a full tray the power-up is turned into a score bonus, if one is configured. It never
    // enters the tray, so neither the game count nor the held count moves.
    if (free < 0) {
        if (config.ScorePowerupBonus.Get() > 0) {
            SetBonus(BonusScoreType::Powerup, config.ScorePowerupBonus.Get(), true);
            AwardBonus(BonusScoreType::Powerup);
        }
        events.SummaryCount(std::string("Powerup_Collect_") + Name(type));
        return;
    }
    SetLockChar("powerup_inventory_usage", free, '1', slots, '0');
    SetLockChar("powerup_inventory_types", free, char('0' + int(type)), slots, '0');
    if (DataLockerInt* game = config.PowerupField(Name(type), "GameCount")) {
        game->Increment();
    }
    if (DataLockerInt* held = config.PowerupField(Name(type), "HeldCount")) {
        held->Increment();
    }
    events.PowerupCollected(type, free, reel);
}

bool PlayingRules::CanActivate(PowerupType type) const {
    return type != PowerupType::None && m_powerupManager.GetPowerupRef(type).CanActivate(*this);
}

bool PlayingRules::PowerupWaiting() const {
    return GetInt("tip_active", 0) == 1 || GetInt("wild_pwr_active", 0) == 1 || GetInt("eraser_active", 0) == 1;
}

bool PlayingRules::ActivatePowerup(int slot) {
    // A press while another power-up waits for its target, or on a slot that can't be used now, is only reported.
    if (PowerupWaiting()) {
        events.Report(tivra::Format("Powerup_{0}_Invalid", slot), "Invalid_Input", "cancel button active");
        return false;
    }
    PowerupType type = GetPowerupInventoryType(slot);
    if (!GetPowerupInventoryUsed(slot) || !CanActivate(type)) {
        events.Report(tivra::Format("Powerup_{0}_Invalid", slot), "Invalid_Input", "powerup button inactive");
        return false;
    }
    // The type stays in a local because PowerupUsed blanks the tray slot before the final report
    // names the kind.
    GetPowerupRef(type).Activate(*this);
    events.ScoresChanged();
    const bool waits = GetPowerupRef(type).m_canCancel;
    if (waits) {
        // The tray slot stays occupied during the wait. The code that later finishes or cancels
        // the power-up finds it through this key.
        store.SetInt("last_powerup", slot);
    } else {
        PowerupUsed(type, slot);
    }
    events.Report(tivra::Format("Powerup_{0}_{1}", slot, Name(type)), "Activated", "");
    return waits;
}

void PlayingRules::CancelPowerup() {
    if (!PowerupWaiting()) {
        return;
    }
    int slot = GetInt("last_powerup", 0);
    PowerupType type = GetPowerupInventoryType(slot);
    SetLockChar("powerup_inventory_usage", slot, '1', config.MaxPowerups.Get(), '0');
    events.RollsChanged();
    // Lowers the waiting flag, without which PowerupWaiting() would go on blocking the tray. The
    // kind was read from the slot, which must therefore still hold it.
    GetPowerupRef(type).Deactivate(*this);
    events.ScoresChanged();
    events.Report(tivra::Format("Powerup_{0}_Cancel", slot), "Cancelled", "powerup cancel button pressed");
}

void PlayingRules::PowerupUsed(PowerupType type, int slot) {
    GetPowerupRef(type).Deactivate(*this);
    events.ScoresChanged();
    SetLockChar("powerup_inventory_usage", slot, '0', config.MaxPowerups.Get(), '0');
    SetLockChar("powerup_inventory_types", slot, '0', config.MaxPowerups.Get(), '0');
    events.PowerupUsed(type);
    events.SummaryCount(std::string("Powerup_Use_") + Name(type));
}

bool PlayingRules::IsTippable(int slot) const {
    std::string values = SlotValues();
    std::string locks = SlotLocks();
    if (slot < 0 || size_t(slot) >= values.size()) {
        return false;
    }
    char face = values[size_t(slot)];
    bool held = size_t(slot) < locks.size() && locks[size_t(slot)] != '0';
    // Wild and power-up faces have no neighbour to tip to, and a held reel is refused as well.
    return face != '6' && face != '7' && !held;
}

bool PlayingRules::TipSlot(int slot, bool up) {
    if (GetInt("tip_active", 0) != 1 || !IsTippable(slot)) {
        return false;
    }
    std::string values = SlotValues();
    char old = values[size_t(slot)];
    int v = old - '0';
    // The faces wrap round: 5 (a six) tipped up becomes 0 (a one), and 0 tipped down becomes 5.
    int next = up ? (v == 5 ? 0 : v + 1) : (v == 0 ? 5 : v - 1);
    events.Report(tivra::Format(up ? "TipUp_{0}" : "TipDown_{0}", slot), "",
                  tivra::Format("from {0} to {1}", std::string(1, old), next));
    values[size_t(slot)] = char('0' + next);
    // Stored before the bonuses and the scorecard are worked out, so that both count the new face.
    store.SetString("slot_values", values);
    store.SetInt("tip_active", 0);
    store.SetInt("CurrentQuintiroBonusPerHand", 0);
    AwardScoreBonuses(true);
    CalculateScore(int(ScoreType::Count));
    events.RollsChanged();
    events.ScoresChanged();
    PowerupUsed(PowerupType::Tip, GetInt("last_powerup", 0));
    // SlotLockPressed toggles the hold, so it is called only on a free reel; on a held one it
    // would let go of the face just tipped.
    if (SlotLocks()[size_t(slot)] == '0') {
        SlotLockPressed(slot);
    }
    events.ReelTipped(slot, up);
    return true;
}

void PlayingRules::CollectShown(int slot, bool reRoll) {
    PowerupType type = SlotPowerup(slot);
    // Nothing is remembered for this reel, so a kind is drawn now. The memory is a plain member
    // and not part of the value store.
    if (type == PowerupType::None) {
        type = CreatePowerupFor(slot);
    }
    events.Report(tivra::Format("SlotMachineSlot_{0}", slot), "Collected_Powerup",
                  std::string("Collected_powerup_type: ") + Name(type));
    AddPowerup(type, slot);
    // Forgotten before the reroll, so that a new kind remembered for this reel during the respin
    // isn't wiped.
    if (slot >= 0 && size_t(slot) < slotPowerups.size()) {
        slotPowerups[size_t(slot)] = PowerupType::None;
    }
    if (reRoll) {
        RerollSlot(slot);
    }
}

// The order of the checks decides what a tap means. Refusals come first, then a waiting wild,
// which takes any face, then collecting a power-up face, and only then the hold.
PlayingRules::TapResult PlayingRules::ReelTapped(int slot, bool stopped, bool tipOverlayShowing) {
    const std::string action = tivra::Format("SlotMachineSlot_{0}", slot);
    std::string values = SlotValues();
    if (slot < 0 || size_t(slot) >= values.size()) {
        return TapResult::Refused;
    }
    if (tipOverlayShowing) {
        events.Report(action, "Invalid_Input", "reason: Tip It Active");
        return TapResult::Refused;
    }
    if (!stopped) {
        events.Report(action, "Invalid_State", std::string("incorrect_state: ") + Name(subState));
        return TapResult::Refused;
    }
    if (InState(SubState::RoundEnd)) {
        events.Report(action, "Invalid_State", "Game is Over");
        return TapResult::Refused;
    }
    const char face = values[size_t(slot)];
    if (GetInt("wild_pwr_active", 0) == 1) {
        // The reel is already wild, so the tap changes nothing and the power-up goes on waiting
        // for another reel.
        if (face == '6') {
            return TapResult::Nothing;
        }
        events.Report(action + "_Placed_Wild", "Used_Wild_Powerup",
                      std::string("previous dice value: ") + std::string(1, face));
        values[size_t(slot)] = '6';
        store.SetString("slot_values", values);
        store.SetInt("wild_pwr_active", 0);
        AwardScoreBonuses(true);
        CalculateScore(int(ScoreType::Count));
        events.ScoresChanged();
        if (SlotLocks()[size_t(slot)] == '0') {
            SlotLockPressed(slot);
        }
        PowerupUsed(PowerupType::Wild, GetInt("last_powerup", 0));
        // The wild covered a power-up face, which is still collected, but without a reroll that
        // would replace the wild. Coming after PowerupUsed, it can take the tray slot the wild has
        // just left, even if the tray was full.
        if (face == '7') {
            CollectShown(slot, false);
        }
        return TapResult::WildPlaced;
    }
    if (config.PowerupsRequireTap.Get() && face == '7') {
        if (GetInt("tip_active", 0) == 1) {
            return TapResult::Nothing;
        }
        // The reel is rerolled before the scoring below, so the power-up face has been replaced by
        // the time the boxes are worked out.
        CollectShown(slot, true);
        AwardScoreBonuses(true);
        CalculateScore(int(ScoreType::Count));
        events.ScoresChanged();
        return TapResult::Collected;
    }
    if (!SlotLockPressed(slot)) {
        return TapResult::Nothing;
    }
    // Read again after the press, since SlotLockPressed has changed the stored holds: '1' now
    // means this tap held the reel.
    return SlotLocks()[size_t(slot)] == '1' ? TapResult::Held : TapResult::Released;
}

}  // namespace Tivra3PrimeSlotsDice
