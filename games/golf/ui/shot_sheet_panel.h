#pragma once
// The report's sheet of the shot just played (or the hole just finished), under the heads-up line and over the
// report: its heading, the rows of the shot on the left and the points it earned on the right, with their total.

#include <array>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/golf/ui/shot_sheets.h"

namespace tivra {
class Label;
}

namespace Tivra3PrimeGolf {

class ShotSheetPanel : public tivra::Component {
public:
    static constexpr float kHeight = 196;
    static constexpr float kTop = 206;  // below the canvas's top edge, under the heads-up line

    tivra::Ref<tivra::Label> heading, points;
    std::array<tivra::Ref<tivra::Label>, 6> rows;

    // Under the heads-up line.
    static ShotSheetPanel* Build(tivra::Ui canvas);
    void Show(const BetweenShotSheetView& sheet);
    void ShowPenalty(const std::string& heading);
    void Show(const AfterHoleSheetView& sheet);
    void Hide();
    bool Shown() const;
};

}  // namespace Tivra3PrimeGolf
