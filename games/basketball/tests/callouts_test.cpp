// The HUD's callouts and the points flying to the score: one frame's requests make one batch in the holders' order,
// a waiting batch hurries the running one, a callout's points reach the shown score, and the fly-offs keep their
// channels' spacing, wait through a pause, and run three times as fast when instant.

#include <gtest/gtest.h>

#include "games/common/decor/material_basic_scroll.h"

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/settings.h"
#include "engine/gfx/camera.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/basketball/arena/bb_vfx.h"
#include "games/basketball/tests/rules_fixture.h"
#include "games/basketball/ui/bb_callouts.h"
#include "games/basketball/ui/bb_debug_menu.h"
#include "games/basketball/ui/bb_flyoff_mgr.h"
#include "games/basketball/ui/bb_full_screen_fx.h"
#include "games/basketball/ui/bb_gesture_panel.h"
#include "games/basketball/ui/bb_lens_flare.h"
#include "games/basketball/ui/bb_powerup_btn.h"
#include "games/basketball/ui/bb_rack_panel.h"
#include "games/basketball/ui/bb_reticle.h"
#include "games/basketball/ui/bb_screens.h"
#include "games/common/ui/loading_icon.h"

namespace Tivra3PrimeBasketball {
namespace {

using Holder = HUDCalloutController::CalloutHolder;

struct CalloutsTest : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        tivra::Time::SetTimeScale(1);
        scene = &tivra::Engine::Get().Scenes().CreateScene("Hud");
        tivra::Ui canvas = tivra::Ui::Screen(*scene, "Canvas");
        callouts = HUDCalloutController::Build(canvas);
        tivra::Ui layer = canvas.Child("Flyoffs");
        layer.Rect().Stretch();
        flyoffs = layer.Object()->AddComponent<FlyoffMgr>();
        flyoffs->manager = tivra::Ref(layer.Object()->AddComponent<Tivra3PrimeCommon::FlyoffManager>());
        flyoffs->Configure();
        flyoffs->scoreTarget = [] { return tivra::Vec2(440, 900); };
        flyoffs->powerupTarget = [] { return tivra::Vec2(500, 500); };
        flyoffs->addToDisplayedScore = [this](int points) { shown += points; };
        flyoffs->logError = [this](const std::string& m) { errors.push_back(m); };
        callouts->flyoffs = tivra::Ref(flyoffs);
    }
    void TearDown() override {
        tivra::Time::SetTimeScale(1);
        tivra::Engine::Get().Reset();
    }
    void Step(int frames = 1) { tivra::Engine::Get().StepFrames(frames, 1.0f / 60); }
    // Frames until `done`, at most `limit`.
    int StepUntil(const std::function<bool()>& done, int limit = 600) {
        int n = 0;
        while (!done() && n < limit) {
            Step();
            ++n;
        }
        return n;
    }
    static std::string TextOf(const Holder& h) {
        const Tivra3PrimeCommon::Callout* c = h.shown.TryGet();
        if (!c) {
            return "";
        }
        const auto labels = c->Owner().GetComponentsInChildren<tivra::Label>(true);
        return labels.empty() ? "" : labels[0]->Text();
    }
    static float RowY(const Holder& h) { return h.holder->GetComponent<tivra::RectTransform>()->anchoredPosition.y; }

    tivra::Scene* scene = nullptr;
    HUDCalloutController* callouts = nullptr;
    FlyoffMgr* flyoffs = nullptr;
    int shown = 0;
    std::vector<std::string> errors;
};

TEST_F(CalloutsTest, TheStreakPicksItsHolderAndWords) {
    const struct {
        int streak;
        Holder HUDCalloutController::* holder;
        const char* text;
    } cases[] = {{2, &HUDCalloutController::calloutHolder_SmallStreak, "GOOD"},
                 {4, &HUDCalloutController::calloutHolder_SmallStreak, "HEATING UP"},
                 {5, &HUDCalloutController::calloutHolder_Streak, "SMOKING"},
                 {9, &HUDCalloutController::calloutHolder_Streak, "ON FIRE"},
                 {10, &HUDCalloutController::calloutHolder_BigStreak, "ON FIRE"},
                 {12, &HUDCalloutController::calloutHolder_BigStreak, "ON FIRE"}};
    for (const auto& c : cases) {
        EXPECT_EQ(callouts->GetHolderByType(CalloutType::Streak, c.streak), &(callouts->*c.holder)) << c.streak;
        ASSERT_TRUE(callouts->EnterCallout(CalloutType::Streak, 0, c.streak, false));
        EXPECT_EQ(TextOf(callouts->*c.holder), c.text) << c.streak;
        EXPECT_TRUE((callouts->*c.holder).holder->ActiveSelf());
    }
    EXPECT_FALSE(callouts->EnterCallout(CalloutType::Streak, 0, 1, false)) << "a streak of one says nothing";
    EXPECT_EQ(callouts->GetHolderByType(CalloutType::None, 0), nullptr);
}

TEST_F(CalloutsTest, OneFramesRequestsShowTogetherInTheHoldersOrderAndTheirPointsArrive) {
    // The rack's bonus asked first, the streak second: the streak's holder stands higher, so it shows first.
    callouts->RequestCallout(CalloutType::RackBonus, 0, EFlyoffType::PerfectRackBonus, 100, EPowerupType::NONE);
    callouts->RequestCallout(CalloutType::Streak, 3, EFlyoffType::ShotStreak2, 20, EPowerupType::NONE);
    callouts->RequestCallout(CalloutType::Miss, 0, EFlyoffType::_INVALID, -1, EPowerupType::NONE);
    Step();
    ASSERT_TRUE(callouts->IsSequenceRunning());
    EXPECT_EQ(callouts->BatchesWaiting(), 0u);
    EXPECT_EQ(TextOf(callouts->calloutHolder_SmallStreak), "GREAT");
    EXPECT_EQ(TextOf(callouts->calloutHolder_RackBonus), "") << "the next one enters a tenth of a second later";
    Step(8);
    EXPECT_EQ(TextOf(callouts->calloutHolder_RackBonus), "PERFECT RACK!");
    Step(8);
    EXPECT_EQ(TextOf(callouts->calloutHolder_Miss), "MISS");
    EXPECT_GT(RowY(callouts->calloutHolder_SmallStreak), RowY(callouts->calloutHolder_RackBonus));
    EXPECT_GT(RowY(callouts->calloutHolder_RackBonus), RowY(callouts->calloutHolder_Miss));
    // The points leave once all have entered and reach the score; the miss carries none.
    EXPECT_EQ(shown, 0);
    StepUntil([&] { return !callouts->IsSequenceRunning(); });
    StepUntil([&] { return flyoffs->manager->LiveCount() == 0; });
    EXPECT_EQ(shown, 120);
    EXPECT_TRUE(errors.empty());
    // The holders leave the HUD once their callouts have faded.
    Step(30);
    EXPECT_FALSE(callouts->calloutHolder_SmallStreak.holder->ActiveSelf());
    EXPECT_FALSE(callouts->calloutHolder_Miss.holder->ActiveSelf());
}

TEST_F(CalloutsTest, AWaitingBatchHurriesTheRunningOne) {
    callouts->RequestCallout(CalloutType::Miss, 0, EFlyoffType::_INVALID, -1, EPowerupType::NONE);
    Step();
    const int alone = StepUntil([&] { return !callouts->IsSequenceRunning(); });
    // Alone: a tenth to enter, 1.25 s shown, a tenth to leave and a quarter's rest.
    EXPECT_GE(alone, int(1.6f * 60));

    callouts->RequestCallout(CalloutType::Miss, 0, EFlyoffType::_INVALID, -1, EPowerupType::NONE);
    Step(3);
    callouts->RequestCallout(CalloutType::Streak, 2, EFlyoffType::ShotStreak2, 10, EPowerupType::NONE);
    Step();
    EXPECT_TRUE(callouts->IsBackedUp());
    const int hurried = StepUntil([&] { return callouts->BatchesWaiting() == 0; });
    EXPECT_LT(hurried, int(0.7f * 60)) << "the first batch cut its wait and its rest";
    EXPECT_EQ(TextOf(callouts->calloutHolder_SmallStreak), "GOOD");
    // Game over ends everything at once.
    callouts->EndAllCallouts();
    EXPECT_FALSE(callouts->calloutHolder_SmallStreak.holder->ActiveSelf());
    EXPECT_EQ(callouts->BatchesWaiting(), 0u);
}

TEST_F(CalloutsTest, FlyoffsKeepTheirChannelsSpacingAndWaitThroughAPause) {
    // Two makes in one frame: the second sets off a channel's block later.
    Step();
    flyoffs->RequestScoreFlyoff(EFlyoffType::NormalShotMade, 20, nullptr);
    flyoffs->RequestScoreFlyoff(EFlyoffType::SwishShotMade, 30, nullptr);
    EXPECT_EQ(flyoffs->manager->LiveCount(), 1u);
    EXPECT_EQ(flyoffs->Queued(), 1u);
    // A bank bonus has a channel of its own and sets off at once.
    flyoffs->RequestScoreFlyoff(EFlyoffType::BonusBackboardShotMade, 40, nullptr);
    EXPECT_EQ(flyoffs->manager->LiveCount(), 2u);
    const float block = flyoffs->library.GetTuning(EFlyoffType::SwishShotMade)->ChannelBlockTime;
    const int waited = StepUntil([&] { return flyoffs->Queued() == 0; });
    EXPECT_NEAR(float(waited) / 60, block, 2.0f / 60);
    StepUntil([&] { return flyoffs->manager->LiveCount() == 0; });
    EXPECT_EQ(shown, 90);

    // Paused: a queued fly-off waits, one on its way still arrives on real time.
    flyoffs->RequestScoreFlyoff(EFlyoffType::NormalShotMade, 20, nullptr);
    flyoffs->RequestScoreFlyoff(EFlyoffType::NormalShotMade, 20, nullptr);
    tivra::Time::SetTimeScale(0);
    Step(120);
    EXPECT_EQ(shown, 110);
    EXPECT_EQ(flyoffs->Queued(), 1u);
    tivra::Time::SetTimeScale(1);
    StepUntil([&] { return flyoffs->Queued() == 0 && flyoffs->manager->LiveCount() == 0; });
    EXPECT_EQ(shown, 130);
}

TEST_F(CalloutsTest, InstantFlyoffsRunThreeTimesAsFastAndBadKindsAddNothing) {
    const auto& motion = flyoffs->library.GetTuning(EFlyoffType::NormalShotMade)->motion;
    const float whole = motion.MoveStartDelay + motion.Duration;
    Step();
    flyoffs->RequestScoreFlyoff(EFlyoffType::NormalShotMade, 20, nullptr, EPowerupType::NONE, nullptr, false);
    const int normal = StepUntil([&] { return shown > 0; });
    EXPECT_NEAR(float(normal) / 60, whole, 3.0f / 60);
    flyoffs->RequestScoreFlyoff(EFlyoffType::NormalShotMade, 20, nullptr, EPowerupType::NONE, nullptr, true);
    const int fast = StepUntil([&] { return shown > 20; });
    EXPECT_NEAR(float(fast) / 60, whole / FlyoffMgr::kSpedUpSpeedMultiplier, 3.0f / 60);

    flyoffs->RequestScoreFlyoff(EFlyoffType::_INVALID, 50, nullptr);
    flyoffs->library.Flyoffs.erase(flyoffs->library.Flyoffs.begin() + int(EFlyoffType::TimeBonus));
    flyoffs->RequestScoreFlyoff(EFlyoffType::TimeBonus, 50, nullptr);
    Step(120);
    EXPECT_EQ(shown, 40);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Unknown flyoff type TimeBonus");
}

// A running powerup frames the screen in its colour, pulsing faster as it nears its end, and the frame goes with it.
TEST_F(CalloutsTest, APowerupFramesTheScreenInItsColourUntilItEnds) {
    Testing::TestSdk sdk;
    Testing::RulesGame rules;
    auto game =
        std::make_shared<BBGameController>(rules.config, rules.court, BBPowerupLibrary::Shipped(), GameTuningLibrary{});
    game->InitWorld(7);
    game->hub.StartGame.Raise();
    tivra::Ui canvas = tivra::Ui::Screen(*scene, "FxCanvas");
    FullScreenFX* fx = FullScreenFX::Build(canvas);
    fx->Attach(game);
    EXPECT_FALSE(fx->FrameShown());
    auto& slot = game->playerState.powerupSlot;
    slot.Clear();
    slot.Assign(EPowerupType::DoubleScore, game->powerups);
    slot.Enable();
    ASSERT_TRUE(game->ActivatePowerup());
    EXPECT_TRUE(fx->FrameShown());
    Step(2);
    const tivra::Color want = game->powerups.GetTuning(EPowerupType::DoubleScore).fxColor;
    const tivra::Color got = fx->img_BGSimple->look.border;
    EXPECT_FLOAT_EQ(got.r, want.r);
    EXPECT_FLOAT_EQ(got.g, want.g);
    // Inside the edge the two funnels take the colour half-way to white, a third opaque, and stream their
    // chevrons, faster towards the end.
    ASSERT_TRUE(fx->funnel1 && fx->funnel2);
    for (const auto& funnel : {fx->funnel1, fx->funnel2}) {
        EXPECT_FLOAT_EQ(funnel->color.r, want.r + (1 - want.r) * 0.5f);
        EXPECT_FLOAT_EQ(funnel->color.b, want.b + (1 - want.b) * 0.5f);
        EXPECT_FLOAT_EQ(funnel->color.a, 0.333f);
    }
    auto* scroll = fx->funnel1->Owner().GetComponent<Tivra3PrimeCommon::MaterialBasicScroll>();
    ASSERT_TRUE(scroll);
    const float slow = -scroll->scrollVector.y;
    EXPECT_GT(slow, 0) << "the chevrons stream up";
    const float early = fx->CurrentPulseTime(), earlyScroll = fx->CurrentScrollTime();
    Step(int(game->powerups.GetTuning(EPowerupType::DoubleScore).Duration * 60 * 0.8f));
    EXPECT_LT(fx->CurrentPulseTime(), early) << "it pulses faster towards its end";
    EXPECT_LT(fx->CurrentScrollTime(), earlyScroll);
    EXPECT_GT(-scroll->scrollVector.y, slow);
    game->DeactivatePowerup();
    EXPECT_FALSE(fx->FrameShown());
}

// The powerup button follows its slot: the name once assigned, a pop when the full meter readies it, a ring that
// drains while it runs, and a shrink away at its end.
TEST(BasketballRackPanel, AMarkerShowsItsBallsKindAndABlindBallKeepsItsMarkUntilMade) {
    using S = ShotDescr::EState;
    const tivra::Color plain = BBRackDescrUI::LookOf(ShotDescr{}).colour;
    const struct {
        bool money, power, blind, swish;
        S state;
        bool mark;
        const char* kind;
    } cases[] = {
        {true, true, true, true, S::Idle, false, "money"},  // a money ball outranks every other kind
        {false, true, true, true, S::Idle, false, "power"},
        {false, false, true, true, S::Idle, true, "plain"},  // blind keeps the plain look, not the swish one
        {false, false, true, false, S::Missed, true, "missed"},
        {false, false, true, false, S::Made, false, "made"},
        {false, false, false, true, S::Idle, false, "swish"},
        {false, false, false, false, S::Idle, false, "plain"},
    };
    std::vector<std::pair<std::string, tivra::Color>> seen;
    for (const auto& c : cases) {
        ShotDescr shot;
        shot.IsMoneyball = c.money;
        shot.IsPowerball = c.power;
        shot.IsBlind = c.blind;
        shot.IsSwish = c.swish;
        shot.SetState(c.state);
        const BBRackDescrUI::MarkerLook look = BBRackDescrUI::LookOf(shot);
        EXPECT_EQ(look.blindIcon, c.mark) << c.kind;
        seen.emplace_back(c.kind, look.colour);
    }
    // Each kind its own colour, and the same kind the same one.
    for (const auto& [kind, colour] : seen) {
        for (const auto& [other, otherColour] : seen) {
            EXPECT_EQ(kind == other, colour == otherColour) << kind << " against " << other;
        }
        EXPECT_EQ(kind == std::string("plain"), colour == plain) << kind;
    }
}

// In sudden death each rack's pip wears its ball's look: the seven blind racks their mark, the seven swish-only
// racks the swish violet; the rack in play is ringed, and a rack made turns green.
TEST_F(CalloutsTest, SuddenDeathsPipsShowEachRacksKindAndTheRackInPlay) {
    Testing::TestSdk sdk;
    Testing::RulesGame rules(Testing::Start({{"SUDDENDEATH", 1}}));
    auto game =
        std::make_shared<BBGameController>(rules.config, rules.court, BBPowerupLibrary::Shipped(), GameTuningLibrary{});
    game->InitWorld(7);
    game->hub.StartGame.Raise();
    tivra::Ui canvas = tivra::Ui::Screen(*scene, "PipCanvas");
    BBRackDescrUI* panel = BBRackDescrUI::Build(canvas);
    panel->game = game;
    Step();
    ASSERT_EQ(game->gameState.Racks.size(), 22u);
    EXPECT_TRUE(panel->pipRow->ActiveSelf());
    ShotDescr swishOnly;
    swishOnly.IsSwish = true;
    const tivra::Color plain = BBRackDescrUI::LookOf(ShotDescr{}).colour;
    const tivra::Color swish = BBRackDescrUI::LookOf(swishOnly).colour;
    for (int i = 0; i < 21; ++i) {
        const bool blind = i >= 7 && i < 14;
        EXPECT_EQ(panel->pipBlindIcons[size_t(i)]->ActiveSelf(), blind) << "pip " << i;
        EXPECT_EQ(panel->pips[size_t(i)]->look.top, i >= 14 ? swish : plain) << "pip " << i;
    }
    const tivra::Color ring = panel->pips[0]->look.border;
    EXPECT_NE(ring, panel->pips[1]->look.border);
    game->gameState.Racks[0]->Shots[0]->SetState(ShotDescr::EState::Made);
    Step();
    ShotDescr made;
    made.SetState(ShotDescr::EState::Made);
    EXPECT_EQ(panel->pips[0]->look.top, BBRackDescrUI::LookOf(made).colour);
    EXPECT_NE(panel->pips[0]->look.top, plain);
}

// A swish-only sudden death whose extra rack makes a twenty-third rack: the panel keeps its twenty-two pips, all
// shown and centred on the row, and takes no rack past them.
TEST_F(CalloutsTest, AnExtraRackPastTheSuddenDeathPipsLeavesThePanelWhole) {
    Testing::TestSdk sdk;
    Testing::RulesGame rules(Testing::Start({{"SUDDENDEATH", 1}, {"SWISH", 1}}));
    auto game =
        std::make_shared<BBGameController>(rules.config, rules.court, BBPowerupLibrary::Shipped(), GameTuningLibrary{});
    game->InitWorld(7);
    game->hub.StartGame.Raise();
    tivra::Ui canvas = tivra::Ui::Screen(*scene, "PipCanvas");
    BBRackDescrUI* panel = BBRackDescrUI::Build(canvas);
    panel->game = game;
    Step();
    ASSERT_EQ(game->gameState.Racks.size(), size_t(BBRackDescrUI::kPips));
    auto& slot = game->playerState.powerupSlot;
    slot.Clear();
    slot.Assign(EPowerupType::ExtraRack, game->powerups);
    slot.Enable();
    ASSERT_TRUE(game->ActivatePowerup());
    Step();
    ASSERT_EQ(game->gameState.Racks.size(), size_t(BBRackDescrUI::kPips) + 1);
    ASSERT_EQ(panel->pips.size(), size_t(BBRackDescrUI::kPips));
    EXPECT_TRUE(panel->pipRow->ActiveSelf());
    auto x = [&](size_t i) { return panel->pips[i]->GetComponent<tivra::RectTransform>()->anchoredPosition.x; };
    for (size_t i = 0; i < panel->pips.size(); ++i) {
        EXPECT_TRUE(panel->pips[i]->Owner().ActiveSelf()) << "pip " << i;
        EXPECT_FLOAT_EQ(x(i), -x(panel->pips.size() - 1 - i)) << "pip " << i << " is off the row's centre";
    }
}

TEST_F(CalloutsTest, TheInfiniteRacksBadgeStandsInForTheBallMarkersWhileItRuns) {
    Testing::TestSdk sdk;
    Testing::RulesGame rules;
    auto game =
        std::make_shared<BBGameController>(rules.config, rules.court, BBPowerupLibrary::Shipped(), GameTuningLibrary{});
    game->InitWorld(7);
    game->hub.StartGame.Raise();
    game->hub.IntoCountdownInterruptable.Raise();
    tivra::Ui canvas = tivra::Ui::Screen(*scene, "RackCanvas");
    BBRackDescrUI* panel = BBRackDescrUI::Build(canvas);
    panel->game = game;
    Step();
    EXPECT_TRUE(panel->shotRow->ActiveSelf());
    EXPECT_FALSE(panel->infiniteRackImage->Owner().ActiveSelf());
    auto& slot = game->playerState.powerupSlot;
    slot.Clear();
    slot.Assign(EPowerupType::InfiniteRack, game->powerups);
    slot.Enable();
    ASSERT_TRUE(game->ActivatePowerup());
    Step();
    const auto& tuning = game->powerups.GetTuning(EPowerupType::InfiniteRack);
    EXPECT_FALSE(panel->shotRow->ActiveSelf());
    EXPECT_TRUE(panel->infiniteRackImage->Owner().ActiveSelf());
    EXPECT_EQ(panel->infiniteRackText->Text(), tuning.ButtonTxt);
    EXPECT_EQ(panel->infiniteRackImage->look.border, tuning.fxColor);
    // The endless rack grew the rack past the markers: they show its last balls, the swish-only last one at the end.
    RackDescr& rack = *game->gameState.CurrentRackDescr;
    while (rack.Shots.size() < size_t(BBRackDescrUI::kShotMarkers) + 2) {
        auto shot = std::make_shared<ShotDescr>();
        shot->Rack = &rack;
        shot->ShotIndex = int(rack.Shots.size());
        shot->IsFromInfiniteRack = true;
        rack.Shots.push_back(shot);
    }
    rack.Shots.back()->IsSwish = true;
    game->DeactivatePowerup();
    Step();
    EXPECT_TRUE(panel->shotRow->ActiveSelf());
    EXPECT_FALSE(panel->infiniteRackImage->Owner().ActiveSelf());
    const size_t last = size_t(BBRackDescrUI::kShotMarkers) - 1;
    EXPECT_EQ(panel->shots[last]->look.top, BBRackDescrUI::LookOf(*rack.Shots.back()).colour);
    EXPECT_EQ(panel->shots[last - 1]->look.top, BBRackDescrUI::LookOf(ShotDescr{}).colour);
}

TEST_F(CalloutsTest, ThePowerupButtonFollowsItsSlot) {
    Testing::TestSdk sdk;
    Testing::RulesGame rules;
    auto game =
        std::make_shared<BBGameController>(rules.config, rules.court, BBPowerupLibrary::Shipped(), GameTuningLibrary{});
    game->InitWorld(7);
    game->hub.StartGame.Raise();
    tivra::Ui canvas = tivra::Ui::Screen(*scene, "ButtonCanvas");
    BBPowerupBtn* button = BBPowerupBtn::Build(canvas);
    button->Attach(game);
    auto& slot = game->playerState.powerupSlot;
    slot.Clear();
    slot.Assign(EPowerupType::DoubleScore, game->powerups);
    EXPECT_EQ(button->txt_whiteName->Text(), game->powerups.GetTuning(EPowerupType::DoubleScore).ButtonTxt);
    EXPECT_FALSE(button->fillRect->Owner().ActiveSelf());
    slot.Enable();
    EXPECT_STREQ(button->LastTrigger(), "Pickup");
    EXPECT_TRUE(button->fillRect->Owner().ActiveSelf());
    ASSERT_TRUE(game->ActivatePowerup());
    EXPECT_STREQ(button->LastTrigger(), "StartAbility");
    EXPECT_TRUE(button->isActive);
    game->playerState.powerupSlot.TimeAccum = game->playerState.currentPowerupDuration * 0.75f;
    Step();
    EXPECT_NEAR(button->Fill(), 0.25f, 0.02f);
    game->DeactivatePowerup();
    EXPECT_STREQ(button->LastTrigger(), "EndAbility");
    EXPECT_FALSE(button->isActive);
}

// Sparks burst and fall away within their life; the trail warms with the streak's heat.
TEST_F(CalloutsTest, SparksBurstAndGoAndTrailsWarmWithTheHeat) {
    tivra::SceneObject* o = scene->CreateObject("Effects");
    auto* look = o->AddComponent<tivra::MeshRenderer>();
    auto* fx = o->AddComponent<BBVFXMgr>();
    fx->renderer = tivra::Ref(look);
    fx->TriggerOneShot({0, 3, 0}, tivra::Color::Hex(0xffd34d));
    Step();
    EXPECT_EQ(fx->LiveSparks(), 18u);
    ASSERT_TRUE(look->mesh);
    EXPECT_GT(look->mesh->TriangleCount(), 0u);
    EXPECT_TRUE(look->mesh->Valid());
    Step(int(BBVFXMgr::kSparkLife * 60) + 2);
    EXPECT_EQ(fx->LiveSparks(), 0u);
    EXPECT_EQ(look->mesh->TriangleCount(), 0u);

    const tivra::Color cold = BBVFXMgr::TrailColor(0, false, false), hot = BBVFXMgr::TrailColor(1, false, false);
    EXPECT_GT(hot.r - hot.b, cold.r - cold.b) << "a hot trail runs to orange";
    EXPECT_EQ(BBVFXMgr::TrailColor(2, false, false).b, hot.b) << "heat past 1 is fire all the same";
    EXPECT_NE(BBVFXMgr::TrailColor(1, true, false).g, hot.g) << "a money ball keeps its gold";
}

// The tester's overlay exists only under its setting, reads the frame rate over its samples (halves to even), and
// switches the crowd off and on.
TEST_F(CalloutsTest, ThePerformanceOverlayIsATestersToolOnly) {
    const struct {
        std::vector<int> samples;
        int current;
        const char* text;
    } cases[] = {{{60, 58, 41, 62}, 58, "FPS avg: 55 (58)<br>low/high: 41 / 62 (58)"},
                 {{60, 61}, 61, "FPS avg: 60 (61)<br>low/high: 60 / 61 (61)"},
                 {{61, 62}, 62, "FPS avg: 62 (62)<br>low/high: 61 / 62 (62)"},
                 {{}, 0, "FPS avg: 0 (0)<br>low/high: 9999 / 0 (0)"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PerformanceDebugMenu::FpsText(c.samples, c.current), c.text);
    }
    tivra::Ui canvas = tivra::Ui::Screen(*scene, "DebugCanvas");
    EXPECT_EQ(PerformanceDebugMenu::Build(canvas), nullptr) << "off by default";
    tivra::Settings::Set(PerformanceDebugMenu::kSetting, true);
    PerformanceDebugMenu* menu = PerformanceDebugMenu::Build(canvas);
    tivra::Settings::Set(PerformanceDebugMenu::kSetting, false);
    ASSERT_NE(menu, nullptr);
    tivra::SceneObject* fan = scene->CreateObject("Fan");
    menu->crowdCardRoots = {tivra::Ref(fan)};
    menu->SetCrowd(false);
    EXPECT_FALSE(fan->ActiveSelf());
    menu->SetCrowd(true);
    EXPECT_TRUE(fan->ActiveSelf());
    Step(40);
    EXPECT_EQ(menu->previousFPS.size(), PerformanceDebugMenu::kSamples + 1);
    // A sixtieth of a second is a shade under 60 frames a second: the sample is cut down to 59.
    EXPECT_EQ(menu->txt_FPS->Text(), "FPS avg: 59 (59)<br>low/high: 59 / 59 (59)");
}

// A wait shorter than a tenth of a second never shows the spinner; a longer one does, and its end hides it at once.
TEST_F(CalloutsTest, TheWaitScreenShowsOnlyForAWaitOfATenthOrMore) {
    tivra::Ui canvas = tivra::Ui::Screen(*scene, "WaitCanvas");
    auto* screens = scene->CreateObject("Screens")->AddComponent<BBScreens>();
    screens->loading = tivra::Ref(Tivra3PrimeCommon::LoadingIcon::Build(canvas));
    screens->ShowWaitScreen(true);
    Step(3);
    EXPECT_FALSE(screens->WaitScreenShown());
    screens->ShowWaitScreen(false);
    Step(12);
    EXPECT_FALSE(screens->WaitScreenShown());
    screens->ShowWaitScreen(true);
    Step(8);
    EXPECT_TRUE(screens->WaitScreenShown());
    screens->ShowWaitScreen(false);
    EXPECT_FALSE(screens->WaitScreenShown());
}

// The black overlay fades over its time and stays up or goes; a second fade cancels the first, whose action never
// runs; a fade in comes a tenth of a second after the screen went black and lasts a second.
TEST_F(CalloutsTest, TheBlackOverlayFadesAndASecondFadeCancelsTheFirst) {
    tivra::Ui canvas = tivra::Ui::Screen(*scene, "BlackCanvas");
    BBBlackOut* black = BBBlackOut::Build(canvas);
    int firstDone = 0, secondDone = 0;
    black->BlackOut(true, 0.5f, [&] { ++firstDone; });
    EXPECT_TRUE(black->Owner().ActiveSelf());
    Step(15);
    EXPECT_NEAR(black->Alpha(), 0.5f, 0.05f);
    EXPECT_TRUE(black->Darkening());
    black->BlackOut(false, 0.5f, [&] { ++secondDone; });
    Step(40);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_FALSE(black->Owner().ActiveSelf());
    EXPECT_EQ(black->Alpha(), 0);
    black->BlackOut(true, 0.5f, [&] { ++firstDone; });
    Step(40);
    EXPECT_EQ(firstDone, 1);
    EXPECT_TRUE(black->Owner().ActiveSelf());
    EXPECT_EQ(black->Alpha(), 1);
    black->ShowFadeIn();
    Step(5);
    EXPECT_EQ(black->Alpha(), 1);
    Step(33);
    EXPECT_NEAR(black->Alpha(), 0.5f, 0.05f);
    Step(40);
    EXPECT_FALSE(black->Owner().ActiveSelf());
}

// The reticle's states: a state it is in changes nothing; glow and perfect are each on only in their state; a ghost
// shows where the ring stood and, faded, can show again. The target sizes within its bounds and greys out.
TEST_F(CalloutsTest, TheReticleGlowsShinesAndLeavesAGhostAndTheTargetSizesAndGreys) {
    using RS = ReticleController::ReticleState;
    tivra::Ui canvas = tivra::Ui::Screen(*scene, "ReticleCanvas");
    tivra::Ui track = canvas.Child("Track");
    track.At({0.5f, 0.5f}, {0, 0}, {46, 420});
    tivra::Ui needle = track.Child("Needle");
    needle.At({0.5f, 0}, {0, 0}, {68, 9});
    ReticleController* r = ReticleController::Build(needle, track);
    ReticleTargetController* t = ReticleTargetController::Build(track);
    Step();
    r->SetState(RS::Glow);
    EXPECT_TRUE(r->GlowOn());
    EXPECT_FALSE(r->PerfectOn());
    r->SetState(RS::Perfect);
    EXPECT_FALSE(r->GlowOn());
    EXPECT_TRUE(r->PerfectOn());
    needle.Rect().anchoredPosition = {0, 250};
    r->SetState(RS::Ghost);
    EXPECT_TRUE(r->isShowingGhost);
    EXPECT_FALSE(r->PerfectOn());
    EXPECT_EQ(r->ghost->Owner().Parent()->GetComponent<tivra::RectTransform>()->anchoredPosition.y, 250);
    Step(10);
    EXPECT_GT(r->GhostAlpha(), 0.5f);
    r->SetState(RS::FadeGhost);
    Step(30);
    EXPECT_EQ(r->GhostAlpha(), 0);
    EXPECT_FALSE(r->isShowingGhost);
    needle.Rect().anchoredPosition = {0, 90};
    r->SetState(RS::Ghost);
    EXPECT_TRUE(r->isShowingGhost);
    EXPECT_EQ(r->ghost->Owner().Parent()->GetComponent<tivra::RectTransform>()->anchoredPosition.y, 90);

    ASSERT_FALSE(t->imgs.empty());
    for (const auto& [at, side] : std::vector<std::pair<float, float>>{{-1, 24}, {0.5f, 32}, {3, 40}}) {
        t->SetSize(at);
        EXPECT_EQ(t->sizingRoot->sizeDelta, tivra::Vec2(side, side)) << at;
    }
    t->ReColor(false);
    for (const auto& img : t->imgs) {
        const auto* box = dynamic_cast<const tivra::RoundedBox*>(img.TryGet());
        EXPECT_EQ(box && box->look.borderWidth > 0 ? box->look.border : img->color, t->clr_Gray);
    }
    t->SetGlow(true);
    EXPECT_TRUE(t->GlowOn());
}

// The swipe's guide lays its chevrons the rack's way when it shows and clears its grid when hidden.
TEST_F(CalloutsTest, TheGesturePanelLaysItsGridWhenShownAndClearsItWhenHidden) {
    tivra::Ui canvas = tivra::Ui::Screen(*scene, "GestureCanvas");
    tivra::Ui hint = canvas.Child("Hint");
    hint.At({0.5f, 0.5f}, {0, 0}, {190, 30});
    hint.Object()->SetActive(false);
    BBUIGesturePanel* panel = BBUIGesturePanel::Build(hint);
    bool left = true;
    panel->towardsLeft = [&] { return left; };
    tivra::SceneObject& grid = panel->GridRoot->Owner();
    for (bool side : {true, false}) {
        left = side;
        hint.Object()->SetActive(true);
        ASSERT_EQ(grid.ChildCount(), size_t(BBUIGesturePanel::kChevrons)) << side;
        EXPECT_EQ(grid.Child(0)->Child(0)->GetComponent<tivra::Label>()->Text(), side ? "<" : ">");
        Step(12);
        const float x = panel->PipRoot->anchoredPosition.x;
        EXPECT_TRUE(side ? x > 75 : x < 75) << x;
        hint.Object()->SetActive(false);
        EXPECT_EQ(grid.ChildCount(), 0u);
        Step();
    }
}

// A lamp's flare shows while the lamp is in front of the camera and goes when it is behind; the switches reach
// flares that are switched off too, and the tester's toggle flips them all.
TEST_F(CalloutsTest, LensFlaresShowOnlyForALampInViewAndTheirSwitchesReachThemAll) {
    tivra::Ui canvas = tivra::Ui::Screen(*scene, "FlareCanvas");
    auto* cam = scene->CreateObject("Camera")->AddComponent<tivra::Camera>();
    cam->projection = tivra::Camera::Projection::Perspective;
    tivra::Ui layer = canvas.Child("LensFlares");
    layer.Rect().Stretch();
    BBLensFlare* ahead = BBLensFlare::Build(layer, {0.5f, 0.5f, 10}, tivra::Color::White());
    BBLensFlare* behind = BBLensFlare::Build(layer, {0.5f, 0.5f, -10}, tivra::Color::White());
    for (BBLensFlare* f : {ahead, behind}) {
        f->camera = tivra::Ref(cam);
        f->canvas = tivra::Ref(canvas.Object()->GetComponent<tivra::Canvas>());
    }
    Step();
    EXPECT_GT(ahead->Visibility(), 0.9f);
    EXPECT_TRUE(ahead->graphics[0]->Owner().ActiveSelf());
    EXPECT_EQ(behind->Visibility(), 0);
    EXPECT_FALSE(behind->graphics[0]->Owner().ActiveSelf());
    const std::vector<tivra::Ref<tivra::SceneObject>> roots{tivra::Ref(layer.Object())};
    behind->Owner().SetActive(false);
    SetLensFlares(roots, true);
    EXPECT_TRUE(behind->Owner().ActiveSelf());
    tivra::Settings::Set(PerformanceDebugMenu::kSetting, true);
    PerformanceDebugMenu* menu = PerformanceDebugMenu::Build(canvas);
    tivra::Settings::Set(PerformanceDebugMenu::kSetting, false);
    ASSERT_NE(menu, nullptr);
    menu->lensFlareRoots = roots;
    menu->ToggleLensFlares();
    EXPECT_FALSE(menu->usingLensFlares);
    EXPECT_FALSE(ahead->Owner().ActiveSelf());
    EXPECT_FALSE(behind->Owner().ActiveSelf());
    menu->SetLensFlaresOn(true);
    EXPECT_TRUE(ahead->Owner().ActiveSelf());
}

}  // namespace
}  // namespace Tivra3PrimeBasketball
