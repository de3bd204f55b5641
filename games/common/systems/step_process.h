#pragma once
// An ordered list of steps that may each take their time: a game's set-up and tear-down. Each step calls
// FinishStep when it is done, and the process starts the next; a step that finishes within its own StartStep lets
// the next one start before it returns, so a run of quick steps completes inside the one StartProcess call.
// FinishStep drops the step's listeners, so the same steps can run again later without hearing twice.
//
//     process.steps = {&spawnTable, &rackBalls, &showCue};
//     process.onProcessFinished.Add(this, &Flow::GameReady);
//     process.StartProcess();

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "games/common/systems/game_system.h"
#include "games/common/systems/group_asset.h"

namespace Tivra3PrimeCommon {

class ProcessStep {
public:
    tivra::Event<> OnStepFinished;

    virtual ~ProcessStep() = default;
    virtual void StartStep() = 0;
    // The name the logs show.
    virtual std::string Name() const { return "Step"; }
    void FinishStep() {
        OnStepFinished.Raise();
        OnStepFinished.Clear();
    }
};

class StepProcess {
public:
    std::vector<ProcessStep*> steps;
    tivra::Event<> onProcessFinished;

    void StartProcess() {
        current = 0;
        running = true;
        if (steps.empty()) {
            FinishProcess();
            return;
        }
        StartStep(0);
    }
    bool IsRunning() const { return running; }
    int CurrentStep() const { return current; }

private:
    void StartStep(int index) {
        ProcessStep* step = steps[size_t(index)];
        if (!step) {
            StepFinished();
            return;
        }
        step->OnStepFinished.Add([this] { StepFinished(); });
        step->StartStep();
    }
    void StepFinished() {
        ++current;
        if (current < int(steps.size())) {
            StartStep(current);
        } else {
            FinishProcess();
        }
    }
    void FinishProcess() {
        running = false;
        onProcessFinished.Raise();
    }

    int current = 0;
    bool running = false;
};

// A step made of one action that is done at once.
class ActionStep : public ProcessStep {
public:
    ActionStep(std::string name, std::function<void()> action) : name(std::move(name)), action(std::move(action)) {}
    void StartStep() override {
        if (action) {
            action();
        }
        FinishStep();
    }
    std::string Name() const override { return name; }

private:
    std::string name;
    std::function<void()> action;
};

// A step that finishes when its work says so: the work is handed the step's finish, which it calls once, now or
// later (a board built over several frames).
class DeferredStep : public ProcessStep {
public:
    DeferredStep(std::string name, std::function<void(std::function<void()> finish)> work)
        : name(std::move(name)), work(std::move(work)) {}
    void StartStep() override {
        if (!work) {
            FinishStep();
            return;
        }
        work([this] { FinishStep(); });
    }
    std::string Name() const override { return name; }

private:
    std::string name;
    std::function<void(std::function<void()>)> work;
};

// Brings each system up in order: the first set-up initialises it, a later one re-initialises it.
class InitializeGameSystemsStep : public ProcessStep {
public:
    std::vector<GameSystem*> systems;
    void StartStep() override {
        for (GameSystem* system : systems) {
            if (system) {
                system->StartUp();
            }
        }
        FinishStep();
    }
    std::string Name() const override { return "InitializeGameSystemsStep"; }
};

// Takes each system down in order.
class DeinitializeGameSystemsStep : public ProcessStep {
public:
    std::vector<GameSystem*> systems;
    void StartStep() override {
        for (GameSystem* system : systems) {
            if (system) {
                system->TearDown();
            }
        }
        FinishStep();
    }
    std::string Name() const override { return "DeinitializeGameSystemsStep"; }
};

// Resets each group's values for the next round, in order.
class ReinitializeGroupSOStep : public ProcessStep {
public:
    std::vector<GroupAsset*> groupSOs;
    void StartStep() override {
        for (GroupAsset* group : groupSOs) {
            if (group) {
                group->ReInitializeSO();
            }
        }
        FinishStep();
    }
    std::string Name() const override { return "ReinitializeGroupSOStep"; }
};

}  // namespace Tivra3PrimeCommon
