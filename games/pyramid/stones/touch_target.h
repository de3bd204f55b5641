#pragma once
// What a touch on the table can hit: a stone, the stock's pile or the hold cell. Each finds itself by its collider
// in the stone registry and tells the rules what it is.

#include "engine/scene/component.h"
#include "games/pyramid/rules/game_logic.h"

namespace tivra {
class BoxCollider2D;
}

namespace Tivra3PrimeStonerise {

class GameProtoWorld;

class TouchTarget : public tivra::Component {
public:
    tivra::Ref<tivra::BoxCollider2D> touchTargetCollider;
    GameProtoWorld* protoWorld = nullptr;

    virtual Target AsTarget() const = 0;
};

}  // namespace Tivra3PrimeStonerise
