/*
 * Carries a hand from drawing its faces through rolling and holding dice to counting hands played.
 * GenerateHand writes the hand's faces up front as a string of digits, and RollPressed and
 * RerollSlot read on from roll_index without drawing random numbers themselves. Digits '0' to '5'
 * are faces one to six, '6' is a wild and '7' a power-up. The state decides which presses are
 * accepted, while rolls, locks and hand counts live in the store, with fallbacks for unset keys.
 * GenerateHand must come before a hand's first roll, since it resets the cursor and the remaining
 * rolls.
 */
#include "games/slotsdice/rules/playing_rules.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/common/appkit/utils.h"

namespace Tivra3PrimeSlotsDice {

const char* Name(SubState state) {
    // There is no default case, so compilers that check enum switches can warn when a state is
    // added; the empty string covers values outside the enum.
    switch (state) {
        case SubState::None:
            return "None";
        case SubState::Loading:
            return "IngamePlayingLoadingState";
        case SubState::Ready:
            return "IngamePlayingReadyState";
        case SubState::Roll:
            return "IngamePlayingRollState";
        case SubState::Lock:
            return "IngamePlayingLockState";
        case SubState::HandOver:
            return "IngamePlayingHandOverState";
        case SubState::RoundEnd:
            return "IngamePlayingRoundEndState";
    }
    return "";
}

PlayingRules::PlayingRules(Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& store, DataLockerConfig& config,
                           Tivra3PrimeAPI::Tivra3PrimeRandom& random, RulesEvents& events)
    : store(store), config(config), random(random), events(events) {}

ScoringStyle PlayingRules::Style() const {
    return events.GameScoringStyle().value_or(ScoringStyleOf(config.ScoringStyle.Get()));
}

ScoreValues PlayingRules::Values() const {
    // The order must follow ScoreValues: small run, large run, full house, five of a kind.
    return {config.ScoreSmallRun.Get(), config.ScoreLargeRun.Get(), config.ScoreFullHouse.Get(),
            config.ScoreFiveOAK.Get()};
}

void PlayingRules::Invalid(const std::string& action) {
    events.Report(action, "Invalid_Input", std::string("incorrect_state: ") + Name(subState));
}

void PlayingRules::SetLockChar(const char* key, int index, char c, int length, char fill) {
    // An unset key starts as a string of the given length made of the fill character. An index
    // outside the text writes nothing.
    const std::string text = GetString(key, Default(length, fill));
    if (index >= 0 && size_t(index) < text.size()) {
        store.SetString(key, Tivra3PrimeAppKit::Utils::ReplaceChar(text, index, c));
    }
}

std::string PlayingRules::SlotValues() const {
    return GetString("slot_values", DefaultSlotValues());
}

std::string PlayingRules::SlotLocks() const {
    return GetString("slot_locks", DefaultSlotLocks());
}

int PlayingRules::RemainingRolls() const {
    // The 3 applies until GenerateHand has written the key; RollPressed uses the same fallback, so
    // change both together.
    return GetInt("remaining_rolls", 3);
}

void PlayingRules::BeginPlay() {
    store.SetInt("MaxQuintiroBonusPerHand", 1);
}

void PlayingRules::StartGame() {
    // The limits are copied into the store at the start, so play counts against the stored values
    // and not the configuration.
    store.SetInt("remaining_extra_hands", config.ExtraHandsLimit.Get());
    store.SetInt("allowed_hands", config.HandCount.Get());
}

const std::vector<int>& PlayingRules::DiceChances() {
    if (m_chances.empty()) {
        for (int f = 0; f < int(DiceType::Count); ++f) {
            DataLockerInt* chance = config.GetField<DataLockerInt>("DiceChance" + std::to_string(f));
            // A missing field still adds a 0, which keeps each weight at its face's index. The
            // list is built once and then reused, so weights changed afterwards have no effect.
            m_chances.push_back(chance ? chance->Get() : 0);
        }
    }
    return m_chances;
}

void PlayingRules::GenerateHand() {
    // Faces one to six by their weights; a draw covers sum + 1 outcomes, the first face one more than its weight.
    const std::vector<int>& chances = DiceChances();
    std::vector<std::pair<int, int>> faces;
    int sum = 0;
    for (int f = 0; f < 6; ++f) {
        const int weight = chances[size_t(f)];
        if (weight != 0) {
            faces.emplace_back(f, weight);
            sum += weight;
        }
    }
    std::string roll;
    const int count = config.RollCount.Get();
    for (int i = 0; i < count; ++i) {
        // Weights 2 and 3 for the first two faces give r from 0 to 5: 0 to 2 pick the first, 3 to
        // 5 the second. With no weights at all, every die becomes '0', though a number is still
        // drawn for each.
        int r = random.GetNextRange(int32_t(0), int32_t(sum + 1));
        int face = faces.empty() ? 0 : faces.back().first;
        for (auto [f, weight] : faces) {
            r -= weight;
            if (r <= 0) {
                face = f;
                break;
            }
        }
        roll.push_back(char('0' + face));
    }
    // Draws how many digits to place, both limits included, then picks distinct positions by
    // erasing each one used. A position beyond the string uses up its pick without changing
    // anything, so fewer may land.
    auto place = [&](int minCount, int maxCount, int minIndex, int maxIndex, char digit) {
        int n = random.GetNextRange(int32_t(minCount), int32_t(maxCount + 1));
        std::vector<int> candidates;
        for (int p = minIndex; p < maxIndex; ++p) {
            candidates.push_back(p);
        }
        for (int j = 0; j < n && !candidates.empty(); ++j) {
            int k = random.GetNextRange(int32_t(0), int32_t(candidates.size()));
            int at = candidates[size_t(k)];
            candidates.erase(candidates.begin() + k);
            if (at >= 0 && size_t(at) < roll.size()) {
                roll[size_t(at)] = digit;
            }
        }
    };
    place(config.MinWildsPerHand.Get(), config.MaxWildsPerHand.Get(), config.MinWildIndex.Get(),
          config.MaxWildIndex.Get(), '6');
    // Runs after the wilds, so a power-up can replace a wild at the same position.
    place(config.MinPowerupsPerHand.Get(), config.MaxPowerupsPerHand.Get(), config.MinPowerupIndex.Get(),
          config.MaxPowerupIndex.Get(), '7');
    std::string starting = GetString("starting_rolls", "");
    if (!starting.empty()) {
        // Preset faces overwrite the finished string from its start and serve one hand only. The
        // random draws have already been made by then, so a preset leaves the generator's sequence
        // unchanged.
        for (size_t i = 0; i < starting.size() && i < roll.size(); ++i) {
            roll[i] = starting[i];
        }
        store.SetString("starting_rolls", "");
    }
    store.SetInt("CurrentQuintiroBonusPerHand", 0);
    store.SetString("roll_values", roll);
    store.SetInt("roll_index", 0);
    store.SetInt("remaining_rolls", config.RollsPerHand.Get());
    store.SetInt("can_loop", 0);
    // Needs both the record's switch and a remaining extra hand. Its draws come after those for
    // the dice, so moving it would change the hand a seed gives.
    if (ExtraHandRouletteOn() && RemainingExtraHands() > 0) {
        m_extraHandsUI.StartExtraHands();
    }
    events.LoopShown(false);
    m_multiplierUI.StartMultiplier();
    events.HandGenerated();
}

namespace {
// A face of the hand's string; a read past its end wraps to its start.
char FaceAt(const std::string& roll, int index) {
    if (roll.empty()) {
        return '0';
    }
    // Index 7 in a string of 5 reads position 2. The stored roll_index itself is not wrapped and
    // keeps growing through the hand.
    return roll[size_t(index) % roll.size()];
}
}  // namespace

bool PlayingRules::RollPressed() {
    if (!InState(SubState::Ready) && !InState(SubState::Lock)) {
        Invalid("Roll_Button");
        return false;
    }
    const int slots = config.SlotCount.Get();
    int remaining = GetInt("remaining_rolls", 3);
    std::string locks = SlotLocks();
    int i = GetInt("roll_index", 0);
    std::string roll = GetString("roll_values", DefaultRollValues());
    std::string values = SlotValues();
    // Makes a shorter stored string long enough to be written at every slot index.
    values.resize(size_t(slots < 0 ? 0 : slots), '0');
    int powerups = 0;
    const int maxPerRoll = config.MaxPowerupsPerRoll.Get();
    for (int s = 0; s < slots; ++s) {
        // Held slots use up no face: with five slots, one held and roll_index 5, the others take
        // positions 5 to 8 and the index becomes 9. A slot missing from the lock string counts as
        // open.
        if (size_t(s) < locks.size() && locks[size_t(s)] != '0') {
            continue;
        }
        char face = FaceAt(roll, i++);
        // Past the roll's allowance, power-up faces are passed over (at most once round the string).
        for (size_t guard = 0; powerups >= maxPerRoll && face == '7' && guard < roll.size(); ++guard) {
            face = FaceAt(roll, i++);
        }
        values[size_t(s)] = face;
        if (face == '7') {
            ++powerups;
        }
    }
    ClearScoreUI();
    // Once the count equals the maximum, the next roll pushes it one past, say from 1 to 2, so the
    // two no longer match until GenerateHand resets the count.
    if (GetInt("CurrentQuintiroBonusPerHand", 0) == GetInt("MaxQuintiroBonusPerHand", 0)) {
        store.SetInt("CurrentQuintiroBonusPerHand", GetInt("CurrentQuintiroBonusPerHand", 0) + 1);
    }
    store.SetInt("BonusYatzyPerRoll", 0);
    if (GetInt("peek_visible", 1) == 1) {
        store.SetInt("peek_visible", 0);
    }
    if (GetInt("eraser_active", 1) == 1) {
        store.SetInt("eraser_active", 0);
    }
    store.SetString("slot_values", values);
    store.SetInt("remaining_rolls", remaining - 1);
    store.SetInt("roll_index", i);
    // Set before the events go out, so their handlers already find the roll state.
    subState = SubState::Roll;
    events.RollsChanged();
    events.RequestSubState(SubState::Roll);
    if (i >= 6) {
        events.Report("Roll_Button", "successfull", tivra::Format("roll index: {0}", i));
    }
    return true;
}

void PlayingRules::RerollSlot(int slot) {
    std::string roll = GetString("roll_values", DefaultRollValues());
    int i = GetInt("roll_index", 0);
    char face = FaceAt(roll, i++);
    // A respin never gives a power-up. The faces passed over are used up as well, so the next roll
    // goes on after them.
    for (size_t guard = 0; face == '7' && guard < roll.size(); ++guard) {
        face = FaceAt(roll, i++);
    }
    if (face == '7') {
        face = '0';  // a string of nothing but power-up faces
    }
    SetLockChar("slot_values", slot, face, config.SlotCount.Get(), '0');
    // Saves the cursor so that the next roll does not hand out the same face again.
    store.SetInt("roll_index", i);
    events.ReelRespun(slot, face - '0');
}

bool PlayingRules::SlotLockPressed(int slot) {
    const std::string action = tivra::Format("Slot_{0}_Lock_Pressed", slot);
    if (!InState(SubState::Lock) && !InState(SubState::Roll)) {
        Invalid(action);
        return false;
    }
    std::string locks = SlotLocks();
    if (slot < 0 || size_t(slot) >= locks.size()) {
        return false;
    }
    bool held = locks[size_t(slot)] == '0';
    locks[size_t(slot)] = held ? '1' : '0';
    store.SetString("slot_locks", locks);
    // In the roll state only the lock string changes; scores are worked out again only when the
    // dice are at rest in the lock state.
    if (InState(SubState::Lock)) {
        events.RollsChanged();
        CalculateScore(int(ScoreType::Count));
        UpdateScoreUI();
    }
    events.Report(action, "Locked", held ? "True" : "False");
    return true;
}

bool PlayingRules::IsAllSlotsLocked() const {
    const int slots = config.SlotCount.Get();
    if (slots < 1) {
        // With no slots there is nothing to roll, so this counts as all locked and keeps the roll
        // button off.
        return true;
    }
    std::string locks = SlotLocks();
    for (int s = 0; s < slots; ++s) {
        if (size_t(s) >= locks.size() || locks[size_t(s)] == '0') {
            return false;
        }
    }
    return true;
}

void PlayingRules::ClearDiceSlots() {
    // GenerateHand does not reset the locks itself, so without this call the dice held in one hand
    // stay held in the next.
    store.SetString("slot_locks", DefaultSlotLocks());
}

bool PlayingRules::RollButtonInteractable() const {
    // True only in the lock state; the ready state, from which RollPressed also accepts a press,
    // is not covered here.
    return InState(SubState::Lock) && RemainingRolls() >= 1 && !IsAllSlotsLocked() && !PowerupWaiting();
}

int PlayingRules::AllowedHands() const {
    return GetInt("allowed_hands", 0);
}

int PlayingRules::PlayedHands() const {
    return GetInt("played_hands", 0);
}

void PlayingRules::IncrementPlayedHands() {
    store.SetInt("played_hands", PlayedHands() + 1);
}

bool PlayingRules::IsAllowedHandsReached() const {
    // Zero allowed hands means no limit: 0 allowed never ends the game here, while 5 allowed ends
    // it once 5 are played.
    return AllowedHands() != 0 && PlayedHands() >= AllowedHands();
}

int PlayingRules::RemainingExtraHands() const {
    return GetInt("remaining_extra_hands", 0);
}

EndGameType PlayingRules::EndGame() const {
    // Stored as a plain number, so renumbering EndGameType changes the meaning of a saved value;
    // an unset key reads as the type numbered 0.
    return EndGameType(GetInt("end_game_type", 0));
}

void PlayingRules::SetEndGame(EndGameType type) {
    store.SetInt("end_game_type", int(type));
}

}  // namespace Tivra3PrimeSlotsDice
