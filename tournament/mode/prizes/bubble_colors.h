#pragma once
// The prize tiers' colours: one entry per prize rank from the smallest amount up, each with the chance that a prize
// of its tier is drawn as the reveal's runner-up; fillers have a colour of their own.

#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace tivra {
class Ui;
}

namespace TivSuperTournament {

class Gildburst_HUD_Bubble;

struct BubbleColorConfig {
    tivra::Color colorA{0, 0, 0, 0};  // the bubble's rim, the HUD's outlines
    tivra::Color colorB{0, 0, 0, 0};  // the bubble's body, the HUD's backgrounds
    float penultimateWeight = 0;
};

struct BubbleColorConfigSO {
    BubbleColorConfig fillerBubbleColor;
    std::vector<BubbleColorConfig> prizeRankColors;
    // Makes the bubble that stands over a round's game, under `parent`.
    std::function<Gildburst_HUD_Bubble*(const tivra::Ui& parent)> GameBubbleOverlayPrefab;

    // Entry `index`, or transparent colours and no weight outside the table.
    BubbleColorConfig GetColor(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < prizeRankColors.size()
                   ? prizeRankColors[static_cast<std::size_t>(index)]
                   : BubbleColorConfig{};
    }
    int Count() const { return static_cast<int>(prizeRankColors.size()); }

    // The authored seven tiers, teal to gold.
    static const BubbleColorConfigSO& Default();
};

}  // namespace TivSuperTournament
