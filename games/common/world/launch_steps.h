#pragma once
// The two steps of a game's launch that must happen once however many ways lead to them: asking the SDK for the
// start record (PLAY, the rules' last page, a direct start), and the hand-over at the end of play (the sequence's
// own end, a press that hurries it). The legacy runtime's life cycle takes them through `UseSharedLaunchSteps`
// (legacy_launch.h).
//
//     if (!startRequest.Ask(this, &UI::OnStartRecordReady)) return;       // asked before: nothing more to do
//     endHandOver.Take(showsEndScreen, world.poolsManager, [&] { screens->ShowEndScreen(); });

#include <functional>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/value.h"
#include "framework/pools/pools_manager.h"
#include "games/common/world/return_to_host.h"
#include "games/common/world/while_alive.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCommon {

class StartRequest {
public:
    // The first call asks the SDK (when there is one) and hands the record to `owner`'s `ready` (a member
    // function, or a callable taking the owner and the record) while the owner lives; it returns false on every
    // later call, which then does nothing.
    template <typename Owner, typename Ready>
    bool Ask(Owner* owner, Ready ready) {
        if (asked) {
            return false;
        }
        asked = true;
        if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
            sdk->StartGame(WhileAlive(owner, [ready = std::move(ready)](Owner& o, const tivra::Value& record) {
                std::invoke(ready, o, record);
            }));
        }
        return true;
    }
    bool Asked() const { return asked; }

private:
    bool asked = false;
};

class EndHandOver {
public:
    // The end screen (`showEndScreen`) when the entry shows one and there are screens for it, otherwise straight
    // back to the host. False, doing nothing, once it was taken.
    template <typename ShowEndScreen>
    bool Take(bool showsEndScreen, const tivra::Ref<TivProto::PoolsManager>& pools, ShowEndScreen&& showEndScreen) {
        if (taken) {
            return false;
        }
        taken = true;
        if (showsEndScreen) {
            std::forward<ShowEndScreen>(showEndScreen)();
        } else {
            ReturnToHost(pools);
        }
        return true;
    }
    bool Taken() const { return taken; }

private:
    bool taken = false;
};

}  // namespace Tivra3PrimeCommon
