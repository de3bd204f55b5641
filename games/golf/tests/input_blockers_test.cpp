// The front input plane: on exactly while a blocker is held, its handles counted from 1 and never given twice, and
// its misuse logged without harm.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui.h"
#include "games/golf/ui/input_blockers.h"

namespace Tivra3PrimeGolf {
namespace {

TEST(GolfInputBlockers, ThePlaneIsOnWhileAnyHandleIsHeldAndMisuseOnlyLogs) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Blockers");
    InputBlockers* blockers = InputBlockers::Build(tivra::Ui::Screen(scene));
    EXPECT_FALSE(blockers->Owner().ActiveSelf());
    tivra::LogCapture log;
    int first = 0, second = 0;
    blockers->PushInputBlocker(first);
    blockers->PushInputBlocker(second);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(blockers->Owner().ActiveSelf());
    blockers->PopInputBlocker(first);
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(blockers->Owner().ActiveSelf()) << "the second still holds it";
    int again = 2;
    blockers->PopInputBlocker(second);
    EXPECT_FALSE(blockers->Owner().ActiveSelf());
    blockers->PopInputBlocker(again);
    EXPECT_TRUE(log.Contains("UI.PopInputBlocker popping handle thats not active 2"));
    EXPECT_EQ(again, 2) << "a handle not held stays as it was";
    int none = 0;
    blockers->PopInputBlocker(none);
    EXPECT_TRUE(log.Contains("UI.PopInputBlocker popping 0 handle"));
    // Pushing over a held handle says so, and still hands out a new one: handles are never reused.
    int held = 7;
    blockers->PushInputBlocker(held);
    EXPECT_TRUE(log.Contains("PushInputBlocker - inputBlockerHandler is not 0 7"));
    EXPECT_EQ(held, 3);
    EXPECT_TRUE(blockers->Owner().ActiveSelf());
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeGolf
