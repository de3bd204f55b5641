// The turn's scoring panel and the banners, on a launched game at its title: rows one at a time in the fixed order
// with the combo's multiplier applied by its animation, a turn of penalties only, a lone event with no number, an
// end of the game that clears the panel, and the banner queue's spacing in real time.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/common/ui/flyoff_manager.h"
#include "games/cornhole/tests/host_fixture.h"
#include "games/cornhole/ui/callouts.h"
#include "games/cornhole/ui/combo_scoring_panel.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/ui/flyoff_mgr.h"

namespace Tivra3PrimeCornhole::Testing {
namespace {

struct Seen {
    std::vector<std::string> texts, numbers;
    std::vector<ECalloutType> types;
    std::vector<float> multipliers;
    std::vector<int> totals;
    std::vector<std::string> multiplierTexts;
};

ComboScoringPanel* AtTitle(Player& player) {
    EXPECT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 5}})));
    EXPECT_TRUE(AtTheTitle(player));
    CornholeUI* ui = Find<CornholeUI>();
    return ui ? ui->comboScoring.TryGet() : nullptr;
}

// Plays the panel out frame by frame, noting each row as it enters and every total it shows.
Seen PlayPanel(Player& player, ComboScoringPanel& panel, const TurnScoreBlob& blob) {
    Seen seen;
    panel.Enter(blob);
    size_t rows = 0;
    for (int frame = 0; frame < 1200 && panel.IsOpen(); ++frame) {
        player.Step();
        if (panel.liveCallouts.size() > rows) {
            rows = panel.liveCallouts.size();
            CHCallout* row = panel.liveCallouts.back().TryGet();
            seen.texts.push_back(row ? row->Text->Text() : "?");
            seen.numbers.push_back(row ? row->Text2->Text() : "?");
            seen.types.push_back(row ? row->spec.Params.Type : ECalloutType::_INVALID);
        }
        if (seen.totals.empty() || seen.totals.back() != panel.ScoreAccum) {
            seen.totals.push_back(panel.ScoreAccum);
            seen.multipliers.push_back(panel.Multiplier);
        }
        const std::string m = panel.MultiplierTxt->Text();
        if (!m.empty() && (seen.multiplierTexts.empty() || seen.multiplierTexts.back() != m)) {
            seen.multiplierTexts.push_back(m);
        }
    }
    return seen;
}

TEST(CornholePanel, TwoBoardsAndAHoleShowTheMultiplierAppliedToTheTotal) {
    Register();
    Player player;
    ComboScoringPanel* panel = AtTitle(player);
    ASSERT_NE(panel, nullptr);
    TurnScoreBlob blob;
    blob.playerBoardedCount = 2;
    blob.playerHoledCount = 1;
    blob.scoringEventCount = 3;
    blob.scoreAccum = 1000;
    const Seen seen = PlayPanel(player, *panel, blob);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(seen.texts, (std::vector<std::string>{"On the Board!", "On the Board!", "Cornhole!"}));
    EXPECT_EQ(seen.numbers, (std::vector<std::string>{"100", "100", "300"}));
    // 100, 200, 500 row by row, then 2.0 x 500.
    EXPECT_EQ(seen.totals, (std::vector<int>{0, 100, 200, 500, 1000}));
    EXPECT_EQ(seen.multiplierTexts, (std::vector<std::string>{"x 1.5", "x 2.0"}));
    EXPECT_EQ(World()->State().ScoreDisplayed.Get(), 1000);
    EXPECT_TRUE(panel->liveCallouts.empty());
}

TEST(CornholePanel, PenaltiesOnlyNeverMultiplyAndTheShownScoreStaysAtZero) {
    Register();
    Player player;
    ComboScoringPanel* panel = AtTitle(player);
    ASSERT_NE(panel, nullptr);
    TurnScoreBlob blob;
    blob.playerUnboardedCount = 1;
    blob.playerFeedCount = 1;
    blob.opponentHoledCount = 2;  // one of them the player's feed: one opponent's-hole row
    blob.scoringEventCount = 3;
    blob.scoreAccum = -700;
    const Seen seen = PlayPanel(player, *panel, blob);
    ASSERT_EQ(seen.types.size(), 3u);
    for (ECalloutType t : seen.types) {
        EXPECT_EQ(t, ECalloutType::ComboScoringPanelEvent_Negative);
    }
    EXPECT_EQ(seen.numbers, (std::vector<std::string>{"-100", "-300", "-300"}));
    EXPECT_TRUE(seen.multiplierTexts.empty());
    EXPECT_EQ(seen.totals.back(), -700);
    EXPECT_EQ(World()->State().ScoreDisplayed.Get(), 0);
}

TEST(CornholePanel, ALoneEventHasNoNumberAndTheEndOfTheGameClearsThePanel) {
    Register();
    Player player;
    ComboScoringPanel* panel = AtTitle(player);
    ASSERT_NE(panel, nullptr);
    TurnScoreBlob single;
    single.playerHoledCount = 1;
    single.scoringEventCount = 1;
    single.scoreAccum = 300;
    const Seen seen = PlayPanel(player, *panel, single);
    EXPECT_EQ(seen.numbers, (std::vector<std::string>{""}));
    EXPECT_EQ(World()->State().ScoreDisplayed.Get(), 300);

    TurnScoreBlob many;
    many.playerBoardedCount = 4;
    many.scoringEventCount = 4;
    panel->Enter(many);
    for (int frame = 0; frame < 40 && panel->liveCallouts.size() < 2; ++frame) {
        player.Step();
    }
    ASSERT_GE(panel->liveCallouts.size(), 2u);
    std::vector<tivra::Ref<CHCallout>> rows = panel->liveCallouts;
    World()->Delegates().EndGame.Raise(EEndgameType::Abort);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(panel->liveCallouts.empty());
    player.Step(30);
    for (const tivra::Ref<CHCallout>& row : rows) {
        EXPECT_TRUE(!row || !row->Owner().ActiveSelf());
    }
    // The rows that had shown never paid: the shown score is as the first turn left it.
    EXPECT_EQ(World()->State().ScoreDisplayed.Get(), 300);
}

// A row whose entry never ends holds the panel for a bounded time only: the turn still lands on the score.
TEST(CornholePanel, ARowThatNeverEntersHoldsThePanelOnlySoLong) {
    Register();
    Player player;
    ComboScoringPanel* panel = AtTitle(player);
    ASSERT_NE(panel, nullptr);
    CalloutMgr* mgr = Find<CornholeUI>()->callouts.TryGet();
    mgr->library.CalloutTunings[size_t(ECalloutType::ComboScoringPanelEvent)].EnterSeconds = 1e6f;
    TurnScoreBlob blob;
    blob.playerBoardedCount = 1;
    blob.scoringEventCount = 1;
    panel->Enter(blob);
    int frames = 0;
    while (panel->IsOpen() && frames < 1500) {
        player.Step();
        frames += 1;
    }
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_GE(frames, 600);
    EXPECT_EQ(World()->State().ScoreDisplayed.Get(), 100);
}

TEST(CornholeCallouts, QueuedBannersComeABlockTimeApartAndABadTypeIsRefused) {
    Register();
    Player player;
    ASSERT_NE(AtTitle(player), nullptr);
    CalloutMgr* mgr = Find<CornholeUI>()->callouts.TryGet();
    ASSERT_NE(mgr, nullptr);
    player.Step(60);
    EXPECT_FALSE(mgr->TriggerCalloutImmediate({.Type = ECalloutType::_NUM, .Text = "x"}));
    const float block = mgr->library.GetTuning(ECalloutType::GoodThrow).BlockTime;
    mgr->TriggerCallout({.Type = ECalloutType::GoodThrow, .Text = "Good"});
    mgr->TriggerCallout({.Type = ECalloutType::ThrowType, .Text = "Flat Toss"});
    player.Step();
    EXPECT_EQ(mgr->pendingCallouts.size(), 1u);
    const double first = tivra::Time::RealtimeSinceStartup();
    int frames = 0;
    while (!mgr->pendingCallouts.empty() && frames < 120) {
        player.Step();
        frames += 1;
    }
    EXPECT_TRUE(mgr->pendingCallouts.empty());
    EXPECT_GE(tivra::Time::RealtimeSinceStartup() - first, double(block) - 1.0 / 60);
    EXPECT_LE(tivra::Time::RealtimeSinceStartup() - first, double(block) + 2.0 / 60);
}

// The turn totals' fly-offs: their size by the points (42 at 20 or fewer, 84 at 80 or more), and the end of the
// tutorial takes those still on their way without telling their requesters.
TEST(CornholePanel, FlyoffsSizeByThePointsAndTheTutorialsEndTakesThemUntold) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}}), EState::BeforeFirstRound));
    Tivra3PrimeCommon::FlyoffManager* flyoffs = Find<CornholeUI>()->flyoffs.TryGet();
    ASSERT_NE(flyoffs, nullptr);
    int told = 0;
    const struct {
        float points;
        float size;
    } sizes[] = {{100, 84}, {80, 84}, {50, 63}, {20, 42}, {-300, 42}};
    for (const auto& c : sizes) {
        Tivra3PrimeCommon::FlyoffParameters p;
        p.Type = EFlyoffType::ComboScoringPositive;
        p.StartPosition = {270, 480};
        p.Str = tivra::Format("{0}", c.points);
        p.Scalar = c.points;
        p.OnFinish = [&told] { ++told; };
        flyoffs->TriggerFlyoff(std::move(p));
        float shown = -1;
        for (auto* label : flyoffs->Owner().GetComponentsInChildren<tivra::Label>(false)) {
            if (label->Text() == tivra::Format("{0}", c.points)) {
                shown = label->style.size;
            }
        }
        EXPECT_EQ(shown, c.size) << c.points;
    }
    EXPECT_EQ(flyoffs->LiveCount(), 5u);
    World()->Delegates().TutorialComplete();
    EXPECT_EQ(flyoffs->LiveCount(), 0u);
    player.Step(120);
    EXPECT_EQ(told, 0);
}

// The game's fly-off queue: a request sets off in the call that makes it unless the queue is blocked; requests made
// while it is blocked wait, then set off one a frame, the oldest first; the tutorial's end takes the waiting ones too.
TEST(CornholePanel, FlyoffRequestsSetOffOneAFrameOnceTheQueueOpens) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}}), EState::BeforeFirstRound));
    CornholeUI* ui = Find<CornholeUI>();
    FlyoffMgr* queue = ui->flyoffMgr.TryGet();
    Tivra3PrimeCommon::FlyoffManager* flyoffs = ui->flyoffs.TryGet();
    ASSERT_TRUE(queue && flyoffs);
    int told = 0;
    auto request = [&](int points) {
        Tivra3PrimeCommon::FlyoffParameters p;
        p.Type = EFlyoffType::ComboScoringPositive;
        p.StartPosition = {270, 480};
        p.Str = tivra::Format("{0}", points);
        p.Scalar = float(points);
        p.OnFinish = [&told] { ++told; };
        queue->RequestFlyoff(std::move(p));
    };
    request(100);
    EXPECT_EQ(flyoffs->LiveCount(), 1u) << "the first sets off in the same call";
    EXPECT_EQ(queue->PendingCount(), 0u);
    Tivra3PrimeCommon::FlyoffParameters none;
    none.Type = EFlyoffType::_INVALID;
    queue->RequestFlyoff(std::move(none));
    EXPECT_EQ(queue->PendingCount(), 0u) << "an ignored kind is dropped";
    EXPECT_EQ(flyoffs->LiveCount(), 1u);

    queue->timeBlockedUntil = queue->timeAccum + 0.25f;
    request(10);
    request(20);
    request(30);
    EXPECT_EQ(queue->PendingCount(), 3u);
    int frames = 0;
    while (queue->PendingCount() == 3u && frames < 60) {
        player.Step();
        ++frames;
    }
    EXPECT_GE(frames, 14) << "held while blocked";
    std::vector<size_t> live = {flyoffs->LiveCount()};
    for (int frame = 0; frame < 3; ++frame) {
        player.Step();
        live.push_back(flyoffs->LiveCount());
    }
    EXPECT_EQ(queue->PendingCount(), 0u);
    EXPECT_EQ(live[1], live[0] + 1);
    EXPECT_EQ(live[2], live[1] + 1);
    const int toldBefore = told;

    queue->timeBlockedUntil = queue->timeAccum + 10;
    request(40);
    EXPECT_EQ(queue->PendingCount(), 1u);
    World()->Delegates().TutorialComplete();
    EXPECT_EQ(queue->PendingCount(), 0u);
    EXPECT_EQ(flyoffs->LiveCount(), 0u);
    queue->timeBlockedUntil = std::numeric_limits<float>::lowest();
    player.Step(120);
    EXPECT_EQ(told, toldBefore) << "nothing taken by the tutorial's end is told";

    // A request that carries an element hands it on: once its fly-off moves, the element rides with it.
    tivra::SceneObject* rider = ui->canvas->Owner().CreateChild("Rider");
    rider->AddComponent<tivra::RectTransform>()->Place({0, 0}, {40, 40}, {20, 20});
    player.Step(2);
    const tivra::Vec2 before = rider->GetComponent<tivra::RectTransform>()->ScreenRect().Center();
    Tivra3PrimeCommon::FlyoffParameters carried;
    carried.Type = EFlyoffType::ComboScoringPositive;
    carried.StartPosition = {270, 480};
    carried.Str = "60";
    carried.TransformToCarry = tivra::Ref(rider);
    queue->RequestFlyoff(std::move(carried));
    player.Step(50);
    const tivra::Vec2 after = rider->GetComponent<tivra::RectTransform>()->ScreenRect().Center();
    EXPECT_GT(glm::length(after - before), 100.0f);
}

}  // namespace
}  // namespace Tivra3PrimeCornhole::Testing
