// Whole entries beyond the play itself: the menu's hero flying off before play, the pause budget shared by the game's
// pauses, a quit from the pause screen, the daily swing's single pitch, and bad record values that must end in one
// score or a clear container error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/gfx/display.h"
#include "engine/render3d/lit_material.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "games/common/appkit/audio_manager.h"
#include "games/common/appkit/drift_transform.h"
#include "games/common/appkit/ui_gradient.h"
#include "games/common/ui/settings_screen.h"
#include "games/homerun/field/layout.h"
#include "games/homerun/field/pigeons.h"
#include "games/homerun/game/ingame_states.h"
#include "games/homerun/presentation/branding_switch.h"
#include "games/homerun/presentation/field_view.h"
#include "games/homerun/presentation/hud.h"
#include "games/homerun/presentation/main_menu_hero.h"
#include "games/homerun/presentation/screens.h"
#include "games/homerun/tests/host_fixture.h"

namespace Tivra3PrimeBaseball::Testing {
namespace {

bool UntilPitch(Player& player, float seconds = 20) {
    for (int frame = 0; frame < int(seconds * 60); ++frame) {
        if (PlayLoop* loop = Loop(); loop && loop->State() == SubState::Pitch) {
            return true;
        }
        player.Step(1);
    }
    return false;
}

float BudgetLeft() {
    IngamePausedState* paused = Find<IngamePausedState>();
    return paused ? paused->BudgetLeft() : -1;
}

TEST(HomerunLaunch, TwoPausesShareOneBudgetAndAQuitIsSubmittedAborted) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 3}})));
    ASSERT_TRUE(UntilPitch(player));
    const float clockBefore = Loop()->TimeRemaining();
    ASSERT_TRUE(player.Tap("II"));
    player.Step(50 * 60);
    EXPECT_NEAR(BudgetLeft(), 40, 0.1);
    EXPECT_NEAR(Loop()->TimeRemaining(), clockBefore, 0.2) << "the clock stands still while budget lasts";
    ASSERT_TRUE(player.Tap("Keep Playing"));
    player.Step(30);
    ASSERT_TRUE(UntilPitch(player));
    ASSERT_TRUE(player.Tap("II"));
    player.Step(2);
    EXPECT_NEAR(BudgetLeft(), 40, 0.2) << "the second pause opens with what the first left";
    // The budget runs out with the screen still open: the clock runs again.
    const float clockAtSecond = Loop()->TimeRemaining();
    player.Step(45 * 60);
    EXPECT_LE(BudgetLeft(), 0);
    EXPECT_LT(Loop()->TimeRemaining(), clockAtSecond - 3);
    // Ending the game from the pause: the score goes out aborted and the results still show.
    ASSERT_TRUE(player.Tap("End Game"));
    ASSERT_TRUE(player.Until("scoreUpdate", 5));
    EXPECT_EQ(player.Score()["aborted"].ToText(), "True");
    ASSERT_NE(Loop(), nullptr);
    EXPECT_EQ(Loop()->EndGame(), EndGameType::Quit);
    player.Step(400);
    EXPECT_TRUE(player.Tap("SUBMIT"));
    EXPECT_TRUE(player.Until("returnToContainer", 10));
}

// The paused title is a sentence: it keeps the panel's margins (the panel is 470 wide, its padding 28), and so does

// The pause's clock: whole seconds with halves to even, as minutes and seconds within the hour; an hour or more
// drops its hours, and a time below nothing shows as none.
TEST(HomerunLaunch, ThePausesClockDropsWholeHoursAndRoundsHalvesToEven) {
    const std::pair<float, const char*> cases[] = {{5, "0:05"},    {65, "1:05"},    {600, "10:00"},
                                                   {3600, "0:00"}, {3725, "2:05"},  {2.5f, "0:02"},
                                                   {3.5f, "0:04"}, {59.6f, "1:00"}, {-3, "0:00"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(PauseBudget::Clock(seconds), text) << seconds;
    }
}
// the line under the switches that says how vibration stands.
TEST(HomerunLaunch, ThePausedTitleKeepsThePanelsMargins) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 3}})));
    ASSERT_TRUE(UntilPitch(player));
    ASSERT_TRUE(player.Tap("II"));
    player.Step(30);
    tivra::Value title;
    for (const tivra::Value& node : player.Nodes()) {
        if (node["text"].StringOr("").rfind("Game paused. Resumes in ", 0) == 0) {
            title = node;
        }
    }
    ASSERT_FALSE(title.IsNull());
    const double left = title["rect"][0].AsDouble(), width = title["rect"][2].AsDouble();
    const double panelLeft = (540 - 470) / 2.0;
    EXPECT_GE(left, panelLeft + 28) << title["text"].StringOr("");
    EXPECT_LE(left + width, panelLeft + 470 - 28);
    tivra::Value vibration;
    for (const tivra::Value& node : player.Nodes()) {
        if (node["text"].StringOr("").rfind("Vibration: ", 0) == 0) {
            vibration = node;
        }
    }
    ASSERT_FALSE(vibration.IsNull()) << "the pause says how vibration stands";
    const std::string said = vibration["text"].StringOr("");
    EXPECT_TRUE(said == "Vibration: On\nVibration follows your device's settings." ||
                said == "Vibration: Off\nVibration follows your device's settings.")
        << said;
    EXPECT_GE(vibration["rect"][0].AsDouble(), panelLeft + 28);
    EXPECT_LE(vibration["rect"][0].AsDouble() + vibration["rect"][2].AsDouble(), panelLeft + 470 - 28);
}

// The menu's title breathes and the frames are paced by the game; at the start of play the getting-ready shot
// turns on to the view of play over its end, and the view of play has the camera again once the shot is over. The
// logo stands on the layer over every screen through the menu and the countdown, and goes when play begins; the
// menu's music is faded out as the countdown starts.
TEST(HomerunLaunch, TheTitleBreathesAndTheGettingReadyShotTurnsOnToTheViewOfPlay) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPRULES", 1}}), Record({{"Seed", 3}})));
    SystemManager* root = Find<SystemManager>();
    ASSERT_TRUE(root && root->m_overlayUI && root->m_logoUI);
    tivra::SceneObject* overlay = root->m_overlayUI.TryGet();
    EXPECT_EQ(overlay->Parent()->Child(overlay->Parent()->ChildCount() - 1), overlay) << "drawn over every screen";
    EXPECT_TRUE(root->m_logoUI->ActiveInHierarchy());
    EXPECT_FALSE(player.Find("HOME RUN DERBY").IsNull());
    EXPECT_EQ(tivra::Display::TargetFrameRate(), 60);
    EXPECT_EQ(tivra::Display::VsyncCount(), 0);
    auto* title = Find<Tivra3PrimeAppKit::DriftTransform>();
    ASSERT_TRUE(title);
    // A gleam crosses PLAY within its first few seconds: its shine leaves the button's left for its right.
    DerbyScreens* screens = Find<DerbyScreens>();
    ASSERT_TRUE(screens && screens->playGleam && screens->playGleam->m_GlowFX);
    tivra::SceneObject& shine = screens->playGleam->m_GlowFX->Owner();
    float from = shine.LocalPosition().x, furthest = from;
    for (int frame = 0; frame < 300; ++frame) {
        player.Step(1);
        from = std::min(from, shine.LocalPosition().x);
        furthest = std::max(furthest, shine.LocalPosition().x);
    }
    EXPECT_GT(furthest - from, 200) << "the shine swept across";
    player.Step(60);
    EXPECT_GT(title->Owner().LocalScale().x, 1.01f);
    EXPECT_LE(title->Owner().LocalScale().x, 1.04f + 1e-5f);
    ASSERT_TRUE(player.Tap("PLAY"));
    for (int frame = 0; frame < 600 && !(Loop() && Loop()->State() == SubState::GettingReady); ++frame) {
        player.Step(1);
    }
    FieldView* view = Find<FieldView>();
    ASSERT_TRUE(view && view->CutsceneLerp() && view->rig);
    // The menu's music plays on into the countdown, which fades it out in a quarter second.
    Tivra3PrimeAppKit::AudioManager* audio = root->m_audioManager.TryGet();
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->GetCurrentMusicName(), "Music_MainMenu");
    player.Step(30);
    EXPECT_EQ(audio->GetCurrentMusicCount(), 0) << audio->GetCurrentMusicName();
    player.Step(30);
    EXPECT_FALSE(view->CutsceneLerp()->m_active) << "not before the clip's moment";
    player.Step(60);
    ASSERT_TRUE(view->CutsceneLerp()->m_active);
    EXPECT_FLOAT_EQ(view->CutsceneLerp()->m_activateTime, 0.6f);
    player.Step(40);
    const tivra::Quat play = view->rig->Evaluate("Play").rotation;
    const tivra::Quat seen = view->camera->Owner().Rotation();
    EXPECT_GT(std::fabs(glm::dot(play, seen)), 1 - 1e-5f) << "the shot ends on the view of play's rotation";
    EXPECT_TRUE(root->m_logoUI->ActiveInHierarchy()) << "through the countdown";
    ASSERT_TRUE(UntilPitch(player));
    EXPECT_FALSE(view->CutsceneLerp()->m_active) << "the catch-up ends with its shot";
    EXPECT_FALSE(root->m_logoUI->ActiveSelf()) << "gone with the countdown";
    EXPECT_TRUE(overlay->ActiveSelf());
}

TEST(HomerunLaunch, PlayFliesTheHeroOffAndTheGameBeginsOnlyOnceItHasGone) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPRULES", 1}}), Record({{"Seed", 3}})));
    player.Step(60);
    ASSERT_NE(Find<MainMenuHero>(), nullptr);
    EXPECT_EQ(Find<MainMenuHero>()->CurrentState(), "Idle");
    ASSERT_TRUE(player.Tap("PLAY"));
    DerbyScreens* screens = Find<DerbyScreens>();
    ASSERT_TRUE(screens && screens->loadingLayer && screens->m_loadingSpinner);
    int recordAt = -1, playAt = -1, spinning = 0;
    float lastTurn = -1, lastAlpha = -1;
    for (int frame = 0; frame < 120 && playAt < 0; ++frame) {
        player.Step(1);
        // While the record is awaited and the hero flies, the spinner turns at 60 degrees a second and fades in
        // over half a second from its first frame.
        if (screens->loadingLayer->ActiveSelf()) {
            ++spinning;
            const Tivra3PrimeAppKit::LoadingSpinner& spinner = *screens->m_loadingSpinner;
            const tivra::Image* picture = spinner.Owner().GetComponent<tivra::Image>();
            ASSERT_TRUE(picture);
            if (lastTurn >= 0) {
                EXPECT_NEAR(spinner.m_rot - lastTurn, 1, 1e-3f);
                EXPECT_NEAR(picture->color.a, std::min(1.0f, lastAlpha + 1.0f / 30), 1e-4f);
            } else {
                EXPECT_LT(picture->color.a, 0.2f) << "it fades in from its first frame";
            }
            lastTurn = spinner.m_rot;
            lastAlpha = picture->color.a;
        }
        SystemManager* root = Find<SystemManager>();
        if (recordAt < 0 && root->startRecordProcessed) {
            recordAt = frame;
        }
        if (root->GetAppState() && root->GetAppState()->m_stateName == "IngameController") {
            playAt = frame;
        } else if (MainMenuHero* hero = Find<MainMenuHero>()) {
            EXPECT_TRUE(hero->CurrentState() == "Exit" || hero->CurrentState() == "None") << hero->CurrentState();
        }
    }
    ASSERT_GE(recordAt, 0);
    // The record was in well before the hero had flown off (0.45 s, 27 frames), and play waited for the hero.
    EXPECT_LT(recordAt, 15);
    EXPECT_GE(playAt, 24);
    EXPECT_EQ(Find<MainMenuHero>(), nullptr) << "the hero's part ends with the menu";
    EXPECT_GT(spinning, 5);
    EXPECT_FALSE(screens->loadingLayer->ActiveSelf()) << "and the spinner's with it";
}

// From the menu the rules pages take the place of the menu and the logo; closed, both are back.
TEST(HomerunLaunch, TheRulesFromTheMenuHideTheLogoUntilTheyClose) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPRULES", 1}}), Record({{"Seed", 3}})));
    player.Step(30);
    SystemManager* root = Find<SystemManager>();
    ASSERT_TRUE(root && root->m_logoUI);
    EXPECT_TRUE(root->m_logoUI->ActiveInHierarchy());
    ASSERT_TRUE(player.Tap("How to play"));
    player.Step(30);
    EXPECT_FALSE(root->m_logoUI->ActiveSelf());
    EXPECT_TRUE(player.Find("PLAY").IsNull()) << "the menu makes way";
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(30);
    EXPECT_TRUE(root->m_logoUI->ActiveInHierarchy());
    EXPECT_FALSE(player.Find("PLAY").IsNull());
}

// A development build logs each input report with the touch's place; a release build does not. Frames are timed.
TEST(HomerunLaunch, ADevelopmentBuildLogsEachInputReport) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 3}})));
    ASSERT_TRUE(UntilPitch(player));
    SystemManager* root = Find<SystemManager>();
    ASSERT_TRUE(root);
    tivra::LogCapture log;
    ASSERT_TRUE(SwingAt(player, 0.7f));
    player.Step(2);
    EXPECT_FALSE(log.Contains("IRS Input Report")) << "not in a release build";
    root->developmentBuild = true;
    ASSERT_TRUE(UntilPitch(player));
    ASSERT_TRUE(SwingAt(player, 0.7f));
    player.Step(2);
    bool found = false;
    for (const tivra::LogCapture::Line& line : log.Lines()) {
        found = found || (line.text.rfind("IRS Input Report: Action = Hit button, x = 270, y = ", 0) == 0 &&
                          line.text.find(", customKey = hit billboard, customPropertyValue = bb") != std::string::npos);
    }
    EXPECT_TRUE(found);
    // The root keeps the mean frame time; a count about to overflow begins again from this frame.
    EXPECT_NEAR(root->AverageFrameTime(), 1 / 60.0f, 1e-4f);
    root->m_frameCount = 2147483646;
    player.Step(1);
    EXPECT_EQ(root->m_frameCount, 1);
    EXPECT_NEAR(root->m_frameTimeAccum, 1 / 60.0f, 1e-5f);
}

TEST(HomerunLaunch, AModeTheGameLacksShowsTheDefaultGamesRulesFirstAndRemembersThem) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", 7}, {"SKIPSTART", 1}}), Record({{"Seed", 3}})));
    player.Step(30);
    // The start screen is skipped, but the rules are due on a first play: they show at once, the default game's
    // pages from the first, the logo making way for them.
    EXPECT_FALSE(player.Find("Swing!").IsNull());
    EXPECT_FALSE(Find<SystemManager>()->m_logoUI->ActiveSelf());
    EXPECT_TRUE(player.Find("One Swing").IsNull());
    for (int page = 0; page < 5; ++page) {
        player.Tap("Next");
        player.Step(20);
    }
    EXPECT_FALSE(player.Find("Powerups").IsNull());
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(10 * 60);
    ASSERT_NE(Loop(), nullptr) << "the game goes on from the last page";
    EXPECT_EQ(Find<SystemManager>()->Mode(), GameModeType::Default);
    EXPECT_TRUE(Find<SystemManager>()->TutorialWasOpened());
}

// One bat on the field: carried and swung with a trail, turned to the ball at contact, dropped when the batter runs
// (it falls under physics and comes to rest on the dirt by the plate) and taken up by the next batter. The lamp
// is dark between pitches, bad before the window and good in it.
TEST(HomerunLaunch, TheBatIsSwungDroppedByThePlateAndTakenUpAgainAndTheLampReadsThePitch) {
    Register();
    Player player;
    tivra::Value start = Record({{"Seed", 5},
                                 {"CFGBILLBOARDSETSCOUNT", 1},
                                 {"CFGBILLBOARDSETSA", "cfg_setA"},
                                 {"CFGSETA", "bb1b,bb1b,bb1b,bb1b,bb1b,bb1b"}});
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), start));
    ASSERT_NE(Find<FieldView>(), nullptr);
    ASSERT_NE(Find<DerbyHud>(), nullptr);
    HitIndicatorUI* lamp = Find<DerbyHud>()->HitIndicator();
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(Find<FieldView>()->DroppedBatShown());
    EXPECT_EQ(lamp->Shown(), HitIndicatorUI::State::Off);
    bool sawBad = false;
    for (int frame = 0; frame < 1200; ++frame) {
        PlayLoop* loop = Loop();
        Ball* ball = loop ? loop->Environment().GetBall() : nullptr;
        if (loop && loop->State() == SubState::Pitch && ball && !ball->IsHeld()) {
            if (ball->CanBeHit()) {
                break;
            }
            sawBad = sawBad || lamp->Shown() == HitIndicatorUI::State::Bad;
        }
        player.Step(1);
    }
    EXPECT_TRUE(sawBad) << "the lamp shows bad while the pitch is short of the window";
    player.Step(2);
    EXPECT_EQ(lamp->Shown(), HitIndicatorUI::State::Good) << "the pitch is in the window";
    ASSERT_TRUE(SwingAt(player, 0.5f));
    Bat* bat = Find<FieldView>()->FieldBat();
    ASSERT_NE(bat, nullptr);
    bool trail = false, aligned = false, dropped = false;
    for (int frame = 0; frame < 240 && !dropped; ++frame) {
        player.Step(1);
        trail = trail || bat->TrailShown() > 0;
        aligned = aligned || bat->Alignment().Aligning();
        dropped = Find<FieldView>()->DroppedBatShown();
    }
    EXPECT_TRUE(trail) << "the swing draws its trail";
    EXPECT_TRUE(aligned) << "the bat turned to the ball at contact";
    ASSERT_TRUE(dropped);
    EXPECT_EQ(bat->TrailShown(), 0);
    const float heldAt = bat->Owner().Position().y;
    float lowest = heldAt;
    for (int frame = 0; frame < 240 && Find<FieldView>()->DroppedBatShown(); ++frame) {
        player.Step(1);
        lowest = std::min(lowest, bat->Owner().Position().y);
    }
    EXPECT_LT(lowest, 0.15f) << "it fell from " << heldAt << " to the ground";
    EXPECT_GT(lowest, 0.0f) << "onto the ground, not through it";
    ASSERT_TRUE(UntilPitch(player));
    EXPECT_FALSE(Find<FieldView>()->DroppedBatShown()) << "the next batter has taken it up";
    EXPECT_TRUE(bat->Held());
}

// A powerup hit on its board lands in the tray: its icon grows in over half a second and the vignette stands round
// the screen while the tray holds it.
TEST(HomerunLaunch, ACollectedPowerupGrowsIntoTheTrayWithTheVignetteRoundTheScreen) {
    Register();
    Player player;
    tivra::Value start = Record({{"Seed", 5},
                                 {"CFGBILLBOARDSETSCOUNT", 1},
                                 {"CFGBILLBOARDSETSA", "cfg_setA"},
                                 {"CFGSETA", "bb1b,bb1b,bb1b,bb1b,bb1b,bb1b"},
                                 {"CFGPOWERUPFREQUENCY", 1}});
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), start));
    DerbyHud* hud = Find<DerbyHud>();
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->PowerupVignetteShown());
    bool collected = false;
    for (int pitch = 0; pitch < 8 && !collected; ++pitch) {
        ASSERT_TRUE(UntilPitch(player));
        const Powerup* offered = Loop()->Powerups().ActivePowerup();
        const int slot = offered ? offered->billboardSlot : 0;
        ASSERT_TRUE(SwingAt(player, 0.55f + 0.4f * (float(slot) + 0.5f) / 6));
        for (int frame = 0; frame < 240 && !collected; ++frame) {
            player.Step(1);
            collected = Loop()->Powerups().AnyHeld();
        }
        ASSERT_TRUE(UntilReady(player));
    }
    ASSERT_TRUE(collected) << "a powerup's board was hit";
    EXPECT_TRUE(hud->PowerupVignetteShown());
}

// The product's own skin paints the park's wall in its colours once the assets are ready; the partner's keeps them.
TEST(HomerunLaunch, TheSkinInForcePaintsThePark) {
    Register();
    for (const auto& [skin, own] : {std::pair{"PN", true}, std::pair{"ZW", false}}) {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"SK", skin}}), Record({{"Seed", 3}})));
        player.Step(10);
        BrandingSwitch* wall = Find<BrandingSwitch>();
        ASSERT_NE(wall, nullptr);
        ASSERT_TRUE(wall->mesh_Target);
        EXPECT_EQ(wall->mesh_Target->material, own ? wall->mat_UnBranded[0] : wall->mat_Branded[0]) << skin;
    }
}

// The out's call stands clear of the display's upper part and of the boards at each shape: between them where
// the room holds it, over the field below the boards where it does not (3:4).
TEST(HomerunLaunch, TheOutCallStandsClearOfTheDisplayAndTheBoardsAtEveryShape) {
    Register();
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{540, 1260}, std::pair{720, 960}}) {
        Player player({.width = width, .height = height});
        ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 3}})));
        ASSERT_TRUE(UntilPitch(player));
        tivra::Value call;
        for (int frame = 0; frame < 600 && call.IsNull(); ++frame) {
            player.Step(1);
            call = player.Find("OUT!");
        }
        ASSERT_FALSE(call.IsNull()) << "a pitch let by is an out, at " << width << "x" << height;
        player.Step(15);
        call = player.Find("OUT!");
        const tivra::Value derby = player.Find("HR DERBY");
        ASSERT_FALSE(call.IsNull());
        ASSERT_FALSE(derby.IsNull());
        // Its box is 1.6 times its letters' size, which reach about 0.42 of it each way.
        const float scale = float(call["rect"][3].AsDouble()) / (96 * 1.6f);
        const float middle = float(call["rect"][1].AsDouble() + call["rect"][3].AsDouble() / 2);
        const float inkTop = middle - 0.42f * 96 * scale, inkBottom = middle + 0.42f * 96 * scale;
        const float diamondBottom = float(derby["rect"][1].AsDouble() + derby["rect"][3].AsDouble() / 2) + 60 * scale;
        EXPECT_GT(inkTop, diamondBottom) << width << "x" << height;
        float boardsTop = float(height), boardsBottom = 0;
        for (int slot = 0; slot < Layout::kBillboardCount; ++slot) {
            for (const float side : {-1.0f, 1.0f}) {
                const tivra::Vec3 edge = Layout::BillboardSlot(slot) + tivra::Vec3(0, side * 2.0f, 0);
                const float y = float(height) - Find<FieldView>()->ToScreen(edge).y;
                boardsTop = std::min(boardsTop, y);
                boardsBottom = std::max(boardsBottom, y);
            }
        }
        EXPECT_TRUE(inkBottom < boardsTop || inkTop > boardsBottom)
            << "the call (" << inkTop << " to " << inkBottom << ") crosses the boards (" << boardsTop << " to "
            << boardsBottom << ") at " << width << "x" << height;
    }
}

// The powerup tray keeps off the batter's legs at every shape, whichever side he bats from: a row beneath him where
// his feet stand above it, a column by the right edge on a low screen.
TEST(HomerunLaunch, ThePowerupTrayKeepsOffTheBattersLegsAtEveryShape) {
    Register();
    for (const auto& [width, height] :
         {std::pair{540, 960}, std::pair{540, 1170}, std::pair{540, 1260}, std::pair{720, 960}}) {
        Player player({.width = width, .height = height});
        ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 3}})));
        ASSERT_TRUE(UntilPitch(player));
        FieldView* view = Find<FieldView>();
        DerbyHud* hud = Find<DerbyHud>();
        ASSERT_TRUE(view && hud);
        for (int frame = 0; frame < 120 && !view->InPlayView(); ++frame) {
            player.Step(1);
        }
        player.Step(2);
        ASSERT_TRUE(view->InPlayView());
        EXPECT_EQ(hud->TrayInColumn(), width == 720) << width << "x" << height;
        int places = 0;
        for (const tivra::Value& node : player.Nodes()) {
            if (node["path"].StringOr("").find("PowerupTray/PowerupButton") == std::string::npos) {
                continue;
            }
            ++places;
            const float left = float(node["rect"][0].AsDouble()), top = float(node["rect"][1].AsDouble());
            const float right = left + float(node["rect"][2].AsDouble());
            const float bottom = top + float(node["rect"][3].AsDouble());
            for (const tivra::Vec3& spot : Layout::kBatterSpots) {
                // The legs: from the feet to the hips, a hand's width either side.
                const tivra::Vec2 feetLeft = view->ToScreen(spot - tivra::Vec3(0.3f, 0, 0));
                const tivra::Vec2 hipsRight = view->ToScreen(spot + tivra::Vec3(0.3f, 0.9f, 0));
                const float legsLeft = std::min(feetLeft.x, hipsRight.x), legsRight = std::max(feetLeft.x, hipsRight.x);
                const float legsTop = float(height) - std::max(feetLeft.y, hipsRight.y);
                const float legsBottom = float(height) - std::min(feetLeft.y, hipsRight.y);
                const bool apart = right < legsLeft || left > legsRight || bottom < legsTop || top > legsBottom;
                EXPECT_TRUE(apart) << width << "x" << height << ": a place at (" << left << ", " << top << ") to ("
                                   << right << ", " << bottom << "), the legs (" << legsLeft << ", " << legsTop
                                   << ") to (" << legsRight << ", " << legsBottom << ")";
            }
        }
        EXPECT_EQ(places, 3) << width << "x" << height;
    }
}

// A fireworks show buzzes once a shell, each as it bursts (the device's own switch decides whether it is felt), and a
// second show as the first did.
TEST(HomerunLaunch, FireworksBuzzAsTheirShellsBurst) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 3}})));
    ASSERT_TRUE(UntilPitch(player));
    FieldView* view = Find<FieldView>();
    SystemManager* root = Find<SystemManager>();
    ASSERT_TRUE(view && root);
    const auto& shells = view->FireworkVibrations();
    ASSERT_EQ(shells.size(), size_t(FieldView::kFireworkShells));
    for (int show = 0; show < 2; ++show) {
        view->Effect(EffectEnum::GrandSlam, std::nullopt);
        std::vector<int> buzzedAt(shells.size(), -1);
        for (int frame = 1; frame <= 90; ++frame) {
            player.Step(1);
            for (size_t i = 0; i < shells.size(); ++i) {
                ASSERT_EQ(shells[i]->manager.TryGet(), root->m_vibrationManager.TryGet());
                if (!shells[i]->runVibration && buzzedAt[i] < 0) {
                    buzzedAt[i] = frame;
                }
            }
        }
        for (int shell = 0; shell < FieldView::kFireworkShells; ++shell) {
            EXPECT_NEAR(buzzedAt[size_t(shell)], 1 + 15 * shell, 1) << "show " << show << ", shell " << shell;
        }
    }
}

// The camera's shake on a hit: it reaches no further than the board aimed at allows, and stands still while the
// game's time does.
TEST(HomerunLaunch, TheCameraShakeKeepsToItsReachAndStandsStillWithTheGame) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 3}})));
    ASSERT_TRUE(UntilPitch(player));
    FieldView* view = Find<FieldView>();
    ASSERT_TRUE(view && view->rig);
    const tivra::Vec3 rest = view->rig->View("Play").position;
    // No board is aimed at before the first hit: the usual reach, even for a home run's length of shake.
    view->ShakeCamera(true);
    float furthest = 0;
    for (int frame = 0; frame < 10; ++frame) {
        player.Step(1);
        const tivra::Vec3 d = view->rig->View("Play").position - rest;
        furthest = std::max({furthest, std::fabs(d.x), std::fabs(d.y)});
    }
    EXPECT_GT(furthest, 0);
    EXPECT_LE(furthest, view->m_normalShakeRange);
    view->ShakeCamera(false);
    tivra::Time::SetTimeScale(0);
    player.Step(5);
    EXPECT_EQ(view->rig->View("Play").position, rest) << "no jitter while the game stands still";
    tivra::Time::SetTimeScale(1);
    player.Step(30);
    EXPECT_EQ(view->rig->View("Play").position, rest) << "back where it was once the shake is over";
}

// A variable-prize tournament's bubble has the display's middle, between the clock and the score, in both shapes.
TEST(HomerunLaunch, ThePrizeBubblesSpotIsTheDisplaysMiddleClearOfClockAndScore) {
    Register();
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{720, 960}}) {
        Player player({.width = width, .height = height});
        ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 3}})));
        ASSERT_TRUE(UntilPitch(player));
        SystemManager* root = Find<SystemManager>();
        DerbyHud* hud = Find<DerbyHud>();
        ASSERT_TRUE(root && hud && hud->m_gildburstAnchor && hud->timer && hud->score);
        tivra::SceneObject* spot = root->GildburstBubbleAnchor_Portrait.TryGet();
        ASSERT_EQ(spot, hud->m_gildburstAnchor.TryGet());
        EXPECT_EQ(root->GildburstBubbleAnchor_Landscape.TryGet(), spot);
        const tivra::RectF at = spot->GetComponent<tivra::RectTransform>()->ScreenRect();
        const tivra::RectF display = spot->Parent()->GetComponent<tivra::RectTransform>()->ScreenRect();
        EXPECT_TRUE(display.Contains(at.Min()) && display.Contains(at.Max() - tivra::Vec2(1)));
        EXPECT_NEAR(at.Center().x, float(width) / 2, 1);
        int labels = 0;
        for (tivra::SceneObject* part : {&hud->timer->Owner(), &hud->score->Owner()}) {
            for (tivra::Label* label : part->GetComponentsInChildren<tivra::Label>()) {
                ++labels;
                // The letters' own box, from the label's box to the screen.
                const tivra::RectTransform* box = label->Owner().GetComponent<tivra::RectTransform>();
                const tivra::RectF local = box->Rect(), screen = box->ScreenRect();
                const tivra::RectF ink = label->Layout().bounds;
                const float scale = local.width > 0 ? screen.width / local.width : 1;
                const float inkLeft = screen.x + (ink.x - local.x) * scale, inkRight = inkLeft + ink.width * scale;
                EXPECT_TRUE(inkRight <= at.x || inkLeft >= at.XMax())
                    << label->PlainText() << " (" << inkLeft << " to " << inkRight << ") at " << width << "x" << height;
            }
        }
        EXPECT_GE(labels, 2);
    }
}

// The view of play is tilted for the screen's shape: the boards' middle stands at one share of the height below
// the top at every shape, and the players of play stay in sight.
TEST(HomerunLaunch, TheViewOfPlayFramesTheBoardsAtOneHeightAtEveryShape) {
    Register();
    for (const auto& [width, height] :
         {std::pair{540, 960}, std::pair{540, 1170}, std::pair{540, 1260}, std::pair{720, 960}}) {
        Player player({.width = width, .height = height});
        ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 3}})));
        ASSERT_TRUE(UntilPitch(player));
        FieldView* view = Find<FieldView>();
        ASSERT_TRUE(view);
        for (int frame = 0; frame < 120 && !view->InPlayView(); ++frame) {
            player.Step(1);
        }
        ASSERT_TRUE(view->InPlayView());
        const float row = view->ToScreen((Layout::BillboardSlot(2) + Layout::BillboardSlot(3)) * 0.5f).y;
        const float below = 1 - row / float(height);
        EXPECT_NEAR(below, FieldView::kBoardsBelowTop, 0.005f) << width << "x" << height;
        ASSERT_TRUE(view->PlayFraming());
        EXPECT_NEAR(view->PlayFraming()->m_heightBelowScreenHeight, FieldView::kBoardsBelowTop * float(height), 0.5f);
        PlayLoop* loop = Loop();
        ASSERT_TRUE(loop && loop->Environment().Batter() && loop->Environment().Pitcher());
        EXPECT_FALSE(view->IsOffScreen(loop->Environment().Pitcher()->id, loop->Environment().Pitcher()->position));
    }
}

TEST(HomerunLaunch, ADailySwingHomeRunScoresFive) {
    Register();
    Player player;
    tivra::Value start = Record({{"Seed", 5},
                                 {"CFGBILLBOARDSETSCOUNT", 1},
                                 {"CFGBILLBOARDSETSA", "cfg_setA"},
                                 {"CFGSETA", "bbhr,bbhr,bbhr,bbhr,bbhr,bbhr"}});
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", 1}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}), start));
    SystemManager* root = Find<SystemManager>();
    ASSERT_TRUE(root && root->m_overlayUI);
    EXPECT_FALSE(root->m_overlayUI->ActiveSelf()) << "the daily swing has no overlay";
    // Its own getting-ready display counts down from five; the usual one stays hidden.
    for (int frame = 0; frame < 600 && !(Loop() && Loop()->State() == SubState::GettingReady); ++frame) {
        player.Step(1);
    }
    player.Step(2);
    DerbyHud* hud = Find<DerbyHud>();
    ASSERT_TRUE(hud);
    GettingReadyUI* daily = hud->GettingReady();
    ASSERT_TRUE(daily && daily->m_countdownText);
    EXPECT_EQ(daily->Owner().Name(), "CountdownDailySwing");
    EXPECT_TRUE(daily->Owner().ActiveInHierarchy());
    EXPECT_EQ(daily->m_countdownText->Text(), "5");
    tivra::SceneObject* glow = daily->Owner().Find("Glow");
    ASSERT_TRUE(glow && glow->GetComponent<Tivra3PrimeAppKit::UIGradient>());
    // The clock shows the half second the daily swing has, not a default game's length.
    EXPECT_FALSE(player.Find("0:01").IsNull());
    EXPECT_TRUE(player.Find("1:30").IsNull());
    tivra::SceneObject* usual = daily->Owner().Parent()->Find("Countdown");
    ASSERT_TRUE(usual);
    EXPECT_FALSE(usual->ActiveSelf());
    ASSERT_TRUE(SwingAt(player, 0.7f));
    EXPECT_FALSE(hud->CountdownShown());
    ASSERT_TRUE(player.Until("scoreUpdate", 30));
    EXPECT_EQ(player.Score()["score"].AsInt(), 5);
    EXPECT_EQ(Loop()->EndGame(), EndGameType::PerfectGame);
}

TEST(HomerunLaunch, AStartRecordWithoutAUsableSeedEndsInAContainerError) {
    Register();
    for (const tivra::Value& seed : {tivra::Value("soon"), tivra::Value(0), tivra::Value(-4), tivra::Value(1e20)}) {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", seed}})));
        EXPECT_TRUE(player.Until("containerError", 10)) << seed.ToText();
        EXPECT_TRUE(player.Called("scoreUpdate").empty());
    }
}

TEST(HomerunLaunch, NonsenseConfigurationStillPlaysToOneScore) {
    Register();
    Player player;
    tivra::Value start = Record({{"Seed", 9},
                                 {"CFGBALLPITCHEDSPEED", 0},
                                 {"CFGBASERUNTIME", "never"},
                                 {"CFGBILLBOARDSETSCOUNT", 99},
                                 {"CFGBATTERSHAND", 5},
                                 {"CFGPIGEONMAXNUM", 1e9},
                                 {"CFGPOWERUPLISTLENGTH", 0},
                                 {"CFGGAMETIME", 20}});
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", 7}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}), start));
    for (int swing = 0; swing < 3; ++swing) {
        ASSERT_TRUE(SwingAt(player, 0.8f));
        ASSERT_TRUE(UntilReady(player));
    }
    ASSERT_TRUE(player.Until("scoreUpdate", 90));
    EXPECT_GE(player.Score()["score"].AsInt(), 0);
}

// The settings' sound bar ticks at most once in half a second of real time, so under a stopped clock too; dragged
// to nothing it mutes without a tick, and switching vibration on does not buzz.
TEST(HomerunLaunch, TheSoundBarTicksInRealTimeAndMutesSilentlyAtNothing) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPRULES", 1}}), Record({{"Seed", 3}})));
    DerbyScreens* screens = Find<DerbyScreens>();
    ASSERT_TRUE(screens && screens->settings);
    Tivra3PrimeCommon::SettingsScreen& settings = *screens->settings;
    ASSERT_TRUE(settings.Open());
    player.Step(30);
    std::vector<std::string> sounds;
    settings.playSound = [&sounds](const char* name) { sounds.emplace_back(name); };
    auto ticks = [&] { return std::count(sounds.begin(), sounds.end(), std::string("UI_Tick")); };
    const float scale = tivra::Time::TimeScale();
    tivra::Time::SetTimeScale(0);
    settings.soundSlider->SetValue(0.5f);
    settings.soundSlider->SetValue(0.45f);
    EXPECT_EQ(ticks(), 1);
    player.Step(36);
    settings.soundSlider->SetValue(0.4f);
    EXPECT_EQ(ticks(), 2) << "the cool-down ran out under the stopped clock";
    player.Step(36);
    settings.soundSlider->SetValue(0);
    EXPECT_FALSE(settings.soundToggle->IsOn());
    EXPECT_EQ(ticks(), 2) << "no tick at nothing";
    tivra::Time::SetTimeScale(scale);
    EXPECT_EQ(settings.options.hapticsVibration, Tivra3PrimeAPI::Tivra3VibrationType::None);
    settings.Close();
}

// The settings' sound lines drive the derby's own mixers, not the family's shared volumes: a bar at nothing mutes,
// one moved up again unmutes, the switches mute, and each change is saved under the derby's keys; the vibration
// switch takes hold at once.
TEST(HomerunLaunch, TheSettingsLinesDriveTheDerbysMixersAndAreSaved) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPRULES", 1}}), Record({{"Seed", 3}})));
    DerbyScreens* screens = Find<DerbyScreens>();
    SystemManager* root = Find<SystemManager>();
    ASSERT_TRUE(screens && screens->settings && root && root->m_audioManager && root->m_vibrationManager);
    Tivra3PrimeAppKit::AudioManager& audio = *root->m_audioManager;
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    ASSERT_TRUE(sdk);
    Tivra3PrimeAPI::Tivra3PrimeLocalStorage& stored = sdk->GetLocalStorage();
    Tivra3PrimeCommon::SettingsScreen& settings = *screens->settings;
    ASSERT_TRUE(settings.Open());
    player.Step(30);

    settings.soundSlider->SetValue(0.5f);
    EXPECT_NEAR(audio.GetSFXVolume(), 0.5f, 1e-3f);
    EXPECT_NEAR(audio.GetVOVolume(), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(stored.GetFloat("VolSFX", -1), 0.5f);
    EXPECT_FLOAT_EQ(stored.GetFloat("VolVO", -1), 0.5f);

    settings.soundSlider->SetValue(0);
    EXPECT_TRUE(audio.SFXMute());
    EXPECT_LT(audio.GetSFXVolume(), 1e-3f);
    EXPECT_EQ(stored.GetInt("MuteSFX", -1), 1);
    EXPECT_FLOAT_EQ(stored.GetFloat("VolSFX", -1), 0.5f) << "muting keeps the remembered volume";
    settings.soundSlider->SetValue(0.3f);
    EXPECT_FALSE(audio.SFXMute());
    EXPECT_NEAR(audio.GetSFXVolume(), 0.3f, 1e-3f);
    EXPECT_EQ(stored.GetInt("MuteSFX", -1), 0);

    settings.musicSlider->SetValue(0.6f);
    EXPECT_NEAR(audio.GetMusicVolume(), 0.6f, 1e-3f);
    settings.musicToggle->SetIsOn(false);
    EXPECT_TRUE(audio.MusicMute());
    EXPECT_LT(audio.GetMusicVolume(), 1e-3f);
    EXPECT_EQ(settings.musicSlider->Value(), 0);
    EXPECT_EQ(stored.GetInt("MuteMusic", -1), 1);
    settings.musicToggle->SetIsOn(true);
    EXPECT_NEAR(audio.GetMusicVolume(), 0.6f, 1e-3f);
    EXPECT_NEAR(settings.musicSlider->Value(), 0.6f, 1e-6f);
    EXPECT_FLOAT_EQ(stored.GetFloat("VolMusic", -1), 0.6f);

    settings.hapticsToggle->SetIsOn(false);
    EXPECT_FALSE(root->m_vibrationManager->HapticsEnabled());
    EXPECT_EQ(stored.GetInt("haptics", -1), 0);
    settings.Close();
}

// A knocked-away pigeon keeps its size and fades through its colour's alpha until it is gone; one in flight is
// opaque.
TEST(HomerunLaunch, AKnockedAwayPigeonFadesOutAtItsOwnSize) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 3}, {"CFGPIGEONMINNUM", 1}, {"CFGPIGEONMAXNUM", 1}})));
    ASSERT_TRUE(UntilPitch(player));
    FieldView* view = Find<FieldView>();
    PlayLoop* loop = Loop();
    ASSERT_TRUE(view && loop && loop->Environment().GetPigeons().All().size() == 1);
    Pigeon& pigeon = *loop->Environment().GetPigeons().All()[0];
    // Its wait is read afresh each frame: a short one sends it off at once.
    Find<SystemManager>()->ValueStore()->SetDouble(pigeon.m_id + "_time", 0.1);
    for (int frame = 0; frame < 120 && pigeon.state != Pigeon::StateId::Flying; ++frame) {
        player.Step(1);
    }
    ASSERT_EQ(pigeon.state, Pigeon::StateId::Flying);
    player.Step(1);
    const tivra::SceneObject* shown = view->PigeonShown(0);
    const tivra::LitMaterial* material = view->PigeonMaterial(0);
    ASSERT_TRUE(shown && material && shown->ActiveSelf());
    EXPECT_EQ(material->baseColor.a, 1);
    EXPECT_EQ(material->mode, tivra::SurfaceMode::Opaque);

    pigeon.state = Pigeon::StateId::Hit;
    pigeon.hitTimer = 0.6f * Pigeon::kDestroyTime;
    player.Step(1);
    ASSERT_TRUE(shown->ActiveSelf());
    EXPECT_NEAR(material->baseColor.a, pigeon.fade, 1e-6f);
    EXPECT_LT(material->baseColor.a, 0.41f);
    EXPECT_GT(material->baseColor.a, 0.3f);
    EXPECT_EQ(material->mode, tivra::SurfaceMode::Transparent);
    EXPECT_EQ(shown->LocalScale(), tivra::Vec3(1)) << "the fade is the colour's, not a shrink";
    EXPECT_EQ(tivra::Color::Hex(FieldView::kPigeonGrey).r, material->baseColor.r) << "white tints the grey unchanged";
}

// The stadium's ambiences and its last cheer are held as they play: stopped together they fall quiet; a sound by
// chance waits for a handle still playing unless forced, and a chance below any draw plays nothing.
TEST(HomerunLaunch, TheStadiumsAmbienceStopsTogetherAndPlaysByChance) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 3}})));
    ASSERT_TRUE(UntilPitch(player));
    DerbyHud* hud = Find<DerbyHud>();
    SystemManager* root = Find<SystemManager>();
    ASSERT_TRUE(hud && root && root->m_audioManager);
    Tivra3PrimeAppKit::AudioManager& audio = *root->m_audioManager;
    EnvironmentAudio& env = hud->EnvAudio();
    EXPECT_TRUE(env.m_crowdAmbient.IsPlayingOrDelayed());
    EXPECT_TRUE(env.m_organAmbientHandle.IsPlayingOrDelayed());
    hud->PlaySound("CrowdCheerSmall");
    EXPECT_TRUE(env.m_cheer.IsPlayingOrDelayed());

    const Tivra3PrimeAppKit::AudioHandle cheer = env.m_cheer;
    env.EnvAudioRandomChance("CrowdCheerMed", 1, cheer, false);
    EXPECT_FALSE(audio.IsSoundPlaying("CrowdCheerMed")) << "the given handle still plays";
    env.EnvAudioRandomChance("CrowdCheerMed", -1, {}, true);
    EXPECT_FALSE(audio.IsSoundPlaying("CrowdCheerMed")) << "no draw lies below the chance";
    env.EnvAudioRandomChance("CrowdCheerMed", 1, cheer, true);
    EXPECT_FALSE(cheer.IsPlayingOrDelayed()) << "forced: the given handle stops";
    EXPECT_TRUE(audio.IsSoundPlaying("CrowdCheerMed"));

    hud->PlaySound("CrowdCheerSmall");
    env.StopAllEnvAudio();
    EXPECT_FALSE(env.m_crowdAmbient.IsPlayingOrDelayed());
    EXPECT_FALSE(env.m_organAmbientHandle.IsPlayingOrDelayed());
    EXPECT_FALSE(env.m_cheer.IsPlayingOrDelayed());
    EXPECT_FALSE(audio.IsSoundPlaying(EnvironmentAudio::kCrowdAmbient));
    EXPECT_FALSE(audio.IsSoundPlaying(EnvironmentAudio::kOrganAmbient));
    EXPECT_TRUE(audio.IsSoundPlaying("CrowdCheerMed")) << "only the held sounds stop";
}

// In a payout tournament the meter's changes of prize sound the derby's own payout sounds.
TEST(HomerunLaunch, ThePrizeMetersChangesSoundTheDerbysPayoutSounds) {
    Register();
    tivra::Value payouts = tivra::Value::MakeArray();
    for (const auto& [place, prize, points] : {std::tuple{1, 50.0, 1000}, {2, 20.0, 600}, {3, 10.0, 300}}) {
        payouts.Push(Record({{"place", place}, {"prize_amount", prize}, {"score", points}}));
    }
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 3}}),
                  Record({{"payoutTable", Record({{"payouts", payouts}})}}));
    ASSERT_TRUE(UntilPitch(player));
    auto* meter = Find<Tivra3PrimeCommon::PrizeMeter>();
    auto* audio = Find<Tivra3PrimeAppKit::AudioManager>();
    ASSERT_TRUE(meter && audio && meter->Owner().ActiveInHierarchy());
    EXPECT_EQ(meter->PayoutIndex(), 3);
    // A score reaches the meter a fifth of a second after it is shown.
    DerbyHud* hud = Find<DerbyHud>();
    ASSERT_NE(hud, nullptr);
    hud->ScoreShown(150);
    player.Step(6);
    EXPECT_FLOAT_EQ(meter->TargetFill(), 0) << "0.1 s: not yet";
    player.Step(8);
    EXPECT_NEAR(meter->TargetFill(), 0.5f, 1e-4f) << "half way to the third place's 300";
    for (const auto& [prize, top, sound] :
         {std::tuple{10.0f, false, "pn_payoutBump"}, {5.0f, false, "pn_payoutDown"}, {50.0f, true, "pn_payoutMax"}}) {
        EXPECT_FALSE(audio->IsSoundPlaying(sound));
        meter->UpdatePrizeAmount(prize, top);
        EXPECT_TRUE(audio->IsSoundPlaying(sound)) << sound;
    }
}

}  // namespace
}  // namespace Tivra3PrimeBaseball::Testing
