// The shared bubble by side: above and below as before, beside a target on its left or right with the arrow
// pointing across, kept inside its parent's width and height, and a pooled bubble taking its old side back.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/clock.h"
#include "engine/gfx/display.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/pools/pools_manager.h"
#include "games/common/ui/hint_fx_manager.h"
#include "games/common/ui/tool_tip.h"

namespace Tivra3PrimeCommon::testing {
namespace {

// Gives each test a fresh engine with a 540 by 960 display, a canvas, a stretched layer that
// carries the manager, and a 20 by 20 target anchored at the middle. Tests move `target`, open
// bubbles through `manager` and step frames themselves, so a rect is read only after Run has let
// the change reach it.
struct ToolTipSides : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        tivra::Display::SetSize(540, 960);
        tivra::InterfaceSystem::Install();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Tips");
        auto* pools = scene->CreateObject("Pools")->AddComponent<TivProto::PoolsManager>();
        tivra::Ui canvas = tivra::Ui::Screen(*scene, "Canvas");
        tivra::Ui layer = canvas.Child("ToolTips");
        layer.Rect().Stretch();
        manager = layer.Object()->AddComponent<HintFXManager>();
        manager->pools = tivra::Ref(pools);
        // Bubbles are built in code by BuildToolTip under whatever parent the prefab is given, so
        // no asset has to be loaded.
        manager->template_ToolTip =
            TivProto::MakePrefab("ToolTip", [](tivra::SceneObject* parent) { return BuildToolTip(parent); });
        tivra::Ui spot = canvas.Child("Target");
        spot.At({0.5f, 0.5f}, {0, 0}, {20, 20});
        target = &spot.Rect();
        Run(2);
    }
    void TearDown() override {
        tivra::Engine::Get().Reset();
        tivra::InterfaceSystem::Uninstall();
    }
    // Each frame is a fixed sixtieth of a second, so Run(30) is half a second of engine time.
    void Run(int frames) { tivra::Engine::Get().StepFrames(frames, 1.0f / 60); }
    // The result is the pooled object behind the handle and may be null, so callers assert it
    // before following it.
    UIToolTip* Open(ToolTipSide side) {
        return manager->OpenToolTip(&target->Owner(), "Slide here to move", 30, {}, {0, 0}, side).poolObject();
    }
    // The bounds are read from the opened bubble's own parent rather than assumed to be the
    // display. The parent must have a RectTransform, as the result of the lookup is followed
    // unchecked.
    tivra::RectF Parent(UIToolTip* tip) const {
        return tip->Owner().Parent()->GetComponent<tivra::RectTransform>()->ScreenRect();
    }

    tivra::Scene* scene = nullptr;
    HintFXManager* manager = nullptr;
    tivra::RectTransform* target = nullptr;
};

TEST_F(ToolTipSides, ABubbleStandsOnItsSideOfTheTargetWithTheArrowBetween) {
    struct Case {
        ToolTipSide side;
        float arrowX, arrowY;
    };
    // The arrow lies 26 from its origin towards the bubble, on y for the vertical pair and on x
    // for the sideways pair. Above and Below share one value because only the mirror's y scale
    // tells them apart.
    const Case cases[] = {{ToolTipSide::Above, 0, 26},
                          {ToolTipSide::Below, 0, 26},  // the mirror turns it under the target
                          {ToolTipSide::Left, -26, 0},
                          {ToolTipSide::Right, 26, 0}};
    // The four sides share one scene, so a pass must put its bubble away before the next one
    // opens. A later pass may then also be given a bubble that last stood on another side.
    for (const Case& c : cases) {
        UIToolTip* tip = Open(c.side);
        ASSERT_TRUE(tip);
        Run(2);
        const tivra::RectF t = target->ScreenRect();
        const tivra::RectF f = tip->obj_ToolTipFrame->ScreenRect();
        // The centre is the rect's corner plus half its size: a target starting at x 260 and 20
        // wide has cx 270.
        const float cx = t.x + t.width / 2, cy = t.y + t.height / 2;
        EXPECT_EQ(tip->Side(), c.side);
        EXPECT_EQ(UIToolTip::ArrowAt(*tip->arrowObject), tivra::Vec2(c.arrowX, c.arrowY));
        switch (c.side) {
            case ToolTipSide::Above:  // screen heights grow upward
                // f.y is the frame's lower edge, so the whole frame has to lie over the target's
                // centre, not just its middle.
                EXPECT_GT(f.y, cy);
                EXPECT_NEAR(f.x + f.width / 2, cx, 1);
                break;
            case ToolTipSide::Below:
                // Here the upper edge, f.y plus the height, is the one nearest the target.
                EXPECT_LT(f.y + f.height, cy);
                EXPECT_NEAR(f.x + f.width / 2, cx, 1);
                break;
            case ToolTipSide::Left:
                EXPECT_LT(f.x + f.width, cx);
                EXPECT_NEAR(f.y + f.height / 2, cy, 1) << "centred on the target's height";
                // The y flip belongs to Below alone; a bubble at the side must leave it at 1.
                EXPECT_EQ(tip->obj_Mirror->LocalScale().y, 1);
                break;
            case ToolTipSide::Right:
                EXPECT_GT(f.x, cx);
                EXPECT_NEAR(f.y + f.height / 2, cy, 1);
                break;
        }
        manager->CleanupToolTips(true);
        Run(1);
    }
}

TEST_F(ToolTipSides, ABubbleBesideATargetAtTheEdgeStaysInsideItsParent) {
    // Offsets from the middle of a 540 by 960 canvas: 260 of 270 and 470 of 480 leave 10, half the
    // target's size, so the target touches two edges at once and a bubble centred on it has to be
    // pushed back in.
    const tivra::Vec2 corners[] = {{-260, -470}, {-260, 470}, {260, -470}, {260, 470}};
    for (ToolTipSide side : {ToolTipSide::Left, ToolTipSide::Right}) {
        for (tivra::Vec2 at : corners) {
            target->anchoredPosition = at;
            // The moved target gets a frame before the opening, so that the bubble is placed from
            // its new position.
            Run(1);
            UIToolTip* tip = Open(side);
            ASSERT_TRUE(tip);
            Run(30);  // past the opening's grow
            const tivra::RectF p = Parent(tip);
            const tivra::RectF f = tip->obj_ToolTipFrame->ScreenRect();
            EXPECT_GE(f.x, p.x - 1) << at.x << "," << at.y;
            EXPECT_LE(f.x + f.width, p.x + p.width + 1) << at.x << "," << at.y;
            EXPECT_GE(f.y, p.y - 1) << at.x << "," << at.y;
            EXPECT_LE(f.y + f.height, p.y + p.height + 1) << at.x << "," << at.y;
            manager->CleanupToolTips(true);
            Run(1);
        }
    }
}

// The pooled bubble that stood beside its last target stands above the next one, as an opening by the old
// point-up switch always did.
TEST_F(ToolTipSides, AReusedBubbleTakesTheOldAboveAndBelowPlacesBack) {
    // Opening on the left first gives the bubble a sideways arrow and layout, which the loop below
    // must find undone.
    UIToolTip* beside = Open(ToolTipSide::Left);
    ASSERT_TRUE(beside);
    Run(2);
    manager->CleanupToolTips(true);
    Run(1);
    for (bool pointUp : {false, true}) {
        UIToolTip* tip = manager->OpenToolTip(&target->Owner(), "Again", 30, {}, {0, 0}, pointUp).poolObject();
        ASSERT_TRUE(tip);
        // Without this check a newly built bubble would pass everything below and prove nothing
        // about reuse.
        EXPECT_EQ(tip, beside) << "the pool hands the same bubble out again";
        Run(2);
        EXPECT_EQ(tip->Side(), pointUp ? ToolTipSide::Below : ToolTipSide::Above);
        EXPECT_EQ(UIToolTip::ArrowAt(*tip->arrowObject), tivra::Vec2(0, 26));
        // Pivot, holder offset and arrow are the same in both passes; turning the bubble under the
        // target is left wholly to the mirror's sign.
        EXPECT_EQ(tip->obj_ToolTipFrame->pivot, tivra::Vec2(0.5f, 0));
        EXPECT_EQ(tip->obj_ToolTipFrameHolder->LocalPosition(), tivra::Vec3(0, 33, 0));
        EXPECT_EQ(tip->obj_Mirror->LocalScale().y, pointUp ? -1 : 1);
        // The bubble must be back in the pool before the second pass, or that pass could not be
        // given the same one.
        manager->CleanupToolTips(true);
        Run(1);
    }
}

}  // namespace
}  // namespace Tivra3PrimeCommon::testing
