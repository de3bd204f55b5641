// Whole entries through the host's side of the protocol: play by touches to a submitted score, rounds, the daily
// board, the clock running out, ending early, and record values that are bad.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/format.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/theme.h"
#include "framework/platform/android_link.h"
#include "games/bubbles/tests/host_fixture.h"
#include "games/bubbles/ui/dialog_game_debug.h"
#include "games/bubbles/ui/how_to_play_score_page.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/payout_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/services/stored_settings.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/settings_screen.h"
#include "legacy/tests/fake_sdk.h"

namespace Tivra3PrimeBubblePopper {
namespace {

using namespace Testing;
using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;

// Taps the front-most node with that label that takes touches now.
bool TapControl(Player& player, const std::string& label) {
    tivra::Value found;
    for (const tivra::Value& node : player.Nodes()) {
        if (node["label"].StringOr("") == label && node.Find("control")) {
            found = node;
        }
    }
    if (found.IsNull()) {
        ADD_FAILURE() << "no control labelled " << label;
        return false;
    }
    player.Tap(Player::Centre(found));
    return true;
}

// A three-colour standard game launched past its start screen and rules, with its board come in.
::testing::AssertionResult StandardInPlay(Player& player, const Value& start) {
    ::testing::AssertionResult launched =
        Launched(player, kGame, Record({{"GM", "STANDARD"}, {"C", 3}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}), start);
    if (launched) {
        player.Step(200);
    }
    return launched;
}

struct BubblesLaunch : ::testing::Test {
    void SetUp() override { Register(); }
};

// One shot by a tap: the current bubble is aimed at the best cell for its colour, or at the rack's next bubble
// when no cell makes a group. Returns the points the shot scored, read from the round's score.
struct Shooter {
    Player& player;
    BubblePopperWorld& world;
    BubblesScreens& screens;

    Match& M() { return *world.match; }
    bool Shoot(int* groupSize = nullptr) {
        Match& m = M();
        const std::optional<BubbleId> current = m.CurrentBubble(false);
        if (!current) {
            return false;
        }
        const std::optional<Cell> cell = BestCell(m.GetBoard(), m.GetBoard().Get(*current).ColorId, groupSize);
        if (!cell) {
            return false;
        }
        const glm::vec2 muzzle = m.GetHopper().centre + glm::vec2(0, m.GetHopper().distance);
        player.Tap(AimPoint(screens, world, m.GetBoard().GridToWorld(*cell) - muzzle));
        for (int i = 0; i < 600 && (m.IsBubbleMoving() || !m.IsInputAllowed()) &&
                        world.CurrentPhase() == BubblePopperWorld::Phase::Playing;
             ++i) {
            player.Step(1);
        }
        return true;
    }
    // Turns the rack to a bubble of the colour that makes the largest group, by a tap on it.
    void PickBest() {
        Match& m = M();
        Hopper& h = m.GetHopper();
        int bestSlot = -1, bestSize = 0;
        for (int i = 0; i < h.SlotCount(); ++i) {
            if (const std::optional<BubbleId> b = h.SlotBubble(i)) {
                int size = 0;
                BestCell(m.GetBoard(), m.GetBoard().Get(*b).ColorId, &size);
                if (size > bestSize) {
                    bestSize = size;
                    bestSlot = i;
                }
            }
        }
        if (bestSlot >= 0 && bestSlot != h.PositionIndex()) {
            const glm::vec2 at = h.SlotPosition(bestSlot);
            player.Tap(ScreenPoint(screens, tivra::Vec3(at.x, at.y, 0)));
            player.Step(2);
        }
    }
};

// Plays the greedy shooter until the round ends; the points of each shot and its colour combo.
struct ShotLog {
    std::vector<int> points;
    std::vector<int> combos;
};
ShotLog PlayRound(Shooter& shooter) {
    ShotLog log;
    BubblePopperWorld& world = shooter.world;
    int lastBase = world.match->GetScore().GetRoundScore().BaseScore;
    int lastCombo = world.match->GetScore().GetRoundScore().ColorClearCombo;
    for (int shot = 0; shot < 80 && world.CurrentPhase() == BubblePopperWorld::Phase::Playing; ++shot) {
        shooter.PickBest();
        if (!shooter.Shoot()) {
            break;
        }
        const RoundScore& r = world.match->GetScore().GetRoundScore();
        log.points.push_back(r.BaseScore - lastBase);
        log.combos.push_back(r.ColorClearCombo - lastCombo);
        lastBase = r.BaseScore;
        lastCombo = r.ColorClearCombo;
    }
    return log;
}

TEST_F(BubblesLaunch, ASmallStandardBoardIsClearedByTouchesAndScoresShotByShot) {
    Player player;
    // One starting row of three colours; a single colour cleared by a shot is worth 500 here.
    ASSERT_TRUE(Launched(player, kGame,
                         Record({{"GM", "STANDARD"}, {"C", 3}, {"CCB", "500,10000,25000"}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 11}, {"SRMIN", 1}, {"SRMAX", 1}, {"T", "300"}, {"CM", 0}})));
    player.Step(60);
    // The start button sounds once, through the audio channel, as it is pressed.
    BubblePopperWorld* menu = Find<BubblePopperWorld>();
    ASSERT_TRUE(menu);
    int startSounds = 0;
    const int listening = menu->audioSO.Sound2DEvent.Add(
        [&](std::string key, float) { startSounds += key == "SoundStartButton" ? 1 : 0; });
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(120);
    EXPECT_EQ(startSounds, 1);
    menu->audioSO.Sound2DEvent.Remove(listening);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && screens && world->match);
    ASSERT_EQ(world->CurrentPhase(), BubblePopperWorld::Phase::Playing);
    ASSERT_TRUE(screens->flyouts);
    EXPECT_GE(screens->flyouts->Pooled(), size_t(BubblesScreens::kFlyoutsWarmedUp)) << "the flyouts warmed up";
    Shooter shooter{player, *world, *screens};
    // Over the board, one indicator for each colour the board placed, in its order.
    const std::vector<int> placed = world->match->GetBoard().AvailableColors();
    ASSERT_EQ(placed.size(), 3u);
    ASSERT_EQ(screens->colorsPanel->indicators.size(), placed.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(screens->colorsPanel->indicators[i]->Id(), placed[i]);
        EXPECT_FALSE(player.Find(UIColorIndicator::Label(world->match->Config(), placed[i], false)).IsNull());
    }
    // The first shot clears a colour: its notice comes, and goes again by itself, and its indicator is struck out.
    shooter.PickBest();
    ASSERT_TRUE(shooter.Shoot());
    ASSERT_TRUE(screens->notice && screens->notice->ActiveSelf());
    // Its frame glows in the cleared colour, and in its own again for the next notice.
    ASSERT_EQ(screens->noticeTitle->Text(), "COLOR CLEARED");
    const auto* frame = screens->notice->GetComponent<tivra::RoundedBox>();
    ASSERT_TRUE(frame);
    const int cleared = screens->colorsPanel->indicators.empty() ? 0 : [&] {
        for (const tivra::Ref<UIColorIndicator>& indicator : screens->colorsPanel->indicators) {
            if (indicator->clearing >= 0) {
                return indicator->Id();
            }
        }
        return 0;
    }();
    EXPECT_EQ(frame->look.border, tivra::Color::Hex(world->match->Config().ColorOf(cleared)));
    EXPECT_NE(frame->look.border, screens->noticeGlow);
    player.Step(150);
    EXPECT_FALSE(screens->notice->ActiveSelf());
    const std::vector<int>& remaining = world->match->GetBoard().RemainingColors();
    for (const tivra::Ref<UIColorIndicator>& indicator : screens->colorsPanel->indicators) {
        const int id = indicator->Id();
        const bool gone = std::find(remaining.begin(), remaining.end(), id) == remaining.end();
        EXPECT_EQ(indicator->clearing, gone ? 1.0f : -1.0f) << id;
        EXPECT_EQ(indicator->strike->ActiveSelf(), gone) << id;
        EXPECT_EQ(player.Find(UIColorIndicator::Label(world->match->Config(), id, true)).IsNull(), !gone) << id;
    }
    ShotLog log = PlayRound(shooter);
    log.points.insert(log.points.begin(), 150);
    log.combos.insert(log.combos.begin(), 500);
    ASSERT_EQ(world->match->EndReason(), GameEndReason::Finish);
    // Worked out by hand: the first shot takes five bubbles (10 + 20 + 30 + 40 + 50 = 150) and with them the last
    // of a colour (500); each later popping shot takes three (10 + 20 + 30 = 60); the others stick and score
    // nothing. The last shot clears the board and its colour (500); the third colour, left only in the hopper,
    // is counted cleared at the finish without a combo.
    EXPECT_EQ(log.points, (std::vector<int>{150, 60, 0, 60, 0, 60, 0, 60, 0, 0, 60, 0, 60}));
    EXPECT_EQ(log.combos, (std::vector<int>{500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 500}));
    const RoundScore& r = world->match->GetScore().GetRoundScore();
    EXPECT_EQ(r.BaseScore, 510);
    EXPECT_EQ(r.ColorClearCombo, 1000);
    // Three of three colours cleared: 0.3 of 1,510 in single precision, 453.00002, rounded up to 454.
    EXPECT_EQ(r.ColorClearBonus, 454);
    // The outro's bonus shows with the three colours it is for.
    for (int i = 0; i < 600 && !(screens->noticeIcons->ActiveInHierarchy()); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(screens->noticeIcons->ActiveInHierarchy());
    EXPECT_EQ(screens->noticeTitle->Text(), "COLOR CLEAR BONUS");
    EXPECT_EQ(screens->noticeText->Text(), "+454");
    EXPECT_EQ(screens->noticeIcons->ChildCount(), 3u);
    EXPECT_EQ(screens->board->LauncherFade(), 0.0f) << "the launcher's colour went with the round's end";
    ASSERT_NE(player.Until("scoreUpdate", 60), nullptr);
    const Value score = player.Score();
    EXPECT_EQ(score["score"].AsInt(), 510 + 1000 + 454);
    EXPECT_EQ(score["aborted"].AsString(), "False");
    // The bonus line's description, 454 of 1,510 as a whole percentage, comes as its count starts: after the lines
    // above it have begun theirs, while its own number has not yet gone far.
    for (int i = 0; i < 60 && !screens->endScreen; ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(screens->endScreen);
    Tivra3PrimeCommon::EndScreen& end = *screens->endScreen;
    ASSERT_GE(end.details.size(), 3u);
    EXPECT_EQ(end.details[2]->Text(), "");
    for (int i = 0; i < 300 && end.details[2]->Text().empty(); ++i) {
        player.Step(1);
    }
    EXPECT_EQ(end.details[2]->Text(), "3/3 +30%");
    EXPECT_NE(end.values[1]->Text(), "0") << "the combo's line counted first";
    EXPECT_NE(end.values[2]->Text(), "454") << "the bonus's own count has only begun";
    // The summary's SUBMIT goes back to the host; first the bests, both beaten, show the game's score with stars.
    player.Step(300);
    ASSERT_TRUE(screens->endScreen);
    EXPECT_EQ(screens->endScreen->dailyBest->Text(), "1,964");
    EXPECT_EQ(screens->endScreen->lifetimeBest->Text(), "1,964");
    EXPECT_TRUE(screens->endScreen->dailyStar->ActiveSelf());
    EXPECT_TRUE(screens->endScreen->lifetimeStar->ActiveSelf());
    ASSERT_TRUE(player.Tap("SUBMIT"));
    // The results music stops at once; the game goes back half a second later.
    player.Step(18);
    EXPECT_TRUE(player.Called("returnToContainer").empty());
    player.Step(18);
    EXPECT_FALSE(player.Called("returnToContainer").empty());
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
}

// The game's debug dialog waits on the HUD, hidden, with the list its tools fill.
TEST_F(BubblesLaunch, TheHudHoldsTheGamesDebugDialogHiddenWithItsList) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}}), Record({{"Seed", 3}, {"T", "300"}})));
    player.Step(10);
    DialogGameDebug* dialog = Find<DialogGameDebug>();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->Owner().ActiveSelf());
    ASSERT_TRUE(dialog->listParent.TryGet());
    EXPECT_EQ(dialog->listParent->Name(), "List");
}

TEST_F(BubblesLaunch, TheDailyBoardClearedScoresItsWholeShare) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "DAILY"}, {"C", 3}, {"SKIPEND", 1}}),
                         Record({{"Seed", 11}, {"SRMIN", 1}, {"SRMAX", 1}, {"T", "300"}})));
    player.Step(200);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && screens && world->match);
    // The daily board goes straight to play; its popup comes first.
    ASSERT_TRUE(player.Tap("GOT IT"));
    player.Step(30);
    // Unlike the puzzle's, the daily board's colours panel keeps its row and caption.
    ASSERT_TRUE(screens->colorsPanel);
    EXPECT_TRUE(screens->colorsPanel->indicatorsRoot->ActiveSelf());
    EXPECT_TRUE(screens->colorsPanel->txtRoot->ActiveSelf());
    EXPECT_FALSE(screens->colorsPanel->bgDisabledPanelParent->ActiveSelf());
    EXPECT_EQ(screens->colorsPanel->indicators.size(), 3u);
    // Its score on the HUD is the share of the board cleared.
    ASSERT_TRUE(screens->score && screens->score->label);
    EXPECT_EQ(screens->score->label->Text(), "0.0 %");
    Shooter shooter{player, *world, *screens};
    PlayRound(shooter);
    ASSERT_EQ(world->match->EndReason(), GameEndReason::Finish);
    player.Step(30);
    EXPECT_EQ(screens->score->label->Text(), "100.0 %");
    // The board's share comes on the bonus card with no colours under it (this entry skips the end's cards).
    screens->ShowColorBonus(1200, {0, 1});
    EXPECT_TRUE(screens->noticeIcons->ActiveSelf());
    screens->ShowDailyPoints(100000);
    EXPECT_EQ(screens->noticeTitle->Text(), "BOARD CLEARED");
    EXPECT_EQ(screens->noticeText->Text(), "100,000");
    EXPECT_FALSE(screens->noticeIcons->ActiveSelf());
    screens->ShowTimeBonus(1250, 12.5f);
    EXPECT_EQ(screens->noticeTitle->Text(), "TIME BONUS");
    EXPECT_EQ(screens->noticeText->Text(), "12.5 seconds  +1,250");
    EXPECT_EQ(BubblesScreens::PuzzleScoreText(873), "87.3 %");
    ASSERT_NE(player.Until("returnToContainer", 60), nullptr);
    // Worked out by hand: a cleared board is 1,000 tenths of a percent, 100,000 points; the daily end adds no time
    // bonus and no leftover items, so every player who clears it scores the same.
    EXPECT_EQ(player.Score()["score"].AsInt(), 100000);
}

// A mode that announces itself does so as each round's play begins, and its play waits for the popup.
TEST_F(BubblesLaunch, AModesPopupOpensEveryRound) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "PUZZLE"}, {"C", 3}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 11}, {"SRMIN", 1}, {"SRMAX", 1}, {"T", "300"}, {"R", 2}})));
    player.Step(200);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && screens && world->match);
    Shooter shooter{player, *world, *screens};
    // The popup chimes on the audio channel each time it comes up.
    int chimes = 0;
    const int listening =
        world->audioSO.Sound2DEvent.Add([&](std::string key, float) { chimes += key == "PopupMessage" ? 1 : 0; });
    for (int round = 1; round <= 2; ++round) {
        ASSERT_EQ(world->match->Round(), round);
        EXPECT_FALSE(world->match->Playing()) << "round " << round << " waits for its popup";
        EXPECT_EQ(chimes, round - 1) << "round " << round;
        EXPECT_EQ(screens->modePopup->titleLabel->Text(), "PUZZLE");
        // The puzzle's colours panel wears its quiet face: its note in place of the row and the caption.
        const UIColorsPanel& colors = *screens->colorsPanel;
        EXPECT_FALSE(colors.indicatorsRoot->ActiveSelf());
        EXPECT_FALSE(colors.txtRoot->ActiveSelf());
        EXPECT_TRUE(colors.bgDisabledPanelParent->ActiveSelf());
        EXPECT_EQ(colors.background->look.top, colors.backgroundDisabled.top);
        ASSERT_TRUE(player.Tap("GOT IT")) << "round " << round;
        // It fades as it goes, the clock already running again, and play begins once it has gone; a second press
        // meanwhile does nothing.
        player.Step(3);
        ASSERT_TRUE(screens->popup->ActiveSelf());
        const auto* fade = screens->popup->GetComponent<tivra::CanvasGroup>();
        ASSERT_TRUE(fade);
        EXPECT_LT(fade->alpha, 1.0f);
        EXPECT_FALSE(world->match->Playing());
        EXPECT_FALSE(world->gameTimer->IsPaused());
        player.Tap("GOT IT");
        player.Step(30);
        EXPECT_FALSE(screens->popup->ActiveSelf());
        EXPECT_EQ(fade->alpha, 1.0f) << "whole again for its next showing";
        EXPECT_TRUE(world->match->Playing()) << "round " << round;
        PlayRound(shooter);
        for (int i = 0; i < 900 && world->CurrentPhase() != BubblePopperWorld::Phase::RoundSummary; ++i) {
            player.Step(1);
        }
        ASSERT_EQ(world->CurrentPhase(), BubblePopperWorld::Phase::RoundSummary) << "round " << round;
        if (round == 1) {
            ASSERT_TRUE(player.Tap("NEXT ROUND"));
            player.Step(200);
        }
    }
    world->audioSO.Sound2DEvent.Remove(listening);
}

TEST_F(BubblesLaunch, ThreeRoundsAreSummedIntoTheOneScore) {
    Player player;
    ASSERT_TRUE(
        StandardInPlay(player, Record({{"Seed", 11}, {"SRMIN", 1}, {"SRMAX", 1}, {"T", "300"}, {"R", 3}, {"CM", 0}})));
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && screens && world->match);
    Shooter shooter{player, *world, *screens};
    std::vector<int> totals;
    for (int round = 1; round <= 3; ++round) {
        ASSERT_EQ(world->match->Round(), round);
        // The HUD counts each round's own score, from 0.
        EXPECT_EQ(screens->score->Shown(), 0) << "round " << round;
        PlayRound(shooter);
        totals.push_back(world->match->GetScore().GetRoundScore().TotalScore());
        {
            ASSERT_NE(player.Until("analyticsQueueEvent", 1), nullptr);
            for (int i = 0; i < 900 && world->CurrentPhase() != BubblePopperWorld::Phase::RoundSummary; ++i) {
                player.Step(1);
            }
            EXPECT_EQ(screens->score->Shown(), totals.back()) << "round " << round;
            EXPECT_TRUE(player.Called("scoreUpdate").empty()) << "a round summary submits nothing";
            // The round's own breakdown under its number and its time.
            EXPECT_EQ(screens->roundSummary->title->Text(), tivra::Format("Round {0} / 3", round));
            EXPECT_TRUE(screens->roundSummary->time->Text().starts_with("round time  <b>"))
                << screens->roundSummary->time->Text();
            const RoundScore& r = world->match->GetScore().GetRoundScore();
            // Its lines count up one after another: the points first, the game's total last.
            EXPECT_NE(screens->roundSummary->scoreLabels[0]->Text(),
                      tivra::Format("Points  <b>{0:N0}</b>", r.BaseScore));
            EXPECT_EQ(screens->roundSummary->scoreLabels[2]->Text(), "Color Clear Bonus  <b>0</b>");
            EXPECT_EQ(screens->roundSummary->finalScoreText->Text(), "0");
            // The lines tick on a loop while they count, and the loop stops once the last of them stands.
            auto ticking = [&] {
                for (tivra::AudioSource* a :
                     screens->sound->Owner().GetComponentsInChildren<tivra::AudioSource>(true)) {
                    if (a->IsPlaying() && a->Clip() && a->Clip()->Name().find("score_loop") != std::string::npos) {
                        return true;
                    }
                }
                return false;
            };
            player.Step(2);
            EXPECT_TRUE(ticking()) << "round " << round;
            player.Step(38);
            EXPECT_EQ(screens->roundSummary->scoreLabels[0]->Text(),
                      tivra::Format("Points  <b>{0:N0}</b>", r.BaseScore));
            EXPECT_NE(screens->roundSummary->finalScoreText->Text(),
                      tivra::Format("{0:N0}", world->match->GetScore().GetScore().TotalScore()));
            player.Step(40);
            EXPECT_EQ(screens->roundSummary->finalScoreText->Text(),
                      tivra::Format("{0:N0}", world->match->GetScore().GetScore().TotalScore()));
            EXPECT_FALSE(ticking()) << "round " << round;
            EXPECT_TRUE(screens->roundSummary->scoreLabels[2]->Text().starts_with(
                tivra::Format("Color Clear Bonus  <b>{0:N0}</b>\n<size=16>3/3 +", r.ColorClearBonus)))
                << screens->roundSummary->scoreLabels[2]->Text();
            // SUBMIT NOW stands beside NEXT ROUND in the secondary look; alone after the last round, SUBMIT takes
            // the primary one.
            const auto* submitLook = screens->roundSummary->submitButton->Owner().GetComponent<tivra::RoundedBox>();
            ASSERT_NE(submitLook, nullptr);
            const tivra::ButtonTheme& expected =
                round < 3 ? tivra::Theme::Current().secondary : tivra::Theme::Current().primary;
            EXPECT_EQ(submitLook->look.top, expected.look.top) << "round " << round;
            EXPECT_EQ(submitLook->look.bottom, expected.look.bottom) << "round " << round;
            const auto* caption =
                screens->roundSummary->submitButton->Owner().GetComponentInChildren<tivra::Label>(true);
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->color, expected.text.color) << "round " << round;
            if (round < 3) {
                EXPECT_FALSE(player.Find("SUBMIT NOW").IsNull());
                ASSERT_TRUE(player.Tap("NEXT ROUND"));
                player.Step(120);
            } else {
                // The last round's summary offers no next round, only the score to submit.
                EXPECT_TRUE(player.Find("NEXT ROUND").IsNull());
                EXPECT_TRUE(player.Find("SUBMIT NOW").IsNull());
                EXPECT_TRUE(player.Called("scoreUpdate").empty());
                ASSERT_TRUE(player.Tap("SUBMIT"));
            }
        }
    }
    for (int i = 0; i < 900 && player.Called("scoreUpdate").empty(); ++i) {
        player.Step(1);
    }
    ASSERT_EQ(player.Called("scoreUpdate").size(), 1u);
    // Each round scored as the first test's board does: 510 + 0 combo + 153 is 663; the second round's board,
    // drawn on from where the first left the stream, gives 780, and the third clears for 663 again.
    EXPECT_EQ(totals, (std::vector<int>{663, 780, 663}));
    EXPECT_EQ(player.Score()["score"].AsInt(), totals[0] + totals[1] + totals[2]);
    // Each round's summary went to the analytics with its total and bonuses, the last round's too, and the game's
    // with the sum.
    std::vector<Value> summaries;
    for (const auto* call : player.Called("analyticsQueueEvent")) {
        if (call->args[0].StringOr("").ends_with("GameSummary")) {
            summaries.push_back(tivra::ParseJson(call->args[1].AsString()));
        }
    }
    ASSERT_EQ(summaries.size(), 4u);
    EXPECT_EQ(summaries[0]["TotalScore"].AsInt(), 663);
    EXPECT_EQ(summaries[0]["colorClearBonus"].AsInt(), 153);
    EXPECT_TRUE(summaries[0]["boardCleared"].AsBool());
    EXPECT_EQ(summaries[1]["TotalScore"].AsInt(), 780);
    EXPECT_EQ(summaries[2]["TotalScore"].AsInt(), 663);
    EXPECT_EQ(summaries[3]["TotalScore"].AsInt(), 663 + 780 + 663);
}

// A press on the round summary while its lines count shows every number final at once, stops their tick, takes
// both buttons out of play and submits once.
TEST_F(BubblesLaunch, SubmittingDuringTheRoundSummarysCountFinishesItAndSubmitsOnce) {
    Player player;
    ASSERT_TRUE(StandardInPlay(player, Record({{"Seed", 11}, {"SRMIN", 1}, {"SRMAX", 1}, {"T", "300"}, {"R", 2}})));
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && screens && world->match);
    Shooter shooter{player, *world, *screens};
    PlayRound(shooter);
    for (int i = 0; i < 900 && world->CurrentPhase() != BubblePopperWorld::Phase::RoundSummary; ++i) {
        player.Step(1);
    }
    ASSERT_EQ(world->CurrentPhase(), BubblePopperWorld::Phase::RoundSummary);
    player.Step(3);
    UIRoundSummaryPanel& summary = *screens->roundSummary;
    ASSERT_FALSE(summary.FinalScore().Final()) << "still counting";
    ASSERT_TRUE(player.Tap("SUBMIT NOW"));
    player.Step(1);
    for (const UISummaryScorePanel& line : summary.ScoreListItems()) {
        EXPECT_TRUE(line.Final()) << line.Title();
    }
    EXPECT_TRUE(summary.FinalScore().Final());
    EXPECT_EQ(summary.FinalScore().Shown(), world->match->GetScore().GetScore().TotalScore());
    EXPECT_FALSE(summary.playAgainButton->interactable);
    EXPECT_FALSE(summary.submitButton->interactable);
    for (tivra::AudioSource* a : screens->sound->Owner().GetComponentsInChildren<tivra::AudioSource>(true)) {
        EXPECT_FALSE(a->IsPlaying() && a->Clip() && a->Clip()->Name().find("score_loop") != std::string::npos);
    }
    for (int i = 0; i < 900 && player.Called("scoreUpdate").empty(); ++i) {
        player.Step(1);
    }
    player.Step(60);
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
}

// The powerups' messages follow one another rather than overwrite each other: three at once (a full inventory's
// three overflows) each stand in turn, at 1.2 times the speed once three are queued, and then the notice goes.
TEST_F(BubblesLaunch, PowerupMessagesThatComeTogetherShowInTurnAndQuicker) {
    Player player;
    ASSERT_TRUE(StandardInPlay(player, Record({{"Seed", 11}, {"T", "300"}})));
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && screens && world->match && screens->notice);
    for (const char* text : {"FULL +33PTS", "FULL +34PTS", "FULL +35PTS"}) {
        world->match->events.message(text);
    }
    // The notice fades in with the first.
    player.Step(1);
    const auto* fade = screens->notice->GetComponent<tivra::CanvasGroup>();
    ASSERT_TRUE(fade);
    EXPECT_GT(fade->alpha, 0.0f);
    EXPECT_LT(fade->alpha, 1.0f);
    // Each stands 1 / 1.2 of a second: about 50 frames.
    bool first = true;
    for (const char* text : {"FULL +33PTS", "FULL +34PTS", "FULL +35PTS"}) {
        player.Step(first ? 9 : 10);
        first = false;
        EXPECT_TRUE(screens->notice->ActiveSelf());
        EXPECT_EQ(fade->alpha, 1.0f);
        EXPECT_EQ(screens->noticeTitle->Text(), text);
        player.Step(38);
        EXPECT_EQ(screens->noticeTitle->Text(), text);
        player.Step(2);
    }
    // After the last it fades out over 0.3 s, and is gone.
    player.Step(6);
    ASSERT_TRUE(screens->notice->ActiveSelf());
    EXPECT_GT(fade->alpha, 0.0f);
    EXPECT_LT(fade->alpha, 1.0f);
    player.Step(20);
    EXPECT_FALSE(screens->notice->ActiveSelf());
}

// A full inventory's announcements each bring their own share of the points to the score display as they go, with
// the sound of a powerup collected as each shows; made while a collected powerup still flies to its slot, they wait
// for it to land and follow its name.
TEST_F(BubblesLaunch, OverflowAnnouncementsBringTheirSharesInTurnAfterAFlyingPowerupLands) {
    Player player;
    ASSERT_TRUE(StandardInPlay(player, Record({{"Seed", 11}, {"T", "300"}})));
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && world->match && screens && screens->board && screens->score && screens->notice &&
                screens->sound);
    const int before = screens->score->Target();
    const PowerupDefinition* bomb = world->match->Config().GetPowerupDefinition(EPowerup::Bomb);
    ASSERT_NE(bomb, nullptr);
    screens->board->PowerupCollected(0, bomb->Id, {0, 0});
    const auto acquiredSounding = [&] {
        for (tivra::AudioSource* a : screens->sound->Owner().GetComponentsInChildren<tivra::AudioSource>(true)) {
            if (a->IsPlaying() && a->Clip() && a->Clip()->Name().find("powerup_acquired") != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    world->match->events.overflowMessages(3, 100, "FULL");
    player.Step(5);
    EXPECT_NE(screens->noticeTitle->Text(), "FULL +33PTS") << "they wait for the powerup in flight";
    EXPECT_EQ(screens->score->Target(), before);
    for (int i = 0; i < 60 && screens->noticeTitle->Text().find("BOMB") == std::string::npos; ++i) {
        player.Step(1);
    }
    ASSERT_NE(screens->noticeTitle->Text().find("BOMB"), std::string::npos) << "the landed powerup's name first";
    EXPECT_TRUE(acquiredSounding()) << "a stored powerup sounds as its name shows";
    for (int i = 0; i < 3; ++i) {
        for (int f = 0; f < 90 && !(screens->noticeTitle->Text() == "FULL +33PTS" && screens->notice->ActiveSelf() &&
                                    screens->score->Target() == before + 33 * i);
             ++f) {
            player.Step(1);
        }
        ASSERT_EQ(screens->noticeTitle->Text(), "FULL +33PTS") << i;
        EXPECT_EQ(screens->score->Target(), before + 33 * i) << "a share comes only as its announcement goes";
        EXPECT_TRUE(acquiredSounding()) << i;
        player.Step(20);
        EXPECT_EQ(screens->score->Target(), before + 33 * i) << i;
    }
    for (int i = 0; i < 90 && screens->notice->ActiveSelf(); ++i) {
        player.Step(1);
    }
    EXPECT_EQ(screens->score->Target(), before + 99) << "three shares of 33; the point over is dropped";
}

// The announcements of a full inventory share the points out in whole numbers: a share of nothing leaves the bare
// prefix, the last shot's empty prefix leaves the text beginning with the space, and no overflow announces nothing.
TEST_F(BubblesLaunch, OverflowAnnouncementsShareThePointsInWholeNumbers) {
    Player player;
    ASSERT_TRUE(StandardInPlay(player, Record({{"Seed", 11}, {"T", "300"}})));
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && world->match && screens && screens->board);
    const PowerupDefinition* bomb = world->match->Config().GetPowerupDefinition(EPowerup::Bomb);
    ASSERT_NE(bomb, nullptr);
    // A powerup in flight holds them all back, where they can be read in order.
    screens->board->PowerupCollected(0, bomb->Id, {0, 0});
    screens->HandleOverflowMessages(4, 2, "FULL");
    screens->HandleOverflowMessages(2, 7, "");
    screens->HandleOverflowMessages(0, 50, "FULL");
    std::vector<std::pair<std::string, int>> waiting;
    for (const auto& m : screens->delayedMessageAction) {
        EXPECT_TRUE(m.collected);
        waiting.emplace_back(m.text, m.points);
    }
    const std::vector<std::pair<std::string, int>> expected{{"FULL", 0}, {"FULL", 0},   {"FULL", 0},
                                                            {"FULL", 0}, {" +3PTS", 3}, {" +3PTS", 3}};
    EXPECT_EQ(waiting, expected);
}

// The powerups' own sounds: a wild shot rings as it meets the board, a greased one hisses as it glides, and time
// given by the clock chimes.
TEST_F(BubblesLaunch, TheWildTheGreaseAndTheClockSoundTheirOwnSounds) {
    Player player;
    ASSERT_TRUE(StandardInPlay(player, Record({{"Seed", 11}, {"SRMIN", 3}, {"SRMAX", 3}, {"T", "300"}})));
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && screens && world->match && screens->sound);
    std::set<std::string> heard;
    auto listen = [&] {
        for (tivra::AudioSource* a : screens->sound->Owner().GetComponentsInChildren<tivra::AudioSource>(true)) {
            if (a->IsPlaying() && a->Clip()) {
                heard.insert(a->Clip()->Name());
            }
        }
    };
    auto heardOne = [&](const std::string& part) {
        return std::any_of(heard.begin(), heard.end(), [&](const std::string& n) { return n.find(part) != n.npos; });
    };
    Match& m = *world->match;
    // A shot that flies frame by frame, listened to on each.
    int slidFrames = 0;
    auto shoot = [&](EPowerup kind) {
        const std::optional<BubbleId> current = m.CurrentBubble(false);
        ASSERT_TRUE(current);
        m.PowerupFor(kind).AttachTo(m.GetBoard().Get(*current));
        const glm::vec2 muzzle = m.GetHopper().centre + glm::vec2(0, m.GetHopper().distance);
        const std::optional<Cell> cell = BestCell(m.GetBoard(), m.GetBoard().Get(*current).ColorId);
        ASSERT_TRUE(cell);
        player.Tap(AimPoint(*screens, *world, m.GetBoard().GridToWorld(*cell) - muzzle));
        for (int i = 0; i < 600 && (m.IsBubbleMoving() || !m.IsInputAllowed()); ++i) {
            // Where the grease glides (its path is the rules' tests' to show): half a second of it.
            if (kind == EPowerup::Grease && m.FlyingBubble() && slidFrames < 30) {
                m.GetBoard().Get(*m.FlyingBubble()).isSliding = true;
                ++slidFrames;
            }
            player.Step(1);
            listen();
        }
    };
    shoot(EPowerup::Wild);
    EXPECT_TRUE(heardOne("wild"));
    EXPECT_FALSE(heardOne("grease"));
    heard.clear();
    shoot(EPowerup::Grease);
    EXPECT_TRUE(heardOne("grease"));
    EXPECT_FALSE(heardOne("clock_bonus"));
    world->Clock().TimePenalty(-10);
    listen();
    EXPECT_TRUE(heardOne("clock_bonus"));
}

// In an entry that pays by score the prize meter follows the score the HUD is to reach: $0.00 before the first
// points, the lower prize once any are scored, counted up over a second.
TEST_F(BubblesLaunch, AnEntryThatPaysOutShowsThePrizeItsScoreHolds) {
    Value payouts = Value::MakeArray();
    for (auto [place, prize, points] : {std::tuple{1, 5.0, 100000}, std::tuple{2, 1.5, 1}}) {
        payouts.Push(Record({{"place", place}, {"prize_amount", prize}, {"score", points}}));
    }
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"GM", "STANDARD"}, {"C", 3}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                  Record({{"Seed", 11}, {"SRMIN", 1}, {"SRMAX", 1}, {"T", "300"}}),
                  Record({{"payoutTable", Record({{"payouts", payouts}})}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(200);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && screens && world->match && screens->payoutDisplay && screens->payoutDisplay->meter);
    Tivra3PrimeCommon::PrizeMeter& meter = *screens->payoutDisplay->meter;
    ASSERT_TRUE(meter.Owner().ActiveInHierarchy());
    EXPECT_EQ(meter.amount->Text(), "$0.00");
    Shooter shooter{player, *world, *screens};
    for (int shot = 0; shot < 20 && world->match->GetScore().GetRoundScore().BaseScore == 0; ++shot) {
        shooter.PickBest();
        ASSERT_TRUE(shooter.Shoot());
    }
    ASSERT_GT(world->match->GetScore().GetRoundScore().BaseScore, 0);
    player.Step(150);
    EXPECT_FLOAT_EQ(meter.TargetAmount(), 1.5f);
    EXPECT_EQ(meter.amount->Text(), "$1.50");
}

// The clock reads the time left to the nearest tenth, then its whole seconds, and shows every minute digit.
// The clock's look step counts the points that lie above the time left.
TEST(BubblesClock, ItsLookStepsAsTheTimeLeftPassesEachPoint) {
    const std::vector<float> points{60, 30, 10};
    const std::pair<double, int> cases[] = {{300, 0}, {60, 0}, {59.99, 1}, {30.01, 1}, {29.5, 2}, {9.9, 3}, {0, 3}};
    for (const auto& [remaining, step] : cases) {
        EXPECT_EQ(UITimePanel::PulseStep(points, remaining), step) << remaining;
    }
    EXPECT_EQ(UITimePanel::PulseStep({}, 5), 0);
}

TEST(BubblesClock, TheClockReadsTenthsThenWholeSecondsAndShowsEveryMinuteDigit) {
    const std::tuple<double, int, const char*> cases[] = {
        {600, 600, "10:00"}, {754.2, 754, "12:34"}, {59.96, 60, "1:00"},
        {59.94, 59, "0:59"}, {0.04, 0, "0:00"},     {-3, 0, "0:00"},
    };
    for (const auto& [remaining, seconds, shown] : cases) {
        EXPECT_EQ(BubblesScreens::ClockSeconds(remaining), seconds) << remaining;
        EXPECT_EQ(Tivra3PrimeCommon::GameTimerDisplay::Text(seconds), shown) << remaining;
    }
}

TEST_F(BubblesLaunch, TimeRunsOutWithoutAShotAndTheScoreStillComes) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"SKIPEND", 1}}),
                         Record({{"Seed", 5}, {"T", "20"}, {"BT", "0"}})));
    ASSERT_NE(player.Until("returnToContainer", 60), nullptr);
    const Value score = player.Score();
    EXPECT_EQ(score["score"].AsInt(), 0);
    EXPECT_EQ(score["aborted"].AsString(), "False");
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
}

// The end's fireworks: a win's bursts grow with the round's score (a score on a level's mark takes that level);
// a loss sends one rocket a cleared colour, each in its colour, one after another, and none when none cleared.
TEST_F(BubblesLaunch, AWinsFireworksGrowWithTheScoreAndALossSendsARocketAClearedColour) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 5}})));
    player.Step(120);
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(screens && screens->fireworks && screens->fireworksEffect);
    Tivra3PrimeCommon::Fireworks& f = *screens->fireworks;
    FireworksEffect& effect = *screens->fireworksEffect;
    // With levels at 0, 50000 and 100000 points, 75000 takes the middle one and exactly 100000 the last.
    {
        const std::vector<FireworksEffect::LevelData> shipped = effect.levels;
        effect.levels = {{0, {0, 18, 18, 3, 0.18f}}, {50000, {0, 18, 18, 5, 0.18f}}, {100000, {0, 18, 18, 8, 0.18f}}};
        EXPECT_EQ(effect.BurstFor(75000).CycleCount, 5);
        EXPECT_EQ(effect.BurstFor(100000).CycleCount, 8);
        EXPECT_EQ(effect.BurstFor(-10).CycleCount, 3) << "below every level: the first";
        effect.levels = shipped;
        EXPECT_LT(effect.BurstFor(4999).CycleCount, effect.BurstFor(5000).CycleCount);
    }
    EXPECT_EQ(screens->PlayLoseEffect({}), 0.0f);
    const float seconds = screens->PlayLoseEffect({0, 2, 1});
    EXPECT_NEAR(seconds, 2.5f * effect.loseRepeatInterval + f.options.life / 2, 1e-4);
    const GridConfigSO& config = Find<BubblePopperWorld>()->match->Config();
    const uint32_t expected[] = {config.ColorOf(0), config.ColorOf(2), config.ColorOf(1)};
    for (uint32_t colour : expected) {
        // Each rocket goes up in its own colour, one interval after the one before.
        player.Step(1);
        ASSERT_EQ(f.options.colours.size(), 1u);
        EXPECT_EQ(f.options.colours[0], colour);
        player.Step(int(effect.loseRepeatInterval * 60));
    }
    EXPECT_EQ(effect.RocketsToCome(), 0u);
}

TEST_F(BubblesLaunch, TheClockWarnsOnceAtAMinuteAndCountsTheLastSecondsInDigits) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"SKIPEND", 1}}),
                         Record({{"Seed", 5}, {"T", "62"}, {"BT", "0"}})));
    player.Step(30);
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(screens && screens->timer && screens->timer->message);
    // Held weakly: the game's scene goes once it hands back to the host.
    const tivra::Ref<Tivra3PrimeCommon::GameTimerDisplay> timer = screens->timer;
    // Each text the message line takes while the clock runs out, as it changes; and the clock's look steps, with
    // the largest beat seen at each.
    std::vector<std::string> shown;
    std::vector<int> steps{0};
    std::vector<float> beats{0};
    for (int frame = 0; frame < 64 * 60 && player.Called("returnToContainer").empty(); ++frame) {
        player.Step(1);
        const Tivra3PrimeCommon::GameTimerDisplay* t = timer.TryGet();
        if (!t || !t->message || !t->label) {
            break;
        }
        const tivra::Label& line = *t->message;
        const std::string text = line.Owner().ActiveInHierarchy() ? line.Text() : "";
        if (!text.empty() && text != "TIMER STARTED!" && (shown.empty() || shown.back() != text)) {
            shown.push_back(text);
        }
        if (t->LookStep() >= 0 && t->LookStep() != steps.back()) {
            steps.push_back(t->LookStep());
            beats.push_back(0);
        }
        beats.back() = std::max(beats.back(), t->label->Owner().LocalScale().x - 1);
    }
    const std::string seconds = "\n<size=30%>seconds</size>";
    EXPECT_EQ(shown,
              (std::vector<std::string>{"60" + seconds, "30" + seconds, "10" + seconds, "5", "4", "3", "2", "1"}));
    // Calm at 62 s, a step at each of 60, 30 and 10 seconds, each beating harder, and calm again once it ended.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 0}));
    ASSERT_EQ(beats.size(), 5u);
    EXPECT_EQ(beats[0], 0);
    EXPECT_GT(beats[1], 0.02f);
    EXPECT_GT(beats[2], beats[1] + 0.02f);
    EXPECT_GT(beats[3], beats[2] + 0.02f);
    EXPECT_EQ(BubblesScreens::TimeWarningText("Time is running out!"), "Time is running out!" + seconds);
}

// A warning's point passed by a jump of a second or more (time taken away) is used up without a word.
TEST_F(BubblesLaunch, AWarningPassedByAJumpOfTheClockIsUsedUpSilently) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"SKIPEND", 1}}),
                         Record({{"Seed", 5}, {"T", "40"}, {"BT", "0"}})));
    player.Step(30);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && screens && screens->timer && screens->timer->message);
    // Held weakly: the game's scene goes as it returns to the host.
    const tivra::Ref<tivra::Label> line = screens->timer->message;
    const tivra::Ref<GameClock> clock = world->gameClock;
    std::vector<std::string> shown;
    bool jumped = false;
    for (int frame = 0; frame < 44 * 60 && player.Called("returnToContainer").empty(); ++frame) {
        GameClock* c = clock.TryGet();
        const double left = c ? c->RemainingGameTime() : 0;
        if (!jumped && c && left > 30.5 && left < 31) {
            c->TimePenalty(2.5);
            jumped = true;
        }
        player.Step(1);
        const tivra::Label* l = line.TryGet();
        if (!l) {
            break;
        }
        const std::string text = l->Owner().ActiveInHierarchy() ? l->Text() : "";
        if (!text.empty() && text != "TIMER STARTED!" && (shown.empty() || shown.back() != text)) {
            shown.push_back(text);
        }
    }
    ASSERT_TRUE(jumped);
    const std::string seconds = "\n<size=30%>seconds</size>";
    EXPECT_EQ(shown, (std::vector<std::string>{"10" + seconds, "5", "4", "3", "2", "1"}));
}

TEST_F(BubblesLaunch, TimeGivenOrTakenPopsUpBesideTheClockSummedOverItsFrame) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 5}, {"T", "100"}, {"BT", "0"}})));
    player.Step(120);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && screens && world->match && screens->clockPanel && screens->clockPanel->timeEventLabel);
    const tivra::Label& popup = *screens->clockPanel->timeEventLabel;
    EXPECT_FALSE(popup.Owner().ActiveInHierarchy());
    const double before = world->Clock().RemainingGameTime();
    // Two clocks in one frame: one pop-up of their sum, in the colour of time given.
    world->Clock().TimePenalty(-6);
    world->Clock().TimePenalty(-4);
    player.Step(1);
    EXPECT_NEAR(world->Clock().RemainingGameTime(), before + 10, 0.1);
    EXPECT_DOUBLE_EQ(world->Clock().TotalTimePenalty(), -10) << "time given lowers the round's total penalty";
    ASSERT_TRUE(popup.Owner().ActiveInHierarchy());
    EXPECT_EQ(popup.Text(), "+10");
    const tivra::Color given = popup.color;
    world->Clock().TimePenalty(5);
    player.Step(1);
    EXPECT_EQ(popup.Text(), "-5");
    EXPECT_DOUBLE_EQ(world->Clock().TotalTimePenalty(), -5);
    EXPECT_NE(popup.color.g, given.g) << "time taken shows in another colour";
    player.Step(120);
    EXPECT_FALSE(popup.Owner().ActiveInHierarchy()) << "the pop-up goes again by itself";
    EXPECT_EQ(UITimePanel::TimeEventText(2.5), "+2.5");
}

TEST_F(BubblesLaunch, AnAimHeldThroughTheTimeoutFiresOnceTheOvertimeRunsOut) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame,
                         Record({{"GM", "STANDARD"}, {"C", 3}, {"SKIPSTART", 1}, {"SKIPRULES", 1}, {"SKIPEND", 1}}),
                         Record({{"Seed", 11}, {"SRMIN", 1}, {"SRMAX", 1}, {"T", "4"}, {"BT", "0"}, {"OT", "1"}})));
    player.Step(100);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && screens && world->match);
    // The finger goes down above the launcher and stays there past the end of the clock.
    const auto at = AimPoint(*screens, *world, {0.2f, 1});
    player.Session().Touch("down", at.first, at.second);
    player.Step(2);
    player.Session().Touch("move", at.first + 4, at.second);
    player.Step(2);
    ASSERT_TRUE(world->aiming);
    int frames = 0;
    while (world->match->EndReason() != GameEndReason::Timeout && frames < 600) {
        player.Step(1);
        frames += 1;
    }
    ASSERT_EQ(world->match->EndReason(), GameEndReason::Timeout);
    EXPECT_FALSE(world->match->IsBubbleMoving()) << "the aim still holds";
    // A second of overtime later the aimed bubble flies by itself, and its landing ends the game.
    bool flew = false;
    for (int i = 0; i < 150 && !player.Called("scoreUpdate").size(); ++i) {
        player.Step(1);
        flew = flew || world->match->IsBubbleMoving();
    }
    EXPECT_TRUE(flew);
    ASSERT_NE(player.Until("scoreUpdate", 30), nullptr);
    player.Session().Touch("up", at.first + 4, at.second);
    player.Step(2);
    EXPECT_EQ(player.Score()["aborted"].AsString(), "False");
}

TEST_F(BubblesLaunch, TheFirstPauseEndsTheCountdownBeforeTheClockForGood) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 11}, {"BT", "300"}})));
    player.Step(200);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    ASSERT_TRUE(world && world->match);
    EXPECT_GT(world->Clock().PreGameTimeRemaining(), 200) << "the clock waits for the first shot";
    ASSERT_TRUE(player.Tap("Pause"));
    player.Step(20);
    ASSERT_TRUE(player.Tap("Resume"));
    player.Step(20);
    EXPECT_LE(world->Clock().PreGameTimeRemaining(), 0);
    EXPECT_LT(world->Clock().RemainingGameTime(), 300);
    // It ended while paused: no "TIMER STARTED!", then or after.
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(screens && screens->timer && screens->timer->message);
    EXPECT_FALSE(screens->timer->message->Owner().ActiveInHierarchy() &&
                 screens->timer->message->Text() == "TIMER STARTED!");
}

// Paused at any moment of the clock, the pause screen reads the game's time to the second the display behind it
// reads.
TEST_F(BubblesLaunch, ThePauseScreensGameTimeReadsAsTheDisplayBehindIt) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 11}, {"BT", "300"}})));
    player.Step(200);
    ASSERT_TRUE(player.Tap("Pause"));
    player.Step(20);
    ASSERT_TRUE(player.Tap("Resume"));
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(screens && screens->timer && screens->timer->label && screens->settings);
    // Pauses a tenth of a second apart cover every part of a second.
    for (int i = 0; i < 10; ++i) {
        player.Step(6 + 60 * (i % 2));
        ASSERT_TRUE(player.Tap("Pause"));
        player.Step(3);
        const tivra::Label* shown = screens->settings->gameClock.TryGet();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->Text(), screens->timer->label->Text()) << "pause " << i;
        ASSERT_TRUE(player.Tap("Resume"));
    }
}

// Several parties hold the game still at once: one pause of the timer for all, running again only once every one has
// let go; a forced unpause tells the others to let go and runs at once.
TEST_F(BubblesLaunch, TheClockRunsAgainOnlyOnceEveryHolderHasLetGo) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 11}, {"PL", "3"}})));
    player.Step(200);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    ASSERT_TRUE(world && world->gameClock && world->gameTimer);
    GameClock& clock = *world->gameClock;
    const TivProto::ProtoTimer& timer = *world->gameTimer;
    struct Holder : IPauseInvoker {
        int told = 0;
        void OnForceUnpause() override { told += 1; }
    } a, b, c;
    const int pauses = timer.PauseCountRemainingUnprotected();
    clock.OnPause(a);
    EXPECT_EQ(clock.RemainingPauses(), pauses) << "read as the pause was asked for, before it used one";
    clock.OnPause(b);
    EXPECT_TRUE(clock.IsGamePaused());
    EXPECT_TRUE(timer.IsPaused());
    EXPECT_EQ(timer.PauseCountRemainingUnprotected(), pauses - 1) << "one pause for both";
    clock.OnUnpause(a);
    EXPECT_TRUE(timer.IsPaused()) << "the other still holds it";
    clock.OnUnpause(b);
    EXPECT_FALSE(timer.IsPaused());
    EXPECT_FALSE(clock.IsGamePaused());

    clock.OnPause(a);
    clock.OnPause(b);
    clock.OnPause(c);
    clock.OnUnpause(c, true);
    EXPECT_EQ(a.told + b.told, 2);
    EXPECT_EQ(c.told, 0) << "the one forcing it is not told";
    EXPECT_FALSE(timer.IsPaused());
    EXPECT_FALSE(clock.Holds(a) || clock.Holds(b));
    clock.OnUnpause(a);
    EXPECT_FALSE(timer.IsPaused()) << "a late let-go changes nothing";
}

// The pause screen counts the pauses left only where the limit is 99 or fewer.
TEST_F(BubblesLaunch, ThePauseScreenCountsThePausesLeftOnlyUnderASmallLimit) {
    for (const auto& [limit, counted] : {std::pair{"3", true}, std::pair{"100", false}}) {
        SCOPED_TRACE(limit);
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                             Record({{"Seed", 11}, {"PL", limit}})));
        player.Step(200);
        ASSERT_TRUE(player.Tap("Pause"));
        player.Step(20);
        bool shown = false;
        for (const Value& node : player.Nodes()) {
            shown = shown || node["text"].StringOr("").find("PAUSES REMAINING") != std::string::npos;
        }
        EXPECT_EQ(shown, counted);
        if (counted) {
            // The count as the pause was asked for: this pause still among them.
            EXPECT_EQ(Find<BubblesScreens>()->settings->title->Text(), "PAUSES REMAINING: 3/3");
        }
    }
}

TEST_F(BubblesLaunch, EndingEarlyFromThePauseScreenSubmitsAnAbortedScore) {
    Player player;
    ASSERT_TRUE(StandardInPlay(player, Record({{"Seed", 11}, {"SRMIN", 1}, {"SRMAX", 1}})));
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && screens && world->match);
    Shooter shooter{player, *world, *screens};
    shooter.PickBest();
    ASSERT_TRUE(shooter.Shoot());
    EXPECT_EQ(world->match->GetScore().GetRoundScore().BaseScore, 150);
    ASSERT_TRUE(player.Tap("Pause"));
    player.Step(30);
    ASSERT_TRUE(player.Tap("End Game"));
    player.Step(30);
    // The question's own button, in front of the pause screen's.
    ASSERT_TRUE(TapControl(player, "End Game"));
    ASSERT_NE(player.Until("scoreUpdate", 30), nullptr);
    const Value score = player.Score();
    EXPECT_EQ(score["aborted"].AsString(), "True");
    // The shot's 150 stands, and it cleared one colour of three: its combo is the list's first value, 0, and the
    // bonus for one colour cleared is 0.1 of 150, 15.
    EXPECT_EQ(score["score"].AsInt(), 150 + 15);
}

// The last round's outro lets the board slide all the way away before the game is wound up, and the wind-up
// empties the board and stops its census.
TEST_F(BubblesLaunch, TheLastOutroWaitsForTheBoardToSlideAwayAndTheEndEmptiesTheBoard) {
    Player player;
    ASSERT_TRUE(StandardInPlay(player, Record({{"Seed", 11}, {"SRMIN", 1}, {"SRMAX", 1}})));
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BoardView* view = Find<BoardView>();
    UIGameplayPanel* panel = Find<UIGameplayPanel>();
    ASSERT_TRUE(world && view && panel && world->match);
    ASSERT_TRUE(player.Tap("Pause"));
    player.Step(30);
    ASSERT_TRUE(player.Tap("End Game"));
    player.Step(30);
    ASSERT_TRUE(TapControl(player, "End Game"));
    bool slid = false, panelsGoneAsItSlides = false;
    for (int i = 0; i < 600 && world->CurrentPhase() == BubblePopperWorld::Phase::Outro; ++i) {
        slid = slid || view->layoutAnimation.Animating();
        panelsGoneAsItSlides = panelsGoneAsItSlides || (view->layoutAnimation.Animating() && !panel->IsVisible());
        player.Step(1);
        if (world->CurrentPhase() != BubblePopperWorld::Phase::Outro) {
            EXPECT_FALSE(view->layoutAnimation.Animating()) << "the board was still sliding as the outro ended";
        }
    }
    EXPECT_TRUE(slid);
    EXPECT_TRUE(panelsGoneAsItSlides) << "the panels go a moment into the board's slide";
    ASSERT_NE(world->CurrentPhase(), BubblePopperWorld::Phase::Outro);
    ASSERT_NE(player.Until("scoreUpdate", 60), nullptr);
    EXPECT_FALSE(world->match->GetBoard().IsInitialized());
    EXPECT_TRUE(world->match->GetBoard().Store().empty());
}

// The final summary offers play again only where the host lets another entry be bought at once, at its price; a
// host that cannot start one gives both buttons back. Today's host never allows it, so a stand-in that does takes
// the host's place as the game ends.
TEST_F(BubblesLaunch, TheSummaryOffersPlayAgainOnlyWhereTheHostAllowsIt) {
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        Player player;
        player.AllowExceptions();
        ASSERT_TRUE(StandardInPlay(player, Record({{"Seed", 11}, {"SRMIN", 1}, {"SRMAX", 1}})));
        ASSERT_TRUE(player.Tap("Pause"));
        player.Step(30);
        ASSERT_TRUE(player.Tap("End Game"));
        player.Step(30);
        const auto host = Tivra3PrimeAPI::Tivra3Prime::Instance();
        auto standIn = std::make_shared<Tivra3PrimeLegacy::testing::FakeSdk>();
        standIn->reentryAllowed = true;
        standIn->playAgainRefused = true;
        if (allowed) {
            Tivra3PrimeAPI::Tivra3Prime::SetInstance(standIn);
        }
        ASSERT_TRUE(TapControl(player, "End Game"));
        player.Step(600);
        ASSERT_TRUE(player.Find("SUBMIT").IsObject());
        EXPECT_EQ(player.Find("$$1.00").IsObject(), allowed);
        EXPECT_EQ(player.Find("Play again").IsObject(), allowed);
        if (allowed) {
            ASSERT_TRUE(player.Tap("Play again"));
            player.Step(60);
            EXPECT_TRUE(player.Find("Play again").Has("control")) << "play again takes touches again";
            EXPECT_TRUE(player.Find("SUBMIT").Has("control")) << "submit takes touches again";
            Tivra3PrimeAPI::Tivra3Prime::SetInstance(host);
        } else {
            EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
        }
        ASSERT_TRUE(player.Tap("SUBMIT"));
        ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
    }
}

// The powerups still in the slots when a game ends are worth "PP" each: they pop as their points are shown.
TEST_F(BubblesLaunch, PowerupsLeftInTheSlotsPopAsTheirPointsCountAtTheEnd) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 11}, {"IPSC", "1"}})));
    player.Step(200);
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(screens);
    const auto held = [&player] {
        int n = 0;
        for (const Value& node : player.Nodes()) {
            n += node["label"].StringOr("").ends_with(" powerup") ? 1 : 0;
        }
        return n;
    };
    ASSERT_EQ(held(), 4) << "the start stock fills the four slots";
    ASSERT_TRUE(player.Tap("Pause"));
    player.Step(30);
    ASSERT_TRUE(player.Tap("End Game"));
    player.Step(30);
    ASSERT_TRUE(TapControl(player, "End Game"));
    for (int i = 0; i < 300 && screens->noticeTitle->Text() != "+400PTS"; ++i) {
        player.Step(1);
    }
    ASSERT_EQ(screens->noticeTitle->Text(), "+400PTS");
    EXPECT_EQ(screens->score->Target(), 0) << "the points count once the announcement goes";
    player.Step(2);
    EXPECT_EQ(held(), 0) << "they popped as their points showed";
    for (int i = 0; i < 120 && screens->score->Target() == 0; ++i) {
        player.Step(1);
    }
    EXPECT_EQ(screens->score->Target(), 400);
    ASSERT_NE(player.Until("scoreUpdate", 30), nullptr);
    // Four powerups at 100 each, and nothing else: no shot was made and no colour cleared.
    EXPECT_EQ(player.Score()["score"].AsInt(), 400);
}

bool Queued(Player& player, const std::string& event) {
    for (const auto* call : player.Called("analyticsQueueEvent")) {
        if (call->args[0].StringOr("").ends_with(event)) {
            return true;
        }
    }
    return false;
}

TEST_F(BubblesLaunch, ThePauseScreenOpensTheRulesAndTheTipsOverItselfWithThePauseClock) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 11}, {"PT", 3}})));
    player.Step(200);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && world->match && screens && screens->settings && screens->howToPlay);
    EXPECT_TRUE(player.Find("How to Play").IsNull()) << "the pause screen's own buttons show only when it is open";
    ASSERT_TRUE(player.Tap("Pause"));
    player.Step(20);
    ASSERT_TRUE(TapControl(player, "How to Play"));
    player.Step(10);
    Tivra3PrimeCommon::HowToPlayPager& pager = *screens->howToPlay;
    ASSERT_TRUE(pager.IsOpen());
    EXPECT_TRUE(screens->settings->IsOpen()) << "the pause screen stays open under the window";
    EXPECT_GT(pager.Owner().SiblingIndex(), screens->settings->Owner().SiblingIndex()) << "drawn in front of it";
    const auto* body = screens->settings->panel->GetComponent<tivra::CanvasGroup>();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->alpha, 0.0f);
    EXPECT_FALSE(body->interactable);
    EXPECT_TRUE(Queued(player, "HowToPlayOpened"));
    EXPECT_FALSE(player.Find("AIM AND SHOOT").IsNull());
    ASSERT_TRUE(screens->howToPlayPanel->timePanel->ActiveSelf());
    EXPECT_TRUE(screens->howToPlayPanel->pausedGO->ActiveSelf());
    EXPECT_FALSE(screens->howToPlayPanel->notPausedGO->ActiveSelf());
    EXPECT_EQ(screens->howToPlayPanel->pausedTimeLabel->Text(), "00:02");
    // The pause runs out under the window: its clock turns to the game time, which runs again.
    player.Step(200);
    EXPECT_FALSE(screens->howToPlayPanel->pausedGO->ActiveSelf());
    EXPECT_TRUE(screens->howToPlayPanel->notPausedGO->ActiveSelf());
    const int left = int(world->gameTimer->TimeRemainingSecondsUnprotected());
    EXPECT_EQ(screens->howToPlayPanel->notPausedTimeLabel->Text(),
              tivra::Format("{0:D2}:{1:D2}", left / 60, left % 60));
    // No PLAY: the last page's button closes the window back onto the pause screen.
    for (int i = 0; i < 8 && player.Find("DONE").IsNull(); ++i) {
        ASSERT_TRUE(player.Tap("Next"));
        player.Step(20);
    }
    EXPECT_TRUE(player.Find("PLAY").IsNull());
    ASSERT_TRUE(player.Tap("DONE"));
    player.Step(5);
    EXPECT_FALSE(pager.IsOpen());
    EXPECT_TRUE(screens->settings->IsOpen());
    EXPECT_EQ(body->alpha, 1.0f);
    EXPECT_TRUE(body->interactable);
    EXPECT_FALSE(screens->howToPlayPanel->timePanel->ActiveSelf());

    ASSERT_TRUE(TapControl(player, "Pro Tips"));
    player.Step(10);
    EXPECT_TRUE(pager.IsOpen());
    EXPECT_FALSE(player.Find("BIG SHOTS PAY").IsNull());
    EXPECT_TRUE(Queued(player, "ProTipsOpened"));
    // The game ends under the window (the pause ran out): the pause screen and the window close with it.
    world->match->Abort();
    player.Step(5);
    EXPECT_FALSE(pager.IsOpen());
    EXPECT_FALSE(screens->settings->IsOpen());
    EXPECT_EQ(body->alpha, 1.0f);
}

TEST_F(BubblesLaunch, APowerupIsTappedOntoTheLoadedBubbleOrDraggedOntoAnotherInTheRack) {
    Player player;
    // "IPSC" 1 stocks every slot before play.
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 11}, {"IPSC", 1}})));
    player.Step(200);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && screens && world->match && screens->board);
    Match& m = *world->match;
    ASSERT_TRUE(m.Inventory()[0] && m.Inventory()[1]);
    const BoardView& view = *screens->board;
    auto slotPoint = [&](int slot) {
        const glm::vec2 at = view.inventorySlots[size_t(slot)];
        return ScreenPoint(*screens, tivra::Vec3(at.x, at.y, 0));
    };
    // What each let-go sounds: put on, or dropped back.
    auto sounding = [&](const std::string& part) {
        for (tivra::AudioSource* a : screens->sound->Owner().GetComponentsInChildren<tivra::AudioSource>(true)) {
            if (a->IsPlaying() && a->Clip() && a->Clip()->Name().find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(screens->sound);
    // A tap: the first slot's powerup goes onto the bubble about to be shot.
    const BubbleId loaded = *m.CurrentBubble(false);
    const int before = m.GetBoard().Get(loaded).ChainLength();
    // Each slot shows the powerup it holds.
    ASSERT_EQ(view.Slots().size(), m.Inventory().size());
    const UIPowerupSlot* first = view.Slots()[0].TryGet();
    ASSERT_TRUE(first && first->occupiedImage);
    EXPECT_TRUE(first->IsOccupied());
    EXPECT_EQ(first->Powerup, m.Inventory()[0]);
    EXPECT_TRUE(first->occupiedImage->Owner().ActiveSelf());
    player.Tap(slotPoint(0));
    EXPECT_TRUE(sounding("powerup_combined"));
    player.Step(2);
    EXPECT_FALSE(m.Inventory()[0]);
    EXPECT_FALSE(first->IsOccupied()) << "the used powerup's slot is emptied";
    EXPECT_FALSE(first->occupiedImage->Owner().ActiveSelf());
    EXPECT_EQ(m.GetBoard().Get(loaded).ChainLength(), before + 1);
    // A drag from the second slot onto the bubble at the foot of the rack puts it there.
    const int next = (m.GetHopper().PositionIndex() + m.GetHopper().SlotCount() / 2) % m.GetHopper().SlotCount();
    const BubbleId other = *m.GetHopper().SlotBubble(next);
    const glm::vec2 target = m.GetHopper().SlotPosition(next) - glm::vec2(0, 1.0f);
    player.Drag(slotPoint(1), ScreenPoint(*screens, tivra::Vec3(target.x, target.y, 0)), 12);
    player.Step(2);
    EXPECT_FALSE(m.Inventory()[1]);
    EXPECT_EQ(m.GetBoard().Get(other).ChainLength(), 1);
    // A drag let go far from the rack leaves the powerup in its slot.
    player.Drag(slotPoint(2), ScreenPoint(*screens, tivra::Vec3(0, 2, 0)), 12);
    EXPECT_TRUE(sounding("powerup_dropped"));
    player.Step(2);
    EXPECT_TRUE(m.Inventory()[2]);
}

// A powerup held out of its slot when the clock runs out goes back to its slot, and the finger's release then puts
// it nowhere.
TEST_F(BubblesLaunch, APowerupHeldAsTheRoundEndsGoesBackToItsSlot) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 11}, {"IPSC", 1}, {"T", "8"}, {"BT", "0"}})));
    player.Step(200);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && screens && world->match && screens->board && screens->input);
    const Match& m = *world->match;
    ASSERT_TRUE(m.Inventory()[0]);
    const glm::vec2 slot = screens->board->inventorySlots[0];
    const auto from = ScreenPoint(*screens, tivra::Vec3(slot.x, slot.y, 0));
    auto& session = player.Session();
    session.Touch("down", from.first, from.second);
    player.Step(2);
    for (int i = 1; i <= 8; ++i) {
        session.Touch("move", from.first, from.second - 20.0f * float(i));
        player.Step();
    }
    ASSERT_TRUE(screens->input->HoldsPowerup());
    ASSERT_EQ(screens->board->DraggedSlot(), 0);
    for (int i = 0; i < 1200 && world->CurrentPhase() != BubblePopperWorld::Phase::Outro; ++i) {
        player.Step();
    }
    ASSERT_EQ(world->CurrentPhase(), BubblePopperWorld::Phase::Outro);
    EXPECT_FALSE(screens->input->HoldsPowerup());
    EXPECT_EQ(screens->board->DraggedSlot(), -1) << "the icon still follows the finger";
    session.Touch("up", from.first, from.second - 160);
    player.Step(2);
    EXPECT_TRUE(m.Inventory()[0]) << "the release still used the powerup";
}

// A press on a powerup that the pause cancels leaves the slots free for the next press: after its finger lifts,
// a tap on another slot still puts that powerup on the loaded bubble.
TEST_F(BubblesLaunch, APowerupPressThePauseCancelledLeavesTheSlotsWorking) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 11}, {"IPSC", 1}, {"BT", "0"}})));
    player.Step(200);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && world->match && screens && screens->board && screens->input);
    const Match& m = *world->match;
    ASSERT_TRUE(m.Inventory()[0] && m.Inventory()[1]);
    const auto slotPoint = [&](int slot) {
        const glm::vec2 at = screens->board->inventorySlots[size_t(slot)];
        return ScreenPoint(*screens, tivra::Vec3(at.x, at.y, 0));
    };
    auto& session = player.Session();
    const auto first = slotPoint(0);
    session.Touch("down", first.first, first.second);
    player.Step(2);
    ASSERT_TRUE(screens->input->HoldsPowerup());
    screens->input->Cancel();
    EXPECT_FALSE(screens->input->HoldsPowerup());
    session.Touch("up", first.first, first.second);
    player.Step(2);
    EXPECT_TRUE(m.Inventory()[0]) << "the cancelled press used nothing";
    const auto second = slotPoint(1);
    session.Touch("down", second.first, second.second);
    player.Step(2);
    session.Touch("up", second.first, second.second);
    player.Step(2);
    EXPECT_FALSE(m.Inventory()[1]) << "the next tap is lost";
}

// An aim held as the game ends is called off: its line goes, and lifting the finger fires nothing.
TEST_F(BubblesLaunch, AnAimHeldAsTheGameEndsIsCalledOff) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 11}, {"BT", "0"}})));
    player.Step(200);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && world->match && screens && screens->board && screens->input);
    const auto at = AimPoint(*screens, *world, {0.2f, 1});
    auto& session = player.Session();
    session.Touch("down", at.first, at.second);
    player.Step(2);
    session.Touch("move", at.first + 4, at.second);
    player.Step(2);
    ASSERT_TRUE(world->aiming);
    ASSERT_TRUE(screens->board->indicator.Active());
    world->AbortPressed();
    player.Step(2);
    EXPECT_FALSE(world->aiming);
    EXPECT_FALSE(screens->board->indicator.Active()) << "the aim line is gone";
    session.Touch("up", at.first + 4, at.second);
    player.Step(2);
    EXPECT_FALSE(world->match->IsBubbleMoving()) << "nothing fires";
}

// An aim whose launcher loses its bubble is called off at once.
TEST_F(BubblesLaunch, AnAimWhoseLauncherLosesItsBubbleIsCalledOff) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 11}, {"BT", "0"}})));
    player.Step(200);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && world->match && screens && screens->board && screens->input);
    const auto at = AimPoint(*screens, *world, {0.2f, 1});
    player.Session().Touch("down", at.first, at.second);
    player.Step(2);
    ASSERT_TRUE(world->aiming);
    Match& m = *world->match;
    const std::optional<BubbleId> loaded = m.GetHopper().DetachCurrentBubble();
    ASSERT_TRUE(loaded);
    // The rack has turned on to the next bubble; it is taken out of the launcher's slot too.
    while (m.CurrentBubble(false)) {
        m.GetHopper().DetachCurrentBubble();
    }
    player.Step(1);
    EXPECT_FALSE(world->aiming);
    EXPECT_FALSE(screens->board->indicator.Active());
    player.Session().Touch("up", at.first, at.second);
    player.Step(2);
    EXPECT_FALSE(m.IsBubbleMoving()) << "nothing fires";
}

// A powerup held out of its slot as the game ends goes back to it, unused.
TEST_F(BubblesLaunch, APowerupHeldAsTheGameEndsGoesBackToItsSlot) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 11}, {"IPSC", 1}, {"BT", "0"}})));
    player.Step(200);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && world->match && screens && screens->board && screens->input);
    ASSERT_TRUE(world->match->Inventory()[0]);
    const glm::vec2 slot = screens->board->inventorySlots[0];
    const auto at = ScreenPoint(*screens, tivra::Vec3(slot.x, slot.y, 0));
    player.Session().Touch("down", at.first, at.second);
    player.Step(2);
    ASSERT_TRUE(screens->input->HoldsPowerup());
    world->AbortPressed();
    player.Step(2);
    EXPECT_FALSE(screens->input->HoldsPowerup());
    EXPECT_EQ(screens->board->DraggedSlot(), -1) << "back in its slot";
    player.Session().Touch("up", at.first, at.second);
    player.Step(2);
    EXPECT_TRUE(world->match->Inventory()[0]) << "nothing was used";
}

// A collected powerup still flying to its slot is in hand at once when it is taken up before it arrives, and goes
// back to its slot when the game stops.
TEST_F(BubblesLaunch, APowerupTakenUpWhileItFliesLandsAtOnceAndGoesBackWhenTheGameStops) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 11}, {"IPSC", 1}, {"BT", "0"}})));
    player.Step(200);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && world->match && world->gameTimer && screens && screens->board && screens->input);
    UIPowerupsPanel* panel = screens->input->powerupsPanel.TryGet();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(world->match->Inventory()[0]);
    const int id = *world->match->Inventory()[0];
    BoardView& view = *screens->board;
    view.PowerupCollected(0, id, {0, 0});
    player.Step(2);
    ASSERT_TRUE(view.PowerupsInFlight());
    ASSERT_TRUE(panel->TrySelectPowerup(0));
    EXPECT_FALSE(view.PowerupsInFlight()) << "taken up, it is in hand at once";
    // Whatever stops the game clock (here an explanation's hold) puts it back into its slot.
    world->gameTimer->PauseTimer();
    player.Step(2);
    EXPECT_FALSE(panel->HoldsPowerup());
    EXPECT_EQ(view.DraggedSlot(), -1);
    world->gameTimer->ResumeTimer();
}

// A collected powerup on its way to its slot stands still while the game clock is stopped and flies on after.
TEST_F(BubblesLaunch, ACollectedPowerupStandsStillInFlightWhileTheGameIsPaused) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 11}, {"BT", "0"}})));
    player.Step(200);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && world->match && world->gameTimer && screens && screens->board);
    BoardView& view = *screens->board;
    const PowerupDefinition* bomb = world->match->Config().GetPowerupDefinition(EPowerup::Bomb);
    ASSERT_NE(bomb, nullptr);
    view.PowerupCollected(0, bomb->Id, {0, 4});
    player.Step(3);
    ASSERT_TRUE(view.PowerupsInFlight());
    const UIPowerup* icon = view.Flying().front().TryGet();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Power, bomb->Id);
    world->gameTimer->PauseTimer();
    player.Step(1);
    const tivra::Vec3 held = icon->Owner().LocalPosition();
    player.Step(90);
    ASSERT_TRUE(view.PowerupsInFlight()) << "it waits while paused";
    EXPECT_EQ(icon->Owner().LocalPosition(), held);
    world->gameTimer->ResumeTimer();
    player.Step(90);
    EXPECT_FALSE(view.PowerupsInFlight()) << "it flies on once the game goes on";
}

// An aim held as the game clock stops is let go: the finger's lift afterwards fires nothing.
TEST_F(BubblesLaunch, AnAimHeldAsTheGameStopsFiresNothing) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 11}, {"BT", "0"}})));
    player.Step(200);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && world->match && world->gameTimer && screens && screens->input);
    const auto from = ScreenPoint(*screens, tivra::Vec3(0, -4, 0));
    auto& session = player.Session();
    session.Touch("down", from.first, from.second);
    player.Step(2);
    session.Touch("move", from.first + 10, from.second - 30);
    player.Step(2);
    ASSERT_TRUE(screens->input->IsAiming());
    world->gameTimer->PauseTimer();
    player.Step(2);
    EXPECT_FALSE(screens->input->IsAiming());
    world->gameTimer->ResumeTimer();
    player.Step(2);
    session.Touch("up", from.first + 10, from.second - 30);
    player.Step(2);
    EXPECT_FALSE(world->match->IsBubbleMoving()) << "the lift fired the cancelled aim";
}

// On a desktop build a slot's number typed puts its powerup on the loaded bubble; the phone build takes no keys.
TEST_F(BubblesLaunch, OnADesktopBuildASlotsNumberTypedUsesItsPowerup) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 11}, {"IPSC", 1}, {"BT", "0"}})));
    player.Step(200);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    ASSERT_TRUE(world && world->match);
    const Match& m = *world->match;
    ASSERT_TRUE(m.Inventory()[1] && m.Inventory()[2]);
    tivra::Input::Text("2");
    player.Step(2);
    EXPECT_TRUE(m.Inventory()[1]) << "the phone build took a key";
    InputHandler::desktopBuild = true;
    for (const char* typed : {"9", "0", "x", "3"}) {
        tivra::Input::Text(typed);
        player.Step(2);
    }
    InputHandler::desktopBuild = false;
    EXPECT_TRUE(m.Inventory()[0] && m.Inventory()[1] && m.Inventory()[3]) << "only the third slot's number was typed";
    EXPECT_FALSE(m.Inventory()[2]);
}

// On a desktop build Escape opens the pause screen as its button does; the phone build leaves the key alone.
TEST_F(BubblesLaunch, OnADesktopBuildEscapeOpensThePauseScreen) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 11}})));
    player.Step(200);
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(screens && screens->settings);
    const auto pressEscape = [&] {
        tivra::Input::Key("Escape", true);
        player.Step(1);
        tivra::Input::Key("Escape", false);
        player.Step(20);
    };
    pressEscape();
    EXPECT_FALSE(screens->settings->Owner().ActiveInHierarchy()) << "the phone build took the key";
    InputHandler::desktopBuild = true;
    pressEscape();
    InputHandler::desktopBuild = false;
    EXPECT_TRUE(screens->settings->Owner().ActiveInHierarchy()) << "Escape opened no pause screen";
    EXPECT_TRUE(player.Tap("Resume"));
}

// On a desktop build Q and Left turn the rack to the next slot, E and Right to the one before, and the wheel turns
// it a slot a notch, no quicker than a tenth of a second; each turn counts as the player's own. The phone build
// leaves the keys alone.
TEST_F(BubblesLaunch, OnADesktopBuildTheKeysAndTheWheelTurnTheRack) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 11}, {"BT", "0"}})));
    player.Step(200);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    ASSERT_TRUE(world && world->match);
    const Hopper& h = world->match->GetHopper();
    ASSERT_GE(h.SlotCount(), 3);
    const auto press = [&](const char* key) {
        tivra::Input::Key(key, true);
        player.Step(1);
        tivra::Input::Key(key, false);
        player.Step(1);
    };
    const int start = h.PositionIndex();
    const int n = h.SlotCount();
    press("Q");
    EXPECT_EQ(h.PositionIndex(), start) << "the phone build took the key";
    InputHandler::desktopBuild = true;
    const std::vector<std::pair<const char*, int>> keys{{"Q", 1}, {"Left", 2}, {"E", 1}, {"Right", 0}};
    for (const auto& [key, at] : keys) {
        press(key);
        EXPECT_EQ(h.PositionIndex(), (start + at + n) % n) << key;
    }
    tivra::Input::MouseWheel(0, 1);
    player.Step(1);
    EXPECT_EQ(h.PositionIndex(), start) << "the key's turn a moment ago holds the wheel back";
    player.Step(10);
    tivra::Input::MouseWheel(0, 1);
    player.Step(1);
    tivra::Input::MouseWheel(0, 1);
    player.Step(1);
    EXPECT_EQ(h.PositionIndex(), (start + 1) % n) << "one notch a tenth of a second";
    player.Step(10);
    tivra::Input::MouseWheel(0, -1);
    player.Step(1);
    InputHandler::desktopBuild = false;
    EXPECT_EQ(h.PositionIndex(), start);
    EXPECT_EQ(world->RoundSummaryEvent()["hopperRotateCount"].AsInt(), 6);
}

// On a desktop build the mouse aims from where it stands above the rack with no button down, leaving that zone calls
// the aim off, and Space fires; below the rack it starts no aim. The phone build leaves the mouse and the key alone.
TEST_F(BubblesLaunch, OnADesktopBuildTheMouseAimsAndSpaceFires) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 11}, {"BT", "0"}})));
    player.Step(200);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && world->match && screens && screens->input);
    const Match& m = *world->match;
    const auto moveTo = [&](tivra::Vec3 at) {
        const auto [x, y] = ScreenPoint(*screens, at);
        tivra::Input::MouseMove(x, y);
        player.Step(1);
    };
    const auto space = [&] {
        tivra::Input::Key("Space", true);
        player.Step(1);
        tivra::Input::Key("Space", false);
        player.Step(1);
    };
    const tivra::Vec3 above(world->hopperCentre.x + 1, world->hopperCentre.y + 5, 0);
    moveTo(above);
    space();
    EXPECT_FALSE(screens->input->IsAiming()) << "the phone build took the mouse";
    EXPECT_FALSE(m.IsBubbleMoving()) << "the phone build took the key";
    InputHandler::desktopBuild = true;
    moveTo(tivra::Vec3(world->hopperCentre.x, world->hopperCentre.y - 3, 0));
    EXPECT_FALSE(screens->input->IsAiming()) << "below the rack is no aim";
    moveTo(above);
    EXPECT_TRUE(screens->input->IsAiming());
    moveTo(tivra::Vec3(world->hopperCentre.x, world->hopperCentre.y - 3, 0));
    EXPECT_FALSE(screens->input->IsAiming()) << "leaving the zone calls the aim off";
    moveTo(above);
    ASSERT_TRUE(screens->input->IsAiming());
    space();
    InputHandler::desktopBuild = false;
    EXPECT_TRUE(m.IsBubbleMoving() || m.FlyingBubble()) << "Space fired";
    EXPECT_FALSE(screens->input->IsAiming());
}

TEST_F(BubblesLaunch, TheSkinAndTheMusicComeFromTheRecordsOfTheirBundles) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIN", "PN"}}), Record({{"Seed", 3}})));
    player.Step(60);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    ASSERT_TRUE(world);
    ASSERT_TRUE(world->skinRecord.IsObject());
    EXPECT_EQ(world->skinRecord["logo"].AsString(), "logo_pn");
    // The start screen shows the partner's logo.
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(screens && screens->logo);
    EXPECT_EQ(screens->logo->sprite, Tivra3PrimeCommon::ArtLibrary::Ui("logo_pn"));
    EXPECT_EQ(world->moodRecord["warningBreakpoint"].AsInt(), 2);
    const std::vector<DynamicMusicTune> sets = DynamicMusicTune::FromRecord(world->tracksRecord);
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[2].layers[3].key, "danger_warning");
    EXPECT_EQ(sets[1].bpm, 124);
}

TEST_F(BubblesLaunch, BadRecordValuesGiveDefaultsOrAClearError) {
    {
        // Values that do not convert keep their defaults, and fewer than one round plays one.
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"PB", "ten"}, {"C", ""}}),
                             Record({{"Seed", 9}, {"R", 0}, {"SRMIN", 9}, {"SRMAX", 5}})));
        player.Step(200);
        BubblePopperWorld* world = Find<BubblePopperWorld>();
        ASSERT_TRUE(world && world->match);
        EXPECT_EQ(int(world->settings->PoppedBubblePoints), 10);
        EXPECT_EQ(int(world->settings->Colors), 6);
        EXPECT_EQ(world->settings->RoundCount(), 1);
        EXPECT_GE(world->match->GetBoard().StartingRows(), 5);
        EXPECT_LE(world->match->GetBoard().StartingRows(), 9);
    }
    for (const Value& bad : {Record({{"Seed", "abc"}}), Record({{"Seed", 0}}), Record({{"Seed", 9}, {"SRMAX", 100000}}),
                             Record({{"Seed", 9}, {"R", 100000}})}) {
        Player player;
        player.AllowExceptions();
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), bad);
        const auto* error = player.Until("containerError", 30);
        ASSERT_NE(error, nullptr) << tivra::ToJson(bad);
        EXPECT_TRUE(player.Called("scoreUpdate").empty());
        // A seed of 0 is one the generator refuses, as it says.
        if (bad["Seed"].IsNumber() && bad["Seed"].AsInt() == 0) {
            EXPECT_NE(tivra::ToJson(*error).find("iSeed cannot be zero"), std::string::npos) << tivra::ToJson(*error);
        }
    }
    {
        Player player;
        player.AllowExceptions();
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"C", 9}}), Record({{"Seed", 9}}));
        ASSERT_NE(player.Until("containerError", 30), nullptr);
    }
    {
        // No seed at all.
        Player player;
        player.AllowExceptions();
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Value::MakeObject());
        ASSERT_NE(player.Until("containerError", 30), nullptr);
    }
}

TEST_F(BubblesLaunch, TheFirstGamesTutorialPagesOnlyAfterEachPageHasStoodAndSkipEndsItForGood) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}}), Record({{"Seed", 11}})));
    player.Step(60);
    // The rules open first on an entry that skips the start screen; their last page's PLAY starts.
    for (int i = 0; i < 8 && player.Find("PLAY").IsNull(); ++i) {
        ASSERT_TRUE(player.Tap("Next"));
        player.Step(20);
    }
    ASSERT_TRUE(player.Tap("PLAY"));
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && screens && screens->tutorial);
    // The pause button sleeps until the game starts: a tap on it while the board comes in opens nothing.
    bool tapped = false;
    for (int i = 0; i < 300 && !screens->tutorial->ActiveSelf(); ++i) {
        if (const Value pause = player.Find("Pause"); !tapped && !pause.IsNull()) {
            tapped = true;
            player.Tap(Player::Centre(pause));
        }
        player.Step(1);
    }
    EXPECT_TRUE(tapped);
    EXPECT_FALSE(screens->settings->IsOpen());
    ASSERT_TRUE(screens->tutorial->ActiveSelf()) << "the first game opens with the tutorial";
    ASSERT_TRUE(world->match);
    EXPECT_TRUE(world->InTutorial());
    EXPECT_FALSE(world->match->Playing());
    EXPECT_TRUE(world->Clock().Paused()) << "the tutorial holds the clock";
    EXPECT_EQ(screens->walk.CurrentPage(), 0);
    // The buttons wait a second; then one press is one page.
    player.Tap("CONTINUE");
    player.Step(2);
    EXPECT_EQ(screens->walk.CurrentPage(), 0);
    player.Step(60);
    ASSERT_TRUE(player.Tap("CONTINUE"));
    player.Step(2);
    EXPECT_EQ(screens->walk.CurrentPage(), 1);
    EXPECT_EQ(screens->tutorialTitle->Text(), "YOUR HOPPER");
    player.Step(62);
    ASSERT_TRUE(player.Tap("SKIP"));
    player.Step(10);
    EXPECT_FALSE(screens->tutorial->ActiveSelf());
    EXPECT_TRUE(world->match->Playing());
    EXPECT_FALSE(world->InTutorial());
    ASSERT_TRUE(player.Tap("Pause"));
    player.Step(30);
    EXPECT_TRUE(screens->settings->IsOpen()) << "once the game runs the button pauses it";
    EXPECT_EQ(Tivra3PrimeCommon::StoredSettings::GetInt(PlayerFlags::kSkipTutorial, 0), 1);
    EXPECT_EQ(Tivra3PrimeCommon::StoredSettings::GetInt(PlayerFlags::kSeenTutorial, 0), 1);
}

// A board crowded with powerups has every one of them ringed on the tutorial's page about them.
TEST_F(BubblesLaunch, TheTutorialRingsEveryBubbleThatCarriesAPowerup) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "TIME"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 11}, {"PSCMIN", 1}, {"PSCMAX", 1}})));
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && screens && screens->tutorial);
    for (int i = 0; i < 300 && !world->match; ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(world->match);
    player.Step(120);
    const GameGrid& board = world->match->GetBoard();
    size_t carried = 0;
    for (BubbleId id : board.GetRemainingBubbles()) {
        const Bubble& b = board.Get(id);
        carried += b.circleCollider.enabled && b.CollectableId ? 1 : 0;
    }
    ASSERT_GT(carried, 8u) << "more than the rings made ahead";
    bool ringed = false;
    screens->ShowTutorial([] {});
    for (int page = 0; page < 8 && screens->walk.Active(); ++page) {
        player.Step(2);
        if (screens->walk.Page()->target == TutorialTarget::Collectables) {
            size_t shown = 0;
            for (const tivra::Ref<tivra::SceneObject>& ring : screens->highlights) {
                shown += ring->ActiveSelf() ? 1 : 0;
            }
            EXPECT_EQ(shown, carried);
            ringed = true;
        }
        player.Step(62);
        // Every page but the last goes on; the last one's button says that it starts play.
        const bool last = screens->walk.CurrentPage() + 1 == screens->walk.PageCount();
        ASSERT_TRUE(player.Tap(last ? "PLAY" : "CONTINUE")) << "page " << page;
    }
    EXPECT_TRUE(ringed);
}

// A pause that comes while the board comes in (the app sent away and back) holds the tutorial back until it
// closes, so that the two never hold the clock at once: the tutorial then comes and holds it on its own.
TEST_F(BubblesLaunch, APauseFromTheBackgroundHoldsTheTutorialBackUntilItCloses) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}}), Record({{"Seed", 11}})));
    player.Step(60);
    for (int i = 0; i < 8 && player.Find("PLAY").IsNull(); ++i) {
        ASSERT_TRUE(player.Tap("Next"));
        player.Step(20);
    }
    ASSERT_TRUE(player.Tap("PLAY"));
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && screens && screens->tutorial);
    for (int i = 0; i < 300 && world->CurrentPhase() != BubblePopperWorld::Phase::Playing; ++i) {
        player.Step(1);
    }
    player.Session().Background(1);
    player.Step(300);
    ASSERT_TRUE(screens->settings->IsOpen());
    EXPECT_FALSE(screens->tutorial->ActiveSelf()) << "the tutorial waits for the pause screen";
    EXPECT_TRUE(world->Clock().Paused());
    ASSERT_TRUE(player.Tap("Resume"));
    player.Step(30);
    EXPECT_FALSE(screens->settings->IsOpen());
    ASSERT_TRUE(screens->tutorial->ActiveSelf());
    EXPECT_TRUE(world->Clock().Paused()) << "the tutorial holds the clock";
    player.Step(70);
    ASSERT_TRUE(player.Tap("SKIP"));
    player.Step(10);
    EXPECT_FALSE(world->Clock().Paused());
    EXPECT_TRUE(world->match->Playing());
}

// Focus lost while the tutorial shows opens the pause in front of it; both hold the clock, so it runs again only
// once each has closed.
TEST_F(BubblesLaunch, FocusLostOverTheTutorialPausesInFrontOfItAndBothHoldTheClock) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}}), Record({{"Seed", 11}})));
    player.Step(60);
    for (int i = 0; i < 8 && player.Find("PLAY").IsNull(); ++i) {
        ASSERT_TRUE(player.Tap("Next"));
        player.Step(20);
    }
    ASSERT_TRUE(player.Tap("PLAY"));
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && screens && screens->tutorial && screens->settings);
    for (int i = 0; i < 600 && !screens->tutorial->ActiveSelf(); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(screens->tutorial->ActiveSelf());
    ASSERT_TRUE(world->Clock().Paused());
    const int pauses = world->gameTimer->PauseCountRemainingUnprotected();
    player.Session().Background(1);
    player.Step(30);
    ASSERT_TRUE(screens->settings->IsOpen());
    EXPECT_TRUE(screens->tutorial->ActiveSelf());
    EXPECT_GT(screens->settings->Owner().SiblingIndex(), screens->tutorial->SiblingIndex()) << "the pause in front";
    EXPECT_EQ(world->gameTimer->PauseCountRemainingUnprotected(), pauses) << "the clock was still already";
    ASSERT_TRUE(player.Tap("Resume"));
    player.Step(30);
    EXPECT_FALSE(screens->settings->IsOpen());
    ASSERT_TRUE(screens->tutorial->ActiveSelf());
    EXPECT_TRUE(world->Clock().Paused()) << "the tutorial still holds the clock";
    player.Step(70);
    ASSERT_TRUE(player.Tap("SKIP"));
    player.Step(10);
    EXPECT_FALSE(world->Clock().Paused());
    EXPECT_TRUE(world->match->Playing());
}

TEST_F(BubblesLaunch, EachRulesPagePlaysItsClipAndClosingStopsThem) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}}), Record({{"Seed", 11}})));
    player.Step(60);
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(screens && screens->howToPlay);
    std::vector<int> turned;
    const int listening = screens->howToPlayPanel->OnPageChanged.Add([&](int shown) { turned.push_back(shown); });
    ASSERT_TRUE(TapControl(player, "How to play"));
    player.Step(20);
    Tivra3PrimeCommon::HowToPlayPager& pager = *screens->howToPlay;
    ASSERT_EQ(screens->helpPages.size(), size_t(pager.PageCount()));
    // The scoring page, third, has its numbers and no clip; every other page streams its own.
    auto page = [&](int i) { return screens->helpPages[size_t(i)].TryGet(); };
    EXPECT_EQ(page(2), nullptr);
    ASSERT_TRUE(page(0) && page(1));
    EXPECT_TRUE(page(0)->VideoShowing());
    EXPECT_FALSE(page(1)->VideoShowing());
    ASSERT_TRUE(TapControl(player, "Next"));
    player.Step(20);
    EXPECT_TRUE(page(1)->VideoShowing());
    EXPECT_EQ(turned, (std::vector<int>{0, 1})) << "the window tells of the page it opens on and each it turns to";
    ASSERT_TRUE(TapControl(player, "Close"));
    player.Step(3);
    EXPECT_FALSE(page(0)->VideoShowing());
    EXPECT_FALSE(page(1)->VideoShowing());
    // Opened again, it stands at its first page, whose clip plays again.
    ASSERT_TRUE(TapControl(player, "How to play"));
    player.Step(20);
    EXPECT_EQ(turned, (std::vector<int>{0, 1, 0}));
    EXPECT_TRUE(page(0)->VideoShowing());
    screens->howToPlayPanel->OnPageChanged.Remove(listening);
}

// An opening asks the window for its first page, for page turns or none, and for a last page that plays or only
// hands back; each closing runs its own action once, and the next plain opening has every page turn again.
TEST_F(BubblesLaunch, TheRulesWindowOpensAsAskedAndEachWayOutRunsItsOwnAction) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}}), Record({{"Seed", 11}})));
    player.Step(60);
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(screens && screens->howToPlay);
    Tivra3PrimeCommon::HowToPlayPager& pager = *screens->howToPlay;
    int finished = 0, closed = 0;
    const UIHowToPlayPanelDM still{.OnTutorialFinished = [&] { finished += 1; },
                                   .OnTutorialClosed = [&] { closed += 1; },
                                   .StartingPage = 99,
                                   .ShowNavigationButtons = false};
    ASSERT_TRUE(screens->EngageHowToPlay(false, still));
    player.Step(5);
    EXPECT_FALSE(screens->EngageHowToPlay(false, still)) << "one opening at a time";
    ASSERT_GT(pager.PageCount(), 1);
    EXPECT_EQ(pager.Page(), pager.PageCount() - 1) << "a first page past the end opens on the last";
    EXPECT_TRUE(player.Find("Next").IsNull());
    EXPECT_TRUE(player.Find("Back").IsNull());
    EXPECT_FALSE(pager.options.turnsOnSwipe) << "no swipe turns a page";
    ASSERT_TRUE(TapControl(player, "Close"));
    player.Step(3);
    EXPECT_EQ(std::pair(finished, closed), std::pair(0, 1));

    // A last page that hands back: DONE closes without playing.
    ASSERT_TRUE(screens->EngageHowToPlay(true, {.OnTutorialFinished = [&] { finished += 1; },
                                                .OnTutorialClosed = [&] { closed += 1; },
                                                .StartingPage = 0,
                                                .ShowPlayButton = false}));
    player.Step(5);
    EXPECT_FALSE(player.Find("Next").IsNull()) << "page turns are back";
    EXPECT_TRUE(pager.options.turnsOnSwipe);
    pager.ShowPage(pager.PageCount() - 1);
    player.Step(2);
    EXPECT_TRUE(player.Find("PLAY").IsNull());
    ASSERT_TRUE(player.Tap("DONE"));
    player.Step(3);
    EXPECT_FALSE(pager.IsOpen());
    EXPECT_EQ(std::pair(finished, closed), std::pair(0, 2));

    // A plain opening: its last page plays.
    ASSERT_TRUE(screens->EngageHowToPlay(
        false, {.OnTutorialFinished = [&] { finished += 1; }, .OnTutorialClosed = [&] { closed += 1; }}));
    player.Step(5);
    EXPECT_EQ(pager.Page(), 0);
    UIHowToPlayPanel& panel = *screens->howToPlayPanel;
    EXPECT_FALSE(panel.CanChangePage(-1)) << "nothing before the first page";
    EXPECT_TRUE(panel.CanChangePage(1));
    EXPECT_FALSE(pager.previousButton->interactable) << "Back sleeps on the first page";
    panel.ChangePage(99);
    EXPECT_EQ(pager.Page(), pager.PageCount() - 1) << "a turn past the end stops at the last page";
    EXPECT_TRUE(pager.previousButton->interactable);
    EXPECT_FALSE(panel.CanChangePage(1));
    panel.ChangePage(1);
    EXPECT_EQ(panel.CurrentPage(), pager.PageCount() - 1);
    player.Step(2);
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(3);
    EXPECT_EQ(std::pair(finished, closed), std::pair(1, 2));
}

// The scoring page writes the entry's own numbers as it shows: the cluster's points and a line a further combo.
TEST_F(BubblesLaunch, TheScoringPageShowsTheEntrysOwnNumbers) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"PB", 15}, {"CCB", "0,500,2000"}}),
                         Record({{"Seed", 11}})));
    player.Step(60);
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(screens && screens->howToPlay);
    ASSERT_TRUE(TapControl(player, "How to play"));
    player.Step(10);
    Tivra3PrimeCommon::HowToPlayPager& pager = *screens->howToPlay;
    UIHowToPlayScorePage* scoring = nullptr;
    for (int i = 0; i < pager.PageCount() && !scoring; ++i) {
        scoring = pager.pages[size_t(i)]->GetComponent<UIHowToPlayScorePage>();
        if (scoring) {
            pager.ShowPage(i);
        }
    }
    ASSERT_TRUE(scoring && scoring->clusterText && scoring->shotBonusText.textComp);
    // What an earlier opening wrote is written again from the settings a frame after the page shows.
    scoring->clusterText->SetText("");
    scoring->shotBonusText.textComp->SetText("");
    player.Step(3);
    EXPECT_NE(scoring->clusterText->Text().find("<b>15/30/45</b>"), std::string::npos) << scoring->clusterText->Text();
    EXPECT_EQ(scoring->shotBonusText.textComp->Text(), "2 colors  <b>+500</b>\n3+ colors  <b>+2,000</b>\n");
}

TEST_F(BubblesLaunch, WithTheStartScreenSkippedClosingTheRulesStartsTheGame) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPSTART", 1}}), Record({{"Seed", 11}})));
    player.Step(60);
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(screens && screens->howToPlay && screens->howToPlay->IsOpen()) << "the rules open first";
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(200);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    ASSERT_TRUE(world && world->match) << "no menu stands behind the rules: closing them plays";
    EXPECT_FALSE(screens->howToPlay->IsOpen());
}

// The start screen fades in with its buttons asleep until it stands, and fades out once PLAY is pressed, while
// the start record is asked for at once.
TEST_F(BubblesLaunch, TheStartScreenFadesInBeforeItsButtonsWakeAndFadesOutOnPlay) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPRULES", 1}}), Record({{"Seed", 11}})));
    auto live = [&](const std::string& label) {
        const Value node = player.Find(label);
        return !node.IsNull() && node.Find("control") != nullptr;
    };
    int shownAt = -1;
    for (int frame = 0; frame < 120 && shownAt < 0; ++frame) {
        if (!player.Find("PLAY").IsNull()) {
            shownAt = frame;
        } else {
            player.Step(1);
        }
    }
    ASSERT_GE(shownAt, 0);
    EXPECT_FALSE(live("PLAY"));
    EXPECT_FALSE(live("Settings"));
    player.Step(6);
    EXPECT_FALSE(live("PLAY")) << "asleep while the screen fades in";
    player.Step(24);
    EXPECT_TRUE(live("PLAY"));
    EXPECT_TRUE(live("How to play"));
    ASSERT_TRUE(player.Tap("PLAY"));
    EXPECT_FALSE(player.Called("startGame").empty()) << "the start record is asked for as the screen fades";
    EXPECT_FALSE(player.Find("Settings").IsNull()) << "still fading out";
    EXPECT_FALSE(live("Settings"));
    player.Step(20);
    EXPECT_TRUE(player.Find("Settings").IsNull());
}

// A device that can vibrate, counting what it is asked to play.
struct VibratingDevice : TivProto::AndroidLink {
    int vibrations = 0;
    std::string OperatingSystem() override { return "Android OS 11 / API-30"; }
    bool HasVibrator() override { return true; }
    void VibrateWaveform(const std::vector<int64_t>&, const std::vector<int32_t>&, int32_t) override { ++vibrations; }
    void VibratePattern(const std::vector<int64_t>&, int32_t) override { ++vibrations; }
    void ShareFile(const std::string&) override {}
    void OpenURL(const std::string&) override {}
};

// Every button of the game's screens buzzes once as it is pressed, the family's windows' too (the rules' window
// and its Next here), and so does a turn of the rack; with the player's vibration switched off nothing buzzes.
TEST_F(BubblesLaunch, ButtonsAndTheRacksTurnBuzzUnlessVibrationIsOff) {
    for (const bool on : {true, false}) {
        auto device = std::make_shared<VibratingDevice>();
        TivProto::AndroidLink::Install(device);
        struct Uninstall {
            ~Uninstall() { TivProto::AndroidLink::Install(nullptr); }
        } uninstall;
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"SKIPRULES", 1}}), Record({{"Seed", 11}})));
        Tivra3PrimeCommon::StoredSettings::SetInt(PlayerFlags::kHaptics, on ? 1 : 0);
        player.Step(60);
        const int before = device->vibrations;
        ASSERT_TRUE(player.Tap("Pro tips"));
        player.Step(30);
        EXPECT_EQ(device->vibrations, before + (on ? 1 : 0)) << "the menu's button";
        ASSERT_TRUE(player.Tap("Next"));
        player.Step(30);
        EXPECT_EQ(device->vibrations, before + (on ? 2 : 0)) << "the rules' window's button";
        for (int i = 0; i < 8 && !player.Find("Next").IsNull(); ++i) {
            ASSERT_TRUE(player.Tap("Next"));
            player.Step(20);
        }
        ASSERT_TRUE(TapControl(player, "PLAY"));
        player.Step(200);
        BubblePopperWorld* world = Find<BubblePopperWorld>();
        BubblesScreens* screens = Find<BubblesScreens>();
        ASSERT_TRUE(world && world->match && screens) << on;
        Match& m = *world->match;
        ASSERT_TRUE(m.IsInputAllowed());
        const int inPlay = device->vibrations;
        m.TapHopperSlot((m.GetHopper().PositionIndex() + 1) % m.GetHopper().SlotCount());
        player.Step(5);
        EXPECT_GE(device->vibrations, inPlay + (on ? 1 : 0)) << "the rack's turn";
        if (!on) {
            EXPECT_EQ(device->vibrations, 0);
        }
        Tivra3PrimeCommon::StoredSettings::SetInt(PlayerFlags::kHaptics, 1);
    }
}

TEST_F(BubblesLaunch, ProTipsOpenFromTheMenuInTheRulesWindowAndTheirPlayStarts) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}}), Record({{"Seed", 11}})));
    player.Step(60);
    ASSERT_TRUE(player.Tap("Pro tips"));
    player.Step(30);
    EXPECT_FALSE(player.Find("BIG SHOTS PAY").IsNull());
    bool told = false;
    for (const auto* call : player.Called("analyticsQueueEvent")) {
        told = told || call->args[0].StringOr("").ends_with("ProTipsOpened");
    }
    EXPECT_TRUE(told);
    // The window's last page turns its Next into PLAY; the menu's own PLAY lies under the window.
    for (int i = 0; i < 8 && !player.Find("Next").IsNull(); ++i) {
        ASSERT_TRUE(player.Tap("Next"));
        player.Step(20);
    }
    bool played = false;
    for (const Value& node : player.Nodes()) {
        if (!played && node["label"].StringOr("") == "PLAY" && node["control"].StringOr("") == "button") {
            player.Tap(Player::Centre(node));
            played = true;
        }
    }
    ASSERT_TRUE(played);
    player.Step(200);
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    ASSERT_TRUE(world && world->match) << "the tips stand for the rules: their PLAY starts the game";
}

TEST_F(BubblesLaunch, AWindowOverTheMenuPutsItsBodyAwayAndSettingsCloseAnInstructionWindowFirst) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}}), Record({{"Seed", 11}})));
    player.Step(60);
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(screens && screens->mainMenu && screens->howToPlay && screens->settings);
    tivra::SceneObject* body = screens->mainMenu->bodyGroup.TryGet();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(player.Tap("Pro tips"));
    player.Step(5);
    EXPECT_FALSE(body->ActiveSelf()) << "under the tips";
    EXPECT_TRUE(player.Find("How to play").IsNull());
    screens->ShowSettingsWindow();
    player.Step(30);
    EXPECT_FALSE(screens->howToPlay->IsOpen()) << "the tips closed for the settings";
    EXPECT_TRUE(screens->settings->IsOpen());
    EXPECT_FALSE(body->ActiveSelf()) << "under the settings";
    screens->settings->Close();
    player.Step(30);
    EXPECT_TRUE(body->ActiveSelf()) << "back once the window is gone";
    EXPECT_TRUE(screens->mainMenu->Interactive());
    EXPECT_TRUE(player.Tap("How to play")) << "the menu takes input again";
}

TEST_F(BubblesLaunch, TheFirstPowerupOfAKindIsExplainedOnceAndTheClockWaitsForIt) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}}), Record({{"Seed", 11}, {"IPSC", 1}})));
    // A player who has read the rules and seen the tutorial.
    Tivra3PrimeCommon::StoredSettings::SetInt(PlayerFlags::OpenedInstructionsKey(EGameMode::Standard).c_str(), 1);
    Tivra3PrimeCommon::StoredSettings::SetInt(PlayerFlags::kSeenTutorial, 1);
    player.Step(60);
    ASSERT_TRUE(player.Tap("PLAY"));
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && screens && screens->tutorial);
    for (int i = 0; i < 400 && !screens->tutorial->ActiveSelf(); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(screens->tutorial->ActiveSelf()) << "the stocked powerups are explained as play starts";
    ASSERT_TRUE(world->match && world->match->Inventory()[0]);
    const PowerupDefinition* first = world->match->Config().GetPowerupDefinition(*world->match->Inventory()[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(screens->tutorialTitle->Text(), first->DisplayName);
    EXPECT_TRUE(world->Clock().Paused());
    EXPECT_EQ(Tivra3PrimeCommon::StoredSettings::GetInt(UIPowerupTutorial::StorageKey(first->DisplayName).c_str(), 0),
              1);
    // The app sent away meanwhile opens the pause screen over it; resumed, the explanation still holds the clock.
    player.Session().Background(1);
    player.Step(62);
    EXPECT_TRUE(screens->settings->IsOpen());
    ASSERT_TRUE(player.Tap("Resume"));
    player.Step(30);
    EXPECT_TRUE(world->Clock().Paused());
    ASSERT_TRUE(player.Tap("GOT IT")) << "one page, closed by its button";
    player.Step(5);
    EXPECT_FALSE(screens->tutorial->ActiveSelf());
    EXPECT_FALSE(world->Clock().Paused());
    // The same kind never again: a second collection of it opens nothing.
    screens->OnPowerupAquired(first->Id);
    EXPECT_FALSE(screens->tutorial->ActiveSelf());
}

// Once the pause allowance has run out under a powerup's explanation, the clock runs again on its own: the
// explanation closes with it rather than stand over a running game.
TEST_F(BubblesLaunch, AnExplanationClosesWhenThePauseTimeRunsOut) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}}),
                         Record({{"Seed", 11}, {"IPSC", 1}, {"PT", 2}, {"BT", "0"}})));
    Tivra3PrimeCommon::StoredSettings::SetInt(PlayerFlags::OpenedInstructionsKey(EGameMode::Standard).c_str(), 1);
    Tivra3PrimeCommon::StoredSettings::SetInt(PlayerFlags::kSeenTutorial, 1);
    player.Step(60);
    ASSERT_TRUE(player.Tap("PLAY"));
    BubblePopperWorld* world = Find<BubblePopperWorld>();
    BubblesScreens* screens = Find<BubblesScreens>();
    ASSERT_TRUE(world && screens && screens->tutorial);
    for (int i = 0; i < 400 && !screens->tutorial->ActiveSelf(); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(screens->tutorial->ActiveSelf());
    ASSERT_TRUE(world->Clock().Paused());
    player.Step(60);
    EXPECT_TRUE(screens->tutorial->ActiveSelf()) << "a second of its two";
    player.Step(90);
    EXPECT_FALSE(world->Clock().Paused());
    EXPECT_FALSE(screens->tutorial->ActiveSelf()) << "it still stands over the running clock";
    EXPECT_TRUE(world->match && world->match->IsInputAllowed());
}

}  // namespace
}  // namespace Tivra3PrimeBubblePopper
