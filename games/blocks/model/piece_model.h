#pragma once
// One offered piece: its id, its shape's cell offsets and its colour index.

#include <memory>
#include <vector>

namespace Tivra3PrimeTilepath {

struct PieceCellData {
    int X = 0;
    int Y = 0;
};

using PieceCells = std::vector<PieceCellData>;

struct PieceModel {
    int PieceId = 0;
    int PieceType = 0;
    std::shared_ptr<const PieceCells> Cells;
    int Color = 0;
    bool IsItPossibleToPutThePieceOnTheBoard = false;

    const PieceCells& CellList() const { return *Cells; }
};

}  // namespace Tivra3PrimeTilepath
