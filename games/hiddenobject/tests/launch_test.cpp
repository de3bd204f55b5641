// Whole entries through the host's side of the protocol: a round game won by touches alone, a path game ended by
// its goals, an abort inside a round's last moments, a bad seed, and the small fixes beside them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <typeinfo>

#include "engine/anim/animator.h"
#include "engine/assets/bundles.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/gfx/bundle_sprites.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "framework/util/proto_convert.h"
#include "games/common/art/art_library.h"
#include "games/common/art/bundle_pictures.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/skip_overlay.h"
#include "games/hiddenobject/tests/host_fixture.h"
#include "games/hiddenobject/ui/gameplay_controller.h"
#include "games/hiddenobject/ui/gameplay_panel.h"
#include "games/hiddenobject/ui/goal_icon.h"
#include "games/hiddenobject/ui/hint_pause_overlay.h"
#include "games/hiddenobject/ui/loading_overlay.h"
#include "games/hiddenobject/ui/magnifying_glass.h"
#include "games/hiddenobject/ui/minimap.h"
#include "games/hiddenobject/ui/narwhal_display.h"
#include "games/hiddenobject/ui/notifications.h"
#include "games/hiddenobject/ui/outro_panel.h"
#include "games/hiddenobject/ui/power_up_effect.h"
#include "games/hiddenobject/ui/round_indicator.h"
#include "games/hiddenobject/ui/texture_scroll.h"
#include "games/hiddenobject/ui/web_input_handler.h"
#include "games/hiddenobject/world/animated_object.h"
#include "games/hiddenobject/world/blur_controller.h"
#include "games/hiddenobject/world/level_view.h"
#include "games/hiddenobject/world/warp_controller.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeHiddenObject {
namespace {

using namespace Testing;
using Tivra3PrimeAPI::Testing::Player;

struct HiddenLaunch : ::testing::Test {
    void SetUp() override { Register(); }
};

HiddenWorld& W() {
    return *Find<HiddenWorld>();
}

// Steps until the condition holds, at most `seconds` of game frames.
template <typename F>
bool StepUntil(Player& player, double seconds, F condition) {
    for (int i = 0; i < int(seconds * 60); ++i) {
        if (condition()) {
            return true;
        }
        player.Step(1);
    }
    return condition();
}

// Whether the interface draws `over` after `under`: it comes later in the tree's order, as a canvas draws.
bool DrawnOver(const tivra::SceneObject& over, const tivra::SceneObject& under) {
    const auto path = [](const tivra::SceneObject* o) {
        std::vector<int> indices;
        for (; o && o->Parent(); o = o->Parent()) {
            indices.insert(indices.begin(), o->SiblingIndex());
        }
        return indices;
    };
    return path(&under) < path(&over);
}

// Launches a round game of seed 11 and plays on until its first round runs.
bool IntoRound(Player& player) {
    if (!Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})) || !IntoPlay(player)) {
        return false;
    }
    HiddenWorld& w = W();
    return StepUntil(player, 30, [&] { return w.flow.RoundInProgress.Value(); });
}

// Taps an object of each goal of the round still unfound; false when one cannot be seen or does not count.
bool FindRoundGoals(Player& player) {
    HiddenWorld& w = W();
    for (const GoalPtr& goal : w.flow.CurrentGoals.Value()) {
        if (goal->CompletedCount > 0) {
            continue;
        }
        // A hint that holds the game takes the next touch: the player taps it away first.
        if (w.hints.Paused()) {
            player.Tap(std::pair<float, float>{270, 600});
            player.Step(2);
        }
        const int object = ShownObjectOf(w, goal->GoalInfo.Id);
        if (object < 0) {
            ADD_FAILURE() << "no " << goal->GoalInfo.Name << " to be seen";
            return false;
        }
        player.Tap(*ObjectPoint(w, object));
        player.Step(2);
        if (goal->CompletedCount != 1) {
            ADD_FAILURE() << "the tap on " << goal->GoalInfo.Name << " did not find it";
            return false;
        }
    }
    return true;
}

// A round mode that turns down every level it is allowed to, as one whose rounds never fit would.
class PickyNarwhalModeSO : public NarwhalModeSO {
public:
    using NarwhalModeSO::NarwhalModeSO;
    int attempts = 0;
    bool InitializeGameMode(bool allowFail) override {
        ++attempts;
        const bool laidOut = NarwhalModeSO::InitializeGameMode(allowFail);
        return !allowFail && laidOut;
    }
};

// The launcher's Custom editor lists every key a preset sets: the join record's mode with the start record's rules.
TEST(HiddenCatalogue, TheEditorListsEveryKeyThePresetsSet) {
    RegisterOnce(kGame, &RegisterGame_hiddenobject);
    EXPECT_EQ(PresetKeysTheEditorLacks(kGame), std::vector<std::string>{});
}

// Every page a level's rooms and props are drawn from is read in the load (the rooms' walls are pages of their
// own), so that the frame that builds the level reads none.
TEST_F(HiddenLaunch, TheLevelsPicturesAreReadBeforeTheLevelIsBuilt) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
    ASSERT_EQ(W().State(), FlowState::Menu);
    const PrefabsConfig& content = ShippedContent();
    int pages = 0;
    for (const std::vector<GridObject>* list : {&content.Specials, &content.Regulars}) {
        for (const GridObject& room : *list) {
            for (const std::string& name : {room.sprite, room.groundSprite}) {
                Tivra3PrimeCommon::PictureInfo info;
                ASSERT_TRUE(Tivra3PrimeCommon::FindPicture("hiddenobjecttivra3prime_scene", name, info)) << name;
                EXPECT_TRUE(tivra::BundleSprites::PageRead("hiddenobjecttivra3prime_scene", info.page)) << name;
                pages += info.page.find("room_") != std::string::npos ? 1 : 0;
            }
        }
    }
    EXPECT_GT(pages, 0) << "the walls' own pages are among them";
}

// A level the mode turns down is taken away and built again, up to three times; the third, which may not fail, is
// played.
TEST_F(HiddenLaunch, ALevelTurnedDownIsBuiltAgainUpToThreeTimes) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
    player.Step(5);
    HiddenWorld& w = W();
    ASSERT_EQ(w.State(), FlowState::Menu);
    auto picky = std::make_unique<PickyNarwhalModeSO>(w);
    PickyNarwhalModeSO* mode = picky.get();
    w.mode = std::move(picky);
    ASSERT_TRUE(IntoPlay(player));
    EXPECT_EQ(mode->attempts, 3);
    auto count = [&](const std::string& line) { return std::count(w.log.begin(), w.log.end(), line); };
    EXPECT_EQ(count("Generation attemt 1 ") + count("Generation attemt 2 ") + count("Generation attemt 3 "), 3);
    EXPECT_EQ(count("Failed to generate valid level, despawn and try again"), 2);
    EXPECT_EQ(count("Generation sucesfull"), 1);
    EXPECT_EQ(w.level.generation, 3);
    for (int object : w.level.HiddenObjects) {
        EXPECT_EQ(w.level.objects[size_t(object)].generation, 3) << "nothing of a level taken away stays";
    }
    EXPECT_EQ(mode->roundInfos.size(), size_t(w.config->RoundCount()));
}

TEST_F(HiddenLaunch, RoundGameWonByTouchesWithEveryGoalAndNoMistake) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}, {"T", "300"}})));
    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    int expectedBonus = 0;
    for (int round = 1; round <= 5; ++round) {
        ASSERT_TRUE(StepUntil(player, 30,
                              [&] {
                                  return w.flow.RoundInProgress.Value() && w.flow.CurrentRound.Value() == round &&
                                         w.flow.CurrentGoals.Value().size() == size_t(w.config->Rounds.Get(round - 1));
                              }))
            << "round " << round;
        ASSERT_TRUE(FindRoundGoals(player)) << "round " << round;
        if (round == 1) {
            EXPECT_GT(Find<HiddenScreens>()->GoalIconBubblesShowing(), 0) << "the last find's icon gives off bubbles";
        }
        // The round ends 1.5 seconds after its last find; its bonus is the share of round time left then.
        const double left = 50 - w.timer.ElapsedRoundTime.Value();
        const int before = w.gameScore->TimeBonus.Get();
        ASSERT_TRUE(StepUntil(player, 5, [&] { return !w.flow.RoundInProgress.Value(); }));
        const double leftAtSkip = 50 - w.timer.ElapsedRoundTime.Value();
        EXPECT_NEAR(leftAtSkip, left - 1.5, 0.05);
        const int bonus = int(std::ceil(float(500 * leftAtSkip / 50)));
        EXPECT_EQ(w.gameScore->TimeBonus.Get() - before, bonus) << "round " << round;
        expectedBonus += bonus;
    }
    ASSERT_TRUE(StepUntil(player, 30, [&] { return !player.Called("scoreUpdate").empty(); }));
    EXPECT_EQ(w.flow.EndReason.Value(), int(EndReason::Finish));
    EXPECT_EQ(w.scoreSO.MistakeObjectCount.Value(), 0);
    // Twenty goals at 200 each, the five rounds' bonuses and the perfect game.
    EXPECT_EQ(w.mode->AllGoals().size(), 20u);
    const int expected = 20 * 200 + expectedBonus + 500;
    EXPECT_EQ(player.Score()["score"].AsInt(), expected);
    EXPECT_EQ(w.gameScore->PerfectGameBonus.Get(), 500);
    player.Step(180);
    HiddenScreens* screens = Find<HiddenScreens>();
    ASSERT_TRUE(screens && screens->endScreen);
    EXPECT_GT(screens->endScreen->Sparkles(), 0) << "a winning catch gets its sparkles";
    // Both best scores stood at 0: each counts up to this game's score, which beats them, under its star.
    ASSERT_TRUE(StepUntil(player, 10, [&] { return !screens->endScreen->Counting(); }));
    const Tivra3PrimeCommon::EndScreen& end = *screens->endScreen;
    EXPECT_EQ(end.dailyBest->Text(), tivra::Format("{0:N0}", expected));
    EXPECT_EQ(end.lifetimeBest->Text(), tivra::Format("{0:N0}", expected));
    EXPECT_TRUE(end.dailyStar->ActiveSelf() && end.lifetimeStar->ActiveSelf());
    EXPECT_TRUE(TapControl(player, "SUBMIT"));
    EXPECT_TRUE(player.Until("returnToContainer", 5));
}

// On every shape of screen each goal of every round lies in the open sea: the tap that finds it meets none of the
// display's pieces (the top bar, the narwhal's track, the goal strip) on its way.
TEST_F(HiddenLaunch, EveryRoundsGoalsLieClearOfTheDisplayOnEveryShape) {
    const std::vector<std::tuple<int, int, int>> shapes = {
        {540, 960, 3}, {540, 1260, 5}, {720, 960, 7}, {1280, 720, 2}};
    for (const auto& [width, height, seed] : shapes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " seed " + std::to_string(seed));
        Player player({.width = width, .height = height});
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", seed}})));
        ASSERT_TRUE(IntoPlay(player));
        HiddenWorld& w = W();
        HiddenScreens* screens = Find<HiddenScreens>();
        ASSERT_TRUE(screens && screens->hud);
        for (int round = 1; round <= w.config->RoundCount(); ++round) {
            ASSERT_TRUE(StepUntil(
                player, 30, [&] { return w.flow.RoundInProgress.Value() && w.flow.CurrentRound.Value() == round; }))
                << "round " << round;
            for (const GoalPtr& goal : w.flow.CurrentGoals.Value()) {
                if (goal->CompletedCount > 0) {
                    continue;
                }
                if (w.hints.Paused()) {
                    player.Tap(std::pair<float, float>{float(width) / 2, float(height) / 2});
                    player.Step(2);
                }
                const int object = ShownObjectOf(w, goal->GoalInfo.Id);
                ASSERT_GE(object, 0) << "no " << goal->GoalInfo.Name << " to be seen in round " << round;
                const std::pair<float, float> at = *ObjectPoint(w, object);
                const tivra::Vec2 lowerLeft{at.first, float(height) - at.second};
                for (const char* name : {"Top", "Track", "Bottom"}) {
                    tivra::SceneObject* piece = screens->hud->Find(name);
                    ASSERT_TRUE(piece) << name;
                    EXPECT_FALSE(piece->ActiveInHierarchy() &&
                                 piece->GetComponent<tivra::RectTransform>()->ContainsScreenPoint(lowerLeft))
                        << goal->GoalInfo.Name << " lies under " << name << " in round " << round;
                }
                player.Tap(at);
                player.Step(2);
                ASSERT_EQ(goal->CompletedCount, 1) << "the tap on " << goal->GoalInfo.Name << " in round " << round;
            }
        }
    }
}

// The narwhal swims along its track with the round's time, or with the game's time left when the clock will end the
// game before the round would: it reaches the bubble as the game ends. Its swim to the bubble ripples it faster.
TEST_F(HiddenLaunch, TheNarwhalSwimsOverTheTimeTheRoundReallyHas) {
    for (int time : {300, 30}) {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}, {"T", time}})));
        ASSERT_TRUE(IntoPlay(player));
        HiddenWorld& w = W();
        HiddenScreens* screens = Find<HiddenScreens>();
        ASSERT_TRUE(StepUntil(player, 30, [&] { return w.flow.RoundInProgress.Value(); }));
        player.Step(2);
        const double left = w.timer.RemainingGameTime();
        const double length = std::min(left, 50.0);
        player.Step(int(length * 0.5 * 60));
        EXPECT_NEAR(screens->TrackValue(), 0.5, 0.03) << "a game of " << time << " s";
        EXPECT_FLOAT_EQ(screens->NarwhalWaveSpeed(), w.tuning->narwhalWaveSpeed);
        if (time == 300) {
            ASSERT_TRUE(TapControl(player, "SKIP"));
            player.Step(12);
            EXPECT_FLOAT_EQ(screens->NarwhalWaveSpeed(), w.tuning->narwhalZoomWaveSpeed);
            EXPECT_GT(screens->NarwhalBubblesShowing(), 0) << "it hurries in a trail of bubbles";
            ASSERT_TRUE(StepUntil(player, 5, [&] { return w.cameraSO.IsCameraMoving.Value(); }));
            player.Step(60);
            EXPECT_EQ(screens->NarwhalBubblesShowing(), 0);
        } else {
            player.Step(int(length * 0.5 * 60) - 30);
            EXPECT_GT(screens->TrackValue(), 0.95f);
        }
    }
}

// The join record's mode name picks a new mode of that name each time; a name the library lacks gets the round mode.
TEST_F(HiddenLaunch, TheModeLibraryMakesANewModeOfTheNameOrTheDefault) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 5}, {"T", "300"}})));
    HiddenWorld& w = W();
    const GameModeLibrarySO& library = w.gameModeLibrary;
    const std::pair<std::string, std::string> cases[] = {
        {kRoundMode, kRoundMode}, {kPathMode, kPathMode}, {kPathAllGoalsMode, kPathAllGoalsMode},
        {"rounds", kRoundMode},   {"", kRoundMode},
    };
    for (const auto& [asked, made] : cases) {
        const std::unique_ptr<GameModeSO> mode = library.GetGameMode(asked, w);
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->GameModeName(), made) << asked;
        EXPECT_EQ(dynamic_cast<MeanderTwoModeSO*>(mode.get()) != nullptr, made == kPathAllGoalsMode) << asked;
    }
    EXPECT_NE(library.GetGameMode(kPathMode, w), library.GetGameMode(kPathMode, w));
    EXPECT_NE(library.GetGameMode(kRoundMode, w).get(), w.mode.get());
    // Only a name the library lacks is warned of, naming the library, the name and the mode given instead.
    tivra::LogCapture log;
    library.GetGameMode(kPathMode, w);
    EXPECT_EQ(log.Count(tivra::LogLevel::Warning), 0);
    library.GetGameMode("SPIRAL", w);
    EXPECT_TRUE(
        log.Contains(std::string("[GameModeLibrarySO] There is no game mode with name 'SPIRAL' in this library. "
                                 "Returning default mode: ") +
                     kRoundMode + "."));
}

// While the round camera stands on its spot, a find's points fly into the round's bubble and the score leaves them
// out; the round's end pops them (and its time bonus, from the bubble) into the score.
TEST_F(HiddenLaunch, RoundPointsWaitInTheBubbleUntilItPops) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}, {"T", "300"}})));
    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    int shown = -1;
    w.scoreSO.OnNewScore.Add([&](int score, int) { shown = score; });
    ASSERT_TRUE(StepUntil(player, 30, [&] {
        return w.flow.RoundInProgress.Value() && w.flow.CurrentRound.Value() == 1 &&
               w.flow.CurrentGoals.Value().size() == size_t(w.config->Rounds.Get(0));
    }));
    ASSERT_TRUE(w.scoreTracker.activeBubble.has_value()) << "a round's start makes its bubble";
    ASSERT_TRUE(FindRoundGoals(player));
    player.Step(30);
    const int points = w.gameScore->PointsInBubble.Get();
    EXPECT_EQ(points, 200 * w.config->Rounds.Get(0));
    ASSERT_TRUE(w.scoreTracker.activeBubble.has_value());
    int held = 0;
    for (int p : w.scoreTracker.activeBubble->scores) {
        held += p;
    }
    EXPECT_EQ(held, points);
    EXPECT_EQ(w.gameScore->TotalScore(), points);
    EXPECT_LE(shown, 0) << "the score shows nothing the bubble still holds";
    ASSERT_TRUE(StepUntil(player, 5, [&] { return !w.flow.RoundInProgress.Value(); }));
    ASSERT_TRUE(StepUntil(player, 10, [&] { return shown == w.gameScore->TotalScore(); }));
    EXPECT_GT(w.gameScore->TimeBonus.Get(), 0);
    EXPECT_EQ(w.gameScore->PointsInBubble.Get(), 0);
    EXPECT_EQ(shown, points + w.gameScore->TimeBonus.Get());
}

TEST_F(HiddenLaunch, PathGameEndsByItsGoalsBeforeTheClock) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kPathMode}}), Record({{"Seed", 5}, {"T", "300"}})));
    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    auto* path = dynamic_cast<MeanderModeSO*>(w.mode.get());
    ASSERT_NE(path, nullptr);
    const int toPlay = path->GoalsToPlay();
    int found = 0;
    for (int frame = 0; frame < 300 * 60 && w.State() == FlowState::GamePlay && !path->gameEnded; ++frame) {
        for (const GoalPtr& goal : w.flow.CurrentGoals.Value()) {
            if (goal->CompletedCount > 0) {
                continue;
            }
            const int object = ShownObjectOf(w, goal->GoalInfo.Id);
            if (object >= 0) {
                player.Tap(*ObjectPoint(w, object));
                found += goal->CompletedCount > 0 ? 1 : 0;
                break;
            }
        }
        player.Step(1);
    }
    // The game ends with its goals: the scheduled number found, or left the strip, long before the clock.
    EXPECT_EQ(w.flow.EndReason.Value(), int(EndReason::Finish));
    EXPECT_GT(w.timer.RemainingGameTime(), 100);
    EXPECT_GT(found, 0);
    // The bonus for the finds made is the clock's: it flies from the time, at the top, to the score.
    HiddenScreens* screens = Find<HiddenScreens>();
    const std::string bonusText = tivra::Format("{0:N0}", w.gameScore->TimeBonus.Get());
    const ScoreFlyout* bonusFlyout = nullptr;
    for (const auto& f : screens->flyoutFactory.Flyouts()) {
        if (const ScoreFlyout* flyout = f.TryGet(); flyout && flyout->text && flyout->text->Text() == bonusText) {
            bonusFlyout = flyout;
        }
    }
    ASSERT_TRUE(bonusFlyout);
    EXPECT_GT(bonusFlyout->startPosition.y, screens->TargetOf(FlyoutTarget::Score).y - 300);
    EXPECT_LT(std::abs(bonusFlyout->startPosition.x - screens->TargetOf(FlyoutTarget::Time).x), 60);
    ASSERT_TRUE(StepUntil(player, 30, [&] { return !player.Called("scoreUpdate").empty(); }));
    const int goalPoints = w.gameScore->GoalObjectScore.Get();
    EXPECT_EQ(goalPoints, 200 * w.scoreSO.GoalsCompletedCount.Value());
    const double fraction = std::min(1.0, double(w.scoreSO.GoalObjectCount.Value()) / toPlay);
    const int bonus = int(std::ceil(float(500 * fraction)));
    EXPECT_EQ(w.gameScore->TimeBonus.Get(), bonus);
    EXPECT_EQ(player.Score()["score"].AsInt(), w.gameScore->TotalScore());
}

TEST_F(HiddenLaunch, AbortInsideTheLastGoalsWaitEndsTheGameOnce) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}, {"T", "300"}})));
    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    ASSERT_TRUE(StepUntil(player, 30, [&] { return w.flow.RoundInProgress.Value(); }));
    ASSERT_TRUE(FindRoundGoals(player));
    // Within the 1.5 seconds before the round would end, the player ends the game from the pause window.
    ASSERT_TRUE(TapControl(player, "II"));
    player.Step(10);
    ASSERT_TRUE(TapControl(player, "End Game"));
    player.Step(60 * 8);
    EXPECT_EQ(w.flow.EndReason.Value(), int(EndReason::Abort));
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
    EXPECT_EQ(w.flow.CurrentRound.Value(), 1);
    EXPECT_TRUE(player.Score()["aborted"].AsString() == "True" || player.Score()["aborted"].BoolOr(false));
}

// The pause window is the family's settings screen over this game's clock, volumes and vibration: the clock
// stands while the allowance lasts, the sliders and switches set the game's own audio values, and closing it by
// Resume or by the game's end lets the clock run again.
TEST_F(HiddenLaunch, ThePauseWindowHoldsTheClockAndSetsTheGamesOwnAudio) {
    Player player;
    ASSERT_TRUE(
        Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}, {"PT", "3"}, {"T", "40"}})));
    player.Step(30);
    ASSERT_TRUE(TapControl(player, "Settings"));
    player.Step(5);
    HiddenScreens* screens = Find<HiddenScreens>();
    Tivra3PrimeCommon::SettingsScreen* settings = screens->settings.TryGet();
    ASSERT_TRUE(settings && settings->IsOpen());
    EXPECT_EQ(settings->title->Text(), "Settings");
    EXPECT_FALSE(settings->endGameButton->Owner().ActiveSelf());
    ASSERT_TRUE(TapControl(player, "Close"));
    player.Step(5);
    EXPECT_FALSE(settings->IsOpen());

    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    ASSERT_TRUE(StepUntil(player, 30, [&] { return w.flow.RoundInProgress.Value(); }));
    ASSERT_TRUE(TapControl(player, "II"));
    player.Step(2);
    ASSERT_TRUE(settings->IsOpen());
    EXPECT_TRUE(w.timer.IsGamePaused.Value());
    EXPECT_EQ(settings->title->Text(), "Game Paused");
    player.Step(1);
    EXPECT_EQ(settings->gameClock->Text(), screens->timeText->Text()) << "the window and the display tell one time";
    const double left = w.timer.RemainingGameTime();
    const double paused = w.timer.ElapsedPauseTime.Value();
    player.Step(120);
    EXPECT_DOUBLE_EQ(w.timer.RemainingGameTime(), left) << "the clock stands within the allowance";
    EXPECT_NEAR(w.timer.ElapsedPauseTime.Value() - paused, 2.0, 1e-6) << "and the time goes to the allowance";

    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    auto stored = [&](const char* key) {
        return sdk->GetLocalStorage().GetFloat(key, -1, Tivra3PrimeAPI::StorageScope::None);
    };
    settings->musicSlider->SetValue(0);
    EXPECT_TRUE(w.audio.IsMusicMutedValue.Value()) << "a music slider at 0 mutes the music";
    EXPECT_FALSE(settings->musicToggle->IsOn());
    EXPECT_EQ(sdk->GetLocalStorage().GetInt("MusicEnabled", -1, Tivra3PrimeAPI::StorageScope::None), 0);
    settings->musicToggle->SetIsOn(true);
    EXPECT_FALSE(w.audio.IsMusicMutedValue.Value());
    EXPECT_DOUBLE_EQ(w.audio.MusicVolumeValue.Value(), 1) << "unmuted at 0, the music comes back at full volume";
    EXPECT_FLOAT_EQ(settings->musicSlider->Value(), 1);
    settings->soundSlider->SetValue(0.5f);
    settings->soundToggle->SetIsOn(false);
    EXPECT_TRUE(w.audio.IsSFXMutedValue.Value());
    EXPECT_EQ(settings->soundSlider->Value(), 0) << "muted shows 0";
    EXPECT_FLOAT_EQ(stored("SoundVolume"), 0.5f) << "and keeps the volume";
    settings->soundToggle->SetIsOn(true);
    EXPECT_FLOAT_EQ(settings->soundSlider->Value(), 0.5f);

    ASSERT_TRUE(TapControl(player, "Resume"));
    player.Step(2);
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_FALSE(w.timer.IsGamePaused.Value());
    player.Step(60);
    EXPECT_LT(w.timer.RemainingGameTime(), left) << "closed, the clock runs again";

    // The allowance spent, the clock runs with the window open, which says so; the time-out closes it.
    ASSERT_TRUE(TapControl(player, "II"));
    player.Step(2);
    ASSERT_TRUE(settings->IsOpen());
    ASSERT_TRUE(StepUntil(player, 5, [&] { return w.timer.ElapsedPauseTime.Value() > 3; }));
    player.Step(2);
    EXPECT_EQ(settings->title->Text(), "Game <b>Not</b> Paused");
    ASSERT_TRUE(StepUntil(player, 60, [&] { return w.flow.EndReason.Value() != 0; }));
    EXPECT_EQ(w.flow.EndReason.Value(), int(EndReason::Timeout));
    player.Step(2);
    EXPECT_FALSE(settings->IsOpen()) << "the game's end closes the window at once, before its last show";
    EXPECT_FALSE(w.timer.IsGamePaused.Value());
    EXPECT_FALSE(settings->Open()) << "once the game has an end reason the window stays shut";
}

// The start screen's window and the pause window each open with a fresh model of the game's own values: the
// build, the audio controllers' values and the vibration value. The start screen's window closes through its
// model; the pause window marks the game as paused only while it is shown, however it is closed.
TEST_F(HiddenLaunch, TheSettingsAndPauseWindowsOpenWithTheirOwnModels) {
    {
        // The start screen keeps one window at a time: settings close the rules, and the dive closes the settings.
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}, {"T", "40"}})));
        player.Step(30);
        HiddenScreens* screens = Find<HiddenScreens>();
        // A button whose model has no action for it does nothing.
        screens->menuModel.OnProTipsClicked = nullptr;
        ASSERT_TRUE(TapControl(player, "Pro tips"));
        player.Step(1);
        EXPECT_FALSE(screens->proTips->IsOpen());
        ASSERT_TRUE(TapControl(player, "How to play"));
        player.Step(1);
        ASSERT_TRUE(screens->howToPlay->IsOpen());
        screens->ShowSettingsWindow();
        EXPECT_FALSE(screens->howToPlay->IsOpen());
        EXPECT_TRUE(screens->settings->IsOpen());
        bool dived = false;
        screens->ShowDiveAnimation([&] { dived = true; });
        EXPECT_FALSE(screens->settings->IsOpen());
        EXPECT_TRUE(StepUntil(player, 600, [&] { return dived; }));
    }
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}, {"T", "40"}})));
    player.Step(30);
    HiddenScreens* screens = Find<HiddenScreens>();
    HiddenWorld& w = W();
    Tivra3PrimeCommon::SettingsScreen* settings = screens->settings.TryGet();
    ASSERT_TRUE(settings);
    w.audio.IsMusicMutedValue.SetValue(false);
    w.audio.MusicVolumeValue.SetValue(0.3);
    ASSERT_TRUE(TapControl(player, "Settings"));
    player.Step(2);
    ASSERT_TRUE(settings->IsOpen());
    UISettingsController& menu = screens->settingsController;
    ASSERT_TRUE(menu.model.OnClose);
    EXPECT_EQ(menu.model.HapticsSO, &w.haptics);
    const std::string build = Tivra3PrimeAPI::Tivra3Prime::Instance()->GetBuildHash();
    EXPECT_EQ(menu.model.BuildHash, build);
    EXPECT_EQ(settings->buildLabel->Text(), "Build: " + build);
    EXPECT_FLOAT_EQ(settings->musicSlider->Value(), 0.3f) << "the window opens on the current volume";
    EXPECT_FALSE(w.timer.IsGamePaused.Value()) << "the start screen's window pauses nothing";
    menu.model.OnClose();
    EXPECT_FALSE(settings->IsOpen());
    ASSERT_TRUE(TapControl(player, "Settings"));
    player.Step(2);
    ASSERT_TRUE(TapControl(player, "Close"));
    player.Step(2);
    EXPECT_FALSE(menu.Engaged()) << "closed by its own button, the window lets its close action go";

    // Set while no window is open, a value is what the next window shows.
    w.audio.IsMusicMutedValue.SetValue(true);
    ASSERT_TRUE(IntoPlay(player));
    ASSERT_TRUE(StepUntil(player, 30, [&] { return w.flow.RoundInProgress.Value(); }));
    UIPauseController& pause = screens->pauseController;
    ASSERT_TRUE(pause.OnEngage());
    player.Step(1);
    EXPECT_TRUE(w.timer.IsGamePaused.Value());
    EXPECT_EQ(pause.model.AudioHandler, &pause.volumeHandler);
    EXPECT_EQ(settings->musicSlider->Value(), 0) << "a muted channel's slider shows 0";
    EXPECT_FALSE(settings->musicToggle->IsOn());
    EXPECT_DOUBLE_EQ(w.audio.MusicVolumeValue.Value(), 0.3) << "and keeps its volume";
    menu.model.OnClose();
    EXPECT_TRUE(settings->IsOpen()) << "the start screen's old close action no longer closes anything";
    pause.DisengageController();
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_FALSE(w.timer.IsGamePaused.Value());
    ASSERT_TRUE(pause.OnEngage());
    player.Step(1);
    screens->HideGameplay();
    EXPECT_FALSE(w.timer.IsGamePaused.Value()) << "hiding the display with the window open lets the game run";
}

// The start screen opens one window at a time: the settings window closes the rules, and the dive closes whatever
// is open. Each of the rules and the pro tips is reported to the host as it opens.
TEST_F(HiddenLaunch, TheStartScreensWindowsOpenOneAtATimeAndTheDiveClosesThem) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
    player.Step(30);
    HiddenScreens* screens = Find<HiddenScreens>();
    ASSERT_TRUE(screens && screens->howToPlay && screens->proTips && screens->settings);
    auto reported = [&](const std::string& suffix) {
        int n = 0;
        for (const auto* call : player.Called("analyticsQueueEvent")) {
            const std::string name = call->args[0].AsString();
            n += name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        }
        return n;
    };
    ASSERT_TRUE(TapControl(player, "Pro tips"));
    player.Step(20);
    EXPECT_TRUE(screens->proTips->IsOpen());
    EXPECT_EQ(reported("ProTipsOpened"), 1);
    screens->ShowSettingsWindow();
    player.Step(20);
    EXPECT_FALSE(screens->proTips->IsOpen()) << "the settings window stands over neither of the others";
    EXPECT_TRUE(screens->settings->IsOpen());
    W().HowToPlayPressed();
    player.Step(20);
    EXPECT_TRUE(screens->howToPlay->IsOpen());
    EXPECT_EQ(reported("HowToPlayOpened"), 1);
    bool dived = false;
    screens->ShowDiveAnimation([&] { dived = true; });
    player.Step(90);
    EXPECT_TRUE(dived);
    EXPECT_FALSE(screens->howToPlay->IsOpen());
    EXPECT_FALSE(screens->settings->IsOpen());
}

// A player's first PLAY opens the rules instead and remembers it; their last page's PLAY starts the game. A player
// who has read them starts at once. The host hears that the rules were opened, and the game's summary at its end.
TEST_F(HiddenLaunch, TheFirstStartShowsTheRulesOnceAndTheHostHearsOfThem) {
    auto events = [](const Player& player, const std::string& suffix) {
        std::vector<tivra::Value> found;
        for (const auto* call : player.Called("analyticsQueueEvent")) {
            const std::string name = call->args[0].AsString();
            if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
                found.push_back(tivra::ParseJson(call->args[1].AsString()));
            }
        }
        return found;
    };
    for (const bool read : {false, true}) {
        SCOPED_TRACE(read ? "rules read before" : "first game");
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}, {"T", "20"}})));
        auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
        if (read) {
            sdk->GetLocalStorage().SetInt("openedInstructions", 1, Tivra3PrimeAPI::StorageScope::None);
        }
        player.Step(30);
        ASSERT_TRUE(TapControl(player, "PLAY"));
        player.Step(30);
        HiddenScreens* screens = Find<HiddenScreens>();
        EXPECT_EQ(screens->howToPlay->IsOpen(), !read);
        EXPECT_EQ(player.Called("startGame").empty(), !read);
        EXPECT_EQ(sdk->GetLocalStorage().GetInt("openedInstructions", 0, Tivra3PrimeAPI::StorageScope::None), 1);
        EXPECT_EQ(events(player, "HowToPlayOpened").size(), read ? 0u : 1u);
        if (!read) {
            // Each of the rules' buttons clicks and buzzes the phone lightly.
            std::vector<Tivra3PrimeAPI::Tivra3VibrationType> buzzes;
            const int token = W().haptics.VibrationEvent.Subscribe(
                [&](Tivra3PrimeAPI::Tivra3VibrationType type) { buzzes.push_back(type); });
            int clicks = 0;
            const int heard = W().audio.Sound2DEvent.Subscribe(
                [&](const std::string& key, float) { clicks += key == "SoundButton"; });
            // The first page has no Back button; the second has.
            EXPECT_FALSE(screens->howToPlay->previousButton->Owner().ActiveSelf());
            ASSERT_TRUE(TapControl(player, "Next"));
            player.Step(20);
            EXPECT_TRUE(screens->howToPlay->previousButton->Owner().ActiveSelf());
            EXPECT_EQ(buzzes, std::vector{Tivra3PrimeAPI::Tivra3VibrationType::Light});
            EXPECT_EQ(clicks, 1);
            // Back on the first page, a swipe to the right turns nothing but buzzes all the same.
            screens->howToPlay->ShowPage(0);
            player.Drag({150, 600}, {400, 600}, 6);
            player.Step(20);
            EXPECT_EQ(screens->howToPlay->Page(), 0);
            EXPECT_EQ(buzzes.size(), 2u);
            W().haptics.VibrationEvent.Unsubscribe(token);
            W().audio.Sound2DEvent.Unsubscribe(heard);
            for (int page = 0; page < 12 && player.Called("startGame").empty(); ++page) {
                if (!TapControl(player, "Next")) {
                    TapControl(player, "PLAY");
                }
                player.Step(20);
            }
            EXPECT_FALSE(player.Called("startGame").empty()) << "the last page's PLAY starts the game";
        }
        // The clock runs out; the summary's event carries the score's parts.
        ASSERT_TRUE(StepUntil(player, 60, [&] { return !player.Called("scoreUpdate").empty(); }));
        const std::vector<tivra::Value> summary = events(player, "GameSummary");
        ASSERT_EQ(summary.size(), 1u);
        for (const char* key : {"TotalScore", "GoalObjectScore", "ExtraGoalObjectScore", "BonusObjectScore",
                                "TimeBonus", "PerfectGameBonus", "TimePenalty", "RoundsPlayed"}) {
            EXPECT_FALSE(summary[0][key].IsNull()) << key;
        }
    }
}

// Once PLAY has started the game, the menu's other buttons open nothing over the dive, and PLAY starts nothing more.
TEST_F(HiddenLaunch, OncePlayIsPressedTheMenuTakesNoMoreTaps) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
    Tivra3PrimeAPI::Tivra3Prime::Instance()->GetLocalStorage().SetInt("openedInstructions", 1,
                                                                      Tivra3PrimeAPI::StorageScope::None);
    player.Step(30);
    // The rules close by a tap on the dimmed screen beside their box.
    HiddenScreens* screens = Find<HiddenScreens>();
    ASSERT_TRUE(TapControl(player, "How to play"));
    player.Step(20);
    ASSERT_TRUE(screens->howToPlay->IsOpen());
    player.Tap(std::pair<float, float>{8, 600});
    player.Step(5);
    EXPECT_FALSE(screens->howToPlay->IsOpen());
    std::vector<std::pair<float, float>> buttons;
    for (const char* label : {"How to play", "Pro tips", "Settings", "PLAY"}) {
        for (const tivra::Value& node : player.Nodes()) {
            if (node["label"].StringOr("") == label && node.Find("control")) {
                buttons.push_back(Player::Centre(node));
                break;
            }
        }
    }
    ASSERT_EQ(buttons.size(), 4u);
    ASSERT_TRUE(TapControl(player, "PLAY"));
    player.Step(2);
    for (tivra::Button* b : {screens->playButton.TryGet(), screens->howToPlayButton.TryGet(),
                             screens->proTipsButton.TryGet(), screens->settingsButton.TryGet()}) {
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->interactable);
    }
    for (const auto& at : buttons) {
        player.Tap(at);
        player.Step(2);
        EXPECT_FALSE(screens->howToPlay->IsOpen());
        EXPECT_FALSE(screens->proTips->IsOpen());
        EXPECT_FALSE(screens->settings->IsOpen());
    }
    ASSERT_TRUE(StepUntil(player, 30, [&] { return W().State() == FlowState::GamePlay; }));
    EXPECT_EQ(player.Called("startGame").size(), 1u);
    EXPECT_FALSE(screens->howToPlay->IsOpen());
    EXPECT_FALSE(screens->settings->IsOpen());
}

TEST_F(HiddenLaunch, ZeroSeedLeavesThroughTheErrorRoad) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 0}})));
    player.Step(30);
    TapControl(player, "PLAY");
    for (int i = 0; i < 12 && player.Called("containerError").empty(); ++i) {
        player.Step(20);
        if (!TapControl(player, "Next")) {
            TapControl(player, "PLAY");
        }
    }
    EXPECT_TRUE(player.Until("containerError", 10));
    EXPECT_TRUE(player.Called("scoreUpdate").empty());
}

// Between the dive and the first frame of play the loading screen's three bands of water slide, each through a
// material of its own and each its own way.
TEST_F(HiddenLaunch, TheLoadingScreensWavesSlideEachItsOwnWay) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
    ASSERT_TRUE(IntoPlay(player));
    HiddenScreens* screens = Find<HiddenScreens>();
    ASSERT_TRUE(screens);
    tivra::SceneObject* loading = screens->loading.TryGet();
    ASSERT_TRUE(loading);
    auto* swell = loading->GetComponent<UITextureScrollAnimation>();
    ASSERT_TRUE(swell);
    ASSERT_EQ(swell->waves.size(), 3u);
    EXPECT_FALSE(loading->ActiveInHierarchy()) << "play has begun";
    // Shown again, as the level's set-up shows it, the waves run on from where they stood.
    screens->ShowLoading();
    std::vector<glm::vec2> before;
    for (size_t i = 0; i < swell->waves.size(); ++i) {
        before.push_back(swell->Offset(i));
    }
    player.Step(30);
    std::vector<const tivra::Material*> materials;
    for (size_t i = 0; i < swell->waves.size(); ++i) {
        const tivra::Image* image = swell->waves[i].Wave.TryGet();
        ASSERT_TRUE(image && image->material);
        materials.push_back(image->material.get());
        const glm::vec2 moved = swell->Offset(i) - before[i];
        // Half a second along its heading, allowing for the turn where the offset wraps back to nought.
        const float along = std::fmod(moved.x * swell->waves[i].Direction.x + 1.0f, 1.0f);
        EXPECT_NEAR(along, swell->waves[i].Speed * 0.5f, 0.01f) << "wave " << i;
        EXPECT_FLOAT_EQ(moved.y, 0) << "wave " << i;
    }
    std::sort(materials.begin(), materials.end());
    EXPECT_EQ(std::unique(materials.begin(), materials.end()), materials.end()) << "every wave has its own material";
    // As the cover goes the dive's deep blue fades off the reef, and then hides.
    tivra::SceneObject* dive = screens->dive.TryGet();
    ASSERT_TRUE(dive);
    dive->SetActive(true);
    screens->HideLoading();
    auto* fade = dive->GetComponent<UILoadingFadeOut>();
    ASSERT_TRUE(fade);
    EXPECT_TRUE(fade->Fading());
    player.Step(20);
    EXPECT_TRUE(dive->ActiveSelf());
    EXPECT_LT(dive->GetComponent<tivra::Image>()->color.a, 1.0f);
    player.Step(30);
    EXPECT_FALSE(dive->ActiveSelf());
}

TEST_F(HiddenLaunch, RoundFlightStandsStillWhileTheGameIsHeld) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    player.Step(30);
    ASSERT_TRUE(w.cameraSO.IsCameraMoving.Value());
    w.timer.TimeScale.SetValue(0);
    const glm::vec3 held = w.rig;
    player.Step(60);
    EXPECT_EQ(w.rig, held);
    w.timer.TimeScale.SetValue(1);
    player.Step(30);
    EXPECT_NE(w.rig, held);
}

// A power-up object's click starts its effect, and the object goes.
TEST_F(HiddenLaunch, AClickedPowerUpObjectStartsItsEffect) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 3}})));
    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    int found = -1;
    for (size_t i = 0; i < w.level.objects.size() && found < 0; ++i) {
        if (w.level.objects[i].active && w.level.objects[i].ObjectInfo.powerUp != PowerUpKind::None) {
            found = int(i);
        }
    }
    ASSERT_GE(found, 0);
    const PowerUpKind kind = w.level.objects[size_t(found)].ObjectInfo.powerUp;
    w.input.PowerUpClicked.Raise(found, {0, 0});
    player.Step(1);
    ASSERT_EQ(w.powerUps.Running().size(), 1u);
    EXPECT_EQ(w.powerUps.Running()[0]->Kind(), kind);
    EXPECT_EQ(w.scoreSO.PowerupObjectCount.Value(), 1);
    EXPECT_FALSE(w.level.objects[size_t(found)].active);
}

// A power-up's effect starts as a tap on its object would start it.
void EnableOf(HiddenWorld& w, const HiddenObjectInfo& info) {
    w.powerUps.EnablePowerUp(info.powerUp, info.Sprite);
}

TEST_F(HiddenLaunch, SecondGogglesRestartTheFirstAndKeepTheFlashing) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    const HiddenObjectInfo goggles = ShippedContent().powerUpObjects[2];
    ASSERT_EQ(goggles.powerUp, PowerUpKind::ScubaGoggles);
    int activated = 0, updates = 0, detached = 0;
    w.powerUpSO.PowerUpActivated.Add([&](PowerUp*, std::string) { activated += 1; });
    EnableOf(w, goggles);
    ASSERT_EQ(w.powerUps.Running().size(), 1u);
    PowerUp* first = w.powerUps.Running()[0].get();
    first->OnUpdate.Add([&](double, double) { updates += 1; });
    first->OnDetach.Add([&] { detached += 1; });
    player.Step(120);
    EXPECT_GT(updates, 100);
    EXPECT_LT(first->Remaining(), first->Duration() - 1);
    // The second is announced, then goes at once: the first takes its full time again, not a sum.
    EnableOf(w, goggles);
    EXPECT_EQ(activated, 2);
    ASSERT_EQ(w.powerUps.Running().size(), 1u);
    EXPECT_EQ(w.powerUps.Running()[0].get(), first);
    EXPECT_DOUBLE_EQ(first->Remaining(), first->Duration());
    EXPECT_EQ(detached, 0);
    const int object = w.level.HiddenObjects.front();
    EXPECT_TRUE(w.level.objects[size_t(object)].flashing);
    // Its picture draws through its own shine, centred on its middle, and gets its plain material back after.
    LevelView* view = w.levelView.TryGet();
    ShineController* shine = view ? view->ObjectShine(object) : nullptr;
    ASSERT_NE(shine, nullptr);
    EXPECT_TRUE(shine->Shining());
    EXPECT_TRUE(shine->Enabled());
    const ShineController* other = view->ObjectShine(w.level.HiddenObjects.back());
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->Shining());
    player.Step(int(w.powerUps.Running()[0]->Duration() * 60) + 10);
    EXPECT_TRUE(w.powerUps.Running().empty());
    EXPECT_EQ(detached, 1);
    EXPECT_FALSE(w.level.objects[size_t(object)].flashing);
    EXPECT_FALSE(shine->Shining());
    EXPECT_FALSE(shine->Enabled());
}

TEST_F(HiddenLaunch, GrogTriplesPointsAndWarpsTheCameraWhileItRuns) {
    Player player;
    ASSERT_TRUE(IntoRound(player));
    HiddenWorld& w = W();
    EnableOf(w, ShippedContent().powerUpObjects[0]);
    EXPECT_EQ(w.scoreSO.PowerUpMultiplier.Value(), 3);
    player.Step(40);
    auto* camera = Find<tivra::Camera>();
    bool warped = false;
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (tivra::Camera* c : scene->FindComponents<tivra::Camera>(true)) {
            warped = warped || c->postMaterial != nullptr;
        }
    }
    EXPECT_TRUE(warped);
    (void)camera;
    // The grog switched the scene's warp on, and it has eased all the way in.
    WarpController* warp = Find<WarpController>();
    ASSERT_TRUE(warp);
    EXPECT_TRUE(warp->WarpActive());
    EXPECT_FLOAT_EQ(warp->WarpPower(), warp->warpPower);
    ASSERT_TRUE(warp->warp);
    EXPECT_TRUE(warp->warp->Enabled());
    EXPECT_FLOAT_EQ(warp->warp->WarpPower, warp->warpPower);
    // A goal found now earns three times its points.
    const GoalPtr goal = w.flow.CurrentGoals.Value().front();
    const int object = ShownObjectOf(w, goal->GoalInfo.Id);
    ASSERT_GE(object, 0);
    player.Tap(*ObjectPoint(w, object));
    player.Step(2);
    EXPECT_EQ(w.gameScore->GoalObjectScore.Get(), 600);
    // The clock stop holds the game clock; both end and put back what they changed.
    EnableOf(w, ShippedContent().powerUpObjects[1]);
    const double held = w.timer.ElapsedGameTime.Value();
    player.Step(60);
    EXPECT_DOUBLE_EQ(w.timer.ElapsedGameTime.Value(), held);
    player.Step(60 * 13);
    EXPECT_EQ(w.scoreSO.PowerUpMultiplier.Value(), 1);
    EXPECT_DOUBLE_EQ(w.timer.PowerupTimeScale.Value(), 1);
    EXPECT_GT(w.timer.ElapsedGameTime.Value(), held);
    player.Step(60);
    EXPECT_FALSE(warp->WarpActive()) << "it eased out as the grog ended";
    EXPECT_EQ(warp->WarpPower(), 0.0f);
    EXPECT_FALSE(warp->warp->Enabled()) << "and the effect is switched off";
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (tivra::Camera* c : scene->FindComponents<tivra::Camera>(true)) {
            EXPECT_EQ(c->postMaterial, nullptr);
        }
    }
}

TEST_F(HiddenLaunch, APowerUpsBarBeatsWhileItRunsAndPopsAtItsEnd) {
    Player player;
    ASSERT_TRUE(IntoRound(player));
    HiddenWorld& w = W();
    HiddenScreens* screens = Find<HiddenScreens>();
    tivra::SceneObject* bar = screens->powerUpBar.TryGet();
    EnableOf(w, ShippedContent().powerUpObjects[0]);
    player.Step(2);
    ASSERT_EQ(bar->ChildCount(), 1u);
    tivra::SceneObject* slot = bar->Child(0);
    tivra::SceneObject* icon = slot->Find("Picture/Icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->GetComponent<tivra::Image>()->sprite, Tivra3PrimeCommon::ArtLibrary::Ui("powerup_grog"))
        << "the bar shows its power-up's picture";
    // The beat's swing over a second.
    auto swing = [&] {
        float low = 2, high = 0;
        for (int i = 0; i < 60; ++i) {
            player.Step(1);
            low = std::min(low, slot->LocalScale().x);
            high = std::max(high, slot->LocalScale().x);
        }
        return std::pair{low, high};
    };
    const auto early = swing();
    EXPECT_GT(early.second, 1.01f);
    auto* shown = slot->GetComponent<UIPowerUpBar>();
    ASSERT_TRUE(shown);
    tivra::Animator* animator = shown->animator.TryGet();
    ASSERT_TRUE(animator);
    const float earlySpeed = animator->speed;
    // Its ring drains with the time left, and the beat quickens.
    ASSERT_TRUE(StepUntil(player, 30, [&] { return w.powerUps.Running()[0]->Remaining() < 2; }));
    const PowerUp& running = *w.powerUps.Running()[0];
    EXPECT_NEAR(shown->timer->fillAmount, float(running.Remaining() / running.Duration()), 0.02f);
    EXPECT_GT(animator->speed, earlySpeed);
    // A power-up without a duration shows an empty ring.
    shown->OnUpdate(3.0, 0.0);
    EXPECT_EQ(shown->timer->fillAmount, 0.0f);
    ASSERT_TRUE(StepUntil(player, 30, [&] { return w.powerUps.Running().empty(); }));
    EXPECT_TRUE(shown->Hiding()) << "it hides before it pops";
    ASSERT_TRUE(StepUntil(player, 1, [&] { return bar->Find("PowerUpPop") != nullptr; }));
    EXPECT_EQ(bar->Find("PowerUp"), nullptr) << "popped, the bar is gone";
    player.Step(30);
    EXPECT_EQ(bar->Find("PowerUpPop"), nullptr);
    EXPECT_EQ(bar->ChildCount(), 0u);

    // A second of a running kind only lengthens the first: its own bar goes at once, without a pop.
    EnableOf(w, ShippedContent().powerUpObjects[0]);
    player.Step(2);
    ASSERT_EQ(bar->ChildCount(), 1u);
    EnableOf(w, ShippedContent().powerUpObjects[0]);
    player.Step(1);
    EXPECT_EQ(bar->ChildCount(), 1u);
    EXPECT_EQ(bar->Find("PowerUpPop"), nullptr);
    // Two kinds at once show two bars side by side.
    EnableOf(w, ShippedContent().powerUpObjects[2]);
    player.Step(2);
    ASSERT_EQ(bar->ChildCount(), 2u);
    EXPECT_GT(bar->Child(1)->GetComponent<tivra::RectTransform>()->anchoredPosition.x,
              bar->Child(0)->GetComponent<tivra::RectTransform>()->anchoredPosition.x);
}

// The loops that play now, on the voices of their own under the sound player.
int LoopsPlaying(HiddenScreens& screens) {
    int playing = 0;
    for (tivra::AudioSource* a : screens.sound->Owner().GetComponentsInChildren<tivra::AudioSource>(true)) {
        playing += a->Loop() && a->IsPlaying() && a->Owner().Name() == "Loop" ? 1 : 0;
    }
    return playing;
}

// A find that lands in the round's bubble counts up there over half a second under the bubbling loop, and the
// bubble swells with what it holds; it pops back to its empty size when the round ends.
TEST_F(HiddenLaunch, TheRoundsBubbleCountsUpItsPointsAndSwellsWithThem) {
    EXPECT_FLOAT_EQ(ScoreBubble::DefaultBubbleSize(0), 0.8f);
    EXPECT_FLOAT_EQ(ScoreBubble::DefaultBubbleSize(750), 1.05f);
    EXPECT_FLOAT_EQ(ScoreBubble::DefaultBubbleSize(1500), 1.3f);
    EXPECT_FLOAT_EQ(ScoreBubble::DefaultBubbleSize(9000), 1.3f);
    Player player;
    ASSERT_TRUE(IntoRound(player));
    HiddenWorld& w = W();
    HiddenScreens* screens = Find<HiddenScreens>();
    player.Step(90);
    tivra::Label* text = screens->bubbleText.TryGet();
    tivra::SceneObject* picture = screens->bubble->Find("Bubble");
    ASSERT_TRUE(text && picture);
    EXPECT_NEAR(picture->LocalScale().x, 0.8f, 1e-4f) << "the empty bubble";
    const int loopsBefore = LoopsPlaying(*screens);
    if (w.hints.Paused()) {
        player.Tap(std::pair<float, float>{270, 600});
        player.Step(2);
    }
    const GoalPtr goal = w.flow.CurrentGoals.Value().front();
    const int object = ShownObjectOf(w, goal->GoalInfo.Id);
    ASSERT_GE(object, 0);
    player.Tap(*ObjectPoint(w, object));
    ASSERT_EQ(goal->CompletedCount, 1);
    EXPECT_EQ(text->Text(), "") << "an empty bubble shows no number";
    ASSERT_TRUE(StepUntil(player, 5, [&] { return !text->Text().empty() && text->Text() != "0"; }))
        << "the find reaches the bubble";
    EXPECT_LT(std::stoi(text->Text()), 200) << "it counts up rather than jumping";
    EXPECT_EQ(LoopsPlaying(*screens), loopsBefore + 1) << "under the bubbling loop";
    player.Step(40);
    EXPECT_EQ(text->Text(), "200");
    EXPECT_EQ(LoopsPlaying(*screens), loopsBefore) << "the loop ends with the count";
    EXPECT_NEAR(picture->LocalScale().x, ScoreBubble::DefaultBubbleSize(200), 1e-3f);
    // It sinks a little while the button under it is held; let go on it, the button skips the round.
    const tivra::Value skip = player.Find("SKIP");
    ASSERT_FALSE(skip.IsNull());
    const auto at = Player::Centre(skip);
    player.Session().Touch("down", at.first, at.second);
    player.Step(2);
    EXPECT_NEAR(picture->LocalScale().x, 0.9f * ScoreBubble::DefaultBubbleSize(200), 1e-3f);
    player.Session().Touch("up", at.first, at.second);
    player.Step(2);
    ASSERT_TRUE(StepUntil(player, 5, [&] { return !screens->bubble->ActiveSelf(); }));
    EXPECT_NEAR(picture->LocalScale().x, 0.8f, 1e-4f) << "popped, it is empty again";
}

// A power-up's loop and its screen effect live as long as it does: a second of the kind only lengthens the first,
// the effect fades before the end and comes back when the time is given again, and both are gone at the end. The
// menu's loop stops when the game starts.
TEST_F(HiddenLaunch, APowerUpsLoopAndScreenEffectLastAsLongAsItDoes) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
    player.Step(30);
    HiddenScreens* screens = Find<HiddenScreens>();
    EXPECT_EQ(LoopsPlaying(*screens), 1) << "the menu's loop";
    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    ASSERT_TRUE(StepUntil(player, 30, [&] { return w.flow.RoundInProgress.Value(); }));
    player.Step(20);
    EXPECT_EQ(LoopsPlaying(*screens), 0) << "the menu's loop ended with the menu";

    EnableOf(w, ShippedContent().powerUpObjects[0]);
    player.Step(30);
    tivra::SceneObject* effects = screens->powerUpEffects.TryGet();
    ASSERT_TRUE(effects);
    ASSERT_EQ(effects->ChildCount(), 1u);
    auto* gradient = effects->Child(0)->GetComponent<UIPowerUpGradient>();
    ASSERT_TRUE(gradient);
    ASSERT_EQ(gradient->bars.size(), 2u);
    EXPECT_NEAR(gradient->bars[0]->color.a, gradient->color.a, 0.01f) << "the edges faded in";
    EXPECT_GT(gradient->Alive(), 0) << "and bubbles rise";
    // They rise over the sea, clear of the display's bottom panel.
    const float panelTop = screens->hud->Find("Bottom")->GetComponent<tivra::RectTransform>()->ScreenRect().YMax();
    for (size_t i = 0; i < effects->Child(0)->ChildCount(); ++i) {
        tivra::SceneObject* o = effects->Child(0)->Child(i);
        if (o->Name() == "Particle" && o->ActiveSelf()) {
            EXPECT_GE(o->GetComponent<tivra::RectTransform>()->ScreenRect().y, panelTop - 0.5f);
        }
    }
    EXPECT_EQ(LoopsPlaying(*screens), 1);

    // Near its end the bubbles stop and the edges fade; the time given again brings them back.
    ASSERT_TRUE(StepUntil(player, 20, [&] { return w.powerUps.Running()[0]->Remaining() < 0.5; }));
    player.Step(1);
    EXPECT_TRUE(gradient->ParticlesStopped());
    const float fading = gradient->bars[0]->color.a;
    player.Step(10);
    EXPECT_LT(gradient->bars[0]->color.a, fading);
    EnableOf(w, ShippedContent().powerUpObjects[0]);
    player.Step(30);
    EXPECT_FALSE(gradient->ParticlesStopped());
    EXPECT_NEAR(gradient->bars[0]->color.a, gradient->color.a, 0.01f);
    EXPECT_EQ(effects->ChildCount(), 1u) << "one effect for one running grog";
    EXPECT_EQ(LoopsPlaying(*screens), 1);

    // The goggles run beside it with their own loop and sparkles.
    EnableOf(w, ShippedContent().powerUpObjects[2]);
    player.Step(2);
    EXPECT_EQ(effects->ChildCount(), 2u);
    EXPECT_EQ(LoopsPlaying(*screens), 2);
    ASSERT_TRUE(StepUntil(player, 30, [&] { return w.powerUps.Running().empty(); }));
    player.Step(20);
    EXPECT_EQ(effects->ChildCount(), 0u);
    EXPECT_EQ(LoopsPlaying(*screens), 0);
}

// Every fish but the tiny ones ripples as fast as its swimming speed gives, inside its own picture's part of the
// page, through the swimmers' one material (so that they go out in one draw call); the tiny ones glide.
TEST_F(HiddenLaunch, EachFishRipplesAtItsOwnSpeedButTheTinyOnesGlide) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}, {"MD", "0.6"}})));
    ASSERT_TRUE(IntoPlay(player));
    const Tuning& t = *W().tuning;
    std::vector<float> ripples;
    int tiny = 0;
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (tivra::SpriteRenderer* r : scene->FindComponents<tivra::SpriteRenderer>(true)) {
            const std::string name = r->sprite ? r->sprite->name : "";
            for (const MovingObjectInfo& fish : ShippedContent().movingObjects) {
                if (name != fish.Sprite) {
                    continue;
                }
                if (fish.isTinyFish) {
                    EXPECT_EQ(r->material, nullptr);
                    ++tiny;
                    continue;
                }
                ASSERT_NE(r->material, nullptr) << name;
                EXPECT_EQ(r->material, SwimmersMaterial()) << name;
                const float ripple = r->vertexUv1.x;
                const float most = fish.waveSpeedModifier * fish.moveSpeedModifier;
                EXPECT_GE(ripple, most * t.decorationSpeed.x - 1e-4f) << name;
                EXPECT_LE(ripple, most * t.decorationSpeed.y + 1e-4f) << name;
                const tivra::Vec2 lo = r->sprite->Uv({0, 0}), hi = r->sprite->Uv({1, 1});
                EXPECT_EQ(r->vertexParams, tivra::Vec4(lo.x, lo.y, hi.x, hi.y)) << name;
                ripples.push_back(ripple);
            }
        }
    }
    EXPECT_GT(tiny, 0);
    ASSERT_GT(ripples.size(), 1u);
    std::sort(ripples.begin(), ripples.end());
    EXPECT_LT(ripples.front(), ripples.back()) << "each fish its own speed";
}

// A fish swims while it is seen; put out of the camera's view it turns back once and then waits there. Each setting up
// of the fish draws from a fresh stream of the seed, so they come back the same, and the tear-down takes them all.
TEST_F(HiddenLaunch, AFishOutOfViewTurnsBackOnceAndWaitsAndEverySpawningIsTheSame) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}, {"MD", "0.6"}})));
    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    MovingObjectsHandler& handler = w.movingObjectsHandler;
    ASSERT_FALSE(handler.MovingObjects().empty());
    // One fish put where the camera looks, at its own height.
    MovingObject* seen = handler.MovingObjects().front().TryGet();
    ASSERT_NE(seen, nullptr);
    const glm::vec3 forward = w.camera.Forward();
    const float height = seen->Owner().LocalPosition().y;
    seen->Owner().SetLocalPosition(w.camera.position + forward * ((height - w.camera.position.y) / forward.y));
    ASSERT_TRUE(w.IsVisibleOnScreen({seen->Owner().LocalPosition(), seen->size, w.level.tilt}));
    player.Step(1);
    EXPECT_TRUE(seen->movedLastFrame);
    const glm::vec3 before = seen->Owner().LocalPosition();
    player.Step(2);
    EXPECT_NE(seen->Owner().LocalPosition().x, before.x) << "a fish in view swims";

    const glm::vec3 heading = seen->moveDirection;
    const bool mirrored = seen->ObjectRenderer()->flipX;
    seen->Owner().SetLocalPosition(before + glm::vec3(0, 0, 500));
    seen->Move(0.1f);
    EXPECT_EQ(seen->moveDirection, -heading);
    EXPECT_NE(seen->ObjectRenderer()->flipX, mirrored);
    const glm::vec3 waiting = seen->Owner().LocalPosition();
    seen->Move(0.1f);
    seen->Move(0.1f);
    EXPECT_EQ(seen->Owner().LocalPosition(), waiting);
    EXPECT_EQ(seen->moveDirection, -heading) << "it turns only once";

    auto spawned = [&] {
        handler.DeinitializeSystem();
        EXPECT_TRUE(handler.MovingObjects().empty());
        handler.InitializeSystem();
        std::vector<std::tuple<glm::vec3, float, bool>> fish;
        for (const tivra::Ref<MovingObject>& f : handler.MovingObjects()) {
            fish.emplace_back(f->Owner().LocalPosition(), f->moveSpeed, f->ObjectRenderer()->flipX);
        }
        return fish;
    };
    const auto first = spawned();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, spawned());
    handler.DeinitializeSystem();
    player.Step(1);
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        EXPECT_TRUE(scene->FindComponents<MovingObject>(true).empty());
    }
}

// The player's buzz switch is stored the moment it changes and read back as the assets are ready; once the haptics
// stop listening a change is no longer stored.
TEST_F(HiddenLaunch, TheBuzzSwitchIsStoredAtOnceAndReadBackAsTheAssetsAreReady) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
    HiddenWorld& w = W();
    EXPECT_TRUE(HapticFeedback::LocalHapticsEnabled());
    w.haptics.AreHapticsEnabled.SetValue(false);
    EXPECT_FALSE(HapticFeedback::LocalHapticsEnabled());
    w.haptics.AreHapticsEnabled.SetValue(true);
    HapticFeedback::SetLocalHapticsEnabled(false);
    w.hapticFeedback.OnAssetsReady();
    EXPECT_FALSE(w.haptics.AreHapticsEnabled.Value());
    w.hapticFeedback.Disable();
    w.haptics.AreHapticsEnabled.SetValue(true);
    EXPECT_FALSE(HapticFeedback::LocalHapticsEnabled());
    w.hapticFeedback.Enable();
    w.haptics.AreHapticsEnabled.SetValue(true);
    w.haptics.AreHapticsEnabled.SetValue(false);
    w.haptics.AreHapticsEnabled.SetValue(true);
    EXPECT_TRUE(HapticFeedback::LocalHapticsEnabled());
}

// The outro's net holds one picture a find, pass by pass (first one of each found goal, then the second finds, and
// so on), the treasures after them; the panel takes its side netting down and puts its portholes up.
TEST_F(HiddenLaunch, TheOutroNetHoldsEachFindPassByPassBehindPortholes) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
    ASSERT_TRUE(IntoPlay(player));
    HiddenScreens* screens = Find<HiddenScreens>();
    ASSERT_EQ(screens->webSidePanels.size(), 2u);
    ASSERT_EQ(screens->portholes.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(screens->webSidePanels[i]->ActiveSelf());
        EXPECT_FALSE(screens->portholes[i]->ActiveSelf());
    }
    const auto& kinds = ShippedContent().hiddenObjectDefinitions;
    auto goal = [&](size_t kind, int found) {
        auto g = std::make_shared<HiddenObjectGoal>();
        g->GoalInfo = kinds[kind];
        g->CompletedCount = found;
        return g;
    };
    const std::string a = kinds[0].Sprite, b = kinds[1].Sprite;
    screens->ShowOutro({goal(0, 3), goal(2, 0), goal(1, 1)}, {{"bonus_pearl", 2}});
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(screens->webSidePanels[i]->ActiveSelf());
        EXPECT_TRUE(screens->portholes[i]->ActiveSelf());
    }
    tivra::SceneObject* net = screens->outro->Find("Panel/Net");
    ASSERT_NE(net, nullptr);
    std::vector<std::string> shown;
    for (size_t i = 0; i < net->ChildCount(); ++i) {
        if (auto* picture = net->Child(i)->GetComponentInChildren<tivra::Image>(true); picture && picture->sprite) {
            shown.push_back(picture->sprite->name);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{a, b, a, a, "bonus_pearl", "bonus_pearl"}));
    EXPECT_EQ(UIOutroPanel::NetPictures({goal(0, 3), goal(1, 1)}, {{"bonus_pearl", 2}}, false),
              (std::vector<std::string>{a, b, a, a}))
        << "without treasures";

    // The net lets go a second after the panel shows, with its sound; a skip lands the catch at once.
    HiddenWorld& w = W();
    int releases = 0;
    w.audio.Sound2DEvent.Subscribe(
        [&](const std::string& key, float) { releases += key == w.audioConfig.OutroNetRelease; });
    UIOutroPanel& panel = *screens->outroPanel;
    player.Step(50);
    EXPECT_FALSE(panel.Dropped());
    EXPECT_EQ(releases, 0);
    player.Step(15);
    EXPECT_TRUE(panel.Dropped());
    EXPECT_EQ(releases, 1);
    panel.Skip();
    for (const auto& [slot, rest] : panel.objectsToDrop) {
        EXPECT_NEAR(glm::distance(slot->GetComponent<tivra::RectTransform>()->anchoredPosition, rest), 0, 1e-3f);
    }
    // An empty net that is not to be shown neither lets go nor sounds.
    panel.showEmptyNet = false;
    screens->ShowOutro({goal(0, 0)}, {});
    player.Step(90);
    EXPECT_FALSE(panel.Dropped());
    EXPECT_EQ(releases, 1);
}

// The summary greets the player with the results sound as it shows; each of its lines counts up under a bubbling
// loop of its own that ends as it lands, and with nothing caught no line counts and none sounds.
TEST_F(HiddenLaunch, TheSummaryCountsUpOverItsLoop) {
    for (const bool caught : {true, false}) {
        SCOPED_TRACE(caught ? "a round's goals found" : "nothing caught");
        Player player;
        ASSERT_TRUE(IntoRound(player));
        HiddenScreens* screens = Find<HiddenScreens>();
        if (caught) {
            ASSERT_TRUE(FindRoundGoals(player));
        }
        int greetings = 0;
        W().audio.Sound2DEvent.Subscribe(
            [&](const std::string& key, float) { greetings += key == "SoundResultsAppear"; });
        ASSERT_TRUE(TapControl(player, "II"));
        player.Step(10);
        ASSERT_TRUE(TapControl(player, "End Game"));
        ASSERT_TRUE(StepUntil(player, 60, [&] { return screens->endScreen && screens->endScreen->Shown(); }));
        EXPECT_EQ(greetings, 1) << "as the screen shows, before any line counts";
        int most = 0;
        ASSERT_TRUE(StepUntil(player, 60, [&] {
            most = std::max(most, LoopsPlaying(*screens));
            return !screens->endScreen->Counting();
        }));
        EXPECT_EQ(most >= 1, caught);
        player.Step(20);
        EXPECT_EQ(LoopsPlaying(*screens), 0);
        EXPECT_EQ(greetings, 1) << "the final score counts without it";
        if (!caught) {
            EXPECT_EQ(screens->endScreen->Sparkles(), 0) << "nothing caught, nothing to celebrate";
        }
    }
}

// The outro's "Tap to skip" stands under the catch's panel and clear of the goal strip on every shape, and goes
// as the summary shows.
TEST_F(HiddenLaunch, TheOutrosSkipHintStandsBetweenTheCatchAndTheGoalStrip) {
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{540, 1170}, {540, 1260}, {720, 960}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Player player({.width = width, .height = height});
        ASSERT_TRUE(IntoRound(player));
        HiddenScreens* screens = Find<HiddenScreens>();
        ASSERT_TRUE(TapControl(player, "II"));
        player.Step(10);
        ASSERT_TRUE(TapControl(player, "End Game"));
        ASSERT_TRUE(StepUntil(player, 10, [&] { return screens->outroPanel->IsVisible(); }));
        player.Step(2);
        const auto rectOf = [](const tivra::SceneObject& o) {
            return o.GetComponent<tivra::RectTransform>()->ScreenRect();
        };
        ASSERT_TRUE(screens->skipOverlay->IsCovering());
        const tivra::RectF hint = rectOf(screens->skipOverlay->hint->Owner());
        const tivra::RectF catchPanel = rectOf(*screens->outro->Find("Panel"));
        const tivra::RectF strip = rectOf(*screens->hud->Find("Bottom"));
        EXPECT_LE(hint.YMax(), catchPanel.y) << "under the catch";
        EXPECT_GE(hint.y, strip.YMax()) << "over the goal strip";
        ASSERT_TRUE(StepUntil(player, 60, [&] { return screens->endScreen && screens->endScreen->Shown(); }));
        EXPECT_FALSE(screens->skipOverlay->IsCovering());
    }
}

TEST_F(HiddenLaunch, AnEntryWhoseOwnRecordBringsThePrizeTableShowsTheMeter) {
    Player player;
    player.Boot();
    player.Launch(
        kGame,
        Record({{"GM", kRoundMode}, {"payoutTable", R"({"payouts":[{"place":1,"prize_amount":2.0,"score":300}]})"}}),
        Record({{"Seed", 11}, {"T", "25"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    ASSERT_TRUE(StepUntil(player, 30, [&] { return w.flow.RoundInProgress.Value(); }));
    auto* meter = Find<Tivra3PrimeCommon::PrizeMeter>();
    ASSERT_NE(meter, nullptr);
    EXPECT_TRUE(meter->Owner().ActiveInHierarchy());
    ASSERT_TRUE(FindRoundGoals(player));
    EXPECT_TRUE(StepUntil(player, 10, [&] { return meter->TargetAmount() > 0; }));
}

TEST_F(HiddenLaunch, APayingEntryShowsItsMeterAndTheEndWaitsOnlyWhileItRuns) {
    tivra::Value payouts = tivra::Value::MakeArray();
    for (auto [place, prize, points] : {std::tuple{1, 5.0, 5000}, std::tuple{2, 1.5, 300}}) {
        payouts.Push(Record({{"place", place}, {"prize_amount", prize}, {"score", points}}));
    }
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}, {"T", "25"}}),
                  Record({{"payoutTable", Record({{"payouts", payouts}})}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    ASSERT_TRUE(StepUntil(player, 30, [&] { return w.flow.RoundInProgress.Value(); }));
    auto* meter = Find<Tivra3PrimeCommon::PrizeMeter>();
    ASSERT_NE(meter, nullptr);
    EXPECT_TRUE(meter->Owner().ActiveInHierarchy());
    std::vector<std::string> heard;
    w.audio.Sound2DEvent.Subscribe([&](const std::string& key, float) { heard.push_back(key); });
    ASSERT_TRUE(FindRoundGoals(player));
    // The round's 400 points pass the 300 that win $1.50: the meter rings as its prize goes up.
    ASSERT_TRUE(StepUntil(player, 10, [&] { return meter->TargetAmount() > 0; }));
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "SoundPayoutUp"), 1);
    HiddenScreens* screens = Find<HiddenScreens>();
    auto bundle = tivra::Bundles::Find(screens->sound->bundle);
    ASSERT_TRUE(bundle);
    for (const char* key : {"SoundPayoutUp", "SoundPayoutDown", "SoundPayoutMax"}) {
        EXPECT_TRUE(bundle->HasSound(HiddenScreens::AssetName(key))) << key;
    }
    // The clock runs out in the next round; the end waits for a meter still counting, and no longer.
    ASSERT_TRUE(StepUntil(player, 40, [&] { return w.flow.EndReason.Value() == int(EndReason::Timeout); }));
    EXPECT_TRUE(StepUntil(player, 10, [&] { return !player.Called("scoreUpdate").empty(); }));
    EXPECT_FALSE(meter->Animating());
    EXPECT_FLOAT_EQ(meter->TargetAmount(), 1.5f);
}

// A wrong tap's seconds are charged when its flyout reaches the clock, and the summary shows them as seconds.
TEST_F(HiddenLaunch, AWrongTapCostsSecondsAsItLandsAndItsHintShowsOnce) {
    Player player;
    ASSERT_TRUE(IntoRound(player));
    HiddenWorld& w = W();
    // An object of a kind no goal asks for.
    const int wrong = ShownObjectOfNoGoal(w);
    ASSERT_GE(wrong, 0);
    const double before = w.timer.ElapsedGameTime.Value();
    player.Tap(*ObjectPoint(w, wrong));
    player.Step(2);
    EXPECT_EQ(w.scoreSO.MistakeObjectCount.Value(), 1);
    // Nothing is charged until the penalty's flyout reaches the clock.
    EXPECT_LT(w.timer.ElapsedGameTime.Value() - before, 1);
    player.Step(120);
    EXPECT_GT(w.timer.ElapsedGameTime.Value() - before, 5);
    EXPECT_EQ(w.gameScore->TotalScore(), 0);
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    ASSERT_NE(sdk, nullptr);
    EXPECT_EQ(sdk->GetLocalStorage().GetInt("HintWrongObject_showTimes", 0, Tivra3PrimeAPI::StorageScope::None), 1);
    EXPECT_TRUE(w.hints.BubbleShown());
    // The summary shows the seconds it cost as seconds, apart from the points.
    const int seconds = int(w.config->MistakePenalty);
    w.AbortPressed();
    ASSERT_TRUE(StepUntil(player, 20, [&] { return player.Find("SUBMIT").IsObject(); }));
    HiddenScreens* screens = Find<HiddenScreens>();
    ASSERT_TRUE(screens && screens->endScreen);
    screens->endScreen->FinishNow();
    EXPECT_EQ(screens->endScreen->values[3]->Text(), "-" + std::to_string(seconds) + "<size=80%>s");
    EXPECT_EQ(screens->endScreen->details[3]->Text(), "<B>1</B>");
    EXPECT_EQ(screens->endScreen->finalValue->Text(), "0");
}

// A flyout stands a second where its points were earned before it flies; the popped bubble's points each draw their
// stay a little apart, within a fifth of a second, from the game's seeded stream.
TEST_F(HiddenLaunch, AFlyoutStandsASecondBeforeItFliesAndPoppedPointsDrawTheirStayApart) {
    Player player;
    ASSERT_TRUE(IntoRound(player));
    HiddenScreens* screens = Find<HiddenScreens>();
    ASSERT_TRUE(screens && screens->flyoutLayer);
    auto flyouts = [&] {
        std::vector<tivra::RectTransform*> found;
        tivra::SceneObject* layer = screens->flyoutLayer.TryGet();
        for (size_t i = 0; layer && i < layer->ChildCount(); ++i) {
            if (tivra::SceneObject* c = layer->Child(i); c->Name() == "Flyout" && !c->IsBeingDestroyed()) {
                found.push_back(c->GetComponent<tivra::RectTransform>());
            }
        }
        return found;
    };
    // The frame on which each of these flyouts first leaves its place.
    auto departures = [&](const std::vector<tivra::RectTransform*>& watched) {
        std::vector<tivra::Vec2> from;
        for (auto* r : watched) {
            from.push_back(r->anchoredPosition);
        }
        std::vector<int> left(watched.size(), -1);
        for (int frame = 1; frame <= 90; ++frame) {
            player.Step(1);
            for (size_t i = 0; i < watched.size(); ++i) {
                if (left[i] < 0 && glm::length(watched[i]->anchoredPosition - from[i]) > 0.5f) {
                    left[i] = frame;
                }
            }
        }
        return left;
    };
    const size_t before = flyouts().size();
    screens->Flyout({270, 600}, FlyoutTarget::Score, "10", nullptr);
    std::vector<tivra::RectTransform*> one = flyouts();
    ASSERT_EQ(one.size(), before + 1);
    const std::vector<int> first = departures({one.back()});
    EXPECT_GE(first[0], 60) << "it flew before its second";
    EXPECT_LE(first[0], 62);
    player.Step(120);
    const size_t idle = flyouts().size();
    screens->BubblePop({10, 20, 30, 40, 50, 60}, nullptr);
    std::vector<tivra::RectTransform*> popped = flyouts();
    ASSERT_EQ(popped.size(), idle + 6);
    popped.erase(popped.begin(), popped.begin() + long(idle));
    const std::vector<int> stays = departures(popped);
    for (int frame : stays) {
        EXPECT_GE(frame, 48);
        EXPECT_LE(frame, 74);
    }
    EXPECT_NE(*std::min_element(stays.begin(), stays.end()), *std::max_element(stays.begin(), stays.end()))
        << "every popped point stayed alike";
}

// A popped bubble's points leave along the arc round it, as large as the room the arc gives each (a single one in
// its middle, nearer the bubble); a flyout from where points were earned stands smaller than those, and a minus
// sign flies red.
TEST_F(HiddenLaunch, APoppedBubblesPointsStandAsLargeAsTheirRoomOnItsArc) {
    ScoreBubble shape;
    const std::vector<tivra::Vec2> one = shape.SpawnOffsets(1);
    ASSERT_EQ(one.size(), 1u);
    const float middle = glm::radians(125.0f);
    EXPECT_NEAR(one[0].x, std::cos(middle) * 90, 1e-3f);
    EXPECT_NEAR(one[0].y, std::sin(middle) * 90, 1e-3f);
    const std::vector<tivra::Vec2> six = shape.SpawnOffsets(6);
    for (size_t i = 0; i < six.size(); ++i) {
        EXPECT_NEAR(glm::length(six[i]), i % 2 == 1 ? 150 : 90, 1e-3f) << i;
    }
    const float arc =
        glm::length(tivra::Vec2(-1, 0) - tivra::Vec2(std::cos(glm::radians(70.0f)), std::sin(glm::radians(70.0f)))) *
        120;
    struct Case {
        size_t count;
        float size;
    };
    for (const Case& c : {Case{1, 100}, Case{2, 98.3f}, Case{6, arc / 6}, Case{10, 30}, Case{40, 30}}) {
        EXPECT_NEAR(shape.SpawnSize(c.count), c.size, 0.05f) << c.count;
    }
    EXPECT_NE(ScoreFlyout::TextColor("-5<size=80%>s").r, ScoreFlyout::TextColor("150").r);
    EXPECT_EQ(ScoreFlyout::TextColor("150").r, ScoreFlyout::TextColor("").r);

    Player player;
    ASSERT_TRUE(IntoRound(player));
    HiddenScreens* screens = Find<HiddenScreens>();
    ASSERT_TRUE(screens);
    const size_t before = screens->flyoutFactory.Flyouts().size();
    screens->Flyout({270, 600}, FlyoutTarget::Score, "10", nullptr);
    ASSERT_EQ(screens->flyoutFactory.Flyouts().size(), before + 1);
    const float earned = screens->flyoutFactory.Flyouts().back()->Owner().LocalScale().x;
    EXPECT_NEAR(earned, 0.5f / 0.7f, 1e-4f);
    screens->BubblePop({10, 20, 30, 40, 50, 60}, nullptr);
    const auto& flying = screens->flyoutFactory.Flyouts();
    ASSERT_EQ(flying.size(), before + 7);
    for (size_t i = before + 1; i < flying.size(); ++i) {
        EXPECT_NEAR(flying[i]->Owner().LocalScale().x, arc / 6 / 70, 1e-3f);
        EXPECT_LT(flying[i]->Owner().LocalScale().x, earned) << "six points share the arc";
    }
    screens->BubblePop({500}, nullptr);
    EXPECT_NEAR(flying.back()->Owner().LocalScale().x, 100.0f / 70, 1e-3f) << "a lone point takes the most room";
    // A skipped flyout goes unheard; one finished at once lands now.
    int landed = 0;
    ScoreFlyout* skipped =
        screens->flyoutFactory.SpawnScoreEffect({270, 600}, FlyoutTarget::Score, 5, [&] { ++landed; });
    ScoreFlyout* finished =
        screens->flyoutFactory.SpawnScoreEffect({270, 600}, FlyoutTarget::Score, 5, [&] { ++landed; });
    ASSERT_TRUE(skipped && finished);
    skipped->SkipEffect();
    EXPECT_EQ(landed, 0);
    finished->FinishInstantly();
    EXPECT_EQ(landed, 1);
    player.Step(2);
    EXPECT_EQ(landed, 1);
}

// While play shows, the callouts call out what the game tells them: a countdown digit on the quick callout and a
// longer warning on the other, each round ("Last Round!" for the last), the end's reason (none for none) and a
// perfect game in the same callout as the end, each of the last with its sound. Hidden, they call out nothing.
TEST_F(HiddenLaunch, TheCalloutsCallOutTheGamesMomentsWhileTheyShow) {
    Player player;
    ASSERT_TRUE(IntoRound(player));
    HiddenWorld& w = W();
    HiddenScreens* screens = Find<HiddenScreens>();
    ASSERT_TRUE(screens && screens->notifications);
    UINotifications& n = *screens->notifications;
    ASSERT_TRUE(n.IsVisible());
    auto words = [&](CalloutKind kind) {
        const UIMessage& m = *n.messages[size_t(kind)];
        return m.IsActive() && m.textDisplay ? m.textDisplay->Text() : std::string();
    };
    int calls = 0;
    w.audio.Sound2DEvent.Subscribe(
        [&](const std::string& key, float) { calls += key == w.audioConfig.SoundSubCallout; });
    n.HideAllNotifications();
    w.timer.StringTimeWarning.Raise("3", 0);
    EXPECT_EQ(words(CalloutKind::QuickText), "3");
    EXPECT_EQ(words(CalloutKind::Text), "");
    w.timer.StringTimeWarning.Raise("10 seconds left!", 1);
    EXPECT_EQ(words(CalloutKind::Text), "10 seconds left!");
    const int rounds = w.config->RoundCount();
    ASSERT_GE(rounds, 2);
    w.flow.CurrentRound.SetValue(rounds - 1);
    EXPECT_EQ(words(CalloutKind::Sub), tivra::Format("Round {0}", rounds - 1));
    w.flow.CurrentRound.SetValue(rounds);
    EXPECT_EQ(words(CalloutKind::Sub), "Last Round!");
    EXPECT_EQ(calls, 2);
    n.HideAllNotifications();
    w.flow.EndReason.SetValue(0);
    EXPECT_EQ(words(CalloutKind::Sub), "");
    EXPECT_EQ(calls, 2) << "no reason, no sound";
    w.flow.EndReason.SetValue(int(EndReason::Finish));
    EXPECT_EQ(words(CalloutKind::Sub), "Game Complete!");
    screens->DisplayPerfectGameNotification();
    EXPECT_EQ(words(CalloutKind::Sub), "Perfect Game!");
    EXPECT_EQ(calls, 4);
    screens->HideGameplay();
    EXPECT_FALSE(n.IsVisible());
    w.timer.StringTimeWarning.Raise("2", 0);
    EXPECT_FALSE(n.messages[size_t(CalloutKind::QuickText)]->IsActive());
}

// The display's settings button opens the pause window only while the game has no end reason; the window's end
// of the game tells the host once and aborts it; a game that ends some other way closes the window.
TEST_F(HiddenLaunch, ThePauseWindowOpensOnlyWhileTheGameRunsAndItsEndAbortsOnce) {
    Player player;
    ASSERT_TRUE(IntoRound(player));
    HiddenWorld& w = W();
    HiddenScreens* screens = Find<HiddenScreens>();
    ASSERT_TRUE(screens);
    UIGameplayController& controller = screens->gameplayController;
    ASSERT_TRUE(controller.Engaged());
    ASSERT_TRUE(screens->gameplayModel.OnSettingsClicked) << "the controller gives the button its action";
    int ends = 0;
    w.analytics.OnEndGamePressed.Add([&] { ++ends; });
    screens->gameplayModel.OnSettingsClicked();
    player.Step(2);
    EXPECT_TRUE(screens->PauseOpen());
    controller.SettingsClose();
    player.Step(30);
    EXPECT_FALSE(screens->PauseOpen());
    // An end reason from elsewhere closes an open window, and keeps it from opening again.
    controller.ShowSettings();
    player.Step(2);
    ASSERT_TRUE(screens->PauseOpen());
    w.flow.EndReason.SetValue(int(EndReason::Timeout));
    player.Step(30);
    EXPECT_FALSE(screens->PauseOpen());
    controller.ShowSettings();
    player.Step(2);
    EXPECT_FALSE(screens->PauseOpen());
    controller.SettingsEnd();
    EXPECT_EQ(ends, 0) << "a game with an end reason is not ended again";
    w.flow.EndReason.SetValue(0);
    controller.SettingsEnd();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(w.flow.EndReason.Value(), int(EndReason::Abort));
    controller.SettingsEnd();
    EXPECT_EQ(ends, 1);
    player.Step(2);
    ASSERT_TRUE(screens->narwhalDisplay);
    EXPECT_FALSE(screens->narwhalDisplay->Owner().ActiveSelf()) << "the game's end takes the narwhal's track away";
}

// The round mode's dots: one a round, the current one shining; shown for a second game, the row is made afresh
// rather than doubled.
TEST_F(HiddenLaunch, TheRoundDotsStandOneARoundAndAreNotDoubledByASecondShowing) {
    Player player;
    ASSERT_TRUE(IntoRound(player));
    HiddenWorld& w = W();
    HiddenScreens* screens = Find<HiddenScreens>();
    ASSERT_TRUE(screens && screens->roundIndicator);
    UIRoundIndicator& dots = *screens->roundIndicator;
    const int rounds = w.config->RoundCount();
    EXPECT_TRUE(dots.IsVisible());
    EXPECT_EQ(int(dots.indicators.size()), rounds);
    EXPECT_EQ(dots.Highlighted(), w.flow.CurrentRound.Value());
    EXPECT_EQ(dots.Highlighted(), 1);
    UIRoundIndicatorDM again;
    again.PageCount = rounds;
    dots.Show(again);
    player.Step(1);
    EXPECT_EQ(int(dots.indicators.size()), rounds);
    EXPECT_EQ(int(dots.Owner().ChildCount()), rounds) << "the first row's dots are gone";
}

// The hint's shade stands game time still while it shows; its first touch is told once, hides it and lets the game
// run at full speed again, whatever speed it had before; a second touch finds nothing.
TEST_F(HiddenLaunch, TheHintsShadeHoldsTheGameUntilItsFirstTouch) {
    Player player;
    ASSERT_TRUE(IntoRound(player));
    HiddenWorld& w = W();
    HiddenScreens* screens = Find<HiddenScreens>();
    ASSERT_TRUE(screens && screens->hintPause);
    UIHintPauseOverlay& shade = *screens->hintPause;
    w.timer.TimeScale.SetValue(0.5);
    shade.timerSO = &w.timer;
    shade.Show();
    EXPECT_DOUBLE_EQ(w.timer.TimeScale.Value(), 0);
    int touches = 0;
    shade.PointerDownEvent.Add([&] { ++touches; });
    tivra::PointerEvent press;
    shade.OnPointerDown(press);
    EXPECT_EQ(touches, 1);
    EXPECT_FALSE(shade.IsVisible());
    EXPECT_DOUBLE_EQ(w.timer.TimeScale.Value(), 1);
    EXPECT_EQ(shade.PointerDownEvent.Count(), 0u) << "hidden, it keeps no listener";
    shade.OnPointerDown(press);
    EXPECT_EQ(touches, 1);
}

// Each mode plays under a display of its own kind: the rounds' with the narwhal's track and SKIP, the path's and
// every goal at once's with FASTER and no track, every goal at once's with the whole set in the strip. The score
// counts up to each total over half a second, a rise during the count going on from the shown value with the one
// bubbling loop, and a mistake's seconds make the clock flash.
TEST_F(HiddenLaunch, EachModePlaysUnderItsOwnDisplayWhoseScoreCountsUp) {
    struct Case {
        const char* mode;
        bool track;
        const char* caption;
    };
    for (const Case& c :
         {Case{kRoundMode, true, "SKIP"}, Case{kPathMode, false, "FASTER"}, Case{kPathAllGoalsMode, false, "FASTER"}}) {
        SCOPED_TRACE(c.mode);
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", c.mode}}), Record({{"Seed", 11}})));
        ASSERT_TRUE(IntoPlay(player));
        player.Step(5);
        HiddenScreens* screens = Find<HiddenScreens>();
        UIGameplayPanel* panel = screens->gameplayPanel.TryGet();
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->HasData());
        EXPECT_EQ(dynamic_cast<UINarwhalHud*>(panel) != nullptr, std::string(c.mode) == kRoundMode);
        EXPECT_EQ(dynamic_cast<UIMeanderHud*>(panel) != nullptr, std::string(c.mode) == kPathMode);
        EXPECT_EQ(dynamic_cast<UIMeanderTwoHud*>(panel) != nullptr, std::string(c.mode) == kPathAllGoalsMode);
        // The rounds' track shows while the camera stands at a round's spot.
        if (c.track) {
            ASSERT_TRUE(StepUntil(player, 30, [&] { return !W().cameraSO.IsCameraMoving.Value(); }));
            player.Step(2);
        }
        EXPECT_EQ(screens->narwhalDisplay->Owner().ActiveSelf(), c.track);
        EXPECT_EQ(screens->modeCaption->Text(), c.caption);
        if (std::string(c.mode) == kPathAllGoalsMode) {
            EXPECT_EQ(screens->GoalIcons().size(), W().flow.CurrentGoals.Value().size());
        }
        if (std::string(c.mode) != kRoundMode) {
            continue;
        }
        HiddenWorld& w = W();
        int loops = 0;
        w.audio.Sound2DLoopingEvent.Subscribe([&](const std::string& key, const std::function<void(LoopingSound)>&) {
            loops += key == w.audioConfig.SoundBubbleLoopGameplay;
        });
        w.scoreSO.OnNewScore.Raise(1000, 2);
        EXPECT_EQ(screens->specialText->Text(), "2") << "the treasures show at once";
        player.Step(15);
        const int shown = panel->currentScore;
        EXPECT_GT(shown, 0);
        EXPECT_LT(shown, 1000);
        w.scoreSO.OnNewScore.Raise(2000, 2);
        player.Step(2);
        EXPECT_GE(panel->currentScore, shown) << "it goes on from what it showed";
        player.Step(40);
        EXPECT_EQ(screens->scoreText->Text(), "2,000");
        EXPECT_EQ(loops, 1) << "one loop for the count going on";
        w.timer.OnTimePenalty.Raise(5);
        EXPECT_GT(panel->PenaltyShowing(), 0);
        player.Step(45);
        EXPECT_EQ(panel->PenaltyShowing(), 0);
    }
}

// On the path a goal becomes current once, as its card comes inside the strip, and stops being current as the card
// leaves it past the strip's end, the card going with it.
TEST_F(HiddenLaunch, APathCardMakesItsGoalCurrentOnceAndTakesItAwayAsItLeaves) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kPathMode}}), Record({{"Seed", 11}})));
    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    auto* path = dynamic_cast<MeanderModeSO*>(w.mode.get());
    ASSERT_TRUE(path);
    std::vector<GoalPtr> made, removed;
    w.flow.OnNewGoal.Add([&](GoalPtr g) {
        EXPECT_EQ(std::count(made.begin(), made.end(), g), 0) << "current once";
        made.push_back(g);
    });
    w.flow.OnGoalRemoved.Add([&](GoalPtr g) { removed.push_back(g); });
    ASSERT_TRUE(StepUntil(player, 240, [&] { return !removed.empty() || w.IsGameOver(); }));
    ASSERT_FALSE(removed.empty());
    const GoalPtr g = removed.front();
    EXPECT_EQ(std::count(made.begin(), made.end(), g), 1) << "it was current before it left";
    const GoalList current = w.flow.CurrentGoals.Value();
    EXPECT_EQ(std::count(current.begin(), current.end(), g), 0) << "no longer current";
    EXPECT_TRUE(std::none_of(path->movingGoals.begin(), path->movingGoals.end(), [&](const MeanderModeSO::Card& c) {
        return c.goal == g;
    })) << "its card is gone";
}

// At the path's cruising pace each goal stays current, its object in view, long enough to search the reef for it,
// and the whole path still ends well before the clock.
TEST_F(HiddenLaunch, APathGoalStaysInTheStripLongEnoughToSearchForIt) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kPathMode}}), Record({{"Seed", 11}})));
    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    std::map<const HiddenObjectGoal*, int> current, seen;
    int frames = 0;
    for (; frames < 300 * 60 && !w.IsGameOver(); ++frames) {
        if (w.hints.Paused()) {
            player.Tap(std::pair<float, float>{270, 600});
        }
        for (const GoalPtr& g : w.flow.CurrentGoals.Value()) {
            ++current[g.get()];
            seen[g.get()] += ShownObjectOf(w, g->GoalInfo.Id) >= 0 ? 1 : 0;
        }
        player.Step(1);
    }
    ASSERT_TRUE(w.IsGameOver());
    ASSERT_EQ(int(current.size()), int(w.config->TotalGoals));
    int inStrip = 0, inView = 0;
    for (const auto& [goal, count] : current) {
        inStrip += count;
        inView += seen[goal];
    }
    EXPECT_GT(inStrip / 60.0 / double(current.size()), 18) << "seconds a card is in the strip";
    EXPECT_GT(inView / 60.0 / double(current.size()), 15) << "seconds its object is in view meanwhile";
    EXPECT_LT(frames / 60.0, 150) << "seconds of the game";
}

// A find of a current path goal bumps its card with bubbles once, as the goals change; the next frames do not bump
// it again.
TEST_F(HiddenLaunch, AFindBumpsItsPathCardOnce) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kPathMode}}), Record({{"Seed", 11}})));
    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    HiddenScreens* screens = Find<HiddenScreens>();
    int object = -1;
    GoalPtr goal;
    ASSERT_TRUE(StepUntil(player, 60, [&] {
        for (const GoalPtr& g : w.flow.CurrentGoals.Value()) {
            if (g->CompletedCount == 0 && (object = ShownObjectOf(w, g->GoalInfo.Id)) >= 0) {
                goal = g;
                return !w.hints.Paused();
            }
        }
        if (w.hints.Paused()) {
            player.Tap(std::pair<float, float>{270, 600});
        }
        return false;
    }));
    EXPECT_EQ(screens->GoalIconBubblesShowing(), 0);
    player.Tap(*ObjectPoint(w, object));
    player.Step(2);
    ASSERT_EQ(goal->CompletedCount, 1);
    const int bubbles = screens->GoalIconBubblesShowing();
    EXPECT_GT(bubbles, 0);
    player.Step(5);
    EXPECT_LE(screens->GoalIconBubblesShowing(), bubbles) << "one bump a find";
}

// Marks every hint of the round mode but these as seen enough, so that only these can show.
void OnlyHints(const std::vector<std::string>& keep, const std::string& mode = kRoundMode) {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    ASSERT_NE(sdk, nullptr);
    for (const std::unique_ptr<HintSO>& h : HintsOfMode(mode)) {
        if (std::find(keep.begin(), keep.end(), h->StorageKey) == keep.end()) {
            sdk->GetLocalStorage().SetInt(UIHintsPanel::ShownKey(h->StorageKey), h->ShowTimesTotal,
                                          Tivra3PrimeAPI::StorageScope::None);
        }
    }
}

// Each mode lists its hints as kinds of their own; a working copy is of its list entry's kind and keeps its values.
// The kinds about something in the sea point at it with an arrow and no close button, those about the interface
// keep their button.
TEST(HiddenHints, EachModeListsItsKindsAndACopyKeepsItsKind) {
    struct Case {
        const char* mode;
        size_t count;
        bool travel;
    };
    for (const Case& c : {Case{kRoundMode, 11, true}, Case{kPathMode, 10, false}, Case{kPathAllGoalsMode, 10, false}}) {
        SCOPED_TRACE(c.mode);
        const HintList hints = HintsOfMode(c.mode);
        ASSERT_EQ(hints.size(), c.count);
        int sea = 0;
        for (const std::unique_ptr<HintSO>& h : hints) {
            const std::unique_ptr<HintSO> copy = h->Clone();
            const HintSO& copied = *copy;
            const HintSO& listed = *h;
            EXPECT_EQ(typeid(copied), typeid(listed)) << h->StorageKey;
            EXPECT_EQ(copy->StorageKey, h->StorageKey);
            EXPECT_EQ(copy->ShowAfterTime, h->ShowAfterTime);
            EXPECT_EQ(h->HasCloseButton, !h->UseWorldCamera()) << h->StorageKey;
            EXPECT_EQ(h->ShowArrow, h->UseWorldCamera() || h->TargetsModeButton()) << h->StorageKey;
            sea += h->UseWorldCamera() ? 1 : 0;
        }
        EXPECT_EQ(sea, 8);
        EXPECT_NE(dynamic_cast<ZoomHintSO*>(hints[8].get()), nullptr);
        EXPECT_NE(dynamic_cast<ModeButtonHintSO*>(hints[9].get()), nullptr);
        EXPECT_EQ(c.travel, std::any_of(hints.begin(), hints.end(), [](const std::unique_ptr<HintSO>& h) {
                      return dynamic_cast<RoundTransitionHintSO*>(h.get()) != nullptr;
                  }));
    }
}

// The hints that look over what can be found look every tenth of a second of their clock; when that clock starts
// again (the round's, at a new round) they look at once, not only once it passes where the last round stopped.
TEST(HiddenHints, AHintThatLooksAroundLooksAgainAtOnceWhenItsClockStartsAgain) {
    GoalObjectHintSO hint;
    EXPECT_TRUE(hint.HintTimeTriggered(12));
    EXPECT_FALSE(hint.HintTimeTriggered(12.05));
    EXPECT_TRUE(hint.HintTimeTriggered(12.1));
    EXPECT_TRUE(hint.HintTimeTriggered(40));
    EXPECT_TRUE(hint.HintTimeTriggered(0.5)) << "the next round's clock";
    EXPECT_FALSE(hint.HintTimeTriggered(0.55));
    EXPECT_TRUE(hint.HintTimeTriggered(0.6));
}

std::string ShownHintKey(const HiddenWorld& w) {
    const HintSO* h = w.hints.ShownHint();
    return h ? h->StorageKey : "";
}

// While a bubble shows no other may; at its close a mandatory hint may follow at once, a regular one only after the
// quiet time of game time.
TEST_F(HiddenLaunch, AClosedBubbleLetsAMandatoryHintFollowAtOnceAndARegularOneAfterTheQuietTime) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
    OnlyHints({"HintWrongObject"});
    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    ASSERT_TRUE(StepUntil(player, 30, [&] { return !w.cameraSO.IsCameraMoving.Value(); }));
    EXPECT_TRUE(w.hints.CanShowRegular.Value());
    EXPECT_TRUE(w.hints.CanShowMandatory.Value());
    const int wrong = ShownObjectOfNoGoal(w);
    ASSERT_GE(wrong, 0);
    player.Tap(*ObjectPoint(w, wrong));
    ASSERT_TRUE(StepUntil(player, 2, [&] { return w.hints.BubbleShown(); }));
    EXPECT_EQ(ShownHintKey(w), "HintWrongObject");
    EXPECT_FALSE(w.hints.CanShowRegular.Value());
    EXPECT_FALSE(w.hints.CanShowMandatory.Value());
    // The wrong tap's seconds land on the clock first, so that the quiet time is counted on a steady clock.
    const double tapped = w.timer.ElapsedGameTime.Value();
    ASSERT_TRUE(StepUntil(player, 3, [&] { return w.timer.ElapsedGameTime.Value() - tapped > 4; }));
    player.Step(2);
    ASSERT_TRUE(w.hints.BubbleShown());
    int regularTurns = 0;
    w.hints.CanShowRegular.OnValueChanged.Add([&](bool on) { regularTurns += on ? 1 : 0; });
    Find<HiddenScreens>()->CloseHint();
    const double closedAt = w.timer.ElapsedGameTime.Value();
    EXPECT_TRUE(w.hints.CanShowMandatory.Value());
    EXPECT_FALSE(w.hints.CanShowRegular.Value());
    ASSERT_TRUE(StepUntil(player, 5, [&] { return w.hints.CanShowRegular.Value(); }));
    EXPECT_GE(w.timer.ElapsedGameTime.Value() - closedAt, w.hints.minTimeBetweenHints);
    EXPECT_LT(w.timer.ElapsedGameTime.Value() - closedAt, w.hints.minTimeBetweenHints + 0.2);
    EXPECT_EQ(regularTurns, 1);
}

TEST_F(HiddenLaunch, TheZoomHintHoldsTheGameUntilATouchAndThatTouchFindsNothing) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
    OnlyHints({"HintZoom"});
    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    ASSERT_TRUE(StepUntil(player, 60, [&] { return w.hints.BubbleShown(); }));
    EXPECT_EQ(ShownHintKey(w), "HintZoom");
    EXPECT_TRUE(w.hints.Paused());
    EXPECT_EQ(w.timer.TimeScale.Value(), 0);
    const double held = w.timer.ElapsedGameTime.Value();
    player.Step(90);
    EXPECT_DOUBLE_EQ(w.timer.ElapsedGameTime.Value(), held);
    ASSERT_FALSE(player.Find("Tap to carry on").IsNull());
    // The touch lifts the shade and closes the bubble; it reaches nothing on the sea floor beneath.
    player.Tap(std::pair<float, float>{270, 600});
    player.Step(2);
    EXPECT_FALSE(w.hints.Paused());
    EXPECT_FALSE(w.hints.BubbleShown());
    EXPECT_EQ(w.timer.TimeScale.Value(), 1);
    EXPECT_EQ(w.scoreSO.MistakeObjectCount.Value() + w.scoreSO.GoalObjectCount.Value(), 0);
    EXPECT_TRUE(player.Find("Tap to carry on").IsNull());
    player.Step(60);
    EXPECT_GT(w.timer.ElapsedGameTime.Value(), held + 0.9);
}

// A column point of the sea far from anything a tap could reach, on the pipe's screen from the top left.
std::optional<std::pair<float, float>> EmptySeaPoint(const HiddenWorld& w) {
    const glm::vec2 screen{float(tivra::Display::Width()), float(tivra::Display::Height())};
    const ColumnRect rect = ColumnRect::For(screen, w.tuning->column);
    const ScreenBox& area = w.tuning->areas.DetectionBounds;
    for (float y = area.Min().y + 40; y < area.Max().y - 40; y += 16) {
        for (float x = area.Min().x + 40; x < area.Max().x - 40; x += 16) {
            const glm::vec2 p{x, y};
            bool clear = true;
            for (size_t i = 0; i < w.level.objects.size() && clear; ++i) {
                const HiddenObject& o = w.level.objects[i];
                const std::optional<glm::vec2> c = w.camera.WorldToScreen(o.Box(w.level.tilt).Centre());
                clear = !o.active || !c || glm::distance(*c, p) > 60;
            }
            for (size_t i = 0; i < w.level.props.size() && clear; ++i) {
                const PlacedTemplate& prop = w.level.props[i];
                const std::optional<glm::vec2> c = w.camera.WorldToScreen(prop.Box(w.level.tilt).Centre());
                clear = !prop.grid->interactive || !c || glm::distance(*c, p) > 80;
            }
            if (clear) {
                const glm::vec2 s = rect.origin + p / w.tuning->column * rect.size;
                return std::pair<float, float>{s.x, screen.y - s.y};
            }
        }
    }
    return std::nullopt;
}

// A round game of seed 11 with no hints, played on until its first round runs, for a gesture on the open sea:
// the point it may start on, or none when the game did not get there.
std::optional<std::pair<float, float>> IntoQuietRound(Player& player) {
    if (!Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}}))) {
        return std::nullopt;
    }
    OnlyHints({});
    if (!IntoPlay(player) || !StepUntil(player, 30, [] { return W().flow.RoundInProgress.Value(); })) {
        return std::nullopt;
    }
    return EmptySeaPoint(W());
}

// A hint about an object in the sea points at it with its arrow and has no close button: a tap in the sea closes
// it once it has shown its least time, and it closes by itself when its object leaves the view. A hint about the
// interface keeps its close button, and that button closes it at once; the mode button's hint is switched off for
// a player's first game.
TEST_F(HiddenLaunch, AHintAboutAnObjectGoesByATapInTheSeaOrWhenItsObjectLeavesTheView) {
    {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
        OnlyHints({"HintGoalRounds"});
        ASSERT_TRUE(IntoPlay(player));
        HiddenWorld& w = W();
        HiddenScreens* screens = Find<HiddenScreens>();
        ASSERT_TRUE(screens && screens->hintClose && screens->hintArrow);
        ASSERT_TRUE(StepUntil(player, 60, [&] { return w.hints.BubbleShown(); }));
        EXPECT_EQ(ShownHintKey(w), "HintGoalRounds");
        EXPECT_FALSE(screens->hintClose->Owner().ActiveSelf());
        EXPECT_TRUE(screens->hintArrow->ActiveSelf());
        const std::optional<std::pair<float, float>> empty = EmptySeaPoint(w);
        ASSERT_TRUE(empty);
        // Too soon: the bubble stays.
        player.Tap(*empty);
        player.Step(2);
        EXPECT_TRUE(w.hints.BubbleShown());
        player.Step(60);
        player.Tap(*empty);
        player.Step(2);
        EXPECT_FALSE(w.hints.BubbleShown());
        EXPECT_FALSE(screens->HintOpen());
        // The tap reached nothing else.
        EXPECT_EQ(w.scoreSO.MistakeObjectCount.Value() + w.scoreSO.GoalObjectCount.Value(), 0);
    }
    {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kPathMode}}), Record({{"Seed", 11}})));
        OnlyHints({"HintGoalPath"}, kPathMode);
        ASSERT_TRUE(IntoPlay(player));
        HiddenWorld& w = W();
        ASSERT_TRUE(StepUntil(player, 60, [&] { return w.hints.BubbleShown(); }));
        ASSERT_EQ(ShownHintKey(w), "HintGoalPath");
        ASSERT_EQ(w.hints.TargetVisible(), std::optional<bool>(true));
        // FASTER held: the camera hurries on and the object falls behind the view well within the bubble's time.
        const tivra::Value faster = player.Find("FASTER");
        ASSERT_FALSE(faster.IsNull());
        const auto at = Player::Centre(faster);
        player.ClearLogs();
        player.Session().Touch("down", at.first, at.second);
        const bool gone = StepUntil(player, 4, [&] { return !w.hints.BubbleShown(); });
        player.Session().Touch("up", at.first, at.second);
        player.Step(2);
        ASSERT_TRUE(gone);
        EXPECT_TRUE(player.Logged("Target off screen, closing tooltip "));
        EXPECT_EQ(w.scoreSO.GoalObjectCount.Value(), 0);
    }
    {
        // The mode button's hint waits for the player's second game.
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kPathMode}}), Record({{"Seed", 11}})));
        OnlyHints({"HintFaster"}, kPathMode);
        ASSERT_TRUE(IntoPlay(player));
        HiddenWorld& w = W();
        ASSERT_TRUE(StepUntil(player, 60, [&] { return w.timer.ElapsedGameTime.Value() > 25; }));
        EXPECT_FALSE(w.hints.BubbleShown());
    }
    {
        // There, its close button shows and closes it at once.
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kPathMode}}), Record({{"Seed", 11}})));
        OnlyHints({"HintFaster"}, kPathMode);
        Tivra3PrimeAPI::Tivra3Prime::Instance()->GetLocalStorage().SetInt(UIHintsPanel::GAME_COUNT, 1,
                                                                          Tivra3PrimeAPI::StorageScope::None);
        ASSERT_TRUE(IntoPlay(player));
        HiddenWorld& w = W();
        HiddenScreens* screens = Find<HiddenScreens>();
        ASSERT_TRUE(StepUntil(player, 60, [&] { return w.hints.BubbleShown(); }));
        ASSERT_EQ(ShownHintKey(w), "HintFaster");
        ASSERT_TRUE(screens->hintClose->Owner().ActiveInHierarchy());
        EXPECT_TRUE(screens->hintArrow->ActiveSelf());
        player.Step(20);
        const tivra::Value ok = player.Find("OK");
        ASSERT_FALSE(ok.IsNull());
        player.Tap(Player::Centre(ok));
        player.Step(2);
        EXPECT_FALSE(w.hints.BubbleShown());
    }
}

// A finger held still zooms in, and the hints hear it: the zoom hint, still waiting for its time, is cancelled for
// good (it never heard a hold before). A drag whose finger then rests zooms in where it rests, once the drag has
// decayed; neither release is a tap.
TEST_F(HiddenLaunch, AHeldOrRestingFingerZoomsInAndTheZoomHintHearsIt) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
    OnlyHints({"HintZoom"});
    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    ASSERT_TRUE(StepUntil(player, 30, [&] { return w.flow.RoundInProgress.Value(); }));
    const std::optional<std::pair<float, float>> empty = EmptySeaPoint(w);
    ASSERT_TRUE(empty);
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    ASSERT_NE(sdk, nullptr);
    player.Session().Touch("down", empty->first, empty->second);
    player.Step(20);
    EXPECT_DOUBLE_EQ(w.cameraSO.CameraTargetZoom.Value(), 0) << "too soon for a hold";
    player.Step(20);
    EXPECT_DOUBLE_EQ(w.cameraSO.CameraTargetZoom.Value(), 1);
    EXPECT_EQ(sdk->GetLocalStorage().GetInt("HintZoom_canceledTimes", 0, Tivra3PrimeAPI::StorageScope::None), 1);
    player.Session().Touch("up", empty->first, empty->second);
    player.Step(2);
    // The view zooms back out by itself.
    ASSERT_TRUE(StepUntil(player, 10, [&] { return w.cameraSO.CameraZoom.Value() == 0; }));
    // The drag, then the rest: the hold comes once the drag has decayed and the hold's own time has passed.
    const std::pair<float, float> to{empty->first + 60, empty->second};
    player.Session().Touch("down", empty->first, empty->second);
    player.Step(2);
    for (int i = 1; i <= 8; ++i) {
        player.Session().Touch("move", empty->first + 7.5f * float(i), empty->second);
        player.Step(1);
    }
    player.Step(40);
    EXPECT_DOUBLE_EQ(w.cameraSO.CameraTargetZoom.Value(), 0) << "the drag has not decayed yet";
    player.Step(30);
    EXPECT_DOUBLE_EQ(w.cameraSO.CameraTargetZoom.Value(), 1);
    player.Session().Touch("up", to.first, to.second);
    player.Step(2);
    EXPECT_EQ(w.scoreSO.MistakeObjectCount.Value() + w.scoreSO.GoalObjectCount.Value(), 0);
    // The zoom hint has retired for the game: past its time nothing shows.
    ASSERT_TRUE(StepUntil(player, 40, [&] { return w.timer.ElapsedGameTime.Value() > 30; }));
    EXPECT_FALSE(w.hints.BubbleShown());
}

// A hold zooms in, and the same finger then drawn slowly across the sea pans the zoomed view: the drag starts once
// the finger is further than the change threshold from where it held, however slowly it got there.
// In the path modes a zoom the player leaves alone stays, since the view travels on by itself; the rounds' camera
// eases back out (above).
TEST_F(HiddenLaunch, ThePathsCameraKeepsAZoomLeftAlone) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kPathMode}}), Record({{"Seed", 11}})));
    OnlyHints({}, kPathMode);
    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    player.Step(60);
    const std::optional<std::pair<float, float>> empty = EmptySeaPoint(w);
    ASSERT_TRUE(empty);
    player.Session().Touch("down", empty->first, empty->second);
    player.Step(50);
    player.Session().Touch("up", empty->first, empty->second);
    player.Step(2);
    const double held = w.cameraSO.CameraZoom.Value();
    ASSERT_GT(held, 0);
    player.Step(600);
    EXPECT_DOUBLE_EQ(w.cameraSO.CameraZoom.Value(), held);
}

// Zoomed in by a hold, a drag carries the sea floor along under the finger, up and down as well as across, however
// slowly the finger moves and whatever the window's shape.
TEST_F(HiddenLaunch, ASlowDragAfterAHoldCarriesTheZoomedSeaWithTheFinger) {
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{540, 1170}, {540, 960}, {1280, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Player player({.width = width, .height = height});
        const std::optional<std::pair<float, float>> empty = IntoQuietRound(player);
        ASSERT_TRUE(empty);
        HiddenWorld& w = W();
        player.Session().Touch("down", empty->first, empty->second);
        player.Step(60);
        ASSERT_DOUBLE_EQ(w.cameraSO.CameraTargetZoom.Value(), 1) << "the hold zoomed in";
        // The hold's zoom towards the finger settles; held still, the view then stays.
        ASSERT_TRUE(StepUntil(player, 10, [&] { return w.cameraSO.CameraZoom.Value() == 1; }));
        player.Step(30);
        const glm::vec3 before = w.cameraSO.CameraPan.Value();
        player.Step(20);
        ASSERT_EQ(w.cameraSO.CameraPan.Value(), before);
        // The floor under the middle of the column, which the view should carry along with the finger.
        const Ray ray = w.camera.ScreenRay(w.camera.screen * 0.5f);
        const glm::vec3 floor = ray.origin - ray.direction * (ray.origin.y / ray.direction.y);
        const std::optional<glm::vec2> start = w.camera.WorldToScreen(floor);
        ASSERT_TRUE(start);
        // Half the change threshold a frame, for 30 frames, down and to the left.
        const float step =
            0.5f * w.tuning->inputChangeThreshold * InputHandler::DensityScale(TivProto::ProtoConvert::DPI());
        for (int i = 1; i <= 30; ++i) {
            player.Session().Touch("move", empty->first - step * float(i), empty->second + step * float(i));
            player.Step(1);
        }
        player.Step(20);
        const std::optional<glm::vec2> seen = w.camera.WorldToScreen(floor);
        ASSERT_TRUE(seen);
        // The camera's screen is the column's points, the finger's the window's pixels.
        const glm::vec2 moved = *seen - *start;
        const float scale = ColumnRect::For(glm::vec2(width, height), w.tuning->column).size.x / w.tuning->column.x;
        const float finger = 30 * step / scale;
        EXPECT_NEAR(moved.x, -finger, finger * 0.2f) << "across";
        EXPECT_NEAR(moved.y, -finger, finger * 0.2f) << "up and down";
        player.Session().Touch("up", empty->first - 30 * step, empty->second + 30 * step);
        player.Step(2);
        EXPECT_EQ(w.scoreSO.MistakeObjectCount.Value() + w.scoreSO.GoalObjectCount.Value(), 0) << "no tap";
    }
}

// What a tap on each kind of thing is worth, by the start record's points: a prop, a power-up and an object in a
// bubble a little more than the best find, a treasure its own points, a goal its find's points, anything else the
// mistake's seconds taken off.
TEST_F(HiddenLaunch, EachKindOfThingIsWorthItsOwnPoints) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}),
                         Record({{"Seed", 11}, {"PO", "120,80"}, {"PSO", "150"}, {"MP", "7"}})));
    OnlyHints({});
    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    ASSERT_TRUE(StepUntil(player, 30, [&] { return w.flow.RoundInProgress.Value(); }));
    const GoalList goals = w.flow.CurrentGoals.Value();
    ASSERT_FALSE(goals.empty());
    auto isGoal = [&](int id) {
        return std::any_of(goals.begin(), goals.end(), [id](const GoalPtr& g) { return g->GoalInfo.Id == id; });
    };
    int goalObject = -1, other = -1;
    for (int i = 0; i < int(w.level.objects.size()); ++i) {
        const HiddenObject& o = w.level.objects[size_t(i)];
        if (!o.active || o.IsInBubble || o.ObjectInfo.powerUp != PowerUpKind::None ||
            o.ObjectInfo.Id == BONUS_OBJECT_ID) {
            continue;
        }
        (isGoal(o.ObjectInfo.Id) ? goalObject : other) = i;
    }
    ASSERT_GE(goalObject, 0);
    ASSERT_GE(other, 0);
    ASSERT_FALSE(w.level.props.empty());
    const int top = 150;
    EXPECT_EQ(w.mode->GetScoreForObject(-1, 0), top + 2) << "a prop";
    EXPECT_EQ(w.mode->GetScoreForObject(goalObject, -1), 120) << "a goal's first find";
    goals.front()->CompletedCount = 1;
    const int firstGoalObject = [&] {
        for (int i = 0; i < int(w.level.objects.size()); ++i) {
            if (w.level.objects[size_t(i)].ObjectInfo.Id == goals.front()->GoalInfo.Id) {
                return i;
            }
        }
        return -1;
    }();
    ASSERT_GE(firstGoalObject, 0);
    EXPECT_EQ(w.mode->GetScoreForObject(firstGoalObject, -1), 80) << "a goal's second find";
    goals.front()->CompletedCount = 0;
    EXPECT_EQ(w.mode->GetScoreForObject(other, -1), -7) << "a mistake";
    HiddenObject& o = w.level.objects[size_t(other)];
    const HiddenObjectInfo kind = o.ObjectInfo;
    o.ObjectInfo.Id = BONUS_OBJECT_ID;
    EXPECT_EQ(w.mode->GetScoreForObject(other, -1), 150) << "a treasure";
    o.IsInBubble = true;
    EXPECT_EQ(w.mode->GetScoreForObject(other, -1), top + 3) << "anything in a bubble";
    o.IsInBubble = false;
    o.ObjectInfo.powerUp = PowerUpKind::Grog;
    EXPECT_EQ(w.mode->GetScoreForObject(other, -1), top + 1) << "a power-up";
    o.ObjectInfo = kind;
    // Treasures are tallied by their picture.
    w.mode->RecordCollectedTreasure("pearl");
    w.mode->RecordCollectedTreasure("coin");
    w.mode->RecordCollectedTreasure("pearl");
    const std::vector<std::pair<std::string, int>> tally = {{"pearl", 2}, {"coin", 1}};
    EXPECT_EQ(w.mode->CollectedTreasures, tally);
}

// A game finished with every goal found as often as it asks and no mistake earns the perfect-game bonus; one
// mistake, or one goal found once too few, keeps it from the player.
TEST_F(HiddenLaunch, OnlyAFlawlessFinishEarnsThePerfectGame) {
    struct Case {
        const char* name;
        int mistakes;
        bool oneShort;
        bool perfect;
    };
    for (const Case& c : {Case{"flawless", 0, false, true}, Case{"one mistake", 1, false, false},
                          Case{"a goal short", 0, true, false}}) {
        SCOPED_TRACE(c.name);
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kPathAllGoalsMode}}), Record({{"Seed", 11}})));
        OnlyHints({}, kPathAllGoalsMode);
        ASSERT_TRUE(IntoPlay(player));
        HiddenWorld& w = W();
        player.Step(10);
        const GoalList all = w.mode->AllGoals();
        ASSERT_FALSE(all.empty());
        for (const GoalPtr& g : all) {
            g->CompletedCount = int(w.config->GoalCollectTimes);
        }
        if (c.oneShort) {
            all.back()->CompletedCount -= 1;
        }
        w.scoreSO.MistakeObjectCount.SetValue(c.mistakes);
        w.mode->FinishGame();
        EXPECT_EQ(w.flow.EndReason.Value(), int(EndReason::Finish));
        EXPECT_EQ(w.gameScore->PerfectGameBonus.Get() > 0, c.perfect);
    }
}

// Once a drag runs, every movement of the finger pans, also one smaller a frame than the drag threshold: a finger
// that creeps carries the view along with it.
TEST_F(HiddenLaunch, AFingerThatCreepsStillPansTheView) {
    Player player;
    const std::optional<std::pair<float, float>> empty = IntoQuietRound(player);
    ASSERT_TRUE(empty);
    HiddenWorld& w = W();
    const auto [x, y] = *empty;
    player.Session().Touch("down", x, y);
    player.Step(60);
    ASSERT_TRUE(StepUntil(player, 10, [&] { return w.cameraSO.CameraZoom.Value() == 1; })) << "the hold zoomed in";
    const InputHandler& handler = *w.inputHandler;
    // One quick move starts the drag; then a pixel a frame, well under the drag threshold.
    float at = x - 2 * handler.inputChangeThreshold;
    player.Session().Touch("move", at, y);
    player.Step(1);
    ASSERT_LT(1.0f, handler.dragThreshold);
    const glm::vec3 before = w.cameraSO.CameraPan.Value();
    for (int i = 0; i < 20; ++i) {
        at -= 1;
        player.Session().Touch("move", at, y);
        player.Step(1);
    }
    EXPECT_GT(w.cameraSO.CameraPan.Value().x - before.x, 0.05f) << "the creeping finger pans";
    player.Session().Touch("up", at, y);
    player.Step(2);
}

// A drag that runs as the pause window opens ends there and then; the finger moving on under the window pans
// nothing, and once the window has closed the play area takes touches again.
TEST_F(HiddenLaunch, PausingEndsARunningDrag) {
    Player player;
    ASSERT_TRUE(IntoRound(player));
    HiddenWorld& w = W();
    HiddenScreens* screens = Find<HiddenScreens>();
    ASSERT_TRUE(screens);
    OnlyHints({});
    const std::optional<std::pair<float, float>> empty = EmptySeaPoint(w);
    ASSERT_TRUE(empty);
    const auto [x, y] = *empty;
    int ends = 0, drags = 0, moves = 0;
    const int end = w.input.OnInputEnded.Add([&] { ++ends; });
    const int drag = w.input.OnDragStarted.Add([&](glm::vec3) { ++drags; });
    const int move = w.input.OnDragContinued.Add([&](glm::vec3) { ++moves; });
    player.Session().Touch("down", x, y);
    for (int i = 1; i <= 5; ++i) {
        player.Session().Touch("move", x + 8.0f * float(i), y);
        player.Step(1);
    }
    ASSERT_EQ(drags, 1);
    ASSERT_EQ(ends, 0);
    screens->gameplayModel.OnSettingsClicked();
    player.Step(2);
    ASSERT_TRUE(screens->PauseOpen());
    EXPECT_EQ(ends, 1) << "the drag ended as the game paused";
    moves = 0;
    for (int i = 6; i <= 10; ++i) {
        player.Session().Touch("move", x + 8.0f * float(i), y);
        player.Step(1);
    }
    EXPECT_EQ(moves, 0) << "nothing pans under the pause window";
    player.Session().Touch("up", x + 80, y);
    screens->gameplayController.SettingsClose();
    player.Step(30);
    ASSERT_FALSE(screens->PauseOpen());
    player.Drag({x, y}, {x + 60, y}, 6);
    player.Step(2);
    EXPECT_EQ(drags, 2) << "the sea takes a drag again";
    w.input.OnInputEnded.Remove(end);
    w.input.OnDragStarted.Remove(drag);
    w.input.OnDragContinued.Remove(move);
}

// The play area takes part in a game only while it is played: its distances are fitted to the screen as play
// begins, and once the game has ended it hears nothing, while the flow is told of the end once.
TEST_F(HiddenLaunch, ThePlayAreaTakesTouchesOnlyWhileAGameIsPlayed) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kPathMode}}), Record({{"Seed", 11}})));
    OnlyHints({}, kPathMode);
    HiddenWorld& w = W();
    ASSERT_TRUE(w.inputHandler);
    EXPECT_FALSE(w.inputHandler->IsActive()) << "no game yet";
    ASSERT_TRUE(IntoPlay(player));
    InputHandler& handler = *w.inputHandler;
    EXPECT_TRUE(handler.IsActive());
    const float scale = InputHandler::DensityScale(TivProto::ProtoConvert::DPI());
    EXPECT_FLOAT_EQ(handler.dragThreshold, w.tuning->dragThreshold * scale);
    EXPECT_FLOAT_EQ(handler.inputChangeThreshold, w.tuning->inputChangeThreshold * scale);
    EXPECT_FLOAT_EQ(handler.clickCancelDragThreshold, w.tuning->clickCancelDragThreshold * scale);
    player.Step(30);
    int ended = 0;
    const std::function<void()> flowsEnd = w.mode->onGameEnded;
    ASSERT_TRUE(flowsEnd) << "the flow's end was handed to the mode";
    w.mode->onGameEnded = [&ended, flowsEnd] {
        ++ended;
        flowsEnd();
    };
    const std::optional<std::pair<float, float>> empty = EmptySeaPoint(w);
    ASSERT_TRUE(empty);
    int drags = 0;
    const int drag = w.input.OnDragStarted.Add([&](glm::vec3) { ++drags; });
    w.mode->AbortGame();
    w.mode->AbortGame();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(handler.IsActive());
    player.Session().Touch("down", empty->first, empty->second);
    for (int i = 1; i <= 10; ++i) {
        player.Session().Touch("move", empty->first + 10.0f * float(i), empty->second);
        player.Step(1);
    }
    player.Session().Touch("up", empty->first + 100, empty->second);
    player.Step(2);
    EXPECT_EQ(drags, 0) << "an ended game's sea hears no drag";
    w.input.OnDragStarted.Remove(drag);
}

// A pinch that drops to one finger ends; the finger left on the screen starts a drag of its own that pans the view,
// and its release finds nothing.
TEST_F(HiddenLaunch, TheFingerLeftFromAPinchStartsANewDrag) {
    Player player;
    const std::optional<std::pair<float, float>> empty = IntoQuietRound(player);
    ASSERT_TRUE(empty);
    HiddenWorld& w = W();
    const auto [x, y] = *empty;
    int pinches = 0, drags = 0, ends = 0;
    const int pinch = w.input.OnPinchStarted.Add([&](glm::vec3) { ++pinches; });
    const int drag = w.input.OnDragStarted.Add([&](glm::vec3) { ++drags; });
    const int end = w.input.OnInputEnded.Add([&] { ++ends; });
    player.Session().Touch("down", x - 20, y, 0);
    player.Step(1);
    player.Session().Touch("down", x + 20, y, 1);
    player.Step(1);
    for (int i = 1; i <= 10; ++i) {
        player.Session().Touch("move", x - 20 - 6.0f * float(i), y, 0);
        player.Session().Touch("move", x + 20 + 6.0f * float(i), y, 1);
        player.Step(1);
    }
    EXPECT_EQ(pinches, 1);
    player.Session().Touch("up", x + 80, y, 1);
    player.Step(1);
    EXPECT_EQ(ends, 1) << "the pinch ended with its second finger";
    player.Step(2);
    const glm::vec3 before = w.cameraSO.CameraPan.Value();
    for (int i = 1; i <= 15; ++i) {
        player.Session().Touch("move", x - 80 + 12.0f * float(i), y, 0);
        player.Step(1);
    }
    EXPECT_EQ(drags, 1) << "the finger left drags";
    EXPECT_NE(w.cameraSO.CameraPan.Value(), before) << "and the view pans with it";
    player.Session().Touch("up", x + 100, y, 0);
    player.Step(2);
    EXPECT_EQ(w.scoreSO.MistakeObjectCount.Value() + w.scoreSO.GoalObjectCount.Value(), 0) << "no tap";
    w.input.OnPinchStarted.Remove(pinch);
    w.input.OnDragStarted.Remove(drag);
    w.input.OnInputEnded.Remove(end);
}

TEST_F(HiddenLaunch, TheCamerasFlightBetweenRoundsShowsItsHintAndAFoundGoalsCopyShowsAnother) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
    OnlyHints({"HintRoundTransition"});
    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    ASSERT_TRUE(StepUntil(player, 30, [&] { return w.flow.RoundInProgress.Value(); }));
    // Nothing while the camera stands on its spot.
    player.Step(120);
    EXPECT_FALSE(w.hints.BubbleShown());
    ASSERT_TRUE(FindRoundGoals(player));
    ASSERT_TRUE(StepUntil(player, 10, [&] { return w.cameraSO.IsCameraMoving.Value(); }));
    ASSERT_TRUE(StepUntil(player, 2, [&] { return w.hints.BubbleShown(); }));
    EXPECT_EQ(ShownHintKey(w), "HintRoundTransition");
}

TEST_F(HiddenLaunch, ACopyOfAGoalAlreadyFoundIsPointedOut) {
    for (int seed : {11, 12, 13, 14, 15, 16}) {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", seed}})));
        OnlyHints({"HintDuplicate"});
        ASSERT_TRUE(IntoPlay(player));
        HiddenWorld& w = W();
        ASSERT_TRUE(StepUntil(player, 30, [&] { return w.flow.RoundInProgress.Value(); }));
        // A goal with two copies in view: find one.
        int first = -1, second = -1;
        for (const GoalPtr& goal : w.flow.CurrentGoals.Value()) {
            std::vector<int> shown;
            for (int object : w.level.HiddenObjects) {
                if (w.level.objects[size_t(object)].ObjectInfo.Id == goal->GoalInfo.Id && ObjectPoint(w, object)) {
                    shown.push_back(object);
                }
            }
            if (shown.size() >= 2) {
                first = shown[0];
                second = shown[1];
                break;
            }
        }
        if (first < 0) {
            continue;
        }
        player.Tap(*ObjectPoint(w, first));
        player.Step(2);
        ASSERT_EQ(w.scoreSO.GoalObjectCount.Value(), 1) << "seed " << seed;
        ASSERT_TRUE(StepUntil(player, 30, [&] { return w.hints.BubbleShown(); })) << "seed " << seed;
        EXPECT_EQ(ShownHintKey(w), "HintDuplicate");
        // The copy it points at glows in the sea, and the glow goes with the bubble.
        LevelView* view = w.levelView.TryGet();
        const int pointed = view->HintHighlighted();
        ASSERT_GE(pointed, 0);
        EXPECT_EQ(w.level.objects[size_t(pointed)].ObjectInfo.Id, w.level.objects[size_t(first)].ObjectInfo.Id);
        // Finding the copy is what it teaches: the bubble closes.
        ASSERT_TRUE(ObjectPoint(w, second));
        player.Tap(*ObjectPoint(w, second));
        player.Step(3);
        EXPECT_EQ(w.scoreSO.MultipleGoalObjectCount.Value(), 1);
        EXPECT_FALSE(w.hints.BubbleShown());
        EXPECT_EQ(view->HintHighlighted(), -1);
        return;
    }
    FAIL() << "no seed showed two copies of a goal in its first round";
}

TEST_F(HiddenLaunch, APropThatLetsOutWhatNoGoalAsksForSaysSo) {
    for (int seed : {11, 12, 13, 14, 15, 16}) {
        Player player;
        // No bubbles: what a prop lets out stays in it.
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", seed}, {"IBC", "0"}})));
        OnlyHints({"HintDropUseless"});
        ASSERT_TRUE(IntoPlay(player));
        HiddenWorld& w = W();
        ASSERT_TRUE(StepUntil(player, 30, [&] { return w.flow.RoundInProgress.Value(); }));
        const GoalList goals = w.flow.CurrentGoals.Value();
        int opened = -1;
        w.flow.InteractiveObjectOpened.Add([&opened](int o) { opened = o; });
        for (int prop : w.mode->GetObjectsProps()) {
            const PlacedTemplate& placed = w.level.props[size_t(prop)];
            if (!placed.grid->interactive || placed.Interacted || placed.spawnPoints.empty()) {
                continue;
            }
            const int object = w.level.spawnPoints[size_t(placed.spawnPoints[0])].SpawnedObject;
            if (object < 0) {
                continue;
            }
            const int kind = w.level.objects[size_t(object)].ObjectInfo.Id;
            if (kind < 0 ||
                std::any_of(goals.begin(), goals.end(), [&](const GoalPtr& g) { return g->GoalInfo.Id == kind; })) {
                continue;
            }
            const std::optional<glm::vec2> c = w.camera.WorldToScreen(placed.Box(w.level.tilt).Centre());
            if (!c || !w.tuning->areas.DetectionBounds.Contains(*c)) {
                continue;
            }
            const glm::vec2 screen{float(tivra::Display::Width()), float(tivra::Display::Height())};
            const ColumnRect rect = ColumnRect::For(screen, w.tuning->column);
            const glm::vec2 p = rect.origin + *c / w.tuning->column * rect.size;
            opened = -1;
            player.Tap(std::pair<float, float>{p.x, screen.y - p.y});
            if (!StepUntil(player, 3, [&] { return opened >= 0; })) {
                continue;  // the tap met something in front of the prop
            }
            EXPECT_EQ(opened, object);
            ASSERT_TRUE(StepUntil(player, 1, [&] { return w.hints.BubbleShown(); })) << "seed " << seed;
            EXPECT_EQ(ShownHintKey(w), "HintDropUseless");
            EXPECT_EQ(w.scoreSO.MistakeObjectCount.Value(), 0);
            return;
        }
    }
    FAIL() << "no seed had a prop in view holding what no goal asks for";
}

TEST_F(HiddenLaunch, PausingBlursThePictureAndTheWheelLooksAroundTheSpot) {
    Player player;
    ASSERT_TRUE(IntoRound(player));
    HiddenWorld& w = W();
    // The wheel over the top bar does nothing; over the sea floor it runs as a drag up the level and slows down.
    const glm::vec3 pan = w.cameraSO.CameraPan.Value();
    tivra::Input::MouseMove(270, 40);
    tivra::Input::MouseWheel(0, 3);
    player.Step(10);
    EXPECT_EQ(w.cameraSO.CameraPan.Value(), pan);
    tivra::Input::MouseMove(270, 600);
    tivra::Input::MouseWheel(0, 3);
    player.Step(10);
    const float moved = w.cameraSO.CameraPan.Value().z - pan.z;
    EXPECT_GT(std::fabs(moved), 0.005f);
    EXPECT_FLOAT_EQ(w.cameraSO.CameraPan.Value().x, pan.x);
    EXPECT_EQ(w.scoreSO.MistakeObjectCount.Value(), 0);

    tivra::Camera* camera = Find<HiddenScreens>()->gameCamera.TryGet();
    BlurController* blur = camera->Owner().GetComponent<BlurController>();
    ASSERT_TRUE(blur);
    EXPECT_EQ(camera->postMaterial, nullptr);
    ASSERT_TRUE(TapControl(player, "II"));
    player.Step(3);
    EXPECT_TRUE(blur->BlurActive());
    EXPECT_NE(camera->postMaterial, nullptr);
    EXPECT_GT(blur->Strength(), 0);
    EXPECT_LT(blur->Strength(), 0.3f);
    player.Step(30);
    EXPECT_FLOAT_EQ(blur->Strength(), 1);
    // While paused the play area hears nothing: the wheel and the right button move the view behind the window no
    // more.
    const glm::vec3 pausedPan = w.cameraSO.CameraPan.Value();
    const double pausedZoom = w.cameraSO.CameraTargetZoom.Value();
    tivra::Input::MouseMove(270, 600);
    tivra::Input::MouseWheel(0, 3);
    player.Step(10);
    tivra::Input::MouseButtonChange(tivra::MouseButton::Right, true, 270, 600);
    player.Step(1);
    tivra::Input::MouseButtonChange(tivra::MouseButton::Right, false, 270, 600);
    player.Step(10);
    EXPECT_EQ(w.cameraSO.CameraPan.Value(), pausedPan);
    EXPECT_EQ(w.cameraSO.CameraTargetZoom.Value(), pausedZoom);
    // Resuming takes the blur away at once.
    ASSERT_TRUE(TapControl(player, "Resume"));
    player.Step(2);
    EXPECT_FALSE(blur->BlurActive());
    EXPECT_EQ(camera->postMaterial, nullptr);
}

TEST_F(HiddenLaunch, ASkippedRoundPingsTheGoalsItMissed) {
    Player player;
    ASSERT_TRUE(IntoRound(player));
    HiddenWorld& w = W();
    player.Step(60);
    std::vector<int> missed;
    w.flow.GoalObjectMissed.Add([&](int object) { missed.push_back(object); });
    ASSERT_TRUE(TapControl(player, "SKIP"));
    LevelView* view = w.levelView.TryGet();
    ASSERT_TRUE(view);
    ASSERT_TRUE(StepUntil(player, 5, [&] { return !missed.empty(); }));
    EXPECT_EQ(view->PingsShowing(), int(missed.size()));
    // Each missed goal shakes as a wrong tap does and shines, and no tap reaches it any more.
    for (int object : missed) {
        EXPECT_TRUE(view->WrongShowing(object));
        ASSERT_NE(view->ObjectShine(object), nullptr);
        EXPECT_TRUE(view->ObjectShine(object)->Shining());
        EXPECT_FALSE(w.level.objects[size_t(object)].colliderEnabled);
    }
    // Each ping widens and fades for a second, then waits in the pool.
    player.Step(75);
    EXPECT_EQ(view->PingsShowing(), 0);
}

// A bubble still flying when the game ends pops and its object falls to the floor where the player sees it, its
// shadow back under it as it lands; once the game has ended, what a prop lets out is carried off by no bubble.
TEST_F(HiddenLaunch, AtTheEndABubblePopsAndItsObjectFallsToTheFloor) {
    Player player;
    ASSERT_TRUE(IntoRound(player));
    HiddenWorld& w = W();
    player.Step(60);
    const GoalList goals = w.flow.CurrentGoals.Value();
    ASSERT_FALSE(goals.empty());
    const int object = ShownObjectOf(w, goals.front()->GoalInfo.Id);
    ASSERT_GE(object, 0);
    EXPECT_TRUE(w.levelView->ShadowShown(object)) << "a shadow under an object on the floor";
    // As if a bubble had carried it a little way up its leaning axis.
    HiddenObject& o = w.level.objects[size_t(object)];
    const float a = w.level.tilt * 0.017453292f;
    const glm::vec3 up{0, std::cos(a), std::sin(a)};
    o.position += up * 1.2f;
    o.IsInBubble = true;
    w.bubbleSystem.Flights().push_back({object, o.position, o.position + up, o.position + up * 2.0f, 10, 0});
    const float raised = o.position.y;
    ASSERT_GT(raised, 0.5f);
    LevelView* view = w.levelView.TryGet();
    ASSERT_TRUE(view);
    player.Step(1);
    EXPECT_FALSE(view->ShadowShown(object)) << "no shadow under an object a bubble carries";
    w.AbortPressed();
    EXPECT_TRUE(w.bubbleSystem.Flights().empty());
    EXPECT_FALSE(o.IsInBubble);
    player.Step(6);
    EXPECT_LT(o.position.y, raised) << "it falls over a moment, not at once";
    EXPECT_GT(o.position.y, 0.01f);
    player.Step(48);  // before the outro's second is up and the level goes
    EXPECT_TRUE(o.active);
    EXPECT_NEAR(o.position.y, 0, 1e-3);
    EXPECT_TRUE(view->ShadowShown(object)) << "landed, it has its shadow back";

    // With the clock stopped every released object would take a bubble; after the end none does.
    w.timer.PowerupTimeScale.SetValue(0.5);
    w.flow.InteractiveObjectOpened.Raise(object);
    EXPECT_TRUE(w.bubbleSystem.Flights().empty());
}

// The mouse player's camera controls: each zoom button steps the zoom by a fifth towards the screen's middle and is
// logged as a zoom button; the zoom slider sets the zoom and the pan slider the forward pan, each logged by name;
// both sliders follow the camera as other input moves it, and the pan slider's handle fills its bar when the view is
// all the way out.
TEST_F(HiddenLaunch, TheZoomButtonsAndCameraSlidersMoveTheCameraAndFollowIt) {
    Player player({.width = 540, .height = 960});
    ASSERT_TRUE(IntoRound(player));
    HiddenWorld& w = W();
    HiddenScreens* screens = Find<HiddenScreens>();
    WebInputHandler* web = screens->cameraControls.TryGet();
    ASSERT_TRUE(web);
    UISlider* zoom = web->zoomSlider.TryGet();
    UISlider* pan = web->panSlider.TryGet();
    ASSERT_TRUE(zoom && pan);
    std::vector<std::string> logged;
    w.antiCheat.ButtonReleased.Add([&](glm::vec2, std::string what) { logged.push_back(what); });
    w.antiCheat.SliderChanged.Add([&](glm::vec2, std::string what) { logged.push_back(what); });
    int clicks = 0, ticks = 0;
    w.audio.Sound2DEvent.Subscribe([&](const std::string& key, float) {
        clicks += key == "SoundButton";
        ticks += key == "SoundSlider";
    });
    player.Step(30);
    ASSERT_NEAR(w.cameraSO.CameraTargetZoom.Value(), 0, 1e-9);
    const float handleOut = web->panHandle->sizeDelta.x;
    EXPECT_FLOAT_EQ(handleOut, web->PanHandleHeight() + web->PanHandleMoveHeight()) << "all the bar when out";

    // A step from where the zoom stands (a press stops a running zoom first); the zoom moves half a unit a second.
    ASSERT_TRUE(TapControl(player, "Zoom in"));
    EXPECT_NEAR(w.cameraSO.CameraTargetZoom.Value(), 0.2, 1e-6);
    player.Step(60);
    ASSERT_NEAR(w.cameraSO.CameraZoom.Value(), 0.2, 1e-6);
    ASSERT_TRUE(TapControl(player, "Zoom in"));
    EXPECT_NEAR(w.cameraSO.CameraTargetZoom.Value(), 0.4, 1e-6);
    player.Step(60);
    ASSERT_TRUE(TapControl(player, "Zoom out"));
    EXPECT_NEAR(w.cameraSO.CameraTargetZoom.Value(), 0.2, 1e-6);
    EXPECT_EQ(logged, (std::vector<std::string>{"zoomButton", "zoomButton", "zoomButton"}));
    EXPECT_EQ(clicks, 3) << "each zoom button clicks";
    player.Step(30);
    EXPECT_GT(w.cameraSO.CameraZoom.Value(), 0.15);
    EXPECT_NEAR(zoom->Value(), w.cameraSO.CameraZoom.Value(), 1e-6) << "the zoom slider follows the camera";
    EXPECT_LT(web->panHandle->sizeDelta.x, handleOut) << "zoomed in, the pan handle leaves room to move";

    // A press near the top of the zoom bar zooms nearly all the way in.
    logged.clear();
    // Where the player sees a bar: its box on the screen, from the top left.
    auto along = [&](const std::string& label, float share) {
        const tivra::Value node = player.Find(label);
        EXPECT_TRUE(node.IsObject()) << label;
        const tivra::Value& r = node["rect"];
        return std::pair<float, float>{float(r[0].AsDouble() + r[2].AsDouble() / 2),
                                       float(r[1].AsDouble() + r[3].AsDouble() * (1 - share))};
    };
    player.Tap(along("zoomSlider", 0.95f));
    EXPECT_GT(w.cameraSO.CameraTargetZoom.Value(), 0.85);
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.front(), "zoomSlider");

    // The pan slider sets the forward pan; the camera's own pan moves it back when it is let go.
    logged.clear();
    player.Tap(along("panSlider", 0.9f));
    EXPECT_GT(w.cameraSO.CameraPan.Value().z, 0.3f);
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.front(), "panSlider");
    w.cameraSO.CameraPan.SetValue({0, 0, -0.5f});
    EXPECT_FLOAT_EQ(pan->Value(), -0.5f);

    // A slider ticks as the player moves it, at most twice a second however long the drag; following the camera
    // it stays quiet.
    EXPECT_EQ(ticks, 2) << "one tap on each slider";
    ticks = 0;
    player.Step(60);
    const auto [x, low] = along("zoomSlider", 0.1f);
    const auto high = along("zoomSlider", 0.9f).second;
    player.Drag({x, low}, {x, high}, 90);
    EXPECT_GE(ticks, 2);
    EXPECT_LE(ticks, 4) << "a second and a half of dragging";
    ticks = 0;
    w.cameraSO.CameraZoom.SetValue(0.5);
    w.cameraSO.CameraPan.SetValue({0, 0, 0.2f});
    player.Step(60);
    EXPECT_EQ(ticks, 0);
}

// A released object's bubble comes from the level's pool and goes back to it the moment its object is found; the
// next release takes that same bubble again.
TEST_F(HiddenLaunch, ABubbleComesFromThePoolAndGoesBackWhenItsObjectIsFound) {
    Player player;
    ASSERT_TRUE(IntoRound(player));
    HiddenWorld& w = W();
    LevelView* view = w.levelView.TryGet();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Bubbles(), nullptr) << "no bubble is made before the first release";
    const GoalList goals = w.flow.CurrentGoals.Value();
    ASSERT_GE(goals.size(), 2u);
    const int first = ShownObjectOf(w, goals[0]->GoalInfo.Id);
    const int second = ShownObjectOf(w, goals[1]->GoalInfo.Id);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    // With the clock slowed every release takes a bubble.
    w.timer.PowerupTimeScale.SetValue(0.5);
    w.flow.InteractiveObjectOpened.Raise(first);
    player.Step(1);
    ObjectBubble* bubble = view->BubbleOf(first);
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->ContainedObject(), first);
    EXPECT_TRUE(bubble->Owner().ActiveInHierarchy());
    ASSERT_TRUE(view->Bubbles());
    EXPECT_EQ(view->Bubbles()->IdleCount(), 0u);

    w.Despawn(first);
    player.Step(1);
    EXPECT_EQ(view->BubbleOf(first), nullptr);
    EXPECT_EQ(view->Bubbles()->IdleCount(), 1u) << "back in the pool at once";
    EXPECT_FALSE(bubble->Owner().ActiveSelf());

    w.flow.InteractiveObjectOpened.Raise(second);
    player.Step(1);
    EXPECT_EQ(view->BubbleOf(second), bubble) << "the idle bubble is taken again";
    EXPECT_EQ(bubble->ContainedObject(), second);
    EXPECT_EQ(view->Bubbles()->IdleCount(), 0u);
}

// A shut prop breathes only while the camera sees it; back in view it runs on from a new point of its breath, and an
// opened one breathes no more.
TEST_F(HiddenLaunch, APropBreathesOnlyInViewAndAfreshWhenItComesBack) {
    bool seen = false;
    for (int seed : {11, 12, 13, 14, 15, 16}) {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", seed}})));
        ASSERT_TRUE(IntoPlay(player));
        HiddenWorld& w = W();
        LevelView* view = w.levelView.TryGet();
        ASSERT_TRUE(StepUntil(player, 30, [&] { return w.flow.RoundInProgress.Value(); }));
        int prop = -1;
        for (int p : w.mode->GetObjectsProps()) {
            const PlacedTemplate& t = w.level.props[size_t(p)];
            prop = t.grid->interactive && !t.Interacted && !t.gone ? p : prop;
        }
        if (prop < 0) {
            continue;
        }
        seen = true;
        tivra::SceneObject* root = view->PropRoot(prop);
        tivra::SceneObject* picture = root ? root->Find("Picture") : nullptr;
        ASSERT_NE(picture, nullptr);
        auto heightNow = [&] { return picture->LocalScale().y; };
        player.Step(2);
        EXPECT_TRUE(view->PropBreathing(prop));
        const float firstPhase = view->PropPhase(prop);
        float before = heightNow();
        player.Step(10);
        EXPECT_NE(heightNow(), before) << "it breathes in view";

        const glm::vec3 home = root->LocalPosition();
        root->SetLocalPosition(home + glm::vec3(500, 0, 0));
        player.Step(2);
        EXPECT_FALSE(view->PropBreathing(prop)) << "out of view";
        before = heightNow();
        player.Step(10);
        EXPECT_EQ(heightNow(), before) << "still out of view";

        root->SetLocalPosition(home);
        player.Step(2);
        EXPECT_TRUE(view->PropBreathing(prop)) << "back in view";
        EXPECT_NE(view->PropPhase(prop), firstPhase) << "from a new point of its breath";

        AnimatedObject(w, prop).Interact(&w.input, glm::vec2(0));
        player.Step(2);
        EXPECT_FALSE(view->PropBreathing(prop)) << "opened";
        break;
    }
    EXPECT_TRUE(seen) << "no seed had an unopened prop in the first round's view";
}

// A prop opens once: its first tap is told to the game and lets out what it holds as it opens, a second does
// nothing, and one opened by the game itself (the end's show) tells of no tap. A prop with nothing inside opens
// and lets nothing out.
TEST_F(HiddenLaunch, APropOpensOnceAndLetsOutWhatItHolds) {
    Player player;
    ASSERT_TRUE(IntoRound(player));
    HiddenWorld& w = W();
    std::vector<int> clicked, released;
    w.input.AnimatedObjectClicked.Add([&](int prop, glm::vec2) { clicked.push_back(prop); });
    w.flow.InteractiveObjectOpened.Add([&](int object) { released.push_back(object); });
    int holding = -1, empty = -1, other = -1;
    for (int p = 0; p < int(w.level.props.size()); ++p) {
        const AnimatedObject prop(w, p);
        if (!prop.IsShut()) {
            continue;
        }
        const int inside = prop.spawnPosition < 0 ? -1 : w.level.spawnPoints[size_t(prop.spawnPosition)].SpawnedObject;
        const bool holds = inside >= 0 && w.level.objects[size_t(inside)].active;
        if (holds && holding < 0) {
            holding = p;
        } else if (!holds && empty < 0) {
            empty = p;
        } else if (other < 0) {
            other = p;
        }
    }
    ASSERT_GE(holding, 0);
    ASSERT_GE(other, 0);
    AnimatedObject prop(w, holding);
    const int inside = w.level.spawnPoints[size_t(prop.spawnPosition)].SpawnedObject;
    prop.Interact(&w.input, {10, 20});
    prop.Interact(&w.input, {10, 20});
    EXPECT_TRUE(prop.Interacted());
    EXPECT_EQ(clicked, std::vector<int>{holding});
    EXPECT_TRUE(released.empty()) << "not until it has opened";
    player.Step(30);
    EXPECT_EQ(released, std::vector<int>{inside});
    AnimatedObject(w, other).Interact(nullptr, glm::vec2(0));
    player.Step(30);
    EXPECT_TRUE(AnimatedObject(w, other).Interacted());
    EXPECT_EQ(clicked, std::vector<int>{holding}) << "the game's own opening tells of no tap";
    if (empty >= 0) {
        released.clear();
        AnimatedObject(w, empty).Interact(&w.input, glm::vec2(0));
        player.Step(30);
        EXPECT_TRUE(AnimatedObject(w, empty).Interacted());
        EXPECT_TRUE(released.empty());
    }
}

// The hint about props points at the unopened one nearest the camera's spot, looking a little ahead on the path.
TEST_F(HiddenLaunch, ThePropHintPointsAtTheNearestUnopenedProp) {
    bool choice = false;
    for (int seed = 11; seed <= 40; ++seed) {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kPathMode}}), Record({{"Seed", seed}})));
        OnlyHints({"HintInteractive"}, kPathMode);
        ASSERT_TRUE(IntoPlay(player));
        HiddenWorld& w = W();
        ASSERT_TRUE(StepUntil(player, 120, [&] { return w.hints.BubbleShown(); })) << "seed " << seed;
        ASSERT_EQ(ShownHintKey(w), "HintInteractive");
        const int pointed = w.hints.TargetProp();
        ASSERT_GE(pointed, 0);
        std::vector<int> unopened;
        for (int prop : w.mode->GetPropsAhead(UIHintsPanel::SCAN_AHEAD)) {
            const PlacedTemplate& p = w.level.props[size_t(prop)];
            if (p.grid->interactive && !p.Interacted && !p.gone) {
                unopened.push_back(prop);
            }
        }
        auto distance = [&](int prop) {
            const glm::vec3 d = w.level.props[size_t(prop)].Box(w.level.tilt).foot - w.rig;
            return glm::dot(d, d);
        };
        for (int prop : unopened) {
            EXPECT_LE(distance(pointed), distance(prop)) << "seed " << seed;
        }
        choice = choice || (unopened.size() >= 2 && pointed != unopened.front());
        if (choice) {
            return;
        }
    }
    FAIL() << "no seed's hint had a nearer prop than the first in view to choose";
}

// Once a round's hint time has passed, every unopened prop in view peeks and shines; the peek ends as the camera
// moves on, the shine stays, and opening a prop ends both, and its fizz.
TEST_F(HiddenLaunch, PropsInViewPeekAndShineAfterTheHintTime) {
    bool seen = false;
    for (int seed : {11, 12, 13, 14, 15, 16}) {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", seed}})));
        ASSERT_TRUE(IntoPlay(player));
        HiddenWorld& w = W();
        LevelView* view = w.levelView.TryGet();
        ASSERT_TRUE(view);
        ASSERT_TRUE(StepUntil(player, 30, [&] { return w.flow.RoundInProgress.Value(); }));
        std::vector<int> closed;
        for (int prop : w.mode->GetObjectsProps()) {
            const PlacedTemplate& p = w.level.props[size_t(prop)];
            if (p.grid->interactive && !p.Interacted && !p.gone) {
                closed.push_back(prop);
            }
        }
        if (closed.empty()) {
            continue;
        }
        seen = true;
        int hintTimes = 0;
        w.timer.HintTimeEnded.Add([&] { ++hintTimes; });
        for (int prop : closed) {
            EXPECT_FALSE(view->PropPeeking(prop) || view->PropShining(prop)) << "before the hint time";
            EXPECT_TRUE(view->PropFizzing(prop)) << "a shut prop fizzes";
        }
        ASSERT_TRUE(StepUntil(player, 40, [&] { return hintTimes > 0; }));
        player.Step(1);
        for (int prop : closed) {
            EXPECT_TRUE(view->PropPeeking(prop) && view->PropShining(prop)) << prop;
        }
        // Opening one ends its peek and its shine.
        AnimatedObject(w, closed.front()).Interact(&w.input, glm::vec2(0));
        EXPECT_FALSE(view->PropPeeking(closed.front()) || view->PropShining(closed.front()));
        EXPECT_FALSE(view->PropFizzing(closed.front())) << "an open one no longer fizzes";
        // The camera moves on to the next round: the others stop peeking and still shine.
        ASSERT_TRUE(TapControl(player, "SKIP"));
        ASSERT_TRUE(StepUntil(player, 10, [&] { return w.cameraSO.IsCameraMoving.Value(); }));
        player.Step(1);
        for (size_t i = 1; i < closed.size(); ++i) {
            EXPECT_FALSE(view->PropPeeking(closed[i]));
            EXPECT_TRUE(view->PropShining(closed[i]));
        }
        break;
    }
    EXPECT_TRUE(seen) << "no seed had an unopened prop in the first round's view";
}

TEST_F(HiddenLaunch, AThemePicksTheKindsOnTheSeaFloor) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> themes = {
        {"shipwreck", {"obj_octopus", "obj_seahorse", "obj_jellyfish", "obj_turtle"}},
        {"lagoon", {"obj_teapot", "obj_hat", "obj_spyglass", "obj_trident"}}};
    for (const auto& [theme, absent] : themes) {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}, {"TMN", theme}}), Record({{"Seed", 11}})));
        ASSERT_TRUE(IntoPlay(player)) << theme;
        HiddenWorld& w = W();
        ASSERT_TRUE(StepUntil(player, 30, [&] { return w.flow.RoundInProgress.Value(); })) << theme;
        int goals = 0;
        for (int object : w.level.HiddenObjects) {
            const HiddenObjectInfo& k = w.level.objects[size_t(object)].ObjectInfo;
            EXPECT_EQ(std::count(absent.begin(), absent.end(), k.Sprite), 0) << theme << " shows " << k.Name;
            goals += k.Id >= 0 ? 1 : 0;
        }
        EXPECT_GT(goals, 40) << theme;
        EXPECT_EQ(w.flow.CurrentGoals.Value().size(), size_t(w.config->Rounds.Get(0)));
    }
}

TEST_F(HiddenLaunch, EachProTipPlaysItsClipAndClosingStopsThem) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}})));
    player.Step(60);
    HiddenScreens* screens = Find<HiddenScreens>();
    ASSERT_TRUE(screens);
    ASSERT_EQ(screens->tipPages.size(), 3u);
    auto tip = [&](int i) -> Tivra3PrimeCommon::HelpPageVideo& { return *screens->tipPages[size_t(i)].TryGet(); };
    ASSERT_TRUE(TapControl(player, "Pro tips"));
    player.Step(15);
    // The host hears that the tips were opened.
    size_t heard = 0;
    for (const auto* call : player.Called("analyticsQueueEvent")) {
        heard += call->args[0].AsString().ends_with("ProTipsOpened") ? 1 : 0;
    }
    EXPECT_EQ(heard, 1u);
    EXPECT_TRUE(tip(0).VideoShowing());
    EXPECT_FALSE(tip(1).VideoShowing());
    ASSERT_TRUE(TapControl(player, "Next"));
    player.Step(15);
    EXPECT_TRUE(tip(1).VideoShowing());
    ASSERT_TRUE(TapControl(player, "Close"));
    player.Step(3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(tip(i).VideoShowing()) << i;
    }
    // The tips are no rules: the first start still opens the rules.
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    EXPECT_EQ(sdk->GetLocalStorage().GetInt("openedInstructions", 0, Tivra3PrimeAPI::StorageScope::None), 0);
}

// A tap's priority goes by what it met: a prop is interactive, a power-up a power-up; an object in a bubble is a
// bubble whatever its kind, a treasure a treasure even when no goal matches it, a goal's kind a goal, and anything
// else a mistake.
TEST_F(HiddenLaunch, ATapsPriorityGoesByWhatItMet) {
    Player player;
    ASSERT_TRUE(IntoRound(player));
    HiddenWorld& w = W();
    const GoalList goals = w.flow.CurrentGoals.Value();
    ASSERT_FALSE(goals.empty());
    int goal = -1, other = -1;
    for (int object : w.level.HiddenObjects) {
        const HiddenObject& o = w.level.objects[size_t(object)];
        const bool isGoal = std::any_of(goals.begin(), goals.end(),
                                        [&](const GoalPtr& g) { return g->GoalInfo.Id == o.ObjectInfo.Id; });
        if (o.ObjectInfo.powerUp != PowerUpKind::None || o.ObjectInfo.Id == BONUS_OBJECT_ID) {
            continue;
        }
        if (isGoal && goal < 0) {
            goal = object;
        } else if (!isGoal && other < 0) {
            other = object;
        }
    }
    ASSERT_GE(goal, 0);
    ASSERT_GE(other, 0);
    const ColliderRef prop{ColliderKind::Prop, 0};
    const ColliderRef goalObject{ColliderKind::HiddenObject, goal};
    const ColliderRef otherObject{ColliderKind::HiddenObject, other};
    EXPECT_EQ(w.GetPriorityType(prop, goals), PriorityType::Interactive);
    EXPECT_EQ(w.GetPriorityType(goalObject, goals), PriorityType::Goal);
    EXPECT_EQ(w.GetPriorityType(otherObject, goals), PriorityType::Mistake);
    HiddenObject& o = w.level.objects[size_t(other)];
    o.ObjectInfo.Id = BONUS_OBJECT_ID;
    EXPECT_EQ(w.GetPriorityType(otherObject, goals), PriorityType::Treasure);
    o.IsInBubble = true;
    EXPECT_EQ(w.GetPriorityType(otherObject, goals), PriorityType::Bubble);
    o.ObjectInfo.powerUp = PowerUpKind::Grog;
    EXPECT_EQ(w.GetPriorityType(otherObject, goals), PriorityType::Powerup);
}

// Of what a tap met, the highest priority wins; of equal priorities the one whose middle is nearest the ray, and of
// those at the same distance the one met last.
TEST(HiddenSmall, ATapReachesTheHighestPriorityThenTheNearestThenTheLastMet) {
    auto met = [](int index, float distance, int value) {
        return ClickedObject{{ColliderKind::HiddenObject, index}, distance, value};
    };
    struct Case {
        const char* name;
        std::vector<ClickedObject> met;
        int winner;
    };
    const Case cases[] = {
        {"nothing", {}, -1},
        {"priority over distance", {met(0, 0.1f, 3), met(1, 0.9f, 4), met(2, 0.05f, 1)}, 1},
        {"the nearer of equals", {met(0, 0.4f, 3), met(1, 0.2f, 3), met(2, 0.3f, 3)}, 1},
        {"the later of the same distance", {met(0, 0.2f, 3), met(1, 0.2f, 3), met(2, 0.5f, 3)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ClickedObject> best = ChooseClickedObject(c.met);
        EXPECT_EQ(best ? best->Interactable.index : -1, c.winner);
    }
}

// A wandering goal object wanders inside its circle round its spot and never under it while it is seen; one off the
// screen or in a bubble stands still.
TEST_F(HiddenLaunch, AWanderingGoalObjectWandersRoundItsSpotOnlyWhileItIsSeen) {
    Player player;
    ASSERT_TRUE(IntoRound(player));
    HiddenWorld& w = W();
    const auto& movers = w.movingGoalObjects.ObjectsToMove();
    ASSERT_FALSE(movers.empty());
    std::vector<glm::vec3> before;
    for (const MovingGoalObject& m : movers) {
        before.push_back(w.level.objects[size_t(m.parentObject)].position);
    }
    // The first stays shut in a bubble; the rest wander on.
    w.level.objects[size_t(movers[0].parentObject)].IsInBubble = true;
    player.Step(120);
    int moved = 0, stood = 0;
    for (size_t k = 0; k < movers.size(); ++k) {
        const MovingGoalObject& m = movers[k];
        const HiddenObject& o = w.level.objects[size_t(m.parentObject)];
        const bool seen = w.IsVisibleOnScreen(o.Box(w.level.tilt));
        EXPECT_LE(glm::length(o.position - m.origin), w.movingGoalObjects.moveDistance + 1e-4f) << k;
        EXPECT_GE(o.position.y, m.origin.y - 1e-4f) << k;
        if (k == 0 || !seen) {
            EXPECT_EQ(o.position, before[k]) << k;
            stood += 1;
        } else {
            moved += o.position != before[k] ? 1 : 0;
        }
    }
    EXPECT_GT(moved, 0) << "of " << movers.size() << " wanderers, " << stood << " stood";
    w.level.objects[size_t(movers[0].parentObject)].IsInBubble = false;
}

// While the clock-stop slows the power-ups' time every released object takes a bubble, drawing no roll; an object
// found on the way ends its bubble's flight at once, and one that reaches the top has floated away.
TEST_F(HiddenLaunch, AReleasedObjectsBubbleEndsWhenItIsFoundOrFloatsAway) {
    Player player;
    ASSERT_TRUE(IntoRound(player));
    HiddenWorld& w = W();
    std::vector<int> free;
    for (int object : w.level.HiddenObjects) {
        const HiddenObject& o = w.level.objects[size_t(object)];
        if (o.active && !o.enclosed && !o.IsInBubble && free.size() < 2) {
            free.push_back(object);
        }
    }
    ASSERT_EQ(free.size(), 2u);
    w.timer.PowerupTimeScale.SetValue(0.5);
    for (int object : free) {
        w.flow.InteractiveObjectOpened.Raise(object);
    }
    w.timer.PowerupTimeScale.SetValue(1);
    ASSERT_EQ(w.bubbleSystem.Flights().size(), 2u);
    EXPECT_TRUE(w.level.objects[size_t(free[0])].IsInBubble);
    w.Despawn(free[0]);
    player.Step(1);
    ASSERT_EQ(w.bubbleSystem.Flights().size(), 1u);
    EXPECT_EQ(w.bubbleSystem.Flights()[0].containedObject, free[1]);
    const float start = w.level.objects[size_t(free[1])].position.y;
    ASSERT_TRUE(StepUntil(player, 5, [&] { return w.bubbleSystem.Flights().empty(); }));
    const HiddenObject& gone = w.level.objects[size_t(free[1])];
    EXPECT_FALSE(gone.active) << "floated away";
    EXPECT_FALSE(gone.IsInBubble);
    EXPECT_GT(gone.position.y, start);
}

// The rounds' display makes as many icons, and pairs of slots, as its largest round asks, once: each round shows as
// many as it has goals and hides the rest. A set is presented on its slots over the sea, the icons' root scaled up,
// and drops onto its slots in the strip, the root back at the strip's scale.
TEST_F(HiddenLaunch, TheRoundsIconsAreMadeOnceAndDropOntoTheirSlotsInTheStrip) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}, {"T", "300"}})));
    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    HiddenScreens* screens = Find<HiddenScreens>();
    UIGameplayPanel* panel = screens->gameplayPanel.TryGet();
    ASSERT_NE(panel, nullptr);
    const std::vector<int32_t> rounds = w.config->Rounds.GetAsList();
    const int largest = *std::max_element(rounds.begin(), rounds.end());
    tivra::SceneObject* icons = panel->goalsRoot.TryGet();
    tivra::SceneObject* strip = panel->goalsRoundRoot.TryGet();
    tivra::SceneObject* present = panel->goalsPresentRoot.TryGet();
    ASSERT_TRUE(icons && strip && present);
    ASSERT_EQ(int(panel->Icons().size()), largest);
    const std::vector<tivra::Ref<UIGoal>> made = panel->Icons();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const size_t goals = size_t(rounds[size_t(round - 1)]);
        ASSERT_TRUE(StepUntil(player, 30, [&] {
            return w.flow.RoundInProgress.Value() && w.flow.CurrentRound.Value() == round &&
                   screens->GoalIcons().size() == goals;
        }));
        EXPECT_EQ(panel->Icons(), made) << "the same icons serve every round";
        for (tivra::SceneObject* root : {icons, strip, present}) {
            ASSERT_EQ(root->ChildCount(), size_t(largest));
            for (size_t i = 0; i < root->ChildCount(); ++i) {
                EXPECT_EQ(root->Child(i)->ActiveSelf(), i < goals) << root->Name() << " " << i;
            }
        }
        ASSERT_TRUE(StepUntil(player, 3, [&] {
            return panel->Phase() == UIGameplayPanel::PresentPhase::Presenting && icons->LocalScale().x > 1.01f;
        }));
        EXPECT_NEAR(icons->LocalScale().x, present->LocalScale().x, 1e-4f);
        ASSERT_TRUE(StepUntil(player, 8, [&] { return panel->Phase() == UIGameplayPanel::PresentPhase::None; }));
        EXPECT_NEAR(icons->LocalScale().x, strip->LocalScale().x, 1e-4f);
        for (size_t i = 0; i < goals; ++i) {
            const auto* icon = icons->Child(i)->GetComponent<tivra::RectTransform>();
            const auto* slot = strip->Child(i)->GetComponent<tivra::RectTransform>();
            EXPECT_NEAR(glm::distance(icon->anchoredPosition, slot->anchoredPosition), 0, 1e-3f) << i;
            EXPECT_NEAR(glm::distance(icon->sizeDelta, slot->sizeDelta), 0, 1e-3f) << i;
            EXPECT_EQ(made[i]->ID, screens->GoalIcons()[i].goal->GoalInfo.Id) << "a round's icon knows its goal";
        }
        if (round == 1) {
            ASSERT_TRUE(FindRoundGoals(player));
        }
    }
}

TEST_F(HiddenLaunch, ARoundsGoalsAreShownLargeOneByOneThenDropIntoTheStrip) {
    Player player;
    ASSERT_TRUE(IntoRound(player));
    HiddenScreens* screens = Find<HiddenScreens>();
    const auto& icons = screens->GoalIcons();
    ASSERT_GE(icons.size(), 2u);
    auto alpha = [&](size_t i) { return icons[i].group->alpha; };
    auto rect = [&](size_t i) { return icons[i].root->GetComponent<tivra::RectTransform>()->ScreenRect(); };
    const tivra::RectF strip = screens->strip->GetComponent<tivra::RectTransform>()->ScreenRect();
    player.Step(2);
    EXPECT_LT(alpha(0), 0.5f);
    // The first shows while the second is still to come, both over the sea and larger than in the strip.
    player.Step(38);
    EXPECT_FLOAT_EQ(alpha(0), 1);
    EXPECT_LT(alpha(1), 1);
    EXPECT_GT(rect(0).y, strip.YMax());
    const float large = rect(0).width;
    ASSERT_TRUE(StepUntil(player, 3, [&] { return rect(0).y < strip.YMax(); }));
    player.Step(40);
    for (size_t i = 0; i < icons.size(); ++i) {
        EXPECT_FLOAT_EQ(alpha(i), 1);
        EXPECT_TRUE(strip.Contains(rect(i).Center())) << i;
    }
    EXPECT_LT(rect(0).width, large * 0.8f);
    // A round's icon has no mark until its goal is found; its picture stands as large in the frame as its object is
    // on the floor, a small one a little smaller.
    const UIGameplayPanel* panel = screens->gameplayPanel.TryGet();
    ASSERT_NE(panel, nullptr);
    for (const auto& icon : icons) {
        EXPECT_TRUE(icon.marks.empty());
        const float scale = panel->CalculateSpriteScale(icon.goal->GoalInfo.TextureSize);
        EXPECT_FLOAT_EQ(icon.picture->Owner().LocalScale().x, scale);
        EXPECT_TRUE(scale > 0.8f && scale <= 1.0f);
    }
    EXPECT_LT(panel->CalculateSpriteScale({44, 44}), panel->CalculateSpriteScale({99, 99}));
}

// Every goal at once is presented in rows over the sea, each large enough to see, before they drop into the strip.
TEST_F(HiddenLaunch, EveryGoalAtOnceIsPresentedInRowsLargeEnoughToSee) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kPathAllGoalsMode}}), Record({{"Seed", 11}, {"GCT", "2"}})));
    ASSERT_TRUE(IntoPlay(player));
    HiddenScreens* screens = Find<HiddenScreens>();
    const auto& icons = screens->GoalIcons();
    ASSERT_TRUE(StepUntil(player, 30, [&] { return icons.size() == 20u && icons.back().group->alpha >= 1; }));
    const tivra::RectF strip = screens->strip->GetComponent<tivra::RectTransform>()->ScreenRect();
    const tivra::RectF column = screens->column->GetComponent<tivra::RectTransform>()->ScreenRect();
    std::vector<tivra::RectF> shown;
    for (const auto& icon : icons) {
        shown.push_back(icon.root->GetComponent<tivra::RectTransform>()->ScreenRect());
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_GE(shown[i].width, 60.0f) << i;
        EXPECT_GT(shown[i].y, strip.YMax()) << i << " stands over the sea";
        EXPECT_TRUE(shown[i].x >= column.x && shown[i].XMax() <= column.XMax()) << i;
        for (size_t j = i + 1; j < shown.size(); ++j) {
            EXPECT_FALSE(shown[i].Overlaps(shown[j])) << i << " and " << j;
        }
    }
    // Their find marks stand hidden while they are presented and show once they are in the strip.
    // Each icon has a mark for each of the two finds a goal asks, empty until it is earned.
    ASSERT_EQ(icons.front().marks.size(), 2u);
    EXPECT_FALSE(icons.front().marks.front()->Owner().ActiveInHierarchy());
    ASSERT_TRUE(StepUntil(player, 10, [&] { return !icons.front().ui->Presenting(); }));
    const tivra::SpritePtr empty = icons.front().marks.front()->sprite;
    for (const auto& icon : icons) {
        ASSERT_EQ(icon.marks.size(), 2u);
        for (const tivra::Ref<tivra::Image>& m : icon.marks) {
            EXPECT_TRUE(m->Owner().ActiveInHierarchy());
            EXPECT_EQ(m->sprite, empty);
        }
        EXPECT_TRUE(strip.Contains(icon.root->GetComponent<tivra::RectTransform>()->ScreenRect().Center()));
    }
    // A find fills the first of its goal's marks and bumps the icon with bubbles.
    HiddenWorld& w = W();
    const GoalIcon& first = icons.front();
    int object = ShownObjectOf(w, first.goal->GoalInfo.Id);
    for (int i = 0; i < 60 * 40 && object < 0; ++i) {
        player.Step(1);
        object = ShownObjectOf(w, first.goal->GoalInfo.Id);
    }
    ASSERT_GE(object, 0) << "no " << first.goal->GoalInfo.Name << " came into view";
    if (w.hints.Paused()) {
        player.Tap(std::pair<float, float>{270, 600});
        player.Step(2);
        object = ShownObjectOf(w, first.goal->GoalInfo.Id);
        ASSERT_GE(object, 0);
    }
    player.Tap(*ObjectPoint(w, object));
    player.Step(2);
    ASSERT_EQ(first.goal->CompletedCount, 1);
    EXPECT_NE(first.marks[0]->sprite, empty);
    EXPECT_EQ(first.marks[1]->sprite, empty);
    EXPECT_GT(first.ui->BubblesShowing(), 0);
}

TEST_F(HiddenLaunch, TheMagnifierFollowsTheMouseOverTheSeaAndShowsItLarger) {
    // A device that has reported no mouse yet.
    tivra::Input::Reset();
    Player player;
    ASSERT_TRUE(
        Launched(player, kGame, Record({{"GM", kRoundMode}}), Record({{"Seed", 11}, {"MGZ", "2"}, {"MGS", "1000"}})));
    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    ASSERT_TRUE(StepUntil(player, 30, [&] { return w.flow.RoundInProgress.Value(); }));
    UIMagnifyingGlass* glass = Find<UIMagnifyingGlass>();
    ASSERT_TRUE(glass);
    // A touch screen has no pointer: no glass.
    player.Step(5);
    EXPECT_FALSE(glass->GlassShown());
    tivra::Input::MouseMove(300, 500);
    player.Step(2);
    ASSERT_TRUE(glass->GlassShown());
    EXPECT_TRUE(glass->lensCamera->Enabled());
    auto* frame = glass->frameRect->GetComponent<tivra::RectTransform>();
    auto* picture = glass->textureRect->Owner().GetComponent<tivra::RectTransform>();
    // The glass stands on the pointer, and the picture, twice the column's size, puts that point in its middle.
    const tivra::RectF shown = frame->ScreenRect();
    EXPECT_NEAR(shown.Center().x, 300, 1.5f);
    EXPECT_NEAR(float(tivra::Display::Height()) - shown.Center().y, 500, 1.5f);
    EXPECT_FLOAT_EQ(picture->anchoredPosition.x, -2 * frame->anchoredPosition.x);
    EXPECT_FLOAT_EQ(picture->anchoredPosition.y, -2 * frame->anchoredPosition.y);
    const tivra::RectF column = Find<HiddenScreens>()->column->GetComponent<tivra::RectTransform>()->Rect();
    EXPECT_FLOAT_EQ(picture->sizeDelta.x, column.width * 2);
    EXPECT_NEAR(frame->sizeDelta.x, 240, 0.01f);
    // It magnifies the sea: the display's bars, callouts and hint bubbles, which may open just beside the pointer,
    // draw over it.
    HiddenScreens* screens = Find<HiddenScreens>();
    ASSERT_TRUE(screens && screens->hud.TryGet() && screens->hintBubble.TryGet());
    EXPECT_TRUE(DrawnOver(*screens->hud, *glass->frameRect));
    EXPECT_TRUE(DrawnOver(*screens->hintBubble, *glass->frameRect));
    // Over the top bar it hides, and its camera rests.
    tivra::Input::MouseMove(300, 40);
    player.Step(2);
    EXPECT_FALSE(glass->GlassShown());
    EXPECT_FALSE(glass->lensCamera->Enabled());
    // Over a hint's bubble it hides too, so that the hint reads and its OK takes the click; off it, it comes back.
    screens->hintBubble->SetActive(true);
    player.Step(2);
    const tivra::RectF bubble = screens->hintBubble->GetComponent<tivra::RectTransform>()->ScreenRect();
    tivra::Input::MouseMove(bubble.Center().x, float(tivra::Display::Height()) - bubble.Center().y);
    player.Step(2);
    EXPECT_FALSE(glass->GlassShown()) << "over the hint";
    tivra::Input::MouseMove(bubble.Center().x, float(tivra::Display::Height()) - bubble.YMax() - 30);
    player.Step(2);
    EXPECT_TRUE(glass->GlassShown()) << "just above it";
}

TEST(HiddenSmall, TheMinimapsLocatorFollowsTheView) {
    // Straight down from 10 units with a 20 degree lens over a 540 by 1174 column: the seen ground's diagonal is
    // 2 x 10 tan 10 x sqrt(1 + 0.46^2).
    ViewCamera down;
    down.position = {3, 10, 4};
    down.pitch = 90;
    down.fieldOfView = 20;
    EXPECT_NEAR(UiMinimap::CalculateViewDistance(down), 3.8818f, 0.001f);
    // Looking up, the corner's ray never meets the ground.
    ViewCamera up = down;
    up.pitch = -30;
    EXPECT_FLOAT_EQ(UiMinimap::CalculateViewDistance(up), 1);
    // Half the range in view, panned to a corner; zoomed in twice, the shift halves.
    const auto l = UiMinimap::Place(100, 80, 0.5f, {1, 0, -1}, 0);
    EXPECT_FLOAT_EQ(l.x, 25);
    EXPECT_FLOAT_EQ(l.y, -20);
    EXPECT_FLOAT_EQ(l.width, 50);
    EXPECT_FLOAT_EQ(l.height, 40);
    EXPECT_FLOAT_EQ(UiMinimap::Place(100, 80, 0.5f, {1, 0, -1}, 2).x, 12.5f);
    EXPECT_FLOAT_EQ(UiMinimap::Place(100, 80, 0.5f, {1, 0, -1}, 0.5).x, 25);
}

// FASTER hurries the path's camera while it is held; a finger that slides off the button and lets go over the sea
// releases it as one let go on it does, so that the camera slows again.
TEST_F(HiddenLaunch, FasterLetGoOffTheButtonStillSlowsTheCamera) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", kPathMode}}), Record({{"Seed", 11}})));
    ASSERT_TRUE(IntoPlay(player));
    HiddenWorld& w = W();
    const auto* path = dynamic_cast<const MeanderCameraLogicSO*>(w.cameraLogic.get());
    ASSERT_NE(path, nullptr);
    player.Step(60);
    const tivra::Value faster = player.Find("FASTER");
    ASSERT_FALSE(faster.IsNull());
    const auto at = Player::Centre(faster);
    // The input log hears where the button was pressed and let go.
    std::vector<glm::vec2> pressed, released;
    const int pressToken = w.antiCheat.ButtonPressed.Add([&](glm::vec2 p, std::string) { pressed.push_back(p); });
    const int releaseToken = w.antiCheat.ButtonReleased.Add([&](glm::vec2 p, std::string) { released.push_back(p); });
    for (const bool onTheButton : {true, false}) {
        SCOPED_TRACE(onTheButton ? "let go on the button" : "let go over the sea");
        player.Session().Touch("down", at.first - 20, at.second);
        player.Step(3);
        ASSERT_TRUE(w.flow.IsModeButtonPressed.Value());
        EXPECT_FLOAT_EQ(path->targetSpeed, path->highSpeed);
        const std::pair<float, float> off =
            onTheButton ? std::pair<float, float>{at.first + 20, at.second} : std::pair<float, float>{270, 500};
        player.Session().Touch("move", off.first, off.second);
        player.Step(2);
        player.Session().Touch("up", off.first, off.second);
        player.Step(2);
        EXPECT_FALSE(w.flow.IsModeButtonPressed.Value());
        EXPECT_FLOAT_EQ(path->targetSpeed, path->regularSpeed);
    }
    w.antiCheat.ButtonPressed.Remove(pressToken);
    w.antiCheat.ButtonReleased.Remove(releaseToken);
    ASSERT_EQ(pressed.size(), 2u);
    ASSERT_EQ(released.size(), 2u);
    // Let go on it, the release lies right of the press as the finger did; let go elsewhere, the log takes the
    // button's middle, between the two.
    EXPECT_GT(released[0].x - pressed[0].x, 30);
    EXPECT_NEAR(pressed[1].x, pressed[0].x, 0.5f);
    EXPECT_GT(released[1].x, pressed[1].x + 10);
    EXPECT_LT(released[1].x, released[0].x - 10);
}

// A finger that slips a little as it rests on the sea: 12 pixels start a drag of the view on a screen that reports
// no density, and none on one of 320 dots per inch, where a finger covers twice the pixels.
TEST_F(HiddenLaunch, TheTouchThresholdsGrowWithTheScreensDensity) {
    Player player;
    ASSERT_TRUE(IntoRound(player));
    HiddenWorld& w = W();
    player.Step(30);
    // The handler fits its distances to the screen's density as play begins; a screen of another density is played
    // as from the start.
    InputHandler& handler = *w.inputHandler;
    auto onScreenOf = [&](float dpi) {
        TivProto::ProtoConvert::SetDPI(dpi);
        handler.Deinitialize();
        handler.Initialize();
        TivProto::ProtoConvert::SetDPI(0);
    };
    int drags = 0;
    const int token = w.input.OnDragStarted.Add([&](glm::vec3) { ++drags; });
    auto slip = [&](float dpi) {
        onScreenOf(dpi);
        drags = 0;
        player.Drag({270, 600}, {282, 600}, 3);
        player.Step(40);
        return drags;
    };
    EXPECT_EQ(slip(0), 1) << "no density: the slip drags the view";
    EXPECT_EQ(slip(320), 0) << "320 dots per inch: the same slip leaves it";
    EXPECT_EQ(slip(160), 1);
    w.input.OnDragStarted.Remove(token);
    // A tap on a goal that slips 14 pixels: a drag at no density, and a find at 320 dots per inch, though the
    // event system itself takes anything past 10 pixels for a drag.
    const GoalPtr goal = w.flow.CurrentGoals.Value().front();
    auto slipOnGoal = [&](float dpi) {
        if (w.hints.Paused()) {
            player.Tap(std::pair<float, float>{270, 600});
            player.Step(2);
        }
        const int object = ShownObjectOf(w, goal->GoalInfo.Id);
        ASSERT_GE(object, 0);
        const auto at = *ObjectPoint(w, object);
        onScreenOf(dpi);
        player.Drag(at, {at.first + 14, at.second}, 1);
        player.Step(2);
    };
    slipOnGoal(0);
    EXPECT_EQ(goal->CompletedCount, 0);
    slipOnGoal(320);
    EXPECT_EQ(goal->CompletedCount, 1);
}

// What a gesture has been used for as it turns from one kind to another: a drag forgets an earlier pinch only if it
// had never dragged, and the mirror image.
TEST(HiddenSmall, GestureRemembersWhatItWasUsedFor) {
    struct Case {
        const char* steps;  // D / d: dragging on / off, P / p: pinching on / off
        bool usedToDrag, usedToPinch, dragging, pinching;
    };
    const Case cases[] = {
        {"D", true, false, true, false},   {"P", false, true, false, true},     {"Pp", false, true, false, false},
        {"PpD", true, false, true, false}, {"DdP", false, true, false, true},   {"DP", false, true, true, true},
        {"PD", true, false, true, true},   {"DdPpD", true, false, true, false}, {"dp", false, false, false, false},
    };
    for (const Case& c : cases) {
        HoldEventData g;
        for (const char* k = c.steps; *k; ++k) {
            if (*k == 'D' || *k == 'd') {
                g.SetDragging(*k == 'D');
            } else {
                g.SetPinching(*k == 'P');
            }
        }
        EXPECT_EQ(g.UsedToDrag, c.usedToDrag) << c.steps;
        EXPECT_EQ(g.UsedToPinch, c.usedToPinch) << c.steps;
        EXPECT_EQ(g.Dragging(), c.dragging) << c.steps;
        EXPECT_EQ(g.Pinching(), c.pinching) << c.steps;
        EXPECT_FALSE(g.ZoomTriggered);
    }
}

TEST(HiddenSmall, ClockTextDensityAndTheGoalAFindCredits) {
    EXPECT_EQ(HiddenScreens::TimeText(600), "10:00");
    EXPECT_EQ(HiddenScreens::TimeText(65.9), "1:05");
    EXPECT_EQ(HiddenScreens::TimeText(-3), "0:00");
    EXPECT_FLOAT_EQ(InputHandler::DensityScale(0), 1);
    EXPECT_FLOAT_EQ(InputHandler::DensityScale(320), 2);
    auto goal = [](int id, int count) {
        auto g = std::make_shared<HiddenObjectGoal>();
        g->GoalInfo.Id = id;
        g->CompletedCount = count;
        return g;
    };
    // One kind twice in a round: the first find credits the first goal, the second find the second.
    const GoalList twice{goal(3, 1), goal(7, 0), goal(3, 0)};
    EXPECT_EQ(CreditedGoal(twice, 3, 1), twice[2]);
    EXPECT_EQ(CreditedGoal(twice, 7, 1), twice[1]);
    EXPECT_EQ(CreditedGoal(twice, 9, 1), nullptr);
    twice[2]->CompletedCount = 1;
    EXPECT_EQ(CreditedGoal(twice, 3, 1), twice[0]);
    EXPECT_EQ(HiddenScreens::AssetName("SoundGoalFinal"), "sound_goal_final");
    // The grog's callout says what the record's multiplier does.
    const std::pair<int, const char*> grog[] = {{2, "Double points!"}, {3, "Triple points!"}, {5, "5x points!"}};
    for (const auto& [multiplier, text] : grog) {
        EXPECT_EQ(PowerUpsSystem::DisplayDescription(PowerUpKind::Grog, multiplier), text);
    }
}

}  // namespace
}  // namespace Tivra3PrimeHiddenObject
