// A help page's part path: through its points, held to its home time, then back where it stands.

#include <gtest/gtest.h>

#include "games/common/ui/path_keys.h"

namespace Tivra3PrimeCommon {
namespace {

const tivra::AnimationTrack* TrackOf(const tivra::AnimationClip& clip, tivra::AnimatedProperty property) {
    for (const auto& track : clip.tracks) {
        if (track.property == property) {
            return &track;
        }
    }
    return nullptr;
}

TEST(PathKeys, APathPassesItsPointsHoldsTheLastAndGoesHomeAfter) {
    tivra::AnimationClip clip;
    FlyPath(clip, "Finger", {{0.2f, {0, 0}}, {0.8f, {40, -30}}, {1.4f, {-20, 60}}}, 2.0f);
    const auto* x = TrackOf(clip, tivra::AnimatedProperty::PositionX);
    const auto* y = TrackOf(clip, tivra::AnimatedProperty::PositionY);
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(x->path, "Finger");
    EXPECT_EQ(y->path, "Finger");
    struct Case {
        float t;
        float x, y;
    };
    for (const Case c : {Case{0.2f, 0, 0}, Case{0.8f, 40, -30}, Case{1.4f, -20, 60}, Case{1.7f, -20, 60},
                         Case{2.0f, -20, 60}, Case{2.01f, 0, 0}, Case{3.0f, 0, 0}}) {
        EXPECT_NEAR(x->curve.Evaluate(c.t), c.x, 1e-3f) << "at " << c.t;
        EXPECT_NEAR(y->curve.Evaluate(c.t), c.y, 1e-3f) << "at " << c.t;
    }
    // Between two points the path eases: halfway it is halfway, and it moves slowly as it leaves a point.
    EXPECT_NEAR(x->curve.Evaluate(0.5f), 20, 1e-3f);
    EXPECT_LT(x->curve.Evaluate(0.26f), 40 * 0.1f);
}

TEST(PathKeys, NoPointsAddNoTrack) {
    tivra::AnimationClip clip;
    FlyPath(clip, "Finger", {}, 1.0f);
    EXPECT_TRUE(clip.tracks.empty());
    const auto curve = EasedKeys({{0, 1}, {1, 3}});
    EXPECT_NEAR(curve.Evaluate(0), 1, 1e-4f);
    EXPECT_NEAR(curve.Evaluate(1), 3, 1e-4f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 2, 1e-3f);
}

}  // namespace
}  // namespace Tivra3PrimeCommon
