/*
 * Turns a list of bundle names into loaded bundles and remembers which ones this launch holds.
 * Init has to run first: it picks the game's build data and, from that, the folder LoadBundles
 * downloads from. Loaded names go into bundlesLoaded, which the lookups and unload methods read,
 * while downloaded bundle objects are also registered with tivra::Bundles. Bundles made in code
 * have an entry here that holds no object.
 */
#include "framework/content/bundle_manager.h"

#include <chrono>
#include <stdexcept>

#include "engine/assets/bundle_cache.h"
#include "engine/assets/bundles.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/scene/engine.h"
#include "framework/analytics/funnel_analytics_manager.h"
#include "framework/content/retryable_web_request.h"
#include "sdk/api/sdk_settings.h"
#include "sdk/api/tivra3prime.h"

namespace TivProto {
namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) {
        out += (out.empty() ? "" : ", ") + n;
    }
    return out;
}

}  // namespace

// Writes the high half of each byte first, so 0x0a becomes "0a" and keeps its leading zero.
std::string HashText(const GameBuildDataEntry::Hash128& hash) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : hash) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

void BundleManager::Init(const std::string& name) {
    platform = Platform;
    bundlesLoaded.clear();
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    // The name from the SDK wins over the parameter. The order from here on matters: the entry is
    // looked up by this name, and GetBundlesPath reads the platform, hasEntry and the entry.
    gameName = sdk ? sdk->GetGameName() : name;
    hasEntry = GameBundleData::TryGetGameBuildDataEntry(gameName, gameBuildDataEntry);
    pathToBundles = GetBundlesPath();
}

std::string BundleManager::GetBundlesPath() const {
    const std::string& host = Tivra3PrimeAPI::SdkSettings::Current().contentHost;
    if (hasEntry && !host.empty()) {
        // A host that names its scheme is kept as it is; a bare one gets https.
        std::string base = host.starts_with("https://") || host.starts_with("http://") ? host : "https://" + host;
        return base + "/GameAssetBundles/" + gameBuildDataEntry.gameName + "/" + gameBuildDataEntry.BundleHash + "/" +
               platform;
    }
    return tivra::Paths::BundleFolder().string();
}

GameBuildDataEntry::Hash128 BundleManager::GetAssetBundleHash(const std::string& bundleName) const {
    GameBuildDataEntry::Hash128 hash{};
    if (hasEntry) {
        gameBuildDataEntry.TryGetBundleCacheVersion(bundleName, hash);
    }
    return hash;
}

std::vector<std::string> BundleManager::GetBundleDependencies(const std::string& bundleName) const {
    return hasEntry ? gameBuildDataEntry.GetDependencies(bundleName) : std::vector<std::string>{};
}

// Works through the list in order and stops at the first failure, without calling finishCallback.
// Bundles loaded before it stay loaded, so a second call with the same list skips them and goes on
// from the failed one. The parameters are taken by value because the routine suspends, and the
// caller's own may be gone when it resumes.
tivra::Routine BundleManager::LoadBundles(std::vector<std::string> bundleNames, std::function<void()> finishCallback,
                                          std::function<void(float)> progressCallback,
                                          std::function<void(const std::string&)> webErrorCallback) {
    const float count = float(bundleNames.size());
    for (size_t i = 0; i < bundleNames.size(); ++i) {
        const std::string& name = bundleNames[i];
        if (IsBundleLoaded(name)) {
            continue;
        }
        const std::string sceneSuffix = "_scene";
        // For "golf_scene" this asks whether a scene "golf" is registered; the length test keeps a
        // bare "_scene" from asking for an empty name. A cached bundle goes before the registered
        // scene, unless carriedByGame claims the name.
        const bool codeScene =
            name.size() > sceneSuffix.size() && name.ends_with(sceneSuffix) &&
            tivra::Engine::Get().Scenes().IsRegistered(name.substr(0, name.size() - sceneSuffix.size())) &&
            !tivra::BundleCache::Default().IsCached(name, "");
        if (codeScene || (carriedByGame && carriedByGame(name))) {
            // The scene, or the game's own content, is code; there is nothing to fetch.
            bundlesLoaded.push_back({name, nullptr});
            if (progressCallback) {
                progressCallback((float(i) + 1) / count);
            }
            continue;
        }
        auto started = std::chrono::steady_clock::now();
        auto elapsedMs = [started] {
            return int64_t(
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
                    .count());
        };
        std::string message;
        bool loaded = false;
        {
            // Lives only in this block, so the request is gone before the error callback runs or
            // the next bundle starts.
            RetryableWebRequest request;
            if (!tivra::IsBundleName(name)) {
                // A name from a record must not reach the address or the cache folder.
                message =
                    "TivProto::BundleManager::LoadBundles failed loading " + name + ". Error: not a plain bundle name";
            } else {
                request.CreateEngineWebRequest(pathToBundles + "/" + name, HashText(GetAssetBundleHash(name)));
                request.SendWebRequest();
                size_t index = i;
                co_await request.MonitorBundleDownloadTimeout(
                    [progressCallback, index, count](float p) {
                        if (progressCallback) {
                            // The second of four bundles, half way through its download, reports
                            // (1 + 0.5) / 4 = 0.375.
                            progressCallback((float(index) + p) / count);
                        }
                    },
                    name);
                if (request.IsDone && request.Error().empty() && request.GetBundle()) {
                    FunnelAnalyticsManager::RecordBundleDownload(name, elapsedMs(), true);
                    std::shared_ptr<tivra::Bundle> bundle = request.GetBundle();
                    tivra::Bundles::Add(bundle);
                    bundlesLoaded.push_back({name, bundle});
                    loaded = true;
                } else {
                    message =
                        std::string(request.IsDone ? "TivProto::BundleManager::LoadBundles failed loading "
                                                   : "TivProto::BundleManager::LoadBundles didn't finish loading ") +
                        name + ". Error: " + request.Error();
                }
            }
        }
        if (!loaded) {
            tivra::Log::Error("BUNDLE_DEBUG: LoadBundles ERROR - " + message);
            if (webErrorCallback) {
                webErrorCallback(message);
            }
            FunnelAnalyticsManager::RecordBundleDownload(name, elapsedMs(), false);
            co_return;
        }
    }
    // The loop reports nothing for an empty list, so full progress is given here, and
    // finishCallback still follows.
    if (bundleNames.empty() && progressCallback) {
        progressCallback(1);
    }
    if (finishCallback) {
        finishCallback();
    }
}

std::vector<std::string> BundleManager::GetLoadedBundleNames() const {
    std::vector<std::string> names;
    names.reserve(bundlesLoaded.size());
    for (const LoadedBundle& b : bundlesLoaded) {
        names.push_back(b.name);
    }
    return names;
}

bool BundleManager::IsBundleLoaded(const std::string& name) const {
    for (const LoadedBundle& b : bundlesLoaded) {
        if (b.name == name) {
            return true;
        }
    }
    return false;
}

// A null result means the bundle is loaded but made in code. A name that is not loaded throws
// instead, so callers have to tell the two apart.
std::shared_ptr<tivra::Bundle> BundleManager::GetBundle(const std::string& name) const {
    for (const LoadedBundle& b : bundlesLoaded) {
        if (b.name == name) {
            return b.bundle;
        }
    }
    tivra::Log::Error("BUNDLE_DEBUG: GetBundle('" + name + "') - BUNDLE NOT FOUND! Loaded bundles: [" +
                      Joined(GetLoadedBundleNames()) + "]");
    throw std::out_of_range("The given key '" + name + "' was not present in the dictionary.");
}

void BundleManager::UnloadBundle(const std::string& bundleName, bool unloadAllObjects) {
    for (auto it = bundlesLoaded.begin(); it != bundlesLoaded.end(); ++it) {
        if (it->name == bundleName) {
            // Bundles made in code were never added to tivra::Bundles, so only real ones are taken
            // out there.
            if (it->bundle) {
                tivra::Bundles::Unload(bundleName);
            }
            // The erase invalidates the iterator, so the loop must end here.
            bundlesLoaded.erase(it);
            return;
        }
    }
    tivra::Log::Error("BUNDLE_DEBUG: UnloadBundle(" + bundleName +
                      ") Failed - bundle is not loaded. Currently loaded: [" + Joined(GetLoadedBundleNames()) + "]");
}

void BundleManager::UnloadBundles(bool unloadAllObjects) {
    for (const LoadedBundle& b : bundlesLoaded) {
        if (b.bundle) {
            tivra::Bundles::Unload(b.name);
        }
    }
    bundlesLoaded.clear();
}

// Being static, this empties the engine's registry but reaches no manager's own list. A manager
// that is kept still reports its names as loaded until UnloadBundles or Init clears them.
void BundleManager::UnloadAllLoadedBundles(bool) {
    tivra::Bundles::UnloadAll();
}

tivra::Routine BundleManager::UnloadUnusedAssets() {
    co_await tivra::NextFrame();
}

}  // namespace TivProto
