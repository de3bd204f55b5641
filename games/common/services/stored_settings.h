#pragma once
// The player's settings of one game, kept as ints in the game's own storage. A flag is set only when its stored
// int is 1. Without an SDK instance reads give the default and writes are dropped.

namespace Tivra3PrimeCommon {

struct StoredSettings {
    // The player's vibration switch, which every card game stores under this name.
    static constexpr const char* kHaptics = "HapticsSetting_2";

    static bool GetFlag(const char* key, int defaultValue);
    static void SetFlag(const char* key, bool value);
    static int GetInt(const char* key, int defaultValue);
    static void SetInt(const char* key, int value);
    // The stored index of one of `count` choices (a card style); 0 when not `allowed`, or when what is stored names
    // no choice.
    static int GetChoice(const char* key, int count, bool allowed);
};

}  // namespace Tivra3PrimeCommon
