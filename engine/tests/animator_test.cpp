/*
 * Checks the animator by stepping the engine or advancing it directly, then reading back the
 * animated object. Clip builds one-track clips that move x, and the fixture gives each test a
 * fresh scene under a virtual clock. The tests cover triggers and boolean conditions, events that
 * fire once or destroy their object, and how a layer's weight blends its pose over the layer
 * beneath.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/scene/engine.h"

namespace tivra {
namespace {

std::shared_ptr<AnimationClip> Clip(std::string name, float length, float fromX, float toX) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    // The empty path addresses the animated object itself. Equal ends, as in Idle's 0 to 0, hold x
    // still.
    clip->Track("", AnimatedProperty::PositionX, AnimationCurve::Linear(0, fromX, length, toX));
    return clip;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::Get().UseVirtual(Clock::kVirtualEpoch);
        // The engine is one instance shared by the tests, so it is reset on both sides of each.
        Engine::Get().Reset();
        scene = &Engine::Get().Scenes().CreateScene("Anim");
    }
    void TearDown() override { Engine::Get().Reset(); }
    Scene* scene = nullptr;
};

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndEventsFireOnce) {
    auto open = Clip("Open", 0.5f, 0, 100);
    auto close = Clip("Close", 0.5f, 100, 0);
    // Placed exactly at the clip's end, so the event must fire even though no clip time follows
    // it.
    close->Event(0.5f, "AnimEvent_Closed");
    auto* object = scene->CreateObject("Panel");
    auto* animator = object->AddComponent<Animator>();
    animator->controller = AnimatorController::Triggered({Clip("Idle", 1, 0, 0), open, close}, "Idle");
    int closed = 0;
    animator->OnEvent(object, "AnimEvent_Closed", [&](const Value&) { ++closed; });
    animator->SetTrigger("Open");
    Engine::Get().StepFrames(15);
    EXPECT_TRUE(animator->IsInState("Open"));
    // Fifteen frames should reach about the middle of the half-second clip; the tolerance of 4
    // allows for a frame or so of the transition.
    EXPECT_NEAR(object->LocalPosition().x, 50, 4);
    Engine::Get().StepFrames(30);
    EXPECT_FLOAT_EQ(object->LocalPosition().x, 100);
    animator->SetTrigger("Close");
    // Twice the frames the clip needs, so an event that repeated while the finished state holds
    // would push the count above 1.
    Engine::Get().StepFrames(60);
    EXPECT_EQ(closed, 1);
    EXPECT_FLOAT_EQ(object->LocalPosition().x, 0);
    EXPECT_FALSE(animator->GetBool("Close"));  // the trigger was used up
}

TEST_F(AnimatorTest, ABooleanHoldsAStateWhileSetAndLetsItGoWhenCleared) {
    auto* object = scene->CreateObject("Meter");
    auto* animator = object->AddComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{"danger", AnimatorParameter::Kind::Bool, 0}};
    AnimatorLayer layer;
    // Each state has one transition to the other, on opposite tests of the same flag, so the
    // flag's value alone decides where the animator settles.
    layer.states = {
        {"Calm", Clip("Calm", 1, 0, 0), 1, {{"Danger", {{"danger", AnimatorCondition::Mode::If, 0}}}}},
        {"Danger", Clip("Danger", 1, 5, 5), 1, {{"Calm", {{"danger", AnimatorCondition::Mode::IfNot, 0}}}}}};
    controller->layers = {layer};
    animator->controller = controller;
    animator->SetBool("danger", true);
    // Had the move used up the flag, IfNot would have led back to Calm well within these frames.
    Engine::Get().StepFrames(30);
    // Unlike a trigger, the flag is not used up by the move.
    EXPECT_TRUE(animator->IsInState("Danger"));
    EXPECT_TRUE(animator->GetBool("danger"));
    animator->SetBool("danger", false);
    Engine::Get().StepFrames(2);
    EXPECT_TRUE(animator->IsInState("Calm"));
}

TEST_F(AnimatorTest, AnEventHandlerMayDestroyTheAnimatedObject) {
    auto clip = Clip("Pop", 0.1f, 0, 1);
    clip->Event(0.05f, "Done");
    // At about 15 frames per quarter second, the 30 frames below span some five loops of this
    // clip, so a count of 1 shows that the destroyed object's animator stopped.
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

// A component with two named properties, one it can read back and one it cannot.
class Dial : public Component, public Animatable {
public:
    float level = 0, blind = 0;
    bool SetAnimatedValue(std::string_view property, float value) override {
        (property == "level" ? level : blind) = value;
        return property == "level" || property == "blind";
    }
    // Returning false for blind means there is no current value to blend from, which the weight
    // cases below rely on.
    bool GetAnimatedValue(std::string_view property, float& value) const override {
        if (property != "level") {
            return false;
        }
        value = level;
        return true;
    }
};

TEST_F(AnimatorTest, ALayersWeightLaysItsPoseOverWhatLiesBeneath) {
    auto base = std::make_shared<AnimationClip>();
    base->name = "Base";
    base->Track("", AnimatedProperty::PositionX, AnimationCurve::Constant(0, 1, 20));
    auto over = std::make_shared<AnimationClip>();
    over->name = "Over";
    over->Track("", AnimatedProperty::PositionX, AnimationCurve::Constant(0, 1, 100))
        .Track("", AnimatedProperty::RotationX, AnimationCurve::Constant(0, 1, 90))
        .Track("Dial", "level", AnimationCurve::Constant(0, 1, 10))
        .Track("Dial", "blind", AnimationCurve::Constant(0, 1, 10));
    auto controller = std::make_shared<AnimatorController>();
    controller->layers = {{.name = "Base", .states = {{.name = "Base", .clip = base}}},
                          {.name = "Over", .states = {{.name = "Over", .clip = over}}}};
    auto* object = scene->CreateObject("Figure");
    auto* dialObject = scene->CreateObject("Dial");
    // The tracks with path "Dial" find this object by name beneath the animated one.
    dialObject->SetParent(object);
    auto* dial = dialObject->AddComponent<Dial>();
    auto* animator = object->AddComponent<Animator>();
    animator->controller = controller;
    // Unset, every layer counts whole: the upper one wins, as before weights.
    EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
    // Applies the pose without time passing; the curves are constant, so time does not matter.
    animator->Advance(0);
    EXPECT_FLOAT_EQ(object->LocalPosition().x, 100);
    EXPECT_FLOAT_EQ(dial->level, 10);
    struct Case {
        float weight, x, turn, level, blind;
    };
    // At weight 0.25, x is 20 + (100 - 20) * 0.25 = 40, the turn 22.5 and level 2.5. Blind cannot
    // be mixed, so it is left alone at 0.25 and written whole at 0.5. Weights -3 and 7 act as 0
    // and 1.
    for (const Case& c : {Case{0, 20, 0, 0, 0}, Case{0.25f, 40, 22.5f, 2.5f, 0}, Case{0.5f, 60, 45, 5, 10},
                          Case{-3, 20, 0, 0, 0}, Case{7, 100, 90, 10, 10}}) {
        SCOPED_TRACE(c.weight);
        // The base layer animates only x, so rotation and dial would otherwise carry the previous
        // case's result into this blend.
        object->SetLocalRotation(Quat(1, 0, 0, 0));
        dial->level = dial->blind = 0;
        animator->SetLayerWeight(1, c.weight);
        animator->Advance(0);
        EXPECT_NEAR(object->LocalPosition().x, c.x, 1e-4);
        // A unit quaternion's w is the cosine of half the angle: 0.924 gives 45 degrees. The
        // absolute value treats q and -q as the same turn, and min keeps rounding above 1 out of
        // acos.
        EXPECT_NEAR(2 * std::acos(std::min(1.0f, std::fabs(object->LocalRotation().w))) * kRadToDeg, c.turn, 1e-2);
        EXPECT_NEAR(dial->level, c.level, 1e-5);
        EXPECT_EQ(dial->blind, c.blind);
    }
    // The last case left the weight reading 1, and NaN must not show through; an index outside the
    // layers reads 1 too.
    animator->SetLayerWeight(1, std::nanf(""));
    EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
    EXPECT_EQ(animator->GetLayerWeight(-1), 1.0f);
}

}  // namespace
}  // namespace tivra
