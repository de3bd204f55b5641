// Touches turned into moves: taps, drags and drops, the foundations and their shortcut, opening a locked cell,
// the board check after every move, and the one-step undo.

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/freecell/rules/game_logic.h"

namespace Tivra3PrimeSolitaireFreecell {

// --- pointer input

void GameLogic::ProcessPointerDown(Place hit, const Pointer& pointer, float now) {
    beginPressTime = now;
    if (dealing) {
        SkipStartGameSequence();
        return;
    }
    if (MoveRunning()) {
        return;
    }
    if (GameEnded) {
        SkipEndSequence();
        return;
    }
    if (GameStarted && !hit.IsNone()) {
        output.ReportInput("OnPointerDown", pointer, "timeSinceLastClick", "0,0");
    }
}

void GameLogic::ProcessPointerUp(Place hit, const Pointer& pointer, Vec3 worldPoint) {
    if (dragged >= 0) {
        return;
    }
    if (dealing) {
        SkipStartGameSequence();
        return;
    }
    if (MoveRunning()) {
        return;
    }
    if (GameEnded) {
        SkipEndSequence();
        return;
    }
    if (!GameStarted || hit.IsNone()) {
        return;
    }
    output.ReportInput("OnPointerUp", pointer, "timeSinceLastClick", "0,0");
    if (hit.IsCard()) {
        bool undoCreated = false;
        AttemptToMoveCardToFoundation(hit.index, undoCreated, true, pointer);
    } else if (hit.kind == Place::Kind::Cell) {
        const CellState& cell = cells.at(hit.index);
        if (!cell.startedLocked) {
            tivra::Log::Error("expecting a cell that starts locked");
        }
        if (cell.unlocked) {
            tivra::Log::Error("expecting a locked cell");
        }
        CreateUndoFromCell(hit.index);
        UnlockCell(hit.index, pointer);
    }
}

void GameLogic::ProcessOnBeginDrag(int pressCard, int currentCard, float now, const Pointer& pointer) {
    if (dealing) {
        SkipStartGameSequence();
        return;
    }
    if (MoveRunning()) {
        return;
    }
    if (GameEnded) {
        SkipEndSequence();
        return;
    }
    if (dragged >= 0) {
        const int card = dragged;
        SetDragCard(-1);
        MoveBack(card);
    }
    int card = pressCard;
    if (card < 0) {
        if (now - beginPressTime >= global.maxDragTimeForSelectCard) {
            return;
        }
        card = currentCard;
    }
    if (card < 0 || !cards.at(card).inputAllowed || cards[card].moveLeft >= 0) {
        return;
    }
    output.ReportDragStart(pointer);
    SetDragCard(card);
}

void GameLogic::ProcessOnDrag(int currentCard, float now, float sqrDistanceFromPress, const Pointer& pointer) {
    output.ReportDrag(pointer);
    if (MoveRunning() || GameEnded || !GameStarted) {
        return;
    }
    if (dragged < 0 && now - beginPressTime < global.maxDragTimeForSelectCard &&
        sqrDistanceFromPress < global.maxSqrDragDistanceForSelectCard && currentCard >= 0 &&
        cards.at(currentCard).inputAllowed && cards[currentCard].moveLeft < 0) {
        output.ReportDragStart(pointer);
        SetDragCard(currentCard);
    }
}

void GameLogic::ProcessOnEndDrag(Place target, bool tapLike, const Pointer& pointer, Vec3 worldPoint) {
    if (MoveRunning() || dragged < 0) {
        return;
    }
    output.ReportInput("Drag_End", pointer, "", "");
    const int card = dragged;
    SetDragCard(-1);
    ProcessDraggedOntoTarget(pointer, card, target, tapLike, worldPoint);
}

bool GameLogic::DropDragCard() {
    if (dragged < 0) {
        return false;
    }
    const int card = dragged;
    SetDragCard(-1);
    MoveBack(card);
    return true;
}

void GameLogic::ProcessDraggedOntoTarget(const Pointer& pointer, int card, Place target, bool tapLike,
                                         Vec3 worldPoint) {
    const bool single = cards[card].child < 0;
    switch (target.kind) {
        case Place::Kind::None:
            if (tapLike) {
                bool undoCreated = false;
                if (AttemptToMoveCardToFoundation(card, undoCreated, true, pointer)) {
                    return;
                }
            }
            break;
        case Place::Kind::Card: {
            const int last = GetCardFromTop(target.index, 1);
            if (single) {
                CreateUndoFromSingleCard(card);
                SetParent(card, Place::Card(last));
                output.ReportInput("ReparentCard", pointer, "Cards", CardText(card) + "," + CardText(last));
                return;
            }
            std::vector<StackToMove> plan;
            if (cards[last].mode == CardInputMode::TableStacks && CanMoveMultipleCards(card, Place::Card(last), plan)) {
                MoveMultipleCards(card, plan);
                output.ReportInput("ReparentCardStack", pointer, "Cards", CardText(card) + "," + CardText(last));
                return;
            }
            break;
        }
        case Place::Kind::Cell: {
            if (!single) {
                break;
            }
            int cell = target.index;
            if (cells.at(cell).IsLocked()) {
                const int nearest = FindNearestUnlockedCell(worldPoint);
                if (nearest >= 0) {
                    cell = nearest;
                }
            }
            CreateUndoFromSingleCard(card);
            SetParent(card, Place::Cell(cell));
            if (cells[cell].IsLocked()) {
                UnlockCell(cell, pointer);
                if (lastUndo) {
                    lastUndo->undoCell = cell;
                }
            }
            return;
        }
        case Place::Kind::Foundation:
            if (single && RankOf(card) == 0 && FoundationChild(target.index) < 0) {
                CreateUndoFromSingleCard(card);
                SetParent(card, target);
                output.ReportInput("TapCardToFoundation", pointer, "CardToFoundation", CardText(card));
                return;
            }
            break;
        case Place::Kind::Column: {
            if (ColumnChild(target.index) >= 0) {
                break;
            }
            if (single) {
                CreateUndoFromSingleCard(card);
                SetParent(card, target);
                output.ReportInput("ReparentCard", pointer, "Cards", CardText(card) + ",TableStack");
                return;
            }
            std::vector<StackToMove> plan;
            if (CanMoveMultipleCards(card, target, plan)) {
                output.ReportInput("ReparentCardStack", pointer, "Cards", CardText(card) + ",TableStack");
                MoveMultipleCards(card, plan);
                return;
            }
            break;
        }
    }
    MoveBack(card);
}

// --- foundations

Place GameLogic::CanMoveCardToFoundation(int card) const {
    if (cards.at(card).child >= 0) {
        return Place::None();
    }
    if (RankOf(card) == 0) {
        for (int f = 0; f < 4; ++f) {
            if (FoundationChild(f) < 0) {
                return Place::Foundation(f);
            }
        }
        return Place::None();
    }
    for (int f = 0; f < 4; ++f) {
        const int first = FoundationChild(f);
        if (first >= 0 && SuitOf(first) == SuitOf(card)) {
            const int last = LastCardOfChain(first);
            if (RankOf(last) == RankOf(card) - 1) {
                return Place::Card(last);
            }
        }
    }
    return Place::None();
}

bool GameLogic::IsNextCardInFoundationSequence(int card) const {
    if (RankOf(card) == 0) {
        return cards[card].mode != CardInputMode::Foundation;
    }
    for (int f = 0; f < 4; ++f) {
        const int first = FoundationChild(f);
        if (first >= 0 && SuitOf(first) == SuitOf(card) && RankOf(LastCardOfChain(first)) == RankOf(card) - 1) {
            return true;
        }
    }
    return false;
}

bool GameLogic::AttemptToMoveCardToFoundation(int card, bool& undoCreated, bool playFail, const Pointer& pointer) {
    const Place target = CanMoveCardToFoundation(card);
    if (target.IsNone()) {
        if (playFail) {
            output.Vibrate(Vibration::Failure);
            output.CardFailed(card);
            output.PlaySound("FailMove");
        }
        return false;
    }
    if (undoCreated) {
        AppendUndoFromSingleCard(card);
    } else {
        if (pointer) {
            output.ReportInput("TapCardToFoundation", pointer, "CardToFoundation", CardText(card));
        }
        CreateUndoFromSingleCard(card);
        undoCreated = true;
    }
    output.PlaySound("MoveCard");
    SetParent(card, target);
    return true;
}

bool GameLogic::AttemptToMoveAnyCardToFoundation(bool& undoCreated) {
    for (int c = 0; c < 8; ++c) {
        const int last = LastCardOfColumn(c);
        if (last >= 0 && AttemptToMoveCardToFoundation(last, undoCreated, false, std::nullopt)) {
            return true;
        }
    }
    for (int ci = 0; ci < CellCount(); ++ci) {
        const int cellCard = CellChild(ci);
        if (cellCard >= 0 && AttemptToMoveCardToFoundation(cellCard, undoCreated, false, std::nullopt)) {
            return true;
        }
    }
    return false;
}

void GameLogic::FoundationShortcut(const Pointer& pointer) {
    if (GameEnded || !GameStarted || !shortcutInteractable || output.IsMenuOpen()) {
        return;
    }
    output.ReportInput(pointer ? "foundationClicked" : "foundationKeypress", pointer, "", "");
    FoundationShortcutInternal(global.cardMovementTime * 0.5f);
}

void GameLogic::FoundationShortcutInternal(float timeToWait) {
    if (MoveRunning()) {
        return;
    }
    shortcutInteractable = false;
    output.PlaySound("FoundationButtonPressedSound");
    auto undoCreated = std::make_shared<bool>(false);
    auto sent = std::make_shared<int>(0);
    moves.steps.push_back([this]() -> StepResult {
        if (DropDragCard()) {
            return {GetCardMovementTime()};
        }
        return {0};
    });
    moves.steps.push_back([this, undoCreated, sent, timeToWait]() -> StepResult {
        if (AttemptToMoveAnyCardToFoundation(*undoCreated)) {
            ++*sent;
            return {std::max(timeToWait, 1e-6f), true};
        }
        return {};
    });
    // The routine is over when its last step runs, so the board check sees the board free.
    moves.steps.push_back([this, sent]() -> StepResult {
        // A shortcut that carries three or more cards home earns a word: a whole suit is the most.
        if (*sent >= 3 && !GameEnded) {
            output.Praise(std::min(1.0f, float(*sent) / float(CardsPerSuit())));
        }
        UpdateBoardState();
        return {};
    });
}

bool GameLogic::SimulateAllCardsToFoundation() {
    const int deck = DeckSize();
    std::vector<bool> home(size_t(deck), false);
    int homeCount = 0;
    for (int f = 0; f < 4; ++f) {
        for (int c = FoundationChild(f); c >= 0; c = cards[c].child) {
            home[c] = true;
            ++homeCount;
        }
    }
    const int before = homeCount;
    std::vector<std::vector<int>> stacks;
    for (int col = 0; col < 8; ++col) {
        std::vector<int> stack;
        for (int c = ColumnChild(col); c >= 0; c = cards[c].child) {
            stack.push_back(c);
        }
        if (!stack.empty()) {
            stacks.push_back(std::move(stack));
        }
    }
    std::vector<int> cellCards;
    for (int ci = 0; ci < CellCount(); ++ci) {
        const int cellCard = CellChild(ci);
        if (cellCard >= 0) {
            cellCards.push_back(cellCard);
        }
    }
    auto goesHome = [&](int v) { return RankOf(v) == 0 || home[v - 1]; };
    bool moved = true;
    while (moved) {
        moved = false;
        for (auto& stack : stacks) {
            while (!stack.empty() && goesHome(stack.back())) {
                home[stack.back()] = true;
                ++homeCount;
                stack.pop_back();
                moved = true;
            }
        }
        for (size_t i = cellCards.size(); i-- > 0;) {
            if (goesHome(cellCards[i])) {
                home[cellCards[i]] = true;
                ++homeCount;
                cellCards.erase(cellCards.begin() + long(i));
                moved = true;
            }
        }
    }
    const bool movable = homeCount > before;
    const bool solved = homeCount == deck;
    if (movable != shortcutInteractable) {
        shortcutInteractable = movable;
        if (movable && !solved) {
            output.PlaySound("FoundationButtonActiveSound");
            output.Vibrate(Vibration::Heavy);
        }
    }
    return solved;
}

// --- cells

void GameLogic::UnlockCell(int cell, const Pointer& pointer) {
    output.PlaySound("CellUnlock");
    output.LightMessage("-20% points", 1, true);
    output.CountAnalytics("CellUnlocked");
    output.CleanupToolTips();
    output.ReportInput("UnlockCell", pointer, "", "");
    CellMultiplier -= 1;
    cells.at(cell).unlocked = true;
    hasUnlockedACell = true;
    UpdateBoardState();
}

int GameLogic::FindNearestUnlockedCell(Vec3 point) const {
    int best = -1;
    float bestDistance = 0;
    for (int i = 0; i < int(cells.size()); ++i) {
        if (CellChild(i) >= 0 || cells[i].IsLocked()) {
            continue;
        }
        const Vec3 d = SlotPosition(Place::Cell(i)) - point;
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// --- timing

float GameLogic::GetCardMovementTime() {
    if (!GameStarted) {
        return startGameCardMovementTime;
    }
    if (numberOfCardsBeingMoved < 1) {
        tivra::Log::Error(tivra::Format("number of cards should be 1 or greater {0}", numberOfCardsBeingMoved));
        numberOfCardsBeingMoved = 1;
    }
    const int m = global.cardMovementMaxFastCount;
    // With a fast count of 1 or less every move is a fast one.
    const float t =
        m <= 1 ? 1.0f : std::min(1.0f, std::sqrt(float(std::min(numberOfCardsBeingMoved, m) - 1) / float(m - 1)));
    return global.cardMovementTime + (global.cardMovementTimeFast - global.cardMovementTime) * t;
}

void GameLogic::PlayMoveCardHaptics() {
    if (!dealing && !GameEnded) {
        output.Vibrate(Vibration::Light);
    }
}

// --- the board check

void GameLogic::UpdateBoardState() {
    if (dealing) {
        return;
    }
    pendingTip = Tip::None;
    for (int col = 0; col < 8; ++col) {
        if (ColumnChild(col) >= 0) {
            UpdateTableStackState(ColumnChild(col));
        }
    }
    for (int f = 0; f < 4; ++f) {
        for (int c = FoundationChild(f); c >= 0; c = cards[c].child) {
            SetInputAllowed(c, cards[c].child < 0);
        }
    }
    for (int ci = 0; ci < CellCount(); ++ci) {
        const int cellCard = CellChild(ci);
        if (cellCard >= 0) {
            SetInputAllowed(cellCard, true);
        }
    }
    for (int v = 0; v < DeckSize(); ++v) {
        cards[v].foundationHint = cards[v].inPlay && IsNextCardInFoundationSequence(v);
    }
    // Once the game is over nothing more is offered: no end, no hints, no prompts.
    if (MoveRunning() || GameEnded) {
        return;
    }
    if (SimulateAllCardsToFoundation()) {
        GameOver(true, false);
        return;
    }
    if (!CheckForOutOfMoves()) {
        return;
    }
    int locked = -1;
    for (int i = 0; i < int(cells.size()); ++i) {
        if (cells[i].IsLocked()) {
            locked = i;
            break;
        }
    }
    if (locked >= 0) {
        if (!hasUnlockedACell) {
            pendingTip = Tip::Cell;
            tipCell = locked;
            tipWait = global.hintTime * 0.5f;
        }
        output.PlaySound("OutOfMovesSound");
        output.LightMessage("Out of moves,\nconsider opening\na locked cell", 1, false);
    } else {
        if (!spawnedQuitHint && !output.HasQuitBefore()) {
            pendingTip = Tip::Quit;
            tipWait = 5;
        }
        output.PlaySound("OutOfMovesSoundFinal");
        output.LightMessage("Out of moves", 1, false);
    }
}

// --- undo

void GameLogic::SetLastUndo(std::optional<UndoInfo> record) {
    lastUndo = std::move(record);
    if (lastUndo && GameStarted) {
        clock.SkipPreGame();
    }
}

void GameLogic::CreateUndoFromSingleCard(int card) {
    SetLastUndo(UndoInfo{});
    AppendUndoFromSingleCard(card);
}

void GameLogic::AppendUndoFromSingleCard(int card) {
    if (GameEnded || !lastUndo) {
        return;
    }
    lastUndo->previousCardParentings.push_back({card, cards.at(card).parent});
}

void GameLogic::CreateUndoFromCell(int cell) {
    UndoInfo record;
    record.undoCell = cell;
    SetLastUndo(record);
}

void GameLogic::Undo(const Pointer& pointer) {
    if (!lastUndo || dragged >= 0 || GameEnded || !GameStarted || output.IsMenuOpen()) {
        return;
    }
    output.CleanupToolTips();
    if (!MoveRunning()) {
        UndoInternal(pointer);
    } else {
        pendingUndo = true;
        pendingUndoPointer = pointer;
    }
}

void GameLogic::UndoInternal(const Pointer& pointer) {
    if (!lastUndo || GameEnded) {
        return;
    }
    output.ReportInput(pointer ? "undoClicked" : "undoKeypress", pointer, "", "");
    const UndoInfo record = *lastUndo;
    const int before = moveScore;
    undoing = true;
    if (record.undoCell >= 0) {
        CellMultiplier += 1;
        cells.at(record.undoCell).unlocked = false;
        output.PlaySound("UndoCellUnlock");
        UpdateBoardState();
    }
    for (size_t i = record.previousCardParentings.size(); i-- > 0;) {
        const PreviousCardParenting& entry = record.previousCardParentings[i];
        if (entry.cardValue < 0 || entry.cardValue >= DeckSize()) {
            tivra::Log::Error(tivra::Format("failed to get card {0}", entry.cardValue));
            continue;
        }
        SetParent(entry.cardValue, entry.previousCardParent);
    }
    undoing = false;
    if (moveScore != before) {
        output.UndoToScore(moveScore, moveScore - before);
    }
    lastUndo.reset();
}

void GameLogic::SkipEndSequence() {
    if (clock.TimeAfterStopped() > 0.5f) {
        endOfGameCardAnimationSpacingInSeconds = 0;
        SkippedEndSequence = true;
    }
}

}  // namespace Tivra3PrimeSolitaireFreecell
