// Golf's pop-up window and layer stack: the window's path in and out, and which layer wins.

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/golf/ui/proto_ui_popup.h"

namespace Tivra3PrimeGolf {
namespace {

// The fixture resets the shared engine around the pop-up test, which first checks the window's
// poses as plain functions of time and then opens, closes and interrupts a real window in a scene.
// The separate layer test resets the engine itself and stacks layers that switch objects on and
// off, checking the objects' states and the text logged for each change.
class GolfPopup : public ::testing::Test {
protected:
    void SetUp() override { tivra::Engine::Get().Reset(); }
    void TearDown() override { tivra::Engine::Get().Reset(); }
};

TEST_F(GolfPopup, TheWindowRisesFastThenSlowsIntoPlaceAndLeavesTheWayItCame) {
    GPopup popup;
    popup.initialAnchor = {0, -40};
    // The argument is the time left, not the time gone: 0.2 is the start of the opening, and below
    // zero it is over.
    const auto start = popup.OpenPose(0.2f);
    EXPECT_EQ(start.position, tivra::Vec2(0, -685)) << "645 below its place";
    EXPECT_EQ(start.scale, tivra::Vec3(0.5f, 0.8f, 1));
    EXPECT_FLOAT_EQ(start.alpha, 0);
    const auto half = popup.OpenPose(0.1f);
    // Half the time is left, and 0.5 squared is 0.25, so the window is still 161.25 below its
    // place. The scale uses the same square, while alpha runs evenly with time.
    EXPECT_NEAR(half.position.y, -40 - 645 * 0.25f, 1e-3f) << "the square of the share left";
    EXPECT_NEAR(half.scale.x, 0.5f + 0.5f * 0.75f, 1e-5f);
    EXPECT_NEAR(half.alpha, 0.5f, 1e-5f);
    const auto done = popup.OpenPose(-0.01f);
    EXPECT_EQ(done.position, tivra::Vec2(0, -40));
    EXPECT_EQ(done.scale, tivra::Vec3(1));
    // A quarter of the time is left: alpha is that 0.25, and its square root 0.5 puts the window
    // half way down, at -362.5.
    const auto leaving = popup.ClosePose(0.05f, {0, -40});
    EXPECT_NEAR(leaving.position.y, -685 + 645 * 0.5f, 1e-3f) << "the square root: slow at first";
    EXPECT_NEAR(leaving.alpha, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(popup.ClosePose(-0.01f, {0, -40}).alpha, 0);

    // In a scene: open takes a fifth of a second, a second open is ignored, the close ends shut.
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Popup");
    tivra::Ui canvas = tivra::Ui::Screen(scene);
    tivra::Ui window = canvas.Child("Window");
    window.At({0.5f, 0.5f}, {0, -40}, {400, 300});
    auto* p = window.Object()->AddComponent<GPopup>();
    p->popupTransform = tivra::Ref(&window.Rect());
    p->cg = tivra::Ref(window.Object()->AddComponent<tivra::CanvasGroup>());
    p->canvas = tivra::Ref(window.Object()->AddComponent<tivra::Canvas>());
    // The window starts shut, with canvas and object both off, so the checks after OpenPopup show
    // that it switches each of them on.
    p->canvas->SetEnabled(false);
    window.Object()->SetActive(false);
    p->OpenPopup();
    EXPECT_TRUE(p->IsMenuOpen());
    EXPECT_TRUE(p->canvas->Enabled()) << "its canvas is on while it is open";
    EXPECT_TRUE(window.Object()->ActiveSelf());
    // The first pose is set within OpenPopup itself, as no frame has been stepped yet.
    EXPECT_EQ(window.Rect().anchoredPosition, tivra::Vec2(0, -685));
    p->OpenPopup();
    EXPECT_TRUE(p->Animating());
    // Passing true shuts the window within the call, even with the opening still running.
    p->ClosePopup(true);
    EXPECT_FALSE(p->IsMenuOpen());
    EXPECT_FALSE(p->canvas->Enabled());
    EXPECT_FALSE(window.Object()->ActiveSelf());
    EXPECT_EQ(window.Rect().anchoredPosition, tivra::Vec2(0, -40)) << "shut, it waits at its place";

    // A close stopped by switching the window off stops for good: switched on again it stays open, never shut.
    p->OpenPopup();
    // 20 frames are a third of a second, past the 0.2 s opening; the 2 frames after the close
    // leave it under way.
    tivra::Engine::Get().StepFrames(20, 1 / 60.0f);
    ASSERT_FALSE(p->Animating());
    p->ClosePopup(false);
    tivra::Engine::Get().StepFrames(2, 1 / 60.0f);
    ASSERT_TRUE(p->Closing());
    window.Object()->SetActive(false);
    window.Object()->SetActive(true);
    // Half a second is longer than the whole close, so one that had merely paused would have shut
    // the window by now.
    tivra::Engine::Get().StepFrames(30, 1 / 60.0f);
    EXPECT_FALSE(p->Animating());
    EXPECT_TRUE(p->IsMenuOpen());
    EXPECT_TRUE(window.Object()->ActiveSelf());
    EXPECT_EQ(p->World(), nullptr) << "made under no golf world";
}

TEST(GolfToggleStack, TheTopLayerWinsAndPoppingRestoresTheRoot) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Layers");
    tivra::SceneObject* a = scene.CreateObject("A");
    tivra::SceneObject* b = scene.CreateObject("B");
    tivra::SceneObject* c = scene.CreateObject("C");
    a->SetActive(false);
    b->SetActive(false);
    ToggleStack stack;
    // A layer is its name, the objects it turns off, then those it turns on.
    stack.SetRoot({"Root", {}, {tivra::Ref(a), tivra::Ref(b)}});
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());
    stack.Push({{"Top", {tivra::Ref(b)}, {}}});
    // The top layer says nothing of A, so the root below still decides it.
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_TRUE(c->ActiveSelf()) << "named by no layer: left alone";
    std::ostringstream log;
    stack.PopToRoot();
    EXPECT_TRUE(b->ActiveSelf());
    stack.PopAndPush({{"Both", {tivra::Ref(c)}, {tivra::Ref(c)}}});
    EXPECT_FALSE(c->ActiveSelf()) << "on and off in one layer: off";
    stack.Pop();
    stack.Push({{"Again", {tivra::Ref(a)}, {}}});
    // Taking the node out directly, rather than through Pop, leaves A off until Apply runs. B is
    // already on as the root wants it, so only A is logged.
    stack.Nodes.pop_back();
    stack.Apply(&log);
    EXPECT_EQ(log.str(), "\n  Changing Active A = True");

    // The changes in the order the layers name their objects, and a layer's own text.
    a->SetActive(false);
    b->SetActive(false);
    const ToggleLayer both{"Both", {tivra::Ref(c)}, {tivra::Ref(b), tivra::Ref(a)}};
    EXPECT_EQ(both.ToString(), "[Both, +B,A, -C]");
    std::ostringstream order;
    stack.SetRoot(both);
    // SetRoot has already applied the layer, so each object is put back to the opposite state to
    // give Apply three changes to log.
    a->SetActive(false);
    b->SetActive(false);
    c->SetActive(true);
    stack.Apply(&order);
    // B comes before A, as in the layer's list and unlike the order they were created in, and the
    // objects turned off come last.
    EXPECT_EQ(order.str(), "\n  Changing Active B = True\n  Changing Active A = True\n  Changing Active C = False");
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeGolf
