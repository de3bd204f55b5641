#pragma once
// The animated backdrop: a gradient with drifting glyphs drawn by a shader that reads values every material shares
// (its clock, excitement and flash, and the colour scheme), a veil of rising letter specks that speeds up with the
// excitement, and the colour scheme that feeds both and the interface's tinted parts.

#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/gfx/rect.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/component.h"
#include "games/common/decor/color_scheme.h"

namespace tivra {
class Graphic;
class Label;
class ParticleSystem;
class SpriteRenderer;
class Material;
class WorldLabel;
}  // namespace tivra

namespace Tivra3PrimeLexitileCubes {

struct ColorConfig;

struct ColorScheme {
    tivra::Color Background1{0, 0, 1, 1}, Background2{0, 0, 1, 1}, Accent1{0, 0, 1, 1}, Accent2{0, 0, 1, 1},
        Accent3{0, 0, 1, 1}, Button1{0, 0, 1, 1}, Button1Text{0, 0, 1, 1}, Button2{0, 0, 1, 1}, Button2Text{0, 0, 1, 1},
        MainText{1, 1, 1, 1};
    tivra::Color TopColor{0, 0, 0, 0}, BottomColor{0, 0, 0, 0}, GlyphColor1{0, 0, 0, 0}, GlyphColor2{0, 0, 0, 0},
        GlowColor{0, 0, 0, 0};
    // The config that uses it now: the program's one (GameColors), which lives as long as the program.
    ColorConfig* config = nullptr;
    tivra::Color Gradient1_Top{0, 0, 0, 0}, Gradient1_Bottom{0, 0, 0, 0};
};

// The game's scheme (tuning.cpp).
const ColorScheme& ShippedColorScheme();

struct ColorConfig {
    using ColorType = Tivra3PrimeCommon::ColorType;
    // Raised when the colours must be applied again.
    using ColorsChanged = tivra::Event<>;
    // Schemes that live as long as the program, as the one config (GameColors) does.
    ColorScheme* activeColorScheme = nullptr;
    ColorScheme* previousColorScheme = nullptr;
    ColorsChanged updateColors;

    // As the asset loads: the active scheme is this config's, and its colours go out.
    void Loaded();
    // Raises the change and sets the shaders' shared colours from the active scheme.
    void InvokeUpdateColors();
    void SetColorScheme(ColorScheme* scheme);
    // The active scheme's colour of a type; any other number gives Background1.
    tivra::Color GetUpdatedColor(int type) const;
};

// Recolours the image or label, sprite and world-space label on its own object by a colour type, keeping each one's
// alpha.
class ColorSchemeObject : public tivra::Component {
public:
    ColorConfig::ColorType colorType = ColorConfig::ColorType::MainText;
    // The program's one config (GameColors), which lives as long as the program.
    ColorConfig* config = nullptr;
    tivra::Color baseColor;

    void setColor();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Components of its own object, found as it wakes.
    tivra::Graphic* graphic = nullptr;
    tivra::SpriteRenderer* sprite = nullptr;
    tivra::WorldLabel* worldLabel = nullptr;
};

class GlyphMatManager : public tivra::Component {
public:
    tivra::Ref<tivra::SpriteRenderer> myRenderer;
    float excitement = 0;
    float matTime = 0;
    float flash = 0;
    double flashTime = -1;
    float boost = 0;
    bool increaseOverTime = false;
    // The program's one config (GameColors), which lives as long as the program.
    ColorConfig* colorConfig = nullptr;

    // A flare, at most one a tenth of a second.
    void Sizzle(float b);
    // A step up in excitement with its flare; no rate limit.
    void BoostExcitement(float b);
    void InitializeColors();
    void UpdateGlobalShaderVariables() const;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
};

class EffectExcitementManager : public tivra::Component {
public:
    tivra::Ref<tivra::ParticleSystem> particle;
    float speedMult = 5;
    float simSpeed = 1;
    float simBaseSpeed = 1;
    float countBoost = 1;
    float particleCountMult = 2;
    float particleCountBase = 10;
    // The program's one config (GameColors), which lives as long as the program.
    ColorConfig* gameColors = nullptr;
    bool increaseOverTime = false;
    float excitement = 0;

    void UpdateColors();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    float baseSpeedMin = 0.2f, baseSpeedMax = 0.5f;
};

// The veil's tiled dust, drawn tile by tile but only where its picture shows: the picture is mostly clear, and a
// clear texel blended over the backdrop leaves the pixel as it was, so the parts that hold every texel with any
// alpha (`parts`, in the sprite's pixels from its top left, as its rect) give the very pixels of whole tiles at a
// fraction of the fill. With no parts, or drawn other than tiled, it draws as any sprite.
class DustVeilRenderer : public tivra::SpriteRenderer {
public:
    std::vector<tivra::RectF> parts;

    void Paint(tivra::Painter& painter, const tivra::PaintContext& context) override;
};

// The parts of a picture (`rgba`, `width` by `height`, rows from the top) inside `rect` whose texels, or any within
// a texel of them, have alpha: what bilinear filtering of the picture can read anything but clear from. They come
// as runs of `cell`-texel squares, row by row, a run under one of the same span joining it.
std::vector<tivra::RectF> VisibleParts(const std::vector<uint8_t>& rgba, int width, int height, tivra::RectF rect,
                                       int cell = 8);

// The glyph backdrop, drawn in two passes whose sum is the one picture: the gradient with its glow and vignette, which
// vary down the screen alone but for the vignette, from a strip of rows whose colours are worked out here (the
// program only scales them by the vignette), and the glyphs added over it, drawn only over the box of each cell in
// view that a glyph's strokes can reach. Outside those boxes a glyph adds nothing, so the pixels are those of the
// whole program over the screen, at a fraction of the work. It reads the values every material shares (the clock,
// excitement and flash, and the scheme's colours). With no view to fit, it draws nothing.
class GlyphBackdropRenderer : public tivra::SpriteRenderer {
public:
    GlyphBackdropRenderer();

    // Rows of the gradient's strip over the sprite's height.
    static constexpr int kRows = 32;
    // The glyph grid over the sprite: columns across, rows down; it drifts up by `kDrift` rows a unit of the clock.
    static constexpr float kColumns = 26, kGridRows = 11, kDrift = 0.12f;
    // What of a cell, from its middle, a glyph's strokes can reach (they end 0.61 and 0.86 of its half out), with a
    // little room over.
    static constexpr float kReachX = 0.62f, kReachY = 0.87f;

    void Paint(tivra::Painter& painter, const tivra::PaintContext& context) override;

    tivra::Material& GlyphMaterial() const { return *glyphMaterial; }

private:
    std::shared_ptr<tivra::Material> glyphMaterial;
};

// The gradient's colour with its glow, before the vignette, at `y` (0 at the bottom, 1 at the top), from the shared
// values as the backdrop reads them.
tivra::Vec3 BackdropGradientAt(float y);

// The backdrop's two programs: the gradient scaled by its vignette, and the glyph grid added over it.
std::shared_ptr<tivra::Material> BackdropGradientMaterial();
std::shared_ptr<tivra::Material> GlyphBackdropMaterial();

}  // namespace Tivra3PrimeLexitileCubes
