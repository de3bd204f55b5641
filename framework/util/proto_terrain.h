#pragma once
// A height field for the outdoor games: heights sampled on a grid over the x-z plane, laid from its object's
// position across `width` by `length` world units, read between samples bilinearly. The first one switched on that
// is still on is the active terrain, which the terrain helpers use when they are given none.

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace TivProto {

class ProtoTerrain : public tivra::Component {
public:
    float width = 100;
    float length = 100;

    // samplesX by samplesZ heights, row by row from the near edge (z at the origin) and each row from x at the
    // origin. Fewer than two samples either way, or a count that doesn't match, is a terrain without height data.
    void SetHeights(int samplesX, int samplesZ, std::vector<float> heights);
    bool HasHeightData() const;
    // The height above the terrain's own origin at a world position's x and z; outside the field, its edge's.
    // 0 without height data.
    float SampleHeight(tivra::Vec3 worldPosition) const;

    // The terrain the helpers use by default, or nullptr when none is on.
    static ProtoTerrain* Active();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int samplesX = 0;
    int samplesZ = 0;
    std::vector<float> heights;
};

}  // namespace TivProto
