#pragma once

#include <cstdint>
#include <string>

#include "tournament/protocol/field.h"
#include "tournament/protocol/rep_data.h"

namespace TivProtoBroker {

// One replicated in-game action of a player: numbers that the inner game fills and reads back to replay it.
class PlayerActionData : public RepData<PlayerActionData> {
public:
    static const RecordSchema kSchema;
    static constexpr std::int32_t VARKEY_Time = 4000;
    static constexpr std::int32_t VARKEY_ActionId = 4001;
    static constexpr std::int32_t VARKEY_Action = 4002;
    // Declared for fields that never came; a patch carrying them carries unknown keys.
    static constexpr std::int32_t VARKEY_Position = 4003;
    static constexpr std::int32_t VARKEY_Coord = 4004;
    static constexpr std::int32_t VARKEY_Coord2 = 4005;

    // Its context follows from the player's and its key in the player's Actions.
    PlayerActionData(std::int32_t id, std::int32_t playerContext);

    float Time = 0.0f;
    std::int32_t ActionId = 0;
    std::int32_t Action = 0;
    std::int32_t Int1 = 0, Int2 = 0, Int3 = 0, Int4 = 0;
    float Float1 = 0.0f, Float2 = 0.0f, Float3 = 0.0f, Float4 = 0.0f;
    Vec3 Vector1, Vector2, Vector3, Vector4;
    Vec3Int Coord1, Coord2, Coord3, Coord4;

    void SetDirty_Time() { SetDirty(VARKEY_Time); }
    void SetDirty_ActionId() { SetDirty(VARKEY_ActionId); }
    void SetDirty_Action() { SetDirty(VARKEY_Action); }
    void SetDirty_Int1();
    void SetDirty_Int2();
    void SetDirty_Int3();
    void SetDirty_Int4();
    void SetDirty_Float1();
    void SetDirty_Float2();
    void SetDirty_Float3();
    void SetDirty_Float4();
    void SetDirty_Vector1();
    void SetDirty_Vector2();
    void SetDirty_Vector3();
    void SetDirty_Vector4();
    void SetDirty_Coord1();
    void SetDirty_Coord2() { SetDirty(VARKEY_Coord2); }
    void SetDirty_Coord3();
    void SetDirty_Coord4();

    std::string ToString() const;
};

}  // namespace TivProtoBroker
