#pragma once
// The blackboard of one game beyond its clocks: the board in focus, the called card and its timer, the window of
// the last called cards, the called history, wild cards in play, the lines ready per board, the streak and the
// screen blocks. The rules write it; the views read it.

#include <deque>
#include <map>
#include <set>
#include <vector>

#include "games/bingo/rules/deck.h"
#include "games/bingo/rules/game_data_signal.h"
#include "games/bingo/rules/mini_games.h"
#include "games/bingo/rules/power_ups.h"
#include "games/bingo/rules/score.h"
#include "games/bingo/rules/tuning.h"

namespace Tivra3PrimeLoteria {

enum class EStreakState {
    None = 0,
    BonusChance = 1,
    BonusChanceEnding = 2,
    Streaking = 3,
    StreakEnding = 4,
    StreakBannerActive = 5
};
enum class EPendingCardToShowState { Inactive = 0, Pending = 1, Active = 2 };
// Bits: Time 1, BuenaOrBlackout 2. Combo sets both and equals All.
enum EBlockScreenType : int { BlockNone = 0, BlockTime = 1, BlockBuenaOrBlackout = 2, BlockCombo = 3, BlockAll = 3 };

struct DisplayCardData {
    int ID = -1;
    ECardCategory Category = ECardCategory::None;
    bool IsWildCard = false;
};

struct WildCardTrack {
    int CardID = -1;
    ECardCategory Category = ECardCategory::None;
    std::vector<bool> DaubOnBoard;  // true where the board used it or has no card it could cover
};

struct GameState {
    GameState() = default;
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    GameDataMutableSignal<int> BoardsTotalAmount{1};
    int DisplayDeckTotalAmount = 0;
    int DisplayDeckRefillCount = 0;
    EEndgameType PendingEndGameType = EEndgameType::None;
    GameDataLockerBool AllBoardBlackoutOrMarked{AllBoardBlackoutOrMarkedSignal};
    GameDataSignal<bool> AllBoardBlackoutOrMarkedSignal;
    GameDataLockerBool IsAutoCompletingGame{IsAutoCompletingGameSignal};
    GameDataSignal<bool> IsAutoCompletingGameSignal;
    GameDataLockerInt CurrentBoardIndexOnFocus{CurrentBoardIndexOnFocusSignal};
    GameDataSignal<int> CurrentBoardIndexOnFocusSignal;
    float GameStateChangeSkipDelay = 0;
    GameDataMutableSignal<int> ScoreDisplayed;
    int PendingBlackoutScoreToCallout = 0;
    float BlockScreenTime = 0;
    int BlockScreenType = BlockNone;
    DisplayCardData CurrentDisplayCard;
    int CurrentDisplayCardIndex = -1;
    GameDataLockerFloat CurrentDaubTimeBonusDelay{CurrentDaubTimeBonusDelaySignal};
    GameDataSignal<float> CurrentDaubTimeBonusDelaySignal;
    bool CurrentDisplayedCardSkipped = false;
    bool CurrentDisplayedCardFullDaub = false;
    GameDataLockerFloat CardDisplayTimer{CardDisplayTimerSignal, -1};
    GameDataSignal<float> CardDisplayTimerSignal;
    GameDataMutableSignal<float> CardDisplayTimerNormalize;
    GameDataLockerBool CardDisplayTimerPaused{CardDisplayTimerPausedSignal};
    GameDataSignal<bool> CardDisplayTimerPausedSignal;
    float CurrentPowerUpFreezeTimer = 0;
    // The free image or instant calls running, the seconds it has run and its whole duration.
    GameDataMutableSignal<PowerUpType> CurrentPowerUp{PowerUpType::_INVAlID};
    GameDataLockerFloat CurrentPowerUpTimer{CurrentPowerUpTimerSignal};
    GameDataSignal<float> CurrentPowerUpTimerSignal;
    float TotalPowerUpTimer = 0;
    PowerUpType LastPowerUpUnlocked = PowerUpType::_INVAlID;
    // The first-time popups waiting to show, the oldest first.
    std::deque<GameTutorialData> TutorialPopupQueue;
    GameDataMutableSignal<float> AutoSkipDelay;
    double CurrentCardSpawnedTimeAt = 0;
    EPendingCardToShowState CurrentDisplayedCardPendingToShow = EPendingCardToShowState::Inactive;
    bool SpeedBonusTimeAvailable = false;
    int DaubsForCurrentDisplayedCard = 0;
    double WrongDaubTimeOutAt = 0;
    EDaubType LastDaubType = EDaubType::Okay;
    ESkipType LastSkipType = ESkipType::Slow;
    int GoodDaubInARow = 0;
    int GoodSkipsInARow = 0;
    std::vector<int> MatchLinesPerBoard;
    int TotalMatchLinesCount = 0;
    int ActiveStreakCount = 0;
    EStreakState StreakState = EStreakState::None;
    int RemainingCardsToLoseStreak = 0;
    std::map<int, DisplayCardData> DisplayedHistoryCards;
    // The cards shown since the deck was last filled, instant calls' among them.
    int CardsDisplayedAmount() const { return int(DisplayedHistoryCards.size()); }
    std::deque<DisplayCardData> CurrentDisplayedCards;  // oldest first, at most five
    std::set<int> MarkedHistoryCardIDs;
    std::map<int, WildCardTrack> UsedWildCardIDs;
    std::map<ECardCategory, WildCardTrack> ActiveWildCards;
    // A mini-game is ready, the one chosen and the progress towards the next, written by the mini-game manager.
    GameDataMutableSignal<bool> MiniGameAvailable{false};
    GameDataMutableSignal<EMiniGameType> MiniGameSelected{EMiniGameType::_INVALID};
    GameDataMutableSignal<float> MiniGameFillProgress{0.0f};
    // What the running mini-game has won so far.
    MiniGameRewards CurrentMiniGameRewards;

    bool IsMultiBoard() const { return BoardsTotalAmount > 1; }
    bool IsBlocked() const { return BlockScreenType != BlockNone; }
    bool CurrentDisplayedCardProcessedOrSkipped() const {
        return CurrentDisplayedCardSkipped || CurrentDisplayedCardFullDaub;
    }
    int GetMatchLinesOnCurrentBoard() const;
    int MatchLinesCount(bool multiBoardBuena) const {
        return multiBoardBuena ? TotalMatchLinesCount : GetMatchLinesOnCurrentBoard();
    }
    bool HasMatchLines(bool multiBoardBuena) const { return MatchLinesCount(multiBoardBuena) > 0; }
    bool HasMatchLinesOnCurrentBoard() const { return GetMatchLinesOnCurrentBoard() > 0; }
    // The IDs of the wild cards used up since the history was last cleared.
    std::set<int> GetUsedWildCards() const;
    // Ready for the game's start: no end asked for, the first board in focus, no card called yet (so the first is
    // called at once), no lines ready.
    void ApplyDefaults();

    void UpdateDaubInARow(EDaubType type);
    void UpdateSkipInARow(ESkipType type);
    void UpdateDaubInARowAfterTurnWithoutDaub();

    void IncreaseStreakAmount(int amount, bool resetTimer, bool extendedComboTime);
    void DecreaseSteakTimer();
    void OnStreakBannerActive() { StreakState = EStreakState::StreakBannerActive; }
    void ResetStreak();

    // Logs "Trying to show card {0} that was already-shown!" for a repeat unless safeFail.
    void AddCardToDisplayedHistory(const DisplayCardData& card, bool safeFail);
    void ClearDisplayedHistoryCard();

    bool IsWildCardActive(ECardCategory category, int boardIndex) const;
    void AddActiveWildcard(int cardID, ECardCategory category, std::vector<bool> daubsOnBoards);
    bool IsActiveWildCardDaubOnAllBoards(ECardCategory category) const;
    void UpdateActiveWildCardDaub(ECardCategory category, int boardIndex);
    void RemoveActiveWildCard(ECardCategory category, bool movedToUsed);
};

}  // namespace Tivra3PrimeLoteria
