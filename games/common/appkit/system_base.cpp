/*
 * Resolves scene objects from slash paths and, through that lookup, finds a game's root and the
 * parent of its pooled objects. Both are kept in references once found; a lookup that finds
 * nothing is tried again on the next call. The singleton prefix is one string shared by the whole
 * process, so setting it redirects every later singleton lookup.
 */
#include "games/common/appkit/system_base.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeAppKit {

namespace {
std::string& Prefix() {
    static std::string prefix = "/RZSystemManager/RZ";
    return prefix;
}
}  // namespace

tivra::SceneObject* FindObjectAtPath(std::string_view path) {
    // "/MiscRoot" is searched for as "MiscRoot"; a path of slashes alone ends up empty and finds
    // nothing.
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    if (path.empty()) {
        return nullptr;
    }
    // Where two loaded scenes hold the same path, the earlier in the list wins.
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        if (tivra::SceneObject* found = scene->Find(path)) {
            return found;
        }
    }
    return nullptr;
}

const std::string& AppRoot::SingletonPrefix() {
    return Prefix();
}

void AppRoot::SetSingletonPrefix(std::string prefix) {
    Prefix() = std::move(prefix);
}

Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker* AppRoot::ValueStore() const {
    if (!Tivra3PrimeAPI::Tivra3Prime::InstanceExists()) {
        return nullptr;
    }
    return &Tivra3PrimeAPI::Tivra3Prime::Instance()->GetSafeDataLocker();
}

tivra::SceneObject* AppRoot::MiscRoot() {
    if (!miscRoot) {
        miscRoot = tivra::Ref<tivra::SceneObject>(FindObjectAtPath("/MiscRoot"));
    }
    return miscRoot.TryGet();
}

AppRoot* SystemBase::SystemManager() {
    if (AppRoot* set = systemManager.TryGet()) {
        return set;
    }
    // The cast gives null for a scene root of another type, which then falls through to the fixed
    // path.
    AppRoot* found = dynamic_cast<AppRoot*>(GetProtoWorld());
    if (!found) {
        if (tivra::SceneObject* object = FindObjectAtPath(AppRoot::kRootPath)) {
            found = object->GetComponent<AppRoot>();
        }
    }
    systemManager = tivra::Ref<AppRoot>(found);
    return found;
}

}  // namespace Tivra3PrimeAppKit
