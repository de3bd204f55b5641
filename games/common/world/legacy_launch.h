#pragma once
// The legacy runtime's life cycle on the shared launch steps: its start screen asks for the start record through
// one `StartRequest` (the start screen's PLAY and the skip path alike, once), its end hands the score to
// `FinishWithHost`, and its end screen's submit goes back through `ReturnToHost` with the game's pools, if any.
//
//     Tivra3PrimeCommon::UseSharedLaunchSteps(scene.CreateObject(...)->AddComponent<Tivra3Runtime>()->hostRoad);

#include "engine/core/object.h"
#include "framework/pools/pools_manager.h"
#include "legacy/host_road.h"

namespace Tivra3PrimeCommon {

void UseSharedLaunchSteps(Tivra3PrimeLegacy::HostRoad& road, tivra::Ref<TivProto::PoolsManager> pools = {});

}  // namespace Tivra3PrimeCommon
