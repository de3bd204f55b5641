#include "framework/content/bundle_manager.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "engine/net/http.h"
#include "engine/scene/engine.h"
#include "sdk/api/sdk_settings.h"
#include "sdk/api/tivra3prime.h"

namespace TivProto {
namespace {

constexpr int RETRIES = 5;
constexpr double REQUEST_TIME_OUT = 10.0;
constexpr double TIME_TO_RETRY = 1.0;

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) {
        out += (out.empty() ? "" : ", ") + n;
    }
    return out;
}

}  // namespace

void BundleManager::Init(const std::string& name) {
    platform = Platform;
    bundlesLoaded.clear();
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    gameName = sdk ? sdk->GetGameName() : name;
    hasEntry = GameBundleData::TryGetGameBuildDataEntry(gameName, gameBuildDataEntry);
    pathToBundles = GetBundlesPath();
}

std::string BundleManager::GetBundlesPath() const {
    const std::string& host = Tivra3PrimeAPI::SdkSettings::Current().contentHost;
    if (hasEntry && !host.empty()) {
        return host + "/GameAssetBundles/" + gameBuildDataEntry.gameName + "/" + gameBuildDataEntry.BundleHash + "/" +
               platform;
    }
    return (tivra::Paths::BundleFolder()).string();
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

tivra::Routine BundleManager::LoadBundles(std::vector<std::string> bundleNames, std::function<void()> finishCallback,
                                          std::function<void(float)> progressCallback,
                                          std::function<void(const std::string&)> webErrorCallback) {
    const float count = float(bundleNames.size());
    for (size_t i = 0; i < bundleNames.size(); ++i) {
        const std::string name = bundleNames[i];
        if (IsBundleLoaded(name)) {
            continue;
        }
        // The build's own bundles count as cached: no download.
        std::filesystem::path local = tivra::Paths::BundleFolder() / (name + ".zip");
        std::error_code error;
        if (tivra::Paths::IsPlainFileName(name) && std::filesystem::is_regular_file(local, error)) {
            bundlesLoaded.push_back({name, local.string(), nullptr});
            if (progressCallback) {
                progressCallback((float(i) + 1) / count);
            }
            continue;
        }
        const std::string sceneSuffix = "_scene";
        if (name.size() > sceneSuffix.size() && name.ends_with(sceneSuffix) &&
            tivra::Engine::Get().Scenes().IsRegistered(name.substr(0, name.size() - sceneSuffix.size()))) {
            bundlesLoaded.push_back({name, "", nullptr});
            if (progressCallback) {
                progressCallback((float(i) + 1) / count);
            }
            continue;
        }
        if (!pathToBundles.starts_with("https://") && !pathToBundles.starts_with("http://")) {
            std::string message =
                "TivProto::BundleManager::LoadBundles didn't finish loading " + name + ". Error: no such bundle";
            tivra::Log::Error("BUNDLE_DEBUG: LoadBundles ERROR - " + message);
            if (webErrorCallback) {
                webErrorCallback(message);
            }
            co_return;
        }
        // A download from the content network, watched for stalls and retried.
        std::string uri = pathToBundles + "/" + name;
        std::shared_ptr<tivra::HttpResponse> response;
        bool forbidden = false;
        for (int attempt = 1; attempt <= RETRIES && !response; ++attempt) {
            auto done = std::make_shared<tivra::HttpResponse>();
            auto finished = std::make_shared<bool>(false);
            tivra::HttpRequest request;
            request.url = uri;
            request.timeoutSeconds = 0;
            request.lowSpeedBytes = 1;
            request.lowSpeedSeconds = long(REQUEST_TIME_OUT);
            tivra::HttpHandle handle = tivra::Http::Send(request, [done, finished](const tivra::HttpResponse& r) {
                *done = r;
                *finished = true;
            });
            while (!*finished) {
                if (progressCallback) {
                    progressCallback((float(i) + handle.Progress()) / count);
                }
                co_await tivra::NextFrame();
            }
            if (done->status == 403) {
                tivra::Log::Error("BUNDLE_DEBUG: [WebRequest] '" + name + "' - 403 FORBIDDEN! url: '" + uri +
                                  "', responseCode: 403");
                forbidden = true;
                break;
            }
            if (done->Succeeded()) {
                response = done;
            } else if (attempt < RETRIES) {
                co_await tivra::WaitRealSeconds(TIME_TO_RETRY);
            } else {
                tivra::Log::Error("BUNDLE_DEBUG: [WebRequest] '" + name +
                                  "' - ALL RETRIES EXHAUSTED, marking as FAILED");
            }
        }
        if (!response || forbidden) {
            std::string message = "TivProto::BundleManager::LoadBundles didn't finish loading " + name +
                                  ". Error: " + (forbidden ? "HTTP/1.1 403 Forbidden" : "download failed");
            tivra::Log::Error("BUNDLE_DEBUG: LoadBundles ERROR - " + message);
            if (webErrorCallback) {
                webErrorCallback(message);
            }
            co_return;
        }
        std::filesystem::path cache = tivra::Paths::DataFolder() / "bundle_cache";
        std::filesystem::create_directories(cache, error);
        tivra::WriteFileAtomically(cache / (name + ".zip"), response->body);
        bundlesLoaded.push_back({name, (cache / (name + ".zip")).string(), nullptr});
    }
    if (bundleNames.empty() && progressCallback) {
        progressCallback(1);
    }
    if (finishCallback) {
        finishCallback();
    }
}

std::vector<std::string> BundleManager::GetLoadedBundleNames() const {
    std::vector<std::string> names;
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

std::shared_ptr<tivra::AssetBundle> BundleManager::GetBundle(const std::string& name) const {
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
            bundlesLoaded.erase(it);
            return;
        }
    }
    tivra::Log::Error("BUNDLE_DEBUG: UnloadBundle(" + bundleName +
                      ") Failed - bundle is not loaded. Currently loaded: [" + Joined(GetLoadedBundleNames()) + "]");
}

void BundleManager::UnloadBundles(bool unloadAllObjects) {
    bundlesLoaded.clear();
}

void BundleManager::UnloadAllLoadedBundles(bool) {}

tivra::Routine BundleManager::UnloadUnusedAssets() {
    co_await tivra::NextFrame();
}

}  // namespace TivProto
