/*
 * Keeps a typed reference to the scene root, refreshed after the base's own validation or Init, or
 * after SetWorld has stored a root by hand.
 */
#include "games/lettercubes/world/game_proto_comp.h"

#include "games/lettercubes/world/game_proto_world.h"

namespace Tivra3PrimeLexitileCubes {

void GameProtoComp::OnValidate() {
    ProtoComp::OnValidate();
    FindWorld();
}

void GameProtoComp::Init() {
    ProtoComp::Init();
    FindWorld();
}

GameProtoWorld* GameProtoComp::ProtoWorld() const {
    return world.TryGet();
}

void GameProtoComp::SetWorld(TivProto::ProtoWorld& root) {
    _protoWorld = tivra::Ref<TivProto::ProtoWorld>(&root);
    FindWorld();
}

void GameProtoComp::FindWorld() {
    // The cast gives null for a root of another type, so ProtoWorld() can return null.
    world = tivra::Ref<GameProtoWorld>(dynamic_cast<GameProtoWorld*>(GetProtoWorld()));
}

}  // namespace Tivra3PrimeLexitileCubes
