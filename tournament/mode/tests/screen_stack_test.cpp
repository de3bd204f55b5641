// The tournament's own screen stack, message, score fly-out and hint bubble: its screens open on their world's
// manager, a message takes its size as it starts and plays whether or not its animator runs, and a fly-out gives
// its points at once and lands them after its life and flight.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/render3d/world_label.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/ui.h"
#include "framework/pools/pools_manager.h"
#include "tournament/mode/score_flyout.h"
#include "tournament/mode/st_world.h"
#include "tournament/mode/ui_basic_message.h"
#include "tournament/mode/ui_screen.h"
#include "tournament/mode/ui_tool_tip.h"

namespace TivSuperTournament {
namespace {

// The scene's root with its manager and pools, as the tournament's scene has them.
STWorld* MakeWorld(tivra::Scene& scene) {
    tivra::SceneObject* top = scene.CreateObject("SuperTournament");
    auto* made = top->AddComponent<STWorld>();
    made->UIManager = tivra::Ref(top->CreateChild("UIManager")->AddComponent<UIManager>());
    made->pools = tivra::Ref(top->CreateChild("Pools")->AddComponent<TivProto::PoolsManager>());
    return made;
}

struct StackFixture : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        scene = &tivra::Engine::Get().Scenes().CreateScene("ST");
        world = MakeWorld(*scene);
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }
    void Step(int frames) { tivra::Engine::Get().StepFrames(frames, 1.0f / 60); }

    tivra::Scene* scene = nullptr;
    STWorld* world = nullptr;
};

// A screen finds its world among its parents or else in its scene, and opens on the world's manager whatever stack
// its own field names; its clip's close event, passed on by the relay under it, switches it off. A screen outside a
// tournament scene has no manager and opens by itself.
TEST_F(StackFixture, ATournamentScreenOpensOnItsWorldsManagerAndItsClipClosesIt) {
    tivra::SceneObject* under = world->Owner().CreateChild("Lobby");
    auto lobby = Tivra3PrimeCommon::StackScreen<UIScreen>(*under, "", {});
    tivra::SceneObject* apart = scene->CreateObject("Windows")->CreateChild("Help");
    auto* other = scene->CreateObject("Other")->AddComponent<UIManager>();
    auto help = Tivra3PrimeCommon::StackScreen<UIScreen>(*apart, "", tivra::Ref(other));
    Step(1);
    EXPECT_EQ(lobby->World(), world);
    EXPECT_EQ(help->World(), world);

    lobby->OpenScreen();
    help->OpenScreen();
    UIManager& stack = *world->UIManager;
    ASSERT_EQ(stack.screens.size(), 2u);
    EXPECT_EQ(stack.Top(), help.TryGet());
    EXPECT_TRUE(other->screens.empty());
    EXPECT_FALSE(lobby->HasFocus());
    int closed = 0;
    help->OnClosed.Add([&] { closed += 1; });
    help->CloseScreen();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(lobby->HasFocus());
    EXPECT_TRUE(apart->ActiveSelf()) << "it waits for its close clip";
    Step(30);
    EXPECT_FALSE(apart->ActiveSelf());
    EXPECT_TRUE(under->ActiveSelf());

    tivra::Scene& bare = tivra::Engine::Get().Scenes().CreateScene("Bare");
    auto alone = Tivra3PrimeCommon::StackScreen<UIScreen>(*bare.CreateObject("Alone"), "", {});
    Step(1);
    EXPECT_EQ(alone->World(), nullptr);
    alone->OpenScreen();
    EXPECT_TRUE(alone->IsOpen());
    EXPECT_TRUE(alone->HasFocus());
}

// The start size is the label's as the message starts; a quick message is half as large again whatever a long one
// set, and a message shown twice while its animator is off asks for its look each time and plays once it is on.
TEST_F(StackFixture, AMessageTakesItsSizeAsItStartsAndPlaysEvenWhileItsAnimatorIsOff) {
    tivra::Ui canvas = tivra::Ui::Screen(*scene);
    UIBasicMessage* message = UIBasicMessage::Build(canvas.Object());
    message->message->style.size = 40;
    Step(1);
    EXPECT_FLOAT_EQ(message->MssgStartSize, 40);
    message->DisplayMessageLong("ROUND 2", 2);
    EXPECT_FLOAT_EQ(message->message->style.size, 80);
    message->DisplayMessageQuick("GO!");
    EXPECT_FLOAT_EQ(message->message->style.size, 60);
    EXPECT_EQ(message->message->PlainText(), "GO!");

    tivra::Animator& animator = *message->messageAnim;
    animator.Owner().SetActive(false);
    animator.ResetTrigger("QuickDisplay");
    message->DisplayMessageLong("ONE", 1);
    EXPECT_TRUE(animator.GetBool("Display"));
    animator.ResetTrigger("Display");
    message->DisplayMessageLong("TWO", 1);
    EXPECT_TRUE(animator.GetBool("Display")) << "asked for again";
    EXPECT_EQ(message->message->PlainText(), "TWO");
    animator.Owner().SetActive(true);
    Step(2);
    EXPECT_TRUE(animator.IsInState("Display"));
    message->ClearMessage();
    Step(2);
    EXPECT_TRUE(animator.IsInState("Clear"));
}

struct FlyoutFixture : StackFixture {
    void SetUp() override {
        StackFixture::SetUp();
        tivra::SceneObject* hud = scene->CreateObject("Score");
        display = hud->AddComponent<ScoreDisplay>();
        tivra::SceneObject* at = hud->CreateChild("FlyoutTarget");
        at->SetPosition({3, 4, 0});
        display->flyoutTarget = tivra::Ref(at);
        auto* pulse = hud->AddComponent<tivra::Animator>();
        auto still = std::make_shared<tivra::AnimationClip>();
        still->name = "Still";
        auto score = std::make_shared<tivra::AnimationClip>();
        score->name = "Score";
        pulse->controller = tivra::AnimatorController::Triggered({still, score}, "Still");
        display->flyoutScoreAnimator = tivra::Ref(pulse);
        world->scoreFlyoutTemplate = TivProto::MakePrefab("STScoreFlyout", ScoreFlyout::Build);
        Step(1);
    }
    ScoreFlyout* Spawn(tivra::Vec3 at, int score) {
        ScoreFlyout* spawned = nullptr;
        world->pools->Spawn<ScoreFlyout>(world->scoreFlyoutTemplate, [&](ScoreFlyout* f) {
            spawned = f;
            f->DisplayScore(at, score, display);
        });
        return spawned;
    }
    ScoreDisplay* display = nullptr;
};

// The display holds the points as soon as they show; the fly-out stands for its life, flies the flat distance at its
// speed (5 units at 25 a second: 0.2 s), then the display counts up to them over half a second and pulses.
TEST_F(FlyoutFixture, AScoreFlyoutGivesItsPointsAtOnceAndLandsThemAfterItsLifeAndFlight) {
    ScoreFlyout* flyout = Spawn({0, 0, 0}, 120);
    ASSERT_NE(flyout, nullptr);
    EXPECT_EQ(flyout->World(), world);
    EXPECT_EQ(flyout->text->text, "120");
    EXPECT_EQ(flyout->myScore, 120);
    EXPECT_EQ(display->hudScore, 120);
    EXPECT_EQ(display->Shown(), 0);
    EXPECT_NEAR(flyout->FlightTime(), 0.2f, 1e-5f);
    Step(57);  // 0.95 s
    EXPECT_EQ(flyout->Owner().Position(), tivra::Vec3(0, 0, 0));
    Step(9);  // 1.1 s: half way
    EXPECT_GT(flyout->Owner().Position().y, 0.5f);
    EXPECT_LT(flyout->Owner().Position().y, 3.5f);
    EXPECT_EQ(display->Target(), 0);
    Step(5);  // 1.18 s: nearly there
    EXPECT_GT(flyout->Owner().Position().x, 2.0f);
    EXPECT_GT(flyout->Owner().Position().y, 3.0f);
    EXPECT_EQ(display->Target(), 0);
    Step(3);  // 1.23 s
    EXPECT_EQ(display->Target(), 120);
    EXPECT_TRUE(display->flyoutScoreAnimator->GetBool("Score") || display->flyoutScoreAnimator->IsInState("Score"));
    EXPECT_NE(flyout->lifeCycle, TivProto::LifeCycle::active);
    Step(12);
    EXPECT_GT(display->Shown(), 0);
    EXPECT_LT(display->Shown(), 120) << "counting up";
    Step(24);
    EXPECT_EQ(display->Shown(), 120);
}

// One already on its target flies for no time and lands right after its life; a word only stands and goes.
TEST_F(FlyoutFixture, AFlyoutOnItsTargetLandsRightAfterItsLifeAndAWordGivesNothing) {
    ScoreFlyout* flyout = Spawn({3, 4, 0}, 50);
    ASSERT_NE(flyout, nullptr);
    EXPECT_FLOAT_EQ(flyout->FlightTime(), 0);
    Step(58);
    EXPECT_EQ(display->Target(), 0);
    Step(4);
    EXPECT_EQ(display->Target(), 50);
    EXPECT_NE(flyout->lifeCycle, TivProto::LifeCycle::active);

    ScoreFlyout* word = nullptr;
    world->pools->Spawn<ScoreFlyout>(world->scoreFlyoutTemplate, [&](ScoreFlyout* f) {
        word = f;
        f->DisplayWordEffect({1, 1, 0}, "NICE!", display);
    });
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->text->text, "NICE!");
    EXPECT_EQ(word->myScore, 0);
    Step(57);
    EXPECT_EQ(word->Owner().Position(), tivra::Vec3(1, 1, 0)) << "it never flies";
    Step(5);
    EXPECT_NE(word->lifeCycle, TivProto::LifeCycle::active);
    EXPECT_EQ(display->hudScore, 50);
}

// A hint bubble with no text shows neither frame nor arrow, yet closes on time and runs its close callback.
TEST_F(StackFixture, AHintWithoutTextShowsNothingYetClosesOnTimeAndCallsBack) {
    tivra::Ui canvas = tivra::Ui::Screen(*scene);
    world->toolTipTemplate = TivProto::MakePrefab("STToolTip", BuildToolTip);
    tivra::SceneObject* target = canvas.Child("Target").At({0.5f, 0.5f}, {0, 0}, {60, 60}).Object();
    Step(1);
    int closed = 0;
    UIToolTip* tip = nullptr;
    world->pools->Spawn<UIToolTip>(
        world->toolTipTemplate,
        [&](UIToolTip* t) {
            tip = t;
            t->OpenToolTip(target, "", 0.5f, {0, 0}, [&] { closed += 1; }, false);
        },
        canvas.Object());
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->obj_ToolTipFrame->Owner().ActiveSelf());
    EXPECT_FALSE(tip->obj_Mirror->ActiveSelf());
    Step(20);
    EXPECT_EQ(closed, 0);
    Step(20);
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace TivSuperTournament
