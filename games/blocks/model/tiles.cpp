/*
 * Picks the special cells of a new board by changing cell types in place. Bonus tiles are placed
 * one quarter at a time, each avoiding the rows and columns already taken, while time tiles are
 * plain draws over the whole board. Both use the same random stream, so the order and number of
 * draws affect every later tile.
 */
#include "games/blocks/model/tiles.h"

#include <algorithm>

namespace Tivra3PrimeTilepath {

bool BonusTileModel::IsBusyBonusXPosition(const Field& field, int x) {
    // A column outside the field counts as free; the bounds check before marking catches it.
    if (x < 0 || x >= int(field.size())) {
        return false;
    }
    for (const CellModel& cell : field[size_t(x)]) {
        if (cell.Type == CellType::BonusType) {
            return true;
        }
    }
    return false;
}

bool BonusTileModel::IsBusyBonusYPosition(const Field& field, int y) {
    for (const auto& column : field) {
        if (y >= 0 && y < int(column.size()) && column[size_t(y)].Type == CellType::BonusType) {
            return true;
        }
    }
    return false;
}

void BonusTileModel::InitFieldCells(Field& field, RandomUtils& random) {
    // Each pair is the lowest corner of a five by five quarter.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{0, 5}, std::pair{5, 0}, std::pair{5, 5}}) {
        MarkBonusTile(field, x, y, random);
    }
}

void BonusTileModel::MarkBonusTile(Field& field, int x, int y, RandomUtils& random) {
    int c = x;
    int r = y;
    bool accepted = false;
    for (int attempt = 0; attempt < 25 && !accepted; ++attempt) {
        // The upper bound is excluded, so a start of 5 draws from 5 to 9.
        c = random.GetBonusTileRandomRange(x, x + 5);
        r = random.GetBonusTileRandomRange(y, y + 5);
        accepted = !IsBusyBonusXYPosition(field, c, r);
    }
    // After 25 failed tries, the first free column and the first free row are taken separately.
    // Together they pass the same test, since it looks at rows and columns independently.
    if (!accepted) {
        for (int i = 0; i < 5; ++i) {
            if (!IsBusyBonusXPosition(field, x + i)) {
                c = x + i;
                break;
            }
        }
        for (int i = 0; i < 5; ++i) {
            if (!IsBusyBonusYPosition(field, y + i)) {
                r = y + i;
                break;
            }
        }
    }
    if (CellUtils::IsCellContainField(field, c, r)) {
        field[size_t(c)][size_t(r)].Type = CellType::BonusType;
    }
}

void TimeExtensionTileModel::MarkBonusTile(Field& field, RandomUtils& random, int count) {
    // The empty check must come first, as the height is read from the first column.
    if (field.empty() || count < 1) {
        return;
    }
    int w = int(field.size());
    int h = int(field[0].size());
    std::vector<int> draws;
    draws.reserve(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        draws.push_back(random.GetBonusTileRandomRange(0, w * h));
    }
    for (int v : draws) {
        // Splits one draw into a cell, row by row: on a ten by ten board, 37 is column 7, row 3.
        int x = v % w;
        int y = v / w;
        if (CellUtils::IsCellContainField(field, x, y)) {
            field[size_t(x)][size_t(y)].Type = CellType::TimeExtensionType;
        }
    }
}

}  // namespace Tivra3PrimeTilepath
