/*
 * Binds the fields of a player action to the numeric keys under which patches carry them. kFields
 * pairs each member with a name, a key and a value format, and kSchema hands that table to the
 * patch code, which finds the fields through it. The constructor derives the context that the
 * record's versions are kept under. Assigning a field does not mark it as changed, so the matching
 * SetDirty_ method has to be called as well.
 */
#include "tournament/protocol/player_action_data.h"

#include <array>

#include "tournament/protocol/globals.h"
#include "tournament/protocol/rep_fields.h"

namespace TivProtoBroker {
namespace {

using A = PlayerActionData;
using namespace RepFields;

// Hashed keys of VARKEY_PlayerActionData_<field>.
constexpr std::int32_t kInt1 = 419354765, kInt2 = 822639292, kInt3 = 1404038999, kInt4 = 1807323526;
constexpr std::int32_t kFloat1 = 942329276, kFloat2 = 539044749, kFloat3 = 2105128690, kFloat4 = 1345613803;
constexpr std::int32_t kVector1 = 192403799, kVector2 = 192403796, kVector3 = 192403797, kVector4 = 192403802;
// Coord2 has no constant here because its key is VARKEY_Coord2, 4005.
constexpr std::int32_t kCoord1 = 1144973815, kCoord3 = 160289581, kCoord4 = 1548258342;

// The reader finds a field by key, so the order is not part of the format, but SendRecord tries
// fields in this order and earlier ones get the space first. An entry and its SetDirty_ method
// must use the same key.
constexpr std::array kFields = {
    RepFloat<&A::Time>("Time", A::VARKEY_Time),
    RepVarInt<&A::ActionId>("ActionId", A::VARKEY_ActionId),
    RepVarInt<&A::Action>("Action", A::VARKEY_Action),
    RepVarInt<&A::Int1>("Int1", kInt1),
    RepVarInt<&A::Int2>("Int2", kInt2),
    RepVarInt<&A::Int3>("Int3", kInt3),
    RepVarInt<&A::Int4>("Int4", kInt4),
    RepFloat<&A::Float1>("Float1", kFloat1),
    RepFloat<&A::Float2>("Float2", kFloat2),
    RepFloat<&A::Float3>("Float3", kFloat3),
    RepFloat<&A::Float4>("Float4", kFloat4),
    RepVector3<&A::Vector1>("Vector1", kVector1),
    RepVector3<&A::Vector2>("Vector2", kVector2),
    RepVector3<&A::Vector3>("Vector3", kVector3),
    RepVector3<&A::Vector4>("Vector4", kVector4),
    RepVector3Int<&A::Coord1>("Coord1", kCoord1),
    RepVector3Int<&A::Coord2>("Coord2", A::VARKEY_Coord2),
    RepVector3Int<&A::Coord3>("Coord3", kCoord3),
    RepVector3Int<&A::Coord4>("Coord4", kCoord4),
};

}  // namespace

const RecordSchema PlayerActionData::kSchema = {"PlayerActionData", kFields};

// Key 2013 is the player's Actions entries variable.
PlayerActionData::PlayerActionData(std::int32_t id, std::int32_t playerContext)
    : RepData(id, ProtoBrokerGlobals::CombineHashCodes(playerContext, 2013, id)) {}

// Defined here and not in the header because the hashed keys are local to this file.
void PlayerActionData::SetDirty_Int1() {
    SetDirty(kInt1);
}
void PlayerActionData::SetDirty_Int2() {
    SetDirty(kInt2);
}
void PlayerActionData::SetDirty_Int3() {
    SetDirty(kInt3);
}
void PlayerActionData::SetDirty_Int4() {
    SetDirty(kInt4);
}
void PlayerActionData::SetDirty_Float1() {
    SetDirty(kFloat1);
}
void PlayerActionData::SetDirty_Float2() {
    SetDirty(kFloat2);
}
void PlayerActionData::SetDirty_Float3() {
    SetDirty(kFloat3);
}
void PlayerActionData::SetDirty_Float4() {
    SetDirty(kFloat4);
}
void PlayerActionData::SetDirty_Vector1() {
    SetDirty(kVector1);
}
void PlayerActionData::SetDirty_Vector2() {
    SetDirty(kVector2);
}
void PlayerActionData::SetDirty_Vector3() {
    SetDirty(kVector3);
}
void PlayerActionData::SetDirty_Vector4() {
    SetDirty(kVector4);
}
void PlayerActionData::SetDirty_Coord1() {
    SetDirty(kCoord1);
}
void PlayerActionData::SetDirty_Coord3() {
    SetDirty(kCoord3);
}
void PlayerActionData::SetDirty_Coord4() {
    SetDirty(kCoord4);
}

// Leaves out Time and the numbered fields, so two actions that print alike can still differ.
std::string PlayerActionData::ToString() const {
    return "PlayerActionData[Id:" + std::to_string(Id) + " ActionId:" + std::to_string(ActionId) +
           " Action:" + std::to_string(Action) + "]";
}

}  // namespace TivProtoBroker
