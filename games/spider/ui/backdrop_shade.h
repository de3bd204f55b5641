#pragma once
// Lets clips shade the table: the named property "brightness" greys the background's pictures and tints the
// drifting patterns alike.

#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class SpriteRenderer;
}  // namespace tivra
namespace Tivra3PrimeCommon {
class MaterialBasicScroll;
}

namespace Tivra3PrimeSpider {

class BackdropShade : public tivra::Component, public tivra::Animatable {
public:
    std::vector<tivra::Ref<tivra::SpriteRenderer>> sprites;
    std::vector<tivra::Ref<Tivra3PrimeCommon::MaterialBasicScroll>> drifts;
    float Brightness() const { return brightness; }
    bool SetAnimatedValue(std::string_view property, float value) override;

private:
    float brightness = 1;
};

}  // namespace Tivra3PrimeSpider
