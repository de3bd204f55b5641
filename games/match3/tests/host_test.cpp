// Whole entries through the host's side of the protocol: a seeded run played by drags alone and scored by hand,
// ending early from the pause screen, the first-game tour, and bad record values.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "framework/content/streaming_video_player.h"
#include "framework/content/video_preload_manager.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/settings_screen.h"
#include "games/match3/rules/model.h"
#include "games/match3/tests/host_fixture.h"
#include "games/match3/ui/game_tour.h"
#include "games/match3/ui/help_screen.h"
#include "games/match3/ui/how_to_play.h"
#include "games/match3/ui/rules_pages.h"
#include "games/match3/world/game_proto_world.h"
#include "games/match3/world/pointy_finger_cursor.h"
#include "legacy/tests/runtime_fixture.h"

namespace Tivra3PrimeMatch3 {
namespace {

using namespace Testing;
using Tivra3PrimeLegacy::Tivra3Runtime;
using Tivra3PrimeLegacy::testing::Recorder;

struct Match3Host : ::testing::Test {
    Player player;
    void SetUp() override {
        Register();
        player.Boot();
    }
    bool UntilBoardRests(int frames = 1200) { return Testing::UntilBoardRests(player, frames); }
    void Paint(int x, int y, GemColor c) { Model::GetModel()->Gameplay()._board->GetSpace(x, y)->Gem->gemColor = c; }
    bool UntilCalled(const std::string& call, int frames) {
        for (int i = 0; i < frames && player.Called(call).empty(); ++i) {
            player.Step(1);
        }
        return !player.Called(call).empty();
    }
};

// The heads-up display comes up with its buttons hidden; the start sequence then pops them in one after another,
// and they stand whole by the time the game starts. A tap that skips the start brings them in the same way.
TEST(Match3Start, TheButtonsPopInBeforeTheGameStarts) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "start skipped" : "start played");
        Player player;
        Register();
        player.Boot();
        player.Launch(kGame, Record({}), Record({{"Seed", 7}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(60);
        PressIntoPlay(player);
        Match3Screens* screens = Find<Match3Screens>();
        ASSERT_TRUE(screens && screens->hudRoot && screens->hintButton && screens->settingsButton);
        const std::vector<tivra::SceneObject*> spots = {screens->hintButton->Owner().Parent(),
                                                        screens->powerUpMeterContainer.TryGet(),
                                                        screens->settingsButton->Owner().Parent()};
        GameProtoWorld* world = GameProtoWorld::Find();
        int frames = 0;
        while (!screens->hudRoot->ActiveSelf() && frames++ < 600) {
            if (skip && world->currentGame) {
                player.Tap(GemOnScreen(3, 3));
            }
            player.Step(1);
        }
        ASSERT_TRUE(screens->hudRoot->ActiveSelf()) << skip;
        bool popping = false;
        float first = 1;
        while (!world->currentGame->GameStarted && frames++ < 600) {
            first = std::min(first, spots[0]->LocalScale().x);
            for (tivra::SceneObject* spot : spots) {
                const float s = spot->LocalScale().x;
                popping = popping || (s > 0.05f && s < 0.95f);
            }
            player.Step(1);
        }
        ASSERT_TRUE(world->currentGame->GameStarted) << skip;
        EXPECT_TRUE(popping) << skip;
        if (!skip) {
            EXPECT_EQ(first, 0.0f);
        }
        player.Step(30);
        for (tivra::SceneObject* spot : spots) {
            EXPECT_FLOAT_EQ(spot->LocalScale().x, 1.0f) << skip << " " << spot->Name();
        }
    }
}

TEST_F(Match3Host, ARunPlayedByDragsScoresByHand) {
    player.Launch(kGame, Record({}), Record({{"Seed", 7}, {"T", "30"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(60);
    PressIntoPlay(player);
    ASSERT_TRUE(UntilBoardRests());
    Tivra3Runtime& runtime = *Tivra3Runtime::Find();
    Recorder<ScoreUpdatedEvent> scores;
    scores.Listen(runtime, ScoreUpdatedEvent::ID);
    Recorder<GemSwapEvent> swaps;
    swaps.Listen(runtime, GemSwapEvent::ID);
    // The board painted with no three in a row either way (along a row the colour steps by 1, along a column by
    // 3), then one move: two reds in column 0 under a green, with a red to its right.
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            Paint(x, y, GemColor((x + 3 * y) % 7));
        }
    }
    Paint(0, 0, GemColor::Red);
    Paint(0, 1, GemColor::Red);
    Paint(0, 2, GemColor::Green);
    Paint(1, 2, GemColor::Red);
    Paint(0, 3, GemColor::Blue);
    Paint(1, 0, GemColor::Blue);
    Paint(2, 0, GemColor::Blue);
    const auto red = GemOnScreen(1, 2);
    // A drag shorter than the swap threshold swaps nothing; its release is a tap that selects the gem.
    const float threshold = Tuning::Global().MinSwapMovement;
    player.Drag(red, {red.first - (threshold - 4), red.second}, 4);
    player.Step(10);
    EXPECT_TRUE(swaps.seen.empty());
    // Dragged left past the threshold, the red swaps with the green: three reds in the column (10), and the fall
    // brings two cascades (20 and 30).
    player.Drag(red, {red.first - threshold - 30, red.second}, 6);
    ASSERT_TRUE(UntilBoardRests());
    ASSERT_EQ(swaps.seen.size(), 1u);
    EXPECT_FALSE(swaps.seen[0].isSwapBack);
    std::vector<int> increments;
    for (const auto& e : scores.seen) {
        increments.push_back(e.increment);
    }
    EXPECT_EQ(increments, (std::vector<int>{10, 20, 30}));
    // The shown score has caught up with the model's.
    player.Step(120);
    Match3Screens* screens = Find<Match3Screens>();
    ASSERT_TRUE(screens && screens->score);
    EXPECT_EQ(screens->score->Shown(), 60);
    // Untouched from here the clock runs out: 60 = base 10 + 10 + 10, combos 10 + 20 (each cascade less its base of
    // 10), no special gems, level 1.
    ASSERT_TRUE(UntilCalled("scoreUpdate", 60 * 60));
    const tivra::Value record = player.Score();
    EXPECT_EQ(record["score"].AsInt(), 60);
    EXPECT_EQ(record["aborted"].AsString(), "False");
    EXPECT_EQ(SubScore(record, "BASE SCORE"), 30);
    EXPECT_EQ(SubScore(record, "COMBOS"), 30);
    EXPECT_EQ(SubScore(record, "POWER SHAPES"), 0);
    EXPECT_EQ(KeyStat(record, "LEVEL"), "1");
    // The game's summary goes to analytics with the same parts: three plain matches, all at level 1.
    tivra::Value summary;
    for (const auto* call : player.Called("analyticsQueueEvent")) {
        if (call->args[0].StringOr("") == "match3tivra3prime_game_summary") {
            summary = tivra::ParseJson(call->args[1].AsString());
        }
    }
    ASSERT_TRUE(summary.IsObject());
    EXPECT_EQ(summary["FinalScore"].AsInt(), 60);
    EXPECT_EQ(summary["MatchesScore"].AsInt(), 30);
    EXPECT_EQ(summary["CombosScore"].AsInt(), 30);
    EXPECT_EQ(summary["NumberOfMatches3"].AsInt(), 3);
    EXPECT_EQ(summary["Level1"].AsInt(), 60);
    EXPECT_EQ(summary["GameEndReason"].AsString(), "TIMEOUT");
    // The end screen comes up and its SUBMIT hands back to the host.
    for (int i = 0; i < 600 && Control(player, "SUBMIT").IsNull(); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(TapControl(player, "SUBMIT"));
    EXPECT_TRUE(UntilCalled("returnToContainer", 600));
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
}

// The start screen's first tap anywhere brings its music in and is taken once: the screen stays, the game waits.
TEST_F(Match3Host, TheFirstTapAnywhereOnTheStartScreenIsTakenOnceForItsMusic) {
    player.Launch(kGame, Record({}), Record({{"Seed", 3}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(60);
    Match3Screens* screens = Find<Match3Screens>();
    ASSERT_TRUE(screens && screens->_anywhereButton);
    ASSERT_TRUE(screens->_anywhereButton->Owner().ActiveInHierarchy());
    GameProtoWorld* world = GameProtoWorld::Find();
    world->sound->StopMusic(0);
    ASSERT_FALSE(world->IsMusicPlaying());
    // Over the logo, clear of every button.
    ASSERT_TRUE(TapControl(player, "Anywhere"));
    player.Step(5);
    EXPECT_TRUE(world->IsMusicPlaying());
    EXPECT_FALSE(screens->_anywhereButton->Owner().ActiveSelf());
    EXPECT_TRUE(screens->startScreen->ActiveSelf());
    EXPECT_TRUE(player.Called("startGame").empty());
}

TEST_F(Match3Host, EndingFromThePauseScreenSubmitsTheScoreAsAborted) {
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 3}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    // The heads-up display comes up before the game starts; until then, and until the first board has fallen in
    // for the hint, its buttons take no press.
    GameProtoWorld* world = GameProtoWorld::Find();
    ASSERT_NE(world, nullptr);
    int framesShownBeforeTheStart = 0;
    for (int i = 0; i < 600 && !(world->currentGame && world->currentGame->GameStarted); ++i) {
        framesShownBeforeTheStart += player.Find("TIME").IsNull() ? 0 : 1;
        EXPECT_TRUE(Control(player, "Pause").IsNull()) << i;
        EXPECT_TRUE(Control(player, "Hint").IsNull()) << i;
        player.Step(1);
    }
    EXPECT_GT(framesShownBeforeTheStart, 10);
    ASSERT_TRUE(world->currentGame && world->currentGame->GameStarted);
    EXPECT_TRUE(Control(player, "Hint").IsNull()) << "the board has yet to fall in";
    ASSERT_TRUE(UntilBoardRests());
    EXPECT_FALSE(Control(player, "Hint").IsNull());
    ASSERT_TRUE(TapControl(player, "Pause"));
    player.Step(20);
    EXPECT_FALSE(player.Find("End Early?").IsNull()) << "during a game the settings ask whether to end it";
    EXPECT_FALSE(player.Find("Ending the game now will\nsubmit your current score.").IsNull())
        << "the settings say what ending does, beside the clock that goes on";
    EXPECT_FALSE(player.Find("GAME TIME").IsNull()) << "with the running clock";
    EXPECT_FALSE(player.Find("Vibration is switched off for this device.").IsNull())
        << "a device that cannot vibrate is told so where the switch would stand";
    Tivra3PrimeCommon::SettingsScreen* settings = Find<Match3Screens>()->settings.TryGet();
    ASSERT_NE(settings, nullptr);
    std::vector<std::string> played;
    settings->playSound = [&played, inner = settings->playSound](const char* key) {
        played.emplace_back(key ? key : "");
        if (inner) {
            inner(key);
        }
    };
    ASSERT_TRUE(TapControl(player, "End Game"));
    // Ending closes the menu with its own sound, and only that.
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front(), "SoundSettingsMenuClose");
    EXPECT_EQ(std::count(played.begin(), played.end(), "SoundGeneralButtonTap1"), 0);
    ASSERT_TRUE(UntilCalled("scoreUpdate", 120));
    EXPECT_EQ(player.Score()["aborted"].AsString(), "True");
    // The heads-up display stands on through the end, its buttons no longer taking touches.
    player.Step(5);
    EXPECT_TRUE(Control(player, "Hint").IsNull());
    EXPECT_TRUE(Control(player, "Pause").IsNull());
    EXPECT_FALSE(player.Find("Hint").IsNull());
    for (int i = 0; i < 600 && Control(player, "SUBMIT").IsNull(); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(TapControl(player, "SUBMIT"));
    EXPECT_TRUE(UntilCalled("returnToContainer", 600));
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
    EXPECT_TRUE(player.Called("containerError").empty());
}

TEST_F(Match3Host, WithoutTheEndScreenTheEntryGoesBackToTheHostAfterTheTimesUp) {
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"SKIPEND", 1}}),
                  Record({{"Seed", 3}, {"T", "5"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    ASSERT_TRUE(UntilCalled("scoreUpdate", 60 * 30));
    EXPECT_EQ(player.Score()["aborted"].AsString(), "False");
    // The time's up plays out (3.75 s), and no end screen opens before the return.
    int frames = 0;
    for (; frames < 600 && player.Called("returnToContainer").empty(); ++frames) {
        EXPECT_TRUE(Control(player, "SUBMIT").IsNull());
        player.Step(1);
    }
    EXPECT_FALSE(player.Called("returnToContainer").empty());
    EXPECT_GE(frames, 3 * 60);
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
}

// Once the game is over a tap on the board does nothing for the end's first moment (1.25 s after a time-out); a tap
// after that opens the end screen at once, where it would otherwise wait to 3.2 s.
TEST_F(Match3Host, ATapOnTheBoardAfterTheEndsFirstMomentOpensTheEndScreenAtOnce) {
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 3}, {"T", "5"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    GameProtoWorld* world = GameProtoWorld::Find();
    ASSERT_TRUE(world);
    for (int i = 0; i < 60 * 30 && !(world->currentGame && world->currentGame->GameEnded); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(world->currentGame && world->currentGame->GameEnded);
    // Each tap takes four frames.
    for (int frame = 0; frame < 66; frame += 8) {
        player.Tap(GemOnScreen(3, 3));
        player.Step(4);
        EXPECT_TRUE(Control(player, "SUBMIT").IsNull()) << frame;
    }
    player.Step(8);  // 1.33 s
    player.Tap(GemOnScreen(3, 3));
    int frames = 0;
    for (; frames < 600 && Control(player, "SUBMIT").IsNull(); ++frames) {
        player.Step(1);
    }
    EXPECT_LT(frames, 60) << "the end screen opens at once, not at 3.2 s";
}

// Play goes on under the pause screen; when the clock runs out there the screen closes with the game's end, so that
// the time's up plays out in view.
TEST_F(Match3Host, AClockRunningOutUnderThePauseScreenClosesIt) {
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 3}, {"T", "5"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    ASSERT_TRUE(UntilBoardRests());
    ASSERT_TRUE(TapControl(player, "Pause"));
    player.Step(20);
    Tivra3PrimeCommon::SettingsScreen* settings = Find<Match3Screens>()->settings.TryGet();
    ASSERT_TRUE(settings && settings->IsOpen());
    std::vector<std::string> played;
    settings->playSound = [&played, inner = settings->playSound](const char* key) {
        played.emplace_back(key ? key : "");
        if (inner) {
            inner(key);
        }
    };
    ASSERT_TRUE(UntilCalled("scoreUpdate", 60 * 30));
    EXPECT_EQ(player.Score()["aborted"].AsString(), "False");
    player.Step(2);
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_EQ(std::count(played.begin(), played.end(), "SoundSettingsMenuClose"), 1);
    EXPECT_TRUE(Control(player, "Resume").IsNull());
    EXPECT_TRUE(Control(player, "SUBMIT").IsNull()) << "the end screen comes after the time's up";
}

// At the time's up the heads-up display clears away as the board folds, before the end screen opens; a display
// kept lit over the folding board would read as a game still going.
TEST_F(Match3Host, TheHeadsUpDisplayClearsAwayBeforeTheEndScreen) {
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 3}, {"T", "5"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    ASSERT_TRUE(UntilCalled("scoreUpdate", 60 * 30));
    Match3Screens* screens = Find<Match3Screens>();
    ASSERT_TRUE(screens && screens->hudRoot.TryGet());
    auto* group = screens->hudRoot.TryGet()->GetComponent<tivra::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    int cleared = -1, endScreen = -1;
    for (int frame = 0; frame < 60 * 10 && endScreen < 0; ++frame) {
        if (cleared < 0 && group->alpha <= 0) {
            cleared = frame;
        }
        if (!Control(player, "SUBMIT").IsNull()) {
            endScreen = frame;
        }
        player.Step(1);
    }
    ASSERT_GE(cleared, 0) << "the display never cleared";
    ASSERT_GE(endScreen, 0);
    EXPECT_LT(cleared, endScreen);
    // It went with the board's fold, two seconds after the time's up and a quarter of a second long.
    EXPECT_NEAR(cleared, 60 * 2 + 15, 10);
}

// The end screen opens with the game-over sound, a second later plays its own, and three quarters of a second after
// that the first score line counts up with its sound.
TEST_F(Match3Host, TheEndScreenPlaysItsSoundBeforeTheLinesCount) {
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 3}, {"T", "5"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    GameProtoWorld* world = GameProtoWorld::Find();
    ASSERT_TRUE(world);
    std::vector<std::pair<int, std::string>> asked;
    int frame = 0;
    world->soundAsked = [&asked, &frame](std::string_view key) { asked.emplace_back(frame, key); };
    auto at = [&asked](std::string_view key) {
        for (const auto& [when, k] : asked) {
            if (k == key) {
                return when;
            }
        }
        return -1;
    };
    for (; frame < 60 * 30 && at("SoundShowScore") < 0; ++frame) {
        player.Step(1);
    }
    world->soundAsked = nullptr;
    const int over = at("SoundGameOver"), results = at("SoundResultsScreenMenuSounds"), line = at("SoundShowScore");
    ASSERT_GE(over, 0);
    ASSERT_GE(results, 0);
    EXPECT_NEAR(results - over, 60, 3);
    EXPECT_NEAR(line - results, 45, 3);
    // While the lines count the best scores wait blank: a 0 there would read as a best counting up from nothing.
    const Tivra3PrimeCommon::EndScreen* end = Find<Tivra3PrimeCommon::EndScreen>();
    ASSERT_TRUE(end && end->dailyBest && end->lifetimeBest);
    EXPECT_EQ(end->dailyBest->Text(), "");
    EXPECT_EQ(end->lifetimeBest->Text(), "");
}

TEST_F(Match3Host, AFirstTimePlayerIsSentToTheRulesAndAFinishedGameBringsTheHowToWinButton) {
    player.Launch(kGame, Record({}), Record({{"Seed", 3}, {"T", "5"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(60);
    // Nothing finished yet: no how-to-win button; PLAY opens the rules, and their last page's PLAY starts.
    EXPECT_TRUE(Control(player, "How to win").IsNull());
    ASSERT_TRUE(TapControl(player, "PLAY"));
    player.Step(20);
    EXPECT_TRUE(player.Called("startGame").empty());
    EXPECT_FALSE(Control(player, "Next").IsNull());
    PressIntoPlay(player);
    ASSERT_TRUE(UntilCalled("startGame", 120));
    ASSERT_TRUE(UntilCalled("scoreUpdate", 60 * 30));
    for (int i = 0; i < 600 && Control(player, "SUBMIT").IsNull(); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(TapControl(player, "SUBMIT"));
    ASSERT_TRUE(UntilCalled("returnToContainer", 600));
    // The next entry: the rules were read, so PLAY starts at once, and the how-to-win button shows with its badge
    // until its pages have been opened.
    player.Launch(kGame, Record({}), Record({{"Seed", 4}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(60);
    ASSERT_FALSE(Control(player, "How to win").IsNull());
    EXPECT_FALSE(player.Find("NEW").IsNull());
    ASSERT_TRUE(TapControl(player, "How to win"));
    player.Step(20);
    EXPECT_TRUE(player.Find("NEW").IsNull());
    ASSERT_TRUE(TapControl(player, "Close"));
    player.Step(30);
    ASSERT_TRUE(TapControl(player, "PLAY"));
    EXPECT_TRUE(UntilCalled("startGame", 60));
}

// PLAY clicks over the menu's music and stays silent without it (a page whose music has not started yet).
TEST(Match3Start, PlayClicksOnlyOverTheMenusMusic) {
    for (const bool music : {true, false}) {
        SCOPED_TRACE(music ? "music playing" : "no music");
        Player player;
        Register();
        player.Boot();
        player.Launch(kGame, Record({}), Record({{"Seed", 7}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(60);
        GameProtoWorld* world = GameProtoWorld::Find();
        ASSERT_TRUE(world && world->sound);
        // The rules read once, so that PLAY starts the game.
        ASSERT_TRUE(TapControl(player, "How to play"));
        player.Step(30);
        ASSERT_TRUE(TapControl(player, "Close"));
        player.Step(30);
        ASSERT_TRUE(world->IsMusicPlaying());
        if (!music) {
            world->sound->StopMusic(0);
            player.Step(2);
            ASSERT_FALSE(world->IsMusicPlaying());
        }
        std::vector<std::string> asked;
        world->soundAsked = [&asked](std::string_view key) { asked.emplace_back(key); };
        ASSERT_TRUE(TapControl(player, "PLAY"));
        player.Step(2);
        world->soundAsked = nullptr;
        EXPECT_EQ(std::count(asked.begin(), asked.end(), "SoundGeneralButtonTap2"), music ? 1 : 0);
        player.Step(30);
        EXPECT_FALSE(player.Called("startGame").empty());
    }
}

TEST_F(Match3Host, TheTourOpensOnceAtARestingBoardAndHoldsTheClock) {
    player.Launch(kGame, Record({{"L", "0"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                  Record({{"Seed", 5}, {"PU", "1"}, {"D", "1"}, {"PT", "10"}, {"BS", "15,20,25,30,35"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    for (int i = 0; i < 900 && Control(player, "Next").IsNull(); ++i) {
        player.Step(1);
    }
    ASSERT_FALSE(Control(player, "Next").IsNull());
    Match3Screens* screens = Find<Match3Screens>();
    // The three pages of every tour and the three of the block-clearing mode, made once.
    EXPECT_EQ(screens->gameTour->PageCount(), 6);
    player.Step(300);
    EXPECT_FALSE(Model::GetModel()->GetModelTimer().HasStarted());
    for (int page = 0; page < 6; ++page) {
        SCOPED_TRACE(page);
        // Each page's text stands in its box, every line of it, and clear of what it points at.
        const tivra::RectF box = screens->gameTour->textTransform->GetComponent<tivra::RectTransform>()->ScreenRect();
        const tivra::RectF lit =
            screens->gameTour->highlightTransform->GetComponent<tivra::RectTransform>()->ScreenRect();
        const tivra::RectF text = screens->gameTour->text->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
        const float scale = screens->canvas->ScaleFactor();
        EXPECT_LE(screens->gameTour->text->Layout().extent.y * scale, text.height + 1);
        EXPECT_FALSE(box.Overlaps(lit)) << screens->gameTour->text->Text();
        ASSERT_TRUE(TapControl(player, "Next"));
        player.Step(10);
    }
    EXPECT_TRUE(Model::GetModel()->IsTourComplete);
    EXPECT_FALSE(screens->gameTour->IsShown());
    ASSERT_TRUE(UntilBoardRests());
    player.Step(600);
    EXPECT_EQ(screens->gameTour->PageCount(), 6);
    EXPECT_FALSE(screens->gameTour->IsShown());
}

// The gold-block page rings every block of the board, however many more it has than rings made ahead, and Skip
// All ends the tour there.
TEST_F(Match3Host, TheGoldBlockPageRingsEveryBlockAndSkipAllEndsTheTour) {
    player.Launch(kGame, Record({{"L", "0"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                  Record({{"Seed", 5}, {"PU", "1"}, {"D", "1"}, {"PT", "10"}, {"BS", "30,35,40,45,50"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    for (int i = 0; i < 900 && Control(player, "Next").IsNull(); ++i) {
        player.Step(1);
    }
    Match3Screens* screens = Find<Match3Screens>();
    ASSERT_TRUE(screens && screens->gameTour->IsShown());
    GameProtoWorld* w = GameProtoWorld::Find();
    ASSERT_TRUE(w && w->blocksWarehouse);
    const size_t blocks = w->blocksWarehouse->GetAllBlockIds().size();
    ASSERT_EQ(blocks, 30u);
    auto lit = [&] {
        size_t on = 0;
        std::set<std::pair<int, int>> spots;
        for (const auto& ring : screens->gameTour->highlightPoolRefs) {
            if (const tivra::SceneObject* o = ring.TryGet(); o && o->ActiveSelf()) {
                ++on;
                const tivra::Vec2 at = o->GetComponent<tivra::RectTransform>()->anchoredPosition;
                spots.insert({int(std::lround(at.x)), int(std::lround(at.y))});
            }
        }
        return std::pair{on, spots.size()};
    };
    // The swap, the meter and the double tap come first.
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(lit().first, 0u);
        ASSERT_TRUE(TapControl(player, "Next"));
        player.Step(10);
    }
    EXPECT_EQ(lit(), std::pair(blocks, blocks)) << "one ring on each block";
    ASSERT_TRUE(TapControl(player, "Skip All"));
    player.Step(10);
    EXPECT_FALSE(screens->gameTour->IsShown());
    EXPECT_EQ(lit().first, 0u);
    EXPECT_TRUE(Model::GetModel()->IsTourComplete);
}

TEST_F(Match3Host, BadRecordValuesPlayTheDefaultOrEndInAContainerError) {
    struct Case {
        const char* what;
        tivra::Value join, start;
        bool fails;
    };
    const Case cases[] = {
        {"no seed", Record({}), Record({}), true},
        {"a zero seed", Record({}), Record({{"Seed", 0}}), true},
        {"an unknown skin", Record({{"SK", "xyz "}}), Record({{"Seed", 4}}), false},
        {"a time past an int of milliseconds", Record({}), Record({{"Seed", 4}, {"T", "1e12"}, {"MT", "1e12"}}), false},
        {"a time that is no number", Record({}), Record({{"Seed", 4}, {"T", "soon"}}), false},
        {"nonsense board sizes", Record({{"L", "0"}}), Record({{"Seed", 4}, {"C", "-3"}, {"R", "zz"}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player one;
        one.Boot();
        tivra::Value join = c.join;
        join["SKIPSTART"] = 1;
        join["SKIPRULES"] = 1;
        one.Launch(kGame, join, c.start);
        ASSERT_NE(one.Until("gameReady", 20), nullptr);
        one.Step(600);
        EXPECT_EQ(one.Called("containerError").empty(), !c.fails);
        EXPECT_TRUE(one.Called("scoreUpdate").empty());
        if (!c.fails) {
            GameProtoWorld* world = GameProtoWorld::Find();
            ASSERT_TRUE(world && world->currentGame);
            EXPECT_EQ(world->SkinName(), "JWL");
            EXPECT_TRUE(Model::GetModel()->GetModelTimer().HasStarted());
        }
    }
}

// An entry that pays out shows the prize its score holds, on a tall screen with the column's score and on a wide one
// with the information bar's, and rings as the prize goes up.
TEST(Match3Payout, AnEntryThatPaysOutShowsThePrizeItsScoreHolds) {
    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{540, 1170}, Shape{1170, 540}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        Player player;
        Register();
        player.Boot();
        player.Session().Resize(shape.width, shape.height);
        tivra::Value payouts = tivra::Value::MakeArray();
        for (auto [place, prize, points] : {std::tuple{1, 5.0, 100000}, std::tuple{2, 1.5, 1}}) {
            payouts.Push(Record({{"place", place}, {"prize_amount", prize}, {"score", points}}));
        }
        player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 7}, {"T", "30"}}),
                      Record({{"payoutTable", Record({{"payouts", payouts}})}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        ASSERT_TRUE(Testing::UntilBoardRests(player));
        Match3Screens* screens = Find<Match3Screens>();
        ASSERT_TRUE(screens && screens->prizeMeter);
        EXPECT_TRUE(screens->prizeMeter->Owner().ActiveInHierarchy());
        EXPECT_FLOAT_EQ(screens->prizeMeter->TargetAmount(), 0.0f) << "no points, no prize yet";
        std::vector<std::string> asked;
        GameProtoWorld::Find()->soundAsked = [&asked](std::string_view key) { asked.emplace_back(key); };
        // The hint's swap, dragged on screen, scores.
        const std::unique_ptr<HintData> found = Model::GetModel()->GetHint();
        ASSERT_TRUE(found);
        const HintData hint = *found;
        const auto from = GemOnScreen(hint.Column, hint.Row);
        const float d = Tuning::Global().MinSwapMovement + 30;
        const std::pair<float, float> offsets[] = {{0, -d}, {-d, 0}, {0, d}, {d, 0}};  // up, left, down, right
        const auto offset = offsets[int(hint.SwapDirection)];
        player.Drag(from, {from.first + offset.first, from.second + offset.second}, 6);
        ASSERT_TRUE(Testing::UntilBoardRests(player));
        player.Step(90);
        EXPECT_FLOAT_EQ(screens->prizeMeter->TargetAmount(), 1.5f) << "a point or more holds second place";
        EXPECT_NE(std::find(asked.begin(), asked.end(), "SoundPayoutUp"), asked.end());
        GameProtoWorld::Find()->soundAsked = nullptr;
    }
}

// In a window 540 pixels high the tour's texts grow to read at 15 pixels or more, and still stand on the screen and
// beside what they point at.
// The gem skins' tour speaks of gems, the space skin's of shapes.
TEST(Match3Tour, EachSkinWordsItsTourForItsPieces) {
    for (const auto& [skin, first] : {std::pair{"JWL", "Swap Gems to create matches of 3+."},
                                      std::pair{"SPC", "Swap Shapes to create matches of 3+."}}) {
        SCOPED_TRACE(skin);
        Player player;
        Register();
        player.Boot();
        player.Launch(kGame, Record({{"L", "0"}, {"SK", skin}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                      Record({{"Seed", 7}, {"PU", "1"}, {"D", "1"}, {"PT", "10"}, {"BS", "15,20,25,30,35"}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        for (int i = 0; i < 900 && Control(player, "Next").IsNull(); ++i) {
            player.Step(1);
        }
        GameTour* tour = Find<Match3Screens>()->gameTour.TryGet();
        ASSERT_TRUE(tour && tour->IsShown());
        EXPECT_EQ(dynamic_cast<GameTourJewel*>(tour) != nullptr, std::string(skin) == "JWL");
        EXPECT_EQ(tour->text->Text(), first);
    }
}

// The highlight and the text grow in from half their size over a quarter of a second; cleared, the highlight grows
// as it fades and the text shrinks, each back to its size once gone. Laying out the scene, each tap on the shade
// lights the next target with its number, and after the last the tour fades out and closes.
TEST(Match3Tour, ItsHighlightAndTextGrowInAndTheLayoutTestWalksItsTargets) {
    Player player;
    Register();
    player.Boot();
    player.Launch(kGame, Record({{"L", "0"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                  Record({{"Seed", 7}, {"PU", "1"}, {"D", "1"}, {"PT", "10"}, {"BS", "15,20,25,30,35"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    for (int i = 0; i < 900 && Control(player, "Next").IsNull(); ++i) {
        player.Step(1);
    }
    Match3Screens* screens = Find<Match3Screens>();
    GameTour& tour = *screens->gameTour;
    ASSERT_TRUE(tour.IsShown());
    GameProtoWorld* world = GameProtoWorld::Find();
    EXPECT_NEAR(tour.cellSize.x, world->CellSize().x, 1e-5f);
    tour.DisplayText("A", {270, 585}, {300, 100});
    player.Step(3);
    EXPECT_GT(tour.textGroup->alpha, 0);
    EXPECT_LT(tour.textGroup->alpha, 1);
    EXPECT_LT(tour.textTransform->LocalScale().x, 1);
    EXPECT_GT(tour.textTransform->LocalScale().x, 0.5f);
    player.Step(20);
    EXPECT_FLOAT_EQ(tour.textGroup->alpha, 1);
    tour.ClearHighlight();
    tour.ClearText();
    player.Step(3);
    EXPECT_GT(tour.highlightTransform->LocalScale().x, 1);
    EXPECT_LT(tour.textTransform->LocalScale().x, 1);
    player.Step(20);
    EXPECT_FLOAT_EQ(tour.highlightGroup->alpha, 0);
    EXPECT_FLOAT_EQ(tour.textGroup->alpha, 0);
    EXPECT_FLOAT_EQ(tour.highlightTransform->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(tour.textTransform->LocalScale().x, 1);

    auto rect = [](const tivra::Ref<tivra::SceneObject>& o) {
        return tivra::Ref<tivra::RectTransform>(o->GetComponent<tivra::RectTransform>());
    };
    tour.testTargets = {rect(screens->levelContainer), rect(screens->blocksContainer)};
    tour.clickToTest = true;
    for (int target = 0; target < 2; ++target) {
        SCOPED_TRACE(target);
        player.Tap(std::pair{20.0f, 20.0f});
        player.Step(20);
        EXPECT_EQ(tour.text->Text(), std::to_string(target));
        const tivra::RectF lit = tour.highlightTransform->GetComponent<tivra::RectTransform>()->ScreenRect();
        const tivra::RectF aimed = tour.testTargets[size_t(target)]->ScreenRect();
        EXPECT_NEAR(lit.x + lit.width / 2, aimed.x + aimed.width / 2, 2);
        EXPECT_NEAR(lit.y + lit.height / 2, aimed.y + aimed.height / 2, 2);
    }
    player.Tap(std::pair{20.0f, 20.0f});
    player.Step(3);
    EXPECT_TRUE(tour.IsShown()) << "the close waits a moment";
    player.Step(30);
    EXPECT_FALSE(tour.IsShown());
    EXPECT_FLOAT_EQ(tour.dimImage->color.a, 0.75f);
}

TEST(Match3Tour, ItsTextsStayReadableInALowWindow) {
    struct Run {
        int width, height;
        bool wrapping;  // the wrapping mode's tour, else the block-clearing mode's
    };
    for (const Run run : {Run{1170, 540, true}, Run{960, 540, true}, Run{540, 1170, true}, Run{1170, 540, false},
                          Run{540, 960, false}, Run{960, 720, false}}) {
        const int width = run.width, height = run.height;
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + (run.wrapping ? " wrapping" : " blocks"));
        Player player;
        Register();
        player.Boot();
        player.Session().Resize(width, height);
        if (run.wrapping) {
            player.Launch(kGame, Record({{"L", "0"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}, {"BBW", "1"}}),
                          Record({{"Seed", 5}, {"PU", "1"}, {"BB", "1"}, {"PT", "10"}}));
        } else {
            player.Launch(kGame, Record({{"L", "0"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                          Record({{"Seed", 7}, {"PU", "1"}, {"D", "1"}, {"PT", "10"}, {"BS", "15,20,25,30,35"}}));
        }
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        for (int i = 0; i < 900 && Control(player, "Next").IsNull(); ++i) {
            player.Step(1);
        }
        Match3Screens* screens = Find<Match3Screens>();
        ASSERT_TRUE(screens && screens->gameTour->IsShown());
        for (int page = 0; page < screens->gameTour->PageCount(); ++page) {
            SCOPED_TRACE(page);
            player.Step(30);
            const float scale = screens->canvas->ScaleFactor();
            tivra::Label& text = *screens->gameTour->text;
            EXPECT_GE(text.Layout().size * screens->gameTour->textTransform->LocalScale().y * scale, 15) << text.Text();
            const tivra::RectF box =
                screens->gameTour->textTransform->GetComponent<tivra::RectTransform>()->ScreenRect();
            const tivra::RectF lit =
                screens->gameTour->highlightTransform->GetComponent<tivra::RectTransform>()->ScreenRect();
            EXPECT_GE(box.x, -1);
            EXPECT_GE(box.y, -1);
            EXPECT_LE(box.x + box.width, float(width) + 1);
            EXPECT_LE(box.y + box.height, float(height) + 1);
            // Beside what it points at, or (the board's page) wholly over it.
            const bool over = box.x >= lit.x && box.y >= lit.y && box.x + box.width <= lit.x + lit.width &&
                              box.y + box.height <= lit.y + lit.height;
            EXPECT_TRUE(!box.Overlaps(lit) || over) << text.Text();
            // And clear of the tour's own buttons, which beside the board share the column with it.
            for (const tivra::Button* button :
                 {screens->gameTour->nextButton.TryGet(), screens->gameTour->skipAllButton.TryGet()}) {
                ASSERT_TRUE(button);
                EXPECT_FALSE(box.Overlaps(button->Owner().GetComponent<tivra::RectTransform>()->ScreenRect()))
                    << text.Text();
            }
            // On a tall screen a page about the heads-up display above the board leaves the board's top row in
            // sight (the screen's rectangles run up from its foot).
            if (height > width && !over) {
                const GameProtoWorld* w = screens->world.TryGet();
                const GameModelConstants* k = Model::GameModelConstants();
                ASSERT_TRUE(w && k);
                const tivra::Vec2 corner = screens->WorldToCanvas(w->CellToWorld(-0.5f, -0.5f));
                const tivra::Vec2 other =
                    screens->WorldToCanvas(w->CellToWorld(float(k->BOARD_COLUMNS) - 0.5f, float(k->BOARD_ROWS) - 0.5f));
                const float boardTop = std::max(corner.y, other.y) * scale;
                if (lit.y >= boardTop) {
                    EXPECT_GE(box.y, boardTop - 1) << text.Text();
                }
            }
            ASSERT_TRUE(TapControl(player, "Next"));
        }
        player.Step(10);
        EXPECT_FALSE(screens->gameTour->IsShown());
    }
}

// The start screen's music comes back when it was stopped: the rules' HOW TO PLAY opens with it, a turn of the
// page and the corner button bring it back, and once a game has started they leave the game's music alone.
TEST_F(Match3Host, TheRulesBringTheStartScreensMusicBack) {
    player.Launch(kGame, Record({}), Record({{"Seed", 7}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(90);
    GameProtoWorld* world = GameProtoWorld::Find();
    ASSERT_TRUE(world && world->sound);
    Tivra3PrimeCommon::SoundPlayer& sound = *world->sound.TryGet();
    EXPECT_EQ(sound.PlayingMusic(), "start_screen");
    auto silence = [&] {
        sound.StopMusic(0);
        player.Step(2);
        ASSERT_EQ(sound.PlayingMusic(), "");
    };
    silence();
    ASSERT_TRUE(TapControl(player, "How to play"));
    player.Step(30);
    EXPECT_EQ(sound.PlayingMusic(), "start_screen") << "HOW TO PLAY";
    silence();
    ASSERT_TRUE(TapControl(player, "Next"));
    player.Step(30);
    EXPECT_EQ(sound.PlayingMusic(), "start_screen") << "Next";
    silence();
    ASSERT_TRUE(TapControl(player, "Close"));
    player.Step(30);
    EXPECT_EQ(sound.PlayingMusic(), "start_screen") << "the corner button";
    Match3Screens* screens = Find<Match3Screens>();
    ASSERT_NE(screens, nullptr);
    EXPECT_FALSE(screens->howToPlay->Owner().ActiveSelf());
    // In play the call does nothing.
    PressIntoPlay(player);
    ASSERT_TRUE(UntilBoardRests());
    silence();
    screens->PlayStartScreenMusic();
    player.Step(2);
    EXPECT_EQ(sound.PlayingMusic(), "");
}

// Each kind of game has its own rules: board wrapping its own whatever else is on, the legacy rules one set per
// mode, and the default rules one for turbo and one for the rest.
TEST(Match3Start, TheRulesPagesFitTheKindOfGame) {
    for (const RulesPageSets* sets : {&HowToPlayPageSets(), &HowToWinPageSets()}) {
        struct Kind {
            bool wrapping, legacy;
            int mode;
            const std::vector<const RulesPage*>* chosen;
        };
        for (const Kind& k :
             {Kind{true, true, 1, &sets->pagesWrapping}, Kind{true, false, 2, &sets->pagesWrapping},
              Kind{false, true, 1, &sets->pagesLegacyDaily}, Kind{false, true, 2, &sets->pagesLegacyTurbo},
              Kind{false, true, 0, &sets->pagesLegacyGameplay}, Kind{false, false, 2, &sets->pagesDefaultTurbo},
              Kind{false, false, 0, &sets->pagesDefault}, Kind{false, false, 1, &sets->pagesDefault}}) {
            EXPECT_EQ(&sets->Choose(k.wrapping, k.legacy, k.mode), k.chosen) << k.wrapping << k.legacy << k.mode;
        }
    }
}

// The rules open on their first page, a pip for each page and no PLAY yet. Next and a swipe to the left turn on
// with the page's tap, the new page coming in from the right as the one left goes at once; the last page puts PLAY
// in Next's place and hides the pips, and there neither Next nor a swipe turns further. Back and a swipe to the
// right go back, the page coming in from the left, and the pips return. Opening marks the rules read for the
// variant and mode.
TEST_F(Match3Host, TheRulesTurnByTheirButtonsAndBySwipes) {
    player.Launch(kGame, Record({}), Record({{"Seed", 3}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(60);
    Match3Screens* screens = Find<Match3Screens>();
    GameProtoWorld* world = GameProtoWorld::Find();
    HowToPlay* rules = screens->howToPlayScreen.TryGet();
    ASSERT_TRUE(rules && world);
    ASSERT_EQ(rules->pages.size(), 3u);
    EXPECT_EQ(rules->GetGameModeSuffix(), "_L");
    EXPECT_FALSE(rules->HasOpenedHowToPlay());
    std::vector<std::string> asked;
    world->soundAsked = [&asked](std::string_view key) { asked.emplace_back(key); };
    auto taps = [&asked] { return std::count(asked.begin(), asked.end(), "SoundGeneralButtonTap1"); };
    auto shows = [&](int page, bool fromRight) {
        SCOPED_TRACE(page);
        EXPECT_EQ(rules->pageNum, page);
        EXPECT_EQ(rules->pager->Page(), page);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(rules->pages[size_t(i)]->Owner().ActiveSelf(), i == page) << i;
        }
        EXPECT_EQ(rules->pages[size_t(page)]->videoAnimator->GetBool("NextOrPrev"), fromRight);
        const bool last = page == 2;
        EXPECT_EQ(rules->PipsRoot->ActiveInHierarchy(), !last);
        EXPECT_EQ(rules->PlayButton->Owner().ActiveInHierarchy(), last);
        EXPECT_EQ(rules->NextButton->Owner().ActiveInHierarchy(), !last);
        EXPECT_EQ(rules->PrevButton->interactable, page > 0);
    };
    auto swipe = [&](float dx) {
        const tivra::Value title =
            player.Find(rules->pages[size_t(rules->pageNum)]->Owner().GetComponentInChildren<tivra::Label>()->Text());
        ASSERT_FALSE(title.IsNull());
        const auto at = Player::Centre(title);
        player.Drag(at, {at.first + dx, at.second}, 4);
    };
    ASSERT_TRUE(TapControl(player, "How to play"));
    player.Step(30);
    EXPECT_TRUE(rules->HasOpenedHowToPlay());
    shows(0, true);
    ASSERT_TRUE(TapControl(player, "Next"));
    shows(1, true);
    EXPECT_EQ(taps(), 1);
    // The page comes in over a little more than a quarter of a second, into its place.
    const HowToPlayPage& second = *rules->pages[1];
    EXPECT_LT(second.Owner().GetComponent<tivra::CanvasGroup>()->alpha, 1.0f);
    player.Step(30);
    EXPECT_FLOAT_EQ(second.Owner().GetComponent<tivra::CanvasGroup>()->alpha, 1.0f);
    EXPECT_NEAR(second.Owner().GetComponent<tivra::RectTransform>()->anchoredPosition.x, 0, 1e-3f);
    swipe(-200);
    player.Step(30);
    shows(2, true);
    EXPECT_EQ(taps(), 2);
    EXPECT_TRUE(Control(player, "Next").IsNull());
    EXPECT_FALSE(Control(player, "PLAY").IsNull());
    rules->NextButtonClicked();
    swipe(-200);
    player.Step(30);
    shows(2, true);
    EXPECT_EQ(taps(), 2);
    swipe(200);
    player.Step(30);
    shows(1, false);
    ASSERT_TRUE(TapControl(player, "Back"));
    player.Step(30);
    shows(0, false);
    EXPECT_EQ(taps(), 4);
    // The first page has nowhere back to go.
    rules->PrevButtonClicked();
    EXPECT_EQ(rules->pageNum, 0);
    EXPECT_EQ(taps(), 4);
    world->soundAsked = nullptr;
}

// As the assets come, the clips of the rules' pages are prepared ahead: how to play's in page order, then how to
// win's, each once though the two sets share pages.
TEST_F(Match3Host, TheRulesPagesClipsArePreparedAheadInPageOrder) {
    player.Launch(kGame, Record({}), Record({{"Seed", 7}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(10);
    Match3Screens* screens = Find<Match3Screens>();
    ASSERT_TRUE(screens && screens->videoPreloader);
    const auto& prepared = screens->videoPreloader->preloadedPlayers;
    std::vector<TivProto::VideoPreloadBase*> expected;
    for (const HowToPlay* rules : {screens->howToPlayScreen.TryGet(), screens->howToWinScreen.TryGet()}) {
        ASSERT_NE(rules, nullptr);
        for (const auto& page : rules->pages) {
            TivProto::VideoPreloadBase* video = page->videoPlayer.TryGet();
            if (std::find(expected.begin(), expected.end(), video) == expected.end()) {
                expected.push_back(video);
            }
        }
    }
    ASSERT_FALSE(screens->howToPlayScreen->pages.empty());
    ASSERT_EQ(prepared.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(prepared[i].TryGet(), expected[i]) << i;
        EXPECT_FALSE(expected[i]->VideoFileName().empty()) << i;
    }
}

}  // namespace
}  // namespace Tivra3PrimeMatch3

namespace Tivra3PrimeMatch3 {
namespace {

using namespace Testing;

PointyFingerCursor* FingerCursor() {
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        if (auto found = scene->FindComponents<PointyFingerCursor>(); !found.empty()) {
            return found.front();
        }
    }
    return nullptr;
}

TEST_F(Match3Host, TheFingerCursorFollowsAHeldTouchOnlyWhereItIsAllowed) {
    player.Launch(kGame, Record({}), Record({{"Seed", 7}, {"T", "60"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(60);
    PressIntoPlay(player);
    ASSERT_TRUE(UntilBoardRests());
    PointyFingerCursor* cursor = FingerCursor();
    ASSERT_NE(cursor, nullptr);
    tivra::SceneObject* finger = cursor->cursorObject.TryGet();
    ASSERT_NE(finger, nullptr);
    GameProtoWorld* world = GameProtoWorld::Find();
    const auto at = GemOnScreen(2, 5);
    // As shipped the finger is for the tools' own runs: a player's held touch shows nothing.
    tivra::Input::Touch(0, tivra::TouchPhase::Down, at.first, at.second);
    player.Step(3);
    EXPECT_FALSE(finger->ActiveSelf());
    tivra::Input::Touch(0, tivra::TouchPhase::Up, at.first, at.second);
    player.Step(3);
    // Allowed everywhere, it stands over the touched gem while the touch is held and goes when it lifts.
    cursor->editorOnly = false;
    tivra::Input::Touch(0, tivra::TouchPhase::Down, at.first, at.second);
    player.Step(3);
    ASSERT_TRUE(finger->ActiveSelf());
    const tivra::Vec3 gem = world->CellToWorld(2.0f, 5.0f);
    const tivra::Vec3 side = world->CellSize();
    EXPECT_NEAR(finger->Position().x, gem.x, side.x / 2);
    EXPECT_NEAR(finger->Position().y, gem.y, side.y / 2);
    tivra::Input::Touch(0, tivra::TouchPhase::Up, at.first, at.second);
    player.Step(3);
    EXPECT_FALSE(finger->ActiveSelf());
    // Switched off, it stays hidden under a held touch.
    cursor->showCursorEffect = false;
    tivra::Input::Touch(0, tivra::TouchPhase::Down, at.first, at.second);
    player.Step(3);
    EXPECT_FALSE(finger->ActiveSelf());
    tivra::Input::Touch(0, tivra::TouchPhase::Up, at.first, at.second);
    player.Step(3);
}

// The help screen closes by either of its buttons with the settings' closing sound, and each showing is counted in
// the game's summary.
TEST_F(Match3Host, TheHelpScreenClosesByItsButtonsAndCountsEachShowing) {
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 3}, {"T", "5"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    GameProtoWorld* world = GameProtoWorld::Find();
    HelpScreen* help = Find<Match3Screens>()->helpScreen.TryGet();
    ASSERT_TRUE(world && help);
    std::vector<std::string> asked;
    world->soundAsked = [&asked](std::string_view key) { asked.emplace_back(key); };
    for (const char* close : {"OK", "Close"}) {
        help->Owner().SetActive(true);
        player.Step(2);
        ASSERT_TRUE(TapControl(player, close)) << close;
        player.Step(2);
        EXPECT_FALSE(help->Owner().ActiveSelf()) << close;
        EXPECT_EQ(std::count(asked.begin(), asked.end(), "SoundSettingsMenuClose"), 1) << close;
        asked.clear();
    }
    // The game runs out under it all; its summary counts both showings.
    tivra::Value summary;
    for (int frame = 0; frame < 60 * 40 && !summary.IsObject(); ++frame) {
        player.Step(1);
        for (const auto* call : player.Called("analyticsQueueEvent")) {
            if (call->args[0].StringOr("") == "match3tivra3prime_game_summary") {
                summary = tivra::ParseJson(call->args[1].AsString());
            }
        }
    }
    ASSERT_TRUE(summary.IsObject());
    EXPECT_EQ(summary["InfoScreen_Opened"].AsInt(), 2);
}

// A quick second tap does not reach the screen the first one opened, and taps while the application is not in front
// are dropped; after the opening's moment the rules turn their pages as ever.
TEST_F(Match3Host, TapsAreDroppedAsTheRulesOpenAndWhileTheGameIsNotInFront) {
    player.Launch(kGame, Record({}), Record({{"Seed", 3}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(60);
    Match3Screens* screens = Find<Match3Screens>();
    Tivra3PrimeCommon::HowToPlayPager* rules = screens->howToPlay.TryGet();
    ASSERT_TRUE(rules);
    ASSERT_TRUE(TapControl(player, "How to play"));
    player.Step(1);
    ASSERT_TRUE(rules->IsOpen());
    ASSERT_TRUE(TapControl(player, "Next"));
    player.Step(1);
    EXPECT_EQ(rules->Page(), 0) << "the tap came as the rules opened";
    player.Step(20);
    screens->OnApplicationFocus(false);
    ASSERT_TRUE(TapControl(player, "Next"));
    player.Step(1);
    EXPECT_EQ(rules->Page(), 0) << "the game was not in front";
    screens->OnApplicationFocus(true);
    ASSERT_TRUE(TapControl(player, "Next"));
    player.Step(1);
    EXPECT_EQ(rules->Page(), 1);
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
