#pragma once
// The animated background: a field of softly glowing glyphs that drift and breathe. Its clock runs faster with
// excitement and with a boost that decays; a flash brightens every glyph for a moment. A card landing home makes
// it flare a little, a win a lot. The player may switch the animation off.

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tivra {
class SpriteRenderer;
}

namespace Tivra3PrimeSolitaireFreecell {

class GlyphBackground : public tivra::Component {
public:
    bool enableAnimation = true;
    float excitement = 0.1f;
    float matTime = 0;
    float flash = 0;
    float boost = 0;

    // The glyph sprites, with their resting alpha and drift phase.
    struct Glyph {
        tivra::Ref<tivra::SpriteRenderer> renderer;
        tivra::Vec3 home{0, 0, 0};
        float alpha = 0.3f;
        float phase = 0;
        float speed = 1;
    };
    std::vector<Glyph> glyphs;
    // The menu intro and the end raise the excitement for a while.
    float excitementTarget = 0.1f;

    // Accepted only when more than 0.1 s passed since the last accepted flare.
    void Sizzle(float boost);
    void StopAnim();

protected:
    void OnUpdate() override;

private:
    double lastFlash = -1;
};

}  // namespace Tivra3PrimeSolitaireFreecell
