/*
 * Opens tooltip bubbles through a TooltipManager in a small virtual scene, steps frames, and
 * checks when they close, which template they spawn from and where they and their arrows end up.
 * Time moves only by stepped frames of a sixtieth of a second, so waits are written as frame
 * counts. Closings are counted through the OnClose that each test's spec carries. A separate test
 * drives the pointing finger with made-up touches and follows when it shows.
 */
#include "games/bingo/ui/tooltips.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/input.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/pools/pools_manager.h"

namespace Tivra3PrimeLoteria {
namespace {

using EOrientation = UIToolTip::EOrientation;

// A canvas with the bubbles' layer over it and a button-sized target near its lower left.
class TooltipTest : public ::testing::Test {
protected:
    // The clock goes virtual and the engine is emptied before anything is built, so no object or
    // time carries over from another test. The bubbles' layer is created after the button and
    // fills the canvas, giving the bubbles the whole screen as their parent area.
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        tivra::InterfaceSystem::Install();
        tivra::Display::SetSize(540, 960);
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Tips");
        tivra::SceneObject* root = scene.CreateObject("Root");
        auto* pools = root->AddComponent<TivProto::PoolsManager>();
        tivra::Ui canvas = tivra::Ui::Screen(scene, "Canvas");
        tivra::Ui button = canvas.Child("Button");
        button.At({0, 0}, {60, 60}, {100, 60});
        target = tivra::Ref(button.Object());
        tivra::Ui layer = canvas.Child("Tooltips");
        layer.Fill();
        manager = layer.Add<TooltipManager>().TryGet();
        // Bubbles are spawned from pools and go back to them, so the manager needs this link
        // before a test opens one.
        manager->pools = tivra::Ref(pools);
        manager->UseDefaultTemplates();
        Step(1);
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }
    static void Step(int frames) { tivra::Engine::Get().StepFrames(frames, 1.0f / 60); }

    // The callback captures the fixture, so no bubble may outlive it; TearDown resets the engine
    // while the counter still exists.
    UIToolTip::TooltipSpec Spec(const char* text = "Tap here") {
        UIToolTip::TooltipSpec spec;
        spec.Text = text;
        spec.Target = target;
        spec.OnClose = [this] { ++closed; };
        return spec;
    }

    // Owned by the scene, so this pointer is good only until TearDown resets the engine.
    TooltipManager* manager = nullptr;
    tivra::Ref<tivra::SceneObject> target;
    int closed = 0;
};

// Open and not yet gone back: a despawned bubble's handle lasts until its pool's next pass.
bool Shows(const TivProto::PoolRef<UIToolTip>& tip) {
    const UIToolTip* t = tip.poolObject();
    return t && t->IsOpen;
}

TEST_F(TooltipTest, ABubbleClosesAfterItsTimeOnlyWhenItHasOneAndShortensButNeverLengthens) {
    // The default two seconds: open at 1.9 s, gone on the first late frame past 2 s, its closing reported once.
    TivProto::PoolRef<UIToolTip> tip = manager->OpenToolTip(Spec());
    EXPECT_TRUE(Shows(tip));
    // 114 frames of 1/60 s are 1.9 s, just short of the default two seconds.
    Step(114);
    EXPECT_TRUE(Shows(tip));
    // 122 frames in all make about 2.03 s, a little past the limit, so the check doesn't hang on
    // the exact frame.
    Step(8);
    EXPECT_FALSE(Shows(tip));
    EXPECT_EQ(closed, 1);

    // Less than zero: it stays.
    UIToolTip::TooltipSpec forever = Spec();
    forever.AutoCloseTime = -1;
    tip = manager->OpenToolTip(forever);
    // Ten seconds, five times the default, so a bubble that had fallen back to the default time
    // would be gone.
    Step(600);
    EXPECT_TRUE(Shows(tip));
    tip.Kill();
    EXPECT_EQ(closed, 2) << "a kill closes it too";

    // Opened a second ago: half a second closes it on the next frame; five seconds leave its two.
    tip = manager->OpenToolTip(Spec());
    Step(60);
    // The time is measured from the opening, not from this call, and the shorter of the old and
    // the new one is kept: 5 against 2 leaves 2.
    tip->UpdateAutoCloseTime(5);
    EXPECT_FLOAT_EQ(tip->Spec.AutoCloseTime, 2);
    // One second has already gone by, more than the new half second, so a single frame is enough
    // to close it.
    tip->UpdateAutoCloseTime(0.5f);
    Step(1);
    EXPECT_FALSE(Shows(tip));
}

TEST_F(TooltipTest, EachOrientationSpawnsItsOwnTemplateAndAnEmptyTextNeverOpens) {
    const std::pair<EOrientation, const TivProto::PrefabPtr*> cases[] = {
        {EOrientation::Above, &manager->prefab_ToolTip_Above},
        {EOrientation::Below, &manager->prefab_ToolTip_Below},
        {EOrientation::Left, &manager->prefab_ToolTip_Left},
        {EOrientation::Right, &manager->prefab_ToolTip_Right},
        {EOrientation::AboveLeft, &manager->prefab_ToolTip_AboveLeft},
        {EOrientation::QT_Above, &manager->prefab_ToolTip_QT_Above},
        {EOrientation::QT_AboveRight, &manager->prefab_ToolTip_QT_AboveRight},
        {EOrientation::QT_AboveLeft, &manager->prefab_ToolTip_QT_AboveLeft},
        {EOrientation::QT_BelowRight, &manager->prefab_ToolTip_QT_BelowRight},
        {EOrientation::QT_BelowLeft, &manager->prefab_ToolTip_QT_BelowLeft},
        {EOrientation(42), &manager->prefab_ToolTip_Above},
    };
    // The last row's 42 is no orientation at all; it must fall back to the Above template and not
    // fail.
    for (const auto& [orientation, prefab] : cases) {
        UIToolTip::TooltipSpec spec = Spec();
        spec.Orientation = orientation;
        TivProto::PoolRef<UIToolTip> tip = manager->OpenToolTip(spec);
        // Compares the template recorded in the handle, which tells the orientations apart without
        // relying on how the bubbles look.
        EXPECT_EQ(tip.prefab, *prefab) << int(orientation);
        EXPECT_EQ(tip->Owner().Parent(), &manager->Owner());
        // Each kill also reports a closing, which is why the counter is set back to 0 before the
        // empty text is tried.
        tip.Kill();
    }
    // Nothing to say: despawned at once, never open, so no closing to report.
    closed = 0;
    TivProto::PoolRef<UIToolTip> empty = manager->OpenToolTip(Spec(""));
    EXPECT_FALSE(Shows(empty));
    EXPECT_EQ(closed, 0);
}

TEST_F(TooltipTest, ABubbleKeepsInsideItsParentAndItsArrowInsideItsZone) {
    // Each axis once: partly off the left lands exactly on the edge; off the top comes down by the difference.
    const tivra::RectF parent{0, 0, 540, 960};
    // The result is the shift to apply, not the new place: a left edge at -40 needs 40 to the
    // right.
    EXPECT_EQ(UIToolTip::KeepInside({-40, 100, 200, 80}, parent), tivra::Vec2(40, 0));
    // The right edge is 400 + 200 = 600, 60 past 540, and the top is 900 + 80 = 980, 20 past 960,
    // so both axes shift back at once.
    EXPECT_EQ(UIToolTip::KeepInside({400, 900, 200, 80}, parent), tivra::Vec2(-60, -20));
    EXPECT_EQ(UIToolTip::KeepInside({10, -5, 200, 80}, parent), tivra::Vec2(0, 5));
    EXPECT_EQ(UIToolTip::KeepInside({10, 10, 200, 80}, parent), tivra::Vec2(0, 0));

    // A bubble above a button by the left edge: shifted right onto the edge, its arrow still under the button.
    UIToolTip::TooltipSpec spec = Spec();
    // Kept open without a limit, so its closing can't interfere while the frames below let it
    // settle.
    spec.AutoCloseTime = -1;
    spec.ArrowTarget = target;
    TivProto::PoolRef<UIToolTip> tip = manager->OpenToolTip(spec);
    Step(20);
    const tivra::RectF frame = tip->obj_ToolTipFrame->ScreenRect();
    const tivra::RectF area = manager->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_NEAR(frame.x, area.x, 0.5f);
    // The shift is applied to the animator root, so its offset shows that the bubble was really
    // moved and didn't happen to fit.
    EXPECT_GT(tip->animatorRoot->anchoredPosition.x, 0);
    const tivra::RectF arrow = tip->arrowRect->ScreenRect();
    const tivra::RectF zone = tip->arrowZone->ScreenRect();
    const tivra::RectF button = target->GetComponent<tivra::RectTransform>()->ScreenRect();
    const float arrowX = arrow.x + arrow.width / 2;
    // The arrow has two rules to meet: its middle stays within the zone, give or take half a
    // pixel, and within that it points at the button's middle, not at the middle of the shifted
    // bubble.
    EXPECT_GE(arrowX, zone.x - 0.5f);
    EXPECT_LE(arrowX, zone.x + zone.width + 0.5f);
    EXPECT_NEAR(arrowX, button.x + button.width / 2, 1.0f);
}

TEST(BingoPointer, TheFingerFollowsAPressOnlyOutsideADeviceBuild) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    // Touches are shared by the whole program, so they are cleared before the test and again at
    // its end; a press left over would reach the next one.
    tivra::Input::Reset();
    tivra::InterfaceSystem::Install();
    tivra::Display::SetSize(540, 960);
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Pointer");
    tivra::Ui::Screen(scene, "Canvas");
    tivra::SceneObject* cam = scene.CreateObject("Camera");
    cam->AddComponent<tivra::Camera>();
    cam->SetPosition({0, 0, -10});
    tivra::SceneObject* holder = scene.CreateObject("Pointer");
    auto* pointer = holder->AddComponent<PointyFingerCursor>();
    tivra::SceneObject* finger = holder->CreateChild("Finger");
    pointer->cursorObject = tivra::Ref(finger);
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    tivra::Input::Touch(0, tivra::TouchPhase::Down, 100, 200);
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    EXPECT_FALSE(finger->ActiveSelf()) << "a device build shows no finger by default";
    // The press is still held from before, so lifting this restriction alone brings the finger up
    // on the next frame.
    pointer->editorOnly = false;
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    EXPECT_TRUE(finger->ActiveSelf());
    // The camera stands at z -10, so the finger is placed 18 units from it along z.
    EXPECT_NEAR(finger->Position().z, 8, 1e-3f);
    pointer->showCursorEffect = false;
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    EXPECT_FALSE(finger->ActiveSelf());
    // Switched back on before the lift, so that the lift and not this switch is what hides the
    // finger.
    pointer->showCursorEffect = true;
    tivra::Input::Touch(0, tivra::TouchPhase::Up, 100, 200);
    tivra::Engine::Get().StepFrames(2, 1.0f / 60);
    EXPECT_FALSE(finger->ActiveSelf()) << "hidden once the finger lifts";
    tivra::Input::Reset();
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
