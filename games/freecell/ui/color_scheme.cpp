#include "games/freecell/ui/color_scheme.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rounded_box.h"

namespace Tivra3PrimeSolitaireFreecell {

using tivra::Color;

namespace {

// The palettes this game offers, one row a scheme: its own indigo and teal, and the partner skin's plum and amber.
const ColorScheme kSchemes[] = {
    {.name = "Indigo",
     .Background1 = Color::Hex(0x1d2a63),
     .Background2 = Color::Hex(0x0f1638),
     .Accent1 = Color::Hex(0xffffff, 0.3f),
     .Accent2 = Color::Hex(0xffc53d),
     .Accent3 = Color::Hex(0xff7eb6),
     .Button1 = Color::Hex(0x7ff3e0),
     .Button1Text = Color::Hex(0x0a1630),
     .Button2 = Color::Hex(0x4a4fcf),
     .Button2Text = Color::Hex(0xffffff),
     .MainText = Color::Hex(0xf3f6ff),
     .TopColor = Color::Hex(0x1b2a6b),
     .BottomColor = Color::Hex(0x082a3a),
     .GlyphColor1 = Color::Hex(0x7ff3e0),
     .GlyphColor2 = Color::Hex(0xa98bff),
     .GlowColor = Color::Hex(0xfff6c8)},
    {.name = "Plum",
     .Background1 = Color::Hex(0x4a1d52),
     .Background2 = Color::Hex(0x220b2a),
     .Accent1 = Color(1, 0.9f, 0.8f, 0.3f),
     .Accent2 = Color::Hex(0xffb347),
     .Accent3 = Color::Hex(0x7ff3e0),
     .Button1 = Color::Hex(0xffb347),
     .Button1Text = Color::Hex(0x2a0f24),
     .Button2 = Color::Hex(0x9a3f8c),
     .Button2Text = Color::Hex(0xffffff),
     .MainText = Color::Hex(0xfff1e6),
     .TopColor = Color::Hex(0x4f1d5c),
     .BottomColor = Color::Hex(0x3a1030),
     .GlyphColor1 = Color::Hex(0xffb347),
     .GlyphColor2 = Color::Hex(0xff7eb6),
     .GlowColor = Color::Hex(0xfff1c2)},
};

// A shade of a look made for the face `from`, turned to the face `to`: each channel keeps its ratio to the face.
Color Recolour(const Color& shade, const Color& from, const Color& to) {
    auto channel = [](float s, float f, float t) { return f > 0 ? std::min(1.0f, s * (t / f)) : t; };
    return Color(channel(shade.r, from.r, to.r), channel(shade.g, from.g, to.g), channel(shade.b, from.b, to.b),
                 shade.a);
}

}  // namespace

ColorScheme ColorScheme::Indigo() {
    return kSchemes[0];
}

ColorScheme ColorScheme::Plum() {
    return kSchemes[1];
}

void ColorConfig::TakeSchemeColors() {
    if (const ColorScheme* s = activeColorScheme) {
        background = {s->TopColor, s->BottomColor, s->GlyphColor1, s->GlyphColor2, s->GlowColor};
    }
}

Color ColorConfig::GetUpdatedColor(ColorType type) const {
    return Tivra3PrimeCommon::SchemeColor(activeColorScheme, type);
}

void ColorSchemeObject::OnCreate() {
    if (auto* box = Owner().GetComponent<tivra::RoundedBox>()) {
        baseLook = box->look;
    }
    ColorSchemeObjectOf::OnCreate();
}

void ColorSchemeObject::PaintMore(const Color& c) {
    auto* box = Owner().GetComponent<tivra::RoundedBox>();
    if (!box) {
        return;
    }
    // A panel takes the two background colours as its gradient.
    if (colorType == ColorType::Background1) {
        box->look.top = Color(c.r, c.g, c.b, box->look.top.a);
        const Color bottom = config->GetUpdatedColor(ColorType::Background2);
        box->look.bottom = Color(bottom.r, bottom.g, bottom.b, box->look.bottom.a);
    }
    // A button's face takes the colour, its lit top, lip and gloss turned with it.
    if (colorType == ColorType::Button2) {
        const Color face = baseLook.bottom;
        tivra::BoxLook look = baseLook;
        look.bottom = Color(c.r, c.g, c.b, face.a);
        look.top = Recolour(baseLook.top, face, c);
        look.lipColor = Recolour(baseLook.lipColor, face, c);
        look.glossColor = Recolour(baseLook.glossColor, face, c);
        if (auto* button = Owner().GetComponent<tivra::Button>()) {
            button->SetFaceLook(look);
        } else {
            box->look = look;
        }
    }
}

}  // namespace Tivra3PrimeSolitaireFreecell
