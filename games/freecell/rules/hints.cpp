// The moves that remain: the search after every move, the hints shown when the player hesitates, and the
// prompts and tooltips when no move is left.

#include <algorithm>

#include "games/freecell/rules/game_logic.h"

namespace Tivra3PrimeSolitaireFreecell {

void GameLogic::GetPossibleCardParentsForInt(int card, std::vector<int>& list) const {
    list.clear();
    const int rank = RankOf(card);
    if (rank >= cardsPerSuit - 1) {
        return;
    }
    const int up = rank + 1;
    // The two cards of the next rank in the suits of the other colour, in suit order.
    const int suit = SuitOf(card);
    const int others[2] = {ColorOfSuit(suit) == 0 ? 1 : 0, ColorOfSuit(suit) == 0 ? 2 : 3};
    for (int s : others) {
        list.push_back(s * cardsPerSuit + up);
    }
}

std::vector<int> GameLogic::GetExposedCards() const {
    std::vector<int> exposed;
    for (int col = 0; col < 8; ++col) {
        const int last = LastCardOfColumn(col);
        if (last >= 0) {
            exposed.push_back(last);
        }
    }
    for (int ci = 0; ci < CellCount(); ++ci) {
        if (const int cellCard = CellChild(ci); cellCard >= 0) {
            exposed.push_back(cellCard);
        }
    }
    return exposed;
}

bool GameLogic::CheckForOutOfMoves() {
    hintTime = GameClockStarted ? realTime : std::numeric_limits<float>::max();
    hintShowing = false;
    ClearCardHints();
    ClearBoardHints();
    emptyCellOrStack = false;
    std::set<int> tops;
    std::vector<int> candidates;
    for (int ci = 0; ci < CellCount(); ++ci) {
        const CellState& cell = cells[size_t(ci)];
        const int cellCard = CellChild(ci);
        if (cell.IsLocked()) {
            continue;
        }
        if (cellCard < 0) {
            emptyCellOrStack = true;
        } else if (!CanMoveCardToFoundation(cellCard).IsNone()) {
            hintCards.insert(cellCard);
        }
    }
    for (int col = 0; col < 8; ++col) {
        if (ColumnChild(col) < 0) {
            emptyCellOrStack = true;
            continue;
        }
        const int last = LastCardOfColumn(col);
        if (!CanMoveCardToFoundation(last).IsNone()) {
            hintCards.insert(last);
        }
        tops.insert(last);
        const Place parent = cards[last].parent;
        if (!(parent.IsCard() && IsAscendingMatching(parent.index, last))) {
            candidates.push_back(last);
        }
    }
    std::vector<int> parents;
    auto fitsATop = [&](int card) {
        GetPossibleCardParentsForInt(card, parents);
        return std::any_of(parents.begin(), parents.end(), [&](int p) { return tops.count(p) > 0; });
    };
    for (int ci = 0; ci < CellCount(); ++ci) {
        const CellState& cell = cells[size_t(ci)];
        const int cellCard = CellChild(ci);
        if (!cell.IsLocked() && cellCard >= 0 && fitsATop(cellCard)) {
            hintCards.insert(cellCard);
        }
    }
    for (int card : candidates) {
        if (fitsATop(card)) {
            hintCards.insert(card);
        }
    }
    if (emptyCellOrStack || !hintCards.empty()) {
        preHintRunning = true;
        return false;
    }
    preHintRunning = false;
    return true;
}

void GameLogic::ClearCardHints() {
    for (int card : hintCards) {
        cards[card].hint = false;
    }
    hintCards.clear();
}

void GameLogic::ClearBoardHints() {
    for (SlotState& column : columns) {
        column.hint = false;
    }
    for (CellState& cell : cells) {
        cell.hint = false;
    }
    for (SlotState& foundation : foundations) {
        foundation.hint = false;
    }
}

void GameLogic::ClearAllHints() {
    ClearCardHints();
    ClearBoardHints();
    emptyCellOrStack = false;
}

void GameLogic::StopHints() {
    preHintRunning = false;
    hintShowing = false;
    pendingTip = Tip::None;
}

void GameLogic::ShowHints() {
    hintShowing = true;
    for (int card : hintCards) {
        cards[card].hint = true;
    }
    for (int ci = 0; ci < CellCount(); ++ci) {
        CellState& cell = cells[size_t(ci)];
        cell.hint = CellIsOpen(ci);
    }
    for (int col = 0; col < 8; ++col) {
        columns[size_t(col)].hint = ColumnChild(col) < 0;
    }
}

void GameLogic::RepurposeHintsForCard(int card) {
    ClearCardHints();
    const std::vector<int> exposedList = GetExposedCards();
    const std::set<int> exposed(exposedList.begin(), exposedList.end());
    const Place target = CanMoveCardToFoundation(card);
    if (target.IsCard()) {
        hintCards.insert(target.index);
    } else if (target.kind == Place::Kind::Foundation) {
        for (int f = 0; f < 4; ++f) {
            foundations[size_t(f)].hint = FoundationChild(f) < 0;
        }
    }
    std::vector<int> parents;
    GetPossibleCardParentsForInt(card, parents);
    for (int p : parents) {
        if (exposed.count(p) > 0) {
            hintCards.insert(p);
        }
    }
    for (int c : hintCards) {
        cards[c].hint = true;
    }
}

void GameLogic::UpdateHints(float dt, float realDt) {
    if (preHintRunning && realTime >= hintTime + global.hintTime) {
        preHintRunning = false;
        ShowHints();
    }
    if (pendingTip == Tip::None) {
        return;
    }
    // The tooltip waits stand still while the settings screen is up.
    if (!output.HintsPaused()) {
        tipWait -= dt;
    }
    if (tipWait > 0) {
        return;
    }
    const Tip tip = pendingTip;
    pendingTip = Tip::None;
    if (tip == Tip::Cell) {
        output.OpenToolTip({TooltipAnchor::Kind::Cell, tipCell},
                           "Tap cell or drag a card to cell to unlock with a 20% penalty to score going forward",
                           global.toolTipDuration, false);
    } else {
        output.OpenToolTip({TooltipAnchor::Kind::SettingsButton, -1},
                           "If there are no moves, quit the game to maximize your time bonus", global.toolTipDuration,
                           true);
        spawnedQuitHint = true;
    }
}

void GameLogic::OnPreGameTimeOver() {
    if (GameClockStarted) {
        return;
    }
    if (!GameEnded) {
        output.LightMessage("Timer Started!", 1.3f, false);
    }
    GameClockStarted = true;
    hintTime = realTime;
}

}  // namespace Tivra3PrimeSolitaireFreecell
