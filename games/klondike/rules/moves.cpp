// Legal moves, pointer input and the one-step undo.

#include "engine/core/log.h"
#include "games/common/cards/card_value.h"
#include "games/klondike/rules/game_logic.h"

namespace Tivra3PrimeKlondike {

using Tivra3PrimeCommon::RankOf;
using Tivra3PrimeCommon::SuitOf;

// The gate for pointer input: the handlers for hover, drag and release below return at once when
// it is false.
bool GameLogic::cardInputAllowed() const {
    return startSequenceComplete && !gameEnded && !clock.IsPaused();
}

void GameLogic::ProcessPointerMoving(int hitCard) {
    if (!cardInputAllowed()) {
        return;
    }
    const bool playable = hitCard >= 0 && hitCard < int(cards.size()) && dragCard < 0 && cards[hitCard].inPlay &&
                          cards[hitCard].inputAllowed && !cards[hitCard].faceDown;
    selectedCard = playable ? hitCard : -1;
}

bool GameLogic::IsAllowedToUndo() const {
    return dragCard < 0 && !gameEnded && !output.IsMenuOpen();
}

float GameLogic::GetCardMovementTime() const {
    // Tested first because startSequenceComplete can still be true after the end and would then
    // choose the in-game time.
    if (gameEnded) {
        return endGameCardMovementTime;
    }
    return startSequenceComplete ? global.cardMovementTime : startGameCardMovementTime;
}

// Answers with what the card would lie on: an empty slot for an ace, the pile's top card for the
// rest. A card with another on it cannot go. preferredSlot matters only to an ace, since suit and
// rank decide the place of the others.
Place GameLogic::CanMoveCardToFoundation(int card, Place preferredSlot) const {
    if (card < 0 || cards[card].child >= 0) {
        return Place::None();
    }
    if (RankOf(card) == 0) {
        if (preferredSlot.kind == Place::Kind::Foundation && cards.ChildOf(preferredSlot) < 0) {
            return preferredSlot;
        }
        for (int f = 0; f < 4; ++f) {
            if (FoundationChild(f) < 0) {
                return Place::Foundation(f);
            }
        }
        return Place::None();
    }
    for (int f = 0; f < 4; ++f) {
        const int bottom = FoundationChild(f);
        if (bottom < 0 || SuitOf(bottom) != SuitOf(card)) {
            continue;
        }
        const int top = FoundationTop(f);
        if (RankOf(top) + 1 == RankOf(card)) {
            return Place::Card(top);
        }
    }
    return Place::None();
}

// On success the order matters: the undo record reads the card's parent and deckIndex, so it is
// made before SetParent and RemoveCard run. An empty pointer marks a move that no pointer event
// caused, such as the pre-filled foundations, and is not reported.
bool GameLogic::AttemptToMoveCardToFoundation(int card, bool playFail, const Pointer& pointer, Place preferredSlot) {
    const Place target = CanMoveCardToFoundation(card, preferredSlot);
    if (!target.IsNone()) {
        if (RankOf(card) == 0 && cards[card].parent.kind == Place::Kind::Foundation) {
            // An ace moving between foundations cannot be undone, and an older record would no longer fit.
            hasUndo = false;
            lastUndo = {};
        } else {
            if (pointer) {
                output.ReportInput("MoveCardToFoundation", pointer, "CardToFoundation", CardText(card));
            }
            CreateUndoFromSingleCard(card);
        }
        output.PlaySound("MoveCard");
        SetParent(card, target, false);
        RemoveCard(card);
        RefreshDeck(false, false, -1);
        return true;
    }
    if (playFail && cards[card].child < 0) {
        output.Vibrate(Vibration::Heavy);
        output.CardFailed(card);
        output.PlaySound("FailMove");
    }
    return false;
}

// Moves at most one card per call and returns whether it did, so a caller can repeat it until
// false. Column ends go first, then the deck from topOfDeck down, drawn or not.
bool GameLogic::AttemptToMoveAnyCardToFoundation() {
    for (int column = 0; column < StackCount(); ++column) {
        const int last = LastCardOfColumn(column);
        if (last >= 0 && AttemptToMoveCardToFoundation(last, false, std::nullopt, Place::None())) {
            return true;
        }
    }
    for (int i = topOfDeck; i >= 0; --i) {
        if (i < int(deckCards.size()) &&
            AttemptToMoveCardToFoundation(deckCards[i], false, std::nullopt, Place::None())) {
            return true;
        }
    }
    return false;
}

void GameLogic::Reparent(const Pointer& pointer, int card, Place parent, const std::string& targetText) {
    // The old parent must be recorded before SetParent replaces it. If the move is refused,
    // hasUndo is cleared so that a move that did not happen cannot be undone.
    CreateUndoFromSingleCard(card);
    if (!SetParent(card, parent, false)) {
        hasUndo = false;
        ReturnFromDrag(card);
        return;
    }
    output.ReportInput("ReparentCard", pointer, "Cards", CardText(card) + "," + targetText);
    RemoveCard(card);
    RefreshDeck(false, false, -1);
}

// Narrows the target step by step: no target is a tap or a return, a card is resolved to the end
// of its chain, and only then are column and foundation slots judged.
void GameLogic::ProcessDraggedOntoTarget(const Pointer& pointer, int card, Place target, bool tapLike) {
    if (target.IsNone() || target == Place::Card(card)) {
        if (tapLike && AttemptToMoveCardToFoundation(card, true, pointer, Place::None())) {
            return;
        }
        ReturnFromDrag(card);
        return;
    }
    if (target.IsCard()) {
        const int last = cards.LeafOf(target.index);
        const bool onOwnChain = cards.Carries(card, Place::Card(last));
        // Stops a drop on the card's own chain or own column. The IsNone test is needed because
        // two cards without a root compare equal without sharing a column.
        if (onOwnChain || (cards[last].root == cards[card].root && !cards[card].root.IsNone())) {
            ReturnFromDrag(card);
            return;
        }
        if (cards[last].root.kind == Place::Kind::Foundation) {
            // The slot replaces the card as target and falls through to the foundation branch, so
            // a drop on a card of the pile counts as one on the pile.
            target = cards[last].root;
        } else {
            Reparent(pointer, card, Place::Card(last), CardText(last));
            return;
        }
    }
    if (target.kind == Place::Kind::Tableau) {
        // Only the highest rank in use starts an empty column: rank 12 with 13 cards per suit (12
        // + 1 = 13), rank 11 with 12. TableauMode 1 lets any rank in.
        const bool rankFits = config.TableauMode == 1 || RankOf(card) + 1 == config.CardsPerSuit;
        if (!rankFits || cards.ChildOf(target) >= 0) {
            ReturnFromDrag(card);
            return;
        }
        Reparent(pointer, card, target, "Tableau");
        return;
    }
    if (target.kind == Place::Kind::Foundation) {
        // The target is passed as the preferred slot, so an ace goes to the slot it was dropped on
        // if that is empty. Another rank goes to its own suit's pile even when dropped on a
        // different one.
        if (!AttemptToMoveCardToFoundation(card, false, pointer, target)) {
            ReturnFromDrag(card);
        }
        return;
    }
}

namespace {

bool Pickable(const CardState& c) {
    return c.inPlay && c.inputAllowed && c.moveLeft < 0;
}

}  // namespace

void GameLogic::ProcessOnBeginDrag(int pressCard, int currentCard, float sincePress, const Pointer& pointer) {
    if (!cardInputAllowed()) {
        return;
    }
    // Sends home a card whose earlier drag did not end, for instance because the game was paused
    // at the release.
    DropDraggedCard();
    int pick = pressCard >= 0 && pressCard < 52 && Pickable(cards[pressCard]) ? pressCard : -1;
    if (pick < 0 && sincePress < global.maxDragTimeForSelectCard && currentCard >= 0 && currentCard < 52 &&
        Pickable(cards[currentCard])) {
        pick = currentCard;
    }
    if (pick >= 0) {
        output.ReportInput("Drag_Start", pointer, "", "");
        SetDragCard(pick);
    }
}

void GameLogic::ProcessOnDrag(int currentCard, float sincePress, float sqrDragDistance, const Pointer& pointer) {
    if (!cardInputAllowed()) {
        return;
    }
    output.ReportDrag(pointer);
    // A second chance for a drag that began beside a card; both limits keep a long sweep from
    // picking up cards on its way. The distance is compared squared.
    if (dragCard < 0 && sincePress < global.maxDragTimeForSelectCard &&
        sqrDragDistance < global.maxSqrDragDistanceForSelectCard && currentCard >= 0 && currentCard < 52 &&
        Pickable(cards[currentCard])) {
        output.ReportInput("Drag_Start", pointer, "", "");
        SetDragCard(currentCard);
    }
}

void GameLogic::ProcessOnEndDrag(Place target, bool tapLike, const Pointer& pointer) {
    if (!cardInputAllowed() || dragCard < 0) {
        return;
    }
    output.ReportInput("Drag_End", pointer, "", "");
    const int card = dragCard;
    SetDragCard(-1);
    ProcessDraggedOntoTarget(pointer, card, target, tapLike);
}

void GameLogic::DropDraggedCard() {
    if (dragCard < 0) {
        return;
    }
    const int card = dragCard;
    SetDragCard(-1);
    ReturnFromDrag(card);
}

void GameLogic::ProcessPointerUp(Place hit, const Pointer& pointer, bool pressNearRelease, float now) {
    if (!cardInputAllowed() || dragCard >= 0) {
        return;
    }
    // A card that cannot be picked has no active hit area: the touch goes through to the table.
    if (hit.IsCard() && (hit.index < 0 || hit.index >= 52 || !Pickable(cards[hit.index]))) {
        hit = Place::None();
    }
    if (hit.kind == Place::Kind::Deck) {
        output.ReportInput("OnPointerUp", pointer, "timeSinceLastClick", "0,0");
        ClickDeck(pointer);
        return;
    }
    if (hit.IsCard()) {
        output.ReportInput("OnPointerUp", pointer, "timeSinceLastClick", "0,0");
        AttemptToMoveCardToFoundation(hit.index, true, pointer, Place::None());
        return;
    }
    if (!hit.IsNone()) {
        output.ReportInput("OnPointerUp", pointer, "timeSinceLastClick", "0,0");
        return;
    }
    if (!pointer || pointer->pointerId != 0 || !pressNearRelease) {
        return;
    }
    // With a limit of 0.35 s, a first click sets the count to 1; one 0.2 s later makes it 2,
    // undoes and resets it to 0. A third quick click only reaches 1, so the next undo takes a
    // fourth.
    clickCount += 1;
    if (now - lastClickTime < global.doubleClickToUndoTime) {
        if (clickCount == 2) {
            clickCount = 0;
            Undo(pointer);
        }
    } else {
        clickCount = 1;
    }
    lastClickTime = now;
}

void GameLogic::OnLoseFocus() {
    SkipStartGameSequence();
    DropDraggedCard();
    if (!gameEnded) {
        output.PauseOnFocusLoss();
    }
}

void GameLogic::Undo(const Pointer& pointer) {
    if (IsAllowedToUndo() && hasUndo) {
        UndoInternal(pointer);
    }
}

// Replaces the record, so only the latest move can be undone. The reshuffle score and redeal count
// are saved as they stand before the move.
void GameLogic::CreateUndoFromSingleCard(int card) {
    lastUndo = {};
    lastUndo.lastDealCostPoints = ReshuffleScore;
    lastUndo.lastReshuffleCount = redeals;
    hasUndo = true;
    AppendUndoFromSingleCard(card);
}

void GameLogic::AppendUndoFromSingleCard(int card) {
    if (gameEnded) {
        return;
    }
    const CardState& c = cards[card];
    PreviousCardParenting entry;
    entry.cardModel = card;
    entry.previousCardParent = c.parent;
    entry.deckIndex = c.deckIndex;
    // Remembers whether the card below was open for input, so that undo can close it again.
    entry.parentInputEnabled = c.parent.IsCard() && cards[c.parent.index].inputAllowed;
    lastUndo.previousCardParentings.push_back(entry);
}

void GameLogic::UndoInternal(const Pointer& pointer) {
    output.CountAnalytics("UndoUsed");
    output.ReportInput(pointer ? "undoClicked" : "undoKeypress", pointer, "", "");
    if (lastUndo.isDeckTap) {
        UndoClickDeck();
    } else {
        const auto records = lastUndo.previousCardParentings;
        for (auto it = records.rbegin(); it != records.rend(); ++it) {
            const int card = it->cardModel;
            CompleteMove(card);
            const Place previous = it->previousCardParent;
            // A parent that was closed before the move is turned face down again, except where
            // ShowTableau keeps the columns open.
            if (previous.IsCard() && !it->parentInputEnabled && !config.ShowTableau) {
                Flip(previous.index, true);
            }
            SetParent(card, previous, true);
            if (previous.IsCard()) {
                SetInputAllowed(previous.index, it->parentInputEnabled);
            }
            cards[card].deckIndex = it->deckIndex;
            // A deckIndex of 0 or more means the card came from the deck's list and goes back to
            // that index; a negative one marks a card from the board.
            if (it->deckIndex >= 0) {
                SetInputAllowed(card, false);
                ReturnCard(it->deckIndex, card);
                RefreshDeck(false, true, -1);
            }
        }
        UpdateBoardState();
    }
    hasUndo = false;
    lastUndo = {};
}

void GameLogic::UpdateBoardState() {
    // Before the first card is laid, the columns and deckCards are empty and the win test below
    // would pass.
    if (dealing) {
        return;
    }
    for (int column = 0; column < StackCount(); ++column) {
        for (int card = TableauChild(column); card >= 0; card = cards[card].child) {
            UpdateTableauState(card);
        }
    }
    for (int f = 0; f < 4; ++f) {
        for (int card = FoundationChild(f); card >= 0; card = cards[card].child) {
            UpdateFoundationState(card);
        }
    }
    if (!gameEnded && SimulateAllCardsToFoundation()) {
        GameOver(true, false);
    }
}

// Plays no moves: the game counts as won once no card in the columns or the deck is closed to
// input. One closed card is enough for false.
bool GameLogic::SimulateAllCardsToFoundation() const {
    for (int column = 0; column < StackCount(); ++column) {
        for (int card = TableauChild(column); card >= 0; card = cards[card].child) {
            if (!cards[card].inputAllowed) {
                return false;
            }
        }
    }
    for (int i = topOfDeck; i >= 0; --i) {
        if (i < int(deckCards.size()) && !cards[deckCards[i]].inputAllowed) {
            return false;
        }
    }
    return true;
}

void GameLogic::DetachTableauForWin() {
    for (int column = 0; column < StackCount(); ++column) {
        const int first = TableauChild(column);
        if (first < 0) {
            continue;
        }
        // Gathered first because SetParent changes the links that the loop follows. Of a column
        // with three cards, the second and third are detached and the first stays on its slot.
        std::vector<int> chain;
        for (int card = cards[first].child; card >= 0; card = cards[card].child) {
            chain.push_back(card);
        }
        for (int card : chain) {
            SetParent(card, Place::None(), false);
        }
    }
}

void GameLogic::TakeOffBoard(int card) {
    if (card >= 0 && card < 52 && cards[card].inPlay) {
        SetParent(card, Place::None(), false);
    }
}

}  // namespace Tivra3PrimeKlondike
