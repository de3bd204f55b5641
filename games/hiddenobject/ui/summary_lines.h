#pragma once
// The summary's score lines, from the game's final score: what each is called, the count in bold beside it, what
// follows its value, and the value it counts up to.

#include <string>
#include <vector>

#include "games/hiddenobject/world/presentation.h"
#include "games/hiddenobject/world/ui_framework.h"

namespace Tivra3PrimeHiddenObject {

struct UIScorePanelDM : UIPanelDM {
    std::string Title, DescriptionBold, Separator, Description, Suffix;
    int TargetValue = 0, DefaultValue = 0;
    bool ShowStar = true;

    // The small line under the title: the bold part, then the rest a size smaller; empty when there is neither.
    std::string DescriptionText() const;
};

// The lines that count up before the final score, in order: the goals' score, the extra goals', the treasures',
// the mistakes' penalty (in seconds, counting down), the time bonus and the perfect game's bonus.
std::vector<UIScorePanelDM> SummaryScoreLines(const UISummaryPanelDM& data);

}  // namespace Tivra3PrimeHiddenObject
