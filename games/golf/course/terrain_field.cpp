/*
 * Answers height, normal and containment questions about a square grid of ground, and keeps one
 * program-wide pointer to the active field. The constructor derives the normals from the heights
 * once, and the queries then blend the four samples around a point. Heights whose count does not
 * fit leave an empty field, which answers height 0 and a straight-up normal. The active pointer
 * owns nothing: MakeActive sets it, and the active field's destructor clears it.
 */
#include "games/golf/course/terrain_field.h"

#include <algorithm>

namespace Tivra3PrimeGolf {
namespace {

const TerrainField*& ActiveField() {
    static const TerrainField* active = nullptr;
    return active;
}

}  // namespace

// Assignment leaves the active pointer alone, so an active field that is assigned to stays active
// with its new contents.
TerrainField& TerrainField::operator=(const TerrainField& other) {
    if (this != &other) {
        samples = other.samples;
        size = other.size;
        baseHeight = other.baseHeight;
        heights = other.heights;
        normals = other.normals;
        splatResolution = other.splatResolution;
        splat = other.splat;
    }
    return *this;
}

TerrainField& TerrainField::operator=(TerrainField&& other) noexcept {
    samples = other.samples;
    size = other.size;
    baseHeight = other.baseHeight;
    heights = std::move(other.heights);
    normals = std::move(other.normals);
    splatResolution = other.splatResolution;
    splat = std::move(other.splat);
    return *this;
}

TerrainField::~TerrainField() {
    // Destroying a field that is not active must not clear another's place.
    if (ActiveField() == this) {
        ActiveField() = nullptr;
    }
}

const TerrainField* TerrainField::Active() {
    return ActiveField();
}

void TerrainField::MakeActive() const {
    ActiveField() = this;
}

TerrainField::TerrainField(int sampleCount, float fieldSize, float base, std::vector<float> values)
    : samples(sampleCount), size(fieldSize), baseHeight(base), heights(std::move(values)) {
    if (samples < 2 || heights.size() != size_t(samples) * size_t(samples)) {
        samples = 0;
        heights.clear();
        return;
    }
    // Each sample's normal from the slopes to its neighbours (one-sided at the edges).
    const float spacing = size / float(samples - 1);
    normals.resize(heights.size());
    for (int z = 0; z < samples; ++z) {
        for (int x = 0; x < samples; ++x) {
            // Clamping makes the run two spacings inside and one at an edge; with at least 2
            // samples it is never zero steps.
            const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, samples - 1);
            const int z0 = std::max(z - 1, 0), z1 = std::min(z + 1, samples - 1);
            const float dx = (HeightSample(x1, z) - HeightSample(x0, z)) / (float(x1 - x0) * spacing);
            const float dz = (HeightSample(x, z1) - HeightSample(x, z0)) / (float(z1 - z0) * spacing);
            normals[size_t(z) * size_t(samples) + size_t(x)] = Normalized(Vec3(-dx, 1, -dz));
        }
    }
}

float TerrainField::SampleHeight(Vec3 worldPoint) const {
    if (!HasData()) {
        return 0;
    }
    const Vec3 corner = Corner();
    // With size 100 and 5 samples, world x 10 lies 60 from the corner, so gx is 2.4: cell 2, 0.4
    // of the way across.
    const float gx = std::clamp((worldPoint.x - corner.x) / size, 0.0f, 1.0f) * float(samples - 1);
    const float gz = std::clamp((worldPoint.z - corner.z) / size, 0.0f, 1.0f) * float(samples - 1);
    // At the far edge gx equals samples - 1, so the cell is held back by one: with 5 samples, gx 4
    // gives x0 3 and tx 1, and x0 + 1 stays inside the row.
    const int x0 = std::min(int(gx), samples - 2);
    const int z0 = std::min(int(gz), samples - 2);
    const float tx = gx - float(x0);
    const float tz = gz - float(z0);
    const float near = HeightSample(x0, z0) + (HeightSample(x0 + 1, z0) - HeightSample(x0, z0)) * tx;
    const float far = HeightSample(x0, z0 + 1) + (HeightSample(x0 + 1, z0 + 1) - HeightSample(x0, z0 + 1)) * tx;
    return near + (far - near) * tz;
}

Vec3 TerrainField::InterpolatedNormal(float u, float v) const {
    if (!HasData()) {
        return {0, 1, 0};
    }
    const float gx = std::clamp(u, 0.0f, 1.0f) * float(samples - 1);
    const float gz = std::clamp(v, 0.0f, 1.0f) * float(samples - 1);
    const int x0 = std::min(int(gx), samples - 2);
    const int z0 = std::min(int(gz), samples - 2);
    const float tx = gx - float(x0);
    const float tz = gz - float(z0);
    auto at = [&](int x, int z) { return normals[size_t(z) * size_t(samples) + size_t(x)]; };
    const Vec3 near = at(x0, z0) + (at(x0 + 1, z0) - at(x0, z0)) * tx;
    const Vec3 far = at(x0, z0 + 1) + (at(x0 + 1, z0 + 1) - at(x0, z0 + 1)) * tx;
    // Blending unit vectors can shorten them, so the result is brought back to unit length.
    return Normalized(near + (far - near) * tz);
}

Vec3 TerrainField::NormalAt(Vec3 worldPoint) const {
    const Vec3 corner = Corner();
    return InterpolatedNormal((worldPoint.x - corner.x) / size, (worldPoint.z - corner.z) / size);
}

// The far edges are excluded: at size 100, x = -50 is on the field and x = 50 is not, though
// SampleHeight still answers there.
bool TerrainField::Contains(Vec3 worldPoint) const {
    const Vec3 corner = Corner();
    const float x = worldPoint.x - corner.x, z = worldPoint.z - corner.z;
    return x >= 0 && z >= 0 && x < size && z < size;
}

void TerrainField::SetSplat(int resolution, std::vector<std::array<uint8_t, kLayerCount>> texels) {
    // A count that does not match drops any earlier paint too, leaving resolution 0 and no texels
    // to read.
    if (resolution < 2 || texels.size() != size_t(resolution) * size_t(resolution)) {
        splatResolution = 0;
        splat.clear();
        return;
    }
    splatResolution = resolution;
    splat = std::move(texels);
}

}  // namespace Tivra3PrimeGolf
