#include "games/klondike/rules/config.h"

#include <cmath>
#include <cstring>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace Tivra3PrimeKlondike {

using Kind = DataLockerConfig::Kind;
using Record = DataLockerConfig::Record;

const std::vector<DataLockerConfig::Field>& DataLockerConfig::Fields() {
    static const std::vector<Field> fields = {
        {"SkipStartScreen", "SKIPSTART", Record::Join, Kind::Bool, "0"},
        {"SkipEndScreen", "SKIPEND", Record::Join, Kind::Bool, "0"},
        {"SkipRules", "SKIPRULES", Record::Join, Kind::Bool, "0"},
        {"DisplayRules", "RULES", Record::Join, Kind::Int, "0"},
        {"AnyCardHTP", "ACHTP", Record::Join, Kind::Bool, "0"},
        {"ScoreForOpen", "SO", Record::Start, Kind::Int, "10"},
        {"ScorePerSecondRemaining", "SPSR", Record::Start, Kind::Int, "1"},
        {"MaxTimeSeconds", "T", Record::Start, Kind::Double, "300"},
        {"PauseTime", "PT", Record::Start, Kind::Double, "300"},
        {"PauseLimit", "PL", Record::Start, Kind::Int, "99999"},
        {"FoundationAlreadyFull", "FA", Record::Start, Kind::Int, "0"},
        {"CardsPerFlip", "D", Record::Start, Kind::Int, "3"},
        {"StackCount", "SC", Record::Start, Kind::Int, "7"},
        {"ScorePerNewDeck", "SN", Record::Start, Kind::Int, "-20"},
        {"FreeReDeals", "FD", Record::Start, Kind::Int, "2"},
        {"ShowTableau", "ST", Record::Start, Kind::Bool, "0"},
        {"CardsPerSuit", "PPS", Record::Start, Kind::Int, "13"},
        {"SuitCount", "SUC", Record::Start, Kind::Int, "4"},
        {"TableauMode", "TM", Record::Start, Kind::Int, "0"},
        {"ColorIndex", "CI", Record::Join, Kind::Int, "0"},
        {"SkinName", "SK", Record::Join, Kind::String, ""},
    };
    return fields;
}

namespace {

// Reads a record value as a whole number: integers, whole doubles and decimal texts convert.
bool ToInt(const tivra::Value& v, int64_t& out) {
    if (v.IsInt()) {
        out = v.AsInt();
        return true;
    }
    if (v.IsBool()) {
        out = v.AsBool() ? 1 : 0;
        return true;
    }
    if (v.IsDouble()) {
        const double d = v.AsDouble();
        if (!std::isfinite(d) || d != std::trunc(d)) {
            return false;
        }
        out = int64_t(d);
        return true;
    }
    if (v.IsString()) {
        return tivra::ParseInt(tivra::Trim(v.AsString()), out);
    }
    return false;
}

bool ToDouble(const tivra::Value& v, double& out) {
    if (v.IsNumber()) {
        out = v.AsDouble();
        return std::isfinite(out);
    }
    if (v.IsString()) {
        return tivra::ParseDouble(tivra::Trim(v.AsString()), out) && std::isfinite(out);
    }
    return false;
}

}  // namespace

DataLockerConfig::DataLockerConfig(const tivra::Value& joinRecord) {
    for (const Field& field : Fields()) {
        SetFromText(field, tivra::Value(field.defaultText));
    }
    Apply(joinRecord, Record::Join);
}

void DataLockerConfig::OverrideStartRecordDefaults(const tivra::Value& startRecord) {
    for (int i = 0; i < 13; ++i) {
        ScoreForRank[i] = kFixedRankPoints[i];
    }
    PreGameTimeSeconds = 0;
    Apply(startRecord, Record::Start);
}

void DataLockerConfig::Apply(const tivra::Value& record, Record which) {
    if (!record.IsObject()) {
        return;
    }
    for (const Field& field : Fields()) {
        if (field.record != which) {
            continue;
        }
        if (const tivra::Value* v = record.Find(field.key)) {
            SetFromText(field, *v);
        }
    }
}

void DataLockerConfig::SetFromText(const Field& field, const tivra::Value& value) {
    const std::string_view name = field.name;
    auto intField = [&]() -> int* {
        if (name == "DisplayRules")
            return &DisplayRules;
        if (name == "ScoreForOpen")
            return &ScoreForOpen;
        if (name == "ScorePerSecondRemaining")
            return &ScorePerSecondRemaining;
        if (name == "PauseLimit")
            return &PauseLimit;
        if (name == "FoundationAlreadyFull")
            return &FoundationAlreadyFull;
        if (name == "CardsPerFlip")
            return &CardsPerFlip;
        if (name == "StackCount")
            return &StackCount;
        if (name == "ScorePerNewDeck")
            return &ScorePerNewDeck;
        if (name == "FreeReDeals")
            return &FreeReDeals;
        if (name == "CardsPerSuit")
            return &CardsPerSuit;
        if (name == "SuitCount")
            return &SuitCount;
        if (name == "TableauMode")
            return &TableauMode;
        if (name == "ColorIndex")
            return &ColorIndex;
        return nullptr;
    };
    auto boolField = [&]() -> bool* {
        if (name == "SkipStartScreen")
            return &SkipStartScreen;
        if (name == "SkipEndScreen")
            return &SkipEndScreen;
        if (name == "SkipRules")
            return &SkipRules;
        if (name == "AnyCardHTP")
            return &AnyCardHTP;
        if (name == "ShowTableau")
            return &ShowTableau;
        return nullptr;
    };
    switch (field.kind) {
        case Kind::Int: {
            int64_t n = 0;
            if (ToInt(value, n) && n >= INT32_MIN && n <= INT32_MAX) {
                *intField() = int(n);
            }
            break;
        }
        case Kind::Bool: {
            int64_t n = 0;
            if (ToInt(value, n)) {
                *boolField() = n == 1;
            }
            break;
        }
        case Kind::Double: {
            double d = 0;
            if (ToDouble(value, d)) {
                (name == "MaxTimeSeconds" ? MaxTimeSeconds : PauseTime) = d;
            }
            break;
        }
        case Kind::String:
            SkinName = value.ToText();
            break;
    }
}

int DataLockerConfig::GetScoreForFoundationCard(int rank) const {
    if (rank < 0 || rank > 12) {
        tivra::Log::Error(tivra::Format("unexpected card value {0}", rank));
        return 0;
    }
    return ScoreForRank[rank];
}

std::string DataLockerConfig::DealError() const {
    if (StackCount < 1 || StackCount > 7) {
        return tivra::Format("SC {0} is outside 1 to 7", StackCount);
    }
    if (CardsPerSuit < 1 || CardsPerSuit > 13) {
        return tivra::Format("PPS {0} is outside 1 to 13", CardsPerSuit);
    }
    if (SuitCount < 1 || SuitCount > 4) {
        return tivra::Format("SUC {0} is outside 1 to 4", SuitCount);
    }
    if (FoundationAlreadyFull < 0 || FoundationAlreadyFull > CardsPerSuit) {
        return tivra::Format("FA {0} is outside 0 to {1}", FoundationAlreadyFull, CardsPerSuit);
    }
    if (CardsPerFlip < 1) {
        return tivra::Format("D {0} is below 1", CardsPerFlip);
    }
    const int dealt = CardsPerSuit * SuitCount - 4 * FoundationAlreadyFull;
    if (dealt < 28) {
        return tivra::Format("{0} cards cannot fill the tableau", dealt);
    }
    return "";
}

}  // namespace Tivra3PrimeKlondike
