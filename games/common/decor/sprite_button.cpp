/*
 * Turns pointer events into a click and a pressed look. A press sets the flags and applies the
 * look; release, exit and disabling all take the look off through LookPressed, which saves the
 * scale and colours on the way in and restores them on the way out.
 */
#include "games/common/decor/sprite_button.h"

#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"

namespace Tivra3PrimeCommon {

namespace {

tivra::Color Darker(const tivra::Color& c, float shade) {
    return tivra::Color(c.r * shade, c.g * shade, c.b * shade, c.a);
}

}  // namespace

void SpriteButton::OnPointerDown(tivra::PointerEvent& event) {
    // A press let go off the button leaves no click behind for a later press it ignores.
    pressed = false;
    if (!interactable) {
        return;
    }
    eventData = event;
    touching = true;
    exited = false;
    pressed = true;
    LookPressed(true);
}

// `pressed` stays set, so a click delivered after the release still counts.
void SpriteButton::OnPointerUp(tivra::PointerEvent& event) {
    eventData = event;
    touching = false;
    LookPressed(false);
}

void SpriteButton::OnPointerExit(tivra::PointerEvent&) {
    if (touching) {
        exited = true;
        LookPressed(false);
    }
}

void SpriteButton::OnPointerClick(tivra::PointerEvent&) {
    if (pressed && !exited) {
        // Cleared before the event, so one press raises at most one click, whatever the listeners
        // do.
        pressed = false;
        OnClick.Raise();
    }
}

void SpriteButton::OnDisable() {
    touching = pressed = false;
    LookPressed(false);
}

void SpriteButton::LookPressed(bool pressedLook) {
    // Without this check a second pressed call would save the shrunken scale as the rest scale,
    // and 1 would go to 0.94 and then 0.8836.
    if (pressedLook == looksPressed) {
        return;
    }
    looksPressed = pressedLook;
    tivra::SceneObject& self = Owner();
    if (pressedLook) {
        restScale = self.LocalScale();
        pressedSize = restScale * pressedScale;
        self.SetLocalScale(pressedSize);
        shaded.clear();
        for (tivra::SpriteRenderer* sprite : self.GetComponentsInChildren<tivra::SpriteRenderer>()) {
            shaded.push_back({tivra::Ref(sprite), {}, sprite->color, Darker(sprite->color, pressedShade)});
            sprite->color = shaded.back().shaded;
        }
        for (tivra::Graphic* graphic : self.GetComponentsInChildren<tivra::Graphic>()) {
            shaded.push_back({{}, tivra::Ref(graphic), graphic->color, Darker(graphic->color, pressedShade)});
            graphic->color = shaded.back().shaded;
        }
        return;
    }
    // What the game changed while it was held stays as the game left it.
    if (self.LocalScale() == pressedSize) {
        self.SetLocalScale(restScale);
    }
    // Each entry holds either a sprite or a graphic. Red 0.5 was shaded to 0.39; if the colour
    // still equals the shaded one it returns to 0.5, and any other value is kept.
    for (const Shaded& s : shaded) {
        if (tivra::SpriteRenderer* sprite = s.sprite.TryGet(); sprite && sprite->color == s.shaded) {
            sprite->color = s.color;
        }
        if (tivra::Graphic* graphic = s.graphic.TryGet(); graphic && graphic->color == s.shaded) {
            graphic->color = s.color;
        }
    }
    shaded.clear();
}

}  // namespace Tivra3PrimeCommon
