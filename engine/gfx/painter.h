#pragma once
// What renderers draw with during the drawing stage. Geometry is given in world (or canvas) space; the painter joins
// geometry that shares a texture and material into one draw call. A piece may join a batch opened before pieces of
// other textures when it overlaps none of them on screen, so the picture is the same as drawn in order: the cards
// of one atlas and their ranks of one font go out as two calls, not two a card.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/color.h"
#include "engine/gfx/material.h"
#include "engine/gfx/rect.h"
#include "engine/gfx/texture.h"

namespace tivra {

// How the default shader treats a vertex.
enum class VertexMode : uint8_t {
    Sprite = 0,  // texture x colour
    Sdf = 1,     // signed-distance glyphs: params = (edge, softness, 0, 0); colour is the fill
    Shape = 2,   // rounded rectangle: uv = position from the centre, params = (half width, half height, radius, blur);
                 // a negative blur draws only a ring that thick inside the edge
};

struct Vertex {
    glm::vec3 position{0};
    glm::vec2 uv{0};
    uint32_t color = 0xffffffff;
    glm::vec4 params{0};
    float mode = 0;
    // A second texture coordinate, free for a material's own use (vUv1); the default shader leaves it alone.
    glm::vec2 uv1{0};
};

class Painter {
public:
    Painter();
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void Begin(const glm::mat4& viewProjection, float time);
    void End();  // sends what is still pending
    const glm::mat4& ViewProjection() const { return viewProjection; }

    // Indices count from the first of these vertices. A null texture draws with white.
    void Draw(const Vertex* vertices, int vertexCount, const uint32_t* indices, int indexCount, Texture* texture,
              Material* material = nullptr);
    // Four corners counter-clockwise from the lower left.
    void DrawQuad(const Vertex (&quad)[4], Texture* texture, Material* material = nullptr);

    // Between these, what Draw is given is kept, in order, rather than drawn: a caller may change the vertices of
    // what something paints (an interface graphic's vertex modifiers) before drawing them itself.
    struct Piece {
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
        // As Draw was given them: held by what painted, which outlives the capture.
        Texture* texture;
        Material* material;
    };
    void BeginCapture();
    std::vector<Piece> EndCapture();

    // Masks: the geometry that `shape` draws bounds everything drawn until the matching PopMask; nested masks
    // intersect. PopMask must be given the same shape.
    void PushMask(const std::function<void(Painter&)>& shape);
    void PopMask(const std::function<void(Painter&)>& shape);
    // Between these, the masks pushed so far stay written but bound nothing drawn: a run of unmasked pieces between
    // two runs inside the same masks then costs no wiping and writing of their shapes again. A mask pushed or popped
    // meanwhile ends the pause first.
    void PauseMasks();
    void ResumeMasks();

    // Draws a speck with each variant of the default shader (sprites, glyphs, shapes and the mixed one), each in a
    // call of its own, and again inside a mask, with the mask's own writes: a software driver makes a program's code
    // for each state on its first draw, which would otherwise fall in the first frame that shows a new kind of batch
    // or a clipped panel. The load's warm-up calls it, inside Begin and End, on a picture with a stencil.
    void DrawEachDefaultVariant();
    // A speck of the picture in a corner, drawn with the material in a call of its own: the warm-up's for a
    // material that a screen shown later draws with.
    void DrawSpeck(Texture* texture, Material* material);

    // Draw calls sent since the counter was last reset; benchmarks and tests read it.
    static int DrawCalls();
    static void ResetDrawCalls();
    // Counts draw calls made outside the painter (the 3D pass).
    static void AddDrawCalls(int count);

private:
    struct Bounds {
        float x0, y0, x1, y1;  // on screen, from -1 to 1
        bool Overlaps(const Bounds& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
        // What of it lies on the picture.
        float ClippedArea() const {
            return std::max(0.0f, std::min(x1, 1.0f) - std::max(x0, -1.0f)) *
                   std::max(0.0f, std::min(y1, 1.0f) - std::max(y0, -1.0f));
        }
    };
    struct Batch {
        unsigned texture;
        float mipBias;  // the texture's
        Material* material;
        unsigned modes;              // the vertex modes it holds, bit k for VertexMode k (bit 3: any other)
        bool pure;                   // holds a large piece, so only pieces of its one mode may join it
        Bounds bounds;               // of all its pieces
        std::vector<Bounds> pieces;  // each piece's
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
    };
    // Sends the batches in order; called before anything that changes how the next geometry draws.
    void Flush();
    void SetStencil(int mode);
    Bounds ScreenBounds(const Vertex* vertices, int count) const;

    glm::mat4 viewProjection{1};
    float time = 0;
    // The first `batchCount` are in use; those after keep their storage for the next run, so that a frame's pieces
    // go into memory the frame before already grew.
    std::vector<Batch> batches;
    size_t batchCount = 0;
    std::vector<uint32_t> allIndices;  // the batches' indices end to end, counting from the run's first vertex
    std::vector<Piece> captured;
    int capturing = 0;
    int maskDepth = 0;
    int stencilMode = 0;  // 0 off/test, 1 writing up, 2 writing down
    bool masksPaused = false;
    unsigned vao = 0, vbo = 0, ibo = 0;
    unsigned generation = 0;
};

// Helpers for the common shapes, in any space.
namespace paint {
// A quad spanning `rect`, transformed by `matrix`, with uv spanning `uv`.
void Quad(Vertex (&out)[4], const glm::mat4& matrix, RectF rect, RectF uv, Color color);
// A rounded rectangle (see VertexMode::Shape); `blur` widens the edge for soft shadows.
void RoundedRect(Painter& painter, const glm::mat4& matrix, RectF rect, float radius, Color bottom, Color top,
                 float blur = 0, float z = 0);
// The outline of a rounded rectangle: a band `thickness` wide inside its edge, open in the middle.
void RoundedRing(Painter& painter, const glm::mat4& matrix, RectF rect, float radius, float thickness, Color color,
                 float z = 0);
}  // namespace paint

}  // namespace tivra
