// Whole entries through the host: a game played by touches to its submitted score, checked by hand; the clock
// running out; a quit; and start records that cannot make a game.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/audio/audio.h"
#include "engine/core/format.h"
#include "engine/core/settings.h"
#include "engine/gfx/display.h"
#include "engine/text/label.h"
#include "engine/ui/input.h"
#include "framework/sound/sound_manager.h"
#include "games/basketball/arena/bb_game_view.h"
#include "games/basketball/arena/bb_jersey_cam.h"
#include "games/basketball/arena/bb_skins.h"
#include "games/basketball/arena/bb_start_menu_timelines.h"
#include "games/basketball/arena/bb_vfx.h"
#include "games/basketball/tests/host_fixture.h"
#include "games/basketball/ui/bb_audio_snapshots.h"
#include "games/basketball/ui/bb_debug_menu.h"
#include "games/basketball/ui/bb_end_screen.h"
#include "games/basketball/ui/bb_lens_flare.h"
#include "games/basketball/ui/bb_power_bar.h"
#include "games/basketball/ui/bb_screens.h"
#include "games/basketball/ui/bb_sound_table.h"
#include "games/basketball/ui/bb_start_logo.h"
#include "games/common/decor/play_sound_on_enable.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/ui/tool_tip.h"

namespace Tivra3PrimeBasketball {
namespace {

using namespace Testing;
using Made = BBShotParams::EShotMadeType;

class BasketballLaunch : public ::testing::Test {
protected:
    void SetUp() override { Register(); }
    BBWorld& World() { return *Find<BBWorld>(); }
};

// Play's tune and the countdown's digit are read while the game loads, so that the frame in which play begins reads
// neither: they are in the bundle's hands while the start screen shows.
TEST_F(BasketballLaunch, PlaysTuneAndCountdownAreReadBeforePlayBegins) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPRULES", 1}}), Record({{"Seed", 5}})));
    player.Step(2);
    ASSERT_NE(World().State(), BBWorld::EState::Game);
    std::shared_ptr<tivra::Bundle> bundle = tivra::Bundles::Find("basketballtivra3prime_scene");
    ASSERT_TRUE(bundle);
    for (const std::string& name : {MusicFor("MusicGameLoop"), SoundFor("CountdownDigit")}) {
        ASSERT_TRUE(bundle->HasMusic(name) || bundle->HasSound(name)) << name;
        EXPECT_TRUE(bundle->HasRead(name)) << name;
    }
}

TEST_F(BasketballLaunch, TheStartScreensPlayStartsAGameThatRunsOutOfTime) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPRULES", 1}}), Record({{"Seed", 5}, {"T", 4}})));
    player.Step(30);
    auto* screens = Find<BBScreens>();
    ASSERT_TRUE(screens && screens->blackOut.TryGet());
    EXPECT_FALSE(screens->blackOut->IsOn());
    // The menu waits for the opening sweep over the arena, which a tap cuts short.
    EXPECT_TRUE(player.Find("PLAY").IsNull());
    SkipOpening(player);
    EXPECT_FALSE(player.Find("PLAY").IsNull());
    // A player who never opened the rules gets them at the first PLAY, reported as the first visit; the corner
    // button goes back to the menu, and a later visit from RULES is no longer the first.
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(5);
    ASSERT_TRUE(screens->pager && screens->pager->IsOpen());
    EXPECT_EQ(screens->ScreenState(), UIScreenState::HowToPlay);
    EXPECT_EQ(World().State(), BBWorld::EState::PreGame);
    tivra::Value opened = QueuedEvent(player, "HowToPlayOpened");
    ASSERT_FALSE(opened.IsNull());
    EXPECT_TRUE(opened["firstTimeOrFreshInstall"].AsBool());
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(5);
    EXPECT_FALSE(screens->pager->IsOpen());
    EXPECT_EQ(screens->ScreenState(), UIScreenState::Start);
    EXPECT_EQ(World().State(), BBWorld::EState::PreGame);
    ASSERT_TRUE(player.Tap("RULES"));
    player.Step(5);
    EXPECT_FALSE(QueuedEvent(player, "HowToPlayOpened")["firstTimeOrFreshInstall"].AsBool());
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(5);
    ASSERT_TRUE(player.Tap("PLAY"));
    // The menu goes into the black over half a second, in sight until dark, and the court comes out of it.
    player.Step(15);
    EXPECT_TRUE(screens->blackOut->Darkening());
    EXPECT_GT(screens->blackOut->Alpha(), 0.2f);
    EXPECT_TRUE(screens->startScreen->ActiveSelf());
    player.Step(20);
    EXPECT_FALSE(screens->startScreen->ActiveSelf());
    EXPECT_FALSE(screens->blackOut->Darkening());
    // Dark, the start record is asked for; the game is made as it comes.
    player.Step(10);
    // The intro's count: no shot can start yet, and the power bar's foot says so.
    ASSERT_TRUE(World().GameController && !World().GameController->CanInitiateShot());
    auto* bar = Find<PowerBarController>();
    ASSERT_TRUE(bar && !bar->inactiveIndicators.empty());
    EXPECT_TRUE(bar->inactiveIndicators[0]->ActiveSelf());
    player.Step(40);
    EXPECT_FALSE(screens->blackOut->IsOn());
    ASSERT_TRUE(player.Until("scoreUpdate", 30));
    const Value score = player.Score();
    EXPECT_EQ(score["score"].AsInt(), 0);
}

// A daily power-ball game is all power-ball racks: its glowing edge is on in play and off once the clock ends it.
TEST_F(BasketballLaunch, ThePowerballEdgeGoesOutWhenTheGameEnds) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 4}, {"DAILYPOWERBALL", 1}, {"T", 3}})));
    player.Step(150);
    auto* screens = Find<BBScreens>();
    ASSERT_TRUE(screens && screens->powerballEdge);
    ASSERT_TRUE(World().GameController && World().GameController->CurrentStartPoint()->isPowerballRack);
    EXPECT_TRUE(screens->powerballEdge->ActiveSelf());
    ASSERT_TRUE(player.Until("scoreUpdate", 30));
    player.Step(5);
    EXPECT_FALSE(screens->powerballEdge->ActiveSelf());
}

// The jersey camera's picture comes on air with the start record, over the rack's side and clear of the power bar,
// looks from the shooter's chest at the rim, and goes off when the intro countdown completes; a game quit during
// its countdown takes it off too.
TEST_F(BasketballLaunch, TheJerseyCamIsOnAirThroughTheIntroCountdownOnly) {
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit during the countdown" : "countdown played out");
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 5}})));
        BBJerseyCam* cam = World().JerseyCam.TryGet();
        ASSERT_TRUE(cam);
        for (int i = 0; i < 60 && !World().GameController; ++i) {
            player.Step(1);
        }
        ASSERT_TRUE(World().GameController);
        player.Step(2);
        EXPECT_TRUE(cam->Shown());
        ASSERT_TRUE(cam->frame && cam->frame->ActiveInHierarchy());
        const bool left = World().GameController->CurrentStartPoint()->IsRackOnLeft;
        const tivra::RectF at = cam->lens->viewport;
        EXPECT_EQ(at.x < 0.5f, left) << "over the rack's side";
        const tivra::Vec3 look = cam->Owner().Rotation() * tivra::Vec3(0, 0, 1);
        const tivra::Vec3 toRim = glm::normalize(BBHoopGeometry::RimCentre() - cam->Owner().Position());
        EXPECT_GT(glm::dot(look, toRim), 0.999f);
        if (quit) {
            // The quit is taken once the countdown lets input through, still before it completes.
            World().QuitGame();
            ASSERT_TRUE(player.Until("scoreUpdate", 300));
            EXPECT_FALSE(cam->Shown());
            EXPECT_FALSE(cam->frame->ActiveSelf());
            continue;
        }
        bool completed = false;
        World().GameController->hub.IntroCountdownComplete.Add(cam, [&completed] { completed = true; });
        for (int i = 0; i < 400 && !completed; ++i) {
            EXPECT_TRUE(cam->Shown());
            player.Step(1);
        }
        ASSERT_TRUE(completed);
        EXPECT_FALSE(cam->Shown());
        EXPECT_FALSE(cam->frame->ActiveSelf());
    }
}

// A power-ball rack hums on a loop from its start; the first power ball let go sinks the crowd's murmur under it
// over 0.6 s, and the hum stops once a power ball drops.
TEST_F(BasketballLaunch, APowerballRackHumsAndItsBallSinksTheCrowd) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 4}, {"DAILYPOWERBALL", 1}})));
    player.Step(150);
    auto* screens = Find<BBScreens>();
    ASSERT_TRUE(screens && World().GameController && World().GameController->CurrentStartPoint()->isPowerballRack);
    tivra::AudioSource* hum = screens->ambienceLoop.TryGet();
    ASSERT_TRUE(hum);
    EXPECT_TRUE(hum->IsPlaying());
    EXPECT_TRUE(hum->Loop());
    tivra::Mixer& mixer = tivra::Audio::GetMixer();
    const tivra::MixerGroupId crowd = ArenaMixerGroup(kCrowdMixerGroup);
    EXPECT_FLOAT_EQ(mixer.GroupVolumeDb(crowd), 0);
    Shooter shooter{player, World()};
    ASSERT_TRUE(shooter.Take(Made::Swish));
    shooter.Step(80);
    EXPECT_NEAR(mixer.GroupVolumeDb(crowd), -10, 0.01);
    for (int i = 0; i < 600 && World().GameController->playerState.ShotsMade() == 0; ++i) {
        shooter.Step();
    }
    ASSERT_GT(World().GameController->playerState.ShotsMade(), 0);
    EXPECT_FALSE(hum->IsPlaying());
}

// The tester's tools stand in the scene, their root with them, only under their runtime setting.
TEST_F(BasketballLaunch, TheTestersToolsStandOnlyUnderTheirSetting) {
    for (const bool on : {false, true}) {
        tivra::Settings::Set(PerformanceDebugMenu::kSetting, on);
        Player player;
        const bool launched =
            Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 3}}));
        tivra::Settings::Set(PerformanceDebugMenu::kSetting, false);
        ASSERT_TRUE(launched);
        EXPECT_EQ(World().debugMenuSpawner.TryGet() != nullptr, on);
        EXPECT_EQ(Find<PerformanceDebugMenu>() != nullptr, on);
    }
}

// The start screen's lead-in plays once and hands over to the menu's loop, which then keeps playing; the game's
// music cuts a lead-in short and nothing follows it.
TEST_F(BasketballLaunch, TheStartScreensLeadInRunsIntoItsLoop) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPRULES", 1}}), Record({{"Seed", 5}})));
    player.Step(2);
    auto* screens = Find<BBScreens>();
    ASSERT_TRUE(screens && screens->sound.TryGet());
    const Tivra3PrimeCommon::SoundPlayer& music = *screens->sound;
    EXPECT_EQ(music.PlayingMusic(), "start_screen_intro");
    EXPECT_EQ(screens->MusicAfterThis(), "MusicStartScreenLoop");
    int frames = 0;
    for (; frames < 60 * 20 && music.PlayingMusic() == "start_screen_intro"; ++frames) {
        player.Step();
    }
    player.Step();  // the hand-over comes on the frame after the lead-in's last
    EXPECT_EQ(music.PlayingMusic(), "start_screen");
    EXPECT_GT(frames, 60 * 3) << "the lead-in was cut short";
    EXPECT_TRUE(screens->MusicAfterThis().empty());
    player.Step(60 * 12);
    EXPECT_EQ(music.PlayingMusic(), "start_screen");

    screens->PlayMusic("MusicStartScreenIntro");
    screens->PlayMusic("MusicGameLoop");
    EXPECT_TRUE(screens->MusicAfterThis().empty());
    EXPECT_EQ(music.PlayingMusic(), "in_game");
}

// The right-bracket key steps to the next spot only for a tester, under the debug-tools setting.
TEST_F(BasketballLaunch, TheSpotKeyMovesTheSpotOnlyUnderTheTestersSetting) {
    for (const bool on : {false, true}) {
        tivra::Settings::Set(PerformanceDebugMenu::kSetting, on);
        Player player;
        const bool launched =
            Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 3}}));
        tivra::Settings::Set(PerformanceDebugMenu::kSetting, false);
        ASSERT_TRUE(launched);
        player.Step(5);
        const BBStartPoint* before = World().GameController->CurrentStartPoint();
        ASSERT_NE(before, nullptr);
        tivra::Input::Key("]", true);
        player.Step(1);
        tivra::Input::Key("]", false);
        player.Step(1);
        EXPECT_EQ(World().GameController->CurrentStartPoint() != before, on) << "setting " << on;
    }
}

// The balls are heard: each swish as it drops and the first knock on the floor after it; once a streak has warmed
// the ball (two makes), it goes off with a roar of flame. A make leaves a bright trail behind it.
TEST_F(BasketballLaunch, TheBallsAreHeardAndAMakeLeavesItsOwnTrail) {
    Player player;
    ASSERT_TRUE(StartedDirectly(player, kGame, 1, 9));
    BBWorld& world = World();
    BBBallMgr* balls = world.BallMgr.TryGet();
    auto* vfx = Find<BBVFXMgr>();
    ASSERT_TRUE(balls && balls->playSound && vfx);
    std::vector<std::string> heard;
    balls->playSound = [&heard, inner = balls->playSound](const std::string& key) {
        heard.push_back(key);
        inner(key);
    };
    Shooter shooter{player, world};
    int brightTrails = 0;
    for (int shot = 0; shot < 3; ++shot) {
        ASSERT_TRUE(shooter.Take(Made::Swish));
        bool bright = false;
        for (int i = 0; i < 150; ++i) {
            shooter.Step();
            for (size_t b = 0; b < balls->Balls.size(); ++b) {
                bright |= vfx->TrailKindOf(b) == BBVFXMgr::TrailKind::Success && vfx->TrailLength(b) > 1;
            }
        }
        brightTrails += bright ? 1 : 0;
    }
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "SwishShot"), 3);
    EXPECT_GE(std::count(heard.begin(), heard.end(), "FloorBounce0"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "BallOnFireSFX"), 1);
    for (const std::string& key : heard) {
        EXPECT_FALSE(SoundFor(key).empty()) << key;
    }
    EXPECT_EQ(brightTrails, 3);
}

// The announcer speaks with a voice of its own: a burst of the game's other sounds never cuts its line short, and a
// second line waits for the first to end.
TEST_F(BasketballLaunch, TheAnnouncersLineIsNeverCutShortByTheGamesSounds) {
    Player player;
    ASSERT_TRUE(StartedDirectly(player, kGame, 1, 9));
    auto* screens = Find<BBScreens>();
    ASSERT_TRUE(screens);
    screens->PlayVO("VOGameOutroGood", 1);
    ASSERT_TRUE(screens->VOPlaying());
    for (int i = 0; i < 20; ++i) {
        screens->PlaySound(i % 2 ? "HoopBounce" : "FloorBounce0");
    }
    player.Step(2);
    EXPECT_TRUE(screens->VOPlaying());
    int frames = 0;
    while (screens->VOPlaying() && frames < 600) {
        player.Step(1);
        ++frames;
    }
    EXPECT_GT(frames, 10) << "the line plays out";
    EXPECT_FALSE(screens->VOPlaying());
}

// The pause's End Game sends the score as it stands, as finished and without the clock's bonus.
TEST_F(BasketballLaunch, QuittingFromThePauseSubmitsTheScoreWithoutTimeBonus) {
    Player player;
    ASSERT_TRUE(StartedDirectly(player, kGame, 1, 9));
    BBWorld& world = World();
    ASSERT_TRUE(world.GameController);
    Shooter shooter{player, world};
    ASSERT_TRUE(shooter.Take(Made::Swish));
    // Through the release the shooter's animator lays its release layer over the phase's pose by the shot's weight:
    // arms reaching up towards 175 degrees.
    auto* view = Find<BBGameView>();
    ASSERT_TRUE(view && view->parts.shooter.animator && view->parts.shooter.arms);
    float heaviest = 0, raised = 0;
    for (int i = 0; i < 40; ++i) {
        player.Step(1);
        const float w = view->parts.shooter.animator->GetLayerWeight(1);
        EXPECT_FLOAT_EQ(w, world.GameController->shooter.LayerWeight(1));
        if (w > heaviest) {
            heaviest = w;
            raised = view->parts.shooter.arms->raise;
        }
    }
    EXPECT_GT(heaviest, 0.5f);
    EXPECT_GT(raised, 165 + 10 * (heaviest - 0.5f));
    ASSERT_TRUE(shooter.Ready());
    ASSERT_TRUE(player.Tap("II"));
    player.Step(10);
    EXPECT_EQ(world.GameController->GameState(), BBGameController::EGameState::Live);
    const float frozen = world.GameController->playerState.TimeRemaining();
    player.Step(60);
    EXPECT_FLOAT_EQ(world.GameController->playerState.TimeRemaining(), frozen) << "the pause freezes the clock";
    ASSERT_TRUE(player.Tap("End Game"));
    ASSERT_TRUE(player.Until("scoreUpdate", 10));
    const Value score = player.Score();
    EXPECT_EQ(score["aborted"].AsString(), "False");
    EXPECT_EQ(score["score"].AsInt(), 20);
    EXPECT_EQ(world.GameController->playerState.TimeBonusPoints, 0);
    EXPECT_TRUE(world.GameController->playerState.QuitEarly);
}

// A daily power-ball game over 120 reports its real score as "InvalidDailyScore" and submits 120; the end-of-game
// record goes out once the results have been watched, with the join record after it in the daily modes.
TEST_F(BasketballLaunch, ADailyScoreOverTheCapIsReportedAndTheGameRecordedAfterTheResults) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 4}, {"DAILYPOWERBALL", 1}})));
    player.Step(150);
    BBWorld& world = World();
    ASSERT_TRUE(world.GameController);
    world.GameController->playerState.SetScore(150);
    world.QuitGame();
    ASSERT_TRUE(player.Until("scoreUpdate", 30));
    EXPECT_EQ(player.Score()["score"].AsInt(), 120);
    EXPECT_EQ(QueuedEvent(player, "InvalidDailyScore")["score"].AsInt(), 150);
    EXPECT_TRUE(QueuedEvent(player, "game_summary").IsNull()) << "not before the results";
    player.Step(30);
    EXPECT_TRUE(QueuedEvent(player, "game_summary").IsNull());
    player.Step(240);
    const Value summary = QueuedEvent(player, "game_summary");
    ASSERT_FALSE(summary.IsNull());
    EXPECT_EQ(summary["Score_TotalScore"].AsInt(), 150);
    EXPECT_FALSE(QueuedEvent(player, "join-start_record_mismatch").IsNull());
}

// With a payout table the meter under the scoreboard follows the shown score a tenth of a second behind, place by
// place; without one it stays hidden.
TEST_F(BasketballLaunch, ThePrizeMeterFollowsTheShownScoreThroughThePlaces) {
    Value payouts = Value::MakeArray();
    for (const auto& [place, prize, points] : {std::tuple{1, 50.0, 100000}, {2, 20.0, 40}, {3, 10.0, 20}}) {
        payouts.Push(Record({{"place", place}, {"prize_amount", prize}, {"score", points}}));
    }
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 9}}),
                  Record({{"payoutTable", Record({{"payouts", payouts}})}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(120);
    auto* meter = Find<Tivra3PrimeCommon::PrizeMeter>();
    ASSERT_NE(meter, nullptr);
    EXPECT_TRUE(meter->Owner().ActiveInHierarchy());
    EXPECT_EQ(meter->PayoutIndex(), 3);
    EXPECT_FLOAT_EQ(meter->TargetAmount(), 0.0f);
    BBWorld& world = World();
    Shooter shooter{player, world};
    BBPlayerState& state = world.GameController->playerState;
    // Two swishes of 20: the meter passes the third place and then the second, each a full bar and a bump.
    ASSERT_TRUE(shooter.Take(Made::Swish));
    for (int i = 0; i < 600 && state.ScoreDisplayed() < 20; ++i) {
        shooter.Step();
    }
    ASSERT_EQ(state.ScoreDisplayed(), 20);
    EXPECT_EQ(meter->PayoutIndex(), 3) << "the change waits its tenth of a second";
    shooter.Step(120);
    EXPECT_EQ(meter->PayoutIndex(), 2);
    EXPECT_FLOAT_EQ(meter->TargetAmount(), 10.0f);
    ASSERT_TRUE(shooter.Take(Made::Swish));
    for (int i = 0; i < 600 && state.ScoreDisplayed() < 40; ++i) {
        shooter.Step();
    }
    shooter.Step(150);
    EXPECT_GE(state.ScoreDisplayed(), 40);
    EXPECT_EQ(meter->PayoutIndex(), 1);
    EXPECT_FLOAT_EQ(meter->TargetAmount(), 20.0f);
    EXPECT_FALSE(meter->Animating());

    Player plain;
    ASSERT_TRUE(StartedDirectly(plain, kGame, 1, 9));
    auto* hidden = Find<Tivra3PrimeCommon::PrizeMeter>();
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->Owner().ActiveInHierarchy());
}

// The pause's voice slider sets the announcer's own level and switch, apart from the effects' volume; at nothing
// the announcer is off, and switched on again it speaks at full level.
TEST(BasketballPauseClock, ReadsTwoDigitMinutesAndSeconds) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{1800, "30:00"}, {75.9f, "01:15"},         {5, "00:05"},    {0.4f, "00:00"},
                 {-3, "00:00"},   {std::nanf(""), "00:00"}, {6000, "100:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(BBScreens::PauseClockText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(BasketballLaunch, ThePauseSetsTheAnnouncersVolumeAndSwitch) {
    Player player;
    ASSERT_TRUE(StartedDirectly(player, kGame, 1, 9));
    EXPECT_FLOAT_EQ(BBScreens::VoiceVolume(), 1.0f);
    ASSERT_TRUE(player.Tap("II"));
    player.Step(10);
    auto* settings = Find<Tivra3PrimeCommon::SettingsScreen>();
    ASSERT_TRUE(settings && settings->IsOpen());
    // The whole default budget of 30 minutes, less the few frames it has been open.
    EXPECT_EQ(settings->title->Text(), "PAUSED");
    EXPECT_EQ(settings->pauseClock->Text(), "29:59");
    EXPECT_TRUE(settings->pauseClock->Owner().ActiveInHierarchy());
    EXPECT_FALSE(settings->gameClock->Owner().ActiveInHierarchy());
    ASSERT_EQ(settings->sliders.size(), 1u);
    settings->SetSlider(0, 0.25f);
    player.Step(2);
    EXPECT_FLOAT_EQ(BBScreens::VoiceVolume(), 0.25f);
    EXPECT_TRUE(BBScreens::VoiceEnabled());
    EXPECT_FLOAT_EQ(TivProto::SoundManager::GetGroupSoundVolume(BBScreens::kVoiceGroup), 0.25f);
    settings->SetSlider(0, 0);
    player.Step(2);
    EXPECT_FALSE(BBScreens::VoiceEnabled());
    EXPECT_FLOAT_EQ(BBScreens::VoiceVolume(), 0.0f);
    settings->SetSliderSwitch(0, true);
    player.Step(2);
    EXPECT_FLOAT_EQ(BBScreens::VoiceVolume(), 1.0f);
    // The lens flares are off while the pause is open, and back once it closes.
    auto* screens = Find<BBScreens>();
    ASSERT_TRUE(screens && !screens->lensFlareRoots.empty());
    const auto flares = screens->lensFlareRoots[0]->GetComponentsInChildren<BBLensFlare>(true);
    ASSERT_FALSE(flares.empty());
    EXPECT_FALSE(flares[0]->Owner().ActiveSelf());
    ASSERT_TRUE(player.Tap("Resume"));
    player.Step(40);
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_TRUE(flares[0]->Owner().ActiveSelf());
}

// A press on the scoreboard is outside the drag area's reach: it starts nothing and says so; one on the court
// aims, and the drag area's ring, shown while a shot could start, slides away.
TEST_F(BasketballLaunch, OnlyPressesWithinTheDragAreaStartAnAim) {
    Player player;
    ASSERT_TRUE(StartedDirectly(player, kGame, 1, 9));
    BBWorld& world = World();
    Shooter shooter{player, world};
    ASSERT_TRUE(shooter.Ready());
    int refused = 0;
    world.GameController->hub.PointerFilterTestFailed.Add([&] { ++refused; });
    auto* ring = Find<BBDragAreaView>();
    ASSERT_NE(ring, nullptr);
    player.Step(2);
    EXPECT_TRUE(ring->IsDragAreaVisible());
    // A shot can start: the bar's foot mark is gone.
    auto* bar = Find<PowerBarController>();
    ASSERT_TRUE(bar && !bar->inactiveIndicators.empty());
    EXPECT_FALSE(bar->inactiveIndicators[0]->ActiveSelf());
    EXPECT_FALSE(bar->SpeedArrow->ActiveSelf());
    player.Session().Touch("down", 270, 60);
    player.Step(3);
    EXPECT_EQ(refused, 1);
    EXPECT_NE(world.GameController->State(), BBGameController::EState::Aiming);
    player.Session().Touch("up", 270, 60);
    player.Step(2);
    player.Session().Touch("down", 270, 760);
    player.Step(3);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(world.GameController->State(), BBGameController::EState::Aiming);
    EXPECT_FALSE(ring->IsDragAreaVisible());
    player.Session().Touch("up", 270, 760);
    player.Step(2);
    // Whenever nothing can start and the needle rests, the mark shows, and only then.
    for (int i = 0; i < 400; ++i) {
        player.Step(1);
        BBGameController& g = *world.GameController;
        const bool resting = g.playerState.PowerBarRatio() <= 0 && g.State() != BBGameController::EState::Aiming;
        const bool on = bar->inactiveIndicators[0]->ActiveSelf();
        ASSERT_EQ(on, resting && !g.CanInitiateShot()) << i;
    }
}

// Both rule sets come in each skin's look: the maker's skin dresses the panel, titles and dots its own way, the
// partner's keeps the family's; each rule set keeps its own pages.
TEST_F(BasketballLaunch, TheRulesPagesWearTheSkinsLookForBothRuleSets) {
    for (const char* skin : {"ZW", "PN"}) {
        for (const int rules : {0, 1}) {
            Player player;
            ASSERT_TRUE(Launched(player, kGame, Record({{"SK", skin}, {"RULES", rules}}), Record({{"Seed", 2}})));
            player.Step(2);
            auto* screens = Find<BBScreens>();
            ASSERT_TRUE(screens && screens->pager.TryGet());
            const bool isPn = std::string(skin) == "PN";
            const BBScreens::RulesLook zw = screens->RulesLookFor(false), pn = screens->RulesLookFor(true);
            EXPECT_NE(zw.title, pn.title);
            EXPECT_NE(zw.pipShown, pn.pipShown);
            EXPECT_FALSE(zw.panel == pn.panel);
            const BBScreens::RulesLook& want = isPn ? pn : zw;
            const Tivra3PrimeCommon::HowToPlayPager& pager = *screens->pager;
            const std::string at = std::string(skin) + " rules " + std::to_string(rules);
            EXPECT_EQ(screens->RulesPagesPn(), isPn) << at;
            EXPECT_EQ(pager.pages.size(), rules == 1 ? 3u : 5u) << at;
            ASSERT_FALSE(pager.pages.empty());
            const tivra::SceneObject* title = pager.pages[0]->Find("Title");
            ASSERT_TRUE(title && title->GetComponent<tivra::Label>()) << at;
            EXPECT_EQ(title->GetComponent<tivra::Label>()->color, want.title) << at;
            EXPECT_TRUE(pager.panel->GetComponent<tivra::RoundedBox>()->look == want.panel) << at;
            EXPECT_EQ(pager.pips[0]->GetComponent<tivra::RoundedBox>()->look.top, want.pipShown) << at;
        }
    }
}

// The start menu shows the skin's own logo, dropped in once it opens.
TEST_F(BasketballLaunch, TheStartMenuShowsTheSkinsLogo) {
    for (const char* skin : {"ZW", "PN"}) {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"SK", skin}}), Record({{"Seed", 2}})));
        // Untouched, the menu comes in as the opening sweep ends.
        player.Step(int(StartMenuTimelineController::kMenuAt * 60) + 40);
        auto* logo = Find<BBStartLogo>();
        ASSERT_NE(logo, nullptr);
        const bool pn = std::string(skin) == "PN";
        EXPECT_EQ(logo->_pnLogoAnimCon->ActiveInHierarchy(), pn) << skin;
        EXPECT_EQ(logo->_zwLogoAnimCon->ActiveInHierarchy(), !pn) << skin;
        EXPECT_FLOAT_EQ(logo->Alpha(), 1) << skin;
        // The arena's marks follow the same skin.
        BBSkinManager* skins = World().SkinManager.TryGet();
        ASSERT_TRUE(skins && skins->IsSkinSet() && !skins->PNObjects.empty() && !skins->ZorwickObjects.empty());
        EXPECT_EQ(skins->PNObjects[0]->ActiveSelf(), pn) << skin;
        EXPECT_EQ(skins->ZorwickObjects[0]->ActiveSelf(), !pn) << skin;
        ASSERT_TRUE(!skins->PNSpriteRenderer.empty() && skins->PNSpriteRenderer[0].TryGet());
        EXPECT_EQ(skins->PNSpriteRenderer[0]->Enabled(), pn) << skin;
        EXPECT_EQ(skins->ZorwickSpriteRenderer[0]->Enabled(), !pn) << skin;
    }
}

// Blind mode shows the bands for a rack's first ball, fading as the needle climbs and pulsing while it rests, and
// hides them for the rest of the rack; an ordinary game keeps them in full sight.
TEST_F(BasketballLaunch, BlindRacksShowTheirBandsForTheFirstBallOnly) {
    for (const int blind : {0, 1}) {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                             Record({{"Seed", 4}, {"BLIND", blind}})));
        player.Step(60);
        BBWorld& world = World();
        ASSERT_TRUE(world.GameController);
        Shooter shooter{player, world};
        auto* bar = Find<PowerBarController>();
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(shooter.Ready());
        float low = 1, high = 0;
        for (int i = 0; i < 30; ++i) {
            player.Step(1);
            low = std::min(low, bar->BandOpacity());
            high = std::max(high, bar->BandOpacity());
        }
        if (!blind && !world.GameController->CurrentStartPoint()->isFadeRack) {
            EXPECT_FLOAT_EQ(low, 1);
            continue;
        }
        EXPECT_LT(low, 0.6f) << "the resting bands pulse";
        EXPECT_GT(high, 0.9f);
        if (!blind) {
            continue;
        }
        ASSERT_TRUE(shooter.Take(BBShotParams::EShotMadeType::Swish));
        ASSERT_TRUE(shooter.Ready());
        player.Step(2);
        EXPECT_FLOAT_EQ(bar->BandOpacity(), 0) << "hidden from the second ball on";
    }
}

// The hype meter shows a tick for each swish it needs, one more after a powerup raises the need; the release's word
// stands beside the bar at the height where the needle was let go.
TEST_F(BasketballLaunch, TheMetersTicksCountTheSwishesAndTheResultStandsAtTheNeedle) {
    Player player;
    ASSERT_TRUE(StartedDirectly(player, kGame, 1, 4));
    BBWorld& world = World();
    ASSERT_TRUE(world.GameController);
    BBGameController& g = *world.GameController;
    auto* bar = Find<PowerBarController>();
    ASSERT_TRUE(bar && bar->releaseText);
    Shooter shooter{player, world};
    ASSERT_TRUE(shooter.Ready());
    ASSERT_FALSE(g.CurrentStartPoint()->isPowerballRack);
    player.Step(1);
    EXPECT_EQ(bar->TicksShown(), 3);
    g.config.MaxSwishesToReachMaxHype.Increment();
    player.Step(1);
    EXPECT_EQ(bar->TicksShown(), 4);
    bar->SetTickIncrements(12);
    EXPECT_EQ(bar->TicksShown(), 12) << "more ticks are made when a meter needs more";
    float released = -1;
    g.hub.ShotTaken.Add(bar, [&](const BallReport&) { released = g.playerState.PowerBarRatio(); });
    ASSERT_TRUE(shooter.Shoot(0.3f, 0.4f));
    ASSERT_GE(released, 0.3f);
    ASSERT_TRUE(bar->releaseText->Owner().ActiveSelf());
    const auto* at = bar->releaseText->Owner().Parent()->GetComponent<tivra::RectTransform>();
    EXPECT_NEAR(at->anchoredPosition.y, (released - 0.5f) * PowerBarController::kBarHeight, 0.01f);
}

// The next powerup's name by the hype tube stays on the screen from every spot, with the bar at either edge.
TEST_F(BasketballLaunch, ThePowerupsNameByTheBarStaysOnTheScreenFromEverySpot) {
    Player player;
    ASSERT_TRUE(StartedDirectly(player, kGame, 1, 4));
    BBWorld& world = World();
    ASSERT_TRUE(world.GameController);
    BBStartPointMgr& spots = world.GameController->court.spots;
    const float width = float(tivra::Display::Width());
    bool barLeft = false, barRight = false;
    for (int i = 0; i < int(spots.StartPoints.size()); ++i) {
        spots.SetCurrentStartPointIndex(i);
        player.Step(2);
        bool seen = false;
        for (const tivra::Value& node : player.Nodes()) {
            if (!node["path"].StringOr("").ends_with("PowerBar/PowerupName/Text")) {
                continue;
            }
            seen = true;
            const auto& rect = node["rect"].AsArray();
            EXPECT_GE(rect[0].DoubleOr(-1), 0) << spots.StartPoints[size_t(i)]->name;
            EXPECT_LE(rect[0].DoubleOr(0) + rect[2].DoubleOr(0), width) << spots.StartPoints[size_t(i)]->name;
        }
        EXPECT_TRUE(seen) << spots.StartPoints[size_t(i)]->name;
        (spots.StartPoints[size_t(i)]->IsRackOnLeft ? barRight : barLeft) = true;
    }
    EXPECT_TRUE(barLeft && barRight);
}

// Each rack after the first is greeted once, by the banner of its kind: going back or repeating a rack greets
// nothing, and both banners note every rack. A banner holds a second, then slides away.
TEST_F(BasketballLaunch, TheInterrackBannersGreetEachNewRackOnce) {
    Player player;
    ASSERT_TRUE(StartedDirectly(player, kGame, 1, 9));
    BBWorld& world = World();
    BBScreens* screens = Find<BBScreens>();
    ASSERT_TRUE(screens && world.GameController);
    BBInterrackPanel* normal = screens->interrackPanel.TryGet();
    BBInterrackPanel* power = screens->powerballInterrackPanel.TryGet();
    ASSERT_TRUE(normal && power);
    // Each banner comes in with its whoosh.
    for (BBInterrackPanel* panel : {normal, power}) {
        auto* whoosh = panel->banner->GetComponent<Tivra3PrimeCommon::PlaySoundOnEnable>();
        ASSERT_NE(whoosh, nullptr);
        EXPECT_EQ(whoosh->soundToPlay, "SlideInSFX");
        EXPECT_FALSE(SoundFor(whoosh->soundToPlay).empty());
    }
    const BBGameController& g = *world.GameController;
    ASSERT_GE(g.gameState.Racks.size(), 5u);
    const auto powerball = [&g](int rack) {
        const auto spot = g.court.spots.GetStartPoint(g.gameState.Racks[size_t(rack)]->StartPointIndex);
        return spot && spot->isPowerballRack;
    };
    std::vector<int> normalShown, powerShown;
    for (int rack : {1, 2, 2, 1, 3}) {
        normal->OnRackIndexChanged(rack);
        power->OnRackIndexChanged(rack);
        if (normal->IsShown()) {
            normalShown.push_back(rack);
            EXPECT_TRUE(normal->Text->Text().starts_with("Rack  "));
        }
        if (power->IsShown()) {
            powerShown.push_back(rack);
            EXPECT_EQ(power->Text->Text(), "Powerball");
        }
        EXPECT_FALSE(normal->IsShown() && power->IsShown());
        normal->HideBanner();
        power->HideBanner();
    }
    std::vector<int> wantNormal, wantPower;
    for (int rack : {1, 2, 3}) {
        (powerball(rack) ? wantPower : wantNormal).push_back(rack);
    }
    EXPECT_EQ(normalShown, wantNormal);
    EXPECT_EQ(powerShown, wantPower);
    EXPECT_EQ(normal->LastShownRackIndex(), 3);
    EXPECT_EQ(power->LastShownRackIndex(), 3);

    // A new rack's banner in play: up as the rack begins, gone a second and a slide later.
    BBInterrackPanel& fresh = powerball(4) ? *power : *normal;
    fresh.OnRackIndexChanged(4);
    ASSERT_TRUE(fresh.IsShown());
    player.Step(30);
    EXPECT_TRUE(fresh.IsShown());
    player.Step(50);
    EXPECT_FALSE(fresh.IsShown());
    EXPECT_FALSE(fresh.banner->ActiveSelf());
}

// A start record that cannot make a game ends the launch through the host's error road; values that cannot be
// played take their defaults and the game plays.
TEST_F(BasketballLaunch, BadStartRecordsEndTheLaunchOrPlayTheDefaults) {
    for (const Value& seed : {Value("soon"), Value(0), Value(-3), Value(1e12)}) {
        Player player;
        player.AllowExceptions();
        ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", seed}})));
        EXPECT_TRUE(player.Until("containerError", 5)) << tivra::ToJson(seed);
        EXPECT_TRUE(player.Called("scoreUpdate").empty());
    }
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"RULES", 9}}),
                         Record({{"Seed", 4}, {"T", "forever"}, {"NS", 0}, {"SC", -2}, {"B", 0}})));
    player.Step(60);
    BBWorld& world = World();
    ASSERT_TRUE(world.GameController);
    EXPECT_FLOAT_EQ(world.GameController->playerState.TimeRemaining(), 90);
    EXPECT_EQ(world.DataLocker->MaxSwishesToReachMaxHype.Get(), 3);
    EXPECT_FALSE(world.GameController->gameState.CurrentRackDescr->Shots.empty());
    Shooter shooter{player, world};
    ASSERT_TRUE(shooter.Take(Made::Rim)) << "the needle climbs at the default speed";
    EXPECT_EQ(world.GameController->playerState.ShotsTaken(), 1);
}

}  // namespace
}  // namespace Tivra3PrimeBasketball

namespace Tivra3PrimeBasketball {
namespace {

// A shot as the test saw it made.
struct SeenMake {
    int value;
    bool money, power, bonus;
    int board;
    int multiplier;
    // The bank bonus of the spot in play when the ball drops (the next rack's, for a last ball still in the air
    // when its rack moved on).
    int bonusValue;
};

// A game by touches alone: the shooter banks when the board glows, swishes twice, and otherwise hits the rim, and
// swipes for a quick pickup after every other shot. The score is worked out here from what it made.
TEST_F(BasketballLaunch, AGameByTouchesScoresItsMakesStreaksRacksBanksAndTheClock) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPRULES", 1}}), Record({{"Seed", 2}})));
    player.Step(30);
    SkipOpening(player);
    // PLAY opens the rules first; their last page's PLAY starts the game.
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(5);
    ASSERT_TRUE(PlayThroughRules(player));
    // The menu goes into the black before the start record is asked for; the host answers between steps.
    player.Step(40);
    player.Step(5);
    BBWorld& world = World();
    ASSERT_TRUE(world.GameController);
    Shooter shooter{player, world};
    auto* screens = Find<BBScreens>();
    ASSERT_TRUE(screens && !screens->RedFrameArt.empty());
    EXPECT_FALSE(screens->RedFrameArt[0]->ActiveSelf()) << "only sudden death is framed in red";
    std::vector<SeenMake> makes;
    int missed = 0;
    int multiplier = 1;
    int doubled = 0;
    // Noted as the make is announced, before the game scores it (and maybe ends the powerup it was scored under).
    world.GameController->hub.ShotMadePre.Add([&](const BallReport& b) {
        makes.push_back({b.shot.StartPoint->Bucket->ShotValue, b.IsMoneyball(), b.IsPowerBall(),
                         b.shot.ShotMadeType == Made::BackboardBonus, b.backboardBounceCount, multiplier,
                         world.court->spots.CurrentStartPointBucket()->BackboardBonusValue});
        doubled += multiplier == 2 ? 1 : 0;
    });
    world.GameController->hub.PowerupActivated.Add(
        [&](EPowerupType k) { multiplier = k == EPowerupType::DoubleScore ? 2 : multiplier; });
    world.GameController->hub.PowerupFinished.Add([&](EPowerupType) { multiplier = 1; });
    world.GameController->hub.ShotMissed.Add([&](const BallReport&) { ++missed; });
    int shots = 0, swishes = 0;
    bool tipSeen = false;
    // The shooter's shoes squeak as it lands from each shot.
    int squeaks = 0;
    BBGameView* view = world.view.TryGet();
    ASSERT_TRUE(view && view->playSound);
    view->playSound = [&squeaks, heard = view->playSound](const std::string& key) {
        squeaks += key == "ShoeSqueak" ? 1 : 0;
        heard(key);
    };
    while (!shooter.Over() && shots < 60) {
        BBGameController& g = shooter.Game();
        if (!shooter.Ready()) {
            break;
        }
        const BBStartPoint& spot = *g.CurrentStartPoint();
        const bool bank =
            g.playerState.IsBackboardBonusActive() && spot.Shots.size() > 1 && !spot.Shots[1].optionalBackboardShot;
        Made made = bank ? Made::BackboardBonus : (swishes < 2 && !spot.isPowerballRack ? Made::Swish : Made::Rim);
        ASSERT_TRUE(shooter.Take(made));
        if (made == Made::Swish) {
            // A swish fills the hype meter at once, and the tube flashes as the fill sets off.
            const auto* bar = Find<PowerBarController>();
            ASSERT_TRUE(bar);
            EXPECT_GT(bar->FlashShown(), 0.5f);
        }
        swishes += made == Made::Swish ? 1 : 0;
        ++shots;
        if (shots % 2 == 0) {
            shooter.Step(6);
            shooter.QuickPickup();
        }
        auto* tip = Find<Tivra3PrimeCommon::UIToolTip>();
        tipSeen = tipSeen || (tip && tip->Owner().ActiveInHierarchy() && tip->Text() == BBScreens::kQuickPickupTip);
    }
    // The first chance of a quick pickup pointed a bubble at the rack.
    EXPECT_TRUE(tipSeen);
    EXPECT_GE(squeaks, shots - 1);
    EXPECT_LE(squeaks, shots);
    ASSERT_TRUE(player.Until("scoreUpdate", 30));
    BBGameController& g = *world.GameController;
    EXPECT_EQ(missed, 0);
    ASSERT_GE(makes.size(), 10u);
    // By hand: each make's value (twice for a money ball, four times for the power ball), the bank bonus of the
    // spot in play for a bank that met the board, both doubled while the double-score powerup ran; 10 more a make
    // of a streak up to 50, 100 a perfect rack, and the clock's tenths at 20 points a second.
    int expected = 0, n = 0, bankBonuses = 0, moneyBalls = 0;
    for (const SeenMake& m : makes) {
        ++n;
        expected += (m.money ? m.value * 2 : (m.power ? m.value * 4 : m.value)) * m.multiplier;
        if (m.bonus && m.board >= 1) {
            expected += m.bonusValue * m.multiplier;
            ++bankBonuses;
        }
        expected += n < 2 ? 0 : std::min(50, 10 * (n - 1));
        moneyBalls += m.money ? 1 : 0;
    }
    int perfect = 0;
    for (const auto& rack : g.gameState.Racks) {
        const auto sp = world.court->spots.GetStartPoint(rack->StartPointIndex);
        bool all = !rack->Shots.empty();
        for (const auto& shot : rack->Shots) {
            all = all && shot->State() == ShotDescr::EState::Made;
        }
        perfect += all && !sp->isPowerballRack ? 1 : 0;
    }
    expected += perfect * 100;
    const float left = g.playerState.TimeRemaining();
    const int timeBonus = int(std::floor((float(int(std::floor(left * 10.0f))) * 0.1f) * 20.0f));
    expected += timeBonus;
    EXPECT_GE(perfect, 1);
    EXPECT_GE(bankBonuses, 1);
    EXPECT_GE(moneyBalls, 1);
    EXPECT_GE(g.playerState.SwishCount, 2);  // at least the two aimed for
    EXPECT_EQ(g.playerState.TimeBonusPoints, timeBonus);
    const Value score = player.Score();
    EXPECT_EQ(score["score"].AsInt(), expected);
    EXPECT_EQ(score["aborted"].AsString(), "False");
    int lines = 0;
    for (const Value& line : score["expandedResults"]["subScores"].AsArray()) {
        lines += int(line["value"].AsInt());
    }
    EXPECT_EQ(lines, expected);
    EXPECT_GE(g.playerState.FastPickupCount, 1);
    // The end screen's rows add up to the same score, each with its tally.
    const std::vector<BBEndRow> rows = EndScreenRows(g);
    ASSERT_EQ(rows.size(), 9u);
    int rowSum = 0;
    for (const BBEndRow& row : rows) {
        rowSum += row.shown ? row.value : 0;
    }
    EXPECT_EQ(rowSum, expected);
    EXPECT_EQ(rows[5].title, "Bank Bonus");
    EXPECT_EQ(rows[5].description, tivra::Format("{0}/{1}", bankBonuses, g.playerState.BackboardBonusPossible));
    EXPECT_EQ(rows[8].description, tivra::Format("20pts x {0:0.0}s", std::floor(double(left) * 10) * 0.1));
    auto* end = Find<Tivra3PrimeCommon::EndScreen>();
    ASSERT_NE(end, nullptr);
    for (int i = 0; i < 900 && !end->Shown(); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(end->Shown());
    ASSERT_GE(end->details.size(), 9u);
    player.Step(200);
    EXPECT_EQ(end->details[0]->Text(), rows[0].description);
    EXPECT_EQ(end->finalValue->Text(), tivra::Format("{0:N0}", expected));
    // The end screen's window, its new bests, its banners and its submit button are heard.
    for (const char* key : {BBScreens::kWindowSlideInSound, end->options.bestSound, end->options.newDailySound,
                            end->options.newLifetimeSound, end->options.submitSound}) {
        ASSERT_NE(key, nullptr);
        EXPECT_FALSE(SoundFor(key).empty()) << key;
    }
    // Beside the final score, every shot made over every shot taken.
    ASSERT_TRUE(screens->_AllShots.TryGet());
    EXPECT_TRUE(screens->_AllShots->Owner().ActiveInHierarchy());
    EXPECT_EQ(screens->_AllShots->Text(), tivra::Format("{0}/{1}", int(makes.size()), shots));
    std::printf("touch game: %zu makes, %d perfect racks, %d banks, %.2f s left, score %d, %d frames\n", makes.size(),
                perfect, bankBonuses, double(left), expected, shooter.frames);
}

}  // namespace
}  // namespace Tivra3PrimeBasketball

namespace Tivra3PrimeBasketball {
namespace {

// Sudden death by touches, every ball a swish: 22 racks made whole. By hand: each ball's value (100 for the final
// power ball) doubled under the double-score powerup, 250 for each extra-points powerup, the clock at 5 points a
// second, and the perfect game's 1000.
TEST_F(BasketballLaunch, SuddenDeathMadeWholeByTouchesPaysThePerfectGame) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 21}, {"SUDDENDEATH", 1}})));
    player.Step(60);
    BBWorld& world = World();
    ASSERT_TRUE(world.GameController);
    BBGameController& g = *world.GameController;
    Shooter shooter{player, world};
    int multiplier = 1, expected = 0, extraPoints = 0, makes = 0;
    g.hub.PowerupActivated.Add([&](EPowerupType k) {
        multiplier = k == EPowerupType::DoubleScore ? 2 : multiplier;
        extraPoints += k == EPowerupType::ExtraPoints ? 1 : 0;
    });
    g.hub.PowerupFinished.Add([&](EPowerupType) { multiplier = 1; });
    g.hub.ShotMadePre.Add([&](const BallReport& b) {
        expected += (b.IsPowerBall() ? 100 : b.shot.StartPoint->Bucket->ShotValue) * multiplier;
        ++makes;
    });
    // Sudden death frames the screen in red.
    auto* screens = Find<BBScreens>();
    ASSERT_TRUE(screens && !screens->RedFrameArt.empty());
    EXPECT_TRUE(screens->RedFrameArt[0]->ActiveSelf());
    for (int shot = 0; shot < 40 && !shooter.Over(); ++shot) {
        if (!shooter.Take(Made::Swish)) {
            break;
        }
    }
    ASSERT_TRUE(player.Until("scoreUpdate", 30));
    EXPECT_EQ(makes, 22);
    const float left = g.playerState.TimeRemaining();
    const int timeBonus = int(std::floor((float(int(std::floor(left * 10.0f))) * 0.1f) * 5.0f));
    expected += extraPoints * 250 + timeBonus + 1000;
    EXPECT_EQ(g.playerState.SuddenDeathPerfectGamePoints, 1000);
    EXPECT_EQ(g.playerState.TimeBonusPoints, timeBonus);
    const Value score = player.Score();
    EXPECT_EQ(score["score"].AsInt(), expected);
    int lines = 0;
    for (const Value& line : score["expandedResults"]["subScores"].AsArray()) {
        lines += int(line["value"].AsInt());
    }
    EXPECT_EQ(lines, expected);
    std::printf("sudden death: %d makes, %d extra points, %.2f s left, score %d\n", makes, extraPoints, double(left),
                expected);
}

}  // namespace
}  // namespace Tivra3PrimeBasketball
