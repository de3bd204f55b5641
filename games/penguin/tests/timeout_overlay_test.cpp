// The blizzard's overlay: how thick its frost stands for the time left, and how it eases there (rising at the frame
// time's pace, falling up to three times as fast), then lifts for good over a second.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/penguin/ui/timeout_overlay.h"

namespace Tivra3PrimeGlaciby {
namespace {

struct PenguinBlizzardOverlay : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Blizzard");
        tivra::SceneObject* frostObject = scene.CreateObject("Frost");
        frost = frostObject->AddComponent<tivra::Image>();
        overlay = scene.CreateObject("Overlay")->AddComponent<TimeoutOverlay>();
        overlay->frost = tivra::Ref(frost);
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }

    tivra::Image* frost = nullptr;
    TimeoutOverlay* overlay = nullptr;
};

TEST_F(PenguinBlizzardOverlay, TheFrostStandsForTheTimeLeftAndEasesThere) {
    // A display threshold of 4 s: nothing above it, full at no time left, and never outside 0..1.
    overlay->UpdateDisplayThreshold(4);
    const std::pair<double, float> targets[] = {{10, 0}, {4, 0}, {3, 0.25f}, {1, 0.75f}, {0, 1}, {-2, 1}};
    for (const auto& [remaining, target] : targets) {
        overlay->SetIntensity(remaining);
        EXPECT_FLOAT_EQ(overlay->TargetIntensity(), target) << remaining << " s left";
    }
    // Rising from 0 to 1, a 0.1 s frame covers a tenth of the way; falling back from 1 to 0, three tenths.
    overlay->SetIntensity(0);
    overlay->Step(0.1f);
    EXPECT_FLOAT_EQ(overlay->CurrentIntensity(), 0.1f);
    for (int i = 0; i < 200; ++i) {
        overlay->Step(0.1f);
    }
    EXPECT_NEAR(overlay->CurrentIntensity(), 1, 1e-4);
    EXPECT_NEAR(frost->color.a, TimeoutOverlay::kFrostAlpha, 1e-4);
    EXPECT_TRUE(frost->Owner().ActiveSelf());
    const float thick = overlay->CurrentIntensity();
    overlay->SetIntensity(10);
    overlay->Step(0.1f);
    EXPECT_NEAR(overlay->CurrentIntensity(), thick * (1 - 0.3f), 1e-3);
    // Cleared, it lifts evenly from where it stands over a second and no later target brings it back.
    const float from = overlay->CurrentIntensity();
    overlay->Clear();
    overlay->Step(0.5f);
    EXPECT_NEAR(overlay->CurrentIntensity(), from * 0.5f, 1e-5);
    overlay->SetIntensity(0);
    overlay->Step(0.5f);
    overlay->Step(0.5f);
    EXPECT_EQ(overlay->CurrentIntensity(), 0.0f);
    EXPECT_FALSE(frost->Owner().ActiveSelf());
}

}  // namespace
}  // namespace Tivra3PrimeGlaciby
