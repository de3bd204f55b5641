/*
 * Pins the byte-level rules the protocol rests on: var-int and zig-zag coding, mixed byte orders,
 * packet headers, wrapping counters and cutting UTF-8. Most cases compare written bytes with
 * literal hex and then read the same bytes back, so a change made alike to writer and reader still
 * fails. Others feed short or overlong input and check both the fallback value and where the
 * reader stops, since later reads depend on that position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tournament/protocol/byte_reader.h"
#include "tournament/protocol/globals.h"
#include "tournament/protocol/message_type.h"
#include "tournament/protocol/tests/test_util.h"
#include "tournament/protocol/utf16.h"
#include "tournament/protocol/var_int.h"

using namespace TivProtoBroker;
using namespace TivProtoBroker::Testing;

// The cases sit on the edges of the 7-bit groups. 300 is 2 * 128 + 44, so the low group 0x2C goes
// out first with the continuation bit as AC, followed by 02.
TEST(VarInt, WritesAndReadsBackUnsignedValues) {
    const struct {
        std::uint32_t value;
        const char* bytes;
    } cases[] = {{0, "00"}, {127, "7F"}, {128, "80 01"}, {300, "AC 02"}, {4294967295u, "FF FF FF FF 0F"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Written([&](ByteWriter& w) { VarInt::WriteVarIntU32(w, c.value); }), c.bytes) << c.value;
        const auto bytes = Hex(c.bytes);
        ByteReader reader(bytes);
        EXPECT_EQ(VarInt::ReadVarIntU32(reader), c.value);
        EXPECT_EQ(reader.Remaining(), 0u);
    }
}

TEST(VarInt, ZigZagMapsSmallMagnitudesToSmallCodes) {
    const std::pair<std::int32_t, std::uint32_t> cases[] = {
        {0, 0}, {-1, 1}, {1, 2}, {-2, 3}, {2147483647, 4294967294u}};
    for (const auto& [value, code] : cases) {
        EXPECT_EQ(VarInt::EncodeZigZag32(value), code);
        EXPECT_EQ(VarInt::DecodeZigZag32(code), value);
    }
    // The two extremes use all 64 bits, so they catch a sign or overflow slip that small values
    // would hide.
    for (std::int64_t value : {std::int64_t{0}, std::int64_t{-1}, INT64_MIN, INT64_MAX}) {
        EXPECT_EQ(VarInt::DecodeZigZag64(VarInt::EncodeZigZag64(value)), value);
        ByteWriter w(16);
        VarInt::WriteVarIntS64(w, value);
        ByteReader r(w.Data());
        EXPECT_EQ(VarInt::ReadVarIntS64(r), value);
    }
}

TEST(VarInt, OverlongValueLogsAndYieldsZeroAfterFiveBytes) {
    LogCapture log;
    // The fifth byte still has its continuation bit set, so reading gives up there and the sixth
    // byte stays unread.
    const auto bytes = Hex("80 80 80 80 80 01");
    ByteReader reader(bytes);
    EXPECT_EQ(VarInt::ReadVarIntU32(reader), 0u);
    EXPECT_EQ(reader.Position(), 5u);
    EXPECT_TRUE(log.Contains("Failed to ReadVarIntU64"));

    // Nine full groups give 63 bits and the tenth byte supplies the last one, so ten bytes is the
    // longest valid form.
    const auto ten = Hex("FF FF FF FF FF FF FF FF FF 01");
    ByteReader r64(ten);
    EXPECT_EQ(VarInt::ReadVarIntU64(r64), 0xFFFFFFFFFFFFFFFFull);
    const auto eleven = Hex("80 80 80 80 80 80 80 80 80 80 01");
    ByteReader overlong(eleven);
    EXPECT_EQ(VarInt::ReadVarIntU64(overlong), 0u);
    EXPECT_EQ(overlong.Position(), 10u);
}

// Integers with BE in the name go out high byte first, while U16LE, floats and doubles go low byte
// first: 12.5f is 0x41480000 and appears as 00 00 48 41.
TEST(ByteStreams, MixedByteOrders) {
    EXPECT_EQ(Written([](ByteWriter& w) {
                  w.WriteU16BE(0x0102);
                  w.WriteI32BE(-2);
                  w.WriteU16LE(0x0102);
                  w.WriteFloat(12.5f);
                  w.WriteDouble(12.5);
              }),
              "01 02 FF FF FF FE 02 01 00 00 48 41 00 00 00 00 00 00 29 40");
}

// Two 16-bit writes fill the four bytes, so the single byte fails and leaves the length alone. The
// copy made at position 0 then overwrites the first two bytes through the shared buffer, which is
// what length back-patching relies on.
TEST(ByteStreams, WriteBeyondCapacityWritesNothingAndCopiesBackPatch) {
    ByteWriter writer(4);
    ByteWriter slot = writer;
    writer.WriteU16BE(0);
    writer.WriteU16BE(0x0304);
    writer.WriteByte(9);  // no room
    EXPECT_EQ(writer.FailedWrites(), 1);
    EXPECT_EQ(writer.Length(), 4u);
    slot.WriteU16BE(0x0102);
    EXPECT_EQ(ToHex(writer.Data()), "01 02 03 04");
    EXPECT_EQ(slot.Length(), 2u);  // the copy moved, the writer did not
}

TEST(ByteStreams, ShortReadsYieldZerosAndKeepThePosition) {
    const auto bytes = Hex("01 02 03");
    ByteReader reader(bytes);
    EXPECT_EQ(reader.ReadByte(), 1);
    // Four bytes are wanted and two remain, so nothing is consumed; the later 16-bit read still
    // finds 02 03.
    EXPECT_EQ(reader.ReadI32BE(), 0);
    EXPECT_EQ(reader.Position(), 1u);
    EXPECT_EQ(reader.FailedReads(), 1);
    // A seek past the end is refused and counted as a failed read too.
    reader.Seek(10);
    EXPECT_EQ(reader.Position(), 1u);
    EXPECT_EQ(reader.FailedReads(), 2);
    EXPECT_EQ(reader.ReadU16BE(), 0x0203);
}

TEST(PacketHeader, ScoreUpdateHeaderBytes) {
    // The header is a big-endian 16-bit type, here 11, followed by a little-endian float time, six
    // bytes in all.
    EXPECT_EQ(Written([](ByteWriter& w) {
                  ProtoBrokerGlobals::WriteMessageHeader(w, EPBMessageType::ClientScoreUpdate, 12.5f);
              }),
              "00 0B 00 00 48 41");
    const auto bytes = Hex("00 0B 00 00 48 41");
    ByteReader reader(bytes);
    const auto header = ProtoBrokerGlobals::ReadMessageHeader(reader);
    EXPECT_EQ(header.type, EPBMessageType::ClientScoreUpdate);
    EXPECT_EQ(header.time, 12.5f);
}

TEST(PacketHeader, ShortPacketReadsAsNone) {
    // The type's two bytes are present but the time is cut off, and that is enough to make the
    // whole header read as None.
    const auto bytes = Hex("00 0B 00");
    ByteReader reader(bytes);
    EXPECT_EQ(ProtoBrokerGlobals::ReadMessageHeader(reader).type, EPBMessageType::None);
}

TEST(PacketHeader, ClientNeverSendsUnusedOrReservedTypes) {
    for (auto type :
         {EPBMessageType::None, EPBMessageType::Ack, EPBMessageType::ServerMessageBatch,
          EPBMessageType::ClientMessageBatchAck, EPBMessageType::LAST_BASIC_MESSAGE, EPBMessageType::Golf_ShotComplete,
          EPBMessageType::FG_LAST_MESSAGE, EPBMessageType::ServerDataPatch}) {
        EXPECT_FALSE(IsSendableByClient(type)) << EnumName(type);
    }
    EXPECT_TRUE(IsSendableByClient(EPBMessageType::ClientMessageBatch));
    // These numbers are fixed by the enum's position counting or explicit values, so inserting a
    // type in the wrong place shows up here.
    EXPECT_EQ(static_cast<int>(EPBMessageType::Golf_LAST_MESSAGE), 1010);
    EXPECT_EQ(static_cast<int>(EPBMessageType::FG_LAST_MESSAGE), 2004);
}

// Counters compare by distance around a 16-bit circle: 0 is one step after 65535 and so newer. At
// exactly 32768 steps, as with 32771 and 3, neither side counts as newer, so swapping the
// arguments gives -1 again.
TEST(Counters, SerialOrderWrapsAndHalfCircleIsOlderBothWays) {
    const struct {
        std::uint16_t lhs, rhs;
        int expected;
    } cases[] = {{5, 3, 1}, {3, 5, -1}, {0, 65535, 1}, {7, 7, 0}, {32771, 3, -1}, {3, 32771, -1}, {1, 65535, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(ProtoBrokerGlobals::CompareCounter(c.lhs, c.rhs), c.expected) << c.lhs << " vs " << c.rhs;
    }
}

TEST(Utf8, CutsAtWholeCharacters) {
    EXPECT_EQ(CutUtf8("abc", 5), "abc");
    // The character takes bytes 2 and 3, so a limit of 3 would keep only its lead byte; the cut
    // falls back to 2.
    EXPECT_EQ(CutUtf8("ab\xC3\xA9", 3), "ab");  // é would be split
    EXPECT_EQ(CutUtf8("ab\xC3\xA9", 4), "ab\xC3\xA9");
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("h\xC3\xA9 \xF0\x9F\x98\x80")), "h\xC3\xA9 \xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80").size(), 2u);  // one character, two UTF-16 units
}
