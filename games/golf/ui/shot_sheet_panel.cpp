/*
 * Builds the shot report's sheet and its row of pips once, then refills the same labels and boxes
 * for whichever page is shown. Build creates everything hidden. Show picks the filling by the
 * page's kind, turns the sheet on and slides it, while ShowPips lays out the row from the pager's
 * lists. The drag handler on the sheet turns pointer movement into a fraction of the sheet's width
 * and passes it to its callbacks. Each filling writes every row label and the points label,
 * because they still hold the previous page's text.
 */
#include "games/golf/ui/shot_sheet_panel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/labels.h"
#include "games/golf/course/art_tuning.h"
#include "games/golf/ui/hole_panels.h"

namespace Tivra3PrimeGolf {
namespace {

// A label that no longer exists is passed over.
void Say(const tivra::Ref<tivra::Label>& label, const std::string& text) {
    if (tivra::Label* l = label.TryGet()) {
        l->SetText(HolePanels::ForDisplay(text));
    }
}

// A row without a number is its text alone; otherwise the number goes first, bold and in its own
// colour.
std::string Row(const ShotSheetRow& row) {
    if (row.num.empty()) {
        return row.txt;
    }
    return tivra::Format("<b><color=#{0}>{1}</color></b> {2}", ArtTuning::GetColorHex(row.numColor), row.num, row.txt);
}

std::string PointsLine(const ShotSheetPoints& p) {
    if (!p.shown) {
        // The empty string tells the caller to leave the line out.
        return "";
    }
    return tivra::Format("{0}{1}<color=#{2}>{3}</color>", p.label, p.label.empty() ? "" : "  ",
                         ArtTuning::GetColorHex(p.color), p.text);
}

}  // namespace

ShotSheetPanel* ShotSheetPanel::Build(tivra::Ui canvas) {
    tivra::Ui sheet = canvas.Child("ShotSheet");
    sheet.At({0.5f, 1}, {0, -kTop}, {480, kHeight});
    sheet.Box(tivra::BoxLook{.top = tivra::Color::Hex(0x123d1d, 0.94f),
                             .bottom = tivra::Color::Hex(0x0b2a14, 0.94f),
                             .radius = 20,
                             .borderWidth = 2,
                             .border = tivra::Color::Hex(0xd8f2c8, 0.55f),
                             .shadow = true});
    // The panel is a component of the sheet's object, so Owner() in the methods below is the sheet
    // and not the pip row.
    auto* panel = sheet.Object()->AddComponent<ShotSheetPanel>();
    tivra::Ui head = sheet.Child("StrokeParTxt");
    head.At({0.5f, 1}, {0, -10}, {450, 32});
    panel->heading =
        Tivra3PrimeCommon::TextLabel(head, "Label", "", 22, tivra::Color::Hex(0xffe98a), tivra::TextAlign::Center);
    static const char* const kNames[] = {"HitSummaryRow",    "CarryDistRow", "ApexRow",
                                         "DistRemainingRow", "LandAngleRow", "NewContextRow"};
    for (size_t i = 0; i < panel->rows.size(); ++i) {
        tivra::Ui row = sheet.Child(kNames[i]);
        // Rows step down by 23 units: the first sits at -46, the fourth at -115.
        row.At({0, 1}, {18, -46 - float(i) * 23}, {270, 24});
        panel->rows[i] =
            Tivra3PrimeCommon::TextLabel(row, "Label", "", 17, tivra::Color::White(), tivra::TextAlign::Left);
        // A wrapped second line would run into the row below, so long text stays on one line and
        // shrinks, down to size 11.
        panel->rows[i]->style.wrap = false;
        panel->rows[i]->style.autoSize = true;
        panel->rows[i]->style.minSize = 11;
    }
    tivra::Ui pts = sheet.Child("PointsObject");
    pts.At({1, 1}, {-16, -48}, {180, 140});
    panel->points = Tivra3PrimeCommon::TextLabel(pts, "Label", "", 15, tivra::Color::White(), tivra::TextAlign::Right);
    panel->points->style.autoSize = true;
    panel->points->style.minSize = 10;
    panel->drag = tivra::Ref(sheet.Object()->AddComponent<ShotReportDragHandler>());
    // The pips sit under the sheet and stay put while the sheet slides.
    tivra::Ui row = canvas.Child("ShotReportPips");
    row.At({0.5f, 1}, {0, -(kTop + kHeight + 4 + kPipsHeight / 2)}, {kWidth, kPipsHeight});
    panel->pipRow = tivra::Ref<tivra::SceneObject>(row.Object());
    // A fixed set of spots is made here and reused; ShowPips only moves, colours and switches
    // them.
    for (size_t i = 0; i < kMaxPips; ++i) {
        tivra::Ui pip = row.Child("pip_" + std::to_string(i));
        pip.At({0.5f, 0.5f}, {0, 0}, {14, 14});
        PipSpot spot;
        spot.spot = tivra::Ref<tivra::SceneObject>(pip.Object());
        spot.box = pip.Box(tivra::BoxLook{.top = tivra::Color::White(), .bottom = tivra::Color::White(), .radius = 7});
        tivra::Ui num = pip.Child("txt_HoleNum");
        num.Fill();
        spot.number =
            Tivra3PrimeCommon::TextLabel(num, "Label", "", 12, tivra::Color::Hex(0x0b2a14), tivra::TextAlign::Center);
        panel->pipSpots.push_back(spot);
    }
    // Both start hidden, and since the row is not a child of the sheet each must be switched by
    // itself.
    row.Object()->SetActive(false);
    sheet.Object()->SetActive(false);
    return panel;
}

void ShotReportDragHandler::OnBeginDrag(tivra::PointerEvent& event) {
    // Measured from where the pointer went down, so movement made before the drag was recognised
    // counts too.
    startX = event.pressPosition.x;
    if (began) {
        began();
    }
}

void ShotReportDragHandler::OnDrag(tivra::PointerEvent& event) {
    const auto* rect = Owner().GetComponent<tivra::RectTransform>();
    const float width = rect ? rect->ScreenRect().width : 0;
    if (dragged && width > 1) {
        // The whole distance since the press, not since the last event, and positive towards
        // smaller x. On a sheet 400 wide on the screen, going from 300 to 200 gives 0.25. The
        // width test above prevents a division by zero.
        dragged((startX - event.position.x) / width);
    }
}

void ShotReportDragHandler::OnEndDrag(tivra::PointerEvent&) {
    if (ended) {
        ended();
    }
}

void ShotSheetPanel::Show(const ShotReportPage& page, float slide) {
    switch (page.kind) {
        case ShotReportPage::Kind::Shot:
            Show(page.shot);
            break;
        case ShotReportPage::Kind::Penalty:
            ShowPenalty(page.penaltyHeading);
            break;
        case ShotReportPage::Kind::AfterHole:
            Show(page.afterHole);
            break;
    }
    if (auto* rect = Owner().GetComponent<tivra::RectTransform>()) {
        // The slide is in sheet widths: 0 is centred and -0.25 is a quarter width to the left. A
        // value that is not finite centres the sheet.
        rect->anchoredPosition.x = std::isfinite(slide) ? slide * kWidth : 0.0f;
    }
}

void ShotSheetPanel::ShowPips(const ShotReportPages& pages) {
    tivra::SceneObject* row = pipRow.TryGet();
    if (!row) {
        return;
    }
    // Pointers into the caller's lists, used only within this call, with the finished pips before
    // the not-started ones.
    std::vector<const ShotReportPip*> shown;
    for (const ShotReportPip& pip : pages.pips) {
        shown.push_back(&pip);
    }
    for (const ShotReportPip& pip : pages.pipsNotStarted) {
        shown.push_back(&pip);
    }
    row->SetActive(!shown.empty());
    float width = 0;
    for (const ShotReportPip* pip : shown) {
        // Each pip takes its size plus a gap of 6, and the total centres the row. Two strokes and
        // a hole take 18 + 18 + 26 = 62, so x starts at -31 and the centres fall at -22, -4 and
        // 18.
        width += (pip->kind == ShotReportPip::Kind::Stroke ? 12.0f : 20.0f) + 6;
    }
    float x = -width / 2;
    for (size_t i = 0; i < pipSpots.size(); ++i) {
        const PipSpot& spot = pipSpots[i];
        tivra::SceneObject* object = spot.spot.TryGet();
        if (!object) {
            continue;
        }
        // Spots beyond the list are switched off, since an earlier, longer row may have left them
        // on.
        object->SetActive(i < shown.size());
        if (i >= shown.size()) {
            continue;
        }
        const ShotReportPip& pip = *shown[i];
        const float size = pip.kind == ShotReportPip::Kind::Stroke ? 12.0f : 20.0f;
        if (auto* rect = object->GetComponent<tivra::RectTransform>()) {
            // x is the left edge of the pip's slot: half the gap, 3, and half the size lead to its
            // centre.
            rect->anchoredPosition = {x + size / 2 + 3, 0};
            rect->sizeDelta = {size, size};
        }
        x += size + 6;
        // The list begins with pages.pips in order, so i counts the same way as filledPip.
        const bool filled = int(i) == pages.filledPip;
        if (tivra::RoundedBox* box = spot.box.TryGet()) {
            const tivra::Color fill = filled ? tivra::Color::Hex(0xffe98a)
                                      : pip.kind == ShotReportPip::Kind::HoleNotStarted
                                          ? tivra::Color::Hex(0xd8f2c8, 0.18f)
                                          : tivra::Color::Hex(0xd8f2c8, 0.5f);
            box->look.top = fill;
            box->look.bottom = fill;
            // Half the size as radius keeps the box a circle at either size.
            box->look.radius = size / 2;
            box->look.borderWidth = pip.kind == ShotReportPip::Kind::HoleNotStarted ? 1.5f : 0.0f;
            box->look.border = tivra::Color::Hex(0xd8f2c8, 0.7f);
        }
        if (tivra::Label* number = spot.number.TryGet()) {
            // Stroke pips carry hole number 0 and show no number.
            number->SetText(pip.holeNum > 0 ? std::to_string(pip.holeNum) : "");
        }
    }
}

void ShotSheetPanel::Show(const BetweenShotSheetView& s) {
    Owner().SetActive(true);
    Say(heading, s.strokeParTxt);
    // Lines are gathered first and dealt to the labels afterwards, so a hidden row leaves no gap.
    std::vector<std::string> lines;
    if (s.puttingGreenMode && !s.puttDistance.empty()) {
        // A putt's sheet leads with its length and rise, and ends with how well it was struck.
        lines.push_back("<b>" + s.puttDistance + "</b> putt, <b>" + s.puttElevation + "</b> rise");
    }
    for (const ShotSheetRow* row :
         {&s.hitSummaryRow, &s.carryDistRow, &s.apexRow, &s.distRemainingRow, &s.newContextRow}) {
        if (row->shown) {
            lines.push_back(Row(*row));
        }
    }
    // The landing angle reads by its label alone, which holds its rounded number.
    if (s.landAngleRow.shown) {
        // The angle goes in as the third line, or at the end when there are fewer than two. With
        // hit summary, carry and apex shown it lands between carry and apex; the min keeps the
        // insert point inside the list.
        lines.insert(lines.begin() + std::min<std::ptrdiff_t>(2, std::ptrdiff_t(lines.size())), s.landAngleRow.txt);
    }
    if (s.puttingGreenMode && !s.puttedSuccess.empty()) {
        lines.push_back(s.puttedSuccess);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        // Labels left without a line are emptied.
        Say(rows[i], i < lines.size() ? lines[i] : "");
    }
    std::string text;
    if (s.pointsShown) {
        for (const ShotSheetPoints& p : s.points) {
            const std::string line = PointsLine(p);
            if (!line.empty()) {
                // The line break goes before every line but the first, so skipped entries leave no
                // blank lines.
                text += (text.empty() ? "" : "\n") + line;
            }
        }
        if (s.totalShown) {
            text += "\n<b><size=120%>" + s.total + "</size></b>";
        }
    }
    // With the points hidden the text is still empty, and writing it clears the label.
    Say(points, text);
}

void ShotSheetPanel::ShowPenalty(const std::string& text) {
    Owner().SetActive(true);
    Say(heading, text);
    Say(rows[0], "<b>Penalty stroke</b>");
    // Starts at 1, as the first row holds the penalty's own line.
    for (size_t i = 1; i < rows.size(); ++i) {
        Say(rows[i], "");
    }
    Say(points, "");
}

void ShotSheetPanel::Show(const AfterHoleSheetView& s) {
    Owner().SetActive(true);
    Say(heading, s.titleTxt);
    Say(rows[0], "<b>" + s.strokesTitle + "</b>  " + s.strokes);
    // Each item has a fixed row here, unlike on a shot's sheet: one that is not shown leaves its
    // row blank and the others stay in place.
    Say(rows[1], s.drivePointsShown ? "<b>" + s.driveTitle + "</b>  " + s.drive : "");
    Say(rows[2], s.greenPointsShown ? "<b>" + s.greenTitle + "</b>  " + s.green : "");
    Say(rows[3], s.driveBonusShown ? "<b>" + s.driveBonusTitle + "</b>  " + s.driveBonus : "");
    Say(rows[4], s.greenBonusShown ? "<b>" + s.greenBonusTitle + "</b>  " + s.greenBonus : "");
    // Not used by this page, but a shot's sheet may have filled it.
    Say(rows[5], "");
    Say(points, "<b><size=120%>" + s.total + "</size></b>");
}

void ShotSheetPanel::Hide() {
    Owner().SetActive(false);
    // The pips are outside the sheet, so hiding the sheet alone would leave them on the screen.
    if (tivra::SceneObject* row = pipRow.TryGet()) {
        row->SetActive(false);
    }
}

bool ShotSheetPanel::Shown() const {
    // Reads the sheet's own active flag, the one the Show methods and Hide set.
    return Owner().ActiveSelf();
}

}  // namespace Tivra3PrimeGolf
