// The flow's machine: states found on its object and its children, off until current, changes that come while a
// state is entered waiting their turn, and a change to a state that is not there changing nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/common/world/mono_states.h"

namespace Tivra3PrimeStates {
namespace {

std::vector<std::string> heard;

struct First : MonoState {
    void InitState(StateMachine& machine) override {
        MonoState::InitState(machine);
        heard.push_back("first in");
    }
    void DeinitState() override {
        heard.push_back("first out");
        MonoState::DeinitState();
    }
};
// Entering it asks for the first state again at once.
struct Second : MonoState {
    void InitState(StateMachine& machine) override {
        MonoState::InitState(machine);
        heard.push_back("second in");
        machine.ChangeState(back);
        heard.push_back("second in done");
    }
    void DeinitState() override {
        heard.push_back("second out");
        MonoState::DeinitState();
    }
    IState* back = nullptr;
};
struct Absent : MonoState {};

TEST(MonoStateMachine, StatesAreOnOnlyWhileCurrentAndChangesWaitTheirTurn) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    heard.clear();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Flow");
    tivra::SceneObject* root = scene.CreateObject("Machine");
    auto* machine = root->AddComponent<MonoStateMachine>();
    First* first = root->AddComponent<First>();
    tivra::SceneObject* below = root->CreateChild("Below");
    below->SetActive(false);
    Second* second = below->AddComponent<Second>();
    second->back = first;
    EXPECT_FALSE(first->Enabled()) << "off from its creation";
    machine->InitializeMachine();
    EXPECT_EQ(machine->AvailableStates().size(), 2u) << "an inactive child's state is found too";

    machine->ChangeToState<First>();
    EXPECT_TRUE(first->Enabled());
    EXPECT_EQ(first->Owner(), machine);
    machine->ChangeToState<Second>();
    EXPECT_EQ(heard, (std::vector<std::string>{"first in", "first out", "second in", "second in done", "second out",
                                               "first in"}));
    EXPECT_EQ(machine->CurrentState(), first);
    EXPECT_FALSE(second->Enabled());

    machine->ChangeToState<Absent>();
    EXPECT_EQ(machine->CurrentState(), first) << "no such state: nothing changes";
    machine->ChangeState(nullptr);
    EXPECT_EQ(machine->CurrentState(), nullptr);
    EXPECT_FALSE(first->Enabled());
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeStates
