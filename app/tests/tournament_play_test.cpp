// A tournament of four played by touches through the host protocol, over TLS through the local stand-ins: the
// tournament scene, its lobby, countdown and standings, and two rounds of Klondike loaded beside it and unloaded
// by name, the host hearing one start request and one score, the server's rank score.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/game_catalogue.h"
#include "app/hosts/local_stand_ins.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "sdk/loader/tivra3prime_container_common_loader.h"
#include "sdk/testing/player.h"
#include "tournament/mode/super_tournament_client.h"
#include "tournament/protocol/super_tournament_data.h"

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;

namespace {

constexpr const char* kTournament = "supertournamenttivra3prime";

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

bool SceneLoaded(const std::string& name) {
    return tivra::Engine::Get().Scenes().Find(name) != nullptr;
}

// Steps until the condition holds, at most `seconds` of the session's time.
bool StepUntil(Player& player, const std::function<bool()>& condition, double seconds) {
    for (int frame = 0; frame < int(seconds * 60); frame += 6) {
        if (condition()) {
            return true;
        }
        player.Step(6);
    }
    return condition();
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

struct Entrant {
    explicit Entrant(std::vector<std::int32_t> botScores) {
        tivra_app::RegisterTournamentMode();
        tivra_services::TournamentServerOptions server;
        server.seed = 11;
        server.botJoinInterval = 1.0;
        server.botScore = [botScores](const std::string&, int round, int bot) {
            return botScores.at(static_cast<std::size_t>(bot) % botScores.size()) + round;
        };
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
    };
    for (const Case& c :
         {Case{"won", {1, 2, 3}, true, 12, 4, 2}, Case{"lost lowest in round 1", {500, 600, 700}, false, 0, 1, 1}}) {
        SCOPED_TRACE(c.name);
        Entrant run(c.bots);
        Player& player = *run.player;
        player.Launch(kTournament, FourOfKlondike(), Record({{"Seed", "77"}, {"T", "25"}}));
        ASSERT_NE(player.Until("gameReady", 30), nullptr);
        // The lobby fills with three bots one by one.
        ASSERT_TRUE(StepUntil(
            player, [&] { return !player.Find("4 of 4 players have joined").IsNull(); }, 40))
            << "the lobby never filled";
        EXPECT_FALSE(player.Find("SURVIVOR").IsNull());
        if (c.playNow) {
            ASSERT_TRUE(StepUntil(player, [&] { return player.Find("PLAY NOW").Has("control"); }, 20));
            ASSERT_TRUE(player.Tap("PLAY NOW"));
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
            PlaySomeCards(player, c.moves);
            // The game's clock runs out, it hands back and is unloaded by its name; the tournament stays.
            ASSERT_TRUE(StepUntil(player, [&] { return !SceneLoaded("klondiketivra3prime"); }, 60));
            EXPECT_TRUE(SceneLoaded(kTournament));
            EXPECT_EQ(Tivra3PrimeAPI::Tivra3PrimeContainerCommonLoader::Instance()->State(),
                      Tivra3PrimeAPI::Tivra3PrimeContainerCommonLoader::ContainerState::InGame);
        }
        // The end: the final bar's button leaves with the server's rank score.
        ASSERT_TRUE(StepUntil(
            player, [&] { return player.Find("COMPLETE").Has("control"); }, 90))
            << "no end of the tournament";
        EXPECT_TRUE(player.Called("scoreUpdate").empty()) << "no score before leaving";
        ASSERT_TRUE(player.Tap("COMPLETE"));
        ASSERT_NE(player.Until("returnToContainer", 20), nullptr);
        EXPECT_EQ(player.Called("startGame").size(), 1u) << "the rounds' games ask the tournament, not the host";
        ASSERT_EQ(player.Called("scoreUpdate").size(), 1u);
        const Value score = player.Score();
        EXPECT_EQ(score["score"].AsInt(), c.rankScore);
        EXPECT_EQ(score["aborted"].AsString(), "False");
        EXPECT_TRUE(player.Called("containerError").empty());
    }
}
