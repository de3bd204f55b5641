/*
 * Finds bundle zips by name and version in two folders, the build's and the one for downloads, and
 * adds checked downloads to the second. Versioned and unversioned lookups meet in CachedPath,
 * whose answer IsCached and Open rest on. Store writes the name/version.zip files that CachedPath,
 * CachedVersions and Prune look for, so that layout must stay the same in all four. Lookup results
 * are not kept, so an answer reflects the disk at the time of the call.
 */
#include "engine/assets/bundle_cache.h"

#include <algorithm>
#include <system_error>

#include "engine/core/paths.h"

namespace tivra {

namespace {

// Zeros of any length count: "0" asks for the build's bundle just as 32 zeros do.
bool IsUnversioned(std::string_view version) {
    return version.empty() || std::all_of(version.begin(), version.end(), [](char c) { return c == '0'; });
}

}  // namespace

// Uppercase digits are refused because versions are compared as text and used as file names, so
// one hash must have one spelling.
bool IsBundleVersion(std::string_view version) {
    return version.size() == 32 && std::all_of(version.begin(), version.end(),
                                               [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Dots and slashes cannot pass, so callers can join the name to a folder as a single path
// component; they must check it before doing so.
bool IsBundleName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name[0] < 'a' || name[0] > 'z')
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

BundleCache::BundleCache(std::filesystem::path cacheFolder, std::filesystem::path buildFolder)
    : cacheFolder(std::move(cacheFolder)), buildFolder(std::move(buildFolder)) {}

BundleCache& BundleCache::Default() {
    static BundleCache cache(Paths::DataFolder() / "bundles", Paths::BundleFolder());
    // The folders can be moved (tests, --data) after the first use.
    cache.cacheFolder = Paths::DataFolder() / "bundles";
    cache.buildFolder = Paths::BundleFolder();
    return cache;
}

std::string BundleCache::BuildVersion(std::string_view name) const {
    if (!IsBundleName(name))
        return {};
    std::filesystem::path file = buildFolder / (std::string(name) + ".zip");
    std::error_code error;
    // With the error argument, a file or folder that cannot be examined counts as absent instead
    // of throwing.
    if (!std::filesystem::is_regular_file(file, error))
        return {};
    try {
        auto bundle = Bundle::Open(file);
        // A zip whose index states another name counts as no build bundle, even though its file
        // name fits.
        return bundle->Name() == name ? bundle->Version() : std::string();
    } catch (const BundleError&) {
        return {};
    }
}

std::optional<std::filesystem::path> BundleCache::CachedPath(std::string_view name, std::string_view version) const {
    if (!IsBundleName(name))
        return std::nullopt;
    std::error_code error;
    std::filesystem::path build = buildFolder / (std::string(name) + ".zip");
    // Must come before the IsBundleVersion check: an empty version would fail it, and 32 zeros
    // would pass as an ordinary hash.
    if (IsUnversioned(version)) {
        if (std::filesystem::is_regular_file(build, error))
            return build;
        return std::nullopt;
    }
    if (!IsBundleVersion(version))
        return std::nullopt;
    // This opens the build's zip to learn its version. The empty result for a missing or
    // unreadable one cannot match, since the version has 32 digits by now.
    if (BuildVersion(name) == version)
        return build;
    std::filesystem::path stored = cacheFolder / std::string(name) / (std::string(version) + ".zip");
    if (std::filesystem::is_regular_file(stored, error))
        return stored;
    return std::nullopt;
}

bool BundleCache::IsCached(std::string_view name, std::string_view version) const {
    return CachedPath(name, version).has_value();
}

std::shared_ptr<Bundle> BundleCache::Open(std::string_view name, std::string_view version) const {
    if (!IsBundleName(name))
        throw BundleError("bundle name '" + std::string(name) + "' is not a plain name");
    // The file is only located here; an unreadable zip still throws from Bundle::Open below.
    std::optional<std::filesystem::path> file = CachedPath(name, version);
    if (!file) {
        if (IsUnversioned(version))
            throw BundleError("bundle " + std::string(name) + " is missing: no " +
                              (buildFolder / (std::string(name) + ".zip")).string());
        throw BundleError("bundle " + std::string(name) + " version " + std::string(version) + " is not cached");
    }
    auto bundle = Bundle::Open(*file);
    if (bundle->Name() != name)
        throw BundleError("bundle file " + file->string() + " holds bundle " + bundle->Name() + ", not " +
                          std::string(name));
    return bundle;
}

std::shared_ptr<Bundle> BundleCache::Store(std::string_view name, std::string_view version,
                                           std::vector<uint8_t> bytes) {
    if (!IsBundleName(name))
        throw BundleError("bundle name '" + std::string(name) + "' is not a plain name");
    if (!IsBundleVersion(version))
        throw BundleError("bundle " + std::string(name) + ": bad version '" + std::string(version) + "'");
    // Copied first because the bytes are moved into the bundle on the next line, while the file is
    // written only after the checks.
    std::string text(bytes.begin(), bytes.end());
    auto bundle = Bundle::FromBytes(std::move(bytes), std::string(name) + " (download)");
    if (bundle->Name() != name || bundle->Version() != version)
        throw BundleError("downloaded bundle " + std::string(name) + " is " + bundle->Name() + " version " +
                          bundle->Version() + ", not version " + std::string(version));
    // The check above compares what the index states; this one hashes the entries, so it catches
    // altered contents under an intact index. Both run before the write, so a refused download
    // leaves the cache as it was.
    if (bundle->ComputeVersion() != version)
        throw BundleError("downloaded bundle " + std::string(name) + " is damaged: its contents do not match version " +
                          std::string(version));
    WriteFileAtomically(cacheFolder / std::string(name) / (std::string(version) + ".zip"), text);
    return bundle;
}

std::vector<std::string> BundleCache::CachedVersions(std::string_view name) const {
    std::vector<std::string> versions;
    if (!IsBundleName(name))
        return versions;
    std::error_code error;
    // A bundle with no folder yet sets the error and yields no entries, so the list comes back
    // empty.
    for (const auto& entry : std::filesystem::directory_iterator(cacheFolder / std::string(name), error)) {
        std::string file = entry.path().filename().string();
        // 36 is 32 digits plus the four characters of ".zip"; other files in the folder are passed
        // over.
        if (file.size() == 36 && file.ends_with(".zip") && IsBundleVersion(file.substr(0, 32)))
            versions.push_back(file.substr(0, 32));
    }
    // Directory order is unspecified, and hashes carry no age, so the order says nothing about
    // which version is newer.
    std::sort(versions.begin(), versions.end());
    return versions;
}

void BundleCache::Prune(std::string_view name, std::string_view keepVersion) {
    // Works from a finished list, so files are not removed while the folder is being walked. If
    // keepVersion matches none of them, all are removed; the build's folder is not touched.
    for (const std::string& version : CachedVersions(name)) {
        if (version == keepVersion)
            continue;
        std::error_code error;
        std::filesystem::remove(cacheFolder / std::string(name) / (version + ".zip"), error);
    }
}

}  // namespace tivra
