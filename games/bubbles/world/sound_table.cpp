/*
 * Translates the string keys of game events into asset names and picks the landing feedback of
 * powerup bubbles. Sounds and music each try this game's own entries and draw on the shared
 * CardGameSounds, while the feedback depends on the powerup definition found in the grid's config.
 */
#include "games/bubbles/world/sound_table.h"

#include "bundles/bubblestivra3prime_scene.h"
#include "games/common/audio/card_game_sounds.h"

namespace Tivra3PrimeBubblePopper {

namespace {

namespace sounds = tivra::bundles::bubblestivra3prime_scene::sounds;

// The left side is the key callers pass and the right side the name of the bundle's sound. Several
// keys may share a sound: the 10 and 30 second warnings both play `clock_warning_bubble`.
constexpr Tivra3PrimeCommon::SoundKey kOwnSounds[] = {
    {"Shot", sounds::shot.name},
    {"WallImpact", sounds::wall_impact.name},
    {"BubbleImpact", sounds::bubble_impact.name},
    {"Pop", sounds::pop.name},
    {"PopBig", sounds::pop_big.name},
    {"Drop", sounds::drop.name},
    {"HopperRotate", sounds::hopper_rotate.name},
    {"HopperReload", sounds::hopper_reload.name},
    {"PowerupAcquired", sounds::powerup_acquired.name},
    {"PowerupCombined", sounds::powerup_combined.name},
    {"PowerupSelected", sounds::powerup_selected.name},
    {"PowerupDropped", sounds::powerup_dropped.name},
    {"PowerupError", sounds::powerup_error.name},
    {"PowerupFull", sounds::powerup_full.name},
    {"PopupMessage", sounds::popup_message.name},
    {"ColorCleared1", sounds::color_cleared_1.name},
    {"ColorCleared2", sounds::color_cleared_2.name},
    {"ColorCleared3", sounds::color_cleared_3.name},
    {"QuotaNew", sounds::quota_new.name},
    {"TimerStarted", sounds::timer_started.name},
    {"QuotaFailed", sounds::quota_failed.name},
    {"QuotaCompleted", sounds::quota_completed.name},
    {"Intro", sounds::intro.name},
    {"Outro", sounds::outro.name},
    {"Finish", sounds::finish.name},
    {"Timeout", sounds::timeout.name},
    {"Abort", sounds::abort.name},
    {"Overflow", sounds::overflow.name},
    {"ColorBonus", sounds::color_bonus.name},
    {"FinalClear", sounds::final_clear.name},
    {"Bomb", sounds::bomb.name},
    {"Lightning", sounds::lightning.name},
    {"Wild", sounds::wild.name},
    {"Grease", sounds::grease.name},
    {"ClockBonus", sounds::clock_bonus.name},
    {"RowDrop", sounds::row_drop.name},
    {"AimLock", sounds::aim_lock.name},
    {"ResultsAppear", sounds::results_appear.name},
    {"SoundScoreLoop", sounds::score_loop.name},
    {"MusicFill", sounds::music_fill.name},
    {"SoundHowToPlayButton", sounds::how_to_play.name},
    {"SoundClockWarning5s", sounds::clock_tick_final.name},
    {"SoundClockWarning10s", sounds::clock_warning_bubble.name},
    {"SoundClockWarning30s", sounds::clock_warning_bubble.name},
    {"SoundClockWarningOneMinute", sounds::clock_warning_minute.name},
};

}  // namespace

std::string_view SoundAssetFor(std::string_view key) {
    // Built on the first call and kept for the rest of the run, so later lookups reuse the same
    // table.
    static const Tivra3PrimeCommon::CardGameSounds kTable(kOwnSounds);
    return kTable.Sound(key);
}

std::optional<FeedbackData> GetFeedbackOverride(const GridConfigSO& config, int colorId) {
    // Negative ids are powerups and ids from 0 up are plain colours, so a colour of 3 gives no
    // override without the config being asked. An id the config has no definition for ends the
    // same way.
    const PowerupDefinition* d = colorId < 0 ? config.GetPowerupDefinition(colorId) : nullptr;
    if (!d) {
        return std::nullopt;
    }
    // The bomb lands with a thump and the lightning with a crack; their own sounds come with what they do.
    switch (d->Powerup) {
        case EPowerup::Bomb:
            return FeedbackData{Tivra3VibrationType::Heavy, {}};
        case EPowerup::Lightning:
            return FeedbackData{Tivra3VibrationType::Rigid, {}};
        case EPowerup::Grease:
            // The field left out before it keeps its default, so grease lands with the Tiny
            // vibration and the plain impact sound, and adds its loop on top.
            return FeedbackData{.SoundPowerupLoop = "Grease"};
        default:
            // The other powerups land like a plain bubble.
            return std::nullopt;
    }
}

std::string_view MusicAssetFor(std::string_view key) {
    // The tune of the pause screen while play's one track holds is this game's own.
    if (key == "MusicPauseScreen") {
        return "pause_screen";
    }
    return Tivra3PrimeCommon::CardGameSounds::Music(key);
}

}  // namespace Tivra3PrimeBubblePopper
