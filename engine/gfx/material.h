#pragma once
// Shaders and materials. Every program shares one vertex layout (Vertex in painter.h), so a custom material only
// writes its fragment stage; it reads the inputs vUv, vUv1, vColor, vParams and vWorld, the sampler uTexture and uTime,
// and writes fragColor.

#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/color.h"
#include "engine/gfx/texture.h"

namespace tivra {

enum class BlendMode { Alpha, Additive, Multiply, Opaque };

class Shader {
public:
    // `fragment` is GLSL ES 3.00 from after the declarations of the shared inputs (it has `void main()`).
    static std::shared_ptr<Shader> Create(std::string name, std::string fragment);
    // The engine's own: sprites, signed-distance text and rounded shapes, chosen per vertex.
    static const std::shared_ptr<Shader>& Default();
    // The default shader cut down to the vertex modes a batch holds (bit k for VertexMode k): the same pixels with
    // less work a pixel. Any mix of modes gets the default itself.
    static const std::shared_ptr<Shader>& DefaultFor(unsigned modes);

    const std::string& Name() const { return name; }
    // The GL program, compiled on first use with a display; 0 without one or when it failed (logged once).
    unsigned Program();
    int Location(const std::string& uniform);

private:
    std::string name, fragment;
    unsigned program = 0;
    unsigned generation = 0;
    bool failed = false;
    std::vector<std::pair<std::string, int>> locations;
};

class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader = Shader::Default());

    const std::shared_ptr<Shader>& GetShader() const { return shader; }
    BlendMode blend = BlendMode::Alpha;
    // A renderer drawn with it in the world takes this render queue of the 3D pass; -1: none.
    int renderQueue = -1;

    void SetFloat(const std::string& name, float value);
    void SetVector(const std::string& name, glm::vec4 value);
    void SetColor(const std::string& name, Color value) { SetVector(name, {value.r, value.g, value.b, value.a}); }
    float GetFloat(const std::string& name, float fallback = 0) const;
    // Adds its shader, blending, queue and uniforms to a key (see AppendKey).
    void AppendKey(std::string& key) const;

    // Values that every material's program reads under a name (a game's running clock, an effects switch, a colour
    // scheme) unless the material sets its own. They are the launch's: the interface's reset clears them.
    static void SetGlobalFloat(const std::string& name, float value);
    static void SetGlobalVector(const std::string& name, glm::vec4 value);
    static void SetGlobalColor(const std::string& name, Color value) {
        SetGlobalVector(name, {value.r, value.g, value.b, value.a});
    }
    static float GetGlobalFloat(const std::string& name, float fallback = 0);
    // A shared vector or colour as set; `fallback` when none is.
    static glm::vec4 GetGlobalVector(const std::string& name, glm::vec4 fallback = glm::vec4(0));
    static void ClearGlobals();

    // Binds the program and sets every uniform; the painter calls it, with `instead` for a variant of the default
    // shader when this material has the default. False when the shader can't be used.
    bool Apply(const glm::mat4& viewProjection, float time, Shader* instead = nullptr);

private:
    struct Uniform {
        std::string name;
        int kind;  // 0 float, 1 vec4
        glm::vec4 value{0};
    };
    static Uniform& Slot(std::vector<Uniform>& list, const std::string& name, int kind);
    static std::vector<Uniform>& Globals();
    static void SetUniforms(Shader& shader, const std::vector<Uniform>& list);

    std::shared_ptr<Shader> shader;
    std::vector<Uniform> uniforms;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace tivra
