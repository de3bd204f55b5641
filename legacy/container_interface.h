#pragma once
// Per-game values kept in the SDK's local storage: channel volumes and mute states, the first-time flag, a count
// of games played, and free booleans and texts. Keys carry the game's name in front, except the global texts.

#include <optional>
#include <string>

namespace Tivra3PrimeLegacy {

class ContainerInterface {
public:
    static void Init() {}
    static void SetChannelMuteState(int channel, bool state);
    static bool GetChannelMuteState(int channel);
    static void SetChannelVolume(int channel, float volume);
    static float GetChannelVolume(int channel);
    static void SetPlayerFirstTimePlaying(bool firstTimePlaying);
    static bool IsPlayerFirstTimePlaying();
    static void SetGameValueAsbool(const std::string& keySuffix, bool value);
    static bool GetGameValueAsbool(const std::string& keySuffix, bool defaultValue);
    static int GetGamesPlayed();
    // A storage failure goes through to the caller.
    static void IncreaseGamesPlayed();
    static void SetGlobalValueAsString(const std::string& keySuffix, const std::string& value);
    // Empty when the storage fails.
    static std::optional<std::string> GetGlobalValueAsString(const std::string& keySuffix,
                                                             const std::string& defaultValue);

    static std::string MuteKey(int channel);
    static std::string VolumeKey(int channel);
};

}  // namespace Tivra3PrimeLegacy
