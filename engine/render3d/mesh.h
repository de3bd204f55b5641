#pragma once
// A triangle mesh: positions, normals, UVs, colours and indices on the CPU, sent to the GPU on first draw. Meshes
// build, measure and answer picking with no display. Triangles wind so that cross(b - a, c - a) points out.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render3d/bounds.h"

namespace tivra {

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // one a position, unit length
    std::vector<Vec2> uvs;      // one a position, or none
    std::vector<Color> colors;  // one a position, or none (white)
    std::vector<uint32_t> indices;

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }

    // Appends a vertex and returns its index.
    uint32_t AddVertex(Vec3 position, Vec3 normal, Vec2 uv = Vec2(0));
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // A quad of four vertices in order round its edge.
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

    // Call after changing the arrays: recomputes the bounds and sends the mesh again before its next draw.
    void Changed();
    const Bounds& LocalBounds() const { return bounds; }
    // True when every array has a consistent size and every index is in range; drawing refuses anything else.
    bool Valid() const;

    // Smooth normals: area-weighted face normals summed over vertices at the same position.
    void RecalculateNormals();
    void FlipWinding();

    // GL objects, for the 3D pass only.
    struct GpuState {
        unsigned vao = 0, vbo = 0, ibo = 0, generation = 0;
        uint64_t uploadedVersion = 0;
    };
    GpuState& Gpu() const { return gpu; }
    // Changes with every change to the arrays; two meshes share one only when one is a copy of the other as it was.
    uint64_t Version() const { return version; }

private:
    void ReleaseGpu() const;

    // A version that no mesh has had.
    static uint64_t NewVersion();

    Bounds bounds;
    uint64_t version = NewVersion();
    mutable GpuState gpu;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace tivra
