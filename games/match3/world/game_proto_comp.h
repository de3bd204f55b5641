#pragma once
// The base of the match-3 view's components: each reaches the match-3 world it belongs to, the nearest one above it
// in the scene, else the one of the loaded scenes.

#include "engine/scene/component.h"

namespace Tivra3PrimeMatch3 {

class GameProtoWorld;

class GameProtoComp : public tivra::Component {
public:
    GameProtoWorld* World() const;

private:
    mutable tivra::Ref<GameProtoWorld> _world;
};

}  // namespace Tivra3PrimeMatch3
