#pragma once
// The other side of the host bridge. Each host (Java over JNI, the pipe, the desktop's own) installs one link;
// every call from the runtime into the host goes through it by method name with boxed arguments.

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Tivra3PrimeAPI {

class EngineAndroidNativeAPI;

// A text, a boxed boolean, a boxed float, or the proxy object of the announcement.
using HostArg = std::variant<std::string, bool, float, std::shared_ptr<EngineAndroidNativeAPI>>;

class HostLink {
public:
    virtual ~HostLink() = default;
    // Throws when the host can't take the call; the bridge logs that and carries on.
    virtual void Call(const std::string& methodName, const std::vector<HostArg>& args) = 0;

    // What a host method that answers gives back.
    using HostResult = std::variant<std::string, bool, float>;
    enum class ResultKind { Text, Flag, Number };
    // Calls a host method that answers with a value of that kind. Throws when the host can't take the call or
    // gives back nothing of that kind; a host whose methods never answer (the pipe's, whose lines only go out)
    // keeps this default, which refuses.
    virtual HostResult CallForResult(const std::string& methodName, const std::vector<HostArg>& args, ResultKind kind);

    // The link in use, or nullptr when no host is attached.
    static std::shared_ptr<HostLink> Current();
    static void Install(std::shared_ptr<HostLink> link);

private:
    static std::shared_ptr<HostLink>& Slot();
};

}  // namespace Tivra3PrimeAPI
