#pragma once
// Hints: counts habits in the player's play (lines left unclaimed, cards on no board left to run out, boards never
// swiped, missed cards, power-ups left unused, streaks) and, when one repeats often enough, opens one tooltip
// next to the control concerned. Games played are counted in the game's own storage, per board count and in all.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Tivra3PrimeLoteria {

enum class EState;

enum class EHintType {
    Buena = 0,
    Skip = 1,
    SkipAfterDaub = 2,
    SwipeBoard = 3,
    DaubCardFromHistory = 4,
    PowerUp = 5,
    Streak = 6,
    _NUM = 7,
    _INVALID = 8
};
const char* HintTypeName(EHintType type);

struct HintTooltipTuning {
    std::string Label;
    std::string LocalizedLabel;
    bool AutoClose = false;
    bool HideArrow = false;
    float AutoCloseTime = 0;
    int Orientation = 0;
    float localOffsetX = 0;
    float localOffsetY = 0;
};

struct HintGameConstrainByMode {
    int ConstrainBoard1 = 0;
    int ConstrainBoard2 = 0;
    int ConstrainBoard3 = 0;
};

struct HintTuning {
    std::string name;
    bool Enable = true;
    EHintType Type = EHintType::Buena;
    HintTooltipTuning TooltipTuning;
    float MinTimeToClose = 0;
    float QuickTimeAfterAttemptToClose = -1;
    bool ShowFingerPoint = false;
    int AttemptsRequiredBeforeShowingHint = 0;
    int DelayBeforeCheckingHintAgain = 0;
    int MaxHintsPerGame = 0;
    int SuccessAmountToIgnoreHint = 0;
    HintGameConstrainByMode MaxGamesToShowHint;
    HintGameConstrainByMode MinGamesToShowHint;
    bool MarkForAllGameModes = false;

    // Throw std::out_of_range for a board count outside 1 to 3.
    int GetMinGameToShowHint(int boardAmount) const;
    int GetMaxGameToShowHint(int boardAmount) const;
};

struct HintTuningLibrary {
    std::vector<HintTuning> Hints;
    const HintTuning* GetTuning(EHintType type) const;
};

// Where a hint points.
enum class HintTarget { BuenaButton, SkipButton, Conveyor, PowerUpBar, Boards };

struct HintTooltipSpec {
    EHintType Type = EHintType::_INVALID;
    std::string Text;
    HintTarget Target = HintTarget::SkipButton;
    bool worldSpace = false;
    int arrowCardId = -1;  // the conveyor's card the arrow points at, or -1
    int Orientation = 0;
    float localOffsetX = 0;
    float localOffsetY = 0;
    float AutoCloseTime = -1;  // -1: stays until closed
    bool ShowArrow = true;
};

// The tooltips, the finger pointer, the texts and the storage that the hints use, and what they read of the game.
class HintHost {
public:
    virtual ~HintHost() = default;
    virtual void OpenTooltip(const HintTooltipSpec&) {}
    virtual void CloseTooltip() {}
    virtual void UpdateAutoCloseTime(float /*seconds*/) {}
    virtual void FingerPointer(bool /*shown*/) {}
    // The localized text of a key, empty when it has none.
    virtual std::string Localized(const std::string& /*key*/) const { return {}; }
    virtual int GetInt(const std::string& /*key*/) const { return 0; }
    virtual void SetInt(const std::string& /*key*/, int /*value*/) {}
    virtual bool Playing() const { return true; }
    // A change of the board in front counts as a swipe: the game is on, its play under way or over.
    virtual bool SwipeCounts() const { return Playing(); }
    virtual bool InEndSequence() const { return false; }
    virtual bool EnableSkip() const { return true; }
    virtual bool EnableBuenaButton() const { return false; }
    virtual int BoardsTotalAmount() const { return 1; }
    virtual int UnlockedPowerUps() const { return 0; }
    virtual bool IsCardDisplayed(int /*cardID*/) const { return false; }
    virtual double Now() const { return 0; }
};

// The shipped hints (tuning.cpp at the game's top).
const HintTuningLibrary& ShippedHintLibrary();

class HintManager {
public:
    static constexpr const char* GAMES_COUNT_KEY = "kGameCount";
    static constexpr const char* GAMES_COUNT_PER_MODE_KEY = "kGameCount_Board{0}";
    static constexpr const char* BASE_HINT_KEY = "k{0}Hint_Board{1}";

    HintManager(const HintTuningLibrary& library, HintHost& host) : library(library), host(host) {}

    // Card events from the core play.
    void OnShowNextCard(bool isFirstCard);
    void OnNoSkipNoDaubCard() {
        IncreaseNoSkipNoDaubCard();
        IncreaseNoDaubSkipForMultiBoard();
    }
    void IncreaseNoSkipNoDaubCard() { ++_noSkipOrDaubInARow; }
    void IncreaseNoDaubSkipForMultiBoard() { ++_noSkipAfterDaubInARow; }
    void ResetCurrentDisplayedCardDaub() { _currentDisplayedCardDaub = false; }
    void OnMissDaub() { ++_missedDaubs; }
    void TryMissDaubHint(int cardID);
    void TryShowSkipHint();
    void OnCurrentCardDaub(bool hasOccurenceLeft);
    void OnLateDaub();
    void OnSuccessSkip();
    // Game and interface events.
    void OnMatchLinesPerBoardUpdated(bool hasMatchLines) {
        if (hasMatchLines) {
            TriggerBuenaHint();
        }
    }
    // The Buena button's hint, while its flag for the board count is not stored and the button is in play.
    void TriggerBuenaHint();
    void OnBuenaButtonPressed() { HideCurrentHint(EHintType::Buena, false); }
    void OnBoardSwipe();
    void OnPowerUpActive();
    void OnStreakStateUpdate(bool streaking);
    // The game began playing (the board count of the games' keys is set), or is over (its games are counted).
    void OnGameControllerState(EState state);
    void OnEndSequence() { HideCurrentHint(EHintType::_INVALID, true); }
    // The tooltip closed by itself.
    void OnCurrentTooltipHide(EHintType type);
    void HideCurrentHint(EHintType typeToCheck, bool force);

    bool IsHintActive() const { return _currentHint.Type != EHintType::_INVALID; }
    EHintType CurrentHint() const { return _currentHint.Type; }
    int ShowCount(EHintType type) const { return Get(_hintShowCount, type); }
    int SuccessCount(EHintType type) const { return Get(_successCount, type); }
    int Counter(EHintType type) const;
    int GamesCount() const { return host.GetInt(GAMES_COUNT_KEY); }
    int GamesCountPerMode(int boards) const { return host.GetInt(GamesCountPerModeKey(boards)); }
    static std::string GamesCountPerModeKey(int boards);
    static std::string ShownHintKey(EHintType type, int boards);

private:
    static int Get(const std::map<EHintType, int>& m, EHintType type) {
        auto it = m.find(type);
        return it == m.end() ? 0 : it->second;
    }
    bool AreAttemptsRequiredReached(int attempts, EHintType type) const;
    int GetDelayAfterCheckHintAgain(EHintType type) const;
    // The counter-driven trigger: when the habit count reaches the tuning, it restarts at the cool-down.
    void TryCounter(int& counter, EHintType type, bool extra = true);
    void ShowHint(EHintType type);
    void TryShowSkipMultiBoardHint();
    void CheckSwapBoardHint(bool isFirstCard);
    void TrySwapBoardHint();
    void IncreaseTurnsWithoutActivatePowerUp();
    void TryShowPowerUpHint();
    // The missed card's hint closes once the card has left the called cards on show.
    void CheckMissDaubHintOutOfTrack();
    void ResetSkipTooltipAfterSuccess();
    void ResetSkipAfterDaubTooltip();

    const HintTuningLibrary& library;
    HintHost& host;
    struct {
        EHintType Type = EHintType::_INVALID;
        bool ShowFingerPoint = false;
    } _currentHint;
    double _currentHintCanCloseAt = 0;
    std::map<EHintType, int> _hintShowCount;
    std::map<EHintType, int> _successCount;
    // The board count of the per-board-count keys: 1 until a game plays.
    int BoardAmount = 1;
    int _noSkipOrDaubInARow = 0;
    bool _currentDisplayedCardDaub = false;
    int _noSkipAfterDaubInARow = 0;
    int _noSwipeTurnsInARow = 0;
    bool _swipeThisTurn = false;
    int _missedDaubs = 0;
    int _lastMissCardID = -1;
    int _turnWithoutActivatePowerUp = 0;
    int _streakActivationCount = 0;
};

}  // namespace Tivra3PrimeLoteria
