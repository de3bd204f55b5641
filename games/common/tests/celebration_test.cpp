// The coin shower's sheet and stages, and the callout manager's pools, layers and timing, on a bare canvas.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/common/ui/callout_manager.h"
#include "games/common/ui/coin_shower.h"

namespace Tivra3PrimeCommon {
namespace {

// Runs the coin shower and the callout manager on a virtual clock, in frames of 1/60 s, so that
// durations can be counted in frames. The fixture supplies an empty scene with a screen canvas; a
// test hangs its component there, steps the engine and reads back the stage, the offset or the
// pools. Callbacks count or record what happened on the way. The plan of the coin sheet needs no
// scene, since PlanCoinSheet takes its random draw as a function.
struct CelebrationTest : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Celebration");
        canvasObject = tivra::Ui::Screen(*scene).Object();
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }
    void Step(int frames) { tivra::Engine::Get().StepFrames(frames, 1.0f / 60); }
    tivra::Ui Canvas() const { return tivra::Ui(canvasObject); }
    tivra::Scene* scene = nullptr;
    tivra::SceneObject* canvasObject = nullptr;
};

TEST(CoinSheet, CoversTheAreaWithFullRowsBetweenSparseOnes) {
    CoinShowerOptions options;
    options.coinSize = {120, 120};
    // Every draw takes the middle of its range.
    auto middle = [](float a, float b) { return (a + b) / 2; };
    const std::vector<CoinRow> rows = PlanCoinSheet({1080, 1920}, options, middle);
    // One sparse row, the top row, 18 middle rows, the end row and two sparse rows. Sixteen rows
    // of 120 would fill the height of 1920, so the middle has two to spare; a full row holds 1080
    // / 120 = 9 coins.
    ASSERT_EQ(rows.size(), 1u + 1 + 18 + 1 + 2);
    EXPECT_EQ(rows[0].kind, CoinKind::Extra);
    EXPECT_EQ(rows[1].kind, CoinKind::Top);
    EXPECT_EQ(rows[1].count, 9);
    for (size_t i = 2; i < 20; ++i) {
        EXPECT_EQ(rows[i].kind, CoinKind::Middle) << i;
        EXPECT_EQ(rows[i].count, 9) << i;
    }
    EXPECT_EQ(rows[20].kind, CoinKind::End);
    EXPECT_EQ(rows[21].kind, CoinKind::Extra);
    EXPECT_EQ(rows[22].kind, CoinKind::Extra);
    // A sparse row: gap (36 + 144) / 2 = 90, fit ceil(1080 / 210) = 6, count ceil(6 * 0.6) = 4, left inset
    // trunc((0 + 96) / 2) = 48, top trunc(30) = 30.
    EXPECT_FLOAT_EQ(rows[0].gap, 90);
    EXPECT_EQ(rows[0].count, 4);
    EXPECT_FLOAT_EQ(rows[0].left, 48);
    EXPECT_FLOAT_EQ(rows[0].top, 30);
}

TEST_F(CelebrationTest, CoinShowerFallsInLoopsByWholeSlicesAndLeaves) {
    tivra::Ui area = Canvas().Child("Coins");
    area.At({0.5f, 0.5f}, {0, 0}, {540, 1000});
    auto* shower = area.Add<CoinShowerScroll>().TryGet();
    shower->options.coinSize = {500, 500};
    // Without sparse rows the sheet is full rows alone, and at 500 a coin the area of 540 by 1000
    // makes the loop's slice easy to bound.
    shower->options.upperSparseRows = 0;
    shower->options.lowerSparseRows = 0;
    shower->m_scrollOffset = -600;
    // Counters rather than flags, so that a callback coming twice would show.
    int full = 0, clear = 0;
    shower->screenFull = [&] { ++full; };
    shower->screenClear = [&] { ++clear; };
    Step(1);
    shower->Run(2);
    EXPECT_EQ(shower->CurrentStage(), CoinShowerScroll::Stage::MoveFromStart);
    EXPECT_GT(shower->Offset(), 0);
    // Its first middle row reaches the top after (its height above) / 600 s.
    Step(int(shower->Offset() / 600 * 60) + 2);
    EXPECT_EQ(shower->CurrentStage(), CoinShowerScroll::Stage::Loop);
    EXPECT_EQ(full, 1);
    for (int i = 0; i < 100; ++i) {
        Step(1);
        if (shower->CurrentStage() != CoinShowerScroll::Stage::Loop) {
            break;
        }
        EXPECT_LE(shower->Offset(), 0);
        // The offset falls 600 / 60 = 10 a frame and jumps back by a slice of 500, so it stays
        // above -500 and never passes 0. The 100 frames take in about two such jumps.
        EXPECT_GT(shower->Offset(), -500);
    }
    // After its two seconds of loop it falls out at the bottom.
    Step(150);
    // 150 frames are 2.5 s, more than the loop had left, yet too few for the tail of the sheet to
    // have gone.
    EXPECT_EQ(shower->CurrentStage(), CoinShowerScroll::Stage::MoveToEnd);
    Step(300);
    EXPECT_EQ(shower->CurrentStage(), CoinShowerScroll::Stage::None);
    EXPECT_EQ(clear, 1);
    EXPECT_FALSE(shower->Showing());
}

// Counts its showings, which tells a pooled callout played twice from two callouts played once.
struct Banner : Callout {
    int plays = 0;
    void Played() override { ++plays; }
};

Callout* MakeBanner(tivra::Ui parent) {
    tivra::Ui b = parent.Child("Banner");
    // An offset and a fixed size, so that the layer test can see SpawnInLayer replace them with a
    // full stretch.
    b.At({0.5f, 0.5f}, {30, 40}, {200, 80});
    auto banner = b.Add<Banner>();
    banner->duration = 1;
    return banner.TryGet();
}

TEST_F(CelebrationTest, CalloutsFillTheirLayerPlayAndComeBackFromThePool) {
    tivra::Ui front = Canvas().Child("Front");
    front.Fill();
    auto* manager = Canvas().Add<CalloutManager>().TryGet();
    manager->layers = {tivra::Ref(front.Object())};
    std::vector<std::string> played;
    manager->onPlay = [&](Callout& c) { played.push_back(c.TemplateName()); };
    Step(1);

    Callout* first = manager->SpawnInLayer("Banner", MakeBanner, 0);
    ASSERT_NE(first, nullptr);
    auto* rect = first->Owner().GetComponent<tivra::RectTransform>();
    // Anchors at the parent's corners with no offset and no extra size make the rect cover its
    // layer, whatever the maker had set.
    EXPECT_EQ(rect->anchorMin, tivra::Vec2(0, 0));
    EXPECT_EQ(rect->anchorMax, tivra::Vec2(1, 1));
    EXPECT_EQ(rect->anchoredPosition, tivra::Vec2(0, 0));
    EXPECT_EQ(rect->sizeDelta, tivra::Vec2(0, 0));
    EXPECT_TRUE(manager->IsAnyActive());
    EXPECT_EQ(played, std::vector<std::string>{"Banner"});
    // There is one layer, so index 3 lies past the end: nothing is spawned and the result is null.
    EXPECT_EQ(manager->SpawnInLayer("Banner", MakeBanner, 3), nullptr);

    // It lasts its second each time it shows, and the second showing is the same object.
    for (int showing = 0; showing < 2; ++showing) {
        // The duration of 1 s is 60 frames: 58 fall just short of it, and 4 more pass it.
        Step(58);
        EXPECT_TRUE(manager->IsAnyActive()) << showing;
        Step(4);
        EXPECT_FALSE(manager->IsAnyActive()) << showing;
        EXPECT_EQ(manager->Idle("Banner"), 1u);
        // Spawned again only after the first round, so the second round times the reused object
        // and ends with it back in the pool.
        if (showing == 0) {
            EXPECT_EQ(manager->SpawnInLayer("Banner", MakeBanner, 0), first);
        }
    }
    EXPECT_EQ(static_cast<Banner*>(first)->plays, 2);

    // Clear takes back whatever shows, whoever spawned it.
    manager->Spawn("Banner", MakeBanner, front.Object());
    // The last argument puts the callout first among its parent's children. Its template name
    // comes from the call, not from the maker, which names its object Banner both times.
    manager->Spawn("Other", MakeBanner, front.Object(), true);
    EXPECT_EQ(manager->Active().size(), 2u);
    EXPECT_EQ(front.Object()->Child(0)->GetComponent<Callout>()->TemplateName(), "Other");
    manager->Clear();
    EXPECT_FALSE(manager->IsAnyActive());
    EXPECT_EQ(manager->Idle("Banner") + manager->Idle("Other"), 2u);
}

TEST_F(CelebrationTest, QueuedCalloutsShowAtOnceOrInTurnsSpacedApart) {
    auto* manager = Canvas().Add<CalloutManager>().TryGet();
    Step(1);
    std::vector<std::pair<int, double>> shown;
    // The id is copied because the queue may run the request after the loop variable has gone;
    // shown outlives the requests and is held by reference.
    auto request = [&](int id) { return [&, id] { shown.emplace_back(id, tivra::Time::Now()); }; };
    manager->Queue(request(0));
    EXPECT_EQ(shown.size(), 1u) << "no spacing: at once, as ever";
    shown.clear();
    manager->queueSpacing = 0.35f;
    for (int id = 1; id <= 3; ++id) {
        manager->Queue(request(id));
    }
    // With a spacing set even the first request waits for a frame, so all three are still queued
    // here.
    EXPECT_EQ(manager->Queued(), 3u);
    Step(90);
    ASSERT_EQ(shown.size(), 3u);
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].first, int(i) + 1) << "in the order asked";
        if (i > 0) {
            // A request goes on the first frame by which more than 0.35 s, or 21 frames, has
            // passed, so the gap overshoots by a frame or so and never falls short.
            EXPECT_GT(shown[i].second - shown[i - 1].second, 0.35) << i;
            EXPECT_LT(shown[i].second - shown[i - 1].second, 0.35 + 1.5 / 60) << i;
        }
    }
    EXPECT_EQ(manager->LastQueueRelease(), shown.back().second);
    // The queue's clock can be real time instead: a slowed game lets them go as often.
    shown.clear();
    manager->unscaledQueueTime = true;
    tivra::Time::SetTimeScale(0.25f);
    manager->Queue(request(4));
    manager->Queue(request(5));
    // 30 frames are 0.5 s of real time but 0.125 s of game time, so the second request can pass
    // the 0.35 s spacing only by the real clock.
    Step(30);
    EXPECT_EQ(shown.size(), 2u);
    tivra::Time::SetTimeScale(1);
    // At the end of play whatever waits goes at once.
    shown.clear();
    manager->Queue(request(6));
    manager->Queue(request(7));
    // No frame has run since the two were queued, so the flush alone can have let them go.
    manager->FlushQueue();
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(manager->Queued(), 0u);
}

TEST_F(CelebrationTest, AnUntimedCalloutWaitsForFinish) {
    auto* manager = Canvas().Add<CalloutManager>().TryGet();
    Step(1);
    Callout* c = manager->Spawn("Held", MakeBanner, canvasObject);
    // Zero means no time limit, replacing the 1 s from MakeBanner; the 300 frames that follow are
    // five times that second.
    c->duration = 0;
    Step(300);
    EXPECT_TRUE(manager->IsAnyActive());
    c->Finish();
    Step(1);
    EXPECT_FALSE(manager->IsAnyActive());
}

}  // namespace
}  // namespace Tivra3PrimeCommon
