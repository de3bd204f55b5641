#include "engine/render3d/world_3d.h"

#include <GLES3/gl3.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/gpu.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/stable_sort.h"
#include "engine/render3d/blob_shadow.h"
#include "engine/render3d/light.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/render_quality.h"
#include "engine/render3d/world_label.h"
#include "engine/scene/scene_object.h"

namespace tivra {
namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aInstance;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform bool uInstanced;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = uInstanced ? aInstance : uModel;
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = (uInstanced ? transpose(inverse(mat3(aInstance))) : uNormalMatrix) * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// One program for lit surfaces (mode 0), blob shadows (1) and the sky (2). Blinn-Phong with a hemisphere fill:
// roughness sets the highlight's size, metallic its tint.
const char* kFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uMode;
uniform vec4 uBaseColor;
uniform vec3 uEmissive;
uniform vec4 uSurface;  // metallic, roughness, rim, unlit
uniform float uReceiveShadows;
uniform vec3 uCameraPosition;
uniform vec3 uKeyDirection;  // towards the light
uniform vec3 uKeyColor;
uniform mat4 uLightViewProjection;
uniform vec4 uShadowParams;  // on, strength, depth bias, soft
uniform vec2 uShadowTexel;   // one texel in uv, and in world units
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform int uPointCount;
uniform int uLightMask;  // the lights this mesh's layer takes: bit 0 the key light, bits 1 to 4 the points
uniform vec4 uPointPosition[4];  // xyz, range
uniform vec3 uPointColor[4];
uniform vec4 uFog;  // start, end, on
uniform vec3 uFogColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
out vec4 fragColor;

// The sky's gradient in a direction: what the sky draws, and what shiny surfaces reflect.
vec3 SkyAt(float t) {
    return t >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(t, 0.55)) : mix(uSkyHorizon, uSkyBottom, smoothstep(0.0, 0.6, -t));
}

float ShadowAt(vec3 n) {
    if (uShadowParams.x < 0.5 || uReceiveShadows < 0.5) return 1.0;
    vec4 s = uLightViewProjection * vec4(vWorld + n * uShadowTexel.y * 1.5, 1.0);
    vec3 p = s.xyz / s.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    p.z -= uShadowParams.z;
    float lit = 0.0;
    if (uShadowParams.w > 0.5) {
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x)
                lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel.x * 1.25, p.z));
        lit /= 9.0;
    } else {
        lit = texture(uShadowMap, p);
    }
    return mix(1.0 - uShadowParams.y, 1.0, lit);
}

void main() {
    if (uMode == 1) {
        float d = length(vUv * 2.0 - 1.0);
        float a = 1.0 - smoothstep(0.0, 1.0, d);
        fragColor = vec4(0.0, 0.0, 0.0, uBaseColor.a * a * a);
        return;
    }
    if (uMode == 2) {
        fragColor = vec4(SkyAt(normalize(vWorld - uCameraPosition).y), 1.0);
        return;
    }
    vec4 base = uBaseColor * texture(uTexture, vUv) * vColor;
    vec3 color;
    if (uSurface.w > 0.5) {
        color = base.rgb + uEmissive;
    } else {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 v = normalize(uCameraPosition - vWorld);
        float metallic = clamp(uSurface.x, 0.0, 1.0);
        float rough = clamp(uSurface.y, 0.04, 1.0);
        float shininess = exp2(1.0 + 10.0 * (1.0 - rough));
        float specStrength = mix(0.08, 1.0, (1.0 - rough) * (1.0 - rough));
        vec3 diffuse = base.rgb * (1.0 - 0.8 * metallic);
        vec3 specColor = mix(vec3(1.0), base.rgb, metallic);

        vec3 ambient = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
        color = diffuse * ambient;

        float shadow = ShadowAt(n);
        float ndl = dot(n, uKeyDirection);
        if (ndl > 0.0 && (uLightMask & 1) != 0) {
            vec3 h = normalize(uKeyDirection + v);
            float spec = pow(max(dot(n, h), 0.0), shininess) * specStrength * smoothstep(0.0, 0.15, ndl);
            color += (diffuse * ndl + specColor * spec) * uKeyColor * shadow;
        }
        for (int i = 0; i < 4; ++i) {
            if (i >= uPointCount) break;
            if ((uLightMask & (2 << i)) == 0) continue;
            vec3 toLight = uPointPosition[i].xyz - vWorld;
            float dist = length(toLight);
            float k = clamp(1.0 - pow(dist / max(uPointPosition[i].w, 1e-3), 2.0), 0.0, 1.0);
            k *= k;
            vec3 l = toLight / max(dist, 1e-4);
            float pl = max(dot(n, l), 0.0);
            float ps = pow(max(dot(n, normalize(l + v)), 0.0), shininess) * specStrength;
            color += (diffuse * pl + specColor * ps) * uPointColor[i] * k;
        }
        float fresnel = pow(1.0 - max(dot(n, v), 0.0), 3.0);
        color += uSurface.z * fresnel * uSkyLight * (0.5 + 0.5 * n.y) * (0.4 + 0.6 * shadow);
        // Surroundings in the surface: metals take most of their look from it, the rest a glint at grazing angles.
        float reflectivity = mix(0.02 + 0.3 * fresnel, 0.8, metallic) * (1.0 - 0.75 * rough);
        vec3 r = reflect(-v, n);
        color += specColor * SkyAt(r.y) * reflectivity * (0.55 + 0.45 * shadow);
        color += uEmissive;
    }
    if (uFog.z > 0.5) {
        float f = clamp((length(vWorld - uCameraPosition) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(min(color, vec3(1.0)), base.a);
}
)";

const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aInstance;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform bool uInstanced;
void main() {
    gl_Position = uViewProjection * (uInstanced ? aInstance : uModel) * vec4(aPosition, 1.0);
}
)";

const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

struct Program {
    unsigned id = 0;
    bool failed = false;
    std::vector<std::pair<const char*, int>> locations;
    int Loc(const char* name) {
        for (auto& [n, l] : locations)
            if (n == name)
                return l;
        int l = glGetUniformLocation(id, name);
        locations.emplace_back(name, l);
        return l;
    }
};

struct State {
    std::vector<MeshRenderer*> renderers;
    std::vector<Light*> lights;
    std::vector<Environment*> environments;
    std::vector<BlobShadow*> blobs;
    std::vector<WorldLabel*> labels;
    bool installed = false;
    int drawCalls = 0, meshesDrawn = 0;

    unsigned generation = 0;
    Program lit, depth;
    unsigned shadowFbo = 0, shadowTexture = 0;
    int shadowSize = 0;
    bool shadowReady = false;  // the map holds this camera's casters
    Mat4 lightViewProjection{1};
    float shadowTexelWorld = 0, shadowBias = 0;
    MeshPtr sky, blob;
    std::vector<unsigned> mipmapped;  // texture names of this context
    unsigned instanceVbo = 0, instanceGeneration = 0;
    Light* frameKey = nullptr;  // the lights of this camera's frame uniforms
    Light* framePoints[4] = {};
};
State& S() {
    static State state;
    return state;
}

template <typename T>
void Add(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
    list.push_back(item);
    World3D::Install();
}
template <typename T>
void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

unsigned CompileStage(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(shader, sizeof info - 1, nullptr, info);
        Log::Error(std::string("The 3D shader does not compile: ") + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool Build(Program& p, const char* vertex, const char* fragment) {
    if (p.id || p.failed)
        return p.id != 0;
    gpu::DriverScope driverCalls;
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex), fs = CompileStage(GL_FRAGMENT_SHADER, fragment);
    if (vs && fs) {
        p.id = glCreateProgram();
        glAttachShader(p.id, vs);
        glAttachShader(p.id, fs);
        glLinkProgram(p.id);
        GLint ok = 0;
        glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char info[2048] = {};
            glGetProgramInfoLog(p.id, sizeof info - 1, nullptr, info);
            Log::Error(std::string("The 3D shader does not link: ") + info);
            glDeleteProgram(p.id);
            p.id = 0;
        }
    }
    if (vs)
        glDeleteShader(vs);
    if (fs)
        glDeleteShader(fs);
    p.failed = p.id == 0;
    return p.id != 0;
}

// Objects of an old context died with it.
void FollowContext() {
    State& s = S();
    if (s.generation == gpu::Generation())
        return;
    s.generation = gpu::Generation();
    s.lit = Program();
    s.depth = Program();
    s.shadowFbo = s.shadowTexture = 0;
    s.shadowSize = 0;
    s.mipmapped.clear();
}

// Sends the mesh when it changed; false when it has nothing to draw.
bool Upload(const Mesh& mesh) {
    Mesh::GpuState& g = mesh.Gpu();
    if (g.vao && g.generation != gpu::Generation())
        g = {};
    if (g.vao && g.uploadedVersion == mesh.Version())
        return true;
    if (!mesh.Valid() || mesh.indices.empty())
        return false;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        g.generation = gpu::Generation();
    }
    size_t n = mesh.positions.size();
    std::vector<float> data;
    data.reserve(n * 12);
    for (size_t i = 0; i < n; ++i) {
        Vec3 p = mesh.positions[i], q = mesh.normals[i];
        Vec2 uv = mesh.uvs.empty() ? Vec2(0) : mesh.uvs[i];
        Color c = mesh.colors.empty() ? Color::White() : mesh.colors[i];
        data.insert(data.end(), {p.x, p.y, p.z, q.x, q.y, q.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4}, offsets[4] = {0, 3, 6, 8};
    for (int a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(GLuint(a));
        glVertexAttribPointer(GLuint(a), sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(uintptr_t(offsets[a]) * sizeof(float)));
    }
    glBindVertexArray(0);
    g.uploadedVersion = mesh.Version();
    return true;
}

void DrawMesh(const Mesh& mesh) {
    glBindVertexArray(mesh.Gpu().vao);
    {
        // The first draw of a state compiles the driver's own code for it.
        gpu::DriverScope driverCalls;
        glDrawElements(GL_TRIANGLES, GLsizei(mesh.indices.size()), GL_UNSIGNED_INT, nullptr);
    }
    S().drawCalls++;
    Painter::AddDrawCalls(1);
}

// Copies of one mesh, one a matrix, in one call: the matrices go in as a per-instance attribute.
void DrawInstanced(const Mesh& mesh, const std::vector<Mat4>& models) {
    State& s = S();
    if (!s.instanceVbo || s.instanceGeneration != gpu::Generation()) {
        glGenBuffers(1, &s.instanceVbo);
        s.instanceGeneration = gpu::Generation();
    }
    glBindVertexArray(mesh.Gpu().vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(models.size() * sizeof(Mat4)), models.data(), GL_STREAM_DRAW);
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(4 + c);
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4), reinterpret_cast<void*>(sizeof(Vec4) * c));
        glVertexAttribDivisor(4 + c, 1);
    }
    {
        gpu::DriverScope driverCalls;
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(mesh.indices.size()), GL_UNSIGNED_INT, nullptr,
                                GLsizei(models.size()));
    }
    // The mesh's single draws read no instance attribute.
    for (GLuint c = 0; c < 4; ++c)
        glDisableVertexAttribArray(4 + c);
    s.drawCalls++;
    Painter::AddDrawCalls(1);
}

// Renderers that may be drawn together: one mesh, one material that asks for it, and one winding.
struct InstanceGroup {
    const Mesh* mesh = nullptr;
    const LitMaterial* material = nullptr;
    bool mirrored = false;
    MeshRenderer* first = nullptr;
    std::vector<Mat4> models;
};

// Sorts renderers into groups of two or more to instance; the rest are left for single draws, in their order.
std::vector<InstanceGroup> GroupInstances(const std::vector<MeshRenderer*>& list, std::vector<MeshRenderer*>& single) {
    std::vector<InstanceGroup> groups;
    for (MeshRenderer* r : list) {
        if (!r->material || !r->material->instancing) {
            single.push_back(r);
            continue;
        }
        const Mat4& m = r->Owner().LocalToWorld();
        bool mirrored = glm::determinant(glm::mat3(m)) < 0;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const InstanceGroup& g) {
            return g.mesh == r->mesh.get() && g.material == r->material.get() && g.mirrored == mirrored &&
                   g.first->Owner().layer == r->Owner().layer;
        });
        if (it == groups.end()) {
            groups.push_back({r->mesh.get(), r->material.get(), mirrored, r, {}});
            it = groups.end() - 1;
        }
        it->models.push_back(m);
    }
    // A lone member draws as any other.
    std::vector<InstanceGroup> kept;
    for (auto& g : groups) {
        if (g.models.size() == 1)
            single.push_back(g.first);
        else
            kept.push_back(std::move(g));
    }
    return kept;
}

bool Sees(const Camera& camera, const SceneObject& o) {
    int layer = o.layer;
    return layer >= 0 && layer <= 31 && (camera.cullingMask & (1u << layer));
}

// The six planes of a view-projection (Gribb and Hartmann), for culling boxes.
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        Mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
    }
    bool Touches(const Bounds& b) const {
        if (b.Empty())
            return false;
        for (const Vec4& p : planes) {
            Vec3 corner{p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z};
            if (p.x * corner.x + p.y * corner.y + p.z * corner.z + p.w < 0)
                return false;
        }
        return true;
    }
};

Light* KeyLight() {
    Light* best = nullptr;
    for (Light* l : S().lights)
        if (l->IsActiveAndEnabled() && l->type == Light::Type::Directional && (!best || l->intensity > best->intensity))
            best = l;
    return best;
}

Environment* CurrentEnvironment() {
    for (Environment* e : S().environments)
        if (e->IsActiveAndEnabled())
            return e;
    return nullptr;
}

bool Drawable(const MeshRenderer* r) {
    return r->IsActiveAndEnabled() && r->mesh && !r->mesh->indices.empty();
}

// Renders the key light's depth over the casters that matter to this camera.
void PrepareShadows(const Camera& camera) {
    State& s = S();
    s.shadowReady = false;
    const RenderQuality& q = RenderQuality::Current();
    Light* key = KeyLight();
    if (!key || !key->castShadows || q.shadows == RenderQuality::Shadows::Off || q.shadowDistance <= 0)
        return;
    Vec3 eye = camera.Owner().Position();
    Bounds area;
    area.Add(eye - Vec3(q.shadowDistance));
    area.Add(eye + Vec3(q.shadowDistance));
    Bounds casters, all;
    std::vector<MeshRenderer*> list;
    for (MeshRenderer* r : s.renderers) {
        if (!Drawable(r) || !Sees(camera, r->Owner()))
            continue;
        Bounds b = r->WorldBounds();
        Bounds clipped;
        clipped.Add(glm::max(b.min, area.min));
        clipped.Add(glm::min(b.max, area.max));
        if (glm::any(glm::greaterThan(clipped.min, clipped.max)))
            continue;  // beyond the shadow distance
        all.Add(clipped);
        if (r->castShadows && (!r->material || r->material->mode == SurfaceMode::Opaque)) {
            casters.Add(b);
            list.push_back(r);
        }
    }
    if (list.empty())
        return;
    // A box round what is lit, seen along the light: the casters must all lie in its depth range.
    Vec3 dir = key->Direction();
    Vec3 centre = all.Center();
    float radius = glm::length(all.Size()) * 0.5f + glm::length(casters.Size()) * 0.5f + 1;
    Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Mat4 view = glm::lookAtLH(centre - dir * radius, centre, up);
    Bounds ls;
    for (const Bounds& b : {all, casters})
        for (int i = 0; i < 8; ++i) {
            Vec3 c{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
            ls.Add(Vec3(view * Vec4(c, 1)));
        }
    Bounds receiver;  // the lit area alone fixes the map's width and height, for the sharpest texels
    for (int i = 0; i < 8; ++i) {
        Vec3 c{i & 1 ? all.max.x : all.min.x, i & 2 ? all.max.y : all.min.y, i & 4 ? all.max.z : all.min.z};
        receiver.Add(Vec3(view * Vec4(c, 1)));
    }
    float nearZ = std::max(ls.min.z - 0.5f, 0.01f), farZ = ls.max.z + 0.5f;
    Mat4 proj = glm::orthoLH_NO(receiver.min.x, receiver.max.x, receiver.min.y, receiver.max.y, nearZ, farZ);
    s.lightViewProjection = proj * view;

    // No finer than the picture it lands in: a small view (a 3D piece inside the interface) has no use for the
    // texels of a full-screen one, and each costs a depth write for every caster over it.
    RectF picture = camera.PixelRect();
    int needed = 512;
    while (needed < 4096 && float(needed) < std::max(picture.width, picture.height))
        needed *= 2;
    int size = std::min(q.ShadowMapSize(), needed);
    if (!s.shadowTexture || s.shadowSize != size) {
        gpu::DriverScope driverCalls;
        if (s.shadowFbo)
            glDeleteFramebuffers(1, &s.shadowFbo);
        if (s.shadowTexture)
            glDeleteTextures(1, &s.shadowTexture);
        glGenTextures(1, &s.shadowTexture);
        glBindTexture(GL_TEXTURE_2D, s.shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &s.shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowTexture, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("No shadow map: its target could not be made");
            glDeleteFramebuffers(1, &s.shadowFbo);
            glDeleteTextures(1, &s.shadowTexture);
            s.shadowFbo = s.shadowTexture = 0;
            return;
        }
        s.shadowSize = size;
    }
    if (!Build(s.depth, kDepthVertex, kDepthFragment))
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(s.depth.id);
    glUniformMatrix4fv(s.depth.Loc("uViewProjection"), 1, GL_FALSE, glm::value_ptr(s.lightViewProjection));
    Frustum lightFrustum(s.lightViewProjection);
    std::vector<MeshRenderer*> seen, single;
    for (MeshRenderer* r : list)
        if (lightFrustum.Touches(r->WorldBounds()) && Upload(*r->mesh))
            seen.push_back(r);
    std::vector<InstanceGroup> groups = GroupInstances(seen, single);
    glUniform1i(s.depth.Loc("uInstanced"), 0);
    for (MeshRenderer* r : single) {
        glUniformMatrix4fv(s.depth.Loc("uModel"), 1, GL_FALSE, glm::value_ptr(r->Owner().LocalToWorld()));
        DrawMesh(*r->mesh);
    }
    glUniform1i(s.depth.Loc("uInstanced"), 1);
    for (const InstanceGroup& g : groups)
        DrawInstanced(*g.mesh, g.models);
    glUniform1i(s.depth.Loc("uInstanced"), 0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_DEPTH_TEST);
    float worldWidth = std::max(receiver.max.x - receiver.min.x, receiver.max.y - receiver.min.y);
    s.shadowTexelWorld = worldWidth / float(size);
    s.shadowBias = 0.5f / float(1 << 24) + s.shadowTexelWorld / std::max(farZ - nearZ, 1e-3f);
    s.shadowReady = true;
}

// Everything the lit program takes once a camera.
void SetFrameUniforms(Program& p, const Camera& camera) {
    State& s = S();
    Mat4 vp = camera.ViewProjection();
    glUniformMatrix4fv(p.Loc("uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
    Vec3 eye = camera.Owner().Position();
    glUniform3fv(p.Loc("uCameraPosition"), 1, glm::value_ptr(eye));
    Light* key = KeyLight();
    Vec3 toLight = key ? -key->Direction() : Vec3(0, 1, 0);
    Vec3 keyColor = key ? Vec3(key->color.r, key->color.g, key->color.b) * key->intensity : Vec3(0);
    glUniform3fv(p.Loc("uKeyDirection"), 1, glm::value_ptr(toLight));
    glUniform3fv(p.Loc("uKeyColor"), 1, glm::value_ptr(keyColor));
    const RenderQuality& q = RenderQuality::Current();
    glUniform4f(p.Loc("uShadowParams"), s.shadowReady ? 1.0f : 0.0f, key ? Clamp01(key->shadowStrength) : 0.0f,
                s.shadowBias, q.shadows == RenderQuality::Shadows::Soft ? 1.0f : 0.0f);
    glUniform2f(p.Loc("uShadowTexel"), s.shadowSize ? 1.0f / float(s.shadowSize) : 0.0f, s.shadowTexelWorld);
    glUniformMatrix4fv(p.Loc("uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(s.lightViewProjection));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.shadowReady ? s.shadowTexture : 0);
    glUniform1i(p.Loc("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(p.Loc("uTexture"), 0);

    static const Environment fallback;
    const Environment* env = CurrentEnvironment();
    if (!env)
        env = &fallback;
    auto rgb = [](Color c, float k = 1) { return Vec3(c.r, c.g, c.b) * k; };
    glUniform3fv(p.Loc("uSkyLight"), 1, glm::value_ptr(rgb(env->skyLight, env->ambientIntensity)));
    glUniform3fv(p.Loc("uGroundLight"), 1, glm::value_ptr(rgb(env->groundLight, env->ambientIntensity)));
    glUniform4f(p.Loc("uFog"), env->fogStart, env->fogEnd, env->fogEnd > env->fogStart ? 1.0f : 0.0f, 0);
    glUniform3fv(p.Loc("uFogColor"), 1, glm::value_ptr(rgb(env->fogColor)));
    glUniform3fv(p.Loc("uSkyTop"), 1, glm::value_ptr(rgb(env->skyTop)));
    glUniform3fv(p.Loc("uSkyHorizon"), 1, glm::value_ptr(rgb(env->skyHorizon)));
    glUniform3fv(p.Loc("uSkyBottom"), 1, glm::value_ptr(rgb(env->skyBottom)));

    // The four point lights nearest the camera; ties keep the order they were switched on.
    std::vector<std::pair<float, Light*>> points;
    for (Light* l : s.lights)
        if (l->IsActiveAndEnabled() && l->type == Light::Type::Point && l->intensity > 0)
            points.emplace_back(glm::length(l->Owner().Position() - eye), l);
    StableSort(points, [](auto& a, auto& b) { return a.first < b.first; });
    int count = int(std::min<size_t>(points.size(), 4));
    float positions[16] = {}, colors[12] = {};
    for (int i = 0; i < count; ++i) {
        Light* l = points[size_t(i)].second;
        Vec3 pos = l->Owner().Position();
        positions[i * 4] = pos.x;
        positions[i * 4 + 1] = pos.y;
        positions[i * 4 + 2] = pos.z;
        positions[i * 4 + 3] = std::max(l->range, 0.001f);
        colors[i * 3] = l->color.r * l->intensity;
        colors[i * 3 + 1] = l->color.g * l->intensity;
        colors[i * 3 + 2] = l->color.b * l->intensity;
    }
    glUniform1i(p.Loc("uPointCount"), count);
    s.frameKey = key;
    for (int i = 0; i < 4; ++i)
        s.framePoints[i] = i < count ? points[size_t(i)].second : nullptr;
    glUniform1i(p.Loc("uLightMask"), 31);
    glUniform4fv(p.Loc("uPointPosition"), 4, positions);
    glUniform3fv(p.Loc("uPointColor"), 4, colors);
}

// Which of this frame's lights reach an object of a layer (each light's culling mask).
int LightMaskFor(int layer) {
    State& s = S();
    uint32_t bit = layer >= 0 && layer <= 31 ? 1u << layer : 0;
    int mask = s.frameKey && (s.frameKey->cullingMask & bit) ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        if (s.framePoints[i] && (s.framePoints[i]->cullingMask & bit))
            mask |= 2 << i;
    return mask;
}

void SetLightMask(Program& p, int layer) {
    glUniform1i(p.Loc("uLightMask"), LightMaskFor(layer));
}

void SetMaterial(Program& p, const LitMaterial& m) {
    Color c = m.baseColor;
    glUniform4f(p.Loc("uBaseColor"), c.r, c.g, c.b, c.a);
    glUniform3f(p.Loc("uEmissive"), m.emissive.r, m.emissive.g, m.emissive.b);
    glUniform4f(p.Loc("uSurface"), m.metallic, m.roughness, m.rim, m.unlit ? 1.0f : 0.0f);
    glUniform1f(p.Loc("uReceiveShadows"), m.receiveShadows ? 1.0f : 0.0f);
    glUniform4f(p.Loc("uUvTransform"), m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
    Texture* t = m.texture ? m.texture.get() : Texture::White().get();
    glActiveTexture(GL_TEXTURE0);
    unsigned handle = t->Handle();
    glBindTexture(GL_TEXTURE_2D, handle);
    // A repeating texture on a floor shimmers far off without mipmaps: give it a chain, once.
    if (t->Wrap() == TextureWrap::Repeat && handle) {
        auto& done = S().mipmapped;
        if (std::find(done.begin(), done.end(), handle) == done.end()) {
            gpu::DriverScope driverCalls;
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            done.push_back(handle);
        }
    }
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    switch (m.mode) {
        case SurfaceMode::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case SurfaceMode::Transparent:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case SurfaceMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

void SetModel(Program& p, const Mat4& model) {
    glUniformMatrix4fv(p.Loc("uModel"), 1, GL_FALSE, glm::value_ptr(model));
    glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(p.Loc("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));
    // A mirroring transform turns the winding round; outward faces must still be the ones kept.
    glFrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CCW : GL_CW);
}

const LitMaterial& MaterialOf(const MeshRenderer* r) {
    static const LitMaterial fallback;
    return r->material ? *r->material : fallback;
}

void DrawSky(Program& p, const Camera& camera) {
    const Environment* env = CurrentEnvironment();
    if (!env || !env->drawSky || camera.clear != Camera::Clear::SolidColor ||
        camera.projection != Camera::Projection::Perspective)
        return;
    State& s = S();
    if (!s.sky)
        s.sky = meshkit::Sphere(1, 24, 12);
    if (!Upload(*s.sky))
        return;
    glUniform1i(p.Loc("uMode"), 2);
    float radius = (camera.nearPlane + camera.farPlane) * 0.5f;
    SetModel(p, glm::scale(glm::translate(Mat4(1), camera.Owner().Position()), Vec3(radius)));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    DrawMesh(*s.sky);
    glEnable(GL_DEPTH_TEST);
    glUniform1i(p.Loc("uMode"), 0);
}

void DrawBlobs(Program& p, const Camera& camera, const Frustum& frustum) {
    State& s = S();
    if (s.blobs.empty())
        return;
    if (!s.blob)
        s.blob = meshkit::Plane({2, 2});
    if (!Upload(*s.blob))
        return;
    glUniform1i(p.Loc("uMode"), 1);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -4);
    for (BlobShadow* b : s.blobs) {
        if (!b->IsActiveAndEnabled() || !Sees(camera, b->Owner()))
            continue;
        Vec3 at = b->Owner().Position();
        float height = std::max(at.y - b->groundHeight, 0.0f);
        float fade = 1 - Clamp01(height / std::max(b->fadeHeight, 1e-3f));
        if (fade <= 0 || b->strength <= 0)
            continue;
        float r = b->radius * (1 + 0.6f * (1 - fade));
        Bounds box;
        box.Add({at.x - r, b->groundHeight, at.z - r});
        box.Add({at.x + r, b->groundHeight, at.z + r});
        if (!frustum.Touches(box))
            continue;
        glUniform4f(p.Loc("uBaseColor"), 0, 0, 0, Clamp01(b->strength) * fade);
        SetModel(p, glm::scale(glm::translate(Mat4(1), {at.x, b->groundHeight, at.z}), Vec3(r, 1, r)));
        DrawMesh(*s.blob);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glUniform1i(p.Loc("uMode"), 0);
}

void DrawLabel(WorldLabel& label, const Camera& camera) {
    static Painter painter;
    const TextLayout& layout = label.Layout();
    if (layout.glyphs.empty())
        return;
    SceneObject& o = label.Owner();
    Mat4 m = o.LocalToWorld();
    if (label.billboard)
        m = glm::translate(Mat4(1), o.Position()) * glm::mat4_cast(camera.Owner().Rotation()) *
            glm::scale(Mat4(1), o.LossyScale());
    painter.Begin(camera.ViewProjection(), float(Time::Now()));
    // The painter leaves depth off; text in the world is hidden by what stands in front of it.
    if (label.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }
    glDepthMask(GL_FALSE);
    PaintText(painter, layout, m, label.effects);
    painter.End();
    glDisable(GL_DEPTH_TEST);
}

// Whether DrawCamera puts anything on this camera's picture (not counting what its frustum leaves out).
bool DrawsFor(const Camera& camera) {
    State& s = S();
    const Environment* env = CurrentEnvironment();
    if (env && env->drawSky && camera.clear == Camera::Clear::SolidColor &&
        camera.projection == Camera::Projection::Perspective)
        return true;
    for (MeshRenderer* r : s.renderers)
        if (Drawable(r) && Sees(camera, r->Owner()))
            return true;
    for (WorldLabel* l : s.labels)
        if (l->IsActiveAndEnabled() && Sees(camera, l->Owner()) && !l->text.empty())
            return true;
    for (BlobShadow* b : s.blobs)
        if (b->IsActiveAndEnabled() && Sees(camera, b->Owner()))
            return true;
    return false;
}

void DrawCamera(const Camera& camera) {
    State& s = S();
    if (!gpu::Ready())
        return;
    FollowContext();
    bool any = !s.renderers.empty() || !s.labels.empty() || !s.blobs.empty();
    const Environment* env = CurrentEnvironment();
    if (!any && !(env && env->drawSky))
        return;
    if (!Build(s.lit, kVertex, kFragment))
        return;
    Mat4 vp = camera.ViewProjection();
    Frustum frustum(vp);
    Vec3 eye = camera.Owner().Position();
    Vec3 forward = camera.Owner().TransformDirection(Vec3(0, 0, 1));

    glDepthMask(GL_TRUE);
    {
        // A clear inside a scissor box draws with the driver's own code, built on first use.
        gpu::DriverScope driverCalls;
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Outward faces wind clockwise on screen in this left-handed space.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glUseProgram(s.lit.id);
    SetFrameUniforms(s.lit, camera);
    glUniform1i(s.lit.Loc("uMode"), 0);
    DrawSky(s.lit, camera);

    struct Item {
        float depth;
        int order;
        uint64_t sequence;
        MeshRenderer* renderer;
        WorldLabel* label;
    };
    std::vector<Item> opaque, blended;
    for (MeshRenderer* r : s.renderers) {
        if (!Drawable(r) || !Sees(camera, r->Owner()))
            continue;
        Bounds b = r->WorldBounds();
        if (!frustum.Touches(b))
            continue;
        float depth = glm::dot(b.Center() - eye, forward);
        Item item{depth, r->sortingOrder, r->Sequence(), r, nullptr};
        (MaterialOf(r).mode == SurfaceMode::Opaque ? opaque : blended).push_back(item);
    }
    for (WorldLabel* l : s.labels)
        if (l->IsActiveAndEnabled() && Sees(camera, l->Owner()) && !l->text.empty())
            blended.push_back({glm::dot(l->Owner().Position() - eye, forward), 0, 0, nullptr, l});
    // Opaque near to far, so that hidden pixels are skipped; blended far to near.
    StableSort(opaque, [](const Item& a, const Item& b) { return a.depth < b.depth; });
    StableSort(blended, [](const Item& a, const Item& b) {
        if (a.depth != b.depth)
            return a.depth > b.depth;
        return a.order < b.order;
    });

    std::vector<MeshRenderer*> drawable, single;
    for (const Item& item : opaque)
        if (Upload(*item.renderer->mesh))
            drawable.push_back(item.renderer);
    // Meshes whose material asks for instancing draw together, once a mesh; the rest one by one, near to far.
    std::vector<InstanceGroup> groups = GroupInstances(drawable, single);
    glUniform1i(s.lit.Loc("uInstanced"), 0);
    for (MeshRenderer* r : single) {
        SetMaterial(s.lit, MaterialOf(r));
        SetModel(s.lit, r->Owner().LocalToWorld());
        SetLightMask(s.lit, r->Owner().layer);
        DrawMesh(*r->mesh);
        s.meshesDrawn++;
    }
    for (const InstanceGroup& g : groups) {
        SetMaterial(s.lit, *g.material);
        SetLightMask(s.lit, g.first->Owner().layer);
        glUniform1i(s.lit.Loc("uInstanced"), 1);
        glFrontFace(g.mirrored ? GL_CCW : GL_CW);
        DrawInstanced(*g.mesh, g.models);
        glUniform1i(s.lit.Loc("uInstanced"), 0);
        s.meshesDrawn += int(g.models.size());
    }
    DrawBlobs(s.lit, camera, frustum);
    bool programBound = true;
    for (const Item& item : blended) {
        if (item.label) {
            DrawLabel(*item.label, camera);
            programBound = false;
            continue;
        }
        if (!Upload(*item.renderer->mesh))
            continue;
        if (!programBound) {
            glUseProgram(s.lit.id);
            SetFrameUniforms(s.lit, camera);
            glUniform1i(s.lit.Loc("uMode"), 0);
            programBound = true;
        }
        glEnable(GL_DEPTH_TEST);
        SetMaterial(s.lit, MaterialOf(item.renderer));
        SetModel(s.lit, item.renderer->Owner().LocalToWorld());
        SetLightMask(s.lit, item.renderer->Owner().layer);
        DrawMesh(*item.renderer->mesh);
        s.meshesDrawn++;
    }
    // Leave the state the 2D painter expects.
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace

int World3D::LastDrawCalls() {
    return S().drawCalls;
}
int World3D::LastMeshesDrawn() {
    return S().meshesDrawn;
}
const std::vector<MeshRenderer*>& World3D::Renderers() {
    return S().renderers;
}
const std::vector<Light*>& World3D::Lights() {
    return S().lights;
}

void World3D::Register(MeshRenderer* r) {
    Add(S().renderers, r);
}
void World3D::Unregister(MeshRenderer* r) {
    Remove(S().renderers, r);
}
void World3D::Register(Light* l) {
    Add(S().lights, l);
}
void World3D::Unregister(Light* l) {
    Remove(S().lights, l);
}
void World3D::Register(Environment* e) {
    Add(S().environments, e);
}
void World3D::Unregister(Environment* e) {
    Remove(S().environments, e);
}
void World3D::Register(BlobShadow* b) {
    Add(S().blobs, b);
}
void World3D::Unregister(BlobShadow* b) {
    Remove(S().blobs, b);
}
void World3D::Register(WorldLabel* w) {
    Add(S().labels, w);
}
void World3D::Unregister(WorldLabel* w) {
    Remove(S().labels, w);
}

void World3D::Install() {
    if (S().installed)
        return;
    S().installed = true;
    // Edges of meshes want multisampling; the quality settings may turn it down.
    Graphics::SetAntiAliasing(RenderQuality::Current().antiAliasing);
    Graphics::WorldPass pass;
    pass.draws = [](const Camera& camera) { return DrawsFor(camera); };
    pass.beginFrame = [] {
        S().drawCalls = 0;
        S().meshesDrawn = 0;
    };
    pass.prepare = [](const Camera& camera) {
        if (!gpu::Ready())
            return;
        FollowContext();
        if (!S().renderers.empty())
            PrepareShadows(camera);
    };
    pass.draw = [](const Camera& camera) { DrawCamera(camera); };
    Graphics::SetWorldPass(std::move(pass));
}

}  // namespace tivra
