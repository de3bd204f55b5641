// A board's complete lines claimed, and the refreshed boards' new cards.
#include "games/bingo/rules/buena_lines_process.h"

#include <algorithm>

#include "engine/core/log.h"
#include "games/bingo/rules/bingo_rules.h"

namespace Tivra3PrimeLoteria {

// Wraps the claim of one board in the list form that ExecuteOnAllBoard also gives, so Success()
// reads false when Execute yields nothing.
ScoreBuenaData BuenaLinesProcess::ExecuteOnBoard(BoardModelGroup& group, int boardIndex) {
    ScoreBuenaData data;
    if (auto result = Execute(group, boardIndex)) {
        data.BoardResults.push_back(std::move(*result));
    }
    return data;
}

// Boards claim one after another in index order, and each is refreshed before the next is looked
// at.
ScoreBuenaData BuenaLinesProcess::ExecuteOnAllBoard(BoardModelGroup& group) {
    ScoreBuenaData data;
    for (int b = 0; b < group.BoardsAmount(); ++b) {
        if (auto result = Execute(group, b)) {
            data.BoardResults.push_back(std::move(*result));
        }
    }
    return data;
}

std::optional<BuenaBoardResult> BuenaLinesProcess::Execute(BoardModelGroup& group, int boardIndex) {
    if (boardIndex < 0 || boardIndex >= group.BoardsAmount()) {
        return std::nullopt;
    }
    BoardModel& board = group.GetBoardModel(boardIndex);
    CellLines lines;
    // A false return is a failure and is logged, while an empty list below just means nothing to
    // claim and stays silent.
    if (!board.TryCompleteLines(lines)) {
        tivra::Log::Warning("Something went wrong! Failed to process line.");
        return std::nullopt;
    }
    if (lines.empty()) {
        return std::nullopt;
    }
    BuenaBoardResult result{boardIndex, int(lines.size()), false, lines};
    // Read before either refresh, since dealing new cards changes the board this asks about.
    const bool blackout = board.IsBlackout();
    // A covered board gets a whole new set only with _refreshBlackout; with _refreshLine alone
    // just its claimed lines are dealt again. Blackout is reported only when neither refresh runs,
    // because a refreshed board stays in play.
    if (blackout && _refreshBlackout) {
        RefreshFullBoard(board);
    } else if (_refreshLine) {
        RefreshCollectedLine(board, lines);
    } else {
        result.Blackout = blackout;
    }
    // Assigned, not added: claims on three boards in one pass still leave a single delay.
    World.run.CurrentDaubTimeBonusDelay = World.tuning.DaubTimerDelayAfterBuena;
    return result;
}

void BuenaLinesProcess::RefreshFullBoard(BoardModel& board) {
    const std::vector<int> cards = _shuffler.GetNewBoardSet(board.CellCount());
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < int(cards.size()); ++i) {
        pairs.emplace_back(i, cards[size_t(i)]);
    }
    World.run.ClearDisplayedHistoryCard();
    DealOnto(board, pairs);
}

void BuenaLinesProcess::RefreshCollectedLine(BoardModel& board, const CellLines& cellsIndex) {
    std::vector<int> copy = board.Cards();
    int count = 0;
    for (const auto& line : cellsIndex) {
        for (int cell : line) {
            // Claimed cells are blanked so that the shuffler sees only the cards that stay. A line
            // of cells 4, 5, 6, 7 leaves four entries of -1 and a count of 4.
            copy[size_t(cell)] = -1;
            ++count;
        }
    }
    const std::vector<int> fresh = _shuffler.GetNewBoardLine(count, copy);
    std::vector<std::pair<int, int>> pairs;
    size_t next = 0;
    for (const auto& line : cellsIndex) {
        for (int cell : line) {
            // If the shuffler returns fewer cards than asked for, the remaining cells get no pair.
            if (next < fresh.size()) {
                pairs.emplace_back(cell, fresh[next++]);
            }
        }
    }
    DealOnto(board, pairs);
}

// Last step of both refreshes. The event goes out after the board and the daub flag are updated,
// so its listeners find both current.
void BuenaLinesProcess::DealOnto(BoardModel& board, const std::vector<std::pair<int, int>>& pairs) {
    board.RefreshLines(pairs);
    // A refreshed line may be dealt the card being called: it stands open on the board again, so it may be daubed
    // there too (a fully daubed called card takes no more taps, and a skip of it would then count as wrong).
    GameState& run = World.run;
    const DisplayCardData& called = run.CurrentDisplayCard;
    if (!called.IsWildCard && run.CurrentDisplayedCardFullDaub && !run.CurrentDisplayedCardSkipped &&
        std::any_of(pairs.begin(), pairs.end(), [&](const auto& p) { return p.second == called.ID; })) {
        run.CurrentDisplayedCardFullDaub = false;
    }
    World.events.BoardRefreshed(board.Index(), pairs);
}

}  // namespace Tivra3PrimeLoteria
