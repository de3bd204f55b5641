// The golf camera's sizing: narrow screens keep the reference screen's width of view, wider ones its height; the
// clip planes follow the camera's height over the ground.

#include <gtest/gtest.h>

#include <cmath>

#include "games/golf/presentation/golf_camera.h"

namespace Tivra3PrimeGolf {
namespace {

float HorizontalFov(float verticalFov, float aspect) {
    constexpr float kRadians = 0.017453292f;
    return 2 * std::atan(std::tan(verticalFov * 0.5f * kRadians) * aspect) / kRadians;
}

TEST(GolfCameraSizing, NarrowScreensKeepTheReferenceWidthOfView) {
    // 9:16 and anything wider (3:4) show the wanted field of view as it is.
    EXPECT_FLOAT_EQ(GolfCamera::SizedFieldOfView(48, 9.0f / 16.0f), 48);
    EXPECT_FLOAT_EQ(GolfCamera::SizedFieldOfView(48, 0.75f), 48);
    // 9:19.5 and 9:21 see more sky and ground, so the width of view equals that of 48 degrees at 9:16.
    for (const float aspect : {9.0f / 19.5f, 9.0f / 21.0f}) {
        const float sized = GolfCamera::SizedFieldOfView(48, aspect);
        EXPECT_GT(sized, 48);
        EXPECT_NEAR(HorizontalFov(sized, aspect), HorizontalFov(48, 9.0f / 16.0f), 1e-3f) << aspect;
    }
    // A screen of no size keeps the wanted view rather than dividing by zero.
    EXPECT_EQ(GolfCamera::SizedFieldOfView(48, 0), 48);
}

TEST(GolfCameraSizing, TheClipPlanesGrowWithTheHeightOverTheGround) {
    GolfCamera camera;
    EXPECT_FLOAT_EQ(camera.heightToNearPlaneDistance.Evaluate(2), 0.1f);
    EXPECT_FLOAT_EQ(camera.heightToFarPlaneDistance.Evaluate(2), 1500);
    EXPECT_FLOAT_EQ(camera.heightToNearPlaneDistance.Evaluate(100), 1);
    EXPECT_FLOAT_EQ(camera.heightToFarPlaneDistance.Evaluate(150), 3000);
    EXPECT_GT(camera.heightToFarPlaneDistance.Evaluate(65), camera.heightToFarPlaneDistance.Evaluate(30));
}

}  // namespace
}  // namespace Tivra3PrimeGolf
