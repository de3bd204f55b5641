/*
 * Turns finished scores into the rows of a summary and writes the round clock as text. The mode
 * picks between two fixed sets of three rows for a round, while a longer game gives one row a
 * round. Nothing is kept between calls: each result comes from the arguments alone.
 */
#include "games/bubbles/ui/summary_lines.h"

#include <algorithm>

#include "engine/core/format.h"

namespace Tivra3PrimeBubblePopper {

std::vector<UISummaryScorePanelDM> SummaryLines::SetupScoresSingleRound(const RoundScore& r, EGameMode mode,
                                                                        const Terms& terms) {
    // The cleared share arrives in tenths of a percent: 873 reads as 87.3%. The two bonuses
    // explain their sum only when they earned at least one point.
    if (mode == EGameMode::Puzzle) {
        return {
            {.Title = tivra::Format("{0:N1}% Board Cleared", double(r.PuzzleModePercentage10) / 10.0),
             .Description = tivra::Format("of {0}", 100000),
             .TargetValue = r.PuzzleModeClearScore},
            {.Title = "Time Bonus",
             .Description = r.TimeBonus >= 1
                                ? tivra::Format("{0:N1} * {1}", r.TimeBonusTimeRemaining, terms.timeBonusPerSecond)
                                : "",
             .TargetValue = r.TimeBonus},
            {.Title = "Unused Items",
             .Description = r.UnusedItemsScore >= 1
                                ? tivra::Format("  {0} * {1}", r.PowerupOverflowCount, terms.powerupPoints)
                                : "",
             .TargetValue = r.UnusedItemsScore},
        };
    }
    std::string bonus;
    if (r.ColorClearBonus >= 1) {
        // The bonus as a whole percentage of what it was worked out from, in single precision, truncated.
        const float base = float(r.BaseScore + r.ColorClearCombo);
        // A base of 0 would divide by zero, so it gives 0%. With 1000 points, a combo of 200 and a
        // bonus of 300, 300 / 1200 gives 25.
        const int percent = base > 0 ? int(float(r.ColorClearBonus) / base * 100.0f) : 0;
        bonus = tivra::Format("{0}/{1} +{2}%", terms.clearedColors, terms.colors, percent);
    }
    return {
        {.Title = "Points", .TargetValue = r.BaseScore},
        {.Title = "Color Clear Combo", .TargetValue = r.ColorClearCombo},
        {.Title = "Color Clear Bonus", .DescriptionBold = bonus, .TargetValue = r.ColorClearBonus},
    };
}

std::vector<UISummaryScorePanelDM> SummaryLines::SetupScoresMultiRound(const GameScore& score) {
    std::vector<UISummaryScorePanelDM> out;
    for (size_t i = 0; i < score.Rounds.size(); ++i) {
        out.push_back(
            {.Title = tivra::Format("Round {0}", i + 1), .TargetValue = std::max(0, score.Rounds[i].TotalScore())});
    }
    return out;
}

std::string SummaryLines::RoundTime(int total, double remaining) {
    auto clock = [](int seconds) {
        seconds = std::max(seconds, 0);
        return tivra::Format("{0:D2}:{1:D2}", seconds / 60, seconds % 60);
    };
    // The fraction is dropped from the time left, so time played rounds up: 199.5 left of 300
    // shows 01:41. More time left than the total shows 00:00 played.
    const int left = int(remaining);
    return "round time  <b>" + clock(total - left) + " / " + clock(total);
}

}  // namespace Tivra3PrimeBubblePopper
