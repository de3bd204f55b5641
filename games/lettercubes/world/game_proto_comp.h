#pragma once
// The base of the letter cubes' components: each knows the game's scene root, found among its parents as it is
// created or validated, or told when it stands outside it (on the interface's canvas).

#include "engine/core/object.h"
#include "framework/core/proto_comp.h"

namespace TivProto {
class ProtoWorld;
}

namespace Tivra3PrimeLexitileCubes {

class GameProtoWorld;

class GameProtoComp : public TivProto::ProtoComp {
public:
    void OnValidate() override;
    void Init() override;
    // The game's scene root, or none before it was found or told.
    GameProtoWorld* ProtoWorld() const;
    void SetWorld(TivProto::ProtoWorld& root);

protected:
    tivra::Ref<GameProtoWorld> world;

private:
    void FindWorld();
};

}  // namespace Tivra3PrimeLexitileCubes
