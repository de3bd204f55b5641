/*
 * Builds a centred row of dots, one a round, and recolours it as the rounds go by. Setup replaces
 * the row and colours it with no round highlighted; RoundChanged then repaints all the dots from
 * the round number alone, so it can be called with any round in any order.
 */
#include "games/hiddenobject/ui/round_indicator.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeHiddenObject {

using tivra::Color;

void UIRoundIndicator::Setup(const UIRoundIndicatorDM& data) {
    // A game's dots replace the last game's, so that a second showing never doubles the row.
    DestroyIndicators();
    GenerateIndicators(data.PageCount);
    RoundChanged(0);
}

void UIRoundIndicator::GenerateIndicators(int count) {
    tivra::Ui row(&Owner());
    for (int i = 0; i < count; ++i) {
        tivra::Ui dot = row.Child("Dot");
        // Offsets are taken from the row's middle: three dots at a spacing of 30 stand at -30, 0
        // and 30, four at -45, -15, 15 and 45.
        dot.At({0.5f, 0.5f}, {(float(i) - float(count - 1) * 0.5f) * spacing, 0}, {markSize, markSize});
        auto box = dot.Box({.top = Color(1, 1, 1, 0.35f), .bottom = Color(1, 1, 1, 0.25f), .radius = markSize / 2});
        box->raycastTarget = false;
        indicators.push_back(box);
    }
}

void UIRoundIndicator::RoundChanged(int round) {
    highlighted = round;
    for (size_t i = 0; i < indicators.size(); ++i) {
        tivra::RoundedBox* box = indicators[i].TryGet();
        if (!box) {
            continue;
        }
        // Dots are indexed from 0 and rounds from 1. In round 2 of 3, dot 0 is past, dot 1 is
        // current and dot 2 stays dim.
        const bool current = int(i) + 1 == round;
        const bool past = int(i) + 1 < round;
        box->look.top = current ? Color::Hex(0xffe066) : past ? Color::Hex(0x7dffb0) : Color(1, 1, 1, 0.35f);
        box->look.bottom = current ? Color::Hex(0xffa726) : past ? Color::Hex(0x2fbf71) : Color(1, 1, 1, 0.25f);
    }
}

void UIRoundIndicator::DestroyIndicators() {
    for (auto& mark : indicators) {
        if (tivra::RoundedBox* box = mark.TryGet()) {
            tivra::Destroy(&box->Owner());
        }
    }
    // Emptied so that the next row starts from index 0, which RoundChanged relies on.
    indicators.clear();
}

void UIRoundIndicator::Deinit() {
    DestroyIndicators();
}

}  // namespace Tivra3PrimeHiddenObject
