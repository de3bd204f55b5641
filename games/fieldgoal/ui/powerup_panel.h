#pragma once
// The holder of the power-up slot buttons. It shows once play has begun (never in the daily kick, which offers no
// power-ups) and follows the kick: before play and after the end its buttons take no touches, and during a pull it
// can hide itself (`HideWhileDragging`).

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/fieldgoal/rules/game_state.h"

namespace tivra {
class CanvasGroup;
}  // namespace tivra

namespace Tivra3PrimeFieldGoalKicker {

class FGWorld;
class GameDelegates;

class PowerupPanel : public tivra::Component {
public:
    struct Look {
        bool shown = false;         // the panel is there at all
        bool visible = false;       // its buttons can be seen
        bool interactable = false;  // its buttons take touches
        bool operator==(const Look&) const = default;
    };

    bool HideWhileDragging = false;
    // The slot buttons' groups, which the panel fades and closes to touches together.
    std::vector<tivra::Ref<tivra::CanvasGroup>> groups;
    tivra::Ref<FGWorld> world;

    // How the panel looks for a game (daily or not, begun or not) in a control state.
    static Look LookFor(bool dailyKick, bool gameStarted, EControlState state, bool hideWhileDragging);

    void Listen(GameDelegates& hub);
    void Refresh();
    const Look& Current() const { return look; }

private:
    void OnControlStateChanged(EControlState state);
    EControlState controlState = EControlState::Idle;
    Look look;
};

}  // namespace Tivra3PrimeFieldGoalKicker
