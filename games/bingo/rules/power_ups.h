#pragma once
// The power-ups: their tunings per board count, the three slots below the boards that points and mini-game
// rewards fill, the seeded draw of what a slot holds, and a press turned into a request. The slot buttons hear
// every change through PowerUpEvents.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/bingo/rules/global_config.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeLoteria {

enum class EGameState;

// _INVAlID marks an empty slot, a reward of no particular power-up and no power-up running.
enum class PowerUpType { FREE_IMAGE = 0, INSTANT_CALLS = 1, TIME_FREEZE = 2, _NUM = 3, _INVAlID = 4 };

// The first-time popups: a power-up's the first time it is unlocked in a game, the wild cards' at the first one.
enum class ETutorialPopupType { None = 0, PowerUp = 1, WildCards = 2 };
struct GameTutorialData {
    ETutorialPopupType Type = ETutorialPopupType::None;
    PowerUpType PowerUp = PowerUpType::_INVAlID;
};

struct PowerUpBoardTuning {
    int Weight = 0;
    float Duration = 0;
};

struct PowerUpTuning {
    std::string Name;
    PowerUpType Type = PowerUpType::_INVAlID;
    std::string SmallDisplayName;
    std::string DisplayName;
    std::string TutorialDescription;
    float SkipDelayInSecOnEnter = 0.5f;
    float SkipDelayInSecAfterComplete = 0;
    // Pictures of the game's art: the slot's icon, its gauge's groove and fill, and the icon of the power-up ready
    // and running. An empty one leaves the slot's own.
    std::string IconSprite;
    std::string BackgroundSprite;
    std::string FillSprite;
    std::string ReadySprite;
    uint32_t BaseColor = 0xFFFFFFFF;
    PowerUpBoardTuning Board_1;
    PowerUpBoardTuning Board_2;
    PowerUpBoardTuning Board_3;

    // Throws std::out_of_range for a board count outside 1 to 3.
    const PowerUpBoardTuning& GetBoardTuning(int boardAmount) const;
    float GetPowerUpWeight(int boardAmount) const { return float(GetBoardTuning(boardAmount).Weight); }
    float GetPowerUpDuration(int boardAmount) const { return GetBoardTuning(boardAmount).Duration; }
};

struct PowerUpTuningLibrary {
    int PointsToUnlockPowerUp_Board1 = 1000;
    int PointsToUnlockPowerUp_Board2 = 1000;
    int PointsToUnlockPowerUp_Board3 = 1000;
    int InstantCallCardsAmount = 3;
    std::vector<PowerUpTuning> PowerUpTunings;

    // The first tuning of that type, or null.
    const PowerUpTuning* GetPowerUp(PowerUpType type) const;
    // Throws std::out_of_range for a board count outside 1 to 3.
    int GetPointsToUnlockPowerUp(int boardAmount) const;
};

// One slot. Filled only at a fill of exactly 1.
struct PowerUpData {
    bool IsActive = false;
    bool IsUnlocked = false;
    bool Interactable = true;
    float TotalDuration = 0;
    float FillAmount = 0;
    PowerUpType Type = PowerUpType::_INVAlID;
    // An entry of the library the manager was made with, which outlives it (the shipped one, in the game).
    const PowerUpTuning* Tuning = nullptr;

    bool Filled() const { return FillAmount == 1.0f; }
    bool Empty() const { return Type == PowerUpType::_INVAlID; }
    void Set(const PowerUpTuning* tuning, int boardsTotalAmount);
    // Returns what went past a full slot, rounded to thousandths, and never below 0.
    float IncreaseFillAmount(float amount);
    void Use();
    void Unlock() { IsUnlocked = true; }
    void Clear();
    void CopyFrom(const PowerUpData& powerUpData);
};

// What the slot bar and the rest of the game hear from the manager. Every member does nothing by default.
class PowerUpEvents {
public:
    virtual ~PowerUpEvents() = default;
    // The slot changed; tween when the fill should grow on screen rather than jump.
    virtual void SlotChanged(int /*index*/, const PowerUpData& /*slot*/, bool /*tween*/) {}
    virtual void SlotUnlockPlayed(int /*index*/) {}
    // A slot was unlocked; `triggerCallout` asks for the won power-up's callout (a mini-game's payout has shown its
    // own).
    virtual void PowerUpUnlocked(PowerUpType, bool /*setDisplayTutorialState*/, bool /*triggerCallout*/) {}
    virtual void PowerUpClicked(PowerUpType) {}
    virtual void Sound(const std::string& /*key*/) {}
    // The clock display and the new-card timer stop or go on.
    virtual void TimerFrozen(bool) {}
    // The conveyor belt takes a running power-up's colour, or leaves it.
    virtual void ConveyorPowerUp(bool /*on*/, uint32_t /*color*/) {}
    virtual void SearchLightDespawned() {}
    // The bar's object shows (as play is set up, a popup opens, play runs and the end begins), and its presses as a
    // whole are taken or not.
    virtual void BarShown() {}
    virtual void BarInteractable(bool) {}
    // The slot bar stands above a power-up's first-time popup and takes presses there (true), or back in its place.
    virtual void BarHighlighted(bool) {}
};

// The shipped power-ups (tuning.cpp at the game's top).
const PowerUpTuningLibrary& ShippedPowerUpLibrary();

class PowerUpManager {
public:
    static constexpr int MAX_UNLOCKED_POWERUPS = 3;
    static constexpr float POWER_UP_USE_COOLDOWN = 0.75f;
    static constexpr int kSlotCount = 3;

    explicit PowerUpManager(const PowerUpTuningLibrary& library, PowerUpEvents* events = nullptr);

    // The bar starts once the seed is known: the slots are made empty and the draws seeded. Throws
    // std::invalid_argument for a zero seed.
    void Start(uint32_t seed);
    bool Started() const { return _randomStream != nullptr; }
    void Initialize(bool fillWithScoreAllowed) { _fillWithScoreAllowed = fillWithScoreAllowed; }
    void SetBoardCount(int boards) { _currentBoardCount = boards; }

    void FillPowerUp(int points, bool isLateMatch);
    void ForceUnlockPowerUp(PowerUpType type, bool setDisplayTutorialState, bool triggerCallout);
    const PowerUpTuning* GetNewPowerUp();

    int UnlockedPowerUpsCount() const;
    int EmptySlotsAmount() const { return int(_powerUps.size()) - UnlockedPowerUpsCount(); }
    int LastPowerUpUnlockedIndex() const { return lastPowerUpUnlockedIndex; }
    int GetNextLockedPowerUp(int i) const;
    void TriggerUnLockVFXOnNextPowerUp();

    // A press on a slot at the engine's game time now.
    void OnPowerUpSelected(int callerButtonIndex, double now);
    void OnPowerActionRequested(int index, double now);
    void OnPowerUpActive(PowerUpType type);
    void OnPowerUpEnds(PowerUpType type, bool timeout);
    void OnTimeFreezeEnds();
    void OnGameStateChanged(EGameState previous, EGameState state);
    // A first-time popup opened: a power-up's lifts the bar above it, any other puts it back.
    void OnShowTutorialPopup(const GameTutorialData& data);
    // The settings opened over the game (true) put the bar back; closed, a power-up's popup still open lifts it.
    void OnGamePause(bool paused);
    const GameTutorialData& CurrentPowerUpTutorialData() const { return _currentPowerUpTutorialData; }
    bool BarHighlighted() const { return barHighlighted; }

    const std::vector<PowerUpData>& Slots() const { return _powerUps; }
    PowerUpType LastPowerUpUnlocked() const { return lastPowerUpUnlockedType; }

private:
    void UnlockPowerUp(int index, bool setDisplayTutorialState, bool triggerCallout);
    void ConsumePowerUp(int index);
    void SetAllInteractable(bool interactable);
    void Changed(int index, bool tween);
    void SetHighlight(bool lifted);
    void ResetTutorial();

    const PowerUpTuningLibrary& library;
    // The shipped keys, which live for the program.
    const GlobalConfig& globalConfig = ShippedGlobalConfig();
    PowerUpEvents noEvents;
    PowerUpEvents& events;
    std::vector<PowerUpData> _powerUps;
    bool _fillWithScoreAllowed = false;
    double _nextPowerUpAvailableAt = 0;
    int _currentBoardCount = 1;
    int _previousActiveTimeFreezeIndex = -1;
    int lastPowerUpUnlockedIndex = -1;
    PowerUpType lastPowerUpUnlockedType = PowerUpType::_INVAlID;
    GameTutorialData _currentPowerUpTutorialData;
    bool barHighlighted = false;
    std::unique_ptr<Tivra3PrimeAPI::Tivra3PrimeRandom> _randomStream;
};

}  // namespace Tivra3PrimeLoteria
