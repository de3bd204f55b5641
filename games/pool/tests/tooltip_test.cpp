// The table's tooltips out of the shared manager's pool: how each closes, the arrow alone turning for a tip that
// points up, and a bubble wider than its parent kept on it by its right edge.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/clock.h"
#include "engine/gfx/display.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/pools/pools_manager.h"
#include "games/common/ui/hint_fx_manager.h"
#include "games/common/ui/tool_tip.h"
#include "games/pool/ui/tooltip.h"

namespace Tivra3PrimePool::testing {
namespace {

using Tivra3PrimeCommon::UIToolTip;

// The fixture wires the tooltip manager by hand to its own pool and prefab. Tests open a tip
// through Open, move time only through Run, and then read the tip's state directly.
struct ToolTips : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        tivra::Display::SetSize(540, 1170);
        tivra::InterfaceSystem::Install();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Tips");
        auto* pools = scene->CreateObject("Pools")->AddComponent<TivProto::PoolsManager>();
        tivra::Ui canvas = tivra::Ui::Screen(*scene, "Canvas");
        tivra::Ui layer = canvas.Child("ToolTips");
        layer.Rect().Stretch();
        manager = layer.Object()->AddComponent<Tivra3PrimeCommon::HintFXManager>();
        manager->pools = tivra::Ref(pools);
        manager->template_ToolTip = TivProto::MakePrefab("ToolTip", BuildToolTip);
        target = scene->CreateObject("Target");
        // One frame passes before a test opens its first tip, so the layer and the manager have
        // been stepped once.
        Run(1.0f / 60);
    }
    // Taken down in reverse order: the engine drops the scene and its interface objects before the
    // interface system under them is removed.
    void TearDown() override {
        tivra::Engine::Get().Reset();
        tivra::InterfaceSystem::Uninstall();
    }
    // Time advances in whole frames of 1/60 s, so 0.3 s is 18 frames and 0.4 s is 24. Rounding
    // keeps a product just under a whole number from losing a frame; anything under half a frame
    // runs none.
    void Run(float seconds) { tivra::Engine::Get().StepFrames(int(std::lround(seconds * 60)), 1.0f / 60); }
    // Returns the pooled object itself, so a test can still read the tip after it has closed and
    // gone back to the pool. Callbacks left out arrive at the manager as empty functions.
    UIToolTip* Open(const std::string& text, float seconds, std::function<void()> onClose = {}, bool pointUp = false,
                    std::function<bool()> early = {}) {
        return manager->OpenToolTip(target, text, seconds, std::move(onClose), {0, 0}, pointUp, std::move(early))
            .poolObject();
    }
    static bool Gone(const UIToolTip* tip) { return tip->lifeCycle == TivProto::LifeCycle::inactive; }

    tivra::Scene* scene = nullptr;
    Tivra3PrimeCommon::HintFXManager* manager = nullptr;
    tivra::SceneObject* target = nullptr;
};

TEST_F(ToolTips, EachClosesByItsTimeOrItsConditionAndSaysSoOnce) {
    struct Case {
        const char* text;
        float time;
        bool early;
        float openAfter;  // seconds it is still open after; below 0 when it closes on its first frame
    };
    // An empty text shows nothing and still waits out its time.
    const Case cases[] = {
        {"Aim here", 0.5f, false, 0.3f}, {"", 0.5f, false, 0.3f}, {"At once", 0, false, -1},
        {"Gone", -2, false, -1},         {"Early", 5, true, -1},
    };
    for (const Case& c : cases) {
        // The callback writes to this local, so each tip has to close before its pass of the loop
        // ends.
        int closed = 0;
        UIToolTip* tip = Open(c.text, c.time, [&closed] { ++closed; }, false, [&c] { return c.early; });
        ASSERT_TRUE(tip) << c.text;
        const bool shown = std::string(c.text) != "";
        EXPECT_EQ(tip->obj_ToolTipFrame->Owner().ActiveSelf(), shown) << c.text;
        EXPECT_EQ(tip->obj_Mirror->ActiveSelf(), shown) << c.text;
        if (shown) {
            EXPECT_EQ(tip->LastTrigger(), "openToolTip") << c.text;
        }
        if (c.openAfter >= 0) {
            Run(c.openAfter);
            // Closing is a stage of its own before the tip turns inactive, so both are ruled out
            // while the tip should be open.
            EXPECT_FALSE(tip->Closing() || Gone(tip)) << c.text;
            EXPECT_EQ(closed, 0) << c.text;
        }
        // For the 0.5 s tips this makes 18 + 24 = 42 frames, or 0.7 s, which leaves about 0.2 s
        // for the closing stage. The tip with 5 s set gets only these 24 frames, so only its
        // condition can have closed it.
        Run(0.4f);
        EXPECT_TRUE(Gone(tip)) << c.text;
        EXPECT_EQ(closed, 1) << c.text;
        if (shown) {
            EXPECT_EQ(tip->LastTrigger(), "closeToolTip") << c.text;
        }
    }
}

TEST_F(ToolTips, TheTimeLeftOnlyGrowsTheArrowAloneTurnsAndTheCleanupTakesEveryTipBack) {
    UIToolTip* tip = Open("Hold", 2, {}, true);
    ASSERT_TRUE(tip);
    // A shorter time leaves the 2 s as they are; only the longer one below replaces them.
    tip->IncreaseCloseTimeTo(1);
    EXPECT_EQ(tip->closeTime, 2);
    tip->IncreaseCloseTimeTo(4);
    EXPECT_EQ(tip->closeTime, 4);
    EXPECT_EQ(tip->obj_Mirror->LocalScale().y, -1);
    EXPECT_EQ(tip->txt_ToolTip->Owner().LocalScale().y, 1) << "the frame and its text stay upright";
    EXPECT_EQ(tip->obj_ToolTipFrameHolder->LocalPosition().y, -33) << "the frame stands under the target";
    UIToolTip* other = Open("Second", 9);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->obj_ToolTipFrameHolder->LocalPosition().y, 33);
    Run(0.1f);
    // The closing trigger is set within this call, with no frame in between. Both tips are then
    // gone 30 frames later, though they were given 4 s and 9 s.
    manager->CleanupToolTips(false);
    EXPECT_EQ(tip->LastTrigger(), "closeToolTip");
    Run(0.5f);
    EXPECT_TRUE(Gone(tip));
    EXPECT_TRUE(Gone(other));
}

// A bubble wider than its parent ends at the parent's right edge; with the shared rule's default it starts at the
// left one instead.
TEST_F(ToolTips, ABubbleWiderThanItsParentKeepsItsRightEdgeOnIt) {
    UIToolTip* tip = Open("A very wide bubble", 5);
    ASSERT_TRUE(tip);
    // The width is forced after opening, so the edge rule has to act in the frames that follow,
    // not only when the tip opens.
    tip->obj_ToolTipFrame->sizeDelta = {700, 80};
    Run(0.1f);
    const tivra::RectF parent = tip->Owner().Parent()->GetComponent<tivra::RectTransform>()->ScreenRect();
    tivra::RectF frame = tip->obj_ToolTipFrame->ScreenRect();
    // The edge checks mean something only if the frame really is the wider one. With a parent from
    // 0 to 540, a frame of 700 kept on the right edge starts at -160, and one kept on the left
    // starts at 0.
    ASSERT_GT(frame.width, parent.width);
    EXPECT_NEAR(frame.x + frame.width, parent.x + parent.width, 1.5f);
    tip->options.widerKeepsRightEdge = false;
    Run(0.1f);
    // The rectangle is a copy taken earlier, so it is read again after the option has changed and
    // frames have run.
    frame = tip->obj_ToolTipFrame->ScreenRect();
    EXPECT_NEAR(frame.x, parent.x, 1.5f);
}

}  // namespace
}  // namespace Tivra3PrimePool::testing
