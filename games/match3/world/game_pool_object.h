#pragma once
// The base of the match-3 view's pooled objects: a pool object that reaches the match-3 world it plays in, the
// nearest one above it in the scene, else the one of the loaded scenes.

#include "framework/pools/pool_object.h"

namespace Tivra3PrimeMatch3 {

class GameProtoWorld;

class GamePoolObject : public TivProto::PoolObject {
public:
    GameProtoWorld* World() const;

private:
    mutable tivra::Ref<GameProtoWorld> world;
};

}  // namespace Tivra3PrimeMatch3
