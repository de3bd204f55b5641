/*
 * Checks deferred callbacks and the named singleton against a virtual clock and a freshly reset
 * engine. Time moves just when a test steps frames, so the results don't depend on the machine's
 * speed.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "sdk/api/singleton_helper.h"
#include "sdk/api/tween_utils.h"

using namespace Tivra3PrimeAPI;

namespace {

class UtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        tivra::Engine::Get().Scenes().CreateScene("Test");
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }
};

}  // namespace

TEST_F(UtilitiesTest, DeferredCallbacksWaitForGameTime) {
    // The factor isn't clamped: 2 + (4 - 2) * 1.5 = 5, past the end value.
    EXPECT_EQ(TweenUtils::GetTweenedValue(2, 4, 1.5f), 5);
    int zero = 0, later = 0;
    TweenUtils::ExecuteDeferredCallback([&] { ++zero; }, 0);
    TweenUtils::ExecuteDeferredCallback([&] { ++later; }, 500);
    // Even a delay of 0 waits for the next frame instead of running inside the call.
    EXPECT_EQ(zero, 0);
    tivra::Engine::Get().StepFrames(1);
    EXPECT_EQ(zero, 1);
    tivra::Engine::Get().StepFrames(25);
    EXPECT_EQ(later, 0);
    // Paused game time holds the callback back.
    tivra::Time::SetTimeScale(0);
    tivra::Engine::Get().StepFrames(60);
    EXPECT_EQ(later, 0);
    tivra::Time::SetTimeScale(1);
    // The callback has now seen 1 + 25 + 10 = 36 running frames; the 60 paused ones didn't count
    // towards its 500 ms.
    tivra::Engine::Get().StepFrames(10);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(zero, 1);
}

TEST_F(UtilitiesTest, OneObjectPerNameWhileItLives) {
    TweenUtils* first = TweenUtils::GetTweenUtils();
    EXPECT_EQ(TweenUtils::GetTweenUtils(), first);
    EXPECT_EQ(first->Owner().Name(), SingletonHelper::SelfAssignablePrefix() + "_TweenUtils");
    int prefix = std::stoi(SingletonHelper::SelfAssignablePrefix());
    EXPECT_GE(prefix, 10000);
    EXPECT_LT(prefix, 100000000);
    tivra::Destroy(&first->Owner());
    // The new object isn't compared with the old pointer, as memory may be reused at the same
    // address.
    tivra::Engine::Get().StepFrames(1);
    TweenUtils* second = TweenUtils::GetTweenUtils();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(second->Owner().Name(), SingletonHelper::SelfAssignablePrefix() + "_TweenUtils");
}
