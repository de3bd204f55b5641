#pragma once
// The prize HUD of a variable-prize tournament: the prize-pool bubble, which shows the drawn amount once the reveal
// has popped it out, and the rows of what each place pays. Places and tiers from the server are checked: a place
// beyond the colours takes the last one, and a prize beyond the rows has no row.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/ui/ui.h"

namespace tivra {
class Label;
}

namespace TivSuperTournament {

class Gildburst_Bubble;

class Gildburst_PlacementHolder : public tivra::Component {
public:
    tivra::Ref<tivra::Label> placementText, prizeText;
    // Index 0 for 1st place.
    std::vector<tivra::Color> rankColors;

    static Gildburst_PlacementHolder* Build(tivra::Ui parent, float height);
    void SetFields(int placement, double prize);
    // "1" and a raised "st".
    static std::string PlacementText(int placement);
};

class GildburstUI : public tivra::Component {
public:
    tivra::Ref<Gildburst_Bubble> prizePoolBubble;
    std::vector<tivra::Ref<Gildburst_PlacementHolder>> prizeDistributions;

    // The amounts of the places in order; an empty, unreadable or non-positive one is skipped, so the later places
    // move up.
    void SetRankPrizes(const std::vector<std::string>& texts);
    const std::vector<double>& RankPrizes() const { return _rankPrizes; }
    void UpdatePrizeDistributions();
    void SetPrizeDistributionsVisible(bool visible);
    // The reveal's end: the bubble shows the drawn amount in its tier's colours, then the rows come one by one.
    void OnFinalBubblePopped(int colorIndex, const std::string& selectedPrize);

    // The places' colours, 1st to 8th.
    static const std::vector<tivra::Color>& RankColors();

private:
    tivra::Routine StaggeredShow();
    std::vector<double> _rankPrizes;
    tivra::RoutineHandle showing;
};

}  // namespace TivSuperTournament
