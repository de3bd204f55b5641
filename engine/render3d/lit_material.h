#pragma once
// The surface of a mesh under the lit shader: a base colour (times an optional texture and the vertex colours), a
// highlight shaped by roughness and metallic, an emissive glow and a lit rim.

#include <memory>

#include "engine/core/math.h"
#include "engine/gfx/texture.h"

namespace tivra {

enum class SurfaceMode {
    Opaque,       // writes depth, drawn first
    Transparent,  // blended by alpha, drawn after the opaque ones from back to front
    Additive,     // glows: adds its colour, drawn with the transparent ones
};

// Render queues: a lower queue draws first. Queues up to kRenderQueueLastOpaque draw near to far, so that hidden
// pixels are skipped; higher ones far to near, as blending needs. Contact shadows come between the two.
constexpr int kRenderQueueGeometry = 2000;
constexpr int kRenderQueueLastOpaque = 2500;
constexpr int kRenderQueueTransparent = 3000;

struct LitMaterial {
    Color baseColor = Color::White();
    TexturePtr texture;       // multiplies the base colour; repeats when its wrap is Repeat
    Vec2 textureScale{1, 1};  // UVs are multiplied by it, then offset
    Vec2 textureOffset{0, 0};
    float metallic = 0;               // 0: a white highlight over full diffuse; 1: a tinted highlight, little diffuse
    float roughness = 0.5f;           // 0: a small sharp highlight; 1: broad and dim
    Color emissive = Color::Black();  // light of its own, not shaded (neon, screens)
    float rim = 0.15f;                // a soft light along the silhouette
    SurfaceMode mode = SurfaceMode::Opaque;
    bool unlit = false;  // colour only: skies, glows, markers
    bool doubleSided = false;
    bool receiveShadows = true;
    // For a still, dull surface under still lights (a table's cloth): a picture of the light that the ambient fill
    // and the point lights give it, read in its mesh's own texture coordinates (World3D::BakeStillLight makes it).
    // The key light and its shadow are still worked out at every pixel; the highlights, broad on such a surface,
    // at its vertices, so its mesh wants a few across (a grid a hand's width apart).
    TexturePtr stillLight;
    // Opaque renderers of one mesh with this material are drawn in one call (and cast their shadows in one).
    bool instancing = false;
    // With `instancing`: a renderer that is the only one of its mesh with this material draws by the instanced
    // program too, as a group of one, so that it shares that program with the groups (one fewer for a software driver
    // to build). The pixels are the same but where the normals' matrix, worked out in the shader, differs in a last
    // bit from the one the single draw is given.
    bool instancedAlone = false;
    // Drawn by the program that lights the point lights too faint to show their shape at the vertices even where
    // none is faint on it (it then adds nothing there, and the pixels are those of the program without): its draws
    // share that program with the draws that have such lights, one fewer for a software driver to build.
    bool alwaysVertexLights = false;
    // Without a texture: drawn by a program that reads no picture at all, rather than one sampling a white
    // picture as the textured draws do (a software rasteriser filters it at every pixel, about a tenth of a lit
    // pixel's cost). The pixels are the same; its draws share no program with textured ones, one more for a
    // software driver to build where both are drawn.
    bool untexturedProgram = false;
    // The light worked out at the vertices and carried across each triangle, for a large dull surface whose mesh
    // has vertices close enough for the light between them to run nearly straight (a length of ground cut every
    // few metres): a pixel then costs about what an unlit one does. Only where nothing needs a pixel's own light:
    // it is lit at every pixel as before under a shadow map, a point light strong enough to show its shape, a still
    // light, or on both sides.
    bool vertexLit = false;
    // With `vertexLit`: lit at its vertices under a shadow map too, for a surface whose pixels need their own shadow
    // and nothing else (a level, dull ground): the shadow is looked up at every pixel and darkens the share of the
    // vertices' light that it darkens at every pixel (the key light's, and parts of the rim and of the sky's
    // reflection).
    bool vertexLitUnderShadows = false;
    // For a surface with no picture and no metal (a ground the trees shade), under a shadow map: its fill and the key
    // light's diffuse light worked out at the vertices, where its colours are, and its shadow, highlight, rim and
    // reflection of the sky at every pixel. The pixels are those lit at every pixel within a level or two where the
    // normals between vertices run nearly straight; a pixel is spared the fill, the diffuse light and the point
    // lights' slots. Without a shadow map it is lit at every pixel (or by `vertexLitUnderShadows`, which puts the rim
    // and the sky's reflection at the vertices too: a camera close over large triangles tells that apart).
    bool vertexDiffuse = false;
    // A round hole through the surface, seen from above: pixels whose world x and z lie within `holeRadius` of
    // `holePosition` are not drawn (a cup in the ground, with what lies under it showing through). Off while the
    // radius is 0; a material with a hole is drawn by a program of its own, so the others keep their early depth
    // test.
    Vec3 holePosition{0};
    float holeRadius = 0;
    // A blended surface fades out where what lies behind it is nearer than this many metres (water at a shore, a
    // haze against the ground): read from the depth its camera keeps (Camera::DepthTextureMode::Depth); off at 0 or
    // under a camera that keeps none.
    float depthFade = 0;
    // -1: by the mode (opaque ones in the geometry queue, the others in the transparent one).
    int renderQueue = -1;

    int RenderQueue() const {
        if (renderQueue >= 0)
            return renderQueue;
        return mode == SurfaceMode::Opaque ? kRenderQueueGeometry : kRenderQueueTransparent;
    }

    static std::shared_ptr<LitMaterial> Make(Color base, float roughness = 0.5f, float metallic = 0) {
        auto m = std::make_shared<LitMaterial>();
        m->baseColor = base;
        m->roughness = roughness;
        m->metallic = metallic;
        return m;
    }
};

using LitMaterialPtr = std::shared_ptr<LitMaterial>;

}  // namespace tivra
