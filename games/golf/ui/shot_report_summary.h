#pragma once
// The summary at the top of the shot report before each shot and between holes: the hole's name, the counter of
// holes or putts, the par and the wind before a hole's first shot, the ground the ball lies on, the distance to
// the pin, and in the putting modes the putt's length, slope and difficulty.

#include <string>

#include "games/golf/flow/game_controller.h"

namespace Tivra3PrimeGolf {

struct ShotReportSummary {
    std::string courseName, counter, par, wind, ground, toPin;
    bool firstShot = false, putting = false, holeDone = false;
    std::string puttDistance, puttSlope, puttDifficulty;
    int slope = 0;  // the putt's rise in whole inches: > 0 uphill

    static ShotReportSummary Of(const GameController& controller, EState state);
    // A putt's length from start to flag as "{0,2}ft {1,2}in", the cup's radius off, at least an inch.
    static std::string PuttLength(float metres);
};

}  // namespace Tivra3PrimeGolf
