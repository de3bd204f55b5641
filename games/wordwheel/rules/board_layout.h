#pragma once
// How a masked puzzle lies on the board's 52 cells in four rows of 12, 14, 14 and 12: whole words to a line where
// they fit, else a plain distribution of the characters, rows centred on the longest line. The model checks each
// puzzle with it at game start; the board view lays its cells out with it.

#include <array>
#include <string>
#include <vector>

namespace RotawordTivra3Prime::Model {

struct BoardLayout {
    static constexpr std::array<int, 4> CELLS_PER_ROW = {12, 14, 14, 12};
    static constexpr int kCellCount = 52;
    static constexpr int LARGE_ROW_COUNT = 2;

    struct Row {
        int row = 0;        // board row, 0 to 3
        int startCell = 0;  // board cell of the row's first character
        std::string text;
    };
    std::vector<Row> rows;
    // Every line sits on a board row and ends inside it.
    bool fits = false;

    // The board cell of each character of the puzzle, or -1 for a blank between rows.
    std::vector<int> CellsOf(const std::string& puzzle) const;
};

BoardLayout LayOutOnBoard(const std::string& puzzle);

}  // namespace RotawordTivra3Prime::Model
