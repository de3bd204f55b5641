#pragma once
// Colour schemes: a palette of named colours that sprites, pictures and labels take by their type, and the
// background's own colours. The config holds the scheme in use; changing it repaints everything that listens.

#include <string>

#include "engine/core/math.h"
#include "engine/ui/rounded_box.h"
#include "games/common/decor/color_scheme.h"
#include "games/common/decor/color_scheme_config.h"

namespace Tivra3PrimeSolitaireFreecell {

using Tivra3PrimeCommon::ColorType;

struct ColorScheme {
    std::string name;
    tivra::Color Background1{0, 0, 1, 1}, Background2{0, 0, 1, 1};
    tivra::Color Accent1{0, 0, 1, 1}, Accent2{0, 0, 1, 1}, Accent3{0, 0, 1, 1};
    tivra::Color Button1{0, 0, 1, 1}, Button1Text{0, 0, 1, 1}, Button2{0, 0, 1, 1}, Button2Text{0, 0, 1, 1};
    tivra::Color MainText = tivra::Color::White();
    // The background's: its sky from top to bottom, the two glyph colours and the glow of a flare.
    tivra::Color TopColor, BottomColor, GlyphColor1, GlyphColor2, GlowColor;
    // The config that uses it now, whose own list of schemes holds this one, or none.
    Tivra3PrimeCommon::ColorConfig* config = nullptr;

    // The game's own indigo and teal, and the partner skin's plum and amber: rows of one table.
    static ColorScheme Indigo();
    static ColorScheme Plum();
};

// What the background's shader would read: the colours of the scheme in use.
struct BackgroundColors {
    tivra::Color top, bottom, glyph1, glyph2, glow;
};

class ColorConfig : public Tivra3PrimeCommon::ColorConfigOf<ColorScheme> {
public:
    // The schemes this game offers.
    ColorScheme indigo = ColorScheme::Indigo();
    ColorScheme plum = ColorScheme::Plum();
    BackgroundColors background;

    // The active scheme's colour of a type; a type it does not know gives Background1.
    tivra::Color GetUpdatedColor(ColorType type) const;

protected:
    // The background's colours, so that a listener that repaints it reads the new ones.
    void TakeSchemeColors() override;
};

// Paints the object's picture, sprite or label in its colour type whenever the scheme changes; each keeps its
// own alpha. A panel painted Background1 takes both background colours; a button painted Button2 takes the colour
// as its face, with its top, lip and gloss turned to match.
class ColorSchemeObject final
    : public Tivra3PrimeCommon::ColorSchemeObjectOf<ColorConfig, Tivra3PrimeCommon::ColorType::MainText> {
public:
    // The rounded box's look the object was made with.
    tivra::BoxLook baseLook;

protected:
    void OnCreate() override;
    void PaintMore(const tivra::Color& c) override;
};

}  // namespace Tivra3PrimeSolitaireFreecell
