#pragma once
// A template object: a function that builds one instance as a child of the given parent and returns its root.
// Pools are keyed by the template, so keep one shared Prefab per kind of object.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/scene_object.h"

namespace TivProto {

struct Prefab {
    std::string name;
    std::function<tivra::SceneObject*(tivra::SceneObject* parent)> build;
    // Every spawn takes this local scale.
    tivra::Vec3 localScale{1, 1, 1};
};
using PrefabPtr = std::shared_ptr<const Prefab>;

inline PrefabPtr MakePrefab(std::string name, std::function<tivra::SceneObject*(tivra::SceneObject*)> build,
                            tivra::Vec3 localScale = tivra::Vec3(1, 1, 1)) {
    return std::make_shared<const Prefab>(Prefab{std::move(name), std::move(build), localScale});
}

}  // namespace TivProto
