/*
 * Pauses and resumes the game around the tutorial's menu: opening sets the time scale to 0 and
 * pauses the reel loops, going on with the tutorial reverses both, and SetOpen keeps the panel and
 * its opener opposite. The buttons do nothing here until OnStart has bound them. The two ways out
 * of the tutorial close the panel and hand over to the playing state.
 */
#include "games/slotsdice/ui/dialog_tutorial_settings.h"

#include <string>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "games/common/appkit/localization.h"
#include "games/slotsdice/world/states.h"
#include "games/slotsdice/world/system_manager.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeSlotsDice {

void DialogTutorialSettings::OnStart() {
    const std::pair<tivra::Ref<tivra::Button>, void (DialogTutorialSettings::*)()> bindings[] = {
        {m_secondaryCloseButton, &DialogTutorialSettings::DisableSettings},
        {m_closeButton, &DialogTutorialSettings::EnableSettings},
        {m_continueButton, &DialogTutorialSettings::DisableSettings},
        {m_mainMenuButton, &DialogTutorialSettings::MainMenu},
        {m_newGameButton, &DialogTutorialSettings::NewGame},
    };
    for (const auto& [button, handler] : bindings) {
        if (tivra::Button* b = button.TryGet()) {
            b->onClick.Add(this, handler);
        }
    }
}

void DialogTutorialSettings::SetOpen(bool open) {
    if (tivra::SceneObject* panel = m_settingsUI.TryGet()) {
        panel->SetActive(open);
    }
    if (tivra::Button* opener = m_closeButton.TryGet()) {
        opener->Owner().SetActive(!open);
    }
}

void DialogTutorialSettings::EnableSettings() {
    SystemManager* r = root.TryGet();
    if (r) {
        r->m_gameAudio.PlayForwardSound();
    }
    SetOpen(true);
    tivra::Time::SetTimeScale(0);
    if (r) {
        r->PauseSlotLoops(true);
    }
    if (tivra::Label* version = m_Version.TryGet()) {
        // No SDK instance and an empty hash both end as "Dev" after the prefix; a hash of a1b2 is
        // shown as it is.
        auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
        const std::string hash = sdk ? sdk->GetBuildHash() : "";
        version->SetText(Tivra3PrimeAppKit::Loc::Str("Build: ") + (hash.empty() ? "Dev" : hash));
    }
}

void DialogTutorialSettings::DisableSettings() {
    SystemManager* r = root.TryGet();
    if (r) {
        r->m_gameAudio.PlayBackwardSound();
    }
    SetOpen(false);
    // Set to 1 outright, not to the scale that was running before the menu opened.
    tivra::Time::SetTimeScale(1);
    if (r) {
        r->PauseSlotLoops(false);
    }
}

// Time scale and loops are still as EnableSettings set them when TutorialMainMenu is called.
// Without a root or a playing state, closing the panel is all that happens.
void DialogTutorialSettings::MainMenu() {
    SetOpen(false);
    if (SystemManager* r = root.TryGet(); r && r->PlayingState()) {
        r->PlayingState()->TutorialMainMenu();
    }
}

void DialogTutorialSettings::NewGame() {
    SetOpen(false);
    if (SystemManager* r = root.TryGet(); r && r->PlayingState()) {
        r->PlayingState()->TutorialNewGame();
    }
}

}  // namespace Tivra3PrimeSlotsDice
