#include <gtest/gtest.h>

#include <array>

#include "tournament/protocol/client_messages.h"
#include "tournament/protocol/globals.h"
#include "tournament/protocol/message_catalog.h"
#include "tournament/protocol/player_action_data.h"
#include "tournament/protocol/player_data.h"
#include "tournament/protocol/server_messages.h"
#include "tournament/protocol/string_hash.h"
#include "tournament/protocol/tests/test_util.h"

using namespace TivProtoBroker;
using namespace TivProtoBroker::Testing;

namespace {

std::string Body(const BaseMessage& message) {
    return Written([&](ByteWriter& w) { message.Write(w); });
}

template <class M>
M ReadBody(std::string_view hex) {
    const auto bytes = Hex(hex);
    ByteReader reader(bytes);
    return M::Read(reader);
}

}  // namespace

TEST(MessageBody, ScoreUpdatePacketMatchesTheWorkedExample) {
    MSG_ClientScoreUpdate m;
    m.Round = 1;
    m.Counter = 7;
    m.Score = 1234;
    EXPECT_EQ(Written([&](ByteWriter& w) {
                  ProtoBrokerGlobals::WriteMessageHeader(w, m.Type(), 12.5f);
                  m.Write(w);
              }),
              "00 0B 00 00 48 41 00 03 8F C8 02 01 91 C8 02 07 93 C8 02 D2 09 73");
    const auto back = ReadBody<MSG_ClientScoreUpdate>("00 03 8F C8 02 01 91 C8 02 07 93 C8 02 D2 09 73");
    EXPECT_EQ(back.Round, 1);
    EXPECT_EQ(back.Counter, 7);
    EXPECT_EQ(back.Score, 1234);
    EXPECT_TRUE(back.AppearsValid);
}

TEST(MessageBody, TimeSyncCarriesALengthBeforeItsDouble) {
    MSG_ClientTimeSync m;
    m.ClientServerTime = 12.5;
    m.TimeSyncCounter = 2;
    EXPECT_EQ(Body(m), "00 02 C0 B8 02 00 0D 00 00 00 00 00 00 29 40 D3 B8 02 02 73");
}

TEST(MessageBody, DefaultsAreLeftOut) {
    EXPECT_EQ(Body(MSG_ClientQuitSuperTournament()), "00 00 73");
    EXPECT_EQ(Body(MSG_ServerMissedCut()), "00 00 73");

    MSG_ServerTimeSync sync;
    sync.TimeSyncCounter = 3;
    sync.ServerClientTimeDiff = -0.0;  // counts as zero
    EXPECT_EQ(Body(sync), "00 01 9B BA 02 03 73");

    MSG_ServerAcceptJoinSuperTournament accept;
    accept.ApproxLobbyTimeRemaining = 2.0f;
    const auto bytes = Hex(Body(accept));
    ByteReader reader(bytes);
    const auto back = MSG_ServerAcceptJoinSuperTournament::Read(reader);
    EXPECT_EQ(back.ApproxLobbyTimeRemaining, 2.0f);
    EXPECT_TRUE(back.VariablePrizeInfo.IsEmpty());
}

TEST(MessageBody, EmptyTextIsWrittenButAbsentTextIsNot) {
    MSG_ClientHandshake m;
    m.PlayerId = 5;
    m.ReconnectTournamentId = "";
    m.NetworkVersion_Major = 1;
    m.NetworkVersion_Minor = 8;
    const auto bytes = Hex(Body(m));
    // PlayerId, ReconnectTournamentId and the two versions; no name, photo or entry id.
    EXPECT_EQ(bytes[1], 4);
    ByteReader reader(bytes);
    const auto back = MSG_ClientHandshake::Read(reader);
    EXPECT_FALSE(back.PlayerName.has_value());
    ASSERT_TRUE(back.ReconnectTournamentId.has_value());
    EXPECT_EQ(*back.ReconnectTournamentId, "");
    EXPECT_EQ(back.NetworkVersion_Minor, 8);

    // An empty text is its key, a length of the key's bytes plus 4, and a count of 0.
    MSG_ServerRejectJoinSuperTournament reject;
    reject.ErrorCode = "";
    EXPECT_EQ(Body(reject), "00 01 B2 88 BA CC 0B 00 09 00 00 73");
}

TEST(MessageBody, RejectWithOnlyACodeLeavesTheReasonAbsent) {
    MSG_ServerRejectJoinSuperTournament reject;
    reject.ErrorCode = "GRJ003";
    const auto back = ReadBody<MSG_ServerRejectJoinSuperTournament>(Body(reject));
    EXPECT_EQ(back.ErrorCode, "GRJ003");
    EXPECT_FALSE(back.RejectReason.has_value());
}

TEST(MessageBody, JoinKeepsItsInitialBotCentreAndMasksTheToken) {
    MSG_ClientJoinSuperTournament join;
    join.AuthToken = "secret-token-123";
    join.PlayerName = "Ann";
    const auto back = ReadBody<MSG_ClientJoinSuperTournament>(Body(join));
    EXPECT_EQ(back.BotRelativeCenter, 0.55f);
    EXPECT_EQ(back.AuthToken.Value(), "secret-token-123");
    EXPECT_EQ(back.PlayerName.Value(), "Ann");

    MSG_ClientJoinSuperTournament zeroed;
    zeroed.BotRelativeCenter = 0.0f;
    EXPECT_EQ(Body(zeroed), "00 00 73");

    const std::string text = join.ToString();
    EXPECT_EQ(text.find("secret"), std::string::npos) << text;
    EXPECT_NE(text.find("AuthToken:<hidden>"), std::string::npos) << text;
    EXPECT_NE(text.find("PlayerName:\"Ann\""), std::string::npos) << text;
}

TEST(MessageBody, ActionPayloadVectorsAndCoordinates) {
    PlayerActionPayload payload;
    auto bare = MSG_ClientLocalPlayerAction::Make(0.0f, 1, 0, payload);
    EXPECT_EQ(Body(bare), "00 01 E3 D7 02 01 73");  // only ActionId

    payload.Coord1 = {0, 0, -1};
    payload.Vector1 = {0.000001f, 0, 0};  // squared length below the threshold
    payload.Float2 = 1.5f;
    auto m = MSG_ClientLocalPlayerAction::Make(3.0f, 2, 7, payload);
    const std::string hex = Body(m);
    EXPECT_NE(hex.find("00 00 01 73"), std::string::npos) << hex;  // Coord1 as S32 var-ints 0, 0, -1
    const auto back = ReadBody<MSG_ClientLocalPlayerAction>(hex);
    EXPECT_EQ(back.Coord1, (Vec3Int{0, 0, -1}));
    EXPECT_EQ(back.Vector1, (Vec3{0, 0, 0}));
    EXPECT_EQ(back.Float2, 1.5f);
    EXPECT_EQ(back.Time, 3.0f);
    EXPECT_EQ(back.Action, 7);

    payload.Vector2 = {0.1f, 0, 0};
    payload.Coord2 = {1, 2, 3};
    const auto full = ReadBody<MSG_ClientLocalPlayerAction>(Body(MSG_ClientLocalPlayerAction::Make(1, 1, 1, payload)));
    EXPECT_EQ(full.Vector2, (Vec3{0.1f, 0, 0}));
    EXPECT_EQ(full.Coord2, (Vec3Int{1, 2, 3}));
}

TEST(MessageBody, NegativeVarIntTakesFiveBytes) {
    MSG_ClientSendEmoji m;
    m.EmojiIndex = -1;
    EXPECT_EQ(Body(m), "00 01 95 C8 02 FF FF FF FF 0F 73");
    EXPECT_EQ(ReadBody<MSG_ClientSendEmoji>(Body(m)).EmojiIndex, -1);
}

TEST(MessageBody, UnknownKeysAreSkippedAndKnownKeysReadWhateverTheirSign) {
    LogCapture log;
    // Field 1: unknown positive key 5 with length 9 (key, length, six bytes); field 2: unknown negative key
    // (var-int skipped); field 3: Score's key 21002 sent positive with a length.
    const auto m = ReadBody<MSG_ClientScoreUpdate>("00 03 0A 00 09 AA BB CC DD EE FF 0B 96 01 94 C8 02 00 06 05 73");
    EXPECT_EQ(m.Score, 5);
    EXPECT_TRUE(m.AppearsValid);
    EXPECT_TRUE(log.Contains("Unknown Var Received: 5 length:9 seeking to 11"));
    EXPECT_TRUE(log.Contains("Unknown VarInt Var Received: 6 = 150"));
}

TEST(MessageBody, DamagedBodiesStillYieldWhatWasRead) {
    LogCapture log;
    // Terminator wrong.
    auto wrongEnd = ReadBody<MSG_ClientScoreUpdate>("00 01 93 C8 02 D2 09 74");
    EXPECT_EQ(wrongEnd.Score, 1234);
    EXPECT_FALSE(wrongEnd.AppearsValid);
    // Cut short: three fields announced, one there.
    auto cut = ReadBody<MSG_ClientScoreUpdate>("00 03 8F C8 02 01");
    EXPECT_EQ(cut.Round, 1);
    EXPECT_EQ(cut.Score, 0);
    EXPECT_FALSE(cut.AppearsValid);
    // A fixed string claiming more than its capacity reads as empty.
    auto tooLong = ReadBody<MSG_ClientJoinConfirm>("00 01 84 F3 B7 AD 07 00 07 7E 00 41 42 73");
    EXPECT_TRUE(tooLong.TournamentInstanceId.IsEmpty());
    EXPECT_FALSE(tooLong.AppearsValid);
}

TEST(MessageBody, LongTextsAreCutAtTheLastWholeCharacter) {
    MSG_ClientJoinConfirm m;
    m.TournamentInstanceId = std::string(124, 'a') + "\xC3\xA9";  // 126 bytes: the é does not fit
    EXPECT_EQ(m.TournamentInstanceId.Length(), 124u);
    MSG_ServerShutdownError error;
    error.ErrorMessage = std::string(600, 'x');
    const auto back = ReadBody<MSG_ServerShutdownError>(Body(error));
    EXPECT_EQ(back.ErrorMessage->size(), 509u);
}

TEST(MessageBody, TextListsRoundTrip) {
    MSG_ClientCompletedSuperTournamentGame m;
    m.RoundIndex = 2;
    m.AchievementsRaw = std::vector<std::string>{"{\"a\":1}", ""};
    const auto back = ReadBody<MSG_ClientCompletedSuperTournamentGame>(Body(m));
    EXPECT_EQ(back.AchievementsRaw, m.AchievementsRaw);
    MSG_ClientCompletedSuperTournamentGame empty;
    empty.AchievementsRaw = std::vector<std::string>{};
    EXPECT_EQ(Body(empty), "00 01 EC F7 DB 6C 00 08 00 00 73");
}

TEST(MessageCatalog, EveryClassedTypeRoundTripsThroughTheCatalogue) {
    for (int value = 0; value <= 30; ++value) {
        const auto type = static_cast<EPBMessageType>(value);
        auto message = CreateMessage(type);
        if (!message) {
            continue;
        }
        EXPECT_EQ(message->Type(), type);
        // A fresh message writes no field, but for the join's initial bot centre.
        const bool join = type == EPBMessageType::ClientJoinSuperTournament;
        EXPECT_EQ(Body(*message) == "00 00 73", !join) << EnumName(type);
    }
    EXPECT_EQ(CreateMessage(EPBMessageType::ServerDataPatch), nullptr);
    EXPECT_EQ(CreateMessage(EPBMessageType::Poke), nullptr);
}

// The hashed keys are constants of the protocol; check them against the names they come from.
TEST(Keys, HashedKeysMatchTheirConstantNames) {
    const MessageSchema* schemas[] = {
        &MSG_ClientHandshake::kSchema,
        &MSG_ClientJoinSuperTournament::kSchema,
        &MSG_ClientJoinConfirm::kSchema,
        &MSG_ClientCompletedSuperTournamentGame::kSchema,
        &MSG_ClientQuitSuperTournament::kSchema,
        &MSG_ClientSudoRequestKickPlayer::kSchema,
        &MSG_ClientSudoRequestBotConfigUpdate::kSchema,
        &MSG_ClientSudoManualRoundStart::kSchema,
        &MSG_ClientLocalPlayerAction::kSchema,
        &MSG_ClientHardSyncStartReady::kSchema,
        &MSG_ServerAcceptJoinSuperTournament::kSchema,
        &MSG_ServerRejectJoinSuperTournament::kSchema,
        &MSG_ServerMissedCut::kSchema,
        &MSG_ServerShutdownError::kSchema,
    };
    int checked = 0;
    for (const MessageSchema* schema : schemas) {
        const std::string className = std::string(schema->name).substr(4);  // without "MSG_"
        for (const auto& field : schema->fields) {
            if (field.key <= 22006) {
                continue;  // numbered keys
            }
            EXPECT_EQ(HashedKey("VARKEY_MSG_" + className + "_" + field.name), field.key)
                << schema->name << "." << field.name;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 75);
    EXPECT_EQ(HashedKey("VARKEY_PlayerData_EarnedPayoutCents"), PlayerData::VARKEY_EarnedPayoutCents);
    for (const auto& field : PlayerActionData::kSchema.fields) {
        if (field.key > 4005) {
            EXPECT_EQ(HashedKey(std::string("VARKEY_PlayerActionData_") + field.name), field.key) << field.name;
        }
    }
}
