#include <gtest/gtest.h>

#include <array>
#include <memory>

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

TEST(MessageBody, ALengthShorterThanItsOwnFieldStopsTheBody) {
    LogCapture log;
    // Round 1, then an unknown key 5 whose length 2 ends inside its own length field, in a body announcing 65535
    // fields: seeking back would read the same three bytes again for every one of them.
    const auto m = ReadBody<MSG_ClientScoreUpdate>("FF FF 8F C8 02 01 0A 00 02 94 C8 02 00 06 05 73");
    EXPECT_EQ(m.Round, 1);
    EXPECT_EQ(m.Score, 0);
    EXPECT_FALSE(m.AppearsValid);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("Unknown Var Received: 5 length:2 seeking to 8"));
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

// Every field of every message set at once, laid out by hand from the field tables (key, kind, place): what a
// server built from those tables sends reads into the right fields and writes back byte for byte. A field with a
// wrong key, kind or place reads as unknown or misplaced and writes back different bytes.
TEST(MessageBody, EveryFieldOfEveryMessageHasTheKeyKindAndPlaceOfItsTable) {
    struct Case {
        const char* name;
        EPBMessageType type;  // None for the emoji message, which has no type of its own
        const char* body;
    };
    const Case cases[] = {
        {"ClientHandshake", EPBMessageType::ClientHandshake,
         "00 07 E7 A4 99 AA 0E 65 CC 89 EE C7 0D 00 0D 04 00 5A 6F C3 AB C8 A7 E7 AA 0A 00 0B 02 00 54 33 EE "
         "E1 99 92 08 00 0B 02 00 54 34 FF B2 BA C5 07 F9 03 A7 D8 F2 A1 05 FA FF FF FF 0F 96 C3 A3 B2 0A 00 "
         "0B 02 00 54 37 73"},
        {"ClientJoinSuperTournament", EPBMessageType::ClientJoinSuperTournament,
         "00 1E 99 84 DA FF 09 65 F6 F3 B3 C5 05 00 0B 02 00 46 32 86 EE BE F3 0F 00 0B 02 00 46 33 CB DE EF "
         "91 02 02 E4 99 D0 85 02 00 0B 02 00 46 35 EC 9F AB B3 0E 00 0B 02 00 46 36 9C 85 E2 EE 03 00 0B 02 "
         "00 46 37 9C C9 9D AD 03 00 0B 02 00 46 38 EF FD B1 D6 05 C0 B8 02 97 C2 A4 82 06 F2 07 EB 89 D0 D9 "
         "0A D7 08 8A EC BC A4 06 00 0B 00 00 48 41 A9 B6 8F A5 09 A1 0A EE FC CD 91 08 00 0B 00 00 68 41 D0 "
         "B1 D7 B9 02 00 08 01 C1 F5 F4 8F 02 D0 0C E9 F9 AA 2F 02 A9 C8 E2 F8 07 EE FF FF FF 0F 91 E9 D9 C3 "
         "06 FF 0E D1 D9 99 A7 0A E4 0F CB F1 C6 8B 06 EB FF FF FF 0F 8F A6 95 8F 08 AE 11 DB C1 BB 63 93 12 "
         "F9 89 B3 9B 0D E8 FF FF FF 0F DD 8B F6 ED 09 DD 13 F5 EA FE B9 0E C2 14 9D A4 A8 CF 0A E5 FF FF FF "
         "0F EA E9 BC 91 0A 00 0B 00 00 E4 41 B2 A7 A0 88 0A 00 08 01 90 C2 95 D2 04 00 08 01 73"},
        {"ClientJoinConfirm", EPBMessageType::ClientJoinConfirm,
         "00 02 84 83 EF AD 0E 00 0B 02 00 46 31 87 A5 AE EF 0C 80 BC C1 96 0B 73"},
        {"ClientPatchAck", EPBMessageType::ClientPatchAck, "00 01 07 C0 B8 02 73"},
        {"ClientScoreUpdate", EPBMessageType::ClientScoreUpdate,
         "00 03 8F C8 02 65 91 C8 02 C0 B8 02 93 C8 02 FD FF FF FF 0F 73"},
        {"ClientCompletedSuperTournamentGame", EPBMessageType::ClientCompletedSuperTournamentGame,
         "00 03 AF B2 D9 FC 0E 65 E7 F7 A0 E3 05 CA 01 EC F7 DB 6C 00 13 00 02 07 00 7B 22 61 22 3A 31 7D 00 "
         "00 73"},
        {"ClientSendEmoji", EPBMessageType::ClientSendEmoji, "00 01 95 C8 02 65 73"},
        {"ClientTimeSync", EPBMessageType::ClientTimeSync,
         "00 02 C0 B8 02 00 0D 00 00 00 00 00 00 02 C0 D3 B8 02 CA 01 73"},
        {"ClientQuitSuperTournament", EPBMessageType::ClientQuitSuperTournament, "00 01 98 D5 9E 56 00 07 01 73"},
        {"ClientSudoRequestKickPlayer", EPBMessageType::ClientSudoRequestKickPlayer, "00 01 97 BB B3 A9 09 65 73"},
        {"ClientSudoRequestBotConfigUpdate", EPBMessageType::ClientSudoRequestBotConfigUpdate,
         "00 03 BD EE 96 F8 03 65 ED FA A3 ED 0C CA 01 E9 D1 BE BD 07 FD FF FF FF 0F 73"},
        {"ClientSudoManualRoundStart", EPBMessageType::ClientSudoRequestManualRoundStart,
         "00 02 B6 BA F5 99 05 00 08 01 E2 C4 F5 CB 0D 00 08 01 73"},
        {"ClientLocalPlayerAction", EPBMessageType::ClientLocalPlayerAction,
         "00 13 E0 D7 02 00 09 00 00 C0 3F E3 D7 02 CA 01 E5 D7 02 FD FF FF FF 0F C5 92 C4 93 06 94 03 C3 92 "
         "C4 93 06 F9 03 C1 92 C4 93 06 FA FF FF FF 0F CF 92 C4 93 06 C3 05 C4 CD DB 9F 0B 00 0B 00 00 08 41 "
         "C6 CD DB 9F 0B 00 0B 00 00 18 41 C8 CD DB 9F 0B 00 0B 00 00 28 41 CA CD DB 9F 0B 00 0B 00 00 38 41 "
         "EA BE 87 55 00 12 00 00 00 3F 00 00 80 BF 00 00 60 41 8C B6 BA D4 0D 00 13 00 00 00 3F 00 00 80 BF "
         "00 00 70 41 D6 E3 FE A9 09 00 13 00 00 00 3F 00 00 80 BF 00 00 80 41 C8 C7 D4 D5 03 00 13 00 00 00 "
         "3F 00 00 80 BF 00 00 88 41 D2 EC E7 F7 0D 00 0A 20 01 00 EC D7 02 00 08 22 01 00 D6 EC E7 F7 0D 00 "
         "0A 24 01 00 D8 EC E7 F7 0D 00 0A 26 01 00 73"},
        {"ClientHardSyncStartReady", EPBMessageType::ClientHardSyncStartReady, "00 01 9F EF FE F8 02 65 73"},
        {"ServerAcceptJoinSuperTournament", EPBMessageType::ServerAcceptJoinSuperTournament,
         "00 02 A8 AD C3 28 00 0A 00 00 C0 3F E6 F1 8E A8 0A 00 0B 02 00 46 32 73"},
        {"ServerRejectJoinSuperTournament", EPBMessageType::ServerRejectJoinSuperTournament,
         "00 02 B2 88 BA CC 0B 00 0B 02 00 54 31 A6 F9 ED E5 01 00 0D 04 00 5A 6F C3 AB 73"},
        {"ServerMissedCut", EPBMessageType::ServerMissedCut,
         "00 04 83 8C 83 B7 07 65 ED A5 A0 A9 09 CA 01 DF A2 C3 A4 07 FD FF FF FF 0F E1 8C 89 E1 08 94 03 73"},
        {"ServerTimeSync", EPBMessageType::ServerTimeSync,
         "00 02 88 BA 02 00 0D 00 00 00 00 00 00 02 C0 9B BA 02 CA 01 73"},
        {"ServerShutdownError", EPBMessageType::ServerShutdownError,
         "00 02 AC C2 EA AE 08 00 0B 02 00 54 31 F4 F5 E9 A6 07 00 0D 04 00 5A 6F C3 AB 73"},
        {"ServerSendEmoji", EPBMessageType::None, "00 02 97 C8 02 65 99 C8 02 CA 01 73"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<BaseMessage> message =
            c.type == EPBMessageType::None ? std::make_unique<MSG_ServerSendEmoji>() : CreateMessage(c.type);
        ASSERT_NE(message, nullptr) << c.name;
        const auto bytes = Hex(c.body);
        ByteReader reader(bytes);
        message->ReadInto(reader);
        EXPECT_TRUE(message->AppearsValid) << c.name;
        EXPECT_EQ(reader.Position(), bytes.size()) << c.name;
        EXPECT_FALSE(reader.HasFailedReads()) << c.name;
        EXPECT_EQ(Body(*message), ToHex(bytes)) << c.name;
    }

    // The values land in their own fields, with the widths of their types.
    const auto join = ReadBody<MSG_ClientJoinSuperTournament>(cases[1].body);
    EXPECT_EQ(join.ApplicationPlatform, 40000);
    EXPECT_EQ(join.TimeSyncMode, ESuperTournamentTimeSyncMode::Hard);
    EXPECT_EQ(join.BotCount, -18);
    EXPECT_EQ(join.BotRelativeCenter, 28.5f);
    EXPECT_EQ(join.GameName.Value(), "F8");
    EXPECT_TRUE(join.GhostPlay);
    const auto hello = ReadBody<MSG_ClientHandshake>(cases[0].body);
    EXPECT_EQ(hello.PlayerName.value_or(""), "Zo\xC3\xAB");
    EXPECT_EQ(hello.NetworkVersion_Minor, -6);
    EXPECT_EQ(ReadBody<MSG_ClientJoinConfirm>(cases[2].body).MasterSeed, 3000000000u);
    const auto action = ReadBody<MSG_ClientLocalPlayerAction>(cases[12].body);
    EXPECT_EQ(action.Int3, -6);
    EXPECT_EQ(action.Float4, 11.5f);
    EXPECT_EQ(action.Vector4, (Vec3{0.5f, -1.0f, 17.0f}));
    EXPECT_EQ(action.Coord2, (Vec3Int{17, -1, 0}));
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
