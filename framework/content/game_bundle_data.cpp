/*
 * Holds the build data of the games and finds the entry for one by name. GameBundleData::Get reads
 * the JSON file when nothing is cached and keeps the result in one shared pointer that Set can
 * replace; TryGetGameBuildDataEntry searches it and hands out a copy. An entry with data comes
 * about in two ways: the constructor derives the hashes from a text with bars between its fields,
 * while FromValue takes over finished values from JSON without recomputing them.
 */
#include "framework/content/game_bundle_data.h"

#include <cctype>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace TivProto {
namespace {

// Drops characters rather than rejecting the text: "ab-12" becomes "ab12" as a hash, while a
// branch keeps the hyphen, dot, slash and underscore.
std::string Keep(const std::string& text, bool branch) {
    std::string out;
    for (char c : text) {
        // The cast matters: std::isalnum is undefined for the negative values a plain char can
        // hold.
        bool alnum = std::isalnum(static_cast<unsigned char>(c)) != 0;
        if (alnum || (branch && (c == '-' || c == '.' || c == '/' || c == '_'))) {
            out += c;
        }
    }
    if (branch) {
        size_t first = out.find_first_not_of(' ');
        size_t last = out.find_last_not_of(' ');
        out = first == std::string::npos ? "" : out.substr(first, last - first + 1);
    }
    return out;
}

GameBuildDataEntry::Entry MakeEntry(const std::string& branchField, const std::string& hashField) {
    GameBuildDataEntry::Entry entry;
    entry.Branch = Keep(branchField, true);
    entry.Hash = Keep(hashField, false);
    // Counted after the cleaning, and needed for the four characters taken below.
    if (entry.Hash.size() < 4) {
        throw std::invalid_argument("a build hash needs at least four characters");
    }
    std::string branch = entry.Branch;
    // Searches from the start after each removal, so an "X/" formed by the joined rest goes as
    // well. Branch "X/main" with hash "a1b2c3" gives "main_a1b2", while entry.Branch keeps its
    // prefix.
    for (size_t at = branch.find("X/"); at != std::string::npos; at = branch.find("X/")) {
        branch.erase(at, 2);
    }
    entry.ShortHashComponent = branch + "_" + entry.Hash.substr(0, 4);
    return entry;
}

GameBuildDataEntry::Entry EntryFrom(const tivra::Value& v) {
    GameBuildDataEntry::Entry e;
    e.Hash = v["Hash"].StringOr(e.Hash);
    e.Branch = v["Branch"].StringOr(e.Branch);
    e.ShortHashComponent = v["ShortHashComponent"].StringOr(e.ShortHashComponent);
    return e;
}

std::shared_ptr<GameBundleData>& Cached() {
    static std::shared_ptr<GameBundleData> data;
    return data;
}

}  // namespace

GameBuildDataEntry::GameBuildDataEntry(std::string name, const std::string& buildData, const std::string& engineVersion)
    : gameName(std::move(name)) {
    // Leaves only the name set; EngineVersion stays empty too, whatever was passed.
    if (buildData.empty()) {
        return;
    }
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t bar = buildData.find('|', start);
        // Empty fields are kept, so "a||b" gives three and the fixed positions used below stay
        // right.
        fields.push_back(buildData.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) {
            break;
        }
        start = bar + 1;
    }
    if (fields.size() < 8) {
        throw std::invalid_argument("build data needs eight fields");
    }
    game = MakeEntry(fields[0], fields[1]);
    protoCommon = MakeEntry(fields[2], fields[3]);
    root = MakeEntry(fields[4], fields[5]);
    protoBrokerClient = MakeEntry(fields[6], fields[7]);
    EngineVersion = engineVersion;
    for (char& c : EngineVersion) {
        if (c == '.') {
            c = '_';
        }
    }
    ShortHash = game.ShortHashComponent + "." + protoCommon.ShortHashComponent + "." + root.ShortHashComponent + "_" +
                EngineVersion;
    // BundleManager puts BundleHash into the download path, so a change in its make-up changes the
    // folder that is asked for. Hashes "aaaa", "bbbb" and "cccc" with version "1.2" give
    // "aaaabbbbcccc_1_2"; branches and protoBrokerClient play no part.
    BundleHash = game.Hash + protoCommon.Hash + root.Hash + "_" + EngineVersion;
}

bool GameBuildDataEntry::TryGetBundleCacheVersion(const std::string& bundleName, Hash128& version) const {
    version = {};
    for (const BundleCacheVersion& bundle : BundleCacheVersions) {
        if (bundle.BundleName != bundleName) {
            continue;
        }
        const std::string& hex = bundle.Version;
        // Two digits make one byte: "0aff" sets the first two to 10 and 255 and leaves the other
        // fourteen at 0. An odd last digit and anything past 32 digits are ignored.
        for (size_t i = 0; i < 16 && 2 * i + 1 < hex.size(); ++i) {
            version[i] = uint8_t(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
        }
        return true;
    }
    return false;
}

// Gives the list as recorded, without following it further. An unknown bundle and one without
// dependencies both give an empty list.
std::vector<std::string> GameBuildDataEntry::GetDependencies(const std::string& bundleName) const {
    for (const BundleCacheVersion& bundle : BundleCacheVersions) {
        if (bundle.BundleName == bundleName) {
            return bundle.Dependencies;
        }
    }
    return {};
}

std::vector<std::string> GameBuildDataEntry::GetAllBundleNames() const {
    std::vector<std::string> names;
    names.reserve(BundleCacheVersions.size());
    for (const BundleCacheVersion& bundle : BundleCacheVersions) {
        names.push_back(bundle.BundleName);
    }
    return names;
}

GameBuildDataEntry GameBuildDataEntry::FromValue(const tivra::Value& v) {
    GameBuildDataEntry e;
    e.gameName = v["gameName"].StringOr("");
    e.game = EntryFrom(v["game"]);
    e.protoCommon = EntryFrom(v["protoCommon"]);
    e.root = EntryFrom(v["root"]);
    e.protoBrokerClient = EntryFrom(v["protoBrokerClient"]);
    e.ShortHash = v["ShortHash"].StringOr("");
    e.BundleHash = v["BundleHash"].StringOr("");
    if (v["BundleCacheVersions"].IsArray()) {
        for (const tivra::Value& bv : v["BundleCacheVersions"].AsArray()) {
            BundleCacheVersion b;
            b.BundleName = bv["BundleName"].StringOr("");
            b.Version = bv["Version"].StringOr("");
            if (bv["Dependencies"].IsArray()) {
                for (const tivra::Value& d : bv["Dependencies"].AsArray()) {
                    b.Dependencies.push_back(d.StringOr(""));
                }
            }
            e.BundleCacheVersions.push_back(std::move(b));
        }
    }
    e.EngineVersion = v["EngineVersion"].StringOr("");
    return e;
}

// Only a success is kept. When the file is missing or does not parse, the result is null and the
// next call tries again; after Set(nullptr) the file is read anew too.
std::shared_ptr<GameBundleData> GameBundleData::Get() {
    if (!Cached()) {
        std::string text;
        if (tivra::ReadWholeFile(tivra::Paths::BundleFolder() / FileName, text)) {
            try {
                tivra::Value json = tivra::ParseJson(text);
                auto data = std::make_shared<GameBundleData>();
                data->BuildNumber = json["BuildNumber"].StringOr("");
                if (json["GameEntries"].IsArray()) {
                    for (const tivra::Value& entry : json["GameEntries"].AsArray()) {
                        data->GameEntries.push_back(GameBuildDataEntry::FromValue(entry));
                    }
                }
                // Stored only when all entries have been read, so an exception half way leaves the
                // cache empty.
                Cached() = data;
            } catch (const std::exception& e) {
                tivra::Log::Error(std::string("BUNDLE_DEBUG: [BuildData] unreadable build data: ") + e.what());
            }
        }
    }
    return Cached();
}

void GameBundleData::Set(std::shared_ptr<GameBundleData> data) {
    Cached() = std::move(data);
}

bool GameBundleData::TryGetGameBuildDataEntry(const std::string& gameName, GameBuildDataEntry& entry) {
    // Cleared first, so a false result leaves an empty entry and not the caller's old data.
    entry = GameBuildDataEntry();
    std::shared_ptr<GameBundleData> data = Get();
    if (!data) {
        tivra::Log::Warning("BUNDLE_DEBUG: [BuildData] TryGetGameBuildDataEntry('" + gameName +
                            "') - GameBundleData resource is NULL (not found in Resources)");
        return false;
    }
    for (const GameBuildDataEntry& candidate : data->GameEntries) {
        // The match is exact, case included, and the first entry of a name wins.
        if (candidate.gameName == gameName) {
            entry = candidate;
            return true;
        }
    }
    std::string names;
    for (const GameBuildDataEntry& candidate : data->GameEntries) {
        names += (names.empty() ? "" : ", ") + candidate.gameName;
    }
    tivra::Log::Error("BUNDLE_DEBUG: [BuildData] TryGetGameBuildDataEntry('" + gameName +
                      "') -> NOT FOUND! Available games: [" + names + "]");
    return false;
}

}  // namespace TivProto
