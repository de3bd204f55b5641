// The heads-up display's bars: the level bar's charges read the way the bar runs, the turbo divisions are checked
// off as the bar passes them, the wrapping mode's pips move the bar along, the spawn timer fills and warns, and the
// powerup meter shows its icon only for a chosen powerup.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/art/art_library.h"
#include "games/match3/tests/host_fixture.h"
#include "games/match3/ui/hud.h"
#include "games/match3/ui/match3_score_display.h"
#include "games/match3/ui/shape_display_ui.h"
#include "games/match3/world/hud_color_system.h"

namespace Tivra3PrimeMatch3 {
namespace {

using namespace Testing;

// Drives the running game headlessly and then pokes its display objects directly, so a test can
// read fills, colours, scales and animator flags without waiting for real play to produce them.
// Play boots and launches the game, brings it to a resting board and leaves pointers to the HUD
// and its animator for the test body, so it has to come before Charge or any use of hud. Tests
// then send events or set fields, step frames where an animation or tween needs time, and compare
// what is shown. Half a second is counted as 30 frames, so a step is a sixtieth of a second.
struct Match3HudBars : ::testing::Test {
    Player player;
    HUD* hud = nullptr;
    tivra::Animator* anim = nullptr;
    // Returns void because gtest's ASSERT macros need it, so results leave through hud and anim.
    // The join record picks the rules and the start record fixes the seed, which keeps the board
    // the same from run to run.
    void Play(tivra::Value join, tivra::Value start = Record({{"Seed", 7}, {"PU", "1"}})) {
        Register();
        player.Boot();
        player.Launch(kGame, std::move(join), std::move(start));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(60);
        PressIntoPlay(player);
        // In play; the wrapping mode's first game stays under its tour.
        UntilBoardRests(player);
        ASSERT_TRUE(Model::GetModel() && Model::GetModel()->HasGameplay());
        Match3Screens* screens = Find<Match3Screens>();
        ASSERT_TRUE(screens && screens->hud);
        // Both pointers are borrowed from objects the running game holds, so they mean something
        // only while player keeps that scene loaded.
        hud = screens->hud.TryGet();
        anim = hud->anim.TryGet();
        ASSERT_NE(anim, nullptr);
    }
    // Which charge a move of the bar from one share to another plays.
    std::string Charge(float from, float to) {
        hud->OnLevelProgress(LevelUpProgressEvent(from, 0));
        anim->ResetTrigger("GoldBar_Charge");
        anim->ResetTrigger("GoldBar_BadCharge");
        hud->OnLevelProgress(LevelUpProgressEvent(to, 0));
        return anim->GetBool("GoldBar_Charge") ? "good" : anim->GetBool("GoldBar_BadCharge") ? "bad" : "none";
    }
};

TEST_F(Match3HudBars, LegacyBarChargesGoldRisingAndChecksOffPassedDivisions) {
    Play(Record({{"L", "1"}}));
    EXPECT_EQ(Charge(40, 60), "good");
    EXPECT_EQ(Charge(60, 40), "bad");
    // A move to the same share counts as good, so the bad charge needs a real step the wrong way.
    EXPECT_EQ(Charge(50, 50), "good");
    // Events carry percentages while the HUD keeps shares of one: 50 is stored as 0.5.
    EXPECT_FLOAT_EQ(hud->lastKnownGoldProgress, 0.5f);
    // The bar's charge ends in its animation, which hands the bar its own colours again.
    HudColorSystem* lower = hud->lowerHudColors.TryGet();
    ASSERT_NE(lower, nullptr);
    Charge(40, 60);
    player.Step(45);
    EXPECT_EQ(anim->CurrentState(0), "Idle");
    const tivra::Image* fill = hud->progressBarFill.TryGet();
    EXPECT_NEAR(HudColorSystem::ColorOf(*fill).b, lower->CoverBaseColor.b, 1e-3f);

    hud->SetProgressBarDivisions(4);
    ASSERT_EQ(hud->progressBarCheckMarks.size(), 5u);
    // A mark is hidden by its scale, not by being switched off, so the string reads '1' where the
    // x scale is above one half. It has five characters for four divisions and for two, since the
    // list of marks keeps its length.
    auto checked = [&] {
        std::string marks;
        for (const auto& c : hud->progressBarCheckMarks) {
            marks += c->Owner().LocalScale().x > 0.5f ? '1' : '0';
        }
        return marks;
    };
    EXPECT_EQ(checked(), "00000");
    for (size_t i = 0; i < hud->progressBarDividers.size(); ++i) {
        EXPECT_EQ(hud->progressBarDividers[i]->Owner().ActiveSelf(), i < 4) << i;
    }
    // With four divisions the boundaries lie at 0.25, 0.5, 0.75 and 1. A fill of 0.48 is past the
    // first but 0.02 short of the second, outside the tolerance.
    hud->progressBarFill->fillAmount = 0.48f;
    hud->HideUsedProgressDivisions();
    EXPECT_EQ(checked(), "10000");
    hud->progressBarFill->fillAmount = 0.495f;  // within a hundredth of the half
    hud->HideUsedProgressDivisions();
    EXPECT_EQ(checked(), "11000");
    // Checked marks stay until the next divisions.
    hud->progressBarFill->fillAmount = 0.1f;
    hud->HideUsedProgressDivisions();
    EXPECT_EQ(checked(), "11000");
    // The bar's own charge checks off the divisions it passes once it lands.
    hud->SetProgressBarDivisions(4);
    // The fill grows over several frames, hence the wait before looking. At 80 percent it has
    // passed 0.25, 0.5 and 0.75 but not the end, giving three marks.
    hud->OnLevelProgress(LevelUpProgressEvent(80, 100));
    player.Step(12);
    EXPECT_EQ(checked(), "11100");
    EXPECT_TRUE(hud->progressBarCheckMarks[0]->Owner().ActiveInHierarchy());
    EXPECT_NE(hud->progressBarCheckMarks[0]->sprite, nullptr);
    // New divisions clear the marks already checked and switch off the dividers past the new
    // count.
    hud->SetProgressBarDivisions(2);
    EXPECT_EQ(checked(), "00000");
    EXPECT_FALSE(hud->progressBarDividers[2]->Owner().ActiveSelf());
}

TEST_F(Match3HudBars, GoldPanelBarChargesGoldFallingAndTheSpawnTimerWarns) {
    Play(Record({{"L", "0"}}));
    // Outside the legacy rules the bar counts the gold panels left: a rise is a step back.
    EXPECT_EQ(Charge(40, 60), "bad");
    EXPECT_EQ(Charge(60, 40), "good");
    EXPECT_EQ(Charge(50, 50), "good");
    EXPECT_TRUE(hud->progressBarFill->fillReverse);
    ASSERT_TRUE(hud->BlocksIcon && hud->BlocksIcon->ActiveSelf());

    struct Case {
        int left;
        float fill;
        bool danger1, danger2;
    };
    // The fill runs from 0.1 with the full time left to 0.9 with none, so it is 0.9 - 0.8 * left /
    // total: 1500 of 8000 gives 0.9 - 0.15 = 0.75, and 999 gives 0.8001. The second danger adds to
    // the first instead of replacing it, as the cases at 999 and 0 show.
    for (const Case& c : {Case{8000, 0.1f, false, false}, Case{1500, 0.75f, true, false},
                          Case{999, 0.80010f, true, true}, Case{0, 0.9f, true, true}}) {
        hud->OnGeneralTimer(GeneralTimerUpdateEvent(c.left, 8000, TimerReason::SpawnBlockTimer));
        EXPECT_NEAR(hud->spawnBlockTimerFill->fillAmount, c.fill, 1e-4f) << c.left;
        EXPECT_EQ(anim->GetBool("GoldBarTimerDanger1"), c.danger1) << c.left;
        EXPECT_EQ(anim->GetBool("GoldBarTimerDanger2"), c.danger2) << c.left;
    }
    // The timer beats faster as its danger grows.
    player.Step(2);
    // The timer has animator layer 1 to itself, apart from the bar's charge on layer 0. The flags
    // change at once, but the state follows after a frame or so.
    EXPECT_EQ(anim->CurrentState(1), "Danger2");
    hud->OnGeneralTimer(GeneralTimerUpdateEvent(6000, 8000, TimerReason::SpawnBlockTimer));
    player.Step(2);
    EXPECT_EQ(anim->CurrentState(1), "Calm");
    // Other clocks leave it alone.
    hud->OnGeneralTimer(GeneralTimerUpdateEvent(500, 8000, TimerReason(0)));
    EXPECT_FALSE(anim->GetBool("GoldBarTimerDanger1"));
}

TEST_F(Match3HudBars, WrappingStagesMoveTheBarBetweenItsPips) {
    Play(Record({{"L", "0"}, {"BBW", "1"}}), Record({{"Seed", 7}, {"PU", "1"}, {"BB", "1"}}));
    Model* m = Model::GetModel();
    ASSERT_TRUE(m && m->Gameplay()._board);
    // Counts the pips switched on in a row; the row keeps its unused pips as inactive children.
    auto pipsShown = [](const tivra::RectTransform& row) {
        int n = 0;
        for (size_t i = 0; i < row.Owner().ChildCount(); ++i) {
            n += row.Owner().Child(i)->ActiveSelf() ? 1 : 0;
        }
        return n;
    };
    struct Case {
        int stage;
        float left, bar, right;
    };
    // The six pips are split between the rows, with stage on the left and 6 - stage on the right.
    // Three pips are 70 wide and six are 130, while an empty row is 0 instead of keeping its
    // margin. The bar sits at the left width minus 65: stage 3 gives 70 - 65 = 5.
    for (const Case& c : {Case{0, 0, -65, 130}, Case{3, 70, 5, 70}, Case{6, 130, 65, 0}}) {
        m->Gameplay()._board->CurrentStage = c.stage;
        hud->UpdateStageMeterAndPips();
        EXPECT_FLOAT_EQ(hud->PipsLeft->sizeDelta.x, c.left) << c.stage;
        EXPECT_FLOAT_EQ(hud->progressBarContainer->anchoredPosition.x, c.bar) << c.stage;
        EXPECT_FLOAT_EQ(hud->PipsRight->sizeDelta.x, c.right) << c.stage;
        EXPECT_EQ(pipsShown(*hud->PipsLeft), c.stage) << c.stage;
        EXPECT_EQ(pipsShown(*hud->PipsRight), 6 - c.stage) << c.stage;
    }
    // After the last case the right row has no pips and no width, yet its object is still active.
    EXPECT_TRUE(hud->PipsLeft->Owner().ActiveSelf() && hud->PipsRight->Owner().ActiveSelf());
}

TEST_F(Match3HudBars, AFullMeterShowsTheChosenPowerupsIcon) {
    Play(Record({{"L", "1"}}));
    // Pins the range the meter is drawn in, so the expected fills don't depend on the scene's own
    // values. A share s is drawn at 0.1 + 0.8 * s: half gives 0.5 and full gives 0.9.
    hud->minFillState = 0.1f;
    hud->maxFillState = 0.9f;
    tivra::Image* icon = hud->powerUpButtonImage.TryGet();
    ASSERT_TRUE(icon && hud->powerUpButton);
    EXPECT_FALSE(icon->Owner().ActiveSelf());
    hud->OnPowerUpMeterFill(PowerUpMeterFillEvent(0.5f, 100, PowerUpType::GemUpgrade));
    player.Step(12);
    EXPECT_NEAR(hud->powerUpMeterFill->fillAmount, 0.5f, 1e-4f);
    // A chosen powerup isn't enough on its own; the meter must also be full before the icon
    // appears.
    EXPECT_FALSE(icon->Owner().ActiveSelf());
    // Full, but no powerup chosen: the meter fills and the button stays dark.
    hud->OnPowerUpMeterFill(PowerUpMeterFillEvent(1, 100, PowerUpType::NONE));
    player.Step(12);
    EXPECT_NEAR(hud->powerUpMeterFill->fillAmount, 0.9f, 1e-4f);
    EXPECT_FALSE(icon->Owner().ActiveSelf());
    hud->OnPowerUpMeterFill(PowerUpMeterFillEvent(1, 100, PowerUpType::PartyTime));
    player.Step(12);
    EXPECT_TRUE(icon->Owner().ActiveInHierarchy());
    EXPECT_EQ(icon->sprite, Tivra3PrimeCommon::ArtLibrary::Ui("icon_party"));
    EXPECT_TRUE(hud->powerUpButton->interactable);
}

TEST_F(Match3HudBars, TheShapesBlackOutTheColoursOutOfPlay) {
    Play(Record({{"L", "0"}}), Record({{"Seed", 7}, {"PU", "1"}, {"GC", "5"}}));
    ShapeDisplayUI* shapes = Find<Match3Screens>()->shapeDisplay.TryGet();
    ASSERT_TRUE(shapes && shapes->Owner().ActiveSelf());
    ASSERT_EQ(shapes->allGemColorsShapes.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        // The start record asks for five colours, so of the seven shapes the indices 5 and 6 are
        // out of play.
        const bool out = i >= 5;
        EXPECT_EQ(shapes->allGemColorsGlowShapes[i]->ActiveSelf(), out) << i;
        // An unused shape is tinted black at full alpha, so it stays visible as a silhouette with
        // its glow shape switched on.
        EXPECT_FLOAT_EQ(shapes->allGemColorsShapes[i]->color.r, out ? 0.0f : 1.0f) << i;
        EXPECT_FLOAT_EQ(shapes->allGemColorsShapes[i]->color.a, 1.0f) << i;
    }
}

TEST_F(Match3HudBars, TheScoreCountsUpEvenlyOverHalfASecondAndDropsAtOnce) {
    Play(Record({{"L", "1"}}));
    auto* display = dynamic_cast<ScoreDisplay*>(Find<Match3Screens>()->score.TryGet());
    ASSERT_NE(display, nullptr);
    display->hudScore = 1200;
    // Shows hudScore immediately, which gives the count below a known start of 1200.
    display->UpdateScore();
    EXPECT_EQ(display->Shown(), 1200);
    display->hudScore = 1500;
    display->UpdateScoreOverTime();
    std::vector<int> seen;
    for (int frame = 0; frame < 40; ++frame) {
        player.Step(1);
        seen.push_back(display->Shown());
    }
    // Between the two for most of half a second (30 frames), there after it, never past it.
    EXPECT_GT(seen[10], 1200);
    EXPECT_LT(seen[20], 1500);
    EXPECT_EQ(seen[32], 1500);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(display->label->Text(), "1,500");
    display->hudScore = 1450;
    // No frame is stepped before the next check: a lower score is shown within the call, and only
    // a rise is counted over time.
    display->UpdateScoreOverTime();
    EXPECT_EQ(display->Shown(), 1450);
}

TEST_F(Match3HudBars, AMatchsPointsShowAtOnceAndATimeBonusCountsUpAsItLands) {
    Play(Record({{"L", "1"}}));
    Match3Screens* screens = Find<Match3Screens>();
    auto* display = dynamic_cast<ScoreDisplay*>(screens->score.TryGet());
    ASSERT_NE(display, nullptr);
    screens->ScoreChanged(1000);
    EXPECT_EQ(display->Shown(), 1000);
    screens->TimeBonusPopup(300);
    // The bonus enters hudScore at once while the shown number waits for the fly-out, so the two
    // differ by 300 during the flight.
    EXPECT_EQ(display->hudScore, 1300);
    // Its fly-out sets off from the clock after its second and lands on the score display's target, where the
    // display starts counting up and the fly-out goes back to its pool.
    ScoreFlyout* flyout = nullptr;
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (ScoreFlyout* f : scene->FindComponents<ScoreFlyout>(false)) {
            // The points identify the fly-out, since other pooled ones may be loaded as well.
            flyout = f->myScore == 300 ? f : flyout;
        }
    }
    ASSERT_NE(flyout, nullptr);
    ASSERT_TRUE(screens->clock && display->flyoutTarget);
    const tivra::Vec3 clock = ScoreFlyout::WorldPositionOf(screens->clock->Owner());
    const tivra::Vec3 target = ScoreFlyout::WorldPositionOf(*display->flyoutTarget);
    EXPECT_NEAR(flyout->WorldPosition().x, clock.x, 1e-3f);
    EXPECT_NEAR(flyout->WorldPosition().y, clock.y, 1e-3f);
    EXPECT_NEAR(flyout->target.x, target.x, 1e-3f);
    EXPECT_NEAR(flyout->target.y, target.y, 1e-3f);
    // Stops two frames short of the fly-out's second of waiting, so it must still be at the clock.
    player.Step(58);
    EXPECT_EQ(display->Shown(), 1000) << "the bonus is still on its way from the clock";
    EXPECT_NEAR(flyout->WorldPosition().y, clock.y, 1e-3f);
    int landed = -1;
    tivra::Vec3 last = flyout->WorldPosition();
    for (int frame = 0; frame < 60 * 4 && display->Shown() < 1300; ++frame) {
        // The position is sampled before each step and only while the fly-out is active, so last
        // ends up as the final point before landing. One frame of flight covers 25 / 60, about
        // 0.42 units, so that point is near the target and need not be on it.
        if (flyout->Owner().ActiveSelf()) {
            last = flyout->WorldPosition();
        }
        player.Step(1);
        // Marks the first frame in which the shown score moves; the loop then carries on until the
        // count reaches 1300, or gives up after four seconds.
        if (landed < 0 && display->Shown() > 1000) {
            landed = frame;
            EXPECT_FALSE(flyout->Owner().ActiveSelf()) << "back in its pool as it lands";
        }
    }
    EXPECT_EQ(display->Shown(), 1300);
    EXPECT_GT(landed, 0);
    // Frames are counted from the end of the 58 above, so this limit also takes in what was left
    // of the wait.
    EXPECT_LT(landed, 20) << "a flight at 25 units a second";
    EXPECT_NEAR(last.x, target.x, 0.3f);
    EXPECT_NEAR(last.y, target.y, 0.3f);
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
