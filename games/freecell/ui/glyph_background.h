#pragma once
// The animated background: a field of softly glowing glyphs that drift and breathe. Its clock runs faster with
// excitement and with a boost that decays; a flash brightens every glyph for a moment. A card landing home makes
// it flare a little, a win a lot. The player may switch the animation off.

#include <vector>

#include "engine/core/math.h"
#include "engine/render3d/mesh.h"
#include "engine/scene/component.h"
#include "games/freecell/ui/color_scheme.h"

namespace tivra {
class Camera;
class SpriteRenderer;
}  // namespace tivra
namespace Tivra3PrimeCommon {
class MaterialBasicScroll;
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
    // The light and vignette over the sky, and the camera, which clears to a shade of the bottom colour.
    tivra::Ref<tivra::SpriteRenderer> sky;
    tivra::Ref<tivra::Camera> camera;
    // The sky itself: a sheet behind everything whose vertex colours run from the scheme's top colour through a
    // darker middle to its bottom colour, with a lattice drifting across it that stands still while the
    // animation is off. Its heights of those three stops, in world units.
    tivra::MeshPtr backdrop;
    tivra::Vec3 backdropStops{5, 0, -6};
    // The lattice's texture is this shade between its lines; the colours are raised by as much to read as chosen.
    float backdropGrey = 1;
    tivra::Ref<Tivra3PrimeCommon::MaterialBasicScroll> drift;
    tivra::Vec2 driftVector{0, 0};

    // The colours of the scheme in use: the glyphs take the two glyph colours in turn, a flare the glow.
    void SetColors(const BackgroundColors& colors);

    // Accepted only when more than 0.1 s passed since the last accepted flare.
    void Sizzle(float boost);
    void StopAnim();
    // The end of a game: the glyphs flare once and stay stirred while the results show; the backdrop's drift
    // quickens with them. Again later, it flares again.
    void GameEnd();
    int GameEnds() const { return gameEnds; }

protected:
    void OnUpdate() override;

private:
    void PaintBackdrop();

    double lastFlash = -1;
    int gameEnds = 0;
    BackgroundColors colors{tivra::Color::White(), tivra::Color::Black(), tivra::Color::White(), tivra::Color::White(),
                            tivra::Color::White()};
};

}  // namespace Tivra3PrimeSolitaireFreecell
