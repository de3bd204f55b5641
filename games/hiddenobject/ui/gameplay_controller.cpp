/*
 * Brings the gameplay screen up and takes it down again. Engaging keeps the caller's end
 * callbacks, listens for the end reason, fills the panel and starts hints and notifications;
 * disengaging undoes the listening and hides or stops them. ShowSettings opens the settings window
 * only while the end reason is 0, and a change to another value closes it.
 */
#include "games/hiddenobject/ui/gameplay_controller.h"

#include "games/hiddenobject/ui/hidden_screens.h"
#include "games/hiddenobject/ui/notifications.h"
#include "games/hiddenobject/ui/settings_windows.h"
#include "games/hiddenobject/world/groups.h"
#include "games/hiddenobject/world/hidden_world.h"
#include "games/hiddenobject/world/hints.h"

namespace Tivra3PrimeHiddenObject {

UINotifications* UIGameplayController::Notifications() const {
    return notifications.TryGet();
}

// With no game flow set this gives 0, which callers take as a game still running.
int UIGameplayController::EndReasonNow() const {
    return gameFlowSO ? gameFlowSO->EndReason.Value() : 0;
}

void UIGameplayController::OnEngage(UIGameplayPanelDM data) {
    // Engaging twice drops the old listener first; otherwise its token would be overwritten and it
    // could no longer be removed.
    if (engaged) {
        OnDisengage();
    }
    engaged = true;
    if (gameFlowSO) {
        endReasonToken = gameFlowSO->EndReason.OnValueChanged.Add([this](int reason) { OnEndReason(reason); });
    }
    // Replaces any handler the caller gave. This and the two copies below must come before the
    // data is moved into the panel.
    data.OnSettingsClicked = [this] { ShowSettings(); };
    onSettingsEnd = data.OnSettingsEnd;
    onEndGame = data.OnEndGame;
    if (HiddenScreens* hud = SpawnView()) {
        hud->SetupGameplayPanel(std::move(data));
    }
    if (hintsPanel) {
        hintsPanel->Start();
    }
    if (UINotifications* n = notifications.TryGet()) {
        n->Show();
    }
    if (settings) {
        settings->DisengageController();
    }
}

void UIGameplayController::OnDisengage() {
    onSettingsEnd = nullptr;
    engaged = false;
    // A token of -1 means nothing is subscribed, so a repeated call removes nothing.
    if (gameFlowSO && endReasonToken >= 0) {
        gameFlowSO->EndReason.OnValueChanged.Remove(endReasonToken);
    }
    endReasonToken = -1;
    if (settings) {
        settings->DisengageController();
    }
    if (UINotifications* n = notifications.TryGet()) {
        n->Hide();
    }
    if (hintsPanel) {
        hintsPanel->Stop();
    }
    if (HiddenScreens* hud = SpawnView()) {
        hud->HideGameplayPanel();
    }
}

void UIGameplayController::OnEndReason(int endReason) {
    if (engaged && endReason != 0 && settings) {
        settings->DisengageController();
    }
}

void UIGameplayController::ShowSettings() {
    if (EndReasonNow() == 0 && settings) {
        settings->OnEngage();
    }
}

void UIGameplayController::SettingsClose() {
    if (settings) {
        settings->DisengageController();
    }
}

void UIGameplayController::SettingsEnd() {
    // The window goes at once, before the game it covers ends.
    if (settings) {
        settings->DisengageController(true);
    }
    // With an end reason of 2, say, the window still closes, but neither the analytics event nor
    // the callback fires.
    if (EndReasonNow() == 0) {
        if (analyticsSO) {
            analyticsSO->OnEndGamePressed.Raise();
        }
        if (onSettingsEnd) {
            onSettingsEnd();
        }
    }
}

// Unlike SettingsEnd, this does not look at the end reason.
void UIGameplayController::EndGame() {
    if (onEndGame) {
        onEndGame();
    }
}

}  // namespace Tivra3PrimeHiddenObject
