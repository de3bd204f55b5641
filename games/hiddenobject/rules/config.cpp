#include "games/hiddenobject/rules/config.h"

#include <algorithm>
#include <cstdint>

namespace Tivra3PrimeHiddenObject {

using TivProto::JoinRecordOverrideAttribute;
using TivProto::StartRecordOverrideAttribute;

HOJoinDataLockerConfig::HOJoinDataLockerConfig(const tivra::Value& joinRecord) {
    Bind(joinRecord);
}

void HOJoinDataLockerConfig::ListFields(TivProto::DataLockerFields& fields) {
    fields.Add("GameMode", GameMode,
               JoinRecordOverrideAttribute("GM", "default",
                                           std::string(kRoundMode) + "," + kPathMode + "," + kPathAllGoalsMode));
    fields.Add("Theme", Theme, JoinRecordOverrideAttribute("TMN", "default", "default"));
}

HODataLockerConfig::HODataLockerConfig(const tivra::Value& joinRecord) {
    Bind(joinRecord);
}

void HODataLockerConfig::ListFields(TivProto::DataLockerFields& fields) {
    fields.Add("Time", Time, StartRecordOverrideAttribute("T", 300, "120,300,600"));
    // Half a minute of pause a game, as the launcher offers; a record's 0 still means the clock never stands.
    fields.Add("PauseTime", PauseTime, StartRecordOverrideAttribute("PT", 30, "0,30"));
    fields.Add("RoundTime", RoundTime, StartRecordOverrideAttribute("RT", 50, "30,50"));
    fields.Add("HintTime", HintTime, StartRecordOverrideAttribute("HT", 10, "5,10"));
    fields.Add("Rounds", Rounds, StartRecordOverrideAttribute("R", "2,3,4,5,6", "2,3,4,5,6|3,3,3"));
    fields.Add("AutoEndRound", AutoEndRound, StartRecordOverrideAttribute("ER", 1));
    fields.Add("MaxTimeBonus", MaxTimeBonus, StartRecordOverrideAttribute("MTB", 500, "250,500"));
    fields.Add("PointsPerObject", PointsPerObject,
               StartRecordOverrideAttribute("PO", "200,100,50,25", "200,100,50,25|100"));
    fields.Add("PointsPerSpecialObject", PointsPerSpecialObject, StartRecordOverrideAttribute("PSO", 50, "50,100"));
    fields.Add("PointsForPerfectGame", PointsForPerfectGame, StartRecordOverrideAttribute("PPG", 500, "0,500"));
    fields.Add("MistakePenalty", MistakePenalty, StartRecordOverrideAttribute("MP", 5, "0,5,10"));
    fields.Add("BubblePointsMultiplier", BubblePointsMultiplier, StartRecordOverrideAttribute("BPM", 1, "1,2"));
    fields.Add("GrogPointsMultiplier", GrogPointsMultiplier, StartRecordOverrideAttribute("GPM", 3, "2,3"));
    fields.Add("MultipliersAffectMistakes", MultipliersAffectMistakes, StartRecordOverrideAttribute("MAM", 0, "0,1"));
    fields.Add("GoalCollectTimes", GoalCollectTimes, StartRecordOverrideAttribute("GCT", 1, "1,2,3"));
    fields.Add("GridSize", GridSize, StartRecordOverrideAttribute("G", 46, "40,46"));
    fields.Add("RoomsToPlace", RoomsToPlace, StartRecordOverrideAttribute("RP", 80, "40,80"));
    fields.Add("PropDensity", PropDensity, StartRecordOverrideAttribute("PD", 0.8, "0.6,0.8"));
    fields.Add("InteractiveObjectDensity", InteractiveObjectDensity, StartRecordOverrideAttribute("ID", 0.05));
    fields.Add("MaxInteractiveObjects", MaxInteractiveObjects, StartRecordOverrideAttribute("MIO", 3));
    fields.Add("InteractiveObjectTreasureChance", InteractiveObjectTreasureChance,
               StartRecordOverrideAttribute("ITC", 0.25));
    fields.Add("InteractiveObjectBubbleChance", InteractiveObjectBubbleChance,
               StartRecordOverrideAttribute("IBC", 0.3));
    fields.Add("HiddenObjectDensity", HiddenObjectDensity, StartRecordOverrideAttribute("HD", 0.26));
    fields.Add("BonusObjectDensity", BonusObjectDensity, StartRecordOverrideAttribute("BD", 0.025));
    fields.Add("MovingObjectDensity", MovingObjectDensity, StartRecordOverrideAttribute("MD", 0.15));
    fields.Add("FillerObjectDensity", FillerObjectDensity, StartRecordOverrideAttribute("FD", 0.15));
    fields.Add("PowerupChancePerRound", PowerupChancePerRound, StartRecordOverrideAttribute("PC", 0.4));
    fields.Add("DefaultCameraDistance", DefaultCameraDistance, StartRecordOverrideAttribute("CD", 55));
    fields.Add("MaxZoom", MaxZoom, StartRecordOverrideAttribute("MZ", 20));
    fields.Add("MagnifyingGlassZoom", MagnifyingGlassZoom, StartRecordOverrideAttribute("MGZ", 1.7));
    fields.Add("MagnifyingGlassSize", MagnifyingGlassSize, StartRecordOverrideAttribute("MGS", 1000));
    fields.Add("InitialGoalRate", InitialGoalRate, StartRecordOverrideAttribute("IGR", 0.165));
    fields.Add("GoalIncreaseRate", GoalIncreaseRate, StartRecordOverrideAttribute("GIR", 0.05));
    fields.Add("MaximumGoalRate", MaximumGoalRate, StartRecordOverrideAttribute("MGR", 0.5));
    fields.Add("PowerupRate", PowerupRate, StartRecordOverrideAttribute("PR", 0.05));
    fields.Add("AllwaysSpawnPowerup", AllwaysSpawnPowerup, StartRecordOverrideAttribute("ASP", 0, "0,1"));
    fields.Add("TotalGoals", TotalGoals, StartRecordOverrideAttribute("TG", 20, "10,20"));
}

void HODataLockerConfig::OverrideStartRecordDefaults(const tivra::Value& startRecord) {
    TivProto::DataLockerFields own;
    ListFields(own);
    for (const TivProto::DataLockerField& f : own.Entries()) {
        if (f.start) {
            ApplyValue(f.field, f.start->DefaultValue());
        }
    }
    DataLockerBase::OverrideStartRecordDefaults(startRecord);
}

std::vector<std::string> HODataLockerConfig::RefuseUnplayable(const ContentLimits& limits,
                                                              std::vector<std::string>* capped) {
    std::vector<std::string> refused;
    TivProto::DataLockerFields own;
    ListFields(own);
    auto reset = [&](const void* field) {
        for (const TivProto::DataLockerField& f : own.Entries()) {
            bool same = std::visit([field](auto* p) { return static_cast<const void*>(p) == field; }, f.field);
            if (same && f.start) {
                ApplyValue(f.field, f.start->DefaultValue());
                refused.push_back(f.start->Key());
            }
        }
    };
    // A game with no time to play ends at once.
    if (int(Time) < 1) {
        reset(&Time);
    }
    // Rounds: one spot a round, and every round asks for at least one goal and no more kinds than there are (a
    // round with no goal could never be completed, and a negative count would size the draws below zero).
    bool roundsBad = Rounds.Length() < 1 || Rounds.Length() > limits.roundSpots;
    for (int i = 0; i < Rounds.Length() && !roundsBad; ++i) {
        roundsBad = Rounds.Get(i) < 1 || Rounds.Get(i) > limits.goalKinds;
    }
    if (roundsBad) {
        reset(&Rounds);
    }
    // Rooms lie inside a one-cell ring, and the builder walks every cell of the grid in one frame.
    // (Compared without arithmetic on the record's value, which would wrap at the bottom of an int's range.)
    if (int(GridSize) < limits.largestTemplate + 2 || int(GridSize) > kMaxGridSize) {
        reset(&GridSize);
    }
    // The path modes step along the path by the inverses of these rates.
    if (!(double(PowerupRate) > 0) || double(PowerupRate) > kMaxPowerupRate) {
        reset(&PowerupRate);
    }
    if (!(double(InitialGoalRate) > 0)) {
        reset(&InitialGoalRate);
    }
    if (!(double(MaximumGoalRate) > 0)) {
        reset(&MaximumGoalRate);
    }
    if (int(TotalGoals) < 1 || int(TotalGoals) > limits.goalKinds) {
        reset(&TotalGoals);
    }
    if (int(GoalCollectTimes) < 1) {
        reset(&GoalCollectTimes);
    }
    // A round with no time ends as it starts; a negative pause or hint time means nothing.
    if (int(RoundTime) < 1) {
        reset(&RoundTime);
    }
    if (int(PauseTime) < 0) {
        reset(&PauseTime);
    }
    if (int(HintTime) < 0) {
        reset(&HintTime);
    }
    // Points, bonuses and the seconds a mistake costs are never negative: a find would take points away, a mistake
    // would give time. A multiplier below 1 takes away what it multiplies.
    bool pointsBad = false;
    for (int i = 0; i < PointsPerObject.Length(); ++i) {
        pointsBad = pointsBad || PointsPerObject.Get(i) < 0;
    }
    if (pointsBad) {
        reset(&PointsPerObject);
    }
    for (TivProto::DataLockerInt* value : {&MaxTimeBonus, &PointsPerSpecialObject, &PointsForPerfectGame,
                                           &MistakePenalty, &MaxInteractiveObjects, &RoomsToPlace}) {
        if (int(*value) < 0) {
            reset(value);
        }
    }
    for (TivProto::DataLockerInt* value : {&BubblePointsMultiplier, &GrogPointsMultiplier}) {
        if (int(*value) < 1) {
            reset(value);
        }
    }
    // The camera stands in front of the floor, near enough to make its objects out, and zooming in stops short of
    // the floor; the magnifier enlarges and has a size.
    if (!(double(DefaultCameraDistance) > 0) || double(DefaultCameraDistance) > kMaxCameraDistance) {
        reset(&DefaultCameraDistance);
    }
    if (!(double(MaxZoom) >= 0)) {
        reset(&MaxZoom);
    }
    // A zoom that would carry the camera to the floor or through it: which of the two is wrong cannot be told, so
    // both stand at their defaults.
    if (!(double(MaxZoom) < double(DefaultCameraDistance))) {
        reset(&MaxZoom);
        reset(&DefaultCameraDistance);
    }
    if (!(double(MagnifyingGlassZoom) > 0)) {
        reset(&MagnifyingGlassZoom);
    }
    if (!(double(MagnifyingGlassSize) > 0)) {
        reset(&MagnifyingGlassSize);
    }
    // What a round builds stops at what it can use: the marks of a goal found more often than the strip shows,
    // and rooms past what the grid inside its ring can hold, would take a frame without end to build.
    auto cap = [&](TivProto::DataLockerInt& field, int most, const char* key) {
        if (int(field) > most) {
            field.Set(most);
            if (capped) {
                capped->push_back(key);
            }
        }
    };
    cap(GoalCollectTimes, kMaxGoalCollectTimes, "GCT");
    const int inside = std::max(int(GridSize) - 2, 0);
    cap(RoomsToPlace, inside * inside / std::max(limits.smallestRoom, 1), "RP");
    return refused;
}

int HODataLockerConfig::MaxGoals() const {
    int sum = 0;
    for (int i = 0; i < Rounds.Length(); ++i) {
        sum += Rounds.Get(i);
    }
    return sum;
}

int HODataLockerConfig::MaxTimeBonusOfGame() const {
    return int(std::clamp<int64_t>(int64_t(int(MaxTimeBonus)) * RoundCount(), INT32_MIN, INT32_MAX));
}

int HODataLockerConfig::LargestRound() const {
    int largest = 0;
    for (int i = 0; i < Rounds.Length(); ++i) {
        largest = std::max(largest, int(Rounds.Get(i)));
    }
    return largest;
}

void HORecordKeys::ListFields(TivProto::DataLockerFields& fields) {
    join.ListFields(fields);
    HODataLockerConfig::ListFields(fields);
}

}  // namespace Tivra3PrimeHiddenObject
