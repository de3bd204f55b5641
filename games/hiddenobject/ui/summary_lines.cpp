/*
 * Builds the summary's rows as plain data from the final score and the round's counts, and joins a
 * row's parts into the rich text shown under its title.
 */
#include "games/hiddenobject/ui/summary_lines.h"

#include "engine/core/format.h"
#include "games/hiddenobject/rules/score.h"

namespace Tivra3PrimeHiddenObject {

std::string UIScorePanelDM::DescriptionText() const {
    if (DescriptionBold.empty() && Separator.empty() && Description.empty()) {
        return "";
    }
    std::string text = "<B>" + DescriptionBold + "</B>";
    if (!Separator.empty() || !Description.empty()) {
        // The size tag is left open, so it also shrinks whatever is appended to this text later.
        text += "<size=80%>" + Separator + Description;
    }
    return text;
}

std::vector<UIScorePanelDM> SummaryScoreLines(const UISummaryPanelDM& data) {
    std::vector<UIScorePanelDM> lines;
    // Without a score the list is empty, not a set of zero rows.
    if (!data.Score) {
        return lines;
    }
    const GameScore& g = *data.Score;
    auto line = [&lines](const char* title, std::string bold, int target, const char* suffix = "") {
        UIScorePanelDM m;
        m.Title = title;
        m.DescriptionBold = std::move(bold);
        m.TargetValue = target;
        m.Suffix = suffix;
        lines.push_back(std::move(m));
    };
    line("Goal Object Score", tivra::Format("{0} / {1}", data.goalsCompleted, data.maxGoals), g.GoalObjectScore.Get());
    line("Extra Goal Objects", tivra::Format("{0}", data.extraCount), g.ExtraGoalObjectScore.Get());
    line("Treasure Bonus", tivra::Format("{0}", data.specialCount), g.SpecialObjectScore.Get());
    // The penalty is held as a positive number and negated here: 20 becomes a target of -20.
    line("Mistake Penalty", tivra::Format("{0}", data.mistakeCount), -g.MistakePenalty.Get(), "s");
    // Outside round mode the bold part is empty, so `DescriptionText` gives no small line, but the
    // row itself stays.
    line("Time Bonus", data.roundMode ? tivra::Format("out of {0}", data.maxTimeBonus) : "", g.TimeBonus.Get());
    line("Perfect Game Bonus", "", g.PerfectGameBonus.Get());
    return lines;
}

}  // namespace Tivra3PrimeHiddenObject
