/*
 * Keeps the list of switched-on terrains, reads heights off their grids, and sets points and
 * objects on the ground. OnEnable and OnDisable maintain the list, and its front is what Active
 * returns. The helpers at the end fall back on that terrain and take their ground height from
 * SampleHeight, which answers relative to the terrain's own origin.
 */
#include "framework/util/proto_terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "framework/util/proto_objects.h"
#include "framework/util/proto_utility.h"

namespace TivProto {
namespace {

// Switched-on terrains in the order they came on.
std::vector<ProtoTerrain*>& LiveTerrains() {
    static std::vector<ProtoTerrain*> terrains;
    return terrains;
}

}  // namespace

void ProtoTerrain::SetHeights(int countX, int countZ, std::vector<float> values) {
    samplesX = countX;
    samplesZ = countZ;
    // The count isn't checked against the grid here; HasHeightData does that at each read.
    heights = std::move(values);
}

bool ProtoTerrain::HasHeightData() const {
    // The tests for two samples come first, so a negative count never reaches the size_t casts,
    // and the product is taken in size_t rather than int.
    return samplesX >= 2 && samplesZ >= 2 && heights.size() == size_t(samplesX) * size_t(samplesZ) && width > 0 &&
           length > 0;
}

float ProtoTerrain::SampleHeight(tivra::Vec3 worldPosition) const {
    if (!HasHeightData()) {
        return 0;
    }
    const tivra::Vec3 local = worldPosition - Owner().Position();
    const float gx = std::clamp(local.x / width, 0.0f, 1.0f) * float(samplesX - 1);
    const float gz = std::clamp(local.z / length, 0.0f, 1.0f) * float(samplesZ - 1);
    // Capped one short of the last sample so that x0 + 1 stays on the grid. With 5 samples over a
    // width of 100, x = 30 gives gx 1.2, cell 1 and tx 0.2; x = 100 gives gx 4, cell 3 and tx 1.
    const int x0 = std::min(int(gx), samplesX - 2);
    const int z0 = std::min(int(gz), samplesZ - 2);
    const float tx = gx - float(x0);
    const float tz = gz - float(z0);
    auto at = [&](int x, int z) { return heights[size_t(z) * size_t(samplesX) + size_t(x)]; };
    const float near = at(x0, z0) + (at(x0 + 1, z0) - at(x0, z0)) * tx;
    const float far = at(x0, z0 + 1) + (at(x0 + 1, z0 + 1) - at(x0, z0 + 1)) * tx;
    return near + (far - near) * tz;
}

ProtoTerrain* ProtoTerrain::Active() {
    const auto& terrains = LiveTerrains();
    return terrains.empty() ? nullptr : terrains.front();
}

void ProtoTerrain::OnEnable() {
    LiveTerrains().push_back(this);
}

void ProtoTerrain::OnDisable() {
    auto& terrains = LiveTerrains();
    // Keeps the order of the rest, so the next oldest terrain becomes the active one.
    terrains.erase(std::remove(terrains.begin(), terrains.end(), this), terrains.end());
}

glm::vec3 ProtoVector3Extensions::AdjustedHeightToTerrain(glm::vec3 v, float height, const ProtoTerrain* terrain,
                                                          std::optional<float> minHeight) {
    if (!terrain) {
        terrain = ProtoTerrain::Active();
    }
    if (!terrain || !terrain->HasHeightData()) {
        return v;
    }
    float h = terrain->SampleHeight(v) + terrain->Owner().Position().y;
    // The limit applies to the ground, before `height` is added: ground 2, minimum 3 and height 1
    // give 4.
    if (minHeight && h < *minHeight) {
        h = *minHeight;
    }
    return glm::vec3(v.x, h + height, v.z);
}

void ProtoVector3Extensions::HeightToTerrain(glm::vec3& v, float height, const ProtoTerrain* terrain) {
    if (!terrain) {
        terrain = ProtoTerrain::Active();
    }
    // Without height data the sample is 0, so v.y becomes `height` alone.
    if (terrain) {
        // The terrain's own height is not added here, unlike AdjustedHeightToTerrain.
        v.y = terrain->SampleHeight(v) + height;
    }
}

void ProtoObjects::SnapTransformToTerrain(tivra::SceneObject& transform, float offset) {
    const ProtoTerrain* terrain = ProtoTerrain::Active();
    if (!terrain) {
        tivra::Log::Warning(tivra::Format("SnapTransformToTerrain({0}, {1}) Failing - no active terrain",
                                          GetNamePath(&transform), offset));
        return;
    }
    tivra::Vec3 position = transform.Position();
    position.y = terrain->SampleHeight(position) + offset;
    transform.SetPosition(position);
}

}  // namespace TivProto
