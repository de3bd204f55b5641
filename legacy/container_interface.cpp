/*
 * Stores small per-game settings in the SDK's local storage and reads them back. Each call fetches
 * the current SDK instance, builds its key and does one access, so nothing is cached between
 * calls. Apart from the games-played increment, the accessors catch failures, log them and return
 * a fallback, which often differs from the default used for a key with no value.
 */
#include "legacy/container_interface.h"

#include <stdexcept>
#include <string>

#if __has_include(<execinfo.h>)
#include <execinfo.h>

#include <cstdlib>
#define TIVRA_HAS_BACKTRACE 1
#endif

#include "framework/util/type_name.h"
#include "legacy/utilities.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLegacy {

namespace {

constexpr auto kNone = Tivra3PrimeAPI::StorageScope::None;
constexpr const char* kFailed = "Unable to use local storage";

// A missing SDK is raised as an exception, so it ends in the same catch blocks as a failing
// storage. The returned reference does not keep the SDK alive; use it at once and do not store it.
Tivra3PrimeAPI::Tivra3PrimeLocalStorage& Storage() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (!sdk) {
        throw std::runtime_error("no SDK instance");
    }
    return sdk->GetLocalStorage();
}

std::string GameName() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (!sdk) {
        throw std::runtime_error("no SDK instance");
    }
    return sdk->GetGameName();
}

// A failure in full, as the store's error line gives it: its kind and message, then the calls that led to where
// it was caught (none on a platform that cannot list them).
std::string FullText(const std::exception& error) {
    return TivProto::FullTypeNameOf(error) + ": " + error.what();
}

// Lists at most 32 frames, this function's own included. It is called from a catch block, when the
// stack is already unwound, so the frames are those of the catching side and not of the throw.
std::string StackTrace() {
    std::string trace;
#ifdef TIVRA_HAS_BACKTRACE
    void* frames[32];
    int count = backtrace(frames, 32);
    if (char** names = backtrace_symbols(frames, count)) {
        for (int i = 1; i < count; ++i) {  // from the caller of this function
            trace += std::string("  at ") + names[i] + "\n";
        }
        // backtrace_symbols returns the array and its strings in one allocated block, so a single
        // free releases everything; the names must not be freed one by one.
        std::free(names);
    }
#endif
    return trace;
}

}  // namespace

// The key is the storage format: changing a suffix would cut players off from the values they have
// saved. Any other channel uses its number, so a channel 7 outside the two named ones gives the
// game's name followed by "_7_mute".
std::string ContainerInterface::MuteKey(int channel) {
    if (channel == ViewConstants::SFX_CHANNEL) {
        return GameName() + "_SFXMute";
    }
    if (channel == ViewConstants::MUSIC_CHANNEL) {
        return GameName() + "_MusicMute";
    }
    return GameName() + "_" + std::to_string(channel) + "_mute";
}

std::string ContainerInterface::VolumeKey(int channel) {
    if (channel == ViewConstants::SFX_CHANNEL) {
        return GameName() + "_SFXVolume";
    }
    if (channel == ViewConstants::MUSIC_CHANNEL) {
        return GameName() + "_MusicVolume";
    }
    return GameName() + "_" + std::to_string(channel) + "_volume";
}

void ContainerInterface::SetChannelMuteState(int channel, bool state) {
    try {
        Storage().SetInt(MuteKey(channel), state ? 1 : 0, kNone);
    } catch (const std::exception&) {
        Logger::Error(kFailed);
    }
}

bool ContainerInterface::GetChannelMuteState(int channel) {
    try {
        // Only a stored 1 means muted. A key with no value reads as 0, and a failure also reports
        // the channel as not muted.
        return Storage().GetInt(MuteKey(channel), 0, kNone) == 1;
    } catch (const std::exception&) {
        Logger::Error(kFailed);
        return false;
    }
}

void ContainerInterface::SetChannelVolume(int channel, float volume) {
    try {
        Storage().SetFloat(VolumeKey(channel), volume, kNone);
    } catch (const std::exception&) {
        Logger::Error(kFailed);
    }
}

float ContainerInterface::GetChannelVolume(int channel) {
    try {
        return Storage().GetFloat(VolumeKey(channel), ViewConstants::DEFAULT_VOLUME, kNone);
    } catch (const std::exception&) {
        Logger::Error(kFailed);
        // A failure gives full volume, whereas a key with no value gives DEFAULT_VOLUME.
        return 1.0f;
    }
}

void ContainerInterface::SetPlayerFirstTimePlaying(bool firstTimePlaying) {
    try {
        Storage().SetInt(GameName() + "_FirstTimePlaying", firstTimePlaying ? 1 : 0, kNone);
    } catch (const std::exception&) {
        Logger::Error(kFailed);
    }
}

bool ContainerInterface::IsPlayerFirstTimePlaying() {
    try {
        // The default of 1 makes a player with nothing stored a first-time player. A failure
        // answers false instead, so broken storage does not bring up first-time behaviour on every
        // launch.
        return Storage().GetInt(GameName() + "_FirstTimePlaying", 1, kNone) == 1;
    } catch (const std::exception&) {
        Logger::Error(kFailed);
        return false;
    }
}

void ContainerInterface::SetGameValueAsbool(const std::string& keySuffix, bool value) {
    try {
        Storage().SetInt(GameName() + keySuffix, value ? 1 : 0, kNone);
    } catch (const std::exception&) {
        Logger::Error(kFailed);
    }
}

// The default serves only a key with no value; on failure the result is false even when the
// default is true.
bool ContainerInterface::GetGameValueAsbool(const std::string& keySuffix, bool defaultValue) {
    try {
        return Storage().GetInt(GameName() + keySuffix, defaultValue ? 1 : 0, kNone) == 1;
    } catch (const std::exception& error) {
        Logger::Error(std::string(kFailed) + " " + FullText(error) + "\n\n" + StackTrace());
        return false;
    }
}

int ContainerInterface::GetGamesPlayed() {
    try {
        return Storage().GetInt(GameName() + "_GamesPlayed", 0, kNone);
    } catch (const std::exception&) {
        Logger::Error(kFailed);
        // -1 marks a failure, to tell it from 0, a game not yet played. Callers must check for it
        // before using the count.
        return -1;
    }
}

void ContainerInterface::IncreaseGamesPlayed() {
    auto& storage = Storage();
    std::string key = GameName() + "_GamesPlayed";
    // Reads, adds one and writes back: no stored value becomes 1, a stored 4 becomes 5. There is
    // no catch here, so neither a failed read nor a missing SDK can write a wrong count.
    storage.SetInt(key, storage.GetInt(key, 0, kNone) + 1, kNone);
}

void ContainerInterface::SetGlobalValueAsString(const std::string& keySuffix, const std::string& value) {
    try {
        // The suffix is the entire key, without the game's name, so games sharing one storage see
        // the same value and must choose suffixes that do not clash.
        Storage().SetString(keySuffix, value, kNone);
    } catch (const std::exception&) {
        Logger::Error(kFailed);
    }
}

std::optional<std::string> ContainerInterface::GetGlobalValueAsString(const std::string& keySuffix,
                                                                      const std::string& defaultValue) {
    try {
        return Storage().GetString(keySuffix, defaultValue, kNone);
    } catch (const std::exception& error) {
        Logger::Error(std::string(kFailed) + ": " + error.what());
        return std::nullopt;
    }
}

}  // namespace Tivra3PrimeLegacy
