// The heads-up score: how the running total reaches the label.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "games/pool/ui/score_display.h"

namespace Tivra3PrimePool::testing {
namespace {

TEST(PoolHud, TheScoreCountsUpGainsAndShowsDropsAndOnePointAtOnce) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Hud");
    tivra::SceneObject* o = scene.CreateObject("Score");
    auto* label = o->AddComponent<tivra::Label>();
    auto* display = o->AddComponent<UIScoreDisplay>();
    display->numberLabel = tivra::Ref(label);
    display->Setup(100);
    EXPECT_EQ(label->Text(), "100");

    display->ValueUpdated(101);
    EXPECT_EQ(label->Text(), "101");
    EXPECT_FALSE(display->NewScore());

    // Fifty more count up over a third of a second, easing out, and land exactly.
    display->ValueUpdated(151);
    EXPECT_TRUE(display->NewScore());
    tivra::Engine::Get().StepFrames(1);
    const int first = display->CurrentScore();
    EXPECT_GT(first, 101);
    EXPECT_LT(first, 151);
    tivra::Engine::Get().StepFrames(10);
    EXPECT_LT(display->CurrentScore(), 151);
    tivra::Engine::Get().StepFrames(10);
    EXPECT_EQ(display->CurrentScore(), 151);
    EXPECT_EQ(label->Text(), "151");
    EXPECT_FALSE(display->NewScore());

    // A penalty shows at once, below nothing too: only the submitted score is floored.
    display->ValueUpdated(-1250);
    EXPECT_EQ(label->Text(), "-1,250");
    tivra::Engine::Get().StepFrames(5);
    EXPECT_EQ(label->Text(), "-1,250");
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimePool::testing
