#pragma once
// The rules of a slots-and-dice game, over the run state in the launch's value store: hands drawn from the one
// seeded stream, rolls and holds, the scorecard, locks and erases, the bonuses and their queue, the running score
// and extra hands, power-ups and both roulettes. The presentation hears what happens through `RulesEvents` and
// tells the rules the playing sub-state it is in.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/common/appkit/safe_timer.h"
#include "games/slotsdice/rules/config.h"
#include "games/slotsdice/rules/extra_hands_ui.h"
#include "games/slotsdice/rules/powerup.h"
#include "games/slotsdice/rules/score_multiplier_ui.h"
#include "games/slotsdice/rules/scoring.h"
#include "games/slotsdice/rules/types.h"
#include "sdk/api/services.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeSlotsDice {

enum class SubState { None, Loading, Ready, Roll, Lock, HandOver, RoundEnd };
const char* Name(SubState state);

// The developer panel's fills of the whole scorecard: the upper sheet short of its bonus, a perfect card that just
// reaches it, a perfect card short of it with Ones left open, and a perfect card with two more five-of-a-kinds.
enum class DeveloperSheetFill { UnderShootUpperSheet, PerfectGame, UnderShootPerfectGame, PerfectGameWithBonusYatzy };

// What the presentation hears. Every hook does nothing unless overridden.
class RulesEvents {
public:
    virtual ~RulesEvents() = default;
    virtual void Report(const std::string& action, const std::string& key, const std::string& value) {}
    virtual void ScoreChanged(int score) {}
    virtual void ScoresChanged() {}
    virtual void RollsChanged() {}
    virtual void ReelRespun(int slot, int face) {}
    // A tip moved the reel's face a step up or down.
    virtual void ReelTipped(int slot, bool up) {}
    // The open boxes' displays were cleared.
    virtual void ScoreUICleared() {}
    // Every box was opened again (a new card).
    virtual void ScoreLocksCleared() {}
    virtual void HandGenerated() {}
    // Into tray slot `slot`, from reel `reel` (-1: from no reel, the developer panel).
    virtual void PowerupCollected(PowerupType type, int slot, int reel) {}
    virtual void PowerupUsed(PowerupType type) {}
    virtual void BonusShown(BonusScoreType type, int value, int accumulated) {}
    virtual void ExtraHandGained(int allowedHands) {}
    virtual void ExtraHandMissed() {}
    virtual void TierProgress(int current, int next, int tiersAdvanced, int step) {}
    virtual void AllowedHandsChanged(int allowedHands) {}
    virtual void BarEvaluated(float fill, int upper) {}
    virtual void SummaryCount(const std::string& key) {}
    // The game clock.
    virtual float TimeRemaining() { return 0; }
    virtual void AddGameTime(float seconds) {}
    virtual void FreezeClock() {}
    virtual void StopTimerDisplay() {}
    virtual bool TutorialComplete() { return true; }
    // The rules moved the playing sub-state (a roll, a lock); the presentation's machine follows.
    virtual void RequestSubState(SubState state) {}
    virtual void LoopShown(bool shown) {}
    // A timer from the game's timer manager, and its return there; without one (null) the rules keep their own.
    virtual Tivra3PrimeAppKit::SafeTimer* GetNewSafeTimer(const Tivra3PrimeAppKit::SafeDuration& durationSrc,
                                                          bool unscaled) {
        return nullptr;
    }
    virtual void ReleaseTimer(Tivra3PrimeAppKit::SafeTimer* timer) {}
    // The style the card is scored by, as the game reads its configured value (unset: the value's own reading).
    virtual std::optional<ScoringStyle> GameScoringStyle() { return std::nullopt; }
};

// The upper-section bar: it eases toward the upper sum's share of its threshold and pays the bonus when full.
// The upper section's bar toward its bonus: where it stands and where it is going, eased there a frame at a time.
struct BonusBar {
    enum class BarState { Idle = 0, Update = 1 };
    BarState m_currentState = BarState::Idle;
    float value = 0;
    float m_fillTarget = 0;
    int m_newScore = 0;
    float m_lerpTime = 0, m_lerpSpeed = 0;
    float m_previousBonusScore = 0, m_bonusScoreThreshold = 0;
    // The slowest ease a frame, the longest an ease may take (in seconds of 60 frames), and the bar's floor.
    float m_minSpeed = 1.5f, m_maxTime = 1, m_startBarValue = 0;
    bool m_isBarComplete = false;
    // The ease's speed is chosen on the first frame of an update.
    bool speedChosen = false;
    bool IsAnimating() const { return value != m_fillTarget; }
    bool Updating() const { return m_currentState == BarState::Update; }
};

class PlayingRules {
public:
    PlayingRules(Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& store, DataLockerConfig& config,
                 Tivra3PrimeAPI::Tivra3PrimeRandom& random, RulesEvents& events);
    // Gives the roulettes' timers back.
    ~PlayingRules();

    SubState subState = SubState::None;
    // The bonus kinds in the order they are shown; a kind left out is never paid.
    std::vector<BonusScoreType> m_bonusScoreOrder = {BonusScoreType::Powerup,
                                                     BonusScoreType::FirstFiveOAK,
                                                     BonusScoreType::MultiFiveOAK,
                                                     BonusScoreType::UpperFullSheet,
                                                     BonusScoreType::LowerFullSheet,
                                                     BonusScoreType::FullSheet,
                                                     BonusScoreType::Time};
    // Set by the presentation while a bonus effect or a score callout shows.
    bool bonusEffectShowing = false;
    bool calloutShowing = false;
    BonusBar bar;

    // Start of play.
    void BeginPlay();
    void StartGame();

    // Every cell of the scorecard reads its value again.
    void UpdateScoreUI() { events.ScoresChanged(); }

    // Hands, rolls and holds.
    // The eight face weights, One to Six and then the wild and the power-up face (listed, never drawn), taken from
    // the record by their names once, on the game's first entry into play.
    const std::vector<int>& DiceChances();
    // A fresh hand's reels (every one free, every face a one) and an empty roll string: 43 ones, whatever length
    // the record gives the string.
    std::string DefaultSlotLocks() const { return Default(config.SlotCount.Get(), '0'); }
    std::string DefaultSlotValues() const { return Default(config.SlotCount.Get(), '0'); }
    static std::string DefaultRollValues() { return std::string(43, '0'); }
    void GenerateHand();
    bool RollPressed();
    void RerollSlot(int slot);
    bool SlotLockPressed(int slot);
    bool IsAllSlotsLocked() const;
    void ClearDiceSlots();
    bool RollButtonInteractable() const;

    // The scorecard.
    void CalculateScore(int a_latestScore);
    // A cell's value from its dice's score: through the flat rule when the record sets a flat value, else the
    // normal one; a cell not allowed keeps its value.
    void SetScoreType(int a_scoreType, int a_score, bool a_allowed);
    void SetDefaultScoreType(int a_scoreType, int a_score, bool a_allowed);
    void SetFlatScoreType(int a_scoreType, int a_score, bool a_allowed);
    // Marks a box for the extra five-of-a-kind bonus, naming it the bonus's box when it is the one being locked.
    void ApplyYatzyBonus(int a_scoreType);
    // The value store's key of a box's value ("Ones_score").
    static std::string GetDataLockerLocationForScoreType(int a_scoreType);
    // The value store's keys of a bonus kind's value waiting to be added ("Time_bonusScore"; -1 for none) and of
    // the total already shown for it ("Time_accumulatedBonusScore").
    static std::string GetDataLockerLocationForBonusScoreType(BonusScoreType type);
    static std::string GetDataLockerLocationForAccumulatedBonusScoreType(BonusScoreType type);
    int CellValue(int type) const;
    bool IsLocked(int type) const;
    bool IsAllowed(int type) const;
    bool ScoreLockPressed(int a_scoreType, bool givesExtraHand);
    bool UnlockScorecard(int a_scoreType);
    // What a cell pressed while the eraser is armed runs: the erase, then the bonus checks, so that an upper sum
    // taken back under its threshold takes the upper bonus with it at once.
    bool EraseCell(int type);
    int CountedCategories() const { return config.UsePairs.Get() ? 15 : 13; }
    bool IsAllScoresLocked() const;
    bool IsAllLowerScoresLocked() const;
    bool IsAllScoresLockedWithPoints() const;
    bool IsAllScoresUnlocked() const;
    void ClearScoreLocks();
    void ClearUnusedPairs();
    // The open boxes' displays clear: none is marked for the extra five-of-a-kind bonus until the dice are scored
    // again (at each roll, lock and erase), and the pair boxes hold nothing while they are off.
    void ClearScoreUI();
    void PartiallyCompleteSheet(const std::vector<int>& excepted);
    // The developer panel's fill; then the upper sum of the six stored values, locked or not.
    void DeveloperCompleteSheet(DeveloperSheetFill fill);
    int DeveloperUpperSum() const;

    // Bonuses and the score.
    void AwardScoreBonuses(bool a_startOfLockState);
    void SetBonus(BonusScoreType a_scoreType, int a_bonusScore, bool a_useMultiplier);
    void AwardBonus(BonusScoreType a_scoreType);
    // The queue in the display order: each listed kind's entries in the order they came; unlisted kinds are dropped.
    void SortBonuses();
    // Shows the next queued bonus when nothing else shows; the presentation calls it once a frame.
    void UpdateBonus();
    bool BonusActive() const;
    int GetBonusScore(BonusScoreType bonusType) const;
    int PendingBonus(BonusScoreType type) const;
    int AccumulatedBonus(BonusScoreType type) const;
    int AddScore(int a_scoreBonus);
    void SubtractScore(int a_subtractAmount);
    int Score() const;
    int CalculateUpperSum() const;
    // A category counts as filled once locked with points (a lock with 0 earns no check mark).
    bool GetSlotFilledState(int type) const;
    // The filled categories' points of a sheet, and how many there are; the upper sheet's total takes its bonus.
    int SheetScore(bool upper, int* completed = nullptr) const;
    // Whether the lock just made earned the upper bonus: it is applied now and the upper sum has reached its
    // threshold, where it wasn't applied before the lock.
    bool WillAwardBonus(bool a_upperSheetBonusApplied) const;
    void CalculateUpperSectionBonus();
    void ApplyUpperSectionBonus();
    void RemoveUpperSectionBonus();
    void CalculateFullSheetBonus();
    bool ScoreSheetFilled(int begin, int end) const;
    bool ScoreSheetLocked(int begin, int end) const;
    int CalculateTimeBonus();
    // The time bonus, unmultiplied, from the seconds left on the clock (-1 while the record turns it off).
    void AwardTimeBonus();
    void AddExtraHand();
    void UpdateScoreTier(int current, int tiersAdvanced);
    void ClearBonusesQueue() { m_bonusQueue.clear(); }
    const std::vector<BonusScoreType>& Queue() const { return m_bonusQueue; }

    // The bar: a new evaluation, and one frame of its easing.
    // Play's first entry: the bar at its floor, its threshold taken, evaluated once empty.
    void SetBarDefaults();
    void EvaluateBar(float fill, int upper);
    void UpdateBar(float deltaTime);

    // Hands counted.
    int AllowedHands() const;
    int PlayedHands() const;
    void IncrementPlayedHands();
    bool IsAllowedHandsReached() const;
    int RemainingExtraHands() const;
    EndGameType EndGame() const;
    void SetEndGame(EndGameType type);

    // Power-ups.
    void GeneratePowerupList();
    PowerupType CreatePowerup();
    void AddPowerup(PowerupType type, int reel = -1);
    bool CanActivate(PowerupType type) const;
    // Starts the power-up in a tray slot; true when it now waits for a target.
    bool ActivatePowerup(int slot);
    void CancelPowerup();
    void PowerupUsed(PowerupType type, int slot);
    PowerupType GetPowerupInventoryType(int slot) const;
    bool GetPowerupInventoryUsed(int slot) const;
    void ClearPowerupInventory();
    // The peek and the loop: power-ups with no type of their own, so no draw or tray slot yields them; they keep
    // their behaviour for a caller that holds one. The peek opens the peek view ("peek_visible", closed by a roll);
    // the loop lets a run wrap from six to one for the rest of the hand.
    // One of each kind of power-up, by type.
    PowerupManager m_powerupManager;
    Powerup& GetPowerupRef(PowerupType type) { return m_powerupManager.GetPowerupRef(type); }
    // Whether the playing sub-state is the lock one.
    bool IsLockState() const { return subState == SubState::Lock; }
    // The waiting power-ups' targets.
    bool IsTippable(int slot) const;
    bool TipSlot(int slot, bool up);
    bool PlaceWild(int slot);
    bool PowerupWaiting() const;
    // The kind a reel landing on a power-up face shows (drawn once, when it lands).
    PowerupType CreatePowerupFor(int slot);
    PowerupType SlotPowerup(int slot) const;
    enum class TapResult { Refused, Nothing, Held, Released, Collected, WildPlaced };
    // A tap on a stopped reel: takes a waiting wild, collects a power-up face, or holds the reel.
    TapResult ReelTapped(int slot, bool stopped, bool tipOverlayShowing);

    // The multiplier roulette, and the multiplier it puts on a category this hand (1 for none).
    ScoreMultiplierUI m_multiplierUI{*this};
    int GetMultiplier(int type) const { return m_multiplierUI.GetMultiplier(type); }

    // The extra-hand roulette, on while the record lets it mark a box, and whether a box is marked this hand.
    ExtraHandsUI m_extraHandsUI{*this};
    bool ShouldGiveExtraHand(int type) const;
    bool ExtraHandRouletteOn() const { return config.ExtraHandsSelectedFieldsMax.Get() > 0; }

    // How many cell templates the two layouts hold.
    static constexpr int kCellTemplates = 15;

    std::string SlotValues() const;
    std::string SlotLocks() const;
    int RemainingRolls() const;
    bool CanLoop() const { return store.GetInt("can_loop", 0) == 1; }

    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& store;
    DataLockerConfig& config;

private:
    std::vector<int> m_chances;
    int GetInt(const std::string& key, int def) const { return store.GetInt(key, def); }
    std::string GetString(const std::string& key, const std::string& def) const { return store.GetString(key, def); }
    std::string Default(int count, char c) const { return std::string(size_t(count < 0 ? 0 : count), c); }
    ScoringStyle Style() const;
    ScoreValues Values() const;
    void SetLockChar(const char* key, int index, char c, int length, char fill);
    bool IsCapped(PowerupType type);
    bool InState(SubState a) const { return subState == a; }
    void Invalid(const std::string& action);
    bool Acceptable(int type) const;
    // Gives back a roulette's timer, if it holds one, and takes a new one of the roulette's length.
    Tivra3PrimeAppKit::SafeTimer* NewRouletteTimer(Tivra3PrimeAppKit::SafeTimer*& timer);
    void ReleaseRouletteTimer(Tivra3PrimeAppKit::SafeTimer*& timer);
    // The roulettes' timers when no manager hands them out (the rules on their own): made once, reused.
    std::vector<std::unique_ptr<Tivra3PrimeAppKit::SafeTimer>> ownTimers;
    std::vector<Tivra3PrimeAppKit::SafeTimer*> freeTimers;

    Tivra3PrimeAPI::Tivra3PrimeRandom& random;
    RulesEvents& events;
    std::vector<BonusScoreType> m_bonusQueue;
    std::vector<PowerupType> slotPowerups;
    void CollectShown(int slot, bool reRoll);
    friend class Powerup;
    friend class ScoreMultiplierUI;
    friend class ExtraHandsUI;
};

}  // namespace Tivra3PrimeSlotsDice
