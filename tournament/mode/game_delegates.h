#pragma once
// The tournament scene's small event hub, through which the client, the screens and the debug tools tell each
// other things without holding one another. An event without listeners is not raised.

#include <cstdint>
#include <string>

#include "engine/core/event.h"

namespace TivSuperTournament {

struct GameDelegates {
    tivra::Event<> StartPlaying;                                         // a round's game starts loading
    tivra::Event<const std::string&> NetLog;                             // nothing raises it yet
    tivra::Event<> InjectDisconnect;                                     // the debug overlay cuts the link
    tivra::Event<> InjectDisconnectLong;                                 // the same, and the reconnect waits 5 s more
    tivra::Event<> FlushEverything;                                      // nothing raises it yet
    tivra::Event<const std::string&, std::uint16_t> ConnectingToServer;  // the client connects
    tivra::Event<> DebugMenuStartClicked;                                // the test console's start button

    void EmitStartPlaying() { Emit(StartPlaying); }
    void EmitNetLog(const std::string& text) { Emit(NetLog, text); }
    void EmitInjectDisconnect() { Emit(InjectDisconnect); }
    void EmitInjectDisconnectLong() { Emit(InjectDisconnectLong); }
    void EmitFlushEverything() { Emit(FlushEverything); }
    void EmitConnectingToServer(const std::string& address, std::uint16_t port) {
        Emit(ConnectingToServer, address, port);
    }
    void EmitDebugMenuStartClicked() { Emit(DebugMenuStartClicked); }

private:
    template <typename E, typename... Args>
    static void Emit(E& event, const Args&... args) {
        if (event.Count() > 0) {
            event.Raise(args...);
        }
    }
};

}  // namespace TivSuperTournament
