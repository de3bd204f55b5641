#pragma once
// Object-tree functions of ProtoUtility on the engine's scene objects.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/render3d/lit_material.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "framework/util/type_name.h"

namespace Tivra3PrimeAPI {
class Tivra3Prime;
}

namespace TivProto {

struct ProtoObjects {
    // Immediately, or at the end of the frame as the engine destroys.
    static void DestroyAllChildrenOf(tivra::SceneObject* object, bool immediate);
    // "Root/World/Ball"; "NULL" for none. A component adds "." and its object's name.
    static std::string GetNamePath(const tivra::SceneObject* object);
    static std::string GetNamePath(const tivra::Component* component);
    // The object's own copy of mat when its mesh renderer draws with mat (made on first asking, so that a change
    // to it reaches no other object); otherwise mat.
    static tivra::LitMaterialPtr InstanceMaterialOnObject(const tivra::LitMaterialPtr& mat, tivra::SceneObject& object);
    // Three lines from position along x (red), y (green) and z (blue), `size` long, in the active scene for
    // `duration` seconds of game time (at least one frame). Nothing without an active scene.
    static void DrawDebugAxis(tivra::Vec3 position, float size, float duration);
    // Puts the object on the active terrain, `offset` above it; without one it logs and stays (proto_terrain.cpp).
    static void SnapTransformToTerrain(tivra::SceneObject& transform, float offset);

    // Builds the template under parent and returns its T, or nullptr with a warning (the instance stays).
    template <typename T>
    static T* InstantiateTemplateWithComp(const std::function<tivra::SceneObject*(tivra::SceneObject*)>& build,
                                          const std::string& templateName, tivra::SceneObject* parent) {
        tivra::SceneObject* instance = tivra::Instantiate([&] { return build(parent); });
        T* found = instance ? instance->GetComponent<T>() : nullptr;
        if (!found) {
            tivra::Log::Warning("InstantiateTemplateWithComp: " + templateName + " has no " + ShortTypeName<T>());
        }
        return found;
    }
    // Libraries are assets wired when the scene is built: never found at run time.
    template <typename T>
    static std::shared_ptr<T> FindLibrary() {
        return nullptr;
    }
};

}  // namespace TivProto
