#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace TivProtoBroker {

// The protocol's debug log. It goes to standard error unless a sink is set (tests and the fuzzer set their own).
class ProtoLog {
public:
    using Sink = std::function<void(std::string_view)>;

    static void Write(std::string_view text);
    static void Error(std::string_view text);
    // Whether anything listens; hot paths skip building texts otherwise.
    static bool Enabled();
    // Replaces the sink; an empty function silences the log. Returns the previous sink.
    static Sink SetSink(Sink sink);
};

}  // namespace TivProtoBroker
