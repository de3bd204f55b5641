/*
 * Scores the dice into the sheet's boxes and carries points from there to the running score. The
 * sheet's state lives in the store, with locks and marks as strings of one character per box, and
 * CalculateScore refreshes the open boxes and adds a freshly locked one to the score. Bonuses
 * travel further: SetBonus stores a pending amount, AwardBonus queues its kind, and UpdateBonus
 * settles one queued kind per call. The upper section bar queues its bonus when it has filled and
 * takes it back when the sum falls below the threshold.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "games/slotsdice/rules/playing_rules.h"

namespace Tivra3PrimeSlotsDice {

std::string PlayingRules::GetDataLockerLocationForBonusScoreType(BonusScoreType type) {
    return std::string(Name(type)) + "_bonusScore";
}

std::string PlayingRules::GetDataLockerLocationForAccumulatedBonusScoreType(BonusScoreType type) {
    return std::string(Name(type)) + "_accumulatedBonusScore";
}

std::string PlayingRules::GetDataLockerLocationForScoreType(int a_scoreType) {
    return std::string(Name(ScoreType(a_scoreType))) + "_score";
}

int PlayingRules::CellValue(int type) const {
    return GetInt(GetDataLockerLocationForScoreType(type), 0);
}

// A type outside the stored string reads as open, so callers may pass a value that names no box.
bool PlayingRules::IsLocked(int type) const {
    std::string locks = GetString("score_locks", Default(kScoreTypes, '0'));
    return type >= 0 && size_t(type) < locks.size() && locks[size_t(type)] == '1';
}

bool PlayingRules::IsAllowed(int type) const {
    std::string allow = GetString("score_locks_allow", Default(kScoreTypes, '1'));
    return type >= 0 && size_t(type) < allow.size() && allow[size_t(type)] == '1';
}

void PlayingRules::SetScoreType(int a_scoreType, int a_score, bool a_allowed) {
    if (config.FlatScoreValue.Get() > 0) {
        SetFlatScoreType(a_scoreType, a_score, a_allowed);
    } else {
        SetDefaultScoreType(a_scoreType, a_score, a_allowed);
    }
}

// Nothing is written for a box that is not allowed, which is how a locked box keeps the value it
// was locked with. Otherwise both multipliers apply: a score of 12 with ScoreMultiplier 10 and a
// box multiplier of 3 stores 360.
void PlayingRules::SetDefaultScoreType(int a_scoreType, int a_score, bool a_allowed) {
    if (a_allowed) {
        store.SetInt(GetDataLockerLocationForScoreType(a_scoreType),
                     a_score * config.ScoreMultiplier.Get() * GetMultiplier(a_scoreType));
    }
}

void PlayingRules::SetFlatScoreType(int a_scoreType, int a_score, bool a_allowed) {
    if (!a_allowed) {
        return;
    }
    // The upper boxes keep their multiplied values; the lower ones up to five of a kind pay the flat value
    // unmultiplied; the pair boxes and empty scores nothing.
    int value = 0;
    if (IsUpper(a_scoreType) && a_score >= 1) {
        value = a_score * config.ScoreMultiplier.Get() * GetMultiplier(a_scoreType);
    } else if (a_scoreType >= int(ScoreType::Sum) && a_scoreType <= int(ScoreType::FiveOAK) && a_score >= 1) {
        value = config.FlatScoreValue.Get();
    }
    store.SetInt(GetDataLockerLocationForScoreType(a_scoreType), value);
}

// The mark tells UnlockScorecard later that this box carried the bonus. When the box is also the
// one being locked, its index goes into yatzy_bonus_to_add, and CalculateScore pays the bonus on
// finding the two indices equal.
void PlayingRules::ApplyYatzyBonus(int a_scoreType) {
    SetLockChar("scorecard_yatzy_bonus", a_scoreType, '1', kScoreTypes, '0');
    if (a_scoreType == GetInt("score_type_to_add", 0)) {
        store.SetInt("yatzy_bonus_to_add", a_scoreType);
    }
}

// Walks the sheet once and does three things for a box in a fixed order: store its value, mark its
// five of a kind bonus, then add both to the score if it was just locked. The order matters, since
// the adding step reads back what the first two stored. Pass the box just locked, or Count when
// there is none and just the open boxes should be refreshed.
void PlayingRules::CalculateScore(int a_latestScore) {
    const std::string allow = GetString("score_locks_allow", Default(kScoreTypes, '1'));
    const std::string locks = GetString("score_locks", Default(kScoreTypes, '0'));
    const Dice dice = DiceOf(SlotValues());
    const ScoringStyle style = Style();
    const ScoreValues values = Values();
    // Zero when the bonus is switched off, which makes the d > 0 test below fail for all boxes.
    const int d = config.ScoreFiveOAKBonus.Get() != 0 ? GetInt("CurrentQuintiroBonusPerHand", 0) : 0;
    const int m = GetInt("MaxQuintiroBonusPerHand", 0);
    const bool fiveOfAKind = IsFiveOfAKind(dice, style);
    for (int t = 0; size_t(t) < allow.size(); ++t) {
        const bool lockedChar = size_t(t) < locks.size() && locks[size_t(t)] == '1';
        if (allow[size_t(t)] == '1') {
            // A locked box is frozen, except for the one locked by this very press, which still
            // has to take its final value.
            const bool allowed = !lockedChar || t == a_latestScore;
            const int score = CategoryScore(ScoreType(t), dice, CanLoop(), style, values);
            SetScoreType(t, score, allowed);
            bool qualifies = false;
            if (IsUpper(t)) {
                // An upper box qualifies when all five dice belong to it; the boxes below ask for
                // five of a kind in general.
                qualifies = GetNumOfDiceInCategory(t, dice) == 5;
            } else if (t == int(ScoreType::Sum) || t == int(ScoreType::ThreeOAK) || t == int(ScoreType::FourOAK) ||
                       t == int(ScoreType::OnePair)) {
                qualifies = fiveOfAKind;
            } else if (t == int(ScoreType::FullHouse)) {
                qualifies = score != 0 && style == ScoringStyle::Custom;
            }
            if (d > 0 && d <= m && allowed && qualifies) {
                ApplyYatzyBonus(t);
            }
        }
        if (allow[size_t(t)] == '1' && lockedChar) {
            const int s = GetInt("score_type_to_add", -1);
            const int y = GetInt("yatzy_bonus_to_add", -1);
            // Both values read -1 when nothing waits, so equality alone would pay a bonus on an
            // idle sheet.
            if (s == y && y != -1) {
                // The points are added directly two lines down. The pending amount of 0 is there
                // so that UpdateBonus still announces the bonus without paying it again.
                SetBonus(BonusScoreType::MultiFiveOAK, 0, true);
                store.SetInt("yatzy_bonus_to_add", -1);
                AddScore(config.ScoreFiveOAKBonus.Get() * config.ScoreMultiplier.Get());
            }
            // In flat mode a fresh upper cell counts in its sub-score only.
            if (t == s && !(config.FlatScoreValue.Get() >= 1 && IsUpper(t))) {
                AddScore(CellValue(t));
                // Cleared once added; otherwise the next recalculation would add the same box
                // again.
                store.SetInt("score_type_to_add", -1);
            }
        }
    }
}

// Locks a box and ends the hand. The lock and score_type_to_add must be stored before
// CalculateScore, which adds a box that is locked and matches that index. The multipliers are
// cleared after it, or the box would be stored without its multiplier.
bool PlayingRules::ScoreLockPressed(int a_scoreType, bool givesExtraHand) {
    const std::string action = tivra::Format("ScoreLock_{0}", Name(ScoreType(a_scoreType)));
    if (!InState(SubState::Lock)) {
        Invalid(action);
        return false;
    }
    SetLockChar("score_locks", a_scoreType, '1', kScoreTypes, '0');
    store.SetInt("score_type_to_add", a_scoreType);
    events.RollsChanged();
    m_multiplierUI.HideMultipliers();
    m_extraHandsUI.HideUIBadges();
    CalculateScore(a_scoreType);
    ClearScoreUI();
    events.ScoresChanged();
    m_multiplierUI.ClearMultipliers();
    m_extraHandsUI.ClearExtraHands();
    if (givesExtraHand) {
        AddExtraHand();
    } else {
        events.ExtraHandMissed();
    }
    // The time bonus is set and the clock frozen when this lock closed the last counted box.
    if (IsAllScoresLocked() && events.TutorialComplete()) {
        AwardTimeBonus();
        events.FreezeClock();
    }
    subState = SubState::HandOver;
    events.RequestSubState(SubState::HandOver);
    events.Report(action, "Locked", tivra::Format("{0} ", CellValue(a_scoreType)));
    return true;
}

// Reverses a lock: the box opens, and what it brought to the score is taken off. The amount is
// worked out before CalculateScore runs, because that call overwrites the opened box with the
// value of the current dice.
bool PlayingRules::UnlockScorecard(int a_scoreType) {
    const std::string action = tivra::Format("Score_{0}", Name(ScoreType(a_scoreType)));
    if (!InState(SubState::Lock)) {
        Invalid(action);
        return false;
    }
    if (!IsLocked(a_scoreType)) {
        events.Report(action, "Invalid_Input", "already_unlocked");
        return false;
    }
    store.SetInt("eraser_active", 0);
    PowerupUsed(PowerupType::Eraser, GetInt("last_powerup", 0));
    SetLockChar("score_locks", a_scoreType, '0', kScoreTypes, '0');
    // What the lock added: a flat sheet's upper cell never reached the score.
    int amount = config.FlatScoreValue.Get() >= 1 && IsUpper(a_scoreType) ? 0 : CellValue(a_scoreType);
    // A marked box was locked with the five of a kind bonus on top, so that goes back too. With a
    // cell of 300, a bonus of 100 and a multiplier of 10, the score drops by 1300.
    std::string marks = GetString("scorecard_yatzy_bonus", Default(kScoreTypes, '0'));
    if (size_t(a_scoreType) < marks.size() && marks[size_t(a_scoreType)] == '1') {
        amount += config.ScoreFiveOAKBonus.Get() * config.ScoreMultiplier.Get();
    }
    // With its box open again, five of a kind starts over: the next one counts as the first, and
    // no bonus builds up until then.
    if (a_scoreType == int(ScoreType::FiveOAK)) {
        config.NumberOf5OAK.Set(0);
        store.SetInt("CurrentQuintiroBonusPerHand", 0);
    }
    SubtractScore(amount);
    CalculateScore(int(ScoreType::Count));
    events.ScoresChanged();
    events.Report(action, "Unlocked", tivra::Format("{0} ", CellValue(a_scoreType)));
    return true;
}

// The bonus pass comes after the unlocking because it sums the locked upper boxes: if the erased
// box pulls the sum below the threshold, the bar takes the upper bonus back. That pass and the
// rescoring also run when the unlock was refused.
bool PlayingRules::EraseCell(int type) {
    const bool erased = UnlockScorecard(type);
    if (erased) {
        events.RollsChanged();
        ClearScoreUI();
    }
    AwardScoreBonuses(false);
    CalculateScore(int(ScoreType::Count));
    return erased;
}

bool PlayingRules::IsAllScoresLocked() const {
    for (int t = 0; t < CountedCategories(); ++t) {
        if (!IsLocked(t)) {
            return false;
        }
    }
    return true;
}

// Index 6 is the first box of the lower section; 0 to 5 are the upper one.
bool PlayingRules::IsAllLowerScoresLocked() const {
    for (int t = 6; t < CountedCategories(); ++t) {
        if (!IsLocked(t)) {
            return false;
        }
    }
    return true;
}

// A box locked with zero points fails this test, unlike in IsAllScoresLocked.
bool PlayingRules::IsAllScoresLockedWithPoints() const {
    for (int t = 0; t < CountedCategories(); ++t) {
        if (!IsLocked(t) || CellValue(t) < 1) {
            return false;
        }
    }
    return true;
}

bool PlayingRules::IsAllScoresUnlocked() const {
    for (int t = 0; t < CountedCategories(); ++t) {
        if (IsLocked(t)) {
            return false;
        }
    }
    return true;
}

// Opens and allows all boxes but leaves their stored values and the score untouched.
void PlayingRules::ClearScoreLocks() {
    store.SetString("score_locks", Default(kScoreTypes, '0'));
    store.SetString("score_locks_allow", Default(kScoreTypes, '1'));
    // The boxes redraw once the locks are cleared, so they read open.
    events.ScoreLocksCleared();
}

// Drops the bonus marks of open boxes. Locked boxes must keep theirs, since UnlockScorecard reads
// the mark to know how much to subtract.
void PlayingRules::ClearScoreUI() {
    std::string marks = GetString("scorecard_yatzy_bonus", Default(kScoreTypes, '0'));
    for (int t = 0; size_t(t) < marks.size(); ++t) {
        if (!IsLocked(t)) {
            marks[size_t(t)] = '0';
        }
    }
    store.SetString("scorecard_yatzy_bonus", marks);
    ClearUnusedPairs();
    events.ScoreUICleared();
}

void PlayingRules::ClearUnusedPairs() {
    if (!config.UsePairs.Get()) {
        store.SetInt(GetDataLockerLocationForScoreType(int(ScoreType::OnePair)), 0);
        store.SetInt(GetDataLockerLocationForScoreType(int(ScoreType::TwoPair)), 0);
    }
}

// Fills and locks the boxes before OnePair that are not in the list, using fixed sample results
// instead of the dice. An empty list leaves the sheet as it is, rather than filling all of it.
void PlayingRules::PartiallyCompleteSheet(const std::vector<int>& excepted) {
    if (excepted.empty()) {
        return;
    }
    const bool yatzy = Style() == ScoringStyle::Yatzy;
    std::string locks = GetString("score_locks", Default(kScoreTypes, '0'));
    const std::string allow = GetString("score_locks_allow", Default(kScoreTypes, '1'));
    for (int t = 0; size_t(t) < allow.size(); ++t) {
        if (std::find(excepted.begin(), excepted.end(), t) != excepted.end() || t >= int(ScoreType::OnePair)) {
            continue;
        }
        int value = 0;
        if (IsUpper(t)) {
            // Three dice of the box's own face: index 0 gives 3, index 5 gives 18, and the six
            // together 63.
            value = 3 * (t + 1);
        } else {
            switch (ScoreType(t)) {
                case ScoreType::Sum:
                    value = 25;
                    break;
                case ScoreType::SmallRun:
                    value = yatzy ? 15 : config.ScoreSmallRun.Get();
                    break;
                case ScoreType::LargeRun:
                    value = yatzy ? 20 : config.ScoreLargeRun.Get();
                    break;
                case ScoreType::FullHouse:
                    value = 25;
                    break;
                case ScoreType::ThreeOAK:
                    value = yatzy ? 18 : 22;
                    break;
                case ScoreType::FourOAK:
                    value = yatzy ? 24 : 26;
                    break;
                case ScoreType::FiveOAK:
                    value = 30;
                    break;
                default:
                    break;
            }
        }
        SetScoreType(t, value, true);
        // Read back from the store because SetScoreType may have multiplied the value or replaced
        // it with the flat one.
        AddScore(CellValue(t));
        if (size_t(t) < locks.size()) {
            locks[size_t(t)] = '1';
        }
    }
    // The locks must be stored before the bonuses are worked out, since CalculateUpperSum counts
    // locked boxes alone.
    store.SetString("score_locks", locks);
    AwardScoreBonuses(false);
    CalculateScore(int(ScoreType::Count));
    events.ScoresChanged();
    int upper = CalculateUpperSum();
    // The lower limit of 1 keeps a threshold of zero from dividing by zero.
    EvaluateBar(float(upper) / float(std::max(1, config.ScoreUpperSectionThreshold.Get())), upper);
}

// Bonuses.

int PlayingRules::PendingBonus(BonusScoreType type) const {
    // A result of -1 means nothing is pending, while 0 is a real entry: a bonus to be shown that
    // adds no points.
    return GetInt(GetDataLockerLocationForBonusScoreType(type), -1);
}

int PlayingRules::AccumulatedBonus(BonusScoreType type) const {
    return GetInt(GetDataLockerLocationForAccumulatedBonusScoreType(type), 0);
}

// An amount of -1 passed without the multiplier is stored as it is and so means nothing pending. A
// disabled time bonus relies on this.
void PlayingRules::SetBonus(BonusScoreType a_scoreType, int a_bonusScore, bool a_useMultiplier) {
    store.SetInt(GetDataLockerLocationForBonusScoreType(a_scoreType),
                 a_bonusScore * (a_useMultiplier ? config.ScoreMultiplier.Get() : 1));
}

// The same kind may be queued twice. The first entry that UpdateBonus settles resets the pending
// amount to -1, so the second one is dropped without paying.
void PlayingRules::AwardBonus(BonusScoreType a_scoreType) {
    m_bonusQueue.push_back(a_scoreType);
}

// Checks the dice for a repeated five of a kind, then the upper section, then the full sheet. The
// full sheet comes last because it depends on the upper bonus. At the start of the lock state
// amounts are prepared without the general queueing at the end.
void PlayingRules::AwardScoreBonuses(bool a_startOfLockState) {
    const ScoringStyle style = Style();
    if (style != ScoringStyle::Yatzy) {
        Dice dice = DiceOf(SlotValues());
        // A five of a kind counts here when its own box is already locked with points; a box
        // locked at zero earns no further bonus.
        if (IsFiveOfAKind(dice, style) && IsLocked(int(ScoreType::FiveOAK)) &&
            CellValue(int(ScoreType::FiveOAK)) >= 1) {
            int e = config.NumberOf5OAK.Get();
            config.NumberOf5OAK.Set(e + 1);
            if (e == 0) {
                SetBonus(BonusScoreType::FirstFiveOAK, 0, true);
            } else if (a_startOfLockState && GetInt("BonusYatzyPerRoll", 0) == 0) {
                store.SetInt("BonusYatzyPerRoll", 1);
                store.SetInt("CurrentQuintiroBonusPerHand", GetInt("CurrentQuintiroBonusPerHand", 0) + 1);
            }
        }
    }
    CalculateUpperSectionBonus();
    CalculateFullSheetBonus();
    if (!a_startOfLockState) {
        // Kinds with nothing pending are queued as well, which does no harm: UpdateBonus discards
        // them when their turn comes.
        for (int b = 0; b <= int(BonusScoreType::FullSheet); ++b) {
            AwardBonus(BonusScoreType(b));
        }
    }
}

// Rebuilds the queue in the order of m_bonusScoreOrder. A kind missing from that order falls out
// of the queue and is not paid.
void PlayingRules::SortBonuses() {
    std::vector<BonusScoreType> sorted;
    for (BonusScoreType type : m_bonusScoreOrder) {
        for (BonusScoreType queued : m_bonusQueue) {
            if (queued == type) {
                sorted.push_back(queued);
            }
        }
    }
    m_bonusQueue = sorted;
}

// Handles the front entry alone, and waits while an effect or callout is on screen, so bonuses
// appear one after another.
void PlayingRules::UpdateBonus() {
    if (bonusEffectShowing || calloutShowing || m_bonusQueue.empty()) {
        return;
    }
    SortBonuses();
    // Checked again because the sorting can empty the queue, and front() on an empty vector is
    // undefined.
    if (m_bonusQueue.empty()) {
        return;
    }
    const BonusScoreType type = m_bonusQueue.front();
    int v = PendingBonus(type);
    int acc = AccumulatedBonus(type);
    if (v != -1) {
        if (type == BonusScoreType::Time) {
            // The time bonus is paid once a game: set again once shown, it is dropped rather than added to the
            // score past the total the result screens show for it.
            if (acc < 1) {
                acc += v;
            } else {
                store.SetInt(GetDataLockerLocationForBonusScoreType(type), -1);
                v = -1;
            }
        } else if (type == BonusScoreType::MultiFiveOAK) {
            // The pending amount is 0 here, as CalculateScore has already added the points. The
            // total still has to show them: with a bonus of 100 and a multiplier of 10, acc grows
            // by 1000 while AddScore below receives 0.
            acc = acc + v + config.ScoreFiveOAKBonus.Get() * config.ScoreMultiplier.Get();
        } else {
            acc += v;
        }
        store.SetInt(GetDataLockerLocationForAccumulatedBonusScoreType(type), acc);
    }
    if (v >= 0) {
        AddScore(v);
        // Back to -1 so that another queued entry of this kind does not pay twice.
        store.SetInt(GetDataLockerLocationForBonusScoreType(type), -1);
        events.BonusShown(type, v, acc);
    }
    // Removed even when nothing was pending, or the queue would stall on this entry.
    m_bonusQueue.erase(m_bonusQueue.begin());
}

bool PlayingRules::BonusActive() const {
    if (bonusEffectShowing) {
        return true;
    }
    for (BonusScoreType type : m_bonusQueue) {
        // Only a kind that will be shown keeps the game waiting.
        bool shown = std::find(m_bonusScoreOrder.begin(), m_bonusScoreOrder.end(), type) != m_bonusScoreOrder.end();
        if (shown && PendingBonus(type) >= 0) {
            return true;
        }
    }
    return false;
}

// Gives the amount a kind is worth from the configuration. Time is the exception: it depends on
// the clock, so the amount already paid is returned.
int PlayingRules::GetBonusScore(BonusScoreType bonusType) const {
    const int m = config.ScoreMultiplier.Get();
    switch (bonusType) {
        case BonusScoreType::Powerup:
            return config.ScorePowerupBonus.Get() * m;
        case BonusScoreType::FirstFiveOAK:
            return config.ScoreFirstFiveOAKBonus.Get() * m;
        case BonusScoreType::MultiFiveOAK:
            return config.ScoreFiveOAKBonus.Get() * m;
        case BonusScoreType::UpperFullSheet:
            return config.ScoreUpperSectionBonus.Get() * m;
        case BonusScoreType::LowerFullSheet:
            return config.ScoreLowerSectionBonus.Get() * m;
        case BonusScoreType::Time:
            return AccumulatedBonus(BonusScoreType::Time);
        case BonusScoreType::FullSheet:
            return config.ScoreFullSheetBonus.Get() * m;
        default:
            return 0;
    }
}

int PlayingRules::Score() const {
    return GetInt("score", 0);
}

// Keeps the score at zero or above, and returns the amount passed in, not the new score. Extra
// hands by score tier are checked here when both selected-field limits are 0, measured on the
// upper sum or on the whole score.
int PlayingRules::AddScore(int a_scoreBonus) {
    int score = std::max(0, Score() + a_scoreBonus);
    store.SetInt("score", score);
    events.ScoreChanged(score);
    if (config.HandCount.Get() >= 1 && config.ExtraHandsSelectedFieldsMin.Get() == 0 &&
        config.ExtraHandsSelectedFieldsMax.Get() == 0) {
        UpdateScoreTier(config.ExtraHandsUpperScores.Get() == 1 ? CalculateUpperSum() : score, 0);
    }
    return a_scoreBonus;
}

// Leaves the score tier and the hands already granted as they are, so losing points takes no hand
// away.
void PlayingRules::SubtractScore(int a_subtractAmount) {
    int score = std::max(0, Score() - a_subtractAmount);
    store.SetInt("score", score);
    events.ScoreChanged(score);
}

// Grants a hand for each threshold passed, several in one call if needed. With a step of 100, tier
// 0 and 250 points, the loop passes 100 and 200, grants two hands, and reports progress towards
// 300.
void PlayingRules::UpdateScoreTier(int current, int tiersAdvanced) {
    const int step = config.ExtraHandThreshold.Get();
    // A step of 0 would make next 0 at all times and the loop would not end for a score of zero or
    // more.
    if (step < 1) {
        return;
    }
    while (true) {
        const int tier = GetInt("score_tier", 0);
        const int next = step * (tier + 1);
        if (current < next) {
            events.TierProgress(current, next, tiersAdvanced, step);
            return;
        }
        store.SetInt("allowed_hands", AllowedHands() + 1);
        events.AllowedHandsChanged(AllowedHands());
        store.SetInt("score_tier", tier + 1);
        ++tiersAdvanced;
    }
}

void PlayingRules::AddExtraHand() {
    store.SetInt("allowed_hands", AllowedHands() + 1);
    store.SetInt("remaining_extra_hands", RemainingExtraHands() - 1);
    events.AllowedHandsChanged(AllowedHands());
    events.AddGameTime(float(config.ExtraHandBonusTime.Get()));
    events.ExtraHandGained(AllowedHands());
}

// Open boxes are left out because their stored values are just previews of the current dice.
int PlayingRules::CalculateUpperSum() const {
    int sum = 0;
    for (int t = 0; t < 6; ++t) {
        if (IsLocked(t)) {
            sum += CellValue(t);
        }
    }
    return sum;
}

// A box locked with zero points does not count as filled. A lock character other than 0 or 1
// counts as filled whatever the value.
bool PlayingRules::GetSlotFilledState(int type) const {
    const std::string locks = GetString("score_locks", Default(kScoreTypes, '0'));
    if (type < 0 || size_t(type) >= locks.size() || locks[size_t(type)] == '0') {
        return false;
    }
    return locks[size_t(type)] != '1' || CellValue(type) != 0;
}

// Sums the filled boxes of one half. The upper half also includes its bonus once paid; a pending
// one is not in the sum. The completed pointer may be null.
int PlayingRules::SheetScore(bool upper, int* completed) const {
    int sum = 0;
    int filled = 0;
    for (int t = upper ? 0 : 6; t < (upper ? 6 : CountedCategories()); ++t) {
        if (GetSlotFilledState(t)) {
            ++filled;
            sum += CellValue(t);
        }
    }
    if (completed) {
        *completed = filled;
    }
    return upper ? sum + AccumulatedBonus(BonusScoreType::UpperFullSheet) : sum;
}

// Takes the caller's own flag beside the stored one, so it is true when the bonus flag is set here
// but the caller has not yet taken it as applied.
bool PlayingRules::WillAwardBonus(bool a_upperSheetBonusApplied) const {
    return config.UpperSheetBonusApplied.Get() && CalculateUpperSum() >= config.ScoreUpperSectionThreshold.Get() &&
           !a_upperSheetBonusApplied;
}

// Moves the bar towards the new sum but pays nothing: UpdateBar does that when the bar arrives. A
// sum of 42 against a threshold of 63 gives a fill of about 0.67.
void PlayingRules::CalculateUpperSectionBonus() {
    const int upper = CalculateUpperSum();
    const int threshold = std::max(1, config.ScoreUpperSectionThreshold.Get());
    const float fill = float(upper) / float(threshold);
    if (fill >= 1 && !config.UpperSheetBonusApplied.Get()) {
        config.UpperSheetBonusApplied.Set(true);
    }
    // The comparison with previous_sum catches a fall to zero, where the first test alone would
    // leave the bar standing at its old fill.
    if (upper > 0 || upper < GetInt("previous_sum", 0)) {
        EvaluateBar(fill, upper);
    }
    store.SetInt("previous_sum", upper);
}

void PlayingRules::ApplyUpperSectionBonus() {
    SetBonus(BonusScoreType::UpperFullSheet, config.ScoreUpperSectionBonus.Get(), true);
    AwardBonus(BonusScoreType::UpperFullSheet);
}

void PlayingRules::RemoveUpperSectionBonus() {
    store.SetInt(GetDataLockerLocationForAccumulatedBonusScoreType(BonusScoreType::UpperFullSheet), 0);
    // A bonus earned but still waiting in the queue never reached the score: it is called off instead.
    if (PendingBonus(BonusScoreType::UpperFullSheet) >= 0) {
        store.SetInt(GetDataLockerLocationForBonusScoreType(BonusScoreType::UpperFullSheet), -1);
        return;
    }
    // The same product that SetBonus stored when the bonus was earned, so the score returns to
    // where it was.
    SubtractScore(config.ScoreUpperSectionBonus.Get() * config.ScoreMultiplier.Get());
}

// The end is cut to CountedCategories, so passing 15 means up to the last counted box, even on a
// shorter sheet. A box locked at zero counts as not filled.
bool PlayingRules::ScoreSheetFilled(int begin, int end) const {
    for (int t = begin; t < end && t < CountedCategories(); ++t) {
        if (!IsLocked(t) || CellValue(t) == 0) {
            return false;
        }
    }
    return true;
}

bool PlayingRules::ScoreSheetLocked(int begin, int end) const {
    for (int t = begin; t < end && t < CountedCategories(); ++t) {
        if (!IsLocked(t)) {
            return false;
        }
    }
    return true;
}

// Needs the upper bonus, pending or paid, and a complete sheet. It is called from the bonus pass
// and again when the bar fills, because the upper bonus may come after the last lock.
void PlayingRules::CalculateFullSheetBonus() {
    const bool upperBonus =
        PendingBonus(BonusScoreType::UpperFullSheet) > 0 || AccumulatedBonus(BonusScoreType::UpperFullSheet) >= 1;
    if (!upperBonus || config.FullSheetBonusApplied.Get()) {
        return;
    }
    const bool flat = config.FlatScoreValue.Get() != 0;
    // In flat mode an upper box is accepted even with zero points; the lower boxes must still have
    // scored.
    const bool full = flat ? ScoreSheetLocked(0, 6) && ScoreSheetFilled(6, 15) : ScoreSheetFilled(0, 15);
    if (!full) {
        return;
    }
    SetBonus(BonusScoreType::FullSheet, config.ScoreFullSheetBonus.Get(), true);
    // Queued at once: the bar may set it after the last lock, when no later queueing of all kinds comes.
    AwardBonus(BonusScoreType::FullSheet);
    if (events.TutorialComplete()) {
        AwardTimeBonus();
    }
    // Keeps the bonus from being set again by later calls.
    config.FullSheetBonusApplied.Set(true);
}

void PlayingRules::AwardTimeBonus() {
    SetBonus(BonusScoreType::Time, CalculateTimeBonus(), false);
}

// Stops the timer display even when the bonus is disabled. A started unit of time counts in full:
// 12.3 remaining at 10 points each gives 130.
int PlayingRules::CalculateTimeBonus() {
    events.StopTimerDisplay();
    if (!config.TimeBonusEnabled.Get()) {
        return -1;
    }
    return int(std::ceil(events.TimeRemaining())) * config.ScoreTimeBonus.Get();
}

// The bar.

void PlayingRules::SetBarDefaults() {
    bar.m_bonusScoreThreshold = float(config.ScoreUpperSectionThreshold.Get());
    bar.value = bar.m_startBarValue;
    // Reset before EvaluateBar, which would otherwise see a complete bar falling to 0 and subtract
    // the upper bonus from the score.
    bar.m_isBarComplete = false;
    EvaluateBar(0, 0);
    bar.m_previousBonusScore = bar.m_startBarValue * bar.m_bonusScoreThreshold;
}

// Sets a new target for the bar; UpdateBar does the moving. An ease still running is finished at
// once, so the next one starts from a settled value. A complete bar that falls below full loses
// its bonus here, immediately and not when the movement ends.
void PlayingRules::EvaluateBar(float fill, int upper) {
    events.BarEvaluated(fill, upper);
    if (bar.IsAnimating()) {
        bar.value = bar.m_fillTarget;
    }
    if (fill < 1 && bar.m_isBarComplete) {
        bar.m_isBarComplete = false;
        RemoveUpperSectionBonus();
    }
    // A sum past the threshold still stops at full: a fill of 1.4 becomes 1.
    bar.m_fillTarget = std::clamp(fill, bar.m_startBarValue, 1.0f);
    bar.m_newScore = upper;
    bar.m_currentState = BonusBar::BarState::Update;
    bar.speedChosen = false;
}

// Eases the bar towards its target frame by frame. The upper bonus is earned on arrival at full,
// not when the sum crosses the threshold.
void PlayingRules::UpdateBar(float deltaTime) {
    if (!bar.Updating() || bar.m_isBarComplete) {
        return;
    }
    if (!bar.speedChosen) {
        // An ease that would take longer than its longest at the slowest speed goes faster.
        bar.speedChosen = true;
        bar.m_lerpSpeed = bar.m_minSpeed;
        const float gap = bar.m_fillTarget - bar.value;
        // With a gap of 0.5, frames of 1/60 and a slowest speed of 0.1, the ease is rated at 300
        // frames. If m_maxTime is 2, the limit is 120, so the speed rises to 0.25. A falling bar
        // has a negative gap and keeps the slowest speed.
        if (deltaTime > 0 && gap / (deltaTime * bar.m_lerpSpeed) > bar.m_maxTime * 60) {
            bar.m_lerpSpeed = gap / (bar.m_maxTime * 60 * deltaTime);
        }
    }
    // The factor grows from frame to frame, so the bar covers a larger share of the remaining gap
    // each time and lands on the target once the factor is 1.
    bar.m_lerpTime = std::clamp(bar.m_lerpTime + deltaTime * bar.m_lerpSpeed, 0.0f, 1.0f);
    bar.value += (bar.m_fillTarget - bar.value) * bar.m_lerpTime;
    // Snaps the last thousandth, since the exact comparison below decides whether the ease is
    // over.
    if (std::abs(bar.m_fillTarget - bar.value) < 1e-3f) {
        bar.value = bar.m_fillTarget;
    }
    if (bar.value != bar.m_fillTarget) {
        return;
    }
    bar.m_lerpTime = 0;
    bar.m_previousBonusScore = float(bar.m_newScore);
    bar.m_currentState = BonusBar::BarState::Idle;
    if (bar.value >= 1) {
        bar.m_isBarComplete = true;
        ApplyUpperSectionBonus();
        // Runs after the upper bonus is set, because it looks for that bonus as pending or paid.
        CalculateFullSheetBonus();
    }
}

}  // namespace Tivra3PrimeSlotsDice
