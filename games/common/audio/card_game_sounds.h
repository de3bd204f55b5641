#pragma once
// The sounds and tunes of a card game by the keys that its rules and screens play. The interface sounds that
// every card game takes from the shared assets, and the three tunes, are looked up here; a game lists only its
// own keys, which are searched first, so it may also give a shared key a sound of its own.

#include <span>
#include <string_view>

namespace Tivra3PrimeCommon {

struct SoundKey {
    std::string_view key;
    std::string_view asset;  // a sound of the game's bundle
    // Keys sharing one sound may play it at their own pitch (the pyramid's combo notes climb a scale).
    float pitch = 1;
};

class CardGameSounds {
public:
    // The game's table must outlive the lookup (a static array of the game's bundle names).
    explicit CardGameSounds(std::span<const SoundKey> own) : own(own) {}

    // The sound asset for a key, or empty for a key without a sound.
    std::string_view Sound(std::string_view key) const;
    // The pitch a key's sound plays at: its own entry's, 1 for any other key.
    float Pitch(std::string_view key) const;
    // "MusicStartScreen", "MusicInGame" and "MusicResultsScreen": each card game's tunes of the same names
    // (start_screen, in_game, results) in its own bundle. Empty for any other key.
    static std::string_view Music(std::string_view key);
    // The keys every card game shares, with the shared assets that play them.
    static std::span<const SoundKey> Shared();

private:
    std::span<const SoundKey> own;
};

}  // namespace Tivra3PrimeCommon
