#include "engine/gfx/painter.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <glm/matrix.hpp>

#include "engine/gfx/gpu.h"

namespace tivra {
namespace {

int drawCalls = 0;
constexpr size_t kMaxVertices = 1 << 16;
// How many batches a piece may look back past to find one of its kind.
constexpr int kLookBack = 24;
// A piece over this much of the picture (of 4, the whole of it from -1 to 1 each way) is large: a thirty-second,
// where the pixels a cut-down shader saves outweigh a draw call of its own.
constexpr float kLargeArea = 0.125f;

// A vertex's mode as the shader reads it (rounded to the nearest whole), as a bit; any mode it doesn't know is bit 3.
unsigned ModeBit(float mode) {
    if (!(mode > -1.0f && mode < 3.0f))
        return 1u << 3;
    const int rounded = int(mode + 0.5f);
    return rounded >= 0 && rounded <= 2 ? 1u << unsigned(rounded) : 1u << 3;
}

// Whether the bits name one mode the shader knows.
bool Single(unsigned modes) {
    return modes != 0 && (modes & (modes - 1)) == 0 && modes != 1u << 3;
}

// A speck in the picture's corner, whatever space the painter was begun with (`viewProjection` its own): the
// smallest piece that makes the driver ready a state, a few pixels of the first frame's.
void CornerSpeck(const glm::mat4& viewProjection, Vertex quad[4]) {
    const glm::mat4 toWorld = glm::inverse(viewProjection);
    const glm::vec2 corners[4] = {{-1, -1}, {-0.99f, -1}, {-0.99f, -0.99f}, {-1, -0.99f}};
    for (int i = 0; i < 4; ++i) {
        glm::vec4 p = toWorld * glm::vec4(corners[i], 0, 1);
        quad[i].position = glm::vec3(p) / p.w;
        quad[i].uv = corners[i] + glm::vec2(1);
        quad[i].mode = float(VertexMode::Sprite);
    }
}

}  // namespace

Painter::Painter() = default;

Painter::~Painter() {
    if (vao && generation == gpu::Generation()) {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
}

int Painter::DrawCalls() {
    return drawCalls;
}
void Painter::ResetDrawCalls() {
    drawCalls = 0;
}
void Painter::AddDrawCalls(int count) {
    drawCalls += count;
}

void Painter::Begin(const glm::mat4& vp, float t) {
    Flush();
    viewProjection = vp;
    time = t;
    if (!gpu::Ready())
        return;
    if (generation != gpu::Generation()) {
        vao = vbo = ibo = 0;
        generation = gpu::Generation();
    }
    if (!vao) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        const GLsizei stride = sizeof(Vertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, uv));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(Vertex, color));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, params));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, mode));
        glEnableVertexAttribArray(5);
        glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, uv1));
        glBindVertexArray(0);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
}

void Painter::End() {
    Flush();
}

Painter::Bounds Painter::ScreenBounds(const Vertex* v, int count) const {
    Bounds b{1e30f, 1e30f, -1e30f, -1e30f};
    for (int i = 0; i < count; ++i) {
        glm::vec4 p = viewProjection * glm::vec4(v[i].position, 1);
        if (!(p.w > 1e-6f))
            return {-1e30f, -1e30f, 1e30f, 1e30f};  // behind the eye: treat it as covering everything
        float x = p.x / p.w, y = p.y / p.w;
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
    }
    // NaN corners overlap everything.
    if (!(b.x0 <= b.x1 && b.y0 <= b.y1))
        return {-1e30f, -1e30f, 1e30f, 1e30f};
    return b;
}

void Painter::BeginCapture() {
    if (capturing++ == 0)
        captured.clear();
}

std::vector<Painter::Piece> Painter::EndCapture() {
    if (capturing == 0 || --capturing > 0)
        return {};
    return std::move(captured);
}

void Painter::Draw(const Vertex* v, int vertexCount, const uint32_t* idx, int indexCount, Texture* tex, Material* mat) {
    if (capturing > 0) {
        if (vertexCount > 0 && indexCount > 0)
            captured.push_back({{v, v + vertexCount}, {idx, idx + indexCount}, tex, mat});
        return;
    }
    if (vertexCount <= 0 || indexCount <= 0 || !gpu::Ready())
        return;
    unsigned modes = 0;
    for (int i = 0; i < vertexCount; ++i)
        modes |= ModeBit(v[i].mode);
    // Shapes read no texture, so they may join a batch of any texture.
    const bool textureFree = tex == nullptr && modes == ModeBit(float(VertexMode::Shape));
    unsigned handle = tex ? tex->Handle() : Texture::White()->Handle();
    const float bias = tex ? tex->MipBias() : 0.0f;
    Bounds bounds = ScreenBounds(v, vertexCount);
    // A software rasteriser runs every branch of the shader that chooses per vertex for every pixel, so a piece
    // that covers much of the picture draws with the copy of its own kind: it keeps to batches of that kind alone.
    const bool defaultShader = !mat || mat->GetShader() == Shader::Default();
    // The default shader puts each vertex where it is given: a piece wholly off the picture draws no pixel.
    if (defaultShader && (bounds.x1 < -1 || bounds.x0 > 1 || bounds.y1 < -1 || bounds.y0 > 1))
        return;
    const bool large = defaultShader && Single(modes) && bounds.ClippedArea() >= kLargeArea;

    // The latest batch this piece may join: walking back from the last, one of its kind, passing only batches it
    // doesn't overlap (whatever it covers must still be drawn before it, whatever covers it after).
    Batch* into = nullptr;
    int looked = 0;
    for (size_t k = batchCount; k-- > 0 && looked < kLookBack; ++looked) {
        Batch& batch = batches[k];
        bool fits = batch.vertices.size() + size_t(vertexCount) <= kMaxVertices &&
                    (large || batch.pure ? batch.modes == modes : true);
        if (fits && batch.material == mat && ((batch.texture == handle && batch.mipBias == bias) || textureFree)) {
            into = &batch;
            break;
        }
        bool overlaps = false;
        if (batch.bounds.Overlaps(bounds))
            for (const Bounds& piece : batch.pieces)
                if ((overlaps = piece.Overlaps(bounds)))
                    break;
        if (overlaps)
            break;
    }
    if (!into) {
        if (batchCount == batches.size())
            batches.emplace_back();
        into = &batches[batchCount++];
        into->texture = handle;
        into->mipBias = bias;
        into->material = mat;
        into->modes = 0;
        into->pure = false;
        into->bounds = bounds;
        into->pieces.clear();
        into->vertices.clear();
        into->indices.clear();
    } else {
        into->bounds = {std::min(into->bounds.x0, bounds.x0), std::min(into->bounds.y0, bounds.y0),
                        std::max(into->bounds.x1, bounds.x1), std::max(into->bounds.y1, bounds.y1)};
    }
    into->modes |= modes;
    into->pure = into->pure || large;
    into->pieces.push_back(bounds);
    uint32_t base = uint32_t(into->vertices.size());
    into->vertices.insert(into->vertices.end(), v, v + vertexCount);
    for (int i = 0; i < indexCount; ++i) {
        uint32_t index = idx[i];
        into->indices.push_back(index < uint32_t(vertexCount) ? base + index : base);
    }
}

void Painter::DrawQuad(const Vertex (&quad)[4], Texture* tex, Material* mat) {
    static const uint32_t kIndices[6] = {0, 1, 2, 0, 2, 3};
    Draw(quad, 4, kIndices, 6, tex, mat);
}

void Painter::DrawSpeck(Texture* texture, Material* material) {
    Vertex quad[4];
    CornerSpeck(viewProjection, quad);
    DrawQuad(quad, texture, material);
    Flush();
}

void Painter::DrawEachDefaultVariant() {
    // A glyph batch samples a one-channel page; a small one of its own stands in for the fonts'.
    static const TexturePtr field =
        Texture::FromPixels(2, 2, TextureFormat::R8, std::vector<uint8_t>{0, 255, 255, 0}, "warm-up field");
    // The driver's code for sampling a picture also differs by whether its sides are powers of two (a card deck's
    // page is not), so a picture of three pixels a side stands in for those.
    static const TexturePtr odd =
        Texture::FromPixels(3, 3, TextureFormat::Rgba8, std::vector<uint8_t>(36, 255), "warm-up odd picture");
    struct Kind {
        VertexMode first, second;
        Texture* texture;
    };
    // Each kind of batch alone, and the mixed ones that draw with the program holding every branch.
    const Kind kinds[] = {{VertexMode::Sprite, VertexMode::Sprite, Texture::White().get()},
                          {VertexMode::Sdf, VertexMode::Sdf, field.get()},
                          {VertexMode::Shape, VertexMode::Shape, nullptr},
                          {VertexMode::Sprite, VertexMode::Shape, Texture::White().get()},
                          {VertexMode::Sprite, VertexMode::Sprite, odd.get()},
                          {VertexMode::Sprite, VertexMode::Shape, odd.get()},
                          {VertexMode::Sdf, VertexMode::Shape, field.get()}};
    auto speck = [&](Painter& painter, const Kind& kind) {
        Vertex quad[4];
        CornerSpeck(viewProjection, quad);
        for (int i = 0; i < 4; ++i) {
            quad[i].params = {0.5f, 0.1f, 0, 0};
            quad[i].mode = float(i < 2 ? kind.first : kind.second);
        }
        painter.DrawQuad(quad, kind.texture);
        painter.Flush();
    };
    for (const Kind& kind : kinds)
        speck(*this, kind);
    // Then as a mask draws: its shape written into the stencil (a picture's quad, a rounded panel's shape), each
    // kind inside it, and the shape taken off again; each of those states is code of its own for the driver.
    auto sprite = [&](Painter& painter) { speck(painter, kinds[0]); };
    auto shape = [&](Painter& painter) { speck(painter, kinds[2]); };
    PushMask(sprite);
    PushMask(shape);
    for (const Kind& kind : kinds)
        speck(*this, kind);
    PopMask(shape);
    PopMask(sprite);
}

void Painter::Flush() {
    if (batchCount == 0)
        return;
    if (!gpu::Ready() || !vao) {
        batchCount = 0;
        return;
    }
    // One buffer for the whole run of batches, each batch's vertices sent straight into their place in it, then a
    // call for each.
    size_t vertexTotal = 0, indexTotal = 0;
    for (size_t k = 0; k < batchCount; ++k) {
        vertexTotal += batches[k].vertices.size();
        indexTotal += batches[k].indices.size();
    }
    allIndices.resize(indexTotal);
    std::vector<std::pair<size_t, size_t>> ranges;  // first index and count of each batch
    ranges.reserve(batchCount);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexTotal * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    size_t vertexAt = 0, indexAt = 0;
    for (size_t k = 0; k < batchCount; ++k) {
        const Batch& batch = batches[k];
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(vertexAt * sizeof(Vertex)),
                        GLsizeiptr(batch.vertices.size() * sizeof(Vertex)), batch.vertices.data());
        ranges.emplace_back(indexAt, batch.indices.size());
        const uint32_t base = uint32_t(vertexAt);
        uint32_t* out = allIndices.data() + indexAt;
        for (uint32_t index : batch.indices)
            *out++ = base + index;
        vertexAt += batch.vertices.size();
        indexAt += batch.indices.size();
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexTotal * sizeof(uint32_t)), allIndices.data(), GL_STREAM_DRAW);
    static Material defaultMaterial;
    for (size_t k = 0; k < batchCount; ++k) {
        const Batch& batch = batches[k];
        Material* mat = batch.material ? batch.material : &defaultMaterial;
        // The default shader's pixels from the variant that runs only the batch's own branches.
        Shader* shader = mat->GetShader().get();
        if (shader == Shader::Default().get())
            shader = Shader::DefaultFor(batch.modes).get();
        if (!mat->Apply(viewProjection, time, shader))
            continue;
        switch (mat->blend) {
            case BlendMode::Alpha:
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                break;
            case BlendMode::Multiply:
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
                break;
            case BlendMode::Opaque:
                glDisable(GL_BLEND);
                break;
        }
        glUniform1f(shader->Location("uClip"), stencilMode == 0 ? 0.0f : 0.5f);
        glUniform1f(shader->Location("uMipBias"), batch.mipBias);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glBindVertexArray(vao);
        {
            // The first draw of a state compiles the driver's own code for it.
            gpu::DriverScope driverCalls;
            glDrawElements(GL_TRIANGLES, GLsizei(ranges[k].second), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(ranges[k].first * sizeof(uint32_t)));
        }
        drawCalls++;
    }
    glBindVertexArray(0);
    batchCount = 0;
}

void Painter::SetStencil(int mode) {
    Flush();
    stencilMode = mode;
    if (!gpu::Ready())
        return;
    if (mode == 0) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        if (maskDepth == 0 || masksPaused) {
            glDisable(GL_STENCIL_TEST);
        } else {
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_EQUAL, maskDepth, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        }
        return;
    }
    // Writing a mask: only where every enclosing mask already holds, count the level up (or down).
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_EQUAL, mode == 1 ? maskDepth : maskDepth + 1, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, mode == 1 ? GL_INCR : GL_DECR);
}

void Painter::PushMask(const std::function<void(Painter&)>& shape) {
    masksPaused = false;
    SetStencil(1);
    shape(*this);
    Flush();
    maskDepth++;
    SetStencil(0);
}

void Painter::PopMask(const std::function<void(Painter&)>& shape) {
    masksPaused = false;
    if (maskDepth == 0)
        return;
    maskDepth--;
    SetStencil(2);
    shape(*this);
    Flush();
    SetStencil(0);
}

void Painter::PauseMasks() {
    if (masksPaused || maskDepth == 0)
        return;
    masksPaused = true;
    SetStencil(0);
}

void Painter::ResumeMasks() {
    if (!masksPaused)
        return;
    masksPaused = false;
    SetStencil(0);
}

namespace paint {

void Quad(Vertex (&out)[4], const glm::mat4& m, RectF r, RectF uv, Color color) {
    const glm::vec2 corners[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.XMax(), r.YMax()}, {r.x, r.YMax()}};
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.XMax(), uv.y}, {uv.XMax(), uv.YMax()}, {uv.x, uv.YMax()}};
    uint32_t packed = PackColor(color);
    for (int i = 0; i < 4; ++i) {
        glm::vec4 p = m * glm::vec4(corners[i], 0, 1);
        out[i].position = glm::vec3(p);
        out[i].uv = uvs[i];
        out[i].color = packed;
        out[i].params = glm::vec4(0);
        out[i].mode = float(VertexMode::Sprite);
    }
}

namespace {

// `edge` is the shape's fourth parameter: a blur, or minus a ring's thickness.
void ShapeQuad(Painter& painter, const glm::mat4& m, RectF r, float radius, Color bottom, Color top, float edge,
               float z) {
    if (r.width <= 0 || r.height <= 0)
        return;
    float halfW = r.width * 0.5f, halfH = r.height * 0.5f;
    radius = std::min(std::max(radius, 0.0f), std::min(halfW, halfH));
    float blur = std::max(edge, 0.0f);
    float grow = blur * 2 + 1;  // room for the soft edge and the anti-aliasing
    glm::vec2 c = r.Center();
    const glm::vec2 local[4] = {{-halfW - grow, -halfH - grow},
                                {halfW + grow, -halfH - grow},
                                {halfW + grow, halfH + grow},
                                {-halfW - grow, halfH + grow}};
    Vertex v[4];
    uint32_t b = PackColor(bottom), t = PackColor(top);
    for (int i = 0; i < 4; ++i) {
        glm::vec4 p = m * glm::vec4(c + local[i], z, 1);
        v[i].position = glm::vec3(p);
        v[i].uv = local[i];
        v[i].color = i < 2 ? b : t;
        v[i].params = {halfW, halfH, radius, edge};
        v[i].mode = float(VertexMode::Shape);
    }
    painter.DrawQuad(v, nullptr);
}

}  // namespace

void RoundedRect(Painter& painter, const glm::mat4& m, RectF r, float radius, Color bottom, Color top, float blur,
                 float z) {
    ShapeQuad(painter, m, r, radius, bottom, top, std::max(blur, 0.0f), z);
}

void RoundedRing(Painter& painter, const glm::mat4& m, RectF r, float radius, float thickness, Color color, float z) {
    if (thickness <= 0)
        return;
    ShapeQuad(painter, m, r, radius, color, color, -thickness, z);
}

}  // namespace paint
}  // namespace tivra
