// The heads-up display: the score counts up to each shown value over half a second and waits while the settings
// stand, and the round's markers are staggered in throwing order with the turn in play ringed.

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/cornhole/scene/help_pages.h"
#include "games/cornhole/tests/host_fixture.h"
#include "games/cornhole/tests/throw_hands.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/ui/hud_widgets.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCornhole::Testing {
namespace {

TEST(CornholeHud, TheScoreCountsUpOverHalfASecondAndWaitsWhileTheSettingsStand) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}}), EState::BeforeFirstRound));
    CornholeUI* ui = Find<CornholeUI>();
    ScoreDisplay* score = ui->hud->GetComponentInChildren<ScoreDisplay>(true);
    ASSERT_NE(score, nullptr);
    World()->State().ScoreDisplayed.Set(300);
    player.Step(15);
    EXPECT_GT(score->displayScore, 100);
    EXPECT_LT(score->displayScore, 200);
    player.Step(16);
    EXPECT_EQ(ui->scoreLabel->Text(), "300");
    // A change of nothing still counts for half a second.
    World()->State().ScoreDisplayed.Set(300);
    EXPECT_EQ(score->timer, 0);
    player.Step(31);
    EXPECT_GE(score->timer, 1);
    // While the settings stand the count holds where it is.
    ui->SettingsPressed();
    player.Step(5);
    ASSERT_TRUE(ui->SettingsOpen());
    World()->State().ScoreDisplayed.Set(1300);
    player.Step(40);
    EXPECT_EQ(score->displayScore, 300);
}

TEST(CornholeHud, AnOpponentFirstRoundStaggersTheRowsAndRingsTheTurnInPlay) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}, {"FIRSTTHROWOVERRIDE", 2}}), EState::BeforeOpponentTurn));
    player.Step(2);
    RoundTurnDisplay* turns = Find<CornholeUI>()->hud->GetComponentInChildren<RoundTurnDisplay>(true);
    ASSERT_NE(turns, nullptr);
    EXPECT_EQ(turns->RoundTxt->Text(), "1/2");
    ASSERT_EQ(turns->PlayerMarkers.size(), 6u);
    ASSERT_EQ(turns->OpponentMarkers.size(), 6u);
    auto names = [](const tivra::SceneObject& row) {
        std::vector<std::string> out;
        for (size_t i = 0; i < row.ChildCount(); ++i) {
            if (row.Child(i)->ActiveSelf()) {
                out.push_back(row.Child(i)->Name());
            }
        }
        return out;
    };
    const std::vector<std::string> player6(6, "TurnMarker");
    std::vector<std::string> playerRow = {"Spacer"};
    playerRow.insert(playerRow.end(), player6.begin(), player6.end());
    std::vector<std::string> opponentRow = player6;
    opponentRow.push_back("Spacer");
    EXPECT_EQ(names(*turns->PlayerMarkerParent), playerRow);
    EXPECT_EQ(names(*turns->OpponentMarkerParent), opponentRow);
    EXPECT_TRUE(turns->OpponentMarkers[0]->HighlightObject->ActiveSelf());
    EXPECT_FALSE(turns->OpponentMarkers[0]->isUsed);
    // Once the opponent's bag has flown and the player's turn begins, his first marker is used.
    ASSERT_TRUE(StepUntil(player, EState::BeforePlayerTurn, 30));
    player.Step(2);
    EXPECT_TRUE(turns->OpponentMarkers[0]->isUsed);
    EXPECT_TRUE(turns->PlayerMarkers[0]->HighlightObject->ActiveSelf());
}

TEST(CornholeHud, TheTitlesAdvancedTipsOpenTheirOwnPagesAndCount) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 5}})));
    ASSERT_TRUE(AtTheTitle(player));
    CornholeUI* ui = Find<CornholeUI>();
    // A player who has never opened the rules finds the tips once the rules have been open.
    EXPECT_FALSE(ui->advancedRow->ActiveSelf());
    ASSERT_TRUE(player.Tap("HOW TO PLAY"));
    player.Step(30);
    ASSERT_TRUE(TapWithin(player, "HowToPlay", "Close"));
    player.Step(30);
    EXPECT_TRUE(ui->advancedRow->ActiveSelf());
    ASSERT_TRUE(player.Tap("ADVANCED TIPS"));
    player.Step(30);
    EXPECT_TRUE(ui->howToPlayAdvanced->IsOpen());
    EXPECT_FALSE(ui->howToPlay->IsOpen());
    bool titled = false;
    for (const Value& node : player.Nodes()) {
        titled = titled || node["text"].StringOr("") == "STICKY OR SMOOTH";
    }
    EXPECT_TRUE(titled);
    const int* opened = World()->Analytics.data.get("AdvancedTips_Opened");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(*opened, 1);
    // Still the title: nothing has started.
    EXPECT_EQ(Controller()->State(), EState::StartScreen);
}

TEST(CornholeHud, TheSettingsTimeLineAndTheAccelerateButtonsStates) {
    const struct {
        double left;
        const char* text;
    } times[] = {{899.6, "14:59 remaining"},       {60, "1:00 remaining"},          {10, "0:10 remaining"},
                 {9.96, "10.0 seconds remaining"}, {9.44, "9.4 seconds remaining"}, {0, "0.0 seconds remaining"}};
    for (const auto& t : times) {
        EXPECT_EQ(CornholeUI::RemainingText(t.left), t.text) << t.left;
    }
    using A = CornholeUI::EAccelState;
    const struct {
        EState state;
        bool panel;
        A accel;
    } states[] = {{EState::BeforeOpponentTurn, false, A::On},    {EState::PreOpponentThrow, false, A::On},
                  {EState::PostOpponentThrow, true, A::On},      {EState::PostOpponentThrow, false, A::Hidden},
                  {EState::BeforePlayerTurn, false, A::Hidden},  {EState::PostThrow, true, A::Hidden},
                  {EState::LiveOpponentThrow, false, A::Hidden}, {EState::TurnComplete, false, A::Hidden},
                  {EState::AimingIdle, false, A::Off},           {EState::LiveThrow, false, A::Off}};
    for (const auto& s : states) {
        EXPECT_EQ(CornholeUI::AccelStateFor(s.state, s.panel), s.accel) << int(s.state);
    }
}

// Held while the opponent readies his throw, the accelerate button sinks and glows and the game runs four times as
// fast; let go, it stands as before and the game slows to its pace.
TEST(CornholeHud, TheAccelerateButtonShowsItselfHeldWhileItRunsTheGameFast) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}, {"FIRSTTHROWOVERRIDE", 2}}), EState::BeforeOpponentTurn));
    CornholeUI* ui = Find<CornholeUI>();
    tivra::SceneObject& view = *ui->accelView;
    auto* box = view.GetComponent<tivra::RoundedBox>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(view.ActiveInHierarchy());
    EXPECT_EQ(box->look, ui->accelLook);
    EXPECT_EQ(view.LocalScale().x, 1.0f);
    const auto [x, y] = ControlCentre(*World(), *ui->accelButton);
    player.Session().Touch("down", x, y);
    player.Step(4);
    ASSERT_EQ(Controller()->State(), EState::BeforeOpponentTurn);
    EXPECT_EQ(box->look, ui->accelHeldLook);
    EXPECT_EQ(view.LocalScale().x, ui->accelHeldScale);
    EXPECT_GT(tivra::Time::TimeScale(), 2);
    player.Session().Touch("up", x, y);
    player.Step(4);
    EXPECT_EQ(box->look, ui->accelLook);
    EXPECT_EQ(view.LocalScale().x, 1.0f);
    EXPECT_LT(tivra::Time::TimeScale(), 2);
}

// Each page of the rules throws its bag again and again while it is shown: from the foot of the picture it flies up
// to where the page's rule puts it and rests there, and a page turned away stops throwing.
TEST(CornholeHud, TheRulesPagesThrowTheirBagWhileShown) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 5}})));
    ASSERT_TRUE(AtTheTitle(player));
    ASSERT_TRUE(player.Tap("HOW TO PLAY"));
    Tivra3PrimeCommon::HowToPlayPager* rules = Find<CornholeUI>()->howToPlay.TryGet();
    ASSERT_NE(rules, nullptr);
    ASSERT_TRUE(rules->IsOpen());
    auto bag = [rules](int page) { return rules->pages[size_t(page)]->FindDeep("Bag"); };
    ASSERT_NE(bag(0), nullptr);
    // The throw leaves after a moment at the foot: early in the loop the bag stands well below where it rests.
    player.Step(6);
    const float early = bag(0)->LocalPosition().y;
    player.Step(int(kHelpThrowSeconds * 60) - 30);
    const float rested = bag(0)->LocalPosition().y;
    EXPECT_LT(early, rested - 60);
    EXPECT_NEAR(bag(0)->LocalScale().x, 1, 0.01f);
    // It comes round again while the page stays.
    player.Step(30);
    EXPECT_LT(bag(0)->LocalPosition().y, rested - 60);
    rules->Next();
    player.Step(6);
    EXPECT_FALSE(rules->pages[0]->ActiveInHierarchy());
    auto* motion = rules->pages[1]->GetComponentInChildren<tivra::Animator>(true);
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->CurrentState(), "Play");
    const float next = bag(1)->LocalPosition().y;
    player.Step(int(kHelpThrowSeconds * 60) - 30);
    EXPECT_LT(next, bag(1)->LocalPosition().y - 40);
}

// Skipping the opening, the logo springs up from six tenths of its size and the buttons fade up; both settle.
TEST(CornholeHud, TheTitlesLogoSpringsUpAndItsButtonsFadeInAfterTheOpening) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 5}})));
    ASSERT_TRUE(StepUntil(player, EState::StartScreen, 5));
    player.Step(10);
    CornholeUI* ui = Find<CornholeUI>();
    ASSERT_TRUE(ui->OpeningRunning());
    EXPECT_FALSE(ui->logo->ActiveSelf());
    ASSERT_TRUE(player.Tap("SKIP"));
    auto* group = ui->titleButtons->GetComponent<tivra::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(ui->logo->ActiveSelf());
    EXPECT_LT(ui->logo->LocalScale().x, 0.95f);
    EXPECT_LT(group->alpha, 0.9f);
    player.Step(int(CornholeUI::kLogoShowSeconds * 60) + 6);
    EXPECT_FLOAT_EQ(ui->logo->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

}  // namespace
}  // namespace Tivra3PrimeCornhole::Testing
