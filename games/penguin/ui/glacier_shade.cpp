/*
 * Maps one animated number, brightness, to the opacity of a dark veil, and builds the clips that
 * drive it. The clips and both accessors must agree on the property's name, as any other is
 * refused.
 */
#include "games/penguin/ui/glacier_shade.h"

#include <algorithm>

namespace Tivra3PrimeGlaciby {

bool GlacierShade::SetAnimatedValue(std::string_view property, float value) {
    if (property != "brightness") {
        return false;
    }
    brightness = std::clamp(value, 0.0f, 1.0f);
    if (tivra::Image* v = veil.TryGet()) {
        // Less light means a thicker veil: brightness 0.45 gives an alpha of 0.55 * 0.8 = 0.44,
        // and full light gives 0.
        v->color = tivra::Color(0.02f, 0.06f, 0.14f, (1 - brightness) * kFullDark);
    }
    return true;
}

bool GlacierShade::GetAnimatedValue(std::string_view property, float& value) const {
    if (property != "brightness") {
        return false;
    }
    value = brightness;
    return true;
}

std::shared_ptr<tivra::AnimatorController> GlacierShade::Controller() {
    using tivra::AnimationCurve;
    auto clip = [](const char* name, float length, AnimationCurve curve) {
        auto c = std::make_shared<tivra::AnimationClip>();
        c->name = name;
        c->length = length;
        c->Track("", "brightness", std::move(curve));
        return c;
    };
    return tivra::AnimatorController::Triggered(
        {clip("Lit", 0.01f, AnimationCurve::Constant(0, 0.01f, 1)),
         clip("MenuEnd", 0.7f, AnimationCurve::EaseInOut(0, kMenuLight, 0.7f, 1)),
         clip("GameEnd", 0.9f, AnimationCurve::EaseInOut(0, 1, 0.9f, kEndLight))},
        "Lit");
}

}  // namespace Tivra3PrimeGlaciby
