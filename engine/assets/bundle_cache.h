#pragma once
// Bundles on this device, by name and version (the 32-digit content hash that the build data gives a bundle).
// The bundles that came with the build count as cached under their own version, so a launch needs no network;
// a downloaded bundle is checked and stored under the data folder, beside older versions of it until pruned.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundle.h"

namespace tivra {

class BundleCache {
public:
    // cacheFolder holds downloads (<name>/<version>.zip); buildFolder the build's bundles (<name>.zip).
    BundleCache(std::filesystem::path cacheFolder, std::filesystem::path buildFolder);
    // The data folder's "bundles" folder and the build's bundle folder (Paths).
    static BundleCache& Default();

    // The build's own version of a bundle, or empty when the build has none.
    std::string BuildVersion(std::string_view name) const;
    // Whether that version of the bundle can be opened now. An empty or all-zero version asks for the build's.
    bool IsCached(std::string_view name, std::string_view version) const;
    // The file that holds that version, when it is here: a bundle of the build or one stored before.
    std::optional<std::filesystem::path> CachedPath(std::string_view name, std::string_view version) const;
    // Opens a cached bundle; throws BundleError (one line, naming the bundle) when it is not here.
    std::shared_ptr<Bundle> Open(std::string_view name, std::string_view version = {}) const;
    // Checks downloaded bytes (a bundle of that name, whose contents hash to that version), then keeps them.
    std::shared_ptr<Bundle> Store(std::string_view name, std::string_view version, std::vector<uint8_t> bytes);
    // Removes downloaded versions of a bundle other than the one to keep.
    void Prune(std::string_view name, std::string_view keepVersion);
    std::vector<std::string> CachedVersions(std::string_view name) const;

private:
    std::filesystem::path cacheFolder;
    std::filesystem::path buildFolder;
};

// True for 32 lowercase hexadecimal digits.
bool IsBundleVersion(std::string_view version);
// True for a bundle name: lower snake case starting with a letter.
bool IsBundleName(std::string_view name);

}  // namespace tivra
