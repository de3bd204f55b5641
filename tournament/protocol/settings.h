/*
 * Gathers compile-time constants as static members, used as ProtoBrokerSettings::Name without an
 * object. Being static constexpr they are implicitly inline, so they need no definition in a
 * source file.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace TivProtoBroker {

// Constants shared by client and server. Times without a unit in the name are seconds.
struct ProtoBrokerSettings {
    static constexpr std::int32_t NetworkVersionMajor = 1;
    static constexpr std::int32_t NetworkVersionMinor = 8;
    static constexpr std::string_view ServerLocal = "127.0.0.1";
    static constexpr std::uint16_t ServerPortDev = 63979;
    static constexpr std::uint16_t ServerPortGameLift = 7777;
    static constexpr float PreGameTime = 8.0f;
    static constexpr float PreGameTimeFirst = 6.0f;
    // Thirty attempts that each use up their 2000 ms take 60000 ms; ClientBackupConnectTimeoutMs,
    // at 61000, is one second longer than that.
    static constexpr std::int32_t ClientConnectTimeoutMs = 2000;
    static constexpr std::int32_t ClientConnectAttempts = 30;
    static constexpr std::int32_t ClientBackupConnectTimeoutMs = 61000;
    static constexpr std::int32_t ServerDisconnectTimeMs = 20000;
    static constexpr std::int32_t ClientDisconnectTimeMs = 20000;
    static constexpr std::int32_t FragmentedPayloadCapacity = 4096;
    // The hard pad is 5 seconds longer than the soft one; keep it the larger if either changes, so
    // that the soft finish comes first.
    static constexpr float RoundSoftFinishPadTime = 25.0f;
    static constexpr float RoundHardFinishPadTime = 30.0f;
    static constexpr std::int32_t PlayerCount_Min = 1;
    static constexpr std::int32_t PlayerCount_Max = 4096;
    static constexpr std::uint8_t HasAbsoluteBotsByte = 93;
    static constexpr std::uint8_t HasRelativeBotsByte = 54;
    static constexpr std::uint8_t ValidMsgTerminator = 115;
};

}  // namespace TivProtoBroker
