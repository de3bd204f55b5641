/*
 * Tests TournamentServer by playing against it with a hand-written client over TLS on the loopback
 * address, in one thread and on simulated time. Fixture owns the server and one TestClient; its
 * Step() advances the clock, updates the server, moves bytes between both ends and lets the client
 * read. The client applies each patch to its own copy of the tournament record, and most checks
 * look at that copy, so they cover what was sent and not just what the server holds. A typical
 * test joins, steps until bots have filled the lobby, reports scores and then checks results,
 * ranks and message order.
 */
#include "services/tournament_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/net/certificate.h"
#include "tournament/protocol/client_messages.h"
#include "tournament/protocol/codec.h"
#include "tournament/protocol/globals.h"
#include "tournament/protocol/server_messages.h"
#include "tournament/protocol/super_tournament_data.h"

using namespace TivProtoBroker;
using tivra_services::TournamentServer;
using tivra_services::TournamentServerOptions;
using RoundState = TournamentRoundData::EPlayerRoundState;

namespace {

// Fixture gives this token to a server whose options name none, and JoinMessage() presents it by
// default, so a plain join is admitted.
const char* kToken = "local-token-1234";

// Builds one message: the header, then the body if there is one. A type without content, such as a
// poke, is sent as the header alone.
std::vector<std::uint8_t> Packet(EPBMessageType type, const BaseMessage* message = nullptr) {
    ByteWriter writer(4096);
    ProtoBrokerGlobals::WriteMessageHeader(writer, type, 0.0f);
    if (message) {
        message->Write(writer);
    }
    return writer.Bytes();
}

// A bare client end: it speaks the protocol by hand, applies and acknowledges every patch, and keeps the rest.
struct TestClient {
    // The whole packet is kept, header included, so Last() can decode it later as the type a test
    // asks for.
    struct Received {
        EPBMessageType type;
        std::vector<std::uint8_t> packet;
        bool hadRecord;  // the record already held its photo basis when this arrived
    };

    // Trusts just the certificate it is given, which has to be the one the server was set up with.
    TestClient(const tivra::Certificate& certificate, std::int32_t id) : playerId(id) {
        tivra::TlsSettings settings;
        settings.trustAnchorPem = certificate.certificatePem;
        settings.serverName = "localhost";
        driver = std::make_unique<tivra::TlsDriver>(settings);
    }

    // Starts the connection and returns. The TLS handshake makes progress only as Fixture pumps
    // both ends, so a Step() has to follow before anything else is expected.
    void Connect(uint16_t port) { link = driver->Connect(*tivra::Endpoint::Parse("127.0.0.1", port)); }

    // An empty reconnect id asks for a fresh start. With a tournament's id the client asks to be
    // taken back into it, for which the server also looks at the player and entry ids.
    void Handshake(const std::string& reconnectId = "", const std::string& entry = "entry-1") {
        MSG_ClientHandshake hello;
        hello.PlayerId = playerId;
        hello.PlayerName = "Ada";
        hello.ReconnectTournamentId = reconnectId;
        hello.TournamentEntryInstanceId = entry;
        hello.NetworkVersion_Major = 1;
        hello.NetworkVersion_Minor = 8;
        driver->Send(link, tivra::Pipeline::Reliable, Packet(EPBMessageType::ClientHandshake, &hello));
    }

    // One batch of entries; ids given, or the next ones.
    void Batch(std::vector<std::pair<std::int32_t, std::pair<EPBMessageType, const BaseMessage*>>> entries,
               tivra::Pipeline pipeline = tivra::Pipeline::Unreliable) {
        // Writes the batch by hand: header, 16-bit count, then for each entry a 32-bit id, a
        // 16-bit type, a 16-bit body length and the body. A batch of a join and a poke has a count
        // of 2, and the poke's length is 0.
        ByteWriter writer(4096);
        ProtoBrokerGlobals::WriteMessageHeader(writer, EPBMessageType::ClientMessageBatch, 0.0f);
        writer.WriteU16BE(static_cast<std::uint16_t>(entries.size()));
        for (auto& [id, entry] : entries) {
            // The body goes into a writer of its own first, because its length stands in front of
            // it.
            ByteWriter body(4096);
            if (entry.second) {
                entry.second->Write(body);
            }
            writer.WriteI32BE(id);
            writer.WriteU16BE(static_cast<std::uint16_t>(entry.first));
            writer.WriteU16BE(static_cast<std::uint16_t>(body.Length()));
            writer.WriteBytes(body.Data());
        }
        driver->Send(link, pipeline, writer.Bytes());
    }

    // Sends one entry under the next id, counting from 1, and returns that id. Nothing is sent
    // again by itself; a test that needs a repeat calls Batch() with the old id.
    std::int32_t Enqueue(EPBMessageType type, const BaseMessage* message) {
        Batch({{++lastId, {type, message}}});
        return lastId;
    }

    // The tests' timings and ranks rest on these values: four places, at least two players, a
    // lobby of 60 s, rounds of 90 s, and a cut of half the field, which takes four players to two
    // and then to one winner.
    MSG_ClientJoinSuperTournament JoinMessage(const std::string& token = kToken) const {
        MSG_ClientJoinSuperTournament join;
        join.PlayerId = playerId;
        join.PlayerName = "Ada";
        join.TournamentInstanceId = instance;
        join.TournamentEntryInstanceId = "entry-1";
        join.AuthToken = token;
        join.GameName = game;
        join.TimeSyncMode = mode;
        join.PlayerMax = 4;
        join.PlayerMin = 2;
        join.OpenDuration = 60;
        join.CutoffPercent = 50;
        join.RoundDuration = 90;
        return join;
    }

    // Sends a message outside any batch, so it has no entry id and gets no batch acknowledgement.
    void Direct(EPBMessageType type, const BaseMessage* message,
                tivra::Pipeline pipeline = tivra::Pipeline::Unreliable) {
        driver->Send(link, pipeline, Packet(type, message));
    }

    // Takes every waiting event off the link and sorts the packets: patches are applied and
    // acknowledged at once, batch acknowledgements go to acks, and everything else goes to inbox.
    // Count() and Last() therefore find neither patches nor batch acknowledgements.
    void Read() {
        for (tivra::LinkEvent event; driver->PopEvent(link, event);) {
            if (event.type != tivra::LinkEvent::Type::Data) {
                continue;
            }
            ByteReader reader(event.packet);
            MessageHeader header = ProtoBrokerGlobals::ReadMessageHeader(reader);
            if (header.type == EPBMessageType::ServerDataPatch) {
                // A patch that cannot be applied fails the test and ends this call, so it is not
                // acknowledged.
                PatchResult result = ProtoBrokerAuto::RecvPatch(data, reader, 0);
                ASSERT_TRUE(result.ok);
                data.OnRepImplicitUpdates();
                MSG_ClientPatchAck ack;
                ack.PatchId = result.patchId;
                Direct(EPBMessageType::ClientPatchAck, &ack);
            } else if (header.type == EPBMessageType::ServerMessageBatchAck) {
                const std::uint16_t count = reader.ReadU16BE();
                std::vector<std::int32_t> ids;
                for (std::uint16_t i = 0; i < count; ++i) {
                    ids.push_back(reader.ReadI32BE());
                }
                acks.push_back(ids);
                // Notes the player's rank score as it stood when this acknowledgement arrived, or
                // -1 if the player was not in the record yet. This is how a test can tell whether
                // a patch came before or after it. The contains() check keeps operator[] from
                // adding an empty player.
                quitRankAtAck.push_back(data.Players.contains(playerId) ? data.Players[playerId]->RankScore : -1);
            } else {
                // Whether the record was there is noted now, since later patches would hide the
                // order of arrival.
                inbox.push_back({header.type, event.packet, !data.ProfilePhotoBasis.empty()});
            }
        }
    }

    // How many messages of a type came.
    int Count(EPBMessageType type) const {
        int n = 0;
        for (const auto& r : inbox) {
            n += r.type == type;
        }
        return n;
    }
    // Decodes the newest message of a type. The header is read again first because the stored
    // packet still begins with it. If there is none, the test is marked as failed and a default
    // message is returned, so the caller can go on.
    template <class M>
    M Last(EPBMessageType type) const {
        for (auto it = inbox.rbegin(); it != inbox.rend(); ++it) {
            if (it->type == type) {
                ByteReader reader(it->packet);
                ProtoBrokerGlobals::ReadMessageHeader(reader);
                return M::Read(reader);
            }
        }
        ADD_FAILURE() << "no " << EnumName(type);
        return M{};
    }

    std::int32_t playerId;
    // JoinMessage() reads the instance, game and mode, so a test that wants other values has to
    // set them before it joins.
    std::string instance = "fifty-1";
    std::string game = "klondiketivra3prime";
    ESuperTournamentTimeSyncMode mode = ESuperTournamentTimeSyncMode::Hard;
    std::unique_ptr<tivra::TlsDriver> driver;
    tivra::ConnectionHandle link;
    // The client's own copy of the tournament, built from patches alone.
    SuperTournamentData data;
    std::int32_t lastId = 0;
    std::vector<Received> inbox;
    // One list of ids per acknowledgement message, in order of arrival; quitRankAtAck gets one
    // number at the same moment.
    std::vector<std::vector<std::int32_t>> acks;
    std::vector<std::int32_t> quitRankAtAck;
};

// Sets up a server and a client with player id 77 that share one fresh certificate. Nothing is
// connected yet, so a test can still change the client or replace it.
struct Fixture {
    explicit Fixture(TournamentServerOptions options = {}) : certificate(tivra::MakeLoopbackCertificate()) {
        options.tls.certificatePem = certificate.certificatePem;
        options.tls.privateKeyPem = certificate.privateKeyPem;
        if (options.playerToken.empty()) {
            options.playerToken = kToken;
        }
        server = std::make_unique<TournamentServer>(options);
        // Port 0 lets the system choose a free port; the client asks server->Port() for it.
        EXPECT_TRUE(server->Listen(*tivra::Endpoint::Parse("127.0.0.1", 0)));
        client = std::make_unique<TestClient>(certificate, 77);
    }

    // Advances simulated time in slices of dt. Each slice updates the server twice at the same
    // time, with pumping and reading between, so a client's message is delivered, handled and
    // answered within one slice.
    void Step(double seconds = 0.1, double dt = 0.1) {
        // The small margin makes up for rounding: ten additions of 0.1 give slightly less than 1,
        // and without it Step(1) would run an eleventh slice.
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            now += dt;
            server->Update(now);
            Pump();
            client->Read();
            Pump();
            server->Update(now);
            Pump();
            client->Read();
        }
    }

    // Moves bytes between both ends at the current simulated time; a failing driver fails the
    // test.
    void Pump() { ASSERT_TRUE(tivra::TlsDriver::PumpTogether({&server->Driver(), client->driver.get()}, now)); }

    // Connected, handshaken and joined.
    void Join() {
        // Each stage gets a step of its own because the next one depends on the answer. The whole
        // join takes 0.3 s of simulated time.
        client->Connect(server->Port());
        Step();
        client->Handshake();
        Step();
        auto join = client->JoinMessage();
        client->Enqueue(EPBMessageType::ClientJoinSuperTournament, &join);
        Step();
    }

    // The server's own record, for checks that must not depend on what the client was sent. Use it
    // only once a join has been accepted, since the server returns null for a tournament it does
    // not have.
    const SuperTournamentData& Held() const { return *server->Tournament(client->instance); }

    void Complete(int round, int score) {
        MSG_ClientCompletedSuperTournamentGame done;
        done.RoundIndex = round;
        done.TotalScore = score;
        client->Enqueue(EPBMessageType::ClientCompletedSuperTournamentGame, &done);
        // A variable sent again goes at most four times a second.
        Step(0.4);
    }

    // Tests the condition before the first step, so one that already holds costs no time. The
    // limit is in simulated seconds.
    void StepUntil(const std::function<bool()>& condition, double limit = 200) {
        for (double t = 0; t < limit && !condition(); t += 0.1) {
            Step();
        }
        ASSERT_TRUE(condition()) << "not reached within " << limit << " s";
    }

    // Declared first and so initialised first: the constructor passes it to the server's options
    // and to the client.
    tivra::Certificate certificate;
    std::unique_ptr<TournamentServer> server;
    std::unique_ptr<TestClient> client;
    double now = 1000;
};

// Gives the bots fixed scores, the same in every round, picked by the bot's number modulo the
// length of the list: with 100, 200 and 300, number 4 gets index 1 and so 200. The list must not
// be empty.
TournamentServerOptions Bots(std::vector<std::int32_t> scores) {
    TournamentServerOptions options;
    options.botScore = [scores](const std::string&, int, int bot) { return scores.at(bot % scores.size()); };
    return options;
}

}  // namespace

TEST(TournamentServer, AdmitsAJoinOnlyWithThePlayersTokenAndSendsTheRecordFirst) {
    struct Case {
        const char* name;
        std::string token;
        bool admitted;
    };
    const std::string longToken(130, 'k');
    for (const Case& c :
         {Case{"another token", "someone-else", false}, Case{"no token", "", false}, Case{"the token", kToken, true}}) {
        // Each case gets its own server, so a tournament opened by one cannot influence the next.
        Fixture f;
        f.client->Connect(f.server->Port());
        f.Step();
        f.client->Handshake();
        f.Step();
        // The handshake is answered in all three cases; the token is first judged at the join.
        EXPECT_EQ(f.client->Count(EPBMessageType::ServerHandshake), 1) << c.name;
        auto join = f.client->JoinMessage(c.token);
        f.client->Enqueue(EPBMessageType::ClientJoinSuperTournament, &join);
        f.Step();
        if (!c.admitted) {
            EXPECT_EQ(
                f.client->Last<MSG_ServerRejectJoinSuperTournament>(EPBMessageType::ServerRejectJoinSuperTournament)
                    .ErrorCode.value_or(""),
                "GRJ009")
                << c.name;
            // A refused join must not leave a tournament behind.
            EXPECT_EQ(f.server->Tournament(f.client->instance), nullptr) << c.name;
            continue;
        }
        ASSERT_EQ(f.client->Count(EPBMessageType::ServerAcceptJoinSuperTournament), 1);
        // The acceptance is expected as the newest message in the inbox, and hadRecord tells
        // whether the record's patch had been applied by then.
        const auto& accepted = f.client->inbox.back();
        EXPECT_TRUE(accepted.hadRecord) << "the acceptance came before the record";
        auto accept =
            f.client->Last<MSG_ServerAcceptJoinSuperTournament>(EPBMessageType::ServerAcceptJoinSuperTournament);
        // The lobby opens for 60 s when the join is handled, within the step just made, so nearly
        // all of it must be left.
        EXPECT_NEAR(accept.ApproxLobbyTimeRemaining, 60.0f - 0.1f, 0.2f);
        EXPECT_EQ(f.client->data.State, SuperTournamentData::EState::OpenLobby);
        EXPECT_TRUE(f.client->data.Players.contains(77));
        EXPECT_EQ(f.client->data.GameName, "klondiketivra3prime");
    }
    // A token longer than the join's field is compared as the field keeps it.
    TournamentServerOptions options;
    options.playerToken = longToken;
    Fixture f(options);
    f.client->Connect(f.server->Port());
    f.Step();
    f.client->Handshake();
    f.Step();
    // This token agrees with the server's in the first 125 characters and differs in the last
    // five, so the join passes only if the tail is left out of the comparison.
    auto join = f.client->JoinMessage(longToken.substr(0, 125) + "zzzzz");
    f.client->Enqueue(EPBMessageType::ClientJoinSuperTournament, &join);
    f.Step();
    EXPECT_EQ(f.client->Count(EPBMessageType::ServerAcceptJoinSuperTournament), 1);
}

TEST(TournamentServer, ActsOnABatchEntryOnceAndAcknowledgesEveryIdOnEitherPipeline) {
    Fixture f;
    f.client->Connect(f.server->Port());
    f.Step();
    f.client->Handshake();
    f.Step();
    auto join = f.client->JoinMessage();
    // The ids are written out here, as Enqueue() would give each entry a new one and no repeat
    // could be shown.
    f.client->Batch({{1, {EPBMessageType::ClientJoinSuperTournament, &join}}});
    f.Step();
    // The ack was lost: the client sends the entry again with a poke, then once more on the reliable pipeline.
    f.client->Batch({{1, {EPBMessageType::ClientJoinSuperTournament, &join}}, {2, {EPBMessageType::Poke, nullptr}}});
    f.Step();
    f.client->Batch({{2, {EPBMessageType::Poke, nullptr}}, {3, {EPBMessageType::Poke, nullptr}}},
                    tivra::Pipeline::Reliable);
    f.Step();
    ASSERT_EQ(f.client->acks.size(), 3u);
    // Each batch is acknowledged with all of its ids, repeated ones included. Otherwise a client
    // that lost an acknowledgement would go on sending the entry.
    EXPECT_EQ(f.client->acks[0], (std::vector<std::int32_t>{1}));
    EXPECT_EQ(f.client->acks[1], (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(f.client->acks[2], (std::vector<std::int32_t>{2, 3}));
    // The join arrived twice but was acted on once: one acceptance and one player. The lobby is
    // too young for a bot.
    EXPECT_EQ(f.client->Count(EPBMessageType::ServerAcceptJoinSuperTournament), 1);
    EXPECT_EQ(f.Held().Players.size(), 1u);
}

TEST(TournamentServer, AnswersEveryTimeSyncWithItsCounterAndTheClockDifference) {
    Fixture f;
    f.client->Connect(f.server->Port());
    f.Step();
    f.client->Handshake();
    f.Step();
    // The counter 0 comes twice on purpose, since a repeated one has to be answered again and not
    // dropped.
    for (int counter : {0, 0, 1}) {
        MSG_ClientTimeSync sync;
        sync.ClientServerTime = 400.0;
        sync.TimeSyncCounter = counter;
        f.client->Direct(EPBMessageType::ClientTimeSync, &sync);
        f.Step();
        auto reply = f.client->Last<MSG_ServerTimeSync>(EPBMessageType::ServerTimeSync);
        EXPECT_EQ(reply.TimeSyncCounter, counter);
        // The difference is the server's time less the client's. In the first round the clock
        // stands at 1000.3, so 600.2 is expected, and the tolerance of 0.11 allows for one slice
        // of 0.1 s either way.
        EXPECT_NEAR(reply.ServerClientTimeDiff, f.now - 0.1 - 400.0, 0.11);
    }
    EXPECT_EQ(f.client->Count(EPBMessageType::ServerTimeSync), 3);
}

TEST(TournamentServer, FillsTheLobbyWithBotsOneByOneAndPlaysTheRoundsToTheCut) {
    // A higher rank score is better: with four players the winner gets 4 and the one with the
    // lowest score gets 1.
    struct Case {
        const char* name;
        std::vector<std::int32_t> bots;
        std::vector<std::int32_t> myScores;  // a round each, while the player is in
        EPBMessageType result;
        std::int32_t rankScore;
        int survivorsOfRoundZero;
    };
    // Half of four players make the cut. In the last case three are tied at 300 for two places and
    // all three go on; the player then scores 10 against two bots with 300 and ends above just the
    // bot that left first, which gives 2.
    for (const Case& c : {
             Case{"wins both rounds", {100, 200, 300}, {1000, 1000}, EPBMessageType::ServerFinalWinner, 4, 2},
             Case{"lowest in the first round", {100, 200, 300}, {50}, EPBMessageType::ServerMissedCut, 1, 2},
             Case{"second lowest", {100, 200, 300}, {150}, EPBMessageType::ServerMissedCut, 2, 2},
             Case{"a tie on the cut survives", {300, 300, 100}, {300, 10}, EPBMessageType::ServerMissedCut, 2, 3},
         }) {
        SCOPED_TRACE(c.name);
        Fixture f(Bots(c.bots));
        f.Join();
        // Bots come one at a time, two seconds apart, and the lobby closes when it is full.
        f.Step(2.1);
        EXPECT_EQ(f.client->data.Players.size(), 2u);
        EXPECT_EQ(f.client->data.State, SuperTournamentData::EState::OpenLobby);
        // The three bots arrive about two, four and six seconds after the join. With 2.1 s already
        // gone, another 4.5 s covers the last two.
        f.Step(4.5);
        ASSERT_EQ(f.client->data.Players.size(), 4u);
        EXPECT_EQ(f.client->data.State, SuperTournamentData::EState::Live);
        // Every round is made at the close, the first with its seed, lists and close times.
        ASSERT_EQ(f.client->data.Rounds.size(), 2u);
        const auto& first = *f.client->data.Rounds.at(0);
        EXPECT_NE(first.Seed, 0u);
        // The second round exists already but has no seed yet.
        EXPECT_EQ(f.client->data.Rounds.at(1)->Seed, 0u);
        EXPECT_EQ(first.Players.Count(), 4u);
        EXPECT_TRUE(f.client->data.HasRoundRepped(0, false));
        EXPECT_FLOAT_EQ(first.RoundHardCloseTime - first.RoundSoftCloseTime, 5.0f);
        // The round stays open for longer than the 90 s asked for in the join, by more than 25 s.
        EXPECT_GT(first.RoundSoftCloseTime, first.RoundStartTime + 90.0f + 25.0f);
        EXPECT_EQ(f.client->data.CurrentRound, 0);

        for (std::size_t round = 0; round < c.myScores.size(); ++round) {
            MSG_ClientScoreUpdate update;
            update.Round = static_cast<std::int32_t>(round);
            update.Counter = static_cast<std::uint16_t>(round + 1);
            // Half the final score is sent as a running score, so for 1000 the record must show
            // 500 before the round is completed. The slot found in Players is also the player's
            // slot in PlayerScores.
            update.Score = c.myScores[round] / 2;
            f.client->Direct(EPBMessageType::ClientScoreUpdate, &update);
            f.Step(0.4);
            const auto& playing = *f.client->data.Rounds.at(static_cast<int>(round));
            EXPECT_EQ(playing.PlayerScores[playing.Players.IndexOf(77)], c.myScores[round] / 2);
            f.Complete(static_cast<int>(round), c.myScores[round]);
            if (round == 0) {
                // The cut is decided before the round moves on.
                const auto& closed = *f.client->data.Rounds.at(0);
                int made = 0;
                for (RoundState state : closed.PlayerStates) {
                    EXPECT_TRUE(state == RoundState::Complete_MadeCut || state == RoundState::Complete_MissedCut);
                    made += state == RoundState::Complete_MadeCut;
                }
                EXPECT_EQ(made, c.survivorsOfRoundZero);
                EXPECT_EQ(f.client->data.CurrentRound, 0);
                // The next round becomes the current one about a second after the cut. Together
                // with the 0.4 s in Complete() this wait covers it, so the following pass can play
                // round 1.
                f.Step(0.8);
            }
            // A player who missed the cut has no further round to play.
            if (f.client->Count(c.result) > 0) {
                break;
            }
        }
        EXPECT_EQ(f.client->Count(c.result), 1);
        const auto& me = *f.client->data.Players.at(77);
        EXPECT_EQ(me.RankScore, c.rankScore);
        EXPECT_TRUE(me.IsRankScoreFinal);
        if (c.result == EPBMessageType::ServerFinalWinner) {
            EXPECT_EQ(f.client->data.State, SuperTournamentData::EState::Complete);
        }
    }
}

// A final tied at the top: both win, each earns half the pool, and the final's expected payout drops to that half,
// which the client reads as a payout changed by a tie.
TEST(TournamentServer, AFinalTiedAtTheTopSharesThePoolAndLowersItsExpectedPayout) {
    Fixture f(Bots({100, 200, 300}));
    f.Join();
    f.StepUntil([&] { return f.client->data.State == SuperTournamentData::EState::Live; });
    f.Complete(0, 1000);
    f.StepUntil([&] { return f.client->data.CurrentRound == 1; });
    // A reference into the client's copy, so the checks after the final see the values as patched
    // by then.
    const auto& final = *f.client->data.Rounds.at(1);
    // Rounded to whole cents, since the pool is held as a fraction: 2.5 becomes 250. The shares
    // below are compared as whole cents too.
    const std::int32_t pool = static_cast<std::int32_t>(std::lround(f.client->data.PrizePool * 100.0f));
    ASSERT_GT(pool, 0);
    EXPECT_EQ(final.ExpectedPayoutCents, pool / std::max(1, final.CutTarget));
    EXPECT_FALSE(final.HasPayoutChangedDuePotentialTie);
    f.Complete(1, 300);  // the bot left in scores 300 too
    f.StepUntil([&] { return f.client->Count(EPBMessageType::ServerFinalWinner) > 0; }, 5);
    int winners = 0;
    for (RoundState state : final.PlayerStates) {
        winners += state == RoundState::Complete_MadeCut;
    }
    EXPECT_EQ(winners, 2);
    EXPECT_EQ(final.ExpectedPayoutCents, pool / 2);
    EXPECT_EQ(f.client->data.Players.at(77)->EarnedPayoutCents, pool / 2);
    // Two players share the top, so each ranks 3, one below a sole winner's 4. The cut target
    // stays at 1 although two made it.
    EXPECT_EQ(f.client->data.Players.at(77)->RankScore, 3);
    EXPECT_EQ(final.CutTarget, 1);
    EXPECT_TRUE(final.HasPayoutChangedDuePotentialTie);
}

TEST(TournamentServer, ALobbyThatClosesUnderTheMinimumAborts) {
    TournamentServerOptions options;
    // Without bots the player stays alone, below the minimum of two set in the join.
    options.maxBots = 0;
    Fixture f(options);
    f.Join();
    // The lobby lasts 60 s: after 59 s it must still be open, and 1.5 s later its time is over.
    f.Step(59);
    EXPECT_EQ(f.client->data.State, SuperTournamentData::EState::OpenLobby);
    f.Step(1.5);
    EXPECT_EQ(f.client->data.State, SuperTournamentData::EState::Aborted);
    EXPECT_TRUE(f.client->data.Rounds.empty());
}

TEST(TournamentServer, TakesAReconnectOnlyForTheJoinedEntryAndResendsAPendingResult) {
    Fixture f(Bots({100, 200, 300}));
    f.Join();
    // Long enough for three bots, two seconds apart, to fill the lobby and start the first round.
    // A score of 50 is then below all of them and misses the cut.
    f.Step(6.5);
    f.Complete(0, 50);
    ASSERT_EQ(f.client->Count(EPBMessageType::ServerMissedCut), 1);
    // Cuts the connection from the server's side, so the next client has to come in on a new link.
    f.server->DropAllLinks();
    f.Step();
    EXPECT_EQ(f.server->OpenLinks(), 0);

    struct Case {
        const char* name;
        std::int32_t player;
        std::string entry;
        bool taken;
    };
    for (const Case& c : {Case{"another player id", 78, "entry-1", false}, Case{"another entry", 77, "entry-2", false},
                          Case{"the joined entry", 77, "entry-1", true}}) {
        // A new client starts with an empty inbox, so a missed-cut message counted below was sent
        // again on this link. The refused cases come first and must not use up the result that the
        // last one expects.
        f.client = std::make_unique<TestClient>(f.certificate, c.player);
        f.client->Connect(f.server->Port());
        f.Step();
        f.client->Handshake(f.client->instance, c.entry);
        f.Step();
        EXPECT_EQ(f.client->Count(EPBMessageType::ServerHandshake), c.taken ? 1 : 0) << c.name;
        EXPECT_EQ(f.client->Count(EPBMessageType::ServerRejectJoinSuperTournament), c.taken ? 0 : 1) << c.name;
        EXPECT_EQ(f.client->Count(EPBMessageType::ServerMissedCut), c.taken ? 1 : 0) << c.name;
    }
}

TEST(TournamentServer, PatchesAQuittersRankScoreBeforeAcknowledgingTheQuit) {
    struct Case {
        const char* name;
        bool playFirst;
        std::int32_t rankScore;
    };
    // A quit in the lobby scores 0. After the first cut two players are left, and the one who
    // quits ranks below the other, which gives 3.
    for (const Case& c : {Case{"in the lobby", false, 0}, Case{"after making the first cut", true, 3}}) {
        SCOPED_TRACE(c.name);
        Fixture f(Bots({100, 200, 300}));
        f.Join();
        if (c.playFirst) {
            f.Step(6.5);
            f.Complete(0, 1000);
            f.Step(1.2);
            ASSERT_EQ(f.client->data.CurrentRound, 1);
        }
        MSG_ClientQuitSuperTournament quit;
        f.client->Enqueue(EPBMessageType::ClientQuitSuperTournament, &quit);
        f.Step();
        ASSERT_FALSE(f.client->quitRankAtAck.empty());
        // Compares the rank held when the quit was acknowledged, not the one held now. If the
        // patch came after the acknowledgement, the older value would show here.
        EXPECT_EQ(f.client->quitRankAtAck.back(), c.rankScore);
        EXPECT_TRUE(f.client->data.Players.at(77)->IsRankScoreFinal);
        EXPECT_EQ(f.client->data.Players.at(77)->Type, PlayerData::EType::Disconnected);
    }
}

TEST(TournamentServer, StartsASynchronisedRoundWhenAllAreReadyAndKeepsTheActions) {
    Fixture f(Bots({100, 200, 300}));
    // Set before Join() because the join message carries the game's name.
    f.client->game = "penguintivra3prime";
    f.Join();
    f.Step(6.5);
    ASSERT_EQ(f.client->data.State, SuperTournamentData::EState::Live);
    MSG_ClientHardSyncStartReady ready;
    ready.RoundIndex = 0;
    f.client->Enqueue(EPBMessageType::ClientHardSyncStartReady, &ready);
    f.Step();
    const auto& round = *f.client->data.Rounds.at(0);
    // One ready message is enough although four players are in: the bots are not waited for, and
    // the count stays at 1. The start is set 3 s ahead, again with a tolerance of about one slice.
    EXPECT_NEAR(round.HardSyncStartTime, f.now - 0.1 + 3.0, 0.11);
    EXPECT_EQ(round.HardSyncStartPlayersReadyCount, 1);

    PlayerActionPayload payload;
    payload.Int2 = 5;
    auto action = MSG_ClientLocalPlayerAction::Make(1.5f, 1, 2, payload);
    f.client->Enqueue(EPBMessageType::ClientLocalPlayerAction, &action);
    f.Step();
    const auto& mine = f.client->data.Players.at(77)->Actions;
    ASSERT_EQ(mine.Count(), 1u);
    // The index is the action's key and not its position, as there is just one action in the list.
    EXPECT_EQ(mine[1]->Int2, 5);
    EXPECT_FLOAT_EQ(mine[1]->Time, 1.5f);
    // Bots never move, so each of them dies in a penguin round: the last penguin can be won.
    for (const auto& [id, player] : f.client->data.Players) {
        if (id != 77) {
            ASSERT_EQ(player->Actions.Count(), 1u) << player->Name;
            EXPECT_EQ(player->Actions.Values()[0]->Action, 14);
        }
    }
    // The next round starts with every action gone.
    f.Complete(0, 1000);
    f.Step(1.2);
    ASSERT_EQ(f.client->data.CurrentRound, 1);
    for (const auto& [id, player] : f.client->data.Players) {
        EXPECT_EQ(player->Actions.Count(), 0u) << player->Name;
    }
}

TEST(TournamentServer, ObeysTheTestConsoleOnlyWithTheDebugTools) {
    for (bool debugTools : {false, true}) {
        TournamentServerOptions options = Bots({100, 200, 300});
        options.debugTools = debugTools;
        Fixture f(options);
        f.Join();
        f.Step(2.1);
        ASSERT_EQ(f.client->data.Players.size(), 2u);
        std::int32_t bot = 0;
        for (const auto& [id, player] : f.client->data.Players) {
            // Keeps the id that is not the player's, in whichever order the two come.
            bot = id == 77 ? bot : id;
        }
        MSG_ClientSudoRequestKickPlayer kick;
        kick.PlayerId = bot;
        f.client->Direct(EPBMessageType::ClientSudoRequestKickPlayer, &kick);
        f.Step(0.5);
        // Without the debug tools the request must have no effect at all, so the bot is still a
        // bot.
        EXPECT_EQ(f.client->data.Players.at(bot)->Type,
                  debugTools ? PlayerData::EType::Disconnected : PlayerData::EType::Bot);
    }
}

// The console's score range holds its bots' scores from its lower end, 0 included; one upside down, or a join
// without the debug tools, leaves the game's own range (300 and more for Klondike).
TEST(TournamentServer, GivesTheConsolesBotsItsScoreRangeFromZeroUp) {
    struct Case {
        const char* name;
        bool debugTools;
        std::int32_t min, max;
        bool consoles;
    };
    for (const Case& c : {Case{"from 0", true, 0, 5, true}, Case{"upside down", true, 5, 0, false},
                          Case{"without the debug tools", false, 0, 5, false}}) {
        SCOPED_TRACE(c.name);
        TournamentServerOptions options;
        options.debugTools = c.debugTools;
        options.botScoreFloor = 0;
        Fixture f(options);
        f.client->Connect(f.server->Port());
        f.Step();
        f.client->Handshake();
        f.Step();
        // The join is made by hand here, since Fixture::Join() has no way to add the bot count and
        // score range.
        auto join = f.client->JoinMessage();
        join.BotCount = 3;
        join.BotScoreMin = c.min;
        join.BotScoreMax = c.max;
        f.client->Enqueue(EPBMessageType::ClientJoinSuperTournament, &join);
        f.Step(6.6);
        ASSERT_EQ(f.client->data.State, SuperTournamentData::EState::Live);
        // The player's 1000 ends the round, after which the bots' scores are in the record.
        f.Complete(0, 1000);
        const auto& round = *f.client->data.Rounds.at(0);
        // Players and PlayerScores share their slots, so the player's own slot is skipped by the
        // id found there.
        for (std::size_t slot = 0; slot < round.Players.Count(); ++slot) {
            if (round.Players[slot] == 77) {
                continue;
            }
            const std::int32_t score = round.PlayerScores[slot];
            if (c.consoles) {
                EXPECT_GE(score, 0);
                EXPECT_LE(score, 5);
            } else {
                EXPECT_GE(score, 300);
            }
        }
    }
}

TEST(TournamentServer, TakesAFreshHandshakeOfAJoinedPlayerAsANewJoin) {
    // The player's client gave up on an unanswered join and started again on a new link: the same player and
    // entry join again and get the record and the acceptance once more, without a second place in the lobby.
    Fixture f(Bots({100, 200, 300}));
    f.Join();
    ASSERT_EQ(f.client->Count(EPBMessageType::ServerAcceptJoinSuperTournament), 1);
    // The same client's entry ids go on growing on the new link.
    const std::int32_t lastId = f.client->lastId;
    f.client = std::make_unique<TestClient>(f.certificate, 77);
    f.client->lastId = lastId;
    f.Join();
    EXPECT_EQ(f.client->Count(EPBMessageType::ServerAcceptJoinSuperTournament), 1);
    EXPECT_TRUE(f.client->inbox.back().hadRecord);
    EXPECT_TRUE(f.client->data.Players.contains(77));
    // Both joins take place within the first second, before a bot is due, so a second player here
    // would be a duplicate of the first.
    EXPECT_EQ(f.Held().Players.size(), 1u);
    // Another player with the same entry is refused.
    f.client = std::make_unique<TestClient>(f.certificate, 78);
    f.client->Connect(f.server->Port());
    f.Step();
    f.client->Handshake();
    f.Step();
    auto join = f.client->JoinMessage();
    f.client->Enqueue(EPBMessageType::ClientJoinSuperTournament, &join);
    f.Step();
    // The token is right this time, so the refusal has a code of its own, different from that for
    // a wrong token.
    EXPECT_EQ(f.client->Last<MSG_ServerRejectJoinSuperTournament>(EPBMessageType::ServerRejectJoinSuperTournament)
                  .ErrorCode.value_or(""),
              "GRJ507");
}
