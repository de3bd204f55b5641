/*
 * Fills a Theme value with the built-in look and keeps one shared, changeable instance of it.
 * Default builds a fresh value on each call; Current makes its instance from that on first use and
 * returns the same object by reference afterwards. Some styles begin as copies of others, so the
 * order of the blocks matters: a source must be complete before it is copied.
 */
#include "engine/ui/theme.h"

namespace tivra {

Theme Theme::Default() {
    // panelWidth and rowHeight aren't set here and keep the header's 460 and 60.
    Theme t;
    t.primary.look.top = Color::Hex(0xffdb5c);
    t.primary.look.bottom = Color::Hex(0xffaa1e);
    t.primary.look.radius = 26;
    t.primary.look.lip = 7;
    t.primary.look.lipColor = Color::Hex(0xd9780a);
    t.primary.look.gloss = 0.45f;
    t.primary.look.glossColor = Color::Hex(0xfff3c2);
    t.primary.look.shadow = true;
    t.primary.look.shadowOffset = {0, -5};
    t.primary.look.shadowBlur = 7;
    t.primary.look.shadowColor = Color(0, 0, 0, 0.35f);
    t.primary.text.family = "Inter";
    t.primary.text.weight = FontWeight::ExtraBold;
    t.primary.text.size = 36;
    t.primary.text.color = Color::Hex(0x4a2806);
    t.primary.height = 88;

    // Starts from the finished primary, so whatever isn't overridden below carries over, such as
    // the Inter family and the whole shadow. The height has to be set again, or secondary buttons
    // would be 88 high as well.
    t.secondary = t.primary;
    t.secondary.look.top = Color::Hex(0x6c74f0);
    t.secondary.look.bottom = Color::Hex(0x4a4fcf);
    t.secondary.look.radius = 18;
    t.secondary.look.lip = 6;
    t.secondary.look.lipColor = Color::Hex(0x2e3296);
    t.secondary.look.gloss = 0.35f;
    t.secondary.look.glossColor = Color::Hex(0xb4baff);
    t.secondary.text.weight = FontWeight::Bold;
    t.secondary.text.size = 24;
    t.secondary.text.color = Color::White();
    t.secondary.height = 64;

    t.panel.top = Color::Hex(0x242a78);
    t.panel.bottom = Color::Hex(0x1a1f5c);
    t.panel.radius = 30;
    t.panel.borderWidth = 2;
    t.panel.border = Color::Hex(0x5a64d0, 0.9f);
    t.panel.shadow = true;
    t.panel.shadowOffset = {0, -8};
    t.panel.shadowBlur = 16;
    t.panel.shadowColor = Color(0, 0, 0, 0.45f);

    t.row.top = Color::Hex(0x161b4c);
    t.row.bottom = Color::Hex(0x141944);
    t.row.radius = 14;

    t.badge.top = Color::Hex(0x22c06a);
    t.badge.bottom = Color::Hex(0x18a85a);
    t.badge.radius = 22;

    t.backdrop = Color(0.02f, 0.03f, 0.08f, 0.6f);

    t.title.family = "League Spartan";
    t.title.weight = FontWeight::Black;
    t.title.size = 64;
    t.title.align = TextAlign::Center;
    t.title.valign = TextVAlign::Middle;
    t.title.wrap = false;
    t.title.color = Color::White();
    t.titleEffects.gradient = true;
    t.titleEffects.gradientTop = Color::Hex(0xffe46b);
    t.titleEffects.gradientBottom = Color::Hex(0xffa31a);
    t.titleEffects.outlineWidth = 5;
    t.titleEffects.outlineColor = Color::Hex(0x10243a);
    t.titleEffects.shadow = true;
    t.titleEffects.shadowOffset = {0, -6};
    t.titleEffects.shadowSoftness = 0.2f;
    t.titleEffects.shadowColor = Color(0.02f, 0.05f, 0.1f, 0.7f);

    t.body.family = "Inter";
    t.body.size = 24;
    t.body.color = Color::White();
    t.body.align = TextAlign::Center;
    t.body.valign = TextVAlign::Middle;

    // Takes the family, white colour and middle alignment from body.
    t.caption = t.body;
    t.caption.weight = FontWeight::SemiBold;
    t.caption.size = 18;
    t.caption.align = TextAlign::Left;
    t.caption.wrap = false;
    t.caption.characterSpacing = 0.5f;

    // Copied from body rather than caption, so the caption's 0.5 character spacing doesn't reach
    // the numbers.
    t.value = t.body;
    t.value.weight = FontWeight::Bold;
    t.value.size = 26;
    t.value.align = TextAlign::Right;
    t.value.wrap = false;
    return t;
}

Theme& Theme::Current() {
    // Built once; a colour changed through the returned reference stays changed for later callers.
    static Theme theme = Default();
    return theme;
}

}  // namespace tivra
