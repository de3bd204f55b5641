/*
 * Keeps the world it finds in a mutable reference, so later calls skip the search; a search that
 * finds nothing is repeated on the next call.
 */
#include "games/match3/world/game_pool_object.h"

#include "engine/scene/scene_object.h"
#include "games/match3/world/game_proto_world.h"

namespace Tivra3PrimeMatch3 {

GameProtoWorld* GamePoolObject::World() const {
    if (GameProtoWorld* known = world.TryGet()) {
        return known;
    }
    GameProtoWorld* found = Owner().GetComponentInParent<GameProtoWorld>();
    if (!found) {
        found = GameProtoWorld::Find();
    }
    world = tivra::Ref<GameProtoWorld>(found);
    return found;
}

}  // namespace Tivra3PrimeMatch3
