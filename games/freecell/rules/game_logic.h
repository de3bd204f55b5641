#pragma once
// The rules of one timed FreeCell game: the deal, single- and multi-card moves, free cells that start locked and
// lower the score factor when opened, foundations and their shortcut, hints and the out-of-moves test, a
// one-step undo and the score. The board is plain data; views read it and animate what changes. A card's move
// has a duration (its tween): a card scores on a foundation when its move lands.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "games/common/cards/card_chain.h"
#include "games/freecell/rules/config.h"
#include "games/freecell/rules/game_score.h"
#include "games/freecell/rules/global_config.h"
#include "games/freecell/rules/rules_output.h"

namespace Tivra3PrimeSolitaireFreecell {

// A stream of unsigned 32-bit draws; the game's one is the SDK's seeded generator.
class DrawSource {
public:
    virtual ~DrawSource() = default;
    virtual uint32_t GetNext() = 0;
};

enum class CardInputMode { TableStacks = 0, Foundation = 1, Cell = 2 };

// What a card lies on, or what a touch hit.
struct Place {
    enum class Kind : uint8_t { None, Column, Foundation, Cell, Card };
    Kind kind = Kind::None;
    int index = -1;

    static Place None() { return {}; }
    static Place Column(int i) { return {Kind::Column, i}; }
    static Place Foundation(int i) { return {Kind::Foundation, i}; }
    static Place Cell(int i) { return {Kind::Cell, i}; }
    static Place Card(int value) { return {Kind::Card, value}; }
    bool IsNone() const { return kind == Kind::None; }
    bool IsCard() const { return kind == Kind::Card; }
    bool operator==(const Place&) const = default;
};

// A card's game state beside its links in the board's chain (what it lies on, what lies on it, depth and root).
struct CardState : Tivra3PrimeCommon::ChainLinks<Place> {
    bool inPlay = false;
    CardInputMode mode = CardInputMode::TableStacks;
    bool inputAllowed = false;
    bool didOpenScore = false;
    bool didFoundationScore = false;
    bool dragged = false;
    bool hint = false;
    bool foundationHint = false;
    // Seconds left of the running move; below 0 none runs. `moveTotal` is its whole length.
    float moveLeft = -1;
    float moveTotal = 0;
};

struct CellState {
    bool startedLocked = false;
    bool unlocked = false;
    bool hint = false;
    bool IsLocked() const { return startedLocked && !unlocked; }
};

struct SlotState {
    bool hint = false;
};

// A slot as the views read it: its state and the card lying on it (-1 for none).
struct SlotView : SlotState {
    int child = -1;
};
struct CellView : CellState {
    int child = -1;
    // Usable and empty.
    bool IsOpen() const { return !IsLocked() && child < 0; }
};

struct PreviousCardParenting {
    int cardValue = -1;
    Place previousCardParent;
};

struct UndoInfo {
    std::vector<PreviousCardParenting> previousCardParentings;
    int undoCell = -1;
};

// One step of a multi-card move: the part headed by `card` goes onto `touchTarget`.
struct StackToMove {
    int card = -1;
    Place touchTarget;
};

class GameLogic {
public:
    // The clock is configured through `output.ConfigureClock` inside the constructor. Throws for a configuration
    // that cannot be dealt (see DataLockerConfig::DealError).
    GameLogic(DataLockerConfig& config, const GlobalConfig& global, RulesOutput& output, RulesClock& clock,
              DrawSource& random);

    // Starts the deal (once).
    void StartGame();
    // Advances the moves and routines by one frame: `dt` game time, `realDt` real time.
    void Update(float dt, float realDt);
    // The study time is over and the clock runs (the clock calls this).
    void OnPreGameTimeOver();

    // --- state
    bool GameEnded = false;
    bool GameWon = false;
    bool GameStarted = false;
    bool GameClockStarted = false;
    bool hasUnlockedACell = false;
    bool spawnedQuitHint = false;
    bool SkippedEndSequence = false;
    int CellDivisor = 0;
    int CellMultiplier = 0;
    int MoveScore() const { return moveScore; }
    bool DealRunning() const { return dealing; }
    // A multi-card move or the foundation shortcut runs: input waits.
    bool MoveRunning() const { return !moves.Empty(); }
    bool ShortcutInteractable() const { return shortcutInteractable; }
    bool UndoInteractable() const { return lastUndo.has_value() && !GameEnded; }
    bool IsAllowedToOpenSettings() const { return !dealing && !GameEnded; }
    // Whether the game has ended (won, lost or given up); the shared screens read it.
    bool HasEnded() const { return GameEnded; }
    bool HintsShown() const { return hintShowing; }

    const DataLockerConfig& Config() const { return config; }
    const GlobalConfig& Global() const { return global; }
    int DeckSize() const { return 4 * cardsPerSuit; }
    int CardsPerSuit() const { return cardsPerSuit; }
    int SuitOf(int value) const { return value / cardsPerSuit; }
    int RankOf(int value) const { return value % cardsPerSuit; }
    static int ColorOfSuit(int suit) { return suit == 1 || suit == 2 ? 1 : 0; }
    int ColorOf(int value) const { return ColorOfSuit(SuitOf(value)); }
    // The same rank in the other suit of the same colour.
    int EquivalentCard(int value) const { return RankOf(value) + (3 - SuitOf(value)) * cardsPerSuit; }
    // The card's art and name: the shared 0 .. 51 numbering.
    int FaceOf(int value) const { return SuitOf(value) * 13 + RankOf(value); }
    std::string CardText(int value) const;
    std::string PlaceText(Place place) const;

    const CardState& Card(int value) const { return cards.at(value); }
    CellView CellAt(int i) const { return {cells.at(size_t(i)), cards.ChildOf(Place::Cell(i))}; }
    int CellCount() const { return int(cells.size()); }
    SlotView ColumnAt(int i) const { return {columns.at(size_t(i)), cards.ChildOf(Place::Column(i))}; }
    SlotView FoundationAt(int i) const { return {foundations.at(size_t(i)), cards.ChildOf(Place::Foundation(i))}; }
    int ChildOf(Place place) const;
    Place RootOf(Place place) const;
    int LastCardOfChain(int card) const;
    int LastCardOfColumn(int column) const;
    // The card `forStackSize` - 1 cards up from the end of card's chain, never past card itself.
    int GetCardFromTop(int card, int forStackSize) const;
    int CountCards(Place slot) const;
    int dragCard() const { return dragged; }
    const std::optional<UndoInfo>& LastUndo() const { return lastUndo; }
    int numberOfCardsBeingMoved = 1;

    // --- geometry of the deal, from the layout (views place slots and cards with these)
    void SetLayout(const LayoutConfig& layout);
    const LayoutConfig& Layout() const { return *layout; }
    Vec3 SlotPosition(Place slot) const;

    // --- input (the input handler hands over what lies under the finger)
    void ProcessPointerDown(Place hit, const Pointer& pointer, float now);
    void ProcessPointerUp(Place hit, const Pointer& pointer, Vec3 worldPoint);
    // `pressCard` lies under the press position, `currentCard` under the pointer now (-1 for none).
    void ProcessOnBeginDrag(int pressCard, int currentCard, float now, const Pointer& pointer);
    void ProcessOnDrag(int currentCard, float now, float sqrDistanceFromPress, const Pointer& pointer);
    // `target` is the nearest touch target that takes the dragged card; `tapLike` the release lay within the
    // tap threshold of the press; `worldPoint` where it was released.
    void ProcessOnEndDrag(Place target, bool tapLike, const Pointer& pointer, Vec3 worldPoint);
    // Whether the dragged card would drop onto a touched target: an empty slot, or a card that takes it.
    Place CandidateFor(Place touched) const;
    // Whether a touch target takes part in touches now (empty slots only during a drag; locked cells always).
    bool SlotTakesTouch(Place slot) const;
    bool DropDragCard();
    void Undo(const Pointer& pointer);
    void FoundationShortcut(const Pointer& pointer);
    void SkipStartGameSequence() { startGameCardAnimationSpacingInSeconds = 0.01f; }
    void SkipEndSequence();

    // --- rules
    Place CanMoveCardToFoundation(int card) const;
    bool IsNextCardInFoundationSequence(int card) const;
    bool AttemptToMoveCardToFoundation(int card, bool& undoCreated, bool playFail, const Pointer& pointer);
    bool AttemptToMoveAnyCardToFoundation(bool& undoCreated);
    void FoundationShortcutInternal(float timeToWait);
    bool SimulateAllCardsToFoundation();
    bool CheckForOutOfMoves();
    void UpdateBoardState();
    bool IsAscendingMatching(int topCard, int bottomCard) const;
    bool IsFoundationMatch(int topCard, int bottomCard) const;
    float GetCardMovementTime();
    int FindNearestUnlockedCell(Vec3 worldPoint) const;
    // Plans a run's move; false (and the refusal shown) when the free space cannot carry it.
    bool CanMoveMultipleCards(int card, Place touchTarget, std::vector<StackToMove>& stacksToMove);
    std::vector<int> GetExposedCards() const;
    void GetPossibleCardParentsForInt(int card, std::vector<int>& list) const;
    const std::set<int>& HintCards() const { return hintCards; }

    // --- score and end
    void GameOver(bool won, bool aborted);
    int GetRemainingScore();
    // Fixes the score: after this the move score and its reports no longer change.
    GameScore ComputeScore();
    bool ScoreFixed() const { return scoreFixed; }
    int finalScore_cardsUncovered = 0;
    int finalScore_cardsTotal = 0;
    float endOfGameCardAnimationSpacingInSeconds = 0;

    // --- the end sequences' card moves
    // Cards that have not earned their uncover points, in column order, with each column's cards unlinked.
    std::vector<int> DetachColumnsForWin();
    // Lays every card not yet home on its foundation, rank by rank; one card each call, false when none is left.
    bool CollectNextCardForWin();
    void TakeOffBoard(int card);

private:
    friend class GameLogicTestAccess;

    // deal.cpp
    void DealStep(float dt);
    void SpawnBoard();
    // card_chain.cpp
    CardInputMode ModeOf(Place place) const;
    bool CellIsOpen(int cell) const { return !cells[size_t(cell)].IsLocked() && CellChild(cell) < 0; }
    int CellChild(int cell) const { return cards.ChildOf(Place::Cell(cell)); }
    int ColumnChild(int column) const { return cards.ChildOf(Place::Column(column)); }
    int FoundationChild(int foundation) const { return cards.ChildOf(Place::Foundation(foundation)); }
    bool SetParent(int card, Place value);
    void RefreshChain(int card);
    void StartMove(int card);
    void CompleteMove(int card);
    void SetInputAllowed(int card, bool value);
    void UpdateTableStackState(int first);
    void SetDragCard(int card);
    void MoveBack(int card);
    // moves.cpp
    void ProcessDraggedOntoTarget(const Pointer& pointer, int card, Place target, bool tapLike, Vec3 worldPoint);
    void UnlockCell(int cell, const Pointer& pointer);
    void CreateUndoFromSingleCard(int card);
    void AppendUndoFromSingleCard(int card);
    void CreateUndoFromCell(int cell);
    void SetLastUndo(std::optional<UndoInfo> record);
    void UndoInternal(const Pointer& pointer);
    void PlayMoveCardHaptics();
    bool IsBusy() const { return dealing || MoveRunning(); }
    // multi_move.cpp
    bool MaybeUseCardOnTableStack(std::vector<int>& run, int emptyCellCount, int spareColumns, bool wholeColumn,
                                  const std::set<int>& tops, std::vector<StackToMove>& returns,
                                  std::vector<StackToMove>& plan);
    void SpawnCanOnlyMoveXofY(int x, int y);
    void MoveMultipleCards(int card, const std::vector<StackToMove>& plan);
    int GetEmptyCell() const;
    int GetEmptyTableStackSlot(Place touchTarget) const;
    // hints.cpp
    void ClearCardHints();
    void ClearBoardHints();
    void ClearAllHints();
    void StopHints();
    void RepurposeHintsForCard(int card);
    void ShowHints();
    void UpdateHints(float dt, float realDt);
    // scoring.cpp
    void AddPointsAndDoScoreFlyout(int score, int card);
    void SetMoveScore(int value);

    DataLockerConfig& config;
    const GlobalConfig& global;
    RulesOutput& output;
    RulesClock& clock;
    DrawSource& random;
    const LayoutConfig* layout;
    int cardsPerSuit = 13;

    // The board's cards, and the cards lying on its columns, foundations and cells.
    Tivra3PrimeCommon::CardChain<Place, CardState> cards;
    std::vector<CellState> cells;
    std::array<SlotState, 8> columns{};
    std::array<SlotState, 4> foundations{};
    int moveScore = 0;
    bool scoreFixed = false;
    // While an undo lays cards back, their points go to the score without a fly-out at each card.
    bool undoing = false;
    bool shortcutInteractable = false;
    std::optional<UndoInfo> lastUndo;
    int dragged = -1;
    float beginPressTime = 0;

    // A routine as a queue of steps. A step says how long to wait after it (below 0: go on at once, 0: the next
    // frame) and whether it runs again after that wait.
    struct StepResult {
        float wait = -1;
        bool repeat = false;
    };
    struct Routine {
        std::deque<std::function<StepResult()>> steps;
        float wait = 0;
        bool waitFrame = false;
        bool Empty() const { return steps.empty(); }
        void Advance(float dt);
    };
    // The multi-card move or the foundation shortcut (both count as the board being busy).
    Routine moves;
    bool pendingUndo = false;
    Pointer pendingUndoPointer;

    // The deal.
    bool dealing = false;
    // The deal's steps: a frame's wait, the board's slots, the columns card by card, the deal's end.
    enum class DealPhase { Wait, Board, Columns, Finish };
    DealPhase dealPhase = DealPhase::Wait;
    float dealWait = 0;
    std::vector<int> dealList;
    std::array<int, 8> cardColumns{};
    size_t dealIndex = 0;
    float startGameCardAnimationSpacingInSeconds = 0;
    float startGameCardMovementTime = 0.01f;

    // Hints and the out-of-moves tooltips.
    std::set<int> hintCards;
    float hintTime = std::numeric_limits<float>::max();
    float realTime = 0;
    bool emptyCellOrStack = false;
    bool preHintRunning = false;
    bool hintShowing = false;
    enum class Tip { None, Cell, Quit } pendingTip = Tip::None;
    int tipCell = -1;
    float tipWait = 0;
};

}  // namespace Tivra3PrimeSolitaireFreecell
