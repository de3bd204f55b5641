/*
 * Runs tournaments on one thread of control: each Update takes the caller's clock, accepts links,
 * hands their packets to the handlers, then moves each tournament's lobby and rounds on and sends
 * every connected player what changed. Handlers and round logic write to a shared
 * SuperTournamentData record and mark what they touched; SendPatches later turns those marks into
 * a patch per player, judged against what that player was already sent. Beside the record stands
 * the server's own state: members, round timing and open links. A member outlives its link, so a
 * player who drops can handshake again and still get a decided result. Bots fill the lobby and
 * have scores made up for them.
 */
#include "services/tournament_server.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/log.h"
#include "tournament/protocol/client_messages.h"
#include "tournament/protocol/codec.h"
#include "tournament/protocol/error_catalog.h"
#include "tournament/protocol/globals.h"
#include "tournament/protocol/server_messages.h"
#include "tournament/protocol/settings.h"
#include "tournament/protocol/super_tournament_data.h"

namespace tivra_services {

using namespace TivProtoBroker;
using RoundState = TournamentRoundData::EPlayerRoundState;

namespace {

// The one game in which deaths are written as player actions, both for bots at the hard start and
// for a human who quits.
constexpr const char* kPenguinGame = "penguintivra3prime";
constexpr std::int32_t kDeathByPoof = 14;
// Common start of the photo URLs; AddMember appends the player id to it.
constexpr const char* kPhotoBasis = "https://localhost/avatars/";
constexpr std::size_t kPacketCapacity = 4096;

// Names the bots go by, in the order they join; a larger field goes round them again with a number.
constexpr std::array<const char*, 32> kBotNames = {
    "Maple",  "Juniper", "Otto",   "Wren",   "Basil",   "Indigo", "Pippa", "Rook",  "Saffron", "Tamsin", "Ulric",
    "Vesper", "Willa",   "Xander", "Yarrow", "Zelda",   "Aspen",  "Briar", "Cedar", "Dahlia",  "Ember",  "Fennel",
    "Galen",  "Hazel",   "Iris",   "Jasper", "Kestrel", "Linden", "Milo",  "Nova",  "Orla",    "Quinn",
};

// What each player puts in the pool of an ordinary tournament, in cents, and the share the pool pays out.
constexpr std::int32_t kEntryCents = 200;
// Multiplied before dividing, in whole cents: five players give 5 * 200 * 90 / 100 = 900 cents.
constexpr std::int32_t kPoolPercent = 90;

// Writes the header and then the message body, if there is one; a null message gives a packet that
// is all header, which is how the handshake and final winner replies go out.
std::vector<std::uint8_t> Packet(EPBMessageType type, float time, const BaseMessage* message = nullptr) {
    ByteWriter writer(kPacketCapacity);
    ProtoBrokerGlobals::WriteMessageHeader(writer, type, time);
    if (message) {
        message->Write(writer);
    }
    return writer.Bytes();
}

// A small generator whose sequence is the same everywhere.
struct Draws {
    std::uint64_t state;
    // Takes one step from the seed at once, so the first Next() is already two steps away and
    // small seeds do not show directly in it.
    explicit Draws(std::uint32_t seed) : state(seed * 6364136223846793005ull + 1442695040888963407ull) {}
    std::uint32_t Next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // Keeps the top 31 bits, because the low bits of such a generator repeat quickly. The
        // result is therefore 0 to 2147483647.
        return static_cast<std::uint32_t>(state >> 33);
    }
    // Both ends are included: Range(20, 120) has 101 values, so a draw of 250 gives 20 + 250 % 101
    // = 68. An empty or single-value range returns min without using up a draw, which leaves the
    // later sequence unchanged.
    std::int32_t Range(std::int32_t min, std::int32_t max) {
        if (max <= min) {
            return min;
        }
        return min + static_cast<std::int32_t>(Next() % static_cast<std::uint32_t>(max - min + 1));
    }
};

}  // namespace

// Range of final scores for a game's bots, lowest and highest. A name that is not in the table
// gets 100 to 1000, so a new game still has working bots.
BotScoreRange BotScoresFor(const std::string& gameName) {
    static const std::map<std::string, BotScoreRange> kRanges = {
        {"klondiketivra3prime", {300, 1400}},  {"spidertivra3prime", {400, 1800}}, {"freecelltivra3prime", {500, 2500}},
        {"pyramidtivra3prime", {300, 1500}},   {"blockstivra3prime", {800, 4000}}, {"pooltivra3prime", {200, 1200}},
        {"wordwheeltivra3prime", {300, 1600}}, {"penguintivra3prime", {20, 120}},
    };
    auto it = kRanges.find(gameName);
    return it == kRanges.end() ? BotScoreRange{100, 1000} : it->second;
}

// All of the server's state and logic, kept behind the public class, whose methods mostly pass
// straight through. Nothing here locks, so calls have to come one at a time.
struct TournamentServer::Impl {
    // One player of a tournament, human or bot, with what the server keeps of its client.
    struct Member {
        std::int32_t id = 0;
        bool bot = false;
        int botIndex = 0;
        // Must match, along with the player id, before a reconnect or a repeated join is taken as
        // the same player. Stays empty for a bot.
        std::string entryId;
        // Not created while the player is away and for bots. Unbind clears it, and sends to this
        // member are skipped until a handshake or join sets a new one.
        tivra::ConnectionHandle link;
        // The state of the record as this client has it, which SendPatch compares against.
        // Acknowledged patches are applied to it.
        VarTable table;
        // Patches sent and not yet acknowledged, by patch id; the acknowledgement removes the
        // entry.
        std::map<std::uint16_t, DataPatch> sent;
        // Runs from 1 to 65535 and then back to 1, so 0 is never used as a patch id.
        std::uint16_t nextPatchId = 1;
        // Set by Quit and never cleared: a player who quit cannot reconnect or rejoin with the
        // same entry.
        bool left = false;
        bool out = false;          // cut, left, or the tournament ended for it
        bool playedRound = false;  // completed at least one round
        int pendingResult = 0;     // 14 or 15 until the player quits
        // Kept after the round closes so that SendResult can repeat the same message to a player
        // who comes back later.
        MSG_ServerMissedCut cut;
        // Counter of the last score update taken; 0 means none has been taken. It carries on from
        // round to round.
        std::uint16_t scoreCounter = 0;
        // Concerns the current round only; StartRound clears it for all members.
        bool completedRound = false;
        // The score a bot will have when the round closes. It is decided when the round starts or
        // the bot joins it, and PlayBots climbs towards it.
        std::int32_t botFinal = 0;
        // Seconds after the hard start, not server time.
        double botDeathTime = 0;
    };

    // The server's own timing for a round, in doubles. The clients see float copies of it, with
    // padding on the close times, in TournamentRoundData.
    struct Round {
        double start = 0;      // when the seed went out
        double playStart = 0;  // when play may begin
        // End of play without padding; the close times sent to clients are later than this by the
        // pad settings.
        double end = 0;
        bool closed = false;
        // The pause before the next round is counted from here.
        double closedAt = 0;
        // Player ids, in a set so that a client that reports ready twice counts once.
        std::set<std::int32_t> ready;
        // Set by the first ready report of the round; hardSyncWait runs from it.
        double firstReadyAt = -1;
    };

    struct Game {
        // The record that is copied to the clients. Games are never erased and this is set once,
        // so a pointer handed out by Tournament() lasts as long as the server.
        std::unique_ptr<SuperTournamentData> data;
        std::map<std::int32_t, Member> members;  // by player id
        // Indexed like data->Rounds; MakeRound grows the two together.
        std::vector<Round> rounds;
        double openedAt = 0;
        double nextBotAt = 0;
        int botsJoined = 0;
        // Stays 0 until the lobby closes, because the number of rounds depends on how many players
        // joined.
        int roundCount = 0;
        int outCount = 0;  // players whose result is decided, for the rank scores
        // The seed here is a placeholder; Open replaces the generator with one seeded from the
        // server's.
        Draws draws{1};
        // The drawn amount in whole units, as text; empty when the tournament has no variable
        // prize or no amounts are configured.
        std::string selectedPrize;
        // The test console's bots, when the debug tools are on: how many, and their score range (unset: the
        // game's own). A range from 0 is the console's too.
        int botLimit = -1;
        std::optional<BotScoreRange> botScores;
    };

    // What the server knows of one open link.
    struct Peer {
        // Until this is set, Consume answers nothing but handshakes and time syncs.
        bool handshaken = false;
        std::int32_t playerId = 0;
        std::string entryId;
        std::string tournamentId;  // once joined or reconnected
    };

    // The driver is built from options.tls, the member, since the parameter has been moved from by
    // then. That needs options to stay declared before driver.
    explicit Impl(TournamentServerOptions o) : options(std::move(o)), driver(options.tls), draws(options.seed) {}

    TournamentServerOptions options;
    tivra::TlsDriver driver;
    Draws draws;
    // Time given to the latest Update. Deadlines are compared with this and no clock is read here,
    // so the caller decides how fast a tournament runs.
    double now = 0;
    std::map<std::uint32_t, std::pair<tivra::ConnectionHandle, Peer>> peers;  // by the handle's index
    // By tournament instance id. A map keeps references to its elements valid when others are
    // added, which handlers holding a Game reference rely on.
    std::map<std::string, Game> games;
    // Batch entries already acted on, by player id; ids only grow on a client, and they survive its reconnects.
    std::map<std::int32_t, std::set<std::int32_t>> handled;
    // Batch entries acted on, by message type. Repeated entries are not counted, nor are messages
    // sent outside a batch.
    std::map<std::uint16_t, int> actedOn;

    float Now() const { return static_cast<float>(now); }

    // Does nothing for a link that is not created, so callers need not check whether a member is
    // connected.
    void Send(tivra::ConnectionHandle link, EPBMessageType type, const BaseMessage* message = nullptr,
              tivra::Pipeline pipeline = tivra::Pipeline::Reliable) {
        if (link.IsCreated()) {
            driver.Send(link, pipeline, Packet(type, Now(), message));
        }
    }

    // Tells the client why and logs the code. It neither closes the link nor changes the peer, so
    // the client may try again on the same link.
    void Reject(tivra::ConnectionHandle link, std::string_view code, std::string_view reason) {
        MSG_ServerRejectJoinSuperTournament reject;
        reject.ErrorCode = std::string(code);
        reject.RejectReason = std::string(reason);
        Send(link, EPBMessageType::ServerRejectJoinSuperTournament, &reject);
        tivra::Log::Info("[TournamentServer] rejected a join: " + std::string(code));
    }

    // ---- links ----

    void Update(double time) {
        // Set before anything else, because every handler below stamps and compares times with it.
        now = time;
        driver.Update(now);
        for (tivra::ConnectionHandle link = driver.Accept(); link.IsCreated(); link = driver.Accept()) {
            peers[link.index] = {link, Peer{}};
        }
        // Links that ended are gathered here and removed after the loop, since erasing from the
        // map while walking it would break the iteration.
        std::vector<std::uint32_t> ended;
        for (auto& [index, entry] : peers) {
            auto& [link, peer] = entry;
            for (tivra::LinkEvent event; driver.PopEvent(link, event);) {
                if (event.type == tivra::LinkEvent::Type::Data) {
                    Consume(link, peer, event.packet);
                } else if (event.type == tivra::LinkEvent::Type::Disconnect) {
                    // The state check below may add the same index a second time; the lookup in
                    // the removal loop passes over the repeat.
                    ended.push_back(index);
                    break;
                }
            }
            if (driver.State(link) == tivra::LinkState::Disconnected) {
                ended.push_back(index);
            }
        }
        for (std::uint32_t index : ended) {
            auto it = peers.find(index);
            if (it == peers.end()) {
                continue;
            }
            // Members let go of the handle before it is disconnected, so none is left pointing at
            // a link that has ended.
            Unbind(it->second.first);
            driver.Disconnect(it->second.first);
            peers.erase(it);
        }
        // All games run before patches are built, so what the packets changed and what the clock
        // changed can travel together.
        for (auto& [id, game] : games) {
            Run(game);
        }
        for (auto& [id, game] : games) {
            SendPatches(game);
        }
        // The driver runs again, at the same time, now that this pass has queued its replies and
        // patches.
        driver.Update(now);
    }

    // Clears the link from whichever member holds it and leaves the member in the game. That is
    // what lets the player reconnect, and why a dropped player still counts as taking part.
    void Unbind(tivra::ConnectionHandle link) {
        for (auto& [id, game] : games) {
            for (auto& [playerId, member] : game.members) {
                if (member.link == link) {
                    member.link = {};
                }
            }
        }
    }

    // Ends all links at once as if each had been lost; tournaments and members stay, so clients
    // can reconnect.
    void DropAll() {
        for (auto& [index, entry] : peers) {
            Unbind(entry.first);
            driver.Disconnect(entry.first);
        }
        peers.clear();
    }

    // Handles one packet in two stages: handshake and time sync are open to any link, the rest
    // needs an accepted handshake. Types without a case of their own go to Entry, as if they had
    // come in a batch.
    void Consume(tivra::ConnectionHandle link, Peer& peer, const std::vector<std::uint8_t>& packet) {
        ByteReader reader(packet);
        MessageHeader header = ProtoBrokerGlobals::ReadMessageHeader(reader);
        switch (header.type) {
            case EPBMessageType::ClientHandshake:
                Handshake(link, peer, MSG_ClientHandshake::Read(reader));
                return;
            case EPBMessageType::ClientTimeSync: {
                auto sync = MSG_ClientTimeSync::Read(reader);
                MSG_ServerTimeSync reply;
                // Server time minus the time the client wrote: at server time 120.5, a message
                // saying 100.0 is answered with 20.5. Time spent on the way is not taken out.
                reply.ServerClientTimeDiff = now - sync.ClientServerTime;
                reply.TimeSyncCounter = sync.TimeSyncCounter;
                // Unreliable because a reply that is sent again later would describe a moment
                // already past.
                Send(link, EPBMessageType::ServerTimeSync, &reply, tivra::Pipeline::Unreliable);
                return;
            }
            default:
                break;
        }
        // Dropped without a reply.
        if (!peer.handshaken) {
            return;
        }
        switch (header.type) {
            case EPBMessageType::ClientMessageBatch:
                Batch(link, peer, reader);
                return;
            case EPBMessageType::ClientPatchAck: {
                auto ack = MSG_ClientPatchAck::Read(reader);
                // An acknowledged patch becomes part of what the client is known to have. An
                // unknown or repeated id finds no entry and changes nothing.
                if (Member* member = Bound(peer)) {
                    auto it = member->sent.find(ack.PatchId);
                    if (it != member->sent.end()) {
                        member->table.ApplyPatch(it->second, true);
                        member->sent.erase(it);
                    }
                }
                return;
            }
            case EPBMessageType::ClientScoreUpdate:
                ScoreUpdate(peer, MSG_ClientScoreUpdate::Read(reader));
                return;
            case EPBMessageType::ClientSendEmoji:
                Emoji(peer, MSG_ClientSendEmoji::Read(reader).EmojiIndex);
                return;
            default:
                // A direct send of a batched type (the test console's requests travel so) acts like an entry.
                Entry(link, peer, header.type, reader);
                return;
        }
    }

    // Without a reconnect id this just admits the peer, which must then join. With one, it ties
    // the link back to an existing member and no join is needed.
    void Handshake(tivra::ConnectionHandle link, Peer& peer, const MSG_ClientHandshake& hello) {
        peer.playerId = hello.PlayerId;
        peer.entryId = hello.TournamentEntryInstanceId.value_or("");
        const std::string reconnectId = hello.ReconnectTournamentId.value_or("");
        if (!reconnectId.empty()) {
            // A reconnect is taken only for the entry and the player id that joined.
            auto game = games.find(reconnectId);
            Member* member = nullptr;
            if (game != games.end()) {
                auto it = game->second.members.find(hello.PlayerId);
                if (it != game->second.members.end() && !it->second.bot && it->second.entryId == peer.entryId &&
                    !it->second.left) {
                    member = &it->second;
                }
            }
            // A refused reconnect does not set handshaken, so a new link has to shake hands again
            // before it can join anything.
            if (!member) {
                Reject(link, ProtoBrokerErrorCatalog::GAME_REJECT_INVALID_TOURNAMENT_CODE,
                       ProtoBrokerErrorCatalog::GAME_REJECT_INVALID_TOURNAMENT_MESSAGE);
                return;
            }
            peer.handshaken = true;
            peer.tournamentId = reconnectId;
            // Replaces whatever link the member had; patches and results go to the new one from
            // here on.
            member->link = link;
            Send(link, EPBMessageType::ServerHandshake);
            // A player who was cut or won while away learns it here, after the handshake reply.
            SendResult(*member);
            return;
        }
        peer.handshaken = true;
        // A fresh handshake belongs to no tournament until Join fills this in.
        peer.tournamentId.clear();
        Send(link, EPBMessageType::ServerHandshake);
    }

    // Null until the peer has joined or reconnected, so handlers use it to ignore game messages
    // that come too early.
    Game* GameOf(const Peer& peer) {
        auto it = games.find(peer.tournamentId);
        return it == games.end() ? nullptr : &it->second;
    }

    // The member behind a peer, or null. Members are not erased from a game, so the pointer stays
    // good through the handler that asked for it.
    Member* Bound(const Peer& peer) {
        Game* game = GameOf(peer);
        if (!game) {
            return nullptr;
        }
        auto it = game->members.find(peer.playerId);
        return it == game->members.end() ? nullptr : &it->second;
    }

    // A batch's entries: each acted on once, every id acknowledged, after the patches its entries caused.
    void Batch(tivra::ConnectionHandle link, Peer& peer, ByteReader& reader) {
        // Layout as read here: a count, then for each entry an id, a type, a length and that many
        // bytes of body, with the numbers big-endian.
        const std::uint16_t count = reader.ReadU16BE();
        std::vector<std::int32_t> ids;
        for (std::uint16_t i = 0; i < count && !reader.HasFailedReads(); ++i) {
            const std::int32_t id = reader.ReadI32BE();
            const auto type = static_cast<EPBMessageType>(reader.ReadU16BE());
            const std::uint16_t length = reader.ReadU16BE();
            // A length longer than what is left ends the batch. The entries before it have been
            // acted on and are still acknowledged.
            if (reader.HasFailedReads() || length > reader.Remaining()) {
                break;
            }
            // The body is taken out whole first, so an entry that reads too little or too much
            // cannot shift the start of the next one.
            const std::string body = reader.ReadString(length);
            // insert() reports false for an id seen before. Such an entry is not acted on again,
            // but its id is still acknowledged below, or a client that missed the first
            // acknowledgement would go on waiting.
            if (handled[peer.playerId].insert(id).second) {
                ++actedOn[static_cast<std::uint16_t>(type)];
                // A view into body, valid for this turn of the loop only.
                ByteReader payload(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
                Entry(link, peer, type, payload);
            }
            ids.push_back(id);
        }
        // What the entries changed for this player goes first, unthrottled: a quitter's rank score is in it.
        if (Game* game = GameOf(peer)) {
            // Names this player as urgent, which lifts the throttle for them and still reaches
            // them if they have just quit.
            SendPatches(*game, peer.playerId);
        }
        ByteWriter ack(kPacketCapacity);
        ProtoBrokerGlobals::WriteMessageHeader(ack, EPBMessageType::ServerMessageBatchAck, Now());
        ack.WriteU16BE(static_cast<std::uint16_t>(ids.size()));
        for (std::int32_t id : ids) {
            ack.WriteI32BE(id);
        }
        driver.Send(link, tivra::Pipeline::Reliable, ack.Bytes());
    }

    // Acts on one message, whether it came in a batch or alone. Unknown types are logged and
    // dropped, and in a batch they still get acknowledged.
    void Entry(tivra::ConnectionHandle link, Peer& peer, EPBMessageType type, ByteReader& reader) {
        switch (type) {
            case EPBMessageType::Poke:
                return;
            case EPBMessageType::ClientJoinSuperTournament:
                Join(link, peer, MSG_ClientJoinSuperTournament::Read(reader));
                return;
            case EPBMessageType::ClientJoinConfirm:
                return;  // the master seed is the player's own; the rounds have theirs
            case EPBMessageType::ClientCompletedSuperTournamentGame:
                Completed(peer, MSG_ClientCompletedSuperTournamentGame::Read(reader));
                return;
            case EPBMessageType::ClientQuitSuperTournament:
                Quit(peer);
                return;
            case EPBMessageType::ClientLocalPlayerAction:
                Action(peer, MSG_ClientLocalPlayerAction::Read(reader));
                return;
            case EPBMessageType::ClientHardSyncStartReady:
                Ready(peer, MSG_ClientHardSyncStartReady::Read(reader).RoundIndex);
                return;
            case EPBMessageType::ClientScoreUpdate:
                ScoreUpdate(peer, MSG_ClientScoreUpdate::Read(reader));
                return;
            case EPBMessageType::ClientSudoRequestKickPlayer:
            case EPBMessageType::ClientSudoRequestBotConfigUpdate:
            case EPBMessageType::ClientSudoRequestManualRoundStart:
                Sudo(peer, type, reader);
                return;
            default:
                tivra::Log::Info("[TournamentServer] ignored message " + EnumName(type));
                return;
        }
    }

    // ---- joining ----

    void Join(tivra::ConnectionHandle link, Peer& peer, const MSG_ClientJoinSuperTournament& join) {
        // The token is compared as the fixed field keeps it.
        if (options.playerToken.empty() || join.AuthToken != FixedString128(options.playerToken)) {
            // With no token configured nobody can join.
            Reject(link, ProtoBrokerErrorCatalog::GAME_REJECT_UNAUTHORIZED, "Unknown player token.");
            return;
        }
        const std::string instanceId = join.TournamentInstanceId.Value();
        // The player id must be the one given in the handshake, because later messages are matched
        // to a member through the peer's id.
        if (instanceId.empty() || join.PlayerId != peer.playerId) {
            Reject(link, ProtoBrokerErrorCatalog::GAME_REJECT_MALFORMED_MSS_CODE,
                   ProtoBrokerErrorCatalog::GAME_REJECT_MALFORMED_MSS_MESSAGE);
            return;
        }
        auto found = games.find(instanceId);
        if (found == games.end()) {
            // The first player to name an instance opens it, and the settings in that join apply
            // to the whole tournament. Settings in later joins are not read.
            found = games.emplace(instanceId, Game{}).first;
            Open(found->second, instanceId, join);
        }
        Game& game = found->second;
        SuperTournamentData& data = *game.data;
        auto existing = game.members.find(join.PlayerId);
        // The same player with the same entry, who has not quit. Such a join skips the checks on
        // state and room, so it works after the lobby has closed too.
        const bool rejoin = existing != game.members.end() && !existing->second.bot && !existing->second.left &&
                            existing->second.entryId == join.TournamentEntryInstanceId.Value();
        if (!rejoin) {
            // One entry id admits one human. Members who quit are still in the list, so their
            // entry cannot be used again.
            for (const auto& [id, member] : game.members) {
                if (!member.bot && member.entryId == join.TournamentEntryInstanceId.Value()) {
                    Reject(link, ProtoBrokerErrorCatalog::GAME_REJECT_DUPLICATE_TOURNAMENT_INSTANCE_ENTRY_ID_CODE,
                           ProtoBrokerErrorCatalog::GAME_REJECT_DUPLICATE_TOURNAMENT_INSTANCE_ENTRY_ID_MESSAGE);
                    return;
                }
            }
            // Newcomers get in while the lobby is open; otherwise the reject code tells them
            // whether the tournament was aborted, is over or is under way.
            if (data.State != SuperTournamentData::EState::OpenLobby) {
                if (data.State == SuperTournamentData::EState::Aborted) {
                    Reject(link, ProtoBrokerErrorCatalog::GAME_REJECT_ABORTED_CODE,
                           ProtoBrokerErrorCatalog::GAME_REJECT_ABORTED_MESSAGE);
                } else if (data.State == SuperTournamentData::EState::Complete) {
                    Reject(link, ProtoBrokerErrorCatalog::GAME_REJECT_COMPLETED_CODE,
                           ProtoBrokerErrorCatalog::GAME_REJECT_COMPLETED_MESSAGE);
                } else {
                    Reject(link, ProtoBrokerErrorCatalog::GAME_REJECT_CLOSED_CODE,
                           ProtoBrokerErrorCatalog::GAME_REJECT_CLOSED_MESSAGE);
                }
                return;
            }
            // A full lobby closes on the next Run, so until then it is refused here with the same
            // code as a closed one.
            if (static_cast<std::int32_t>(data.Players.size()) >= data.PlayerMax) {
                Reject(link, ProtoBrokerErrorCatalog::GAME_REJECT_CLOSED_CODE,
                       ProtoBrokerErrorCatalog::GAME_REJECT_CLOSED_MESSAGE);
                return;
            }
            Member& member = AddMember(game, join.PlayerId, join.PlayerName.Value(), false);
            member.entryId = join.TournamentEntryInstanceId.Value();
        }
        Member& member = game.members.at(join.PlayerId);
        // Shared by new and returning players: the member takes this link, and the peer is tied to
        // the tournament for the messages that follow.
        member.link = link;
        peer.tournamentId = instanceId;
        // The record reaches the player before the acceptance does.
        SendPatches(game);
        MSG_ServerAcceptJoinSuperTournament accept;
        // Zero, not negative, for a player who rejoins after the lobby closed.
        accept.ApproxLobbyTimeRemaining = std::max(0.0f, data.TournamentCloseTime - Now());
        if (data.Type == ESuperTournamentType::VariablePrize) {
            accept.VariablePrizeInfo = VariablePrizeText(game);
        }
        Send(link, EPBMessageType::ServerAcceptJoinSuperTournament, &accept);
        // Sends nothing unless a result is already decided, as it may be for a rejoining player.
        SendResult(member);
    }

    // Fills in a new tournament from the first join. Values from the client are brought into range
    // here, since the rest of the code uses them as they are. The joining player is not yet a
    // member at this point.
    void Open(Game& game, const std::string& instanceId, const MSG_ClientJoinSuperTournament& join) {
        game.data = std::make_unique<SuperTournamentData>();
        // Each tournament draws from its own generator, so what happens in one does not shift the
        // random sequence of another.
        game.draws = Draws(draws.Next());
        game.openedAt = now;
        // The first bot arrives one interval after opening, not at once.
        game.nextBotAt = now + options.botJoinInterval;
        if (options.debugTools && join.BotCount > 0) {
            game.botLimit = join.BotCount;
            // Taken when 0 <= min <= max; otherwise the game's own range stays in use while the
            // bot count still applies.
            if (join.BotScoreMin >= 0 && join.BotScoreMax >= join.BotScoreMin) {
                game.botScores = {join.BotScoreMin, join.BotScoreMax};
            }
        }
        SuperTournamentData& d = *game.data;
        d.TournamentInstanceId = instanceId;
        d.GameName = join.GameName.Value();
        d.RoundDuration = join.RoundDuration > 0 ? join.RoundDuration : 90.0f;
        // The prize type comes from the start of the instance id, with FiftyFifty for anything
        // else.
        d.Type = instanceId.starts_with("variable-")      ? ESuperTournamentType::VariablePrize
                 : instanceId.starts_with("progressive-") ? ESuperTournamentType::Progressive
                                                          : ESuperTournamentType::FiftyFifty;
        d.TimeSyncMode = join.TimeSyncMode == ESuperTournamentTimeSyncMode::Hard ? ESuperTournamentTimeSyncMode::Hard
                                                                                 : ESuperTournamentTimeSyncMode::Loose;
        d.State = SuperTournamentData::EState::OpenLobby;
        // The maximum is settled first because the minimum is held below it: a join asking for max
        // 1 and min 5 ends up with 2 and 2.
        d.PlayerMax = std::clamp(join.PlayerMax, 2, ProtoBrokerSettings::PlayerCount_Max);
        d.PlayerMin = std::clamp(join.PlayerMin, 1, d.PlayerMax);
        d.OpenDuration = std::clamp(join.OpenDuration, 1.0f, 3600.0f);
        d.TournamentCloseTime = Now() + d.OpenDuration;
        d.CutoffPercent = std::clamp(join.CutoffPercent, 1, 99);
        d.OneRoundMode = join.OneRoundMode;
        d.ProfilePhotoBasis = kPhotoBasis;
        // Assigning a field does not mark it. Each field set above has its key in this list, so a
        // new one needs adding in both places.
        for (std::int32_t key :
             {SuperTournamentData::VARKEY_TournamentInstanceId, SuperTournamentData::VARKEY_GameName,
              SuperTournamentData::VARKEY_RoundDuration, SuperTournamentData::VARKEY_Type,
              SuperTournamentData::VARKEY_TimeSyncMode, SuperTournamentData::VARKEY_State,
              SuperTournamentData::VARKEY_PlayerMax, SuperTournamentData::VARKEY_PlayerMin,
              SuperTournamentData::VARKEY_OpenDuration, SuperTournamentData::VARKEY_TournamentCloseTime,
              SuperTournamentData::VARKEY_CutoffPercent, SuperTournamentData::VARKEY_OneRoundMode,
              SuperTournamentData::VARKEY_ProfilePhotoBasis}) {
            d.SetDirty(key);
        }
        if (d.Type == ESuperTournamentType::VariablePrize) {
            // Drawn even if there are no amounts, so the option does not change the later draws.
            const std::uint32_t draw = game.draws.Next();
            const std::vector<std::int32_t>& amounts = options.variableAmountsCents;
            if (!amounts.empty()) {
                // Whole units, with cents dropped: 1250 becomes "12".
                game.selectedPrize = std::to_string(amounts[draw % amounts.size()] / 100);
            }
        }
        // A loose lobby plays its first round while it fills.
        if (d.TimeSyncMode == ESuperTournamentTimeSyncMode::Loose) {
            // Play is timed from the planned close of the lobby, though the seed goes out now. The
            // round has no players yet; AddMember puts each one in as they arrive, and CloseLobby
            // sets the cut once their number is known.
            MakeRound(game, 0);
            StartRound(game, 0, d.TournamentCloseTime);
        }
        tivra::Log::Info("[TournamentServer] opened " + instanceId + " for " + d.GameName);
    }

    // Builds the prize text by hand as JSON. Amounts of 500 and 1000 cents with "10" selected give
    // prizePools [["5",false],["10",true]] and prizes ["10"]. With nothing selected, prizes is an
    // empty list.
    std::string VariablePrizeText(const Game& game) const {
        std::string pools;
        for (std::int32_t cents : options.variableAmountsCents) {
            const std::string value = std::to_string(cents / 100);
            pools += std::string(pools.empty() ? "" : ",") + "[\"" + value + "\"," +
                     (value == game.selectedPrize ? "true" : "false") + "]";
        }
        const std::string prizes = game.selectedPrize.empty() ? "" : "\"" + game.selectedPrize + "\"";
        return R"({"variablePrizeInfo":{"prizePools":[)" + pools + R"(],"prizes":[)" + prizes + "]}}";
    }

    // Enters a player twice under one id: as PlayerData in the record the clients see, and as a
    // Member for the server. Code that looks up one from the other's id with at() relies on both
    // being there.
    Member& AddMember(Game& game, std::int32_t id, const std::string& name, bool bot) {
        SuperTournamentData& d = *game.data;
        auto player = std::make_shared<PlayerData>(id, d.Context);
        player->Name = name;
        player->Type = bot ? PlayerData::EType::Bot : PlayerData::EType::Normal;
        PackedRelativeString photo =
            ProtoBrokerGlobals::PackRelativeString(d.ProfilePhotoBasis, d.ProfilePhotoBasis + std::to_string(id));
        // The URL is kept as the two parts packed against the basis, which clients already have in
        // the record.
        player->ProfilePhotoUrl = photo.local;
        player->ProfilePhotoDivergence = photo.divergence;
        player->SetDirty_Name();
        player->SetDirty_Type();
        player->SetDirty_ProfilePhotoUrl();
        player->SetDirty_ProfilePhotoDivergence();
        d.Players[id] = player;
        // Marks the set of players itself as changed; the marks above cover the new player's
        // fields.
        d.SetDirty_Players_KEYS();
        Member& member = game.members[id];
        member.id = id;
        member.bot = bot;
        // A round that is open while the lobby fills takes the newcomer.
        if (auto round = d.CurrentRoundData(); round && d.State == SuperTournamentData::EState::OpenLobby) {
            AddToRound(*round, id);
        }
        return member;
    }

    void AddBot(Game& game) {
        std::int32_t id = 0;
        do {
            // Ids are positive. Zero and ids already used by a member are drawn again, so a bot
            // cannot take a human's place.
            id = static_cast<std::int32_t>(game.draws.Next() & 0x7fffffff);
        } while (id == 0 || game.members.contains(id));
        // The order of joining decides the bot's name and its death time. Bot 33 has index 32, so
        // lap is 1 and the name comes out as "Maple 2".
        const int index = game.botsJoined++;
        const auto lap = static_cast<std::size_t>(index) / kBotNames.size();
        std::string name = kBotNames[static_cast<std::size_t>(index) % kBotNames.size()];
        if (lap > 0) {
            name += " " + std::to_string(lap + 1);
        }
        Member& bot = AddMember(game, id, name, true);
        bot.botIndex = index;
        // A bot that joins a round already under way plays it too.
        if (game.data->CurrentRound >= 0) {
            // StartRound gives scores to the bots it finds; one that arrives later needs its own
            // here, or its final score would stay 0.
            bot.botFinal = BotScore(game, game.data->CurrentRound, index);
            // Four seconds apart in order of joining: index 0 dies at 8 seconds, index 3 at 20.
            bot.botDeathTime = 8.0 + 4.0 * index;
        }
    }

    // ---- rounds ----

    void MakeRound(Game& game, int index) {
        // Creates the round's record and room for its timing under the same index, so that either
        // can be used once this returns.
        SuperTournamentData& d = *game.data;
        auto round = std::make_shared<TournamentRoundData>(index, d.Context);
        d.Rounds[index] = round;
        d.SetDirty_Rounds_KEYS();
        // A round travels with its variables; one with none set yet still goes as seed 0.
        round->SetDirty_Seed();
        round->SetDirty_IsFinalRound();
        if (static_cast<int>(game.rounds.size()) <= index) {
            // May move the existing entries, so a Round reference taken earlier must not be used
            // after this call.
            game.rounds.resize(index + 1);
        }
    }

    // Players, scores and states are parallel lists in which one slot is one player. The count
    // before adding is the new slot; adding to one list alone would pair scores with the wrong
    // players.
    static void AddToRound(TournamentRoundData& round, std::int32_t id) {
        const std::size_t slot = round.Players.Count();
        round.Players.Add(id);
        round.PlayerScores.Add(0);
        round.PlayerStates.Add(RoundState::Idle);
        round.Players.MarkDirty(slot);
        round.PlayerScores.MarkDirty(slot);
        round.PlayerStates.MarkDirty(slot);
    }

    // Gives a round its seed, its players and both close times at once, so they travel in one patch.
    void StartRound(Game& game, int index, double playFrom) {
        SuperTournamentData& d = *game.data;
        TournamentRoundData& round = *d.Rounds.at(index);
        Round& r = game.rounds[index];
        // Empty for a round that nobody joined through the lobby. Players who were cut or quit are
        // left out, so the later cut is reckoned from those still in.
        if (round.Players.Count() == 0) {
            for (const auto& [id, member] : game.members) {
                if (!member.out) {
                    AddToRound(round, id);
                }
            }
        }
        // Zero stands for a round not yet started, as CloseLobby tests it, so it is never given
        // out as a real seed.
        std::uint32_t seed = 0;
        while (seed == 0) {
            seed = game.draws.Next();
        }
        round.Seed = seed;
        round.RoundState = TournamentRoundData::ERoundState::Live;
        r.start = now;
        r.playStart = playFrom;
        // With play from 60, a lead-in of 3 and a duration of 90, play ends at 153. The pads below
        // are added to the published close times only.
        r.end = playFrom + options.roundLeadIn + d.RoundDuration;
        round.RoundStartTime = static_cast<float>(r.start);
        round.RoundSoftCloseTime = static_cast<float>(r.end + ProtoBrokerSettings::RoundSoftFinishPadTime);
        round.RoundHardCloseTime = static_cast<float>(r.end + ProtoBrokerSettings::RoundHardFinishPadTime);
        // While the lobby is open roundCount is 0 and no round is final; CloseLobby sets the flag
        // again for the first round.
        round.IsFinalRound = game.roundCount > 0 && index == game.roundCount - 1;
        round.CutTarget =
            ProtoBrokerGlobals::CalculateCutoffRank(static_cast<std::int32_t>(round.Players.Count()), d.CutoffPercent)
                .cutoffRank;
        round.SetDirty_Seed();
        round.SetDirty_RoundState();
        round.SetDirty_RoundStartTime();
        round.SetDirty_RoundSoftCloseTime();
        round.SetDirty_RoundHardCloseTime();
        round.SetDirty_IsFinalRound();
        round.SetDirty_CutTarget();
        if (d.CurrentRound != index) {
            d.CurrentRound = index;
            d.SetDirty_CurrentRound();
        }
        for (auto& [id, member] : game.members) {
            // Without this, AllHumansDone would take the previous round's completions for this one
            // and close it at once.
            member.completedRound = false;
            if (member.bot) {
                member.botFinal = BotScore(game, index, member.botIndex);
                member.botDeathTime = 8.0 + 4.0 * member.botIndex;
            }
        }
    }

    // A configured scoring function comes first, then the console's range, then the game's. The
    // floor applies in each case. The function's path uses no draw from the game's generator.
    std::int32_t BotScore(Game& game, int round, int botIndex) {
        if (options.botScore) {
            return std::max(options.botScoreFloor, options.botScore(game.data->GameName, round, botIndex));
        }
        const BotScoreRange range = game.botScores ? *game.botScores : BotScoresFor(game.data->GameName);
        return std::max(options.botScoreFloor, game.draws.Range(range.min, range.max));
    }

    // A negative result means the player is not in the round; callers test for that before
    // indexing.
    int Slot(const TournamentRoundData& round, std::int32_t id) const {
        return static_cast<int>(round.Players.IndexOf(id));
    }

    // Writes and marks only what differs, so calling it on every update with the same values adds
    // nothing to the patches.
    void SetScore(TournamentRoundData& round, int slot, std::int32_t score, RoundState state) {
        if (round.PlayerScores[slot] != score) {
            round.PlayerScores[slot] = score;
            round.PlayerScores.MarkDirty(slot);
        }
        if (round.PlayerStates[slot] != state) {
            round.PlayerStates[slot] = state;
            round.PlayerStates.MarkDirty(slot);
        }
    }

    // Ends the lobby, whether by time, by a full field or by a console request, and settles what
    // depends on the number of players: round count, prize pool and first cut.
    void CloseLobby(Game& game) {
        SuperTournamentData& d = *game.data;
        // An early close moves the time back to now; a close that comes late keeps the planned
        // time.
        d.TournamentCloseTime = std::min(d.TournamentCloseTime, Now());
        d.SetDirty_TournamentCloseTime();
        if (d.ShouldAbort()) {
            d.State = SuperTournamentData::EState::Aborted;
            d.SetDirty_State();
            for (auto& [id, member] : game.members) {
                // Nobody takes part any more; no rank or result is given out for an aborted
                // tournament.
                member.out = true;
            }
            tivra::Log::Info("[TournamentServer] " + d.TournamentInstanceId + " aborted: too few players");
            return;
        }
        d.State = SuperTournamentData::EState::Live;
        d.SetDirty_State();
        const auto players = static_cast<std::int32_t>(d.Players.size());
        game.roundCount =
            d.OneRoundMode ? 1 : std::max(1, ProtoBrokerGlobals::CalculateRoundCount(players, d.CutoffPercent));
        // Ten players give 10 * 200 * 90 / 100 = 1800 cents, stored as 18.00.
        d.PrizePool = static_cast<float>(players * kEntryCents * kPoolPercent / 100) / 100.0f;
        d.SetDirty_PrizePool();
        // In a loose tournament round 0 exists already and is being played, so it must not be made
        // again.
        for (int i = 0; i < game.roundCount; ++i) {
            if (!d.Rounds.contains(i)) {
                MakeRound(game, i);
            }
        }
        // A first round that began with the lobby was started before the number of rounds and
        // players was known, so its final flag and cut are set now.
        auto& first = *d.Rounds.at(0);
        first.IsFinalRound = game.roundCount == 1;
        first.SetDirty_IsFinalRound();
        first.CutTarget =
            ProtoBrokerGlobals::CalculateCutoffRank(static_cast<std::int32_t>(first.Players.Count()), d.CutoffPercent)
                .cutoffRank;
        first.SetDirty_CutTarget();
        // No seed means the round has not been started by the loose lobby.
        if (first.Seed == 0) {
            StartRound(game, 0, now);
        }
        // Comes last because it needs the prize pool, the final flag and the cut target.
        PayoutFor(game, first);
    }

    // Sets what each paid place gets in the final round: a pool of 1800 cents with a cut target of
    // 3 gives 600. Rounds before the final get no figure. Rounding turns the float pool back into
    // exact cents.
    void PayoutFor(Game& game, TournamentRoundData& round) {
        if (!round.IsFinalRound) {
            return;
        }
        const std::int32_t pool = static_cast<std::int32_t>(std::lround(game.data->PrizePool * 100.0f));
        round.ExpectedPayoutCents = pool / std::max(1, round.CutTarget);
        round.SetDirty_ExpectedPayoutCents();
    }

    // One step of a tournament by the clock. A lobby that closes here goes on into its round in
    // the same call.
    void Run(Game& game) {
        SuperTournamentData& d = *game.data;
        using S = SuperTournamentData::EState;
        if (d.State == S::OpenLobby) {
            // The console's number wins over the option; a negative option allows bots up to the
            // full field.
            const int limit = game.botLimit >= 0 ? game.botLimit : options.maxBots < 0 ? d.PlayerMax : options.maxBots;
            if (now >= game.nextBotAt && static_cast<std::int32_t>(d.Players.size()) < d.PlayerMax &&
                game.botsJoined < limit && !game.members.empty()) {
                AddBot(game);
                // At most one bot joins per call, and the wait is counted from now, so a long gap
                // between updates does not bring a burst of them.
                game.nextBotAt = now + options.botJoinInterval;
            }
            if (now >= d.TournamentCloseTime || static_cast<std::int32_t>(d.Players.size()) >= d.PlayerMax) {
                CloseLobby(game);
            }
        }
        auto round = d.CurrentRoundData();
        if (!round || d.CurrentRound >= static_cast<int>(game.rounds.size())) {
            return;
        }
        Round& r = game.rounds[d.CurrentRound];
        if (d.State != S::Live && d.State != S::OpenLobby) {
            return;
        }
        if (!r.closed) {
            PlayBots(game, *round, r);
            HardSync(game, *round, r);
            // A round that runs while the lobby is open is played but not closed, since its cut is
            // not yet final. The hard close time ends it even if someone never reports a score.
            if (d.State == S::Live && (AllHumansDone(game, *round) || now >= round->RoundHardCloseTime)) {
                CloseRound(game, d.CurrentRound);
            }
        } else if (now >= r.closedAt + options.nextRoundDelay && d.State == S::Live) {
            NextRound(game);
        }
    }

    // Bots' scores climb over the play time, a step a second, so the lobby sees them play.
    void PlayBots(Game& game, TournamentRoundData& round, Round& r) {
        // What remains after taking off start and lead-in is the round's duration, held to at
        // least a second so the division below is sound.
        const double span = std::max(1.0, r.end - r.playStart - options.roundLeadIn);
        const double share = std::clamp((now - r.playStart - options.roundLeadIn) / span, 0.0, 1.0);
        for (auto& [id, member] : game.members) {
            const int slot = Slot(round, id);
            if (!member.bot || slot < 0 || member.out) {
                continue;
            }
            // The climb has ten equal steps: at share 0.37 a bot heading for 1000 shows 1000 * 3 /
            // 10 = 300. At score 0 the bot keeps the state it had.
            const auto score = static_cast<std::int32_t>(std::floor(member.botFinal * std::floor(share * 10) / 10));
            SetScore(round, slot, score, score > 0 ? RoundState::Playing : round.PlayerStates[slot]);
        }
    }

    // Quitters are not waited for, but a player who merely lost the link is, until the hard close
    // time. With no human left in the round the answer is true, so bots alone do not hold it open.
    bool AllHumansDone(const Game& game, const TournamentRoundData& round) const {
        for (const auto& [id, member] : game.members) {
            if (!member.bot && !member.left && Slot(round, id) >= 0 && !member.completedRound) {
                return false;
            }
        }
        return true;
    }

    void HardSync(Game& game, TournamentRoundData& round, Round& r) {
        // A start time above 0 means the start has been set, so this takes effect once per round.
        if (r.ready.empty() || round.HardSyncStartTime > 0) {
            return;
        }
        int humans = 0;
        for (const auto& [id, member] : game.members) {
            humans += !member.bot && !member.left && Slot(round, id) >= 0;
        }
        // Starts when all humans in the round are ready, or when hardSyncWait has passed since the
        // first of them, so that one silent client cannot hold up the rest.
        if (static_cast<int>(r.ready.size()) >= humans || now >= r.firstReadyAt + options.hardSyncWait) {
            // Set ahead of now to give clients time to receive it.
            round.HardSyncStartTime = static_cast<float>(now + options.hardSyncLead);
            round.HardSyncStartPlayersReadyCount = static_cast<std::int32_t>(r.ready.size());
            round.SetDirty_HardSyncStartTime();
            round.SetDirty_HardSyncStartPlayersReadyCount();
            if (game.data->GameName == kPenguinGame) {
                for (auto& [id, member] : game.members) {
                    if (member.bot && Slot(round, id) >= 0) {
                        // Written in advance, with times counted from the start, so clients can
                        // show each bot's death when it comes.
                        AddAction(game, id, static_cast<float>(member.botDeathTime), kDeathByPoof);
                    }
                }
            }
        }
    }

    // Every slot made or missed the cut, strictly by score with ties surviving; the results go out.
    void CloseRound(Game& game, int index) {
        SuperTournamentData& d = *game.data;
        TournamentRoundData& round = *d.Rounds.at(index);
        Round& r = game.rounds[index];
        r.closed = true;
        r.closedAt = now;
        round.RoundState = TournamentRoundData::ERoundState::Complete;
        round.SetDirty_RoundState();
        std::vector<std::pair<std::int32_t, std::int32_t>> standing;  // score, id of players still in
        for (std::size_t slot = 0; slot < round.Players.Count(); ++slot) {
            const std::int32_t id = round.Players[slot];
            Member& member = game.members.at(id);
            if (member.bot) {
                // The bot gets its full final score, whatever step of the climb it had reached.
                SetScore(round, static_cast<int>(slot), member.botFinal, round.PlayerStates[slot]);
            }
            // Players who quit during the round still have a slot but take no place in the
            // standing.
            if (!member.out) {
                standing.emplace_back(round.PlayerScores[slot], id);
            }
        }
        // Highest score first; equal scores are ordered by higher id, which does not affect who
        // survives.
        std::sort(standing.begin(), standing.end(), std::greater<>());
        const auto count = static_cast<std::int32_t>(standing.size());
        const bool finalRound = round.IsFinalRound || index + 1 >= game.roundCount;
        const std::int32_t keep = finalRound ? 1 : std::max(1, round.CutTarget);
        // The score at the last kept place. With scores 900, 700, 700, 400 and two to keep it is
        // 700, so three survive the tie. With nobody left it is 0 and no element is read.
        const std::int32_t threshold = count == 0 ? 0 : standing[std::min(keep, count) - 1].first;
        std::vector<std::int32_t> survivors;
        std::vector<std::pair<std::int32_t, std::int32_t>> missed;
        for (const auto& [score, id] : standing) {
            if (score >= threshold) {
                survivors.push_back(id);
            } else {
                missed.emplace_back(score, id);
            }
        }
        for (std::size_t slot = 0; slot < round.Players.Count(); ++slot) {
            const std::int32_t id = round.Players[slot];
            // Slots of players who quit are not among the survivors, so they are marked as having
            // missed the cut.
            const bool made = std::find(survivors.begin(), survivors.end(), id) != survivors.end();
            SetScore(round, static_cast<int>(slot), round.PlayerScores[slot],
                     made ? RoundState::Complete_MadeCut : RoundState::Complete_MissedCut);
        }
        // Rank scores: 1 + the players who finished below, out earlier or lower in this round.
        const int outBefore = game.outCount;
        // With two players out before and 400, 300, 300 missing the cut, the 400 gets 1 + 2 + 2 =
        // 5 and both 300s get 3.
        for (const auto& [score, id] : missed) {
            int lower = 0;
            for (const auto& [other, otherId] : missed) {
                lower += other < score;
            }
            Member& member = game.members.at(id);
            SetRank(game, id, 1 + outBefore + lower);
            member.out = true;
            member.playedRound = true;
            int rank = 1;
            // This rank counts from the top, one more than the players with a strictly higher
            // score, unlike the rank score above.
            for (const auto& [s, i] : standing) {
                rank += s > score;
            }
            member.cut.TotalScore = score;
            member.cut.ScoreCutoff = threshold;
            member.cut.Rank = rank;
            member.cut.RankCutoff = keep;
            member.pendingResult = 14;
            SendResult(member);
        }
        // Added after the loop, so that all who missed the same cut are ranked from the same
        // starting number.
        game.outCount += static_cast<int>(missed.size());
        const std::int32_t pool = static_cast<std::int32_t>(std::lround(d.PrizePool * 100.0f));
        ShareATiedPayout(round, finalRound, keep, static_cast<std::int32_t>(survivors.size()), pool);
        // The tournament also ends early when a single player survives, or none because all have
        // quit. The loop below then has nobody to divide the pool between.
        if (finalRound || survivors.size() <= 1) {
            const int below = static_cast<int>(d.Players.size()) - static_cast<int>(survivors.size());
            for (std::int32_t id : survivors) {
                Member& member = game.members.at(id);
                SetRank(game, id, 1 + below);
                auto& player = *d.Players.at(id);
                // Tied winners share equally and the odd cents are dropped: 1000 cents among three
                // is 333 each.
                player.EarnedPayoutCents = pool / static_cast<std::int32_t>(survivors.size());
                player.SetDirty_EarnedPayoutCents();
                member.out = true;
                member.playedRound = true;
                member.pendingResult = 15;
                SendResult(member);
            }
            d.State = SuperTournamentData::EState::Complete;
            d.SetDirty_State();
            return;
        }
        for (std::int32_t id : survivors) {
            game.members.at(id).playedRound = true;
        }
    }

    // Ties on the cut line keep more players than the round pays for: the survivors share what it pays, and the
    // round's expected payout drops to their share, which the clients read as a payout changed by a tie.
    static void ShareATiedPayout(TournamentRoundData& round, bool finalRound, std::int32_t keep, std::int32_t survivors,
                                 std::int32_t pool) {
        if (round.ExpectedPayoutCents <= 0 || survivors <= keep) {
            return;
        }
        // The product is taken in 64 bits so large payouts cannot overflow. In a final with a pool
        // of 1800 and two tied survivors the figure becomes 900.
        const std::int64_t total =
            finalRound ? pool : std::int64_t{round.ExpectedPayoutCents} * std::max(1, round.CutTarget);
        round.ExpectedPayoutCents = static_cast<std::int32_t>(total / survivors);
        round.SetDirty_ExpectedPayoutCents();
    }

    void NextRound(Game& game) {
        SuperTournamentData& d = *game.data;
        const int next = d.CurrentRound + 1;
        if (!d.Rounds.contains(next)) {
            MakeRound(game, next);
        }
        // Between rounds every player's actions go.
        for (auto& [id, player] : d.Players) {
            if (player->Actions.Count() > 0) {
                // Emptying the list also frees the action ids; Store ignores an id already
                // present, so ids used again in the next round would otherwise be lost.
                player->Actions.Clear();
                player->Actions.MarkDirty_Keys();
            }
        }
        StartRound(game, next, now);
        // Must follow StartRound, which sets the final flag and cut target it reads.
        PayoutFor(game, *d.Rounds.at(next));
    }

    // Fixes a player's rank score, where higher is better, and the placement counted from the top.
    // Among ten players a rank score of 10 is placement 1, and 3 is placement 8.
    void SetRank(Game& game, std::int32_t id, std::int32_t rank) {
        auto& player = *game.data->Players.at(id);
        player.RankScore = rank;
        player.IsRankScoreFinal = true;
        player.PlacementRank = static_cast<std::int32_t>(game.data->Players.size()) - rank + 1;
        player.SetDirty_RankScore();
        player.SetDirty_IsRankScoreFinal();
        player.SetDirty_PlacementRank();
    }

    // Sends the decided result, if any. The result stays pending until the player quits, so
    // calling this again after a reconnect repeats it; a player who is away simply gets nothing
    // yet.
    void SendResult(Member& member) {
        if (member.left || !member.link.IsCreated()) {
            return;
        }
        if (member.pendingResult == 14) {
            Send(member.link, EPBMessageType::ServerMissedCut, &member.cut);
        } else if (member.pendingResult == 15) {
            Send(member.link, EPBMessageType::ServerFinalWinner);
        }
    }

    // ---- what players do ----

    void Completed(Peer& peer, const MSG_ClientCompletedSuperTournamentGame& done) {
        Game* game = GameOf(peer);
        Member* member = Bound(peer);
        // A report for another round, such as one that arrives after the next has begun, is
        // ignored.
        if (!game || !member || done.RoundIndex != game->data->CurrentRound) {
            return;
        }
        auto round = game->data->CurrentRoundData();
        const int slot = round ? Slot(*round, member->id) : -1;
        if (slot < 0 || game->rounds[done.RoundIndex].closed) {
            return;
        }
        // Indeterminate because the cut is not known until CloseRound has all scores. Negative
        // totals count as 0.
        SetScore(*round, slot, std::max(0, done.TotalScore), RoundState::Complete_Indeterminate);
        member->completedRound = true;
    }

    void ScoreUpdate(Peer& peer, const MSG_ClientScoreUpdate& update) {
        Game* game = GameOf(peer);
        Member* member = Bound(peer);
        // Once the player has completed the round, running updates no longer touch the score.
        if (!game || !member || update.Round != game->data->CurrentRound || member->completedRound) {
            return;
        }
        if (ProtoBrokerGlobals::CompareCounter(update.Counter, member->scoreCounter) <= 0 &&
            member->scoreCounter != 0) {
            return;  // late or repeated
        }
        // Taken even if the score is not stored below, so an older update cannot be accepted
        // afterwards.
        member->scoreCounter = update.Counter;
        auto round = game->data->CurrentRoundData();
        const int slot = round ? Slot(*round, member->id) : -1;
        // A closed round keeps the scores its cut was decided on.
        if (slot >= 0 && !game->rounds[update.Round].closed) {
            SetScore(*round, slot, std::max(0, update.Score), RoundState::Playing);
        }
    }

    void Emoji(Peer& peer, std::int32_t emoji) {
        Game* game = GameOf(peer);
        if (!game || !game->data->Players.contains(peer.playerId)) {
            return;
        }
        auto& player = *game->data->Players.at(peer.playerId);
        // The buffer starts empty and is filled with zeros to its full size once, so that the slot
        // below exists.
        while (player.EmojiBuffer.Count() < static_cast<std::size_t>(PlayerData::EmojiBufferSize)) {
            player.EmojiBuffer.Add(0);
        }
        // A ring: the position keeps counting up and its remainder picks the slot, so a new emoji
        // replaces the oldest.
        const std::size_t slot = static_cast<std::size_t>(player.EmojiPos) % PlayerData::EmojiBufferSize;
        player.EmojiBuffer[slot] = emoji;
        player.EmojiBuffer.MarkDirty(slot);
        player.EmojiPos += 1;
        player.SetDirty_EmojiPos();
    }

    // Takes a player out for good. The player stays in Players with type Disconnected, so the seat
    // still counts towards the maximum. A second call does nothing.
    void Quit(Peer& peer) {
        Game* game = GameOf(peer);
        Member* member = Bound(peer);
        if (!game || !member || member->left) {
            return;
        }
        member->left = true;
        // No result is sent to a player who has left.
        member->pendingResult = 0;
        auto& player = *game->data->Players.at(member->id);
        player.Type = PlayerData::EType::Disconnected;
        player.SetDirty_Type();
        // A player already cut, or a winner, keeps the rank that was set then.
        if (!member->out) {
            const bool beforeAnyRound =
                !member->playedRound && game->data->State == SuperTournamentData::EState::OpenLobby;
            if (beforeAnyRound) {
                // Leaving while the lobby is open gives rank score 0 and does not count as an
                // exit, so it raises nobody else's rank.
                player.RankScore = 0;
                player.IsRankScoreFinal = true;
                player.SetDirty_RankScore();
                player.SetDirty_IsRankScoreFinal();
            } else {
                // Ranked by order of leaving: with two already out, this one gets 3.
                SetRank(*game, member->id, 1 + game->outCount);
                ++game->outCount;
            }
            member->out = true;
            auto round = game->data->CurrentRoundData();
            if (round && game->data->GameName == kPenguinGame && round->HardSyncStartTime > 0) {
                // Counted from the hard start like the bots' deaths: a start at 50.0 and a quit at
                // 62.5 give 12.5.
                AddAction(*game, member->id, static_cast<float>(now - round->HardSyncStartTime), kDeathByPoof);
            }
        }
    }

    // Records an action the server makes for a player. It takes the id after the highest in use,
    // so with ids 1 and 4 present it gets 5; a used id would be ignored by Store.
    void AddAction(Game& game, std::int32_t id, float time, std::int32_t code) {
        auto& player = *game.data->Players.at(id);
        std::int32_t actionId = 1;
        for (const auto& [key, value] : player.Actions) {
            actionId = std::max(actionId, key + 1);
        }
        MSG_ClientLocalPlayerAction action;
        action.Time = time;
        action.ActionId = actionId;
        action.Action = code;
        Store(player, action);
    }

    // The first action stored under an id stands; a repeat does not change it. All fields are
    // copied and marked, including those left at their defaults.
    static void Store(PlayerData& player, const MSG_ClientLocalPlayerAction& m) {
        if (player.Actions.ContainsKey(m.ActionId)) {
            return;
        }
        auto a = std::make_shared<PlayerActionData>(m.ActionId, player.Context);
        a->Time = m.Time;
        a->ActionId = m.ActionId;
        a->Action = m.Action;
        a->Int1 = m.Int1, a->Int2 = m.Int2, a->Int3 = m.Int3, a->Int4 = m.Int4;
        a->Float1 = m.Float1, a->Float2 = m.Float2, a->Float3 = m.Float3, a->Float4 = m.Float4;
        a->Vector1 = m.Vector1, a->Vector2 = m.Vector2, a->Vector3 = m.Vector3, a->Vector4 = m.Vector4;
        a->Coord1 = m.Coord1, a->Coord2 = m.Coord2, a->Coord3 = m.Coord3, a->Coord4 = m.Coord4;
        a->SetDirty_Time();
        a->SetDirty_ActionId();
        a->SetDirty_Action();
        a->SetDirty_Int1(), a->SetDirty_Int2(), a->SetDirty_Int3(), a->SetDirty_Int4();
        a->SetDirty_Float1(), a->SetDirty_Float2(), a->SetDirty_Float3(), a->SetDirty_Float4();
        a->SetDirty_Vector1(), a->SetDirty_Vector2(), a->SetDirty_Vector3(), a->SetDirty_Vector4();
        a->SetDirty_Coord1(), a->SetDirty_Coord2(), a->SetDirty_Coord3(), a->SetDirty_Coord4();
        player.Actions.Set(m.ActionId, a);
        player.Actions.MarkDirty_Keys();
    }

    // Files the action under the sender's own player id; a peer that belongs to no tournament is
    // ignored.
    void Action(Peer& peer, const MSG_ClientLocalPlayerAction& action) {
        Game* game = GameOf(peer);
        if (game && game->data->Players.contains(peer.playerId)) {
            Store(*game->data->Players.at(peer.playerId), action);
        }
    }

    void Ready(Peer& peer, std::int32_t roundIndex) {
        Game* game = GameOf(peer);
        // Reports for any round but the current one are ignored, and the bounds are checked before
        // the index is used.
        if (!game || roundIndex != game->data->CurrentRound || roundIndex < 0 ||
            roundIndex >= static_cast<int>(game->rounds.size())) {
            return;
        }
        Round& r = game->rounds[roundIndex];
        TournamentRoundData& round = *game->data->Rounds.at(roundIndex);
        if (r.ready.empty()) {
            r.firstReadyAt = now;
        }
        // HardSync, called from Run, reads this set later and decides the start; nothing is sent
        // from here.
        r.ready.insert(peer.playerId);
        // In a loose lobby players start at their own pace: a late one gets a start of its own, ahead.
        if (round.HardSyncStartTime > 0 && round.HardSyncStartTime < Now() &&
            game->data->TimeSyncMode == ESuperTournamentTimeSyncMode::Loose) {
            // Moves the round's start ahead again. HardSync does not do this itself, because it
            // stops once a start time is set.
            round.HardSyncStartTime = static_cast<float>(now + options.hardSyncLead);
            round.HardSyncStartPlayersReadyCount = static_cast<std::int32_t>(r.ready.size());
            round.SetDirty_HardSyncStartTime();
            round.SetDirty_HardSyncStartPlayersReadyCount();
        }
    }

    // Test console requests: kick a player, set a bot's score, or close the lobby by hand. They
    // work on the tournament the sender belongs to, and not at all without the debug tools.
    void Sudo(Peer& peer, EPBMessageType type, ByteReader& reader) {
        if (!options.debugTools) {
            tivra::Log::Warning("[TournamentServer] a test console request without the debug tools: " + EnumName(type));
            return;
        }
        Game* game = GameOf(peer);
        if (!game) {
            return;
        }
        if (type == EPBMessageType::ClientSudoRequestKickPlayer) {
            auto kick = MSG_ClientSudoRequestKickPlayer::Read(reader);
            auto it = game->members.find(kick.PlayerId);
            if (it != game->members.end() && !it->second.left) {
                Peer kicked{true, kick.PlayerId, it->second.entryId, peer.tournamentId};
                Quit(kicked);
                if (it->second.link.IsCreated()) {
                    Reject(it->second.link, ProtoBrokerErrorCatalog::GAME_REJECT_BOOTED_CODE,
                           ProtoBrokerErrorCatalog::GAME_REJECT_BOOTED_MESSAGE);
                }
            }
        } else if (type == EPBMessageType::ClientSudoRequestBotConfigUpdate) {
            auto config = MSG_ClientSudoRequestBotConfigUpdate::Read(reader);
            auto it = game->members.find(config.BotID);
            if (it != game->members.end() && it->second.bot) {
                // Holds for the current round; StartRound gives the bot a new score for the next.
                it->second.botFinal = std::max(1, config.Score);
            }
        } else if (game->data->State == SuperTournamentData::EState::OpenLobby) {
            if (MSG_ClientSudoManualRoundStart::Read(reader).CanStartNextRound) {
                CloseLobby(*game);
            }
        }
    }

    // ---- patches ----

    // A variable changed again goes at most four times a second; `urgent` names a player whose changes go at once.
    void SendPatches(Game& game, std::optional<std::int32_t> urgent = std::nullopt) {
        static const ServerRepThrottle kThrottle{0.25f, 0.0f};
        for (auto& [id, member] : game.members) {
            // A player who quit gets one more patch when named urgent, which carries the final
            // rank; after that they are passed over.
            if (member.bot || (member.left && urgent != id) || !member.link.IsCreated()) {
                continue;
            }
            DataPatch patch;
            patch.Id = member.nextPatchId;
            ByteWriter writer(kPacketCapacity);
            ProtoBrokerGlobals::WriteMessageHeader(writer, EPBMessageType::ServerDataPatch, Now());
            // False means there is nothing to send now; the patch id is then not used up.
            if (!ProtoBrokerAuto::SendPatch(*game.data, member.table, patch, writer,
                                            urgent == id ? ServerRepThrottle{} : kThrottle, Now())) {
                continue;
            }
            // The times noted here are what the throttle works from in later calls.
            member.table.AdvanceTransmitTimes(patch, Now());
            // Kept until the client acknowledges it; Consume then applies it to the table.
            member.sent[patch.Id] = std::move(patch);
            member.nextPatchId = static_cast<std::uint16_t>(member.nextPatchId + 1);
            if (member.nextPatchId == 0) {
                member.nextPatchId = 1;
            }
            driver.Send(member.link, tivra::Pipeline::Reliable, writer.Bytes());
        }
    }
};

TournamentServer::TournamentServer(TournamentServerOptions options)
    : impl(std::make_unique<Impl>(std::move(options))) {}

// Defined here, where Impl is complete, as unique_ptr needs for deleting it.
TournamentServer::~TournamentServer() = default;

bool TournamentServer::Listen(const tivra::Endpoint& endpoint) {
    return impl->driver.Listen(endpoint);
}

uint16_t TournamentServer::Port() const {
    return impl->driver.ListeningPort();
}

tivra::TlsDriver& TournamentServer::Driver() {
    return impl->driver;
}

// Checked at each join, so a new token affects joins and rejoins from now on, not players already
// in.
void TournamentServer::SetPlayerToken(std::string token) {
    impl->options.playerToken = std::move(token);
}

// Read when a tournament opens, for the console's bot settings, and again at each console request.
void TournamentServer::SetDebugTools(bool on) {
    impl->options.debugTools = on;
}

void TournamentServer::Update(double now) {
    impl->Update(now);
}

// Null for an unknown id. The server keeps ownership, and the contents change with later updates.
const SuperTournamentData* TournamentServer::Tournament(const std::string& instanceId) const {
    auto it = impl->games.find(instanceId);
    return it == impl->games.end() ? nullptr : it->second.data.get();
}

// Counts accepted links, including those that have not yet completed a handshake.
int TournamentServer::OpenLinks() const {
    return static_cast<int>(impl->peers.size());
}

// Counts batch entries once each, leaving out repeats; 0 for a type not seen.
int TournamentServer::ActedOn(std::uint16_t messageType) const {
    auto it = impl->actedOn.find(messageType);
    return it == impl->actedOn.end() ? 0 : it->second;
}

void TournamentServer::DropAllLinks() {
    impl->DropAll();
}

}  // namespace tivra_services
