/*
 * Small helpers are tested here without a running game, except for the scene object functions,
 * which need the framework fixture. The swipe tests share the static DPI setting of ProtoConvert,
 * so they set it before use and return it to 0.
 */
#include <gtest/gtest.h>

#include "framework/tests/framework_fixture.h"
#include "framework/ui/how_to_play_swipe_detector.h"
#include "framework/ui/proto_hardened_string_list.h"
#include "framework/util/proto_convert.h"
#include "framework/util/proto_objects.h"

namespace TivProto {
namespace {

using Swipe = HowToPlaySwipeDetector;

// The start time is 0 throughout, so the fourth argument is the swipe's duration. The time limit
// is exclusive: 0.39 s passes and 0.4 s does not, just as 0.5 s fails under a limit of 0.5.
TEST(SwipeDetector, FastMostlyHorizontalMovesPage) {
    ProtoConvert::SetDPI(0);
    EXPECT_EQ(Swipe::Detect({100, 100}, 0, {40, 100}, 0.4f), Swipe::SwipeResult::None);
    EXPECT_EQ(Swipe::Detect({100, 100}, 0, {40, 100}, 0.39f), Swipe::SwipeResult::Left);
    // A caller's own limit: 0.45 s is too slow for the usual one and quick enough under 0.5.
    EXPECT_EQ(Swipe::Detect({100, 100}, 0, {40, 100}, 0.45f), Swipe::SwipeResult::None);
    EXPECT_EQ(Swipe::Detect({100, 100}, 0, {40, 100}, 0.45f, 0.5f), Swipe::SwipeResult::Left);
    EXPECT_EQ(Swipe::Detect({100, 100}, 0, {40, 100}, 0.5f, 0.5f), Swipe::SwipeResult::None);
    // A move of 100 by 100 is 141 long, and 100 / 141 = 0.71 is too little of it sideways. The
    // next one, 60 by 10, gives 60 / 60.8 = 0.99 and passes.
    EXPECT_EQ(Swipe::Detect({100, 100}, 0, {200, 200}, 0.1f), Swipe::SwipeResult::None);  // 0.71 horizontal
    EXPECT_EQ(Swipe::Detect({100, 100}, 0, {160, 110}, 0.1f), Swipe::SwipeResult::Right);
    EXPECT_EQ(Swipe::Detect({100, 100}, 0, {140, 100}, 0.1f), Swipe::SwipeResult::None);  // under 50 pixels
    ProtoConvert::SetDPI(400);                                                            // 0.15 inch is 60 pixels
    // 55 pixels would be enough with the DPI at 0, but fall short of the 60 required here.
    EXPECT_EQ(Swipe::Detect({100, 100}, 0, {155, 100}, 0.1f), Swipe::SwipeResult::None);
    EXPECT_EQ(Swipe::Detect({100, 100}, 0, {165, 100}, 0.1f), Swipe::SwipeResult::Right);
    ProtoConvert::SetDPI(0);
}

TEST(HardenedStringList, KeepsItsWordsAsGivenAndSearchesThem) {
    const std::string digest = "0123456789abcdef0123456789abcdef";
    ProtoHardenedStringList list({"APPLE", "MANGO", "PEAR", "ZEBRA"}, digest);
    EXPECT_TRUE(list.Contains("APPLE"));
    EXPECT_TRUE(list.Contains("ZEBRA"));
    EXPECT_FALSE(list.Contains("BANANA"));
    EXPECT_FALSE(list.Contains("apple"));  // no change of case
    EXPECT_FALSE(list.Contains(""));
    EXPECT_EQ(list.ExpectedDigest(), digest);

    // Neither sorted nor changed: a list given out of order stays so, and the search may miss what it holds.
    ProtoHardenedStringList unsorted({"pear", "apple", "zebra", "mango"}, digest);
    EXPECT_EQ(unsorted.Words(), (std::vector<std::string>{"pear", "apple", "zebra", "mango"}));
    // The search relies on ascending order, so whoever supplies the words has to sort them first.
    EXPECT_FALSE(unsorted.Contains("apple"));
    EXPECT_EQ(ProtoHardenedStringList().Count(), 0u);
}

using ObjectsTest = testing::FrameworkTest;

TEST_F(ObjectsTest, NamePathsAndChildRemoval) {
    tivra::SceneObject* root = scene->CreateObject("Root");
    tivra::SceneObject* ball = root->CreateChild("World")->CreateChild("Ball");
    EXPECT_EQ(ProtoObjects::GetNamePath(ball), "Root/World/Ball");
    // The cast gives the null a type, so that the form of GetNamePath taking a scene object is
    // called.
    EXPECT_EQ(ProtoObjects::GetNamePath(static_cast<tivra::SceneObject*>(nullptr)), "NULL");
    root->CreateChild("Other");
    ProtoObjects::DestroyAllChildrenOf(root, false);
    // The children are counted after a frame has passed, when the removal has taken effect.
    Step();
    EXPECT_EQ(root->ChildCount(), 0u);
    // A yard is 0.9144 m, and 60 turns a minute are one turn, or 2 pi, a second.
    EXPECT_NEAR(ProtoConvert::MetersToYards(0.9144f), 1.0f, 1e-6);
    EXPECT_NEAR(ProtoConvert::RPMToRadiansPerSecond(60), 6.2831856f, 1e-5);
}

}  // namespace
}  // namespace TivProto
