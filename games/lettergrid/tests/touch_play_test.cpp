#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "bundles/lettergridtivra3prime_scene.h"
#include "engine/gfx/display.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "games/common/decor/material_basic_scroll.h"
#include "games/common/hud/payout_display.h"
#include "games/lettergrid/tests/host_fixture.h"
#include "games/lettergrid/ui/decor.h"
#include "games/lettergrid/ui/game.h"
#include "games/lettergrid/ui/menus.h"
#include "games/lettergrid/ui/options_window.h"
#include "games/lettergrid/ui/result_window.h"
#include "legacy/tests/fake_sdk.h"

namespace Tivra3PrimeLexitileJumblex::Testing {
namespace {

// A new player's way into play: PLAY opens the how-to-play pages the first time; their last page's PLAY starts.
void IntoPlay(Player& player) {
    player.Step(60);
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(30);
    ASSERT_FALSE(player.Find("How to Play").IsNull()) << "the pages open before a first game";
    ASSERT_TRUE(player.Tap("Next"));
    player.Step(20);
    ASSERT_TRUE(player.Tap("Next"));
    player.Step(20);
    // The last page's PLAY (the menu's own lies under the pages).
    tivra::Value play;
    for (const tivra::Value& n : player.Nodes()) {
        if (n["label"].StringOr("") == "PLAY" && n["control"].StringOr("") == "button") {
            play = n;
        }
    }
    ASSERT_FALSE(play.IsNull());
    player.Tap(Player::Centre(play));
}

std::string WordLine(Player& player) {
    for (const tivra::Value& n : player.Nodes()) {
        if (n["path"].StringOr("").find("WordLine/") != std::string::npos && n.Has("text")) {
            return n["text"].StringOr("");
        }
    }
    return "";
}

std::string RoundPlate(Player& player, int round) {
    for (const tivra::Value& n : player.Nodes()) {
        if (n["path"].StringOr("").find("Hud/Rounds/Round" + std::to_string(round) + "/") != std::string::npos &&
            n.Has("text")) {
            return n["text"].StringOr("");
        }
    }
    return "";
}

// The default seeds deal these boards (ids by column from the left, row from the bottom):
//
//   round 1           round 2               round 3
//   3 A  7 V 11 U 15 O   3 E  7 E  11 T 15 U     3 E(3L) 7 O 11 O(3L) 15 N
//   2 A  6 E 10 N 14 R   2 S  6 R(2W) 10 I 14 Z(2L)  2 T  6 Y  10 H  14 A
//   1 L  5 L  9 E 13 T   1 O  5 L   9 V 13 G(2L)  1 I  5 H(3W) 9 O  13 M(3L)
//   0 R  4 S  8 J 12 S   0 I  4 E(2L) 8 B 12 A     0 A  4 E   8 P  12 O
//
// Round 1: VEAL tapped, 4 + 1 + 1 + 1 = 7; RENT dragged, 4. Round 11.
// Round 2: LIVE dragged through the double-letter E, 1 + 1 + 4 + 2 = 8; TREE tapped through the double-word R,
//          4 x 2 = 8. Round 16.
// Round 3: HOOP tapped from H 10, 4 + 1 + 1 + 3 = 9; HOOP again dragged from the triple-word H 5, 9 x 3 = 27, a
//          better path worth 18 more; HAM dragged, 4 + 1 + 3 x 3 = 14. Round 27 + 14 = 41.
// Total 11 + 16 + 41 = 68.
TEST(LettergridTouchPlay, ThreeRoundsOnTheDefaultSeedsScoreAsWorkedOutByHand) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 7}})));
    IntoPlay(player);

    Board board = WaitForLiveBoard(player, 12);
    ASSERT_EQ(board.side, 4);
    EXPECT_EQ(board.Label(7), "V");
    EXPECT_EQ(board.Label(14), "R");
    // A touch just off the grid's lower left still takes the corner tile.
    const tivra::Value& corner = board.node[0];
    player.Tap(std::pair<float, float>{float(corner["rect"][0].AsDouble()) - 8,
                                       float(corner["rect"][1].AsDouble() + corner["rect"][3].AsDouble()) + 8});
    player.Step(4);
    EXPECT_EQ(WordLine(player), "R");
    TapWord(player, board, {7, 6, 2, 1});
    DragWord(player, board, {14, 9, 10, 13});
    player.Step(70);
    EXPECT_EQ(RoundPlate(player, 1), "11");
    EXPECT_FALSE(player.Find("WORDS FOUND: 2").IsNull());

    player.Step(60 * 60);
    board = WaitForLiveBoard(player, 12);
    ASSERT_EQ(board.side, 4);
    EXPECT_EQ(board.Label(6), "R Double Word");
    EXPECT_EQ(board.Label(4), "E Double Letter");
    DragWord(player, board, {5, 10, 9, 4});
    TapWord(player, board, {11, 6, 7, 3});
    player.Step(70);
    EXPECT_EQ(RoundPlate(player, 1), "11");
    EXPECT_EQ(RoundPlate(player, 2), "16");

    player.Step(60 * 60);
    board = WaitForLiveBoard(player, 12);
    ASSERT_EQ(board.side, 4);
    EXPECT_EQ(board.Label(5), "H Triple Word");
    TapWord(player, board, {10, 9, 12, 8});
    DragWord(player, board, {5, 9, 12, 8});
    DragWord(player, board, {10, 14, 13});
    player.Step(70);
    EXPECT_EQ(RoundPlate(player, 3), "41");
    // The better path has a row of its own in the found words.
    EXPECT_FALSE(player.Find("WORDS FOUND: 3").IsNull());

    ASSERT_TRUE(player.Until("scoreUpdate", 90));
    const Value score = player.Score();
    EXPECT_EQ(score["score"].AsInt(), 68);
    EXPECT_EQ(score["aborted"].AsString(), "False");
    const Value& subs = score["expandedResults"]["subScores"];
    ASSERT_EQ(subs.AsArray().size(), 3u);
    const std::pair<const char*, int> expected[3] = {{"Round One", 11}, {"Round Two", 16}, {"Round Three", 41}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(subs[i]["name"].AsString(), expected[i].first);
        EXPECT_EQ(subs[i]["value"].AsInt(), expected[i].second);
        EXPECT_EQ(subs[i]["description"].AsString(), "2 Words");  // HOOP counts once
    }
    // The results, then back to the host.
    player.Step(60 * 6);
    // The game's analytics as the results open: one bonus tile of each kind in the words (LIVE's double letter,
    // TREE's double word, HOOP's triple word, HAM's triple letter), the rounds' scores and the total.
    std::vector<Value> ends;
    for (const auto* call : player.Called("analyticsQueueEvent")) {
        if (call->args[0].AsString() == std::string(kGame) + "_EndGame") {
            ends.push_back(tivra::ParseJson(call->args[1].AsString()));
        }
    }
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["EndGame"].AsString(), "Complete");
    for (const char* key : {"DL_count", "TL_count", "DW_count", "TW_count"}) {
        EXPECT_EQ(ends[0][key].AsInt(), 1) << key;
    }
    EXPECT_EQ(ends[0]["ScoreOnRound1"].AsDouble(), 11);
    EXPECT_EQ(ends[0]["ScoreOnRound2"].AsDouble(), 16);
    EXPECT_EQ(ends[0]["ScoreOnRound3"].AsDouble(), 41);
    EXPECT_GT(ends[0]["IdleTimeOnRound1"].AsDouble(), 50) << "a minute's round, a few seconds of it tracing";
    EXPECT_EQ(ends[0]["TotalScore"].AsInt(), 68);
    ASSERT_TRUE(player.Tap("CONTINUE"));
    EXPECT_TRUE(player.Until("returnToContainer", 5));
}

// The word list the join record names and the dice sets are read in the load, before the start record: the game
// then plays with those very ones.
TEST(LettergridTouchPlay, TheJoinRecordsWordListAndTheDiceAreReadInTheLoad) {
    Register();
    for (const int dictionary : {0, 1}) {
        SCOPED_TRACE(dictionary);
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"D", std::to_string(dictionary)}}), Record({{"Seed", 7}})));
        Game* game = Find<Game>();
        ASSERT_TRUE(game);
        ASSERT_FALSE(game->Started());
        ASSERT_TRUE(game->WordList());
        ASSERT_TRUE(game->Dice());
        EXPECT_EQ(game->WordList()->Index(), dictionary);
        const WordDB* words = game->WordList();
        const GameDB* dice = game->Dice();
        IntoPlay(player);
        WaitForLiveBoard(player, 12);
        ASSERT_TRUE(game->Started());
        EXPECT_EQ(game->WordList(), words);
        EXPECT_EQ(game->Dice(), dice);
        EXPECT_GT(words->Words().Count(), 1000u);
    }
}

// A sound's end-of-play callback waits while the application is away: the sound ends during the pause, and the
// callback comes only once the application is back. The same for an effect by its key and for a clip given directly;
// a scene load drops a waiting callback.
TEST(LettergridTouchPlay, AnEndOfSoundCallbackWaitsOutTheApplicationsPause) {
    Player player;
    Register();
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 7}})));
    player.Step(30);
    SoundManager* sounds = Find<SoundManager>();
    ASSERT_TRUE(sounds);
    for (const bool away : {false, true}) {
        for (const bool byClip : {false, true}) {
            SCOPED_TRACE(byClip ? "a clip" : "a key");
            int called = 0;
            sounds->OnApplicationPause(away);
            if (byClip) {
                sounds->PlaySound(tivra::bundles::lettergridtivra3prime_scene::sounds::tile_select,
                                  [&called] { ++called; });
            } else {
                sounds->PlaySound("Tile", [&called] { ++called; });
            }
            ASSERT_NE(sounds->SoundAudioSource(), nullptr) << "the effect plays";
            EXPECT_TRUE(sounds->SoundAudioSource()->IsPlaying());
            player.Step(600);
            EXPECT_EQ(called, away ? 0 : 1) << (away ? "away" : "here");
            sounds->OnApplicationPause(false);
            player.Step(2);
            EXPECT_EQ(called, 1) << (away ? "back" : "here");
        }
        // Losing the focus holds it as well.
        sounds->OnApplicationFocus(false);
        EXPECT_TRUE(sounds->IsApplicationPaused());
        sounds->OnApplicationFocus(true);
    }
    // A scene loaded while a callback waits drops it: it never runs.
    int called = 0;
    sounds->OnApplicationPause(true);
    sounds->PlaySound("Tile", [&called] { ++called; });
    tivra::SceneManager& scenes = tivra::Engine::Get().Scenes();
    if (!scenes.IsRegistered("LettergridSoundsBeside")) {
        scenes.Register("LettergridSoundsBeside", [](tivra::Scene&) {});
    }
    scenes.LoadNow("LettergridSoundsBeside", tivra::LoadMode::Additive);
    sounds->OnApplicationPause(false);
    player.Step(600);
    EXPECT_EQ(called, 0);
    scenes.Unload("LettergridSoundsBeside");
    player.Step(2);
}

// Overlapping effects share a few sources: one more while they all play is dropped, and a source that has finished
// takes the next. The library answers nothing for a key it lacks, and a spoken line for such a key plays nothing.
TEST(LettergridTouchPlay, OverlappingEffectsShareAFewSourcesAndDropTheRest) {
    Player player;
    Register();
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 7}})));
    player.Step(30);
    SoundManager* sounds = Find<SoundManager>();
    ASSERT_TRUE(sounds);
    player.Step(600);
    ASSERT_EQ(sounds->OverlaysPlaying(), 0);
    for (int i = 0; i < SoundManager::kOverlaySources + 2; ++i) {
        sounds->PlayWithOverlay("ScoreDing");
    }
    EXPECT_EQ(sounds->OverlaysPlaying(), SoundManager::kOverlaySources);
    player.Step(600);
    EXPECT_EQ(sounds->OverlaysPlaying(), 0);
    sounds->PlayWithOverlay("Valid");
    EXPECT_EQ(sounds->OverlaysPlaying(), 1);

    EXPECT_FALSE(SoundData::Game().GetById("Valid").empty());
    EXPECT_TRUE(SoundData::Game().GetById("NoSuchSound").empty());
    const std::string before = sounds->LastReplic();
    sounds->PlayReplic("NoSuchSound");
    EXPECT_EQ(sounds->LastReplic(), before);
}

// The settings' vibration switch turns the player's own setting over and shows it; the setting gates the game's
// vibration from then on.
TEST(LettergridTouchPlay, TheVibrationSwitchTurnsThePlayersOwnSettingOver) {
    Player player;
    Register();
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 7}})));
    player.Step(60);
    OptionsWindow* options = Find<OptionsWindow>();
    ASSERT_TRUE(options);
    options->Show();
    player.Step(30);
    tivra::Toggle* vibration = options->_hapticsToggle.TryGet();
    ASSERT_TRUE(vibration);
    ASSERT_TRUE(Haptics::LocalHapticsEnabled());
    EXPECT_TRUE(vibration->IsOn());
    for (const bool expected : {false, true}) {
        vibration->SetIsOn(!vibration->IsOn());
        player.Step(2);
        EXPECT_EQ(Haptics::LocalHapticsEnabled(), expected);
        EXPECT_EQ(vibration->IsOn(), expected);
    }
}

// A drag takes a tile only inside its circle: crossing a neighbour's corner on the way to the diagonal tile leaves
// the neighbour out, and the diagonal tile joins once the finger reaches its circle.
TEST(LettergridTouchPlay, ADragTakesATileOnlyWithinItsCircle) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 7}})));
    IntoPlay(player);
    const Board board = WaitForLiveBoard(player, 12);
    ASSERT_EQ(board.side, 4);
    const float side = float(board.node[0]["rect"][2].AsDouble());
    const auto [x, y] = board.centre[0];  // R; S (4) to its right, L (5) up and to the right
    auto move = [&](float toX, float toY) {
        for (int k = 1; k <= 4; ++k) {
            player.Session().Touch("move", toX, toY);
            player.Step(1);
        }
    };
    player.Session().Touch("down", x, y);
    player.Step(2);
    // Into S's square by its corner, outside its circle.
    move(x + 0.62f * side, y - 0.38f * side);
    EXPECT_EQ(WordLine(player), "R");
    move(board.centre[5].first, board.centre[5].second);
    EXPECT_EQ(WordLine(player), "RL");
    player.Session().Touch("up", board.centre[5].first, board.centre[5].second);
    player.Step(4);
}

// The word line's buttons take presses only while the round is live: one drops the path being traced, the other
// submits it as it stands.
TEST(LettergridTouchPlay, TheWordLinesButtonsDropOrSubmitThePath) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 7}})));
    IntoPlay(player);
    player.Step(30);
    ASSERT_FALSE(player.Find("Enter Word").IsNull());
    EXPECT_FALSE(player.Find("Enter Word").Has("control")) << "not during the countdown";
    const Board board = WaitForLiveBoard(player, 12);
    ASSERT_EQ(board.side, 4);
    EXPECT_EQ(player.Find("Clear Word")["control"].StringOr(""), "button");
    for (int id : {7, 6}) {
        player.Tap(board.centre[size_t(id)]);
        player.Step(4);
    }
    EXPECT_EQ(WordLine(player), "VE");
    // The path's line joins the two tiles and stops short of their letters, which it would otherwise cross out.
    const Field* field = Find<Field>();
    ASSERT_EQ(field->_lineRenderer->points.size(), 2u);
    EXPECT_GE(field->_lineRenderer->clearance, 0.25f * field->_tileSize);
    ASSERT_TRUE(player.Tap("Clear Word"));
    player.Step(4);
    EXPECT_EQ(WordLine(player), "");
    // The path starts afresh: V is no longer on it.
    for (int id : {7, 6, 2, 1}) {
        player.Tap(board.centre[size_t(id)]);
        player.Step(4);
    }
    EXPECT_EQ(WordLine(player).substr(0, 4), "VEAL");
    ASSERT_TRUE(player.Tap("Enter Word"));
    player.Step(70);
    EXPECT_EQ(RoundPlate(player, 1), "7");
    EXPECT_FALSE(player.Find("WORD FOUND: 1").IsNull());
}

// One round of ten seconds with VEAL tapped (7 points), up to the results, with the host's best scores of the day
// and of all time.
ResultWindow* ToResults(Player& player, int daily, int allTime, int roundBonus = 100) {
    Register();
    if (!Launched(player, kGame, Value::MakeObject(), Value())) {
        return nullptr;
    }
    IntoPlay(player);
    player.Step(5);
    if (player.Called("startGame").empty()) {
        return nullptr;
    }
    Value answer = Value::MakeObject();
    answer["startRecord"] = Record({{"Seed", 7}, {"R", 1}, {"RT", 10}, {"RB", roundBonus}});
    Value scores = Value::MakeObject();
    scores["daily"] = daily;
    scores["allTime"] = allTime;
    answer["scores"] = scores;
    player.Send("startGameReady", player.Seal(tivra::ToJson(answer)));
    const Board board = WaitForLiveBoard(player, 12);
    if (board.side != 4) {
        return nullptr;
    }
    TapWord(player, board, {7, 6, 2, 1});
    if (!player.Until("scoreUpdate", 30)) {
        return nullptr;
    }
    return Find<ResultWindow>();
}

// A stand-in for the host that keeps the launch's value store, where the game's protected values live.
class ReentryHost : public Tivra3PrimeLegacy::testing::FakeSdk {
public:
    std::shared_ptr<Tivra3PrimeAPI::Tivra3Prime> host;
    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& GetSafeDataLocker() override { return host->GetSafeDataLocker(); }
};

// The word line's buttons reach the input telemetry as the player's cancel and submit, and the results offer play
// again, at the host's price, only where the host allows another entry at once; a refused entry gives both buttons
// back. Today's host never allows it, so a stand-in that does takes the host's place once the round is live.
TEST(LettergridTouchPlay, TheResultsOfferPlayAgainOnlyWhereTheHostAllowsIt) {
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        Register();
        Player player;
        player.AllowExceptions();
        ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Value()));
        IntoPlay(player);
        player.Step(5);
        ASSERT_FALSE(player.Called("startGame").empty());
        Value answer = Value::MakeObject();
        answer["startRecord"] = Record({{"Seed", 7}, {"R", 1}, {"RT", 10}});
        Value scores = Value::MakeObject();
        scores["daily"] = 0;
        scores["allTime"] = 0;
        answer["scores"] = scores;
        player.Send("startGameReady", player.Seal(tivra::ToJson(answer)));
        const Board board = WaitForLiveBoard(player, 12);
        ASSERT_EQ(board.side, 4);
        const auto host = Tivra3PrimeAPI::Tivra3Prime::Instance();
        auto standIn = std::make_shared<ReentryHost>();
        standIn->host = host;
        standIn->gameName = kGame;
        standIn->reentryAllowed = allowed;
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(standIn);
        player.Tap(board.centre[7]);
        player.Step(4);
        ASSERT_TRUE(player.Tap("Clear Word"));
        player.Step(4);
        for (int id : {7, 6, 2, 1}) {
            player.Tap(board.centre[size_t(id)]);
            player.Step(4);
        }
        ASSERT_TRUE(player.Tap("Enter Word"));
        player.Step(4);
        const std::vector<std::string>& inputs = standIn->irs.inputs;
        EXPECT_NE(std::find(inputs.begin(), inputs.end(), "cancel,,,,"), inputs.end());
        EXPECT_NE(std::find(inputs.begin(), inputs.end(), "submit,,,,"), inputs.end());
        player.Step(60 * 18);
        ASSERT_EQ(standIn->submissions.size(), 1u);
        EXPECT_EQ(standIn->submissions[0].score, 7);
        ASSERT_FALSE(player.Find("CONTINUE").IsNull());
        EXPECT_EQ(player.Find("PLAY AGAIN").IsObject(), allowed);
        EXPECT_EQ(player.Find("$$1.00").IsObject(), allowed);
        if (allowed) {
            // The new best's line, the two buttons and the price each keep their own room under the card.
            const char* parts[] = {"NEW BEST SCORE!", "CONTINUE", "PLAY AGAIN", "$$1.00"};
            for (const char* a : parts) {
                for (const char* b : parts) {
                    const tivra::Value ra = player.Find(a)["rect"], rb = player.Find(b)["rect"];
                    if (a == b || ra.IsNull() || rb.IsNull()) {
                        continue;
                    }
                    const bool apart = ra[0].AsDouble() + ra[2].AsDouble() <= rb[0].AsDouble() ||
                                       rb[0].AsDouble() + rb[2].AsDouble() <= ra[0].AsDouble() ||
                                       ra[1].AsDouble() + ra[3].AsDouble() <= rb[1].AsDouble() ||
                                       rb[1].AsDouble() + rb[3].AsDouble() <= ra[1].AsDouble();
                    EXPECT_TRUE(apart) << a << " over " << b;
                }
            }
            EXPECT_FALSE(player.Find("NEW BEST SCORE!").IsNull());
            ASSERT_TRUE(player.Tap("PLAY AGAIN"));
            player.Step(10);
            EXPECT_EQ(standIn->playAgainRequests, 1);
            EXPECT_TRUE(player.Find("PLAY AGAIN").Has("control")) << "play again takes touches again";
            EXPECT_TRUE(player.Find("CONTINUE").Has("control")) << "continue takes touches again";
        }
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(host);
        ASSERT_TRUE(player.Tap("CONTINUE"));
        EXPECT_TRUE(player.Until("returnToContainer", 5));
    }
}

// A new best is a total above the host's best (the same total is none); each plate it beats counts up to it, the
// other keeps its number.
TEST(LettergridTouchPlay, TheResultsCelebrateOnlyTheBestsTheTotalBeats) {
    struct Case {
        int daily, allTime;
        bool label, dailyBadge, lifetimeBadge;
        const char *dailyShown, *lifetimeShown;
    };
    const Case cases[] = {
        {5, 1000, true, true, false, "7", "1,000"},
        {7, 1000, false, false, false, "7", "1,000"},
        {0, 0, true, true, true, "7", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.daily << " / " << c.allTime);
        Player player;
        ResultWindow* results = ToResults(player, c.daily, c.allTime);
        ASSERT_TRUE(results);
        player.Step(60 * 8);
        EXPECT_EQ(results->_roundResults.size(), 1u) << "the rows past the one round are gone";
        EXPECT_EQ(results->_newHighScoreLabel->Owner().ActiveSelf(), c.label);
        EXPECT_EQ(results->_dailyHighScore->_s->ActiveSelf(), c.dailyBadge);
        EXPECT_EQ(results->_lifetimeHighScore->_s->ActiveSelf(), c.lifetimeBadge);
        EXPECT_EQ(results->_dailyHighScore->_score->Text(), c.dailyShown);
        EXPECT_EQ(results->_lifetimeHighScore->_score->Text(), c.lifetimeShown);
        // One round's card is no taller than its row needs: the total follows its row without a gap.
        const tivra::RectF row =
            results->_roundResults.front()->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
        const tivra::RectF total =
            results->_totalScore->Owner().Parent()->Parent()->GetComponent<tivra::RectTransform>()->ScreenRect();
        EXPECT_LT(row.y - total.YMax(), 24 * tivra::Display::Height() / 1170.0f) << "gap above TOTAL";
        EXPECT_GT(row.y - total.YMax(), 0) << "the total clear of the row";
        // Continue stands under the card's foot, as the family's buttons do, with the new-best line between.
        const tivra::RectF card = results->_center->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
        const tivra::RectF go = results->_continue->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
        const float scale = tivra::Display::Height() / 1170.0f;
        EXPECT_LT(card.y - go.YMax(), 110 * scale) << "continue far below the card";
        // The title stands just over the short card, as over a full one.
        const tivra::RectF title = results->_gameOverHeader->GetComponent<tivra::RectTransform>()->ScreenRect();
        EXPECT_LT(title.y - card.YMax(), 70 * scale) << "gap under the title";
        EXPECT_GT(title.y - card.YMax(), 0) << "the title clear of the card";
        EXPECT_GT(card.y - go.YMax(), 50 * scale) << "no room for the new-best line";
        EXPECT_FALSE(player.Find("CONTINUE").IsNull());
        if (c.label) {
            EXPECT_EQ(Find<SoundManager>()->LastReplic(), "Select3");
        }
    }
}

// A row whose round used every tile shows what that added to the round, the tournament's bonus.
TEST(LettergridTouchPlay, ARoundsAllLetterMarkShowsTheBonusItEarned) {
    for (const int bonus : {100, 30}) {
        SCOPED_TRACE(bonus);
        Player player;
        ResultWindow* results = ToResults(player, 5, 1000, bonus);
        ASSERT_TRUE(results && !results->_roundResults.empty());
        RoundResult* row = results->_roundResults.front().TryGet();
        row->Set(RoundResultDto(1, 9, 0, 60 + bonus, true, 0, 4));
        row->ForceShow();
        EXPECT_EQ(row->_allLetter->Text(), "+" + std::to_string(bonus));
        row->Set(RoundResultDto(1, 9, 0, 60 + bonus, true, 0, 4));
        results->Start(row->AnimateShow(0.6f));
        player.Step(60);
        EXPECT_EQ(row->_allLetter->Text(), "+" + std::to_string(bonus));
    }
}

// Skip, as soon as it takes presses, puts the final numbers and the continue button up at once.
TEST(LettergridTouchPlay, SkippingTheResultsShowsTheirFinalNumbersAtOnce) {
    Player player;
    ResultWindow* results = ToResults(player, 5, 1000);
    ASSERT_TRUE(results);
    for (int frame = 0;
         frame < 60 * 5 && !(results->_skip->interactable && results->_skip->Owner().ActiveInHierarchy()); ++frame) {
        player.Step(1);
    }
    ASSERT_TRUE(results->_skip->interactable);
    EXPECT_TRUE(player.Find("CONTINUE").IsNull()) << "not before the reveal ends";
    ASSERT_TRUE(player.Tap("Skip"));
    player.Step(2);
    RoundResult* row = results->_roundResults.front().TryGet();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->_score->Text(), "7");
    EXPECT_EQ(row->_words->Text(), "1");
    EXPECT_FLOAT_EQ(row->_group->alpha, 1);
    EXPECT_TRUE(results->_newHighScoreLabel->Owner().ActiveSelf());
    EXPECT_EQ(results->_dailyHighScore->_score->Text(), "7");
    EXPECT_EQ(results->_lifetimeHighScore->_score->Text(), "1,000");
    EXPECT_FLOAT_EQ(results->_continueCanvas->alpha, 1);
    EXPECT_FALSE(player.Find("CONTINUE").IsNull());
    EXPECT_TRUE(player.Find("Skip").IsNull());
}

// With a payout table the prize meter shows under the heads-up panel and follows the total: VEAL's 7 points pass the
// second place's 5.
TEST(LettergridTouchPlay, ThePrizeMeterFollowsTheTotal) {
    Register();
    Value payouts = Value::MakeArray();
    for (auto [place, prize, points] : {std::tuple{1, 5.0, 20}, std::tuple{2, 1.5, 5}}) {
        payouts.Push(Record({{"place", place}, {"prize_amount", prize}, {"score", points}}));
    }
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}}), Record({{"Seed", 7}}),
                  Record({{"payoutTable", Record({{"payouts", payouts}})}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(60);
    player.Tap("Close");
    Board board = WaitForLiveBoard(player, 12);
    ASSERT_EQ(board.side, 4);
    EXPECT_FALSE(player.Find("$0.00").IsNull());
    TapWord(player, board, {7, 6, 2, 1});
    player.Step(180);
    EXPECT_FALSE(player.Find("$1.50").IsNull());
    // A total below zero counts as none: the meter falls back to no prize.
    Tivra3PrimeCommon::PayoutDisplay* display = Find<Tivra3PrimeCommon::PayoutDisplay>();
    ASSERT_TRUE(display);
    display->OnScoreDisplayChangedAnimated(-3);
    player.Step(180);
    EXPECT_FALSE(player.Find("$0.00").IsNull());
    EXPECT_TRUE(player.Find("$1.50").IsNull());
}

// Without a payout table the meter stays hidden through play.
TEST(LettergridTouchPlay, ThePrizeMeterStaysHiddenWithoutPayouts) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}}), Record({{"Seed", 7}})));
    player.Step(60);
    player.Tap("Close");
    Board board = WaitForLiveBoard(player, 12);
    Tivra3PrimeCommon::PayoutDisplay* display = Find<Tivra3PrimeCommon::PayoutDisplay>();
    ASSERT_TRUE(display);
    EXPECT_FALSE(display->Owner().ActiveInHierarchy());
    TapWord(player, board, {7, 6, 2, 1});
    player.Step(180);
    EXPECT_FALSE(display->Owner().ActiveInHierarchy());
    EXPECT_TRUE(player.Find("$0.00").IsNull());
}

// The pause asks "End Early?": keeping on plays the round on; ending submits the points so far as a completed game.
TEST(LettergridTouchPlay, EndingEarlySubmitsThePointsSoFarAsAFinishedGame) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}}), Record({{"Seed", 7}})));
    player.Step(60);
    player.Tap("Close");
    Board board = WaitForLiveBoard(player, 12);
    ASSERT_EQ(board.side, 4);
    TapWord(player, board, {7, 6, 2, 1});  // VEAL, 7
    player.Step(70);

    ASSERT_TRUE(player.Tap("Menu"));
    player.Step(30);
    EXPECT_FALSE(player.Find("End Early?").IsNull());
    EXPECT_FALSE(player.Find(OptionsWindow::kAbortMessage).IsNull());
    EXPECT_TRUE(player.Find("Close").IsNull()) << "in a round the dialog keeps playing, not closes";
    ASSERT_TRUE(player.Tap("Keep Playing"));
    player.Step(30);
    EXPECT_TRUE(player.Find("End Early?").IsNull());
    DragWord(player, board, {14, 9, 10, 13});  // RENT, 4: the round plays on
    player.Step(70);
    EXPECT_EQ(RoundPlate(player, 1), "11");

    ASSERT_TRUE(player.Tap("Menu"));
    player.Step(30);
    ASSERT_TRUE(player.Tap("End Game"));
    ASSERT_TRUE(player.Until("scoreUpdate", 20));
    const Value score = player.Score();
    EXPECT_EQ(score["score"].AsInt(), 11);
    EXPECT_EQ(score["aborted"].AsString(), "False");
    EXPECT_TRUE(player.Find("End Early?").IsNull());
}

// On a window wider than tall the start screen sets its title beside its buttons at their portrait size, not the
// portrait column shrunk to the window's height; turned back, it is the column again.
TEST(LettergridTouchPlay, TheStartScreenStandsSideBySideOnAWideWindow) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 7}})));
    player.Step(60);
    auto play = [&] {
        for (const tivra::Value& n : player.Nodes()) {
            if (n["label"].StringOr("") == "PLAY" && n["control"].StringOr("") == "button") {
                return n;
            }
        }
        return tivra::Value();
    };
    ASSERT_FALSE(play().IsNull());
    const double tallHeight = play()["rect"][3].AsDouble();
    player.Session().Resize(1170, 540);
    player.Step(10);
    ASSERT_FALSE(play().IsNull());
    EXPECT_GT(play()["rect"][3].AsDouble(), 60) << "readable, as in portrait";
    EXPECT_GT(play()["rect"][0].AsDouble(), 1170 / 2) << "the buttons on the right";
    const tivra::Value title = player.Find("F I N D   T H E   W O R D S");
    ASSERT_FALSE(title.IsNull());
    EXPECT_LT(title["rect"][0].AsDouble() + title["rect"][2].AsDouble(), play()["rect"][0].AsDouble())
        << "the title on the left";
    player.Session().Resize(540, 1170);
    player.Step(10);
    EXPECT_NEAR(play()["rect"][3].AsDouble(), tallHeight, 1);
}

// On a short portrait screen the found words give the board room: it stays nearly as wide as the column, with the
// words whole under it; a tall screen keeps the words panel at its full height.
TEST(LettergridTouchPlay, OnAShortScreenTheBoardKeepsItsWidthAndTheWordsStayUnderIt) {
    Register();
    for (const auto& [width, height, tall] :
         {std::tuple{720, 960, false}, std::tuple{540, 960, false}, std::tuple{540, 1170, true}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Player player({.width = width, .height = height});
        ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 7}})));
        IntoPlay(player);
        const Board board = WaitForLiveBoard(player, 12);
        ASSERT_EQ(board.side, 4);
        float left = 1e9f, right = 0, bottom = 0;
        for (const tivra::Value& t : board.node) {
            left = std::min(left, float(t["rect"][0].AsDouble()));
            right = std::max(right, float(t["rect"][0].AsDouble() + t["rect"][2].AsDouble()));
            bottom = std::max(bottom, float(t["rect"][1].AsDouble() + t["rect"][3].AsDouble()));
        }
        const float column = std::min(560.0f, float(width));
        EXPECT_GT(right - left, (tall ? 0.8f : 0.74f) * column) << "the board keeps most of the column's width";
        const tivra::Value words = player.Find("WORDS FOUND: 0");
        ASSERT_FALSE(words.IsNull());
        EXPECT_GT(words["rect"][1].AsDouble(), bottom) << "the found words under the board";
        const auto* layout = Find<GameLayout>();
        ASSERT_TRUE(layout);
        const auto* panel = layout->words->GetComponent<tivra::RectTransform>();
        EXPECT_GE(panel->Size().y, tall ? 206.0f : 150.0f);
    }
}

// The backdrop's camera keeps the designed width in view on a narrow screen and refits when the screen turns; its
// picture covers the whole view and its pattern drifts; the falling letters keep to the safe area; the column's
// size changes are logged.
TEST(LettergridTouchPlay, TheBackdropFitsEveryScreenAndThePanelsTheSafeArea) {
    Register();
    Player player({.width = 540, .height = 1080});
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 7}})));
    player.Step(60);
    // Each falling tile shows a letter of its own draw (they were all made showing "A").
    std::set<std::string> letters;
    for (const tivra::Value& n : player.Nodes()) {
        if (n["path"].StringOr("").find("FallingLetters/") != std::string::npos && n.Has("text")) {
            letters.insert(n["text"].StringOr(""));
        }
    }
    EXPECT_GT(letters.size(), 2u);
    auto* fit = Find<CamResize>();
    ASSERT_TRUE(fit && fit->cam);
    // 540 / 1080 is 0.5, narrower than 0.62: the view grows by 1.24.
    EXPECT_NEAR(fit->cam->orthographicSize, 5.85f * 1.24f, 1e-4f);
    auto* back = Find<FillView>();
    ASSERT_TRUE(back);
    const tivra::Vec2 picture = back->Owner().GetComponent<tivra::SpriteRenderer>()->sprite->Size();
    auto expectCovered = [&] {
        const float height = 2 * fit->cam->orthographicSize;
        EXPECT_NEAR(back->Owner().LocalScale().y * picture.y, height, 1e-3f);
        EXPECT_NEAR(back->Owner().LocalScale().x * picture.x, height * fit->cam->Aspect(), 1e-3f);
    };
    expectCovered();
    auto* drift = Find<Tivra3PrimeCommon::MaterialBasicScroll>();
    ASSERT_TRUE(drift);
    const tivra::Vec2 before = drift->Offset();
    player.Step(120);
    EXPECT_NEAR(drift->Offset().x - before.x, 2 * drift->scrollVector.x, 1e-3f);

    player.ClearLogs();
    player.Session().Resize(1170, 540);
    player.Step(2);
    EXPECT_FLOAT_EQ(fit->cam->orthographicSize, 5.85f) << "wider than 0.62: the designed view";
    expectCovered();
    EXPECT_TRUE(player.Logged("Size changed from (560.00, ")) << "the column's new size";
    EXPECT_TRUE(player.Logged(") to (560.00, 540.00) on frame "));

    // A notch of 70 pixels: the falling letters' panel takes the safe area's shape at the canvas's width.
    player.Session().Resize(540, 1170);
    tivra::Display::SetSafeArea({0, 0, 540, 1100});
    player.Step(2);
    auto* safe = Find<SafeAreaResizer>();
    ASSERT_TRUE(safe && safe->_rectTransform);
    EXPECT_NEAR(safe->_rectTransform->Size().x, 540, 0.01f);
    EXPECT_NEAR(safe->_rectTransform->Size().y, 1100, 0.01f);
    tivra::Display::ResetSafeArea();
    // A canvas that matches height scales by the heights instead.
    const tivra::Vec2 fitted = SafeAreaResizer::FittedSize({540, 1170}, 1, {500, 1000});
    EXPECT_NEAR(fitted.y, 1170, 1e-3f);
    EXPECT_NEAR(fitted.x, 585, 1e-3f);
}

// The play area keeps its heads-up panel and board clear of a notch and a bar where the screen has them, and is the
// whole column where it has none.
TEST(LettergridTouchPlay, ThePlayAreaKeepsClearOfTheScreensInsetsOnlyWhereThereAreAny) {
    Register();
    Player player({.width = 540, .height = 1170});
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 7}})));
    IntoPlay(player);
    ASSERT_TRUE(WaitForLiveBoard(player, 10).side);
    // Screen pixels from the top: the highest top and the lowest bottom of the HUD's, the board's and the words'
    // elements.
    auto extent = [&] {
        float top = 1e9f, bottom = -1e9f;
        for (const tivra::Value& n : player.Nodes()) {
            const std::string path = n["path"].StringOr("");
            if (n.Has("rect") && path.find("PlayArea/") != std::string::npos &&
                (path.find("/Hud") != std::string::npos || n["control"].StringOr("") == "piece")) {
                top = std::min(top, float(n["rect"][1].AsDouble()));
                bottom = std::max(bottom, float(n["rect"][1].AsDouble() + n["rect"][3].AsDouble()));
            }
        }
        return std::pair{top, bottom};
    };
    auto* clear = Find<ClearOfInsets>();
    ASSERT_TRUE(clear);
    auto* area = clear->Owner().GetComponent<tivra::RectTransform>();
    const auto [openTop, openBottom] = extent();
    EXPECT_FLOAT_EQ(area->Size().y, area->Owner().Parent()->GetComponent<tivra::RectTransform>()->Size().y);
    EXPECT_FLOAT_EQ(clear->applied.top + clear->applied.bottom + clear->applied.left + clear->applied.right, 0);
    ASSERT_LT(openTop, 60) << "the HUD starts near the top of a screen with no notch";

    // A notch of 90 pixels and a bar of 40 at the bottom.
    tivra::Display::SetSafeArea({0, 40, 540, 1040});
    player.Step(3);
    const auto [notchedTop, notchedBottom] = extent();
    EXPECT_GE(notchedTop, 90) << "the HUD under the notch";
    EXPECT_LE(notchedBottom, 1130) << "the board above the bar";
    EXPECT_NEAR(notchedTop - openTop, 90, 1) << "moved down by the notch, no further";

    // Turned, a notch on the left: the HUD, on the left in landscape, moves right of it once the column has
    // widened.
    tivra::Display::SetSafeArea({80, 0, 1090, 540});
    player.Session().Resize(1170, 540);
    player.Step(12);
    float left = 1e9f;
    for (const tivra::Value& n : player.Nodes()) {
        if (n.Has("rect") && n["path"].StringOr("").find("PlayArea/Hud") != std::string::npos) {
            left = std::min(left, float(n["rect"][0].AsDouble()));
        }
    }
    EXPECT_GE(left, 80);
    tivra::Display::ResetSafeArea();
    player.Step(3);
    EXPECT_FLOAT_EQ(clear->applied.left, 0);
}

TEST(LettergridTouchPlay, AFirstLaunchThatSkipsTheStartScreenGoesThroughTheHelpWindow) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}}), Record({{"Seed", 7}})));
    player.Step(60);
    EXPECT_FALSE(player.Find("How to Play").IsNull());
    EXPECT_TRUE(player.Find("How to play").IsNull()) << "no start screen";
    EXPECT_TRUE(player.Called("startGame").empty());
    EXPECT_TRUE(Board::Read(player).node.empty());
    EXPECT_TRUE(HelpWindow::HasOpenedHowToPlay());
    // Three seconds on the second page, then closing: the visit is reported once, page by page.
    ASSERT_TRUE(player.Tap("Next"));
    player.Step(180);
    EXPECT_TRUE(player.Logged("SELECT NEXT"));
    // Closing the window starts the game, as its PLAY would.
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(30);
    std::vector<Value> visits;
    for (const auto* call : player.Called("analyticsQueueEvent")) {
        if (call->args[0].AsString() == std::string(kGame) + "_TimeInHowToPlay") {
            visits.push_back(tivra::ParseJson(call->args[1].AsString()));
        }
    }
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(visits[0]["Slide1_viewsNumber"].AsInt(), 1);
    EXPECT_EQ(visits[0]["Slide2_viewsNumber"].AsInt(), 1);
    EXPECT_EQ(visits[0]["Slide3_viewsNumber"].AsInt(), 0);
    EXPECT_NEAR(visits[0]["Slide2_time"].AsDouble(), 3, 0.1);
    EXPECT_EQ(visits[0]["Slide3_time"].AsDouble(), 0);
    EXPECT_GT(visits[0]["TimeInHowToPlay"].AsDouble(), visits[0]["Slide2_time"].AsDouble());
    // After the report every page starts again from nothing.
    ASSERT_EQ(Find<HelpWindow>()->_slides.size(), 3u);
    for (const tivra::Ref<HelpSlide>& slide : Find<HelpWindow>()->_slides) {
        EXPECT_EQ(slide->CountView(), 0);
        EXPECT_EQ(slide->TimeView(), 0);
    }
    EXPECT_FALSE(player.Called("startGame").empty());
    EXPECT_EQ(WaitForLiveBoard(player, 12).side, 4);
    EXPECT_EQ(Find<Game>()->Model()->RoundCount(), 3);
}

// Each of these crashed or hung the game before round 1; now the launch ends with a clear containerError and no
// score. The round time that is no number overflowed the clock.
TEST(LettergridTouchPlay, ConfigurationsThatCannotBePlayedEndTheLaunchClearly) {
    Register();
    const std::pair<Value, const char*> cases[] = {
        {Record({{"R", 0}}), "R 0 is outside 1 to 5"},
        {Record({{"R", 4}}), "R 4 is more rounds than the three seeds"},
        {Record({{"N", 1}, {"R", 40}}), "R 40 is outside 1 to 5"},
        {Record({{"N", 2}}), "N 2 is neither 0 nor 1"},
        {Record({{"FIRST", "4294967296"}}), "FIRST 4294967296 is no round seed"},
        {Record({{"SECOND", "seed"}}), "SECOND seed is no round seed"},
        {Record({{"B", "0,7"}}), "B entry 2 of 7 is outside 0 to 4"},
        {Record({{"RT", "soon"}}), "RT nan is not a time limit"},
        {Record({{"RT", 100000}}), "RT 1e+05 is not a time limit of a day or less"},
    };
    for (const auto& [start, message] : cases) {
        SCOPED_TRACE(tivra::ToJson(start));
        Player player;
        player.AllowExceptions();
        Value record = start;
        record["Seed"] = 7;
        ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}}), record));
        player.Step(60);
        player.Tap("Close");
        ASSERT_TRUE(player.Until("containerError", 10));
        EXPECT_NE(tivra::ToJson(player.Called("containerError").front()->args).find(message), std::string::npos)
            << tivra::ToJson(player.Called("containerError").front()->args);
        EXPECT_TRUE(player.Called("scoreUpdate").empty());
    }
}

TEST(LettergridTouchPlay, ADictionaryPastTheListsPlaysTheFirstAndSkipEndLeavesHalfASecondAfterTheScore) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPEND", 1}, {"D", 2}}),
                         Record({{"Seed", 7}, {"R", 1}, {"RT", 5}})));
    player.Step(60);
    player.Tap("Close");
    ASSERT_EQ(WaitForLiveBoard(player, 12).side, 4);
    EXPECT_TRUE(player.Logged("unexpected index 2"));
    ASSERT_TRUE(player.Until("scoreUpdate", 20, 1));
    const int64_t submitted = player.Session().Frame();
    EXPECT_EQ(player.Score()["expandedResults"]["subScores"][0]["name"].AsString(), "Round Score");
    ASSERT_TRUE(player.Until("returnToContainer", 3, 1));
    EXPECT_NEAR(double(player.Session().Frame() - submitted), 30, 3);
    EXPECT_TRUE(player.Find("CONTINUE").IsNull());
}

}  // namespace
}  // namespace Tivra3PrimeLexitileJumblex::Testing
