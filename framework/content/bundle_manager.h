#pragma once
// The bundles of one launch: downloaded one after another (or found among the build's own bundles, which count
// as cached), kept by name and unloaded again. A game's scene is code registered with the scene manager, so its
// scene bundle is there whenever that scene is.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "framework/content/game_bundle_data.h"

namespace tivra {
class AssetBundle;
}

namespace TivProto {

class BundleManager {
public:
    struct LoadedBundle {
        std::string name;
        // Where it was found: a file of the build or of the cache; empty for a scene bundle built from code.
        std::string path;
        std::shared_ptr<tivra::AssetBundle> bundle;
    };

    static constexpr const char* Platform = "ANDROID";

    void Init(const std::string& gameName);
    static std::string GetPlatform() { return Platform; }
    std::string GetBundlesPath() const;
    GameBuildDataEntry::Hash128 GetAssetBundleHash(const std::string& bundleName) const;
    std::vector<std::string> GetBundleDependencies(const std::string& bundleName) const;

    // Loads the bundles in order; calls finish, or error once with the reason. Progress runs from 0 to 1.
    tivra::Routine LoadBundles(std::vector<std::string> bundleNames, std::function<void()> finishCallback,
                               std::function<void(float)> progressCallback,
                               std::function<void(const std::string&)> webErrorCallback);

    std::vector<std::string> GetLoadedBundleNames() const;
    bool IsBundleLoaded(const std::string& name) const;
    // Throws std::out_of_range (after a logged error) for a bundle that is not loaded.
    std::shared_ptr<tivra::AssetBundle> GetBundle(const std::string& name) const;
    void UnloadBundle(const std::string& bundleName, bool unloadAllObjects);
    void UnloadBundles(bool unloadAllObjects);

    // What the loader asks of every manager at once on the way back to the container.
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

}  // namespace TivProto
