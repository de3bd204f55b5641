// Whole entries through the host's side of the protocol: an infinite run by touches with the egg, a nest and the
// cash-out, a timed dash, the blizzard, ending from the menu, and record values that are bad.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/bundles.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/core/format.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "framework/content/streaming_video_player.h"
#include "framework/core/proto_timer.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/testing/screen_layout.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/screen_stack.h"
#include "games/common/ui/settings_screen.h"
#include "games/penguin/tests/host_fixture.h"
#include "games/penguin/ui/glacier_shade.h"
#include "games/penguin/ui/how_to_play_splash.h"
#include "games/penguin/ui/penguin_screens.h"
#include "games/penguin/ui/ui_toast_queue_controller.h"
#include "games/penguin/world/ambient_sound_controller.h"
#include "games/penguin/world/input_handler.h"
#include "games/penguin/world/playground_view.h"
#include "games/penguin/world/sound_table.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeGlaciby {
namespace {

using namespace Testing;
using tivra::Value;

struct PenguinLaunch : ::testing::Test {
    void SetUp() override { Register(); }
};

// PLAY, then a tap once the start sequence lets one skip to the run.
GameProtoWorld* IntoTheRun(Player& player, const Value& join, const Value& start) {
    EXPECT_TRUE(Launched(player, kGame, join, start));
    player.Step(60);
    EXPECT_TRUE(player.Tap("PLAY"));
    player.Step(60);
    GameProtoWorld* world = Find<GameProtoWorld>();
    if (!world || !world->currentGame) {
        ADD_FAILURE() << "no run after PLAY";
        return nullptr;
    }
    EXPECT_FALSE(world->currentGame->GameStarted());
    player.Tap(std::pair<float, float>{300, 640});
    player.Step(2);
    EXPECT_TRUE(world->currentGame->GameStarted());
    return world;
}

const CollectableControllerBase* Of(GameLogic& game, CollectableKind kind) {
    for (const auto& collectable : game.Collectables()) {
        const CollectableControllerBase& c = *collectable;
        if (c.kind == kind && c.placed && !c.taken) {
            return &c;
        }
    }
    return nullptr;
}

TEST_F(PenguinLaunch, AnInfiniteRunTakesTheEggToANestAndCashesOut) {
    Player player;
    // The open snowfield: land rows only, so every hop lands.
    GameProtoWorld* world =
        IntoTheRun(player, Record({{"GM", 0}, {"SKIPRULES", 1}}), Record({{"Seed", 4242}, {"PGI", 1}, {"ESR", 1}}));
    ASSERT_TRUE(world);
    GameLogic& game = *world->currentGame;
    ASSERT_TRUE(game.Draws().eggSpawned);
    Hopper hopper{player, *world};
    // Up to the egg's row, steering into its column once it is laid out.
    hopper.GoTo(6, game.Draws().eggRow - 15);
    const CollectableControllerBase* egg = Of(game, CollectableKind::Egg);
    ASSERT_TRUE(egg) << "the egg lies on a land row at or after row " << game.Draws().eggRow;
    const int eggRow = egg->row, eggColumn = egg->column;
    hopper.GoTo(eggColumn, eggRow - 3);
    // A host reading the screen sees the penguin and the egg ahead of it, where they are drawn.
    {
        std::map<std::string, Value> pieces;
        for (const Value& node : player.Nodes()) {
            pieces.emplace(node["label"].StringOr(""), node);
        }
        ASSERT_TRUE(pieces.count("Penguin") && pieces.count("Egg"));
        const auto [penguinX, penguinY] = Player::Centre(pieces["Penguin"]);
        const auto [eggX, eggY] = Player::Centre(pieces["Egg"]);
        EXPECT_NEAR(eggX, penguinX, 30) << "the egg lies in the penguin's column";
        EXPECT_LT(eggY, penguinY - 40) << "the egg lies rows ahead, up the screen";
    }
    hopper.GoTo(eggColumn, eggRow);
    hopper.Step(2);
    ASSERT_EQ(game.FollowerCount(), 1);
    // The baby's words rise on the screen over the penguin that found it.
    {
        const PlaygroundView* view = Find<PlaygroundView>();
        ASSERT_TRUE(view && view->camera.TryGet() && view->PenguinObject());
        const tivra::Vec2 penguin = view->camera.TryGet()->WorldToScreen(view->PenguinObject()->Position());
        const float penguinX = penguin.x, penguinY = 1170 - penguin.y;
        // The point a unit over the penguin's feet, which the words rise from and stand on.
        const float headY =
            1170 - view->camera.TryGet()->WorldToScreen(view->PenguinObject()->Position() + tivra::Vec3(0, 1, 0)).y;
        bool shown = false;
        for (const Value& node : player.Nodes()) {
            const std::string text = node["text"].StringOr("");
            if (text == "It's a boy!" || text == "It's a girl!") {
                shown = true;
                const Value& r = node["rect"];
                const float x = float(r[0].AsDouble() + r[2].AsDouble() / 2), y = float(r[1].AsDouble());
                EXPECT_NEAR(x, penguinX, 60) << text;
                EXPECT_LT(y, penguinY) << text << " stands over the penguin";
                EXPECT_GT(y, penguinY - 200) << text;
                EXPECT_LE(y + float(r[3].AsDouble()), headY + 4) << text << " stands across the penguin's head";
            }
        }
        EXPECT_TRUE(shown) << "no words for the baby";
    }
    // On to a nest; the baby hops along behind.
    hopper.GoTo(6, game.Draws().nestRow - 15);
    const CollectableControllerBase* nest = Of(game, CollectableKind::Nest);
    ASSERT_TRUE(nest);
    hopper.GoTo(nest->column, nest->row);
    hopper.Step(2);
    EXPECT_EQ(game.FollowersRescued(), 1);
    EXPECT_EQ(game.FollowerCount(), 0);
    {
        // The baby hops into the nest with its homecoming call.
        bool called = false;
        for (const tivra::AudioSource* source : world->Owner().GetScene()->FindComponents<tivra::AudioSource>()) {
            called = called || (source->IsPlaying() && source->Clip() &&
                                source->Clip()->Name().find("follower_extract") != std::string::npos);
        }
        EXPECT_TRUE(called) << "no call as the baby goes into the nest";
    }
    ASSERT_FALSE(game.GameEnded());
    // Hold CASH OUT for a second.
    const Value button = player.Find("CASH OUT");
    ASSERT_FALSE(button.IsNull());
    const auto at = Player::Centre(button);
    player.Session().Touch("down", at.first, at.second);
    // Halfway through, the ring round the penguin's feet lights as much as the button fills.
    player.Step(31);
    const PlaygroundView* view = Find<PlaygroundView>();
    ASSERT_TRUE(view && view->PenguinObject());
    const tivra::SceneObject* ring = nullptr;
    for (size_t k = 0; k < view->PenguinObject()->ChildCount(); ++k) {
        if (view->PenguinObject()->Child(k)->Name() == "CashOutRing") {
            ring = view->PenguinObject()->Child(k);
        }
    }
    ASSERT_TRUE(ring && ring->ActiveInHierarchy());
    int lit = 0;
    for (size_t k = 0; k < ring->ChildCount(); ++k) {
        const tivra::SceneObject* segment = ring->Child(k);
        lit += segment->Name() == "Fill" && segment->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(lit, int(std::lround(game.ExtractionFill() * 24)));
    EXPECT_GT(lit, 12) << "an out-sine fill is past half at half time";
    player.Step(31);
    player.Session().Touch("up", at.first, at.second);
    player.Step(2);
    ASSERT_TRUE(game.GameEnded());
    EXPECT_TRUE(game.GameWon());
    ASSERT_NE(player.Until("scoreUpdate", 30), nullptr);
    // Every forward hop was one row; the baby in the nest is worth 25.
    EXPECT_EQ(game.RoundedDistance(), hopper.forwardHops);
    EXPECT_EQ(player.Score()["score"].AsInt(), hopper.forwardHops + 25);
    EXPECT_EQ(player.Score()["aborted"].AsString(), "False");
    // Each row's loop plays while the row counts up and stops as it lands; the best rows loop the bigger one.
    std::vector<std::string> looped;
    std::vector<tivra::ObjectId> seen;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        player.Step(1);
        const auto* end = Find<Tivra3PrimeCommon::EndScreen>();
        for (const tivra::AudioSource* source :
             end ? end->Owner().GetComponentsInChildren<tivra::AudioSource>() : std::vector<tivra::AudioSource*>()) {
            if (source->Loop() && source->IsPlaying() &&
                std::find(seen.begin(), seen.end(), source->Id()) == seen.end()) {
                seen.push_back(source->Id());
                looped.push_back(source->Owner().Name());
            }
        }
    }
    // Distance, babies in the nest and the final score; the cashed-out babies' 0 counts silently.
    EXPECT_EQ(looped, (std::vector<std::string>{"SmallScoreLoop", "SmallScoreLoop", "SmallScoreLoop", "BigScoreLoop",
                                                "BigScoreLoop"}));
    const auto* end = Find<Tivra3PrimeCommon::EndScreen>();
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->Owner().GetComponentsInChildren<tivra::AudioSource>().empty()) << "every loop stopped";
    // Behind the card the glacier is silent: its hazards, its rows' loops, the penguin and the wind.
    const tivra::Mixer& mixer = tivra::Audio::GetMixer();
    for (const char* group : {"Obstacles", "Misc"}) {
        ASSERT_TRUE(mixer.FindGroup(group).IsValid()) << group;
        EXPECT_EQ(mixer.GroupGain(mixer.FindGroup(group)), 0.0f) << group;
    }
    EXPECT_GT(mixer.GroupGain(mixer.Effects()), 0.0f) << "the card's own sounds play on";
    // The end card's rows: the baby in the nest at its points, and the run's score in place of the bests it beat.
    auto shown = [&player](const std::string& path) {
        for (const Value& node : player.Nodes()) {
            const std::string at = node["path"].StringOr("");
            if (at.size() >= path.size() && at.compare(at.size() - path.size(), path.size(), path) == 0) {
                return node["text"].StringOr("");
            }
        }
        return std::string();
    };
    const std::string total = tivra::Format("{0:N0}", hopper.forwardHops + 25);
    EXPECT_EQ(shown("Babies in nest/Detail"), "1 x 25 pts");
    EXPECT_EQ(shown("Babies in nest/Value"), "25");
    EXPECT_EQ(shown("Daily High Score/Value"), total);
    EXPECT_EQ(shown("Lifetime High Score/Value"), total);
    ASSERT_TRUE(player.Tap("SUBMIT"));
    ASSERT_NE(player.Until("returnToContainer", 20), nullptr);
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
}

// With the promo ticket on, the tap that would start the run shows the ticket's popup instead, in one of its three
// presentations, saying whether this level holds a ticket; 3.5 s later the run starts, with no countdown.
TEST_F(PenguinLaunch, APromoTicketEntryShowsItsPopupBeforeTheRunStarts) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", 0}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 4242}, {"TKT", 1}, {"TKTSR", 1}})));
    player.Step(60);
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(60);
    GameProtoWorld* world = Find<GameProtoWorld>();
    PenguinScreens* screens = Find<PenguinScreens>();
    ASSERT_TRUE(world && world->currentGame && screens);
    player.Tap(std::pair<float, float>{300, 640});
    player.Step(2);
    EXPECT_FALSE(world->currentGame->GameStarted()) << "the popup comes first";
    ASSERT_TRUE(screens->_lostLootGO->ActiveInHierarchy());
    const std::string text = screens->lostLootText->Text();
    EXPECT_EQ(text.find("PROMO TICKET") != std::string::npos, world->currentGame->Draws().promoTicketSpawned) << text;
    // Whichever way it came in, it stands whole in its place.
    player.Step(30);
    EXPECT_EQ(screens->_lostLootGO->GetComponent<tivra::RectTransform>()->anchoredPosition, tivra::Vec2(0, 0));
    EXPECT_EQ(screens->_lostLootGO->LocalScale(), tivra::Vec3(1));
    player.Step(int(3.5f * 60) - 40);
    EXPECT_FALSE(world->currentGame->GameStarted());
    player.Step(15);
    EXPECT_TRUE(world->currentGame->GameStarted());
    EXPECT_FALSE(screens->_lostLootGO->ActiveInHierarchy());
}

TEST_F(PenguinLaunch, ABabyFollowingAPenguinThatCrashesIsNotCashedOut) {
    Player player;
    GameProtoWorld* world = IntoTheRun(player, Record({{"GM", 0}, {"SKIPRULES", 1}, {"SKIPEND", 1}}),
                                       Record({{"Seed", 4242}, {"PGI", 1}, {"ESR", 1}}));
    ASSERT_TRUE(world);
    GameLogic& game = *world->currentGame;
    Hopper hopper{player, *world};
    hopper.GoTo(6, game.Draws().eggRow - 15);
    const CollectableControllerBase* egg = Of(game, CollectableKind::Egg);
    ASSERT_TRUE(egg);
    hopper.GoTo(egg->column, egg->row);
    hopper.Step(2);
    ASSERT_EQ(game.FollowerCount(), 1);
    // Standing still, the blizzard takes the penguin; the baby goes down with it.
    player.Step(60 * 14);
    ASSERT_TRUE(game.Local().IsDead());
    ASSERT_NE(player.Until("scoreUpdate", 30), nullptr);
    const auto* score = dynamic_cast<const InfiniteGameScore*>(game.FinalScore().get());
    ASSERT_TRUE(score);
    EXPECT_EQ(score->FollowersExtractedCount, 0);
    EXPECT_EQ(score->CrashOutScore, -score->Distance);
    EXPECT_EQ(player.Score()["score"].AsInt(), 0);
}

TEST_F(PenguinLaunch, ADashToRowOneHundredIsTimedFromTheFrames) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", 1}, {"SKIPRULES", 1}, {"SKIPEND", 1}}),
                         Record({{"Seed", 77}, {"PGI", 1}, {"MINFLR", 100}, {"MAXFLR", 101}})));
    player.Step(60);
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(60);
    GameProtoWorld* world = Find<GameProtoWorld>();
    ASSERT_TRUE(world && world->currentGame);
    GameLogic& game = *world->currentGame;
    ASSERT_EQ(game.FinishLineRowIndex(), 100);
    // Taps a frame apart: the one that skips the start sequence starts the race in the frame it is let go.
    auto tap = [&player] {
        player.Session().Touch("down", 300, 640);
        player.Step(1);
        player.Session().Touch("up", 300, 640);
        player.Step(1);
    };
    tap();
    ASSERT_TRUE(game.GameStarted());
    const int64_t started = player.Session().Frame();
    // The time score over the lanes falls a point each tenth of a second: 877 at 12.3 s.
    PenguinScreens* screens = Find<PenguinScreens>();
    ASSERT_TRUE(screens && screens->timerValue.TryGet());
    const auto timeShown = [screens] { return screens->timerValue.TryGet()->PlainText(); };
    std::string shownAtTwelvePointThree;
    int hops = 0;
    while (!game.GameOverStarted() && player.Session().Frame() < started + 60 * 60) {
        if (player.Session().Frame() == started + 738) {
            shownAtTwelvePointThree = timeShown();
        }
        if (game.MovementAllowed()) {
            const int row = game.Local().CurrentGridPosition().y;
            tap();
            hops += game.Local().IsMoving() || game.Local().CurrentGridPosition().y > row ? 1 : 0;
        } else {
            player.Step(1);
        }
    }
    ASSERT_TRUE(game.GameOverStarted());
    const int64_t finished = player.Session().Frame();
    EXPECT_EQ(hops, 100);
    EXPECT_EQ(game.RoundedDistance(), 100);
    // The race's time is the frames between its start and the hundredth landing, a sixtieth of a second each.
    const double seconds = double(finished - started) / 60.0;
    EXPECT_NEAR(game.DashElapsed(), seconds, 1e-3);
    const int tenths = RoundToInt(double(game.DashElapsed() * 10.0f));
    EXPECT_EQ(tenths, RoundToInt(seconds * 10));
    ASSERT_NE(player.Until("scoreUpdate", 30), nullptr);
    EXPECT_EQ(player.Score()["score"].AsInt(), 1000 - tenths + 100);
    EXPECT_EQ(shownAtTwelvePointThree, "877");
    EXPECT_EQ(timeShown(), std::to_string(1000 - tenths)) << "the time score stops at the line";
    ASSERT_NE(player.Until("returnToContainer", 30), nullptr);
}

// A dash lost by a fall keeps its time score where it stood as the penguin fell: it neither runs on nor goes back
// to its start.
TEST_F(PenguinLaunch, ADashsTimeScoreStopsWhereThePenguinFell) {
    Player player;
    GameProtoWorld* world =
        IntoTheRun(player, Record({{"GM", 1}, {"SKIPRULES", 1}, {"SKIPEND", 1}}), Record({{"Seed", 77}, {"PGI", 1}}));
    ASSERT_TRUE(world);
    GameLogic& game = *world->currentGame;
    ASSERT_TRUE(game.GameStarted());
    PenguinScreens* screens = Find<PenguinScreens>();
    ASSERT_TRUE(screens && screens->timerValue.TryGet());
    const auto timeShown = [screens] { return screens->timerValue.TryGet()->PlainText(); };
    // Standing still, the blizzard freezes the penguin.
    for (int f = 0; f < 60 * 60 && !game.Local().IsDead(); ++f) {
        player.Step(1);
    }
    ASSERT_TRUE(game.Local().IsDead());
    const int lost = RoundToInt(double((game.Now() - game.DashStart()) * 10.0f));
    ASSERT_GT(lost, 5);
    player.Step(1);
    const std::string atTheFall = timeShown();
    EXPECT_EQ(atTheFall, tivra::Format("{0:N0}", 1000 - lost));
    player.Step(90);
    EXPECT_EQ(timeShown(), atTheFall);
}

// The dash's end card has a row for each part of its score, so that they add up to the final one.
TEST_F(PenguinLaunch, ADashsEndCardRowsAddUpToItsFinalScore) {
    Player player;
    GameProtoWorld* world = IntoTheRun(player, Record({{"GM", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 77}}));
    ASSERT_TRUE(world);
    GameLogic& game = *world->currentGame;
    // Standing still, the blizzard freezes the penguin: no time score, and the row the start's tap hopped to.
    for (int f = 0; f < 60 * 60 && !game.Local().IsDead(); ++f) {
        player.Step(1);
    }
    ASSERT_TRUE(game.Local().IsDead());
    Tivra3PrimeCommon::EndScreen* end = nullptr;
    for (int f = 0; f < 60 * 20 && !end; ++f) {
        player.Step(1);
        end = Find<Tivra3PrimeCommon::EndScreen>();
    }
    ASSERT_TRUE(end);
    ASSERT_EQ(end->options.rows, (std::vector<std::string>{"Time Score", "Distance"}));
    end->FinishNow();
    player.Step(2);
    const auto number = [](const tivra::Ref<tivra::Label>& label) {
        std::string digits;
        for (char c : label ? label->PlainText() : std::string()) {
            if (c >= '0' && c <= '9') {
                digits += c;
            }
        }
        return digits.empty() ? -1 : std::stoi(digits);
    };
    ASSERT_EQ(end->values.size(), 2u);
    EXPECT_EQ(number(end->values[0]) + number(end->values[1]), number(end->finalValue));
    EXPECT_EQ(number(end->values[1]), game.RoundedDistance());
}

// One loop a kind of row, counted by the live rows that carry it: the roads' traffic and the water's lapping.
TEST_F(PenguinLaunch, EachKindOfRowPlaysOneLoopWhileAnyRowOfItIsLive) {
    Player player;
    GameProtoWorld* world = IntoTheRun(player, Record({{"GM", 0}, {"SKIPRULES", 1}}), Record({{"Seed", 31}}));
    ASSERT_TRUE(world);
    const AmbientSoundController* ambient = Find<AmbientSoundController>();
    ASSERT_TRUE(ambient);
    auto live = [&world](std::initializer_list<RowKind> kinds) {
        int n = 0;
        for (int index : world->currentGame->Ground().LiveRows()) {
            const RowLayout* row = world->currentGame->Ground().Row(index);
            n += row && std::find(kinds.begin(), kinds.end(), row->kind) != kinds.end() ? 1 : 0;
        }
        return n;
    };
    player.Step(2);
    const int roads = live({RowKind::Road});
    ASSERT_GT(roads, 0) << "the seed's first rows hold a road";
    EXPECT_EQ(ambient->Count("SoundRoadAmbience"), roads);
    EXPECT_EQ(ambient->Count("SoundWaterAmbience"), live({RowKind::MovingWater, RowKind::IceWater}));
    EXPECT_EQ(ambient->Count("SoundRoadAmbience") > 0, ambient->Source("SoundRoadAmbience") != nullptr);
    const tivra::AudioSource* loop = ambient->Source("SoundRoadAmbience");
    ASSERT_TRUE(loop);
    EXPECT_TRUE(loop->Loop());
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_EQ(ambient->Source("SoundRailsAmbience"), nullptr) << "rails carry no loop of their own";
    // The rows' loops sound among the obstacles, which are heard during the run.
    const tivra::Mixer& mixer = tivra::Audio::GetMixer();
    EXPECT_EQ(loop->Group(), mixer.FindGroup("Obstacles"));
    EXPECT_EQ(mixer.GroupVolumeDb(mixer.FindGroup("Obstacles")), 0.0f);
}

TEST_F(PenguinLaunch, StandingStillTheBlizzardFreezesThePenguinAndTheRunScoresNothing) {
    Player player;
    GameProtoWorld* world =
        IntoTheRun(player, Record({{"GM", 0}, {"SKIPRULES", 1}, {"SKIPEND", 1}}), Record({{"Seed", 5}, {"PGI", 1}}));
    ASSERT_TRUE(world);
    GameLogic& game = *world->currentGame;
    Hopper hopper{player, *world};
    for (int i = 0; i < 3; ++i) {
        hopper.Forward();
    }
    // Three rows grant nothing beyond the cap of 12 s: it runs out 12 s after the last new row. On the way the
    // penguin is told, once, to move.
    bool warned = false;
    for (int frame = 0; frame < 60 * 11; frame += 10) {
        player.Step(10);
        for (const Value& node : player.Nodes()) {
            warned = warned || node["text"].StringOr("").find("The blizzard is closing in!") != std::string::npos;
        }
    }
    EXPECT_FALSE(game.Local().IsDead());
    EXPECT_TRUE(warned) << "the blizzard's warning";
    for (int frame = 0; frame < 60 * 2 && !game.Local().IsDead(); ++frame) {
        player.Step(1);
    }
    ASSERT_TRUE(game.Local().IsDead());
    EXPECT_EQ(game.Local().Death(), ECharacterAction::DeathByTimeout);
    // The frost stood thick as the time ran out; it lifts evenly over a second from the fall, and stays lifted.
    PenguinScreens* screens = Find<PenguinScreens>();
    ASSERT_TRUE(screens);
    tivra::Image* frost = screens->frost.TryGet();
    ASSERT_TRUE(frost);
    const float thick = frost->color.a;
    EXPECT_GT(thick, 0.3f);
    player.Step(30);
    EXPECT_NEAR(frost->color.a, thick * 0.5f, thick * 0.06f);
    player.Step(31);
    EXPECT_FALSE(frost->Owner().ActiveSelf());
    EXPECT_EQ(frost->color.a, 0.0f);
    ASSERT_NE(player.Until("scoreUpdate", 30), nullptr);
    EXPECT_EQ(player.Score()["score"].AsInt(), 0);
    EXPECT_EQ(player.Score()["aborted"].AsString(), "False");
    // The frost's own callout says how the run ended, in the blizzard's look, until the score's last lines.
    const auto callout = [&player] {
        std::string shown;
        for (const Value& node : player.Nodes()) {
            const std::string path = node["path"].StringOr("");
            if (path.find("/DeathCallout") != std::string::npos && !node["text"].StringOr("").empty()) {
                shown +=
                    path.substr(path.find("/DeathCallout") + 1, path.find("/Text") - path.find("/DeathCallout") - 1);
            }
        }
        return shown;
    };
    EXPECT_EQ(callout(), "DeathCalloutFrozen");
    player.Step(60 * 6);
    EXPECT_EQ(callout(), "") << "cleared as the score's last lines start";
}

// Each gesture goes to the input log in whole pixels with the game's state: its start, one line for each new half
// second in which the finger moved (none while it rests), and its end with the direction it settled on (none for a
// tap that moved nothing).
TEST_F(PenguinLaunch, TheInputLogHasEachGestureInHalfSecondsOfMovement) {
    Player player;
    GameProtoWorld* world = IntoTheRun(player, Record({{"GM", 0}, {"SKIPRULES", 1}}), Record({{"Seed", 5}}));
    ASSERT_TRUE(world);
    std::vector<std::string> log;
    world->Anticheat.Sink() = [&log](const std::string& action, const std::string& x, const std::string& y,
                                     const std::string& key, const std::string& value) {
        log.push_back(action + " " + x + "," + y + " " + key + "=" + value);
    };
    // Held still for a second: a start and an end, nothing between.
    player.Session().Touch("down", 300.6f, 640.2f);
    player.Step(60);
    player.Session().Touch("up", 300.6f, 640.2f);
    player.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Drag_Start 301,530 state=play", "Drag_End 301,530 dir=up_swipe"}));
    // Moved a little every frame for 1.6 s: the half seconds at 0.5, 1 and 1.5.
    log.clear();
    player.Step(30);
    player.Session().Touch("down", 300, 640);
    player.Step(1);
    for (int frame = 1; frame <= 96; ++frame) {
        player.Session().Touch("move", 300 + 12 * float(frame % 2), 640);
        player.Step(1);
    }
    player.Session().Touch("up", 300, 640);
    player.Step(2);
    ASSERT_EQ(log.size(), 5u);
    for (size_t k = 1; k <= 3; ++k) {
        EXPECT_EQ(log[k].substr(0, 13), "Drag_Ongoing ");
        EXPECT_NE(log[k].find("state=play"), std::string::npos) << log[k];
    }
    EXPECT_EQ(log.back().substr(0, 9), "Drag_End ");
    // Three quick taps: the first hops at once, the second waits for the hop to land, the third finds a tap
    // already waiting and moves nothing.
    player.Step(30);
    log.clear();
    for (int tap = 0; tap < 3; ++tap) {
        player.Session().Touch("down", 300, 640);
        player.Step(1);
        player.Session().Touch("up", 300, 640);
        player.Step(1);
    }
    std::vector<std::string> ends;
    for (const std::string& line : log) {
        if (line.rfind("Drag_End ", 0) == 0) {
            ends.push_back(line.substr(line.find("dir=")));
        }
    }
    EXPECT_EQ(ends, (std::vector<std::string>{"dir=up_swipe", "dir=up_swipe", "dir=none_tap"}));
}

// The words that rise where something happened on the glacier stay two seconds.
TEST_F(PenguinLaunch, ARisingTextShowsTwoSeconds) {
    Player player;
    GameProtoWorld* world = IntoTheRun(player, Record({{"GM", 0}, {"SKIPRULES", 1}}), Record({{"Seed", 5}}));
    ASSERT_TRUE(world);
    PenguinScreens* screens = Find<PenguinScreens>();
    ASSERT_TRUE(screens);
    auto shown = [&player] {
        for (const Value& node : player.Nodes()) {
            if (node["text"].StringOr("") == "It's a boy!") {
                return true;
            }
        }
        return false;
    };
    screens->SpawnTextEffect("It's a boy!", {6, 0, 2});
    player.Step(2);
    EXPECT_TRUE(shown());
    player.Step(108);
    EXPECT_TRUE(shown()) << "still rising at 1.8 s";
    player.Step(30);
    EXPECT_FALSE(shown());
}

// Each way to fall has its own callout; the feather burst borrows the blizzard's.
TEST_F(PenguinLaunch, EachDeathShowsItsOwnCallout) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", 0}, {"SKIPRULES", 1}}), Record({{"Seed", 5}})));
    PenguinScreens* screens = Find<PenguinScreens>();
    ASSERT_TRUE(screens);
    const std::pair<ECharacterAction, const char*> cases[] = {
        {ECharacterAction::DeathByChasm, "DeathCalloutChasm"},
        {ECharacterAction::DeathByDrown, "DeathCalloutDrown"},
        {ECharacterAction::DeathByCarCollision, "DeathCalloutCar"},
        {ECharacterAction::DeathByTrainCollision, "DeathCalloutTrain"},
        {ECharacterAction::DeathByTimeout, "DeathCalloutFrozen"},
        {ECharacterAction::DeathByPoof, "DeathCalloutFrozen"},
    };
    for (const auto& [death, name] : cases) {
        screens->DisplayDeathCallout(death, "FALLEN");
        int shown = 0;
        for (const auto& c : screens->_deathCallouts) {
            if (c->Owner().Parent()->ActiveSelf()) {
                shown += 1;
                EXPECT_EQ(c->Owner().Parent()->Name(), name) << int(death);
                EXPECT_EQ(c->Text(), "FALLEN");
            }
        }
        EXPECT_EQ(shown, 1) << int(death);
        screens->ClearDeathCallout();
    }
}

// A penguin that an orca's spray holds up and that falls up there (the blizzard catches it) is set down for its
// fall rather than freezing in mid-air.
TEST_F(PenguinLaunch, APenguinThatFallsInTheSprayIsSetDown) {
    Player player;
    GameProtoWorld* world = IntoTheRun(player, Record({{"GM", 0}, {"SKIPRULES", 1}}), Record({{"Seed", 5}}));
    ASSERT_TRUE(world);
    GameLogic& game = *world->currentGame;
    const PlaygroundView* view = Find<PlaygroundView>();
    ASSERT_TRUE(view && view->PenguinObject());
    player.Step(10);
    const float standing = view->PenguinObject()->Position().y;
    ASSERT_TRUE(game.DoAction(ECharacterAction::BlowHoleStart));
    player.Step(10);
    EXPECT_GT(view->PenguinObject()->Position().y, standing + 1.0f) << "the spray lifts it";
    ASSERT_TRUE(game.DoAction(ECharacterAction::DeathByTimeout));
    ASSERT_TRUE(game.Local().IsSuspendedOnAir()) << "the flag itself stays";
    player.Step(2);
    EXPECT_LT(view->PenguinObject()->Position().y, standing + 0.2f);
}

// The help screen opens from the start screen over it and closes by its button; the run's summary counts how
// often it showed.
TEST_F(PenguinLaunch, TheHelpScreenOpensOverTheStartAndTheSummaryCountsItsViews) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", 0}, {"SKIPRULES", 1}, {"SKIPEND", 1}}),
                         Record({{"Seed", 9}, {"PGI", 1}})));
    player.Step(60);
    ASSERT_TRUE(player.Tap("Help"));
    player.Step(10);
    EXPECT_FALSE(player.Find("HELP").IsNull());
    EXPECT_TRUE(player.Tap("Close"));
    player.Step(10);
    EXPECT_TRUE(player.Find("HELP").IsNull());
    ASSERT_TRUE(player.Tap("Help"));
    player.Step(10);
    player.Tap(std::pair<float, float>{12, 12});
    player.Step(10);
    EXPECT_FALSE(player.Find("HELP").IsNull()) << "a tap beside the panel reaches nothing behind it";
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(10);
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(60);
    player.Tap(std::pair<float, float>{300, 640});
    player.Step(30);
    GameProtoWorld* world = Find<GameProtoWorld>();
    ASSERT_TRUE(world && world->currentGame);
    world->currentGame->EndEarly();
    ASSERT_NE(player.Until("scoreUpdate", 30), nullptr);
    std::string summary;
    for (const auto* call : player.Called("analyticsQueueEvent")) {
        const std::string text = tivra::ToJson(call->args);
        if (text.find("game_summary") != std::string::npos) {
            summary = text;
        }
    }
    // The summary travels as text inside the call's arguments, its quotes escaped.
    EXPECT_NE(summary.find(R"(InfoScreen_Opened\":2,)"), std::string::npos) << summary;
}

// The help page stands whole on a tall phone and in a low wide window, where its sections take two columns:
// every heading, its text and the close button on the screen and clear of each other.
constexpr const char* kStayAliveText =
    "Cars run you over and ploughs push you back. Cross rails on green. On water, stand on logs, orcas and ice: "
    "ice cracks, and the current carries you off.";
constexpr const char* kCashOutText =
    "Hold CASH OUT for a second to bank your rows. A crash before that scores nothing.";
TEST_F(PenguinLaunch, TheHelpPageStandsWholeOnATallAndAWideScreen) {
    for (const auto [width, height] : {std::pair{540, 1260}, std::pair{1170, 540}}) {
        SCOPED_TRACE(tivra::Format("{0}x{1}", width, height));
        Player player(Tivra3PrimeAPI::HostSession::Options{.width = width, .height = height});
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", 0}, {"SKIPRULES", 1}}), Record({{"Seed", 9}})));
        player.Step(60);
        ASSERT_TRUE(player.Tap("Help"));
        player.Step(10);
        const auto shown = ShownRects(player, {"HELP", "HOP", "STAY ALIVE", "THE BLIZZARD", "BABIES", "CASH OUT",
                                               kStayAliveText, kCashOutText, "Close"});
        ExpectWholeAndApart(shown, width, height);
        // The close button stands a clear gap under the last words over it, not pressed against them.
        ASSERT_EQ(shown.size(), 9u);
        const auto& lastWords = shown[7];
        const auto& close = shown[8];
        EXPECT_GE(close.y - (lastWords.y + lastWords.height), 24.0f);
        // Every section's words fit the spot they are laid out in, so that no longer text runs into the next
        // heading or the close button.
        const HelpScreen* help = Find<HelpScreen>();
        ASSERT_TRUE(help);
        for (const auto& [heading, text] : help->sections) {
            const tivra::RectTransform* spot = text.TryGet();
            ASSERT_TRUE(spot);
            tivra::Label* words = spot->Owner().GetComponentInChildren<tivra::Label>(true);
            ASSERT_TRUE(words);
            EXPECT_LE(words->PreferredSize(spot->sizeDelta.x).y, spot->sizeDelta.y + 0.5f) << words->Text();
        }
    }
}

// The glacier comes up to full light as PLAY leaves the start screen, and dims behind the end card.
TEST_F(PenguinLaunch, TheGlacierLightsAsPlayStartsAndDimsBehindTheEndCard) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", 0}, {"SKIPRULES", 1}}), Record({{"Seed", 5}, {"ESR", 0}})));
    player.Step(60);
    const GlacierShade* shade = Find<GlacierShade>();
    ASSERT_TRUE(shade);
    EXPECT_FLOAT_EQ(shade->Brightness(), 1.0f) << "the start screen covers the glacier: nothing to dim";
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(3);
    EXPECT_LT(shade->Brightness(), 1.0f) << "PLAY brings the glacier up from dim";
    player.Step(60);
    EXPECT_FLOAT_EQ(shade->Brightness(), 1.0f);
    player.Tap(std::pair<float, float>{300, 640});
    // Standing still, the penguin freezes in the blizzard; the card follows.
    for (int i = 0; i < 60 && player.Find("SUBMIT").IsNull(); ++i) {
        player.Step(30);
        EXPECT_TRUE(!player.Find("SUBMIT").IsNull() || shade->Brightness() == 1.0f) << "full light through the run";
    }
    ASSERT_FALSE(player.Find("SUBMIT").IsNull());
    player.Step(90);
    EXPECT_NEAR(shade->Brightness(), GlacierShade::kEndLight, 1e-3f);
}

// The end card of a crashed infinite run, its rows and best scores, stands whole and clear of its title and SUBMIT
// in every shape: upright in one column, on a wide screen beside them, a card of many rows smaller to keep within
// the screen's height.
TEST_F(PenguinLaunch, TheEndCardStandsWholeBesideItsTitleOnAWideScreen) {
    Player player;
    GameProtoWorld* world =
        IntoTheRun(player, Record({{"GM", 0}, {"SKIPRULES", 1}}), Record({{"Seed", 5}, {"PGI", 1}, {"ESR", 0}}));
    ASSERT_TRUE(world);
    // Standing still, the penguin freezes in the blizzard; the card follows.
    for (int i = 0; i < 60 && player.Find("SUBMIT").IsNull(); ++i) {
        player.Step(30);
    }
    ASSERT_FALSE(player.Find("SUBMIT").IsNull());
    player.Step(120);
    for (const auto& [width, height] :
         {std::pair{960, 540}, std::pair{1170, 540}, std::pair{960, 720}, std::pair{540, 960}, std::pair{720, 960}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        player.Session().Resize(width, height);
        player.Step(10);
        Tivra3PrimeCommon::Testing::ExpectWholeAndApart(
            Tivra3PrimeCommon::Testing::ShownRects(
                player, {"GAME OVER", "Distance", "Babies in nest", "Lifetime High Score", "SUBMIT"}),
            width, height);
    }
}

// A phone turned sideways shows the penguin as large as upright (the view keeps its span along the long side), and
// once the end card opens beside its title the view slides so that the penguin stands whole under SUBMIT, clear
// of the card, rather than half behind its edge.
TEST_F(PenguinLaunch, OnAWideScreenThePenguinKeepsItsSizeAndStandsClearOfTheEndCard) {
    Player player;
    GameProtoWorld* world =
        IntoTheRun(player, Record({{"GM", 0}, {"SKIPRULES", 1}}), Record({{"Seed", 5}, {"PGI", 1}, {"ESR", 0}}));
    ASSERT_TRUE(world);
    const PlaygroundView* view = Find<PlaygroundView>();
    ASSERT_TRUE(view && view->camera.TryGet() && view->PenguinObject());
    // Pixels a world unit up from the penguin's feet, once the view has settled on this shape.
    const auto penguinHeight = [&] {
        const tivra::Camera& camera = *view->camera.TryGet();
        const tivra::Vec3 feet = view->PenguinObject()->Position();
        return glm::length(camera.WorldToScreen(feet + tivra::Vec3(0, 1, 0)) - camera.WorldToScreen(feet));
    };
    player.Step(120);
    const float upright = penguinHeight();
    player.Session().Resize(1170, 540);
    player.Step(180);
    EXPECT_NEAR(penguinHeight() / upright, 1.0f, 0.05f) << "the penguin's size changes with the phone's turn";
    // Standing still, the penguin freezes in the blizzard; the card follows.
    for (int i = 0; i < 60 && player.Find("SUBMIT").IsNull(); ++i) {
        player.Step(30);
    }
    ASSERT_FALSE(player.Find("SUBMIT").IsNull());
    player.Step(240);
    const tivra::Vec2 at = view->camera.TryGet()->WorldToScreen(view->PenguinObject()->Position());
    const float x = at.x, y = 540 - at.y;
    const Value card = player.Find("Lifetime High Score"), submit = player.Find("SUBMIT");
    ASSERT_FALSE(card.IsNull());
    const float cardRight = float(card["rect"][0].AsDouble() + card["rect"][2].AsDouble());
    const float submitBottom = float(submit["rect"][1].AsDouble() + submit["rect"][3].AsDouble());
    EXPECT_GT(x, cardRight + 40) << "the penguin stands behind the card";
    EXPECT_GT(y, submitBottom + 40) << "the penguin stands behind SUBMIT";
    EXPECT_LT(x, 1170 - 40);
    EXPECT_LT(y, 540);
}

// The swipe distance's slider reads 1 at its least and 10 at its most, a reading half way between two numbers
// going to the even one: the default, 5.5, reads 6; 0.15 (6.5) also 6; 0.17 (7.5) 8.
// The swipe distance the player sets is kept as a number of inches under its stored name, and the input reads it.
TEST_F(PenguinLaunch, TheSwipeDistanceIsStoredInInches) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", 0}, {"SKIPRULES", 1}}), Record({{"Seed", 9}})));
    player.Step(60);
    ASSERT_TRUE(player.Tap("Settings"));
    player.Step(40);
    Value slider;
    for (const Value& node : player.Nodes()) {
        if (node["control"].StringOr("") == "slider" && node["label"].StringOr("") == "Swipe distance") {
            slider = node;
        }
    }
    ASSERT_FALSE(slider.IsNull()) << "no swipe distance slider";
    const Value& r = slider["rect"];
    const float y = float(r[1].AsDouble() + r[3].AsDouble() / 2);
    player.Drag({float(r[0].AsDouble() + r[2].AsDouble() / 2), y}, {float(r[0].AsDouble() + r[2].AsDouble()) + 40, y},
                6);
    player.Step(10);
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    ASSERT_TRUE(sdk);
    const float stored = sdk->GetLocalStorage().GetFloat("SwipeDistance", -1, Tivra3PrimeAPI::StorageScope::None);
    EXPECT_NEAR(stored, PenguinScreens::kSwipeDistanceMax, 1e-4f);
    const InputHandler* input = Find<InputHandler>();
    ASSERT_TRUE(input);
    EXPECT_NEAR(input->SwipeDistance(), PenguinScreens::kSwipeDistanceMax, 1e-4f);
}

TEST(PenguinSettings, TheSwipeDistanceReadsOneToTen) {
    const struct {
        float inches;
        int reads;
    } cases[] = {{PenguinScreens::kSwipeDistanceMin, 1},
                 {0.0f, 1},
                 {InputHandler::kDefaultSwipeDistance, 6},
                 {0.15f, 6},
                 {0.17f, 8},
                 {0.18f, 8},
                 {PenguinScreens::kSwipeDistanceMax, 10},
                 {1.0f, 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(PenguinScreens::SwipeDistanceReading(c.inches), c.reads) << c.inches;
    }
}

// The second skin plays at dusk, its penguin in a scarf, and its rules show the clips filmed at dusk; the first
// plays at noon without one.
TEST_F(PenguinLaunch, TheSecondSkinPlaysAtDuskWithAScarf) {
    struct Seen {
        tivra::Color light;
        bool scarf = false;
        std::vector<std::string> clips;
    };
    auto look = [](const char* skin) {
        Player player;
        GameProtoWorld* world =
            IntoTheRun(player, Record({{"GM", 0}, {"SKIPRULES", 1}, {"SK", skin}}), Record({{"Seed", 5}, {"PGI", 1}}));
        Seen seen;
        const PlaygroundView* view = Find<PlaygroundView>();
        if (!world || !view || !view->sun) {
            ADD_FAILURE() << "no view for skin " << skin;
            return seen;
        }
        seen.light = view->sun->color;
        if (const PenguinScreens* screens = Find<PenguinScreens>()) {
            for (const auto& page : screens->helpPages) {
                if (page.TryGet() && page->videoPlayer.TryGet()) {
                    seen.clips.push_back(page->videoPlayer->videoFileName);
                }
            }
        }
        const tivra::SceneObject* penguin = view->PenguinObject();
        for (size_t k = 0; k < penguin->ChildCount(); ++k) {
            const tivra::SceneObject* model = penguin->Child(k);
            for (size_t j = 0; j < model->ChildCount(); ++j) {
                seen.scarf = seen.scarf || (model->Child(j)->Name() == "Scarf" && model->Child(j)->ActiveSelf());
            }
        }
        return seen;
    };
    const Seen pn = look("PN");
    const Seen zw = look("ZW");
    EXPECT_FALSE(pn.scarf);
    EXPECT_TRUE(zw.scarf);
    EXPECT_LT(zw.light.b, pn.light.b) << "dusk light is warmer";
    EXPECT_EQ(pn.clips, (std::vector<std::string>{"help_hop.mp4", "help_traffic.mp4", "help_water.mp4",
                                                  "help_blizzard.mp4", "help_cash_out.mp4"}));
    EXPECT_EQ(zw.clips, (std::vector<std::string>{"help_hop_zw.mp4", "help_traffic_zw.mp4", "help_water_zw.mp4",
                                                  "help_blizzard_zw.mp4", "help_cash_out_zw.mp4"}));
}

// Before the first touch the splash teaches the run's own mode, in the skin's look, and goes with the touch.
TEST_F(PenguinLaunch, TheSplashShowsTheRunsModeInItsSkinUntilTheFirstTouch) {
    struct Case {
        int mode;
        const char* skin;
    };
    for (const Case c : {Case{0, "PN"}, Case{1, "ZW"}, Case{3, "PN"}}) {
        SCOPED_TRACE(std::string("mode ") + std::to_string(c.mode) + " skin " + c.skin);
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", c.mode}, {"SKIPRULES", 1}, {"SK", c.skin}}),
                             Record({{"Seed", 5}, {"PGI", 1}})));
        player.Step(60);
        ASSERT_TRUE(player.Tap("PLAY"));
        player.Step(60);
        const PenguinScreens* screens = Find<PenguinScreens>();
        ASSERT_TRUE(screens && screens->_howToPlaySplash.TryGet());
        const HowToPlaySplashUIController& splashes = *screens->_howToPlaySplash;
        ASSERT_EQ(splashes._gameModeUIControllers.size(), 4u);
        for (int m = 0; m < 4; ++m) {
            const GameModeHowToPlayUIController& mode = *splashes._gameModeUIControllers[size_t(m)];
            EXPECT_EQ(mode.Owner().ActiveSelf(), m == c.mode) << "mode " << m;
        }
        const GameModeHowToPlayUIController& shown = *splashes._gameModeUIControllers[size_t(c.mode)];
        const bool pn = std::string(c.skin) == "PN";
        EXPECT_EQ(shown._pnObjects[0]->ActiveSelf(), pn);
        EXPECT_EQ(shown._zwObjects[0]->ActiveSelf(), !pn);
        EXPECT_TRUE(shown._touchInputGO->ActiveSelf());
        player.Tap(std::pair<float, float>{300, 640});
        player.Step(30);
        EXPECT_FALSE(shown.Owner().ActiveSelf()) << "the first touch puts the splash away";
    }
}

// Rows are pooled: as the window moves thirty rows on, the rows it retires are laid out again ahead instead of
// new ones being made.
TEST_F(PenguinLaunch, RowsTheWindowRetiresAreLaidOutAgainAhead) {
    Player player;
    GameProtoWorld* world =
        IntoTheRun(player, Record({{"GM", 0}, {"SKIPRULES", 1}}), Record({{"Seed", 4242}, {"PGI", 1}, {"ESR", 0}}));
    ASSERT_TRUE(world);
    const PlaygroundView* view = Find<PlaygroundView>();
    ASSERT_TRUE(view);
    const int live = int(world->currentGame->Ground().LiveRows().size());
    const int madeAtStart = view->RowsMade();
    Hopper hopper{player, *world};
    hopper.GoTo(6, 30);
    ASSERT_EQ(world->currentGame->Local().CurrentGridPosition().y, 30);
    EXPECT_EQ(int(world->currentGame->Ground().LiveRows().size()), live);
    // Thirty rows came and went; only the snow that replaced the start line (a kind of row of its own) is new.
    EXPECT_LE(view->RowsMade(), madeAtStart + 1) << "every row ahead took a retired one";
    EXPECT_GE(view->SpareRows(), 1u) << "the start line's row waits for the next start line";
}

// The loops of the rows and the run's music are read while the game loads, not in the frame that starts the run.
TEST_F(PenguinLaunch, TheRunsSoundsAreReadBeforePlayStarts) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", 0}, {"SKIPRULES", 1}}), Record({{"Seed", 5}, {"ESR", 0}})));
    player.Step(10);
    auto bundle = tivra::Bundles::Find("penguintivra3prime_scene");
    ASSERT_TRUE(bundle);
    for (const char* key : {"SoundRoadAmbience", "SoundWaterAmbience"}) {
        ASSERT_TRUE(bundle->HasSound(SoundAssetFor(key))) << key;
        EXPECT_TRUE(bundle->HasRead(SoundAssetFor(key))) << key;
    }
    ASSERT_TRUE(bundle->HasMusic(MusicAssetFor("MusicInGame")));
    EXPECT_TRUE(bundle->HasRead(MusicAssetFor("MusicInGame")));
}

// The lanes beyond the twelve columns are shaded on every row of snow, and on no other row, as the window moves on
// and the pooled rows are laid out again as other kinds.
TEST_F(PenguinLaunch, TheShadedLanesFollowTheRowsOfSnowAsTheWindowMoves) {
    Player player;
    GameProtoWorld* world =
        IntoTheRun(player, Record({{"GM", 0}, {"SKIPRULES", 1}}), Record({{"Seed", 4242}, {"PGI", 1}, {"ESR", 0}}));
    ASSERT_TRUE(world);
    PlaygroundView* view = Find<PlaygroundView>();
    ASSERT_TRUE(view);
    auto check = [&] {
        const tivra::SceneObject* lanes = view->Owner().Find("Rows/ShadedLanes");
        ASSERT_TRUE(lanes);
        const tivra::Mesh& mesh = *lanes->GetComponent<tivra::MeshRenderer>()->mesh;
        std::set<int> shaded;
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            float z = 0;
            for (size_t k = 0; k < 3; ++k) {
                z += mesh.positions[mesh.indices[t + k]].z / 3;
            }
            shaded.insert(int(std::lround(z)));
        }
        int snow = 0;
        for (int index : world->currentGame->Ground().LiveRows()) {
            const RowKind kind = world->currentGame->Ground().Row(index)->kind;
            const bool isSnow = kind == RowKind::Land || kind == RowKind::StartLine;
            snow += isSnow;
            EXPECT_EQ(shaded.count(index) == 1, isSnow) << "row " << index;
        }
        EXPECT_GT(snow, 3);
    };
    check();
    Hopper hopper{player, *world};
    hopper.GoTo(6, 30);
    ASSERT_EQ(world->currentGame->Local().CurrentGridPosition().y, 30);
    check();
}

// Until the run starts the cash-out button takes no touches and a hint points at it; a fall mid-hold leaves the
// button red and out of reach.
TEST_F(PenguinLaunch, TheCashOutButtonWaitsWithItsHintAndTurnsRedWhenThePenguinFallsMidHold) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", 0}, {"SKIPRULES", 1}}), Record({{"Seed", 3}, {"PGI", 1}})));
    player.Step(60);
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(60);
    auto takesTouches = [&player] { return player.Find("CASH OUT")["control"].StringOr("") == "button"; };
    EXPECT_FALSE(player.Find("HOLD").IsNull());
    EXPECT_FALSE(takesTouches());
    player.Tap(std::pair<float, float>{300, 640});
    player.Step(2);
    EXPECT_TRUE(player.Find("HOLD").IsNull());
    ASSERT_TRUE(takesTouches());
    const auto at = Player::Centre(player.Find("CASH OUT"));
    player.Session().Touch("down", at.first, at.second);
    player.Step(20);
    GameProtoWorld* world = Find<GameProtoWorld>();
    ASSERT_TRUE(world && world->currentGame);
    ASSERT_GT(world->currentGame->ExtractionFill(), 0.0f);
    world->currentGame->DoAction(ECharacterAction::DeathByCarCollision);
    player.Step(2);
    auto* hold = Find<ExtractionButton>();
    ASSERT_TRUE(hold && hold->_fillerImage.TryGet());
    const auto* fill = hold->_fillerImage->Owner().GetComponent<tivra::RoundedBox>();
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->look.top.r, 1.0f);
    EXPECT_EQ(fill->look.top.g, 0.0f);
    EXPECT_FALSE(player.Find("CASH OUT").IsNull()) << "a fall mid-hold keeps the button in sight";
    EXPECT_FALSE(takesTouches());
    player.Session().Touch("up", at.first, at.second);
}

// A snow plough that cannot push the penguin back (the row behind the start is out of bounds) still knocks it
// about: the knock-back breaks a cash-out in progress, and the penguin stays where it stood.
TEST_F(PenguinLaunch, ABlockedKnockBackStillBreaksACashOut) {
    Player player;
    GameProtoWorld* world =
        IntoTheRun(player, Record({{"GM", 0}, {"SKIPRULES", 1}}), Record({{"Seed", 3}, {"PGI", 1}}));
    ASSERT_TRUE(world);
    GameLogic& game = *world->currentGame;
    const auto at = Player::Centre(player.Find("CASH OUT"));
    player.Session().Touch("down", at.first, at.second);
    player.Step(20);
    ASSERT_TRUE(game.ExtractionRunning());
    ASSERT_TRUE(game.DoAction(ECharacterAction::PushBackward));
    player.Step(2);
    EXPECT_FALSE(game.ExtractionRunning()) << "the knock-back leaves the cash-out running";
    EXPECT_EQ(game.Local().CurrentGridPosition(), (Vector2Int{6, 0}));
    EXPECT_FALSE(game.GameEnded());
    EXPECT_FALSE(Find<InputHandler>()->CharacterWasKnockedBack()) << "a penguin left in place still takes swipes";
    player.Session().Touch("up", at.first, at.second);
}

// A snow plough that knocks the penguin back onto a plain tile knocks its baby back with it, and the landing counts
// as a hop's: the baby ends on the penguin's tile, not on the row the penguin left.
TEST_F(PenguinLaunch, AKnockBackOntoAPlainTileTakesTheBabyAlong) {
    Player player;
    GameProtoWorld* world =
        IntoTheRun(player, Record({{"GM", 0}, {"SKIPRULES", 1}}), Record({{"Seed", 3}, {"PGI", 1}}));
    ASSERT_TRUE(world);
    GameLogic& game = *world->currentGame;
    Hopper hopper{player, *world};
    hopper.Forward();
    ASSERT_EQ(game.Local().CurrentGridPosition().y, 1);
    ASSERT_TRUE(game.DoAction(ECharacterAction::AddFollower));
    player.Step(30);
    ASSERT_EQ(game.Local().Followers().size(), 1u);
    ASSERT_TRUE(game.DoAction(ECharacterAction::PushBackward));
    player.Step(60);
    ASSERT_FALSE(game.Local().IsDead());
    const Vector2Int at = game.Local().CurrentGridPosition();
    EXPECT_EQ(at.y, 0) << "knocked back a row";
    ASSERT_EQ(game.Local().Followers().size(), 1u);
    EXPECT_EQ(game.Local().Followers().front().CurrentGridPosition(), at) << "the baby comes along";
    // The finger that steered into the plough steers nothing more until it is put down again.
    const InputHandler* input = Find<InputHandler>();
    ASSERT_TRUE(input);
    EXPECT_TRUE(input->CharacterWasKnockedBack());
    player.Session().Touch("down", 300, 640);
    player.Step(1);
    EXPECT_FALSE(input->CharacterWasKnockedBack());
    player.Session().Touch("up", 300, 640);
    player.Step(1);
}

// The cash-out button moves to the other side as soon as the switch is turned, the settings still open, and on a
// screen wider than tall it keeps to the screen's own lower corner rather than the middle column's.
TEST_F(PenguinLaunch, TheCashOutButtonMovesAtOnceWithItsSwitchAndKeepsToTheScreensCorner) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", 0}, {"SKIPRULES", 1}}), Record({{"Seed", 3}, {"PGI", 1}})));
    player.Step(60);
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(60);
    const auto centreX = [&player] { return Player::Centre(player.Find("CASH OUT")).first; };
    ASSERT_FALSE(player.Find("CASH OUT").IsNull());
    EXPECT_LT(centreX(), 270) << "the button starts on the left";
    const double leftGap = player.Find("CASH OUT")["rect"][0].AsDouble();
    ASSERT_TRUE(player.Tap("Settings"));
    player.Step(40);
    ASSERT_TRUE(player.Tap("Cash-out button on the left"));
    player.Step(3);
    EXPECT_GT(centreX(), 270) << "the button waits for the settings to close";
    // On the right it stands whole, as far in from the right edge as it stood from the left.
    const Value button = player.Find("CASH OUT");
    EXPECT_NEAR(540 - (button["rect"][0].AsDouble() + button["rect"][2].AsDouble()), leftGap, 1.0);
    ASSERT_TRUE(player.Tap("Cash-out button on the left"));
    player.Step(3);
    EXPECT_LT(centreX(), 270);
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(40);
    player.Session().Resize(1170, 540);
    player.Step(3);
    const Value wide = player.Find("CASH OUT");
    ASSERT_FALSE(wide.IsNull());
    const Value& r = wide["rect"];
    EXPECT_GE(r[0].AsDouble(), 0.0);
    EXPECT_LT(r[0].AsDouble() + r[2].AsDouble(), 1170 * 0.25) << "the button stands in the middle of a wide screen";
    EXPECT_GT(r[1].AsDouble(), 540 * 0.5);
    EXPECT_LE(r[1].AsDouble() + r[3].AsDouble(), 540.0);
    // The line asking for the first touch stands under the penguin there, not across it.
    player.Step(180);
    const PlaygroundView* view = Find<PlaygroundView>();
    ASSERT_TRUE(view && view->camera.TryGet() && view->PenguinObject());
    const float feet = 540 - view->camera.TryGet()->WorldToScreen(view->PenguinObject()->Position()).y;
    const Value tap = player.Find("Tap or swipe to start!");
    ASSERT_FALSE(tap.IsNull());
    EXPECT_GT(tap["rect"][1].AsDouble(), feet) << "the line stands across the penguin";
}

// The first PLAY opens the rules instead, with the mode's own last page and a clip on every page; closing them
// leaves the start screen for another press, and the last page's PLAY starts the run.
TEST_F(PenguinLaunch, TheFirstPlayOpensTheRulesWhoseLastPageStartsTheRun) {
    for (const bool throughThePages : {false, true}) {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", 1}}), Record({{"Seed", 3}, {"PGI", 1}})));
        player.Step(60);
        ASSERT_TRUE(player.Tap("PLAY"));
        player.Step(20);
        ASSERT_FALSE(player.Find("HOP FORWARD").IsNull()) << "the rules open on their first page";
        auto* screens = Find<PenguinScreens>();
        ASSERT_TRUE(screens);
        ASSERT_EQ(screens->helpPages.size(), 5u);
        for (const auto& page : screens->helpPages) {
            ASSERT_TRUE(page.TryGet() && page->videoPlayer.TryGet());
        }
        // The pages stand on the stack over the start screen, which has given up its focus and takes no press.
        auto* stack = dynamic_cast<Tivra3PrimeCommon::ScreenStack*>(Find<GameProtoWorld>()->UIManager.TryGet());
        ASSERT_TRUE(stack && screens->startUi.TryGet() && screens->howToPlayUi.TryGet());
        EXPECT_EQ(stack->Top(), screens->howToPlayUi.TryGet());
        ASSERT_EQ(stack->screens.size(), 2u);
        EXPECT_TRUE(screens->startUi->IsOpen());
        EXPECT_FALSE(screens->startUi->HasFocus());
        EXPECT_FALSE(screens->StartScreenTakesInput());
        if (!throughThePages) {
            ASSERT_TRUE(player.Tap("Close"));
            player.Step(60);
            EXPECT_TRUE(player.Find("HOP FORWARD").IsNull());
            EXPECT_EQ(stack->Top(), screens->startUi.TryGet()) << "closing the pages gives the focus back";
            EXPECT_TRUE(screens->startUi->HasFocus());
            GameProtoWorld* world = Find<GameProtoWorld>();
            EXPECT_FALSE(world && world->currentGame) << "closing the rules starts nothing";
            ASSERT_TRUE(player.Tap("PLAY"));
        } else {
            for (int page = 0; page < 4; ++page) {
                ASSERT_TRUE(player.Tap("Next"));
                player.Step(20);
            }
            EXPECT_FALSE(player.Find("RACE TO THE FINISH").IsNull()) << "the dash's last page is its race";
            // The start screen's PLAY waits behind the pages, out of reach: the pages' own button is the one.
            bool tapped = false;
            for (const Value& node : player.Nodes()) {
                if (node["label"].StringOr("") == "PLAY" && node["control"].StringOr("") == "button") {
                    const Value& r = node["rect"];
                    player.Tap(std::pair<float, float>{float(r[0].DoubleOr(0) + r[2].DoubleOr(0) / 2),
                                                       float(r[1].DoubleOr(0) + r[3].DoubleOr(0) / 2)});
                    tapped = true;
                }
            }
            ASSERT_TRUE(tapped);
        }
        player.Step(60);
        GameProtoWorld* world = Find<GameProtoWorld>();
        ASSERT_TRUE(world && world->currentGame) << (throughThePages ? "through the pages" : "after closing");
        EXPECT_TRUE(player.Find("HOP FORWARD").IsNull());
        EXPECT_TRUE(stack->screens.empty()) << "the run leaves the menu's screens behind";
        EXPECT_FALSE(screens->startScreen->ActiveSelf());
        // Started from the rules' own PLAY, the start screen took no focus back as they closed.
        EXPECT_EQ(screens->startUi->hasHowToPlayPlayClicked, throughThePages);
        EXPECT_EQ(screens->startUi->AcceptsFocus(), !throughThePages);
    }
}

// The rules' buttons ask their screen first: while an input-block window holds, Next and Close do nothing; once it
// closes they turn and close again.
TEST_F(PenguinLaunch, TheRulesTakeNoPressWhileTheirScreenDiscardsInput) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", 0}}), Record({{"Seed", 3}, {"PGI", 1}})));
    player.Step(60);
    ASSERT_TRUE(player.Tap("How to play"));
    player.Step(30);
    auto* screens = Find<PenguinScreens>();
    ASSERT_TRUE(screens && screens->howToPlayUi.TryGet() && screens->howToPlay.TryGet());
    Tivra3PrimeCommon::HowToPlayPager& pager = *screens->howToPlay;
    ASSERT_EQ(pager.Page(), 0);
    screens->howToPlayUi->OpenInputBlockWindow(30);
    ASSERT_TRUE(player.Tap("Next"));
    player.Step(20);
    EXPECT_EQ(pager.Page(), 0) << "a press inside the window turned the page";
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(30);
    EXPECT_TRUE(pager.IsOpen()) << "a press inside the window closed the rules";
    screens->howToPlayUi->CloseInputBlockWindow();
    ASSERT_TRUE(player.Tap("Next"));
    player.Step(20);
    EXPECT_EQ(pager.Page(), 1);
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(60);
    EXPECT_FALSE(pager.IsOpen());
}

// A tap on the dimmed screen around the rules closes them as their corner button does, back to the start screen.
TEST_F(PenguinLaunch, ATapBesideTheRulesClosesThem) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", 0}}), Record({{"Seed", 3}, {"PGI", 1}})));
    player.Step(60);
    ASSERT_TRUE(player.Tap("How to play"));
    player.Step(30);
    ASSERT_FALSE(player.Find("HOP FORWARD").IsNull());
    player.Tap(std::pair<float, float>{270, 1150});
    player.Step(60);
    EXPECT_TRUE(player.Find("HOP FORWARD").IsNull());
    auto* screens = Find<PenguinScreens>();
    ASSERT_TRUE(screens && screens->startUi.TryGet());
    EXPECT_TRUE(screens->startUi->HasFocus()) << "the start screen takes its focus back";
    GameProtoWorld* world = Find<GameProtoWorld>();
    EXPECT_FALSE(world && world->currentGame) << "closing the rules starts nothing";
}

// Only a flick turns the rules' page: a quick swipe across the pages goes on to the next one, a slower one (a
// quarter of a second or more from press to release) or a steep one leaves the page as it was.
TEST_F(PenguinLaunch, OnlyAQuickLevelSwipeTurnsTheRulesPage) {
    struct Case {
        int moveFrames;  // the drag's moves; press to release takes these and two frames more
        float dy;
        bool turns;
    };
    for (const Case& c : {Case{8, 0, true}, Case{14, 0, false}, Case{20, 0, false}, Case{8, 320, false}}) {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", 0}}), Record({{"Seed", 3}, {"PGI", 1}})));
        player.Step(60);
        ASSERT_TRUE(player.Tap("PLAY"));
        player.Step(30);
        ASSERT_FALSE(player.Find("HOP FORWARD").IsNull());
        player.Drag({420, 560}, {120, 560 + c.dy}, c.moveFrames);
        player.Step(30);
        EXPECT_EQ(player.Find("HOP FORWARD").IsNull(), c.turns) << c.moveFrames << " frames, " << c.dy;
        EXPECT_EQ(!player.Find("MIND THE TRAFFIC").IsNull(), c.turns) << c.moveFrames << " frames, " << c.dy;
    }
}

// While a run waits to start by itself, the settings count the seconds left before the counted start steps; the
// countdown closes them.
TEST_F(PenguinLaunch, TheSettingsCountTheSecondsBeforeARunStartsByItself) {
    Player player;
    ASSERT_TRUE(
        Launched(player, kGame, Record({{"GM", 0}, {"SKIPRULES", 1}}), Record({{"Seed", 3}, {"PGI", 1}, {"IGSA", 1}})));
    player.Step(60);
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(60);
    GameProtoWorld* world = Find<GameProtoWorld>();
    ASSERT_TRUE(world && world->currentGame);
    ASSERT_GT(world->PreGameRemaining(), 3.0f);
    ASSERT_TRUE(player.Tap("Settings"));
    auto shown = [&player]() -> std::string {
        for (const Value& node : player.Nodes()) {
            const std::string text = node["text"].StringOr("");
            if (text.rfind("Game will automatically start in", 0) == 0) {
                return text;
            }
        }
        return "";
    };
    int counted = 0;
    for (int half = 0; half < 80 && world->PreGameRemaining() > 3.0f; ++half) {
        player.Step(30);
        if (world->PreGameRemaining() <= 3.0f) {
            break;
        }
        const int expected = int(std::ceil(world->PreGameRemaining() - 3.0f));
        EXPECT_EQ(shown(), tivra::Format("Game will automatically start in\n{0} seconds!", expected));
        EXPECT_GE(expected, 1);
        counted += 1;
    }
    EXPECT_GT(counted, 50);
    // The countdown's digits close the settings and take the line with them: it never reads 0.
    player.Step(2);
    auto* settings = Find<Tivra3PrimeCommon::SettingsScreen>();
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_EQ(shown(), "");
    ASSERT_TRUE(player.Tap("Settings"));
    player.Step(10);
    EXPECT_TRUE(settings->IsOpen());
    EXPECT_EQ(shown(), "") << "opened during the countdown, the settings have no start line";
}

// The wait before a run is the scene's game clock's pre-game: the wait and the countdown, 30 + 3 s, with no game
// time of its own. A tap ends that pre-game with the start; left alone, the run starts as the pre-game runs out.
TEST_F(PenguinLaunch, TheGameClocksPreGameIsTheWaitBeforeTheRun) {
    {
        Player player;
        GameProtoWorld* world = nullptr;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", 0}, {"SKIPRULES", 1}}), Record({{"Seed", 3}})));
        player.Step(60);
        ASSERT_TRUE(player.Tap("PLAY"));
        player.Step(60);
        world = Find<GameProtoWorld>();
        ASSERT_TRUE(world && world->currentGame && world->gameTimer.TryGet());
        const TivProto::ProtoTimer& clock = *world->gameTimer;
        EXPECT_GT(clock.PreGameTimeRemaining(), 31.0f);
        EXPECT_LT(clock.PreGameTimeRemaining(), 33.0f);
        EXPECT_FLOAT_EQ(world->PreGameRemaining(), clock.PreGameTimeRemaining());
        EXPECT_EQ(clock.TimeRemainingSeconds(), 0.0f) << "the blizzard, not the clock, limits the run";
        player.Tap(std::pair<float, float>{300, 640});
        player.Step(2);
        ASSERT_TRUE(world->currentGame->GameStarted());
        EXPECT_EQ(clock.PreGameTimeRemaining(), 0.0f);
    }
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", 0}, {"SKIPRULES", 1}}), Record({{"Seed", 3}})));
    player.Step(60);
    ASSERT_TRUE(player.Tap("PLAY"));
    GameProtoWorld* world = nullptr;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        player.Step(1);
        world = Find<GameProtoWorld>();
        if (world && world->currentGame && world->currentGame->GameStarted()) {
            break;
        }
    }
    ASSERT_TRUE(world && world->currentGame && world->currentGame->GameStarted()) << "the run never started";
    EXPECT_EQ(world->gameTimer->PreGameTimeRemaining(), 0.0f);
}

TEST_F(PenguinLaunch, EndGameFromTheMenuSubmitsTheRunAsItStands) {
    Player player;
    GameProtoWorld* world = IntoTheRun(player, Record({{"GM", 1}, {"SKIPRULES", 1}, {"SKIPEND", 1}}),
                                       Record({{"Seed", 9}, {"PGI", 1}, {"IGSA", 1}}));
    ASSERT_TRUE(world);
    Hopper hopper{player, *world};
    for (int i = 0; i < 5; ++i) {
        hopper.Forward();
    }
    ASSERT_TRUE(player.Tap("Settings"));
    player.Step(30);
    ASSERT_TRUE(player.Tap("End Game"));
    ASSERT_NE(player.Until("scoreUpdate", 30), nullptr);
    // A dash that did not finish scores its distance.
    EXPECT_EQ(player.Score()["score"].AsInt(), 5);
    ASSERT_NE(player.Until("returnToContainer", 30), nullptr);
}

TEST_F(PenguinLaunch, AnEntryThatPaysOutShowsThePrizeTheDistanceHolds) {
    Value payouts = Value::MakeArray();
    for (auto [place, prize, points] : {std::tuple{1, 5.0, 1000}, std::tuple{2, 1.5, 3}}) {
        payouts.Push(Record({{"place", place}, {"prize_amount", prize}, {"score", points}}));
    }
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"GM", 0}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 8}, {"PGI", 1}}),
                  Record({{"payoutTable", Record({{"payouts", payouts}})}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(60);
    GameProtoWorld* world = Find<GameProtoWorld>();
    Tivra3PrimeCommon::PrizeMeter* meter = Find<Tivra3PrimeCommon::PrizeMeter>();
    ASSERT_TRUE(world && world->currentGame && meter);
    EXPECT_TRUE(meter->Owner().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(meter->TargetAmount(), 0.0f);
    // The toasts stack from under the meter, which stands where they would have begun.
    const UIToastQueueController* toasts = Find<UIToastQueueController>();
    ASSERT_TRUE(toasts);
    const tivra::RectF meterRect = meter->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
    const tivra::RectF toastsRect = toasts->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_LE(toastsRect.YMax(), meterRect.y) << "the toasts' top stands on the prize meter";
    player.Tap(std::pair<float, float>{300, 640});
    player.Step(2);
    Hopper hopper{player, *world};
    for (int i = 0; i < 3; ++i) {
        hopper.Forward();
    }
    // Three rows reach the second place's score. The bar stands at once at the progress the score holds, where it
    // does not run through the places passed.
    player.Step(30);
    EXPECT_FLOAT_EQ(meter->TargetAmount(), 1.5f);
    ASSERT_TRUE(meter->fill.TryGet());
    EXPECT_FLOAT_EQ(meter->fill->fillAmount, meter->TargetFill());
    EXPECT_FALSE(meter->IsLastScoreUpdateGettingNewPrize) << "the third row moved the prize";
    meter->UpdateScoreDisplay(3);
    EXPECT_TRUE(meter->IsLastScoreUpdateGettingNewPrize) << "the same score keeps the prize";
    EXPECT_FLOAT_EQ(meter->TargetAmount(), 1.5f);
    // Standing still, the blizzard takes the penguin: after the stinger the crash-out flies to the score, which
    // lands on 0 and takes the prize with it, and the line lingers 1.5 s more on the prize it stood at.
    const auto scoreShown = [&player] {
        for (const Value& node : player.Nodes()) {
            if (node["path"].StringOr("").ends_with("/Distance/Text")) {
                return node["text"].StringOr("");
            }
        }
        return std::string("(none)");
    };
    int frames = 0;
    while (!world->currentGame->GameEnded() && frames++ < 60 * 20) {
        player.Step(1);
    }
    ASSERT_TRUE(world->currentGame->GameEnded());
    EXPECT_EQ(scoreShown(), "3");
    // Stinger 5 s, then 0.5 s to the crash-out and 2 s on it, 1.5 s more on the prize, and 0.25 s to the card.
    player.Step(int(60 * 7.75f));
    EXPECT_EQ(scoreShown(), "0");
    EXPECT_FLOAT_EQ(meter->TargetAmount(), 0.0f);
    EXPECT_EQ(Find<Tivra3PrimeCommon::EndScreen>(), nullptr) << "still on the prize";
    player.Step(int(60 * 1.75f));
    EXPECT_NE(Find<Tivra3PrimeCommon::EndScreen>(), nullptr);
}

TEST_F(PenguinLaunch, BadRecordValuesPlayTheDefaultOrEndClearly) {
    {
        // No usable seed: the launch ends with the SDK's error, and no score.
        Player player;
        player.AllowExceptions();
        ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPRULES", 1}}), Record({{"Seed", "zero"}})));
        player.Step(60);
        ASSERT_TRUE(player.Tap("PLAY"));
        ASSERT_NE(player.Until("containerError", 10), nullptr);
        EXPECT_TRUE(player.Called("scoreUpdate").empty());
    }
    {
        // A level index naming no level plays the first; a mode outside 1 to 3 plays the infinite one.
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"GM", 4}, {"SKIPRULES", 1}}), Record({{"Seed", 3}, {"PGI", 9}})));
        player.Step(60);
        ASSERT_TRUE(player.Tap("PLAY"));
        player.Step(60);
        GameProtoWorld* world = Find<GameProtoWorld>();
        ASSERT_TRUE(world && world->currentGame);
        EXPECT_EQ(world->currentGame->Mode(), GameModeKind::Infinite);
        EXPECT_FALSE(player.Find("CASH OUT").IsNull());
        EXPECT_EQ(world->currentGame->Ground().Row(1)->kind, RowKind::StartLine);
    }
}

}  // namespace
}  // namespace Tivra3PrimeGlaciby
