/*
 * Works out which asset bundles a match needs and writes them into the join record as one
 * comma-separated text. AppendJoinRecord lets the base class go first, keeps the names already
 * listed, then adds the shared bundle, those of the skin and, unless the match skips the start
 * screen, those of the start screen's hole. CarriesBundle answers the reverse question, whether a
 * name is one this game can supply. Both build the course library anew when they need it, so no
 * state is shared between them.
 */
#include "games/golf/flow/golf_game_data.h"

#include <algorithm>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/golf/course/course_library.h"
#include "games/golf/course/hole_loader.h"
#include "games/golf/flow/golf_config.h"

namespace Tivra3PrimeGolf {

namespace {

// Empty pieces vanish, so "a,,b," gives "a" and "b". Spaces are kept: "a, b" gives "a" and " b".
std::vector<std::string> SplitDroppingEmpty(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        // With no comma left the search result is cut down to the text's length. The last piece is
        // then taken, and the next start lies past the end, which stops the loop.
        const size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) {
            parts.push_back(text.substr(start, comma - start));
        }
        start = comma + 1;
    }
    return parts;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        text += (i ? "," : "") + parts[i];
    }
    return text;
}

// A record value as text, as the settings record reads one.
std::string TextOf(const tivra::Value& value) {
    return value.IsString() ? value.AsString() : value.ToText();
}

// Whether the value reads as the integer 1, as a record's switches do.
bool IsOne(const tivra::Value& value) {
    if (value.IsInt()) {
        return value.AsInt() == 1;
    }
    if (value.IsDouble()) {
        return value.AsDouble() == 1.0;
    }
    if (value.IsBool()) {
        return value.AsBool();
    }
    int32_t number = 0;
    // Text is trimmed first, so " 1 " counts as on, while "2" or text that is no number counts as
    // off.
    return value.IsString() && tivra::ParseInt32(tivra::Trim(value.AsString()), number) && number == 1;
}

// Reads the raw record with the same three modes as DataLockerConfig::BypassesStartScreen, so a
// change to one list belongs in the other. Without "GM" the answer is false before "SKIPSTART" is
// even looked at.
bool SkipsStartScreenHole(const tivra::Value& joinRecord) {
    const tivra::Value* gm = joinRecord.Find("GM");
    if (!gm) {
        return false;
    }
    const EGameMode mode = DataLockerConfig::StringToGameMode(TextOf(*gm));
    if (mode == EGameMode::DailyPutt || mode == EGameMode::TurboDrive || mode == EGameMode::TurboPutt) {
        return true;
    }
    const tivra::Value* skip = joinRecord.Find("SKIPSTART");
    return skip && IsOne(*skip);
}

void AddOnce(std::vector<std::string>& list, const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) {
        list.push_back(name);
    }
}

}  // namespace

GolfGameData::GolfGameData() {
    gameName = "golftivra3prime";
}

std::string GolfGameData::GetBiomeBundle(EBiome biome) {
    return HoleLoader::EnvironmentBundleName(biome);
}

void GolfGameData::AppendJoinRecord(tivra::Value& joinRecord) {
    // Runs first so that any "BUNDLES" the base class writes is picked up below and extended
    // rather than overwritten.
    GameData::AppendJoinRecord(joinRecord);
    if (!joinRecord.IsObject()) {
        return;
    }
    std::vector<std::string> bundles;
    if (const tivra::Value* listed = joinRecord.Find("BUNDLES")) {
        // A list that is not text cannot be extended, so the record stays as the base class left
        // it.
        if (!listed->IsString()) {
            return;
        }
        bundles = SplitDroppingEmpty(listed->AsString());
    }
    bundles.push_back(GetSharedBundle());
    const tivra::Value* skin = joinRecord.Find("SKIN");
    const std::string skinText = skin ? TextOf(*skin) : std::string();
    // A missing or unknown skin is logged and brings in both skins' bundles, so whichever is used
    // later is covered at the cost of a larger list.
    if (!skin) {
        tivra::Log::Error("GolfGameData.No Skin in JoinRecord");
        bundles.push_back(GetZWBundle());
        bundles.push_back(GetPNBundle());
    } else if (skinText == "_ZW" || skinText == "ZW") {
        bundles.push_back(GetZWBundle());
    } else if (skinText == "_PN" || skinText == "PN") {
        bundles.push_back(GetPNBundle());
    } else {
        tivra::Log::Error("GolfGameData.Unknown Skin: " + skinText);
        bundles.push_back(GetZWBundle());
        bundles.push_back(GetPNBundle());
    }
    if (!SkipsStartScreenHole(joinRecord)) {
        const CourseTuningLibrary library = MakeCourseTuningLibrary();
        // If the library does not know the start screen's hole, nothing is added and the list is
        // still written.
        if (const HoleTuningFull* hole = library.GetTuningByName(library.startScreenHoleName)) {
            // A hole needs its biome's bundle as well as its own. Either may already be listed,
            // hence AddOnce.
            AddOnce(bundles, GetBiomeBundle(hole->biome));
            AddOnce(bundles, GetHoleBundle(*hole));
        }
    }
    const std::string text = Joined(bundles);
    joinRecord["BUNDLES"] = text;
    tivra::Log::Info(tivra::Format("BUNDLES={0}", text));
}

// Compares exact names, trying the fixed and biome bundles before building the library. Every hole
// in the library counts, not just the start screen's.
bool GolfGameData::CarriesBundle(const std::string& bundleName) const {
    if (bundleName == GetSharedBundle() || bundleName == GetZWBundle() || bundleName == GetPNBundle()) {
        return true;
    }
    // Relies on the biomes being numbered from 0 without gaps, with _NUM following the last one.
    for (int b = 0; b < int(EBiome::_NUM); ++b) {
        if (bundleName == GetBiomeBundle(EBiome(b))) {
            return true;
        }
    }
    const CourseTuningLibrary library = MakeCourseTuningLibrary();
    return std::any_of(library.allHoles.begin(), library.allHoles.end(),
                       [&](const HoleTuningFull& hole) { return GetHoleBundle(hole) == bundleName; });
}

}  // namespace Tivra3PrimeGolf
