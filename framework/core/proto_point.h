#pragma once
// Named points of a scene: a fixed position and rotation, a scene object's transform, or a name looked up in the
// scene root's point manager.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "framework/core/proto_comp.h"

namespace TivProto {

class ProtoWorld;

struct ProtoPoint {
    enum class EType : int32_t {
        WorldPoint = 0,
        Position = 1,
        Transform = 2,
        IsWorldPoint_Position = 3,
        IsWorldPoint_Transform = 4,
    };
    EType type = EType::WorldPoint;
    std::string name;
    tivra::Vec3 position{0};
    tivra::Quat rotation{1, 0, 0, 0};
    tivra::Ref<tivra::SceneObject> transform;

    // Throws std::out_of_range for a kind outside 0 to 4; a missing world point gives zero and identity.
    tivra::Vec3 GetPosition(ProtoWorld* world) const;
    tivra::Quat GetRotation(ProtoWorld* world) const;
};

class ProtoPointMgr : public ProtoComp {
public:
    std::vector<ProtoPoint> worldPoints;
    std::vector<std::string> pointNames;

    // Refreshes pointNames.
    void OnValidate() override;
    // The first point of exactly that name.
    const ProtoPoint* FindPoint(const std::string& pointName) const;
    const std::vector<std::string>& GetPointNames() const { return pointNames; }
};

}  // namespace TivProto
