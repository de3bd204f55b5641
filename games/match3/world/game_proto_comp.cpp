/*
 * Resolves the world on first use and remembers it, so a const call may fill the cache; while none
 * is found, each call searches again.
 */
#include "games/match3/world/game_proto_comp.h"

#include "engine/scene/scene_object.h"
#include "games/match3/world/game_proto_world.h"

namespace Tivra3PrimeMatch3 {

GameProtoWorld* GameProtoComp::World() const {
    if (GameProtoWorld* world = _world.TryGet()) {
        return world;
    }
    GameProtoWorld* world = Owner().GetComponentInParent<GameProtoWorld>();
    if (!world) {
        world = GameProtoWorld::Find();
    }
    _world = tivra::Ref<GameProtoWorld>(world);
    return world;
}

}  // namespace Tivra3PrimeMatch3
