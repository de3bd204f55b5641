/*
 * Tests small protocol helpers: action recordings, the bit array, client modes and the texts
 * written for the log. Many expected bytes and strings are spelled out in full, so a change of
 * wire or text form shows up as a failed comparison. Action and TempPath supply the recording
 * tests with messages and file paths.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tournament/protocol/client_data.h"
#include "tournament/protocol/ghost_game.h"
#include "tournament/protocol/proto_bit_array.h"
#include "tournament/protocol/st_expanded_results.h"
#include "tournament/protocol/tests/test_util.h"

using namespace TivProtoBroker;
using namespace TivProtoBroker::Testing;

namespace {

// The time and Coord1 are derived from the id, so that mixed-up entries show: id 3 gives Coord1
// {3, 0, -3} and a time of about 0.3.
MSG_ClientLocalPlayerAction Action(std::int32_t id, std::int32_t code) {
    PlayerActionPayload payload;
    payload.Coord1 = {id, 0, -id};
    payload.Vector1 = {0.5f, 1.0f, 2.0f};
    return MSG_ClientLocalPlayerAction::Make(0.1f * static_cast<float>(id), id, code, payload);
}

// The same name yields the same path, which lets Save and Load meet at one file.
std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("tivra_protocol_") + name)).string();
}

}  // namespace

TEST(GhostGame, EmptyRecordingIsFourZeroBytes) {
    EXPECT_EQ(ToHex(GhostGame().Encode()), "00 00 00 00");
}

TEST(GhostGame, SavesAndLoadsInActionIdOrder) {
    LogCapture log;
    GhostGame ghost;
    // The ids go in out of order on purpose, and each code is ten times its id, so the entry under
    // 2 must come back with Action 20.
    for (std::int32_t id : {3, 1, 2}) {
        ghost.Actions.emplace(id, Action(id, id * 10));
    }
    const std::string path = TempPath("ghost.bin");
    ASSERT_TRUE(ghost.Save(path));
    // The check stops at "len:", so it does not depend on the size of the recording.
    EXPECT_TRUE(log.Contains("Writing Action History to :" + path + " len:"));

    GhostGame loaded;
    ASSERT_TRUE(loaded.Load(path));
    ASSERT_EQ(loaded.Actions.size(), 3u);
    EXPECT_EQ(loaded.Actions.at(2).Action, 20);
    EXPECT_EQ(loaded.Actions.at(3).Coord1, (Vec3Int{3, 0, -3}));
    // Comparing the encoded bytes also covers encoded fields that the checks above do not name.
    EXPECT_EQ(loaded.Encode(), ghost.Encode());

    const auto bytes = ghost.Encode();
    // The count comes first, as four bytes with the highest first.
    EXPECT_EQ(ToHex(std::span(bytes).first(4)), "00 00 00 03");
    std::filesystem::remove(path);
}

TEST(GhostGame, DamagedRecordingsAreRefused) {
    LogCapture log;
    GhostGame ghost;
    ghost.Actions.emplace(1, Action(1, 5));
    auto bytes = ghost.Encode();

    auto repeated = bytes;
    // Index 3 is the lowest byte of the count, which now announces two actions; the body starts at
    // index 4 and is appended once more below.
    repeated[3] = 2;  // the same body twice
    repeated.insert(repeated.end(), bytes.begin() + 4, bytes.end());
    GhostGame twice;
    EXPECT_FALSE(twice.Decode(repeated));
    EXPECT_TRUE(log.Contains("repeats ActionId 1"));

    auto cut = bytes;
    cut.resize(cut.size() - 4);
    EXPECT_FALSE(GhostGame().Decode(cut));

    auto huge = Hex("7F FF FF FF 00 00 73");  // a count far beyond the bytes
    GhostGame many;
    EXPECT_FALSE(many.Decode(huge));
    // A failed Decode may leave entries behind: here one remains, so a caller must go by the
    // return value and not by whether Actions is empty.
    EXPECT_EQ(many.Actions.size(), 1u);

    EXPECT_FALSE(GhostGame().Load(TempPath("missing.bin")));
}

TEST(BitArray, PushPopAndWireForm) {
    ProtoBitArray bits;
    for (bool bit : {true, false, true, true}) {
        bits.Push(bit);
    }
    // Reset moves the cursor back to the start and keeps the bits. The next Push therefore turns 1
    // 0 1 1 into 0 0 1 1, and the count stays at 4.
    bits.Reset();
    bits.Push(false);  // overwrites at the cursor
    EXPECT_EQ(bits.Count(), 4u);
    bits.Reset();
    EXPECT_TRUE(bits.Pop() == false && bits.Pop() == false && bits.Pop() == true && bits.Pop() == true);
    // Past the end Pop returns false, just as it does for a stored false; only the count tells the
    // two apart.
    EXPECT_FALSE(bits.Pop());  // at the end

    ByteWriter writer(64);
    bits.WriteUpdates(writer);
    // Two bytes hold the count, 4, and then each bit takes a whole byte: 0 0 1 1.
    EXPECT_EQ(ToHex(writer.Data()), "00 04 00 00 01 01");
    ProtoBitArray back;
    // This earlier bit must be gone after ReadUpdates, which replaces the content and leaves the
    // cursor at the start.
    back.Push(true);
    ByteReader reader(writer.Data());
    back.ReadUpdates(reader);
    EXPECT_EQ(back.blocks, bits.blocks);
    EXPECT_EQ(back.bitCounter, 0u);

    // Nine bits are announced and one byte follows; the array ends up empty rather than partly
    // filled.
    const auto shortBytes = Hex("00 09 01");
    ByteReader shortReader(shortBytes);
    back.ReadUpdates(shortReader);
    EXPECT_EQ(back.Count(), 0u);
}

TEST(ClientData, ModesAndTexts) {
    ClientData client(-42, ClientData::EMode::Normal);
    EXPECT_EQ(client.ToString(), "ClientData[Id:-42]");
    EXPECT_FALSE(client.IsHistorical());
    client.Mode = ClientData::EMode::Historical;
    EXPECT_TRUE(client.IsHistorical());
    EXPECT_FALSE(client.IsFake());
    client.Mode = ClientData::EMode::Fake;
    // Fake counts as historical too, while Historical does not count as fake.
    EXPECT_TRUE(client.IsHistorical() && client.IsFake());
    int changed = 0;
    client.Changed.Add([&] { ++changed; });
    client.EmitChanged();
    EXPECT_EQ(changed, 1);

    ClientData::PlayerMessage message{2, EPBMessageType::ServerDataPatch, 1.5f, {1, 2, 3}};
    // The text gives the payload's size, not its content.
    EXPECT_EQ(message.ToString(), "PlayerMessage[Cmd:2 Type:ServerDataPatch Time:1.5 Payload:3 bytes]");
    message.Dispose();
    EXPECT_TRUE(message.Payload.empty());

    STExpandedResults results;
    results.KeyStats.push_back({"Lines", "12"});
    results.SubScores.push_back({"Bonus", "time left", 300});
    EXPECT_EQ(results.ToString(), "STExpandedResults[KeyStats: Lines=12 SubScores: Bonus(time left)=300]");
}
