#pragma once
// The keyboard's shortcuts during a game: Return, Backspace and C are the Submit, Undo and Clear buttons, with the
// buttons' own guards.

#include "framework/core/proto_comp.h"
#include "framework/core/proto_world.h"

namespace Tivra3PrimeLexitileCubes {

class Hotkeys : public TivProto::ProtoComp {
public:
    // It may stand outside the scene root (on the interface's canvas): it is told its world.
    void SetWorld(TivProto::ProtoWorld& world) { _protoWorld = tivra::Ref<TivProto::ProtoWorld>(&world); }

protected:
    void OnUpdate() override;
};

}  // namespace Tivra3PrimeLexitileCubes
