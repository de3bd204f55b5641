#pragma once
// The lines of the summaries: a round's breakdown (the puzzle's share of the board, time bonus and unused items,
// or the points and the two colour bonuses of the other modes), each with its title, its description and its
// number, and a game of several rounds as one line a round.

#include <string>
#include <vector>

#include "games/bubbles/rules/score.h"
#include "games/bubbles/rules/tuning.h"
#include "games/bubbles/ui/summary_score_panel.h"

namespace Tivra3PrimeBubblePopper {

struct SummaryLines {
    // The settings the descriptions read.
    struct Terms {
        int colors = 6;                // "C"
        int clearedColors = 0;         // of the round, as the board counted them
        int timeBonusPerSecond = 100;  // "TB"
        int powerupPoints = 100;       // "PP"
    };
    static std::vector<UISummaryScorePanelDM> SetupScoresSingleRound(const RoundScore& round, EGameMode mode,
                                                                     const Terms& terms);
    // "Round 1", "Round 2" ... with each round's total, none below 0.
    static std::vector<UISummaryScorePanelDM> SetupScoresMultiRound(const GameScore& score);
    // "round time  <b>01:40 / 05:00" for a round of `total` seconds with `remaining` left.
    static std::string RoundTime(int total, double remaining);
};

}  // namespace Tivra3PrimeBubblePopper
