#pragma once
// The numbers a tournament may vary, bound to keys of the join and start records. ListFields() lists each field
// once with its key and default; OverrideStartRecordDefaults writes the defaults before the start record's values,
// and a value that cannot make a playable level goes back to its default (RefuseUnplayable).

#include <string>
#include <vector>

#include "framework/core/data_locker_base.h"

namespace Tivra3PrimeHiddenObject {

using TivProto::DataLockerBool;
using TivProto::DataLockerDouble;
using TivProto::DataLockerInt;
using TivProto::DataLockerIntArray;
using TivProto::DataLockerString;

// The mode names "GM" selects; any other name plays the round mode.
inline constexpr const char* kRoundMode = "ROUNDS";
inline constexpr const char* kPathMode = "PATH";
inline constexpr const char* kPathAllGoalsMode = "PATHALL";

class HORecordKeys;

class HOJoinDataLockerConfig : public TivProto::DataLockerBase {
public:
    explicit HOJoinDataLockerConfig(const tivra::Value& joinRecord);

    DataLockerString GameMode{"default"};
    DataLockerString Theme{"default"};

protected:
    friend class HORecordKeys;
    void ListFields(TivProto::DataLockerFields& fields) override;
};

// What the level's content allows, for the refusals.
struct ContentLimits {
    int roundSpots = 0;       // nominal camera spots of the round mode
    int goalKinds = 0;        // goal kinds of the theme
    int largestTemplate = 1;  // the widest room or prop, in cells
    int smallestRoom = 1;     // the fewest cells a room takes
};

class HODataLockerConfig : public TivProto::DataLockerBase {
public:
    explicit HODataLockerConfig(const tivra::Value& joinRecord);
    // Every default of the table first, then every start-record key present.
    void OverrideStartRecordDefaults(const tivra::Value& startRecord) override;
    // Puts back the default of every value that cannot make a playable game with this content, and returns the
    // keys it put back; a count larger than a round can use is cut to what it can, its key added to `capped`.
    std::vector<std::string> RefuseUnplayable(const ContentLimits& limits, std::vector<std::string>* capped = nullptr);

    // The goals of all rounds together.
    int MaxGoals() const;
    int RoundCount() const { return Rounds.Length(); }
    int LargestRound() const;
    // The most time bonus a round game can earn: "MTB" for each round.
    int MaxTimeBonusOfGame() const;

    static constexpr int kMaxGridSize = 96;
    // The most times a goal is to be found: every time is a mark the goal strip builds under its frame (four fit
    // under it, the launcher offers one to three), and a round's view holds only so many objects of one kind.
    static constexpr int kMaxGoalCollectTimes = 10;
    static constexpr double kMaxPowerupRate = 10;
    // Farther than this the play column would show a level of the largest size whole, its objects a few pixels
    // across.
    static constexpr double kMaxCameraDistance = 500;

    DataLockerInt Time{0};
    DataLockerInt PauseTime{0};
    DataLockerInt RoundTime{0};
    DataLockerInt HintTime{0};
    DataLockerIntArray Rounds{std::vector<int32_t>{}};
    DataLockerBool AutoEndRound{false};
    DataLockerInt MaxTimeBonus{0};
    DataLockerIntArray PointsPerObject{std::vector<int32_t>{}};
    DataLockerInt PointsPerSpecialObject{0};
    DataLockerInt PointsForPerfectGame{0};
    DataLockerInt MistakePenalty{0};
    DataLockerInt BubblePointsMultiplier{0};
    DataLockerInt GrogPointsMultiplier{0};
    DataLockerBool MultipliersAffectMistakes{false};
    DataLockerInt GoalCollectTimes{0};
    DataLockerInt GridSize{0};
    DataLockerInt RoomsToPlace{0};
    DataLockerDouble PropDensity{0};
    DataLockerDouble InteractiveObjectDensity{0};
    DataLockerInt MaxInteractiveObjects{0};
    DataLockerDouble InteractiveObjectTreasureChance{0};
    DataLockerDouble InteractiveObjectBubbleChance{0};
    DataLockerDouble HiddenObjectDensity{0};
    DataLockerDouble BonusObjectDensity{0};
    DataLockerDouble MovingObjectDensity{0};
    DataLockerDouble FillerObjectDensity{0};
    DataLockerDouble PowerupChancePerRound{0};
    DataLockerDouble DefaultCameraDistance{0};
    DataLockerDouble MaxZoom{0};
    DataLockerDouble MagnifyingGlassZoom{0};
    DataLockerDouble MagnifyingGlassSize{0};
    DataLockerDouble InitialGoalRate{0};
    DataLockerDouble GoalIncreaseRate{0};
    DataLockerDouble MaximumGoalRate{0};
    DataLockerDouble PowerupRate{0};
    DataLockerBool AllwaysSpawnPowerup{false};
    DataLockerInt TotalGoals{0};

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;
};

// Every key the launcher's editor lists: the join record's mode and theme, then the start record's keys.
class HORecordKeys : public HODataLockerConfig {
public:
    HORecordKeys() : HODataLockerConfig(tivra::Value::MakeObject()) {}

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;

private:
    HOJoinDataLockerConfig join{tivra::Value::MakeObject()};
};

}  // namespace Tivra3PrimeHiddenObject
