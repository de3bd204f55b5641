#pragma once
// Bonus tiles (one in each quarter, in four different rows and columns) and time tiles, marked once when the
// board is set up, from the tile stream.

#include "games/blocks/model/cell_model.h"
#include "games/blocks/model/random_utils.h"

namespace Tivra3PrimeTilepath {

class BonusTileModel {
public:
    static void InitFieldCells(Field& field, RandomUtils& random);
    static void MarkBonusTile(Field& field, int x, int y, RandomUtils& random);
    static bool IsBusyBonusXYPosition(const Field& field, int x, int y) {
        return IsBusyBonusXPosition(field, x) || IsBusyBonusYPosition(field, y);
    }
    static bool IsBusyBonusXPosition(const Field& field, int x);
    static bool IsBusyBonusYPosition(const Field& field, int y);
};

class TimeExtensionTileModel {
public:
    static void InitFieldCells(Field& field, RandomUtils& random, int count) { MarkBonusTile(field, random, count); }
    // Equal draws mark the same cell, so fewer tiles than the count may result.
    static void MarkBonusTile(Field& field, RandomUtils& random, int count);
};

}  // namespace Tivra3PrimeTilepath
