/*
 * Turns the keys the game asks for into names of clips and tunes in the bundle. Sound keys go
 * through a table that SoundFor queries, while music keys are compared one by one in MusicFor.
 * MusicAfter answers with another key, not a tune name, so its result has to pass through MusicFor
 * before it names a tune. Nothing here loads or plays audio, and the only state is the table,
 * built on first use.
 */
#include "games/basketball/ui/bb_sound_table.h"

#include "bundles/basketballtivra3prime_scene.h"
#include "games/common/audio/card_game_sounds.h"

namespace Tivra3PrimeBasketball {

namespace {

namespace sounds = tivra::bundles::basketballtivra3prime_scene::sounds;

// Keys are plain strings that callers repeat, as BBScreens does with "WindowSlideInSFX", so
// renaming one here still compiles but leaves the caller asking for a key this list no longer has.
// The clip side is checked by the compiler: an entry whose sound has left the bundle header fails
// to build. Keys may share a clip, as CountdownTick and CountdownDigit share count_tick, so
// swapping that clip changes both.
constexpr Tivra3PrimeCommon::SoundKey kOwnSounds[] = {
    {"HoopBounce", sounds::rim_clang.name},
    {"BackboardBounce", sounds::board_thud.name},
    {"FloorBounce0", sounds::floor_bounce.name},
    {"FloorBounce1", sounds::floor_bounce_soft.name},
    {"FloorBounce2", sounds::floor_bounce_softer.name},
    // The start menu's shooter: its dribble and its shoes on the boards.
    {"DribbleSfx", sounds::floor_bounce_softer.name},
    {"ShoeSqueak", sounds::shoe_squeak.name},
    // A banner or a best score sliding in.
    {"SlideInSFX", sounds::slide_in.name},
    {"WindowSlideInSFX", sounds::slide_in.name},
    // The end screen's new bests and its submit button, by the names it asks for.
    {"NewDailyHighScoreSfx", sounds::best_daily.name},
    {"NewLifeHighScoreSfx", sounds::best_lifetime.name},
    {"SubmitButtonSFX", sounds::ui_submit.name},
    {"SwishShot", sounds::swish.name},
    {"BallOnFireSFX", sounds::ball_on_fire.name},
    {"MakeShot", sounds::make.name},
    {"MoneyBallMade", sounds::money_ball.name},
    {"PowerupActivated", sounds::powerup.name},
    {"PowerupMeterFill0", sounds::meter_fill.name},
    {"PowerupMeterFill1", sounds::meter_fill_1.name},
    {"PowerupMeterFill2", sounds::meter_fill_2.name},
    {"PowerupMeterFill3", sounds::meter_fill_3.name},
    {"PowerupMeterFill4", sounds::meter_fill_4.name},
    {"PowerupMeterFill5", sounds::meter_fill_5.name},
    {"PowerupMeterFill6", sounds::meter_fill_6.name},
    {"PickupBall", sounds::pickup.name},
    {"TimeOut", sounds::buzzer.name},
    {"CountdownTick", sounds::count_tick.name},
    {"Crowd_3_2_1_Go", sounds::count_go.name},
    {"CountdownDigit", sounds::count_tick.name},
    {"CrowdEndApplause", sounds::crowd_cheer.name},
    {"CrowdCheer", sounds::crowd_cheer.name},
    {"CrowdOoh", sounds::crowd_ooh.name},
    {"CrowdMurmur", sounds::crowd_murmur.name},
    {"CrowdAmbientSfx", sounds::crowd_ambient.name},
    {"CrowdClap", sounds::crowd_clap.name},
    {"CrowdCheerBig", sounds::crowd_cheer_big.name},
    {"CrowdRoar", sounds::crowd_roar.name},
    {"CrowdGroan", sounds::crowd_groan.name},
    {"CameraFlashShort", sounds::camera_flash_short.name},
    {"CameraFlashLong", sounds::camera_flash_long.name},
    {"ThirtySecTimeSFX", sounds::thirty_seconds.name},
    {"TwentySecTimeSFX", sounds::twenty_seconds.name},
    {"TenSecTimeSFX", sounds::count_ten.name},
    {"NineSecTimeSFX", sounds::count_nine.name},
    {"EightSecTimeSFX", sounds::count_eight.name},
    {"SevenSecTimeSFX", sounds::count_seven.name},
    {"SixSecTimeSFX", sounds::count_six.name},
    {"FiveSecTimeSFX", sounds::count_five.name},
    {"FourSecTimeSFX", sounds::count_four.name},
    {"ThreeSecTimeSFX", sounds::count_three.name},
    {"TwoSecTimeSFX", sounds::count_two.name},
    {"OneSecTimeSFX", sounds::count_one.name},
    {"PowerballAmbiance", sounds::powerball_hum.name},
    {"VOSwish", sounds::vo_swish.name},
    {"VOBankBonus", sounds::vo_bank.name},
    {"VOStartMenu", sounds::vo_start.name},
    {"VOAnnouncePowerball", sounds::vo_powerball_up.name},
    {"VOMadePowerball", sounds::vo_powerball_made.name},
    {"VOShotStreak", sounds::vo_streak.name},
    {"VOMissedPowerball", sounds::vo_powerball_missed.name},
    {"VOMissedShot", sounds::vo_missed.name},
    {"VOMissedLastRackBall", sounds::vo_missed_last.name},
    {"VOMissedShotBad", sounds::vo_missed_bad.name},
    {"VOGameOutroGood", sounds::vo_outro_good.name},
    {"VOGameOutroOkay", sounds::vo_outro_okay.name},
    {"VOGameOutroBad", sounds::vo_outro_bad.name},
    {"VOShotFarShot", sounds::vo_far_shot.name},
    {"VOGameOutro_VeryBad", sounds::vo_outro_very_bad.name},
    {"VOGameOutro_PerfectGame_Banks", sounds::vo_outro_banks.name},
};

const Tivra3PrimeCommon::CardGameSounds& Table() {
    // Built at the first call and kept until the program ends; the language guarantees one
    // construction even if two threads arrive together. The array it is built from has static
    // storage, so it is there for as long as the table is.
    static const Tivra3PrimeCommon::CardGameSounds kTable(kOwnSounds);
    return kTable;
}

}  // namespace

std::string SoundFor(const std::string& key) {
    // Copied into a string of its own, so the caller can keep the name without relying on the
    // table's storage.
    return std::string(Table().Sound(key));
}

std::string MusicFor(const std::string& key) {
    if (key == "MusicStartScreenIntro") {
        return "start_screen_intro";
    }
    if (key == "MusicStartScreenLoop") {
        return "start_screen";
    }
    if (key == "MusicGameLoop") {
        return "in_game";
    }
    // Two keys lead to the same tune, so either may be asked for on the results screen.
    if (key == "MusicResultsScreenLoop" || key == "MusicResultsScreen") {
        return "results";
    }
    // An unknown key, the empty one included, gives an empty name, which callers have to take as
    // no tune.
    return "";
}

std::string MusicAfter(const std::string& key) {
    // For example, "MusicStartScreenIntro" gives "MusicStartScreenLoop", which MusicFor then turns
    // into "start_screen".
    return key == "MusicStartScreenIntro" ? "MusicStartScreenLoop" : "";
}

}  // namespace Tivra3PrimeBasketball
