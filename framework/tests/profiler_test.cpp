#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "framework/analytics/performance_profiler.h"
#include "framework/tests/framework_fixture.h"

namespace TivProto {
namespace {

class ProfilerTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        profiler = scene->CreateObject("Funnel")->AddComponent<PerformanceProfiler>();
        profiler->SetEnabled(false);
        Step();
    }
    PerformanceProfiler* profiler = nullptr;
};

TEST_F(ProfilerTest, EachFrameCountsInOneBandAndLongStallsNotAtAll) {
    Step(10);  // loading frames before the start are never counted
    profiler->StartProfiling();
    // 40, 20, 6.7, 4 and 100 frames a second; a 5 s freeze counts neither as a frame nor as time.
    for (float dt : {0.025f, 0.05f, 0.15f, 0.25f, 0.01f, 5.0f}) {
        Step(1, dt);
    }
    profiler->EndProfiling();
    Step(5);  // ended: nothing more is counted
    tivra::Value report = profiler->GetReport();
    EXPECT_EQ(report["totalFrames"].AsInt(), 5);
    EXPECT_EQ(report["framesBelow50"].AsDouble(), 1);
    EXPECT_EQ(report["framesBelow28"].AsDouble(), 1);
    EXPECT_EQ(report["framesBelow10"].AsDouble(), 1);
    EXPECT_EQ(report["framesBelow5"].AsDouble(), 1);
    EXPECT_EQ(report["profilingDuration"].AsString(), "0.49");
    EXPECT_EQ(report["averageFPS"].AsString(), "10.31");
    // The first report on a device counts from 1970; it leaves the time of this one behind for the next.
    EXPECT_EQ(report["lastPlayed_hrs"].AsString().substr(0, 7), "525960.");
    EXPECT_TRUE(sdk->storage.values.contains("lastPlayed"));

    profiler->StartProfiling();
    tivra::Value empty = profiler->GetReport();
    EXPECT_EQ(empty["totalFrames"].AsInt(), 0);
    EXPECT_EQ(empty["averageFPS"].AsString(), "0.00");
    EXPECT_EQ(empty["lastPlayed_hrs"].AsString(), "0.00");
}

TEST_F(ProfilerTest, AGameOfManyThousandFramesAtSixtyAFrameSecondReadsSixty) {
    profiler->StartProfiling();
    Step(20000);
    tivra::Value report = profiler->GetReport();
    EXPECT_EQ(report["totalFrames"].AsInt(), 20000);
    EXPECT_EQ(report["averageFPS"].AsString(), "60.00");
}

TEST_F(ProfilerTest, AwayFromTheAppNothingIsCountedAndCountingResumesOnReturn) {
    profiler->StartProfiling();
    Step(10);
    tivra::Engine::Get().SetFocus(false);
    Step(30);  // frames while focus is away, as a desktop window keeps drawing
    tivra::Engine::Get().SetFocus(true);
    Step(1);  // the frame of the return is skipped
    Step(20);
    tivra::Engine::Get().SetPaused(true);
    Step(3);
    tivra::Engine::Get().SetPaused(false);
    Step(4);
    EXPECT_EQ(profiler->GetReport()["totalFrames"].AsInt(), 10 + 20 + 3);
}

}  // namespace
}  // namespace TivProto
