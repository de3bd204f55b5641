#pragma once
// A plain help screen over the others: its close buttons switch it off with the settings' closing sound, and every
// time it shows it counts an opening of the information screen for the run's summary.

#include <vector>

#include "games/match3/world/game_proto_comp.h"

namespace tivra {
class Button;
}

namespace Tivra3PrimeMatch3 {

class HelpScreen : public GameProtoComp {
public:
    std::vector<tivra::Ref<tivra::Button>> closeButtons;

    // Wires every close button; the scene calls it once the buttons are in place.
    void WireButtons();
    void OnClickClose();

protected:
    void OnEnable() override;

private:
    bool wired = false;
};

}  // namespace Tivra3PrimeMatch3
