#pragma once
// The developer tools, built only under the runtime setting "slotsdice.debugTools" (off by default): a player could
// otherwise fill the card or take power-ups in a game whose score is submitted. A small button on the cabinet opens
// one panel with both tools: fills of the whole scorecard (`DebugCompleteSheet`), after which the hand ends and the
// card, being full, ends the game; a power-up of each kind straight into the tray (`DebugGetPowerups`); and a reset
// of the tutorials' stored mark.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/slotsdice/rules/playing_rules.h"
#include "games/slotsdice/rules/types.h"

namespace tivra {
class Button;
}

namespace Tivra3PrimeSlotsDice {

class SystemManager;

// Whether this run offers the developer tools.
bool DeveloperToolsEnabled();

// Both tools sit on the opener, which stays active while the panel they close hides.
class DebugCompleteSheet : public tivra::Component {
public:
    tivra::Ref<SystemManager> root;
    tivra::Ref<tivra::SceneObject> panel;
    bool m_cheetActivated = false;

    void UnderShootUpperSheet() { Fill(DeveloperSheetFill::UnderShootUpperSheet); }
    void PerfectGame() { Fill(DeveloperSheetFill::PerfectGame); }
    void UnderShootPerfectGame() { Fill(DeveloperSheetFill::UnderShootPerfectGame); }
    void PerfectGameWithBonusYatzy() { Fill(DeveloperSheetFill::PerfectGameWithBonusYatzy); }
    void OnCancel();
    // Hides the panel.
    void HideUI();

protected:
    // Once a fill has run and no bonus shows, the hand ends: the full card then ends the game.
    void OnUpdate() override;

private:
    void Fill(DeveloperSheetFill fill);
};

struct DebugPowerUp {
    tivra::Ref<tivra::Button> m_powerUpObject;
    PowerupType m_powerUpType = PowerupType::None;
};

class DebugGetPowerups : public tivra::Component {
public:
    tivra::Ref<SystemManager> root;
    tivra::Ref<tivra::SceneObject> panel;
    std::vector<DebugPowerUp> m_configPowerUps;

    // Binds each entry's button: its power-up into the tray, then the panel closes.
    void Bind();
    void OnCancel();
};

// The opener on the cabinet and the panel over it; nothing without the setting.
void BuildDeveloperPanel(tivra::Ui canvas, tivra::Ui cabinet, SystemManager& root);

}  // namespace Tivra3PrimeSlotsDice
