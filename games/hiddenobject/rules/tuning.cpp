#include "games/hiddenobject/rules/tuning.h"

namespace Tivra3PrimeHiddenObject {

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
    t.priorities = {{PriorityType::Bubble, 6},  {PriorityType::Goal, 5},        {PriorityType::Treasure, 4},
                    {PriorityType::Powerup, 3}, {PriorityType::Interactive, 2}, {PriorityType::Mistake, 1}};
    return t;
}

}  // namespace

const Tuning& ShippedTuning() {
    static const Tuning kTuning = MakeTuning();
    return kTuning;
}

}  // namespace Tivra3PrimeHiddenObject
