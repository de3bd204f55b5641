/*
 * Makes a centred, heavy label and turns on its gradient, outline and shadow, with the one glow
 * colour tinting both the outline and the halo.
 */
#include "games/pool/scene/scene_looks.h"

#include "engine/text/label.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimePool {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using Tivra3PrimeCommon::TextLabel;

Ref<tivra::Label> Neon(Ui parent, const std::string& name, const std::string& text, float size, Color top, Color bottom,
                       Color glow) {
    auto label = TextLabel(parent, name, text, size, Color::White(), tivra::TextAlign::Center, tivra::FontWeight::Black,
                           "League Spartan");
    label->effects.gradient = true;
    label->effects.gradientTop = top;
    label->effects.gradientBottom = bottom;
    label->effects.outlineWidth = 3;
    label->effects.outlineColor = glow;
    label->effects.shadow = true;
    label->effects.shadowOffset = {0, -4};
    // The halo takes the glow's red, green and blue but fixes its own alpha at 0.6, while the
    // outline keeps the alpha passed in.
    label->effects.shadowColor = Color(glow.r, glow.g, glow.b, 0.6f);
    label->effects.shadowSoftness = 0.9f;
    return label;
}

}  // namespace Tivra3PrimePool
