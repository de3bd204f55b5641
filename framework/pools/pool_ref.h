#pragma once
// What every pool handle offers, whatever its object type; PoolRef<T> (pools_manager.h) implements it.

#include "engine/scene/scene_object.h"

namespace TivProto {

class IPoolRef {
public:
    virtual ~IPoolRef() = default;
    virtual void Spawn() = 0;
    virtual void Kill() = 0;
    virtual void Despawn() = 0;
    virtual bool isValid() const = 0;
    virtual tivra::SceneObject* sceneObject() const = 0;
    virtual tivra::SceneObject* transform() const = 0;
};

}  // namespace TivProto
