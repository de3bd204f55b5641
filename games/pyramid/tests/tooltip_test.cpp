// The hint tooltip from its template, spawned by the manager: its close timer and condition, the callback, a
// bubble kept inside the screen, and an empty one that neither moves nor animates.

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/gfx/display.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/pools/pools_manager.h"
#include "games/common/ui/hint_fx_manager.h"
#include "games/common/ui/tool_tip.h"

namespace Tivra3PrimeStonerise {
namespace {

// Builds a small scene with a pool, a tooltip manager and two targets, one in the middle and one
// at the right edge, and drives it frame by frame on a virtual clock. Open asks the manager for a
// tip and hands back the pooled object, which the tests go on reading after it has closed; Gone
// tells from its life cycle that it is back in the pool. Time passes only through Step, at 60
// frames a second, so 0.5 s is 30 frames. SetUp and TearDown both reset the engine, which keeps
// one test's scene out of the next.
struct ToolTipTest : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        tivra::Display::SetSize(540, 1170);
        tivra::InterfaceSystem::Install();  // layout runs each frame
        scene = &tivra::Engine::Get().Scenes().CreateScene("Tips");
        auto* pools = scene->CreateObject("Pools")->AddComponent<TivProto::PoolsManager>();
        tivra::Ui canvas = tivra::Ui::Screen(*scene);
        tivra::Ui layer = canvas.Child("Tooltips");
        hints = layer.Object()->AddComponent<Tivra3PrimeCommon::HintFXManager>();
        hints->pools = tivra::Ref(pools);
        hints->template_ToolTip = TivProto::MakePrefab(
            "ToolTip", [](tivra::SceneObject* parent) { return Tivra3PrimeCommon::BuildToolTip(parent); });
        tivra::Ui middle = canvas.Child("Middle");
        middle.At({0.5f, 0.5f}, {0, 0}, {10, 10});
        centre = middle.Object();
        tivra::Ui edge = canvas.Child("Edge");
        // Anchored to the right edge of the canvas and 10 units in, so a bubble centred on it
        // would stick out of the screen.
        edge.At({1, 0.5f}, {-10, 0}, {10, 10});
        rightEdge = edge.Object();
        // One frame lets the layout place the targets before a tip is opened on them.
        Step(1);
    }
    void TearDown() override {
        tivra::Engine::Get().Reset();
        tivra::InterfaceSystem::Uninstall();
    }
    void Step(int frames) { tivra::Engine::Get().StepFrames(frames, 1.0f / 60); }
    Tivra3PrimeCommon::UIToolTip* Open(tivra::SceneObject* target, const char* text, float seconds,
                                       std::function<void()> onClose = {}, std::function<bool()> early = {}) {
        auto ref = hints->OpenToolTip(target, text, seconds, std::move(onClose), {0, 0}, false, std::move(early));
        return ref.poolObject();
    }
    static bool Gone(const Tivra3PrimeCommon::UIToolTip* tip) {
        return tip->lifeCycle == TivProto::LifeCycle::inactive;
    }

    // These point into the engine's scene and own nothing; they are no longer valid after the
    // reset in TearDown.
    tivra::Scene* scene = nullptr;
    Tivra3PrimeCommon::HintFXManager* hints = nullptr;
    tivra::SceneObject* centre = nullptr;
    tivra::SceneObject* rightEdge = nullptr;
};

TEST_F(ToolTipTest, ClosesWhenItsTimeRunsOutAndRunsItsCallbackOnce) {
    int closed = 0;
    Tivra3PrimeCommon::UIToolTip* tip = Open(centre, "Tap the pile", 0.5f, [&closed] { ++closed; });
    ASSERT_NE(tip, nullptr);
    tip->IncreaseCloseTimeTo(0.1f);
    EXPECT_FLOAT_EQ(tip->closeTime, 0.5f) << "a shorter time leaves the time left";
    // 20 frames are 0.33 s of the 0.5 s, so the tip is still open when its time is extended.
    Step(20);
    EXPECT_FALSE(tip->Closing());
    tip->IncreaseCloseTimeTo(1.0f);
    // 65 frames since the opening are well past the first 30, so only the extension to 60 more
    // frames can have kept the tip open.
    Step(45);
    EXPECT_FALSE(tip->Closing()) << "extended to a second from now";
    // Now 65 frames after the extension, just past its 60. The tip may be closing or already gone,
    // and either is accepted.
    Step(20);
    EXPECT_TRUE(tip->Closing() || Gone(tip));
    EXPECT_TRUE(tip->animator->IsInState("closeToolTip"));
    Step(20);
    EXPECT_TRUE(Gone(tip)) << "back in the pool once the closing animation has run";
    // Read after the tip is back in the pool, so a second call on its return would show up as
    // well.
    EXPECT_EQ(closed, 1);
}

TEST_F(ToolTipTest, AConditionAlreadyTrueClosesInTheFirstFrameAfterTheOpening) {
    Tivra3PrimeCommon::UIToolTip* tip = Open(centre, "Hold area full", 10, {}, [] { return true; });
    // The condition is true from the start, yet the opening must still be set off; the condition
    // is looked at in the frames that follow.
    EXPECT_TRUE(tip->animator->GetBool("openToolTip") || tip->animator->IsInState("openToolTip"));
    // Three frames are 0.05 s against a timer of 10 s, so only the condition can have closed the
    // tip.
    Step(3);
    EXPECT_TRUE(tip->Closing() || Gone(tip));
}

TEST_F(ToolTipTest, TheFrameSlidesBackInsideTheScreenWhileTheArrowStaysOnTarget) {
    Tivra3PrimeCommon::UIToolTip* tip = Open(rightEdge, "If there are no moves, END the game", 10);
    Step(20);
    const tivra::RectF frame = tip->obj_ToolTipFrame->ScreenRect();
    const tivra::RectF screen = tip->parentRect->ScreenRect();
    EXPECT_NEAR(frame.x + frame.width, screen.x + screen.width, 1.5f) << "the frame ends at the right edge";
    // The shift is made on the frame's holder, inside the tip, so the tip's root and the arrow
    // keep their place over the target.
    EXPECT_LT(tip->obj_ToolTipFrameHolder->LocalPosition().x, -100);
    const tivra::RectF target = rightEdge->GetComponent<tivra::RectTransform>()->ScreenRect();
    const tivra::RectF self = tip->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_NEAR(self.x + self.width / 2, target.x + target.width / 2, 1) << "the arrow's point stays on the target";

    Tivra3PrimeCommon::UIToolTip* middle = Open(centre, "Tap the pile", 10);
    Step(20);
    EXPECT_FLOAT_EQ(middle->obj_ToolTipFrameHolder->LocalPosition().x, 0) << "a bubble that fits stays centred";
}

TEST_F(ToolTipTest, AnEmptyTipNeitherMovesNorAnimatesButStillClosesWithItsCallback) {
    bool closed = false;
    // The right edge is used on purpose: a tip with text would slide inwards here, so staying put
    // shows that the empty one skips that step.
    Tivra3PrimeCommon::UIToolTip* tip = Open(rightEdge, "", 0.2f, [&closed] { closed = true; });
    const tivra::Vec2 at = tip->Owner().GetComponent<tivra::RectTransform>()->anchoredPosition;
    // 30 frames are 0.5 s, past the 0.2 s timer.
    Step(30);
    EXPECT_EQ(tip->Owner().GetComponent<tivra::RectTransform>()->anchoredPosition, at);
    EXPECT_FLOAT_EQ(tip->obj_ToolTipFrameHolder->LocalPosition().x, 0);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(Gone(tip)) << "no closing animation to wait for";
}

TEST_F(ToolTipTest, CleanupClosesEveryTipAndKillTakesThemAtOnce) {
    Tivra3PrimeCommon::UIToolTip* a = Open(centre, "one", 10);
    Tivra3PrimeCommon::UIToolTip* b = Open(rightEdge, "two", 10);
    Step(2);
    // False lets each tip play its closing animation, so right after the call they are closing and
    // not yet in the pool.
    hints->CleanupToolTips(false);
    EXPECT_TRUE(a->Closing());
    EXPECT_TRUE(b->Closing());
    Tivra3PrimeCommon::UIToolTip* c = Open(centre, "three", 10);
    Step(2);
    hints->CleanupToolTips(true);
    // No frame is stepped after the call: with true the tip has to be back in the pool by the time
    // it returns.
    EXPECT_TRUE(Gone(c));
}

}  // namespace
}  // namespace Tivra3PrimeStonerise
