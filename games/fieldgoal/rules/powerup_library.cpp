/*
 * Builds and looks up the power-up tables, which hold one list of gaps and one list of tunings for
 * each game mode. MakeLibrary starts from each type's standard entry and adjusts the weights for
 * some modes; ShippedPowerupLibrary keeps the one finished result. A type's number is its index in
 * a tuning list, so the lists must hold every type in enum order, even those that are never
 * offered.
 */
#include "games/fieldgoal/rules/powerup_library.h"

namespace Tivra3PrimeFieldGoalKicker {

using tivra::Color;

const char* PowerupTypeName(EPowerupType type) {
    // Must follow the order of EPowerupType, because the type's number picks the name. Values
    // outside the real types, _NUM included, read as "_INVALID".
    static const char* const kNames[] = {
        "SlowAim",    "DoubleScore", "Boot",      "DoubleBall",   "GoldenBall",       "EarPlugs",
        "WidePosts",  "NoWind",      "ClockStop", "Flag15",       "Flag10",           "Flag5",
        "FreePoints", "ExtraKicks",  "ExtraTime", "ExtraStrikes", "SurvivalExtension"};
    const int i = int(type);
    return i >= 0 && i < kPowerupTypeCount ? kNames[i] : "_INVALID";
}

const std::vector<PowerupRandTuning>& PowerupLibrary::GetRandTunings(EGameMode mode) const {
    // The mode is used directly as an index, so it must be one of the five the arrays hold.
    return RandTunings[size_t(mode)];
}

const std::vector<PowerupTuning>& PowerupLibrary::GetPowerupTunings(EGameMode mode) const {
    return Tunings[size_t(mode)];
}

const PowerupTuning& PowerupLibrary::GetTuning(EGameMode mode, EPowerupType type) const {
    static const PowerupTuning kNone{.Type = EPowerupType::_INVALID, .SpawnWeight = 0};
    const auto& list = GetPowerupTunings(mode);
    const int i = int(type);
    // An unfilled library has empty lists, and every lookup then gives kNone. That entry is
    // static, so the reference stays valid.
    return i >= 0 && i < int(list.size()) ? list[size_t(i)] : kNone;
}

namespace {

// The standard look and weights of one type.
PowerupTuning Standard(EPowerupType type) {
    PowerupTuning t{.Type = type};
    // The entries below are filled by position, in the order of PowerupTuning's fields, and
    // omitted trailing fields keep their defaults. A field inserted in the middle of the struct
    // would shift these values.
    switch (type) {
        case EPowerupType::SlowAim:
            t = {type, 100, Color::Hex(0x4fc3f7), "SLOW AIM", 6, 8};
            break;
        case EPowerupType::DoubleScore:
            t = {type, 90, Color::Hex(0xffd54f), "2X SCORE", 6, 6, false, 0, 2};
            break;
        case EPowerupType::Boot:
            t = {type, 80, Color::Hex(0x81c784), "BIG BOOT", 6, 6, false, 0, 1};
            break;
        case EPowerupType::GoldenBall:
            // The last three values mean used by the player rather than on pickup, at most two per
            // schedule, and a minimum of one use.
            t = {type, 40, Color::Hex(0xffb300), "GOLDEN", 6, 4, false, 2, 1};
            break;
        case EPowerupType::WidePosts:
            t = {type, 70, Color::Hex(0xba68c8), "WIDE POSTS", 6, 8, false, 0, 1};
            break;
        case EPowerupType::NoWind:
            t = {type, 70, Color::Hex(0x90caf9), "NO WIND", 6, 8, false, 0, 1};
            break;
        case EPowerupType::Flag15:
            t = {type, 30, Color::Hex(0xef5350), "+15 YDS", 6, 1, true, 2};
            break;
        case EPowerupType::Flag10:
            t = {type, 45, Color::Hex(0xff7043), "+10 YDS", 6, 1, true};
            break;
        case EPowerupType::Flag5:
            t = {type, 60, Color::Hex(0xffa726), "+5 YDS", 6, 1, true};
            break;
        case EPowerupType::FreePoints:
            t = {type, 70, Color::Hex(0xfff176), "500 PTS", 6, 1, true};
            break;
        case EPowerupType::ExtraKicks:
            t = {type, 50, Color::Hex(0x4db6ac), "+3 KICKS", 6, 1, true, 3};
            break;
        case EPowerupType::ExtraTime:
            t = {type, 60, Color::Hex(0x64b5f6), "+30 SEC", 6, 1, true, 3};
            break;
        case EPowerupType::ExtraStrikes:
            t = {type, 50, Color::Hex(0xe57373), "CLEAR MISSES", 6, 1, true, 0, 0, 500};
            break;
        case EPowerupType::SurvivalExtension:
            t = {type, 0, Color::Hex(0x4dd0e1), "+TIME", 8, 1, true};
            break;
        default:
            // Types that do nothing of their own are never offered.
            t = {type, 0, Color::Hex(0x9e9e9e), PowerupTypeName(type), 6, 6};
            break;
    }
    return t;
}

PowerupLibrary MakeLibrary() {
    PowerupLibrary library;
    // Each pair is a gap and its weight. The weights add up to 800, so a gap of 3 comes up half
    // the time and a gap of 1 one time in eight.
    const std::vector<PowerupRandTuning> gaps{{1, 100}, {2, 200}, {3, 400}, {4, 100}};
    for (int mode = 0; mode < 5; ++mode) {
        library.RandTunings[size_t(mode)] = gaps;
        std::vector<PowerupTuning>& list = library.Tunings[size_t(mode)];
        for (int type = 0; type < kPowerupTypeCount; ++type) {
            PowerupTuning t = Standard(EPowerupType(type));
            const EGameMode m = EGameMode(mode);
            // Without a kick clock to beat, more kicks and time change little: survival's extensions come by
            // themselves, and a sudden death has no misses to clear.
            if (m == EGameMode::Survival && (t.Type == EPowerupType::ExtraKicks || t.Type == EPowerupType::ExtraTime)) {
                t.SpawnWeight = 0;
            }
            if (m == EGameMode::SuddenDeath && t.Type == EPowerupType::ExtraStrikes) {
                t.SpawnWeight = 0;
            }
            // Types with no weight are added too; leaving one out would move every later type to
            // the wrong index.
            list.push_back(t);
        }
    }
    // Turbo's quick game offers power-ups more often.
    library.RandTunings[size_t(EGameMode::Turbo)] = {{1, 200}, {2, 300}, {3, 200}};
    return library;
}

}  // namespace

const PowerupLibrary& ShippedPowerupLibrary() {
    // Built on the first call and shared from then on; C++ runs this initialisation once even if
    // several threads arrive together.
    static const PowerupLibrary kLibrary = MakeLibrary();
    return kLibrary;
}

}  // namespace Tivra3PrimeFieldGoalKicker
