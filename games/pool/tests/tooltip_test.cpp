// Tooltips out of the manager's pool: how each closes, and how a bubble is kept on its parent.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/gfx/display.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/pool/ui/tooltip.h"

namespace Tivra3PrimePool::testing {
namespace {

struct ToolTips : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        tivra::Display::SetSize(540, 1170);
        scene = &tivra::Engine::Get().Scenes().CreateScene("Tips");
        tivra::Ui canvas = tivra::Ui::Screen(*scene, "Canvas");
        tivra::Ui layer = canvas.Child("ToolTips");
        layer.Rect().Stretch();
        auto* pool = layer.Object()->AddComponent<Tivra3PrimeCommon::ObjectPool<UIToolTip>>();
        pool->build = [](tivra::SceneObject* parent) { return UIToolTip::Build(parent); };
        manager = layer.Object()->AddComponent<HintFXManager>();
        manager->toolTipPool = tivra::Ref(pool);
        target = scene->CreateObject("Target");
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }
    void Run(float seconds) { tivra::Engine::Get().StepFrames(int(std::lround(seconds * 60))); }

    tivra::Scene* scene = nullptr;
    HintFXManager* manager = nullptr;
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
        int closed = 0;
        UIToolTip* tip = manager->OpenToolTip(
            target, c.text, c.time, [&closed] { ++closed; }, {0, 0}, false, [&c] { return c.early; });
        ASSERT_TRUE(tip) << c.text;
        EXPECT_EQ(tip->obj_ToolTipFrame.TryGet()->ActiveSelf(), std::string(c.text) != "") << c.text;
        if (std::string(c.text) != "") {
            // One closing on its first frame has opened and closed already.
            EXPECT_EQ(tip->LastTrigger(), c.openAfter >= 0 ? "openToolTip" : "closeToolTip") << c.text;
        }
        if (c.openAfter >= 0) {
            Run(c.openAfter);
            EXPECT_TRUE(tip->Owner().ActiveSelf()) << c.text;
            EXPECT_EQ(closed, 0) << c.text;
        }
        Run(0.4f);
        EXPECT_FALSE(tip->Owner().ActiveSelf()) << c.text;
        EXPECT_EQ(closed, 1) << c.text;
    }
}

TEST_F(ToolTips, TheTimeLeftOnlyGrowsAndTheCleanupTakesEveryTipBack) {
    UIToolTip* tip = manager->OpenToolTip(target, "Hold", 2, nullptr, {0, 0}, true);
    ASSERT_TRUE(tip);
    tip->IncreaseCloseTimeTo(1);
    EXPECT_EQ(tip->CloseTime(), 2);
    tip->IncreaseCloseTimeTo(4);
    EXPECT_EQ(tip->CloseTime(), 4);
    EXPECT_EQ(tip->obj_Mirror.TryGet()->LocalScale().y, -1);
    UIToolTip* other = manager->OpenToolTip(target, "Second", 9, nullptr, {0, 0}, false);
    ASSERT_TRUE(other);
    manager->CleanupToolTips(false);
    EXPECT_EQ(tip->LastTrigger(), "closeToolTip");
    Run(0.5f);
    EXPECT_FALSE(tip->Owner().ActiveSelf());
    EXPECT_FALSE(other->Owner().ActiveSelf());
}

// A bubble wider than its parent: pushed right by what sticks out at the left, then left by what sticks out at
// the right, in one go.
TEST_F(ToolTips, ABubbleIsKeptOnItsParentFromSideToSide) {
    UIToolTip* tip = manager->OpenToolTip(target, "A very wide bubble", 5, nullptr, {0, 0}, false);
    ASSERT_TRUE(tip);
    tip->obj_ToolTipFrame.TryGet()->GetComponent<tivra::RectTransform>()->sizeDelta = {700, 80};
    tivra::InterfaceSystem::Layout();
    const tivra::RectF parent = tip->Owner().Parent()->GetComponent<tivra::RectTransform>()->ScreenRect();
    const tivra::RectF before = tip->obj_ToolTipFrame.TryGet()->GetComponent<tivra::RectTransform>()->ScreenRect();
    ASSERT_LT(before.x, parent.x);
    const float x0 = tip->obj_ToolTipFrameHolder.TryGet()->LocalPosition().x;
    tip->Adjust();
    const float right = parent.x - before.x;
    const float back = before.XMax() + right - parent.XMax();
    EXPECT_NEAR(tip->obj_ToolTipFrameHolder.TryGet()->LocalPosition().x - x0, right - back, 0.01f);
}

}  // namespace
}  // namespace Tivra3PrimePool::testing
