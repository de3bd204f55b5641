/*
 * Turns the game's sound and music keys into asset names and sorts the sound keys into mixer
 * groups, so that the world's noise can be turned down apart from the rest. Sound keys go through
 * a table built from this game's own pairs, while music keys go straight to the shared card-game
 * lookup. Group membership sits in two separate lists of key spellings, so a new world sound needs
 * an entry in the table and in one of the lists. The volume control reaches the groups by the same
 * names that the sorting returns.
 */
#include "games/penguin/world/sound_table.h"

#include "bundles/penguintivra3prime_scene.h"
#include "engine/audio/audio.h"
#include "games/common/audio/card_game_sounds.h"

namespace Tivra3PrimeGlaciby {

namespace {

namespace sounds = tivra::bundles::penguintivra3prime_scene::sounds;

// On the left is the key the game code passes, on the right the name the bundle gives its sound.
// SoundGroupFor spells some of these keys again: one renamed only here would no longer match
// there, and its sound would fall back to the effects group.
constexpr Tivra3PrimeCommon::SoundKey kOwnSounds[] = {
    {"SoundPlayerCharacterJump", sounds::hop.name},
    {"SoundPlayerCharacterJumpChatter", sounds::hop_chatter.name},
    {"SoundPlayerCharacterSlide", sounds::slide.name},
    {"SoundSnowCrunch", sounds::snow_crunch.name},
    {"SoundLogBounce", sounds::log_bounce.name},
    {"SoundPlayerCharacterDodgeObstacle", sounds::dodge.name},
    {"SoundPlayerCharacterPush", sounds::push.name},
    {"SoundPlayerCharacterSnowPlow", sounds::snow_plow.name},
    {"SoundPlayerCharacterOnAir", sounds::on_air.name},
    {"SoundPlayerCharacterVictory", sounds::victory.name},
    {"SoundPlayerCharacterDeathDrown", sounds::death_drown.name},
    {"SoundPlayerCharacterDeathRunOver", sounds::death_run_over.name},
    {"SoundPlayerCharacterDeathFreeze", sounds::death_freeze.name},
    {"SoundPlayerCharacterDeathChasm", sounds::death_chasm.name},
    {"SoundPlayerCharacterFreeze", sounds::freeze.name},
    {"SoundIceBlockLandCrack", sounds::ice_crack.name},
    {"SoundIceBlockCrackle", sounds::ice_crackle.name},
    {"SoundOrcaSpray", sounds::orca_spray.name},
    {"SoundTrainWarningLoop", sounds::train_warning.name},
    {"SoundTrainMotion", sounds::train_motion.name},
    {"SoundCarHonk", sounds::car_honk.name},
    {"SoundEggCollect", sounds::egg_collect.name},
    {"SoundTicketCollect", sounds::ticket_collect.name},
    {"SoundNestRescue", sounds::nest_rescue.name},
    {"SoundFollowerJump", sounds::follower_jump.name},
    {"SoundFollowerDeath", sounds::follower_death.name},
    {"SoundFollowerExtraction", sounds::follower_extract.name},
    {"SoundCashOutUI", sounds::cash_out_tick.name},
    {"SoundCountdownDigit", sounds::countdown_digit.name},
    {"SoundCountdownGo", sounds::countdown_go.name},
    {"SoundStingerVictory", sounds::stinger_victory.name},
    {"SoundStingerTimesUp", sounds::stinger_times_up.name},
    {"SoundHowToPlayButton", sounds::how_to_play.name},
    {"SoundEndScreenOpen", sounds::end_screen_open.name},
    {"SoundToast", sounds::toast.name},
    {"SoundPopupOpen", sounds::popup_open.name},
    {"SoundBlizzardLoop", sounds::blizzard_wind.name},
    {"SoundRoadAmbience", sounds::traffic_ambience.name},
    {"SoundWaterAmbience", sounds::water_ambience.name},
    {"SmallScoreLoop", sounds::score_loop_small.name},
    {"BigScoreLoop", sounds::score_loop_big.name},
};

}  // namespace

std::string_view SoundAssetFor(std::string_view key) {
    // Built on the first call and kept for the rest of the program, so later lookups pay nothing
    // for the setup.
    static const Tivra3PrimeCommon::CardGameSounds kTable(kOwnSounds);
    return kTable.Sound(key);
}

std::string_view MusicAssetFor(std::string_view key) {
    return Tivra3PrimeCommon::CardGameSounds::Music(key);
}

// An exact match against two short lists: "SoundCarHonk" gives "Obstacles", "SoundSnowCrunch"
// gives "Misc", "SoundToast" gives null. The victory and death keys are in neither list, so they
// give null as well. The names returned are string literals and stay valid for good.
const char* SoundGroupFor(std::string_view key) {
    static constexpr std::string_view kObstacles[] = {
        "SoundLogBounce", "SoundIceBlockLandCrack", "SoundIceBlockCrackle",
        "SoundOrcaSpray", "SoundTrainWarningLoop",  "SoundTrainMotion",
        "SoundCarHonk",   "SoundRoadAmbience",      "SoundWaterAmbience",
    };
    static constexpr std::string_view kMisc[] = {
        "SoundPlayerCharacterJump",
        "SoundPlayerCharacterJumpChatter",
        "SoundPlayerCharacterSlide",
        "SoundSnowCrunch",
        "SoundPlayerCharacterDodgeObstacle",
        "SoundPlayerCharacterPush",
        "SoundPlayerCharacterSnowPlow",
        "SoundPlayerCharacterOnAir",
        "SoundPlayerCharacterFreeze",
        "SoundFollowerJump",
        "SoundBlizzardLoop",
    };
    for (std::string_view k : kObstacles) {
        if (k == key) {
            return "Obstacles";
        }
    }
    for (std::string_view k : kMisc) {
        if (k == key) {
            return "Misc";
        }
    }
    return nullptr;
}

tivra::MixerGroupId MixerGroupFor(std::string_view key) {
    tivra::Mixer& mixer = tivra::Audio::GetMixer();
    const char* group = SoundGroupFor(key);
    // A key without a group plays directly in the effects group, out of reach of SetWorldSoundsDb.
    return group ? mixer.AddGroup(group, mixer.Effects()) : mixer.Effects();
}

void SetWorldSoundsDb(float db) {
    tivra::Mixer& mixer = tivra::Audio::GetMixer();
    // These must be the names SoundGroupFor returns; a third group added there would keep its
    // level unless it is listed here too. Going through AddGroup lets the level be set before
    // either group has played a sound.
    for (const char* group : {"Obstacles", "Misc"}) {
        mixer.SetGroupVolumeDb(mixer.AddGroup(group, mixer.Effects()), db);
    }
}

}  // namespace Tivra3PrimeGlaciby
