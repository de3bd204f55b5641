#pragma once
// The golf settings record: every join- and start-record key of the game with its default, and the decoded mode,
// skin and course sequence.

#include <string>

#include "engine/core/value.h"
#include "framework/core/data_locker_base.h"

namespace Tivra3PrimeGolf {

using TivProto::DataLockerBool;
using TivProto::DataLockerDouble;
using TivProto::DataLockerInt;
using TivProto::DataLockerString;
using TivProto::DataLockerStringArray;

enum class EGameMode : int {
    Standard = 0,
    Hybrid = 1,
    SpeedGolf = 2,
    PuttingGreen = 3,
    DailyPutt = 4,
    TurboDrive = 5,
    TurboPutt = 6,
};

enum class ESkin : int { ZW = 0, PN = 1 };

bool IsPuttingMode(EGameMode mode);
const char* GameModeName(EGameMode mode);

// One hole of the match: its name, tee index and flag index, stored as "name.tee.flag".
struct CourseSequenceSingle {
    std::string holeName;
    int teeIndex = -1;
    int flagIndex = -1;

    static CourseSequenceSingle Parse(const std::string& text);
    std::string ToString() const;
};

inline constexpr const char* kDefaultParDist = "3,20,4,39,5,39,6,2";
inline constexpr const char* kDefaultPossibleHoles = "_CATA";

class DataLockerConfig : public TivProto::DataLockerBase {
public:
    static constexpr double kDefaultGameTime = 300.0;
    static constexpr double kMaxGameTime = 86400.0;  // a day: a longer "T" is not a match time
    static constexpr int kDefaultPuttingGreenCount = 6;

    explicit DataLockerConfig(const tivra::Value& joinRecord = tivra::Value::MakeObject());

    DataLockerStringArray ParDist;
    DataLockerStringArray PossibleHoles;
    DataLockerInt NumberOfHoles{0};
    DataLockerString GameModeMode{""};
    DataLockerString GameModeModeSR{""};
    DataLockerBool ZeroScoreOnMiss{false};
    DataLockerString GameModeName{""};
    DataLockerInt GameGen{0};
    DataLockerBool DisableWindFX{false};
    DataLockerBool SimpleWaterMat{false};
    DataLockerBool HideTrees{false};
    DataLockerInt PuttingGreenCount{kDefaultPuttingGreenCount};
    DataLockerString SkinStr{""};
    DataLockerDouble GameTime{0};
    DataLockerInt TeeOverride{0};
    DataLockerInt FlagOverride{0};
    DataLockerInt RangeTargetSetOverride{0};
    DataLockerInt ShotTesterOverride{0};
    DataLockerInt WindTier{0};
    DataLockerString WindCurve{""};
    DataLockerBool NoWindRings{false};
    DataLockerBool NoBounceLine{false};
    DataLockerBool NoRollLine{false};
    DataLockerDouble TurboPuttProb{0};
    DataLockerStringArray CourseSequence;
    DataLockerBool IsSuperTournament{false};

    EGameMode GameMode();
    void ChangeGameMode(EGameMode mode);
    ESkin Skin();
    static EGameMode StringToGameMode(const std::string& text);
    static ESkin StringToSkin(const std::string& text);

    CourseSequenceSingle GetCourseSequenceSingle(int index) const;
    // The single-shot matches (the daily putt and the turbo modes) go straight into play, as "SKIPSTART" does.
    bool BypassesStartScreen();
    // The holes the match plays: "NH" below 1 (or unreadable) plays one.
    int HoleCount() const;
    // The match time in seconds; a "T" not positive, not finite or over a day plays the default.
    double MatchSeconds() const;

    void OverrideStartRecordDefaults(const tivra::Value& startRecord) override;

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;

private:
    DataLockerInt gameModeValue{-1};
    DataLockerInt skinValue{-1};
};

}  // namespace Tivra3PrimeGolf
