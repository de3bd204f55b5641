#pragma once
// A colour group: three sets of pictures (cover, backing, fill) that take one colour together, the backing at half
// its brightness, and go back to their own base colours. A change fades in a tenth of a second, also while the game
// is paused; a group whose object is hidden takes it at once. Only red, green and blue change, never a picture's
// alpha. A panel (a rounded box) takes the colour at its top and half of it at its bottom.

#include <array>
#include <vector>

#include "engine/gfx/color.h"
#include "engine/scene/component.h"

namespace tivra {
class Renderer;
}

namespace Tivra3PrimeMatch3 {

class HudColorSystem : public tivra::Component {
public:
    tivra::Color CoverBaseColor = tivra::Color::White(), BackingBaseColor = tivra::Color::White(),
                 FillBaseColor = tivra::Color::White();
    std::vector<tivra::Ref<tivra::Renderer>> coverImages, backingImages, fillImages;

    void SetColor(tivra::Color colour, bool coverOnly);
    void ResetColor();
    static void SetArrayColor(const std::vector<tivra::Ref<tivra::Renderer>>& images, tivra::Color colour);
    // The colour a picture shows now (a panel's top).
    static tivra::Color ColorOf(const tivra::Renderer& image);

private:
    std::array<tivra::RoutineHandle, 3> fadeRoutines;
    void Apply(tivra::Color cover, tivra::Color backing, tivra::Color fill, bool coverOnly);
    tivra::Routine LerpToColor(int set, tivra::Color target);
    const std::vector<tivra::Ref<tivra::Renderer>>& Set(int set) const;
};

}  // namespace Tivra3PrimeMatch3
