#include "tournament/protocol/globals.h"

#include <algorithm>
#include <bit>

#include "tournament/protocol/utf16.h"

namespace TivProtoBroker {

void ProtoBrokerGlobals::WriteMessageHeader(ByteWriter& writer, EPBMessageType messageType, float time) {
    writer.WriteU16BE(static_cast<std::uint16_t>(messageType));
    writer.WriteFloat(time);
}

MessageHeader ProtoBrokerGlobals::ReadMessageHeader(ByteReader& reader) {
    MessageHeader header;
    if (reader.Remaining() < 6) {
        // A short packet names no message; the reads below count the failure.
        (void)reader.ReadString(6);
        return header;
    }
    header.type = static_cast<EPBMessageType>(reader.ReadU16BE());
    header.time = reader.ReadFloat();
    return header;
}

std::int32_t ProtoBrokerGlobals::CompareCounter(std::uint16_t lhs, std::uint16_t rhs) {
    const std::int32_t d = static_cast<std::int32_t>(lhs) - static_cast<std::int32_t>(rhs);
    if (d & 0x8000) {
        return -1;
    }
    return (d & 0x7FFF) != 0 ? 1 : 0;
}

CutoffResult ProtoBrokerGlobals::CalculateCutoffRank(std::int32_t numPlayers, std::int32_t cutoffPercent) {
    const std::int32_t n = numPlayers;
    if (cutoffPercent != 50) {
        // In 32 bits as every peer computes it: a percentage from a record that takes the product past the int
        // range wraps (and so cuts one player) rather than leaving the result undefined.
        const auto product =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(n) * static_cast<std::uint32_t>(cutoffPercent));
        const std::int32_t cutCount = product < 100 ? 1 : std::min(product / 100, n - 1);
        return {n - cutCount, cutCount};
    }
    if (n == 1) {
        return {1, 0};
    }
    if (n == 2) {
        return {1, 1};
    }
    if (n == 3) {
        return {1, 2};
    }
    // Survivors stay at a power of two: the lower one unless n / 2 lies far above it.
    const std::int32_t h = n / 2;
    const std::int32_t lower = h > 0 ? static_cast<std::int32_t>(std::bit_floor(static_cast<std::uint32_t>(h))) : 0;
    std::int64_t upper = h > 1 ? static_cast<std::int64_t>(std::bit_ceil(static_cast<std::uint64_t>(h))) : 1;
    if (n >= h && n < upper) {
        upper = n;  // the upward search stops at n
    }
    const float m = static_cast<float>(n) * 0.5f;
    const bool takeUpper =
        (m - static_cast<float>(lower)) * static_cast<float>(CutoffBias) > static_cast<float>(upper) - m;
    const std::int32_t cutoffRank = takeUpper ? static_cast<std::int32_t>(upper) : lower;
    return {cutoffRank, n - cutoffRank};
}

std::int32_t ProtoBrokerGlobals::CalculateRoundCount(std::int32_t numPlayers, std::int32_t cutoffPercent) {
    if (numPlayers < 2) {
        return 0;
    }
    std::int32_t n = numPlayers;
    std::int32_t rounds = 0;
    do {
        n = CalculateCutoffRank(n, cutoffPercent).cutoffRank;
        ++rounds;
    } while (n > 1 && rounds < 100);
    return rounds;
}

std::string ProtoBrokerGlobals::UnpackRelativeString(std::string_view basis, std::string_view local,
                                                     std::int32_t divergence) {
    const std::u16string units = Utf8ToUtf16(basis);
    const std::size_t keep = std::clamp<std::int64_t>(divergence, 0, static_cast<std::int64_t>(units.size()));
    std::string result = Utf16ToUtf8(std::u16string_view(units).substr(0, keep));
    result.append(local);
    return result;
}

PackedRelativeString ProtoBrokerGlobals::PackRelativeString(std::string_view basis, std::string_view str) {
    const std::u16string strUnits = Utf8ToUtf16(str);
    if (basis.empty()) {
        return {std::string(str), "", static_cast<std::int32_t>(strUnits.size())};
    }
    if (str.empty()) {
        return {std::string(basis), "", 0};
    }
    const std::u16string basisUnits = Utf8ToUtf16(basis);
    const std::size_t common = std::min(basisUnits.size(), strUnits.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (basisUnits[i] != strUnits[i]) {
            return {std::string(basis), Utf16ToUtf8(std::u16string_view(strUnits).substr(i)),
                    static_cast<std::int32_t>(i)};
        }
    }
    // One is a prefix of the other: the whole string travels as the local part.
    return {std::string(basis), std::string(str), 0};
}

}  // namespace TivProtoBroker
