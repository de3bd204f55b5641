/*
 * Edits triangle meshes on the CPU and keeps their versions and GL names in step. A new version
 * makes Upload send the arrays again; AddVertex, AddTriangle and AddQuad only append, so Changed
 * must follow them. GL objects belong to one mesh and one gpu::Generation, and are released with
 * the mesh.
 */
#include "engine/render3d/mesh.h"

#include <GLES3/gl3.h>

#include <atomic>
#include <map>

#include "engine/gfx/gpu.h"

namespace tivra {

Mesh::~Mesh() {
    ReleaseGpu();
}

// Starts at 1, so it never equals the 0 of a fresh GpuState; the atomic keeps numbers distinct
// across threads.
uint64_t Mesh::NewVersion() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

// A copy shares no GL objects: it uploads its own.
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      positions(o.positions),
      normals(o.normals),
      uvs(o.uvs),
      colors(o.colors),
      indices(o.indices),
      bounds(o.bounds),
      version(o.version) {}

// Keeps this mesh's own GL objects: the new version has Upload refill them. Self-assignment
// changes nothing.
Mesh& Mesh::operator=(const Mesh& o) {
    if (this != &o) {
        name = o.name;
        positions = o.positions;
        normals = o.normals;
        uvs = o.uvs;
        colors = o.colors;
        indices = o.indices;
        bounds = o.bounds;
        version = NewVersion();
    }
    return *this;
}

// Names from an earlier generation are only forgotten, since deleting them could hit objects of
// the present context.
void Mesh::ReleaseGpu() const {
    if (gpu.vao && gpu.generation == gpu::Generation()) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ibo);
    }
    gpu = {};
}

uint32_t Mesh::AddVertex(Vec3 position, Vec3 normal, Vec2 uv) {
    positions.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    if (!colors.empty())
        colors.push_back(Color::White());
    return uint32_t(positions.size() - 1);
}

void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void Mesh::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

void Mesh::Changed() {
    bounds = Bounds();
    for (Vec3 p : positions)
        bounds.Add(p);
    version = NewVersion();
}

bool Mesh::Valid() const {
    size_t n = positions.size();
    if (normals.size() != n || (!uvs.empty() && uvs.size() != n) || (!colors.empty() && colors.size() != n))
        return false;
    if (indices.size() % 3 != 0)
        return false;
    for (uint32_t i : indices)
        if (i >= n)
            return false;
    return true;
}

void Mesh::RecalculateNormals() {
    // Vertices at one position share a normal, so seams of UVs stay smooth.
    std::map<std::tuple<float, float, float>, Vec3> sums;
    // Matches exact floats: positions that differ in the last bit keep separate normals.
    auto key = [](Vec3 p) { return std::make_tuple(p.x, p.y, p.z); };
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint32_t ia = indices[t], ib = indices[t + 1], ic = indices[t + 2];
        if (ia >= positions.size() || ib >= positions.size() || ic >= positions.size())
            continue;
        Vec3 a = positions[ia], b = positions[ib], c = positions[ic];
        Vec3 face = glm::cross(b - a, c - a);  // length is twice the area
        for (uint32_t i : {ia, ib, ic})
            sums[key(positions[i])] += face;
    }
    // Up remains for vertices that no triangle uses or whose faces cancel out.
    normals.assign(positions.size(), Vec3(0, 1, 0));
    for (size_t i = 0; i < positions.size(); ++i) {
        Vec3 s = sums[key(positions[i])];
        float len = glm::length(s);
        if (len > 1e-20f)
            normals[i] = s / len;
    }
    version = NewVersion();
}

void Mesh::FlipWinding() {
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        std::swap(indices[t + 1], indices[t + 2]);
    // Swapping two corners reverses the cross product, so the normals turn with it.
    for (Vec3& n : normals)
        n = -n;
    version = NewVersion();
}

}  // namespace tivra
