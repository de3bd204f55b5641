// A tournament of four played by touches through the host protocol, over TLS through the local stand-ins: the
// tournament scene, its lobby, countdown and standings, and two rounds of Klondike loaded beside it and unloaded
// by name, the host hearing one start request and one score, the server's rank score.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/game_catalogue.h"
#include "app/hosts/local_stand_ins.h"
#include "app/tests/step_until.h"
#include "app/tests/way_into_play.h"
#include "engine/audio/audio_source.h"
#include "engine/core/format.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/net/http.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/content/game_data.h"
#include "framework/core/proto_world.h"
#include "framework/sound/sound_manager.h"
#include "games/common/audio/sound_player.h"
#include "games/common/decor/material_basic_scroll.h"
#include "games/common/tournament/super_tournament_game.h"
#include "games/common/ui/screen_stack.h"
#include "sdk/loader/tivra3prime_container_common_loader.h"
#include "sdk/testing/player.h"
#include "tournament/mode/coin_burst.h"
#include "tournament/mode/emoji/emoji_panel.h"
#include "tournament/mode/input_forwarders.h"
#include "tournament/mode/lobby/dynamic_htp_mgr.h"
#include "tournament/mode/lobby/player_performance_card.h"
#include "tournament/mode/lobby/player_target_grid.h"
#include "tournament/mode/lobby/player_token.h"
#include "tournament/mode/lobby/prize_tickers.h"
#include "tournament/mode/prizes/bubble_popper.h"
#include "tournament/mode/prizes/gildburst_bubble.h"
#include "tournament/mode/prizes/prize_format.h"
#include "tournament/mode/prizes/prize_hud.h"
#include "tournament/mode/qa_debug/qa_debug_value_group.h"
#include "tournament/mode/qa_debug/qa_debug_window.h"
#include "tournament/mode/round_start.h"
#include "tournament/mode/simulated_clients.h"
#include "tournament/mode/small_components.h"
#include "tournament/mode/st_world.h"
#include "tournament/mode/super_tournament_client.h"
#include "tournament/mode/super_tournament_ui.h"
#include "tournament/mode/tournament_layout.h"
#include "tournament/protocol/message_type.h"
#include "tournament/protocol/super_tournament_data.h"

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;

using tivra_app::tests::SceneLoaded;
using tivra_app::tests::StepUntil;

namespace {

constexpr const char* kTournament = "supertournamenttivra3prime";
constexpr auto kCompleted =
    static_cast<std::uint16_t>(TivProtoBroker::EPBMessageType::ClientCompletedSuperTournamentGame);

Value Record(std::initializer_list<std::pair<const char*, const char*>> entries) {
    Value record = Value::MakeObject();
    for (const auto& [key, value] : entries) {
        record[key] = value;
    }
    return record;
}

Value FourOfKlondike() {
    return Record({{"STTYPE", "FIFTY_FIFTY"},
                   {"STGAMENAME", "klondiketivra3prime"},
                   {"STPLAYERMAX", "4"},
                   {"STPLAYERMIN", "2"},
                   {"STMATCHMAKINGTIME", "20"},
                   {"STCUTOFFPERCENT", "50"},
                   {"STROUNDDURATION", "40"}});
}

// The smallest text drawn on screen, in screen pixels, by the shown labels under objects holding a `T`: each glyph's
// size in its label's units times the label's units per screen pixel. A text sized to the floor reads within a
// twentieth of a pixel of it.
template <typename T>
float SmallestDrawnText(tivra::Scene& scene) {
    float smallest = 1e9f;
    for (tivra::Label* label : scene.FindComponents<tivra::Label>(false)) {
        auto* rect = label->Owner().GetComponent<tivra::RectTransform>();
        if (!label->Owner().ActiveInHierarchy() || !label->Owner().GetComponentInParent<T>() || !rect ||
            label->PlainText().empty() || rect->Rect().height <= 0) {
            continue;
        }
        const float scale = rect->ScreenRect().height / rect->Rect().height;
        for (const tivra::LaidGlyph& glyph : label->Layout().glyphs) {
            smallest = std::min(smallest, glyph.size * scale);
        }
    }
    return smallest + 0.05f;
}

// A face-up card as the table lists it, and the point of its face.
struct TableCard {
    int rank = 0;
    bool red = false;
    std::pair<float, float> face;
};

std::vector<TableCard> FaceUpCards(Player& player) {
    static const std::vector<std::string> kRanks = {"Ace", "2", "3",  "4",    "5",     "6",   "7",
                                                    "8",   "9", "10", "Jack", "Queen", "King"};
    std::vector<TableCard> cards;
    for (const Value& node : player.Nodes()) {
        const std::string label = node["label"].StringOr("");
        const std::size_t of = label.find(" of ");
        if (node["control"].StringOr("") != "piece" || of == std::string::npos) {
            continue;
        }
        TableCard card;
        for (std::size_t r = 0; r < kRanks.size(); ++r) {
            card.rank = label.substr(0, of) == kRanks[r] ? int(r) + 1 : card.rank;
        }
        const std::string suit = label.substr(of + 4);
        card.red = suit == "Hearts" || suit == "Diamonds";
        // The card's face is at the bottom of its rect, which reaches up over the cards under it.
        const Value& r = node["rect"];
        card.face = {float(r[0].AsDouble() + r[2].AsDouble() / 2), float(r[1].AsDouble() + r[3].AsDouble() - 24)};
        cards.push_back(card);
    }
    return cards;
}

// Plays a few moves as a player would: an ace is tapped home, a card is dragged onto one a rank higher of the
// other colour (which uncovers the card under it).
void PlaySomeCards(Player& player, int moves) {
    for (int move = 0; move < moves; ++move) {
        const std::vector<TableCard> cards = FaceUpCards(player);
        bool moved = false;
        for (const TableCard& card : cards) {
            if (card.rank == 1) {
                player.Tap(card.face);
                moved = true;
                break;
            }
        }
        for (std::size_t a = 0; a < cards.size() && !moved; ++a) {
            for (std::size_t b = 0; b < cards.size() && !moved; ++b) {
                if (cards[a].rank + 1 == cards[b].rank && cards[a].red != cards[b].red) {
                    player.Drag(cards[a].face, cards[b].face, 10);
                    moved = true;
                }
            }
        }
        if (!moved) {
            return;
        }
        player.Step(30);
    }
}

// The rounds are Klondike's: a build without it (the shared code's own) has nothing to play them with.
// The lobby shows the players' tokens once the player has joined.
bool LobbyShowsTokens(Player& player) {
    for (const Value& node : player.Nodes()) {
        if (node["path"].StringOr("").find("/Tokens/Token") != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool KlondikeBuilt() {
    tivra_app::RegisterTournamentMode();
    for (const auto& game : TivProto::GameData::GetAll()) {
        if (game->gameName == "klondiketivra3prime") {
            return true;
        }
    }
    return false;
}

// Launches the tournament of `join` and plays its first round's Klondike without a touch, so that the player scores
// nothing, up to the missed-cut banner.
void PlayToTheMissedCut(Player& player, const Value& join) {
    player.Launch(kTournament, join, Record({{"Seed", "77"}, {"T", "25"}}));
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    ASSERT_TRUE(StepUntil(player, [&] { return SceneLoaded("klondiketivra3prime"); }, 120));
    ASSERT_TRUE(StepUntil(player, [&] { return !SceneLoaded("klondiketivra3prime"); }, 60));
    ASSERT_TRUE(StepUntil(player, [&] { return !player.Find("MISSED THE CUT").IsNull(); }, 60)) << "no banner";
}

struct Entrant {
    explicit Entrant(std::vector<std::int32_t> botScores, int maxBots = -1,
                     const std::function<void(tivra_services::TournamentServerOptions&)>& tune = {}) {
        tivra_app::RegisterTournamentMode();
        tivra_services::TournamentServerOptions server;
        server.seed = 11;
        server.maxBots = maxBots;
        server.botJoinInterval = 1.0;
        server.botScore = [botScores](const std::string&, int round, int bot) {
            return botScores.at(static_cast<std::size_t>(bot) % botScores.size()) + round;
        };
        if (tune) {
            tune(server);
        }
        standIns = std::make_unique<tivra_app::LocalStandIns>(server);
        Tivra3PrimeAPI::HostSession::Options options;
        standIns->Attach(options);
        player = std::make_unique<Player>(options);
        player->Boot();
    }
    std::unique_ptr<tivra_app::LocalStandIns> standIns;
    std::unique_ptr<Player> player;
};

}  // namespace

TEST(TournamentPlay, AFourPlayerKlondikeTournamentWonAndLostByTouches) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    const std::vector<std::string> built = tivra_app::BuiltGameNames();
    if (std::find(built.begin(), built.end(), "klondiketivra3prime") == built.end()) {
        GTEST_SKIP() << "this build has no Klondike to play the rounds";
    }
    struct Case {
        const char* name;
        std::vector<std::int32_t> bots;
        bool playNow;
        int moves;
        std::int32_t rankScore;
        int rounds;
        bool cutLinkInRoundOne;
    };
    for (const Case& c : {Case{"won, the link cut in round 1", {1, 2, 3}, true, 12, 4, 2, true},
                          Case{"lost lowest in round 1", {500, 600, 700}, false, 0, 1, 1, false}}) {
        SCOPED_TRACE(c.name);
        Entrant run(c.bots);
        Player& player = *run.player;
        player.Launch(kTournament, FourOfKlondike(), Record({{"Seed", "77"}, {"T", "25"}}));
        ASSERT_NE(player.Until("gameReady", 30), nullptr);
        // The lobby fills with three bots one by one.
        ASSERT_TRUE(StepUntil(player, [&] { return !player.Find("4 / 4").IsNull(); }, 40)) << "the lobby never filled";
        EXPECT_FALSE(player.Find("SURVIVOR").IsNull());
        // The lobby has its music; a round's game plays its own in its place.
        auto musicPlaying = [] {
            tivra::Scene* tournament = tivra::Engine::Get().Scenes().Find(kTournament);
            auto worlds = tournament ? tournament->FindComponents<TivSuperTournament::STWorld>()
                                     : std::vector<TivSuperTournament::STWorld*>{};
            if (worlds.empty() || !worlds.front()->sounds.TryGet()) {
                return false;
            }
            for (auto* source : worlds.front()->sounds->Owner().GetComponentsInChildren<tivra::AudioSource>(true)) {
                if (source->Loop() && source->IsPlaying()) {
                    return true;
                }
            }
            return false;
        };
        EXPECT_TRUE(musicPlaying());
        if (c.playNow) {
            ASSERT_TRUE(StepUntil(player, [&] { return player.Find("PLAY NOW").Has("control"); }, 20));
            // A loose lobby's clock stands small over the button; the block of the time left after playing waits.
            EXPECT_FALSE(player.Find("TOURNAMENT STARTS IN").IsNull());
            EXPECT_TRUE(player.Find("LOBBY CLOSES IN").IsNull());
            ASSERT_TRUE(player.Tap("PLAY NOW"));
        } else {
            EXPECT_TRUE(player.Find("LOBBY CLOSES IN").IsNull());
        }
        for (int round = 0; round < c.rounds; ++round) {
            SCOPED_TRACE("round " + std::to_string(round + 1));
            // The countdown, then the round's game loads beside the tournament and the tournament's screens go.
            ASSERT_TRUE(StepUntil(
                player, [&] { return !player.Find("1").IsNull() || SceneLoaded("klondiketivra3prime"); }, 60));
            ASSERT_TRUE(StepUntil(
                player, [&] { return SceneLoaded("klondiketivra3prime"); }, 20))
                << [&] {
                       std::string text;
                       for (const auto& [level, line] : player.Logs()) {
                           text += level + ": " + line.substr(0, 300) + "\n";
                       }
                       auto* client = TivSuperTournament::SuperTournamentClient::Current();
                       if (client) {
                           text += "client " + TivSuperTournament::EnumName(client->ClientState());
                       }
                       return text;
                   }();
            EXPECT_TRUE(SceneLoaded(kTournament));
            ASSERT_TRUE(StepUntil(
                player, [&] { return player.Find("SURVIVOR").IsNull(); }, 20))
                << "the tournament's screens stayed over the round's game";
            // The deal lands, and the cards take touches.
            ASSERT_TRUE(StepUntil(player, [&] { return player.Find("Stock").Has("control"); }, 20));
            EXPECT_TRUE(StepUntil(player, [&] { return !musicPlaying(); }, 2)) << "the lobby's music over the game";
            PlaySomeCards(player, c.moves);
            if (c.cutLinkInRoundOne && round == 0) {
                // The link drops mid-round: the client reconnects, and the round's result still arrives once.
                run.standIns->Server().DropAllLinks();
                // A notice over the game says so while the link is down, and the game still takes touches.
                ASSERT_TRUE(StepUntil(
                    player, [&] { return !player.Find("Reconnecting...").IsNull(); }, 3))
                    << "no notice of the lost link over the game";
                EXPECT_TRUE(player.Find("Stock").Has("control"));
                ASSERT_TRUE(StepUntil(
                    player, [&] { return player.Find("Reconnecting...").IsNull(); }, 20))
                    << "the notice stayed after the link came back";
            }
            // The game's clock runs out, it hands back and is unloaded by its name; the tournament stays.
            ASSERT_TRUE(StepUntil(player, [&] { return !SceneLoaded("klondiketivra3prime"); }, 60));
            EXPECT_TRUE(SceneLoaded(kTournament));
            ASSERT_TRUE(StepUntil(
                player, [&] { return run.standIns->Server().ActedOn(kCompleted) == round + 1; }, 20))
                << "the round's result never reached the server";
            EXPECT_EQ(Tivra3PrimeAPI::Tivra3PrimeContainerCommonLoader::Instance()->State(),
                      Tivra3PrimeAPI::Tivra3PrimeContainerCommonLoader::ContainerState::InGame);
        }
        // The end: the player's token shows its result, a cut player's callout comes only once the token shows its
        // cross, then the final bar's button leaves with the server's rank score.
        tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(kTournament);
        ASSERT_NE(scene, nullptr);
        const auto uis = scene->FindComponents<TivSuperTournament::SuperTournamentUI>();
        ASSERT_FALSE(uis.empty());
        auto* ui = uis.front();
        const bool won = c.rankScore == 4;
        bool markBeforeCallout = true;
        ASSERT_TRUE(StepUntil(
            player,
            [&] {
                auto* mine = ui->ShownLocalPlayerToken();
                const bool check = mine && TivSuperTournament::PlayerToken::IsCheck(mine->currentAnimState);
                const bool cross = mine && TivSuperTournament::PlayerToken::IsCross(mine->currentAnimState);
                if (won) {
                    return check;
                }
                const bool shown = !player.Find("MISSED THE CUT").IsNull();
                markBeforeCallout = markBeforeCallout && (!shown || cross);
                return shown;
            },
            90))
            << (won ? "no check on the winner's token" : "no missed-cut callout");
        EXPECT_TRUE(markBeforeCallout) << "the callout came before the token's cross";
        if (won) {
            ASSERT_TRUE(StepUntil(
                player, [&] { return !player.Find("YOU WON!").IsNull(); }, 10))
                << "the winner's banner is not listed";
            // The final of two stands on large tokens, each player once, with no normal token beside them.
            int large = 0, normal = 0;
            for (const Value& node : player.Nodes()) {
                const std::string path = node["path"].StringOr("");
                if (path.size() < 5 || path.substr(path.size() - 5) != "/Ring") {
                    continue;
                }
                large += path.find("/Tokens/LargeToken/") != std::string::npos ? 1 : 0;
                normal += path.find("/Tokens/Token/") != std::string::npos ? 1 : 0;
            }
            EXPECT_EQ(large, 2);
            EXPECT_EQ(normal, 0);
            // The final is played for places: no cut line stands between its two players.
            EXPECT_FALSE(ui->CenterBar_Root->ActiveSelf()) << "a cut line in the final";
        }
        ASSERT_TRUE(StepUntil(
            player, [&] { return player.Find("COMPLETE").Has("control"); }, 90))
            << "no end of the tournament";
        // The final bar comes once the player's own token shows its last result.
        if (auto* mine = ui->ShownLocalPlayerToken(); mine && mine->Owner().ActiveInHierarchy()) {
            EXPECT_TRUE(TivSuperTournament::PlayerToken::IsCheck(mine->currentAnimState) ||
                        TivSuperTournament::PlayerToken::IsCross(mine->currentAnimState))
                << "the final bar came before the player's result showed";
        }
        EXPECT_TRUE(player.Called("scoreUpdate").empty()) << "no score before leaving";
        ASSERT_TRUE(player.Tap("COMPLETE"));
        // A rank score the server hasn't finalised asks first.
        player.Step(10);
        if (player.Find("EXIT").Has("control")) {
            EXPECT_FALSE(player.Find("If you exit now, your score will be submitted and you won't be able to continue.")
                             .IsNull());
            ASSERT_TRUE(player.Tap("EXIT"));
        }
        ASSERT_NE(player.Until("returnToContainer", 20), nullptr);
        EXPECT_EQ(player.Called("startGame").size(), 1u) << "the rounds' games ask the tournament, not the host";
        ASSERT_EQ(player.Called("scoreUpdate").size(), 1u);
        const Value score = player.Score();
        EXPECT_EQ(score["score"].AsInt(), c.rankScore);
        EXPECT_EQ(score["aborted"].AsString(), "False");
        EXPECT_TRUE(player.Called("containerError").empty());
        // Each round's completed game was acted on once, the one resent over the new link included.
        EXPECT_EQ(run.standIns->Server().ActedOn(kCompleted), c.rounds);
        // The frame-rate reports: one as each round's game starts loading and one as the player leaves, one of
        // each round's game as it hands back, and the host SDK's own as the rank score is submitted.
        int tournamentReports = 0, gameReports = 0;
        for (const auto* call : player.Called("analyticsQueueEvent")) {
            const std::string name = call->args[0].StringOr("");
            tournamentReports += name == "ZeriredaRivadarurev";
            gameReports += name == "GamePerformance";
        }
        EXPECT_EQ(tournamentReports, c.rounds + 1);
        EXPECT_EQ(gameReports, c.rounds + 1);
    }
}

// A round whose game was still going when the round closed (the player away past its close) warns once; the next
// round, played in time, warns of nothing.
TEST(TournamentPlay, ARoundThatRanOutWarnsOnceAndTheNextOnePlayedInTimeDoesNot) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    const std::string why = "Oops, you ran out of time and didn't complete the game before the round ended.";
    Entrant run({1, 2, 3});
    Player& player = *run.player;
    player.Launch(kTournament, FourOfKlondike(), Record({{"Seed", "77"}, {"T", "25"}}));
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        ASSERT_TRUE(StepUntil(player, [&] { return SceneLoaded("klondiketivra3prime"); }, 90));
        ASSERT_TRUE(StepUntil(player, [&] { return player.Find("Stock").Has("control"); }, 20));
        PlaySomeCards(player, 12);
        if (round == 0) {
            // Away until a second past the round's soft close, short of its hard close.
            auto* client = TivSuperTournament::SuperTournamentClient::Current();
            ASSERT_NE(client, nullptr);
            auto data = client->Data().CurrentRoundData();
            ASSERT_NE(data, nullptr);
            player.Session().Background(std::max(0.0f, data->RoundSoftCloseTime - client->ServerTime()) + 1);
        }
        ASSERT_TRUE(StepUntil(player, [&] { return !SceneLoaded("klondiketivra3prime"); }, 60));
        const bool warned = StepUntil(player, [&] { return player.Find("Continue").Has("control"); }, 10);
        if (round == 0) {
            ASSERT_TRUE(warned) << "no warning of the round that ran out";
            EXPECT_FALSE(player.Find(why).IsNull());
            ASSERT_TRUE(player.Tap("Continue"));
        } else {
            EXPECT_FALSE(warned) << "the warning of the first round came again";
            EXPECT_TRUE(player.Find(why).IsNull());
        }
    }
}

// Three bots tie on the cut line below the player: all four survive the first round, and the player's made-cut
// banner says that survivors of a tie share the prize.
TEST(TournamentPlay, ATieOnTheCutLineShowsTheTieBanner) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    Entrant run({1, 1, 1});
    Player& player = *run.player;
    player.Launch(kTournament, FourOfKlondike(), Record({{"Seed", "77"}, {"T", "25"}}));
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    ASSERT_TRUE(StepUntil(player, [&] { return SceneLoaded("klondiketivra3prime"); }, 90));
    ASSERT_TRUE(StepUntil(player, [&] { return player.Find("Stock").Has("control"); }, 20));
    PlaySomeCards(player, 12);
    ASSERT_TRUE(StepUntil(player, [&] { return !SceneLoaded("klondiketivra3prime"); }, 60));
    ASSERT_TRUE(StepUntil(player, [&] { return !player.Find("YOU MADE THE CUT!").IsNull(); }, 40)) << "no banner";
    tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(kTournament);
    ASSERT_NE(scene, nullptr);
    auto* ui = scene->FindComponents<TivSuperTournament::SuperTournamentUI>().front();
    const auto& banners = ui->banners;
    auto* madeCut = banners.at(static_cast<std::size_t>(TivSuperTournament::EBanner::MadeCutCallout)).TryGet();
    ASSERT_NE(madeCut, nullptr);
    EXPECT_TRUE(madeCut->IsOpen());
    EXPECT_EQ(madeCut->descriptionText->Text(), "Ties on the Cut Line - Survivors share the prize");
    // The final's tie banner is for several winners, not for a tie on a round's line.
    EXPECT_FALSE(banners.at(static_cast<std::size_t>(TivSuperTournament::EBanner::MadeCutCallout_Tie))->IsOpen());
    EXPECT_TRUE(player.Find("MISSED THE CUT").IsNull());
    // A survivor waits for the next round: the bar counts the players still at their game and offers no way out,
    // which would record a finish; the header's button leaves, asking first.
    EXPECT_FALSE(player.Find("LEAVE").Has("control"));
    EXPECT_TRUE(player.Find("Leave").Has("control"));
    // Ahead of the three bots, the player stands first of four.
    EXPECT_FALSE(player.Find("YOUR PLACE").IsNull());
    EXPECT_FALSE(player.Find("1 / 4").IsNull());
    auto* client = TivSuperTournament::SuperTournamentClient::Current();
    ASSERT_NE(client, nullptr);
    const auto& first = *client->Data().Rounds.at(0);
    // Beside the place the player's own score, and on the line the score of its last survivor, the second of four
    // (a bot's 1); nobody is still playing.
    const std::ptrdiff_t mine = first.Players.IndexOf(client->LocalPlayerId());
    ASSERT_GE(mine, 0);
    EXPECT_EQ(ui->YourScoreTxt->Text(), tivra::Format("{0:N0}", first.PlayerScores[static_cast<std::size_t>(mine)]));
    EXPECT_EQ(ui->CenterBar_CutoffScoreTxt->Text(), "1");
    EXPECT_TRUE(ui->BottomBar_RoundCompleting_FinishingRound_Root->ActiveSelf());
    EXPECT_FALSE(ui->BottomBar_RoundCompleting_PlayerCount_Root->ActiveSelf());
    EXPECT_EQ(client->Data().Players.at(client->LocalPlayerId())->UIRank, 0);
    int made = 0;
    for (std::size_t i = 0; i < first.PlayerStates.Count(); ++i) {
        made += first.PlayerStates[i] == TivProtoBroker::TournamentRoundData::EPlayerRoundState::Complete_MadeCut;
    }
    EXPECT_EQ(made, 4);
    EXPECT_EQ(first.CutTarget, 2);
    // A tap folds the banner away.
    ASSERT_TRUE(player.Tap("YOU MADE THE CUT!"));
    player.Step(30);
    EXPECT_FALSE(madeCut->IsOpen());
}

// A progressive tournament's payout block shows what the round pays the player once the player's token shows the
// result, counting up to it, with coins from the token. The stand-in pays the final round: one round here.
TEST(TournamentPlay, ASurvivorOfAProgressiveRoundSeesItsPayout) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    Entrant run({1, 1, 1});
    Player& player = *run.player;
    Value join = FourOfKlondike();
    join["STONEROUNDMODE"] = "1";
    Value tournament = Value::MakeObject();
    tournament["tournamentInstanceId"] = "progressive-9";
    player.Launch(kTournament, join, Record({{"Seed", "77"}, {"T", "25"}}), tournament);
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    ASSERT_TRUE(StepUntil(player, [&] { return SceneLoaded("klondiketivra3prime"); }, 90));
    ASSERT_TRUE(StepUntil(player, [&] { return player.Find("Stock").Has("control"); }, 20));
    PlaySomeCards(player, 12);
    ASSERT_TRUE(StepUntil(player, [&] { return !SceneLoaded("klondiketivra3prime"); }, 60));
    tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(kTournament);
    ASSERT_NE(scene, nullptr);
    auto* client = TivSuperTournament::SuperTournamentClient::Current();
    ASSERT_NE(client, nullptr);
    auto paid = [&] {
        const auto& me = *client->Data().Players.at(client->LocalPlayerId());
        return std::max(client->Data().Rounds.at(0)->ExpectedPayoutCents, me.EarnedPayoutCents);
    };
    bool coins = false;
    auto shown = [&] {
        for (auto* coin : scene->FindComponents<TivSuperTournament::SpinnyCoin>(true)) {
            coins = coins || coin->Flying();
        }
        return paid() > 0 && !player.Find(TivSuperTournament::TextTickerValue::AsPayoutString(paid())).IsNull();
    };
    ASSERT_TRUE(StepUntil(player, shown, 40)) << "the payout block never showed the player's " << paid() << " cents";
    EXPECT_TRUE(coins) << "no coin flew to the payout block";
    // Each coin had its creation before its pool took it.
    EXPECT_FALSE(player.Logged("not marked created"));
}

// On a 3:4 screen the missed-cut banner shortens the standings of eight: the grid, which fitted, is laid out again
// smaller, so the leaders and the player, last, all stand in view; it scrolled the first two places out. The column
// keeps a phone's height there, so the tokens stand as large as on a phone (no smaller than nine tenths of it,
// where the interface is drawn at its least), rather than crowding their badges into each other.
TEST(TournamentPlay, AtThreeFourTheMissedCutBannerKeepsTheWholeStandingsInView) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    float phoneToken = 0;  // the player's token's height in the canvas's units on a phone
    for (const auto [width, height] : {std::pair{540, 1170}, std::pair{720, 960}, std::pair{810, 1080}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        Entrant run({500, 600, 700, 800, 900, 1000, 1100});
        Player& player = *run.player;
        player.Session().Resize(width, height);
        Value join = FourOfKlondike();
        join["STPLAYERMAX"] = "8";
        ASSERT_NO_FATAL_FAILURE(PlayToTheMissedCut(player, join));
        player.Step(180);
        tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(kTournament);
        ASSERT_NE(scene, nullptr);
        auto* ui = scene->FindComponents<TivSuperTournament::SuperTournamentUI>().front();
        auto* grid = ui->targetGrid.TryGet();
        ASSERT_NE(grid, nullptr);
        const float scale = ui->Owner().GetComponentInParent<tivra::Canvas>()->ScaleFactor();
        const tivra::RectF view = grid->ViewportRT->ScreenRect();
        int inView = 0;
        for (auto* token : scene->FindComponents<TivSuperTournament::PlayerToken>(false)) {
            if (!token->Owner().ActiveInHierarchy() || !token->Player) {
                continue;
            }
            const tivra::RectF r = token->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
            const bool whole =
                r.x >= view.x - 1 && r.XMax() <= view.XMax() + 1 && r.y >= view.y - 1 && r.YMax() <= view.YMax() + 1;
            EXPECT_TRUE(whole) << "slot " << (token->Target.TryGet() ? token->Target->GridIndex + 1 : 0)
                               << (token->IsLocal ? " (the player)" : "");
            inView += whole ? 1 : 0;
            if (token->IsLocal) {
                const float units = r.height / scale;
                if (phoneToken == 0) {
                    phoneToken = units;
                } else {
                    EXPECT_GE(units, 0.9f * phoneToken);
                }
            }
        }
        EXPECT_EQ(inView, 8);
        EXPECT_FALSE(grid->ActualLayout.IsOversized);
    }
}

// Thirteen players of sixteen overflow a wide screen's lobby grid: a token outside the grid's view draws nothing and
// is not listed (its score would jump, not roll), and scrolling the grid brings it in.
TEST(TournamentPlay, TokensOutsideTheGridsViewShowNothingUntilScrolledIn) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    Entrant run({100});
    Player& player = *run.player;
    player.Session().Resize(960, 540);
    Value join = FourOfKlondike();
    join["STPLAYERMAX"] = "16";
    join["STMATCHMAKINGTIME"] = "120";
    player.Launch(kTournament, join, Record({{"Seed", "5"}, {"T", "25"}}));
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    ASSERT_TRUE(StepUntil(
        player,
        [&] {
            auto* c = TivSuperTournament::SuperTournamentClient::Current();
            return c && c->Data().Players.size() >= 13;
        },
        60));
    player.Step(20);
    tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(kTournament);
    ASSERT_NE(scene, nullptr);
    auto* grid = scene->FindComponents<TivSuperTournament::PlayerTargetGrid>().front();
    ASSERT_TRUE(grid->ActualLayout.IsOversized) << "the grid should scroll";
    // Each token's pictures show exactly while its box meets the view, and only those are listed.
    auto shownTokens = [&](int& culled) {
        const tivra::RectF view = grid->ViewportRT->ScreenRect();
        int shown = 0;
        culled = 0;
        for (auto* token : scene->FindComponents<TivSuperTournament::PlayerToken>(false)) {
            if (!token->Player || !token->GraphicGroup.TryGet()) {
                continue;
            }
            const bool meets = token->RT->ScreenRect().Overlaps(view);
            EXPECT_EQ(token->GraphicGroup->IsActive(), meets);
            EXPECT_EQ(token->Player->IsTokenOnScreen, meets);
            (meets ? shown : culled) += 1;
        }
        return shown;
    };
    auto listedRings = [&] {
        int rings = 0;
        for (const Value& node : player.Nodes()) {
            const std::string path = node["path"].StringOr("");
            rings += path.find("/Tokens/Token/Graphics/Ring") != std::string::npos && path.size() >= 5 &&
                             path.substr(path.size() - 5) == "/Ring"
                         ? 1
                         : 0;
        }
        return rings;
    };
    int culled = 0;
    const int shown = shownTokens(culled);
    EXPECT_GT(shown, 0);
    EXPECT_GT(culled, 0) << "every token meets the view";
    const int listed = listedRings();
    EXPECT_GT(listed, 0);
    EXPECT_LE(listed, shown) << "a token outside the view is listed";
    // A drag up scrolls the lower rows into view.
    auto* bottomToken = [&]() -> TivSuperTournament::PlayerToken* {
        TivSuperTournament::PlayerToken* lowest = nullptr;
        for (auto* token : scene->FindComponents<TivSuperTournament::PlayerToken>(false)) {
            if (token->Player && (!lowest || token->Position().y < lowest->Position().y)) {
                lowest = token;
            }
        }
        return lowest;
    }();
    ASSERT_NE(bottomToken, nullptr);
    EXPECT_FALSE(bottomToken->GraphicGroup->IsActive());
    player.Drag({250, 480}, {250, 200}, 20);
    player.Step(30);
    EXPECT_TRUE(bottomToken->GraphicGroup->IsActive()) << "the lowest token stayed hidden once scrolled in";
    shownTokens(culled);
}

// The header names the round, or the lobby, or a cancelled tournament; only a progressive tournament's names its
// prize pool.
TEST(TournamentPlay, TheHeaderNamesNoRoundOfACancelledTournamentAndNoPoolOfAFixedOne) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    auto headerText = [](Player& player, const std::string& prefix) {
        for (const Value& node : player.Nodes()) {
            const std::string text = node["text"].StringOr("");
            if (text.starts_with(prefix)) {
                return text;
            }
        }
        return std::string();
    };
    for (bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled ? "nobody else joined" : "four joined");
        Entrant run({100}, cancelled ? 0 : -1);
        Player& player = *run.player;
        Value join = FourOfKlondike();
        join["STMATCHMAKINGTIME"] = "8";
        player.Launch(kTournament, join, Record({{"Seed", "5"}, {"T", "25"}}));
        ASSERT_NE(player.Until("gameReady", 30), nullptr);
        ASSERT_TRUE(StepUntil(player, [&] { return !player.Find("LOBBY").IsNull(); }, 20));
        if (cancelled) {
            ASSERT_TRUE(StepUntil(player, [&] { return !player.Find("This tournament is cancelled").IsNull(); }, 30));
            EXPECT_FALSE(player.Find("CANCELLED").IsNull());
            EXPECT_EQ(headerText(player, "ROUND"), "");
            EXPECT_EQ(headerText(player, "PRIZE POOL"), "");
            // The window's one button leaves, recording why.
            ASSERT_TRUE(player.Tap("Browse other tournaments"));
            ASSERT_NE(player.Until("returnToContainer", 20), nullptr);
            EXPECT_TRUE(player.Logged("\"End Reason\":\"not_enough_players\"")) << "no end reason was recorded";
            continue;
        } else {
            ASSERT_TRUE(StepUntil(player, [&] { return !headerText(player, "ROUND 1 OF").empty(); }, 30));
            EXPECT_EQ(headerText(player, "ROUND 1 OF"), "ROUND 1 OF 2");
        }
        EXPECT_EQ(headerText(player, "PRIZE POOL"), "");
    }
}

// A tap on a token opens its card; a press on the card closes it before the finger lifts, and so does a press on
// the background behind the lobby.
TEST(TournamentPlay, APressOnTheCardOrOnTheBackgroundClosesIt) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    Entrant run({100});
    Player& player = *run.player;
    Value join = FourOfKlondike();
    join["STMATCHMAKINGTIME"] = "120";
    player.Launch(kTournament, join, Record({{"Seed", "5"}, {"T", "25"}}));
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    ASSERT_TRUE(StepUntil(player, [&] { return LobbyShowsTokens(player); }, 30));
    player.Step(60);
    tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(kTournament);
    ASSERT_NE(scene, nullptr);
    auto* card = scene->FindComponents<TivSuperTournament::PlayerPerformanceCard>().front();
    const float height = static_cast<float>(tivra::Display::Height());
    auto press = [&](tivra::Vec2 at) {  // at: pixels from the lower left; the finger stays down
        player.Session().Touch("down", at.x, height - at.y);
        player.Step(2);
    };
    auto lift = [&](tivra::Vec2 at) {
        player.Session().Touch("up", at.x, height - at.y);
        player.Step(2);
    };
    auto openCard = [&] {
        for (auto* token : scene->FindComponents<TivSuperTournament::PlayerToken>(false)) {
            if (token->Player && token->TapButton.TryGet()) {
                const tivra::Vec2 at =
                    token->TapButton->Owner().GetComponent<tivra::RectTransform>()->ScreenRect().Center();
                player.Tap(std::pair<float, float>{at.x, height - at.y});
                player.Step(20);
                return card->isShown;
            }
        }
        return false;
    };
    ASSERT_TRUE(openCard());
    const tivra::Vec2 body = card->MainRT->ScreenRect().Center();
    press(body);
    EXPECT_FALSE(card->isShown) << "the card waited for the finger to lift";
    lift(body);

    // A point where nothing stands over the background.
    TivSuperTournament::STInputForwarder* background = nullptr;
    for (auto* forwarder : scene->FindComponents<TivSuperTournament::STInputForwarder>(false)) {
        if (forwarder->Owner().Name() == "BGInputForwarder") {
            background = forwarder;
        }
    }
    ASSERT_NE(background, nullptr);
    std::optional<tivra::Vec2> bare;
    for (float y = 4; y < height && !bare; y += 8) {
        for (float x = 4; x < static_cast<float>(tivra::Display::Width()) && !bare; x += 8) {
            if (tivra::EventSystem::Raycast({x, y}) == &background->Owner()) {
                bare = tivra::Vec2(x, y);
            }
        }
    }
    ASSERT_TRUE(bare) << "the background is covered everywhere";
    ASSERT_TRUE(openCard());
    press(*bare);
    EXPECT_FALSE(card->isShown);
    lift(*bare);
}

// Only a progressive tournament grows its lobby by a schedule: a fixed-prize one with the same join key seats every
// player it may hold from the start, and shows no payout block.
TEST(TournamentPlay, OnlyAProgressiveTournamentGrowsItsLobbyBySchedule) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    Entrant run({100});
    Player& player = *run.player;
    Value join = FourOfKlondike();
    join["STPLAYERMAX"] = "8";
    join["STMATCHMAKINGTIME"] = "60";
    join["STPROGRESSIVELOBBYSCHEDULE"] = "4,8";
    player.Launch(kTournament, join, Record({{"Seed", "5"}, {"T", "25"}}));
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    ASSERT_TRUE(StepUntil(
        player,
        [&] {
            auto* c = TivSuperTournament::SuperTournamentClient::Current();
            return c && c->Data().Players.size() == 3;
        },
        30));
    player.Step(30);
    tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(kTournament);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->FindComponents<TivSuperTournament::PlayerTargetGrid>().front()->CurrentCountTop, 8);
    auto* ui = scene->FindComponents<TivSuperTournament::SuperTournamentUI>().front();
    EXPECT_FALSE(ui->UseProgressiveLobby);
    EXPECT_FALSE(ui->TopRowPayoutBlock->ActiveSelf());
}

// A progressive lobby grows its seats as players come (the smallest step of its schedule above their count): the
// tokens already seated glide to their seats' new places rather than jump.
TEST(TournamentPlay, AProgressiveLobbyThatGrowsGlidesItsTokensToTheirNewSeats) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    Entrant run({100});
    Player& player = *run.player;
    Value join = FourOfKlondike();
    join["STPLAYERMAX"] = "8";
    join["STMATCHMAKINGTIME"] = "60";
    join["STPROGRESSIVELOBBYSCHEDULE"] = "4,8";
    Value tournament = Value::MakeObject();
    tournament["tournamentInstanceId"] = "progressive-5";
    player.Launch(kTournament, join, Record({{"Seed", "5"}, {"T", "25"}}), tournament);
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    auto players = [] {
        auto* c = TivSuperTournament::SuperTournamentClient::Current();
        return c ? static_cast<int>(c->Data().Players.size()) : 0;
    };
    ASSERT_TRUE(StepUntil(player, [&] { return players() == 3; }, 30));
    player.Step(30);
    tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(kTournament);
    ASSERT_NE(scene, nullptr);
    auto* grid = scene->FindComponents<TivSuperTournament::PlayerTargetGrid>().front();
    EXPECT_EQ(grid->CurrentCountTop, 4);
    // The payout block shows what the player has won so far: nothing yet.
    auto* ui = scene->FindComponents<TivSuperTournament::SuperTournamentUI>().front();
    EXPECT_TRUE(ui->TopRowPayoutBlock->ActiveSelf());
    EXPECT_FALSE(player.Find("$0.00").IsNull());
    auto gliding = [&] {
        int n = 0;
        for (auto* token : scene->FindComponents<TivSuperTournament::PlayerToken>(false)) {
            n += token->Player && token->isLerpingPos ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(gliding(), 0);
    // The fourth player makes it eight seats; the three already there glide.
    ASSERT_TRUE(StepUntil(player, [&] { return grid->CurrentCountTop == 8; }, 30));
    EXPECT_GE(gliding(), 3);
    player.Step(60);
    EXPECT_EQ(gliding(), 0) << "the tokens never reached their new seats";
}

// A variable-prize tournament whose server drew no prize (here one that keeps a fixed scheme): the reveal hands over
// with nothing to show, the round is played, and the header's prize bubble stays away rather than standing empty.
TEST(TournamentPlay, AVariablePrizeTournamentThatDrewNoPrizeShowsNoEmptyBubble) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    Entrant run({1, 2});
    Player& player = *run.player;
    Value join = FourOfKlondike();
    join["STTYPE"] = "VARIABLE_PRIZE";
    join["STPLAYERMAX"] = "3";
    player.Launch(kTournament, join, Record({{"Seed", "77"}, {"T", "25"}}));
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    ASSERT_TRUE(StepUntil(
        player, [&] { return SceneLoaded("klondiketivra3prime"); }, 120))
        << "the round never started";
    ASSERT_TRUE(StepUntil(player, [&] { return !player.Find("COMPLETE").IsNull(); }, 120));
    player.Step(120);
    tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(kTournament);
    ASSERT_NE(scene, nullptr);
    auto* hud = scene->FindComponents<TivSuperTournament::GildburstUI>().front();
    ASSERT_TRUE(hud->prizePoolBubble.TryGet());
    EXPECT_FALSE(hud->prizePoolBubble->Owner().ActiveSelf());
}

// A variable-prize tournament's reveal, played in the tournament: two entries of one instance id stage the same
// pop order and rhythm, the bubble left standing, the HUD's prize bubble and the bubble over the game all show the
// prize the server drew, and the round's game loads only once the reveal is over; with a pool of one amount, or of
// none, the reveal shows what there is and the round still starts.
TEST(TournamentPlay, AVariablePrizeRevealEndsOnTheServersPrizeAndOnlyThenStartsTheRound) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    struct Case {
        const char* name;
        std::vector<std::int32_t> cents;
        int entries;
    };
    for (const Case& c : {Case{"seven amounts", {500, 1000, 2000, 2500, 5000, 10000, 25000}, 2},
                          Case{"one amount", {2000}, 1}, Case{"no amount", {}, 1}}) {
        SCOPED_TRACE(c.name);
        std::vector<int> firstOrder;
        int firstRhythm = -1;
        for (int entry = 0; entry < c.entries; ++entry) {
            SCOPED_TRACE("entry " + std::to_string(entry + 1));
            Entrant run({1, 2}, -1,
                        [&](tivra_services::TournamentServerOptions& o) { o.variableAmountsCents = c.cents; });
            Player& player = *run.player;
            tivra::LogCapture log;
            Value join = FourOfKlondike();
            join["STTYPE"] = "VARIABLE_PRIZE";
            join["STPLAYERMAX"] = "3";
            Value tournament = Value::MakeObject();
            tournament["tournamentInstanceId"] = "variable-7";
            player.Launch(kTournament, join, Record({{"Seed", "77"}, {"T", "25"}}), tournament);
            ASSERT_NE(player.Until("gameReady", 30), nullptr);
            TivSuperTournament::Gildburst_BubblePopper* popper = nullptr;
            bool ran = false;
            bool tapped = false;
            std::string revealedText;
            bool revealedStanding = false, othersPopped = false;
            // The bar under the reveal counts down the seconds to the round, as it does beside the digits.
            const std::string kFirstRound = "First round starts in:";
            std::vector<std::string> captions;
            ASSERT_TRUE(StepUntil(
                player,
                [&] {
                    if (!popper) {
                        tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(kTournament);
                        auto found = scene ? scene->FindComponents<TivSuperTournament::Gildburst_BubblePopper>()
                                           : std::vector<TivSuperTournament::Gildburst_BubblePopper*>{};
                        popper = found.empty() ? nullptr : found.front();
                        if (popper) {
                            // The field as it stands at the reveal: it is cleared once the reveal ends.
                            popper->FinalBubblePopped.Add(popper, [&](int, const std::string&) {
                                auto* winner = popper->Winner();
                                revealedText = winner ? winner->bubbleText->PlainText() : "";
                                revealedStanding = winner && !winner->IsPopped;
                                othersPopped = true;
                                for (std::size_t i = 0; i + 1 < popper->PopOrder().size(); ++i) {
                                    othersPopped = othersPopped && popper->BubbleOf(popper->PopOrder()[i])->IsPopped;
                                }
                            });
                        }
                    }
                    ran = ran || (popper && popper->Running());
                    // The player taps a prize of the field once: the tournament's report counts it.
                    if (popper && !tapped && !popper->PopOrder().empty()) {
                        if (auto* prize = popper->BubbleOf(popper->PopOrder().front()); prize && prize->tappable) {
                            prize->TapBubble(true, false);
                            tapped = true;
                        }
                    }
                    if (popper && popper->Running()) {
                        for (const Value& node : player.Nodes()) {
                            const std::string label = node["text"].StringOr("");
                            if (label.starts_with(kFirstRound)) {
                                captions.push_back(label);
                            }
                        }
                    }
                    return SceneLoaded("klondiketivra3prime");
                },
                150))
                << "the round never started";
            ASSERT_NE(popper, nullptr);
            // The lobby feeds the reveal its prizes once, not again on every refresh while it runs.
            int refeeds = 0;
            for (const auto& line : log.Lines()) {
                refeeds += line.text.find("Prize data came during the reveal") != std::string::npos;
            }
            EXPECT_EQ(refeeds, 0);
            EXPECT_TRUE(ran) << "the round began without the reveal";
            EXPECT_FALSE(popper->Running()) << "the round began before the reveal was over";
            ASSERT_FALSE(captions.empty()) << "no round-starting caption under the reveal";
            int previous = 1 << 30;
            for (const std::string& caption : captions) {
                const std::string rest = caption.substr(kFirstRound.size());
                ASSERT_TRUE(rest.size() > 1 && rest[0] == ' ' && std::isdigit(static_cast<unsigned char>(rest[1])))
                    << "the caption has no seconds: \"" << caption << "\"";
                const int seconds = std::stoi(rest.substr(1));
                EXPECT_LE(seconds, previous) << "the seconds went up";
                previous = seconds;
            }
            EXPECT_GT(std::stoi(captions.front().substr(kFirstRound.size() + 1)), 0);
            auto* client = TivSuperTournament::SuperTournamentClient::Current();
            ASSERT_NE(client, nullptr);
            EXPECT_EQ(client->Analytics().TournamentReport("")["Bubble Tap Count"], Value(tapped ? "1" : "0"));
            EXPECT_EQ(tapped, c.cents.size() > 1);
            const std::string drawn = client->GetVelmaroSelectedPrize();
            EXPECT_EQ(drawn.empty(), c.cents.empty());
            tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(kTournament);
            auto* hud = scene->FindComponents<TivSuperTournament::GildburstUI>().front();
            // The reveal cleared its field before the round.
            EXPECT_EQ(popper->Winner(), nullptr);
            if (drawn.empty()) {
                EXPECT_TRUE(revealedText.empty());
                EXPECT_FALSE(hud->prizePoolBubble->Owner().ActiveSelf()) << "an empty prize bubble";
                continue;
            }
            const std::string shown = "$" + TivSuperTournament::GildburstPrizeFormat::FormatAmount(
                                                TivSuperTournament::STWorld::ParsePrize(drawn));
            // The bubble left standing at the reveal is the drawn prize's; every other was popped.
            EXPECT_TRUE(revealedStanding);
            EXPECT_EQ(revealedText, shown);
            EXPECT_TRUE(othersPopped);
            EXPECT_EQ(popper->PopOrder().size(), c.cents.size() > 1 ? c.cents.size() : 0u);
            if (entry == 0) {
                firstOrder = popper->PopOrder();
                firstRhythm = popper->RhythmIndex();
            } else {
                EXPECT_EQ(popper->PopOrder(), firstOrder) << "two entries of one instance staged two orders";
                EXPECT_EQ(popper->RhythmIndex(), firstRhythm);
            }
            // The HUD's prize bubble and the bubble over the game show the same prize.
            ASSERT_TRUE(hud->prizePoolBubble.TryGet());
            EXPECT_TRUE(hud->prizePoolBubble->Owner().ActiveSelf());
            EXPECT_EQ(hud->prizePoolBubble->bubbleText->PlainText(), shown);
            ASSERT_TRUE(StepUntil(player, [&] { return player.Find("Stock").Has("control"); }, 20));
            Value bubble;
            for (const Value& node : player.Nodes()) {
                if (node["path"].StringOr("").find("GildburstInGameBubble") != std::string::npos) {
                    bubble = node;
                }
            }
            ASSERT_FALSE(bubble.IsNull()) << "no bubble over the game";
            EXPECT_EQ(bubble["label"].StringOr(""), shown);
        }
    }
}

// Only the Survivor preset opens the Survivor pages, which teach the cut: the variable-prize one plays by no cut.
TEST(TournamentPlay, TheVariablePrizePresetOpensNoSurvivorPages) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    const Value games = tivra_app::ListGames();
    int seen = 0;
    for (const Value& game : games.AsArray()) {
        if (game["gameName"].StringOr("") != kTournament) {
            continue;
        }
        for (const Value& preset : game["presets"].AsArray()) {
            const std::string name = preset["name"].StringOr("");
            if (name.ends_with(": Survivor")) {
                ++seen;
                EXPECT_EQ(preset["join"]["STTUTORIAL"].StringOr(""), "Survivor") << name;
            } else if (name.ends_with(": Variable prize")) {
                ++seen;
                EXPECT_EQ(preset["join"]["STTYPE"].StringOr(""), "VARIABLE_PRIZE") << name;
                EXPECT_FALSE(preset["join"].Has("STTUTORIAL")) << name;
            }
        }
    }
    EXPECT_GE(seen, 2);
}

namespace {

// What an object draws under it, in screen pixels: each shown picture's rectangle, and each text's drawn bounds
// (a text may reach past its box), less a pixel at each edge so that parts that only touch do not meet.
std::vector<tivra::RectF> DrawnParts(tivra::SceneObject& root) {
    std::vector<tivra::RectF> parts;
    for (tivra::Graphic* graphic : root.GetComponentsInChildren<tivra::Graphic>(false)) {
        auto* rect = graphic->Owner().GetComponent<tivra::RectTransform>();
        if (!graphic->IsActiveAndEnabled() || !rect || graphic->color.a < 0.05f || rect->Rect().height <= 0) {
            continue;
        }
        tivra::RectF r = rect->ScreenRect();
        if (auto* label = dynamic_cast<tivra::Label*>(graphic)) {
            if (label->PlainText().empty()) {
                continue;
            }
            const tivra::RectF own = rect->Rect(), b = label->Layout().bounds;
            const float k = r.height / own.height;
            r = {r.x + (b.x - own.x) * k, r.y + (b.y - own.y) * k, b.width * k, b.height * k};
        }
        if (r.width > 2 && r.height > 2) {
            parts.push_back({r.x + 1, r.y + 1, r.width - 2, r.height - 2});
        }
    }
    return parts;
}

bool Meet(const std::vector<tivra::RectF>& a, const std::vector<tivra::RectF>& b) {
    for (const tivra::RectF& x : a) {
        for (const tivra::RectF& y : b) {
            if (x.Overlaps(y)) {
                return true;
            }
        }
    }
    return false;
}

// How much of a small token's avatar its badges leave in sight: points spread over the avatar's disc, counted
// where no badge's disc lies over them.
float AvatarInSight(const TivSuperTournament::PlayerToken& token) {
    const tivra::RectF face = token.ImageAvatar->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
    std::vector<tivra::RectF> badges;
    for (const auto* badge :
         {&token.RankBadge, &token.CheckMark, &token.CashMark, &token.CrossMark, &token.PendingMark}) {
        if (badge->TryGet() && (*badge)->ActiveInHierarchy()) {
            badges.push_back((*badge)->GetComponent<tivra::RectTransform>()->ScreenRect());
        }
    }
    auto inside = [](const tivra::RectF& disc, float x, float y) {
        const float dx = (x - disc.x - disc.width / 2) / (disc.width / 2),
                    dy = (y - disc.y - disc.height / 2) / (disc.height / 2);
        return dx * dx + dy * dy <= 1;
    };
    int points = 0, seen = 0;
    for (int i = 0; i < 40; ++i) {
        for (int j = 0; j < 40; ++j) {
            const float x = face.x + (i + 0.5f) * face.width / 40, y = face.y + (j + 0.5f) * face.height / 40;
            if (!inside(face, x, y)) {
                continue;
            }
            ++points;
            seen += std::none_of(badges.begin(), badges.end(), [&](const tivra::RectF& b) { return inside(b, x, y); })
                        ? 1
                        : 0;
        }
    }
    return points > 0 ? float(seen) / float(points) : 0;
}

// Every small token on the screen reads whole: its name clear of the score box under it, and its place and result
// badges leaving most of its face in sight. Where eight players stood small the score box cut the name across its
// lower half and the badges hid two thirds of the avatar.
void ExpectSmallTokensReadWhole(tivra::Scene& scene, const std::string& where) {
    int small = 0;
    for (auto* token : scene.FindComponents<TivSuperTournament::PlayerToken>(false)) {
        if (!token->Owner().ActiveInHierarchy() || !token->Player) {
            continue;
        }
        ++small;
        const std::string who = where + ", " + token->MainNameTxt->PlainText();
        const std::vector<tivra::RectF> name = DrawnParts(token->MainNameTxt->Owner());
        EXPECT_FALSE(name.empty()) << who;
        if (token->ScoreBox->IsActive()) {
            const tivra::RectF box = token->ScoreBox->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
            EXPECT_FALSE(Meet(name, {box})) << who << ": the name runs into the score box";
        }
        EXPECT_GE(AvatarInSight(*token), 0.6f) << who << ": the badges hide the avatar";
    }
    EXPECT_GT(small, 0) << where;
}

}  // namespace

// Klondike in a variable-prize tournament of three, under an instance id the local server draws prizes for.
void LaunchThreeForAVariablePrize(Player& player) {
    Value join = FourOfKlondike();
    join["STTYPE"] = "VARIABLE_PRIZE";
    join["STPLAYERMAX"] = "3";
    Value tournament = Value::MakeObject();
    tournament["tournamentInstanceId"] = "variable-7";
    player.Launch(kTournament, join, Record({{"Seed", "77"}, {"T", "25"}}), tournament);
}

// The reveal's rows of what each place pays, under or beside the drawn prize, raise their places' suffixes at 15 px
// or more upright, wide and at 3:4, in one column for three places and two for eight: each row's texts inside its own
// row, no row over another or over the drawn prize, all in the room the rows had.
TEST(TournamentPlay, TheRevealsRowsOfWhatEachPlacePaysReadAtEveryShape) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    for (const char* players : {"3", "8"}) {
        for (const auto& [w, h] : std::vector<std::pair<int, int>>{{540, 1170}, {1170, 540}, {720, 960}}) {
            SCOPED_TRACE(std::string(players) + " players at " + std::to_string(w) + "x" + std::to_string(h));
            Entrant run({1, 2});
            Player& player = *run.player;
            player.Session().Resize(w, h);
            Value join = FourOfKlondike();
            join["STTYPE"] = "VARIABLE_PRIZE";
            join["STPLAYERMAX"] = players;
            Value tournament = Value::MakeObject();
            tournament["tournamentInstanceId"] = "variable-7";
            player.Launch(kTournament, join, Record({{"Seed", "77"}, {"T", "25"}}), tournament);
            ASSERT_NE(player.Until("gameReady", 30), nullptr);
            TivSuperTournament::GildburstUI* hud = nullptr;
            const std::size_t shown = std::min<std::size_t>(std::stoul(players), 7);
            ASSERT_TRUE(StepUntil(
                player,
                [&] {
                    tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(kTournament);
                    auto found = scene ? scene->FindComponents<TivSuperTournament::GildburstUI>()
                                       : std::vector<TivSuperTournament::GildburstUI*>{};
                    hud = found.empty() ? nullptr : found.front();
                    return hud && hud->prizeDistributions.size() >= shown &&
                           hud->prizeDistributions[shown - 1]->Owner().ActiveInHierarchy();
                },
                150))
                << "the rows never showed";
            ASSERT_FALSE(SceneLoaded("klondiketivra3prime")) << "the rows went before they were seen";
            tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(kTournament);
            EXPECT_GE(SmallestDrawnText<TivSuperTournament::Gildburst_PlacementHolder>(*scene), 15);
            auto* room = hud->prizeDistributions[0]->Owner().Parent()->GetComponent<tivra::RectTransform>();
            const tivra::RectF roomRect = room->ScreenRect();
            EXPECT_NEAR(roomRect.height,
                        TivSuperTournament::TournamentLayout::kRevealRowsHeight * roomRect.width / room->Rect().width,
                        1)
                << "the rows' room changed";
            auto* popper = scene->FindComponents<TivSuperTournament::Gildburst_BubblePopper>().front();
            ASSERT_NE(popper->Winner(), nullptr);
            const tivra::RectF winner = popper->Winner()->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
            std::vector<tivra::RectF> rows;
            for (std::size_t i = 0; i < shown; ++i) {
                auto* row = hud->prizeDistributions[i].TryGet();
                const tivra::RectF r = row->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
                for (const tivra::RectF& other : rows) {
                    EXPECT_FALSE(r.Overlaps(other)) << "row " << i + 1;
                }
                rows.push_back(r);
                EXPECT_FALSE(r.Overlaps(winner)) << "row " << i + 1 << " under the drawn prize";
                EXPECT_GE(r.y, roomRect.y - 1);
                EXPECT_LE(r.YMax(), roomRect.YMax() + 1);
                for (tivra::Label* label : row->Owner().GetComponentsInChildren<tivra::Label>(false)) {
                    auto* rect = label->Owner().GetComponent<tivra::RectTransform>();
                    const tivra::RectF own = rect->Rect(), screen = rect->ScreenRect();
                    const float k = screen.height / own.height;
                    const tivra::RectF b = label->Layout().bounds;
                    const float bottom = screen.y + (b.y - own.y) * k, top = bottom + b.height * k;
                    EXPECT_GE(bottom, r.y - 1) << label->PlainText();
                    EXPECT_LE(top, r.YMax() + 1) << label->PlainText();
                    EXPECT_GE(screen.x + (b.x - own.x) * k, r.x - 1) << label->PlainText();
                    EXPECT_LE(screen.x + (b.x - own.x + b.width) * k, r.XMax() + 1) << label->PlainText();
                }
            }
            // After the round the eight results rows of a 3:4 column, drawn small, keep each place on one line.
            if (shown < 7 || w != 720) {
                continue;
            }
            ASSERT_TRUE(StepUntil(player, [&] { return hud->ActiveHolders().size() == 8; }, 90)) << "no results rows";
            player.Step(30);
            for (const auto& ref : hud->ActiveHolders()) {
                tivra::Label& place = *ref->placementText;
                EXPECT_EQ(place.Layout().lines.size(), 1u) << place.PlainText();
            }
        }
    }
}

// The bubble over a round's game stands on the game's spot for the screen's shape, and moves to the other shape's
// spot when the screen turns during the round.
TEST(TournamentPlay, ThePrizeBubbleOverTheGameFollowsTheScreenWhenItTurns) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    Entrant run({1, 2});
    Player& player = *run.player;
    LaunchThreeForAVariablePrize(player);
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    ASSERT_TRUE(StepUntil(player, [&] { return SceneLoaded("klondiketivra3prime"); }, 120));
    tivra::Scene* game = tivra::Engine::Get().Scenes().Find("klondiketivra3prime");
    ASSERT_NE(game, nullptr);
    std::vector<TivSuperTournament::Gildburst_HUD_Bubble*> bubbles;
    ASSERT_TRUE(StepUntil(
        player,
        [&] {
            bubbles = game->FindComponents<TivSuperTournament::Gildburst_HUD_Bubble>();
            // It shows once the game's screen does.
            return !bubbles.empty() && bubbles.front()->Owner().ActiveInHierarchy();
        },
        30));
    const auto worlds = game->FindComponents<TivProto::ProtoWorld>();
    ASSERT_FALSE(worlds.empty());
    tivra::SceneObject* portrait = worlds.front()->GildburstBubbleAnchor_Portrait.TryGet();
    tivra::SceneObject* landscape = worlds.front()->GildburstBubbleAnchor_Landscape.TryGet();
    ASSERT_TRUE(portrait && landscape);
    // The bubble's place, and the spot's, on the screen.
    auto standsOn = [&](tivra::SceneObject* spot) {
        const tivra::RectF at = bubbles.front()->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
        const tivra::RectF want = spot->GetComponent<tivra::RectTransform>()->ScreenRect();
        return std::abs(at.Center().x - want.Center().x) < 2 && std::abs(at.Center().y - want.Center().y) < 2;
    };
    const int width = tivra::Display::Width(), height = tivra::Display::Height();
    const bool wide = width > height;
    EXPECT_TRUE(standsOn(wide ? landscape : portrait));
    tivra::Display::SetSize(height, width);
    player.Step(3);
    EXPECT_TRUE(standsOn(wide ? portrait : landscape)) << "the bubble stayed on the spot of the shape the screen left";
    tivra::Display::SetSize(width, height);
    player.Step(3);
    EXPECT_TRUE(standsOn(wide ? landscape : portrait));
}

// A variable-prize tournament: the round's game shows the prize the server drew for this player in a bubble at the
// game's anchor, and the bubble takes taps.
TEST(TournamentPlay, AVariablePrizeRoundShowsTheDrawnPrizeInABubbleOverTheGame) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    Entrant run({1, 2});
    Player& player = *run.player;
    LaunchThreeForAVariablePrize(player);
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    ASSERT_TRUE(StepUntil(
        player,
        [&] {
            auto* c = TivSuperTournament::SuperTournamentClient::Current();
            return c && !c->GetVelmaroSelectedPrize().empty();
        },
        30))
        << "no prize was drawn";
    auto* client = TivSuperTournament::SuperTournamentClient::Current();
    const std::string shown = "$" + TivSuperTournament::GildburstPrizeFormat::FormatAmount(
                                        TivSuperTournament::STWorld::ParsePrize(client->GetVelmaroSelectedPrize()));
    // The reveal before the first round ends on the drawn prize, and only then does the round's game load.
    auto revealed = [&] {
        for (const Value& node : player.Nodes()) {
            if (node["path"].StringOr("").find("PrizeReveal") != std::string::npos &&
                node["text"].StringOr("") == shown) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(StepUntil(player, [&] { return revealed() || SceneLoaded("klondiketivra3prime"); }, 90));
    EXPECT_TRUE(revealed()) << "the round began without the reveal";
    EXPECT_FALSE(SceneLoaded("klondiketivra3prime"));
    ASSERT_TRUE(StepUntil(player, [&] { return SceneLoaded("klondiketivra3prime"); }, 30));
    ASSERT_TRUE(StepUntil(player, [&] { return player.Find("Stock").Has("control"); }, 20));
    // The bubble over the game is a button that shows the drawn prize.
    Value bubble;
    for (const Value& node : player.Nodes()) {
        if (node["path"].StringOr("").find("GildburstInGameBubble") != std::string::npos) {
            bubble = node;
        }
    }
    ASSERT_FALSE(bubble.IsNull()) << "no bubble over the game";
    EXPECT_EQ(bubble["label"].StringOr(""), shown);
    EXPECT_EQ(bubble["control"].StringOr(""), "button");
    player.Tap(Player::Centre(bubble));
    EXPECT_FALSE(player.Logged("YOU SHOULD SET UP GildburstBubbleAnchor"));
    // Its chime is heard, through the game's own sound output where the game has one.
    if (tivra::Scene* game = tivra::Engine::Get().Scenes().Find("klondiketivra3prime")) {
        auto huds = game->FindComponents<TivSuperTournament::Gildburst_HUD_Bubble>();
        ASSERT_FALSE(huds.empty());
        const TivProto::ProtoWorld* world = huds.front()->_gameProtoWorld.TryGet();
        ASSERT_NE(world, nullptr) << "the bubble knows the round's game";
        const TivProto::SoundManager* sounds = world->soundManager.TryGet();
        bool heard = false;
        for (auto* source : huds.front()->Owner().GetComponentsInChildren<tivra::AudioSource>()) {
            if (source->IsPlaying()) {
                heard = true;
                if (sounds && sounds->globalSoundConfig) {
                    EXPECT_EQ(source->Group(), sounds->globalSoundConfig->soundGroup);
                }
            }
        }
        EXPECT_TRUE(heard) << "the tap's chime";
    }
    // Back from the round: a results row under each token, the places in order; once the player's token shows its
    // result, the player's row lights up, the prize bubble pops, and the column eases into its wider spacing.
    ASSERT_TRUE(StepUntil(player, [&] { return !SceneLoaded("klondiketivra3prime"); }, 90));
    tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(kTournament);
    ASSERT_NE(scene, nullptr);
    auto* hud = scene->FindComponents<TivSuperTournament::GildburstUI>().front();
    auto* ui = scene->FindComponents<TivSuperTournament::SuperTournamentUI>().front();
    ASSERT_TRUE(StepUntil(player, [&] { return hud->ActiveHolders().size() == 3; }, 30)) << "no results rows";
    std::vector<std::string> places;
    for (const Value& node : player.Nodes()) {
        if (node["path"].StringOr("").find("ResultRow/Plaque/Place") != std::string::npos) {
            places.push_back(node["text"].StringOr(""));
        }
    }
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places, (std::vector<std::string>{"1st", "2nd", "3rd"}));
    // The places' raised suffixes and the tokens' names read at arm's length upright, wide and at 3:4.
    float uprightHeight = 0;
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{540, 1170}, {1170, 540}, {720, 960}}) {
        player.Session().Resize(w, h);
        player.Step(2);
        for (auto* token : scene->FindComponents<TivSuperTournament::PlayerToken>(false)) {
            if (w == 540 && token->Owner().ActiveInHierarchy()) {
                uprightHeight = token->Owner().GetComponent<tivra::RectTransform>()->ScreenRect().height;
            }
        }
        EXPECT_GE(SmallestDrawnText<TivSuperTournament::Gildburst_PlacementHolder>(*scene), 15) << w << "x" << h;
        EXPECT_GE(SmallestDrawnText<TivSuperTournament::PlayerToken>(*scene), 15) << w << "x" << h;
    }
    for (const auto& [w, h] :
         std::vector<std::pair<int, int>>{{540, 960}, {540, 1260}, {720, 960}, {960, 540}, {1170, 540}}) {
        player.Session().Resize(w, h);
        player.Step(2);
        ExpectSmallTokensReadWhole(*scene, std::to_string(w) + "x" + std::to_string(h));
    }
    player.Session().Resize(540, 1170);
    player.Step(2);
    auto selected = [&] {
        for (std::size_t i = 0; i < hud->ActiveHolders().size(); ++i) {
            if (auto* row = hud->ActiveHolders()[i].TryGet(); row && row->IsSelected()) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    ASSERT_TRUE(StepUntil(player, [&] { return selected() >= 0; }, 60)) << "the player's row never lit up";
    EXPECT_EQ(selected(), ui->GetLocalPlayerSortedRank());
    EXPECT_TRUE(hud->prizePoolBubble->IsPopped);
    player.Step(int((TivSuperTournament::GildburstUI::kPostRevealDelay +
                     TivSuperTournament::GildburstUI::kPostRevealDuration + 0.5f) *
                    60));
    auto* grid = ui->targetGrid.TryGet();
    const std::vector<tivra::Vec2> spread = grid->ComputeGildburstPostRevealRects(3);
    for (std::size_t i = 0; i < spread.size(); ++i) {
        const tivra::Vec2 at = grid->Targets[i]->Center->anchoredPosition;
        EXPECT_NEAR(at.x, spread[i].x, 0.5f) << "slot " << i;
        EXPECT_NEAR(at.y, spread[i].y, 0.5f) << "slot " << i;
    }
    // On a 3:4 screen the result's banner stands between the standings and the shortened final bar, and the
    // column keeps two thirds of its size: it read at half while the banner and the bar took their full heights.
    // (Out in the tournament's one round, its final: the final's missed-cut banner.)
    const auto missed = static_cast<std::size_t>(TivSuperTournament::EBanner::MissedCutCallout_Final);
    ASSERT_TRUE(ui->banners.at(missed)->IsOpen());
    player.Session().Resize(720, 960);
    player.Step(90);
    const tivra::RectF banner = ui->banners.at(missed)->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
    const tivra::RectF bar = ui->BottomBar_Final->GetComponent<tivra::RectTransform>()->ScreenRect();
    const tivra::RectF main = ui->MainContents->GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_FALSE(banner.Overlaps(bar));
    EXPECT_FALSE(banner.Overlaps(main));
    EXPECT_GE(grid->GildburstPostRevealSize(3), 0.6f * grid->Gildburst().PostLobbyAvatarSize);
    // There the tokens stand at least three quarters of their upright height, and their texts and the rows' still read.
    for (auto* token : scene->FindComponents<TivSuperTournament::PlayerToken>(false)) {
        if (token->Owner().ActiveInHierarchy()) {
            EXPECT_GE(token->Owner().GetComponent<tivra::RectTransform>()->ScreenRect().height, 0.75f * uprightHeight);
        }
    }
    EXPECT_GE(SmallestDrawnText<TivSuperTournament::Gildburst_PlacementHolder>(*scene), 15);
    EXPECT_GE(SmallestDrawnText<TivSuperTournament::PlayerToken>(*scene), 15);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(main.Overlaps(grid->Targets[i]->Owner().GetComponent<tivra::RectTransform>()->ScreenRect()));
    }
    // On a 16:9 screen the column keeps every token whole inside the standings' view, the last one's score box
    // clear of the view's rounded foot (it stood 17 px over it).
    player.Session().Resize(1170, 540);
    player.Step(90);
    const tivra::RectF wide = ui->MainContents->GetComponent<tivra::RectTransform>()->ScreenRect();
    int tokens = 0;
    for (auto* token : scene->FindComponents<TivSuperTournament::PlayerToken>(false)) {
        if (!token->Owner().ActiveInHierarchy() || !token->Player) {
            continue;
        }
        ++tokens;
        for (const tivra::RectF& part : DrawnParts(token->Owner())) {
            EXPECT_TRUE(part.x >= wide.x && part.XMax() <= wide.XMax() && part.y >= wide.y + 24 &&
                        part.YMax() <= wide.YMax())
                << "token " << token->TokenId
                << " reaches out of the view or near its foot at 16:9: " << part.y - wide.y;
        }
    }
    EXPECT_EQ(tokens, 3);
}

// Eight players' results at every shape: no token's pictures or texts over another's, no place or prize over a
// token, no row over another, all inside the standings' view, every text at arm's length (as large as three
// players'). Three players keep their one column (the test above).
TEST(TournamentPlay, EightVariablePrizeResultsStandClearOfEachOtherAtEveryShape) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    Entrant run({1, 2});
    Player& player = *run.player;
    player.Session().Resize(540, 960);
    Value join = FourOfKlondike();
    join["STTYPE"] = "VARIABLE_PRIZE";
    join["STPLAYERMAX"] = "8";
    Value tournament = Value::MakeObject();
    tournament["tournamentInstanceId"] = "variable-7";
    player.Launch(kTournament, join, Record({{"Seed", "77"}, {"T", "25"}}), tournament);
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    ASSERT_TRUE(StepUntil(player, [&] { return SceneLoaded("klondiketivra3prime"); }, 150));
    ASSERT_TRUE(StepUntil(player, [&] { return !SceneLoaded("klondiketivra3prime"); }, 90));
    tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(kTournament);
    ASSERT_NE(scene, nullptr);
    auto* hud = scene->FindComponents<TivSuperTournament::GildburstUI>().front();
    auto* ui = scene->FindComponents<TivSuperTournament::SuperTournamentUI>().front();
    ASSERT_TRUE(StepUntil(
        player,
        [&] {
            return hud->ActiveHolders().size() == 8 &&
                   std::any_of(hud->ActiveHolders().begin(), hud->ActiveHolders().end(),
                               [](const auto& row) { return row.TryGet() && row->IsSelected(); });
        },
        90))
        << "no results rows";
    player.Step(int((TivSuperTournament::GildburstUI::kPostRevealDelay +
                     TivSuperTournament::GildburstUI::kPostRevealDuration + 0.5f) *
                    60));
    for (const auto& [w, h] :
         std::vector<std::pair<int, int>>{{540, 960}, {540, 1260}, {720, 960}, {960, 540}, {1170, 540}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        player.Session().Resize(w, h);
        player.Step(120);
        const tivra::RectF view = ui->MainContents->GetComponent<tivra::RectTransform>()->ScreenRect();
        std::vector<std::vector<tivra::RectF>> tokens;
        for (auto* token : scene->FindComponents<TivSuperTournament::PlayerToken>(false)) {
            if (token->Owner().ActiveInHierarchy() && token->Player) {
                tokens.push_back(DrawnParts(token->Owner()));
            }
        }
        ASSERT_EQ(tokens.size(), 8u);
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            for (std::size_t j = i + 1; j < tokens.size(); ++j) {
                EXPECT_FALSE(Meet(tokens[i], tokens[j])) << "tokens " << i << " and " << j;
            }
            for (const tivra::RectF& part : tokens[i]) {
                EXPECT_TRUE(part.x >= view.x && part.XMax() <= view.XMax() && part.y >= view.y &&
                            part.YMax() <= view.YMax())
                    << "token " << i << " reaches out of the view";
            }
        }
        std::vector<tivra::RectF> plaques;
        for (const auto& ref : hud->ActiveHolders()) {
            const std::string place = ref->placementText->PlainText();
            const std::vector<tivra::RectF> texts = DrawnParts(ref->placementText->Owner()),
                                            prize = DrawnParts(ref->prizeText->Owner());
            for (std::size_t i = 0; i < tokens.size(); ++i) {
                EXPECT_FALSE(Meet(texts, tokens[i])) << place << " over token " << i;
                EXPECT_FALSE(Meet(prize, tokens[i])) << place << "'s prize over token " << i;
            }
            const tivra::RectF plaque = ref->pulseRoot->GetComponent<tivra::RectTransform>()->ScreenRect();
            for (const tivra::RectF& other : plaques) {
                EXPECT_FALSE(Meet({plaque}, {other})) << place << "'s row over another";
            }
            plaques.push_back({plaque.x + 1, plaque.y + 1, plaque.width - 2, plaque.height - 2});
            EXPECT_TRUE(plaque.x >= view.x - 1 && plaque.XMax() <= view.XMax() + 1) << place << " out of the view";
        }
        // Small tokens and their rows draw their smallest texts (the raised suffixes, the dollar signs, the scores and
        // badges) at 15 px or more, as three players' do; a column of eight drew them at 6, two columns at 11.
        EXPECT_GE(SmallestDrawnText<TivSuperTournament::Gildburst_PlacementHolder>(*scene), 15);
        EXPECT_GE(SmallestDrawnText<TivSuperTournament::PlayerToken>(*scene), 15);
        ExpectSmallTokensReadWhole(*scene, std::to_string(w) + "x" + std::to_string(h));
    }
}

// Survivor standings of eight and of eleven, after a round the player missed the cut in: every small token reads
// whole at every shape, its texts at arm's length.
TEST(TournamentPlay, SurvivorStandingsOfEightAndElevenReadWholeAtEveryShape) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    for (const int players : {8, 11}) {
        SCOPED_TRACE(std::to_string(players) + " players");
        std::vector<std::int32_t> bots;
        for (int i = 1; i < players; ++i) {
            bots.push_back(300 + 100 * i);
        }
        Entrant run(bots);
        Player& player = *run.player;
        player.Session().Resize(540, 960);
        Value join = FourOfKlondike();
        join["STPLAYERMAX"] = std::to_string(players);
        ASSERT_NO_FATAL_FAILURE(PlayToTheMissedCut(player, join));
        player.Step(240);
        tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(kTournament);
        ASSERT_NE(scene, nullptr);
        for (const auto& [w, h] :
             std::vector<std::pair<int, int>>{{540, 960}, {540, 1260}, {720, 960}, {960, 540}, {1170, 540}}) {
            const std::string shape = std::to_string(w) + "x" + std::to_string(h);
            player.Session().Resize(w, h);
            player.Step(120);
            ExpectSmallTokensReadWhole(*scene, shape);
            EXPECT_GE(SmallestDrawnText<TivSuperTournament::PlayerToken>(*scene), 15) << shape;
        }
    }
}

// The emoji button stands on every screen from the lobby on, the round's countdown and the prize reveal included;
// and the bubble over the round's game shows only once the game does, never alone over the tournament's screens
// while "GET READY" still stands.
TEST(TournamentPlay, TheEmojiButtonStaysThroughTheCountdownAndTheGamesBubbleWaitsForTheGame) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    Entrant run({1, 2});
    Player& player = *run.player;
    LaunchThreeForAVariablePrize(player);
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    TivSuperTournament::SuperTournamentUI* ui = nullptr;
    std::map<TivSuperTournament::EUIState, std::pair<int, int>> emojis;  // screens seen, and with the button
    auto bubbleShown = [&] {
        for (const Value& node : player.Nodes()) {
            if (node["path"].StringOr("").find("GildburstInGameBubble") != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(StepUntil(
        player,
        [&] {
            tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(kTournament);
            if (!ui && scene && !scene->FindComponents<TivSuperTournament::SuperTournamentUI>().empty()) {
                ui = scene->FindComponents<TivSuperTournament::SuperTournamentUI>().front();
            }
            if (!ui) {
                return false;
            }
            const auto state = ui->UIState();
            if (ui->LoadingGameWindow->ActiveInHierarchy()) {
                return true;
            }
            // (The connecting window stands over everything until the player has joined.)
            if (state >= TivSuperTournament::EUIState::OpenLobby &&
                state <= TivSuperTournament::EUIState::PreGameCountdown && !ui->ConnectingWindow->ActiveInHierarchy()) {
                auto& [seen, shown] = emojis[state];
                ++seen;
                shown += player.Find("Emojis").Has("control") ? 1 : 0;
            }
            return false;
        },
        150))
        << "the round's game never began loading";
    EXPECT_GT(emojis[TivSuperTournament::EUIState::PreGameCountdown].first, 0);
    for (const auto& [state, frames] : emojis) {
        EXPECT_EQ(frames.second, frames.first)
            << "the emoji button was hidden in " << TivSuperTournament::EnumName(state);
    }
    // Frame by frame from "GET READY" to the game's first frames.
    tivra::SceneObject* screens = ui->RootUnsafe->Parent();
    int framesOverScreens = 0, framesWithGame = 0;
    for (int frame = 0; frame < 60 * 30 && framesWithGame < 10; ++frame) {
        player.Step(1);
        const bool shown = bubbleShown();
        if (screens->ActiveInHierarchy()) {
            framesOverScreens += shown ? 1 : 0;
        } else if (SceneLoaded("klondiketivra3prime")) {
            ++framesWithGame;
            EXPECT_TRUE(shown) << "no bubble over the game, frame " << frame;
        }
    }
    EXPECT_EQ(framesOverScreens, 0) << "the game's bubble stood over the tournament's screens";
    EXPECT_EQ(framesWithGame, 10);
}

// The penguin's hard-sync tournament carries its race by distance into the rounds: the round's game plays it with
// the other players' penguins beside the player's, the bots among them.
TEST(TournamentPlay, ThePenguinsHardSyncPresetRacesWithTheOtherPenguins) {
    tivra_app::RegisterTournamentMode();
    auto tournament = TivProto::GameData::GetGameDataForGame(kTournament);
    ASSERT_NE(tournament, nullptr);
    std::optional<TivProto::DebugTournament> preset;
    for (const auto& candidate : tournament->GetDebugTournaments()) {
        if (candidate.Name == "Floe Hopper: Hard sync") {
            preset = candidate;
        }
    }
    if (!preset) {
        GTEST_SKIP() << "the penguin is not in this build";
    }
    Value join = preset->joinRecord();
    EXPECT_EQ(join["GM"].StringOr(""), "3");
    EXPECT_EQ(join["STTIMESYNCMODE"].StringOr(""), "HARD");
    Entrant run({40, 60, 80});
    Player& player = *run.player;
    Value start = preset->startRecord();
    start["Seed"] = "21";
    player.Launch(kTournament, join, start);
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    ASSERT_TRUE(StepUntil(player, [&] { return SceneLoaded("penguintivra3prime"); }, 120));
    tivra::Scene* scene = tivra::Engine::Get().Scenes().Find("penguintivra3prime");
    ASSERT_NE(scene, nullptr);
    auto bridges = scene->FindComponents<Tivra3PrimeCommon::SuperTournamentGame>();
    ASSERT_EQ(bridges.size(), 1u);
    auto* bridge = bridges.front();
    ASSERT_TRUE(StepUntil(
        player, [&] { return bridge->State() == Tivra3PrimeCommon::SuperTournamentGame::EState::Multiplayer; }, 30));
    EXPECT_GE(bridge->RemotePlayers().size(), 1u);
    EXPECT_TRUE(player.Find("Waiting for players...").IsNull());
}

// Leaving from the lobby asks first; staying closes the window, leaving records the quit in the lobby and hands
// back the rank score of one who played no round.
TEST(TournamentPlay, LeavingTheLobbyAsksFirstAndRecordsAQuitInTheLobby) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    Entrant run({1, 2, 3});
    Player& player = *run.player;
    Value join = FourOfKlondike();
    join["STMATCHMAKINGTIME"] = "120";
    join["STPLAYERMAX"] = "8";
    player.Launch(kTournament, join, Record({{"Seed", "77"}, {"T", "25"}}));
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    ASSERT_TRUE(StepUntil(player, [&] { return player.Find("Leave").Has("control"); }, 30));
    ASSERT_TRUE(StepUntil(player, [&] { return LobbyShowsTokens(player); }, 30));
    ASSERT_TRUE(player.Tap("Leave"));
    ASSERT_TRUE(player.Find("EXIT").Has("control")) << "no question before leaving";
    ASSERT_TRUE(player.Tap("STAY"));
    player.Step(5);
    EXPECT_TRUE(player.Find("EXIT").IsNull());
    EXPECT_TRUE(player.Called("scoreUpdate").empty());
    ASSERT_TRUE(player.Tap("Leave"));
    ASSERT_TRUE(player.Tap("EXIT"));
    ASSERT_NE(player.Until("returnToContainer", 20), nullptr);
    ASSERT_EQ(player.Called("scoreUpdate").size(), 1u);
    EXPECT_EQ(player.Score()["score"].AsInt(), 0);
    EXPECT_TRUE(player.Logged("\"End Reason\":\"quit_in_lobby\"")) << "no quit in the lobby was recorded";
}

// The game's tile in the launcher starts a tournament of that game: its preset loads the tournament scene, which
// takes the game as its rounds'.
TEST(TournamentPlay, AGamesTileStartsATournamentOfIt) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    tivra_app::LocalStandIns standIns;
    Tivra3PrimeAPI::HostSession::Options options;
    options.launcher = true;
    standIns.Attach(options);
    standIns.OnMessage("token", "desktop");
    Player player(options);
    player.Boot();
    for (const Value& node : player.Nodes()) {
        if (node["path"].StringOr("").find("klondiketivra3prime") != std::string::npos && node.Has("control")) {
            player.Tap(Player::Centre(node));
            player.Step(2);
            break;
        }
    }
    // The game's own presets come first; the tournaments follow them down the list.
    const std::string preset = "Play Tournament: Survivor Mode";
    for (int drag = 0; drag < 6 && !player.Find(preset).Has("control"); ++drag) {
        player.Drag({270, 900}, {270, 400}, 12);
        player.Step(30);
    }
    ASSERT_TRUE(player.Find(preset).Has("control")) << "no tournament preset on the game's tile";
    // The host answers the tournament's request for its start record, as the desktop host does for the launcher.
    player.AnswerStartWith(Record({{"Seed", "9"}, {"T", "120"}}));
    ASSERT_TRUE(player.Tap(preset));
    ASSERT_TRUE(StepUntil(player, [&] { return SceneLoaded(kTournament); }, 20));
    ASSERT_TRUE(StepUntil(
        player, [&] { return !player.Find("Klondike Solitaire").IsNull() && !player.Find("SURVIVOR").IsNull(); }, 30));
    ASSERT_TRUE(StepUntil(player, [&] { return TivSuperTournament::SuperTournamentClient::Current() != nullptr; }, 30));
    auto* client = TivSuperTournament::SuperTournamentClient::Current();
    ASSERT_TRUE(StepUntil(
        player, [&] { return client->ClientState() == TivSuperTournament::EClientState::OpenLobby; }, 30))
        << TivSuperTournament::EnumName(client->ClientState()) << [&] {
               std::string text;
               for (const auto& [level, line] : player.Logs()) {
                   if (line.find("BUNDLE") == std::string::npos) {
                       text += level + ": " + line.substr(0, 240) + "\n";
                   }
               }
               return text;
           }();
    EXPECT_EQ(client->Data().PlayerMax, 8);
}

// The network overlay shows only under the tournament.debugTools setting; its button cuts the link, and the client
// comes back.
TEST(TournamentPlay, TheNetworkOverlayShowsOnlyUnderItsSettingAndItsButtonCutsTheLink) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        tivra_app::RegisterTournamentMode();
        tivra_app::LocalStandIns standIns;
        Tivra3PrimeAPI::HostSession::Options options;
        const std::filesystem::path settings =
            std::filesystem::temp_directory_path() / ("tivra-debug-tools-" + std::to_string(::getpid()) + ".json");
        tivra::WriteFileAtomically(settings, on ? R"({"tournament.debugTools": true})" : R"({})");
        options.settingsFile = settings.string();
        standIns.Attach(options);
        Player player(options);
        player.Boot();
        player.Launch(kTournament, FourOfKlondike(), Record({{"Seed", "77"}, {"T", "25"}}));
        ASSERT_NE(player.Until("gameReady", 30), nullptr);
        // Under the debug tools the test console comes first; without them there is none.
        ASSERT_TRUE(StepUntil(player, [&] { return !player.Find("TEST CONSOLE").IsNull(); }, 2) == on);
        if (on) {
            ASSERT_TRUE(player.Tap("START"));
        }
        ASSERT_TRUE(StepUntil(player, [&] { return LobbyShowsTokens(player); }, 30));
        EXPECT_EQ(!player.Find("NETWORK").IsNull(), on);
        EXPECT_EQ(!player.Find("ClientState: OpenLobby").IsNull(), on);
        if (on) {
            // The instance's id, copied by a tap, with a word that says so for a second and a half.
            ASSERT_TRUE(player.Tap("1"));
            EXPECT_EQ(tivra::Display::ClipboardText(), "1");
            EXPECT_FALSE(player.Find("Copied to clipboard").IsNull());
            player.Step(100);
            EXPECT_TRUE(player.Find("Copied to clipboard").IsNull());
            auto* client = TivSuperTournament::SuperTournamentClient::Current();
            ASSERT_TRUE(player.Tap("Cut link"));
            ASSERT_TRUE(StepUntil(
                player, [&] { return client->ConnectionState() != TivSuperTournament::EConnectionState::Connected; },
                5));
            ASSERT_TRUE(StepUntil(
                player, [&] { return client->ConnectionState() == TivSuperTournament::EConnectionState::Connected; },
                30))
                << TivSuperTournament::EnumName(client->ConnectionState());
        }
        tivra::Settings::Clear();
        std::filesystem::remove(settings);
    }
}

// The node whose path ends in `suffix`, or null.
Value FindPath(Player& player, const std::string& suffix) {
    for (const Value& node : player.Nodes()) {
        const std::string path = node["path"].StringOr("");
        if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return node;
        }
    }
    return Value();
}

// Under the debug tools the console holds the link back until START, and the join asks for the console's bots:
// one server bot, not the lobby's fill. Its bot panel then kicks that bot on the third tap.
TEST(TournamentPlay, TheTestConsoleComesFirstAndItsBotsAreTheLobbys) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    tivra_app::RegisterTournamentMode();
    tivra_app::LocalStandIns standIns;
    Tivra3PrimeAPI::HostSession::Options options;
    const std::filesystem::path settings =
        std::filesystem::temp_directory_path() / ("tivra-console-" + std::to_string(::getpid()) + ".json");
    tivra::WriteFileAtomically(settings, R"({"tournament": {"debugTools": true}})");
    options.settingsFile = settings.string();
    standIns.Attach(options);
    Player player(options);
    player.Boot();
    player.Launch(kTournament, FourOfKlondike(), Record({{"Seed", "77"}, {"T", "25"}}));
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    ASSERT_TRUE(StepUntil(player, [&] { return !player.Find("TEST CONSOLE").IsNull(); }, 2));
    player.Step(180);
    auto* client = TivSuperTournament::SuperTournamentClient::Current();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->ConnectionState(), TivSuperTournament::EConnectionState::Init) << "no link before START";
    EXPECT_TRUE(player.Find("Connecting to the tournament...").IsNull());
    // The bot options wait for a bot; one more server bot makes them usable.
    const Value scoreFrom = FindPath(player, "BotsMinScore/BotsMinScoreValue/Input");
    ASSERT_FALSE(scoreFrom.IsNull());
    EXPECT_FALSE(scoreFrom.Has("control"));
    const Value plus = FindPath(player, "Options/Scroll/Content/Bots/Plus/+");
    ASSERT_FALSE(plus.IsNull());
    player.Tap(Player::Centre(plus));
    player.Step(2);
    EXPECT_TRUE(FindPath(player, "BotsMinScore/BotsMinScoreValue/Input").Has("control"));
    tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(kTournament);
    ASSERT_NE(scene, nullptr);
    auto* console = scene->FindComponents<TivSuperTournament::QADebugWindow>().front();
    EXPECT_EQ(console->_botsCount->Text(), "1");
    // The size and the lobby time the console sets are the tournament's.
    console->_maxPlayerGroup->SetValue(6, true);
    console->_lobbyWaitTime->SetValue(45, true);
    ASSERT_TRUE(player.Tap("START"));
    EXPECT_TRUE(StepUntil(player, [&] { return player.Find("TEST CONSOLE").IsNull(); }, 1));
    ASSERT_TRUE(StepUntil(player, [&] { return LobbyShowsTokens(player); }, 30));
    player.Step(12 * 60);
    EXPECT_EQ(client->Data().Players.size(), 2u) << "the player and the console's one bot";
    EXPECT_EQ(client->Data().PlayerMax, 6);
    EXPECT_FLOAT_EQ(client->Data().OpenDuration, 45);
    // The bot panel: two taps only count down, the third kicks the bot.
    ASSERT_TRUE(player.Tap("BOTS"));
    ASSERT_TRUE(StepUntil(player, [&] { return !player.Find("DC - TAP 3 TIMES").IsNull(); }, 1));
    ASSERT_TRUE(player.Tap("DC - TAP 3 TIMES"));
    player.Step(2);
    ASSERT_TRUE(player.Tap("DC - TAP 2 TIMES"));
    player.Step(2);
    EXPECT_FALSE(player.Find("DC - TAP 1 TIMES").IsNull());
    const auto bot = std::find_if(client->Data().Players.begin(), client->Data().Players.end(),
                                  [&](const auto& p) { return p.first != client->LocalPlayerId(); });
    ASSERT_NE(bot, client->Data().Players.end());
    EXPECT_EQ(bot->second->Type, TivProtoBroker::PlayerData::EType::Bot);
    ASSERT_TRUE(player.Tap("DC - TAP 1 TIMES"));
    player.Step(2);
    EXPECT_FALSE(player.Find("DC - TAP 3 TIMES").IsNull());
    EXPECT_TRUE(
        StepUntil(player, [&] { return bot->second->Type == TivProtoBroker::PlayerData::EType::Disconnected; }, 5));
    tivra::Settings::Clear();
    std::filesystem::remove(settings);
}

// The console's simulated clients join the player's tournament as players of their own, each with its own link and
// entry, and play the first round beside the player without a game: a score in the console's range, sent in a few
// updates, lands in the round's results like anyone's.
TEST(TournamentPlay, TheConsolesSimulatedClientsJoinAndPlayTheRound) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    tivra_app::RegisterTournamentMode();
    tivra_app::LocalStandIns standIns;
    Tivra3PrimeAPI::HostSession::Options options;
    const std::filesystem::path settings =
        std::filesystem::temp_directory_path() / ("tivra-simulated-" + std::to_string(::getpid()) + ".json");
    tivra::WriteFileAtomically(settings, R"({"tournament": {"debugTools": true}})");
    options.settingsFile = settings.string();
    standIns.Attach(options);
    Player player(options);
    player.Boot();
    player.Launch(kTournament, FourOfKlondike(), Record({{"Seed", "77"}, {"T", "25"}}));
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    ASSERT_TRUE(StepUntil(player, [&] { return !player.Find("TEST CONSOLE").IsNull(); }, 2));
    player.Step(180);
    tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(kTournament);
    ASSERT_NE(scene, nullptr);
    auto* console = scene->FindComponents<TivSuperTournament::QADebugWindow>().front();
    console->_simulatedClientsCount->SetValue(2, true);
    console->_botsMinScore->SetValue(300, true);
    console->_botsMaxScore->SetValue(400, true);
    console->_botsMinPlayTime->SetValue(5, true);
    console->_botsMaxPlayTime->SetValue(8, true);
    ASSERT_TRUE(player.Tap("START"));
    auto* client = TivSuperTournament::SuperTournamentClient::Current();
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(StepUntil(
        player, [&] { return client->Data().Players.size() == 3; }, 30))
        << "the player and two simulated clients";
    std::vector<std::int32_t> simulated;
    for (const auto& [id, data] : client->Data().Players) {
        if (id != client->LocalPlayerId()) {
            EXPECT_EQ(data->Type, TivProtoBroker::PlayerData::EType::Normal);
            EXPECT_TRUE(data->Name.starts_with("SIM ")) << data->Name;
            simulated.push_back(id);
        }
    }
    ASSERT_EQ(TivSuperTournament::SimulatedClients::All().size(), 2u);
    EXPECT_EQ(TivSuperTournament::SuperTournamentClient::Current(), client) << "the player's client stays the one";
    // The player plays now; the simulated clients follow, and both have scored long before the player's game ends.
    ASSERT_TRUE(StepUntil(player, [&] { return player.Tap("PLAY NOW"); }, 10));
    ASSERT_TRUE(StepUntil(
        player,
        [&] {
            const auto found = client->Data().Rounds.find(0);
            if (found == client->Data().Rounds.end()) {
                return false;
            }
            const auto* round = found->second.get();
            int scored = 0;
            for (std::size_t i = 0; i < round->Players.Count() && i < round->PlayerStates.Count(); ++i) {
                const bool sim = std::find(simulated.begin(), simulated.end(), round->Players[i]) != simulated.end();
                scored +=
                    sim && round->PlayerStates[i] > TivProtoBroker::TournamentRoundData::EPlayerRoundState::Playing;
            }
            return scored == 2;
        },
        40));
    const auto* round = client->Data().Rounds.at(0).get();
    for (std::size_t i = 0; i < round->Players.Count() && i < round->PlayerScores.Count(); ++i) {
        if (std::find(simulated.begin(), simulated.end(), round->Players[i]) != simulated.end()) {
            EXPECT_GE(round->PlayerScores[i], 300);
            EXPECT_LE(round->PlayerScores[i], 400);
        }
    }
    tivra::Settings::Clear();
    std::filesystem::remove(settings);
}

namespace {

bool Built(const std::string& game) {
    tivra_app::RegisterTournamentMode();
    const std::vector<std::string> built = tivra_app::BuiltGameNames();
    return std::find(built.begin(), built.end(), game) != built.end() && TivProto::GameData::GetGameDataForGame(game);
}

// Drags the first piece of the block puzzle's tray onto the middle of its board, where any piece fits while the
// board is nearly empty. The piece runs ahead of the finger by 1.4 times its move and rides 200 points above it.
bool PlaceABlock(Player& player) {
    const Value board = player.Find("Board");
    if (board.IsNull()) {
        return false;
    }
    const auto middle = Player::Centre(board);
    for (const Value& node : player.Nodes()) {
        if (node["control"].StringOr("") == "piece" && node["label"].StringOr("").starts_with("Piece of ")) {
            const auto from = Player::Centre(node);
            const std::pair<float, float> to{from.first + (middle.first - from.first) / 1.4f,
                                             from.second - (from.second - middle.second - 200) / 1.4f};
            player.Drag(from, to, 12);
            player.Step(20);
            return true;
        }
    }
    return false;
}

}  // namespace

// The games of the legacy runtime are rounds like the others: each loads beside the tournament with the round's
// records (past its start screen and rules), plays to its clock, reports its score to the server and is unloaded
// by its name, and the next round loads it again in the same process.
TEST(TournamentPlay, LegacyRuntimeGamesPlayAsRounds) {
    struct Case {
        const char* game;
        bool play;  // the block puzzle is played by touches and survives both rounds; the others score nothing
    };
    int played = 0;
    for (const Case& c :
         {Case{"blockstivra3prime", true}, Case{"match3tivra3prime", false}, Case{"wordwheeltivra3prime", false}}) {
        if (!Built(c.game)) {
            continue;
        }
        SCOPED_TRACE(c.game);
        ++played;
        Entrant run({1, 2, 3});
        Player& player = *run.player;
        Value join = FourOfKlondike();
        join["STGAMENAME"] = c.game;
        player.Launch(kTournament, join, Record({{"Seed", "77"}, {"T", "25"}}));
        ASSERT_NE(player.Until("gameReady", 30), nullptr);
        // Nothing of a round's game stays behind in the tournament's scene.
        auto roots = [] {
            std::vector<std::string> names;
            if (tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(kTournament)) {
                for (std::size_t i = 0; i < scene->RootCount(); ++i) {
                    names.push_back(scene->Root(i)->Name());
                }
            }
            return names;
        };
        const std::vector<std::string> before = roots();
        const int rounds = c.play ? 2 : 1;
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE("round " + std::to_string(round + 1));
            ASSERT_TRUE(StepUntil(
                player, [&] { return SceneLoaded(c.game); }, 90))
                << [&] {
                       auto* client = TivSuperTournament::SuperTournamentClient::Current();
                       return client ? TivSuperTournament::EnumName(client->ClientState()) : std::string("no client");
                   }();
            EXPECT_TRUE(SceneLoaded(kTournament));
            ASSERT_TRUE(StepUntil(
                player, [&] { return player.Find("SURVIVOR").IsNull(); }, 20))
                << "the tournament's screens stayed over the round's game";
            if (std::string(c.game) == "wordwheeltivra3prime") {
                // A first play opens the rules; closed, the game starts with the puzzles its start record carries,
                // drawn from the round's seed.
                ASSERT_TRUE(StepUntil(player, [&] { return player.Find("Close").Has("control"); }, 20));
                ASSERT_TRUE(player.Tap("Close"));
                player.Step(30);
                auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
                ASSERT_NE(sdk, nullptr);
                EXPECT_TRUE(sdk->GetStartRecord().Has("M")) << "the round's start record has no puzzle";
                EXPECT_TRUE(player.Called("containerError").empty());
            }
            if (c.play) {
                ASSERT_TRUE(StepUntil(
                    player,
                    [&] {
                        for (const Value& node : player.Nodes()) {
                            if (node["label"].StringOr("").starts_with("Piece of ") && node.Has("control")) {
                                return true;
                            }
                        }
                        return false;
                    },
                    20))
                    << "the round's game never offered a piece";
                // Its clock runs once the round's start record is in: from then on the pieces are placed.
                ASSERT_TRUE(StepUntil(
                    player, [&] { return !player.Find("00:24").IsNull(); }, 20))
                    << "the round's game never started its clock";
                for (int piece = 0; piece < 3; ++piece) {
                    ASSERT_TRUE(PlaceABlock(player));
                }
            }
            ASSERT_TRUE(StepUntil(
                player, [&] { return !SceneLoaded(c.game); }, 120))
                << "the round's game never handed back" <<
                [&] {
                    std::string text;
                    for (const auto& [level, line] : player.Logs()) {
                        if (line.find("BUNDLE") == std::string::npos && line.find("analytics") == std::string::npos) {
                            text += "\n" + level + ": " + line.substr(0, 200);
                        }
                    }
                    if (auto* cl = TivSuperTournament::SuperTournamentClient::Current()) {
                        text += "\nSTATE " + TivSuperTournament::EnumName(cl->ClientState()) + " server " +
                                std::to_string(cl->ServerTime()) + " round " + std::to_string(cl->Data().CurrentRound) +
                                " state " + std::to_string(int(cl->Data().State));
                        if (auto r = cl->Data().CurrentRoundData()) {
                            text += " soft " + std::to_string(r->RoundSoftCloseTime);
                        }
                    }
                    return text;
                }();
            EXPECT_TRUE(SceneLoaded(kTournament));
            ASSERT_TRUE(StepUntil(
                player, [&] { return run.standIns->Server().ActedOn(kCompleted) == round + 1; }, 20))
                << "the round's result never reached the server";
            EXPECT_EQ(roots(), before);
            auto* client = TivSuperTournament::SuperTournamentClient::Current();
            ASSERT_NE(client, nullptr);
            const auto& held = client->Data().Rounds;
            ASSERT_TRUE(held.contains(round));
            const std::shared_ptr<TivProtoBroker::TournamentRoundData> kept = held.at(round);
            const auto& data = *kept;
            const auto slot = static_cast<int>(data.Players.IndexOf(client->LocalPlayerId()));
            ASSERT_GE(slot, 0);
            ASSERT_TRUE(StepUntil(
                player,
                [&] {
                    return static_cast<std::size_t>(slot) < data.PlayerScores.Count() &&
                           (!c.play || data.PlayerScores[static_cast<std::size_t>(slot)] > 0);
                },
                20))
                << "the round's score never reached the standings: " << [&] {
                       std::string text;
                       for (std::size_t i = 0; i < data.PlayerScores.Count(); ++i) {
                           text += std::to_string(data.PlayerScores[i]) + " ";
                       }
                       for (const auto& [level, line] : player.Logs()) {
                           text += "\n" + level + ": " + line.substr(0, 200);
                       }
                       return text;
                   }();
            if (c.play) {
                EXPECT_GE(data.PlayerScores[static_cast<std::size_t>(slot)], 25) << "three pieces are on the board";
            }
        }
        if (!c.play) {
            // A game still going when the round closed was cut: the player hears why, once.
            const std::string why = "Oops, you ran out of time and didn't complete the game before the round ended.";
            const bool cut = StepUntil(player, [&] { return player.Find("Continue").Has("control"); }, 20);
            if (cut) {
                EXPECT_FALSE(player.Find(why).IsNull());
                ASSERT_TRUE(player.Tap("Continue"));
            }
        }
        ASSERT_TRUE(StepUntil(
            player, [&] { return player.Find("COMPLETE").Has("control"); }, 90))
            << "no end of the tournament";
        ASSERT_TRUE(player.Tap("COMPLETE"));
        player.Step(10);
        if (player.Find("EXIT").Has("control")) {
            ASSERT_TRUE(player.Tap("EXIT"));
        }
        ASSERT_NE(player.Until("returnToContainer", 20), nullptr);
        EXPECT_EQ(player.Called("startGame").size(), 1u);
        ASSERT_EQ(player.Called("scoreUpdate").size(), 1u);
        EXPECT_EQ(player.Score()["score"].AsInt(), c.play ? 4 : 1);
        EXPECT_TRUE(player.Called("containerError").empty());
    }
    if (played == 0) {
        GTEST_SKIP() << "no game of the legacy runtime is in this build";
    }
}

// A variable-prize tournament of three whose rounds are the named game, under an instance id the local server draws
// prizes for, launched up to the round's game being loaded.
void LaunchVariablePrizeRoundOf(Player& player, const char* game) {
    Value join = FourOfKlondike();
    join["STGAMENAME"] = game;
    join["STTYPE"] = "VARIABLE_PRIZE";
    join["STPLAYERMAX"] = "3";
    Value tournament = Value::MakeObject();
    tournament["tournamentInstanceId"] = "variable-7";
    player.Launch(kTournament, join, Record({{"Seed", "77"}, {"T", "25"}}), tournament);
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    ASSERT_TRUE(StepUntil(player, [&] { return SceneLoaded(game); }, 120));
}

// A game that names no place for the prize bubble (the legacy runtime's have no scene root that could) shows it at
// a spot its screen leaves free: the drawn prize, a button, on the screen and over none of the game's controls.
TEST(TournamentPlay, AGameWithoutABubbleAnchorShowsThePrizeBubbleClearOfItsControls) {
    int played = 0;
    for (const char* game : {"blockstivra3prime", "match3tivra3prime", "wordwheeltivra3prime", "penguintivra3prime",
                             "spidertivra3prime", "freecelltivra3prime"}) {
        if (!Built(game)) {
            continue;
        }
        SCOPED_TRACE(game);
        ++played;
        Entrant run({1, 2});
        Player& player = *run.player;
        ASSERT_NO_FATAL_FAILURE(LaunchVariablePrizeRoundOf(player, game));
        Value bubble;
        // The bubble steps away while a window of the game is open: a first round may open with its rules.
        const auto bubbleShown = [&] {
            for (const Value& node : player.Nodes()) {
                if (node["path"].StringOr("").find("GildburstInGameBubble") != std::string::npos) {
                    bubble = node;
                    return true;
                }
            }
            return false;
        };
        for (int second = 0; second < 10 && !StepUntil(player, bubbleShown, 1); ++second) {
            tivra_app::tests::PressOnwards(player);
        }
        ASSERT_TRUE(bubbleShown()) << "no bubble over the game" << [&] {
            std::string text;
            for (const auto& [level, line] : player.Logs()) {
                if (line.find("BUNDLE") == std::string::npos && level != "info") {
                    text += level + ": " + line.substr(0, 200) + "\n";
                }
            }
            return text;
        }();
        // The game's own heads-up display stands by now, once a first game's rules are closed.
        player.Step(180);
        auto rulesOpen = [&] {
            for (const Value& node : player.Nodes()) {
                if (node["path"].StringOr("").find("/HowToPlay/") != std::string::npos) {
                    return true;
                }
            }
            return false;
        };
        for (int tries = 0; tries < 12 && rulesOpen(); ++tries) {
            const Value close = FindPath(player, "HowToPlay/Panel/CloseSpot/X");
            if (!close.IsNull()) {
                player.Tap(Player::Centre(close));
            }
            player.Step(90);
        }
        ASSERT_FALSE(rulesOpen()) << "the rules stayed open";
        for (const Value& node : player.Nodes()) {
            if (node["path"].StringOr("").find("GildburstInGameBubble") != std::string::npos) {
                bubble = node;
            }
        }
        auto* client = TivSuperTournament::SuperTournamentClient::Current();
        EXPECT_EQ(bubble["label"].StringOr(""),
                  "$" + TivSuperTournament::GildburstPrizeFormat::FormatAmount(
                            TivSuperTournament::STWorld::ParsePrize(client->GetVelmaroSelectedPrize())));
        const auto rect = [](const Value& node) {
            return std::array<double, 4>{node["rect"][0].AsDouble(), node["rect"][1].AsDouble(),
                                         node["rect"][2].AsDouble(), node["rect"][3].AsDouble()};
        };
        const auto b = rect(bubble);
        EXPECT_GE(b[0], 0);
        EXPECT_GE(b[1], 0);
        EXPECT_LE(b[0] + b[2], 540);
        EXPECT_LE(b[1] + b[3], 1170);
        for (const Value& node : player.Nodes()) {
            const std::string path = node["path"].StringOr("");
            // A heads-up control that takes touches only later (the penguin's CASH OUT) counts too.
            const bool control = node["control"].StringOr("") == "button" ||
                                 (!node.Has("control") && node.Has("label") && path.find("/Hud/") != std::string::npos);
            if (!control || path.find("GildburstInGameBubble") != std::string::npos) {
                continue;
            }
            const auto o = rect(node);
            const bool overlaps = b[0] < o[0] + o[2] && o[0] < b[0] + b[2] && b[1] < o[1] + o[3] && o[1] < b[1] + b[3];
            EXPECT_FALSE(overlaps) << "the bubble covers " << path;
        }
        EXPECT_FALSE(player.Logged("YOU SHOULD SET UP GildburstBubbleAnchor"));
        EXPECT_FALSE(player.Logged("failed to find ProtoWorld"));
    }
    if (played == 0) {
        GTEST_SKIP() << "none of these games is in this build";
    }
}

// The hidden-object game names its own spot for the prize bubble: in play it stands clear of every goal icon of the
// strip, of the buttons and of the display's numbers at each shape of a phone, and it is not over the start screen.
TEST(TournamentPlay, TheHiddenObjectGamesPrizeBubbleStandsClearOfItsGoalsAtEveryShape) {
    const char* game = "hiddenobjecttivra3prime";
    if (!Built(game)) {
        GTEST_SKIP() << "the hidden-object game is not in this build";
    }
    const int width = tivra::Display::Width(), height = tivra::Display::Height();
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{540, 1260}, std::pair{720, 960}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        tivra::Display::SetSize(w, h);
        Entrant run({1, 2});
        Player& player = *run.player;
        ASSERT_NO_FATAL_FAILURE(LaunchVariablePrizeRoundOf(player, game));
        ASSERT_TRUE(StepUntil(player, [&] { return !player.Find("PLAY").IsNull(); }, 30));
        player.Step(30);
        for (const Value& node : player.Nodes()) {
            EXPECT_EQ(node["path"].StringOr("").find("GildburstInGameBubble"), std::string::npos)
                << "the bubble stands over the start screen";
        }
        ASSERT_TRUE(player.Tap("PLAY"));
        tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(game);
        ASSERT_NE(scene, nullptr);
        auto goals = [&] {
            std::vector<tivra::RectF> rects;
            for (tivra::RectTransform* rect : scene->FindComponents<tivra::RectTransform>()) {
                if (rect->Owner().Name() == "Goal" && rect->Owner().ActiveInHierarchy()) {
                    rects.push_back(rect->ScreenRect());
                }
            }
            return rects;
        };
        // A first game opens its rules: closed, the round begins and its goals come into the strip.
        for (int second = 0; second < 20 && goals().size() < 2; ++second) {
            for (const char* onwards : {"Close", "PLAY"}) {
                if (player.Find(onwards).Has("control")) {
                    player.Tap(onwards);
                    break;
                }
            }
            player.Step(60);
        }
        ASSERT_GE(goals().size(), 2u);
        player.Step(120);
        auto huds = scene->FindComponents<TivSuperTournament::Gildburst_HUD_Bubble>();
        ASSERT_EQ(huds.size(), 1u);
        ASSERT_TRUE(huds.front()->Owner().ActiveInHierarchy()) << "no bubble over the play screen";
        const tivra::RectF bubble = huds.front()->bubble->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
        EXPECT_GE(bubble.x, 0);
        EXPECT_LE(bubble.x + bubble.width, float(w));
        const std::vector<tivra::RectF> icons = goals();
        for (std::size_t i = 0; i < icons.size(); ++i) {
            EXPECT_FALSE(bubble.Overlaps(icons[i])) << "goal " << i + 1;
        }
        for (const Value& node : player.Nodes()) {
            const std::string path = node["path"].StringOr("");
            const bool control = node["control"].StringOr("") == "button" ||
                                 (!node.Has("control") && node.Has("label") && path.find("/Hud/") != std::string::npos);
            if (!control || path.find("GildburstInGameBubble") != std::string::npos) {
                continue;
            }
            // The inspector's rectangles stand from the top of the screen, the engine's from the bottom.
            const tivra::RectF o{float(node["rect"][0].AsDouble()),
                                 float(h) - float(node["rect"][1].AsDouble() + node["rect"][3].AsDouble()),
                                 float(node["rect"][2].AsDouble()), float(node["rect"][3].AsDouble())};
            EXPECT_FALSE(bubble.Overlaps(o)) << "the bubble covers " << path;
        }
    }
    tivra::Display::SetSize(width, height);
}

// The tournament's how-to-play page comes from the content stand-in: it opens by itself in the lobby the first time,
// its button closes it, the lobby's "?" opens it again without downloading it again, and the version seen is kept.
TEST(TournamentPlay, TheLobbysHowToPlayPageOpensByItselfOnceAndItsButtonOpensItAgain) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    Entrant run({1, 2, 3});
    Player& player = *run.player;
    Value join = FourOfKlondike();
    join["STTUTORIAL"] = "Survivor";
    join["STMATCHMAKINGTIME"] = "120";
    join["STPLAYERMAX"] = "8";
    player.Launch(kTournament, join, Record({{"Seed", "77"}, {"T", "25"}}));
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    ASSERT_TRUE(StepUntil(
        player, [&] { return !player.Find("SURVIVE THE CUT").IsNull(); }, 30))
        << "the tutorial never opened by itself";
    EXPECT_FALSE(player.Find("Ties on the line go through. The last player standing wins the tournament.").IsNull());
    tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(kTournament);
    ASSERT_NE(scene, nullptr);
    auto pages = scene->FindComponents<TivSuperTournament::DynamicHtpPrefab>(true);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_NE(pages.front()->Image1.TryGet(), nullptr);
    EXPECT_NE(pages.front()->Image1->sprite, nullptr) << "the page's picture was not downloaded";
    EXPECT_EQ(pages.front()->Image1->Owner().GetComponent<tivra::RectTransform>()->anchoredPosition,
              tivra::Vec2(0, 96));
    EXPECT_EQ(run.standIns->Services().Received("/gameAssets/supertournament/DynamicHtp/PN/").size(), 3u);
    ASSERT_TRUE(player.Tap("GOT IT"));
    player.Step(5);
    EXPECT_TRUE(player.Find("SURVIVE THE CUT").IsNull());
    ASSERT_TRUE(player.Tap("How to play"));
    ASSERT_TRUE(StepUntil(player, [&] { return !player.Find("SURVIVE THE CUT").IsNull(); }, 5));
    EXPECT_EQ(run.standIns->Services().Received("/gameAssets/supertournament/DynamicHtp/PN/").size(), 3u)
        << "a tutorial downloaded once is not asked for again";
    ASSERT_TRUE(player.Tap("GOT IT"));
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    ASSERT_NE(sdk, nullptr);
    EXPECT_EQ(sdk->GetLocalStorage().GetString("SuperTournamentUI_HtpsSeen", "", Tivra3PrimeAPI::StorageScope::None),
              "Survivor,1");
}

// The lobby opens, with its join sound and how-to-play pages, when the host's loading screen goes, not while
// it still stands over the scene.
TEST(TournamentPlay, TheLobbyOpensWhenTheLoadingScreenGoes) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    using Loader = Tivra3PrimeAPI::Tivra3PrimeContainerCommonLoader;
    Entrant run({1, 2, 3});
    Player& player = *run.player;
    player.Launch(kTournament, FourOfKlondike(), Record({{"Seed", "77"}, {"T", "25"}}));
    int frame = 0;
    int lobbyFrame = -1;
    int inGameFrame = -1;
    for (; frame < 30 * 60 && inGameFrame < 0; ++frame) {
        player.Step(1);
        tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(kTournament);
        auto screens = scene ? scene->FindComponents<TivSuperTournament::SuperTournamentUI>(true)
                             : std::vector<TivSuperTournament::SuperTournamentUI*>{};
        if (lobbyFrame < 0 && !screens.empty() && screens.front()->UIState() != TivSuperTournament::EUIState::Off) {
            lobbyFrame = frame;
        }
        if (Loader::Instance() && Loader::Instance()->State() == Loader::ContainerState::InGame) {
            inGameFrame = frame;
        }
    }
    ASSERT_GE(inGameFrame, 0) << "the loading screen never went";
    ASSERT_GE(lobbyFrame, 0) << "the lobby never opened";
    // Every picture of the screens is found as they are built, the waiting rings' dots among them.
    EXPECT_FALSE(player.Logged("ArtLibrary: no picture"));
    // The loader hides its screen in the frame after it tells the scene.
    EXPECT_GE(lobbyFrame, inGameFrame - 1)
        << "the lobby opened " << inGameFrame - lobbyFrame << " frames before the loading screen went";
    // The scene's camera widens its view on a screen narrower than the content is laid out for.
    tivra::Scene* scene = tivra::Engine::Get().Scenes().Find(kTournament);
    ASSERT_TRUE(scene);
    auto cameras = scene->FindComponents<tivra::Camera>(true);
    ASSERT_EQ(cameras.size(), 1u);
    const float aspect = cameras[0]->Aspect();
    EXPECT_NEAR(cameras[0]->orthographicSize, 5 * TivSuperTournament::CamResize::FitFactor(0.62f, aspect), 1e-4)
        << "aspect " << aspect;
    // The world holds the scene's one screen stack, under it.
    auto* world = scene->FindComponents<TivSuperTournament::STWorld>().front();
    ASSERT_TRUE(world->UIManager.TryGet());
    EXPECT_EQ(world->UIManager->Owner().Parent(), &world->Owner());
    EXPECT_EQ(scene->FindComponents<TivSuperTournament::UIManager>(true).size(), 1u);
    // Sparkles drift behind the screens, hung from the camera.
    auto drifts = scene->FindComponents<Tivra3PrimeCommon::MaterialBasicScroll>(true);
    ASSERT_EQ(drifts.size(), 1u);
    EXPECT_EQ(drifts[0]->Owner().Parent(), &cameras[0]->Owner());
    const tivra::Vec2 before = drifts[0]->Offset();
    player.Step(60);
    EXPECT_GT(drifts[0]->Offset().y, before.y);
    // The payout's coins come from the world's pools, and know the world they burst in.
    auto* burst = scene->FindComponents<TivSuperTournament::SpinnyCoinBurst>().front();
    burst->SpawnBurst({1, 1, 1}, 3, nullptr);
    ASSERT_EQ(burst->Coins().size(), 3u);
    for (const auto& coin : burst->Coins()) {
        EXPECT_EQ(coin->poolsManager.TryGet(), world->pools.TryGet());
        EXPECT_EQ(coin->World(), world);
    }
}

// Through the stand-ins, an answer comes in the frame after its request however long the other end takes, so that
// the same touches meet the same answers on the same frames (a slow answer once moved a whole tournament's timing,
// and a run of the same touches scored differently).
TEST(TournamentPlay, TheStandInsAnswerInTheFrameAfterTheRequest) {
    tivra_app::LocalStandIns standIns;
    Tivra3PrimeAPI::HostSession::Options options;
    standIns.Attach(options);
    Player player(options);
    player.Boot();
    for (double stall : {0.0, 0.3}) {
        SCOPED_TRACE(stall);
        standIns.Services().StallNext(stall);
        tivra::HttpRequest request;
        request.url = standIns.Services().BaseUrl() + "/api/v1/games/send-log";
        request.method = "POST";
        request.body = "{}";
        int status = 0;
        tivra::Http::Send(request, [&](const tivra::HttpResponse& response) { status = response.status; });
        player.Step(1);
        EXPECT_EQ(status, 200);
    }
}

// A long while in the background ends the link; coming back, the client reconnects to its entry, and the wait for
// the server's answer runs from that attempt, not from the first connection (which once failed it at once, as a
// connection that never answered).
TEST(TournamentPlay, ALongWhileInTheBackgroundReconnectsRatherThanTimingOut) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    Entrant run({1, 2, 3});
    Player& player = *run.player;
    player.Launch(kTournament, FourOfKlondike(), Record({{"Seed", "77"}, {"T", "25"}}));
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    ASSERT_TRUE(StepUntil(player, [&] { return LobbyShowsTokens(player); }, 30));
    player.Session().Background(100);
    auto* client = TivSuperTournament::SuperTournamentClient::Current();
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(StepUntil(
        player, [&] { return client->ConnectionState() == TivSuperTournament::EConnectionState::Connected; }, 20));
    player.Step(60);
    EXPECT_TRUE(player.Called("containerError").empty());
    EXPECT_FALSE(player.Logged("NGS004"));
}

// A player who plays a loose lobby early then waits in it: its bar tells the time until the lobby closes, and no
// round's banner says the others are finishing a round that hasn't begun.
TEST(TournamentPlay, APlayerWhoPlayedTheLobbyEarlyWaitsForItToClose) {
    if (!KlondikeBuilt()) {
        GTEST_SKIP() << "Klondike is not in this build";
    }
    Entrant run({1, 2, 3}, 1);
    Player& player = *run.player;
    Value join = FourOfKlondike();
    join["STMATCHMAKINGTIME"] = "60";
    player.Launch(kTournament, join, Record({{"Seed", "77"}, {"T", "12"}}));
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    ASSERT_TRUE(StepUntil(player, [&] { return player.Find("PLAY NOW").Has("control"); }, 20));
    ASSERT_TRUE(player.Tap("PLAY NOW"));
    ASSERT_TRUE(StepUntil(player, [&] { return SceneLoaded("klondiketivra3prime"); }, 20));
    ASSERT_TRUE(StepUntil(player, [&] { return !SceneLoaded("klondiketivra3prime"); }, 40));
    ASSERT_TRUE(StepUntil(player, [&] { return !player.Find("LOBBY CLOSES IN").IsNull(); }, 10));
    auto* client = TivSuperTournament::SuperTournamentClient::Current();
    ASSERT_NE(client, nullptr);
    ASSERT_EQ(client->Data().State, TivProtoBroker::SuperTournamentData::EState::OpenLobby);
    player.Step(180);
    EXPECT_TRUE(player.Find("ROUND COMPLETE").IsNull()) << "a round's banner in the open lobby";
    EXPECT_FALSE(player.Find("LOBBY CLOSES IN").IsNull());
}
