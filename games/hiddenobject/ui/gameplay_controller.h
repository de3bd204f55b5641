#pragma once
// Engages the heads-up display of play with the mode's model and drives what stands around it: the pause window,
// which opens from the display's settings button only while the game has no end reason and closes as the game
// ends, and the callouts and the hints, shown and hidden with the display.

#include <functional>

#include "engine/core/object.h"
#include "games/hiddenobject/world/presentation.h"

namespace Tivra3PrimeHiddenObject {

class AnalyticsSO;
class GameFlowSO;
class HiddenScreens;
class UINotifications;
class UIHintsPanel;
class UIPauseController;

class UIGameplayController {
public:
    UIPauseController* settings = nullptr;
    tivra::Ref<UINotifications> notifications;
    // The contextual hints, started with the display and stopped as it goes.
    UIHintsPanel* hintsPanel = nullptr;
    GameFlowSO* gameFlowSO = nullptr;
    AnalyticsSO* analyticsSO = nullptr;
    std::function<void()> onSettingsEnd, onEndGame;

    // The display of play, which stands in the scene for its whole life.
    HiddenScreens* SpawnView() const { return view; }
    HiddenScreens* View() const { return view; }
    UINotifications* Notifications() const;
    void SetView(HiddenScreens* hud) { view = hud; }

    void OnEngage(UIGameplayPanelDM data);
    void OnDisengage();
    bool Engaged() const { return engaged; }
    // The settings button: the pause window, while the game has no end reason.
    void ShowSettings();
    // The pause window's buttons: close it; end the game (while it has no end reason) and close it.
    void SettingsClose();
    void SettingsEnd();
    void EndGame();
    // A game that ends closes the pause window.
    void OnEndReason(int endReason);

private:
    int EndReasonNow() const;
    HiddenScreens* view = nullptr;
    bool engaged = false;
    int endReasonToken = -1;
};

}  // namespace Tivra3PrimeHiddenObject
