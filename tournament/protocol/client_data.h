#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tournament/protocol/event.h"
#include "tournament/protocol/message_type.h"

namespace TivProtoBroker {

// A connected client. The tournament client keeps one for itself, for its player id.
class ClientData {
public:
    enum class EMode : std::int32_t {
        Normal = 0,
        Live = 1,
        Timeshifted = 2,
        Historical = 3,
        HistoricalAsLive = 4,
        HistoricalAsTimeshifted = 5,
        Fake = 6,
    };

    // A received raw message as a transport queues it.
    struct PlayerMessage {
        std::int32_t Cmd = 0;  // the transport's event kind
        EPBMessageType Type = EPBMessageType::None;
        float Time = 0.0f;
        std::vector<std::uint8_t> Payload;

        void Dispose() {
            Payload.clear();
            Payload.shrink_to_fit();
        }
        std::string ToString() const;
    };

    ClientData(std::int32_t id, EMode mode) : Id(id), Mode(mode) {}

    std::int32_t Id;
    EMode Mode;
    std::uint16_t Index = 0;
    std::int32_t SendError = 0;
    float LastTouchTime = 0.0f;
    float ServerToClientTime = 0.0f;
    Event Changed;

    void EmitChanged() { Changed.Emit(); }
    bool IsHistorical() const { return Mode > EMode::Timeshifted; }
    bool IsFake() const { return Mode == EMode::Fake; }
    std::string ToString() const { return "ClientData[Id:" + std::to_string(Id) + "]"; }
};

}  // namespace TivProtoBroker
