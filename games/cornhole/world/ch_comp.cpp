/*
 * Finds the cornhole world by a checked cast, so a component under another kind of world gets
 * nullptr rather than a wrongly typed pointer.
 */
#include "games/cornhole/world/ch_comp.h"

#include "engine/core/log.h"
#include "games/cornhole/world/ch_world.h"

namespace Tivra3PrimeCornhole {

void CHComp::Init() {
    ProtoComp::Init();
    if (!WorldOrNull()) {
        tivra::Log::Warning(Owner().Name() + " _World is null");
    }
}

CHWorld* CHComp::WorldOrNull() const {
    return dynamic_cast<CHWorld*>(GetProtoWorld());
}

CHWorld* CHCompPooled::World() const {
    return dynamic_cast<CHWorld*>(GetProtoWorld());
}

}  // namespace Tivra3PrimeCornhole
