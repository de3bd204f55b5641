#pragma once
// The report's sheet of the shot just played (or the hole just finished), under the heads-up line and over the
// report: its heading, the rows of the shot on the left and the points it earned on the right, with their total.

#include <array>
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui.h"
#include "games/golf/ui/shot_report_pages.h"
#include "games/golf/ui/shot_sheets.h"

namespace tivra {
class Label;
class RoundedBox;
}  // namespace tivra

namespace Tivra3PrimeGolf {

// Relays the drags over the sheet to the report, as shares of the sheet's width (leftwards positive).
class ShotReportDragHandler : public tivra::Component,
                              public tivra::BeginDragHandler,
                              public tivra::DragHandler,
                              public tivra::EndDragHandler {
public:
    std::function<void()> began, ended;
    std::function<void(float share)> dragged;

    void OnEndDrag(tivra::PointerEvent& event) override;
    void OnBeginDrag(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;

private:
    float startX = 0;
};

class ShotSheetPanel : public tivra::Component {
public:
    static constexpr float kHeight = 196;
    static constexpr float kTop = 206;  // below the canvas's top edge, under the heads-up line
    static constexpr float kWidth = 480;
    static constexpr float kPipsHeight = 22;  // the row of pips under the sheet
    static constexpr size_t kMaxPips = 24;

    tivra::Ref<tivra::Label> heading, points;
    std::array<tivra::Ref<tivra::Label>, 6> rows;
    tivra::Ref<ShotReportDragHandler> drag;
    tivra::Ref<tivra::SceneObject> pipRow;
    struct PipSpot {
        tivra::Ref<tivra::SceneObject> spot;
        tivra::Ref<tivra::RoundedBox> box;
        tivra::Ref<tivra::Label> number;
    };
    std::vector<PipSpot> pipSpots;

    // Under the heads-up line.
    static ShotSheetPanel* Build(tivra::Ui canvas);
    void Show(const BetweenShotSheetView& sheet);
    void ShowPenalty(const std::string& heading);
    void Show(const AfterHoleSheetView& sheet);
    // One of the report's pages, slid sideways by `slide` of the sheet's width while a drag pages through them.
    void Show(const ShotReportPage& page, float slide);
    // The pages' pips, the one in view filled, and the not-started holes' after them.
    void ShowPips(const ShotReportPages& pages);
    void Hide();
    bool Shown() const;
};

}  // namespace Tivra3PrimeGolf
