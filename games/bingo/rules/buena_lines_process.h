#pragma once
// Claims a board's complete lines, and deals new cards where the game refreshes them: onto the claimed lines, or
// onto the whole of a board that a claim covered.

#include <optional>
#include <vector>

#include "games/bingo/rules/board_model.h"

namespace Tivra3PrimeLoteria {

class BingoRules;
class Shuffler;

struct BuenaBoardResult {
    int Index = 0;
    int LinesCount = 0;
    bool Blackout = false;
    CellLines Lines;
};

struct ScoreBuenaData {
    std::vector<BuenaBoardResult> BoardResults;
    bool Success() const { return !BoardResults.empty(); }
};

class BuenaLinesProcess {
public:
    BuenaLinesProcess(BingoRules& world, Shuffler& shuffler, bool refreshBlackout, bool refreshLine)
        : World(world), _shuffler(shuffler), _refreshBlackout(refreshBlackout), _refreshLine(refreshLine) {}

    // The claim of one board, or of every board in order keeping the boards that claimed; a missing board result
    // is no result.
    ScoreBuenaData ExecuteOnBoard(BoardModelGroup& group, int boardIndex);
    ScoreBuenaData ExecuteOnAllBoard(BoardModelGroup& group);
    std::optional<BuenaBoardResult> Execute(BoardModelGroup& group, int boardIndex);
    // New cards on every cell of a board, the called history cleared so that any card may be called again.
    void RefreshFullBoard(BoardModel& board);
    // New cards on the claimed lines' cells, none already on the board.
    void RefreshCollectedLine(BoardModel& board, const CellLines& cellsIndex);

private:
    void DealOnto(BoardModel& board, const std::vector<std::pair<int, int>>& pairs);

    BingoRules& World;
    Shuffler& _shuffler;
    bool _refreshBlackout = false;
    bool _refreshLine = false;
};

}  // namespace Tivra3PrimeLoteria
