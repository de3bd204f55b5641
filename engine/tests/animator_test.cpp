#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/scene/engine.h"

namespace tivra {
namespace {

std::shared_ptr<AnimationClip> Clip(std::string name, float length, float fromX, float toX) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->Track("", AnimatedProperty::PositionX, AnimationCurve::Linear(0, fromX, length, toX));
    return clip;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::Get().UseVirtual(Clock::kVirtualEpoch);
        Engine::Get().Reset();
        scene = &Engine::Get().Scenes().CreateScene("Anim");
    }
    void TearDown() override { Engine::Get().Reset(); }
    Scene* scene = nullptr;
};

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndEventsFireOnce) {
    auto open = Clip("Open", 0.5f, 0, 100);
    auto close = Clip("Close", 0.5f, 100, 0);
    close->Event(0.5f, "AnimEvent_Closed");
    auto* object = scene->CreateObject("Panel");
    auto* animator = object->AddComponent<Animator>();
    animator->controller = AnimatorController::Triggered({Clip("Idle", 1, 0, 0), open, close}, "Idle");
    int closed = 0;
    animator->OnEvent(object, "AnimEvent_Closed", [&](const Value&) { ++closed; });
    animator->SetTrigger("Open");
    Engine::Get().StepFrames(15);
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_NEAR(object->LocalPosition().x, 50, 4);
    Engine::Get().StepFrames(30);
    EXPECT_FLOAT_EQ(object->LocalPosition().x, 100);
    animator->SetTrigger("Close");
    Engine::Get().StepFrames(60);
    EXPECT_EQ(closed, 1);
    EXPECT_FLOAT_EQ(object->LocalPosition().x, 0);
    EXPECT_FALSE(animator->GetBool("Close"));  // the trigger was used up
}

TEST_F(AnimatorTest, AnEventHandlerMayDestroyTheAnimatedObject) {
    auto clip = Clip("Pop", 0.1f, 0, 1);
    clip->Event(0.05f, "Done");
    clip->loop = true;
    auto* object = scene->CreateObject("Pop");
    auto* animator = object->AddComponent<Animator>();
    animator->controller = AnimatorController::Triggered({clip}, "Pop");
    int calls = 0;
    animator->OnEvent(object, "Done", [&](const Value&) {
        ++calls;
        Destroy(object);
    });
    Engine::Get().StepFrames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->RootCount(), 0u);
}

}  // namespace
}  // namespace tivra
