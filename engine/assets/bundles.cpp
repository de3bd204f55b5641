/*
 * Keeps one shared map of bundles by name, filled by Add and, on a first request, by Require from
 * the build's folder. Unloading or replacing a bundle drops only the map's reference, so whoever
 * still holds the pointer keeps that bundle alive.
 */
#include "engine/assets/bundles.h"

#include "engine/core/log.h"

namespace tivra {

std::map<std::string, std::shared_ptr<Bundle>, std::less<>>& Bundles::Loaded() {
    // Built on the first call, so it is ready whenever it is first used.
    static std::map<std::string, std::shared_ptr<Bundle>, std::less<>> loaded;
    return loaded;
}

void Bundles::Add(std::shared_ptr<Bundle> bundle) {
    if (!bundle)
        return;
    std::string name = bundle->Name();
    Loaded()[name] = std::move(bundle);
}

std::shared_ptr<Bundle> Bundles::Require(std::string_view name) {
    if (auto found = Find(name))
        return found;
    // No version is passed, which asks for the build's bundle; a download is found only if Add put
    // it in the map. A throw here leaves the map unchanged, so the next call tries again.
    auto bundle = BundleCache::Default().Open(name);
    Add(bundle);
    return bundle;
}

std::shared_ptr<Bundle> Bundles::TryRequire(std::string_view name) {
    try {
        return Require(name);
    } catch (const BundleError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

std::shared_ptr<Bundle> Bundles::Find(std::string_view name) {
    auto it = Loaded().find(name);
    return it == Loaded().end() ? nullptr : it->second;
}

bool Bundles::IsLoaded(std::string_view name) {
    return Loaded().contains(name);
}

std::vector<std::string> Bundles::LoadedNames() {
    std::vector<std::string> names;
    for (const auto& entry : Loaded())
        names.push_back(entry.first);
    return names;
}

bool Bundles::Unload(std::string_view name) {
    auto it = Loaded().find(name);
    if (it == Loaded().end())
        return false;
    Loaded().erase(it);
    return true;
}

void Bundles::UnloadAll() {
    Loaded().clear();
}

}  // namespace tivra
