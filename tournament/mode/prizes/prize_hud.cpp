#include "tournament/mode/prizes/prize_hud.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/ordinal.h"
#include "tournament/mode/prizes/bubble_colors.h"
#include "tournament/mode/prizes/gildburst_bubble.h"
#include "tournament/mode/prizes/prize_format.h"
#include "tournament/mode/st_world.h"

namespace TivSuperTournament {

using tivra::Color;

const std::vector<Color>& GildburstUI::RankColors() {
    static const std::vector<Color> colors = {Color::Hex(0xffd24a), Color::Hex(0xd7e0ea), Color::Hex(0xe39a5c),
                                              Color::Hex(0x9ad8ff), Color::Hex(0xb8a6ff), Color::Hex(0x8fe0b0),
                                              Color::Hex(0xffa3c8), Color::Hex(0xc9d3ff)};
    return colors;
}

Gildburst_PlacementHolder* Gildburst_PlacementHolder::Build(tivra::Ui parent, float height) {
    tivra::Ui row = parent.Child("Placement");
    row.Height(height);
    auto* holder = row.Add<Gildburst_PlacementHolder>().TryGet();
    tivra::Ui place = row.Child("Place");
    place.At({0, 0.5f}, {8, 0}, {90, height});
    holder->placementText = Tivra3PrimeCommon::TextLabel(place, "Text", "", 20, Color::White(), tivra::TextAlign::Left);
    tivra::Ui prize = row.Child("Prize");
    prize.At({1, 0.5f}, {-8, 0}, {150, height});
    holder->prizeText =
        Tivra3PrimeCommon::TextLabel(prize, "Text", "", 20, Color::Hex(0x5ee39a), tivra::TextAlign::Right);
    holder->rankColors = GildburstUI::RankColors();
    return holder;
}

std::string Gildburst_PlacementHolder::PlacementText(int placement) {
    // The suffix raised over the number, ten points smaller: 12<sup>th</sup>.
    return std::to_string(placement) + "<size=-10><sup>" + Tivra3PrimeCommon::OrdinalSuffix(placement) +
           "</sup></size>";
}

void Gildburst_PlacementHolder::SetFields(int placement, double prize) {
    if (auto* label = placementText.TryGet()) {
        // The server's place is checked: a place beyond the colours takes the last of them.
        if (!rankColors.empty()) {
            const std::size_t index = static_cast<std::size_t>(std::max(1, placement) - 1);
            label->style.color = rankColors[std::min(index, rankColors.size() - 1)];
        }
        label->SetText(PlacementText(placement));
    }
    if (auto* label = prizeText.TryGet()) {
        label->SetText(prize > 0 ? GildburstPrizeFormat::PrizeText(prize) : "-");
    }
}

void GildburstUI::SetRankPrizes(const std::vector<std::string>& texts) {
    _rankPrizes.clear();
    for (const std::string& text : texts) {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (!text.empty() && end != text.c_str() && *end == '\0' && std::isfinite(value) && value > 0) {
            _rankPrizes.push_back(value);
        }
    }
}

void GildburstUI::UpdatePrizeDistributions() {
    // Row i for place i + 1; a prize without a row is not shown.
    for (std::size_t i = 0; i < prizeDistributions.size(); ++i) {
        if (auto* row = prizeDistributions[i].TryGet()) {
            row->SetFields(static_cast<int>(i) + 1, i < _rankPrizes.size() ? _rankPrizes[i] : 0.0);
        }
    }
}

void GildburstUI::SetPrizeDistributionsVisible(bool visible) {
    showing.Stop();
    if (visible) {
        showing = Start(StaggeredShow());
        return;
    }
    for (const auto& row : prizeDistributions) {
        if (auto* r = row.TryGet()) {
            r->Owner().SetActive(false);
        }
    }
}

tivra::Routine GildburstUI::StaggeredShow() {
    for (const auto& row : prizeDistributions) {
        if (auto* r = row.TryGet()) {
            r->Owner().SetActive(true);
        }
        co_await tivra::WaitSeconds(0.33);
    }
}

void GildburstUI::OnFinalBubblePopped(int colorIndex, const std::string& selectedPrize) {
    const BubbleColorConfig colors = BubbleColorConfigSO::Default().GetColor(colorIndex);
    if (auto* bubble = prizePoolBubble.TryGet()) {
        bubble->Owner().SetActive(true);
        bubble->TierIndex = std::max(0, colorIndex);
        bubble->SetValue(STWorld::ParsePrize(selectedPrize), colors, colorIndex > 5);
    }
    UpdatePrizeDistributions();
    SetPrizeDistributionsVisible(true);
}

}  // namespace TivSuperTournament
