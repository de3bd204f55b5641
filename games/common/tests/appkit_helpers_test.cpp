// The app framework's small presentation pieces: the picture swapped by index, the fit to the safe area, the
// picture that grows in and pulses, and the camera tilt that puts a target at a set screen height.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/tests/framework_fixture.h"
#include "games/common/appkit/camera_ui_offset.h"
#include "games/common/appkit/image_scaler_effect.h"
#include "games/common/appkit/notch_handler.h"
#include "games/common/appkit/sprite_state.h"
#include "games/common/layout/cam_resize.h"

namespace Tivra3PrimeAppKit {
namespace {

using TivProto::testing::FrameworkTest;

class AppKitHelpersTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        tivra::Display::SetSize(540, 1170);
        tivra::Display::ResetSafeArea();
    }
    void TearDown() override {
        tivra::Display::ResetSafeArea();
        FrameworkTest::TearDown();
    }
    static tivra::SpritePtr Picture() { return std::make_shared<tivra::Sprite>(); }
};

TEST_F(AppKitHelpersTest, ASpriteStateShowsItsWantedIndexOnlyWhenItMoves) {
    auto* object = scene->CreateObject("Out");
    auto* image = object->AddComponent<tivra::Image>();
    auto* state = object->AddComponent<SpriteState>();
    const tivra::SpritePtr open = Picture(), taken = Picture(), other = Picture();
    state->states = {open, taken};
    Step();
    EXPECT_EQ(state->currState, 0);
    EXPECT_EQ(image->sprite, open);

    // Nothing moved: a picture put there by someone else stays.
    image->sprite = other;
    Step();
    EXPECT_EQ(image->sprite, other);

    state->nextState = 1;
    Step();
    EXPECT_EQ(image->sprite, taken);

    // An index past the pictures is the scene's mistake: logged, the picture kept.
    state->nextState = 2;
    Step();
    EXPECT_EQ(state->currState, 2);
    EXPECT_EQ(image->sprite, taken);
}

TEST_F(AppKitHelpersTest, ANotchHandlerNarrowsItsDesignToTheSafeAreaAndNeverGrowsIt) {
    struct Case {
        tivra::RectF safe;
        tivra::Vec2 designMin, designMax;
        tivra::Vec2 wantMin, wantMax;
    };
    const float h = 1170;
    for (const Case& c : {
             // No notch: the design stands.
             Case{{0, 0, 540, 1170}, {0, 0}, {1, 1}, {0, 0}, {1, 1}},
             // A notch at the top and a bar at the bottom narrow a full-screen rect.
             Case{{0, 40, 540, 1070}, {0, 0}, {1, 1}, {0, 40 / h}, {1, 1110 / h}},
             // A rect already inside the safe area keeps its anchors.
             Case{{0, 40, 540, 1070}, {0.1f, 0.2f}, {0.9f, 0.8f}, {0.1f, 0.2f}, {0.9f, 0.8f}},
         }) {
        tivra::Display::SetSafeArea(c.safe);
        auto* object = scene->CreateObject("Hud");
        auto* rt = object->AddComponent<tivra::RectTransform>();
        rt->anchorMin = c.designMin;
        rt->anchorMax = c.designMax;
        object->AddComponent<NotchHandler>();
        Step();
        EXPECT_FLOAT_EQ(rt->anchorMin.x, c.wantMin.x);
        EXPECT_FLOAT_EQ(rt->anchorMin.y, c.wantMin.y);
        EXPECT_FLOAT_EQ(rt->anchorMax.x, c.wantMax.x);
        EXPECT_FLOAT_EQ(rt->anchorMax.y, c.wantMax.y);
        // The safe area goes back to the whole screen, with no change of size: the next frame sees it, and the
        // rect returns to its design, no further.
        tivra::Display::ResetSafeArea();
        Step();
        EXPECT_FLOAT_EQ(rt->anchorMin.y, c.designMin.y);
        EXPECT_FLOAT_EQ(rt->anchorMax.y, c.designMax.y);
        tivra::Destroy(object);
        Step();
    }
}

TEST_F(AppKitHelpersTest, AnImageScalerGrowsInOverASecondThenFollowsItsCurveBackAndForth) {
    auto* object = scene->CreateObject("Glow");
    auto* rt = object->AddComponent<tivra::RectTransform>();
    rt->sizeDelta = {100, 50};
    auto* scaler = object->AddComponent<ImageScalerEffect>();
    scaler->m_ScaleCurve = tivra::AnimationCurve::Linear(0, 1, 1, 2);
    EXPECT_EQ(rt->sizeDelta, tivra::Vec2(0, 0));
    scaler->Step(0.25, 0.25f);
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, 25);
    scaler->Step(0.5, 0.25f);
    EXPECT_FLOAT_EQ(rt->sizeDelta.y, 25);
    scaler->Step(1, 0.5f);
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, 100);
    // Grown: the curve read up over one second and down over the next.
    scaler->Step(10.25, 0.1f);
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, 125);
    scaler->Step(11.25, 0.1f);
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, 175);
    // Switched off and on again, it grows in afresh from its full size.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(rt->sizeDelta, tivra::Vec2(0, 0));
    scaler->Step(12, 1);
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, 100);
}

TEST_F(AppKitHelpersTest, TheCameraTiltPutsItsTargetAtTheSetShareBelowTheTopOnEveryShape) {
    for (const tivra::Vec2 size : {tivra::Vec2(540, 960), tivra::Vec2(540, 1260), tivra::Vec2(720, 960)}) {
        tivra::Display::SetSize(int(size.x), int(size.y));
        auto* eye = scene->CreateObject("Camera");
        eye->SetPosition({0, 2, -10});
        auto* camera = eye->AddComponent<tivra::Camera>();
        camera->projection = tivra::Camera::Projection::Perspective;
        camera->fieldOfView = 50;
        auto* target = scene->CreateObject("Boards");
        target->SetPosition({0, 6, 40});
        auto* tilt = eye->AddComponent<CameraUIOffset>();
        tilt->target = tivra::Ref(target);
        const float before = camera->WorldToScreen(target->Position()).y;
        tilt->Frame();
        const float want = size.y - 0.275f * size.y;
        EXPECT_NEAR(tilt->m_heightBelowScreenHeight, 0.275f * size.y, 1e-3f);
        ASSERT_GT(std::abs(before - want), 50.0f);
        // Ten steps bring it most of the way: within a hundredth of the height.
        const float after = camera->WorldToScreen(target->Position()).y;
        EXPECT_LT(std::abs(after - want), std::abs(before - want) / 10) << size.x << "x" << size.y;
        EXPECT_NEAR(after, want, 0.01f * size.y) << size.x << "x" << size.y;
        tivra::Destroy(eye);
        tivra::Destroy(target);
        Step();
    }
}

// The shared narrow-screen fit takes its object's own camera, fits it at start on a screen narrower than its
// framing (9:21 under 9:16), and leaves a screen as wide or wider as it was.
TEST_F(AppKitHelpersTest, CamResizeFitsItsOwnCameraAtStartOnANarrowScreenOnly) {
    for (const tivra::Vec2 size : {tivra::Vec2(540, 1260), tivra::Vec2(540, 960), tivra::Vec2(720, 960)}) {
        tivra::Display::SetSize(int(size.x), int(size.y));
        auto* flat = scene->CreateObject("Flat");
        auto* ortho = flat->AddComponent<tivra::Camera>();
        ortho->orthographicSize = 5;
        auto* deep = scene->CreateObject("Deep");
        deep->SetLocalPosition({0, 3, -10});
        deep->AddComponent<tivra::Camera>()->projection = tivra::Camera::Projection::Perspective;
        for (auto* o : {flat, deep}) {
            o->AddComponent<Tivra3PrimeCommon::CamResize>()->aspect = 9.0f / 16.0f;
        }
        Step();
        const float mult = std::max(1.0f, (9.0f / 16.0f) / (size.x / size.y));
        EXPECT_NEAR(ortho->orthographicSize, 5 * mult, 1e-4f) << size.x << "x" << size.y;
        EXPECT_NEAR(deep->LocalPosition().z, -10 * mult, 1e-4f) << size.x << "x" << size.y;
        EXPECT_NEAR(flat->GetComponent<Tivra3PrimeCommon::CamResize>()->Mult(), mult, 1e-5f);
        tivra::Destroy(flat);
        tivra::Destroy(deep);
        Step();
    }
}

}  // namespace
}  // namespace Tivra3PrimeAppKit
