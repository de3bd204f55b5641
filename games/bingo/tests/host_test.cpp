// Whole entries played through the host's side of the protocol by touches alone: a one-board game daubed to a
// blackout with every sub-score worked out by hand, boards changed by swipes and arrows, and the roads out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/core/clock.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/inspect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "framework/content/game_data.h"
#include "framework/debug/tivra3prime_test.h"
#include "framework/sound/sound_pool_objects.h"
#include "games/bingo/tests/rules_fixture.h"
#include "games/bingo/ui/accel_button.h"
#include "games/bingo/ui/active_power_up_screen.h"
#include "games/bingo/ui/bingo_screens.h"
#include "games/bingo/ui/board_swap_buttons.h"
#include "games/bingo/ui/callouts.h"
#include "games/bingo/ui/card_revealer_containers.h"
#include "games/bingo/ui/combo_banner.h"
#include "games/bingo/ui/hud.h"
#include "games/bingo/ui/hud_bonus_animation.h"
#include "games/bingo/ui/hud_lights.h"
#include "games/bingo/ui/input_forwarder.h"
#include "games/bingo/ui/mini_game_container.h"
#include "games/bingo/ui/mini_game_progress_fill.h"
#include "games/bingo/ui/new_card_timer.h"
#include "games/bingo/ui/power_up_button.h"
#include "games/bingo/ui/scene_effects.h"
#include "games/bingo/ui/score_display_panel.h"
#include "games/bingo/ui/sequences.h"
#include "games/bingo/ui/sombrero_screen.h"
#include "games/bingo/ui/start_screen.h"
#include "games/bingo/ui/tutorial_popup.h"
#include "games/bingo/ui/whack_a_mole_screen.h"
#include "games/bingo/world/bingo_world.h"
#include "games/bingo/world/gameplay_music.h"
#include "games/bingo/world/loteria_sound_manager.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/payout_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/services/stored_settings.h"
#include "games/common/testing/host_fixture.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/flyoff_manager.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"

TIVRA_DECLARE_GAME(bingo);

namespace Tivra3PrimeLoteria {
namespace {

using namespace Tivra3PrimeCommon::Testing;

constexpr const char* kGame = "bingotivra3prime";

struct HostTest : ::testing::Test {
    void SetUp() override { RegisterOnce(kGame, RegisterGame_bingo); }
};

// The called card's name as the caller's table shows it; empty between cards.
std::string CalledName(Player& player) {
    for (const tivra::Value& node : player.Nodes()) {
        const std::string path = node["path"].StringOr("");
        // Only the card in the new-card slot is large enough to show its name.
        if (path.find("Called/CalledCards/") != std::string::npos &&
            path.find("/Card/Face/Name") != std::string::npos && !node["text"].StringOr("").empty()) {
            return node["text"].AsString();
        }
    }
    return {};
}

// The piece on the board in front that shows this name, or null.
tivra::Value PieceNamed(Player& player, const std::string& name) {
    for (const tivra::Value& node : player.Nodes()) {
        if (node["control"].StringOr("") == "piece" && node["label"].StringOr("") == name) {
            return node;
        }
    }
    return tivra::Value();
}

// The rules' pages' button that turns the page, and reads PLAY on the last one; null while they are closed.
tivra::Value PagerButton(Player& player) {
    for (const tivra::Value& node : player.Nodes()) {
        const std::string path = node["path"].StringOr("");
        if (path.find("HowToPlay/") != std::string::npos && path.ends_with("/Next") && node.Has("control")) {
            return node;
        }
    }
    return tivra::Value();
}

// PLAY, through the rules' pages the first time (their last page's PLAY starts the game), into the countdown.
void PressPlay(Player& player) {
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(30);
    for (int page = 0; page < 6; ++page) {
        tivra::Value next = PagerButton(player);
        if (!next.IsObject()) {
            break;
        }
        player.Tap(Player::Centre(next));
        player.Step(20);
    }
    player.Step(10);
}

// One board of seed 5, launched and through PLAY into the countdown; without `wilds` no wild card is called.
::testing::AssertionResult OneBoardInPlay(Player& player, bool wilds = true) {
    const tivra::Value start = wilds ? Record({{"Seed", 5}}) : Record({{"Seed", 5}, {"WILDCARDS", "0"}});
    if (::testing::AssertionResult launched = Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), start);
        !launched) {
        return launched;
    }
    player.Step(60);
    PressPlay(player);
    if (::testing::Test::HasFatalFailure()) {
        return ::testing::AssertionFailure() << "PLAY did not lead into the game";
    }
    return ::testing::AssertionSuccess();
}

// Plays on, closing a first card's popup ("GOT IT"), until a called card lies on the board in front: its name,
// empty when none has in two minutes.
std::string UntilACalledCardLiesOnTheBoard(Player& player) {
    for (int frame = 0; frame < 60 * 120; ++frame) {
        if (player.Find("GOT IT").IsObject()) {
            player.Tap("GOT IT");
        }
        player.Step(1);
        if (std::string name = CalledName(player); !name.empty() && PieceNamed(player, name).IsObject()) {
            return name;
        }
    }
    return {};
}

// Whether a sound whose name holds `name` plays on any of the game's sources.
bool SoundPlaying(const std::string& name) {
    const BingoWorld* world = Find<BingoWorld>();
    if (!world) {
        return false;
    }
    for (const tivra::AudioSource* source : world->Owner().GetComponentsInChildren<tivra::AudioSource>(true)) {
        if (source->IsPlaying() && source->Clip() && source->Clip()->Name().find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The game's summary as the host got it from analytics; null when none was queued.
tivra::Value Summary(Player& player) {
    tivra::Value summary;
    for (const auto* call : player.Called("analyticsQueueEvent")) {
        if (call->args[0].StringOr("") == "bingotivra3prime_game_summary") {
            EXPECT_TRUE(summary.IsNull()) << "one summary a game";
            summary = tivra::ParseJson(call->args[1].AsString());
        }
    }
    return summary;
}

// What the player did in a game of one board played by touches to its blackout.
struct TouchPlay {
    std::set<std::string> called;
    int daubs = 0, skips = 0, framesInPlay = 0, cheers = 0, popups = 0;
};

void DaubEveryCardOfTheBoardAndSkipTheRest(Player& player, TouchPlay& play) {
    // The player reacts a quarter of a second after a card shows: a card of the board is daubed, then skipped; any
    // other card is skipped, each skip as soon as the button takes presses again after its second of rest. Every
    // reaction falls inside its perfect window (1 s for a daub, 1 s or 1.5 s for a skip, both counted from the end of
    // the half second before a card's time runs), so each earns its whole speed bonus.
    std::set<std::string>& called = play.called;
    int &daubs = play.daubs, &skips = play.skips, &framesInPlay = play.framesInPlay, &cheers = play.cheers;
    std::string last;
    // A slot filled by the points shows its popup the first time; the player closes it and uses no power-up.
    // Its title, text and the slot's name show the power-up's texts, never their keys.
    int& popups = play.popups;
    auto closePopup = [&] {
        if (player.Find("GOT IT").IsObject()) {
            ++popups;
            for (const tivra::Value& node : player.Nodes()) {
                EXPECT_FALSE(node["text"].StringOr("").starts_with("power_")) << node["text"].StringOr("");
            }
            player.Tap("GOT IT");
            framesInPlay += 4;
        }
    };
    while (player.Called("scoreUpdate").empty() && framesInPlay < 60 * 600) {
        closePopup();
        const std::string name = CalledName(player);
        if (name.empty() || name == last) {
            player.Step(1);
            ++framesInPlay;
            continue;
        }
        last = name;
        called.insert(name);
        player.Step(15);
        framesInPlay += 15;
        if (tivra::Value piece = PieceNamed(player, name); piece.IsObject()) {
            player.Tap(Player::Centre(piece));
            framesInPlay += 4;
            ++daubs;
            // The called card cheers on the caller's table as it is daubed.
            if (const BingoScreens* screens = Find<BingoScreens>()) {
                const RevealerCard* current = screens->cardRevealerManager._defaultContainer->CurrentCard();
                cheers += current && current->face.picture->Owner().LocalScale().x > 1.02f ? 1 : 0;
            }
            if (daubs == 16) {
                break;
            }
            player.Step(11);
            framesInPlay += 11;
            closePopup();
        }
        // The skip button rests a second after each call; the player skips as soon as it takes presses.
        while (!player.Find("SKIP").Has("control") && CalledName(player) == name) {
            player.Step(1);
            ++framesInPlay;
        }
        player.Tap("SKIP");
        framesInPlay += 4;
        ++skips;
    }
}

void TheLastBuenaAndTheBlackoutHoldTheirPointsUntilTheyFly(Player& player, const BingoWorld& game) {
    const BingoWorld* world = &game;
    const BingoRules& rules = *world->currentGame;
    // The last daub completes a row, a column and a diagonal: its Buena's callout stands with their points while
    // the shown score waits for them; they join it only once the callout has left and they have flown.
    player.Step(2);
    ASSERT_TRUE(player.Find("¡BUENA!").IsObject());
    const int waiting = rules.Locker().TotalScore.Get() - rules.Run().ScoreDisplayed;
    EXPECT_GT(waiting, 3000);
    player.Step(60);
    EXPECT_EQ(rules.Locker().TotalScore.Get() - rules.Run().ScoreDisplayed, waiting);
    // The end's blackout: its own callout with the blackout's points, which reach the shown score after it.
    int blackoutFrames = 0;
    while (!player.Find("BLACKOUT!").IsObject() && blackoutFrames < 600) {
        player.Step(2);
        blackoutFrames += 2;
    }
    ASSERT_TRUE(player.Find("BLACKOUT!").IsObject());
    EXPECT_TRUE(player.Find("1000").IsObject());
    EXPECT_FALSE(player.Find("¡BUENA!").IsObject());
    // Its points fly off large, and shrink on the way.
    auto* flyoffs = Find<Tivra3PrimeCommon::FlyoffManager>();
    ASSERT_TRUE(flyoffs);
    std::map<std::string, float> flownAt;
    flyoffs->dressFlyoff = [&flownAt, dress = flyoffs->dressFlyoff](tivra::SceneObject& flyoff) {
        if (dress) {
            dress(flyoff);
        }
        if (const auto* label = flyoff.GetComponent<tivra::Label>()) {
            flownAt[label->Text()] = label->style.size;
        }
    };
    // The Buena's and the last combo's points have landed; the blackout's wait, with the perfect-game bonus that
    // the end granted at once and that its panel flies later.
    EXPECT_EQ(rules.Locker().TotalScore.Get() - rules.Run().ScoreDisplayed, 1000 + 2000);
    // It stands on the blackout's pyramid, which hurries the end while it is held: the end's time runs faster, and
    // eases back once it is let go.
    const tivra::Value hurry = player.Find("Hurry");
    ASSERT_TRUE(hurry.Has("control"));
    EXPECT_FLOAT_EQ(world->timeScale, 1);
    player.Drag(Player::Centre(hurry), Player::Centre(hurry), 30);
    EXPECT_GT(world->timeScale, 1.5f);
    player.Step(30);
    EXPECT_NEAR(world->timeScale, 1, 0.01f);
    // The blackout's callout gives way to the time bonus: the clock swells while its seconds count into points over
    // the count's loop, which stops as they fly off; the clock settles back once they have landed.
    const BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(screens);
    const tivra::SceneObject& clock = screens->hudView->timer->Owner();
    int waited = 0;
    while (!(screens->timeBonus->Running() && clock.LocalScale().x > 1.1f) && waited < 900) {
        player.Step(2);
        waited += 2;
    }
    ASSERT_TRUE(screens->timeBonus->Running());
    EXPECT_GT(clock.LocalScale().x, 1.1f);
    const tivra::AudioSource* loop = screens->ScoreCountPrimary.TryGet();
    ASSERT_TRUE(loop);
    EXPECT_TRUE(loop->IsPlaying());
    while (screens->timeBonus->Running() && waited < 1800) {
        player.Step(2);
        waited += 2;
    }
    EXPECT_FALSE(screens->ScoreCountPrimary.TryGet() && screens->ScoreCountPrimary->IsPlaying());
    // Then the perfect-game panel and the end's words; the score is sent, and every point has reached the shown
    // score.
    ASSERT_NE(player.Until("scoreUpdate", 30), nullptr);
    EXPECT_FLOAT_EQ(clock.LocalScale().x, 1);
    EXPECT_EQ(rules.Run().ScoreDisplayed, rules.Locker().TotalScore.Get());
    EXPECT_EQ(flownAt["1000"], 130);
    // The time bonus flies from its panel at 95, shrinking on the way as well.
    const int timeBonus = rules.GetScore().Report().BlackoutTimeBonus;
    ASSERT_GT(timeBonus, 0);
    EXPECT_EQ(flownAt[std::to_string(timeBonus)], 95);
}

void EverySubScoreAddsUpByHandAndTheEndScreenShowsTheBests(Player& player, const BingoWorld& game,
                                                           const TouchPlay& play) {
    const BingoWorld* world = &game;
    const std::set<std::string>& called = play.called;
    const int skips = play.skips, framesInPlay = play.framesInPlay;
    const ScoreReport& r = world->currentGame->GetScore().Report();
    EXPECT_EQ(r.EndGameBy, "Blackout");
    EXPECT_EQ(int(called.size()), skips + 1) << "every card but the last was skipped";

    EXPECT_EQ(r.DaubsScore, 16 * 100);
    EXPECT_EQ(r.DaubsSpeedBonusScore, 16 * 100);
    EXPECT_EQ(r.BadDaubsPenaltyScore, 0);
    EXPECT_EQ(r.SkipScore, skips * 50);
    EXPECT_EQ(r.SkipSpeedBonusScore, skips * 10);
    EXPECT_EQ(r.BadSkipPenaltyScore, 0);
    // Four rows, four columns and two diagonals.
    EXPECT_EQ(r.BuenaScore, 10 * 1000);
    EXPECT_EQ(r.BlackoutScore, 1000);
    // The clock ran from the first card; what was left of 600 s, in whole seconds, pays 100 a second.
    EXPECT_EQ(r.BlackoutTimeBonus, int(r.BlackoutTime) * 100);
    EXPECT_GT(r.BlackoutTime, 600 - framesInPlay / 60 - 3);
    EXPECT_LE(r.BlackoutTime, 600 - framesInPlay / 60 + 3);
    // No wrong daub and no card skipped while it could still be daubed: the one-board perfect bonus.
    EXPECT_EQ(r.PerfectGameScore, 2000);
    // A streak pays each of its lines by its band: 250 for the first two, 500 for the third and fourth. This deal's
    // streaks join four lines to the lines before them, the longest streak being three lines long: three lines pay
    // 250 + 250 + 500 = 1000, and the other joins pay 1000 more whether they are a second streak of three or two
    // streaks of two (250 + 250 each).
    EXPECT_EQ(r.MaxStreakCount, 3);
    EXPECT_EQ(r.ComboBuenaCount, 2 * (3 - 1));
    EXPECT_EQ(r.ComboBuenaBonus, 2 * (250 + 250 + 500));
    // The sixteenth card of the board is the 73rd called: every card before it was skipped.
    EXPECT_EQ(skips, 72);

    const int total = 1600 + 1600 + skips * 60 + 10000 + r.ComboBuenaBonus + 1000 + r.BlackoutTimeBonus + 2000;
    const tivra::Value record = player.Score();
    EXPECT_EQ(record["score"].AsInt(), total);
    EXPECT_EQ(record["aborted"].StringOr(""), "False");
    const tivra::Value::Array& subs = record["expandedResults"]["subScores"].AsArray();
    ASSERT_EQ(subs.size(), 11u);
    const int expected[11] = {
        1600, 1600, 0, skips * 50, skips * 10, 0, 10000, r.ComboBuenaBonus, 1000, r.BlackoutTimeBonus, 2000};
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(subs[i]["value"].AsInt(), expected[i]) << subs[i]["name"].StringOr("");
    }
    // The summary went before the score, with the same parts and counts.
    const tivra::Value summary = Summary(player);
    ASSERT_TRUE(summary.IsObject());
    EXPECT_EQ(summary["EndGameCondition"].StringOr(""), "Blackout");
    const std::pair<const char*, int> parts[] = {
        {"Score_DaubScore", 1600},
        {"Score_DaubSpeedBonusScore", 1600},
        {"Count_Daub", 16},
        {"Score_DaubPenaltyScore", 0},
        {"Count_WrongDaub", 0},
        {"Score_SkipScore", skips * 50},
        {"Score_SkipSpeedBonusScore", skips * 10},
        {"Count_Skip", skips},
        {"Score_SkipPenaltyScore", 0},
        {"Count_WrongSkip", 0},
        {"Score_BuenaScore", 10000},
        {"Score_StreakScore", r.ComboBuenaBonus},
        {"Count_Streak", 4},
        {"Score_BlackoutScore", 1000},
        {"Count_Blackout", 1},
        {"Score_BlackoutTimeBonusScore", r.BlackoutTimeBonus},
        {"Score_PerfectGameScore", 2000},
        {"TimeRemainingSeconds", int(r.BlackoutTime)},
        {"Score_TotalScore", total},
        {"MaxStreak_Count", 3},
    };
    for (const auto& [key, value] : parts) {
        EXPECT_EQ(summary[key].IntOr(-1), value) << key;
    }
    EXPECT_EQ(summary["MenuLanguage"].StringOr(""), "English");
    EXPECT_EQ(summary["CardsLanguage"].StringOr(""), "English");
    EXPECT_EQ(summary["CardsVOStyle"].StringOr(""), "Female");
    EXPECT_EQ(summary["HowToPlay_Opened"].IntOr(0), 1);
    // Nothing was changed, so no change is counted.
    EXPECT_FALSE(summary.Has("CardsLanguage_ChangedAmount"));
    EXPECT_FALSE(summary.Has("MenuLanguage_ChangedAmount"));
    // The end screen comes, with the score in place of the bests it beat, and SUBMIT goes back to the host.
    player.Step(600);
    for (const std::string best : {"/Daily High Score/Value", "/Lifetime High Score/Value"}) {
        std::string shown;
        for (const tivra::Value& node : player.Nodes()) {
            const std::string at = node["path"].StringOr("");
            if (at.size() >= best.size() && at.compare(at.size() - best.size(), best.size(), best) == 0) {
                shown = node["text"].StringOr("");
            }
        }
        EXPECT_EQ(shown, tivra::Format("{0:N0}", total)) << best;
    }
    // Each row's caption, its count and unit under it, its value and a best's star keep clear of one another, and
    // the count and unit read at arm's length.
    std::map<std::string, std::vector<tivra::Value>> rowParts;
    for (const tivra::Value& node : player.Nodes()) {
        const std::string at = node["path"].StringOr("");
        if (at.find("/Card/") == std::string::npos || !(node.Has("text") || at.ends_with("/Star/Image"))) {
            continue;
        }
        const size_t part = at.rfind('/', at.ends_with("/Star/Image") ? at.size() - 7 : std::string::npos);
        rowParts[at.substr(0, part)].push_back(node);
    }
    EXPECT_GE(rowParts.size(), 12u);
    for (const auto& [row, nodes] : rowParts) {
        for (size_t i = 0; i < nodes.size(); ++i) {
            const auto& a = nodes[i]["rect"];
            if (nodes[i]["path"].StringOr("").ends_with("/Detail")) {
                EXPECT_GE(a[3].AsDouble(), 15) << row;
            }
            for (size_t j = i + 1; j < nodes.size(); ++j) {
                const auto& b = nodes[j]["rect"];
                // Side by side they must not meet; a line under another may share a little of its line's height.
                const double across = std::min(a[0].AsDouble() + a[2].AsDouble(), b[0].AsDouble() + b[2].AsDouble()) -
                                      std::max(a[0].AsDouble(), b[0].AsDouble());
                const double down = std::min(a[1].AsDouble() + a[3].AsDouble(), b[1].AsDouble() + b[3].AsDouble()) -
                                    std::max(a[1].AsDouble(), b[1].AsDouble());
                EXPECT_TRUE(across <= 0 || down <= 0.35 * std::min(a[3].AsDouble(), b[3].AsDouble()))
                    << nodes[i]["path"].StringOr("") << " over " << nodes[j]["path"].StringOr("");
            }
        }
    }
    ASSERT_TRUE(player.Tap("SUBMIT"));
    ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
    EXPECT_TRUE(player.Called("containerError").empty());
}

TEST_F(HostTest, OneBoardDaubedToABlackoutScoresEverySubScoreByHand) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}),
                         Record({{"Seed", 4242}, {"BOARDSIZE", "4"}, {"WILDCARDS", "0"}, {"T", "600"}})));
    player.Step(60);
    PressPlay(player);
    TouchPlay play;
    DaubEveryCardOfTheBoardAndSkipTheRest(player, play);
    ASSERT_EQ(play.daubs, 16);
    EXPECT_EQ(play.cheers, 16);
    EXPECT_GT(play.popups, 0);
    const BingoWorld* world = Find<BingoWorld>();
    ASSERT_TRUE(world && world->currentGame);
    TheLastBuenaAndTheBlackoutHoldTheirPointsUntilTheyFly(player, *world);
    if (HasFatalFailure()) {
        return;
    }
    EverySubScoreAddsUpByHandAndTheEndScreenShowsTheBests(player, *world, play);
}

// Two boards; the player daubs only the board in front and skips every other card, so that it is covered while
// the other board plays on.
TEST_F(HostTest, ABoardCoveredInPlayShowsItsPanelAndHoldsTheClockWhileItsPointsFly) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "2"}}),
                         Record({{"Seed", 4242}, {"BOARDSIZE", "4"}, {"WILDCARDS", "0"}, {"T", "600"}})));
    player.Step(60);
    PressPlay(player);
    const BingoWorld* world = Find<BingoWorld>();
    ASSERT_TRUE(world && world->currentGame);
    const BingoRules& rules = *world->currentGame;
    int daubs = 0, frames = 0;
    std::string last;
    while (daubs < 16 && frames < 60 * 500) {
        if (player.Find("GOT IT").IsObject()) {
            player.Tap("GOT IT");
        }
        const std::string name = CalledName(player);
        if (name.empty() || name == last) {
            player.Step(1);
            ++frames;
            continue;
        }
        last = name;
        player.Step(15);
        frames += 15;
        if (tivra::Value piece = PieceNamed(player, name); piece.IsObject()) {
            player.Tap(Player::Centre(piece));
            ++daubs;
            continue;
        }
        while (!player.Find("SKIP").Has("control") && CalledName(player) == name) {
            player.Step(1);
            ++frames;
        }
        player.Tap("SKIP");
    }
    ASSERT_EQ(daubs, 16);
    ASSERT_TRUE(rules.Boards().GetBoardModel(0).IsBlackout());
    // Its panel comes in at nought, bumps to the blackout's points and holds the clock and the card's timer.
    player.Step(2);
    ASSERT_TRUE(player.Find("Blackout!").IsObject());
    const ScoreDisplayPanel& panel = *Find<BingoScreens>()->scoreDisplayPanel;
    EXPECT_TRUE(panel.Running());
    EXPECT_EQ(panel._scoreText->Text(), "0");
    const float clock = rules.Locker().TimeRemaining();
    const float cardTimer = rules.Run().CardDisplayTimer;
    // The called card's wheel holds, greyed, while the panel stands.
    const BingoScreens* shown = Find<BingoScreens>();
    ASSERT_TRUE(shown && shown->newCardTimer);
    EXPECT_EQ(shown->newCardTimer->State(), ETimerState::Paused);
    player.Step(30);
    EXPECT_EQ(panel._scoreText->Text(), std::to_string(rules.Tuning().ScoreBlackout));
    EXPECT_TRUE(rules.Run().IsBlocked());
    EXPECT_EQ(shown->newCardTimer->State(), ETimerState::Paused);
    EXPECT_FLOAT_EQ(rules.Locker().TimeRemaining(), clock);
    EXPECT_FLOAT_EQ(rules.Run().CardDisplayTimer, cardTimer);
    // Its points fly as it leaves; the play goes on, the clock with it, and every point reaches the shown score.
    player.Step(90);
    EXPECT_FALSE(player.Find("Blackout!").IsObject());
    EXPECT_FALSE(panel.Running());
    EXPECT_FALSE(rules.Run().IsBlocked());
    EXPECT_EQ(rules.CurrentState(), EGameState::Core);
    player.Step(120);
    EXPECT_NE(shown->newCardTimer->State(), ETimerState::Paused);
    EXPECT_LT(rules.Locker().TimeRemaining(), clock);
    EXPECT_EQ(rules.Run().ScoreDisplayed, rules.Locker().TotalScore.Get());
    // Once its lines have played card by card, the covered board's gold coins cheer along its rows, columns and
    // diagonals, and every card ends Completed under its gold coin.
    const BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(screens);
    const BoardView& covered = screens->boards[0];
    int cheering = 0;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        player.Step(1);
        for (const LCard& card : covered.cells) {
            cheering += card.anim.State() == ECardState::Blackout ? 1 : 0;
        }
        if (cheering > 0 && covered._completedAnimationQueue.empty() &&
            std::all_of(covered.cells.begin(), covered.cells.end(),
                        [](const LCard& c) { return c.anim.State() == ECardState::Completed; })) {
            break;
        }
    }
    EXPECT_GT(cheering, 0);
    for (const LCard& card : covered.cells) {
        EXPECT_EQ(card.anim.State(), ECardState::Completed);
        EXPECT_TRUE(card.anim._GoldCoinAnim.IsActive());
        EXPECT_FALSE(card.anim._SilverCoinAnim.IsActive());
    }
}

// The staged moments: Buenas made while one's callout stands join it, each with its own lines and points; a board
// covered in play holds the play until its panel has gone, whatever touches or skips come meanwhile; a covered board
// that ends the game waits for the end's blackout, which plays in the end sequence only; a combo plays once at a
// time and a skip hurries it to a single end.
TEST_F(HostTest, BuenasGatherUnderOneCalloutAndOnlyTheirOwnEndsCutThemShort) {
    Player player;
    ASSERT_TRUE(OneBoardInPlay(player, false));
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_NE(screens, nullptr);
    const BingoRules& rules = *Find<BingoWorld>()->currentGame;
    for (int i = 0; i < 600 && rules.CurrentState() != EGameState::Core; ++i) {
        player.Step(1);
    }
    ASSERT_EQ(rules.CurrentState(), EGameState::Core);
    SequenceManager& sequences = screens->sequenceManager;
    auto blob = [](int daub, int lines, int each, bool blackout, bool gameEnd) {
        BuenaSequenceBlob b{.BaseBuenaScore = each, .DaubScore = daub, .GameEnd = gameEnd};
        BoardBuenaBlob board{.Index = 0,
                             .BuenaCount = lines,
                             .BuenaScore = lines * each,
                             .Blackout = blackout,
                             .BlackoutScore = blackout ? 1000 : 0};
        for (int l = 0; l < lines; ++l) {
            board.BuenaLines.push_back({4 * l, 4 * l + 1, 4 * l + 2, 4 * l + 3});
        }
        b.BoardBuenas.push_back(board);
        return b;
    };
    EXPECT_EQ(sequences.PlayBuenaSequence(blob(100, 1, 1000, false, false), nullptr), SequencePlay::Plays);
    player.Step(2);
    EXPECT_EQ(sequences.PlayBuenaSequence(blob(150, 2, 1000, false, false), nullptr), SequencePlay::Plays);
    const BuenaSequenceHandler& buena = sequences._buenaSequence;
    ASSERT_NE(buena.CurrentBuenaCallout(), nullptr);
    EXPECT_EQ(buena.CurrentBuenaCallout()->CurrentScore(), 1100 + 2150);
    ASSERT_TRUE(buena.Data().has_value());
    EXPECT_EQ(buena.Data()->TotalLinesCount, 3);
    EXPECT_EQ(buena.Data()->PendingLines.size(), 3u);
    EXPECT_TRUE(std::all_of(buena.Data()->PendingLines.begin(), buena.Data()->PendingLines.end(),
                            [](const auto& line) { return line.Done; }));
    EXPECT_FALSE(sequences.HasSequenceActive()) << "a plain Buena holds nothing";
    // A covered board in play: held, and neither a touch nor a skip cuts its panel short.
    int completed = 0;
    EXPECT_EQ(sequences.PlayBuenaSequence(blob(100, 1, 1000, true, false), [&] { ++completed; }),
              SequencePlay::PlaysAndPauses);
    EXPECT_TRUE(sequences.HasSequenceActive());
    sequences.AbortAllSequence(true);
    sequences.AbortAllSequence(false);
    player.Step(30);
    EXPECT_TRUE(buena.Running());
    EXPECT_EQ(completed, 0);
    player.Step(120);
    EXPECT_FALSE(buena.Running());
    EXPECT_EQ(completed, 1);
    // A covered board that ends the game starts no panel; the end's blackout plays only in the end sequence.
    EXPECT_EQ(sequences.PlayBuenaSequence(blob(100, 1, 1000, true, true), nullptr), SequencePlay::Plays);
    EXPECT_FALSE(sequences.HasSequenceActive());
    sequences.PlayBlackoutSequence(1000);
    EXPECT_FALSE(sequences.HasSequenceActive());
    // One combo at a time; a skip hurries it and it ends once.
    int comboEnds = 0;
    EXPECT_EQ(sequences.PlayComboSequence(500, 3, [&] { ++comboEnds; }), SequencePlay::Plays);
    EXPECT_FLOAT_EQ(sequences._comboSequence.overallSpeed, 2);
    EXPECT_EQ(sequences.PlayComboSequence(500, 2, [&] { comboEnds += 10; }), SequencePlay::None);
    EXPECT_TRUE(sequences.MustAbortCardProcess());
    sequences.AbortAllSequence(false);
    EXPECT_TRUE(sequences._comboSequence.IsSkipping());
    for (int i = 0; i < 240 && sequences._comboSequence.Running(); ++i) {
        player.Step(1);
    }
    EXPECT_FALSE(sequences._comboSequence.Running());
    EXPECT_EQ(comboEnds, 1);
    EXPECT_FALSE(sequences.HasSequenceActive());
}

// The start screen comes in: the fan dealt, the logo with the title's call, then the buttons; a tap ends it.
TEST_F(HostTest, TheStartScreensIntroDealsTheFanAndATapEndsIt) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 5}})));
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_NE(screens, nullptr);
    for (int i = 0; i < 30 && !player.Find("Skip intro").Has("control"); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(player.Find("Skip intro").Has("control"));
    EXPECT_LT(screens->startScreen->logo->Owner().LocalScale().x, 1);
    ASSERT_TRUE(player.Tap("Skip intro"));
    EXPECT_FLOAT_EQ(screens->startScreen->logo->Owner().LocalScale().x, 1);
    EXPECT_FALSE(player.Find("Skip intro").IsObject());
    EXPECT_TRUE(player.Find("PLAY").Has("control"));
    EXPECT_TRUE(player.Called("startGame").empty()) << "the tap only ended the intro";
}

// Play's music is read in the load, every track of it that the phone's switches use, and nothing else of the
// music: made with the game, it took most of that frame's main thread.
TEST_F(HostTest, PlaysMusicIsReadBeforeTheGameIsReady) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 5}})));
    std::shared_ptr<tivra::Bundle> bundle = tivra::Bundles::Find("bingotivra3prime_scene");
    ASSERT_TRUE(bundle);
    const MusicTuning& tuning = ShippedMusicTuning();
    const std::vector<std::string> keys = PlayMusicKeys(tuning);
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys) {
        EXPECT_TRUE(bundle->HasMusic(key)) << key;
        EXPECT_TRUE(bundle->HasRead(key)) << key;
    }
    // The single tracks are another switch's.
    ASSERT_TRUE(bundle->HasMusic(tuning.MusicInGameSimulation_Board3.key));
    EXPECT_FALSE(bundle->HasRead(tuning.MusicInGameSimulation_Board3.key)) << "only play's music";
    // With the one track of the board count, the three tracks stand in for the layered tunes.
    MusicTuning single = tuning;
    single.MobileMusicTuning.UseMultiTrack = false;
    const std::vector<std::string> singles = PlayMusicKeys(single);
    EXPECT_NE(std::find(singles.begin(), singles.end(), tuning.MusicInGameSimulation_Board3.key), singles.end());
    EXPECT_EQ(std::find(singles.begin(), singles.end(), tuning.MusicIngame.front().MusicLayerKeys.front().key),
              singles.end());
}

// The board in front, as the swap row says it.
std::string BoardCaption(Player& player) {
    for (const tivra::Value& node : player.Nodes()) {
        if (node["text"].StringOr("").rfind("BOARD ", 0) == 0) {
            return node["text"].AsString();
        }
    }
    return {};
}

TEST_F(HostTest, ThreeBoardsAreChangedBySwipesAndTheirNumberedButtons) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "3"}}), Record({{"Seed", 99}})));
    player.Step(60);
    PressPlay(player);
    player.Step(200);
    const BingoWorld* world = Find<BingoWorld>();
    ASSERT_TRUE(world && world->currentGame);
    EXPECT_EQ(BoardCaption(player), "BOARD 1 OF 3");
    // A quick drag to the left across the board brings the next board; to the right, the one before.
    const tivra::Value first = player.Nodes().empty() ? tivra::Value() : PieceNamed(player, "");
    (void)first;
    auto boardCentre = [&] {
        float minY = 1e9f, maxY = 0;
        for (const tivra::Value& node : player.Nodes()) {
            if (node["control"].StringOr("") == "piece") {
                const auto& rect = node["rect"];
                minY = std::min(minY, float(rect[1].AsDouble()));
                maxY = std::max(maxY, float(rect[1].AsDouble() + rect[3].AsDouble()));
            }
        }
        return (minY + maxY) / 2;
    };
    const float y = boardCentre();
    player.Drag({420, y}, {120, y}, 6);
    player.Step(30);
    EXPECT_EQ(BoardCaption(player), "BOARD 2 OF 3");
    EXPECT_EQ(world->currentGame->Run().CurrentBoardIndexOnFocus, 1);
    player.Drag({420, y}, {120, y}, 6);
    player.Step(30);
    EXPECT_EQ(BoardCaption(player), "BOARD 3 OF 3");
    EXPECT_EQ(world->currentGame->Run().CurrentBoardIndexOnFocus, 2);
    // Past the last board comes the first again, and back to the right the last.
    player.Drag({420, y}, {120, y}, 6);
    player.Step(30);
    EXPECT_EQ(BoardCaption(player), "BOARD 1 OF 3");
    EXPECT_EQ(world->currentGame->Run().CurrentBoardIndexOnFocus, 0);
    player.Drag({120, y}, {420, y}, 6);
    player.Step(30);
    EXPECT_EQ(world->currentGame->Run().CurrentBoardIndexOnFocus, 2);
    // Each board has its numbered button; the one of the board in front takes no press.
    EXPECT_TRUE(player.Find("Board 3").IsObject());
    EXPECT_FALSE(player.Find("Board 3").Has("control"));
    ASSERT_TRUE(player.Find("Board 2").Has("control"));
    ASSERT_TRUE(player.Tap("Board 2"));
    player.Step(30);
    EXPECT_EQ(BoardCaption(player), "BOARD 2 OF 3");
    EXPECT_EQ(world->currentGame->Run().CurrentBoardIndexOnFocus, 1);
    ASSERT_TRUE(player.Tap("Board 1"));
    player.Step(30);
    EXPECT_EQ(BoardCaption(player), "BOARD 1 OF 3");
    EXPECT_EQ(world->currentGame->Run().CurrentBoardIndexOnFocus, 0);
    ASSERT_TRUE(player.Tap("Board 3"));
    player.Step(30);
    EXPECT_EQ(world->currentGame->Run().CurrentBoardIndexOnFocus, 2);
    ASSERT_TRUE(player.Tap("Board 1"));
    player.Step(30);
    EXPECT_EQ(world->currentGame->Run().CurrentBoardIndexOnFocus, 0);
    // A drag that starts above the boards, outside the area kept for them, moves nothing.
    player.Drag({420, 60}, {120, 60}, 6);
    player.Step(30);
    EXPECT_EQ(world->currentGame->Run().CurrentBoardIndexOnFocus, 0);
    // Only the board in front takes daubs: its pieces are those of board 0.
    const std::vector<int> cards = world->currentGame->Boards().GetBoardModel(0).Cards();
    int shown = 0;
    for (const tivra::Value& node : player.Nodes()) {
        if (node["control"].StringOr("") == "piece") {
            ++shown;
        }
    }
    EXPECT_EQ(shown, int(cards.size()));
    // The end of the game takes the buttons' presses away: the game's hub tells them it has begun.
    const BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(screens && screens->boardSwap);
    EXPECT_TRUE(screens->boardSwap->IsInteractable());
    world->currentGame->Delegates().EmitGameStateChanged(EGameState::Core, EGameState::EndGameSequence);
    EXPECT_FALSE(screens->boardSwap->IsInteractable());
}

// With several boards the swap row stands between the caller's table and the boards, where a grade comes up: the
// grade keeps clear of the board buttons, and the caption beside them makes way while it shows and comes back after.
TEST_F(HostTest, AGradeWithSeveralBoardsKeepsClearOfTheBoardButtons) {
    for (const char* boards : {"2", "3"}) {
        SCOPED_TRACE(boards);
        Player player;
        ASSERT_TRUE(
            Launched(player, kGame, Record({{"BOARDAMOUNT", boards}}), Record({{"Seed", 5}, {"WILDCARDS", "0"}})));
        player.Step(60);
        PressPlay(player);
        const std::string name = UntilACalledCardLiesOnTheBoard(player);
        ASSERT_FALSE(name.empty());
        player.Tap(Player::Centre(PieceNamed(player, name)));
        player.Step(12);
        std::vector<tivra::Value> grade, buttons;
        for (const tivra::Value& node : player.Nodes()) {
            const std::string path = node["path"].StringOr("");
            if (path.find("Callouts/Custom/") != std::string::npos && node.Has("text")) {
                grade.push_back(node);
            } else if (path.find("BoardSwap/Buttons/Board") != std::string::npos) {
                buttons.push_back(node);
            }
        }
        ASSERT_FALSE(grade.empty());
        ASSERT_EQ(buttons.size(), size_t(std::stoi(boards)));
        for (const tivra::Value& text : grade) {
            for (const tivra::Value& button : buttons) {
                const auto& a = text["rect"];
                const auto& b = button["rect"];
                const bool apart = a[0].AsDouble() + a[2].AsDouble() <= b[0].AsDouble() ||
                                   b[0].AsDouble() + b[2].AsDouble() <= a[0].AsDouble() ||
                                   a[1].AsDouble() + a[3].AsDouble() <= b[1].AsDouble() ||
                                   b[1].AsDouble() + b[3].AsDouble() <= a[1].AsDouble();
                EXPECT_TRUE(apart) << text["text"].StringOr("") << " over " << button["label"].StringOr("");
            }
        }
        EXPECT_EQ(BoardCaption(player), "");
        player.Step(90);
        EXPECT_EQ(BoardCaption(player).rfind("BOARD 1 OF ", 0), 0u);
    }
}

// Every rules page's title keeps clear of the close button in the pager's corner, the long ones shrunk to fit.
TEST_F(HostTest, EveryRulesPagesTitleKeepsClearOfTheCloseButton) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "2"}}), Record({{"Seed", 5}})));
    player.Step(60);
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(30);
    int pages = 0;
    for (int page = 0; page < 8; ++page) {
        tivra::Value title, close;
        for (const tivra::Value& node : player.Nodes()) {
            const std::string path = node["path"].StringOr("");
            if (path.find("HowToPlay/") == std::string::npos) {
                continue;
            }
            if (path.ends_with("/Title") && node.Has("text")) {
                title = node;
            } else if (node["label"].StringOr("") == "Close") {
                close = node;
            }
        }
        ASSERT_TRUE(title.IsObject() && close.IsObject());
        ++pages;
        const auto& a = title["rect"];
        const auto& b = close["rect"];
        const bool apart = a[0].AsDouble() + a[2].AsDouble() <= b[0].AsDouble() ||
                           a[1].AsDouble() >= b[1].AsDouble() + b[3].AsDouble() ||
                           a[1].AsDouble() + a[3].AsDouble() <= b[1].AsDouble();
        EXPECT_TRUE(apart) << title["text"].StringOr("");
        tivra::Value next = PagerButton(player);
        if (!next.IsObject() || next["label"].StringOr("") != "Next") {
            break;
        }
        player.Tap(Player::Centre(next));
        player.Step(40);
    }
    EXPECT_GE(pages, 4);
}

// The swap buttons' touch areas reach half-way into the gaps between them, except towards the board in front
// where the rule drops them: a tap in a gap goes to the button whose area covers it, or to none.
TEST_F(HostTest, ABoardButtonsTouchAreaReachesIntoTheGapBesideIt) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "3"}}), Record({{"Seed", 99}})));
    player.Step(60);
    PressPlay(player);
    player.Step(200);
    const BingoWorld* world = Find<BingoWorld>();
    ASSERT_TRUE(world && world->currentGame);
    const tivra::Value second = player.Find("Board 2");
    ASSERT_TRUE(second.Has("control"));
    const auto& rect = second["rect"];
    const float rightGap = float(rect[0].AsDouble() + rect[2].AsDouble()) + 4;
    const float leftGap = float(rect[0].AsDouble()) - 4;
    const float y = Player::Centre(second).second;
    // Board 1 in front: board 2's button keeps its right padding and gives up its left.
    player.Tap(std::pair{leftGap, y});
    player.Step(30);
    EXPECT_EQ(world->currentGame->Run().CurrentBoardIndexOnFocus, 0);
    player.Tap(std::pair{rightGap, y});
    player.Step(30);
    EXPECT_EQ(world->currentGame->Run().CurrentBoardIndexOnFocus, 1);
    // Board 3 in front: board 2's button stops at its right edge, and board 3's own takes nothing.
    ASSERT_TRUE(player.Tap("Board 3"));
    player.Step(30);
    ASSERT_EQ(world->currentGame->Run().CurrentBoardIndexOnFocus, 2);
    player.Tap(std::pair{rightGap, y});
    player.Step(30);
    EXPECT_EQ(world->currentGame->Run().CurrentBoardIndexOnFocus, 2);
    player.Tap(std::pair{leftGap, y});
    player.Step(30);
    EXPECT_EQ(world->currentGame->Run().CurrentBoardIndexOnFocus, 1);
}

// The numbered buttons close up by the boards and the one in front: two boards stand as a pair, three apart, a
// little closer with the middle one in front; each button shrinks towards its neighbours, and no touch area reaches
// over a neighbour's face.
TEST_F(HostTest, TheBoardButtonsCloseUpByTheBoardsAndTheOneInFront) {
    struct Case {
        int boards, front;
        float gap;
    };
    for (const Case& c : {Case{2, 0, 0}, Case{2, 1, 0}, Case{3, 0, 18}, Case{3, 1, 12.6f}, Case{3, 2, 18}}) {
        SCOPED_TRACE(testing::Message() << c.boards << " boards, board " << c.front + 1 << " in front");
        Player player;
        ASSERT_TRUE(
            Launched(player, kGame, Record({{"BOARDAMOUNT", std::to_string(c.boards)}}), Record({{"Seed", 99}})));
        player.Step(60);
        PressPlay(player);
        player.Step(200);
        const BingoWorld* world = Find<BingoWorld>();
        BoardSwapContainer* container = Find<BoardSwapContainer>();
        ASSERT_TRUE(world && world->currentGame && container);
        if (c.front != 0) {
            ASSERT_TRUE(player.Tap("Board " + std::to_string(c.front + 1)));
            player.Step(30);
        }
        ASSERT_EQ(world->currentGame->Run().CurrentBoardIndexOnFocus, c.front);
        // The faces as the row lays them out (the one in front then shrinks about its pivot).
        std::vector<const tivra::RectTransform*> rects;
        for (const tivra::Ref<BoardSwapOptionButton>& ref : container->_boardSwapButtons) {
            if (const BoardSwapOptionButton* button = ref.TryGet(); button && button->Owner().ActiveSelf()) {
                rects.push_back(button->Owner().GetComponent<tivra::RectTransform>());
            }
        }
        ASSERT_EQ(int(rects.size()), c.boards);
        for (size_t i = 0; i + 1 < rects.size(); ++i) {
            const tivra::RectTransform& left = *rects[i];
            const tivra::RectTransform& right = *rects[i + 1];
            const float leftEdge = left.anchoredPosition.x + (1 - left.pivot.x) * left.sizeDelta.x;
            const float rightEdge = right.anchoredPosition.x - right.pivot.x * right.sizeDelta.x;
            EXPECT_NEAR(rightEdge - leftEdge, c.gap, 0.01f) << "between boards " << i + 1 << " and " << i + 2;
        }
        for (const tivra::Ref<BoardSwapOptionButton>& ref : container->_boardSwapButtons) {
            const BoardSwapOptionButton* button = ref.TryGet();
            if (!button || !button->Owner().ActiveSelf()) {
                continue;
            }
            const tivra::RectTransform* rect = button->Owner().GetComponent<tivra::RectTransform>();
            ASSERT_TRUE(rect);
            const int i = button->BoardIndex();
            EXPECT_FLOAT_EQ(rect->pivot.x, i == 0 ? 1.0f : i == c.boards - 1 ? 0.0f : 0.5f);
            EXPECT_LE(button->RaycastPadding().x, c.gap / 2 + 1e-3f);
            EXPECT_LE(button->RaycastPadding().z, c.gap / 2 + 1e-3f);
        }
    }
}

// The single swap button, where the scene shows it in place of the numbered ones: each press brings the next board,
// wrapping round, its miniature raised over the others in its own colour; two boards keep the outer miniatures.
TEST_F(HostTest, TheSingleSwapButtonBringsTheNextBoardAndRaisesItsMiniature) {
    for (int count : {2, 3}) {
        SCOPED_TRACE(count);
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", std::to_string(count)}}), Record({{"Seed", 99}})));
        player.Step(60);
        PressPlay(player);
        player.Step(200);
        const BingoWorld* world = Find<BingoWorld>();
        BoardSwapContainer* container = Find<BoardSwapContainer>();
        ASSERT_TRUE(world && world->currentGame && container && container->_boardSwapButton);
        EXPECT_FALSE(player.Find("Next board").IsObject());
        container->_useSingleBtn = true;
        container->OnBoardChange(world->currentGame->Run().CurrentBoardIndexOnFocus);
        player.Step();
        EXPECT_FALSE(player.Find("Board 2").IsObject());
        const BoardSwapButton& single = *container->_boardSwapButton;
        ASSERT_EQ(int(single.Pictures().size()), count);
        for (int press = 1; press <= count; ++press) {
            ASSERT_TRUE(player.Tap("Next board"));
            player.Step(30);
            const int front = press % count;
            EXPECT_EQ(world->currentGame->Run().CurrentBoardIndexOnFocus, front);
            EXPECT_EQ(single.LabelText->Text(), "BOARD " + std::to_string(front + 1));
            const tivra::SceneObject& raised = *single.Pictures()[size_t(front)]->Owner().Parent();
            EXPECT_FLOAT_EQ(raised.LocalScale().x, 1.1f);
            EXPECT_EQ(raised.SiblingIndex(), count - 1) << "drawn over the others";
            for (int other = 0; other < count; ++other) {
                if (other != front) {
                    EXPECT_FLOAT_EQ(single.Pictures()[size_t(other)]->Owner().Parent()->LocalScale().x, 1.0f);
                    EXPECT_NE(single.Pictures()[size_t(other)]->color, single.Pictures()[size_t(front)]->color);
                }
            }
        }
    }
}

// GO! holds while a finger stays down on it, slid off it or not, and lets go with the finger; its touch area logs
// what it hears when the scene asks it to.
TEST_F(HostTest, GoHeldInTheCountdownStaysHeldAsTheFingerSlidesAndLetsGoWithIt) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 31}})));
    player.Step(60);
    PressPlay(player);
    BingoWorld* world = Find<BingoWorld>();
    ASSERT_TRUE(world && world->currentGame);
    BingoRules& rules = *world->currentGame;
    ASSERT_EQ(rules.CurrentState(), EGameState::CountDown);
    const HUD* hud = Find<HUD>();
    ASSERT_TRUE(hud && hud->_accelButton);
    AccelButton& go = *hud->_accelButton;
    go.InputForwarder->dbgLogEvents = true;
    while (rules.StateTime() <= rules.Tuning().CountdownDelayToAllowSkipInSec) {
        player.Step();
    }
    const tivra::Value button = player.Find("GO!");
    ASSERT_TRUE(button.Has("control"));
    const auto [x, y] = Player::Centre(button);
    player.Session().Touch("down", x, y);
    player.Step();
    EXPECT_TRUE(go.IsEngaged());
    EXPECT_TRUE(rules.CountdownSkipped());
    EXPECT_TRUE(player.Logged("OnPointerDown(finger 0"));
    // Far off the button, over the boards: still held.
    for (int i = 1; i <= 4; ++i) {
        player.Session().Touch("move", x - 60 * float(i), y - 80 * float(i));
        player.Step();
    }
    EXPECT_TRUE(go.IsEngaged());
    EXPECT_TRUE(player.Logged("Go.OnBeginDrag("));
    player.Session().Touch("up", x - 240, y - 320);
    player.Step();
    EXPECT_FALSE(go.IsEngaged());
    EXPECT_TRUE(player.Logged("Go.OnPointerUp("));
    EXPECT_TRUE(player.Logged("Go.OnEndDrag("));
    EXPECT_EQ(rules.TimeScaleTarget(), 1.0f);
    // Off, it logs nothing.
    go.InputForwarder->dbgLogEvents = false;
    player.ClearLogs();
    player.Tap(std::pair{x, y});
    EXPECT_FALSE(player.Logged("OnPointer"));
}

TEST_F(HostTest, TheDeckComesFromTheBundlesItsGameDataAddsAndABadBundleNameIsAContainerError) {
    {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 3}})));
        const BingoWorld* world = Find<BingoWorld>();
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(world->deck.DeckBundle(), "loteria_default_deck");
        EXPECT_EQ(world->deck.TotalCardAmount(), 74);
        for (const char* name :
             {"loteria_default_deck", "loteria_default_deck_english_vo", "loteria_default_deck_spanish_vo"}) {
            EXPECT_TRUE(tivra::Bundles::IsLoaded(name)) << name;
        }
    }
    // The host's own list is kept before the deck's: a name there that is no bundle, or no plain name, ends the
    // launch before the game is ready.
    for (const char* bundles : {"loteria_nosuch_deck", "../loteria_default_deck", "Loteria Deck"}) {
        Player player;
        player.Boot();
        player.Launch(kGame, Record({{"BOARDAMOUNT", "1"}, {"BUNDLES", bundles}}), Record({{"Seed", 3}}));
        ASSERT_NE(player.Until("containerError", 20), nullptr) << bundles;
        EXPECT_EQ(player.Called("containerError").front()->args[0].StringOr(""), "ASSETS_FAILED_TO_LOAD") << bundles;
        EXPECT_TRUE(player.Called("gameReady").empty()) << bundles;
    }
}

TEST_F(HostTest, AMissedCardsHintPointsItsArrowAtThatCardOfTheCalledRowAndTakesItsOffset) {
    Player player;
    ASSERT_TRUE(OneBoardInPlay(player));
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_NE(screens, nullptr);
    // Play on until two cards stand still in the called row behind the current one.
    const DefaultCardRevealerContainer& row = *screens->cardRevealerManager._defaultContainer;
    const RevealerCard* behind = nullptr;
    for (int i = 0; i < 3000 && !behind; ++i) {
        player.Step(1);
        const auto& cards = row.Cards();
        const RevealerCard* second = cards.size() >= 3 ? cards[cards.size() - 3].poolObject() : nullptr;
        if (row.IsShowingNewCard() && second && second->Position() == second->_revelTargetPosition) {
            behind = second;
        }
    }
    ASSERT_NE(behind, nullptr);
    // The conveyor finds each called card where it stands, and none it does not show.
    EXPECT_EQ(screens->cardRevealerManager.GetCardTransform(behind->CardID()), &behind->Owner());
    ASSERT_NE(row.CurrentCard(), nullptr);
    EXPECT_EQ(screens->cardRevealerManager.GetCardTransform(row.CurrentCard()->CardID()), &row.CurrentCard()->Owner());
    EXPECT_EQ(screens->cardRevealerManager.GetCardTransform(-3), nullptr);
    HintTooltipSpec spec{.Type = EHintType::DaubCardFromHistory,
                         .Text = "Missed one?",
                         .Target = HintTarget::Conveyor,
                         .arrowCardId = behind->CardID(),
                         .Orientation = 1,
                         .localOffsetX = 12,
                         .localOffsetY = -8};
    screens->OpenHint(spec);
    // A few frames for the layout to size and place the bubble and for it to grow in; the arrow follows.
    player.Step(20);
    UIToolTip* tip = screens->hint.poolObject();
    ASSERT_NE(tip, nullptr);
    const tivra::Vec2 placed = tip->Owner().GetComponent<tivra::RectTransform>()->anchoredPosition;
    // The arrow stands off its zone's middle, towards the card, inside the zone.
    const float cardX = screens->CanvasPointOf(behind->Owner()).x;
    const float zoneX = screens->CanvasPointOf(tip->arrowZone->Owner()).x;
    const float half = tip->arrowZone->sizeDelta.x / 2;
    const float arrowX = tip->arrowRect->anchoredPosition.x;
    EXPECT_NE(arrowX, 0);
    EXPECT_NEAR(arrowX, std::clamp(cardX - zoneX, -half, half), 1.0f);
    // The same hint without an offset stands 12 points left and 8 up of it.
    spec.localOffsetX = spec.localOffsetY = 0;
    screens->OpenHint(spec);
    ASSERT_NE(screens->hint.poolObject(), nullptr);
    const tivra::Vec2 plain = screens->hint->Owner().GetComponent<tivra::RectTransform>()->anchoredPosition;
    EXPECT_FLOAT_EQ(placed.x - plain.x, 12);
    EXPECT_FLOAT_EQ(placed.y - plain.y, -8);
    // A hint with nothing to say closes the bubble at once rather than opening it empty.
    spec.Text.clear();
    screens->OpenHint(spec);
    EXPECT_TRUE(!screens->hint.poolObject() || !screens->hint->IsOpen);
}

TEST_F(HostTest, AHintStandsByItsOrientationFollowsItsTargetAndStaysOnTheScreen) {
    Player player;
    ASSERT_TRUE(OneBoardInPlay(player));
    player.Step(240);
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_NE(screens, nullptr);
    const tivra::SceneObject& skip = screens->skipButton->Owner();
    const tivra::Vec2 canvasSize = screens->canvas->Owner().GetComponent<tivra::RectTransform>()->Size();
    auto frame = [&] { return &screens->hint->obj_ToolTipFrame->Owner(); };
    auto centre = [&] { return screens->CanvasPointOf(*frame()); };
    // Above and to the left of the skip button, its arrow on the foot towards the button.
    HintTooltipSpec spec{
        .Type = EHintType::Skip, .Text = "Tap SKIP", .Target = HintTarget::SkipButton, .Orientation = 6};
    screens->OpenHint(spec);
    player.Step(20);
    const tivra::Vec2 button = screens->CanvasPointOf(skip);
    EXPECT_LT(centre().x, button.x);
    EXPECT_GT(centre().y, button.y);
    EXPECT_EQ(screens->hint->arrowZone->anchorMin.y, 0);
    EXPECT_GT(screens->hint->arrowRect->anchoredPosition.x, 0);
    // Below the caller's table, its arrow on the top.
    screens->OpenHint({.Type = EHintType::Skip, .Text = "Below", .Target = HintTarget::Conveyor, .Orientation = 1});
    player.Step(20);
    EXPECT_LT(centre().y, screens->CanvasPointOf(*screens->calledArea).y);
    EXPECT_EQ(screens->hint->arrowZone->anchorMin.y, 1);
    // It follows its target as it moves.
    screens->OpenHint(spec);
    player.Step(20);
    const tivra::Vec2 before = centre();
    skip.GetComponent<tivra::RectTransform>()->anchoredPosition += tivra::Vec2{-30, 40};
    player.Step(2);
    const float moved = screens->CanvasPointOf(skip).y - button.y;
    ASSERT_GT(moved, 10);
    EXPECT_NEAR(centre().y - before.y, moved, 1.0f);
    // To the right of the BUENA! button at the screen's edge, it is pushed back whole onto the screen.
    screens->OpenHint({.Type = EHintType::Buena, .Text = "Right", .Target = HintTarget::BuenaButton, .Orientation = 3});
    player.Step(20);
    const float halfWidth = frame()->GetComponent<tivra::RectTransform>()->Size().x / 2;
    EXPECT_LE(centre().x + halfWidth, canvasSize.x + 0.5f);
    EXPECT_GE(centre().x - halfWidth, -0.5f);
}

TEST_F(HostTest, ATapWhoseFingerSlidesALittleStillDaubsTheCard) {
    Player player;
    ASSERT_TRUE(OneBoardInPlay(player, false));
    const BingoWorld* world = Find<BingoWorld>();
    ASSERT_TRUE(world && world->currentGame);
    const BingoRules& rules = *world->currentGame;
    // The first called card that lies on the board.
    const std::string name = UntilACalledCardLiesOnTheBoard(player);
    ASSERT_FALSE(name.empty());
    player.Step(15);
    const tivra::Value piece = PieceNamed(player, name);
    ASSERT_TRUE(piece.IsObject());
    // Down on the card, a slide of 24 pixels over three frames, up: further than a click allows.
    const auto [x, y] = Player::Centre(piece);
    player.Drag({x - 12, y}, {x + 12, y}, 3);
    player.Step(2);
    const BoardModel& board = rules.Boards().GetBoardModel(0);
    int marked = 0;
    for (int cell = 0; cell < board.CellCount(); ++cell) {
        marked += board.StateAt(cell) != EBoardCardState::Unmarked ? 1 : 0;
    }
    EXPECT_EQ(marked, 1);
}

TEST_F(HostTest, SeedZeroEndsTheLaunchWithAContainerError) {
    Player player;
    player.AllowExceptions();
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 0}})));
    player.Step(60);
    PressPlay(player);
    ASSERT_NE(player.Until("containerError", 10), nullptr);
    EXPECT_TRUE(player.Called("scoreUpdate").empty());
}

TEST_F(HostTest, EndGameFromThePauseMenuSubmitsOnceAsAborted) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "2"}}), Record({{"Seed", 5}})));
    player.Step(60);
    PressPlay(player);
    player.Step(400);
    ASSERT_TRUE(player.Tap("II"));
    player.Step(20);
    ASSERT_TRUE(player.Tap("End Game"));
    ASSERT_NE(player.Until("scoreUpdate", 30), nullptr);
    EXPECT_EQ(player.Score()["aborted"].StringOr(""), "True");
    // The results sweep in with their sound.
    int frames = 0;
    while (!player.Find("SUBMIT").IsObject() && frames < 600) {
        player.Step(1);
        ++frames;
    }
    ASSERT_TRUE(player.Find("SUBMIT").IsObject());
    EXPECT_TRUE(SoundPlaying("swipe_board"));
    player.Step(600 - frames);
    // The end screen stands alone: the boards in the world behind it are put away.
    for (const tivra::Value& node : player.Nodes()) {
        EXPECT_EQ(node["path"].StringOr("").find("BoardManager/"), std::string::npos) << node["path"].StringOr("");
    }
    // Wide, its card stands whole on the left in two columns, SUBMIT beside it on the right; back upright it is one
    // column again.
    auto rectOf = [&player](const std::string& end) {
        for (const tivra::Value& node : player.Nodes()) {
            if (node["path"].StringOr("").ends_with(end)) {
                const auto& r = node["rect"];
                return tivra::RectF{float(r[0].AsDouble()), float(r[1].AsDouble()), float(r[2].AsDouble()),
                                    float(r[3].AsDouble())};
            }
        }
        return tivra::RectF{0, 0, 0, 0};
    };
    player.Session().Resize(540, 960);
    player.Step(10);
    const tivra::RectF uprightRow = rectOf("/DAUBS/Value");
    player.Session().Resize(1170, 540);
    player.Step(10);
    const tivra::RectF submit = rectOf("/SubmitSpot/SUBMIT"), daubs = rectOf("/DAUBS/Value"),
                       final = rectOf("/FinalSpot/Final");
    EXPECT_GT(submit.x, daubs.x + daubs.width);
    EXPECT_GT(final.x, daubs.x + daubs.width) << "the final score stands in the card's second column";
    EXPECT_LT(final.y, 270);
    EXPECT_GE(daubs.y, 0);
    player.Session().Resize(540, 960);
    player.Step(10);
    EXPECT_NEAR(rectOf("/DAUBS/Value").x, uprightRow.x, 1);
    EXPECT_NEAR(rectOf("/DAUBS/Value").height, uprightRow.height, 0.5f);
    ASSERT_TRUE(player.Tap("SUBMIT"));
    ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
}

// The scene's sound manager is the game's own, the one the world plays through, and it holds the world's haptics.
TEST_F(HostTest, TheWorldsSoundManagerIsTheGamesOwnWithTheGamesHaptics) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 5}})));
    player.Step(2);
    BingoWorld* world = Find<BingoWorld>();
    ASSERT_NE(world, nullptr);
    LoteriaSoundManager* sounds = world->loteriaSoundManager.TryGet();
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(world->soundManager.TryGet(), static_cast<TivProto::SoundManager*>(sounds));
    EXPECT_EQ(sounds->_hapticsLibrary, world->HapticsLibrary);
    // The sound player scales its own sources by the player's volume, so the mixer keeps its levels: a quieter
    // setting applied again leaves the effects and music groups where they were, rather than halve them twice.
    tivra::Mixer& mixer = tivra::Audio::GetMixer();
    const float effects = mixer.GroupVolumeDb(mixer.Effects());
    const float music = mixer.GroupVolumeDb(mixer.Music());
    TivProto::SoundManager::SetSoundVolumeSetting(0.5f);
    TivProto::SoundManager::SetMusicVolumeSetting(0.5f);
    sounds->OnAssetsReady(TivProto::SoundManager::LocalStorage());
    EXPECT_EQ(mixer.GroupVolumeDb(mixer.Effects()), effects);
    EXPECT_EQ(mixer.GroupVolumeDb(mixer.Music()), music);
}

// A device that vibrates, behind an SDK that answers only the haptics and the stored switch (on).
struct VibratingSdk : TivProto::Tivra3PrimeTest {
    struct Device : Tivra3PrimeAPI::Tivra3PrimeHaptics {
        std::vector<Tivra3PrimeAPI::Tivra3VibrationType> played;
        bool AreHapticsSupported() override { return true; }
        void Initialize() override {}
        void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type) override { played.push_back(type); }
    } device;
    struct Storage : Tivra3PrimeAPI::Tivra3PrimeLocalStorage {
        bool IsInitialized() override { return true; }
        int32_t GetInt(const std::string&, int32_t d, Tivra3PrimeAPI::StorageScope) override { return d; }
        void SetInt(const std::string&, int32_t, Tivra3PrimeAPI::StorageScope) override {}
        float GetFloat(const std::string&, float d, Tivra3PrimeAPI::StorageScope) override { return d; }
        void SetFloat(const std::string&, float, Tivra3PrimeAPI::StorageScope) override {}
        std::string GetString(const std::string&, const std::string& d, Tivra3PrimeAPI::StorageScope) override {
            return d;
        }
        void SetString(const std::string&, const std::string&, Tivra3PrimeAPI::StorageScope) override {}
        void DeleteKey(const std::string&, Tivra3PrimeAPI::StorageScope) override {}
    } storage;
    Tivra3PrimeAPI::Tivra3PrimeHaptics& GetHaptics() override { return device; }
    Tivra3PrimeAPI::Tivra3PrimeLocalStorage& GetLocalStorage() override { return storage; }
};

// The game's one-shots play through the sound manager's records of their keys, on its pooled sources at the key's
// pitch and the player's effects volume: a key whose record carries a vibration vibrates as its sound starts, and
// one without does not.
TEST_F(HostTest, AOneShotWhoseRecordCarriesAVibrationVibratesAndOneWithoutDoesNot) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 5}})));
    player.Step(2);
    BingoWorld* world = Find<BingoWorld>();
    ASSERT_NE(world, nullptr);
    using Tivra3PrimeAPI::Tivra3VibrationType;
    auto sdk = std::make_shared<VibratingSdk>();
    const std::shared_ptr<Tivra3PrimeAPI::Tivra3Prime> host = Tivra3PrimeAPI::Tivra3Prime::Instance();
    Tivra3PrimeAPI::Tivra3Prime::SetInstance(sdk);
    struct Restore {
        std::shared_ptr<Tivra3PrimeAPI::Tivra3Prime> host;
        ~Restore() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(host); }
    } restore{host};
    const float volume = Tivra3PrimeCommon::SoundPlayer::SoundVolume;
    const struct {
        const char* key;
        float pitch;
        std::vector<Tivra3VibrationType> played;
    } cases[] = {
        {"SoundPerfectDaub", 1.5f, {Tivra3VibrationType::Light}},
        {"SoundGoodDaub_2", 1.122462f, {Tivra3VibrationType::Light}},
        {"SoundWrongCard", 1, {Tivra3VibrationType::Failure}},
        {"Buena", 1, {Tivra3VibrationType::Success}},
        {"Blackout", 1, {Tivra3VibrationType::Heavy}},
        {"CardCalled", 1, {}},
        {"SoundSkipButton", 1, {}},
        {"SoundGeneralButtonSound", 1, {}},
    };
    for (const auto& c : cases) {
        sdk->device.played.clear();
        const tivra::AudioSource* source = world->PlayOneShot(c.key);
        ASSERT_NE(source, nullptr) << c.key;
        EXPECT_NE(source->Owner().GetComponentInParent<TivProto::Sound2dOneShot>(), nullptr) << c.key;
        EXPECT_FLOAT_EQ(source->Pitch(), c.pitch) << c.key;
        EXPECT_FLOAT_EQ(source->Volume(), volume) << c.key;
        EXPECT_EQ(sdk->device.played, c.played) << c.key;
    }
    // A key without a sound plays nothing and vibrates with nothing.
    sdk->device.played.clear();
    EXPECT_EQ(world->PlayOneShot("NoSuchSound"), nullptr);
    EXPECT_TRUE(sdk->device.played.empty());
}

// A card withdrawn just after its call is never named: its name, still waiting for the caller's delay, does not
// start. One withdrawn while its name is being said fades out over a fifth of a second.
TEST_F(HostTest, AWithdrawnCardsNameNeverStartsAndOneUnderWayFadesOut) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 5}})));
    player.Step(60);
    BingoWorld* world = Find<BingoWorld>();
    ASSERT_NE(world, nullptr);
    auto voice = [world]() -> tivra::AudioSource* {
        tivra::SceneObject* holder = world->Owner().Find("CardVoice");
        return holder ? holder->GetComponent<tivra::AudioSource>() : nullptr;
    };
    auto sounding = [&voice] { return voice() && voice()->IsPlaying() && voice()->SamplePosition() > 0; };
    // Left alone, a name called with a 0.2 s delay sounds by 0.25 s.
    world->PlayCardVoice(1, 0.2f);
    ASSERT_NE(voice(), nullptr) << "card 1 has a name to say";
    player.Step(15);
    EXPECT_TRUE(sounding());
    // Withdrawn 0.05 s after its call, the next name never starts.
    world->PlayCardVoice(2, 0.2f);
    player.Step(3);
    EXPECT_FALSE(sounding());
    world->CardWithdrawn();
    for (int f = 0; f < 30; ++f) {
        player.Step(1);
        EXPECT_FALSE(sounding()) << "frame " << f;
    }
    // Withdrawn while it is said: still heard at first, quieter, and silent after 0.2 s.
    world->PlayCardVoice(3, 0);
    player.Step(2);
    ASSERT_TRUE(sounding());
    const float full = voice()->Volume();
    world->CardWithdrawn();
    player.Step(6);
    EXPECT_TRUE(sounding());
    EXPECT_LT(voice()->Volume(), full);
    player.Step(10);
    EXPECT_FALSE(voice()->IsPlaying());
}

// Bingo's end screen holds twelve rows. Even with every one of them shown, on every screen shape each row's caption
// and value draw at 15 pixels or more, and the card stands whole on the screen, clear of SUBMIT.
TEST_F(HostTest, TheEndScreensRowsReadAtFifteenPixelsOrMoreOnEveryScreenShape) {
    Player player;
    ASSERT_TRUE(OneBoardInPlay(player));
    player.Step(300);
    ASSERT_TRUE(player.Tap("II"));
    player.Step(20);
    ASSERT_TRUE(player.Tap("End Game"));
    for (int f = 0; f < 600 && !player.Find("SUBMIT").IsObject(); ++f) {
        player.Step(1);
    }
    ASSERT_TRUE(player.Find("SUBMIT").IsObject());
    player.Step(600);
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(screens && screens->endScreen);
    Tivra3PrimeCommon::EndScreen& end = *screens->endScreen;
    ASSERT_EQ(end.values.size(), 12u);
    // The wrong daubs, the wrong skips and the Buenas' speed bonus show too, with small lines under three rows.
    for (size_t row = 0; row < end.values.size(); ++row) {
        end.SetRow(row, int(row) * 100, row % 4 == 0 ? "<B>3</B><size=80%> X 100 pts" : "");
    }
    end.FinishNow();
    // Wide too (the card in two columns beside SUBMIT).
    for (const auto& [width, height] : {std::pair{540, 960}, {540, 1260}, {720, 960}, {540, 1170}, {1170, 540}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        player.Session().Resize(width, height);
        player.Step(10);
        // Screen rectangles run up from the lower left.
        const tivra::RectF card = end.Owner().Find("Card")->GetComponent<tivra::RectTransform>()->ScreenRect();
        const tivra::RectF submit = end.submitButton->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
        EXPECT_GE(submit.y, 0);
        if (width < height) {
            EXPECT_GE(card.y, submit.y + submit.height) << "the card stands clear of SUBMIT";
        } else {
            EXPECT_GE(submit.x, card.x + card.width) << "SUBMIT stands beside the card";
        }
        EXPECT_GE(card.x, 0);
        EXPECT_GE(card.y, 0);
        EXPECT_LE(card.y + card.height, float(height));
        for (const tivra::Ref<tivra::Label>& value : end.values) {
            tivra::SceneObject& line = *value->Owner().Parent();
            ASSERT_TRUE(line.ActiveInHierarchy());
            // The row's drawn height against its own gives the scale its text draws at.
            const auto* rect = line.GetComponent<tivra::RectTransform>();
            const float scale = rect->ScreenRect().height / rect->sizeDelta.y;
            const auto* caption = line.Child(0)->GetComponent<tivra::Label>();
            ASSERT_NE(caption, nullptr);
            EXPECT_GE(caption->style.size * scale, 15) << caption->Text();
            EXPECT_GE(value->style.size * scale, 15) << caption->Text();
            const tivra::RectF drawn = rect->ScreenRect();
            EXPECT_GE(drawn.y, card.y);
            EXPECT_LE(drawn.y + drawn.height, card.y + card.height) << caption->Text() << " inside the card";
        }
    }
}

// The end screen's rows tick as they count and a row of 0 counts in silence: a game quit before any points hears no
// tick at all, one with a daub hears it loop while the rows count; in both the tick has stopped once every row has
// landed.
TEST_F(HostTest, TheEndScreensCountTicksOnlyWhileARowOfPointsCountsAndStopsWhenTheyLand) {
    for (const bool daub : {false, true}) {
        SCOPED_TRACE(daub ? "one daub" : "no points");
        Player player;
        ASSERT_TRUE(OneBoardInPlay(player));
        if (daub) {
            const std::string name = UntilACalledCardLiesOnTheBoard(player);
            ASSERT_FALSE(name.empty());
            player.Tap(Player::Centre(PieceNamed(player, name)));
            player.Step(30);
        } else {
            player.Step(300);
        }
        ASSERT_TRUE(player.Tap("II"));
        player.Step(20);
        ASSERT_TRUE(player.Tap("End Game"));
        // Frames in which the score's tick is heard at all, and in which it loops.
        int heard = 0, looped = 0;
        auto listen = [&heard, &looped] {
            const BingoWorld* world = Find<BingoWorld>();
            bool tick = false, loop = false;
            for (const tivra::AudioSource* s : world->Owner().GetComponentsInChildren<tivra::AudioSource>(true)) {
                if (s->IsPlaying() && s->Clip() && s->Clip()->Name().find("score_tick") != std::string::npos) {
                    tick = true;
                    loop = loop || s->Loop();
                }
            }
            heard += tick ? 1 : 0;
            looped += loop ? 1 : 0;
            return tick;
        };
        for (int f = 0; f < 60 * 20 && !player.Find("SUBMIT").IsObject(); ++f) {
            player.Step(1);
            listen();
        }
        ASSERT_TRUE(player.Find("SUBMIT").IsObject());
        for (int f = 0; f < 60 * 8; ++f) {
            player.Step(1);
            listen();
        }
        BingoScreens* screens = Find<BingoScreens>();
        ASSERT_TRUE(screens && screens->endScreen);
        EXPECT_EQ(screens->endScreen->values[0]->Text() != "0", daub) << "the daubs row counted its points";
        if (daub) {
            EXPECT_GE(looped, 20) << "the tick loops through the counts of the rows with points";
        } else {
            EXPECT_EQ(heard, 0) << "rows of 0 count in silence";
        }
        EXPECT_FALSE(listen()) << "the tick stops once the rows have landed";
    }
}

// From the open settings: the menu's language turned to Spanish, the settings closed, and JUGAR pressed through the
// rules pages into the game.
void SwitchTheMenuToSpanishAndPlayPastTheRules(Player& player) {
    ASSERT_TRUE(player.Tap("Menu: English"));
    player.Step(5);
    ASSERT_TRUE(player.Tap("Cerrar"));
    player.Step(20);
    ASSERT_TRUE(player.Tap("JUGAR"));
    player.Step(30);
    for (int page = 0; page < 6 && PagerButton(player).IsObject(); ++page) {
        player.Tap(Player::Centre(PagerButton(player)));
        player.Step(20);
    }
}

TEST_F(HostTest, TheSummaryCountsTheLanguagesAndVoiceThePlayerChangesAndRecordsAQuit) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 3}})));
    player.Step(60);
    ASSERT_TRUE(player.Tap("Settings"));
    player.Step(20);
    // The cards' language there and back, the voice once, then the menu's language.
    ASSERT_TRUE(player.Tap("Cards: English"));
    player.Step(5);
    ASSERT_TRUE(player.Tap("Cards: Español"));
    player.Step(5);
    ASSERT_TRUE(player.Tap("Voice: Female"));
    player.Step(5);
    SwitchTheMenuToSpanishAndPlayPastTheRules(player);
    player.Step(300);
    // The top bar's captions are in the menu's language too.
    EXPECT_TRUE(player.Find("PUNTOS").IsObject());
    EXPECT_FALSE(player.Find("SCORE").IsObject());
    EXPECT_FALSE(player.Find("TIME").IsObject());
    ASSERT_TRUE(player.Tap("II"));
    player.Step(20);
    ASSERT_TRUE(player.Tap("Terminar"));
    ASSERT_NE(player.Until("scoreUpdate", 30), nullptr);
    const tivra::Value summary = Summary(player);
    ASSERT_TRUE(summary.IsObject());
    EXPECT_EQ(summary["EndGameCondition"].StringOr(""), "Abort");
    EXPECT_EQ(summary["CardsLanguage"].StringOr(""), "English");
    EXPECT_EQ(summary["CardsLanguage_ChangedAmount"].IntOr(0), 2);
    EXPECT_EQ(summary["CardsVOStyle"].StringOr(""), "Male");
    EXPECT_EQ(summary["CardsVOStyle_ChangedAmount"].IntOr(0), 1);
    EXPECT_EQ(summary["MenuLanguage"].StringOr(""), "Spanish");
    EXPECT_EQ(summary["MenuLanguage_ChangedAmount"].IntOr(0), 1);
    EXPECT_EQ(summary["HowToPlay_Opened"].IntOr(0), 1);
    EXPECT_EQ(summary["Score_TotalScore"].IntOr(-1), player.Score()["score"].AsInt());
    EXPECT_EQ(summary["Count_Blackout"].IntOr(-1), 0);
    EXPECT_EQ(summary["TimeRemainingSeconds"].IntOr(-1), 0);
}

TEST_F(HostTest, EveryMaterialReadsTheUnscaledClockWhileTheGameIsHurried) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 3}})));
    tivra::Time::SetTimeScale(3);
    player.Step(30);
    tivra::Time::SetTimeScale(1);
    EXPECT_GT(tivra::Time::UnscaledNow(), 0.4);
    EXPECT_NEAR(tivra::Material::GetGlobalFloat(UpdateShaderTime::kUnscaledTime, -1), tivra::Time::UnscaledNow(), 0.05);
}

TEST_F(HostTest, TheCallerCountsTheCountdownUpInTheMenusLanguage) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 3}})));
    player.Step(60);
    ASSERT_TRUE(player.Tap("Settings"));
    player.Step(20);
    BingoWorld* world = Find<BingoWorld>();
    ASSERT_TRUE(world);
    std::vector<std::string> heard;
    std::string last;
    auto step = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            player.Step();
            if (world->LastVoiceLine() != last) {
                last = world->LastVoiceLine();
                heard.push_back(last);
            }
        }
    };
    ASSERT_TRUE(player.Tap("Menu: English"));
    step(5);
    ASSERT_TRUE(player.Tap("Cerrar"));
    step(20);
    ASSERT_TRUE(player.Tap("JUGAR"));
    step(30);
    for (int page = 0; page < 6 && PagerButton(player).IsObject(); ++page) {
        player.Tap(Player::Centre(PagerButton(player)));
        step(20);
    }
    ASSERT_TRUE(world->currentGame);
    ASSERT_GE(heard.size(), 1u) << "the caller's word in the new language";
    heard.erase(heard.begin());
    step(400);
    heard.resize(std::min<size_t>(heard.size(), 4));
    EXPECT_EQ(heard, (std::vector<std::string>{"vo_es_f_one", "vo_es_f_two", "vo_es_f_three", "vo_es_f_lets_go"}));
}

TEST_F(HostTest, TheBuenaButtonNamesTheComboItsWaitingLinesWouldPay) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}),
                         Record({{"Seed", 4242}, {"BOARDSIZE", "4"}, {"WILDCARDS", "0"}, {"ENABLEBUENABUTTON", "1"}})));
    player.Step(60);
    PressPlay(player);
    const BingoWorld* world = Find<BingoWorld>();
    ASSERT_TRUE(world && world->currentGame);
    const GameState& run = world->currentGame->Run();
    const BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(screens && screens->buenaButton);
    // Every called card of the board is daubed and nothing claimed, until lines wait with a streak behind them. The
    // button takes a press only while lines wait to be claimed in play.
    std::string last;
    bool heldWithoutLines = false, offWithLines = false;
    for (int f = 0; f < 60 * 300 && !player.Find("¡COMBO x" + std::to_string(run.ActiveStreakCount) + "!").IsObject();
         f += 4) {
        const bool claimable = world->currentGame->CurrentState() == EGameState::Core &&
                               run.MatchLinesCount(world->currentGame->Tuning().EnableMultiBoardBuena) > 0;
        heldWithoutLines |= !claimable && run.MatchLinesCount(false) == 0 && screens->buenaButton->interactable;
        offWithLines |= claimable && !screens->buenaButton->interactable;
        const std::string name = CalledName(player);
        if (!name.empty() && name != last) {
            last = name;
            player.Step(15);
            if (tivra::Value piece = PieceNamed(player, name); piece.IsObject()) {
                player.Tap(Player::Centre(piece));
            }
        }
        if (player.Find("GOT IT").IsObject()) {
            player.Tap("GOT IT");
        }
        player.Step(4);
    }
    ASSERT_GE(run.ActiveStreakCount, 2);
    const std::string combo = "¡COMBO x" + std::to_string(run.ActiveStreakCount) + "!";
    // The button's caption, whatever else is on screen.
    auto buttonCaption = [&player] {
        for (const tivra::Value& node : player.Nodes()) {
            if (node["path"].StringOr("").ends_with("/Buena") && node["control"].StringOr("") == "button") {
                return node["label"].StringOr("");
            }
        }
        return std::string();
    };
    ASSERT_TRUE(player.Find(combo).IsObject());
    EXPECT_EQ(buttonCaption(), combo);
    EXPECT_FALSE(heldWithoutLines);
    EXPECT_FALSE(offWithLines);
    EXPECT_TRUE(screens->buenaButton->interactable);
    // Claimed, the lines are paid and the button takes its name again, and rests till new lines wait. The Buena's
    // callout takes the place of the last daub's grade, without becoming the grade on screen.
    const Callout* grade = screens->callouts->CurrentSkipDaubCallout();
    ASSERT_TRUE(grade && grade->IsShowing() && !grade->IsLeaving());
    EXPECT_FALSE(SoundPlaying("button_buena"));
    ASSERT_TRUE(player.Tap(combo));
    player.Step(1);
    EXPECT_TRUE(SoundPlaying("button_buena"));
    player.Step(4);
    EXPECT_TRUE(grade->IsLeaving() || !grade->IsShowing());
    EXPECT_EQ(screens->callouts->CurrentSkipDaubCallout(), nullptr);
    EXPECT_GT(world->currentGame->GetScore().Report().BuenaCount, 0);
    EXPECT_TRUE(player.Find("¡BUENA!").IsObject());
    EXPECT_EQ(screens->buenaButton->interactable, run.MatchLinesCount(false) > 0);
}

TEST_F(HostTest, AFreezeFrostsTheClockAndItsTimeRunsOutAlongThePlate) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 11}, {"WILDCARDS", "0"}})));
    player.Step(60);
    PressPlay(player);
    player.Step(300);
    BingoWorld* world = Find<BingoWorld>();
    const BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(world && world->currentGame && screens);
    const HUD& hud = *screens->hudView;
    EXPECT_FALSE(hud.frozenPlate->ActiveSelf());
    world->currentGame->TriggerFreezeTimer(4);
    player.Step(2);
    ASSERT_TRUE(hud.frozenPlate->ActiveSelf());
    auto fill = [&] { return hud.frozenTimer->Owner().GetComponent<tivra::RectTransform>()->anchorMax.x; };
    EXPECT_GT(fill(), 0.95f);
    // The frost over the caller's table fades in.
    const tivra::SceneObject& frost = *hud.freezeScreenEffect;
    auto frostAlpha = [&] { return frost.GetComponent<tivra::CanvasGroup>()->alpha; };
    ASSERT_TRUE(frost.ActiveSelf());
    EXPECT_LT(frostAlpha(), 1);
    player.Step(30);
    EXPECT_FLOAT_EQ(frostAlpha(), 1);
    // Half the freeze gone, half the plate's fill; its end takes the frost away, fading.
    player.Step(90);
    EXPECT_NEAR(fill(), 0.5f, 0.06f);
    for (int frame = 0; frame < 200 && hud.frozenPlate->ActiveSelf(); ++frame) {
        player.Step(1);
    }
    EXPECT_FALSE(hud.frozenPlate->ActiveSelf());
    player.Step(1);
    EXPECT_TRUE(frost.ActiveSelf()) << "it leaves in its own time";
    EXPECT_LT(frostAlpha(), 1);
    player.Step(30);
    EXPECT_FALSE(frost.ActiveSelf());
}

TEST_F(HostTest, AWrongDaubFlashesHalfTheTuningsColourOverTheBoardsAndFadesQuicklyOverItsLength) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 11}, {"WILDCARDS", "0"}})));
    player.Step(60);
    PressPlay(player);
    player.Step(300);
    const BingoWorld* world = Find<BingoWorld>();
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(world && world->currentGame && screens);
    const GameTuning& tuning = world->currentGame->Tuning();
    const tivra::RoundedBox& flash = *screens->hudView->wrongDaubBG;
    EXPECT_FLOAT_EQ(flash.look.top.a, 0);
    screens->WrongDaub(0, 0);
    EXPECT_FLOAT_EQ(flash.look.top.r, tuning.WrongDaubLightsColor[0] * 0.5f);
    EXPECT_FLOAT_EQ(flash.look.top.a, tuning.WrongDaubLightsColor[3] * 0.5f);
    // An ease-out: a fifth of the way through, most of it has gone; at the end, nothing is left.
    const int frames = int(std::lround(tuning.WrongDaubLightsFadeoutDuration * 60));
    player.Step(frames / 5);
    EXPECT_LT(flash.look.top.a, tuning.WrongDaubLightsColor[3] * 0.5f * 0.4f);
    EXPECT_GT(flash.look.top.a, 0);
    player.Step(frames);
    EXPECT_FLOAT_EQ(flash.look.top.a, 0);
}

TEST_F(HostTest, APowerUpsBackdropAndPlateTintFadeInOverAThirdOfASecondAndOutAsPlayComesBack) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 11}, {"WILDCARDS", "0"}})));
    player.Step(60);
    PressPlay(player);
    player.Step(300);
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(screens);
    HUD& hud = *screens->hudView;
    ASSERT_FALSE(hud.ColorFadeRunning());
    const tivra::RoundedBox& backdrop = *hud.powerupBG_Image;
    ASSERT_GE(hud.plates.size(), 2u);
    EXPECT_FLOAT_EQ(backdrop.color.a, 0) << "no power-up: no backdrop";
    // The free image's backdrop fades in, the plates turn to its tint, in real time.
    hud.OnGameStateChange(EGameState::FreeImagePowerUp);
    EXPECT_EQ(backdrop.look, hud.powerupBGs[3]);
    EXPECT_FLOAT_EQ(backdrop.color.a, 0);
    hud.TickColorFade(0.15f);
    EXPECT_FLOAT_EQ(backdrop.color.a, 0.5f);
    const tivra::Color tint = hud.PlateColors[3];
    EXPECT_NEAR(hud.plates[1]->color.g, (1 + tint.g) / 2, 1e-4f);
    hud.TickColorFade(0.2f);
    EXPECT_FLOAT_EQ(backdrop.color.a, 1);
    EXPECT_FALSE(hud.ColorFadeRunning());
    for (const auto& plate : hud.plates) {
        EXPECT_EQ(plate->color, tint);
    }
    // Instant calls halfway in, then back to play: the fade starts from the plates' colour where it stood, and the
    // no-power-up backdrop stands at once and fades out.
    hud.OnGameStateChange(EGameState::InstantCardsPowerUp);
    EXPECT_EQ(backdrop.look, hud.powerupBGs[4]);
    hud.TickColorFade(0.15f);
    const tivra::Color halfway = hud.plates[0]->color;
    hud.OnGameStateChange(EGameState::Core);
    EXPECT_EQ(backdrop.look, hud.powerupBGs[0]);
    EXPECT_FLOAT_EQ(backdrop.color.a, 1);
    EXPECT_EQ(hud.plates[0]->color, halfway);
    // Through the frames of play, on the real clock.
    player.Step(30);
    EXPECT_FLOAT_EQ(backdrop.color.a, 0);
    EXPECT_EQ(hud.plates[0]->color, tivra::Color::White());
    // An index past the backdrops takes the last one.
    hud.SetPowerUpBG(9);
    EXPECT_EQ(backdrop.look, hud.powerupBGs.back());
}

TEST_F(HostTest, TheFreePickTwinklesOverAndOverUntilItEnds) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 11}, {"WILDCARDS", "0"}})));
    player.Step(60);
    PressPlay(player);
    player.Step(300);
    BingoWorld* world = Find<BingoWorld>();
    ASSERT_TRUE(world);
    EXPECT_FALSE(SoundPlaying("free_pick_loop"));
    world->PowerUpStarted(PowerUpType::INSTANT_CALLS);
    player.Step(2);
    EXPECT_FALSE(SoundPlaying("free_pick_loop")) << "only the free pick has the loop";
    world->PowerUpEnded(PowerUpType::INSTANT_CALLS);
    world->PowerUpStarted(PowerUpType::FREE_IMAGE);
    // Still sounding well past one round of the loop.
    player.Step(150);
    EXPECT_TRUE(SoundPlaying("free_pick_loop"));
    world->PowerUpEnded(PowerUpType::FREE_IMAGE);
    player.Step(2);
    EXPECT_FALSE(SoundPlaying("free_pick_loop"));
}

TEST_F(HostTest, AFreezeEndedEarlyCutsItsSoundButLeavesTheCallersLine) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 11}, {"WILDCARDS", "0"}})));
    player.Step(60);
    PressPlay(player);
    player.Step(300);
    BingoWorld* world = Find<BingoWorld>();
    ASSERT_TRUE(world);
    auto playing = [world](std::string_view clip) {
        for (const tivra::AudioSource* source : world->Owner().GetComponentsInChildren<tivra::AudioSource>(true)) {
            if (source->IsPlaying() && source->Clip() && source->Clip()->Name().ends_with(clip)) {
                return true;
            }
        }
        return false;
    };
    world->TimeFreezeStart();
    player.Step(2);
    ASSERT_TRUE(playing("/freeze"));
    world->TimeFreezeEnds();
    player.Step(1);
    EXPECT_FALSE(playing("/freeze"));
    EXPECT_TRUE(SoundPlaying("_freeze")) << "the caller's line goes on";
}

TEST_F(HostTest, TheClockReadsWholeSecondsDownWarnsOverTheBoardsAndHoldsItsGreyedFillWhilePaused) {
    Player player;
    ASSERT_TRUE(
        Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 11}, {"WILDCARDS", "0"}, {"T", 60}})));
    player.Step(60);
    PressPlay(player);
    BingoWorld* world = Find<BingoWorld>();
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(world && world->currentGame && screens);
    BingoRules& rules = *world->currentGame;
    HUD& hud = *screens->hudView;
    const tivra::Label& clock = *hud.timer->label;
    auto fill = [&] { return hud.img_TimerFill->Owner().GetComponent<tivra::RectTransform>()->anchorMax.x; };
    auto stepUntil = [&](float left) {
        for (int frame = 0; frame < 60 * 90 && rules.Locker().TimeRemaining() > left; ++frame) {
            player.Step(1);
        }
    };
    // The countdown stands at the height of the caller's table, where the first card will come.
    ASSERT_EQ(rules.CurrentState(), EGameState::CountDown);
    ASSERT_TRUE(hud.countdown->Owner().ActiveInHierarchy());
    EXPECT_NEAR(screens->CanvasPointOf(hud.countdown->Owner()).y, screens->CanvasPointOf(*screens->calledArea).y, 1);
    // Before the clock starts it is never shown as held, whatever holds the rules.
    EXPECT_EQ(clock.Text(), "1:00");
    EXPECT_FALSE(hud.TimerPaused());
    stepUntil(45.5f);
    player.Step(1);
    EXPECT_EQ(clock.Text(), "0:45");
    EXPECT_NEAR(fill(), rules.Locker().TimeRemaining() / 60, 0.01f);
    // A freeze holds the clock: the fill keeps its length and greys, and comes back with it.
    rules.TriggerFreezeTimer(2);
    player.Step(2);
    ASSERT_TRUE(hud.TimerPaused());
    const float held = fill();
    EXPECT_NE(hud.img_TimerFill->color, tivra::Color::White());
    player.Step(60);
    EXPECT_EQ(fill(), held);
    player.Step(120);
    EXPECT_FALSE(hud.TimerPaused());
    EXPECT_EQ(hud.img_TimerFill->color, tivra::Color::White());
    // Thirty seconds left comes in words over the boards; the last five as numbers.
    // The caller says it too as the clock reads 0:30.
    stepUntil(30.5f);
    player.Step(1);
    EXPECT_TRUE(SoundPlaying("vo_en_f_thirty_seconds"));
    EXPECT_FALSE(SoundPlaying("vo_en_f_ten_seconds"));
    stepUntil(29.9f);
    player.Step(1);
    EXPECT_EQ(clock.Text(), "0:29");
    EXPECT_EQ(screens->callout->Text(), "30 seconds left!");
    stepUntil(10.5f);
    player.Step(1);
    EXPECT_TRUE(SoundPlaying("vo_en_f_ten_seconds"));
    stepUntil(4.9f);
    player.Step(1);
    EXPECT_EQ(screens->callout->Text(), "4");
    // Its last second reads 0:00: the seconds are whole ones, rounded down.
    stepUntil(0.4f);
    player.Step(1);
    EXPECT_GT(rules.Locker().TimeRemaining(), 0);
    EXPECT_EQ(clock.Text(), "0:00");
    EXPECT_EQ(hud.timer->PulseIndex(), 3);
    // The end stops it there, calm.
    for (int frame = 0; frame < 60 * 5 && rules.CurrentState() != EGameState::EndGameSequence; ++frame) {
        player.Step(1);
    }
    ASSERT_EQ(rules.CurrentState(), EGameState::EndGameSequence);
    player.Step(1);
    EXPECT_EQ(hud.timer->PulseIndex(), 0);
    EXPECT_EQ(clock.Text(), "0:00");
}

TEST_F(HostTest, TheSettingsMenuLanguageTurnsTheStartScreenSpanish) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 3}})));
    player.Step(60);
    ASSERT_TRUE(player.Tap("Settings"));
    player.Step(20);
    // This host cannot vibrate: the line says so where the switch would stand.
    EXPECT_TRUE(player.Find("Vibration is switched off for this device.").IsObject());
    ASSERT_TRUE(player.Tap("Menu: English"));
    player.Step(5);
    // The settings themselves turn Spanish, and so does the start screen under them.
    for (const char* text :
         {"Menú: Español", "Cartas: English", "Voz: Mujer", "Sonido", "Cantor", "Cómo jugar", "Cerrar", "AJUSTES",
          "BINGO DE ESTAMPAS", "JUGAR", "La vibración está apagada en este dispositivo.", "Volumen del sonido",
          "Volumen de la música"}) {
        EXPECT_TRUE(player.Find(text).IsObject()) << text;
    }
    // Nothing keeps an English name, the volume bars' and the caller's included.
    const std::vector<std::string> english{"PLAY",         "Sound",        "Close", "Voice: Female",
                                           "Sound volume", "Music volume", "Caller"};
    for (const std::string& text : english) {
        EXPECT_FALSE(player.Find(text).IsObject()) << text;
    }
    // Nor do the rules opened from there.
    ASSERT_TRUE(player.Tap("Cómo jugar"));
    player.Step(60);
    for (const std::string& text : english) {
        EXPECT_FALSE(player.Find(text).IsObject()) << text << " over the rules";
    }
    ASSERT_TRUE(player.Tap("Cerrar"));
    player.Step(60);
    // And back.
    ASSERT_TRUE(player.Tap("Menú: Español"));
    player.Step(5);
    for (const char* text : {"Menu: English", "Sound", "Close", "PLAY"}) {
        EXPECT_TRUE(player.Find(text).IsObject()) << text;
    }
}

TEST_F(HostTest, TheCardsLanguageChosenDuringPlayRenamesTheBoardsCards) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "2"}}), Record({{"Seed", 5}})));
    player.Step(60);
    PressPlay(player);
    player.Step(400);
    const BingoWorld* world = Find<BingoWorld>();
    ASSERT_TRUE(world && world->currentGame);
    const int firstID = world->currentGame->Boards().GetBoardModel(0).CardAt(0);
    const int behindID = world->currentGame->Boards().GetBoardModel(1).CardAt(0);
    const DeckManager spanish = BuiltDeck(ELocaleType::Spanish);
    const std::string english = world->deck.GetDisplayName(firstID);
    ASSERT_TRUE(PieceNamed(player, english).IsObject());
    ASSERT_TRUE(player.Tap("II"));
    player.Step(20);
    ASSERT_TRUE(player.Tap("Cards: English"));
    player.Step(5);
    ASSERT_TRUE(player.Tap("Resume"));
    player.Step(20);
    // The board in front answers to the Spanish names now, and the one behind has them too.
    EXPECT_EQ(world->deck.LocaleBundle(), "loteria_default_deck_spanish_vo");
    EXPECT_TRUE(PieceNamed(player, spanish.GetDisplayName(firstID)).IsObject());
    EXPECT_FALSE(PieceNamed(player, english).IsObject());
    const BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(screens && screens->boards.size() == 2);
    EXPECT_EQ(screens->boards[1].cells[0].inspect->label, spanish.GetDisplayName(behindID));
}

// The rules opened from the settings over the start screen end on PLAY too: the game starts from there, the
// settings and the start screen leave with the rules, and the countdown runs rather than standing under a menu.
TEST_F(HostTest, ThePlayOfTheRulesOpenedFromTheSettingsOverTheStartScreenStartsTheGame) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 3}})));
    player.Step(60);
    ASSERT_TRUE(player.Tap("Settings"));
    player.Step(20);
    // The settings' own rules button, over the start screen's.
    tivra::Value rules;
    for (const tivra::Value& node : player.Nodes()) {
        if (node["label"].StringOr("") == "How to play" && node.Has("control")) {
            rules = node;
        }
    }
    ASSERT_TRUE(rules.IsObject());
    player.Tap(Player::Centre(rules));
    player.Step(30);
    for (int page = 0; page < 8; ++page) {
        const tivra::Value next = PagerButton(player);
        ASSERT_TRUE(next.IsObject());
        if (next["label"].StringOr("") == "PLAY") {
            break;
        }
        player.Tap(Player::Centre(next));
        player.Step(20);
    }
    ASSERT_EQ(PagerButton(player)["label"].StringOr(""), "PLAY");
    player.Tap(Player::Centre(PagerButton(player)));
    ASSERT_NE(player.Until("startGame", 10), nullptr);
    player.Step(90);
    const BingoScreens* screens = Find<BingoScreens>();
    const BingoWorld* world = Find<BingoWorld>();
    ASSERT_TRUE(screens && world && world->currentGame);
    EXPECT_FALSE(screens->settings->IsOpen());
    EXPECT_FALSE(screens->startScreen->IsOpen());
    EXPECT_FALSE(screens->IsMenuOpen());
    EXPECT_NE(world->currentGame->CurrentState(), EGameState::Idle);
    EXPECT_GT(world->currentGame->StateTime(), 0.5f) << "the countdown runs";
}

TEST_F(HostTest, TheStartScreenOpensTheRulesFirstAndTakesNoPlayUnderTheSettings) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 3}})));
    player.Step(60);
    // The advanced rules wait until the basic ones have been seen.
    EXPECT_FALSE(player.Find("More rules").Has("control"));
    // Under the settings, PLAY does nothing.
    ASSERT_TRUE(player.Tap("Settings"));
    player.Step(20);
    const tivra::Value play = player.Find("PLAY");
    EXPECT_FALSE(play.Has("control"));
    if (play.IsObject()) {
        player.Tap(Player::Centre(play));
    }
    player.Step(20);
    EXPECT_TRUE(player.Called("startGame").empty());
    // Whatever of the settings the tap met (their own rules, say), back out to the start screen.
    for (int i = 0; i < 3; ++i) {
        for (const tivra::Value& node : player.Nodes()) {
            if (node["label"].StringOr("") == "Close" && node.Has("control")) {
                player.Tap(Player::Centre(node));
                break;
            }
        }
        player.Step(20);
    }
    ASSERT_TRUE(player.Find("PLAY").Has("control"));
    // A first PLAY opens the rules rather than the game; closed, they leave the advanced rules offered, and the
    // next PLAY starts the game.
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(30);
    ASSERT_TRUE(PagerButton(player).IsObject());
    EXPECT_TRUE(player.Called("startGame").empty());
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(30);
    EXPECT_TRUE(player.Find("More rules").Has("control"));
    // The advanced rules say what everything pays, from the tuning in play: the points of daubs, skips, lines and
    // blackouts, and the streaks' bands, the last one open at the top.
    ASSERT_TRUE(player.Tap("More rules"));
    player.Step(30);
    for (int page = 0; page < 8 && !player.Find("WHAT IT PAYS").IsObject(); ++page) {
        player.Tap(Player::Centre(PagerButton(player)));
        player.Step(20);
    }
    ASSERT_TRUE(player.Find("WHAT IT PAYS").IsObject());
    const GameTuning& t = ShippedGameTuning();
    // Each number plain, without separators.
    EXPECT_TRUE(
        player.Find(tivra::Format("{0} pts to {1} pts", t.ScoreDaub, t.ScoreDaub + t.ScoreBonusTimeDaub)).IsObject());
    EXPECT_TRUE(player.Find(tivra::Format("{0} pts", t.ScoreWrongDaub)).IsObject());
    EXPECT_TRUE(player.Find(tivra::Format("{0} pts", t.ScoreBingo)).IsObject());
    player.Tap(Player::Centre(PagerButton(player)));
    player.Step(20);
    ASSERT_TRUE(player.Find("STREAKS").IsObject());
    const int lastLow = t.StreakScores[t.StreakScores.size() - 2].MaxStreakCount + 1;
    EXPECT_TRUE(player.Find("1 - " + std::to_string(t.StreakScores[0].MaxStreakCount) + " Buenas").IsObject());
    EXPECT_TRUE(player.Find(std::to_string(lastLow) + " + Buenas").IsObject());
    EXPECT_TRUE(player.Find(std::to_string(t.StreakScores[0].ScorePerStreak) + " each").IsObject());
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(30);
    ASSERT_TRUE(player.Tap("PLAY"));
    ASSERT_NE(player.Until("startGame", 10), nullptr);
}

// The corner button opens the settings as the labelled one does; a language chosen on the start screen reaches the
// deck; PLAY sends the title away on its "Hide", the partner brand's title under its skin.
TEST_F(HostTest, TheStartScreensCornerOpensTheSettingsAndItsTitleGoesAsPlayStarts) {
    for (const char* skin : {"", "skinZW"}) {
        SCOPED_TRACE(skin);
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}, {"SK", skin}}), Record({{"Seed", 3}})));
        player.Step(60);
        BingoScreens* screens = Find<BingoScreens>();
        BingoWorld* world = Find<BingoWorld>();
        ASSERT_TRUE(screens && world);
        StartScreen& start = *screens->startScreen;
        tivra::Animator* shown = (*skin ? start.Logo_animCon_ZW : start.Logo_animCon).TryGet();
        tivra::Animator* other = (*skin ? start.Logo_animCon : start.Logo_animCon_ZW).TryGet();
        ASSERT_TRUE(shown && other);
        EXPECT_TRUE(shown->Owner().ActiveInHierarchy());
        EXPECT_FALSE(other->Owner().ActiveSelf());
        EXPECT_EQ(start.logo.TryGet(), shown->Owner().GetComponentInChildren<tivra::Label>(true));
        ASSERT_TRUE(player.Tap("SettingsCorner"));
        player.Step(20);
        EXPECT_TRUE(screens->settings->IsOpen());
        screens->settings->CloseQuietly();
        player.Step(20);
        start.OnLocaleButtonPressed(ELocaleType::Spanish);
        EXPECT_EQ(world->deck.CurrentLocale(), ELocaleType::Spanish);
        Tivra3PrimeCommon::StoredSettings::SetInt(StartScreen::kHasOpenedHowToPlay, 1);
        EXPECT_EQ(shown->CurrentState(), "Shown");
        ASSERT_TRUE(player.Tap("PLAY"));
        player.Step(2);
        EXPECT_EQ(shown->CurrentState(), StartScreen::kHide);
    }
}

// A player who has seen the one-board rules still gets them at the first PLAY of a game of several boards, which
// marks that layout's rules seen; closed, the next PLAY starts the game.
TEST_F(HostTest, TheFirstPlayOfAGameOfSeveralBoardsOpensTheRulesOnceMore) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "2"}}), Record({{"Seed", 3}})));
    player.Step(60);
    Tivra3PrimeCommon::StoredSettings::SetInt(StartScreen::kHasOpenedHowToPlay, 1);
    EXPECT_TRUE(StartScreen::ShouldOpenHowToPlay(false));
    EXPECT_FALSE(StartScreen::ShouldOpenHowToPlay(true));
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(30);
    ASSERT_TRUE(PagerButton(player).IsObject());
    EXPECT_TRUE(player.Called("startGame").empty());
    EXPECT_TRUE(StartScreen::HasOpenedHowToPlayMultiboard());
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(30);
    ASSERT_TRUE(player.Tap("PLAY"));
    ASSERT_NE(player.Until("startGame", 10), nullptr);
}

// A tap on the dimmed screen around the rules' pages closes them, as their corner button does, from the start screen
// and over the settings in play alike; a tap on the pages themselves turns nothing.
TEST_F(HostTest, ATapBesideTheRulesPagesClosesThem) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 3}})));
    player.Step(60);
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(screens && screens->howToPlay);
    ASSERT_TRUE(player.Tap("How to play"));
    player.Step(30);
    ASSERT_TRUE(screens->howToPlay->IsOpen());
    const auto [x, y] = Player::Centre(PagerButton(player));
    player.Tap(std::pair{x, y - 300});
    player.Step(30);
    EXPECT_TRUE(screens->howToPlay->IsOpen()) << "a tap on the page";
    int closings = 0;
    screens->uiDelegates.AddHowToPlayClosed([&closings] { ++closings; });
    player.Tap(std::pair{x, 60.0f});
    player.Step(30);
    EXPECT_FALSE(screens->howToPlay->IsOpen());
    EXPECT_TRUE(player.Find("PLAY").Has("control"));
    EXPECT_EQ(closings, 1) << "the interface's hub hears that the rules closed";
    // Closed by their last PLAY, they start the game and tell no closing.
    PressPlay(player);
    EXPECT_EQ(closings, 1);
}

// A card power-up lays the cover over the called card, which waits under it; instant calls show the frame round the
// shelf with it; back in play the cover lifts away.
TEST_F(HostTest, TheCardPowerUpsLayTheCoverOverTheCalledCard) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 5}})));
    player.Step(60);
    PressPlay(player);
    player.Step(300);
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(screens && screens->cardRevealerManager._cardCover && screens->cardRevealerManager._cardCoverMask);
    const tivra::SceneObject& cover = *screens->cardRevealerManager._cardCover;
    const tivra::SceneObject& mask = *screens->cardRevealerManager._cardCoverMask;
    EXPECT_FALSE(cover.ActiveSelf());
    struct Case {
        EGameState state;
        bool cover, mask;
    };
    for (const Case& c :
         {Case{EGameState::FreeImagePowerUp, true, false}, Case{EGameState::Core, false, false},
          Case{EGameState::InstantCardsPowerUp, true, true}, Case{EGameState::MiniGame, false, false},
          Case{EGameState::FreeImagePowerUp, true, false}, Case{EGameState::EndGameSequence, false, false}}) {
        SCOPED_TRACE(int(c.state));
        screens->StateChanged(EGameState::Core, c.state);
        player.Step(20);
        EXPECT_EQ(screens->cardRevealerManager.CardCoverShown(), c.cover);
        EXPECT_EQ(cover.ActiveSelf(), c.cover) << "switched off once it has left";
        EXPECT_EQ(mask.ActiveSelf(), c.mask);
        if (c.cover) {
            EXPECT_FLOAT_EQ(cover.GetComponent<tivra::CanvasGroup>()->alpha, 1);
        }
    }
}

// The controls only ask, through the interface's hub: SKIP, a board's button, the Buena button, GO! and PLAY raise
// their requests once each, and what they ask then happens (a board's press brings its board).
TEST_F(HostTest, TheControlsAskThroughTheInterfacesHub) {
    Player player;
    ASSERT_TRUE(
        Launched(player, kGame, Record({{"BOARDAMOUNT", "2"}}), Record({{"Seed", 8}, {"ENABLEBUENABUTTON", 1}})));
    player.Step(60);
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(screens);
    UIDelegates& hub = screens->uiDelegates;
    std::vector<std::string> heard;
    hub.AddStartButtonClicked([&] { heard.push_back("start"); });
    hub.AddHowToPlayStartClicked([&](Tivra3PrimeCommon::HowToPlayPager*) { heard.push_back("rules play"); });
    hub.AddAccelButtonActive([&](bool on) { heard.push_back(on ? "go" : "go off"); });
    int ticks = 0;
    hub.AddCountDownTickUpdate([&] { ++ticks; });
    hub.AddSkipButtonClicked([&] { heard.push_back("skip"); });
    hub.AddMatchButtonClicked([&] { heard.push_back("buena"); });
    hub.AddBoardButtonClicked([&](int board, bool fromSwipe) {
        heard.push_back("board " + std::to_string(board) + (fromSwipe ? " swiped" : ""));
    });
    PressPlay(player);
    // The start screen, which heard the rules' last PLAY first, asks for the start as it hears it.
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "rules play"}));
    heard.clear();
    BingoWorld* world = Find<BingoWorld>();
    ASSERT_TRUE(world && world->currentGame);
    BingoRules& rules = *world->currentGame;
    while (rules.StateTime() <= rules.Tuning().CountdownDelayToAllowSkipInSec) {
        player.Step();
    }
    const auto [x, y] = Player::Centre(player.Find("GO!"));
    player.Session().Touch("down", x, y);
    player.Step();
    player.Session().Touch("up", x, y);
    player.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"go", "go off"}));
    heard.clear();
    while (rules.CurrentState() != EGameState::Core) {
        player.Step();
    }
    player.Step(60);
    EXPECT_GE(ticks, 2) << "a number of the countdown and its start";
    ASSERT_TRUE(player.Tap("Board 2"));
    player.Step(30);
    EXPECT_EQ(rules.Run().CurrentBoardIndexOnFocus, 1);
    ASSERT_TRUE(player.Tap("SKIP"));
    player.Step();
    screens->buenaButton->onClick.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"board 1", "skip", "buena"}));
}

// The first page's rising points keep under its title all through its picture's loop.
TEST_F(HostTest, TheFirstRulesPagesPointsRiseWithinTheirPictureUnderTheTitle) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 3}})));
    player.Step(60);
    ASSERT_TRUE(player.Tap("How to play"));
    player.Step(10);
    const tivra::Value title = player.Find("LISTEN FOR THE CALL");
    ASSERT_TRUE(title.IsObject());
    const double titleFoot = title["rect"][1].AsDouble() + title["rect"][3].AsDouble();
    int seen = 0;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        player.Step(1);
        const tivra::Value points = player.Find("+100");
        if (points.IsObject()) {
            ++seen;
            EXPECT_GE(points["rect"][1].AsDouble(), titleFoot) << "frame " << frame;
        }
    }
    EXPECT_GT(seen, 0) << "the points never showed";
}

// The basic rules' pages as they show: the first three play their clips over their own moving pictures, a
// player who has seen the pages of one board opens a game of three at the page about the boards, and during play
// the settings open the pages over themselves, the last page's button closing them back onto the settings.
TEST_F(HostTest, TheRulesPlayTheirClipsOpenAtTheLayoutsPageAndOpenOverTheSettingsInPlay) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "3"}}), Record({{"Seed", 3}})));
    player.Step(60);
    Tivra3PrimeCommon::StoredSettings::SetInt(StartScreen::kHasOpenedHowToPlay, 1);
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_NE(screens, nullptr);
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(30);
    Tivra3PrimeCommon::HowToPlayPager* pager = screens->howToPlay.TryGet();
    ASSERT_TRUE(pager && pager->IsOpen());
    EXPECT_EQ(pager->Page(), 3);
    EXPECT_TRUE(player.Find("SWIPE BETWEEN BOARDS").IsObject());
    // Back to the first page: its clip covers its picture within a quarter of a second.
    for (int i = 0; i < 3; ++i) {
        pager->Previous();
        player.Step(2);
    }
    player.Step(15);
    ASSERT_EQ(pager->Page(), 0);
    auto clipOf = [&](int page) {
        tivra::SceneObject* p = pager->pages[size_t(page)].TryGet();
        return p ? p->GetComponentInChildren<Tivra3PrimeCommon::HelpPageVideo>(true) : nullptr;
    };
    ASSERT_NE(clipOf(0), nullptr);
    EXPECT_TRUE(clipOf(0)->VideoShowing());
    EXPECT_EQ(clipOf(3), nullptr);
    // The last page's PLAY starts the game.
    for (int page = 0; page < 4; ++page) {
        player.Tap(Player::Centre(PagerButton(player)));
        player.Step(20);
    }
    ASSERT_NE(player.Until("startGame", 10), nullptr);
    player.Step(400);
    ASSERT_TRUE(player.Tap("II"));
    player.Step(20);
    ASSERT_TRUE(player.Tap("How to play"));
    player.Step(20);
    ASSERT_TRUE(pager->IsOpen());
    EXPECT_EQ(pager->Page(), 0);
    for (int page = 0; page < 4; ++page) {
        const tivra::Value next = PagerButton(player);
        ASSERT_TRUE(next.IsObject()) << page;
        EXPECT_EQ(next["label"].StringOr(""), page == 3 ? "DONE" : "Next");
        player.Tap(Player::Centre(next));
        player.Step(20);
    }
    EXPECT_FALSE(pager->IsOpen());
    EXPECT_TRUE(screens->settings->IsOpen());
    EXPECT_TRUE(player.Find("Resume").Has("control"));
}

TEST_F(HostTest, TheCameraKeepsTheBoardWholeAndCentredInItsAreaWithTheOthersTuckedBehindOnEveryScreenShape) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "3"}}), Record({{"Seed", 99}})));
    player.Step(60);
    PressPlay(player);
    player.Step(200);
    for (const auto& [width, height] : {std::pair{540, 960}, {540, 1260}, {720, 960}, {540, 1170}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        player.Session().Resize(width, height);
        player.Step(10);
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (const tivra::Value& node : player.Nodes()) {
            if (node["control"].StringOr("") == "piece") {
                const auto& r = node["rect"];
                left = std::min(left, float(r[0].AsDouble()));
                top = std::min(top, float(r[1].AsDouble()));
                right = std::max(right, float(r[0].AsDouble() + r[2].AsDouble()));
                bottom = std::max(bottom, float(r[1].AsDouble() + r[3].AsDouble()));
            }
        }
        auto byPath = [&](const std::string& end) {
            for (const tivra::Value& node : player.Nodes()) {
                if (node["path"].StringOr("").ends_with(end)) {
                    return node;
                }
            }
            return tivra::Value();
        };
        const tivra::Value swap = byPath("/Buttons/Board2"), slot = byPath("/Buttons/PowerUps/PowerUp1");
        ASSERT_TRUE(swap.IsObject() && slot.IsObject());
        const float above = float(swap["rect"][1].AsDouble() + swap["rect"][3].AsDouble());
        const float below = float(slot["rect"][1].AsDouble());
        // Whole on screen, clear of the swap row and the slots, wide, and in the middle of the room between them.
        EXPECT_GE(left, 0);
        EXPECT_LE(right, float(width));
        EXPECT_GT(top, above);
        EXPECT_LT(bottom, below);
        EXPECT_GT(right - left, 420);
        EXPECT_NEAR((top + bottom) / 2, (above + below) / 2, 10);
        // The boards behind show no more than a sliver past the one in front, inside the ring round it: their
        // backdrops' corners in the world against the front one's.
        BingoScreens* screens = Find<BingoScreens>();
        ASSERT_TRUE(screens && screens->boards.size() == 3u);
        auto corners = [](const BoardView& view) {
            tivra::RectF local;
            std::vector<tivra::Vec3> out;
            if (view.back->LocalBounds(local)) {
                for (const tivra::Vec2 c : {tivra::Vec2{local.x, local.y}, tivra::Vec2{local.x + local.width, local.y},
                                            tivra::Vec2{local.x, local.y + local.height},
                                            tivra::Vec2{local.x + local.width, local.y + local.height}}) {
                    out.push_back(view.back->Owner().TransformPoint({c.x, c.y, 0}));
                }
            }
            return out;
        };
        // Every card of the board in front is named on its ribbon, the 9:16 screen's smaller cards too.
        for (const LCard& card : screens->boards[0].cells) {
            EXPECT_TRUE(card._cardName->Owner().ActiveInHierarchy()) << card._cardName->Text();
            EXPECT_TRUE(card._backgroundTextToColorize->Owner().ActiveInHierarchy());
        }
        const std::vector<tivra::Vec3> front = corners(screens->boards[0]);
        ASSERT_EQ(front.size(), 4u);
        for (size_t b = 1; b < 3; ++b) {
            for (const tivra::Vec3& c : corners(screens->boards[b])) {
                EXPECT_LE(c.x, front[1].x + 0.15f) << "board " << b;
                EXPECT_GE(c.y, front[0].y - 0.15f) << "board " << b;
                EXPECT_LE(c.y, front[2].y + 0.15f) << "board " << b;
            }
        }
    }
}

// On a wide window the start screen's title stands on the left and its buttons on the right, unshrunk; upright
// again, the buttons stand under the title as before.
TEST_F(HostTest, AWideWindowSetsTheStartScreensButtonsBesideItsTitle) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 3}})));
    player.Step(60);
    auto rectOf = [&player](const std::string& end) {
        for (const tivra::Value& node : player.Nodes()) {
            if (node["path"].StringOr("").ends_with(end)) {
                const auto& r = node["rect"];
                return tivra::RectF{float(r[0].AsDouble()), float(r[1].AsDouble()), float(r[2].AsDouble()),
                                    float(r[3].AsDouble())};
            }
        }
        return tivra::RectF{0, 0, 0, 0};
    };
    player.Session().Resize(540, 960);
    player.Step(5);
    const tivra::RectF uprightPlay = rectOf("/PlayBox/PLAY"), uprightLogo = rectOf("/Logo/Label");
    ASSERT_GT(uprightPlay.width, 0);
    ASSERT_GT(uprightLogo.width, 0);
    EXPECT_GT(uprightPlay.y, uprightLogo.y + uprightLogo.height);
    player.Session().Resize(1170, 540);
    player.Step(5);
    const tivra::RectF play = rectOf("/PlayBox/PLAY"), logo = rectOf("/Logo/Label"), settings = rectOf("/Settings");
    EXPECT_GT(play.x, logo.x + logo.width);
    EXPECT_LT(play.y, logo.y + logo.height);
    EXPECT_GE(logo.y + logo.height, 0);
    EXPECT_LE(logo.y + logo.height, 540);
    EXPECT_LE(settings.x + settings.width, 1170);
    EXPECT_LE(settings.y + settings.height, 540);
    EXPECT_GE(play.height, uprightPlay.height);
    player.Session().Resize(540, 960);
    player.Step(5);
    EXPECT_NEAR(rectOf("/PlayBox/PLAY").x, uprightPlay.x, 0.5f);
    EXPECT_NEAR(rectOf("/PlayBox/PLAY").y, uprightPlay.y, 0.5f);
    EXPECT_NEAR(rectOf("/Logo/Label").y, uprightLogo.y, 0.5f);
}

// On a wide window the column's halves stand side by side at full height: the boards to the right of the caller's
// table, as large as upright, and the column unshrunk; turned upright again the boards go back below the swap row.
TEST_F(HostTest, AWideWindowSetsTheBoardsBesideTheCallersTableAtFullSize) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "3"}}), Record({{"Seed", 99}})));
    player.Step(60);
    PressPlay(player);
    player.Step(200);
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(screens);
    auto pieces = [&player] {
        tivra::RectF box{1e9f, 1e9f, 0, 0};
        float right = -1e9f, bottom = -1e9f, cardHeight = 0;
        for (const tivra::Value& node : player.Nodes()) {
            if (node["control"].StringOr("") == "piece" &&
                node["path"].StringOr("").starts_with("BoardManager/Board1")) {
                const auto& r = node["rect"];
                box.x = std::min(box.x, float(r[0].AsDouble()));
                box.y = std::min(box.y, float(r[1].AsDouble()));
                right = std::max(right, float(r[0].AsDouble() + r[2].AsDouble()));
                bottom = std::max(bottom, float(r[1].AsDouble() + r[3].AsDouble()));
                cardHeight = float(r[3].AsDouble());
            }
        }
        box.width = right - box.x;
        box.height = bottom - box.y;
        return std::pair{box, cardHeight};
    };
    player.Session().Resize(540, 960);
    player.Step(10);
    const auto [before, uprightCard] = pieces();
    player.Session().Resize(1170, 540);
    player.Step(10);
    const auto [wide, wideCard] = pieces();
    const tivra::RectF table = screens->calledArea->GetComponent<tivra::RectTransform>()->ScreenRect();
    const tivra::RectF top = screens->topBar->GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(screens->column->LocalScale().x, 1);
    EXPECT_GT(wide.x, table.x + table.width);
    EXPECT_GE(wide.y, 0);
    EXPECT_LE(wide.x + wide.width, 1170);
    EXPECT_LE(wide.y + wide.height, 540);
    EXPECT_GE(top.y, 0);
    EXPECT_GE(wideCard, uprightCard);
    // A daub's grade comes up under the called card, on its half rather than over the boards.
    const tivra::RectF region = screens->callouts->CustomRoot->GetComponent<tivra::RectTransform>()->ScreenRect();
    const float perPoint =
        region.width / screens->callouts->CustomRoot->GetComponent<tivra::RectTransform>()->Rect().width;
    const float gradeX = region.x + screens->callouts->gradePosition().x * perPoint;
    EXPECT_GT(gradeX, table.x);
    EXPECT_LT(gradeX, table.x + table.width);
    player.Session().Resize(540, 960);
    player.Step(10);
    const auto [upright, card] = pieces();
    EXPECT_NEAR(upright.x, before.x, 0.5f);
    EXPECT_NEAR(upright.y, before.y, 0.5f);
    EXPECT_NEAR(card, uprightCard, 0.5f);
}

TEST_F(HostTest, TheWildCardsFirstPopupShowsItsOwnPageAndATapAnywhereClosesItBackIntoPlay) {
    // GOT IT, the panel's own text, and the screen well outside the panel all close it.
    enum class Where { GotIt, Title, Corner };
    for (Where where : {Where::GotIt, Where::Title, Where::Corner}) {
        SCOPED_TRACE(int(where));
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "3"}}), Record({{"Seed", 7}})));
        player.Step(60);
        PressPlay(player);
        const BingoWorld* world = Find<BingoWorld>();
        ASSERT_TRUE(world);
        for (int f = 0; f < 60 * 30 && !player.Find("GOT IT").Has("control"); f += 10) {
            player.Step(10);
        }
        ASSERT_TRUE(player.Find("GOT IT").Has("control"));
        ASSERT_TRUE(world->currentGame);
        EXPECT_EQ(world->currentGame->CurrentState(), EGameState::DisplayTutorial);
        // The page of the wild cards stands alone.
        EXPECT_TRUE(player.Find("WILD CARD!").IsObject());
        EXPECT_FALSE(player.Find("POWER-UP").IsObject());
        // What lies behind the popup takes no touches while it stands.
        ASSERT_TRUE(player.Find("SKIP").IsObject());
        EXPECT_FALSE(player.Find("SKIP").Has("control"));
        // A tap as it comes up is discarded, so the popup is not dismissed unread; once its guard has passed the
        // same tap closes it.
        const TutorialPopup* popup = Find<TutorialPopup>();
        ASSERT_TRUE(popup);
        ASSERT_TRUE(popup->ShouldDiscardClose());
        ASSERT_TRUE(player.Tap("GOT IT"));
        EXPECT_TRUE(player.Find("GOT IT").Has("control"));
        EXPECT_EQ(world->currentGame->CurrentState(), EGameState::DisplayTutorial);
        player.Step(int(BingoScreens::kTutorialCloseGuard * 60) + 1);
        EXPECT_FALSE(popup->ShouldDiscardClose());
        switch (where) {
            case Where::GotIt:
                ASSERT_TRUE(player.Tap("GOT IT"));
                break;
            case Where::Title:
                player.Tap(Player::Centre(player.Find("WILD CARD!")));
                break;
            case Where::Corner:
                player.Tap(std::pair<float, float>{30, 1140});
                break;
        }
        player.Step(10);
        EXPECT_FALSE(player.Find("GOT IT").Has("control"));
        EXPECT_NE(world->currentGame->CurrentState(), EGameState::DisplayTutorial);
    }
}

TEST_F(HostTest, APowerUpsFirstPopupLeavesItsSlotAboveItAndAPressThereStartsThePowerUp) {
    Player player;
    ASSERT_TRUE(OneBoardInPlay(player, false));
    const BingoWorld* world = Find<BingoWorld>();
    ASSERT_TRUE(world);
    // Daubs every called card of the board until a slot fills and its popup comes up.
    std::string last;
    for (int frame = 0; frame < 60 * 180 && !player.Find("POWER-UP").IsObject(); ++frame) {
        player.Step(1);
        const std::string name = CalledName(player);
        if (!name.empty() && name != last) {
            if (const tivra::Value piece = PieceNamed(player, name); piece.IsObject()) {
                last = name;
                player.Step(10);
                player.Tap(Player::Centre(piece));
            }
        }
    }
    ASSERT_TRUE(player.Find("POWER-UP").IsObject());
    ASSERT_TRUE(world->currentGame);
    ASSERT_EQ(world->currentGame->CurrentState(), EGameState::DisplayTutorial);
    player.Step(int(BingoScreens::kTutorialCloseGuard * 60) + 1);
    // What else lies behind the popup takes no touches; the slot it speaks of does.
    EXPECT_FALSE(player.Find("SKIP").Has("control"));
    tivra::Value slot;
    for (const tivra::Value& node : player.Nodes()) {
        if (node["path"].StringOr("").ends_with("/Buttons/PowerUps/PowerUp1")) {
            slot = node;
        }
    }
    ASSERT_TRUE(slot.Has("control"));
    const PowerUpType type = world->currentGame->PowerUps().Slots()[0].Type;
    player.Tap(Player::Centre(slot));
    player.Step(10);
    EXPECT_FALSE(player.Find("GOT IT").Has("control"));
    switch (type) {
        case PowerUpType::FREE_IMAGE:
            EXPECT_EQ(world->currentGame->CurrentState(), EGameState::FreeImagePowerUp);
            break;
        case PowerUpType::INSTANT_CALLS:
            EXPECT_EQ(world->currentGame->CurrentState(), EGameState::InstantCardsPowerUp);
            break;
        default:
            EXPECT_EQ(world->currentGame->CurrentState(), EGameState::Core);
            EXPECT_TRUE(world->currentGame->Run().CardDisplayTimerPaused);
            break;
    }
    // Its banner stands at the conveyor's height, clear of the boards' top row.
    player.Step(20);
    const BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(screens && screens->powerUpScreen && screens->calledArea);
    const tivra::RectF banner = screens->powerUpScreen->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
    const tivra::RectF belt = screens->calledArea->GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_NEAR(banner.y + banner.height / 2, belt.y + belt.height / 2, 1.0f);
    // On screen, top down: the banner's name sits 6 below its top edge and 22 above its bottom one.
    float bannerBottom = -1, rowTop = 1e9f;
    for (const tivra::Value& node : player.Nodes()) {
        const std::string path = node["path"].StringOr("");
        const tivra::Value& r = node["rect"];
        if ((path.ends_with("PowerUpBanner/Title/Label") || path.ends_with("PowerUpBanner/RightTitle/Label")) &&
            !node["text"].StringOr("").empty()) {
            bannerBottom = float(r[1].AsDouble() + r[3].AsDouble()) + 22;
        }
        if (node["control"].StringOr("") == "piece") {
            rowTop = std::min(rowTop, float(r[1].AsDouble()));
        }
    }
    ASSERT_GT(bannerBottom, 0);
    EXPECT_LT(bannerBottom, rowTop);
}

TEST_F(HostTest, LosingFocusAloneHoldsTheGameUnderTheSettingsAndSpendsTheAllowanceOnce) {
    Player player;
    ASSERT_TRUE(OneBoardInPlay(player, false));
    ASSERT_FALSE(UntilACalledCardLiesOnTheBoard(player).empty());
    const BingoWorld* world = Find<BingoWorld>();
    const BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(world && world->currentGame && screens);
    const DataLockerState& locker = world->currentGame->Locker();
    const double played = locker.ElapsedGameTime.Get();
    // Focus goes (a system dialog over the game) while the game is still drawn: it is held under the settings,
    // its time spent from the pause allowance, frame by frame.
    tivra::Engine::Get().SetFocus(false);
    player.Step(60);
    EXPECT_TRUE(world->currentGame->AppPaused());
    EXPECT_TRUE(screens->settings->IsOpen());
    EXPECT_NEAR(locker.ElapsedGameTime.Get(), played, 1e-6);
    EXPECT_NEAR(locker.ElapsedPauseTime.Get(), 1, 0.05);
    // Its return, and the application's own pause and return in the same moment, charge nothing more.
    tivra::Engine::Get().SetPaused(true);
    tivra::Engine::Get().SetPaused(false);
    tivra::Engine::Get().SetFocus(true);
    player.Step(2);
    EXPECT_NEAR(locker.ElapsedPauseTime.Get(), 1 + 2.0 / 60, 0.05);
    EXPECT_NEAR(locker.ElapsedGameTime.Get(), played, 1e-6);
}

TEST_F(HostTest, TheSkipButtonRestsASecondAfterEachCallAndStaysOffOnceItHasSkippedTheCard) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 11}, {"WILDCARDS", "0"}})));
    player.Step(60);
    PressPlay(player);
    const BingoWorld* world = Find<BingoWorld>();
    ASSERT_TRUE(world && world->currentGame);
    const BingoRules& rules = *world->currentGame;
    const GameState& run = rules.Run();
    ASSERT_FLOAT_EQ(rules.Tuning().SkipButtonCooldown, 1.0f);
    // Three calls in turn: each time the button takes no press for its second of rest, then takes one that skips.
    for (int call = 0; call < 3; ++call) {
        SCOPED_TRACE(call);
        const int before = run.CurrentDisplayCardIndex;
        for (int f = 0;
             f < 60 * 20 && (run.CurrentDisplayCardIndex == before || rules.CurrentState() != EGameState::Core); ++f) {
            player.Step(1);
        }
        ASSERT_NE(run.CurrentDisplayCardIndex, before);
        ASSERT_FALSE(run.CurrentDisplayedCardSkipped);
        player.Step(50);
        EXPECT_FALSE(player.Find("SKIP").Has("control"));
        // A press while it rests does nothing, and makes no sound of its own.
        player.Tap("SKIP");
        player.Step(1);
        EXPECT_FALSE(run.CurrentDisplayedCardSkipped);
        EXPECT_FALSE(SoundPlaying("button_skip"));
        player.Step(12);
        ASSERT_TRUE(player.Find("SKIP").Has("control"));
        ASSERT_TRUE(player.Tap("SKIP"));
        player.Step(1);
        EXPECT_TRUE(run.CurrentDisplayedCardSkipped);
        EXPECT_TRUE(SoundPlaying("button_skip")) << "a press that takes sounds the button's own click";
        // The card is skipped: the button stays off until the next call has rested.
        EXPECT_FALSE(player.Find("SKIP").Has("control"));
    }
}

// Without the negative score a wrong skip is not counted but its points are lost: the end screen's row shows the
// points alone, never a count of nought times the penalty beside them.
TEST_F(HostTest, AWrongSkipsRowShowsThePointsLostWithoutACountOfNought) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 11}, {"WILDCARDS", "0"}})));
    player.Step(60);
    PressPlay(player);
    const BingoWorld* world = Find<BingoWorld>();
    ASSERT_TRUE(world && world->currentGame);
    const BingoRules& rules = *world->currentGame;
    const GameState& run = rules.Run();
    // Three good skips of cards the board lacks earn the points a wrong skip can then take; then a call of a card
    // the board holds is skipped.
    int goodSkips = 0;
    bool wrongSkip = false;
    for (int f = 0; f < 60 * 240 && !wrongSkip; ++f) {
        player.Step(1);
        if (rules.CurrentState() != EGameState::Core || run.CurrentDisplayedCardProcessedOrSkipped() ||
            !player.Find("SKIP").Has("control")) {
            continue;
        }
        const bool held = rules.Boards().GetBoardModel(0).Contains(run.CurrentDisplayCard.ID);
        if (held == (goodSkips >= 3)) {
            ASSERT_TRUE(player.Tap("SKIP"));
            player.Step(1);
            goodSkips += held ? 0 : 1;
            wrongSkip = held;
        }
    }
    ASSERT_TRUE(wrongSkip);
    const ScoreReport& r = rules.GetScore().Report();
    ASSERT_EQ(r.BadSkipCount, 0);
    ASSERT_LT(r.BadSkipPenaltyScore, 0);
    ASSERT_TRUE(player.Tap("II"));
    player.Step(20);
    ASSERT_TRUE(player.Tap("End Game"));
    ASSERT_NE(player.Until("scoreUpdate", 30), nullptr);
    player.Step(600);
    ASSERT_TRUE(player.Find("SUBMIT").IsObject());
    const std::string noughtTimes = tivra::Format("0 X {0} pts", rules.Tuning().SkipPenaltyScore);
    for (const tivra::Value& node : player.Nodes()) {
        EXPECT_NE(node["text"].StringOr(node["label"].StringOr("")), noughtTimes);
    }
    EXPECT_TRUE(player.Find(tivra::Format("{0:N0}", r.BadSkipPenaltyScore)).IsObject());
}

TEST_F(HostTest, TheTimerWheelStandsBesideTheCalledCardAndFollowsItsTimeFromCallToEnd) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 11}, {"WILDCARDS", "0"}})));
    player.Step(60);
    PressPlay(player);
    const BingoWorld* world = Find<BingoWorld>();
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(world && world->currentGame && screens && screens->newCardTimer);
    const BingoRules& rules = *world->currentGame;
    const GameState& run = rules.Run();
    NewCardTimer& wheel = *screens->newCardTimer;
    EXPECT_TRUE(wheel.Enabled);
    EXPECT_FLOAT_EQ(wheel.Duration(), rules.CardBaseDisplayTime());
    for (int f = 0; f < 60 * 20 && (run.CurrentDisplayCardIndex < 0 || rules.CurrentState() != EGameState::Core); ++f) {
        player.Step(1);
    }
    ASSERT_EQ(wheel.State(), ETimerState::On);
    // Full through the card's start delay, then emptying with the card's time: at each moment the share of the
    // display time left.
    player.Step(2);
    EXPECT_FLOAT_EQ(wheel.img_CardTimeFill->fillAmount, 1);
    const float delay = rules.CardDisplayTimerDelay();
    player.Step(int(delay * 60) + 90);
    ASSERT_LT(run.CardDisplayTimer, rules.CardBaseDisplayTime());
    EXPECT_NEAR(wheel.img_CardTimeFill->fillAmount, run.CardDisplayTimer / rules.CardBaseDisplayTime(), 0.02f);
    EXPECT_LT(wheel.img_CardTimeFill->fillAmount, 0.9f);
    // At every screen shape it stands whole beside the called card, clear of it, inside the caller's table.
    for (const auto& [width, height] : {std::pair{540, 960}, {540, 1260}, {720, 960}, {960, 540}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        player.Session().Resize(width, height);
        player.Step(2);
        const tivra::RectF w = wheel.Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
        const tivra::RectF table = screens->calledArea->GetComponent<tivra::RectTransform>()->ScreenRect();
        const tivra::RectF card = screens->currentCardSpot->GetComponent<tivra::RectTransform>()->ScreenRect();
        EXPECT_GE(w.x, table.x);
        EXPECT_LE(w.x + w.width, table.x + table.width);
        EXPECT_GE(w.y, table.y);
        EXPECT_LE(w.y + w.height, table.y + table.height);
        EXPECT_GT(w.x, card.x + card.width);
        EXPECT_LT(w.y, card.y + card.height);
        EXPECT_GT(w.y + w.height, card.y);
        // Not under 48 reference pixels across, so it reads at arm's length.
        EXPECT_GE(w.width / screens->canvas->ScaleFactor(), 48);
    }
    // The card skipped: the wheel stops where it stood until the next call starts it full again.
    player.Session().Resize(540, 960);
    player.Step(2);
    const int card = run.CurrentDisplayCardIndex;
    ASSERT_TRUE(player.Tap("SKIP"));
    player.Step(1);
    EXPECT_EQ(wheel.State(), ETimerState::Off);
    for (int f = 0; f < 60 * 20 && run.CurrentDisplayCardIndex == card; ++f) {
        player.Step(1);
    }
    EXPECT_EQ(wheel.State(), ETimerState::On);
    player.Step(1);
    EXPECT_FLOAT_EQ(wheel.img_CardTimeFill->fillAmount, 1);
    // The end takes it away.
    ASSERT_TRUE(player.Tap("II"));
    player.Step(20);
    ASSERT_TRUE(player.Tap("End Game"));
    player.Step(30);
    EXPECT_FLOAT_EQ(wheel._canvas->alpha, 0);
}

TEST_F(HostTest, AMissedCardFlashesWhereItLiesOnEveryBoard) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "2"}}), Record({{"Seed", 11}})));
    player.Step(60);
    PressPlay(player);
    player.Step(240);
    const BingoWorld* world = Find<BingoWorld>();
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(world && world->currentGame && screens);
    ASSERT_EQ(screens->boards.size(), 2u);
    // The rules tell of a missed card: the open cells that hold it flash, on the board behind too, and no other.
    const int missed = world->currentGame->Boards().GetBoardModel(1).CardAt(5);
    screens->CardMissed(missed);
    for (int b = 0; b < 2; ++b) {
        const BoardModel& model = world->currentGame->Boards().GetBoardModel(b);
        for (int cell = 0; cell < model.CellCount(); ++cell) {
            const bool holds = model.CardAt(cell) == missed && model.StateAt(cell) == EBoardCardState::Unmarked;
            EXPECT_EQ(screens->boards[size_t(b)].flash[size_t(cell)] > 0, holds) << "board " << b << " cell " << cell;
        }
    }
    EXPECT_GT(screens->boards[1].flash[5], 0);
    // The flash is short.
    player.Step(20);
    EXPECT_EQ(screens->boards[1].flash[5], 0);
    // A card skipped while it lies open shows the same.
    screens->WrongSkip(missed);
    EXPECT_GT(screens->boards[1].flash[5], 0);
}

TEST_F(HostTest, ARefreshedCellKeepsItsOldCardUntilItsCompletionHasReplayed) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 11}})));
    player.Step(60);
    PressPlay(player);
    player.Step(240);
    const BingoWorld* world = Find<BingoWorld>();
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(world && world->currentGame && screens && screens->boards.size() == 1);
    const int cell = 3;
    const int shown = screens->boards[0].cells[cell].CardID_Unprotected();
    screens->BoardRefreshed(0, {{cell, shown}});
    // It takes no tap while it waits: its completion replays (a tenth of a second), then 0.15 s pass.
    EXPECT_FALSE(screens->boards[0].cells[cell].inspect->takesTouches);
    player.Step(9);
    EXPECT_FALSE(screens->boards[0]._resetAnimations.empty());
    player.Step(12);
    EXPECT_TRUE(screens->boards[0]._resetAnimations.empty());
    player.Step(2);
    EXPECT_EQ(screens->boards[0].cells[cell].inspect->takesTouches,
              world->currentGame->Boards().GetBoardModel(0).StateAt(cell) == EBoardCardState::Unmarked);
}

TEST_F(HostTest, AnEntryThatPaysOutShowsThePrizeTheShownScoreHolds) {
    tivra::Value payouts = tivra::Value::MakeArray();
    for (auto [place, prize, points] : {std::tuple{1, 5.0, 100000}, std::tuple{2, 1.5, 1}}) {
        payouts.Push(Record({{"place", place}, {"prize_amount", prize}, {"score", points}}));
    }
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 4242}, {"WILDCARDS", "0"}}),
                  Record({{"payoutTable", Record({{"payouts", payouts}})}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(60);
    PressPlay(player);
    player.Step(120);
    const Tivra3PrimeCommon::PayoutDisplay* display = Find<Tivra3PrimeCommon::PayoutDisplay>();
    ASSERT_TRUE(display && display->meter);
    const Tivra3PrimeCommon::PrizeMeter* meter = display->meter.TryGet();
    EXPECT_TRUE(display->Shown());
    EXPECT_FLOAT_EQ(meter->TargetAmount(), 0.0f) << "no points, no prize yet";
    // Skipped cards score, and the first point reaches the second place's prize.
    for (int i = 0; i < 600 && meter->TargetAmount() == 0; ++i) {
        if (i % 30 == 0 && player.Find("SKIP").IsObject()) {
            player.Tap("SKIP");
        }
        player.Step(1);
    }
    EXPECT_FLOAT_EQ(meter->TargetAmount(), 1.5f);
    // The payouts, best first: none at no points, the second from one point, the first at its threshold.
    EXPECT_EQ(meter->GetPayoutIndex(0), 2);
    EXPECT_EQ(meter->GetPayoutIndex(1), 1);
    EXPECT_EQ(meter->GetPayoutIndex(100000), 0);
}

TEST_F(HostTest, AnEntryThatPaysNothingShowsNoPrizeMeter) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 4242}})));
    player.Step(60);
    PressPlay(player);
    player.Step(120);
    const Tivra3PrimeCommon::PayoutDisplay* display = Find<Tivra3PrimeCommon::PayoutDisplay>();
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->Shown());
}

// The host cannot start another entry of the tournament: after play again's attempt both buttons work again, and
// SUBMIT still goes back to the host.
TEST_F(HostTest, PlayAgainThatTheHostCannotStartGivesBothButtonsBack) {
    Player player;
    player.AllowExceptions();
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}, {"FRS", "1"}, {"flavor_fee", "1.50"}}),
                         Record({{"Seed", 5}})));
    player.Step(60);
    PressPlay(player);
    player.Step(300);
    ASSERT_TRUE(player.Tap("II"));
    player.Step(20);
    ASSERT_TRUE(player.Tap("End Game"));
    ASSERT_NE(player.Until("scoreUpdate", 30), nullptr);
    player.Step(600);
    EXPECT_TRUE(player.Find("$1.50").IsObject());
    ASSERT_TRUE(player.Tap("Play again"));
    player.Step(10);
    EXPECT_TRUE(player.Find("Play again").Has("control")) << "play again takes touches again";
    EXPECT_TRUE(player.Find("SUBMIT").Has("control")) << "submit takes touches again";
    EXPECT_TRUE(player.Called("returnToContainer").empty());
    ASSERT_TRUE(player.Tap("SUBMIT"));
    ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
}

// The gameplay music: the first tune's base layer from the first count, layers by excitement in step with it, a
// tension change through the fill to the next tune, a tension past the last tune ignored, and the streak tracks.
// The playing source of a sound or music whose name holds `name`, or null.
const tivra::AudioSource* SourcePlaying(const std::string& name) {
    const BingoWorld* world = Find<BingoWorld>();
    for (const tivra::AudioSource* source : world ? world->Owner().GetComponentsInChildren<tivra::AudioSource>(true)
                                                  : std::vector<tivra::AudioSource*>{}) {
        if (source->IsPlaying() && source->Clip() && source->Clip()->Name().find(name) != std::string::npos) {
            return source;
        }
    }
    return nullptr;
}

TEST_F(HostTest, ASingleTrackPhonePlaysItsBoardCountsTrackAndHoldsItUnderThePauseMusic) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "2"}}), Record({{"Seed", 21}})));
    BingoWorld* world = Find<BingoWorld>();
    ASSERT_NE(world, nullptr);
    world->musicTuning.MobileMusicTuning.UseMultiTrack = false;
    player.Step(60);
    PressPlay(player);
    player.Step(30);
    GameplayMusicController* music = Find<GameplayMusicController>();
    ASSERT_TRUE(music && music->Initialized());
    EXPECT_TRUE(music->IsUsingSingleTrack());
    // Two boards play the two boards' track, and a change of tension changes nothing.
    const tivra::AudioSource* track = SourcePlaying("single_board_2");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(SourcePlaying("play_0_layer_0"), nullptr);
    music->HandleMoodTensionLevelChange(1);
    EXPECT_EQ(music->CurrentMusic(), 0);
    EXPECT_FALSE(music->InTransition());
    // The pause holds the track where it is under the pause music.
    ASSERT_TRUE(player.Tap("II"));
    player.Step(10);
    const int64_t held = track->SamplePosition();
    player.Step(30);
    EXPECT_EQ(track->SamplePosition(), held);
    EXPECT_NE(SourcePlaying("start_screen"), nullptr);
    // Resumed, it takes up again from there a tenth of a second later, and the pause music goes.
    ASSERT_TRUE(player.Tap("Resume"));
    player.Step(3);
    EXPECT_LE(track->SamplePosition(), held + 2000);
    player.Step(60);
    EXPECT_GT(track->SamplePosition(), held + 20000);
    EXPECT_EQ(SourcePlaying("start_screen"), nullptr);
}

TEST_F(HostTest, TheStartScreensMusicStartsOnceAndNeverOverAGame) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 21}})));
    player.Step(60);
    BingoWorld* world = Find<BingoWorld>();
    ASSERT_NE(world, nullptr);
    const tivra::AudioSource* start = SourcePlaying("start_screen");
    ASSERT_NE(start, nullptr);
    // Asked again while it plays (as the logo comes in), it goes on where it is.
    const int64_t at = start->SamplePosition();
    world->TryPlayStartScreenMusic();
    player.Step(2);
    EXPECT_EQ(SourcePlaying("start_screen"), start);
    EXPECT_GT(start->SamplePosition(), at);
    // Once a game has begun it does not come back.
    PressPlay(player);
    player.Step(30);
    world->StopMusic();
    world->TryPlayStartScreenMusic();
    player.Step(2);
    EXPECT_EQ(SourcePlaying("start_screen"), nullptr);
}

TEST_F(HostTest, TheGameplayMusicLayersFollowTheMoodAndTheStreak) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 21}})));
    player.Step(60);
    PressPlay(player);
    player.Step(30);
    GameplayMusicController* music = Find<GameplayMusicController>();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->Initialized());
    EXPECT_EQ(music->CurrentMusic(), 0);
    EXPECT_TRUE(music->IsPlaying(0, 0));
    EXPECT_GT(music->TargetVolume(0, 0), 0);
    EXPECT_EQ(music->TargetVolume(0, 1), 0) << "no points yet: the base layer alone";
    EXPECT_FALSE(music->IsPlaying(0, 1));
    // A silent track's source stands deactivated: the base layer's alone is up, and no other tune's.
    EXPECT_TRUE(music->SourceShown(0, 0));
    EXPECT_FALSE(music->SourceShown(0, 1));
    EXPECT_FALSE(music->SourceShown(2, 0));
    EXPECT_FALSE(music->SourceShown(0, -1));

    music->HandleMoodExcitementLevelChange(2);
    player.Step(2);
    for (int layer = 0; layer <= 2; ++layer) {
        EXPECT_GT(music->TargetVolume(0, layer), 0) << "layer " << layer;
        EXPECT_TRUE(music->IsPlaying(0, layer)) << "layer " << layer;
    }
    EXPECT_EQ(music->TargetVolume(0, 3), 0);

    music->HandleMoodTensionLevelChange(1);
    EXPECT_TRUE(music->InTransition()) << "the fill plays first";
    EXPECT_EQ(music->CurrentMusic(), 1);
    EXPECT_EQ(music->TargetVolume(0, 0), 0) << "the old tune fades out at once";
    player.Step(240);
    EXPECT_FALSE(music->InTransition());
    EXPECT_FALSE(music->IsPlaying(0, 0)) << "and stops once faded";
    EXPECT_FALSE(music->SourceShown(0, 0));
    EXPECT_FALSE(music->SourceShown(0, 2));
    EXPECT_TRUE(music->SourceShown(1, 2));
    EXPECT_TRUE(music->IsPlaying(1, 0));
    EXPECT_GT(music->TargetVolume(1, 2), 0) << "the new tune keeps the excitement's layers";
    EXPECT_EQ(music->TargetVolume(1, 3), 0);

    music->HandleMoodTensionLevelChange(3);
    EXPECT_EQ(music->CurrentMusic(), 1) << "a level past the last tune is ignored";
    EXPECT_FALSE(music->InTransition());

    music->UpdateStreakMusic(EStreakState::BonusChance, 0);
    EXPECT_GT(music->TargetVolume(1, -1), 0);
    EXPECT_TRUE(music->IsPlaying(1, -1));
    music->UpdateStreakMusic(EStreakState::Streaking, 0);
    EXPECT_GT(music->TargetVolume(1, -2), 0);
    music->UpdateStreakMusic(EStreakState::None, 0);
    player.Step(120);
    EXPECT_FALSE(music->IsPlaying(1, -1));
    EXPECT_FALSE(music->IsPlaying(1, -2));
    EXPECT_FALSE(music->SourceShown(1, -1));
    EXPECT_FALSE(music->SourceShown(1, -2));
}

// The light rigs and the conveyor's lights are laid round the board and under the called card, lit in play, and
// the rigs stand still under a freeze and go dark in the end sequence.
TEST_F(HostTest, TheLightsAreLaidAndFollowThePlay) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 8}})));
    player.Step(60);
    PressPlay(player);
    player.Step(240);
    std::vector<BulbLights*> lights;
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (BulbLights* l : scene->FindComponents<BulbLights>(true)) {
            lights.push_back(l);
        }
    }
    ASSERT_EQ(lights.size(), 2u);
    for (BulbLights* l : lights) {
        EXPECT_GT(l->BulbCount(), 10u);
        EXPECT_EQ(l->LightMode(), 1);
        EXPECT_GT(l->Speed(), 0);
    }
    ASSERT_TRUE(player.Tap("II"));
    player.Step(20);
    ASSERT_TRUE(player.Tap("End Game"));
    player.Step(5);
    for (BulbLights* l : lights) {
        if (l->shape == BulbLights::Shape::Ring) {
            EXPECT_EQ(l->LightMode(), 0) << "the rigs go dark in the end sequence";
        }
    }
}

// The slot bar's own object: hidden until a game is set up, shown from the countdown with its presses held back
// until play runs, and lifted above a power-up's first-time popup by a canvas of its own, where its slot takes the
// press that starts the power-up; the lift goes with the popup.
TEST_F(HostTest, TheSlotBarShowsOnceAGameIsSetUpTakesPressesInPlayAndRisesAboveAPowerUpsPopup) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 11}, {"WILDCARDS", "0"}})));
    player.Step(60);
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(screens && screens->powerUpBar && screens->powerUpBarGroup);
    EXPECT_FALSE(screens->powerUpBar->ActiveSelf()) << "no game, no draws for the slots";
    for (const PowerUpSlotView& view : screens->slots) {
        EXPECT_EQ(view.slot->Owner().Parent(), screens->powerUpBar.Get());
    }
    ASSERT_TRUE(player.Tap("PLAY"));
    BingoWorld* world = Find<BingoWorld>();
    for (int frame = 0;
         frame < 600 && !(world->currentGame && world->currentGame->CurrentState() == EGameState::CountDown); ++frame) {
        if (tivra::Value next = PagerButton(player); next.IsObject()) {
            player.Tap(Player::Centre(next));
        }
        player.Step(1);
    }
    ASSERT_TRUE(world->currentGame);
    BingoRules& rules = *world->currentGame;
    ASSERT_EQ(rules.CurrentState(), EGameState::CountDown);
    EXPECT_TRUE(screens->powerUpBar->ActiveSelf());
    EXPECT_FALSE(screens->powerUpBarGroup->interactable);
    for (int frame = 0; frame < 60 * 10 && rules.CurrentState() != EGameState::Core; ++frame) {
        player.Step(1);
    }
    ASSERT_EQ(rules.CurrentState(), EGameState::Core);
    EXPECT_TRUE(screens->powerUpBarGroup->interactable);
    EXPECT_FALSE(screens->powerUpBarLift);
    // A power-up won for the first time opens its popup over the play; the bar rises above it.
    rules.Delegates().EmitForceUnlockPowerUp(PowerUpType::FREE_IMAGE, true, false);
    for (int frame = 0; frame < 60 * 5 && rules.CurrentState() != EGameState::DisplayTutorial; ++frame) {
        player.Step(1);
    }
    ASSERT_EQ(rules.CurrentState(), EGameState::DisplayTutorial);
    player.Step(30);
    const tivra::Canvas* lift = screens->powerUpBarLift.TryGet();
    ASSERT_NE(lift, nullptr);
    EXPECT_EQ(&lift->Owner(), screens->powerUpBar.Get());
    EXPECT_TRUE(lift->overrideSorting);
    EXPECT_GT(lift->sortingOrder, screens->canvas->sortingOrder);
    tivra::Value slot;
    for (const tivra::Value& node : player.Nodes()) {
        if (node["path"].StringOr("").ends_with("/Buttons/PowerUps/PowerUp1")) {
            slot = node;
        }
    }
    ASSERT_TRUE(slot.Has("control"));
    player.Tap(Player::Centre(slot));
    player.Step(2);
    EXPECT_EQ(rules.CurrentState(), EGameState::FreeImagePowerUp);
    EXPECT_FALSE(screens->powerUpBarLift);
}

// Quick three's banner stands at the conveyor's height between the row of its cards and the conveyor's right edge,
// so that the three cards it deals stay in sight on every screen shape; its name and bar keep inside it. The free
// pick's banner keeps its full width in its own place.
TEST_F(HostTest, QuickThreesBannerLeavesItsDealtCardsInSightOnEveryScreenShape) {
    for (const auto& [width, height] : {std::pair{540, 1170}, {540, 1260}, {810, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Player player;
        ASSERT_TRUE(
            Launched(player, kGame, Record({{"BOARDAMOUNT", "2"}}), Record({{"Seed", 11}, {"WILDCARDS", "0"}})));
        player.Session().Resize(width, height);
        player.Step(60);
        PressPlay(player);
        BingoWorld* world = Find<BingoWorld>();
        BingoScreens* screens = Find<BingoScreens>();
        ASSERT_TRUE(world && world->currentGame && screens && screens->powerUpScreen);
        BingoRules& rules = *world->currentGame;
        for (int frame = 0; frame < 60 * 10 && rules.CurrentState() != EGameState::Core; ++frame) {
            player.Step(1);
        }
        ASSERT_EQ(rules.CurrentState(), EGameState::Core);
        // Won without its popup (seen already), then pressed as a player presses its slot.
        world->SetStoredInt(BingoRules::HasSeenPowerUpKey(PowerUpType::INSTANT_CALLS), 1);
        rules.Delegates().EmitForceUnlockPowerUp(PowerUpType::INSTANT_CALLS, false, false);
        player.Step(2);
        rules.PressPowerUp(0);
        for (int frame = 0; frame < 60 * 3 && rules.CurrentState() != EGameState::InstantCardsPowerUp; ++frame) {
            player.Step(1);
        }
        ASSERT_EQ(rules.CurrentState(), EGameState::InstantCardsPowerUp);
        player.Step(60);
        const tivra::RectTransform& banner = *screens->powerUpScreen->Owner().GetComponent<tivra::RectTransform>();
        const tivra::RectF bannerRect = banner.ScreenRect();
        const tivra::RectF belt = screens->calledArea->GetComponent<tivra::RectTransform>()->ScreenRect();
        EXPECT_NEAR(bannerRect.y + bannerRect.height / 2, belt.y + belt.height / 2, 1.0f);
        EXPECT_LE(bannerRect.x + bannerRect.width, belt.x + belt.width);
        int cards = 0;
        for (const tivra::Value& node : player.Nodes()) {
            const std::string path = node["path"].StringOr("");
            const tivra::Value& r = node["rect"];
            const float left = float(r[0].AsDouble()), right = left + float(r[2].AsDouble());
            if (path.find("/InstantCards/") != std::string::npos && path.ends_with("/Face/Number/Label")) {
                ++cards;
                EXPECT_LT(right, bannerRect.x) << path;
            }
            if (path.ends_with("PowerUpBanner/RightTitle/Label")) {
                EXPECT_GE(left, bannerRect.x) << path;
                EXPECT_LE(right, bannerRect.x + bannerRect.width + 0.5f) << path;
            }
        }
        EXPECT_EQ(cards, 3);
        const tivra::RectF track = screens->powerUpScreen->track->GetComponent<tivra::RectTransform>()->ScreenRect();
        EXPECT_GE(track.x, bannerRect.x);
        EXPECT_LE(track.x + track.width, bannerRect.x + bannerRect.width + 0.5f);
        // The free pick, which covers the called card alone, has the banner at its full width again.
        screens->powerUpScreen->Open(PowerUpType::FREE_IMAGE, "FREE", 0xff1f8fffu);
        EXPECT_FLOAT_EQ(banner.sizeDelta.x, ActivePowerUpScreen::kWidth);
        EXPECT_FLOAT_EQ(banner.anchoredPosition.x, 0);
    }
}

// The hat game played by touches: a hat tapped while the hats still shuffle gives nothing; once they have settled,
// the hat tapped wherever the swaps carried it pays the prize the rules hold at its place.
// A power-up won shows its callout, and as the callout leaves its icon flies down into the slot it filled; the slot
// stays unlit until the icon lands, though a tap on it counts from the moment it is won.
TEST_F(HostTest, APowerUpWonFliesFromItsCalloutIntoItsSlot) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 11}, {"WILDCARDS", "0"}})));
    player.Step(60);
    PressPlay(player);
    BingoWorld* world = Find<BingoWorld>();
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(world && world->currentGame && screens);
    BingoRules& rules = *world->currentGame;
    // A slot that holds no power-up yet asks what it will hold; one that does names it.
    auto slotNamesRead = [&] {
        for (size_t i = 0; i < screens->slots.size(); ++i) {
            const std::vector<PowerUpData>& held = rules.PowerUps().Slots();
            const bool empty = i >= held.size() || held[i].Empty();
            const std::string& shown = screens->slots[i].name->Text();
            EXPECT_EQ(shown == "???", empty) << "slot " << i << " reads " << shown;
        }
    };
    player.Step(2);
    slotNamesRead();
    std::string last;
    // A filling slot's gauge stands at its share between the gauge's inset ends, in the slot's dull look.
    int gaugesSeen = 0;
    auto gaugesRead = [&] {
        for (size_t i = 0; i < screens->slots.size(); ++i) {
            const PowerUpData& held = rules.PowerUps().Slots()[i];
            const PowerUpButton& button = *screens->slots[i].slot;
            if (!held.Empty() && held.FillAmount > 0 && held.FillAmount < 1) {
                ++gaugesSeen;
                EXPECT_NEAR(button._fillImage->fillAmount, PowerUpButton::GaugeFill(held.FillAmount), 1e-4f);
                EXPECT_FALSE(button.Ready());
            }
        }
    };
    for (int frame = 0; frame < 60 * 240 && rules.PowerUps().UnlockedPowerUpsCount() == 0; ++frame) {
        const std::string name = CalledName(player);
        if (!name.empty() && name != last) {
            last = name;
            gaugesRead();
            player.Step(12);
            if (tivra::Value piece = PieceNamed(player, name); piece.IsObject()) {
                player.Tap(Player::Centre(piece));
            }
        }
        player.Step(1);
    }
    ASSERT_EQ(rules.PowerUps().UnlockedPowerUpsCount(), 1);
    EXPECT_GT(gaugesSeen, 0);
    const int index = rules.PowerUps().LastPowerUpUnlockedIndex();
    ASSERT_GE(index, 0);
    const PowerUpSlotView& slot = screens->slots[size_t(index)];
    player.Step(1);
    EXPECT_FALSE(slot.full) << "the slot waits for its icon";
    EXPECT_FALSE(slot.slot->unlocked);
    EXPECT_LT(slot.slot->_fillImage->fillAmount, PowerUpButton::GaugeFill(1));
    EXPECT_TRUE(slot.button->interactable) << "the power-up is the player's at once";
    EXPECT_EQ(screens->PowerUpFlightsInAir(), 0) << "the callout is still up";
    slotNamesRead();
    // The callout leaves (past the first-time popup, which stops the play), and its icon takes off.
    int frame = 0;
    for (; frame < 60 * 10 && screens->PowerUpFlightsInAir() == 0; ++frame) {
        if (player.Find("GOT IT").Has("control")) {
            player.Tap("GOT IT");
        }
        player.Step(1);
    }
    ASSERT_EQ(screens->PowerUpFlightsInAir(), 1);
    const tivra::SceneObject* flight = nullptr;
    for (size_t i = 0; i < screens->powerUpFlights->ChildCount(); ++i) {
        if (const tivra::SceneObject* child = screens->powerUpFlights->Child(i); child->ActiveSelf()) {
            flight = child;
        }
    }
    ASSERT_NE(flight, nullptr);
    const tivra::Vec2 target = screens->CanvasPointOf(slot.icon->Owner());
    auto distance = [&] {
        const tivra::Vec2 d = screens->CanvasPointOf(*flight) - target;
        return std::sqrt(d.x * d.x + d.y * d.y);
    };
    const float start = distance();
    EXPECT_GT(start, 100) << "it starts at the callout, away from the slot";
    player.Step(18);
    EXPECT_LT(distance(), start) << "it closes on the slot";
    EXPECT_FALSE(slot.full);
    for (frame = 0; frame < 120 && screens->PowerUpFlightsInAir() > 0; ++frame) {
        player.Step(1);
    }
    EXPECT_EQ(screens->PowerUpFlightsInAir(), 0);
    EXPECT_FALSE(flight->ActiveSelf()) << "the icon is gone once it lands";
    player.Step(1);
    EXPECT_TRUE(slot.full) << "the slot lights as its icon lands";
    // It plays its unlock as it lights: the gauge full, a ring of light bursting from it, then its ready glow.
    EXPECT_TRUE(slot.slot->unlocked);
    EXPECT_TRUE(slot.slot->UnlockPlaying());
    EXPECT_NEAR(slot.slot->_fillImage->fillAmount, PowerUpButton::GaugeFill(1), 1e-4f);
    player.Step(40);
    EXPECT_FALSE(slot.slot->UnlockPlaying());
    EXPECT_TRUE(slot.slot->Ready());
    EXPECT_TRUE(slot.slot->_readyImage->Owner().ActiveSelf());
}

// On a wide window the mini-game's field stands to the right of its title, whole on the screen, the hats in it.
void TheFieldStandsBesideTheTitleOnAWideWindow(Player& player, BingoScreens* screens) {
    player.Session().Resize(1170, 540);
    player.Step(2);
    const tivra::RectF field = screens->miniGame->field->GetComponent<tivra::RectTransform>()->ScreenRect();
    const tivra::RectF title =
        screens->miniGame->_titleText->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_GT(field.x, title.x + title.width);
    EXPECT_GE(field.y, 0);
    EXPECT_LE(field.y + field.height, 540.5f);
    EXPECT_LE(field.x + field.width, 1170);
    EXPECT_GT(field.height, 400) << "the field draws larger than in the shrunk upright column";
    ASSERT_FALSE(screens->miniGame->sombreroScreen->_rewardSombreros.empty());
    for (const tivra::Ref<RewardSombrero>& hat : screens->miniGame->sombreroScreen->_rewardSombreros) {
        const tivra::RectF r = hat->_rt->ScreenRect();
        EXPECT_GE(r.x + r.width / 2, field.x);
        EXPECT_LE(r.x + r.width / 2, field.x + field.width);
    }
    // The game's line beside the field, in letters of 15 pixels or more; upright again, it is as it was.
    const tivra::Label& line = *screens->miniGame->_descriptionText;
    auto drawn = [&line] {
        const auto* r = line.Owner().Parent()->GetComponent<tivra::RectTransform>();
        return line.style.size * r->ScreenRect().height / r->sizeDelta.y;
    };
    const tivra::RectF lineRect = line.Owner().Parent()->GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_GE(drawn(), 15);
    EXPECT_LT(lineRect.x + lineRect.width, field.x);
    player.Session().Resize(540, 960);
    player.Step(2);
    EXPECT_FLOAT_EQ(line.style.size, 19);
    EXPECT_EQ(line.Owner().Parent()->GetComponent<tivra::RectTransform>()->sizeDelta, tivra::Vec2(480, 60));
}

// The pick ends the game after half a second; its outro then holds on the field a moment, fades it away, fades in
// what was won and holds that before the payout.
void TheOutroShowsWhatWasWon(Player& player, BingoWorld* world, BingoRules& rules, BingoScreens* screens) {
    MiniGameContainerScreen& container = *screens->miniGame;
    // The pick came as the finger went down, the frame the tap began.
    int frames = 0;
    for (; frames < 40 && !rules.MiniGameState().InOutro(); ++frames) {
        player.Step(1);
    }
    ASSERT_TRUE(rules.MiniGameState().InOutro());
    EXPECT_NEAR(frames, 30, 4);
    player.Step(int(60 * container._outroDelayInSec) - 4);
    EXPECT_TRUE(screens->miniGame->pops.empty()) << "the prize's points have faded";
    EXPECT_FLOAT_EQ(container._miniGamesParentCanvasGroup->alpha, 1);
    EXPECT_FALSE(container.outro->ActiveSelf());
    player.Step(int(60 * container._containerFadeOutTimeInSec / 2) + 3);
    EXPECT_LT(container._miniGamesParentCanvasGroup->alpha, 1);
    EXPECT_GT(container._miniGamesParentCanvasGroup->alpha, 0);
    for (int f = 0; f < 60 * 5 && !container.outro->ActiveSelf(); ++f) {
        player.Step(1);
    }
    ASSERT_TRUE(container.outro->ActiveSelf());
    EXPECT_FALSE(container.field->ActiveSelf()) << "the field has gone before the outro comes";
    EXPECT_LT(container._canvasGroupOutro->alpha, 0.5f);
    player.Step(int(60 * container._outroFadeInTimeInSec) + 2);
    EXPECT_FLOAT_EQ(container._canvasGroupOutro->alpha, 1);
    // The outro shows the points won in a group of their own, and no power-up's group.
    EXPECT_EQ(container._pointsReward.Text->Text(), std::to_string(rules.MiniGameState().Rewards().Score));
    for (const RewardGroup& group : container._powerUpRewards) {
        EXPECT_EQ(group.Rect->ActiveSelf(), false);
    }
    // Power-ups won each get a group with their icon and short name, in order; the groups left over hide.
    MiniGameRewards won;
    won.Score = 250;
    won.PowerUp = {PowerUpType::TIME_FREEZE, PowerUpType::FREE_IMAGE};
    container.ShowRewards(rules, won);
    EXPECT_EQ(container._pointsReward.Text->Text(), "250");
    ASSERT_EQ(container._powerUpRewards.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        const PowerUpTuning* tuning = rules.PowerUpLibrary().GetPowerUp(won.PowerUp[size_t(i)]);
        ASSERT_NE(tuning, nullptr);
        EXPECT_TRUE(container._powerUpRewards[size_t(i)].Rect->ActiveSelf());
        EXPECT_EQ(container._powerUpRewards[size_t(i)].Text->Text(),
                  world->localization.GetStringLocalized(tuning->SmallDisplayName));
    }
    EXPECT_FALSE(container._powerUpRewards[2].Rect->ActiveSelf());
    // It holds until its time is up; then the rules pay out and play goes on, the container gone.
    player.Step(int(60 * (container._hideDelayInSec - container._outroFadeInTimeInSec)) - 4);
    EXPECT_EQ(rules.CurrentState(), EGameState::MiniGame);
    EXPECT_TRUE(container.root->ActiveSelf());
    player.Step(8);
    EXPECT_NE(rules.CurrentState(), EGameState::MiniGame);
    EXPECT_FALSE(container.root->ActiveSelf());
}

TEST_F(HostTest, AHatFollowedThroughTheShufflePaysThePrizeUnderIt) {
    Player player;
    ASSERT_TRUE(
        Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 11}, {"MINIGAMES", "Sombrero"}})));
    player.Step(60);
    PressPlay(player);
    BingoWorld* world = Find<BingoWorld>();
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(world && world->currentGame && screens);
    BingoRules& rules = *world->currentGame;
    // Daub every called card the board holds and skip the rest (once the skip button takes presses after its rest),
    // until the meter opens the hat game.
    std::string last;
    bool toSkip = false;
    for (int frame = 0; frame < 60 * 300 && rules.CurrentState() != EGameState::MiniGame; ++frame) {
        if (player.Find("GOT IT").Has("control")) {
            player.Tap("GOT IT");
        }
        const std::string name = CalledName(player);
        if (!name.empty() && name != last) {
            last = name;
            toSkip = false;
            player.Step(12);
            if (tivra::Value piece = PieceNamed(player, name); piece.IsObject()) {
                player.Tap(Player::Centre(piece));
            } else {
                toSkip = true;
            }
        }
        if (toSkip && player.Find("SKIP").Has("control")) {
            player.Tap("SKIP");
            toSkip = false;
        }
        player.Step(1);
    }
    ASSERT_EQ(rules.CurrentState(), EGameState::MiniGame);
    // The mini-game is announced by its callout; the container opens only as the callout leaves.
    player.Step(2);
    EXPECT_TRUE(player.Find("Bonus").IsObject());
    EXPECT_TRUE(player.Find("Ready!").IsObject());
    EXPECT_FALSE(screens->miniGame->root->ActiveInHierarchy());
    for (int f = 0; f < 200 && !screens->miniGame->root->ActiveInHierarchy(); ++f) {
        player.Step(1);
    }
    ASSERT_TRUE(screens->miniGame->root->ActiveInHierarchy());
    // Its intro: the game's title and line hold over a field still empty and unseen, then give way to it as it
    // fades in, and the hats come only after that.
    MiniGameContainerScreen& container = *screens->miniGame;
    const SombreroMiniGameTuning& tuning = rules.MiniGamesLibrary().SombreroMiniGameTuning;
    EXPECT_TRUE(player.Find(tuning.Name).IsObject());
    EXPECT_TRUE(player.Find(tuning.Description).IsObject());
    EXPECT_FLOAT_EQ(container._canvasGroupIntro->alpha, 1);
    EXPECT_FLOAT_EQ(container._miniGamesParentCanvasGroup->alpha, 0);
    EXPECT_TRUE(container.sombreroScreen->_rewardSombreros.empty());
    const int introFrames =
        int(std::lround(60 * (container._introDurationInSec + container._containerFadeInDelayTimeInSec +
                              container._miniGameActiveDelayInSec)));
    player.Step(int(60 * container._introDurationInSec) - 2);
    EXPECT_FLOAT_EQ(container._canvasGroupIntro->alpha, 1);
    EXPECT_FLOAT_EQ(container._miniGamesParentCanvasGroup->alpha, 0);
    player.Step(int(60 * container._containerFadeInDelayTimeInSec) + 4);
    EXPECT_LT(container._canvasGroupIntro->alpha, 0.5f);
    EXPECT_GT(container._miniGamesParentCanvasGroup->alpha, 0);
    EXPECT_TRUE(container.sombreroScreen->_rewardSombreros.empty()) << "the hats come once the field has faded in";
    EXPECT_FALSE(player.Find("Ready!").IsObject());
    EXPECT_FALSE(player.Find(tuning.Name).IsObject());
    SombreroGame& hats = rules.Sombrero();
    // The hat seen at a place of the column: the column's places count from the bottom of the screen up.
    auto hatAt = [&](int place) {
        std::vector<tivra::Value> seen;
        for (const tivra::Value& node : player.Nodes()) {
            if (node["control"].StringOr("") == "piece" && node["label"].StringOr("").starts_with("Hat ")) {
                seen.push_back(node);
            }
        }
        std::sort(seen.begin(), seen.end(), [](const tivra::Value& a, const tivra::Value& b) {
            return Player::Centre(a).second > Player::Centre(b).second;
        });
        return place < int(seen.size()) ? seen[size_t(place)] : tivra::Value();
    };
    int waited = int(60 * container._introDurationInSec) - 2 + int(60 * container._containerFadeInDelayTimeInSec) + 4;
    for (; waited < 600 && screens->miniGame->sombreroScreen->_rewardSombreros.empty(); ++waited) {
        player.Step(1);
    }
    ASSERT_GE(screens->miniGame->sombreroScreen->_rewardSombreros.size(), 2u);
    EXPECT_NEAR(waited, introFrames, 2);
    EXPECT_FLOAT_EQ(container._canvasGroupIntro->alpha, 0);
    TheFieldStandsBesideTheTitleOnAWideWindow(player, screens);
    // The hats, and the title's picture beside them, are the deck's own hat, from its bundle.
    for (const tivra::Ref<RewardSombrero>& hat : screens->miniGame->sombreroScreen->_rewardSombreros) {
        const tivra::Image* picture = hat->_scaleTransform->Owner().GetComponent<tivra::Image>();
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture->sprite, nullptr);
    }
    EXPECT_NE(screens->miniGame->_sombreroIntro->GetComponent<tivra::Image>()->sprite, nullptr);
    player.Step(30);
    ASSERT_FALSE(hats.CanBeInteracted());
    ASSERT_TRUE(hatAt(0).IsObject());
    player.Tap(Player::Centre(hatAt(0)));
    EXPECT_EQ(rules.MiniGameState().Rewards().Score, 0);
    EXPECT_TRUE(rules.MiniGameState().Rewards().PowerUp.empty()) << "nothing is won before the shuffle ends";
    for (int f = 0; f < 60 * 20 && !hats.CanBeInteracted(); ++f) {
        player.Step(1);
    }
    ASSERT_TRUE(hats.CanBeInteracted());
    player.Step(20);
    // The best prize the rules hold, and the hat the view shows at its place.
    int best = 0;
    for (int i = 1; i < int(hats.Hats().size()); ++i) {
        if (hats.Hats()[size_t(i)].Score > hats.Hats()[size_t(best)].Score) {
            best = i;
        }
    }
    const SombreroReward prize = hats.Hats()[size_t(best)];
    player.Tap(Player::Centre(hatAt(best)));
    if (prize.RewardType == SombreroRewardType::Score) {
        EXPECT_EQ(rules.MiniGameState().Rewards().Score, prize.Score);
        // Its points pop up over the hat, and fade there.
        ASSERT_EQ(screens->miniGame->pops.size(), 1u);
        EXPECT_EQ(screens->miniGame->pops[0].label->Text(), tivra::Format("+{0:N0}", prize.Score));
    } else if (prize.RewardType == SombreroRewardType::PowerUp) {
        EXPECT_EQ(rules.MiniGameState().Rewards().PowerUp.size(), 1u);
    }
    EXPECT_FALSE(hats.CanBeInteracted()) << "one pick a game";
    // The title stood beside the hats' own picture, not the piñatas'.
    EXPECT_TRUE(container._sombreroIntro->ActiveInHierarchy());
    EXPECT_FALSE(container._wahckAMoleIntro->ActiveSelf());
    TheOutroShowsWhatWasWon(player, world, rules, screens);
}

// The pause menu reads the rules' clocks through the shared screen: paused with both clocks while the allowance
// lasts, then not paused with the game clock running again.
TEST_F(HostTest, ThePauseMenuShowsTheGameClockAndThePauseAllowance) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 9}, {"PT", "30"}})));
    player.Step(60);
    PressPlay(player);
    player.Step(300);
    ASSERT_TRUE(player.Tap("II"));
    player.Step(60);
    EXPECT_TRUE(player.Find("GAME PAUSED").IsObject());
    const BingoRules& rules = *Find<BingoWorld>()->currentGame;
    const float atOpen = rules.Locker().TimeRemaining();
    const std::string gameTime = Tivra3PrimeCommon::GameTimerDisplay::Text(atOpen);
    EXPECT_TRUE(player.Find(gameTime).IsObject()) << gameTime;
    EXPECT_TRUE(player.Find("0:29").IsObject() || player.Find("0:28").IsObject()) << "the allowance counts down";
    player.Step(60 * 31);
    EXPECT_TRUE(player.Find("GAME NOT PAUSED").IsObject());
    EXPECT_FALSE(player.Find("GAME PAUSED").IsObject());
    // Thirty-two seconds open against an allowance of thirty: the clock ran on for the last two.
    EXPECT_NEAR(rules.Locker().TimeRemaining(), atOpen - 2, 0.5f);
}

// The caller in the settings: its voices step through female, male and off, choosing a voice turns it on again
// at the volume it had (a full one if that was nothing), and the volume slider at 0 reads as off.
TEST_F(HostTest, TheSettingsTurnTheCallerOffAndOnAndItsVolumeAtNothingIsOff) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 9}})));
    player.Step(60);
    PressPlay(player);
    player.Step(300);
    ASSERT_TRUE(player.Tap("II"));
    player.Step(30);
    EXPECT_FLOAT_EQ(BingoWorld::VoiceVolume(), 1);
    ASSERT_TRUE(player.Tap("Voice: Female"));
    player.Step(10);
    ASSERT_TRUE(player.Tap("Voice: Male"));
    player.Step(10);
    EXPECT_TRUE(player.Find("Voice: Off").IsObject());
    EXPECT_FALSE(BingoWorld::VoiceEnabled());
    EXPECT_FLOAT_EQ(BingoWorld::VoiceVolume(), 0);
    ASSERT_TRUE(player.Tap("Voice: Off"));
    player.Step(10);
    EXPECT_TRUE(player.Find("Voice: Female").IsObject());
    EXPECT_FLOAT_EQ(BingoWorld::VoiceVolume(), 1);
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(screens && !screens->settings->sliders.empty());
    screens->settings->SetSlider(0, 0);
    player.Step(2);
    EXPECT_TRUE(player.Find("Voice: Off").IsObject());
    EXPECT_FALSE(BingoWorld::VoiceEnabled());
    // Turned on again from nothing, at full volume.
    ASSERT_TRUE(player.Tap("Voice: Off"));
    player.Step(10);
    EXPECT_FLOAT_EQ(BingoWorld::VoiceVolume(), 1);
    EXPECT_FLOAT_EQ(screens->settings->gameSliders[0]->Value(), 1);
    // The caller's own switch, beside its volume as the sound's and the music's: off silences it and empties the
    // bar, on gives it back, and the voice choice follows.
    ASSERT_TRUE(screens->settings->gameSliderSwitches[0]->IsOn());
    ASSERT_TRUE(player.Tap("Caller"));
    player.Step(10);
    EXPECT_FALSE(BingoWorld::VoiceEnabled());
    EXPECT_FALSE(screens->settings->gameSliderSwitches[0]->IsOn());
    EXPECT_FLOAT_EQ(screens->settings->gameSliders[0]->Value(), 0);
    EXPECT_TRUE(player.Find("Voice: Off").IsObject());
    ASSERT_TRUE(player.Tap("Caller"));
    player.Step(10);
    EXPECT_TRUE(BingoWorld::VoiceEnabled());
    EXPECT_FLOAT_EQ(screens->settings->gameSliders[0]->Value(), 1);
    EXPECT_TRUE(player.Find("Voice: Female").IsObject());
    // A bar dragged to nothing turns the switch off with it.
    screens->settings->SetSlider(0, 0);
    EXPECT_FALSE(screens->settings->gameSliderSwitches[0]->IsOn());
}

// Each opening of the settings clicks the caller's switch once as it stands; the rules' buttons sound as the start
// screen's do, and the languages and voices as the screen's other buttons.
TEST_F(HostTest, TheSettingsClickTheCallersSwitchOnOpeningAndTheirButtonsTheirOwnSounds) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 9}})));
    player.Step(60);
    PressPlay(player);
    player.Step(300);
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(screens);
    std::vector<std::string> sounds;
    screens->settings->playSound = [&](const char* key) { sounds.push_back(key ? key : ""); };
    auto count = [&](const std::string& key) { return std::count(sounds.begin(), sounds.end(), key); };
    ASSERT_TRUE(player.Tap("II"));
    player.Step(30);
    EXPECT_EQ(count("SoundSettingsToggleOn"), 1);
    EXPECT_EQ(count("SoundSettingsToggleOff"), 0);
    ASSERT_TRUE(player.Tap("Voice: Female"));
    player.Step(10);
    EXPECT_EQ(sounds.back(), "SoundGeneralButtonSound");
    ASSERT_TRUE(player.Tap("Voice: Male"));
    player.Step(10);
    ASSERT_FALSE(BingoWorld::VoiceEnabled());
    ASSERT_TRUE(player.Tap("Resume"));
    player.Step(30);
    ASSERT_FALSE(screens->settings->IsOpen());
    // With the caller off, the next opening clicks it off.
    sounds.clear();
    ASSERT_TRUE(player.Tap("II"));
    player.Step(30);
    EXPECT_EQ(count("SoundSettingsToggleOff"), 1);
    EXPECT_EQ(count("SoundSettingsToggleOn"), 0);
    EXPECT_FALSE(BingoWorld::VoiceEnabled()) << "the opening keeps the caller as it was";
    ASSERT_TRUE(player.Tap("How to play"));
    player.Step(10);
    EXPECT_EQ(count("SoundHowToPlayButton"), 1);
    // Ending the game closes the screen with its closing sound, and nothing else.
    screens->howToPlay->Close();
    player.Step(10);
    sounds.clear();
    ASSERT_TRUE(player.Tap("End Game"));
    player.Step(2);
    EXPECT_FALSE(screens->settings->IsOpen());
    EXPECT_EQ(sounds, std::vector<std::string>{"SoundSettingsMenuClose"});
}

TEST_F(HostTest, ABoardButtonHurriesARunningComboAndTheBoardsCaptionSpeaksTheMenusLanguage) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "3"}}), Record({{"Seed", 99}})));
    player.Step(60);
    ASSERT_TRUE(player.Tap("Settings"));
    player.Step(20);
    SwitchTheMenuToSpanishAndPlayPastTheRules(player);
    player.Step(210);
    BingoScreens* screens = Find<BingoScreens>();
    const BingoWorld* world = Find<BingoWorld>();
    ASSERT_TRUE(screens && world && world->currentGame);
    EXPECT_TRUE(player.Find("TABLA 1 DE 3").IsObject());
    EXPECT_FALSE(player.Find("BOARD 1 OF 3").IsObject());

    // A combo banner under way: a numbered board button hurries it to its end as it brings its board.
    ComboBanner* combo = screens->comboBanner.TryGet();
    ASSERT_TRUE(combo);
    ASSERT_EQ(screens->sequenceManager.PlayComboSequence(1500, 3, nullptr), SequencePlay::Plays);
    player.Step(6);
    ASSERT_TRUE(combo->Running());
    ASSERT_FALSE(combo->IsSkipping());
    ASSERT_TRUE(player.Tap("Board 2"));
    EXPECT_TRUE(combo->IsSkipping());
    player.Step(30);
    EXPECT_TRUE(player.Find("TABLA 2 DE 3").IsObject());
    EXPECT_EQ(world->currentGame->Run().CurrentBoardIndexOnFocus, 1);
    player.Step(120);
    EXPECT_FALSE(combo->Running());

    // The next-board button, in a scene that has it, hurries one the same way.
    BoardSwapContainer* swap = screens->boardSwap.TryGet();
    ASSERT_TRUE(swap && swap->onNextBoardClicked);
    ASSERT_EQ(screens->sequenceManager.PlayComboSequence(1500, 3, nullptr), SequencePlay::Plays);
    player.Step(6);
    ASSERT_FALSE(combo->IsSkipping());
    swap->onNextBoardClicked();
    EXPECT_TRUE(combo->IsSkipping());
    player.Step(30);
    EXPECT_EQ(world->currentGame->Run().CurrentBoardIndexOnFocus, 2);
    EXPECT_TRUE(player.Find("TABLA 3 DE 3").IsObject());
}

TEST_F(HostTest, ADaubedCardTakesItsSilverCoinAndAWrongDaubShakesEveryCoinOnTheBoards) {
    Player player;
    ASSERT_TRUE(OneBoardInPlay(player, false));
    const BingoWorld* world = Find<BingoWorld>();
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(world && world->currentGame && screens);
    const std::string name = UntilACalledCardLiesOnTheBoard(player);
    ASSERT_FALSE(name.empty());
    player.Step(15);
    player.Tap(Player::Centre(PieceNamed(player, name)));
    player.Step(1);
    const BoardModel& model = world->currentGame->Boards().GetBoardModel(0);
    int daubed = -1;
    for (int cell = 0; cell < model.CellCount(); ++cell) {
        if (model.StateAt(cell) != EBoardCardState::Unmarked) {
            daubed = cell;
        }
    }
    ASSERT_GE(daubed, 0);
    BoardView& view = screens->boards[0];
    CardAnimation& card = view.cells[size_t(daubed)].anim;
    EXPECT_EQ(card.State(), ECardState::Marked);
    EXPECT_TRUE(card._SilverCoinAnim.IsActive());
    player.Step(20);
    EXPECT_FALSE(card._artContainer->ActiveSelf()) << "the landed coin covers the picture";
    // The other cards stand open, their pictures showing.
    const int other = daubed == 0 ? 1 : 0;
    EXPECT_EQ(view.cells[size_t(other)].anim.State(), ECardState::Unmarked);
    EXPECT_FALSE(view.cells[size_t(other)].anim._SilverCoinAnim.IsActive());
    EXPECT_TRUE(view.cells[size_t(other)].anim._artContainer->ActiveSelf());

    // A wrong daub on an open card: the daubed card's coin shakes.
    screens->WrongDaub(0, other);
    const AztecManPlayer::Clip shake = card._SilverCoinAnim.Playing();
    EXPECT_TRUE(shake == AztecManPlayer::Clip::Shock1 || shake == AztecManPlayer::Clip::Shock2);
    player.Step(30);
    EXPECT_EQ(card._SilverCoinAnim.Playing(), AztecManPlayer::Clip::None);
}

// While the combo banner plays, a touch on the boards hurries it and does nothing else: the card under the finger
// stays open until the banner has gone.
TEST_F(HostTest, ATouchOnTheBoardsWhileTheComboBannerPlaysOnlyHurriesIt) {
    Player player;
    ASSERT_TRUE(OneBoardInPlay(player, false));
    const BingoWorld* world = Find<BingoWorld>();
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(world && world->currentGame && screens);
    const BingoRules& rules = *world->currentGame;
    const std::string name = UntilACalledCardLiesOnTheBoard(player);
    ASSERT_FALSE(name.empty());
    player.Step(10);
    ComboBanner* combo = screens->comboBanner.TryGet();
    ASSERT_TRUE(combo);
    ASSERT_EQ(screens->sequenceManager.PlayComboSequence(1500, 3, nullptr), SequencePlay::Plays);
    player.Step(6);
    ASSERT_TRUE(combo->Running());
    const int daubs = rules.GetScore().Report().DaubsCount;
    player.Tap(Player::Centre(PieceNamed(player, name)));
    EXPECT_TRUE(combo->IsSkipping());
    EXPECT_EQ(rules.GetScore().Report().DaubsCount, daubs);
    ASSERT_TRUE(PieceNamed(player, name).IsObject()) << "the card is still open";
    for (int frame = 0; frame < 120 && combo->Running(); ++frame) {
        player.Step(1);
    }
    ASSERT_FALSE(combo->Running());
    ASSERT_EQ(CalledName(player), name);
    player.Tap(Player::Centre(PieceNamed(player, name)));
    EXPECT_EQ(rules.GetScore().Report().DaubsCount, daubs + 1);
}

// A finger coming down on the boards hurries the combo banner before it is lifted, on a card or beside one.
TEST_F(HostTest, APressOnTheBoardsHurriesTheComboBannerBeforeItsRelease) {
    Player player;
    ASSERT_TRUE(OneBoardInPlay(player, false));
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(screens);
    ASSERT_FALSE(UntilACalledCardLiesOnTheBoard(player).empty());
    player.Step(10);
    ComboBanner* combo = screens->comboBanner.TryGet();
    ASSERT_TRUE(combo);
    const tivra::Value card = PieceNamed(player, CalledName(player));
    ASSERT_TRUE(card.IsObject());
    const auto [cx, cy] = Player::Centre(card);
    const tivra::Value& r = card["rect"];
    // On the card, and just off its left edge, on the board between the cards or at its border.
    const std::vector<std::pair<float, float>> presses = {{cx, cy}, {float(r[0].AsDouble()) - 3, cy}};
    for (const auto& [x, y] : presses) {
        ASSERT_EQ(screens->sequenceManager.PlayComboSequence(1500, 3, nullptr), SequencePlay::Plays);
        player.Step(6);
        ASSERT_TRUE(combo->Running());
        ASSERT_FALSE(combo->IsSkipping());
        player.Session().Touch("down", x, y);
        player.Step(1);
        EXPECT_TRUE(combo->IsSkipping()) << "press at " << x << ", " << y;
        player.Session().Touch("up", x, y);
        player.Step(1);
        for (int frame = 0; frame < 240 && combo->Running(); ++frame) {
            player.Step(1);
        }
        ASSERT_FALSE(combo->Running());
    }
}

// A careful player of any preset, by touches alone: each called card is daubed on every board that holds it open
// (its board brought in front by its numbered button; a wild card on an open card of its category), waiting lines
// are claimed with the Buena button where the game has one, and the card is then skipped. Mini-games are played by
// tapping every piñata, hat and mole but the chili; popups are closed; no power-up is used.
struct CarefulPlayer {
    Player& player;
    int daubs = 0, skips = 0, miniGamePoints = 0, frames = 0;
    bool inMiniGame = false;
    int miniGameScore = 0;
    int lastIndex = -1;  // the call last played

    void Step(int n) {
        player.Step(n);
        frames += n;
    }
    const BingoWorld& World() const { return *Find<BingoWorld>(); }
    BingoRules& Rules() const { return *Find<BingoWorld>()->currentGame; }
    BingoScreens& Screens() const { return *Find<BingoScreens>(); }

    // The open cell of a board the called card daubs: the card itself, or for a wild card active on that board an
    // open card of its category; -1 for none.
    int CellFor(int board) const {
        const BingoRules& rules = Rules();
        const DisplayCardData& called = rules.Run().CurrentDisplayCard;
        const BoardModel& model = rules.Boards().GetBoardModel(board);
        for (int cell = 0; cell < model.CellCount(); ++cell) {
            if (model.StateAt(cell) != EBoardCardState::Unmarked) {
                continue;
            }
            const int id = model.CardAt(cell);
            if (called.IsWildCard ? rules.Run().IsWildCardActive(called.Category, board) &&
                                        rules.Deck().GetCardCategory(id) == called.Category
                                  : id == called.ID) {
                return cell;
            }
        }
        return -1;
    }

    // The piece of a cell of the board in front, while it shows this card's name and takes touches; the cells'
    // objects are named by the cards they show.
    tivra::Value CellPiece(int cell, const std::string& name) const {
        const BoardView& view = Screens().boards[size_t(Screens().FocusedBoard())];
        const tivra::SceneObject* root =
            cell < int(view.cells.size()) ? view.cells[size_t(cell)].root.TryGet() : nullptr;
        if (!root) {
            return tivra::Value();
        }
        const std::string place = "/Cards/" + root->Name();
        for (const tivra::Value& node : player.Nodes()) {
            if (node["control"].StringOr("") == "piece" && node["label"].StringOr("") == name &&
                (node["path"].StringOr("") + "/").find(place + "/") != std::string::npos) {
                return node;
            }
        }
        return tivra::Value();
    }

    // Waits out a presentation that would swallow a touch on the boards.
    void WaitForTheBoards() {
        for (int f = 0; f < 600 && Screens().MustAbortCardProcess(); ++f) {
            Step(1);
        }
    }

    void ClaimWaitingLines() {
        if (!Rules().Config().EnableBuenaButton) {
            return;
        }
        for (const tivra::Value& node : player.Nodes()) {
            if (node["path"].StringOr("").ends_with("/Buena") && node["control"].StringOr("") == "button") {
                player.Tap(Player::Centre(node));
                Step(4);
                return;
            }
        }
    }

    void PlayMiniGame() {
        for (const tivra::Value& node : player.Nodes()) {
            const std::string label = node["label"].StringOr("");
            if (node["control"].StringOr("") == "piece" && label != "Chili" &&
                (label.find("iñata") != std::string::npos || label.find("ole") != std::string::npos ||
                 (label.starts_with("Hat ") && Rules().Sombrero().CanBeInteracted()))) {
                player.Tap(Player::Centre(node));
                frames += 4;
                return;
            }
        }
    }

    // Plays until the score is sent or maxFrames have passed in all; false if the score was not sent.
    bool PlayToTheEnd(int maxFrames) {
        while (player.Called("scoreUpdate").empty() && frames < maxFrames) {
            if (player.Find("GOT IT").Has("control")) {
                player.Tap("GOT IT");
                frames += 4;
            }
            BingoRules& rules = Rules();
            if (rules.CurrentState() == EGameState::MiniGame) {
                inMiniGame = true;
                miniGameScore = rules.MiniGameState().Rewards().Score;
                PlayMiniGame();
                Step(6);
                continue;
            }
            if (inMiniGame) {
                inMiniGame = false;
                miniGamePoints += miniGameScore;
            }
            const int index = rules.Run().CurrentDisplayCardIndex;
            if (rules.CurrentState() != EGameState::Core || index == lastIndex || CalledName(player).empty()) {
                ClaimWaitingLines();
                Step(1);
                continue;
            }
            lastIndex = index;
            Step(15);
            // A line refreshed by this card's daub may deal the card again: it is daubed there too, once its new
            // card has come in.
            for (int pass = 0; pass < 3; ++pass) {
                for (int b = 0; b < rules.Boards().BoardsAmount() && rules.Run().CurrentDisplayCardIndex == index;
                     ++b) {
                    const int cell = CellFor(b);
                    if (cell < 0) {
                        continue;
                    }
                    if (Screens().FocusedBoard() != b) {
                        player.Tap("Board " + std::to_string(b + 1));
                        Step(24);
                    }
                    WaitForTheBoards();
                    const std::string name = rules.Deck().GetDisplayName(rules.Boards().GetBoardModel(b).CardAt(cell));
                    for (int f = 0; f < 60 && !CellPiece(cell, name).IsObject(); ++f) {
                        Step(1);
                    }
                    const tivra::Value piece = CellPiece(cell, name);
                    if (piece.IsObject() && rules.Run().CurrentDisplayCardIndex == index) {
                        player.Tap(Player::Centre(piece));
                        frames += 4;
                        ++daubs;
                        Step(6);
                        ClaimWaitingLines();
                    }
                }
                Step(10);
            }
            // Then on to the next call, as soon as the skip button takes presses after its rest.
            for (int f = 0; f < 600 && !player.Find("SKIP").Has("control") &&
                            rules.Run().CurrentDisplayCardIndex == index && rules.CurrentState() == EGameState::Core;
                 ++f) {
                Step(1);
            }
            if (player.Find("SKIP").Has("control") && rules.Run().CurrentDisplayCardIndex == index) {
                player.Tap("SKIP");
                frames += 4;
                ++skips;
            }
        }
        return !player.Called("scoreUpdate").empty();
    }
};

// Forty seconds of play run out before the board is covered: the caller says time is up, the game ends by time-out
// with what the daubs, skips and lines earned, and with no blackout, time bonus or perfect game.
TEST_F(HostTest, WhenTheClockRunsOutTheScoreIsWhatThePlayWon) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}),
                         Record({{"Seed", 4242}, {"WILDCARDS", "0"}, {"T", "40"}})));
    player.Step(60);
    PressPlay(player);
    CarefulPlayer p{player};
    bool timeUpSeen = false, musicWithTimeUp = false, musicBeforeTheEnd = false, music = false;
    bool hudWithTimeUp = false, timeUpWithoutHud = false;
    while (player.Called("scoreUpdate").empty() && p.frames < 60 * 120) {
        // The player stops once the clock shows nothing left, and waits for the end.
        if (p.Rules().Locker().TimeRemaining() > 0.5f) {
            p.PlayToTheEnd(p.frames + 1);
        } else {
            p.Step(1);
        }
        const bool timeUp = player.Find("Time's up!").IsObject();
        timeUpSeen |= timeUp;
        musicWithTimeUp |= timeUp && SoundPlaying("play_");
        const bool hudShows = player.Find("II").IsObject();
        hudWithTimeUp |= timeUp && hudShows;
        timeUpWithoutHud |= timeUp && !hudShows;
        if (player.Called("scoreUpdate").empty()) {
            music = SoundPlaying("play_");
        } else {
            musicBeforeTheEnd = music;
        }
    }
    ASSERT_FALSE(player.Called("scoreUpdate").empty());
    EXPECT_TRUE(timeUpSeen);
    // The music plays under the time-up callout and stops once the end's presentations are over, before the end.
    EXPECT_TRUE(musicWithTimeUp);
    EXPECT_FALSE(musicBeforeTheEnd);
    // The heads-up display leaves as the end's presentations finish, and the callout stays over the boards.
    EXPECT_TRUE(hudWithTimeUp);
    EXPECT_TRUE(timeUpWithoutHud);
    const BingoRules& rules = p.Rules();
    const ScoreReport& r = rules.GetScore().Report();
    EXPECT_EQ(r.EndGameBy, "Timeout");
    // The clock ran its forty seconds and the second of grace after it, then stood still for the end.
    EXPECT_GT(rules.Locker().ElapsedGameTime.Get(), 40 + rules.Tuning().ExtraGameTime);
    EXPECT_LT(rules.Locker().ElapsedGameTime.Get(), 40 + rules.Tuning().ExtraGameTime + 0.1);
    EXPECT_GT(p.daubs, 0);
    EXPECT_EQ(r.DaubsCount, p.daubs);
    EXPECT_EQ(r.SkipCount, p.skips);
    EXPECT_EQ(r.BlackoutCount, 0);
    EXPECT_EQ(r.BlackoutTimeBonus, 0);
    EXPECT_EQ(r.PerfectGameScore, 0);
    const int total = 100 * p.daubs + r.DaubsSpeedBonusScore + 50 * p.skips + r.SkipSpeedBonusScore +
                      1000 * r.BuenaCount + r.ComboBuenaBonus;
    const tivra::Value record = player.Score();
    EXPECT_EQ(record["score"].AsInt(), total);
    EXPECT_EQ(record["aborted"].StringOr(""), "False");
    // The summary names the time-out, with no seconds left to count.
    const tivra::Value summary = Summary(player);
    ASSERT_TRUE(summary.IsObject());
    EXPECT_EQ(summary["EndGameCondition"].StringOr(""), "Timeout");
    EXPECT_EQ(summary["TimeRemainingSeconds"].IntOr(-1), 0);
    EXPECT_EQ(summary["Score_TotalScore"].IntOr(-1), total);
    player.Step(600);
    ASSERT_TRUE(player.Tap("SUBMIT"));
    ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
    EXPECT_TRUE(player.Called("containerError").empty());
}

// Every preset played by touches to its end, the score worked out from what the player did and the game's stated
// points: 100 a daub with up to 100 for speed, 50 a skip with up to 10, 1,000 a line, 1,000 a blackout and 100 a
// second left at a blackout, the perfect game's bonus of the board count; mini-game points reach the shown score
// alone.
// Each preset of the launcher played by touches alone, one test apiece so that they run side by side.
struct PresetByTouches {
    const char* preset;
    std::vector<std::pair<std::string, tivra::Value>> join, start;
    std::set<std::string> ends;
};

void PrintTo(const PresetByTouches& row, std::ostream* out) {
    *out << row.preset;
}

const std::set<std::string> kBlackout = {"Blackout"}, kNoCardsOrTime = {"NoCards", "Timeout"};
const PresetByTouches kPresetsByTouches[] = {
    {"One Board", {{"BOARDAMOUNT", "1"}}, {}, kBlackout},
    {"Two Boards", {{"BOARDAMOUNT", "2"}}, {}, kBlackout},
    {"Three Boards", {{"BOARDAMOUNT", "3"}}, {}, kBlackout},
    {"Five By Five", {{"BOARDAMOUNT", "1"}}, {{"BOARDSIZE", "5"}}, kBlackout},
    {"All Mini Games", {{"BOARDAMOUNT", "2"}}, {{"MINIGAMES", "All"}}, kBlackout},
    {"Buena Button", {{"BOARDAMOUNT", "1"}}, {{"ENABLEBUENABUTTON", "1"}}, kBlackout},
    {"Refresh Lines", {{"BOARDAMOUNT", "1"}}, {{"REFRESHLINE", "1"}}, kNoCardsOrTime},
    {"Refresh Blackout", {{"BOARDAMOUNT", "1"}}, {{"REFRESHBLACKOUT", "1"}}, kNoCardsOrTime},
    {"Endless Calls", {{"BOARDAMOUNT", "2"}}, {{"ENDLESSDISPLAY", "1"}}, kBlackout},
    {"Negative Score", {{"BOARDAMOUNT", "1"}}, {{"NEGATIVESCORE", "1"}}, kBlackout},
};

// The table above holds a row for each of the game's presets, in their order.
TEST_F(HostTest, EveryPresetHasARowPlayedByTouches) {
    const auto game = TivProto::GameData::GetGameDataForGame(kGame);
    ASSERT_TRUE(game);
    const std::vector<TivProto::DebugTournament> presets = game->GetDebugTournaments();
    ASSERT_EQ(presets.size(), std::size(kPresetsByTouches));
    for (size_t i = 0; i < presets.size(); ++i) {
        EXPECT_EQ(presets[i].Name, kPresetsByTouches[i].preset);
    }
}

struct PresetPlayedByTouches : HostTest, ::testing::WithParamInterface<PresetByTouches> {};

TEST_P(PresetPlayedByTouches, ScoresWhatThePlayerDid) {
    const PresetByTouches& row = GetParam();
    SCOPED_TRACE(row.preset);
    Player player;
    auto asRecord = [](const std::vector<std::pair<std::string, tivra::Value>>& entries) {
        tivra::Value r = tivra::Value::MakeObject();
        for (const auto& [key, value] : entries) {
            r[key] = value;
        }
        return r;
    };
    tivra::Value start = asRecord(row.start);
    start["Seed"] = 2718;
    ASSERT_TRUE(Launched(player, kGame, asRecord(row.join), start));
    player.Step(60);
    PressPlay(player);
    CarefulPlayer p{player};
    ASSERT_TRUE(p.PlayToTheEnd(60 * 400));
    const BingoRules& rules = p.Rules();
    const ScoreReport& r = rules.GetScore().Report();
    const int boards = rules.Boards().BoardsAmount();
    EXPECT_TRUE(row.ends.count(r.EndGameBy)) << r.EndGameBy;
    // What the player did, at the game's stated points.
    EXPECT_EQ(r.DaubsCount, p.daubs);
    EXPECT_EQ(r.DaubsScore, 100 * p.daubs);
    EXPECT_LE(r.DaubsSpeedBonusScore, 100 * p.daubs);
    EXPECT_GE(r.DaubsSpeedBonusScore, 50 * p.daubs) << "each daub came within half the card's time";
    EXPECT_EQ(r.SkipCount, p.skips);
    EXPECT_EQ(r.SkipScore, 50 * p.skips);
    EXPECT_LE(r.SkipSpeedBonusScore, 10 * p.skips);
    EXPECT_EQ(r.BadDaubsCount, 0);
    EXPECT_EQ(r.BadDaubsPenaltyScore, 0);
    EXPECT_EQ(r.BadSkipPenaltyScore, 0);
    EXPECT_EQ(r.BuenaScore, 1000 * r.BuenaCount);
    EXPECT_EQ(r.BlackoutScore, 1000 * r.BlackoutCount);
    if (r.EndGameBy == "Blackout") {
        // Every board covered, every one of its rows, columns and diagonals claimed.
        const int side = rules.Config().BoardSize;
        EXPECT_EQ(r.BlackoutCount, boards);
        EXPECT_EQ(r.BuenaCount, boards * (2 * side + 2));
        EXPECT_GT(r.BlackoutTime, 0);
        EXPECT_EQ(r.BlackoutTimeBonus, 100 * int(r.BlackoutTime));
        EXPECT_EQ(r.PerfectGameScore, rules.Tuning().GetBoardTuning(boards).PerfectScoreBonus);
    } else {
        EXPECT_EQ(r.BlackoutTimeBonus, 0);
        EXPECT_EQ(r.PerfectGameScore, 0) << "only a blackout is a perfect game";
    }
    // A streak pays its bands from its first line: at least 250 + 250 for the longest, when there was one.
    if (r.MaxStreakCount >= 2) {
        EXPECT_GE(r.ComboBuenaBonus, 500);
    } else {
        EXPECT_EQ(r.ComboBuenaBonus, 0);
    }
    const int total = r.DaubsScore + r.DaubsSpeedBonusScore + r.SkipScore + r.SkipSpeedBonusScore + r.BuenaScore +
                      r.ComboBuenaBonus + r.BlackoutScore + r.BlackoutTimeBonus + r.PerfectGameScore;
    EXPECT_EQ(rules.Locker().TotalScore.Get(), total);
    const tivra::Value record = player.Score();
    EXPECT_EQ(record["score"].AsInt(), total);
    EXPECT_EQ(record["aborted"].StringOr(""), "False");
    const tivra::Value::Array& subs = record["expandedResults"]["subScores"].AsArray();
    ASSERT_EQ(subs.size(), 11u);
    int sum = 0;
    for (const tivra::Value& sub : subs) {
        sum += sub["value"].AsInt();
    }
    EXPECT_EQ(sum, total);
    // The shown score holds the total and every mini-game point besides, once all have landed.
    player.Step(300);
    EXPECT_EQ(rules.Run().ScoreDisplayed, total + p.miniGamePoints);
    if (std::string(row.preset) == "All Mini Games") {
        EXPECT_GT(p.miniGamePoints, 0) << "a mini-game was played and paid";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPreset, PresetPlayedByTouches, ::testing::ValuesIn(kPresetsByTouches),
                         [](const ::testing::TestParamInfo<PresetByTouches>& info) {
                             std::string name;
                             for (const char* c = info.param.preset; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) {
                                     name += *c;
                                 }
                             }
                             return name;
                         });

// Whack-a-mole left to itself: never more moles up than its step allows, each step held back a moment at a time
// while they are, and the game over eight tenths of a second after the last step's wait.
TEST_F(HostTest, WhackAMoleHoldsItsStepsWhileEnoughMolesAreUpAndEndsAfterTheLastWait) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}),
                         Record({{"Seed", 11}, {"WILDCARDS", "0"}, {"MINIGAMES", "WhackAMole"}})));
    player.Step(60);
    PressPlay(player);
    CarefulPlayer p{player};
    BingoRules& rules = p.Rules();
    MiniGameContainerScreen& container = *p.Screens().miniGame;
    while (rules.CurrentState() != EGameState::MiniGame && p.frames < 60 * 300) {
        p.PlayToTheEnd(p.frames + 1);
    }
    ASSERT_EQ(rules.CurrentState(), EGameState::MiniGame);
    WhackAMoleGame& moles = rules.WhackAMole();
    for (int f = 0; f < 60 * 10 && !moles.IsActive(); ++f) {
        player.Step(1);
    }
    ASSERT_TRUE(moles.IsActive());
    WhackamuleMinigameScreenBase& screen = *container.whackAMoleScreen;
    EXPECT_EQ(screen._moleSequence, moles.Sequence());
    EXPECT_EQ(screen._moles.size(), 9u);
    const int steps = int(moles.Sequence().size());
    float lastWait = -1;
    int framesAfterLastStep = 0;
    for (int f = 0; f < 60 * 30 && !rules.MiniGameState().InOutro(); ++f) {
        player.Step(1);
        EXPECT_LE(screen.MolesShown(), moles.MaxMolesAt(std::max(screen.nextStep - 1, 0)));
        if (screen.nextStep >= steps) {
            if (lastWait < 0) {
                lastWait = screen.waitLeft;
            }
            ++framesAfterLastStep;
        }
    }
    ASSERT_TRUE(rules.MiniGameState().InOutro());
    ASSERT_GE(lastWait, 0);
    EXPECT_NEAR(framesAfterLastStep, (lastWait + 0.8f) * 60, 2);
}

// A chili tapped while another mole is up ends the game at once; that mole keeps its time above ground and then
// sinks back into its hole, where it had stood frozen for the whole outro.
TEST_F(HostTest, MolesStillUpWhenAChiliEndsTheGameSinkInTheirOwnTime) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}),
                         Record({{"Seed", 11}, {"WILDCARDS", "0"}, {"MINIGAMES", "WhackAMole"}})));
    player.Step(60);
    PressPlay(player);
    CarefulPlayer p{player};
    BingoRules& rules = p.Rules();
    MiniGameContainerScreen& container = *p.Screens().miniGame;
    while (rules.CurrentState() != EGameState::MiniGame && p.frames < 60 * 300) {
        p.PlayToTheEnd(p.frames + 1);
    }
    ASSERT_EQ(rules.CurrentState(), EGameState::MiniGame);
    WhackAMoleGame& moles = rules.WhackAMole();
    WhackamuleMinigameScreenBase& screen = *container.whackAMoleScreen;
    // An ordinary mole whose time is up can still be hit as it sinks.
    MoleTarget* sinking = nullptr;
    for (int f = 0; f < 60 * 30 && !sinking; ++f) {
        player.Step(1);
        for (const tivra::Ref<MoleTarget>& m : screen._moles) {
            if (moles.IsActive() && m->State() == EMuleTargetState::Hiding && !m->_squashed &&
                m->Type() == EMuleTargetType::Default) {
                sinking = m.Get();
            }
        }
    }
    ASSERT_NE(sinking, nullptr);
    const int before = rules.MiniGameState().Rewards().Score;
    const tivra::RectF at = sinking->_animator->GetComponent<tivra::RectTransform>()->ScreenRect();
    // The mole as the player sees it: the mole nearest its place (screen rectangles count from the lower left,
    // touches from the top left).
    tivra::Value seen;
    float nearest = 1e9f;
    for (const tivra::Value& node : player.Nodes()) {
        const auto [x, y] = Player::Centre(node);
        const float off = std::abs(x - (at.x + at.width / 2)) + std::abs(y + at.y + at.height / 2 - 1170);
        if (node["control"].StringOr("") == "piece" && node["label"].StringOr("") == "Mole" && off < nearest) {
            nearest = off;
            seen = node;
        }
    }
    ASSERT_TRUE(seen.IsObject());
    EXPECT_LT(nearest, 4);
    player.Tap(Player::Centre(seen));
    EXPECT_EQ(rules.MiniGameState().Rewards().Score,
              before + rules.MiniGamesLibrary().WhacAMoleMiniGameTuning.StandardMoleScore);
    player.Tap(Player::Centre(seen));
    EXPECT_EQ(rules.MiniGameState().Rewards().Score,
              before + rules.MiniGamesLibrary().WhacAMoleMiniGameTuning.StandardMoleScore)
        << "once an appearance";
    // Waits for a chili up beside a mole with a good while left above ground.
    auto upBeside = [&]() -> MoleTarget* {
        bool chiliUp = false;
        MoleTarget* other = nullptr;
        for (const tivra::Ref<MoleTarget>& m : screen._moles) {
            if (m->State() != EMuleTargetState::Shown) {
                continue;
            }
            if (m->Type() == EMuleTargetType::Chili) {
                chiliUp = true;
            } else if (m->TimeLeft() > 0.3f) {
                other = m.Get();
            }
        }
        return chiliUp ? other : nullptr;
    };
    MoleTarget* other = nullptr;
    for (int f = 0; f < 60 * 30 && !other && !rules.MiniGameState().InOutro(); ++f) {
        player.Step(1);
        other = upBeside();
    }
    ASSERT_NE(other, nullptr) << "no chili came up beside another mole";
    player.Tap(Player::Centre(player.Find("Chili")));
    player.Step(2);
    ASSERT_TRUE(rules.MiniGameState().InOutro());
    const float left = other->TimeLeft();
    EXPECT_GT(left, 0.2f);
    EXPECT_TRUE(other->_animator->ActiveSelf());
    player.Step(int(left * 60) + 2);
    EXPECT_EQ(other->State(), EMuleTargetState::Hiding);
    player.Step(int(MoleTarget::kSinkSeconds * 60) + 3);
    EXPECT_EQ(other->State(), EMuleTargetState::Hide);
    EXPECT_FALSE(other->_animator->ActiveSelf());
}

}  // namespace
}  // namespace Tivra3PrimeLoteria

namespace Tivra3PrimeLoteria {
namespace {

// "Go!" comes up as the first card is called: it stands over the shelf of called cards, clear of every piece of the
// board in front (it hid the board's top row) and of the card being called, at every screen shape; the mini-game's
// "Ready!" is not shown then.
TEST_F(HostTest, GoStandsClearOfTheBoardAndTheCalledCard) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{540, 1260}, std::pair{720, 960}}) {
        Player player;
        ASSERT_TRUE(
            Launched(player, kGame, Record({{"BOARDAMOUNT", "3"}}), Record({{"Seed", 31}, {"WILDCARDS", "0"}})));
        player.Session().Resize(width, height);
        player.Step(60);
        PressPlay(player);
        tivra::Value ready;
        for (int frame = 0; frame < 60 * 10 && !ready.IsObject(); ++frame) {
            player.Step(1);
            ready = player.Find("Go!");
        }
        ASSERT_TRUE(ready.IsObject()) << width << "x" << height;
        EXPECT_FALSE(player.Find("Ready!").IsObject());
        player.Step(12);  // grown to its size
        ready = player.Find("Go!");
        ASSERT_TRUE(ready.IsObject());
        const auto box = [](const tivra::Value& node) {
            const tivra::Value& r = node["rect"];
            return std::array<double, 4>{r[0].AsDouble(), r[1].AsDouble(), r[0].AsDouble() + r[2].AsDouble(),
                                         r[1].AsDouble() + r[3].AsDouble()};
        };
        const auto overlaps = [](const std::array<double, 4>& a, const std::array<double, 4>& b) {
            return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
        };
        const std::array<double, 4> at = box(ready);
        int pieces = 0;
        for (const tivra::Value& node : player.Nodes()) {
            if (node["control"].StringOr("") == "piece") {
                ++pieces;
                EXPECT_FALSE(overlaps(at, box(node))) << node["label"].StringOr("") << " at " << width << "x" << height;
            }
        }
        EXPECT_GT(pieces, 0);
        // Nor over the card being called: its number and name.
        int onTheCard = 0;
        for (const tivra::Value& node : player.Nodes()) {
            if (node["path"].StringOr("").find("/Called/CalledCards/") != std::string::npos) {
                ++onTheCard;
                EXPECT_FALSE(overlaps(at, box(node))) << node["path"].StringOr("") << " at " << width << "x" << height;
            }
        }
        EXPECT_GT(onTheCard, 0);
    }
}

// The screens hear the run state's values as they are set, before any frame draws them: the shown score, the
// called card's seconds and the wait before the next card, and the power-up overlay's close when none is in use.
TEST_F(HostTest, TheScreensFollowTheRunStatesValuesAsTheyAreSet) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"BOARDAMOUNT", "1"}}), Record({{"Seed", 5}, {"MINIGAMES", "All"}})));
    player.Step(60);
    PressPlay(player);
    player.Step(240);
    const BingoWorld* world = Find<BingoWorld>();
    BingoScreens* screens = Find<BingoScreens>();
    ASSERT_TRUE(world && world->currentGame && screens);
    auto& run = const_cast<GameState&>(world->currentGame->Run());
    Tivra3PrimeCommon::ScoreDisplay* score = screens->hudView->scoreDisplay.TryGet();
    ASSERT_TRUE(score);
    // What leaves the screen at the end: the top bar, the counts beside the called card, the board buttons and the
    // action row.
    ASSERT_EQ(screens->hudView->despawnParts.size(), 4u);
    for (const auto& part : screens->hudView->despawnParts) {
        EXPECT_NE(part.TryGet(), nullptr);
    }
    run.ScoreDisplayed = 1234;
    EXPECT_EQ(score->Target(), 1234);
    ASSERT_GE(run.CurrentDisplayCardIndex, 0);
    run.AutoSkipDelay = 0;
    run.CardDisplayTimer = 2.5f;
    EXPECT_EQ(screens->hudView->cardDisplayHUD->_timerTxt->Text(), "2s");
    run.AutoSkipDelay = 0.5f;
    EXPECT_EQ(screens->hudView->cardDisplayHUD->_timerTxt->Text(), "...");
    run.AutoSkipDelay = 0;
    EXPECT_EQ(screens->hudView->cardDisplayHUD->_timerTxt->Text(), "2s");
    // The mini-games' meter follows its fill and brims once a mini-game is ready.
    MiniGameProgressFill* meter = screens->hudView->miniGameProgressFill.TryGet();
    ASSERT_TRUE(meter && meter->Owner().ActiveSelf());
    run.MiniGameFillProgress = 0.5f;
    EXPECT_FLOAT_EQ(meter->lastKnownProgress, 0.5f);
    run.MiniGameAvailable = true;
    EXPECT_FLOAT_EQ(meter->lastKnownProgress, 1);
    run.MiniGameAvailable = false;
    run.MiniGameFillProgress = 0;
    EXPECT_FLOAT_EQ(meter->lastKnownProgress, 0);

    ActivePowerUpScreen* overlay = screens->powerUpScreen.TryGet();
    ASSERT_TRUE(overlay);
    overlay->Open(PowerUpType::FREE_IMAGE, "FREE", 0xff1f8fffu);
    ASSERT_TRUE(overlay->IsOpen());
    run.CurrentPowerUp = PowerUpType::FREE_IMAGE;
    EXPECT_TRUE(overlay->IsOpen()) << "a power-up in use keeps it";
    run.CurrentPowerUp = PowerUpType::_INVAlID;
    EXPECT_FALSE(overlay->IsOpen());
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
