#pragma once
// The game's set-up and tear-down: each an ordered list of steps that bring one part of the game up or take it
// down. A step reports once that it is done and the process starts the next; steps that are done at once let the
// whole list run inside the one StartProcess call. The level is built in the mode's step, with up to
// `maxAttempts` attempts at a level the mode accepts.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/routine.h"
#include "games/common/systems/step_process.h"
#include "games/hiddenobject/rules/game_system.h"

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;
class GameGrid;
class GameClock;
class TimeWarningTracker;
class PlatformCanvasScalerHandler;
class PowerUpsSystem;
class ScoreTracker;
class InteractiveBubbleSystem;
class MovingGoalObjectsSystem;
class MovingObjectsHandler;

class SetupStep : public Tivra3PrimeCommon::ProcessStep {};

template <typename TStep>
class ProcessHandler {
public:
    std::vector<TStep*> setupSteps;
    int currentStep = 0;
    tivra::Event<> OnSetupFinished;

    virtual ~ProcessHandler() = default;
    virtual void StartProcess() {
        currentStep = 0;
        if (setupSteps.empty()) {
            FinishProcess();
            return;
        }
        StartStep(0);
    }
    virtual void StartStep(int stepIndex) {
        TStep* step = setupSteps[size_t(stepIndex)];
        step->OnStepFinished.Add([this] { ProcessStepFinish(); });
        step->StartStep();
    }
    virtual void ProcessStepFinish() {
        currentStep += 1;
        if (currentStep < int(setupSteps.size())) {
            StartStep(currentStep);
        } else {
            FinishProcess();
        }
    }
    virtual void FinishProcess() { OnSetupFinished.Raise(); }
};

class SetupProcess : public ProcessHandler<SetupStep> {};

// Brings the listed systems up, builds the mode's camera and goal logics, then builds levels until the mode accepts
// one: an attempt the mode turns down is taken down a frame later and another is built the frame after; the last
// attempt is kept whatever the mode makes of it. The level's filler goals follow.
class InitializeGameModeStep : public SetupStep {
public:
    HiddenWorld* gameFlowSO = nullptr;
    GameGrid* grid = nullptr;
    std::vector<GameSystem*> gameSystems;
    int maxAttempts = 3;

    void StartStep() override;
    std::string Name() const override { return "InitializeGameModeStep"; }

private:
    tivra::Routine Generate();
};

// Takes the mode's goals down, then each listed system in list order.
class DeinitializeGameModeStep : public SetupStep {
public:
    HiddenWorld* gameFlowSO = nullptr;
    std::vector<GameSystem*> gameSystems;

    void StartStep() override;
    std::string Name() const override { return "DeinitializeGameModeStep"; }
};

// A step that starts (or stops) its systems in order and is done at once.
class SystemsStep : public SetupStep {
public:
    void StartStep() override;
    std::string Name() const override { return name; }

protected:
    SystemsStep(std::string name, bool initialize) : name(std::move(name)), initialize(initialize) {}
    virtual std::vector<GameSystem*> Systems() const = 0;

private:
    std::string name;
    bool initialize;
};

// The clock first, then its warnings.
class InitializeGameClockStep : public SystemsStep {
public:
    GameClock* gameClock = nullptr;
    TimeWarningTracker* timeWarningTracker = nullptr;
    InitializeGameClockStep() : SystemsStep("InitializeGameClockStep", true) {}

protected:
    std::vector<GameSystem*> Systems() const override;
};

class DeinitializeGameClockStep : public SystemsStep {
public:
    GameClock* gameClock = nullptr;
    TimeWarningTracker* timeWarningTracker = nullptr;
    DeinitializeGameClockStep() : SystemsStep("DeinitializeGameClockStep", false) {}

protected:
    std::vector<GameSystem*> Systems() const override;
};

class InitializePlatformCanvasScalerStep : public SystemsStep {
public:
    PlatformCanvasScalerHandler* platformCanvasScaler = nullptr;
    InitializePlatformCanvasScalerStep() : SystemsStep("InitializePlatformCanvasScalerStep", true) {}

protected:
    std::vector<GameSystem*> Systems() const override;
};

class InitializeScoreTrackerStep : public SystemsStep {
public:
    ScoreTracker* scoreTracker = nullptr;
    InitializeScoreTrackerStep() : SystemsStep("InitializeScoreTrackerStep", true) {}

protected:
    std::vector<GameSystem*> Systems() const override;
};

class DeinitializeScoreTrackerStep : public SystemsStep {
public:
    ScoreTracker* scoreTracker = nullptr;
    DeinitializeScoreTrackerStep() : SystemsStep("DeinitializeScoreTrackerStep", false) {}

protected:
    std::vector<GameSystem*> Systems() const override;
};

class InitializePowerUpsSytemStep : public SystemsStep {
public:
    PowerUpsSystem* powerUpsSystem = nullptr;
    InitializePowerUpsSytemStep() : SystemsStep("InitializePowerUpsSytemStep", true) {}

protected:
    std::vector<GameSystem*> Systems() const override;
};

class DeinitializePowerUpsSytemStep : public SystemsStep {
public:
    PowerUpsSystem* powerUpsSystem = nullptr;
    DeinitializePowerUpsSytemStep() : SystemsStep("DeinitializePowerUpsSytemStep", false) {}

protected:
    std::vector<GameSystem*> Systems() const override;
};

class InitializeInteractiveBubbleSystemStep : public SystemsStep {
public:
    InteractiveBubbleSystem* interactiveBubbleSystem = nullptr;
    InitializeInteractiveBubbleSystemStep() : SystemsStep("InitializeInteractiveBubbleSystemStep", true) {}

protected:
    std::vector<GameSystem*> Systems() const override;
};

class DeinitializeInteractiveBubbleSystemStep : public SystemsStep {
public:
    InteractiveBubbleSystem* interactiveBubbleSystem = nullptr;
    DeinitializeInteractiveBubbleSystemStep() : SystemsStep("DeinitializeInteractiveBubbleSystemStep", false) {}

protected:
    std::vector<GameSystem*> Systems() const override;
};

class InitializeMovingGoalObjectsSystemStep : public SystemsStep {
public:
    MovingGoalObjectsSystem* movingGoalObjectsSystem = nullptr;
    InitializeMovingGoalObjectsSystemStep() : SystemsStep("InitializeMovingGoalObjectsSystemStep", true) {}

protected:
    std::vector<GameSystem*> Systems() const override;
};

class DeinitializeMovingGoalObjectsSystemStep : public SystemsStep {
public:
    MovingGoalObjectsSystem* movingGoalObjectsSystem = nullptr;
    DeinitializeMovingGoalObjectsSystemStep() : SystemsStep("DeinitializeMovingGoalObjectsSystemStep", false) {}

protected:
    std::vector<GameSystem*> Systems() const override;
};

class InitializeMovingObjectsHandlerStep : public SystemsStep {
public:
    MovingObjectsHandler* movingObjectsHandler = nullptr;
    InitializeMovingObjectsHandlerStep() : SystemsStep("InitializeMovingObjectsHandlerStep", true) {}

protected:
    std::vector<GameSystem*> Systems() const override;
};

class DeinitializeMovingObjectsHandlerStep : public SystemsStep {
public:
    MovingObjectsHandler* movingObjectsHandler = nullptr;
    DeinitializeMovingObjectsHandlerStep() : SystemsStep("DeinitializeMovingObjectsHandlerStep", false) {}

protected:
    std::vector<GameSystem*> Systems() const override;
};

class DeinitializeGridStep : public SystemsStep {
public:
    GameGrid* grid = nullptr;
    DeinitializeGridStep() : SystemsStep("DeinitializeGridStep", false) {}

protected:
    std::vector<GameSystem*> Systems() const override;
};

}  // namespace Tivra3PrimeHiddenObject
