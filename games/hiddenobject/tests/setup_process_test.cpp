// The set-up and tear-down processes: the order their steps run in, a step that takes its time holding the rest,
// and the end told once a run.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "games/hiddenobject/world/setup_process.h"

namespace Tivra3PrimeHiddenObject {
namespace {

// A step that notes that it ran, and is done at once or when the test says.
struct NotingStep : SetupStep {
    NotingStep(std::vector<std::string>& log, std::string name, bool waits = false)
        : log(log), name(std::move(name)), waits(waits) {}
    void StartStep() override {
        log.push_back(name);
        if (!waits) {
            FinishStep();
        }
    }
    std::vector<std::string>& log;
    std::string name;
    bool waits;
};

struct NotingSystem : GameSystem {
    NotingSystem(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void InitializeSystem() override { log.push_back(name + " up"); }
    void DeinitializeSystem() override { log.push_back(name + " down"); }
    std::vector<std::string>& log;
    std::string name;
};

TEST(SetupProcessTest, AnEmptyProcessIsDoneAsItStarts) {
    SetupProcess process;
    int finished = 0;
    process.OnSetupFinished.Add([&] { ++finished; });
    process.StartProcess();
    EXPECT_EQ(finished, 1);
}

TEST(SetupProcessTest, StepsRunInOrderAndAStepThatTakesItsTimeHoldsTheRest) {
    std::vector<std::string> log;
    NotingStep clock(log, "clock"), level(log, "level", true), props(log, "props");
    SetupProcess process;
    process.setupSteps = {&clock, &level, &props};
    int finished = 0;
    process.OnSetupFinished.Add([&] { ++finished; });
    process.StartProcess();
    EXPECT_EQ(log, (std::vector<std::string>{"clock", "level"}));
    EXPECT_EQ(process.currentStep, 1);
    EXPECT_EQ(finished, 0) << "the level is still being built";
    level.FinishStep();
    EXPECT_EQ(log, (std::vector<std::string>{"clock", "level", "props"}));
    EXPECT_EQ(finished, 1);
    // A second run of the same steps hears each once: a finished step forgot the first run.
    log.clear();
    level.waits = false;
    process.StartProcess();
    EXPECT_EQ(log, (std::vector<std::string>{"clock", "level", "props"}));
    EXPECT_EQ(finished, 2);
}

TEST(SetupProcessTest, TheModesTearDownTakesItsSystemsDownInListOrder) {
    std::vector<std::string> log;
    NotingSystem bubbles(log, "bubbles"), fish(log, "fish");
    DeinitializeGameModeStep step;
    step.gameSystems = {&bubbles, &fish};
    SetupProcess process;
    process.setupSteps = {&step};
    int finished = 0;
    process.OnSetupFinished.Add([&] { ++finished; });
    process.StartProcess();
    EXPECT_EQ(log, (std::vector<std::string>{"bubbles down", "fish down"}));
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace Tivra3PrimeHiddenObject
