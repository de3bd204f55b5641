#pragma once
// The start patterns of the prefilled preset: which cells begin filled, and how many time tiles to draw.

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace Tivra3PrimeTilepath {

struct Pattern {
    std::string name = "New Pattern";
    // Entry x + 10 y; entries 0 to 9 are the bottom row.
    std::array<bool, 100> cells{};
    int timeBlockMin = 3;
    int timeBlockMax = 9;
    // The odds curve as (time, value) keys, linear between them; the straight line by default.
    std::vector<std::pair<float, float>> timeBonusOdds = {{0.0f, 0.0f}, {1.0f, 1.0f}};

    bool GetInverted(int x, int y) const;
    bool GetCell(int x, int y) const;
    void SetCell(int x, int y, bool value);
    float Odds(float u) const;
    // Ten rows of ten characters, top row first; '#' is a filled cell.
    static Pattern FromRows(std::string name, const std::vector<std::string>& rows, int timeMin, int timeMax);
};

struct PrefilledPatternData {
    bool useOverridePattern = false;
    int overridePatternIndex = 0;
    std::vector<Pattern> patterns;

    // The game's own asset, or the one a test put in its place (nullptr restores the game's own).
    static const PrefilledPatternData& Load();
    static void OverrideForTests(const PrefilledPatternData* data);
};

}  // namespace Tivra3PrimeTilepath
