/*
 * Holds the shape table and deals the offered pieces from it. PieceConfig splits the table into
 * weights and cell lists, both keyed by type. PieceCreation fills a bag with each type repeated by
 * its weight, draws a type that was not dealt lately and has PieceFactory build the piece. Every
 * piece built stays in a list with an index to the last one dealt, so restoring an older index
 * deals the same pieces again. The level, which picks the weights, rises with the number of types
 * drawn.
 */
#include "games/blocks/model/pieces.h"

#include <algorithm>

#include "games/blocks/model/constants.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeTilepath {

using Tivra3PrimeLegacy::Logger;

namespace {

// One row of the table. The weights are indexed by level minus one, and a row shorter than the
// others would make GetPiecesWeightsByLevel fail for the levels it lacks.
struct Shape {
    int type;
    PieceCells cells;
    std::vector<int> weights;  // levels 1 to 5
};

// Built on the first call and shared from then on. The weights are relative: they add up to 645 at
// level 1, where the 3 by 3 block, type 11, has 5 of them, and again to 645 at level 5, where it
// has 15. The big block is thus three times as likely there.
const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> kShapes = {
        {1, {{0, 0}}, {10, 10, 10, 10, 10}},
        {2, {{0, 0}, {0, 1}}, {15, 15, 15, 15, 15}},
        {3, {{0, 0}, {0, 1}, {0, 2}}, {30, 30, 20, 20, 15}},
        {4, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, {20, 20, 20, 20, 20}},
        {5, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, {10, 10, 15, 20, 20}},
        {6, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {20, 20, 20, 20, 20}},
        {7, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {10, 10, 15, 20, 20}},
        {8, {{0, 0}, {1, 0}}, {15, 15, 15, 15, 15}},
        {9, {{0, 0}, {1, 0}, {2, 0}}, {30, 30, 20, 20, 20}},
        {10, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {15, 15, 20, 20, 20}},
        {11, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}, {5, 5, 5, 10, 15}},
        {12, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}, {5, 5, 5, 10, 15}},
        {13, {{0, 1}, {1, 1}, {2, 1}, {1, 0}}, {20, 20, 20, 20, 20}},
        {14, {{0, 0}, {0, 1}, {0, 2}, {1, 1}}, {20, 20, 20, 20, 20}},
        {15, {{0, 0}, {1, 0}, {2, 0}, {1, 1}}, {20, 20, 20, 20, 20}},
        {16, {{1, 0}, {1, 1}, {1, 2}, {0, 1}}, {20, 20, 20, 20, 20}},
        {17, {{0, 0}, {0, 1}, {0, 2}, {1, 0}}, {20, 20, 20, 20, 20}},
        {18, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}, {20, 20, 20, 20, 20}},
        {19, {{0, 2}, {1, 0}, {1, 1}, {1, 2}}, {20, 20, 20, 20, 20}},
        {20, {{0, 0}, {0, 1}, {1, 1}, {2, 1}}, {20, 20, 20, 20, 20}},
        {21, {{0, 0}, {1, 0}, {1, 1}, {1, 2}}, {20, 20, 20, 20, 20}},
        {22, {{0, 1}, {1, 1}, {2, 1}, {2, 0}}, {20, 20, 20, 20, 20}},
        {23, {{0, 0}, {0, 1}, {0, 2}, {1, 2}}, {20, 20, 20, 20, 20}},
        {24, {{0, 0}, {1, 0}, {2, 0}, {0, 1}}, {20, 20, 20, 20, 20}},
        {25, {{0, 0}, {0, 1}, {1, 1}}, {30, 25, 20, 20, 15}},
        {26, {{0, 0}, {0, 1}, {1, 0}}, {30, 25, 20, 20, 15}},
        {27, {{0, 0}, {1, 0}, {1, 1}}, {20, 20, 20, 20, 15}},
        {28, {{0, 1}, {1, 0}, {1, 1}}, {20, 20, 20, 20, 15}},
        {29, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}, {10, 10, 10, 15, 15}},
        {30, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}, {10, 10, 10, 15, 15}},
        {31, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}, {10, 10, 10, 15, 15}},
        {32, {{0, 2}, {1, 2}, {2, 2}, {2, 0}, {2, 1}}, {10, 10, 10, 15, 15}},
        {33, {{0, 0}, {1, 0}, {1, 1}, {2, 1}}, {20, 20, 20, 20, 20}},
        {34, {{1, 0}, {1, 1}, {0, 1}, {0, 2}}, {20, 20, 20, 20, 20}},
        {35, {{0, 1}, {1, 1}, {1, 0}, {2, 0}}, {20, 20, 20, 20, 20}},
        {36, {{0, 0}, {0, 1}, {1, 1}, {1, 2}}, {20, 20, 20, 20, 20}},
    };
    return kShapes;
}

}  // namespace

PieceConfig::PieceConfig() {
    for (const Shape& shape : Shapes()) {
        _piecesChance[shape.type] = shape.weights;
    }
    for (const Shape& shape : Shapes()) {
        // Each cell list is made once, and the pieces of that type share it. It is const, so no
        // piece can change the shape of another.
        _piecesData[shape.type] = std::make_shared<const PieceCells>(shape.cells);
    }
}

// The pointer leads into the map, so it is valid only as long as this config lives. An unknown id
// is logged and gives null.
const std::vector<int>* PieceConfig::GetLevelDataById(int id) const {
    auto found = _piecesChance.find(id);
    if (found == _piecesChance.end()) {
        Logger::Error("PieceConfig.GetLevelDataById: this id not registered, id = " + std::to_string(id));
        return nullptr;
    }
    return &found->second;
}

std::shared_ptr<const PieceCells> PieceConfig::GetPieceCellDataById(int id) const {
    auto found = _piecesData.find(id);
    if (found == _piecesData.end()) {
        Logger::Error("PieceConfig.GetPieceCellDataById: this id not registered, id = " + std::to_string(id));
        return nullptr;
    }
    return found->second;
}

// All or nothing: if even one type has no weight for the level, the caller gets no map. Level 3
// reads entry 2, so type 3 gets 20.
std::optional<std::map<int, int>> PieceConfig::GetPiecesWeightsByLevel(int level) const {
    std::map<int, int> weights;
    for (const auto& [type, chances] : _piecesChance) {
        if (level < 1 || level > int(chances.size())) {
            Logger::Error("PieceConfig.GetPiecesByLevel: for this pieces didn't add this level data, pieces id:" +
                          std::to_string(type) + ", level:" + std::to_string(level - 1));
            return std::nullopt;
        }
        weights[type] = chances[size_t(level - 1)];
    }
    return weights;
}

std::shared_ptr<PieceModel> PieceFactory::Create(int pieceType, RandomUtils& randomUtils) {
    auto piece = std::make_shared<PieceModel>();
    // The colour is the one random draw made here, so each new piece takes exactly one from the
    // colour range.
    piece->Color = GetRandomColor(randomUtils);
    // Ids start at 1 and rise by one per piece built. A piece dealt again after an undo keeps its
    // id.
    piece->PieceId = ++_numberOfPieceCreated;
    piece->PieceType = pieceType;
    piece->Cells = _pieceConfig.GetPieceCellDataById(pieceType);
    if (!piece->Cells) {
        // An unknown type becomes a single cell, because CellList dereferences the pointer without
        // a test.
        piece->Cells = std::make_shared<const PieceCells>(PieceCells{{0, 0}});
    }
    return piece;
}

// The index names the last piece dealt and is -1 before the first. If it was set back to 2 with
// six pieces in the list, the next calls return entries 3, 4 and 5 without a draw, and only then
// is a new type drawn.
std::shared_ptr<PieceModel> PieceCreation::CreatePiece() {
    if (_listOfPieceIndex + 1 < int(_listOfPiece.size())) {
        return _listOfPiece[size_t(_listOfPieceIndex.Increment())];
    }
    return CreatePieceByType(GetNextPieceType());
}

// The type counts only at the end of the list. While older pieces remain to be dealt again, the
// next of those is returned whatever type is asked for.
std::shared_ptr<PieceModel> PieceCreation::CreatePieceByType(int pieceType) {
    if (_listOfPieceIndex + 1 >= int(_listOfPiece.size())) {
        _listOfPiece.push_back(_pieceFactory.Create(pieceType, _randomUtils));
    }
    return _listOfPiece[size_t(_listOfPieceIndex.Increment())];
}

int PieceCreation::GetNextPieceType() {
    // Tested before the draw, so with 36 pieces to a level the 37th drawn is the first of level 2.
    // At the top level the count restarts but the level stays.
    if (_piecesOnLevel >= MAX_PIECES_ON_LEVEL) {
        _piecesOnLevel.Set(0);
        level.Set(std::min(level + 1, MAX_LEVEL.Get()));
        // Without this the new level would go on drawing from the old weights, as the bag is
        // refilled only when empty.
        _piecesStorage.clear();
    }
    if (_piecesStorage.empty()) {
        FillPiecesStorage();
    }
    int type = GetPieceTypeFromStorage();
    _lastTypePieces.push_back(type);
    // Only the latest PIECES_GENERATED_COUNT types are barred from the next draw; the oldest one
    // drops out and may come again.
    if (int(_lastTypePieces.size()) > Constants::PIECES_GENERATED_COUNT) {
        _lastTypePieces.erase(_lastTypePieces.begin());
    }
    _piecesOnLevel.Increment();
    return type;
}

void PieceCreation::FillPiecesStorage() {
    _piecesStorage.clear();
    auto weights = _pieceConfig.GetPiecesWeightsByLevel(level);
    if (!weights) {
        return;
    }
    for (const auto& [type, weight] : *weights) {
        // One entry per unit of weight makes an even draw over the bag a weighted draw over the
        // types.
        for (int i = 0; i < weight; ++i) {
            _piecesStorage.push_back(type);
        }
    }
}

// Draws until a type turns up that is not among the recent ones, with at most as many tries as the
// bag has entries. Nothing is removed, so the chances stay the same through the level. A refused
// try still uses up a draw. An empty bag or a run of refusals is logged and gives type 1, even if
// that was dealt lately.
int PieceCreation::GetPieceTypeFromStorage() {
    int n = int(_piecesStorage.size());
    for (int attempt = 0; attempt < n; ++attempt) {
        int i = _randomUtils.GetPiecesIndexRandomRange(0, n);
        int type = _piecesStorage[size_t(i)];
        if (std::find(_lastTypePieces.begin(), _lastTypePieces.end(), type) == _lastTypePieces.end()) {
            return type;
        }
    }
    Logger::Error("PieceGeneration.GetPieceIdFromStorage: something wrong with finding a unique piece id");
    return 1;
}

PieceGenerationSnapshot PieceCreation::GetBackup() const {
    // Filled by position, so the order must follow the fields of PieceGenerationSnapshot. The list
    // of pieces is left out on purpose of replay: only the index into it goes back.
    return {level.Get(), _lastTypePieces, _piecesOnLevel.Get(), _piecesStorage, _listOfPieceIndex.Get()};
}

void PieceCreation::SetBackup(const PieceGenerationSnapshot& snapshot) {
    level.Set(snapshot.Level);
    _lastTypePieces = snapshot.LastPieceId;
    _piecesOnLevel.Set(snapshot.PiecesOnLevel);
    _piecesStorage = snapshot.PiecesStorage;
    // Held between -1 and the last entry, so that the next deal finds either a stored piece or the
    // end of the list.
    _listOfPieceIndex.Set(std::clamp(snapshot.ListOfPieceIndex, -1, int(_listOfPiece.size()) - 1));
}

}  // namespace Tivra3PrimeTilepath
