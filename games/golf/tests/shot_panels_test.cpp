// The bars and small panels round a shot: the top bar that follows the round's state, the putting camera's hint
// on the green, and the indicator that hears each strike.

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/ui.h"
#include "games/common/services/stored_settings.h"
#include "games/golf/flow/golf_local_storage.h"
#include "games/golf/tests/host_fixture.h"
#include "games/golf/ui/bottom_buttons_panel.h"
#include "games/golf/ui/golf_hints.h"
#include "games/golf/ui/golf_screens.h"
#include "games/golf/ui/hole_override_dialog.h"
#include "games/golf/ui/memory_dialog.h"
#include "games/golf/ui/pull_pad.h"
#include "games/golf/ui/putting_camera_hint_panel.h"
#include "games/golf/ui/shot_history_indicator.h"
#include "games/golf/ui/top_buttons_panel.h"

namespace Tivra3PrimeGolf::Testing {
namespace {

TEST(GolfShotPanels, TheTopBarShowsFromTheShotsIntroToTheDropAndAtTheEndOnlyInTheTurboModes) {
    for (int value = int(EState::Init); value <= int(EState::Fini); ++value) {
        const EState state = EState(value);
        const bool inPlay = value >= int(EState::ShotIntro) && value <= int(EState::ShotDrop);
        const bool atEnd = state == EState::PreFini || state == EState::Fini;
        for (const EGameMode mode :
             {EGameMode::Standard, EGameMode::PuttingGreen, EGameMode::TurboDrive, EGameMode::TurboPutt}) {
            const bool turbo = mode == EGameMode::TurboDrive || mode == EGameMode::TurboPutt;
            EXPECT_EQ(TopButtonsPanel::ShownIn(state, mode), inPlay || (atEnd && turbo))
                << StateName(state) << " in " << GameModeName(mode);
        }
    }
    EXPECT_THROW(TopButtonsPanel::ShownIn(EState(int(EState::Fini) + 1), EGameMode::Standard), std::out_of_range);
    EXPECT_THROW(TopButtonsPanel::ShownIn(EState(-1), EGameMode::Standard), std::out_of_range);
}

// The panel along a shot and a putt: SWING while aiming (camera and aim drags too), AIM at address and through the
// practice swings and the strike's wind-up, nothing on the green; its state holds through the putt and returns to
// the intro's only at the next intro or the strike.
TEST(GolfShotPanels, TheBottomPanelOffersSwingWhileAimingAndAimAtAddress) {
    using G = EState;
    using P = BottomButtonsPanel::EState;
    struct Row {
        G game;
        P state;
        bool up, swing, aim;
    };
    const std::vector<Row> rows = {
        {G::LoadingHole, P::Init, false, false, false},
        {G::ShotIntro, P::PreShot, true, false, false},
        {G::PlanningIdle, P::Aim, true, true, false},
        {G::PlanningCameraDrag, P::Aim, true, true, false},
        {G::PlanningAimPointDrag, P::Aim, true, true, false},
        {G::ExecuteIdle, P::Swing, true, false, true},
        {G::PracticeSwingFail, P::Swing, true, false, true},
        {G::ExecuteEngaged, P::Swing, true, false, true},
        {G::PreShot, P::Swing, true, false, true},
        {G::LiveShot, P::PreShot, false, false, false},
        {G::ShotDrop, P::PreShot, false, false, false},
        {G::ShotIntro, P::PreShot, true, false, false},
        {G::PlanningIdle, P::Aim, true, true, false},
        {G::PuttingIntro, P::Aim, true, false, false},
        {G::PuttingIdle, P::Aim, true, false, false},
        {G::PuttingEngaged, P::Aim, false, false, false},
        {G::PrePutt, P::Aim, false, false, false},
        {G::LiveShot, P::PreShot, false, false, false},
        {G::Interhole, P::PreShot, false, false, false},
        {G::ShotIntro, P::PreShot, true, false, false},
        {G::PlanningIdle, P::Aim, true, true, false},
        {G::Fini, P::Aim, false, false, false},
    };
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Buttons");
    auto* panel = tivra::Ui::Screen(scene).Child("BottomButtonsPanel").Object()->AddComponent<BottomButtonsPanel>();
    for (const Row& row : rows) {
        panel->OnGameControllerStateChanged(row.game);
        EXPECT_EQ(panel->State(), row.state) << StateName(row.game);
        EXPECT_EQ(panel->Up(), row.up) << StateName(row.game);
        EXPECT_EQ(panel->SwingShown(), row.swing) << StateName(row.game);
        EXPECT_EQ(panel->AimShown(), row.aim) << StateName(row.game);
    }
    // With the controller's state logging on, the panel names each state it takes; off, it says nothing.
    GameController::DbgLogStateChanges = true;
    tivra::LogCapture log;
    panel->OnGameControllerStateChanged(G::ExecuteIdle);
    GameController::DbgLogStateChanges = false;
    panel->OnGameControllerStateChanged(G::PlanningIdle);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "BottomButtonPanel.StateChange Aim -> Swing");
    tivra::Engine::Get().Reset();
    EXPECT_THROW(BottomButtonsPanel::For(EState(int(EState::Fini) + 1)), std::out_of_range);
}

// The PN skin's info button wears its putt art on the green, where the aim and swing buttons are hidden, and its
// full shot's art elsewhere; in the ZW skin both arts stay as they were built.
TEST(GolfShotPanels, ThePNSkinsInfoButtonWearsItsPuttArtOnTheGreen) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("InfoArt");
    tivra::Ui canvas = tivra::Ui::Screen(scene);
    auto* panel = canvas.Child("BottomButtonsPanel").Object()->AddComponent<BottomButtonsPanel>();
    tivra::SceneObject* full = canvas.Child("Full").Object();
    tivra::SceneObject* putt = canvas.Child("Putt").Object();
    putt->SetActive(false);
    panel->PN_Info_Button_Art_Default.emplace_back(full);
    panel->PN_Info_Button_Art_Putt.emplace_back(putt);
    panel->OnGameControllerStateChanged(EState::PuttingIdle);
    EXPECT_TRUE(full->ActiveSelf()) << "ZW: left alone";
    EXPECT_FALSE(putt->ActiveSelf());
    panel->pnSkin = true;
    for (const auto& [state, onGreen] : std::vector<std::pair<EState, bool>>{{EState::PlanningIdle, false},
                                                                             {EState::PuttingIntro, true},
                                                                             {EState::PuttingEngaged, true},
                                                                             {EState::LiveShot, true},
                                                                             {EState::ShotIntro, false},
                                                                             {EState::ExecuteIdle, false}}) {
        panel->OnGameControllerStateChanged(state);
        EXPECT_EQ(full->ActiveSelf(), !onGreen) << StateName(state);
        EXPECT_EQ(putt->ActiveSelf(), onGreen) << StateName(state);
    }
    tivra::Engine::Get().Reset();
}

// Two holes by touches: the bar is up while the player plans and swings, down while the report between the holes
// shows, and gone once the card is up. The indicator hears every strike the records count.
TEST(GolfShotPanels, TheTopBarGoesBetweenHolesAndTheIndicatorHearsEachStrike) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame,
                         Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 2}, {"SKIPSTART", 1}}),
                         Record({{"Seed", 9}, {"GMSR", "STANDARD"}, {"T", 600}})));
    Tivra3PrimeCommon::StoredSettings::SetFlag(GolfHints::kAimingDone, true);
    player.Step(60);
    TouchGolfer golfer{player};
    const TopButtonsPanel* bar = Find<TopButtonsPanel>();
    ASSERT_NE(bar, nullptr);
    bool seenInPlanning = false, seenInInterhole = false;
    for (int moves = 0; moves < 6000 && golfer.Act(); ++moves) {
        const EState state = golfer.Game().State();
        if (state == EState::PlanningIdle) {
            seenInPlanning = true;
            EXPECT_TRUE(bar->Owner().ActiveSelf()) << "planning";
        } else if (state == EState::Interhole) {
            seenInInterhole = true;
            EXPECT_FALSE(bar->Owner().ActiveSelf()) << "between holes";
        }
    }
    ASSERT_EQ(golfer.Game().State(), EState::Fini);
    EXPECT_TRUE(seenInPlanning);
    EXPECT_TRUE(seenInInterhole);
    EXPECT_FALSE(bar->Owner().ActiveSelf()) << "at the end of a Standard round";
    int strokes = 0;
    for (const PlayerHoleData& hole : golfer.Game().Holes()) {
        for (const PlayerShotData& shot : hole.shots) {
            strokes += shot.isPenaltyStroke ? 0 : 1;
        }
    }
    EXPECT_GE(strokes, 1);
    EXPECT_EQ(Find<ShotHistoryIndicator>()->ShotsHeard(), strokes);
}

// A fresh player's SWING waits on the lessons: it takes no press from the first planning until the camera and then
// the aim have been moved once, a moment after which it is offered; a host that skips the rules never holds it back.
TEST(GolfShotPanels, AFreshPlayersSwingWaitsUntilTheCameraAndTheAimHaveMoved) {
    Register();
    for (const bool skipRules : {true, false}) {
        Player player;
        tivra::Value join = Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}});
        if (skipRules) {
            join = Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}, {"SKIPRULES", 1}});
        }
        ASSERT_TRUE(Launched(player, kGame, join, Record({{"Seed", 9}, {"GMSR", "STANDARD"}, {"T", 600}})));
        TouchGolfer golfer{player};
        ASSERT_TRUE(golfer.UntilPlanning());
        player.Step(2);
        const tivra::Button* swing = Find<GolfScreens>()->swingButton.TryGet();
        ASSERT_NE(swing, nullptr);
        EXPECT_EQ(swing->interactable, skipRules) << "at the first planning";
        bool lockedAfterBoth = false;
        for (int moves = 0; moves < 600 && golfer.Game().State() != EState::ExecuteIdle && golfer.Act(); ++moves) {
            if (!swing->interactable && GolfLocalStorage::HasMovedCameraPersistent() &&
                GolfLocalStorage::HasMovedAimPointPersistent()) {
                lockedAfterBoth = true;  // for the moment the hints take to go on
            }
            if (!skipRules && swing->interactable) {
                EXPECT_TRUE(GolfLocalStorage::HasMovedCameraPersistent() &&
                            GolfLocalStorage::HasMovedAimPointPersistent())
                    << "SWING offered before the lessons";
            }
        }
        ASSERT_EQ(golfer.Game().State(), EState::ExecuteIdle) << skipRules;
        EXPECT_EQ(GolfLocalStorage::HasMovedAimPointPersistent(), !skipRules) << "the golfer aims only when taught";
        EXPECT_EQ(lockedAfterBoth, !skipRules);
    }
}

// Once the aiming lessons are done, the stance's balloon comes at a planning aimed at the green, with a club whose
// stance reaches both ends; a tee shot aimed down the fairway gets none.
TEST(GolfShotPanels, TheStanceBalloonComesWhenAimingAtTheGreen) {
    Register();
    struct Case {
        const char* pars;
        bool atGreen;
    };
    for (const Case& c : {Case{"3,100", true}, Case{"5,100", false}}) {
        Player player;
        ASSERT_TRUE(Launched(player, kGame,
                             Record({{"GM", "STANDARD"}, {"NH", 1}, {"PARDIST", c.pars}, {"SKIPSTART", 1}}),
                             Record({{"Seed", 5}, {"GMSR", "STANDARD"}, {"T", 300}})));
        Tivra3PrimeCommon::StoredSettings::SetFlag(GolfHints::kAimingDone, true);
        GolfLocalStorage::SetHasMovedAimPointPersistent(true);
        TouchGolfer golfer{player};
        ASSERT_TRUE(golfer.UntilPlanning()) << c.pars;
        player.Step(90);
        const GolfHints* hints = Find<GolfHints>();
        EXPECT_EQ(hints->AimingAtGreen(), c.atGreen) << c.pars;
        EXPECT_FALSE(hints->RangeRestricted()) << c.pars;
        EXPECT_EQ(hints->Showing() == "This slider adjusts backspin", c.atGreen) << c.pars;
    }
}

// A practice pull held in the band is told to let go on the centred needle; taken back short, to go on to the
// guide's centre; let go short, how to begin again.
TEST(GolfShotPanels, APracticePullIsAdvisedAtEachStep) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame,
                         Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}}),
                         Record({{"Seed", 9}, {"GMSR", "STANDARD"}, {"T", 600}})));
    TouchGolfer golfer{player};
    for (int moves = 0; moves < 600 && golfer.Game().State() != EState::ExecuteIdle && golfer.Act(); ++moves) {
    }
    ASSERT_EQ(golfer.Game().State(), EState::ExecuteIdle);
    player.Step(60);
    const GolfHints* hints = Find<GolfHints>();
    EXPECT_EQ(hints->Showing(), GolfHints::kDragDownHint);
    const PullPad* pad = Find<PullPad>();
    const GolfTouch pull = PullOf(GolfTouch::Kind::Press, *pad, 1, 6);
    player.Session().Touch("down", pull.from.first, pull.from.second);
    player.Step(2);
    for (int i = 1; i <= 6; ++i) {
        const float t = float(i) / 6;
        player.Session().Touch("move", pull.from.first, pull.from.second + (pull.to.second - pull.from.second) * t);
        player.Step(1);
    }
    player.Step(2);
    ASSERT_EQ(golfer.Game().State(), EState::ExecuteEngaged);
    EXPECT_EQ(hints->Showing(), "Release when needle is centered!");
    for (int i = 5; i >= 0; --i) {
        const float t = float(i) / 6;
        player.Session().Touch("move", pull.from.first, pull.from.second + (pull.to.second - pull.from.second) * t);
        player.Step(1);
    }
    EXPECT_EQ(hints->Showing(), "Drag to center of the guide");
    player.Session().Touch("up", pull.from.first, pull.from.second);
    player.Step(3);
    EXPECT_EQ(golfer.Game().State(), EState::ExecuteIdle);
    player.Step(40);  // the balloon's moment
    EXPECT_EQ(hints->Showing(), GolfHints::kDragDownHint) << int(golfer.Game().ExecuteState());
}

// A player who has done the first putting hints meets the camera's hint at the putt, where the round lets its
// camera be dragged; it goes with the next change of state and comes back at the next putt.
TEST(GolfShotPanels, TheCameraHintShowsAtThePuttAndGoesWithTheNextState) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "PUTTING"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "PUTTING"}, {"T", 300}})));
    Tivra3PrimeCommon::StoredSettings::SetFlag(GolfHints::kPuttDone, true);
    GolfHints* hints = Find<GolfHints>();
    ASSERT_FALSE(hints->Chosen());
    ASSERT_TRUE(hints->puttingCameraDrags) << "a press at the putt drags its camera";
    TouchGolfer golfer{player};
    const PuttingCameraHintPanel* panel = Find<PuttingCameraHintPanel>();
    ASSERT_NE(panel, nullptr);
    int shownAtPutt = 0;
    bool shownElsewhere = false;
    for (int moves = 0; moves < 400 && golfer.Act(); ++moves) {
        const EState state = golfer.Game().State();
        if (state == EState::PuttingIdle && panel->Shown()) {
            ++shownAtPutt;
        } else if (state != EState::PuttingIdle && panel->Shown()) {
            shownElsewhere = true;
        }
    }
    EXPECT_TRUE(hints->Chosen());
    EXPECT_FALSE(hints->PuttHints());
    EXPECT_GT(shownAtPutt, 0);
    EXPECT_FALSE(shownElsewhere);
    EXPECT_TRUE(hints->PuttHintsB()) << "done only by a drag of the camera";
    EXPECT_FALSE(Tivra3PrimeCommon::StoredSettings::GetFlag(GolfHints::kPuttBDone, 0));

    // Where the round has no such drag the hint never shows.
    Player other;
    ASSERT_TRUE(Launched(other, kGame, Record({{"GM", "PUTTING"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "PUTTING"}, {"T", 300}})));
    Find<GolfHints>()->puttingCameraDrags = false;
    TouchGolfer second{other};
    for (int moves = 0; moves < 400 && second.Act(); ++moves) {
        EXPECT_FALSE(Find<PuttingCameraHintPanel>()->Shown());
    }
    EXPECT_FALSE(Find<GolfHints>()->PuttHintsB());
}

}  // namespace
}  // namespace Tivra3PrimeGolf::Testing

namespace Tivra3PrimeGolf {
namespace {

class GolfMemoryDialog : public ::testing::Test {
protected:
    void SetUp() override { tivra::Engine::Get().Reset(); }
    void TearDown() override { tivra::Engine::Get().Reset(); }
};

// Off at first; on, it reads its two counters once a second, in grouped digits; off and on again, it starts fresh
// samplers and keeps no stale rows.
TEST_F(GolfMemoryDialog, ItSamplesTwoCountersWhileOnAndStartsAfreshEachTime) {
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Memory");
    tivra::Ui canvas = tivra::Ui::Screen(scene);
    MemoryDialog* dialog = MemoryDialog::Build(canvas);
    std::vector<std::string> asked;
    int64_t used = 1234567;
    dialog->samplerFor = [&](const std::string& counter) -> MemoryDialog::Sampler {
        asked.push_back(counter);
        if (counter == "Total Used Memory") {
            return [&] { return std::optional<int64_t>(used); };
        }
        return [] { return std::optional<int64_t>(987654321); };
    };
    tivra::Engine::Get().StepFrames(2);
    EXPECT_FALSE(dialog->IsProfiling());
    EXPECT_FALSE(dialog->Root->ActiveSelf());
    EXPECT_TRUE(dialog->Recorders().empty());

    dialog->SetIsProfiling(true);
    ASSERT_EQ(dialog->Recorders().size(), 2u);
    EXPECT_TRUE(dialog->Root->ActiveSelf());
    EXPECT_EQ(dialog->Recorders()[0].shortName, "Total Used");
    EXPECT_EQ(dialog->Recorders()[1].shortName, "Total Reserved");
    EXPECT_EQ(dialog->Recorders()[0].value->Text(), "1,234,567");
    EXPECT_EQ(dialog->Recorders()[1].value->Text(), "987,654,321");
    used = 2000000;
    tivra::Engine::Get().StepFrames(30);
    EXPECT_EQ(dialog->Recorders()[0].value->Text(), "1,234,567") << "not before a second has passed";
    tivra::Engine::Get().StepFrames(40);
    EXPECT_EQ(dialog->Recorders()[0].value->Text(), "2,000,000");

    dialog->SetIsProfiling(false);
    EXPECT_TRUE(dialog->Recorders().empty());
    dialog->SetIsProfiling(true);
    tivra::Engine::Get().StepFrames(2);
    EXPECT_EQ(dialog->Recorders().size(), 2u);
    EXPECT_EQ(asked, (std::vector<std::string>{"Total Used Memory", "Total Reserved Memory", "Total Used Memory",
                                               "Total Reserved Memory"}));
    EXPECT_EQ(dialog->ContentLayoutGroup->ChildCount(), 2u) << "the rows of the first run are gone";

    // The process's own figures are there on this platform, the resident within the mapped.
    const auto resident = MemoryDialog::ProcessCounter("Total Used Memory")();
    const auto mapped = MemoryDialog::ProcessCounter("Total Reserved Memory")();
    ASSERT_TRUE(resident && mapped);
    EXPECT_GT(*resident, 0);
    EXPECT_LE(*resident, *mapped);
    EXPECT_FALSE(MemoryDialog::ProcessCounter("Something Else")());
}

// The hole chooser takes every hole's press but the chosen one's, and leaves the scene as it starts.
TEST_F(GolfMemoryDialog, TheHoleChooserGreysTheChosenHoleAndLeavesAsItStarts) {
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Holes");
    tivra::Ui canvas = tivra::Ui::Screen(scene);
    HoleOverrideDialog* dialog = HoleOverrideDialog::Build(canvas, {"Meadowbrook", "Pine Hollow", "Clubhouse"});
    EXPECT_EQ(dialog->HoleOverride(), "None");
    ASSERT_EQ(dialog->holeNameToButton.size(), 3u);
    dialog->SetHoleOverride("Pine Hollow");
    EXPECT_EQ(dialog->HoleOverride(), "Pine Hollow");
    std::vector<bool> pressable;
    for (const auto& [name, button] : dialog->holeNameToButton) {
        pressable.push_back(button->interactable);
    }
    EXPECT_EQ(pressable, (std::vector<bool>{true, false, true}));
    const tivra::Ref<tivra::SceneObject> holder(&dialog->Owner());
    tivra::Engine::Get().StepFrames(2);
    EXPECT_FALSE(holder.TryGet()) << "gone before it is ever seen";
}

}  // namespace
}  // namespace Tivra3PrimeGolf
