#include "engine/gfx/painter.h"

#include <GLES3/gl3.h>

#include <cstddef>

#include "engine/gfx/gpu.h"

namespace tivra {
namespace {

int drawCalls = 0;
constexpr size_t kMaxVertices = 1 << 16;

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
        glBindVertexArray(0);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
}

void Painter::End() {
    Flush();
}

void Painter::Draw(const Vertex* v, int vertexCount, const uint32_t* idx, int indexCount, Texture* tex, Material* mat) {
    if (vertexCount <= 0 || indexCount <= 0 || !gpu::Ready())
        return;
    // Shapes read no texture, so they join whatever batch is open.
    bool textureFree = tex == nullptr && !vertices.empty();
    for (int i = 0; textureFree && i < vertexCount; ++i)
        textureFree = v[i].mode == float(VertexMode::Shape);
    unsigned handle = textureFree ? texture : tex ? tex->Handle() : Texture::White()->Handle();
    const float bias = textureFree ? mipBias : tex ? tex->MipBias() : 0.0f;
    if (handle != texture || bias != mipBias || mat != material || vertices.size() + vertexCount > kMaxVertices) {
        Flush();
        texture = handle;
        mipBias = bias;
        material = mat;
    }
    uint32_t base = uint32_t(vertices.size());
    vertices.insert(vertices.end(), v, v + vertexCount);
    for (int i = 0; i < indexCount; ++i) {
        uint32_t index = idx[i];
        indices.push_back(index < uint32_t(vertexCount) ? base + index : base);
    }
}

void Painter::DrawQuad(const Vertex (&quad)[4], Texture* tex, Material* mat) {
    static const uint32_t kIndices[6] = {0, 1, 2, 0, 2, 3};
    Draw(quad, 4, kIndices, 6, tex, mat);
}

void Painter::Flush() {
    if (indices.empty() || !gpu::Ready() || !vao) {
        vertices.clear();
        indices.clear();
        return;
    }
    static Material defaultMaterial;
    Material* mat = material ? material : &defaultMaterial;
    if (mat->Apply(viewProjection, time)) {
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
        glUniform1f(mat->GetShader()->Location("uClip"), stencilMode == 0 ? 0.0f : 0.5f);
        glUniform1f(mat->GetShader()->Location("uMipBias"), mipBias);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STREAM_DRAW);
        {
            // The first draw of a state compiles the driver's own code for it.
            gpu::DriverScope driverCalls;
            glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
        }
        glBindVertexArray(0);
        drawCalls++;
    }
    vertices.clear();
    indices.clear();
}

void Painter::SetStencil(int mode) {
    Flush();
    stencilMode = mode;
    if (!gpu::Ready())
        return;
    if (mode == 0) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        if (maskDepth == 0) {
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
    SetStencil(1);
    shape(*this);
    Flush();
    maskDepth++;
    SetStencil(0);
}

void Painter::PopMask(const std::function<void(Painter&)>& shape) {
    if (maskDepth == 0)
        return;
    maskDepth--;
    SetStencil(2);
    shape(*this);
    Flush();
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

void RoundedRect(Painter& painter, const glm::mat4& m, RectF r, float radius, Color bottom, Color top, float blur,
                 float z) {
    if (r.width <= 0 || r.height <= 0)
        return;
    float halfW = r.width * 0.5f, halfH = r.height * 0.5f;
    radius = std::min(std::max(radius, 0.0f), std::min(halfW, halfH));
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
        v[i].params = {halfW, halfH, radius, blur};
        v[i].mode = float(VertexMode::Shape);
    }
    painter.DrawQuad(v, nullptr);
}

}  // namespace paint
}  // namespace tivra
