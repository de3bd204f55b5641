/*
 * Switches the owner object on or off from the round's state and the game mode. `Attach` hides it
 * and subscribes; after that, each state event reads the mode afresh from the world's controller
 * and passes both through `ShownIn`.
 */
#include "games/golf/ui/top_buttons_panel.h"

#include <stdexcept>

#include "engine/core/object.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeGolf {

bool TopButtonsPanel::ShownIn(EState state, EGameMode mode) {
    const int value = int(state);
    // This relies on the enumeration's order: a state added between these two shows the bar
    // without being named here, while one added outside them throws until the switch lists it.
    if (value >= int(EState::ShotIntro) && value <= int(EState::ShotDrop)) {
        return true;
    }
    switch (state) {
        case EState::Init:
        case EState::Ready:
        case EState::StartScreen:
        case EState::LoadingHole:
        case EState::Interhole:
            return false;
        case EState::PreFini:
        case EState::Fini:
            return mode == EGameMode::TurboDrive || mode == EGameMode::TurboPutt;
        default:
            throw std::out_of_range("state");
    }
}

void TopButtonsPanel::Attach(GameController& controller) {
    Owner().SetActive(false);
    tivra::Ref<TopButtonsPanel> self(this);
    controller.gameControllerStateChanged.Subscribe([self](EState state) {
        TopButtonsPanel* panel = self.TryGet();
        GWorld* w = panel ? panel->world.TryGet() : nullptr;
        if (w && w->controller) {
            panel->OnGameControllerStateChanged(state, w->controller->GameMode());
        }
    });
}

void TopButtonsPanel::OnGameControllerStateChanged(EState state, EGameMode mode) {
    Owner().SetActive(ShownIn(state, mode));
}

}  // namespace Tivra3PrimeGolf
