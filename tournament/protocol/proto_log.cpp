/*
 * Sends log texts through one replaceable function shared by the whole process.
 */
#include "tournament/protocol/proto_log.h"

#include <cstdio>

namespace TivProtoBroker {
namespace {

ProtoLog::Sink& CurrentSink() {
    // Built on first use, so logging also works during static initialization.
    static ProtoLog::Sink sink = [](std::string_view text) {
        // A string_view need not end in a zero byte, so the length is passed along.
        std::fprintf(stderr, "[ProtoBroker] %.*s\n", static_cast<int>(text.size()), text.data());
    };
    return sink;
}

}  // namespace

void ProtoLog::Write(std::string_view text) {
    if (auto& sink = CurrentSink()) {
        sink(text);
    }
}

bool ProtoLog::Enabled() {
    return static_cast<bool>(CurrentSink());
}

void ProtoLog::Error(std::string_view text) {
    Write(std::string("Error: ").append(text));
}

ProtoLog::Sink ProtoLog::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    // A moved-from function has an unspecified state, so it must be assigned anew.
    CurrentSink() = std::move(sink);
    return previous;
}

}  // namespace TivProtoBroker
