#pragma once
// The builder the golf overlays share for meshes made at run time: the aim rings, the target and its brackets, the
// wind chevrons, the green's slope grid. Shapes append to plain lists (positions, normals, texture coordinates,
// colours once a coloured shape asks for them, white for what came before, and indices); several follow the ground.
// `Apply` writes the lists into an engine mesh. The index base of each shape is the vertex count before it was added.

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render3d/mesh.h"
#include "games/golf/course/terrain_field.h"

namespace tivra {
class MeshRenderer;
}  // namespace tivra

namespace Tivra3PrimeGolf {

class ProtoDynamicMesh {
public:
    struct VertexData {
        Vec3 pos{0};
        Vec2 uv{0};
        std::optional<Vec3> normal;
    };

    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::optional<std::vector<tivra::Color>> colors;
    std::vector<uint32_t> triangles;

    void Clear();
    // Writes the lists into the mesh (made when there is none). Lines and discs add no normals: the engine draws
    // none without, so a shorter normal list is filled with up, and a shorter colour list with white.
    void Apply(tivra::MeshPtr& mesh) const;
    // The same into a renderer's mesh; a missing renderer is logged and nothing is written.
    void Apply(tivra::MeshRenderer* renderer) const;
    void EnsureColors();

    void AddTriangle(const VertexData& a, const VertexData& b, const VertexData& c,
                     std::optional<Vec3> normal = std::nullopt);
    void AddQuad(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec2 uvLL = Vec2(0), Vec2 uvUR = Vec2(1),
                 std::optional<Vec3> normal = std::nullopt);
    // A flat strip from a to b, `width` either side of the line.
    void AddLine(Vec3 a, Vec3 b, float width, std::optional<tivra::Color> color = std::nullopt);
    void AddRing(Vec3 center, float radius0, float radius1, float uvy0, float uvy1, int thetaSteps, int radiusSteps);
    void AddRingSegment(Vec3 center, float radius0, float radius1, float uvy0, float uvy1, int thetaSteps,
                        int radiusSteps, float theta0, float theta1);
    void AddCircle(Vec3 center, float radius, int thetaSteps, int radiusSteps);
    void AddSquare(float size, int resolution);
    void AddRectangle(float sizeX, float sizeY, int resolutionX, int resolutionY, Vec2 uv0, Vec2 uv1,
                      const std::optional<tivra::Mat4>& matrix = std::nullopt);
    // A grid of resolution x resolution cells centred on the transform's origin, each vertex laid on the ground
    // (raised to `minHeight` when given) plus `heightOffset`, in the transform's local space. The texture is turned
    // about its centre by `uvRotation` radians when given. Nothing without a terrain.
    void AddTerrainMappedRectangleSimple(float sizeX, float sizeY, const tivra::Mat4& transform, float heightOffset,
                                         int resolution, const TerrainField* terrain,
                                         std::optional<float> uvRotation = std::nullopt,
                                         std::optional<float> minHeight = std::nullopt);
    // The same rectangle laid along the terrain's own height samples: its inner vertices stand on every
    // `resolution`-th sample of the height grid (their exact heights), its edges on the rectangle's own sides (the
    // ground interpolated there). The texture spans the rectangle, turned about its centre by `uvRotation` radians
    // when given. Nothing without a terrain or for a resolution below 1.
    void AddTerrainMappedRectangle(float sizeX, float sizeY, const tivra::Mat4& transform, float heightOffset,
                                   int resolution, const TerrainField* terrain,
                                   std::optional<float> uvRotation = std::nullopt,
                                   std::optional<float> minHeight = std::nullopt);
    // An upright band of `radius1` round the parent's origin: its foot on the ground (raised to `minHeight` when
    // given), its top `height` above in the parent's y; columns bottom then top, normals facing out. Without a
    // terrain the foot stays at the parent's level.
    void AddVerticalRing(const tivra::Mat4& parentTransform, float radius1, float height, float uvy0, float uvy1,
                         int thetaSteps, const TerrainField* terrain, std::optional<float> minHeight = std::nullopt);
    // Moves every vertex onto the ground through the parent transform, `height` above it.
    void AdjustToTerrain(const tivra::Mat4& parentTransform, float height, const TerrainField* terrain,
                         std::optional<float> minHeight = std::nullopt);

    // The ground's world height at a point, raised to the minimum when given.
    static float AdjustedHeight(const TerrainField& terrain, Vec3 world, std::optional<float> minHeight);

private:
    void PadColors();
    void Row(Vec3 center, float radius0, float radius1, float uvy0, float uvy1, int thetaSteps, int radiusSteps,
             float theta0, float theta1);
};

}  // namespace Tivra3PrimeGolf
