/*
 * Resolves a point to a position or rotation, following names through the scene root's point
 * manager where needed. Both getters take the same path: look the name up, follow further names,
 * then ask the concrete point found.
 */
#include "framework/core/proto_point.h"

#include <stdexcept>

#include "framework/core/proto_world.h"

namespace TivProto {

namespace {
// A missing scene root, a missing manager and an unknown name all give nullptr, which the getters
// turn into their defaults.
const ProtoPoint* FindWorldPoint(ProtoWorld* world, const std::string& name) {
    if (!world) {
        return nullptr;
    }
    ProtoPointMgr* manager = world->pointMgr.TryGet();
    return manager ? manager->FindPoint(name) : nullptr;
}
}  // namespace

tivra::Vec3 ProtoPoint::GetPosition(ProtoWorld* world) const {
    switch (type) {
        case EType::WorldPoint: {
            // An entry that names another is followed, but a loop of names ends as a missing point.
            const ProtoPoint* point = FindWorldPoint(world, name);
            for (int hops = 0; point && point->type == EType::WorldPoint && hops < 16; ++hops) {
                point = FindWorldPoint(world, point->name);
            }
            // The recursion goes one level deep at most, because a point that is still a name is
            // not asked. An entry naming itself uses up the 16 hops and gives zero.
            return point && point->type != EType::WorldPoint ? point->GetPosition(world) : tivra::Vec3(0);
        }
        case EType::Position:
        case EType::IsWorldPoint_Position:
            return position;
        case EType::Transform:
        case EType::IsWorldPoint_Transform:
            return transform->Position();
    }
    // Reached only by a value outside the enum, since each case above returns.
    throw std::out_of_range("ProtoPoint type out of range");
}

tivra::Quat ProtoPoint::GetRotation(ProtoWorld* world) const {
    switch (type) {
        case EType::WorldPoint: {
            // The same walk and hop limit as in GetPosition, so both getters settle on the same
            // entry.
            const ProtoPoint* point = FindWorldPoint(world, name);
            for (int hops = 0; point && point->type == EType::WorldPoint && hops < 16; ++hops) {
                point = FindWorldPoint(world, point->name);
            }
            return point && point->type != EType::WorldPoint ? point->GetRotation(world) : tivra::Quat(1, 0, 0, 0);
        }
        case EType::Position:
        case EType::IsWorldPoint_Position:
            return rotation;
        case EType::Transform:
        case EType::IsWorldPoint_Transform:
            return transform->Rotation();
    }
    throw std::out_of_range("ProtoPoint type out of range");
}

// Names keep the order of worldPoints, duplicates included, so an index into one list fits the
// other until worldPoints changes.
void ProtoPointMgr::OnValidate() {
    pointNames.clear();
    for (const auto& point : worldPoints) {
        pointNames.push_back(point.name);
    }
}

// The pointer leads into worldPoints and must not be kept across a change to that vector.
const ProtoPoint* ProtoPointMgr::FindPoint(const std::string& pointName) const {
    for (const auto& point : worldPoints) {
        if (point.name == pointName) {
            return &point;
        }
    }
    return nullptr;
}

}  // namespace TivProto
