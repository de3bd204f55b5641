/*
 * Holds the piece colours and builds the box looks drawn from them. The looks are layered: a
 * preview starts as a placed cell, and the bonus and time tiles start as an empty cell, so a
 * change to either base carries over to whatever they don't override.
 */
#include "games/blocks/view/palette.h"

#include "engine/gfx/color.h"

namespace Tivra3PrimeTilepath::Palette {

using tivra::BoxLook;
using tivra::Color;
using tivra::Rgba8;

// Indexes 0 to 10 are the distinct piece colours, 11 to 16 are white, and 17 and 18 are greys. A
// negative index or one past 18 gives the first colour instead of reading outside the table.
Color Piece(int i) {
    static const Color kColors[] = {
        Rgba8(255, 90, 95),   Rgba8(255, 159, 67),  Rgba8(254, 202, 87),  Rgba8(29, 209, 161),  Rgba8(72, 219, 251),
        Rgba8(84, 160, 255),  Rgba8(140, 90, 230),  Rgba8(255, 107, 203), Rgba8(0, 210, 211),   Rgba8(200, 214, 229),
        Rgba8(163, 203, 56),  Rgba8(255, 255, 255), Rgba8(255, 255, 255), Rgba8(255, 255, 255), Rgba8(255, 255, 255),
        Rgba8(255, 255, 255), Rgba8(255, 255, 255), Rgba8(110, 122, 140), Rgba8(92, 106, 136),
    };
    constexpr int count = int(sizeof kColors / sizeof kColors[0]);
    return kColors[i >= 0 && i < count ? i : 0];
}

namespace {

// Scales the colour channels only; alpha stays, so a darker shade is no more transparent.
Color Darker(Color c, float f) {
    return Color{c.r * f, c.g * f, c.b * f, c.a};
}

}  // namespace

BoxLook CellLook(int colorIndex) {
    Color c = Piece(colorIndex);
    BoxLook look;
    look.top = c;
    // The face shades down to 78% and the lip to half: colour 0's red of 255 becomes about 199 at
    // the bottom and 128 on the lip.
    look.bottom = Darker(c, 0.78f);
    look.radius = 9;
    look.lip = 4;
    look.lipColor = Darker(c, 0.5f);
    look.gloss = 0.35f;
    look.shadow = true;
    look.shadowOffset = {0, -3};
    look.shadowBlur = 4;
    return look;
}

BoxLook EmptyCellLook() {
    BoxLook look;
    look.top = Rgba8(14, 30, 66, 150);
    look.bottom = Rgba8(10, 22, 52, 170);
    look.radius = 8;
    look.borderWidth = 1.5f;
    look.border = Rgba8(255, 255, 255, 30);
    return look;
}

BoxLook PreviewLook(int colorIndex, bool fits) {
    BoxLook look = CellLook(colorIndex);
    // A piece that doesn't fit shows red whatever its colour; the corner radius and gloss still
    // come from the cell look.
    Color c = fits ? Piece(colorIndex) : Rgba8(255, 60, 60);
    look.top = Color{c.r, c.g, c.b, 0.45f};
    look.bottom = Color{c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 0.45f};
    look.shadow = false;
    // With no lip height, the lip colour left over from CellLook does not matter.
    look.lip = 0;
    return look;
}

BoxLook BonusLook() {
    BoxLook look = EmptyCellLook();
    look.borderWidth = 3;
    look.border = Rgba8(255, 210, 70, 230);
    // Only the top is tinted; the bottom keeps the empty cell's dark blue, so the tint fades
    // downwards.
    look.top = Rgba8(90, 70, 20, 180);
    return look;
}

BoxLook TimeLook() {
    BoxLook look = EmptyCellLook();
    look.borderWidth = 3;
    look.border = Rgba8(60, 230, 160, 230);
    look.top = Rgba8(20, 80, 60, 180);
    return look;
}

BoxLook BoardLook() {
    BoxLook look;
    look.top = Rgba8(20, 38, 84, 235);
    look.bottom = Rgba8(12, 24, 60, 235);
    look.radius = 22;
    look.borderWidth = 2;
    look.border = Rgba8(120, 170, 255, 90);
    look.shadow = true;
    look.shadowOffset = {0, -8};
    look.shadowBlur = 16;
    return look;
}

BoxLook BackgroundLook(bool night) {
    BoxLook look;
    look.radius = 0;
    // By day the sky runs from light to deep blue, by night from dark blue to purple.
    look.top = night ? Rgba8(16, 20, 60) : Rgba8(64, 170, 235);
    look.bottom = night ? Rgba8(50, 24, 90) : Rgba8(28, 60, 140);
    return look;
}

}  // namespace Tivra3PrimeTilepath::Palette
