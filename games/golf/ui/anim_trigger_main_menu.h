#pragma once
// The start panel's hook into its own animation: as the buttons come up, a start screen that shows before the
// round's controller exists puts up the wait wheel with its start-game line, so a player who presses PLAY at once
// sees the game being made ready. Once the controller exists it does nothing.

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace Tivra3PrimeCommon {
class LoadingIcon;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeGolf {

class GWorld;

class AnimTrigger_MainMenu : public tivra::Component {
public:
    tivra::Ref<GWorld> world;
    tivra::Ref<Tivra3PrimeCommon::LoadingIcon> loading;

    // The panel animation's event; true when it put the wheel up.
    bool AnimTrigger_LoadingWheel();
};

}  // namespace Tivra3PrimeGolf
