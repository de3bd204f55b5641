#pragma once
// The top bar over play (the hole, the score, the clock and the wind): shown from a shot's intro to the ball's drop,
// hidden before play and between holes, and kept over the turbo modes' result at the end.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/golf/flow/game_controller.h"
#include "games/golf/flow/golf_config.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

class TopButtonsPanel : public tivra::Component {
public:
    // Whether the bar shows in a state of the round in a mode; a state outside the enumeration throws
    // std::out_of_range naming "state".
    static bool ShownIn(EState state, EGameMode mode);

    tivra::Ref<GWorld> world;

    // Follows the round's state from now on; the bar starts hidden.
    void Attach(GameController& controller);
    void OnGameControllerStateChanged(EState state, EGameMode mode);
};

}  // namespace Tivra3PrimeGolf
