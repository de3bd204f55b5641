#include "games/golf/ui/shot_sheet_panel.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/labels.h"
#include "games/golf/course/art_tuning.h"
#include "games/golf/ui/hole_panels.h"

namespace Tivra3PrimeGolf {
namespace {

void Say(const tivra::Ref<tivra::Label>& label, const std::string& text) {
    if (tivra::Label* l = label.TryGet()) {
        l->SetText(HolePanels::ForDisplay(text));
    }
}

std::string Row(const ShotSheetRow& row) {
    if (row.num.empty()) {
        return row.txt;
    }
    return tivra::Format("<b><color=#{0}>{1}</color></b> {2}", ArtTuning::GetColorHex(row.numColor), row.num, row.txt);
}

std::string PointsLine(const ShotSheetPoints& p) {
    if (!p.shown) {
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
    auto* panel = sheet.Object()->AddComponent<ShotSheetPanel>();
    tivra::Ui head = sheet.Child("StrokeParTxt");
    head.At({0.5f, 1}, {0, -10}, {450, 32});
    panel->heading =
        Tivra3PrimeCommon::TextLabel(head, "Label", "", 22, tivra::Color::Hex(0xffe98a), tivra::TextAlign::Center);
    static const char* const kNames[] = {"HitSummaryRow",    "CarryDistRow", "ApexRow",
                                         "DistRemainingRow", "LandAngleRow", "NewContextRow"};
    for (size_t i = 0; i < panel->rows.size(); ++i) {
        tivra::Ui row = sheet.Child(kNames[i]);
        row.At({0, 1}, {18, -46 - float(i) * 23}, {270, 24});
        panel->rows[i] =
            Tivra3PrimeCommon::TextLabel(row, "Label", "", 17, tivra::Color::White(), tivra::TextAlign::Left);
        panel->rows[i]->style.wrap = false;
        panel->rows[i]->style.autoSize = true;
        panel->rows[i]->style.minSize = 11;
    }
    tivra::Ui pts = sheet.Child("PointsObject");
    pts.At({1, 1}, {-16, -48}, {180, 140});
    panel->points = Tivra3PrimeCommon::TextLabel(pts, "Label", "", 15, tivra::Color::White(), tivra::TextAlign::Right);
    panel->points->style.autoSize = true;
    panel->points->style.minSize = 10;
    sheet.Object()->SetActive(false);
    return panel;
}

void ShotSheetPanel::Show(const BetweenShotSheetView& s) {
    Owner().SetActive(true);
    Say(heading, s.strokeParTxt);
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
        lines.insert(lines.begin() + std::min<std::ptrdiff_t>(2, std::ptrdiff_t(lines.size())), s.landAngleRow.txt);
    }
    if (s.puttingGreenMode && !s.puttedSuccess.empty()) {
        lines.push_back(s.puttedSuccess);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        Say(rows[i], i < lines.size() ? lines[i] : "");
    }
    std::string text;
    if (s.pointsShown) {
        for (const ShotSheetPoints& p : s.points) {
            const std::string line = PointsLine(p);
            if (!line.empty()) {
                text += (text.empty() ? "" : "\n") + line;
            }
        }
        if (s.totalShown) {
            text += "\n<b><size=120%>" + s.total + "</size></b>";
        }
    }
    Say(points, text);
}

void ShotSheetPanel::ShowPenalty(const std::string& text) {
    Owner().SetActive(true);
    Say(heading, text);
    Say(rows[0], "<b>Penalty stroke</b>");
    for (size_t i = 1; i < rows.size(); ++i) {
        Say(rows[i], "");
    }
    Say(points, "");
}

void ShotSheetPanel::Show(const AfterHoleSheetView& s) {
    Owner().SetActive(true);
    Say(heading, s.titleTxt);
    Say(rows[0], "<b>" + s.strokesTitle + "</b>  " + s.strokes);
    Say(rows[1], s.drivePointsShown ? "<b>" + s.driveTitle + "</b>  " + s.drive : "");
    Say(rows[2], s.greenPointsShown ? "<b>" + s.greenTitle + "</b>  " + s.green : "");
    Say(rows[3], s.driveBonusShown ? "<b>" + s.driveBonusTitle + "</b>  " + s.driveBonus : "");
    Say(rows[4], s.greenBonusShown ? "<b>" + s.greenBonusTitle + "</b>  " + s.greenBonus : "");
    Say(rows[5], "");
    Say(points, "<b><size=120%>" + s.total + "</size></b>");
}

void ShotSheetPanel::Hide() {
    Owner().SetActive(false);
}

bool ShotSheetPanel::Shown() const {
    return Owner().ActiveSelf();
}

}  // namespace Tivra3PrimeGolf
