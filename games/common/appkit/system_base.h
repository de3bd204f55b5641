#pragma once
// The base of the app-framework games' components. Each reaches its game's root (`AppRoot`, the game's
// SystemManager) through the scene root it sits under, or through the root object at its fixed path; managers
// are single components found by path under that root (`ComponentSingleton`).

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "framework/core/proto_world.h"
#include "framework/util/type_name.h"

namespace Tivra3PrimeAPI {
class Tivra3PrimeSafeDataLocker;
}

namespace Tivra3PrimeAppKit {

// The object at a slash path from a loaded scene's roots ("/RZSystemManager/RZAudioManager"), or nullptr.
tivra::SceneObject* FindObjectAtPath(std::string_view path);

// The root of an app-framework game: the games derive their SystemManager from it.
class AppRoot : public TivProto::ProtoWorld {
public:
    // Where the root object stands, and what a singleton's type name is put after to find it. The slots game
    // keeps its managers under the root ("/RZSystemManager/RZAudioManager"); the derby at the top ("/RZAudioManager").
    static constexpr const char* kRootPath = "/RZSystemManager";
    static const std::string& SingletonPrefix();
    static void SetSingletonPrefix(std::string prefix);

    // The launch's value store: the root's own once the game took it, else the SDK instance's (or nullptr).
    virtual Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker* ValueStore() const;
    // Where pooled objects wait: the set one, else the object at "/MiscRoot".
    tivra::SceneObject* MiscRoot();
    void SetMiscRoot(tivra::SceneObject* object) { miscRoot = tivra::Ref<tivra::SceneObject>(object); }

private:
    tivra::Ref<tivra::SceneObject> miscRoot;
};

class SystemBase : public TivProto::ProtoComp {
public:
    // The game's root: the one set, else the scene root when it is an AppRoot, else the root object's.
    AppRoot* SystemManager();
    template <typename Root>
    Root* SystemManagerAs() {
        return dynamic_cast<Root*>(SystemManager());
    }
    void SetSystemManager(AppRoot* root) { systemManager = tivra::Ref<AppRoot>(root); }

protected:
    tivra::Ref<AppRoot> systemManager;
};

// A manager found by the path of its object, looked up afresh on every call.
template <typename T>
class ComponentSingleton : public SystemBase {
public:
    static std::string Path() { return AppRoot::SingletonPrefix() + TivProto::ShortTypeName<T>(); }
    static T& Instance() {
        std::string path = Path();
        tivra::SceneObject* object = FindObjectAtPath(path);
        T* found = object ? object->GetComponent<T>() : nullptr;
        if (!found) {
            throw std::runtime_error("Unable to retrieve " + path);
        }
        return *found;
    }
    static T* TryInstance() {
        tivra::SceneObject* object = FindObjectAtPath(Path());
        return object ? object->GetComponent<T>() : nullptr;
    }
    virtual void Create() {}
};

}  // namespace Tivra3PrimeAppKit
