// Meshes on the GPU: uploading them, drawing one, and drawing many copies of one in a call.
#include <GLES3/gl3.h>

#include <string>

#include "engine/gfx/gpu.h"
#include "engine/gfx/painter.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/pass_3d.h"
#include "engine/scene/scene_object.h"

namespace tivra::pass3d {

// When gpu::Generation has moved on, the GL names held here belong to a lost context, so they go
// to 0 and the records of what the pictures held are emptied with them; a kept record would vouch
// for a picture that is gone. The instance buffers are left to DrawInstanced, which checks their
// generation itself.
void FollowContext() {
    State& s = S();
    if (s.generation == gpu::Generation())
        return;
    s.generation = gpu::Generation();
    s.litPrograms = {};
    s.depth = Program();
    s.skyProgram = Program();
    s.cloudlessSkyProgram = Program();
    s.blobProgram = Program();
    s.edgeProgram = Program();
    s.edgeFbo = s.edgeTexture = s.edgeDepth = s.keptFbo = s.keptTexture = 0;
    s.edgeWidth = s.edgeHeight = 0;
    s.edgeRecord = s.edgeShown = {};
    s.edgeWholeChanges = 0;
    s.software = gpu::SoftwareDriver();
    s.shadowFbo = s.shadowTexture = 0;
    s.shadowSize = 0;
    s.shadowHolds.clear();
    s.shadowStillFor.clear();
    s.lastShadowHolds.clear();
    s.lastShadowStillFor.clear();
    s.stillShadows = {};
    s.shadowFit = {};
    s.casterStood.clear();
    s.sceneDepthFbo = s.sceneDepthTexture = 0;
    s.sceneDepthWidth = s.sceneDepthHeight = 0;
    s.sceneDepthReady = false;
    s.spareEdges.clear();
    s.spareShadows.clear();
    s.mipmapped.clear();
}

// Makes the mesh's buffers hold its present version; false means it must not be drawn. An
// unchanged mesh returns before the walk over its indices in Valid. A refusal leaves
// uploadedVersion as it was, so the next call tries again.
bool Upload(const Mesh& mesh) {
    Mesh::GpuState& g = mesh.Gpu();
    // Must come before the version test: stale names with a matching version would pass as
    // uploaded.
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
    // Twelve floats make 48 bytes a vertex, the attributes starting at bytes 0, 12, 24 and 32;
    // this must match the order of the insert above.
    const GLsizei stride = 12 * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4}, offsets[4] = {0, 3, 6, 8};
    for (int a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(GLuint(a));
        glVertexAttribPointer(GLuint(a), sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(uintptr_t(offsets[a]) * sizeof(float)));
    }
    // The VAO records index buffer bindings made while it is bound, so it is let go before other
    // code binds one.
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

// Draws one copy per entry of `models`, after Upload has succeeded for the mesh. The buffers are
// shared by all groups and refilled at each call, so the attributes are switched on for this draw
// and off after it.
void DrawInstanced(const Mesh& mesh, const std::vector<Mat4>& models, const std::vector<Vec4>& tints) {
    State& s = S();
    if (!s.instanceVbo || s.instanceGeneration != gpu::Generation()) {
        glGenBuffers(1, &s.instanceVbo);
        glGenBuffers(1, &s.tintVbo);
        s.instanceGeneration = gpu::Generation();
    }
    glBindVertexArray(mesh.Gpu().vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(models.size() * sizeof(Mat4)), models.data(), GL_STREAM_DRAW);
    // The matrix fills four attribute locations, 4 to 7, one column each at bytes 0, 16, 32 and
    // 48; divisor 1 moves on once a copy, not once a vertex.
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(4 + c);
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4), reinterpret_cast<void*>(sizeof(Vec4) * c));
        glVertexAttribDivisor(4 + c, 1);
    }
    // A tint list of another length than the models is left out, and the copies draw untinted.
    const bool tinted = tints.size() == models.size() && !tints.empty();
    if (tinted) {
        glBindBuffer(GL_ARRAY_BUFFER, s.tintVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(tints.size() * sizeof(Vec4)), tints.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(kTintAttribute);
        glVertexAttribPointer(kTintAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(Vec4), nullptr);
        glVertexAttribDivisor(kTintAttribute, 1);
    } else {
        // Untinted copies read the attribute's constant value, which starts black: white leaves them as they are.
        glDisableVertexAttribArray(kTintAttribute);
        glVertexAttrib4f(kTintAttribute, 1, 1, 1, 1);
    }
    {
        gpu::DriverScope driverCalls;
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(mesh.indices.size()), GL_UNSIGNED_INT, nullptr,
                                GLsizei(models.size()));
    }
    // The mesh's single draws read no instance attribute.
    for (GLuint c = 0; c < 4; ++c)
        glDisableVertexAttribArray(4 + c);
    // Whether an array is enabled belongs to the VAO, but the constant value belongs to the
    // context and reaches other meshes' draws too, so it is set back to white.
    if (tinted) {
        glDisableVertexAttribArray(kTintAttribute);
        glVertexAttrib4f(kTintAttribute, 1, 1, 1, 1);
    }
    s.drawCalls++;
    Painter::AddDrawCalls(1);
}

namespace {

// A copy joins its group: its model, and its tint once any copy of the group is tinted.
void AddCopy(InstanceGroup& g, const Mat4& model, const Color& tint) {
    // Afterwards `tints` is empty or as long as `models`, as DrawInstanced tests: two white copies
    // and then a red one leave it at 0, 0 and 3 entries.
    const bool tinted = tint != Color::White();
    // The untinted copies before the first tinted one are white.
    if (tinted && g.tints.size() < g.models.size())
        g.tints.resize(g.models.size(), Vec4(1));
    g.models.push_back(model);
    if (tinted || !g.tints.empty())
        g.tints.emplace_back(tint.r, tint.g, tint.b, tint.a);
}

}  // namespace

std::vector<InstanceGroup> WholeGroups(const Camera& camera) {
    std::vector<MeshRenderer*> seen, single;
    for (MeshRenderer* r : S().renderers)
        if (r->material && r->material->instancing && Drawable(r) && Sees(camera, r->Owner()))
            seen.push_back(r);
    // Lone renderers land in `single`, which is dropped here: VisibleGroups finds no group for
    // them and passes them on itself.
    return GroupInstances(seen, single);
}

// Sorts `list` into the groups of `whole`, so that a copy's way of drawing and its lighting bounds
// don't depend on which others are listed: a group of five with one listed still draws instanced.
std::vector<InstanceGroup> VisibleGroups(const std::vector<InstanceGroup>& whole,
                                         const std::vector<MeshRenderer*>& list, std::vector<MeshRenderer*>& single) {
    std::vector<InstanceGroup> groups;
    std::vector<int> at(whole.size(), -1);  // each whole group's place in `groups`
    for (MeshRenderer* r : list) {
        const Mat4& m = r->Owner().LocalToWorld();
        // A negative determinant, as a scale of (-1, 1, 1) gives, reverses the winding; the front
        // face is one setting for a whole call, so mirrored copies need a group apart.
        const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
        auto it = std::find_if(whole.begin(), whole.end(), [&](const InstanceGroup& g) {
            return g.mesh == r->mesh.get() && g.material == r->material.get() && g.mirrored == mirrored &&
                   g.first->Owner().layer == r->Owner().layer;
        });
        if (it == whole.end()) {
            single.push_back(r);
            continue;
        }
        // Meeting the last of three whole groups first makes `at` -1, -1, 0: groups stand in the
        // order the list meets them.
        int& index = at[size_t(it - whole.begin())];
        if (index < 0) {
            index = int(groups.size());
            groups.push_back({it->mesh, it->material, mirrored, r, {}, {}, it->bounds});
        }
        AddCopy(groups[size_t(index)], m, r->tint);
    }
    return groups;
}

// Renderers without instancing go to `single` at once and lone members after them, so `single`
// doesn't keep the order of `list`.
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
            groups.push_back({r->mesh.get(), r->material.get(), mirrored, r, {}, {}, {}});
            // push_back may move the storage, which leaves the old iterator invalid.
            it = groups.end() - 1;
        }
        AddCopy(*it, m, r->tint);
        it->bounds.Add(LightingBounds(r));
    }
    // A lone member draws as any other, unless its material asks for the instanced program even alone.
    std::vector<InstanceGroup> kept;
    for (auto& g : groups) {
        if (g.models.size() == 1 && !g.material->instancedAlone)
            single.push_back(g.first);
        else
            kept.push_back(std::move(g));
    }
    return kept;
}

}  // namespace tivra::pass3d
