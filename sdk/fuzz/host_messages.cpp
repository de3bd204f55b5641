// Fuzzes the host's messages through one running session, as a host app would send them. Each line of the input
// is one message, its first character saying which:
//   L  loadGame with the rest as the load record's JSON (sent in base64, as hosts do)
//   J  provideJoinRecord with the rest as the join message's JSON (base64)
//   S  startGameReady with the rest as the answer's JSON, sealed with the entry's key
//   A  an app action with the rest as its text, through the proxy
//   P  the proxy's getReplayFilePath with the rest as the entry id
//   R  reset
//   M  the rest sent as it is, its first byte picking loadGame, provideJoinRecord or startGameReady
//   W  waits a digit's number of tens of frames
//   D  the rest wrapped in JSON nested deeper than the input could spell out (up to 25,600 levels of arrays or
//      objects, by its first two bytes), sent as L, J or S would send it
// Five frames follow each message. After the last, a reset brings the runtime back to its container, as the next
// input expects it. The small stand-in game is the only game there is.

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/crypto.h"
#include "engine/core/log.h"
#include "sdk/bridge/nimbrel.h"
#include "sdk/host/host_session.h"
#include "sdk/testing/stand_in_game.h"

using Tivra3PrimeAPI::HostSession;
using Tivra3PrimeAPI::Nimbrel;

namespace {

HostSession& Session() {
    static std::unique_ptr<HostSession> session = [] {
        tivra::Log::SetStderrEnabled(false);
        StandIn::Register();
        HostSession::Options options;
        options.dataFolder = std::filesystem::temp_directory_path() / ("tivra-fuzz-host-" + std::to_string(::getpid()));
        std::filesystem::remove_all(options.dataFolder);
        auto made = std::make_unique<HostSession>(options, [](const tivra::Value&) {});
        made->Step(120);
        return made;
    }();
    return *session;
}

const std::string& Key() {
    static const std::string key =
        Nimbrel::DeriveKey("3f2b8c1e-5d47-4a96-b0e3-7c19d2f6a845", "a81d6e40-92bc-4f37-8d05-e6c3b7194f2a");
    return key;
}

void Deliver(HostSession& session, char kind, const std::string& rest) {
    switch (kind) {
        case 'L':
            session.Send("loadGame", tivra::Base64Encode(rest));
            break;
        case 'J':
            session.Send("provideJoinRecord", tivra::Base64Encode(rest));
            break;
        case 'S':
            session.Send("startGameReady", tivra::Base64Encode(Nimbrel::Encrypt(rest, Key())));
            break;
        case 'A':
            session.Proxy("appAction", rest);
            break;
        case 'P':
            session.Proxy("getReplayFilePath", rest);
            break;
        case 'R':
            session.Send("reset", "");
            break;
        case 'M': {
            static const char* kMethods[] = {"loadGame", "provideJoinRecord", "startGameReady"};
            int which = rest.empty() ? 0 : static_cast<unsigned char>(rest[0]) % 3;
            session.Send(kMethods[which], rest.empty() ? rest : rest.substr(1));
            break;
        }
        case 'D': {
            const unsigned char how = rest.empty() ? 0 : static_cast<unsigned char>(rest[0]);
            const unsigned char deep = rest.size() < 2 ? 0 : static_cast<unsigned char>(rest[1]);
            const size_t levels = 100 * (size_t(deep) + 1);
            const bool objects = how & 4;
            std::string text;
            text.reserve(levels * 6 + rest.size());
            for (size_t i = 0; i < levels; ++i) {
                text += objects ? "{\"a\":" : "[";
            }
            text += rest.size() > 2 ? rest.substr(2) : "0";
            for (size_t i = 0; i < levels; ++i) {
                text += objects ? '}' : ']';
            }
            Deliver(session, "LJS"[how % 3], text);
            return;
        }
        case 'W':
            session.Step(rest.empty() || rest[0] < '0' || rest[0] > '9' ? 10 : 10 * (rest[0] - '0'));
            return;
        default:
            return;
    }
    session.Step(5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HostSession& session = Session();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    int messages = 0;
    for (size_t start = 0; start < input.size() && messages < 32; ++messages) {
        size_t end = input.find('\n', start);
        std::string_view line =
            input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? input.size() : end + 1;
        if (!line.empty()) {
            Deliver(session, line[0], std::string(line.substr(1)));
        }
    }
    session.Send("reset", "");
    session.Step(60);
    return 0;
}
