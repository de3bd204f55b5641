/*
 * Colours the three sets of pictures, either at once or through one fade routine for each set.
 * SetColor and ResetColor both pass three targets to Apply, which stops the running fades and then
 * paints directly or starts LerpToColor. Both ways write through SetArrayColor and Paint. A set
 * goes by its number (0 cover, 1 backing, 2 fill), and the same number indexes the targets and the
 * routine handles.
 */
#include "games/match3/world/hud_color_system.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rounded_box.h"

namespace Tivra3PrimeMatch3 {

using tivra::Color;

namespace {

Color Half(Color c) {
    return Color(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a);
}

// A renderer of any other kind is left alone. A box given (1, 0.5, 0) gets that at its top and
// (0.5, 0.25, 0) at its bottom, each end with the alpha it had.
void Paint(tivra::Renderer& image, Color colour) {
    if (auto* box = dynamic_cast<tivra::RoundedBox*>(&image)) {
        box->look.top = Color(colour.r, colour.g, colour.b, box->look.top.a);
        box->look.bottom = Color(colour.r * 0.5f, colour.g * 0.5f, colour.b * 0.5f, box->look.bottom.a);
    } else if (auto* graphic = dynamic_cast<tivra::Graphic*>(&image)) {
        graphic->color = Color(colour.r, colour.g, colour.b, graphic->color.a);
    } else if (auto* sprite = dynamic_cast<tivra::SpriteRenderer*>(&image)) {
        sprite->color = Color(colour.r, colour.g, colour.b, sprite->color.a);
    }
}

}  // namespace

// Reads back what Paint writes for the same kinds, so a new fade goes on from the colour on show.
// Other kinds count as white.
Color HudColorSystem::ColorOf(const tivra::Renderer& image) {
    if (const auto* box = dynamic_cast<const tivra::RoundedBox*>(&image)) {
        return box->look.top;
    }
    if (const auto* graphic = dynamic_cast<const tivra::Graphic*>(&image)) {
        return graphic->color;
    }
    if (const auto* sprite = dynamic_cast<const tivra::SpriteRenderer*>(&image)) {
        return sprite->color;
    }
    return Color::White();
}

void HudColorSystem::SetArrayColor(const std::vector<tivra::Ref<tivra::Renderer>>& images, Color colour) {
    for (const auto& ref : images) {
        // Pictures that are gone or inactive are passed over and keep their colour.
        if (tivra::Renderer* image = ref.TryGet(); image && image->Owner().ActiveInHierarchy()) {
            Paint(*image, colour);
        }
    }
}

const std::vector<tivra::Ref<tivra::Renderer>>& HudColorSystem::Set(int set) const {
    return set == 0 ? coverImages : set == 1 ? backingImages : fillImages;
}

void HudColorSystem::SetColor(Color colour, bool coverOnly) {
    Apply(colour, Half(colour), colour, coverOnly);
}

void HudColorSystem::ResetColor() {
    Apply(CoverBaseColor, BackingBaseColor, FillBaseColor, false);
}

void HudColorSystem::Apply(Color cover, Color backing, Color fill, bool coverOnly) {
    // Without this an older fade would go on writing to the same pictures as the new one.
    for (auto& fade : fadeRoutines) {
        fade.Stop();
    }
    const Color targets[3] = {cover, backing, fill};
    if (!Owner().ActiveInHierarchy()) {
        // Hidden: every set at once, whatever coverOnly says.
        for (int set = 0; set < 3; ++set) {
            SetArrayColor(Set(set), targets[set]);
        }
        return;
    }
    for (int set = 0; set < 3; ++set) {
        if ((set == 0 || !coverOnly) && !Set(set).empty()) {
            fadeRoutines[size_t(set)] = Start(LerpToColor(set, targets[set]));
        }
    }
}

// The first picture gives the start colour for the whole set, so pictures that differed jump to
// one shade on the first step.
tivra::Routine HudColorSystem::LerpToColor(int set, Color target) {
    const auto& images = Set(set);
    const tivra::Renderer* first = images.empty() ? nullptr : images.front().TryGet();
    const Color start = first ? ColorOf(*first) : target;
    float u = 0;
    for (;;) {
        // At 0.04 seconds a frame u goes 0.4, 0.8, 1.2: two blended steps, then the loop ends
        // before it can overshoot.
        u += 10 * tivra::Time::UnscaledDeltaTime();
        if (u >= 1) {
            break;
        }
        // The alpha of 1 has no effect, since Paint keeps each picture's own.
        SetArrayColor(Set(set), Color(start.r + (target.r - start.r) * u, start.g + (target.g - start.g) * u,
                                      start.b + (target.b - start.b) * u, 1));
        co_await tivra::NextFrame();
    }
    SetArrayColor(Set(set), target);
}

}  // namespace Tivra3PrimeMatch3
