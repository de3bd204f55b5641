/*
 * Drives the custom cursor with simulated touches and engine frames, then checks file sharing
 * through the calls AndroidLink records instead of performing. Input, the interface system and
 * that record are shared by the whole process, so each test clears what it relies on or leaves
 * behind.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/paths.h"
#include "engine/ui/input.h"
#include "engine/ui/interface_system.h"
#include "framework/debug/custom_cursor.h"
#include "framework/platform/android_link.h"
#include "framework/platform/proto_file_utility.h"
#include "framework/pools/animation_event_transition_out.h"
#include "framework/tests/framework_fixture.h"

namespace TivProto {
namespace {

using DebugPartsTest = testing::FrameworkTest;

TEST_F(DebugPartsTest, TheCursorFollowsAPressAndHidesWithout) {
    tivra::InterfaceSystem::Install();
    tivra::SceneObject* root = scene->CreateObject("Cursor");
    tivra::SceneObject* art = root->CreateChild("Art");
    auto* cursor = root->AddComponent<CustomCursor>();
    cursor->cursorParent = tivra::Ref<tivra::SceneObject>(art);
    cursor->enableCustomCursor = true;
    Step();
    EXPECT_FALSE(art->ActiveSelf());
    EXPECT_TRUE(cursor->SystemCursorVisible());
    // Touch heights count from the opposite edge to scene positions: on a screen 1170 high, 1170 -
    // 200 puts the cursor at y = 200.
    tivra::Input::Touch(0, tivra::TouchPhase::Down, 100, 1170 - 200);
    Step(2);
    EXPECT_TRUE(art->ActiveSelf());
    EXPECT_EQ(art->Position(), tivra::Vec3(100, 200, 0));
    EXPECT_FLOAT_EQ(art->LocalScale().x, 0.8f);
    tivra::Input::Touch(0, tivra::TouchPhase::Up, 100, 1170 - 200);
    Step(2);
    EXPECT_FALSE(art->ActiveSelf());
    cursor->SetAlwaysVisible(true);
    Step();
    EXPECT_TRUE(art->ActiveSelf());
    EXPECT_EQ(art->Position(), tivra::Vec3(100, 200, 0));  // where it was last
    // The choice is also saved as an integer in local storage.
    EXPECT_EQ(sdk->storage.GetInt("CustomCursorAlwaysVisible", 0, Tivra3PrimeAPI::StorageScope::None), 1);
    // Without this the touch state would carry over into later tests.
    tivra::Input::Reset();
    tivra::InterfaceSystem::Uninstall();
}

TEST_F(DebugPartsTest, SharingNeedsAPathAndTextsShareAsPlainFiles) {
    AndroidLink::ClearRecorded();
    ProtoFileUtility::ShareFile("");
    EXPECT_TRUE(log.Contains("[ProtoFileUtility.ShareFile] File path is null or empty."));
    ProtoFileUtility::ShareStringAsFile("../escape.txt", "x");
    ProtoFileUtility::ShareStringAsFile("log.txt", "");
    // Of the three calls only the last is recorded. The empty path and the name that climbs out of
    // the folder are refused, while empty text is still shared. The assertion protects the
    // indexing below.
    ASSERT_EQ(AndroidLink::Recorded().size(), 1u);
    EXPECT_EQ(AndroidLink::Recorded()[0].what,
              std::filesystem::absolute(tivra::Paths::DataFolder() / "cache" / "log.txt").string());
    EXPECT_TRUE(std::filesystem::exists(AndroidLink::Recorded()[0].what));

    AnimationEventTransitionOut transition;
    transition.AnimEvent_TransitionDone();
    transition.TransitionOut();
    EXPECT_FALSE(transition.IsTransitionOutDone());  // a reused object waits for the event again
    transition.AnimEvent_TransitionDone();
    EXPECT_TRUE(transition.IsTransitionOutDone());
}

}  // namespace
}  // namespace TivProto
