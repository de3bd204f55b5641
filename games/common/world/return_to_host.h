#pragma once
// A game's way back to the host, from its end screen's submit or straight from the end of play: the pools, for a
// game that has them, are told the game is over (the unload destroys their objects; that is no fault to report),
// then the SDK returns to the container.

#include "engine/core/object.h"
#include "framework/pools/pools_manager.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCommon {

inline void ReturnToHost(const tivra::Ref<TivProto::PoolsManager>& pools = {}) {
    if (TivProto::PoolsManager* p = pools.TryGet()) {
        p->Quit();
    }
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->ReturnToContainer();
    }
}

}  // namespace Tivra3PrimeCommon
