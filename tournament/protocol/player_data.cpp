/*
 * Maps each replicated member of a player to a row with its name, key, wire kind and, for some, a
 * change event, and derives display values from the received fields. The rows are published
 * through the schema, and generic code reaches the members through the accessors in them. The
 * remaining functions only read the record: the wash color depends on Name alone, while the photo
 * address combines two members that must come from the same update, so their rows share a group.
 */
#include "tournament/protocol/player_data.h"

#include <array>

#include "tournament/protocol/globals.h"
#include "tournament/protocol/rep_fields.h"
#include "tournament/protocol/string_hash.h"

namespace TivProtoBroker {
namespace {

using P = PlayerData;
using namespace RepFields;

// Both Actions rows point at this one table. The key set's key comes first here, while the
// ProtoRepDictionary constructor takes the entries' key first; both are plain integers, so a swap
// would still compile.
constexpr DictOps kActions = DictOpsFor<&P::Actions, P::VARKEY_Actions_KEYS, P::VARKEY_Actions>::Make("action");

// In the order a writer tries them; the groups come last, each in key order.
constexpr std::array kFields = {
    RepString<&P::Name>("Name", P::VARKEY_Name).OnRep<&P::NameChanged>(),
    RepVarInt<&P::Type>("Type", P::VARKEY_Type).OnRep<&P::TypeChanged>(),
    RepVarInt<&P::ExpectedPayoutCents>("ExpectedPayoutCents", P::VARKEY_ExpectedPayoutCents)
        .OnRep<&P::ExpectedPayoutCentsChanged>(),
    RepVarInt<&P::EarnedPayoutCents>("EarnedPayoutCents", P::VARKEY_EarnedPayoutCents)
        .OnRep<&P::EarnedPayoutCentsChanged>(),
    RepVarInt<&P::InTheMoneyState>("InTheMoneyState", P::VARKEY_InTheMoneyState),
    RepVarIntList<&P::EmojiBuffer, VarInt::EType::U32>("EmojiBuffer", P::VARKEY_EmojiBuffer).DontRepInGame(),
    RepVarInt<&P::EmojiPos>("EmojiPos", P::VARKEY_EmojiPos).OnRep<&P::EmojiPosChanged>(),
    RepVarInt<&P::HardCutCounter>("HardCutCounter", P::VARKEY_HardCutCounter).OnRep<&P::HardCutCounterChanged>(),
    KeySet("Actions_KEYS", P::VARKEY_Actions_KEYS, &kActions),
    RepVarDictionary("Actions", P::VARKEY_Actions, &kActions),
    RepVarInt<&P::ProfilePhotoDivergence>("ProfilePhotoDivergence", P::VARKEY_ProfilePhotoDivergence)
        .RepGroup("ProfilePhoto"),
    RepString<&P::ProfilePhotoUrl>("ProfilePhotoUrl", P::VARKEY_ProfilePhotoUrl)
        .RepGroup("ProfilePhoto")
        .OnRep<&P::ProfilePhotoUrlChanged>(),
    RepVarInt<&P::RankScore>("RankScore", P::VARKEY_RankScore).RepGroup("RankScore"),
    RepBool<&P::IsRankScoreFinal>("IsRankScoreFinal", P::VARKEY_IsRankScoreFinal).RepGroup("RankScore"),
    RepVarInt<&P::PlacementRank>("PlacementRank", P::VARKEY_PlacementRank).RepGroup("PlacementRank"),
};

// Hue, saturation and value to red, green and blue, without clamping.
WashColorValue FromHsv(float h, float s, float v) {
    const float scaled = h * 6.0f;
    // A hue of 1.0 scales to 6.0, and the remainder brings it back to sector 0, the same color as
    // hue 0.
    const int sector = static_cast<int>(scaled) % 6;
    // The position inside the sector: hue 0.25 scales to 1.5, which is sector 1 with f = 0.5.
    const float f = scaled - static_cast<float>(static_cast<int>(scaled));
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

}  // namespace

// The schema holds a span over kFields, not a copy, so the table must live as long as the program.
const RecordSchema PlayerData::kSchema = {"PlayerData", kFields};

// Key 1014 is the root's Players entries variable.
PlayerData::PlayerData(std::int32_t id, std::int32_t rootContext)
    : RepData(id, ProtoBrokerGlobals::CombineHashCodes(rootContext, 1014, id)) {}

WashColorValue PlayerData::WashColor() const {
    constexpr float kTwoToMinus32 = 2.3283064365386963e-10f;
    const std::int32_t h = StringHash32(Name);
    // Shifts the signed hash into 0 to 1: the lowest value gives 0 and a hash of 0 gives 0.5.
    // Float rounding turns the largest hashes into exactly 1.0, which FromHsv wraps.
    const float hue = (static_cast<float>(h) + 2147483648.0f) * kTwoToMinus32;
    const std::int32_t mixed = ProtoBrokerGlobals::CombineHashCodes(h, 1);
    // Squeezes the second value into 0.1 to 0.35, which keeps the wash pale; a mixed value of 0
    // gives 0.5 * 0.25 + 0.1 = 0.225.
    const float saturation = (static_cast<float>(mixed) + 2147483648.0f) * kTwoToMinus32 * 0.25f + 0.1f;
    WashColorValue color = FromHsv(hue, saturation, 0.8f);
    // FromHsv returns an opaque color, so the alpha is replaced afterwards.
    color.a = 0.8f;
    return color;
}

std::string PlayerData::ProfilePhotoAddress(const std::string& basis) const {
    // With basis "abcdef", divergence 3 and url "xyz" the address is "abcxyz".
    return ProtoBrokerGlobals::UnpackRelativeString(basis, ProfilePhotoUrl, ProfilePhotoDivergence);
}

std::string PlayerData::ToString() const {
    return "PlayerData[Id:" + std::to_string(Id) + " Name:" + Name + "]";
}

std::string EnumName(PlayerData::EType value) {
    switch (value) {
        case PlayerData::EType::Normal:
            return "Normal";
        case PlayerData::EType::Bot:
            return "Bot";
        case PlayerData::EType::Disconnected:
            return "Disconnected";
    }
    // The value can come off the wire as any 32-bit number, so one without an enumerator is
    // printed as digits, such as "7".
    return std::to_string(static_cast<int>(value));
}

std::string EnumName(PlayerData::EInTheMoneyStatus value) {
    switch (value) {
        case PlayerData::EInTheMoneyStatus::Indeterminate:
            return "Indeterminate";
        case PlayerData::EInTheMoneyStatus::InTheMoney:
            return "InTheMoney";
        case PlayerData::EInTheMoneyStatus::NoMunNoFun:
            return "NoMunNoFun";
    }
    return std::to_string(static_cast<int>(value));
}

}  // namespace TivProtoBroker
