#include "engine/gfx/material.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/byte_key.h"
#include "engine/gfx/gpu.h"
#include "engine/gfx/painter.h"

namespace tivra {
namespace {

// Sprites, signed-distance glyphs and rounded shapes in one program, so that a screen of buttons, panels and text
// needs few draw calls. Edges are smoothed over one screen pixel, so they stay crisp at any scale.
// A software rasteriser runs every branch for every pixel, so the one sample serves sprites and glyphs alike (a
// glyph page has no bias), and a batch of one kind draws with a copy that holds only its own branch (KINDS names
// them: 1 sprites, 2 glyphs, 4 shapes; anything else keeps all three, chosen per vertex).
const char* kDefaultFragment = R"(
// Coverage of a rounded rectangle; a negative fourth parameter makes it a ring of that thickness inside the edge.
float ShapeCoverage() {
    vec2 q = abs(vUv) - vParams.xy + vParams.z;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.z;
    float w = max(fwidth(d) * 0.5, max(vParams.w, 1e-4));
    float coverage = 1.0 - smoothstep(-w, w, d);
    if (vParams.w < 0.0) {
        coverage *= smoothstep(-w, w, d - vParams.w);
    }
    return coverage;
}

void main() {
    vec4 color;
#if KINDS != 4
    vec4 texel = texture(uTexture, vUv, uMipBias);
#endif
#if KINDS == 1
    color = texel * vColor;
#elif KINDS == 2
    float d = texel.r;
    float w = max(fwidth(d) * 0.7, max(vParams.y, 1e-4));
    color = vec4(vColor.rgb, vColor.a * smoothstep(vParams.x - w, vParams.x + w, d));
#elif KINDS == 4
    color = vec4(vColor.rgb, vColor.a * ShapeCoverage());
#else
    if (vMode == 1) {
        float d = texel.r;
        float w = max(fwidth(d) * 0.7, max(vParams.y, 1e-4));
        color = vec4(vColor.rgb, vColor.a * smoothstep(vParams.x - w, vParams.x + w, d));
    } else if (vMode == 2) {
        color = vec4(vColor.rgb, vColor.a * ShapeCoverage());
    } else {
        color = texel * vColor;
    }
#endif
    if (color.a <= uClip) discard;
    fragColor = color;
}
)";

std::shared_ptr<Shader> DefaultVariant(const char* name, int kinds) {
    return Shader::Create(name, "#define KINDS " + std::to_string(kinds) + "\n" + kDefaultFragment);
}

}  // namespace

std::shared_ptr<Shader> Shader::Create(std::string name, std::string fragment) {
    auto shader = std::shared_ptr<Shader>(new Shader());
    shader->name = std::move(name);
    shader->fragment = std::move(fragment);
    return shader;
}

const std::shared_ptr<Shader>& Shader::Default() {
    static const std::shared_ptr<Shader> shader = DefaultVariant("default", 7);
    return shader;
}

const std::shared_ptr<Shader>& Shader::DefaultFor(unsigned kinds) {
    static const std::shared_ptr<Shader> sprites = DefaultVariant("default sprites", 1);
    static const std::shared_ptr<Shader> glyphs = DefaultVariant("default glyphs", 2);
    static const std::shared_ptr<Shader> shapes = DefaultVariant("default shapes", 4);
    switch (kinds) {
        case 1u << unsigned(VertexMode::Sprite):
            return sprites;
        case 1u << unsigned(VertexMode::Sdf):
            return glyphs;
        case 1u << unsigned(VertexMode::Shape):
            return shapes;
        default:
            return Default();
    }
}

unsigned Shader::Program() {
    if (!gpu::Ready())
        return 0;
    if (generation != gpu::Generation()) {
        // A new context: the old program died with the old one.
        program = 0;
        failed = false;
        locations.clear();
        generation = gpu::Generation();
    }
    if (!program && !failed) {
        program = gpu::BuildProgram(name, fragment);
        failed = program == 0;
    }
    return program;
}

int Shader::Location(const std::string& uniform) {
    unsigned p = Program();
    if (!p)
        return -1;
    for (auto& [n, location] : locations)
        if (n == uniform)
            return location;
    int location = glGetUniformLocation(p, uniform.c_str());
    locations.emplace_back(uniform, location);
    return location;
}

Material::Material(std::shared_ptr<Shader> shader) : shader(std::move(shader)) {
    if (!this->shader)
        this->shader = Shader::Default();
}

Material::Uniform& Material::Slot(std::vector<Uniform>& list, const std::string& name, int kind) {
    for (auto& u : list)
        if (u.name == name) {
            u.kind = kind;
            return u;
        }
    list.push_back(Uniform{name, kind, glm::vec4(0)});
    return list.back();
}

std::vector<Material::Uniform>& Material::Globals() {
    static std::vector<Uniform> globals;
    return globals;
}

void Material::SetFloat(const std::string& name, float value) {
    Slot(uniforms, name, 0).value[0] = value;
}
void Material::SetVector(const std::string& name, glm::vec4 value) {
    Slot(uniforms, name, 1).value = value;
}

float Material::GetFloat(const std::string& name, float fallback) const {
    for (auto& u : uniforms)
        if (u.name == name && u.kind == 0)
            return u.value[0];
    return fallback;
}

void Material::SetGlobalFloat(const std::string& name, float value) {
    Slot(Globals(), name, 0).value[0] = value;
}

void Material::SetGlobalVector(const std::string& name, glm::vec4 value) {
    Slot(Globals(), name, 1).value = value;
}

float Material::GetGlobalFloat(const std::string& name, float fallback) {
    for (auto& u : Globals())
        if (u.name == name && u.kind == 0)
            return u.value[0];
    return fallback;
}

glm::vec4 Material::GetGlobalVector(const std::string& name, glm::vec4 fallback) {
    for (auto& u : Globals())
        if (u.name == name && u.kind == 1)
            return u.value;
    return fallback;
}

void Material::ClearGlobals() {
    Globals().clear();
}

void Material::AppendKey(std::string& key) const {
    tivra::AppendKey(key, shader.get());
    tivra::AppendKey(key, blend);
    tivra::AppendKey(key, renderQueue);
    auto append = [&key](const std::vector<Uniform>& list) {
        for (const Uniform& u : list) {
            tivra::AppendKey(key, u.name);
            tivra::AppendKey(key, u.kind);
            tivra::AppendKey(key, u.value);
        }
    };
    append(uniforms);
    // The engine's own shader reads no global, so a kept picture of default materials doesn't change with them.
    if (shader != Shader::Default())
        append(Globals());
}

void Material::SetUniforms(Shader& shader, const std::vector<Uniform>& list) {
    for (auto& u : list) {
        int location = shader.Location(u.name);
        if (location < 0)
            continue;
        if (u.kind == 0)
            glUniform1f(location, u.value[0]);
        else
            glUniform4fv(location, 1, glm::value_ptr(u.value));
    }
}

bool Material::Apply(const glm::mat4& viewProjection, float time, Shader* instead) {
    Shader* used = instead ? instead : shader.get();
    unsigned program = used->Program();
    if (!program)
        return false;
    glUseProgram(program);
    glUniformMatrix4fv(used->Location("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1f(used->Location("uTime"), time);
    // The material's own values are set last, so they win over a global of the same name.
    SetUniforms(*used, Globals());
    SetUniforms(*used, uniforms);
    return true;
}

}  // namespace tivra
