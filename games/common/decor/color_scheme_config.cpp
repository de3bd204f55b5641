/*
 * Announces a change of colour scheme and repaints the objects that listen for it. A painted
 * object subscribes while enabled and unsubscribes when disabled or moved to another config; each
 * announcement ends in setColor, which reads the scheme anew.
 */
#include "games/common/decor/color_scheme_config.h"

#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"

namespace Tivra3PrimeCommon {

using tivra::Color;

void ColorConfig::InvokeUpdateColors() {
    TakeSchemeColors();
    updateColors.Raise();
}

void ColorSchemeObject::OnCreate() {
    // Assigned inside the condition: a part the object lacks stays null, and setColor skips it.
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

void ColorSchemeObject::Leave(ColorConfig* colors) {
    if (colors) {
        colors->updateColors.Remove(this, &ColorSchemeObject::setColor);
    }
}

void ColorSchemeObject::OnEnable() {
    ColorConfig* colors = Colors();
    if (!colors) {
        return;
    }
    // Once only, however often it is enabled or given its config.
    colors->updateColors.Remove(this, &ColorSchemeObject::setColor);
    colors->updateColors.Add(this, &ColorSchemeObject::setColor);
    // Painting at once catches up with changes announced while this object was not listening.
    setColor();
}

void ColorSchemeObject::OnDisable() {
    Leave(Colors());
}

void ColorSchemeObject::setColor() {
    const ColorConfig* colors = Colors();
    if (!colors || !colors->HasActiveScheme()) {
        return;
    }
    // Must follow the check above: the template painter's SchemeColor dereferences its config
    // unguarded.
    const Color c = SchemeColor();
    auto paint = [&c](Color& target) { target = Color(c.r, c.g, c.b, target.a); };
    if (sprite) {
        paint(sprite->color);
    }
    if (image) {
        paint(image->color);
    }
    if (text) {
        paint(text->color);
        // A label carries its colour in its style as well, and both are kept in step.
        paint(text->style.color);
    }
    PaintMore(c);
}

}  // namespace Tivra3PrimeCommon
