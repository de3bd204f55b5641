// Presses, drags and drops, the draw piles, the bonus column, the double tap and the one-step undo.

#include "games/common/cards/card_value.h"
#include "games/spider/rules/game_logic.h"

namespace Tivra3PrimeSpider {

using Tivra3PrimeCommon::RankOf;

// Turns presses, drags and taps into changes of the parent and child links between cards. A drag
// picks up a card with everything below it and leaves the links alone until the drop, where the
// target is checked, an undo record is taken, the card is relinked and the board state is updated.
// Draw piles and the bonus column act on the press itself, and processedOnDown then keeps the drag
// and release of that press from acting again. A press, release or drag start during the deal just
// skips the deal.
bool GameLogic::cardInputAllowed() const {
    return startSequenceComplete && !gameEnded && !clock.IsPaused();
}

// Asks for a closed menu rather than a running clock, unlike the check for card input. A drag in
// progress blocks undo, so the links cannot change under the held cards.
bool GameLogic::IsAllowedToUndo() const {
    return !gameEnded && hasUndo && dragCard < 0 && !output.IsMenuOpen();
}

std::string GameLogic::PlaceText(Place place) const {
    return place.IsCard() ? CardText(cards[place.index].value) : "Tableau";
}

// Gives the place where the held card may land in a column: an empty column takes any card,
// otherwise the leaf must rank exactly one higher. A held card of rank 5 fits a leaf of rank 6,
// and suits are not compared.
Place GameLogic::CandidateFor(int column) const {
    if (dragCard < 0 || column < 0 || column >= GetTableauCount()) {
        return Place::None();
    }
    const int leaf = LeafOfColumn(column);
    if (leaf < 0) {
        return Place::Column(column);
    }
    // The leaf belongs to the held stack itself, so this is the column the drag came from.
    if (cards[leaf].dragged) {
        return Place::None();
    }
    return RankOf(cards[leaf].value) == RankOf(cards[dragCard].value) + 1 ? Place::Card(leaf) : Place::None();
}

void GameLogic::ProcessPointerDown(Place hit, const Pointer& pointer, float now) {
    beginPressTime = now;
    if (dealing) {
        SkipStartGameSequence();
        return;
    }
    if (gameEnded || !startSequenceComplete) {
        return;
    }
    // Done before the pause check, so a press closes this tip even while the clock is paused.
    if (output.IsTipOpen(Tip::BonusColumn)) {
        output.CloseTip(Tip::BonusColumn);
    }
    if (clock.IsPaused()) {
        return;
    }
    if (hit.IsNone()) {
        CountDoubleTap(false, pointer, now);
        return;
    }
    output.ReportInput("OnPointerDown", pointer, "timeSinceLastClick", "0,0");
    if (hit.kind == Place::Kind::Pile) {
        ClickDrawPile(hit.index, pointer);
        processedOnDown = true;
    } else if (hit.kind == Place::Kind::Column && IsBonusColumn(hit.index)) {
        ClickBonusColumn();
        processedOnDown = true;
    }
}

// With a card held, the release is left to ProcessOnEndDrag, which still needs dragCard.
void GameLogic::ProcessPointerUp(Place hit, const Pointer& pointer, float now) {
    if (dragCard >= 0) {
        return;
    }
    if (dealing) {
        SkipStartGameSequence();
        return;
    }
    if (gameEnded || !startSequenceComplete) {
        return;
    }
    // The press has already acted. Its release uses up the flag, so the next press starts fresh
    // and this one does not count as a tap.
    if (processedOnDown) {
        processedOnDown = false;
        return;
    }
    if (clock.IsPaused()) {
        return;
    }
    if (hit.IsNone()) {
        CountDoubleTap(true, pointer, now);
        return;
    }
    output.ReportInput("OnPointerUp", pointer, "timeSinceLastClick", "0,0");
}

void GameLogic::ProcessPointerMoving(int hitCard) {
    if (!cardInputAllowed()) {
        return;
    }
    const bool liftable = hitCard >= 0 && hitCard < cards.size() && dragCard < 0 && cards[hitCard].inputAllowed &&
                          !cards[hitCard].faceDown && !cards[hitCard].killed &&
                          cards[hitCard].mode == CardInputMode::Tableau;
    selectedCard = liftable ? hitCard : -1;
}

// Counts presses and releases on empty space and undoes on the second release if it comes within
// doubleClickToUndoTime of the first. With 0.35, releases at 1.0 and 1.2 undo, while releases at
// 1.0 and 1.5 leave both counts at 1, so the later tap can begin a new pair. Pointers with a
// nonzero id are ignored.
void GameLogic::CountDoubleTap(bool release, const Pointer& pointer, float now) {
    if (pointer && pointer->pointerId != 0) {
        return;
    }
    if (!release) {
        clickDownCount += 1;
        return;
    }
    clickUpCount += 1;
    if (now - lastClickTime >= global.doubleClickToUndoTime) {
        clickDownCount = 1;
        clickUpCount = 1;
    } else if (clickDownCount == 2 && clickUpCount == 2) {
        // Zero rather than 1, so a third quick tap does not pair with the second; another undo
        // takes two more taps.
        clickDownCount = 0;
        clickUpCount = 0;
        Undo(pointer);
    }
    lastClickTime = now;
}

// Moves the dragged flag from the old stack to the new one by walking the child links. Passing -1
// just releases the stack: the caller must then relink it or send it back.
void GameLogic::SetDragCard(int card) {
    if (dragCard == card) {
        return;
    }
    if (dragCard >= 0) {
        for (int c = dragCard; c >= 0; c = cards[c].child) {
            cards[c].dragged = false;
        }
    }
    dragCard = card;
    if (card >= 0) {
        output.PlaySound("MoveCard");
        for (int c = card; c >= 0; c = cards[c].child) {
            cards[c].dragged = true;
            cards[c].moveLeft = -1;
        }
    }
}

void GameLogic::ProcessOnBeginDrag(int pressCard, int currentCard, float sincePress, const Pointer& pointer) {
    if (dealing) {
        SkipStartGameSequence();
        return;
    }
    if (gameEnded) {
        return;
    }
    // A card still held from an earlier drag goes back first, even when the checks below refuse
    // the new drag.
    DropDraggedCard();
    if (!cardInputAllowed() || processedOnDown) {
        return;
    }
    int card = pressCard;
    // The press missed every card, so the card now under the pointer is taken if the drag began
    // soon enough.
    if (card < 0 && sincePress < global.maxDragTimeForSelectCard) {
        card = currentCard;
    }
    if (card >= 0 && cards[card].inputAllowed && !cards[card].faceDown && !cards[card].killed &&
        cards[card].mode == CardInputMode::Tableau) {
        output.ReportDragStart(pointer);
        SetDragCard(card);
    }
}

void GameLogic::ProcessOnDrag(int currentCard, float sincePress, float sqrDragDistance, const Pointer& pointer) {
    if (!cardInputAllowed() || processedOnDown) {
        return;
    }
    output.ReportDrag(pointer);
    // A second chance to pick up a card when the drag began beside one. The distance is compared
    // squared, so a limit of 4 means 2 units of travel.
    if (dragCard < 0 && currentCard >= 0 && sincePress < global.maxDragTimeForSelectCard &&
        sqrDragDistance < global.maxSqrDragDistanceForSelectCard) {
        const CardState& c = cards[currentCard];
        if (c.inputAllowed && !c.faceDown && !c.killed && c.mode == CardInputMode::Tableau) {
            output.ReportDragStart(pointer);
            SetDragCard(currentCard);
        }
    }
}

void GameLogic::ProcessOnEndDrag(Place target, const Pointer& pointer) {
    if (!cardInputAllowed() || processedOnDown || dragCard < 0) {
        return;
    }
    // Kept in a local because SetDragCard(-1) resets dragCard.
    const int card = dragCard;
    output.ReportInput("Drag_End", pointer, "", "");
    SetDragCard(-1);
    ProcessDraggedOntoTarget(pointer, card, target);
}

void GameLogic::DropDraggedCard() {
    if (dragCard < 0) {
        return;
    }
    const int card = dragCard;
    SetDragCard(-1);
    ReturnFromDrag(card);
}

// The card still has its old parent, so a refused drop needs a move and no relinking.
void GameLogic::ReturnFromDrag(int card) {
    StartMove(card, GetCardMovementTime());
    output.PlaySound("WrongPlacement");
    output.CardRejected(card);
}

// Checks the target again instead of relying on CandidateFor: a card must be a live leaf in a
// column and rank one higher, and a column must be empty.
void GameLogic::ProcessDraggedOntoTarget(const Pointer& pointer, int card, Place target) {
    if (target.IsCard()) {
        const int leaf = target.index;
        const CardState& t = cards[leaf];
        if (t.child >= 0 || t.root.kind != Place::Kind::Column || t.killed ||
            RankOf(t.value) != RankOf(cards[card].value) + 1) {
            ReturnFromDrag(card);
            return;
        }
        // Shifts the hint's start time back, so each successful drop onto a card adds to the time
        // counted as waited.
        drawPileHintShowStartTime -= global.hintTimeDecreaseOnCardDrag;
        // Must come before SetParent, as the record reads the card's present parent.
        CreateUndoFromSingleCard(card, false);
        SetParent(card, target);
        output.ReportInput("ReparentCard", pointer, "Cards", CardText(cards[card].value) + "," + PlaceText(target));
        UpdateBoardState();
        return;
    }
    if (target.kind != Place::Kind::Column || ColumnChild(target.index) >= 0) {
        ReturnFromDrag(card);
        return;
    }
    // The first use of the bonus column is marked in the undo record, so taking the move back also
    // restores the unused state that the final score rewards.
    if (IsBonusColumn(target.index) && !bonusColumnUsed) {
        output.PlaySound("BonusColumnUse");
        CreateUndoFromSingleCard(card, true);
        bonusColumnUsed = true;
        output.SetFeatureLearned(Tip::BonusColumn);
        if (output.IsTipOpen(Tip::BonusColumn)) {
            output.CloseTip(Tip::BonusColumn);
        }
    } else {
        CreateUndoFromSingleCard(card, false);
    }
    SetParent(card, target);
    output.ReportInput("ReparentCard", pointer, "Cards", CardText(cards[card].value) + "," + PlaceText(target));
    UpdateBoardState();
}

void GameLogic::ClickDrawPile(int pile, const Pointer& pointer) {
    output.ReportInput("TappedDrawPile", pointer, "", "");
    if (pile < 0 || pile >= int(piles.size()) || piles[pile].empty()) {
        return;
    }
    output.PlaySound("DrawPileClick");
    // Deals from the back of the pile, one card to each column from column 0 on. A card goes onto
    // the column's leaf, or onto the column itself when it is empty.
    for (int k = 0; !piles[pile].empty(); ++k) {
        const int card = piles[pile].back();
        piles[pile].pop_back();
        cards[card].isBeingDealt = true;
        // A pile holds one card a dealt column; a pile short of cards leaves the last columns without one.
        if (k < config.StackCount) {
            const int leaf = LeafOfColumn(k);
            SetParent(card, leaf >= 0 ? Place::Card(leaf) : Place::Column(k));
        }
    }
    output.SetFeatureLearned(Tip::DrawPile);
    if (hintRunning) {
        hintRunning = false;
    }
    if (output.IsTipOpen(Tip::DrawPile)) {
        output.CloseTip(Tip::DrawPile);
    }
    // A deal cannot be taken back, and the saved parent of an earlier move may now have a dealt
    // card on it.
    ClearUndo();
    UpdateBoardState();
}

void GameLogic::ClickBonusColumn() {
    if (!output.FeatureLearned(Tip::BonusColumn)) {
        output.SetFeatureLearned(Tip::BonusColumn);
        output.OpenTip(Tip::BonusColumn);
    }
}

void GameLogic::CreateUndoFromSingleCard(int card, bool firstTimeUsingBonusColumn) {
    UndoInfo undo;
    undo.LastMovedCard = card;
    undo.PreviousCardParent = cards[card].parent;
    const Place parent = cards[card].parent;
    // A face-down parent is about to be uncovered by this move, so it is noted here for Undo to
    // turn back. Once the card has left, the link to it is gone.
    undo.RevealedCard = parent.IsCard() && cards[parent.index].faceDown ? parent.index : -1;
    undo.UndoBonusColumnUse = firstTimeUsingBonusColumn;
    lastUndo = undo;
    hasUndo = true;
}

void GameLogic::Undo(const Pointer& pointer) {
    if (!IsAllowedToUndo()) {
        return;
    }
    output.CloseTip(Tip::DrawPile);
    output.CloseTip(Tip::BonusColumn);
    output.CountAnalytics("UndoUsed");
    output.ReportInput(pointer ? "undoClicked" : "undoKeypress", pointer, "", "");
    const UndoInfo undo = lastUndo;
    if (undo.UndoBonusColumnUse) {
        bonusColumnUsed = false;
    }
    SetParent(undo.LastMovedCard, undo.PreviousCardParent);
    if (undo.RevealedCard >= 0) {
        ReverseFlip(undo.RevealedCard);
    }
    UpdateBoardState();
    // Cleared last, so that one move back is the limit whatever the board update did.
    ClearUndo();
}

// The deal is finished and a held card sent back before the pause, so play does not resume in the
// middle of a drag.
void GameLogic::OnLoseFocus() {
    SkipStartGameSequence();
    DropDraggedCard();
    if (!gameEnded) {
        output.PauseOnFocusLoss();
    }
}

}  // namespace Tivra3PrimeSpider
