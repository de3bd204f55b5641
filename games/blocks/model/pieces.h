#pragma once
// The 36 piece shapes with their weights per level, and the seeded generator of offered pieces. The generator
// keeps every piece it made: after an undo the player is offered the very same pieces again.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "framework/core/data_locker_type.h"
#include "games/blocks/model/piece_model.h"
#include "games/blocks/model/random_utils.h"

namespace Tivra3PrimeTilepath {

class PieceConfig {
public:
    PieceConfig();
    int GetPiecesCount() const { return int(_piecesChance.size()); }
    const std::vector<int>* GetLevelDataById(int id) const;
    std::shared_ptr<const PieceCells> GetPieceCellDataById(int id) const;
    // Type to its weight at that level (1 to 5), in type order.
    std::optional<std::map<int, int>> GetPiecesWeightsByLevel(int level) const;
    bool HasId(int id) const { return _piecesData.contains(id); }

private:
    std::map<int, std::vector<int>> _piecesChance;
    std::map<int, std::shared_ptr<const PieceCells>> _piecesData;
};

class PieceFactory {
public:
    static constexpr int ColorsCount = 11;
    explicit PieceFactory(const PieceConfig& config) : _pieceConfig(config) {}
    std::shared_ptr<PieceModel> Create(int pieceType, RandomUtils& randomUtils);
    int GetRandomColor(RandomUtils& randomUtils) { return randomUtils.GetPiecesColorRandomRange(0, ColorsCount); }

private:
    int _numberOfPieceCreated = 0;
    const PieceConfig& _pieceConfig;
};

struct PieceGenerationSnapshot {
    int Level = 1;
    std::vector<int> LastPieceId;
    int PiecesOnLevel = 0;
    std::vector<int> PiecesStorage;
    int ListOfPieceIndex = -1;
};

class PieceCreation {
public:
    PieceCreation(RandomUtils& randomUtils, const PieceConfig& config, PieceFactory& factory)
        : _randomUtils(randomUtils), _pieceConfig(config), _pieceFactory(factory) {}

    std::shared_ptr<PieceModel> CreatePiece();
    std::shared_ptr<PieceModel> CreatePieceByType(int pieceType);
    PieceGenerationSnapshot GetBackup() const;
    void SetBackup(const PieceGenerationSnapshot& snapshot);
    int Level() const { return level; }

private:
    RandomUtils& _randomUtils;
    const PieceConfig& _pieceConfig;
    PieceFactory& _pieceFactory;
    // The level and the counters that lead to it, kept in the launch's value store.
    TivProto::DataLockerInt MAX_LEVEL{5};
    TivProto::DataLockerInt MAX_PIECES_ON_LEVEL{36};
    TivProto::DataLockerInt level{1};
    std::vector<int> _lastTypePieces;
    TivProto::DataLockerInt _piecesOnLevel{0};
    std::vector<int> _piecesStorage;
    std::vector<std::shared_ptr<PieceModel>> _listOfPiece;
    TivProto::DataLockerInt _listOfPieceIndex{-1};

    int GetNextPieceType();
    void FillPiecesStorage();
    int GetPieceTypeFromStorage();
};

}  // namespace Tivra3PrimeTilepath
