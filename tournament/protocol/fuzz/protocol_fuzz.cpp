// Fuzzes packets and data patches. The first byte picks what the rest is:
//   even: one packet, read by its header's type (message body or data patch);
//   odd:  a run of patches for one record tree, each preceded by a u16 big-endian length.
// Beyond not crashing it checks two properties: a message read and written again writes the same bytes a second
// time, and whatever the writer makes of a received tree reads back as a valid patch that gives the same values.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "tournament/protocol/codec.h"
#include "tournament/protocol/globals.h"
#include "tournament/protocol/message_catalog.h"
#include "tournament/protocol/proto_log.h"
#include "tournament/protocol/settings.h"
#include "tournament/protocol/super_tournament_data.h"
#include "tournament/protocol/tests/test_util.h"

using namespace TivProtoBroker;
using TivProtoBroker::Testing::MarkAll;

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz property failed: %s\n", what);
        std::abort();
    }
}

std::vector<std::uint8_t> WriteBody(const BaseMessage& message) {
    ByteWriter writer(1 << 20);
    message.Write(writer);
    return writer.Bytes();
}

void FuzzMessage(EPBMessageType type, ByteReader& reader) {
    auto first = CreateMessage(type);
    if (!first) {
        return;
    }
    first->ReadInto(reader);
    (void)first->ToString();
    const auto once = WriteBody(*first);
    auto second = CreateMessage(type);
    ByteReader again(once);
    second->ReadInto(again);
    Check(second->AppearsValid, "a written body ends with its terminator");
    Check(WriteBody(*second) == once, "a message reads back to the same body");
}

void RoundTripTree(SuperTournamentData& received) {
    SuperTournamentData writerSide;
    {
        // Rebuild the received values on a tree of its own, as a server would hold them.
        ByteWriter all(1 << 22);
        VarTable client;
        DataPatch patch;
        patch.Id = 1;
        MarkAll(received);
        ProtoBrokerAuto::SendPatch(received, client, patch, all, {}, 1.0f);
        ByteReader reader(all.Data());
        Check(ProtoBrokerAuto::RecvPatch(writerSide, reader, 0).ok, "the writer's output is a valid patch");
        Check(reader.Remaining() == 0, "the writer's patch is read to its end");
    }
    Check(ProtoBrokerAuto::ValuesText(writerSide) == ProtoBrokerAuto::ValuesText(received),
          "a tree sent whole arrives whole");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool silenced = [] {
        ProtoLog::SetSink({});
        return true;
    }();
    (void)silenced;
    if (size == 0) {
        return 0;
    }
    const std::span<const std::uint8_t> input(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        ByteReader reader(input);
        const MessageHeader header = ProtoBrokerGlobals::ReadMessageHeader(reader);
        if (header.type == EPBMessageType::ServerDataPatch) {
            SuperTournamentData root;
            if (ProtoBrokerAuto::RecvPatch(root, reader, 0).ok) {
                root.OnRepImplicitUpdates();
            }
            std::string text;
            ProtoBrokerAuto::GenerateVarVersionTableText(root, text);
        } else {
            FuzzMessage(header.type, reader);
        }
        return 0;
    }
    SuperTournamentData root;
    ByteReader chunks(input);
    while (chunks.Remaining() >= 2) {
        const std::uint16_t length = chunks.ReadU16BE();
        const std::size_t take = std::min<std::size_t>(length, chunks.Remaining());
        ByteReader patch(input.subspan(chunks.Position(), take));
        chunks.Seek(chunks.Position() + take);
        if (ProtoBrokerAuto::RecvPatch(root, patch, 0).ok) {
            root.OnRepImplicitUpdates();
            for (const auto& [index, round] : root.Rounds) {
                Check(round->PlayerScores.Count() >= round->Players.Count(), "every slot has a score");
                Check(round->PlayerRanks.size() == round->Players.Count(), "every slot has a rank");
            }
        }
    }
    RoundTripTree(root);
    return 0;
}
