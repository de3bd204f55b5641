#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tournament/protocol/byte_reader.h"
#include "tournament/protocol/byte_writer.h"
#include "tournament/protocol/message_type.h"

namespace TivProtoBroker {

struct MessageHeader {
    EPBMessageType type = EPBMessageType::None;
    float time = 0.0f;
};

struct CutoffResult {
    std::int32_t cutoffRank = 0;
    std::int32_t cutCount = 0;
    friend bool operator==(const CutoffResult&, const CutoffResult&) = default;
};

struct PackedRelativeString {
    std::string basis;
    std::string local;
    std::int32_t divergence = 0;
    friend bool operator==(const PackedRelativeString&, const PackedRelativeString&) = default;
};

// Packet header, serial counters and the tournament arithmetic shared by client and server.
class ProtoBrokerGlobals {
public:
    static constexpr std::int32_t CutoffBias = 4;

    // Type as u16 big-endian, then the sender's time as a little-endian float.
    static void WriteMessageHeader(ByteWriter& writer, EPBMessageType messageType, float time);
    static MessageHeader ReadMessageHeader(ByteReader& reader);

    // Serial order of 16-bit wrapping counters: 1 when lhs is newer, -1 when older, 0 when equal. Half the circle
    // apart counts as older both ways.
    static std::int32_t CompareCounter(std::uint16_t lhs, std::uint16_t rhs);

    // How many of a round's players survive its cut (ranks 1 to cutoffRank) and how many are cut.
    static CutoffResult CalculateCutoffRank(std::int32_t numPlayers, std::int32_t cutoffPercent);
    // Rounds until one player is left, at most 100.
    static std::int32_t CalculateRoundCount(std::int32_t numPlayers, std::int32_t cutoffPercent);

    // Photo addresses travel relative to a shared basis; positions count UTF-16 units. A divergence outside the
    // basis takes none or all of it.
    static std::string UnpackRelativeString(std::string_view basis, std::string_view local, std::int32_t divergence);
    static PackedRelativeString PackRelativeString(std::string_view basis, std::string_view str);

    // Pads with default values or cuts from the end.
    template <class T>
    static void ListResize(std::vector<T>& list, std::int32_t length) {
        if (length < 0) {
            throw std::invalid_argument("ListResize: negative length");
        }
        list.resize(static_cast<std::size_t>(length));
    }

    // (h1 * 33) ^ h2 with 32-bit wrap-around, folded over further values.
    static constexpr std::int32_t CombineHashCodes(std::int32_t h1, std::int32_t h2) {
        return static_cast<std::int32_t>((static_cast<std::uint32_t>(h1) * 33u) ^ static_cast<std::uint32_t>(h2));
    }
    static constexpr std::int32_t CombineHashCodes(std::int32_t h1, std::int32_t h2,
                                                   std::initializer_list<std::int32_t> values) {
        std::int32_t h = CombineHashCodes(h1, h2);
        for (std::int32_t v : values) {
            h = CombineHashCodes(h, v);
        }
        return h;
    }
    static constexpr std::int32_t CombineHashCodes(std::int32_t h1, std::int32_t h2, std::int32_t h3) {
        return CombineHashCodes(CombineHashCodes(h1, h2), h3);
    }
};

}  // namespace TivProtoBroker
