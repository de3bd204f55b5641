// Packets cut short on the way or made by a hostile peer. Every cut, and every byte turned into one that continues
// a var-int, inflates a count or a length, or zeroes it, must be read to an end without crashing, hanging or
// reading past the packet; a patch cut short is never taken as whole, and a body cut short never looks valid.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "tournament/protocol/client_messages.h"
#include "tournament/protocol/codec.h"
#include "tournament/protocol/globals.h"
#include "tournament/protocol/message_catalog.h"
#include "tournament/protocol/proto_log.h"
#include "tournament/protocol/server_messages.h"
#include "tournament/protocol/super_tournament_data.h"
#include "tournament/protocol/tests/test_util.h"

using namespace TivProtoBroker;
using namespace TivProtoBroker::Testing;

namespace {

using S = SuperTournamentData;
using P = PlayerData;
using R = TournamentRoundData;

// One patch carrying every kind of variable: strings, floats, var-ints, bools, an i32, lists of both signs, key
// sets, and dictionaries two levels deep with an action holding vectors.
std::vector<std::uint8_t> FullPatch() {
    S server;
    server.TournamentInstanceId = "T-1";
    server.GameName = "klondike";
    server.RoundDuration = 90.0f;
    server.State = S::EState::Live;
    server.PlayerMin = 2;
    server.OneRoundMode = true;
    server.ProfilePhotoBasis = "https://photos/";
    server.CurrentRound = 0;
    for (std::int32_t id : {42, 43}) {
        auto player = std::make_shared<P>(id, server.Context);
        player->Name = id == 42 ? "Zoë" : "Ana";
        player->ProfilePhotoUrl = "p.png";
        player->RankScore = 1500 + id;
        player->IsRankScoreFinal = true;
        player->EmojiBuffer.Add(3);
        player->EmojiBuffer.Add(5);
        player->EmojiPos = 2;
        auto action = std::make_shared<PlayerActionData>(1, player->Context);
        action->Time = 1.5f;
        action->Int1 = -7;
        action->Vector1 = {1.0f, 2.0f, 3.0f};
        action->Coord1 = {-1, 0, 4};
        player->Actions.Set(1, action);
        server.Players[id] = player;
    }
    auto round = std::make_shared<R>(0, server.Context);
    round->Seed = 77;
    round->Players.Add(42);
    round->Players.Add(43);
    round->PlayerScores.Add(100);
    round->PlayerStates.Add(R::EPlayerRoundState::Playing);
    round->ExpectedPayoutCents = 500;
    round->RoundStartTime = 12.0f;
    server.Rounds[0] = round;
    MarkAll(server);

    VarTable client;
    DataPatch patch;
    patch.Id = 9;
    ByteWriter writer(8192);
    EXPECT_TRUE(ProtoBrokerAuto::SendPatch(server, client, patch, writer, {}, 1.0f));
    return writer.Bytes();
}

struct Applied {
    PatchResult result;
    std::size_t position = 0;
};

Applied ApplyToFreshRoot(std::span<const std::uint8_t> bytes) {
    S root;
    ByteReader reader(bytes);
    const PatchResult result = ProtoBrokerAuto::RecvPatch(root, reader, 0);
    if (result.ok) {
        root.OnRepImplicitUpdates();
        for (const auto& [index, round] : root.Rounds) {
            EXPECT_GE(round->PlayerScores.Count(), round->Players.Count());
            EXPECT_LE(round->Players.Count(), ProtoBrokerAuto::kMaxListIndex);
        }
    }
    std::string dump;
    ProtoBrokerAuto::GenerateVarVersionTableText(root, dump);
    return {result, reader.Position()};
}

// Each byte in turn replaced by one that continues a var-int (80, FF), ends it at its largest (7F) or zeroes it.
void ForEachDamagedCopy(const std::vector<std::uint8_t>& bytes,
                        const std::function<void(const std::vector<std::uint8_t>&)>& use) {
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (std::uint8_t value : {0x00, 0x7F, 0x80, 0xFF}) {
            if (bytes[at] == value) {
                continue;
            }
            auto damaged = bytes;
            damaged[at] = value;
            use(damaged);
        }
    }
}

struct Silence {
    Silence() : previous(ProtoLog::SetSink({})) {}
    ~Silence() { ProtoLog::SetSink(std::move(previous)); }
    ProtoLog::Sink previous;
};

}  // namespace

TEST(DamagedPatch, EveryCutFailsAndEveryDamagedByteIsReadToAnEnd) {
    const Silence quiet;
    const auto whole = FullPatch();
    const Applied full = ApplyToFreshRoot(whole);
    ASSERT_TRUE(full.result.ok);
    ASSERT_EQ(full.position, whole.size());
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const Applied cut = ApplyToFreshRoot(std::span(whole).first(length));
        EXPECT_FALSE(cut.result.ok) << "cut after " << length << " of " << whole.size() << " bytes";
        EXPECT_LE(cut.position, length);
    }
    ForEachDamagedCopy(whole, [](const std::vector<std::uint8_t>& damaged) {
        EXPECT_LE(ApplyToFreshRoot(damaged).position, damaged.size());
    });
}

TEST(DamagedPatch, HostileCountsLengthsAndEndlessVarInts) {
    const Silence quiet;
    std::vector<std::uint8_t> endless = Hex("00 07 00 01");
    endless.insert(endless.end(), 4096, 0xFF);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"a key var-int that never ends", endless},
        // Unknown key 5 claiming 65535 bytes in a patch of eight.
        {"a length beyond the packet", Hex("00 07 00 01 0A FF FF 00")},
        // Players entries (1014) announcing 65535 entries and holding none.
        {"an entry count beyond the packet", Hex("00 07 00 01 EC 0F 00 07 FF FF")},
        // Players key set (1013) announcing 2^32 - 1 keys.
        {"a key count beyond the packet", Hex("00 07 00 01 EA 0F 00 08 FF FF FF FF 0F")},
        // A player whose sub-patch announces more variables than any patch may hold.
        {"a sub-patch over the variable limit", Hex("00 07 00 01 EC 0F 00 0B 00 01 00 00 00 2A FF FF")},
    };
    for (const auto& c : cases) {
        S root;
        ByteReader reader(c.bytes);
        EXPECT_FALSE(ProtoBrokerAuto::RecvPatch(root, reader, 0).ok) << c.what;
        EXPECT_LE(root.Players.size(), 1u) << c.what;
    }
}

TEST(DamagedMessage, EveryCutLooksInvalidAndEveryDamagedBodyReadsBackStable) {
    const Silence quiet;
    MSG_ClientHandshake handshake;
    handshake.PlayerId = 42;
    handshake.PlayerName = "Zoë";
    handshake.NetworkVersion_Major = 1;
    handshake.NetworkVersion_Minor = 8;
    MSG_ClientJoinSuperTournament join;
    join.PlayerName = FixedString128("Ana");
    join.OpenDuration = 30.0f;
    join.OneRoundMode = true;
    MSG_ClientCompletedSuperTournamentGame completed;
    completed.RoundIndex = 2;
    completed.AchievementsRaw = std::vector<std::string>{"{\"a\":1}", ""};
    MSG_ClientLocalPlayerAction action;
    action.Time = 2.5f;
    action.Int1 = -1;
    action.Vector1 = {1.0f, 0.0f, -1.0f};
    action.Coord2 = {3, -4, 5};
    MSG_ServerTimeSync timeSync;
    timeSync.ServerClientTimeDiff = 12.5;
    timeSync.TimeSyncCounter = 3;
    MSG_ServerShutdownError shutdown;
    shutdown.ErrorCode = "SEO001";
    shutdown.ErrorMessage = "Сервер";
    const BaseMessage* messages[] = {&handshake, &join, &completed, &action, &timeSync, &shutdown};

    for (const BaseMessage* message : messages) {
        ByteWriter writer(4096);
        message->Write(writer);
        const auto whole = writer.Bytes();
        const auto readFresh = [&](std::span<const std::uint8_t> bytes) {
            auto fresh = CreateMessage(message->Type());
            ByteReader reader(bytes);
            fresh->ReadInto(reader);
            EXPECT_LE(reader.Position(), bytes.size());
            return fresh;
        };
        ASSERT_TRUE(readFresh(whole)->AppearsValid) << message->ToString();
        for (std::size_t length = 0; length < whole.size(); ++length) {
            EXPECT_FALSE(readFresh(std::span(whole).first(length))->AppearsValid)
                << message->ToString() << " cut after " << length << " bytes";
        }
        // Whatever a damaged body yields, written again it reads back to the same body.
        ForEachDamagedCopy(whole, [&](const std::vector<std::uint8_t>& damaged) {
            ByteWriter once(1 << 16);
            readFresh(damaged)->Write(once);
            ByteWriter twice(1 << 16);
            readFresh(once.Bytes())->Write(twice);
            EXPECT_EQ(once.Bytes(), twice.Bytes()) << message->ToString();
        });
    }

    std::vector<std::uint8_t> endless = Hex("00 01");
    endless.insert(endless.end(), 4096, 0xFF);
    ByteReader reader(endless);
    EXPECT_FALSE(MSG_ClientScoreUpdate::Read(reader).AppearsValid);
}
