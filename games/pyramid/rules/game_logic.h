#pragma once
// The rules of one pyramid game: the seeded deal of glyph stones, the stock drawn three at a time, matching pairs
// and kings, the one hold cell, streaks, the single undo step, and the end of the game with its score. The table
// is plain data here; views read each stone's place and glide it there, so bookkeeping never waits for a motion.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "games/pyramid/rules/config.h"
#include "games/pyramid/rules/game_score.h"
#include "games/pyramid/rules/global_config.h"
#include "games/pyramid/rules/rules_output.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeStonerise {

// A stone's value. Ordinary stones are numbered 0 .. 2 x PPS - 1 in each suit; n and n + PPS pair whatever their
// suits. Kings have number -1 and the suits 0, -1, -2 ..., so every key differs.
struct CardValue {
    int cardNum = 0;
    int suitNum = 0;
    int cardKey = 0;

    CardValue() = default;
    CardValue(int number, int suit, int cardsPerSuit)
        : cardNum(number), suitNum(suit), cardKey(number + suit * cardsPerSuit) {}
    bool IsKing() const { return cardNum < 0; }
    // "{0} of suit: {1}": names the stone's object and its telemetry.
    std::string ToString() const;
};

// Eases of the motions the views play.
enum class Ease { Linear, OutQuad, InBack, OutBack };

struct Stone {
    CardValue value;
    // Which of the alternate king pictures a king shows.
    int kingArt = 0;
    bool isPyramid = false;
    int row = -1;
    Vec3 pyramidLocation{0, 0, 0};
    // Index in the stock list; -1 outside it.
    int deckIndex = -1;
    // The stones it lies on (covers) and the stones lying on it (covering it), in the order they were linked.
    std::vector<int> parents;
    std::vector<int> children;
    bool killed = false;
    bool faceDown = false;
    bool inDrawPile = false;
    bool shine = false;
    bool hint = false;
    bool selected = false;
    bool dragged = false;
    // Placed on the table by the deal (before that it lies in the pile where it was made).
    bool spawned = false;

    // Where the stone goes: views glide it there over `moveTime` after `moveDelay`, flipping when `faceDown`
    // changed. `moveVersion` grows with every new target.
    Vec3 target{0, 0, 0};
    float rotation = 0;
    float moveTime = 0;
    float moveDelay = 0;
    Ease ease = Ease::OutQuad;
    int sortOrder = 0;
    int moveVersion = 0;
    // Seconds of the flight that ends in its match (the death effect plays when it lands).
    bool dying = false;
};

// What a touch hit.
struct Target {
    enum class Kind : uint8_t { None, Stone, Deck, Cell };
    Kind kind = Kind::None;
    int stone = -1;

    static Target None() { return {}; }
    static Target OfStone(int s) { return {Kind::Stone, s}; }
    static Target Deck() { return {Kind::Deck, -1}; }
    static Target Cell() { return {Kind::Cell, -1}; }
    bool IsNone() const { return kind == Kind::None; }
    bool operator==(const Target&) const = default;
};

// A stone or the hold cell that the dragged stone overlaps, with the squared distance between their centres.
struct DragContact {
    Target target;
    float sqrDistance = 0;
};

class GameLogic {
public:
    static constexpr const char* kDrawFeatureUsed = "FTUE_drawFeatureUsed";

    // The two streams are the world's: the deal's and the king pictures'.
    GameLogic(GameDataLocker& config, const GlobalConfig& global, RulesOutput& output, RulesClock& clock,
              Tivra3PrimeAPI::Tivra3PrimeRandom& random, Tivra3PrimeAPI::Tivra3PrimeRandom& kingArtRandom);

    // Starts the deal; ignored once started.
    void StartGame();
    // Advances the deal by one frame of game time.
    void Update(float dt);

    // --- flow
    bool GameStarted = false;
    bool gameEnded = false;
    bool GameClockStarted = false;
    bool GameWon = false;
    bool GameAborted = false;
    bool AllowedToSkipStartSequence = false;
    bool SkippedEndSequence = false;
    bool DealRunning() const { return dealing; }
    bool IsAllowedToOpenSettings() const { return !gameEnded; }
    // Whether the game has ended (won, lost or given up); the shared screens read it.
    bool HasEnded() const { return gameEnded; }
    void SkipStartGameSequence();
    void SkipEndSequence();
    void OnPreGameTimeComplete();
    void OnLoseFocus();
    void GameOver(bool won, bool aborted);
    float endOfGameCardAnimationSpacingInSeconds = 0;

    // --- input (the input handler finds the target under the finger)
    void ProcessPointerDown(Target hit, const Pointer& pointer);
    void ProcessPointerUp(Target hit, const Pointer& pointer);
    // `pressHit` is what lay under the press, `hit` what lies under the finger now.
    void ProcessOnBeginDrag(Target pressHit, Target hit, const Pointer& pointer);
    void ProcessOnDrag(const std::vector<DragContact>& contacts, const Pointer& pointer);
    void ProcessOnEndDrag(const std::vector<DragContact>& contacts, const Pointer& pointer);
    void Undo(const Pointer& pointer);
    bool IsUndoAvailable() const { return hasUndo && !gameEnded; }

    // --- stock
    void ClickDeck(const Pointer& pointer);
    int topOfDeck = -1;
    int currentTopOfDeck = 0;
    std::vector<int> cards;
    int NumberOfRedraws = 0;
    bool PlayableCardsWithinDeckPass = true;
    int noCardsPlayableWithinDeckPassCount = 0;
    // The empty-stock sign: whether the next redraw costs points.
    bool RedrawCosts() const;

    // --- score
    int GetCurrentScore() const {
        return MoveScore + StreakScore + ExtraCardScore + ReshuffleScore + GameCompletionBonus;
    }
    int MoveScore = 0;
    int StreakScore = 0;
    int ExtraCardScore = 0;
    int ReshuffleScore = 0;
    int GameCompletionBonus = 0;
    int CurrentCombo = 1;
    int MaxStreak = 0;
    int NumberOfUndos = 0;
    int PyramidCardsMatched = 0;
    bool LastMatchMadeWithHeldStone = false;
    int internalScoreForUndo = 0;
    GameScore finalScore;
    bool HasFinalScore() const { return gameEnded; }
    GameScore ComputeScore() const;

    // --- the table
    const std::vector<Stone>& Stones() const { return stones; }
    const Stone& StoneAt(int id) const { return stones[size_t(id)]; }
    int StoneCount() const { return int(stones.size()); }
    bool DeckSpawned() const { return deckSpawned; }
    int CellStone() const { return cellStone; }
    bool CellSelected() const { return cellSelected; }
    bool CellEverSet() const { return cellEverSet; }
    bool CellWinHighlight() const { return cellWin; }
    int SelectedStone() const { return selectedCard; }
    int DragStone() const { return dragCard; }
    const std::vector<int>& FirstRowCards() const { return firstRowCards; }
    const GameDataLocker& Config() const { return config; }
    const GlobalConfig& Global() const { return global; }
    int PairsPerSuit() const { return pps; }
    // The picture index of a stone's pair, 0 .. PPS - 1 (kings: their alternate picture).
    int ArtIndex(int stone) const;
    bool IsSecondOfPair(int stone) const;

    // Rules the stones carry.
    bool IsKing(int s) const { return stones[size_t(s)].value.IsKing(); }
    bool IsCovered(int s) const { return !stones[size_t(s)].children.empty(); }
    bool LiesOn(int s, int other) const;
    bool MatchesCard(int a, int b, bool cellIsOpen) const;
    bool IsLogicallyPlayable(int s) const;
    // Takes touches: not killed, not in the pile, uncovered.
    bool IsTouchable(int s) const;
    bool CellTouchable() const { return deckSpawned && cellStone < 0; }
    std::vector<int> LogicallyPlayable() const;
    std::vector<int> CurrentlyPlayable() const;
    std::vector<int> Unkilled() const;
    // Whether any move is possible on the table (a stock tap is not counted).
    bool AreTherePlayableCards() const;

    // --- the win sequence's own moves
    void RemoveCard(int stone);
    void KillForEnd(int stone, float delay);
    void RefreshDeck(bool fromDeckClick, bool fromUndoDeckClick, int lastCurrentTopOfDeck);

    // Hint marks on stones; the hint director sets them.
    void SetHint(int stone, bool on);
    // Called by every action that restarts the hint cycle, and when the selection changes.
    std::function<void()> onResetHint;
    std::function<void()> onRefineHint;
    // The deal has ended: the start hints begin.
    std::function<void()> onDealt;

private:
    friend class GameLogicTestAccess;

    struct CardUndoInfo {
        bool isPyramid = false;
        int deckIndex = -1;
        std::vector<int> cardParents;
        int stone = -1;
        bool isCell = false;
        Vec3 position{0, 0, 0};
        bool isFirstRow = false;
    };
    struct UndoInfo {
        bool isDeckTap = false;
        int lastCombo = 1;
        int previousTopOfDeck = 0;
        std::vector<CardUndoInfo> CardUndoInfos;
        bool toCell = false;
        int lastMovePoints = 0;
        int lastStreakPoints = 0;
        int lastDealCostPoints = 0;
    };

    // deal.cpp
    void DealStep();
    void BuildValues();
    void SpawnStones();
    void EnterRow(int row);
    void FinishDeal();
    int GetNumCardsInRow(int row, int numRows) const;
    void SetParentChildCardPair(int parent, int child);
    // matching.cpp
    bool ProcessCardInput(const Pointer& pointer, int card, bool isDrag, bool failAnimPlays);
    void RemoveAndScoreCards(const Pointer& pointer, int card, int card2, bool isDrag);
    int ScoreCards(int card, int card2);
    void RemoveCardOnMatch(int card, float intensity, bool isKing, bool cellShortcut, bool isDrag, int score,
                           Vec3 scoreLocation);
    void MoveToCell(int stone);
    bool CheckForEndGame(int card, int card2);
    void UpdateCellWin();
    void ShowBlockedToolTip();
    void SetSelectedCard(int stone);
    void SetSelectedCell(bool on);
    void SetDragCard(int stone);
    void SetCardThatNeedsRestore(int stone);
    void Lift(int stone, bool cellIsOpen);
    void Reattach(int stone);
    void UpdateDrag(const std::vector<DragContact>& contacts);
    bool ProcessPointer(Target hit) const { return !hit.IsNone(); }
    void ResetCardHint();
    // stock.cpp
    void ReturnCard(int deckIndex, int stone);
    void UpdateDeck() {}
    void PlaceStone(int s, Vec3 at, float rotation, float time, Ease ease, float delay = 0);
    // undo.cpp
    void SetUndo(UndoInfo info);
    void ClearUndo();
    void CreateDeckUndo();
    void CreateCardsUndo(int card, bool toCell, int card2);
    CardUndoInfo ExtractUndoInfo(int stone, bool isCell, bool isFirstRow) const;
    void ApplyUndoInfo(int stone, const CardUndoInfo& info);
    void UndoClickDeck();
    void UndoCardScore();
    // scoring.cpp
    void AddScore(int move, int streak);
    void AddExtraCardScore(int score);
    void AddReshuffleScore(int score);
    void ReportScoreChange();

    GameDataLocker& config;
    const GlobalConfig& global;
    RulesOutput& output;
    RulesClock& clock;
    Tivra3PrimeAPI::Tivra3PrimeRandom& random;
    Tivra3PrimeAPI::Tivra3PrimeRandom& kingArtRandom;
    int pps = 6;

    std::vector<Stone> stones;
    std::vector<int> firstRowCards;
    std::vector<std::vector<int>> rows;
    bool deckSpawned = false;
    int cellStone = -1;
    bool cellSelected = false;
    bool cellEverSet = false;
    bool cellWin = false;

    int selectedCard = -1;
    int dragCard = -1;
    int cardThatNeedsRestore = -1;
    int preDragDeckIndex = -1;
    std::vector<int> preDragParents;
    Target pointerDownTouchTarget;
    bool processedOnDown = false;
    // The stone a press deselected: the release of the same tap leaves it deselected, where a drag still lifts it.
    int deselectedOnDown = -1;
    bool wasInputDrag = false;

    bool hasUndo = false;
    UndoInfo lastUndo;

    // The deal's state.
    bool dealing = false;
    // The stones made in the pile, the wait for the pyramid's building, its rows dealt, done.
    enum class DealPhase { Create, WaitBuild, Rows, Done };
    DealPhase dealPhase = DealPhase::Create;
    int dealRow = 0;
    int dealStone = 0;
    float dealWait = 0;
    float dealClock = 0;
    float pyramidBuildStartTime = 0;
    float startGameCardAnimationSpacingInSeconds = 0;
    float startGameCardMovementTime = 0;
};

}  // namespace Tivra3PrimeStonerise
