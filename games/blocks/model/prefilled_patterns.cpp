/*
 * Supplies the boards that a game can start from, drawn as text, along with the range of time
 * tiles for each. FromRows turns ten lines of text into a grid of 100 cells, and Load builds the
 * set once and hands out the same one each time. Coordinates count y upwards from the bottom row,
 * while the cells are stored from the top row down.
 */
#include "games/blocks/model/prefilled_patterns.h"

namespace Tivra3PrimeTilepath {

// Counts y from the top, so GetInverted(3, 7) and GetCell(3, 2) both read cell 73. The index is
// used only once the range test has passed, and outside the grid the answer is false.
bool Pattern::GetInverted(int x, int y) const {
    int i = x + 10 * y;
    return x >= 0 && x < 10 && y >= 0 && y < 10 && cells[size_t(i)];
}

bool Pattern::GetCell(int x, int y) const {
    // Flips y: (0, 9) is cell 0, at the top left, and (0, 0) is cell 90. SetCell must use the same
    // formula.
    int i = x - 10 * y + 90;
    return x >= 0 && x < 10 && y >= 0 && y < 10 && cells[size_t(i)];
}

void Pattern::SetCell(int x, int y, bool value) {
    int i = x - 10 * y + 90;
    if (x >= 0 && x < 10 && y >= 0 && y < 10) {
        cells[size_t(i)] = value;
    }
}

// Bends an even draw along straight lines between the points, which must be in rising order. With
// points (0, 0), (0.5, 0.2) and (1, 1), a draw of 0.75 gives 0.2 + 0.8 * 0.5 = 0.6. Outside the
// points the nearest end value holds, and with no points the draw is returned unchanged.
float Pattern::Odds(float u) const {
    if (timeBonusOdds.empty()) {
        return u;
    }
    if (u <= timeBonusOdds.front().first) {
        return timeBonusOdds.front().second;
    }
    for (size_t i = 1; i < timeBonusOdds.size(); ++i) {
        auto [t0, v0] = timeBonusOdds[i - 1];
        auto [t1, v1] = timeBonusOdds[i];
        if (u <= t1) {
            return t1 > t0 ? v0 + (v1 - v0) * ((u - t0) / (t1 - t0)) : v1;
        }
    }
    return timeBonusOdds.back().second;
}

Pattern Pattern::FromRows(std::string name, const std::vector<std::string>& rows, int timeMin, int timeMax) {
    Pattern p;
    p.name = std::move(name);
    p.timeBlockMin = timeMin;
    p.timeBlockMax = timeMax;
    for (int row = 0; row < 10 && row < int(rows.size()); ++row) {
        for (int x = 0; x < 10 && x < int(rows[size_t(row)].size()); ++x) {
            // The first text row is the top one, y = 9. Any character but '#' is a gap; missing
            // rows or characters are not written, and extra ones are ignored.
            p.SetCell(x, 9 - row, rows[size_t(row)][size_t(x)] == '#');
        }
    }
    return p;
}

namespace {
// Not owned: the data set by a test must outlive its use, and null brings the built-in set back.
const PrefilledPatternData* overridden = nullptr;
}

void PrefilledPatternData::OverrideForTests(const PrefilledPatternData* data) {
    overridden = data;
}

const PrefilledPatternData& PrefilledPatternData::Load() {
    if (overridden) {
        return *overridden;
    }
    // Every pattern leaves each row and column at least one gap, so no line starts full.
    static const PrefilledPatternData kData = [] {
        PrefilledPatternData d;
        // The two numbers are the least and most time tiles. FromRows sets no odds, so for these
        // patterns the draw is spread evenly over that range.
        d.patterns.push_back(Pattern::FromRows("Corners",
                                               {"##......##", "#........#", "..........", "..........", "....##....",
                                                "....##....", "..........", "..........", "#........#", "##......##"},
                                               3, 6));
        d.patterns.push_back(Pattern::FromRows("Stairs",
                                               {"#.........", "##........", ".##.......", "..##......", "...##.....",
                                                "....##....", ".....##...", "......##..", ".......##.", "........#."},
                                               4, 8));
        d.patterns.push_back(Pattern::FromRows("Frame",
                                               {"..........", ".###..###.", ".#......#.", ".#......#.", "..........",
                                                "..........", ".#......#.", ".#......#.", ".###..###.", ".........."},
                                               3, 9));
        d.patterns.push_back(Pattern::FromRows("Checker",
                                               {"#...#...#.", "..#...#...", "#...#...#.", "..#...#...", "#...#...#.",
                                                "..#...#...", "#...#...#.", "..#...#...", "#...#...#.", "..#...#..."},
                                               5, 9));
        d.patterns.push_back(Pattern::FromRows("Towers",
                                               {"..........", "..........", "#........#", "#..#..#..#", "#..#..#..#",
                                                "##.#..#.##", "##.##.#.##", "##.##.####", "#########.", "####.#####"},
                                               3, 7));
        d.patterns.push_back(Pattern::FromRows("Cross",
                                               {"....#.....", "....#.....", "....#.....", "..........", "###....###",
                                                "..........", ".....#....", ".....#....", ".....#....", ".........."},
                                               2, 5));
        return d;
    }();
    return kData;
}

}  // namespace Tivra3PrimeTilepath
