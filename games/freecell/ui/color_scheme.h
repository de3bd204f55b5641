#pragma once
// Colour schemes: a palette of named colours that sprites, pictures and labels take by their type, and the
// background's own colours. The config holds the scheme in use; changing it repaints everything that listens.

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/rounded_box.h"
#include "games/common/decor/color_scheme.h"

namespace Tivra3PrimeSolitaireFreecell {

using Tivra3PrimeCommon::ColorType;

class ColorConfig;

struct ColorScheme {
    std::string name;
    tivra::Color Background1{0, 0, 1, 1}, Background2{0, 0, 1, 1};
    tivra::Color Accent1{0, 0, 1, 1}, Accent2{0, 0, 1, 1}, Accent3{0, 0, 1, 1};
    tivra::Color Button1{0, 0, 1, 1}, Button1Text{0, 0, 1, 1}, Button2{0, 0, 1, 1}, Button2Text{0, 0, 1, 1};
    tivra::Color MainText = tivra::Color::White();
    // The background's: its sky from top to bottom, the two glyph colours and the glow of a flare.
    tivra::Color TopColor, BottomColor, GlyphColor1, GlyphColor2, GlowColor;
    // The config that uses it now, or none.
    ColorConfig* config = nullptr;

    // The game's own indigo and teal, and the partner skin's plum and amber: rows of one table.
    static ColorScheme Indigo();
    static ColorScheme Plum();
};

// What the background's shader would read: the colours of the scheme in use.
struct BackgroundColors {
    tivra::Color top, bottom, glyph1, glyph2, glow;
};

class ColorConfig {
public:
    // The schemes this game offers.
    ColorScheme indigo = ColorScheme::Indigo();
    ColorScheme plum = ColorScheme::Plum();
    ColorScheme* activeColorScheme = nullptr;
    ColorScheme* previousColorScheme = nullptr;
    tivra::Event<> updateColors;
    BackgroundColors background;

    // Takes the scheme it starts with.
    void Load(ColorScheme* scheme);
    void SetColorScheme(ColorScheme* scheme);
    void InvokeUpdateColors();
    // The active scheme's colour of a type; a type it does not know gives Background1.
    tivra::Color GetUpdatedColor(ColorType type) const;
};

// Paints the object's picture, sprite or label in its colour type whenever the scheme changes; each keeps its
// own alpha. A panel painted Background1 takes both background colours; a button painted Button2 takes the colour
// as its face, with its top, lip and gloss turned to match.
class ColorSchemeObject : public tivra::Component {
public:
    ColorType colorType = ColorType::MainText;
    std::shared_ptr<ColorConfig> config;
    tivra::Color baseColor = tivra::Color::White();
    // The rounded box's look the object was made with.
    tivra::BoxLook baseLook;

    // Takes its colours from this config from now on.
    void Use(std::shared_ptr<ColorConfig> colors);
    void setColor();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tivra3PrimeSolitaireFreecell
