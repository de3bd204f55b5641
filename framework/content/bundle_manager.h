#pragma once
// The bundles of one launch: downloaded one after another from the game's folder on the content network, or
// found in the cache (the build's own bundles count as cached under their version), kept by name and unloaded
// again. A game's scene is code registered with the scene manager, so its scene bundle is there whenever that
// scene is.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/scene/routine.h"
#include "framework/content/game_bundle_data.h"

namespace TivProto {

class BundleManager {
public:
    struct LoadedBundle {
        std::string name;
        // Null for a bundle built from code: a scene, or one the game carries.
        std::shared_ptr<tivra::Bundle> bundle;
    };

    static constexpr const char* Platform = "ANDROID";

    void Init(const std::string& gameName);
    // The bundles the game makes in code (unset: none): loaded at once, with no bundle object, and never fetched.
    std::function<bool(const std::string&)> carriedByGame;
    static std::string GetPlatform() { return Platform; }
    // The content network's folder of this build's bundles, or the build's bundle folder without build data.
    std::string GetBundlesPath() const;
    GameBuildDataEntry::Hash128 GetAssetBundleHash(const std::string& bundleName) const;
    std::vector<std::string> GetBundleDependencies(const std::string& bundleName) const;

    // Loads the bundles in order, one download at a time; calls finish, or the error callback once with the
    // reason. Progress runs from 0 to 1 over the list.
    tivra::Routine LoadBundles(std::vector<std::string> bundleNames, std::function<void()> finishCallback,
                               std::function<void(float)> progressCallback,
                               std::function<void(const std::string&)> webErrorCallback);

    std::vector<std::string> GetLoadedBundleNames() const;
    bool IsBundleLoaded(const std::string& name) const;
    // Throws std::out_of_range (after a logged error) for a bundle that is not loaded.
    std::shared_ptr<tivra::Bundle> GetBundle(const std::string& name) const;
    void UnloadBundle(const std::string& bundleName, bool unloadAllObjects);
    void UnloadBundles(bool unloadAllObjects);

    // What the loader asks on the way back to the container: every bundle of the launch is forgotten.
    static void UnloadAllLoadedBundles(bool unloadAllObjects);
    static tivra::Routine UnloadUnusedAssets();

private:
    std::string gameName;
    std::string platform;
    std::string pathToBundles;
    bool hasEntry = false;
    GameBuildDataEntry gameBuildDataEntry;
    std::vector<LoadedBundle> bundlesLoaded;
};

// 32 lowercase hexadecimal digits.
std::string HashText(const GameBuildDataEntry::Hash128& hash);

}  // namespace TivProto
