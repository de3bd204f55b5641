// The HUD's toasts: slots and times of a burst, the top one leaving through its hide, one whose animator is off
// leaving at once, and a kill in the middle of a burst.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/penguin/scene/penguin_scene.h"
#include "games/penguin/ui/ui_toast_queue_controller.h"

namespace Tivra3PrimeGlaciby {
namespace {

struct ToastTest : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Toasts");
        queue = scene.CreateObject("Queue")->AddComponent<UIToastQueueController>();
        queue->toastDisplayTime = 1.25f;
        queue->makeToast = [this](tivra::SceneObject& parent) {
            UIToastController* c = BuildToast(tivra::Ui(&parent));
            if (!animated) {
                c->animator->SetEnabled(false);
            }
            return c;
        };
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }
    void Step(int frames) { tivra::Engine::Get().StepFrames(frames, 1.0f / 60); }

    UIToastQueueController* queue = nullptr;
    bool animated = true;
};

TEST_F(ToastTest, ABurstStacksInSlotsAndLaterToastsGetLessTime) {
    queue->EnqueueToast("a", 0);
    queue->EnqueueToast("b", 0);
    queue->EnqueueToast("c", 0);
    // Nothing was on show: all three start in the top slot with the full time.
    for (const UIToastQueueController::Entry& e : queue->Entries()) {
        EXPECT_EQ(e.slot, 0) << e.text;
        EXPECT_FLOAT_EQ(e.timeLeft, 1.25f) << e.text;
    }
    Step(1);
    auto entries = queue->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].onShow);
    EXPECT_EQ(entries[0].text, "a");
    EXPECT_EQ(entries[1].slot, 1);
    EXPECT_EQ(entries[2].slot, 2);
    // One on show and two waiting: the fourth goes in slot 3 with a quarter second less per waiting toast.
    queue->EnqueueToast("d", 2.75f);
    entries = queue->Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[3].slot, 3);
    EXPECT_FLOAT_EQ(entries[3].timeLeft, 1.25f - 0.5f + 2.75f);
    // Far behind, a toast keeps a quarter second.
    for (int k = 0; k < 6; ++k) {
        queue->EnqueueToast("more", 0);
    }
    EXPECT_FLOAT_EQ(queue->Entries().back().timeLeft, 0.25f);
}

TEST_F(ToastTest, TheTopToastLeavesThroughItsHideAndTheNextMovesUp) {
    queue->EnqueueToast("first", 0);
    queue->EnqueueToast("second", 0);
    Step(1 + 75);  // 1.25 s on show
    // Time is up: the hide animation runs, and the first is still the one on show.
    auto entries = queue->Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, "first");
    Step(15);
    entries = queue->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, "second");
    EXPECT_TRUE(entries[0].onShow);
    EXPECT_EQ(entries[0].slot, 0);
}

TEST_F(ToastTest, AToastWithItsAnimatorOffEndsAsSoonAsItsTimeIsUp) {
    animated = false;
    queue->EnqueueToast("first", 0);
    queue->EnqueueToast("second", 0);
    Step(1 + 75);
    auto entries = queue->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, "second");
    Step(2);
    EXPECT_TRUE(queue->Entries()[0].onShow);
}

TEST_F(ToastTest, KillingABurstLeavesNothingAndTheNextStartsAfresh) {
    for (const char* t : {"a", "b", "c"}) {
        queue->EnqueueToast(t, 0);
    }
    Step(2);
    queue->KillToasts();
    EXPECT_TRUE(queue->Entries().empty());
    Step(1);
    EXPECT_TRUE(queue->Entries().empty());
    queue->EnqueueToast("fresh", 0);
    Step(1);
    const auto entries = queue->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].slot, 0);
    EXPECT_FLOAT_EQ(entries[0].timeLeft, 1.25f - 1.0f / 60);
}

}  // namespace
}  // namespace Tivra3PrimeGlaciby
