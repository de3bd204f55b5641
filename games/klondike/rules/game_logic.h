#pragma once
// The rules of one timed Klondike game: the deal, the moves with their one-step undo, stock and waste with
// redeals, and the score. The board is plain data here; views read it and animate what changes. A move has a
// duration (its tween): the card scores when the move lands, and stopping a move early lands it at once.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "games/common/cards/card_chain.h"
#include "games/klondike/rules/config.h"
#include "games/klondike/rules/game_score.h"
#include "games/klondike/rules/global_config.h"
#include "games/klondike/rules/rules_output.h"
#include "games/klondike/rules/shuffler.h"

namespace Tivra3PrimeKlondike {

enum class CardInputMode { Tableau = 0, Foundation = 1, Cell = 2 };

// What a card lies on, or what a touch hit.
struct Place {
    enum class Kind : uint8_t { None, Tableau, Foundation, Card, Deck };
    Kind kind = Kind::None;
    int index = -1;

    static Place None() { return {}; }
    static Place Tableau(int i) { return {Kind::Tableau, i}; }
    static Place Foundation(int i) { return {Kind::Foundation, i}; }
    static Place Card(int value) { return {Kind::Card, value}; }
    static Place Deck() { return {Kind::Deck, 0}; }
    bool IsNone() const { return kind == Kind::None; }
    bool IsCard() const { return kind == Kind::Card; }
    bool operator==(const Place&) const = default;
};

// Where a stock or waste card is drawn.
struct DeckPlace {
    enum class Kind : uint8_t { None, Stock, WasteFan, WasteStack } kind = Kind::None;
    int slot = 0;  // stock: thickness step; fan: 0 .. 2 from the deepest; stack: list index
};

// A card's links (parent, child, depth, root) are kept by the board's chain.
struct CardState : Tivra3PrimeCommon::ChainLinks<Place> {
    bool inPlay = false;
    CardInputMode mode = CardInputMode::Tableau;
    bool faceDown = true;
    bool inputAllowed = false;
    bool didOpenScore = false;
    bool didFoundationScore = false;
    int deckIndex = -1;
    bool dragged = false;
    bool largeCollider = false;
    bool canMoveToFoundationThisDrag = false;
    // Seconds left of the running move; below 0 none runs. `moveTotal` is its whole length.
    float moveLeft = -1;
    float moveTotal = 0;
    // A move onto a parent scores when it lands; the stock's own shuffling of cards does not.
    bool moveScores = false;
    // The running move is the stock and waste laying their cards out.
    bool deckFlight = false;
    DeckPlace deckPlace;
    // Bumped whenever the card flips with an animation, so a view can tell a flip from a snap; the last flip
    // takes `flipSeconds`.
    int flipCount = 0;
    float flipSeconds = 0;
};

struct PreviousCardParenting {
    int cardModel = -1;
    Place previousCardParent;
    int deckIndex = -1;
    bool parentInputEnabled = false;
};

struct UndoInfo {
    bool isDeckTap = false;
    int lastCombo = 0;
    int previousTopOfDeck = 0;
    int lastDealCostPoints = 0;
    int lastReshuffleCount = 0;
    std::vector<PreviousCardParenting> previousCardParentings;
};

class GameLogic {
public:
    // The deal needs the clock configured first: `output.ConfigureClock` runs inside the constructor.
    GameLogic(DataLockerConfig& config, const GlobalConfig& global, RulesOutput& output, RulesClock& clock,
              uint32_t seed, const DrawSourceFactory& factory, bool fullVfx);

    // Advances the deal and the running moves by one frame of game time.
    void Update(float dt);

    // --- deal
    void SkipStartGameSequence();
    bool DealRunning() const { return dealing; }
    // A press has hurried the deal.
    bool DealHurried() const { return skipStart; }
    bool startSequenceComplete = false;
    const std::vector<int>& DealtTableauOrder() const { return tableauDealOrder; }

    // --- variants
    bool IsAnyCard() const { return config.TableauMode == 1; }
    bool IsQueensOnly() const { return config.CardsPerSuit == 12; }
    bool IsAceInTheHole() const { return config.FoundationAlreadyFull == 1; }
    bool Is1CardDraw() const { return config.CardsPerFlip == 1; }
    bool Is3CardDraw() const {
        return config.CardsPerFlip == 3 && config.TableauMode == 0 && config.CardsPerSuit == 13 &&
               config.FoundationAlreadyFull == 0;
    }

    // --- input (the input handler calls these only for pointer events it accepts as card input)
    bool cardInputAllowed() const;
    void ProcessPointerUp(Place hit, const Pointer& pointer, bool pressNearRelease, float now);
    // `pressCard` is the card hit at the press position, `currentCard` the one under the pointer now.
    void ProcessOnBeginDrag(int pressCard, int currentCard, float sincePress, const Pointer& pointer);
    void ProcessOnDrag(int currentCard, float sincePress, float sqrDragDistance, const Pointer& pointer);
    // `target` is the nearest candidate that the dragged card found; None (or the card itself) is no target.
    // `tapLike`: press and release were close and quick, so the drag may count as a tap.
    void ProcessOnEndDrag(Place target, bool tapLike, const Pointer& pointer);
    void ProcessMultiTouch() { DropDraggedCard(); }
    // The desktop's hover: `hitCard` is the card under the mouse, or -1. A playable card under it is selected
    // (and lights up); anything else clears the selection.
    void ProcessPointerMoving(int hitCard);
    void Undo(const Pointer& pointer);
    void OnLoseFocus();
    void DropDraggedCard();

    bool IsAllowedToUndo() const;
    bool IsUndoAvailable() const { return hasUndo; }
    bool IsAllowedToOpenSettings() const { return !gameEnded && dragCard < 0; }
    // Whether the game has ended (won, lost or given up); the shared screens read it.
    bool HasEnded() const { return gameEnded; }

    // --- rules
    Place CanMoveCardToFoundation(int card, Place preferredSlot) const;
    bool AttemptToMoveCardToFoundation(int card, bool playFail, const Pointer& pointer, Place preferredSlot);
    bool AttemptToMoveAnyCardToFoundation();
    void ProcessDraggedOntoTarget(const Pointer& pointer, int card, Place target, bool tapLike);
    // What the dragged card would drop on when it touches `slot` (a tableau column or a foundation), or None.
    Place CandidateFor(Place slot) const;
    void UpdateBoardState();
    bool SimulateAllCardsToFoundation() const;
    static bool IsAscendingMatching(const GameLogic& game, int topCard, int bottomCard);
    float GetCardMovementTime() const;
    void PlayMoveCardHaptics();

    // --- stock and waste
    void ClickDeck(const Pointer& pointer);
    int Redeals() const { return redeals; }
    int topOfDeck = 0;
    int currentTopOfDeck = 0;
    std::vector<int> deckCards;
    int FreeRedealsLeft() const { return config.FreeReDeals - redeals; }
    // The stock count that the pile shows: -1 once stock and waste are both empty.
    int DeckCountShown() const { return topOfDeck < 0 ? -1 : currentTopOfDeck; }
    // Waste cards stacked under the fanned ones.
    int HiddenWasteCount() const;

    // --- score and end
    int GetCurrentScore() const { return MoveScore + ReshuffleScore; }
    int GetRemainingScoreIfWon() const;
    int GetFoundationCount(bool won) const;
    void GameOver(bool won, bool aborted);
    bool gameEnded = false;
    bool GameWon = false;
    bool gameScoreFinalized = false;
    GameScore finalScore;
    int MoveScore = 0;
    int ReshuffleScore = 0;
    int FoundationCount = 0;
    AchievementStatsForRound GetAchievementStats() const;

    // --- board
    const CardState& Card(int value) const { return cards[value]; }
    int TableauChild(int column) const { return cards.ChildOf(Place::Tableau(column)); }
    int FoundationChild(int foundation) const { return cards.ChildOf(Place::Foundation(foundation)); }
    int StackCount() const { return cards.SlotCount(Place::Kind::Tableau); }
    int LastCardOfColumn(int column) const;
    int FoundationTop(int foundation) const;
    int dragCard = -1;
    int selectedCard = -1;
    const DataLockerConfig& Config() const { return config; }
    // The board is laid out anew for another screen shape: a dragged card goes home and the stock re-stacks.
    void RepositionGameElements(const LayoutConfig& newLayout);
    const LayoutConfig& Layout() const { return *layout; }
    const GlobalConfig& Global() const { return global; }
    std::string CardText(int card) const;
    std::string PlaceText(Place place) const;

    // Moves every remaining card on its own for the win sequence: cards come off the card they lie on.
    void DetachTableauForWin();
    void SetParentForWin(int card, Place parent) { SetParent(card, parent, false); }
    // Takes a card off the board for the exit animations.
    void TakeOffBoard(int card);
    float endGameCardMovementTime = 0;
    float endGameCardAnimationSpacingInSeconds = 0;

    // The start record's seed that this deal was shuffled from.
    uint32_t Seed = 0;

private:
    friend class GameLogicTestAccess;

    // deal.cpp
    void DealStep(float dt);
    void FinishDeal();
    // card chain (card_chain.cpp)
    bool SetParent(int card, Place value, bool wasUndo);
    CardInputMode ModeOf(Place place) const;
    void RefreshModes(int card);
    void SetInputAllowed(int card, bool value);
    void UpdateTableauState(int card);
    void UpdateFoundationState(int card);
    void UpdateDeckState(int card, bool top);
    // `deckFlight`: the stock and waste laying their cards out, which land without a sound of their own.
    void StartMove(int card, float seconds, bool parentMove, bool deckFlight = false);
    void CompleteMove(int card);
    void OnLand(int card);
    void ReturnFromDrag(int card);
    void SetDragCard(int card);
    // moves.cpp
    void CreateUndoFromSingleCard(int card);
    void AppendUndoFromSingleCard(int card);
    void UndoInternal(const Pointer& pointer);
    void Reparent(const Pointer& pointer, int card, Place parent, const std::string& targetText);
    // scoring.cpp
    void AddPointsAndDoScoreFlyout(int score, const FlyoutAnchor& at);
    void SetMoveScore(int value);
    void Finalize();
    // stock.cpp
    void AddReshuffleScore();
    void SetRedeals(int value);
    void RefreshDeck(bool fromDeckClick, bool fromUndoDeckClick, int lastCurrentTopOfDeck);
    void RemoveCard(int card);
    void ReturnCard(int deckIndex, int card);
    void CreateDeckUndo();
    void UndoClickDeck();
    // Turns a card over at `rotationSpeed` degrees a second (below 0: the stock-to-waste speed).
    void Flip(int card, bool faceDown, float rotationSpeed = -1);

    DataLockerConfig& config;
    const GlobalConfig& global;
    RulesOutput& output;
    RulesClock& clock;
    const LayoutConfig* layout;

    // The board: every card with what it lies on; the slots are the tableau columns and the four foundations.
    Tivra3PrimeCommon::CardChain<Place, CardState> cards;
    std::vector<int> tempCards;
    std::vector<int> tableauDealOrder;
    int newTopOfDeck = 0;

    bool hasUndo = false;
    UndoInfo lastUndo;
    int redeals = 0;
    float lastClickTime = -1000;
    int clickCount = 0;

    // The deal routine's state.
    bool dealing = false;
    // The deal's steps: the table's sounds, the columns row by row, the stock card by card, the deal's end, the
    // start sequence complete, done.
    enum class DealPhase { Intro, Columns, Stock, Finish, Start, Done };
    DealPhase dealPhase = DealPhase::Intro;
    int dealRow = 0;
    int dealColumn = 0;
    int dealStock = 0;
    float dealWait = 0;
    bool skipStart = false;
    float startGameCardAnimationSpacingInSeconds = 0;
    float startGameCardMovementTime = 0;
};

}  // namespace Tivra3PrimeKlondike
