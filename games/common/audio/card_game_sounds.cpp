/*
 * Maps the keys a card game plays to asset names and pitches by searching small constant tables in
 * order. Sound tries the game's own table before the shared one; Pitch reads only the game's own,
 * and Music only the fixed list of tunes. Nothing is played or loaded here, and an unknown key
 * yields an empty name rather than an error.
 */
#include "games/common/audio/card_game_sounds.h"

#include "bundles/cardgames_shared.h"

namespace Tivra3PrimeCommon {

// Names from the shared assets alone, so that a name they lack fails the compile; every card game's bundle
// holds the shared assets under the same names.
namespace sounds = tivra::bundles::cardgames_shared::sounds;

namespace {

constexpr SoundKey kShared[] = {
    {"SoundStartButton", sounds::ui_start.name},
    {"SoundGeneralButtonSound", sounds::ui_click.name},
    {"SoundSettingsMenuOpen", sounds::ui_open.name},
    {"SoundSettingsMenuClose", sounds::ui_close.name},
    {"SoundSoundFXSlider", sounds::ui_slider.name},
    {"SoundSettingsToggleOn", sounds::ui_toggle_on.name},
    {"SoundSettingsToggleOff", sounds::ui_toggle_off.name},
    {"SoundSubmitScoreButton", sounds::ui_submit.name},
    {"SoundScoreSubtotal", sounds::score_tick.name},
    {"SoundScoreFinal", sounds::score_final.name},
    {"SoundNewDailyHighScoreReached", sounds::best_daily.name},
    {"SoundNewLifetimeHighScoreReached", sounds::best_lifetime.name},
    {"SoundPayoutUp", sounds::payout_up.name},
    {"SoundPayoutDown", sounds::payout_down.name},
    {"SoundPayoutMax", sounds::payout_max.name},
    {"Fireworks", sounds::fireworks_pop.name},
};

// These are plain strings, not generated constants, so the compiler won't catch a name that a
// game's bundle lacks.
constexpr SoundKey kMusic[] = {
    {"MusicStartScreen", "start_screen"},
    {"MusicInGame", "in_game"},
    {"MusicResultsScreen", "results"},
};

// The first match wins, so a repeated key's later entries are never reached.
std::string_view Find(std::span<const SoundKey> table, std::string_view key) {
    for (const SoundKey& entry : table) {
        if (entry.key == key) {
            return entry.asset;
        }
    }
    return {};
}

}  // namespace

std::string_view CardGameSounds::Sound(std::string_view key) const {
    // An own entry with an empty asset falls through to the shared sound, yet Pitch still takes
    // that entry's pitch. A game can thus repitch a shared sound without replacing it.
    if (std::string_view asset = Find(own, key); !asset.empty()) {
        return asset;
    }
    return Find(kShared, key);
}

float CardGameSounds::Pitch(std::string_view key) const {
    for (const SoundKey& entry : own) {
        if (entry.key == key) {
            return entry.pitch;
        }
    }
    return 1;
}

std::string_view CardGameSounds::Music(std::string_view key) {
    return Find(kMusic, key);
}

std::span<const SoundKey> CardGameSounds::Shared() {
    return kShared;
}

}  // namespace Tivra3PrimeCommon
