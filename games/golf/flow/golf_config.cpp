/*
 * Ties the game's settings to their record keys and defaults, and decodes the texts among them
 * into modes, skins and holes. The constructor binds the join record, and
 * OverrideStartRecordDefaults later brings in the start record. Mode and skin are decoded on first
 * request and kept as integers, with -1 meaning not decoded yet. The first call of GameMode or
 * Skin therefore fixes the answer, and a later change to the text does not alter it;
 * ChangeGameMode replaces the mode directly.
 */
#include "games/golf/flow/golf_config.h"

#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace Tivra3PrimeGolf {

using TivProto::JoinRecordOverrideAttribute;
using TivProto::StartRecordOverrideAttribute;

// TurboPutt counts as putting and TurboDrive does not, so the turbo modes cannot be treated as one
// group here.
bool IsPuttingMode(EGameMode mode) {
    return mode == EGameMode::PuttingGreen || mode == EGameMode::DailyPutt || mode == EGameMode::TurboPutt;
}

// The table is indexed by the enum's value, so its order must follow EGameMode. A new mode needs a
// name here and a higher upper bound; any value outside 0 to 6 gives "?".
const char* GameModeName(EGameMode mode) {
    static const char* const kNames[] = {"Standard",  "Hybrid",     "SpeedGolf", "PuttingGreen",
                                         "DailyPutt", "TurboDrive", "TurboPutt"};
    const int i = int(mode);
    return i >= 0 && i <= 6 ? kNames[i] : "?";
}

// Splits at each dot and reads the second and third parts as numbers. "A.3.1" gives tee 3 and flag
// 1, "A.3" leaves the flag at -1, and "A.x.1" gives tee -1 and flag 1. Parts after the third are
// ignored, and a hole name cannot itself contain a dot.
CourseSequenceSingle CourseSequenceSingle::Parse(const std::string& text) {
    CourseSequenceSingle single;
    std::vector<std::string> parts;
    size_t start = 0;
    // Adds a part before testing for the end, so even an empty text yields one empty part and
    // parts[0] below exists.
    while (true) {
        const size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) {
            break;
        }
        start = dot + 1;
    }
    single.holeName = parts[0];
    // The whole part must be a number: "2a" and an empty part give the fallback. The bounds are
    // checked while the value is still a long, before it is narrowed to int.
    auto number = [](const std::string& part, int fallback) {
        char* end = nullptr;
        const long value = std::strtol(part.c_str(), &end, 10);
        return end && *end == '\0' && !part.empty() && value >= -2147483647L && value <= 2147483647L ? int(value)
                                                                                                     : fallback;
    };
    if (parts.size() > 1) {
        single.teeIndex = number(parts[1], -1);
    }
    if (parts.size() > 2) {
        single.flagIndex = number(parts[2], -1);
    }
    return single;
}

// Writes both indices even when unset: a bare "A" becomes "A.-1.-1", which Parse reads back to the
// same values.
std::string CourseSequenceSingle::ToString() const {
    return tivra::Format("{0}.{1}.{2}", holeName, teeIndex, flagIndex);
}

DataLockerConfig::DataLockerConfig(const tivra::Value& joinRecord) {
    // Called from the constructor's body, when the members already exist and a virtual call to
    // ListFields reaches this class's override.
    Bind(joinRecord);
}

// Each entry gives a field's name, its member, and an attribute saying which record overrides it,
// under what key and with what default. These defaults are separate from the initial values in the
// class: NumberOfHoles is built as 0 but listed with 1.
void DataLockerConfig::ListFields(TivProto::DataLockerFields& fields) {
    fields.Add("ParDist", ParDist,
               JoinRecordOverrideAttribute("PARDIST", kDefaultParDist, "|3,20,4,39,5,39,6,2|3,100|4,100|5,100|6,100"));
    fields.Add("PossibleHoles", PossibleHoles,
               JoinRecordOverrideAttribute("PH", kDefaultPossibleHoles, "_CATA,_CATB,_CATC|_CATA|_CATB|_CATC"));
    fields.Add("NumberOfHoles", NumberOfHoles, JoinRecordOverrideAttribute("NH", 1));
    // "INVALID" matches no name in StringToGameMode, so a match without this key is decoded as
    // Standard.
    fields.Add("GameModeMode", GameModeMode,
               JoinRecordOverrideAttribute("GM", "INVALID", "STANDARD,HYBRID,SPEED,PUTTING,DAILYPUTT,TURBODRIVE"));
    fields.Add("GameModeModeSR", GameModeModeSR,
               StartRecordOverrideAttribute("GMSR", "INVALID", "STANDARD,HYBRID,SPEED,PUTTING,DAILYPUTT"));
    fields.Add("ZeroScoreOnMiss", ZeroScoreOnMiss, StartRecordOverrideAttribute("ZEROSCOREONMISS", false));
    fields.Add("GameModeName", GameModeName, JoinRecordOverrideAttribute("GMN"));
    fields.Add("GameGen", GameGen, JoinRecordOverrideAttribute("GEN", 2));
    fields.Add("DisableWindFX", DisableWindFX, JoinRecordOverrideAttribute("DISABLEWINDFX", false));
    fields.Add("SimpleWaterMat", SimpleWaterMat, JoinRecordOverrideAttribute("SIMPLEWATERMAT", false));
    fields.Add("HideTrees", HideTrees, JoinRecordOverrideAttribute("HIDETREES", false));
    fields.Add("PuttingGreenCount", PuttingGreenCount, JoinRecordOverrideAttribute("PGC", kDefaultPuttingGreenCount));
    fields.Add("SkinStr", SkinStr, JoinRecordOverrideAttribute("SKIN", "ZW", "ZW,PN"));
    fields.Add("GameTime", GameTime, StartRecordOverrideAttribute("T", kDefaultGameTime));
    fields.Add("TeeOverride", TeeOverride, StartRecordOverrideAttribute("TO", 0, "0,1,2,3,4,5,6,7,8,9,10,11"));
    fields.Add("FlagOverride", FlagOverride, StartRecordOverrideAttribute("FO", 0, "0,1,2,3"));
    fields.Add("RangeTargetSetOverride", RangeTargetSetOverride, StartRecordOverrideAttribute("RTSO", 0, "0,1,2,3"));
    fields.Add("ShotTesterOverride", ShotTesterOverride, StartRecordOverrideAttribute("STO", 0, "0,1,2,3"));
    fields.Add("WindTier", WindTier, StartRecordOverrideAttribute("WT", 0, "0,1,2,3,4"));
    fields.Add("WindCurve", WindCurve, StartRecordOverrideAttribute("WIND"));
    fields.Add("NoWindRings", NoWindRings, StartRecordOverrideAttribute("NOWINDRINGS", false));
    fields.Add("NoBounceLine", NoBounceLine, StartRecordOverrideAttribute("NOBOUNCELINE", false));
    fields.Add("NoRollLine", NoRollLine, StartRecordOverrideAttribute("NOROLLLINE", false));
    fields.Add("TurboPuttProb", TurboPuttProb, StartRecordOverrideAttribute("TURBOPUTTPROB", 0.2));
    // Listed without an attribute, so unlike the others it names no override key or default here.
    fields.Add("CourseSequence", CourseSequence);
    fields.Add("IsSuperTournament", IsSuperTournament, JoinRecordOverrideAttribute("SUPERTOURNAMENT", false));
}

// Drops every leading underscore and then needs an exact, case-sensitive match: "_SPEED" and
// "SPEED" both give SpeedGolf, while "speed", an empty text or an unknown word gives Standard.
EGameMode DataLockerConfig::StringToGameMode(const std::string& text) {
    size_t start = 0;
    while (start < text.size() && text[start] == '_') {
        ++start;
    }
    const std::string word = text.substr(start);
    static const std::pair<const char*, EGameMode> kModes[] = {
        {"STANDARD", EGameMode::Standard},   {"HYBRID", EGameMode::Hybrid},
        {"SPEED", EGameMode::SpeedGolf},     {"PUTTING", EGameMode::PuttingGreen},
        {"DAILYPUTT", EGameMode::DailyPutt}, {"TURBODRIVE", EGameMode::TurboDrive},
        {"TURBOPUTT", EGameMode::TurboPutt},
    };
    for (const auto& [name, mode] : kModes) {
        if (word == name) {
            return mode;
        }
    }
    return EGameMode::Standard;
}

// Accepts at most one leading underscore, unlike the mode's decoding. Any other text, the empty
// one included, means ZW.
ESkin DataLockerConfig::StringToSkin(const std::string& text) {
    return text == "PN" || text == "_PN" ? ESkin::PN : ESkin::ZW;
}

EGameMode DataLockerConfig::GameMode() {
    // Only a negative value triggers decoding, so a mode set by ChangeGameMode before the first
    // call is kept.
    if (gameModeValue.Get() < 0) {
        gameModeValue.Set(int(StringToGameMode(GameModeMode.Get())));
    }
    return EGameMode(gameModeValue.Get());
}

void DataLockerConfig::ChangeGameMode(EGameMode mode) {
    // The namespace is spelled out because the member GameModeName hides the free function of that
    // name inside this class.
    tivra::Log::Info(tivra::Format("ChangeGameMode: {0}", Tivra3PrimeGolf::GameModeName(mode)));
    gameModeValue.Set(int(mode));
}

ESkin DataLockerConfig::Skin() {
    if (skinValue.Get() < 0) {
        skinValue.Set(int(StringToSkin(SkinStr.Get())));
        // Sits inside the first-use branch, so the skin is logged once and not at each call.
        tivra::Log::Info(tivra::Format("Skin set to : {0} -> {1}", SkinStr.Get(), skinValue.Get()));
    }
    return ESkin(skinValue.Get());
}

bool DataLockerConfig::BypassesStartScreen() {
    // May decode and store the mode, which is why this query is not const.
    const EGameMode mode = GameMode();
    return SkipStartScreen.Get() || mode == EGameMode::DailyPutt || mode == EGameMode::TurboDrive ||
           mode == EGameMode::TurboPutt;
}

// An index outside the sequence is not an error: it returns an empty name with tee and flag at -1.
// Callers have to check for that.
CourseSequenceSingle DataLockerConfig::GetCourseSequenceSingle(int index) const {
    CourseSequenceSingle single;
    if (index >= 0 && index < CourseSequence.Length()) {
        single = CourseSequenceSingle::Parse(CourseSequence.Get(index));
    }
    tivra::Log::Info(tivra::Format("GetCourseSequenceSingle({0})=>{1}", index, single.ToString()));
    return single;
}

int DataLockerConfig::HoleCount() const {
    return NumberOfHoles.Get() < 1 ? 1 : NumberOfHoles.Get();
}

double DataLockerConfig::MatchSeconds() const {
    const double seconds = GameTime.Get();
    // The finite test turns away NaN and infinity. The limit itself is allowed: 86400 is kept,
    // while 86401, 0 and -5 all give 300.
    return std::isfinite(seconds) && seconds > 0 && seconds <= kMaxGameTime ? seconds : kDefaultGameTime;
}

void DataLockerConfig::OverrideStartRecordDefaults(const tivra::Value& startRecord) {
    // These resets must stay ahead of the base call; done after it, they would wipe whatever it
    // had taken from the start record.
    TeeOverride.Set(0);
    FlagOverride.Set(0);
    RangeTargetSetOverride.Set(0);
    ShotTesterOverride.Set(0);
    WindTier.Set(0);
    DataLockerBase::OverrideStartRecordDefaults(startRecord);
}

}  // namespace Tivra3PrimeGolf
