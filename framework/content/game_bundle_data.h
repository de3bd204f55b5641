#pragma once
// The build's data about each game: branches and hashes of the code it was built from, its bundles' folder on
// the content network, and per bundle a cache version and dependencies. The build step writes it beside the
// bundles as game_bundle_data.json; the runtime only reads it.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace TivProto {

class GameBuildDataEntry {
public:
    struct Entry {
        std::string Hash = "0000";
        std::string Branch = "branch";
        std::string ShortHashComponent = "X.X_abcd";
    };
    struct BundleCacheVersion {
        std::string BundleName;
        std::string Version;  // a 128-bit hash as 32 hex digits
        std::vector<std::string> Dependencies;
    };
    using Hash128 = std::array<uint8_t, 16>;

    std::string gameName;
    Entry game;
    Entry protoCommon;
    Entry root;
    Entry protoBrokerClient;
    std::string ShortHash;
    std::string BundleHash;
    std::vector<BundleCacheVersion> BundleCacheVersions;
    std::string EngineVersion;

    GameBuildDataEntry() = default;
    // From the build's text: eight fields joined by "|": branch and hash of the game, the framework, the root and
    // the tournament client. Throws std::invalid_argument for fewer fields or a hash shorter than four.
    GameBuildDataEntry(std::string gameName, const std::string& buildData, const std::string& engineVersion);

    // The bundle's version; the zero hash and false when the entry doesn't list it.
    bool TryGetBundleCacheVersion(const std::string& bundleName, Hash128& version) const;
    std::vector<std::string> GetDependencies(const std::string& bundleName) const;
    std::vector<std::string> GetAllBundleNames() const;

    static GameBuildDataEntry FromValue(const tivra::Value& value);
};

class GameBundleData {
public:
    std::vector<GameBuildDataEntry> GameEntries;
    std::string BuildNumber;

    static constexpr const char* FileName = "game_bundle_data.json";

    // The build data of the program, read once; a missing file is looked for again on the next call.
    static std::shared_ptr<GameBundleData> Get();
    // Tests and tools put their own in place (nullptr forgets it).
    static void Set(std::shared_ptr<GameBundleData> data);
    static bool TryGetGameBuildDataEntry(const std::string& gameName, GameBuildDataEntry& entry);
};

}  // namespace TivProto
