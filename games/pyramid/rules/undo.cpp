// The single undo step: made just before each stock tap, match, king removal or move into the hold cell, and
// taken back with the stones, the stock, the scores and the combo. The highest streak reached stays.

#include <algorithm>

#include "engine/core/log.h"
#include "games/pyramid/rules/game_logic.h"

namespace Tivra3PrimeStonerise {

// Keeps one snapshot of the board and plays it back on request. The two Create methods read the
// live counters, links, cell and deck position, so they must run before the move changes any of
// these; SetUndo then replaces whatever record was there. Undo restores the counters first, then
// either the deck position or the recorded stones, and ends by clearing the record. Its helpers
// read lastUndo directly, so the record has to stay filled until that last step.
void GameLogic::SetUndo(UndoInfo info) {
    lastUndo = std::move(info);
    hasUndo = true;
    clock.EndPregame();
}

void GameLogic::ClearUndo() {
    lastUndo = UndoInfo{};
    hasUndo = false;
    clock.EndPregame();
}

// Stores the combo itself, because UndoClickDeck writes it back; a card record leaves lastCombo
// alone, and UndoCardScore steps the combo down by one instead.
void GameLogic::CreateDeckUndo() {
    UndoInfo info;
    info.lastMovePoints = MoveScore;
    info.lastStreakPoints = StreakScore;
    info.lastDealCostPoints = ReshuffleScore;
    info.isDeckTap = true;
    info.lastCombo = CurrentCombo;
    info.previousTopOfDeck = currentTopOfDeck;
    SetUndo(std::move(info));
}

void GameLogic::CreateCardsUndo(int card, bool toCell, int card2) {
    UndoInfo info;
    info.lastMovePoints = MoveScore;
    info.lastStreakPoints = StreakScore;
    info.lastDealCostPoints = ReshuffleScore;
    info.toCell = toCell;
    auto snapshot = [&](int s) {
        const bool first = std::find(firstRowCards.begin(), firstRowCards.end(), s) != firstRowCards.end();
        info.CardUndoInfos.push_back(ExtractUndoInfo(s, cellStone == s, first));
    };
    // The second card goes in first: a pair is stored as {card2, card}, a single stone as {card}.
    // Undo handles entry 0 and then entry 1, so the order here is the order of return.
    if (card2 >= 0) {
        snapshot(card2);
    }
    snapshot(card);
    SetUndo(std::move(info));
}

GameLogic::CardUndoInfo GameLogic::ExtractUndoInfo(int stone, bool isCell, bool isFirstRow) const {
    const Stone& s = stones[size_t(stone)];
    CardUndoInfo info;
    info.stone = stone;
    info.isCell = isCell;
    info.isFirstRow = isFirstRow;
    info.isPyramid = s.isPyramid;
    // A stone held up for the cell shortcut keeps its place and links in the lift's record.
    const bool lifted = stone == cardThatNeedsRestore;
    info.deckIndex = lifted ? preDragDeckIndex : s.deckIndex;
    // Parent links are kept just for stones outside the draw pile; a stone with a deckIndex of 0
    // or more goes back by that index.
    if (info.deckIndex < 0) {
        info.cardParents = lifted ? preDragParents : s.parents;
    }
    info.position = s.isPyramid ? s.pyramidLocation : s.target;
    return info;
}

void GameLogic::ApplyUndoInfo(int stone, const CardUndoInfo& info) {
    Stone& s = stones[size_t(stone)];
    s.deckIndex = info.deckIndex;
    if (info.deckIndex < 0) {
        s.inDrawPile = false;
    }
    for (int p : info.cardParents) {
        if (p < 0 || p >= StoneCount()) {
            tivra::Log::Error("null card when applying undo?");
            continue;
        }
        // Links run both ways, parent to child and back. Each side is checked on its own, so a
        // link that survived the move is not doubled.
        if (std::find(s.parents.begin(), s.parents.end(), p) == s.parents.end()) {
            s.parents.push_back(p);
        }
        auto& children = stones[size_t(p)].children;
        if (std::find(children.begin(), children.end(), stone) == children.end()) {
            children.push_back(stone);
        }
    }
    output.PlaySound("MoveCard");
    if (info.deckIndex >= 0) {
        return;
    }
    output.PlaySoundDelayed("MoveCard", global.cardMovementTime);
    PlaceStone(stone, info.position, 0, global.cardMovementTime, Ease::OutQuad);
    s.sortOrder = 0;
}

void GameLogic::Undo(const Pointer& pointer) {
    if (!hasUndo || gameEnded) {
        return;
    }
    ++NumberOfUndos;
    output.ReportInput("undoClicked", pointer, "", "");
    ResetCardHint();
    SetDragCard(-1);
    SetSelectedCell(false);
    SetSelectedCard(-1);
    SetCardThatNeedsRestore(-1);

    // The counters go straight back: the highest streak reached is the player's and stays.
    MoveScore = lastUndo.lastMovePoints;
    StreakScore = lastUndo.lastStreakPoints;
    ReshuffleScore = lastUndo.lastDealCostPoints;
    ReportScoreChange();

    // Must follow the counter restore, as the flyout shows the difference: with 120 remembered and
    // 100 now, it shows -20.
    const int s = GetCurrentScore();
    if (s != internalScoreForUndo) {
        output.UndoFlyout(s - internalScoreForUndo);
    }
    internalScoreForUndo = s;

    const UndoInfo info = lastUndo;
    if (info.isDeckTap) {
        UndoClickDeck();
    } else if (!info.CardUndoInfos.empty()) {
        const CardUndoInfo& s0 = info.CardUndoInfos[0];
        const int c0 = s0.stone;
        auto revive = [&](int stone) {
            Stone& st = stones[size_t(stone)];
            st.killed = false;
            st.dying = false;
            st.spawned = true;
            st.faceDown = false;
        };
        if (s0.isFirstRow) {
            firstRowCards.push_back(c0);
        }
        // A move into the cell skips UndoCardScore, so the combo and the count of matched pyramid
        // stones stay as they are.
        if (info.toCell) {
            if (s0.deckIndex < 0) {
                revive(c0);
                ApplyUndoInfo(c0, s0);
            } else {
                ReturnCard(s0.deckIndex, c0);
                stones[size_t(c0)].deckIndex = s0.deckIndex;
                RefreshDeck(false, false, -1);
            }
            cellStone = -1;
        } else {
            UndoCardScore();
            revive(c0);
            if (s0.deckIndex < 0) {
                ApplyUndoInfo(c0, s0);
                if (s0.isCell) {
                    cellStone = c0;
                    // Overrides the place and the sort order of 0 that ApplyUndoInfo has just set,
                    // so it has to come after that call.
                    PlaceStone(c0, global.cellLocation, 0, global.cardMovementTime, Ease::OutQuad);
                    stones[size_t(c0)].sortOrder = 2;
                }
            } else {
                ReturnCard(s0.deckIndex, c0);
            }
            if (info.CardUndoInfos.size() > 1) {
                const CardUndoInfo& s1 = info.CardUndoInfos[1];
                const int c1 = s1.stone;
                revive(c1);
                if (s1.isFirstRow) {
                    firstRowCards.push_back(c1);
                }
                if (s1.deckIndex >= 0) {
                    ReturnCard(s1.deckIndex, c1);
                } else {
                    ApplyUndoInfo(c1, s1);
                    if (s1.isCell) {
                        cellStone = c1;
                        PlaceStone(c1, global.cellLocation, 0, global.cardMovementTime, Ease::OutQuad);
                        stones[size_t(c1)].sortOrder = 2;
                    }
                }
            }
            RefreshDeck(false, false, -1);
        }
    }
    UpdateCellWin();
    // With hasUndo now false, another press returns at the top until a new move is recorded.
    ClearUndo();
}

void GameLogic::UndoCardScore() {
    for (const CardUndoInfo& info : lastUndo.CardUndoInfos) {
        if (info.isPyramid) {
            --PyramidCardsMatched;
        }
    }
    // Once per move, not per stone: undoing a pair of pyramid stones takes 2 off
    // PyramidCardsMatched but 1 off the combo.
    --CurrentCombo;
}

void GameLogic::UndoClickDeck() {
    CurrentCombo = lastUndo.lastCombo;
    const int last = currentTopOfDeck;
    currentTopOfDeck = lastUndo.previousTopOfDeck;
    // Exactly one of the two flags is true. Going back from top 1 to top 0 passes true, false and
    // 1, the last being the top before the undo.
    RefreshDeck(currentTopOfDeck == 0, currentTopOfDeck != 0, last);
    output.PlaySound("DrawCards");
}

}  // namespace Tivra3PrimeStonerise
