#pragma once
// The one scene object that carries a given component, found by its root name or made on first use. Such objects
// go with the scene that holds them; the next call then makes a new one.

#include <string>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeAPI {

class SingletonHelper {
public:
    // One random prefix per process, so that self-made objects don't meet names a scene uses.
    static const std::string& SelfAssignablePrefix();

    template <typename T>
    static T* GetSelfAssignedSingleton(const std::string& name) {
        return GetSingleton<T>(SelfAssignablePrefix() + "_" + name);
    }

    // The component on the root object of that name (nullptr when it has none), or a new root object with it.
    template <typename T>
    static T* GetSingleton(const std::string& name) {
        auto& scenes = tivra::Engine::Get().Scenes();
        for (tivra::Scene* scene : scenes.Loaded()) {
            for (size_t i = 0; i < scene->RootCount(); ++i) {
                tivra::SceneObject* root = scene->Root(i);
                if (root->Name() == name && !root->IsBeingDestroyed()) {
                    return root->GetComponent<T>();
                }
            }
        }
        tivra::Scene* scene = scenes.Active();
        if (!scene) {
            scene = &scenes.CreateScene("Singletons");
        }
        return scene->CreateObject(name)->template AddComponent<T>();
    }
};

}  // namespace Tivra3PrimeAPI
