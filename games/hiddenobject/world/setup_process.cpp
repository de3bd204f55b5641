/*
 * Runs the steps that bring the game's systems and level up and down. Building the level is a
 * routine that can spread over several frames, while the other steps finish inside their own
 * `StartStep()`. Either way `FinishStep()` comes last, since it lets the process move on to the
 * next step. The `SystemsStep` subclasses only supply a list, whose order is the order of the
 * calls.
 */
#include "games/hiddenobject/world/setup_process.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/hiddenobject/world/canvas_scaler.h"
#include "games/hiddenobject/world/hidden_world.h"
#include "games/hiddenobject/world/level_view.h"
#include "games/hiddenobject/world/score_tracker.h"

namespace Tivra3PrimeHiddenObject {

void InitializeGameModeStep::StartStep() {
    // The grid comes up before the listed systems, and the mode after them all.
    grid->InitializeSystem();
    for (GameSystem* system : gameSystems) {
        system->InitializeSystem();
    }
    // The camera stands behind the rig, unzoomed, as the goal logics judge the views from it; their streams run on
    // across the attempts.
    gameFlowSO->mode->InitializeSystems();
    // `Generate()` finishes the step, so the process waits while attempts are retried over later
    // frames.
    gameFlowSO->Start(Generate());
}

tivra::Routine InitializeGameModeStep::Generate() {
    HiddenWorld& world = *gameFlowSO;
    for (int i = 0; i < maxAttempts; ++i) {
        world.log.push_back(tivra::Format("Generation attemt {0} ", i + 1));
        grid->Generate();
        // With `maxAttempts` at 3, attempts 0 and 1 may fail and attempt 2 may not.
        const bool allowFail = i < maxAttempts - 1;
        if (world.mode->InitializeGameMode(allowFail)) {
            world.log.push_back("Generation sucesfull");
            break;
        }
        // Leaves before the tear-down below, so the last attempt's grid and goals stay in place.
        if (!allowFail) {
            break;
        }
        co_await tivra::NextFrame();
        world.log.push_back("Failed to generate valid level, despawn and try again");
        // The next attempt calls `Generate()` without another `InitializeSystem()`, so the grid
        // must be able to build again from this state.
        grid->DeinitializeSystem();
        world.mode->DeinitializeGameMode();
        co_await tivra::NextFrame();
    }
    // Placed once, after the loop, so a rejected attempt never gets fillers.
    grid->SpawnFillerGoalObjects();
    // The view is built after the fillers so that it can include them; with no view the step still
    // finishes.
    if (LevelView* view = world.levelView.TryGet()) {
        view->BuildLevel();
    }
    FinishStep();
}

void DeinitializeGameModeStep::StartStep() {
    // Without a world or a mode there are no goals to take down, but the listed systems still go
    // down.
    if (gameFlowSO && gameFlowSO->mode) {
        gameFlowSO->mode->DeinitializeGameMode();
    }
    for (GameSystem* system : gameSystems) {
        system->DeinitializeSystem();
    }
    FinishStep();
}

void SystemsStep::StartStep() {
    for (GameSystem* system : Systems()) {
        // The steps' system pointers start out null, so one that was never set is passed over and
        // the step still completes.
        if (!system) {
            continue;
        }
        if (initialize) {
            system->InitializeSystem();
        } else {
            system->DeinitializeSystem();
        }
    }
    FinishStep();
}

std::vector<GameSystem*> InitializeGameClockStep::Systems() const {
    return {gameClock, timeWarningTracker};
}
std::vector<GameSystem*> DeinitializeGameClockStep::Systems() const {
    // The same order as at set-up, not the reverse: the clock goes down before its warnings.
    return {gameClock, timeWarningTracker};
}
std::vector<GameSystem*> InitializePlatformCanvasScalerStep::Systems() const {
    return {platformCanvasScaler};
}
std::vector<GameSystem*> InitializeScoreTrackerStep::Systems() const {
    return {scoreTracker};
}
std::vector<GameSystem*> DeinitializeScoreTrackerStep::Systems() const {
    return {scoreTracker};
}
std::vector<GameSystem*> InitializePowerUpsSytemStep::Systems() const {
    return {powerUpsSystem};
}
std::vector<GameSystem*> DeinitializePowerUpsSytemStep::Systems() const {
    return {powerUpsSystem};
}
std::vector<GameSystem*> InitializeInteractiveBubbleSystemStep::Systems() const {
    return {interactiveBubbleSystem};
}
std::vector<GameSystem*> DeinitializeInteractiveBubbleSystemStep::Systems() const {
    return {interactiveBubbleSystem};
}
std::vector<GameSystem*> InitializeMovingGoalObjectsSystemStep::Systems() const {
    return {movingGoalObjectsSystem};
}
std::vector<GameSystem*> DeinitializeMovingGoalObjectsSystemStep::Systems() const {
    return {movingGoalObjectsSystem};
}
std::vector<GameSystem*> InitializeMovingObjectsHandlerStep::Systems() const {
    return {movingObjectsHandler};
}
std::vector<GameSystem*> DeinitializeMovingObjectsHandlerStep::Systems() const {
    return {movingObjectsHandler};
}
// The grid's counterpart at set-up is `InitializeGameModeStep`, which brings it up itself.
std::vector<GameSystem*> DeinitializeGridStep::Systems() const {
    return {grid};
}

}  // namespace Tivra3PrimeHiddenObject
