// The in-game controller's machine: its states come from their templates, in order, under the controller.

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "framework/tests/framework_fixture.h"
#include "games/slotsdice/world/states.h"

namespace Tivra3PrimeSlotsDice::testing {
namespace {

// Builds a controller from three hand-made state templates and checks the machine it hands back:
// which states exist, where their objects hang, that their screens are hidden, and that no state
// is entered yet.
class Controller : public TivProto::testing::FrameworkTest {};

TEST_F(Controller, TheInGameStatesAreMadeFromTheirTemplatesUnderTheControllerAndLookedUpByName) {
    // A template whose object carries a screen below it: the screen starts hidden.
    auto withScreen = []<class T>(const char* name) -> IngameController::StateTemplate {
        // The name is captured by value because the template runs after this call has returned,
        // when a reference to the parameter would dangle.
        return [name](tivra::SceneObject& parent) {
            tivra::SceneObject* object = parent.CreateChild(name);
            // The first child made, so it is the Child(0) whose active flag is checked below.
            object->CreateChild("Screen");
            object->AddComponent<T>();
            return object;
        };
    };
    IngameController* controller = tivra::Instantiate([&] {
        auto* made = scene->CreateObject("IngameController")->AddComponent<IngameController>();
        // T appears in no parameter, so it can't be deduced and the call operator has to be named
        // to pass it.
        made->m_ingameStatePrefabs = {withScreen.operator()<IngamePlayingState>("IngamePlayingState"),
                                      withScreen.operator()<IngameScoresState>("IngameScoresState"),
                                      [](tivra::SceneObject&) { return nullptr; }};
        return made;
    });

    Tivra3PrimeAppKit::StateMachine& machine = controller->IngameStateMachine();
    auto* playing = machine.GetState("IngamePlayingState");
    auto* scores = machine.GetState("IngameScoresState");
    ASSERT_NE(playing, nullptr);
    ASSERT_NE(scores, nullptr);
    EXPECT_EQ(machine.GetState("IngamePausedState"), nullptr) << "a template that makes nothing adds no state";
    EXPECT_EQ(playing->Owner().Parent(), &controller->Owner());
    EXPECT_FALSE(playing->Owner().Child(0)->ActiveSelf());
    EXPECT_FALSE(scores->Owner().Child(0)->ActiveSelf());
    // The controller's own accessors must give the same objects as the lookup by name.
    EXPECT_EQ(controller->IngamePlayingState(), playing);
    EXPECT_EQ(controller->IngameScoresState(), scores);
    EXPECT_EQ(&controller->IngameStateMachine(), &machine) << "built once";
    // Building the machine only adds states; none becomes current.
    EXPECT_EQ(machine.CurrentState(), nullptr);
}

}  // namespace
}  // namespace Tivra3PrimeSlotsDice::testing
