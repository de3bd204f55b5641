#include "games/hiddenobject/rules/tuning.h"

#include <utility>

namespace Tivra3PrimeHiddenObject {

const char* PriorityTypeName(PriorityType type) {
    static constexpr const char* kNames[] = {"Bubble", "Interactive", "Powerup", "Goal", "Treasure", "Mistake"};
    const int i = int(type);
    return i >= 0 && i < 6 ? kNames[i] : "Type";
}

namespace {

Tuning MakeTuning() {
    Tuning t;
    // The column: the top bar and the round's track over its upper 200 pixels, the goal strip and the buttons
    // under its lower 190.
    t.areas.detectionArea = {{0, 190}, {540, 974}};
    t.areas.validArea = {{20, 200}, {520, 960}};
    t.areas.meanderGoalArea = {{40, 260}, {500, 900}};
    t.areas.scoreFlyoutArea = {{40, 220}, {500, 940}};
    t.areas.hintsArea = {{30, 210}, {510, 950}};
    t.areas.InitializeSystem();
    // Three columns 15 units apart and two rows 21 apart: with the search window of 2 either way no two rounds
    // see the same floor, so what one round hides never comes back in another.
    t.roundSpots = {{8, 0, 9}, {23, 0, 30}, {38, 0, 9}, {8, 0, 30}, {38, 0, 30}, {23, 0, 9}};
    const std::pair<PriorityType, int> priorities[] = {{PriorityType::Bubble, 6},      {PriorityType::Goal, 5},
                                                       {PriorityType::Treasure, 4},    {PriorityType::Powerup, 3},
                                                       {PriorityType::Interactive, 2}, {PriorityType::Mistake, 1}};
    for (const auto& [type, value] : priorities) {
        PriorityDefinition d;
        d.Type = type;
        d.Value = value;
        d.OnValidate();
        t.priorityDefinitions.push_back(d);
    }
    return t;
}

}  // namespace

const Tuning& ShippedTuning() {
    static const Tuning kTuning = MakeTuning();
    return kTuning;
}

}  // namespace Tivra3PrimeHiddenObject
