// Golf's interface through the host: losing focus in play opens the settings as the pause (the clock running on),
// never after the soft time-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/bundles.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/slider.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/payout_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/testing/screen_layout.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/settings_screen.h"
#include "games/golf/tests/host_fixture.h"
#include "games/golf/ui/accel_button.h"
#include "games/golf/ui/golf_hints.h"
#include "games/golf/ui/how_to_play_advanced.h"
#include "games/golf/ui/loading_progress_dialog.h"
#include "games/golf/ui/payout_meter.h"
#include "games/golf/ui/start_screen.h"
#include "games/golf/ui/world_plates.h"

namespace Tivra3PrimeGolf::Testing {
namespace {

TEST(GolfInterface, LosingFocusInPlayOpensTheSettingsWhileTheClockRunsOn) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame,
                         Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 300}})));
    player.Step(60);
    TouchGolfer golfer{player};
    ASSERT_TRUE(golfer.UntilPlanning());
    auto* settings = Find<Tivra3PrimeCommon::SettingsScreen>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->IsOpen());
    player.Session().Background(20);
    player.Step(2);
    EXPECT_TRUE(settings->IsOpen()) << "the pause on focus loss";
    const double before = golfer.Game().TimeRemaining();
    player.Step(60);
    EXPECT_NEAR(golfer.Game().TimeRemaining(), before - 1, 0.05) << "no pause allowance: the clock runs on";
    EXPECT_FALSE(Find<GWorld>()->interfaceInGame) << "the ball waits while the settings show";
    // They tell where the round stands: the hole, the stroke and the time left.
    const std::string details = settings->body->Text();
    EXPECT_NE(details.find("Par 3  Stroke 1"), std::string::npos) << details;
    EXPECT_NE(details.find("yds to pin  Score 0\n"), std::string::npos)
        << "the score shown, before the first points: " << details;
    EXPECT_NE(details.find("remaining to complete the tournament."), std::string::npos) << details;
    // Its close goes through the hub once the closing is done, and the interface is back in play.
    int closes = 0;
    Find<GWorld>()->delegates->settingsScreenClosed.Subscribe([&closes] { ++closes; });
    EXPECT_EQ(Find<GolfScreens>()->Interface().State(), UI::EState::InGameSettings);
    ASSERT_TRUE(player.Tap("Resume"));
    player.Step(10);
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_TRUE(Find<GWorld>()->interfaceInGame);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Find<GolfScreens>()->Interface().State(), UI::EState::Game);
}

// In a tournament round the score shows the time left, under a clock, until the hole's first shot; then the points
// under their star. Elsewhere it always shows the points.
TEST(GolfInterface, TheScoresIconTellsPointsFromTheTimeLeft) {
    Register();
    for (const bool tournament : {true, false}) {
        Player player;
        ASSERT_TRUE(Launched(player, kGame,
                             Record({{"GM", "STANDARD"},
                                     {"PH", "Meadowbrook"},
                                     {"NH", 1},
                                     {"SKIPSTART", 1},
                                     {"SUPERTOURNAMENT", tournament ? 1 : 0}}),
                             Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 300}})));
        player.Step(60);
        TouchGolfer golfer{player};
        ASSERT_TRUE(golfer.UntilPlanning());
        player.Step(2);
        GolfScreens* screens = Find<GolfScreens>();
        ASSERT_TRUE(screens->pointsIcon.TryGet() && screens->timeIcon.TryGet());
        EXPECT_EQ(screens->timeIcon->Owner().ActiveSelf(), tournament) << tournament;
        EXPECT_EQ(screens->pointsIcon->Owner().ActiveSelf(), !tournament) << tournament;
        EXPECT_EQ(screens->scoreLine->Text().find(':') != std::string::npos, tournament) << screens->scoreLine->Text();
        if (tournament) {
            // The first shot struck, the score's points come back with their star (the golfer's moves include each
            // frame it watches the needle).
            for (int moves = 0; moves < 600 && golfer.Game().State() != EState::LiveShot; ++moves) {
                golfer.Act();
            }
            player.Step(2);
            EXPECT_TRUE(screens->pointsIcon->Owner().ActiveSelf());
            EXPECT_FALSE(screens->timeIcon->Owner().ActiveSelf());
        }
    }
}

// A volume moved in the settings reaches the music already playing, not only what starts later.
TEST(GolfInterface, TheSettingsMusicBarChangesTheMusicPlaying) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame,
                         Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 300}})));
    player.Step(60);
    TouchGolfer golfer{player};
    ASSERT_TRUE(golfer.UntilPlanning());
    auto* sounds = Find<Tivra3PrimeCommon::SoundPlayer>();
    auto* settings = Find<Tivra3PrimeCommon::SettingsScreen>();
    ASSERT_NE(sounds, nullptr);
    ASSERT_NE(settings, nullptr);
    sounds->PlayMusic("in_game");
    tivra::SceneObject* musicObject = sounds->Owner().FindDeep("Music");
    ASSERT_NE(musicObject, nullptr);
    auto* music = musicObject->GetComponent<tivra::AudioSource>();
    ASSERT_NE(music, nullptr);
    player.Session().Background(20);
    player.Step(2);
    ASSERT_TRUE(settings->IsOpen());
    ASSERT_TRUE(settings->musicSlider);
    for (const float volume : {0.25f, 0.0f, 0.8f}) {
        settings->musicSlider->SetValue(volume);
        player.Step(2);
        EXPECT_NEAR(music->Volume(), 0.7f * volume, 1e-4) << volume;
    }
}

// A standard round launched past its start screen, played to the first aim, its settings opened.
void OpenSettingsInPlay(Player& player) {
    ASSERT_TRUE(Launched(player, kGame,
                         Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 300}})));
    player.Step(60);
    TouchGolfer golfer{player};
    ASSERT_TRUE(golfer.UntilPlanning());
    player.Tap(golfer.Spot("SettingsSpot"));
    player.Step(20);
}

// The advanced tips first opened in play, the start screen bypassed, still ask for their manifest: with no content
// host to answer, they say so rather than loading for ever, and the round goes on once they close.
TEST(GolfInterface, AdvancedTipsFirstOpenedInPlayFetchAndNeverHangOnLoading) {
    Register();
    Player player;
    ASSERT_NO_FATAL_FAILURE(OpenSettingsInPlay(player));
    ASSERT_TRUE(player.Tap("Advanced Tips"));
    player.Step(20);
    auto* tips = Find<HowToPlayPopUpAdvanced>();
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->IsOpen());
    EXPECT_TRUE(tips->manifestLoaded);
    EXPECT_EQ(tips->Showing(), HowToPlayPopUpAdvanced::View::Error);
    EXPECT_FALSE(player.Find(HowToPlayPopUpAdvanced::kErrorText).IsNull());
    EXPECT_FALSE(Find<GWorld>()->interfaceInGame);
    // A tap on the dimmed screen beside the box closes them as the corner button does, with a click.
    Tivra3PrimeCommon::HowToPlayPager* pager = tips->pager.TryGet();
    ASSERT_TRUE(pager && pager->playSound);
    std::vector<std::string> sounds;
    pager->playSound = [&sounds, inner = pager->playSound](const char* key) {
        sounds.emplace_back(key);
        inner(key);
    };
    player.Tap(std::pair<float, float>{270, 40});
    player.Step(10);
    EXPECT_FALSE(tips->IsOpen());
    EXPECT_TRUE(Find<GWorld>()->interfaceInGame);
    EXPECT_EQ(sounds, std::vector<std::string>{"SoundGeneralButtonSound"});
    player.Tap(TouchGolfer{player}.Spot("SettingsSpot"));
    player.Step(20);
    ASSERT_TRUE(player.Tap("Advanced Tips"));
    player.Step(20);
    ASSERT_TRUE(tips->IsOpen());
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(10);
    EXPECT_FALSE(tips->IsOpen());
    EXPECT_TRUE(Find<GWorld>()->interfaceInGame);
    EXPECT_EQ(sounds, (std::vector<std::string>{"SoundGeneralButtonSound", "SoundGeneralButtonSound"}))
        << "the corner button clicks, without the menu's closing sound";
}

// The rules opened in play close from any page: their CLOSE stands on the first page beside Next, and Next stops
// at the last; the round goes on where it stood.
TEST(GolfInterface, TheRulesOpenedInPlayCloseFromEveryPage) {
    Register();
    Player player;
    ASSERT_NO_FATAL_FAILURE(OpenSettingsInPlay(player));
    ASSERT_TRUE(player.Tap("How to Play"));
    player.Step(20);
    auto* pager = Find<Tivra3PrimeCommon::HowToPlayPager>();
    ASSERT_NE(pager, nullptr);
    ASSERT_TRUE(pager->IsOpen());
    ASSERT_GT(pager->PageCount(), 1);
    EXPECT_EQ(pager->Page(), 0);
    EXPECT_FALSE(player.Find("CLOSE").IsNull()) << "on the first page";
    EXPECT_FALSE(player.Find("Next").IsNull());
    pager->ShowPage(pager->PageCount() - 1);
    player.Step(2);
    EXPECT_FALSE(player.Find("CLOSE").IsNull());
    EXPECT_FALSE(pager->nextButton->interactable) << "Next stops at the last page";
    pager->ShowPage(0);
    player.Step(2);
    int closes = 0;
    Find<GWorld>()->delegates->howToPlayClosed.Subscribe([&closes] { ++closes; });
    EXPECT_EQ(Find<GolfScreens>()->Interface().State(), UI::EState::InGameHowToPlay);
    std::vector<std::string> sounds;
    ASSERT_TRUE(pager->playSound);
    pager->playSound = [&sounds, inner = pager->playSound](const char* key) {
        sounds.emplace_back(key);
        inner(key);
    };
    tivra::LogCapture log;
    ASSERT_TRUE(player.Tap("CLOSE"));
    player.Step(20);
    EXPECT_FALSE(pager->IsOpen());
    EXPECT_EQ(sounds, std::vector<std::string>{"SoundGeneralButtonSound"}) << "in play CLOSE only clicks";
    EXPECT_EQ(closes, 0) << "its CLOSE took the round back to play itself";
    EXPECT_EQ(log.Count(tivra::LogLevel::Error), 0);
    EXPECT_EQ(Find<GolfScreens>()->Interface().State(), UI::EState::Game);
    EXPECT_TRUE(Find<GWorld>()->interfaceInGame);
    EXPECT_EQ(TouchGolfer{player}.Game().State(), EState::PlanningIdle);
}

// Each skin has its own name on the start panel and its own panels' colours: PN its own, every other value ZW's.
TEST(GolfInterface, TheSkinsHaveTheirOwnNameAndPanels) {
    Register();
    std::vector<std::string> names;
    std::vector<uint32_t> tops;
    for (const char* skin : {"PN", "ZW", "XX"}) {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIN", skin}}), Record({{"Seed", 3}})));
        player.Step(30);
        const GolfScreens* screens = Find<GolfScreens>();
        names.push_back(screens->logoLabel->Text());
        // The skin's own name shows, the other skin's not.
        const bool pn = std::string(skin) == "PN";
        EXPECT_EQ(screens->startScreen->logoPN->Owner().Parent()->ActiveSelf(), pn) << skin;
        EXPECT_EQ(screens->startScreen->logo->Owner().Parent()->ActiveSelf(), !pn) << skin;
        const tivra::Color top = screens->startPanel->GetComponent<tivra::RoundedBox>()->look.top;
        tops.push_back(uint32_t(top.r * 255 + 0.5f) << 16 | uint32_t(top.g * 255 + 0.5f) << 8 |
                       uint32_t(top.b * 255 + 0.5f));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ISLAND GOLF", "GOLF", "GOLF"}));
    EXPECT_EQ(tops[0], 0x1b8a94u);
    EXPECT_EQ(tops[1], 0x2e7a3eu);
    EXPECT_EQ(tops[2], tops[1]);
}

// The speed-up button shows while the shot plays out; held, the ball comes to rest in fewer frames than it would.
TEST(GolfInterface, HoldingTheSpeedUpButtonPlaysTheShotOutFaster) {
    Register();
    auto framesInFlight = [](bool hold) {
        Player player;
        EXPECT_TRUE(
            Launched(player, kGame,
                     Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                     Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 300}})));
        player.Step(60);
        TouchGolfer golfer{player};
        while (golfer.Game().State() != EState::LiveShot && golfer.frames < 1200) {
            golfer.Act();
        }
        EXPECT_EQ(golfer.Game().State(), EState::LiveShot);
        // The golfer's strike launches the ball in the frame's animation stage: the button is laid out a frame on.
        player.Step(2);
        EXPECT_FALSE(Find<AccelButton>() == nullptr);
        const auto spot = golfer.Spot("AccelButton");
        if (hold) {
            player.Session().Touch("down", spot.first, spot.second);
            player.Step(2);
            EXPECT_TRUE(Find<AccelButton>()->Held());
        }
        int frames = 0;
        while (AccelButton::ShownIn(golfer.Game().State()) && frames < 3000) {
            player.Step(1);
            ++frames;
        }
        if (hold) {
            player.Session().Touch("up", spot.first, spot.second);
            player.Step(2);
            EXPECT_FALSE(Find<AccelButton>()->Held());
        }
        return frames;
    };
    const int plain = framesInFlight(false), fast = framesInFlight(true);
    EXPECT_LT(fast * 2, plain) << plain << " frames at its own pace, " << fast << " held";
}

TEST(GolfInterface, AfterTheSoftTimeoutFocusLossOpensNothing) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame,
                         Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 3}, {"SKIPSTART", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 20}})));
    player.Step(60);
    TouchGolfer golfer{player};
    while (!golfer.Game().HasSoftTimeoutOccurred() && golfer.frames < 3000) {
        player.Step(6);
        golfer.frames += 6;
    }
    ASSERT_TRUE(golfer.Game().HasSoftTimeoutOccurred());
    player.Session().Background(2);
    player.Step(2);
    EXPECT_FALSE(Find<Tivra3PrimeCommon::SettingsScreen>()->IsOpen());
}

// A fresh player's first round teaches the swing button, the pull of each practice swing and, on the green, the
// putt, a balloon at a time; once done, the next round shows none of them, and a host that skips the rules none.
TEST(GolfInterface, AFreshPlayerIsTaughtTheControlsOnceAndNeverAgain) {
    Register();
    Player player;
    const tivra::Value join = Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"PARDIST", "3,100"}});
    ASSERT_TRUE(Launched(player, kGame, join, Record({{"Seed", 42}, {"GMSR", "STANDARD"}, {"T", 300}})));
    player.Step(30);
    TouchGolfer golfer{player};
    // PLAY GAME, and through the rules a fresh player is shown first.
    for (int moves = 0; moves < 20 && player.Called("startGame").empty(); ++moves) {
        golfer.Act();
        player.Step(20);
    }
    ASSERT_NE(player.Until("startGame", 5), nullptr);
    std::vector<std::string> seen;
    for (int moves = 0; moves < 400; ++moves) {
        // A moment for the balloon where the player is to act.
        const EState state = golfer.Game().State();
        if (state == EState::PlanningIdle || state == EState::ExecuteIdle || state == EState::PuttingIdle) {
            // The camera's balloon comes a second and a half into planning.
            player.Step(state == EState::PlanningIdle ? 100 : 40);
        }
        const std::string shown = Find<GolfHints>()->Showing();
        if (!shown.empty() && (seen.empty() || seen.back() != shown)) {
            seen.push_back(shown);
            // Doing what a balloon asks lets the next one come.
            if (shown == GolfHints::kCameraTouchHint) {
                golfer.PanCamera();
                continue;
            }
            if (shown == GolfHints::kAimTargetHint) {
                golfer.DragAim(40);
                continue;
            }
        }
        if (!golfer.Act()) {
            break;
        }
    }
    ASSERT_EQ(golfer.Game().State(), EState::Fini);
    auto has = [&](const std::string& text) { return std::find(seen.begin(), seen.end(), text) != seen.end(); };
    EXPECT_TRUE(has(GolfHints::kCameraTouchHint));
    EXPECT_TRUE(has(GolfHints::kAimTargetHint));
    EXPECT_TRUE(has("Once you are done aiming, press the Swing button"));
    EXPECT_LT(std::find(seen.begin(), seen.end(), GolfHints::kCameraTouchHint) - seen.begin(),
              std::find(seen.begin(), seen.end(), GolfHints::kAimTargetHint) - seen.begin());
    EXPECT_TRUE(has("Drag down to apply power"));
    EXPECT_TRUE(has("Great! Now take 2 More!"));
    EXPECT_TRUE(has("Great! Now take a real swing!"));
    EXPECT_TRUE(has("Drag down to begin putt"));
    EXPECT_FALSE(Find<GolfHints>()->AimingHints());
    EXPECT_FALSE(Find<GolfHints>()->PuttHints());

    // The same player again, after submitting (SUBMIT comes once the card has counted): nothing to teach.
    player.Step(300);
    for (int i = 0; i < 20 && player.Find("SUBMIT").IsNull(); ++i) {
        player.Step(30);
    }
    ASSERT_TRUE(player.Tap("SUBMIT"));
    ASSERT_NE(player.Until("returnToContainer", 5), nullptr);
    player.Step(60);
    player.Launch(kGame, Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}}),
                  Record({{"Seed", 43}, {"GMSR", "STANDARD"}, {"T", 300}}));
    ASSERT_NE(player.Until("startGame", 20), nullptr);
    StepAnswering(player, 120);
    ASSERT_TRUE(Find<GolfHints>()->Chosen());
    EXPECT_FALSE(Find<GolfHints>()->AimingHints());
    EXPECT_FALSE(Find<GolfHints>()->PuttHints());

    Player skipping;
    ASSERT_TRUE(Launched(skipping, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 42}})));
    StepAnswering(skipping, 120);
    ASSERT_TRUE(Find<GolfHints>()->Chosen());
    EXPECT_FALSE(Find<GolfHints>()->AimingHints());
    EXPECT_FALSE(Find<GolfHints>()->PuttHints());
}

// In a tournament that pays by score the prize meter shows under the heads-up line from the first hole and follows
// the shown score place by place; without payouts it stays hidden.
TEST(GolfInterface, ThePrizeMeterFollowsTheShownScoreThroughThePlaces) {
    Register();
    tivra::Value payouts = tivra::Value::MakeArray();
    for (const auto& [place, prize, points] : {std::tuple{1, 50.0, 1000000}, {2, 20.0, 10000}, {3, 5.0, 100}}) {
        payouts.Push(Record({{"place", place}, {"prize_amount", prize}, {"score", points}}));
    }
    Player player;
    player.Boot();
    player.Launch(
        kGame, Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"PARDIST", "3,100"}, {"SKIPSTART", 1}}),
        Record({{"Seed", 42}, {"GMSR", "STANDARD"}, {"T", 300}}),
        Record({{"payoutTable", Record({{"payouts", payouts}})}}));
    ASSERT_NE(player.Until("startGame", 20), nullptr);
    TouchGolfer golfer{player};
    golfer.UntilPlanning();
    auto* meter = Find<Tivra3PrimeCommon::PrizeMeter>();
    ASSERT_NE(meter, nullptr);
    EXPECT_TRUE(meter->Owner().ActiveInHierarchy());
    EXPECT_EQ(meter->PayoutIndex(), 3);
    // The drive's points pass the third place's 100 while the hole goes on.
    for (int moves = 0; moves < 400 && Find<GolfScreens>()->ScoreShown() < 100 && golfer.Act(); ++moves) {
    }
    ASSERT_GE(Find<GolfScreens>()->ScoreShown(), 100);
    ASSERT_LT(Find<GolfScreens>()->ScoreShown(), 10000);
    player.Step(150);  // the bar's run and the amount's count of a second
    EXPECT_EQ(meter->PayoutIndex(), 2);
    EXPECT_FLOAT_EQ(meter->TargetAmount(), 5.0f);
    EXPECT_EQ(meter->amount->Text(), "$5.00");
    // Each of the meter's marks is a sound of the game's bundle.
    const auto* sounds = Find<Tivra3PrimeCommon::SoundPlayer>();
    ASSERT_NE(sounds, nullptr);
    const auto bundle = tivra::Bundles::Find(sounds->bundle);
    ASSERT_TRUE(bundle);
    for (const char* mark : {"SoundPayoutUp", "SoundPayoutDown", "SoundPayoutMax"}) {
        const std::string sound(PayoutSoundFor(mark));
        ASSERT_FALSE(sound.empty()) << mark;
        EXPECT_TRUE(bundle->HasSound(sound)) << mark << " " << sound;
    }

    Player plain;
    ASSERT_TRUE(Launched(plain, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}}), Record({{"Seed", 42}})));
    plain.Step(120);
    EXPECT_FALSE(Find<Tivra3PrimeCommon::PayoutDisplay>()->Initialized());
    EXPECT_FALSE(Find<Tivra3PrimeCommon::PrizeMeter>()->Owner().ActiveInHierarchy());
}

// The match clock is real time: seconds in the background come off it on return, and a time-out that falls
// inside them ends the match when the app comes back, with one score to the host.
TEST(GolfInterface, TimeInTheBackgroundComesOffTheMatchClock) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame,
                         Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 3}, {"SKIPSTART", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 60}})));
    player.Step(60);
    TouchGolfer golfer{player};
    ASSERT_TRUE(golfer.UntilPlanning());
    int timeouts = 0;
    golfer.Game().timeout.Subscribe([&] { ++timeouts; });
    const double before = golfer.Game().TimeRemaining();
    player.Session().Background(20);
    EXPECT_NEAR(golfer.Game().TimeRemaining(), before - 20, 1e-6) << "twenty seconds away";
    player.Step(2);
    EXPECT_FALSE(golfer.Game().Result()) << "time is left";
    ASSERT_TRUE(player.Called("scoreUpdate").empty());

    // Away past the end of the match: the first frames back end it, by the clock.
    const double left = golfer.Game().TimeRemaining();
    ASSERT_GT(left, 5);
    player.Session().Background(left + 5);
    for (int frames = 0; frames < 900 && !golfer.Game().Result(); frames += 10) {
        player.Step(10);
    }
    ASSERT_TRUE(golfer.Game().Result());
    EXPECT_EQ(golfer.Game().Result()->score.endgameType, EEndgameType::Timeout);
    EXPECT_FALSE(golfer.Game().Result()->aborted);
    EXPECT_EQ(timeouts, 1);
    player.Step(300);
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u) << "one score";
    EXPECT_TRUE(player.Called("containerError").empty());
}

// The start panel at each phone and tablet shape: its title, tagline and buttons whole and apart, and the
// tagline's wrapped lines inside their own box, clear of PLAY GAME.
TEST(GolfInterface, TheStartPanelLaysOutApartAtEveryShape) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 300}})));
    ASSERT_TRUE(SkipOpening(player));
    const std::string tagline = "Tee it up. Fewest strokes, most points.";
    for (auto [width, height] : {std::pair{540, 960}, std::pair{540, 1260}, std::pair{720, 960}}) {
        player.Session().Resize(width, height);
        player.Step(2);
        Tivra3PrimeCommon::Testing::ExpectWholeAndApart(
            Tivra3PrimeCommon::Testing::ShownRects(player,
                                                   {"GOLF", tagline, "PLAY GAME", "HOW TO PLAY", "ADVANCED TIPS"}),
            width, height);
        tivra::SceneObject* box = Find<GolfScreens>()->startPanel->Find("Tagline/Label");
        ASSERT_NE(box, nullptr);
        auto* label = box->GetComponent<tivra::Label>();
        const tivra::RectF rect = box->GetComponent<tivra::RectTransform>()->Rect();
        EXPECT_LE(label->PreferredSize(rect.width).y, rect.height)
            << "the tagline spills at " << width << "x" << height;
    }
}

// While planning, the flag's plate of a far flag keeps below the heads-up line and the settings button and clear of
// the aim's plate, at every shape (at 3:4 the top of the view lies under the heads-up line).
TEST(GolfInterface, ThePlatesKeepClearOfTheHeadsUpLineAndOfEachOther) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame,
                         Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 7}, {"GMSR", "STANDARD"}, {"T", 300}})));
    player.Step(30);
    TouchGolfer golfer{player};
    ASSERT_TRUE(golfer.UntilPlanning(3000));
    auto rectOf = [](const tivra::SceneObject* o) { return o->GetComponent<tivra::RectTransform>()->ScreenRect(); };
    auto overlap = [](const tivra::RectF& a, const tivra::RectF& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    GolfScreens* screens = Find<GolfScreens>();
    WorldPlates* plates = Find<WorldPlates>();
    for (auto [width, height] : {std::pair{540, 960}, std::pair{540, 1260}, std::pair{720, 960}}) {
        player.Session().Resize(width, height);
        player.Step(3);
        ASSERT_TRUE(plates->flagPlate->ActiveInHierarchy());
        ASSERT_TRUE(plates->aimPlate->ActiveInHierarchy());
        const tivra::RectF flag = rectOf(plates->flagPlate.Get());
        EXPECT_FALSE(overlap(flag, rectOf(screens->hud.Get()))) << width << "x" << height;
        EXPECT_FALSE(overlap(flag, rectOf(screens->settingsSpot.Get()))) << width << "x" << height;
        EXPECT_FALSE(overlap(flag, rectOf(plates->aimPlate.Get()))) << width << "x" << height;
    }
}

// The info button opens the coming shot's report while the round waits on the player; its Close closes it and
// the round stands where it was (nothing is raised for the controller).
TEST(GolfInterface, TheInfoButtonShowsTheComingShotsReportAndLeavesTheRoundAsItStood) {
    Register();
    Player player;
    ASSERT_TRUE(
        Launched(player, kGame,
                 Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                 Record({{"Seed", 7}, {"GMSR", "STANDARD"}, {"T", 300}})));
    player.Step(30);
    TouchGolfer golfer{player};
    ASSERT_TRUE(golfer.UntilPlanning(3000));
    player.Step(30);
    EXPECT_TRUE(player.Find("Close").IsNull());
    const int strokes = golfer.Game().CurrentHoleData()->StrokesTaken();
    ASSERT_TRUE(player.Tap("i"));
    player.Step(30);
    EXPECT_FALSE(player.Find("Close").IsNull());
    EXPECT_TRUE(player.Find("i").IsNull()) << "the button gives way while its report shows";
    EXPECT_EQ(golfer.Game().State(), EState::PlanningIdle);
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(40);
    EXPECT_TRUE(player.Find("Close").IsNull());
    EXPECT_EQ(golfer.Game().State(), EState::PlanningIdle);
    EXPECT_EQ(golfer.Game().CurrentHoleData()->StrokesTaken(), strokes);
    EXPECT_FALSE(player.Find("i").IsNull());
}

// A content host that refuses the first bundle asked of it after the start screen, then serves them all.
class RefusingOnce : public HoleBundleSource {
public:
    int refused = 0;
    void LoadBundle(const std::string&, const Callbacks& callbacks) override {
        if (refused++ == 0) {
            callbacks.error("HTTP/1.1 503 Error: the content host is busy");
            return;
        }
        callbacks.progress(1);
        callbacks.finish();
    }
    const HoleBlueprint* Template(const std::string&, const std::string& asset) override {
        return FindHoleBlueprint(asset);
    }
};

// A refused hole download: the error view no sooner than 0.3 s after the download began, with the failure's text;
// its RETRY loads the hole and the round plays on.
TEST(GolfInterface, ARefusedHoleDownloadShowsItsErrorAndTheRetryLoadsTheHole) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(
        player, kGame,
        Record({{"GM", "STANDARD"}, {"PH", "_CATA,_CATB,_CATC"}, {"NH", 3}, {"PARDIST", "3,100"}, {"SKIPRULES", 1}}),
        Record({{"Seed", 7}, {"GMSR", "STANDARD"}, {"T", 600}})));
    player.Step(30);
    TouchGolfer golfer{player};
    ASSERT_EQ(golfer.Game().State(), EState::StartScreen);
    auto source = std::make_shared<RefusingOnce>();
    golfer.Game().UseHoleBundles(source);
    double begunAt = -1, failedAt = -1;
    golfer.Game().loadingBegun.Subscribe([&](const std::string&, const std::string&, const std::string&) {
        begunAt = begunAt < 0 ? tivra::Time::Now() : begunAt;
    });
    golfer.Game().loadingError.Subscribe([&](const std::string&) { failedAt = tivra::Time::Now(); });
    LoadingProgressDialog* dialog = Find<LoadingProgressDialog>();
    ASSERT_NE(dialog, nullptr);
    for (int moves = 0; moves < 3000 && failedAt < 0; ++moves) {
        golfer.Act();
    }
    ASSERT_GE(failedAt, 0) << "no download was refused";
    EXPECT_EQ(dialog->Mode(), LoadingProgressDialog::EMode::FailedDownload);
    // Frame by frame from the failure: hidden until 0.3 s of the download have passed, then the error view.
    double shownAt = -1;
    for (int f = 0; f < 60 && shownAt < 0; ++f) {
        if (dialog->Shown()) {
            shownAt = tivra::Time::Now();
        }
        player.Step(1);
    }
    ASSERT_GE(shownAt, 0);
    EXPECT_GE(shownAt - begunAt, LoadingProgressDialog::MinTimeToAppear - 1e-3);
    EXPECT_LE(shownAt - begunAt, LoadingProgressDialog::MinTimeToAppear + 0.1);
    const tivra::Value text = player.Find(
        LoadingProgressDialog::FailureText(dialog->TargetText->Text(), "HTTP/1.1 503 Error: the content host is busy"));
    EXPECT_FALSE(text.IsNull());
    EXPECT_EQ(LoadingProgressDialog::FailureText("Pine Hollow", "HTTP/1.1 503 Error: the content host is busy"),
              "Failed Downloading: Pine Hollow Error: the content host is busy");
    ASSERT_TRUE(player.Tap("RETRY"));
    for (int moves = 0; moves < 400 && golfer.Game().State() != EState::PlanningIdle; ++moves) {
        golfer.Act();
    }
    EXPECT_EQ(golfer.Game().State(), EState::PlanningIdle);
    EXPECT_FALSE(dialog->Shown());
    EXPECT_GE(source->refused, 2) << "the retry asked again";
}

}  // namespace
}  // namespace Tivra3PrimeGolf::Testing
