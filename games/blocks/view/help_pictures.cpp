#include "games/blocks/view/help_pictures.h"

#include <string>
#include <vector>

#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"
#include "games/blocks/model/constants.h"
#include "games/blocks/view/palette.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeTilepath {

using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::ArtLibrary;

namespace {

constexpr float kCell = 36;

// A patch of cells, one string a row from the top: '.' empty, a digit a placed block of that colour, 'p' the
// preview of a dragged piece, 'c' a block of a line about to clear, 'b' a gold tile, 't' a green tile, ' ' none.
// With `framed` the patch sits on the board's own panel.
void Cells(Ui parent, Vec2 at, const std::vector<std::string>& rows, bool framed, int previewColor = 4) {
    const int height = int(rows.size());
    int width = 0;
    for (const std::string& row : rows) {
        width = std::max(width, int(row.size()));
    }
    Ui patch = parent.Child("Cells");
    patch.At({0.5f, 0.5f}, at, {width * kCell + 16, height * kCell + 16});
    if (framed) {
        patch.Box(Palette::BoardLook());
    }
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < int(rows[size_t(r)].size()); ++c) {
            const char k = rows[size_t(r)][size_t(c)];
            if (k == ' ') {
                continue;
            }
            Ui cell = patch.Child("Cell");
            cell.At({0, 1}, {9.5f + c * kCell, -9.5f - r * kCell}, {kCell - 3, kCell - 3});
            tivra::BoxLook look = Palette::EmptyCellLook();
            if (k >= '0' && k <= '9') {
                look = Palette::CellLook(k - '0');
            } else if (k == 'p') {
                look = Palette::PreviewLook(previewColor, true);
            } else if (k == 'b') {
                look = Palette::BonusLook();
            } else if (k == 't') {
                look = Palette::TimeLook();
            } else if (k == 'c') {
                look = Palette::CellLook(previewColor);
                look.gloss = 0.8f;
            }
            cell.Box(look);
            if (k == 'b' || k == 't') {
                if (tivra::SpritePtr picture = ArtLibrary::Ui(k == 'b' ? "bonus_tile" : "time_tile")) {
                    Ui mark = cell.Child("Mark");
                    mark.At({0.5f, 0.5f}, {0, 0}, {kCell - 8, kCell - 8});
                    mark.Picture(picture, "Picture")->raycastTarget = false;
                }
            }
        }
    }
}

void Caption(Ui parent, const std::string& text, Vec2 at, float size, tivra::Color color) {
    Ui spot = parent.Child("Caption");
    spot.At({0.5f, 0.5f}, at, {220, size * 1.4f});
    auto label = spot.Add<tivra::Label>();
    label->SetText(text);
    label->style.size = size;
    label->style.family = "League Spartan";
    label->style.weight = tivra::FontWeight::Bold;
    label->style.align = tivra::TextAlign::Center;
    label->style.valign = tivra::TextVAlign::Middle;
    label->color = color;
    label->raycastTarget = false;
}

}  // namespace

void BuildHelpPicture(Ui area, int index) {
    const tivra::Color gold = tivra::Rgba8(255, 214, 90);
    switch (index) {
        case 0:  // A piece dragged onto the board shows where it lands.
            Cells(area, {-60, 0}, {"1.....", "1..pp.", "22.p..", "22.p.5", "3333.5"}, true);
            Cells(area, {150, 30}, {"44", "4 ", "4 "}, false);
            Caption(area, "DRAG", {150, -70}, 22, tivra::Color(1, 1, 1, 0.85f));
            break;
        case 1:  // Two full lines clear together: a combo, worth the two lines and the combo's bonus.
            Cells(area, {-40, 0}, {"1..2..", "cccccc", "cccccc", "3.22..", "3...55"}, true, 6);
            Caption(area, "DOUBLE!", {150, 40}, 30, tivra::Rgba8(120, 230, 255));
            Caption(area,
                    "+" + std::to_string(2 * Constants::POINTS_FOR_LINE_CLEARING +
                                         Constants::COMBO_BONUS_POINTS_FOR_2_LINE),
                    {150, -10}, 28, gold);
            break;
        case 2:  // Clears on moves in a row build a streak.
            Cells(area, {-40, 0}, {"..c...", "1.c2..", "11c22.", "3.c..5", "33c.55"}, true, 8);
            Caption(area, "GREAT!", {150, 40}, 30, tivra::Rgba8(255, 170, 80));
            Caption(area, "STREAK x3", {150, -10}, 20, tivra::Color(1, 1, 1, 0.85f));
            break;
        case 3:  // The special tiles.
            Cells(area, {-80, 0}, {"1..b..", "11.3..", "...33.", "..t..5", "2....5"}, true);
            Cells(area, {110, 40}, {"b"}, false);
            Caption(area, "x2", {170, 40}, 26, gold);
            Cells(area, {110, -30}, {"t"}, false);
            Caption(area, "+TIME", {180, -30}, 22, tivra::Rgba8(60, 230, 160));
            break;
        case 4:  // Turbo: a short clock.
            if (tivra::SpritePtr picture = ArtLibrary::Ui("time_tile")) {
                Ui clock = area.Child("Clock");
                clock.At({0.5f, 0.5f}, {-80, 0}, {150, 150});
                clock.Picture(picture, "Picture")->raycastTarget = false;
            }
            Caption(area, "0:45", {110, 0}, 56, gold);
            break;
        default:  // Turbo: place fast.
            Cells(area, {-60, 0}, {"1..pp.", "22.p..", "22.p.5", "3333.5"}, true, 1);
            Caption(area, "FAST!", {150, 0}, 34, gold);
            break;
    }
}

}  // namespace Tivra3PrimeTilepath
