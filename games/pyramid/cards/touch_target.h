#pragma once
// What a touch on the table can hit: a stone, the stock's pile or the hold cell. Each finds itself by its collider
// in the stone registry and tells the rules what it is.

#include <string_view>

#include "engine/scene/component.h"
#include "games/common/world/interface_ref.h"
#include "games/pyramid/rules/game_logic.h"

namespace tivra {
class BoxCollider2D;
}

namespace Tivra3PrimeStonerise {

// What the table's pieces read of the world, which implements it and outlives them: its game of the moment (none
// once the world lets it go), the tuning, and the game's named sounds.
class StoneWorld {
public:
    virtual const GameLogic* CurrentGame() const = 0;
    virtual const GlobalConfig& Tuning() const = 0;
    virtual void PlayNamedSound(std::string_view key, float delay = 0, float pitch = 1) = 0;

protected:
    ~StoneWorld() = default;
};

class TouchTarget : public tivra::Component {
public:
    tivra::Ref<tivra::BoxCollider2D> touchTargetCollider;
    Tivra3PrimeCommon::InterfaceRef<StoneWorld> protoWorld;

    virtual Target AsTarget() const = 0;
};

}  // namespace Tivra3PrimeStonerise
