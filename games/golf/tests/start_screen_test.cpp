// The start screen through the host: the opening under its skip alone, the logo behind the wipe and the buttons
// after it, the skip straight to the buttons, and the tropical skin's choice of golfer.

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/ui/image.h"
#include "games/common/decor/material_basic_scroll.h"
#include "games/common/ui/loading_icon.h"
#include "games/golf/flow/golf_local_storage.h"
#include "games/golf/presentation/cinema_rigs.h"
#include "games/golf/scene/golf_scene.h"
#include "games/golf/tests/host_fixture.h"
#include "games/golf/ui/anim_trigger_main_menu.h"
#include "games/golf/ui/cinema_wipe.h"
#include "games/golf/ui/play_sound_intro.h"
#include "games/golf/ui/start_screen.h"

namespace Tivra3PrimeGolf::Testing {
namespace {

bool Shows(Player& player, const std::string& text) {
    return !player.Find(text).IsNull();
}

TEST(GolfStartScreen, TheOpeningPlaysUnderItsSkipThenTheLogoComesUpAndTheButtonsFollowTheWipe) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 300}})));
    player.Step(30);
    auto* rigs = Find<CinemaRigWrapper>();
    auto* start = Find<StartScreen>();
    ASSERT_NE(rigs, nullptr);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(rigs->CinemaRigOpening.TryGet() && rigs->CinemaRigOpening->Playing());
    // The chime was read in the load: the frame the logo comes up in plays it from the bundle's keeping.
    const std::shared_ptr<tivra::Bundle> bundle = tivra::Bundles::Find(kGolfBundle);
    ASSERT_TRUE(bundle);
    ASSERT_TRUE(bundle->HasSound(PlaySoundAnimationEventIntro::kLogoSound));
    EXPECT_TRUE(bundle->HasRead(PlaySoundAnimationEventIntro::kLogoSound));
    int frames = 0;
    for (; rigs->CinemaRigOpening.TryGet() && rigs->CinemaRigOpening->Playing() && frames < 6000; frames += 30) {
        ASSERT_TRUE(Shows(player, "SKIP")) << frames;
        ASSERT_FALSE(Shows(player, "PLAY GAME")) << frames;
        ASSERT_FALSE(Shows(player, "GOLF")) << frames;
        player.Step(30);
    }
    ASSERT_LT(frames, 6000) << "the opening never ended";
    // The logo rises with the wipe, chiming once; the buttons wait for it to clear.
    player.Step(1);
    EXPECT_TRUE(start->PanelShown());
    ASSERT_TRUE(start->logoSound.TryGet());
    EXPECT_EQ(start->logoSound->Played(), 1);
    EXPECT_FALSE(Shows(player, "PLAY GAME"));
    EXPECT_FALSE(Shows(player, "SKIP"));
    player.Step(int(4 * StartScreen::kWipeSeconds * 60));
    EXPECT_TRUE(Shows(player, "GOLF"));
    EXPECT_TRUE(Shows(player, "PLAY GAME"));
    EXPECT_TRUE(Shows(player, "HOW TO PLAY"));
    EXPECT_FALSE(Shows(player, "SKIP"));
}

// The single-shot matches go straight into play without a touch: no opening, no buttons; a hole match waits on the
// start screen for its PLAY GAME.
TEST(GolfStartScreen, TheDailyPuttAndTheTurboModesGoStraightIntoPlay) {
    struct Case {
        const char* mode;
        bool straight;
    };
    for (const Case& k : {Case{"DAILYPUTT", true}, Case{"TURBODRIVE", true}, Case{"STANDARD", false}}) {
        // They start as PLAY does: the round is asked for once, as the white wipe has covered the screen.
        int wipeEnds = 0;
        float whiteAtEnd = 0;
        bool askedAtEnd = true;
        Register();
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", k.mode}, {"PH", "Meadowbrook"}, {"NH", 1}}),
                             Record({{"Seed", 11}, {"GMSR", k.mode}, {"T", 300}})));
        auto* world = Find<GWorld>();
        auto* screens = Find<GolfScreens>();
        ASSERT_TRUE(world && screens) << k.mode;
        EXPECT_FALSE(world->StartRequested()) << k.mode << ": not before the wipe";
        world->delegates->completeStartTransition.Subscribe([&] {
            ++wipeEnds;
            whiteAtEnd = screens->wipe->Alpha();
            askedAtEnd = world->StartRequested();
        });
        StepAnswering(player, 240);
        ASSERT_TRUE(world->controller) << k.mode;
        EXPECT_EQ(wipeEnds, k.straight ? 1 : 0) << k.mode;
        if (k.straight) {
            EXPECT_EQ(whiteAtEnd, 1) << k.mode;
            EXPECT_TRUE(askedAtEnd) << k.mode << ": the world asks at the wipe's end";
            EXPECT_FALSE(screens->blackCover->Covered()) << k.mode;
            EXPECT_FALSE(screens->wipe->Covered()) << k.mode << ": the wipe clears once the hole is up";
        }
        EXPECT_EQ(world->StartRequested(), k.straight) << k.mode;
        EXPECT_EQ(world->controller->CurrentHoleIndex() == 0, k.straight) << k.mode;
        EXPECT_FALSE(Shows(player, "PLAY GAME")) << k.mode;  // behind the opening, or never
        EXPECT_EQ(Shows(player, "SKIP"), !k.straight) << k.mode;
    }
}

// A skipped start screen whose wipe never ends still asks for the round, a few seconds on.
TEST(GolfStartScreen, ASkippedStartScreensWipeThatNeverEndsStillStartsTheRound) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "DAILYPUTT"}, {"PH", "Meadowbrook"}, {"NH", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "DAILYPUTT"}, {"T", 300}})));
    auto* world = Find<GWorld>();
    auto* screens = Find<GolfScreens>();
    ASSERT_TRUE(world && screens);
    ASSERT_FALSE(world->StartRequested());
    screens->wipe->fadeToEnded.Clear();
    StepAnswering(player, int(GWorld::kStartWipeFallback * 60) - 30);
    EXPECT_FALSE(world->StartRequested()) << "waiting on the wipe";
    StepAnswering(player, 60);
    EXPECT_TRUE(world->StartRequested());
    StepAnswering(player, 30);
    ASSERT_TRUE(world->controller);
    EXPECT_EQ(world->controller->CurrentHoleIndex(), 0);
}

// The start panel's hook as its buttons come up: the wait wheel with its start line only while the round's
// controller does not exist yet.
TEST(GolfStartScreen, TheButtonsHookPutsUpTheWheelOnlyBeforeTheControllerExists) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 300}})));
    ASSERT_TRUE(SkipOpening(player));
    auto* start = Find<StartScreen>();
    ASSERT_TRUE(start && start->mainMenu);
    AnimTrigger_MainMenu& hook = *start->mainMenu;
    ASSERT_TRUE(hook.loading);
    EXPECT_FALSE(hook.AnimTrigger_LoadingWheel()) << "the controller is there";
    EXPECT_FALSE(hook.loading->Owner().ActiveSelf());
    hook.world = {};
    EXPECT_TRUE(hook.AnimTrigger_LoadingWheel());
    EXPECT_TRUE(hook.loading->Owner().ActiveSelf());
    EXPECT_TRUE(Shows(player, Tivra3PrimeCommon::LoadingIcon::kStartingText));
}

TEST(GolfStartScreen, SkippingTheOpeningBringsTheButtonsAndTheBackdropAtOnce) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 300}})));
    ASSERT_TRUE(SkipOpening(player));
    EXPECT_EQ(Find<StartScreen>()->Phase(), StartScreen::EPhase::ButtonsShown);
    EXPECT_TRUE(Shows(player, "PLAY GAME"));
    EXPECT_FALSE(Shows(player, "SKIP"));
    auto* rigs = Find<CinemaRigWrapper>();
    EXPECT_FALSE(rigs->CinemaRigOpening->Playing());
    EXPECT_TRUE(rigs->CinemaRigStartScreen->Playing());
    // Nothing of the unskipped road follows: no wipe comes up later; the logo chimed once, as it came up.
    player.Step(120);
    EXPECT_EQ(Find<StartScreen>()->Phase(), StartScreen::EPhase::ButtonsShown);
    EXPECT_FALSE(Find<GolfScreens>()->wipe->Covered());
    EXPECT_EQ(Find<StartScreen>()->logoSound->Played(), 1);
    // The lawn's stripes drift behind the buttons: the scroll sits on the picture it moves.
    auto* stripes = Find<Tivra3PrimeCommon::MaterialBasicScroll>();
    ASSERT_NE(stripes, nullptr);
    const tivra::Image* lawn = stripes->Owner().GetComponent<tivra::Image>();
    ASSERT_NE(lawn, nullptr);
    EXPECT_NE(lawn->material, nullptr);
    const tivra::Vec2 drift = stripes->Offset();
    player.Step(60);
    EXPECT_NE(stripes->Offset(), drift);
    // The rules over the start panel take its focus; closing them gives it back.
    StartScreen* start = Find<StartScreen>();
    EXPECT_TRUE(start->InFocus());
    ASSERT_TRUE(player.Tap("HOW TO PLAY"));
    player.Step(30);
    EXPECT_FALSE(start->InFocus());
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(60);
    EXPECT_TRUE(start->InFocus());
}

// Only the tropical skin offers the two golfers; a tap chooses one and marks it, the previous button steps past the
// first (the golfer wraps the index itself) and then marks neither.
TEST(GolfStartScreen, TheTropicalSkinOffersTheGolfersAndMarksTheOneChosen) {
    Register();
    {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"PH", "_CATA"}, {"NH", 1}}),
                             Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 300}})));
        ASSERT_TRUE(SkipOpening(player));
        EXPECT_FALSE(Shows(player, "TILVANE"));
        EXPECT_FALSE(Shows(player, "ORVEL"));
        player.Step(60);
        EXPECT_FALSE(SpotOf(player, "FemaleGolferButton"));
        EXPECT_FALSE(SpotOf(player, "MaleGolferButton"));
    }
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"PH", "_CATB"}, {"NH", 1}, {"SKIN", "PN"}}),
                         Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 300}})));
    ASSERT_TRUE(SkipOpening(player));
    auto* start = Find<StartScreen>();
    auto marks = [&] {
        return std::pair{start->FemaleGolferSelected->ActiveSelf(), start->MaleGolferSelected->ActiveSelf()};
    };
    ASSERT_TRUE(player.Tap("ORVEL"));
    player.Step(2);
    EXPECT_EQ(GolfLocalStorage::PlayerAvatarIndex(), 1);
    EXPECT_EQ(marks(), std::pair(false, true));
    ASSERT_TRUE(player.Tap("TILVANE"));
    player.Step(2);
    EXPECT_EQ(GolfLocalStorage::PlayerAvatarIndex(), 0);
    EXPECT_EQ(marks(), std::pair(true, false));
    ASSERT_TRUE(player.Tap("TILVANE"));
    player.Step(2);
    EXPECT_EQ(marks(), std::pair(true, false));
    ASSERT_TRUE(player.Tap("<"));
    player.Step(2);
    EXPECT_EQ(GolfLocalStorage::PlayerAvatarIndex(), -1);
    EXPECT_EQ(marks(), std::pair(false, false));
    ASSERT_TRUE(player.Tap(">"));
    ASSERT_TRUE(player.Tap(">"));
    player.Step(2);
    EXPECT_EQ(marks(), std::pair(false, true));

    // The golfers of the backdrop take the tap themselves, each choosing its own avatar.
    player.Step(60);
    const auto female = SpotOf(player, "FemaleGolferButton");
    ASSERT_TRUE(female);
    player.Tap(*female);
    player.Step(2);
    EXPECT_EQ(GolfLocalStorage::PlayerAvatarIndex(), 0);
    EXPECT_EQ(marks(), std::pair(true, false));
    // The view turns to the chosen golfer, and the buttons follow the golfers on the screen.
    player.Step(40);
    const auto male = SpotOf(player, "MaleGolferButton");
    ASSERT_TRUE(male);
    player.Tap(*male);
    player.Step(2);
    EXPECT_EQ(GolfLocalStorage::PlayerAvatarIndex(), 1);
    EXPECT_EQ(marks(), std::pair(false, true));
}

}  // namespace
}  // namespace Tivra3PrimeGolf::Testing
