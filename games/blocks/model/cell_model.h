/*
 * Holds the grid's cells and answers two questions about them: whether a piece fits at a point,
 * and which lines are or would be full. CreateLines lists the coordinates of each line once, and
 * the line tests then walk that list against a grid, so the grid should have the size the lines
 * were made for. The fit test treats anything outside the grid as busy, which lets callers pass
 * points near or over the edge. The tests only read the grid they are given.
 */
#pragma once
// Board cells, their snapshots, and the stateless fit and line tests shared by the model, the views and the
// automatic player. The board is indexed [x][y], x the column and y the row.

#include <map>
#include <optional>
#include <vector>

#include "games/blocks/model/constants.h"
#include "games/blocks/model/piece_model.h"

namespace Tivra3PrimeTilepath {

enum class CellState { Empty = 0, Busy = 1 };

// A copy of a cell that stays as it was when the cell changes. The member order matters, as
// GetState fills it by position.
struct CellModelState {
    int PieceId = 0;
    int X = 0;
    int Y = 0;
    int Color = 0;
    CellState State = CellState::Empty;
    CellType Type = CellType::Base;
};

class CellModel {
public:
    static constexpr int EMPTY_PIECE_ID = 0;
    CellModel(int x, int y) : X(x), Y(y) {}
    // Leaves Type alone, so a bonus or time tile keeps its kind while a piece covers it and after
    // Clean.
    void SetState(CellState state, int color, int pieceId) {
        State = state;
        Color = color;
        PieceId = pieceId;
    }
    void Clean() { SetState(CellState::Empty, 0, EMPTY_PIECE_ID); }
    CellModelState GetState() const { return {PieceId, X, Y, Color, State, Type}; }

    int PieceId = 0;
    int X;
    int Y;
    int Color = 0;
    CellState State = CellState::Empty;
    CellType Type = CellType::Base;
};

using Field = std::vector<std::vector<CellModel>>;
using CellStates = std::vector<CellModelState>;
using FieldStates = std::vector<std::vector<CellModelState>>;
using FieldView = std::vector<std::vector<CellModelState>>;
// Line id to the coordinates of its cells: 1 to 10 the columns, 11 to 20 the rows.
using Lines = std::map<int, std::vector<std::pair<int, int>>>;

class CellUtils {
public:
    // Work on any [x][y] grid of cells with State.
    template <typename Grid>
    static bool IsCellContainField(const Grid& field, int x, int y) {
        // x is tested first because field[x] may only be read once x is in range; the height is
        // taken from that column.
        return x >= 0 && x < int(field.size()) && y >= 0 && y < int(field[size_t(x)].size());
    }
    template <typename Grid>
    static bool IsCellBusy(const Grid& field, int x, int y) {
        // Outside counts as busy: a piece with cells (0, 0) and (1, 0) put at x = 9 reaches x = 10
        // and so does not fit.
        return !IsCellContainField(field, x, y) || field[size_t(x)][size_t(y)].State == CellState::Busy;
    }
    // The piece does not fit at (x, y).
    template <typename Grid>
    static bool IsCellsBusyByPiece(const Grid& field, const PieceCells& cells, int x, int y) {
        for (const PieceCellData& c : cells) {
            if (IsCellBusy(field, x + c.X, y + c.Y)) {
                return true;
            }
        }
        return false;
    }
    static bool ContainCellByXY(const PieceCells& cells, int pointX, int pointY, int cellX, int cellY) {
        for (const PieceCellData& c : cells) {
            if (pointX + c.X == cellX && pointY + c.Y == cellY) {
                return true;
            }
        }
        return false;
    }
    // The square board is assumed: rows use the column count as well.
    template <typename Grid>
    static Lines CreateLines(const Grid& field) {
        // Each cell lands in two lines: (2, 4) goes to 2 + 1 = 3 and to 4 + 11 = 15. Column ids
        // would run into row ids on a board wider than 10.
        Lines lines;
        int w = int(field.size());
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < int(field[size_t(x)].size()); ++y) {
                lines[x + 1].push_back({x, y});
            }
        }
        for (int y = 0; y < w; ++y) {
            for (int x = 0; x < w; ++x) {
                lines[y + 11].push_back({x, y});
            }
        }
        return lines;
    }
    template <typename Grid>
    static std::vector<int> CheckLinesCollected(const Grid& field, const Lines& lines) {
        // The map is ordered by id, so full columns come before full rows in the result.
        std::vector<int> ids;
        for (const auto& [id, cells] : lines) {
            bool full = true;
            for (auto [x, y] : cells) {
                full = full && IsCellContainField(field, x, y) && field[size_t(x)][size_t(y)].State == CellState::Busy;
            }
            if (full) {
                ids.push_back(id);
            }
        }
        return ids;
    }
    // The busy cells of every line the piece would complete, each once, in the order first met; empty when the
    // piece does not fit or completes nothing.
    template <typename Grid>
    static std::vector<std::pair<int, int>> CheckLinesCollectedWithNewPiece(const Grid& field, const Lines& lines,
                                                                            const PieceCells& cells, int x, int y) {
        std::vector<std::pair<int, int>> found;
        if (IsCellsBusyByPiece(field, cells, x, y)) {
            return found;
        }
        // Marks cells already added, since a completed row and a completed column share their
        // crossing.
        std::vector<bool> seen(10000, false);
        for (const auto& [id, lineCells] : lines) {
            if (!WouldComplete(field, lineCells, cells, x, y)) {
                continue;
            }
            for (auto [cx, cy] : lineCells) {
                // Only cells busy before the piece is placed are listed: if it fills 2 of a row's
                // 10 cells, that row gives 8.
                if (IsCellContainField(field, cx, cy) && field[size_t(cx)][size_t(cy)].State == CellState::Busy) {
                    // Packs a coordinate into one index, (3, 7) giving 307; this is unique while y
                    // stays below 100.
                    int key = cx * 100 + cy;
                    if (key >= 0 && key < 10000 && !seen[size_t(key)]) {
                        seen[size_t(key)] = true;
                        found.push_back({cx, cy});
                    }
                }
            }
        }
        return found;
    }
    template <typename Grid>
    static int CheckLinesCollectedCountWithNewPiece(const Grid& field, const Lines& lines, const PieceCells& cells,
                                                    int x, int y) {
        if (IsCellsBusyByPiece(field, cells, x, y)) {
            return 0;
        }
        int count = 0;
        for (const auto& [id, lineCells] : lines) {
            count += WouldComplete(field, lineCells, cells, x, y) ? 1 : 0;
        }
        return count;
    }

private:
    template <typename Grid>
    static bool WouldComplete(const Grid& field, const std::vector<std::pair<int, int>>& lineCells,
                              const PieceCells& cells, int x, int y) {
        // A line is complete when each cell is busy already or covered by the piece at (x, y); a
        // line that was full before counts too.
        for (auto [cx, cy] : lineCells) {
            bool busy = IsCellContainField(field, cx, cy) && field[size_t(cx)][size_t(cy)].State == CellState::Busy;
            if (!busy && !ContainCellByXY(cells, x, y, cx, cy)) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace Tivra3PrimeTilepath
