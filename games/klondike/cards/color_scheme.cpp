#include "games/klondike/cards/color_scheme.h"

#include <algorithm>

#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"

namespace Tivra3PrimeKlondike {

using tivra::Color;

void ColorConfig::SetColorSchemeFromArray(int num) {
    if (num < 0 || colorSchemes.empty()) {
        return;
    }
    SetColorScheme(&colorSchemes[size_t(std::min(num, int(colorSchemes.size()) - 1))]);
}

void ColorConfig::SetColorScheme(ColorScheme* scheme) {
    if (activeColorScheme && activeColorScheme != scheme) {
        activeColorScheme->config = nullptr;
    }
    previousColorScheme = activeColorScheme;
    activeColorScheme = scheme;
    if (scheme) {
        scheme->config = this;
    }
    InvokeUpdateColors();
}

void ColorConfig::InvokeUpdateColors() {
    updateColors.Raise();
}

Color ColorConfig::GetUpdatedColor(ColorType index) const {
    if (!activeColorScheme) {
        return Color::White();
    }
    return index == ColorType::Accent ? activeColorScheme->Accent : activeColorScheme->Background;
}

void ColorSchemeObject::OnCreate() {
    // The colour the object was made with, from the last of its parts found.
    if ((sprite = Owner().GetComponent<tivra::SpriteRenderer>())) {
        baseColor = sprite->color;
    }
    if ((image = Owner().GetComponent<tivra::Image>())) {
        baseColor = image->color;
    }
    if ((text = Owner().GetComponent<tivra::Label>())) {
        baseColor = text->color;
    }
}

void ColorSchemeObject::Use(std::shared_ptr<ColorConfig> colors) {
    if (config) {
        config->updateColors.Remove(this, &ColorSchemeObject::setColor);
    }
    config = std::move(colors);
    if (IsActiveAndEnabled()) {
        OnEnable();
    }
}

void ColorSchemeObject::OnEnable() {
    if (!config) {
        return;
    }
    config->updateColors.Remove(this, &ColorSchemeObject::setColor);
    config->updateColors.Add(this, &ColorSchemeObject::setColor);
    setColor();
}

void ColorSchemeObject::OnDisable() {
    if (config) {
        config->updateColors.Remove(this, &ColorSchemeObject::setColor);
    }
}

void ColorSchemeObject::setColor() {
    if (!config || !config->activeColorScheme) {
        return;
    }
    const Color c = config->GetUpdatedColor(colorType);
    auto paint = [&c](Color& target) { target = Color(c.r, c.g, c.b, target.a); };
    if (sprite) {
        paint(sprite->color);
    }
    if (image) {
        paint(image->color);
    }
    if (text) {
        paint(text->color);
        paint(text->style.color);
    }
}

}  // namespace Tivra3PrimeKlondike
