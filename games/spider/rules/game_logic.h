#pragma once
// The rules of one Spider game: the seeded deal, runs of one suit that move together, draw piles that deal a
// card to every column, the bonus column, the one-step undo, cleared runs, the win and the automatic finish.
// The board is plain data; views read it and animate what changes. A card is an index into `Card()`; its face
// value (suit and rank as in the other card games) need not be unique, since a deck may hold the same face twice.

#include <cstdint>
#include <string>
#include <vector>

#include "games/common/cards/card_chain.h"
#include "games/spider/rules/config.h"
#include "games/spider/rules/game_score.h"
#include "games/spider/rules/global_config.h"
#include "games/spider/rules/rules_output.h"

namespace Tivra3PrimeSpider {

enum class CardInputMode { Tableau = 0, DrawPile = 1 };

// What a card lies on, or what a touch hit.
struct Place {
    enum class Kind : uint8_t { None, Column, Pile, Card };
    Kind kind = Kind::None;
    int index = -1;

    static Place None() { return {}; }
    static Place Column(int i) { return {Kind::Column, i}; }
    static Place Pile(int i) { return {Kind::Pile, i}; }
    static Place Card(int i) { return {Kind::Card, i}; }
    bool IsNone() const { return kind == Kind::None; }
    bool IsCard() const { return kind == Kind::Card; }
    bool operator==(const Place&) const = default;
};

// A card's links (parent, child, depth, root) are kept by the board's chain.
struct CardState : Tivra3PrimeCommon::ChainLinks<Place> {
    int value = 0;
    bool inPlay = false;
    CardInputMode mode = CardInputMode::Tableau;
    bool faceDown = true;
    bool inputAllowed = false;
    bool didOpenScore = false;
    bool shouldGiveOpenScore = true;
    bool isBeingDealt = false;
    bool dragged = false;
    bool largeCollider = false;
    // Cleared with its run (or sent off at the end): `killIndex` is its place in the run, Ace first.
    bool killed = false;
    int killIndex = 0;
    // Seconds left of the running move; below 0 none runs. `moveTotal` is its whole length.
    float moveLeft = -1;
    float moveTotal = 0;
    // Bumped whenever the card turns over with an animation, so a view can tell a flip from a snap. The last
    // flip waits `flipDelay` seconds before it turns (cards of one deal turn one after another) and takes
    // `flipSeconds`.
    int flipCount = 0;
    float flipDelay = 0;
    float flipSeconds = 0;
};

struct UndoInfo {
    int LastMovedCard = -1;
    int RevealedCard = -1;
    Place PreviousCardParent;
    bool UndoBonusColumnUse = false;
};

// The deck of a configuration: `maxSequences` runs Ace upwards, spades, hearts, diamonds, clubs in turn over the
// first `distinctSuits` of them.
std::vector<int> CreateDeck(int maxSequences, int distinctSuits, int highestRank);

// The card text of the telemetry: "Seven of Spades".
std::string CardText(int value);

class GameLogic {
public:
    // Refuses (std::invalid_argument) a configuration that cannot deal; `output.ConfigureClock` runs inside.
    GameLogic(DataLockerConfig& config, const GlobalConfig& global, RulesOutput& output, RulesClock& clock,
              uint32_t seed, bool fullVfx);

    // Advances the deal, the running moves, the delayed column updates and the hint wait by one frame.
    void Update(float dt, float unscaledDt);

    // --- deal (deal.cpp)
    void SkipStartGameSequence();
    bool DealRunning() const { return dealing; }
    bool SkippingDeal() const { return skipStart; }
    bool startSequenceComplete = false;
    int GetTableauCount() const { return cards.SlotCount(Place::Kind::Column); }
    float GetCardMovementTime() const;
    const std::vector<int>& DeckOrder() const { return order; }

    // --- input (moves.cpp); the input handler passes only pointers it accepts as card input
    bool cardInputAllowed() const;
    void ProcessPointerDown(Place hit, const Pointer& pointer, float now);
    void ProcessPointerUp(Place hit, const Pointer& pointer, float now);
    // `pressCard` is the liftable card under the press position, `currentCard` the one under the pointer now.
    void ProcessOnBeginDrag(int pressCard, int currentCard, float sincePress, const Pointer& pointer);
    void ProcessOnDrag(int currentCard, float sincePress, float sqrDragDistance, const Pointer& pointer);
    // `target` is the nearest candidate the dragged card found (a column or a column's leaf card), or None.
    void ProcessOnEndDrag(Place target, const Pointer& pointer);
    void Undo(const Pointer& pointer);
    // The desktop's hover: `hitCard` is the card under the mouse, or -1. A liftable card under it is selected
    // while nothing is dragged; anything else clears the selection.
    void ProcessPointerMoving(int hitCard);
    int SelectedCard() const { return selectedCard; }
    void OnLoseFocus();
    void DropDraggedCard();
    bool IsAllowedToUndo() const;
    bool IsAllowedToOpenSettings() const { return !gameEnded && dragCard < 0; }
    // Whether the game has ended (won, lost or given up); the shared screens read it.
    bool HasEnded() const { return gameEnded; }
    // What a dragged card would land on when it reaches `column`: the empty column, its leaf one rank higher,
    // or None.
    Place CandidateFor(int column) const;
    bool processedOnDown = false;

    // --- board (board.cpp)
    void UpdateBoardState();
    bool CanAutoSolve();
    const CardState& Card(int card) const { return cards.at(card); }
    int CardCount() const { return cards.size(); }
    int ColumnChild(int column) const { return cards.ChildOf(Place::Column(column)); }
    bool IsBonusColumn(int column) const { return column >= config.StackCount; }
    int LeafOfColumn(int column) const;
    int GetCardFromTop(int card) const;
    const std::vector<int>& PileCards(int pile) const { return piles.at(pile); }
    int PileCount() const { return int(piles.size()); }
    bool TryFindCardByRankInColumns(int rank, int& found) const;
    int dragCard = -1;
    const DataLockerConfig& Config() const { return config; }
    const GlobalConfig& Global() const { return global; }
    const GameModeConfig& Mode() const { return GameModeFor(global, config.GameMode); }

    // --- score and end (scoring.cpp)
    int RevealCount() const { return revealCount; }
    int SequenceCount() const { return sequenceCount; }
    bool BonusColumnUsed() const { return bonusColumnUsed; }
    int GetCurrentScore() const { return revealCount * config.ScoreForOpen + sequenceCount * config.ScoreForSequence; }
    void GameOver(bool won, bool aborted);
    // One step of the automatic finish: false once the last run is complete and cleared.
    bool AutoSolveStep();
    // Takes every card off the board for the losing flight.
    void DetachAllForLoss();
    bool gameEnded = false;
    bool GameWon = false;
    bool gameScoreFinalized = false;
    GameScore finalScore;

private:
    friend class GameLogicTestAccess;

    // deal.cpp
    void DealStep(float dt);
    // board.cpp
    bool SetParent(int card, Place value);
    CardInputMode ModeOf(Place place) const;
    void UpdateTableauState(int card, std::vector<int>& run);
    void SetInputAllowed(int card, bool value, bool shouldFlip);
    void TryPlayRevealScoreFlyout(int card);
    void ReverseFlip(int card);
    void StartMove(int card, float seconds);
    void CompleteMove(int card);
    void HandleCardClearSequence(std::vector<int>& run);
    void DelayedTableauStateUpdate(int nextCard);
    void PlayMoveCardHaptics();
    // Turns a card over with the flip animation: card number k of a row of flips starts k intervals of
    // `flipsPerSecond` late.
    void Flip(int card, bool faceDown, int cardNumber = 0, float flipsPerSecond = 0);
    // moves.cpp
    void ProcessDraggedOntoTarget(const Pointer& pointer, int card, Place target);
    void ClickDrawPile(int pile, const Pointer& pointer);
    void ClickBonusColumn();
    void CountDoubleTap(bool release, const Pointer& pointer, float now);
    void SetDragCard(int card);
    void ReturnFromDrag(int card);
    void CreateUndoFromSingleCard(int card, bool firstTimeUsingBonusColumn);
    void ClearUndo() { hasUndo = false; }
    std::string PlaceText(Place place) const;
    // scoring.cpp
    void AddRevealPoints(int card, bool increase);
    void SetRevealCount(int value);
    void SetSequenceCount(int value);

    DataLockerConfig& config;
    const GlobalConfig& global;
    RulesOutput& output;
    RulesClock& clock;

    // The board: every card with what it lies on; the slots are the columns (dealt, then bonus) and the piles.
    Tivra3PrimeCommon::CardChain<Place, CardState> cards;
    std::vector<int> order;
    // Each draw pile's cards, bottom first; the chain holds the card most recently laid on it.
    std::vector<std::vector<int>> piles;
    int revealCount = 0;
    int sequenceCount = 0;
    bool bonusColumnUsed = false;

    bool hasUndo = false;
    UndoInfo lastUndo;
    int selectedCard = -1;
    float lastClickTime = -1000;
    int clickDownCount = 0;
    int clickUpCount = 0;
    float beginPressTime = 0;

    // Column updates waiting for a cleared run's cards to leave: the card above the run, or -1.
    struct DelayedUpdate {
        float wait = 0;
        int column = 0;
        int nextCard = -1;
    };
    std::vector<DelayedUpdate> delayedUpdates;
    bool hintRunning = false;
    float drawPileHintShowStartTime = 0;

    // The deal routine's state.
    bool dealing = false;
    // The deal's steps: the table's sounds, the columns card by card, their top cards turned, the draw piles, their
    // top cards turned, the deal's end, the start sequence complete, done.
    enum class DealPhase { Intro, Columns, TurnTops, Piles, TurnPileTops, Finish, Start, Done };
    DealPhase dealPhase = DealPhase::Intro;
    int dealIndex = 0;
    int dealPile = 0;
    float dealWait = 0;
    bool skipStart = false;
    std::vector<int> flipList;
    float startGameCardAnimationSpacingInSeconds = 0;
    float startGameCardMovementTime = 0;
};

}  // namespace Tivra3PrimeSpider
