#pragma once
// The game's settings record: the join record's daily-kick switch and skin, and the start record's mode, clock,
// kicks, strikes, pause allowance, first spot, free seconds, the bird's rewards, the spot steps and the curve
// overrides of the schedule. Values a record may hold that would break play are mended when the start record is
// applied (`Mend`): they take their default, or, for a clock longer than a day, end the launch.

#include <string>

#include "framework/core/data_locker_base.h"

namespace Tivra3PrimeFieldGoalKicker {

using TivProto::DataLockerBool;
using TivProto::DataLockerDouble;
using TivProto::DataLockerInt;
using TivProto::DataLockerString;

enum class EGameMode { Standard = 0, Survival = 1, SuddenDeath = 2, Turbo = 3, Zovuvaza = 4 };
enum class EProgressionMode { Standard = 0, AroundTheWorld = 1 };

const char* GameModeName(EGameMode mode);

class DataLockerConfig : public TivProto::DataLockerBase {
public:
    DataLockerConfig();
    explicit DataLockerConfig(const tivra::Value& joinRecord);

    // The start record's defaults first, then every start key the record holds, then `Mend`. The text returned is
    // empty for a usable record, else the error that ends the launch.
    std::string ApplyStartRecord(const tivra::Value& startRecord);
    void OverrideStartRecordDefaults(const tivra::Value& startRecord) override;
    // Puts values that would break play back to their defaults; the error of a value that cannot be mended.
    std::string Mend();

    // "GM" 1 to 4 as its mode, anything else the standard mode; "PM" 1 around the world, else standard.
    EGameMode GameMode() const;
    EProgressionMode ProgressionMode() const;
    bool IsPnSkin() const { return SkinName.Get() == kPnSkin; }
    bool HasKickLimit() const { return KickCount.Get() >= 1; }

    static constexpr const char* kPnSkin = "PN";
    static constexpr int kCleanKickValue = 50;
    static constexpr int kDeadCenterValue = 50;
    static constexpr int kFreePointsValue = 500;
    static constexpr double kShotYardsMinimum = 10;
    static constexpr double kShotYardsMaximum = 110;
    static constexpr double kFreeSecondsForLastKick = 0;
    // Bounds past which a record value is no longer a game's: more kicks, strikes or reward than anyone plays,
    // and a clock, pause or free time of more than a day.
    static constexpr int kMostKicks = 100000;
    static constexpr int kMostRewardKicks = 1000;
    static constexpr int kMostRewardPoints = 100000;
    static constexpr double kLongestSeconds = 24.0 * 60 * 60;

    DataLockerBool DailyKick{false};
    DataLockerString SkinName{"ZW"};
    DataLockerInt gameMode{0};
    DataLockerInt progressionMode{0};
    DataLockerDouble GameTime{0.0};
    DataLockerInt KickCount{0};
    DataLockerInt StrikeLimit{0};
    DataLockerDouble PauseTimeLimit{0.0};
    DataLockerDouble FirstShotYards{0.0};
    DataLockerDouble FreeSecondsBeforeFirstKick{0.0};
    DataLockerInt PigeonKillRewardKicks{3};
    DataLockerInt PigeonKillRewardTime{30};
    DataLockerInt PigeonKillRewardPoints{0};
    DataLockerDouble DailyKickFreeSecondsBeforeFirstKick{0.0};
    DataLockerString DailyKickShotYardageOverride{""};
    DataLockerString DailyKickShotLateralOverride{""};
    DataLockerString DailyKickWindOverride{""};
    DataLockerBool DisablePigeon{false};
    DataLockerInt ShotMadeYardsIncrement{5};
    DataLockerInt ShotMissedYardsIncrement{5};
    DataLockerString YardageOverride{""};
    DataLockerString LateralOverride{""};
    DataLockerString WindOverride{""};
    DataLockerInt ScorePerSecondRemaining{10};

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;
};

}  // namespace Tivra3PrimeFieldGoalKicker
