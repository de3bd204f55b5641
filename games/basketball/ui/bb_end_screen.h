#pragma once
// The end screen's rows: each kind of points with its tally, counted up in order before the final score.

#include <string>
#include <vector>

#include "games/basketball/core/bb_game_controller.h"

namespace Tivra3PrimeBasketball {

struct BBEndRow {
    std::string title, description;
    int value = 0;
    bool shown = true;
};

// The nine rows in their counting order: "2-Pointers", "Threes", "Moneyballs", "Powerballs", "Streaks",
// "Bank Bonus", "Perfect Racks", "X2 Powerup Bonus" (hidden in the three-point and daily modes) and "Time Bonus"
// (hidden in the daily rack).
std::vector<BBEndRow> EndScreenRows(const BBGameController& game);
// "{0}/{1}" of all shots made over all taken.
std::string AllShotsText(const BBGameController& game);

}  // namespace Tivra3PrimeBasketball
