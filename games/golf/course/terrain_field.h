#pragma once
// A hole's ground: heights on a square grid centred on the world origin, their interpolated normals, and the eight
// paint layers that say which surface lies where. The ball asks it several times a step, so every answer is a fixed
// number of array reads and nothing allocates.

#include <array>
#include <cstdint>
#include <vector>

#include "games/golf/course/golf_vector.h"

namespace Tivra3PrimeGolf {

constexpr int kLayerCount = 8;

class TerrainField {
public:
    TerrainField() = default;
    // `samples` by `samples` heights (row by row from the -z edge, each row from -x) over a square `size` metres
    // wide whose corner stands at (-size / 2, baseHeight, -size / 2).
    TerrainField(int samples, float size, float baseHeight, std::vector<float> heights);
    // A copy or a move is a terrain of its own, never the active one; the active one going leaves none active.
    TerrainField(const TerrainField&) = default;
    TerrainField(TerrainField&&) = default;
    TerrainField& operator=(const TerrainField&);
    TerrainField& operator=(TerrainField&&) noexcept;
    ~TerrainField();

    // The terrain of the hole being played, for callers that name none; none before a hole is shown.
    static const TerrainField* Active();
    void MakeActive() const;

    bool HasData() const { return samples >= 2 && size > 0; }
    int Samples() const { return samples; }
    float Size() const { return size; }
    float BaseHeight() const { return baseHeight; }
    Vec3 Corner() const { return {-size / 2, baseHeight, -size / 2}; }
    float HeightSample(int x, int z) const { return heights[size_t(z) * size_t(samples) + size_t(x)]; }
    const std::vector<float>& Heights() const { return heights; }

    // The height above the terrain's own origin at a world point's x and z; outside the field, its edge's.
    float SampleHeight(Vec3 worldPoint) const;
    // The world height of the ground at a point: the sample plus the terrain's own height.
    float WorldHeight(Vec3 worldPoint) const { return SampleHeight(worldPoint) + baseHeight; }
    // The interpolated normal at terrain coordinates given as fractions of the size (0..1 each way).
    Vec3 InterpolatedNormal(float u, float v) const;
    Vec3 NormalAt(Vec3 worldPoint) const;
    // Whether a world point lies on the field (local x and z at least 0 and below the size).
    bool Contains(Vec3 worldPoint) const;

    // The paint: `resolution` by `resolution` texels, eight layer weights (0..255) each, laid like the heights.
    void SetSplat(int resolution, std::vector<std::array<uint8_t, kLayerCount>> texels);
    int SplatResolution() const { return splatResolution; }
    const std::array<uint8_t, kLayerCount>& Texel(int x, int z) const {
        return splat[size_t(z) * size_t(splatResolution) + size_t(x)];
    }
    const std::vector<std::array<uint8_t, kLayerCount>>& SplatTexels() const { return splat; }

private:
    int samples = 0;
    float size = 0;
    float baseHeight = 0;
    std::vector<float> heights;
    std::vector<Vec3> normals;
    int splatResolution = 0;
    std::vector<std::array<uint8_t, kLayerCount>> splat;
};

}  // namespace Tivra3PrimeGolf
