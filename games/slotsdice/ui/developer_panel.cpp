/*
 * Builds a hidden panel with its opener and runs the tools behind its buttons. BuildDeveloperPanel
 * puts both tool components on the opener, gives them the same root and panel, and wires the
 * buttons to them. A sheet fill sets m_cheetActivated; from then on DebugCompleteSheet::OnUpdate
 * waits for any bonus to end, hands the game over to the end of the hand and destroys panel and
 * opener. A power-up goes straight to the rules, and the panel closes.
 */
#include "games/slotsdice/ui/developer_panel.h"

#include <string>

#include "engine/core/settings.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/labels.h"
#include "games/slotsdice/world/states.h"
#include "games/slotsdice/world/system_manager.h"

namespace Tivra3PrimeSlotsDice {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;

bool DeveloperToolsEnabled() {
    return tivra::Settings::GetBool("slotsdice.debugTools");
}

void DebugCompleteSheet::Fill(DeveloperSheetFill fill) {
    SystemManager* r = root.TryGet();
    // Leaving before the flag is set means a press made while there are no rules yet doesn't use
    // up the one fill.
    if (!r || !r->rules || m_cheetActivated) {
        return;
    }
    // The flag does three jobs: it blocks another fill, keeps the opener from showing the panel
    // again, and arms OnUpdate to end the hand.
    m_cheetActivated = true;
    r->rules->DeveloperCompleteSheet(fill);
    r->View().Refresh();
    HideUI();
}

void DebugCompleteSheet::OnUpdate() {
    SystemManager* r = root.TryGet();
    // Checked again each frame, so a bonus that the fill sets off can finish before the hand is
    // ended.
    if (!m_cheetActivated || !r || !r->rules || r->rules->BonusActive()) {
        return;
    }
    // When the rules already stand at RoundEnd or HandOver the state isn't set, so a hand that is
    // ending isn't sent there a second time.
    if (IngamePlayingState* playing = r->PlayingState();
        playing && r->rules->subState != SubState::RoundEnd && r->rules->subState != SubState::HandOver) {
        playing->PlayingStateMachine().SetState("IngamePlayingHandOverState");
    }
    // One fill a game: the panel and its opener go with the hand, so that a second fill can't add the card again.
    if (tivra::SceneObject* screen = panel.TryGet()) {
        tivra::Destroy(screen);
    }
    // The opener holds this component and DebugGetPowerups, so both tools go with it. It comes
    // last because nothing here may rely on the object afterwards.
    tivra::Destroy(&Owner());
}

void DebugCompleteSheet::OnCancel() {
    HideUI();
}

void DebugCompleteSheet::HideUI() {
    if (tivra::SceneObject* screen = panel.TryGet()) {
        screen->SetActive(false);
    }
}

// Wires just the entries present at the time of the call. A second call would add the handlers
// again, and one press would then give two power-ups.
void DebugGetPowerups::Bind() {
    for (const DebugPowerUp& entry : m_configPowerUps) {
        tivra::Button* button = entry.m_powerUpObject.TryGet();
        if (!button) {
            continue;
        }
        // Copied so that the handler holds the value itself and not a reference into the vector,
        // whose entries move when it grows.
        const PowerupType type = entry.m_powerUpType;
        button->onClick.Add(this, [this, type] {
            if (SystemManager* r = root.TryGet(); r && r->rules) {
                // From no reel: its token flies from the cabinet's middle.
                r->rules->AddPowerup(type, -1);
                r->View().UpdatePowerupUsability();
                r->View().Refresh();
            }
        });
        // Kept apart from the handler above, so the panel closes even when there were no rules to
        // take the power-up.
        button->onClick.Add(this, [this] { OnCancel(); });
    }
}

void DebugGetPowerups::OnCancel() {
    if (tivra::SceneObject* screen = panel.TryGet()) {
        screen->SetActive(false);
    }
}

void BuildDeveloperPanel(Ui canvas, Ui cabinet, SystemManager& root) {
    if (!DeveloperToolsEnabled()) {
        return;
    }
    // The opener: a small tag in the row of the hands counter and the pause button. The tools live on it.
    Ui opener = cabinet.Child("DeveloperOpener");
    opener.At({0.5f, 1}, {34, -174}, {76, 40});
    opener.Box({.top = Color::Hex(0x0f766e), .bottom = Color::Hex(0x115e59), .radius = 12});
    auto* openButton = opener.Object()->AddComponent<tivra::Button>();
    openButton->label = "Developer";
    Tivra3PrimeCommon::TextLabel(opener, "Label", "DEV", 17, Color::White(), tivra::TextAlign::Center,
                                 tivra::FontWeight::Black);
    auto sheet = opener.Add<DebugCompleteSheet>();
    auto powerups = opener.Add<DebugGetPowerups>();

    Ui panel = canvas.Modal("DeveloperPanel");
    panel.At({0.5f, 0.5f}, {0, 0}, {440, 760});
    panel.Column({.gap = 10, .padding = 24});
    panel.Title("DEVELOPER");
    // The tools show and hide the modal's parent object rather than the panel itself, so whatever
    // else stands under that parent goes with it.
    tivra::SceneObject* screen = panel.Object()->Parent();
    sheet->root = Ref(&root);
    sheet->panel = Ref(screen);
    powerups->root = Ref(&root);
    powerups->panel = Ref(screen);
    panel.Caption("Fill the card");
    // Pairs each caption with a member function, so one loop can wire the buttons; a new fill
    // needs a row here and a method without parameters.
    const std::pair<const char*, void (DebugCompleteSheet::*)()> fills[] = {
        {"Upper sheet short", &DebugCompleteSheet::UnderShootUpperSheet},
        {"Perfect game", &DebugCompleteSheet::PerfectGame},
        {"Perfect game short", &DebugCompleteSheet::UnderShootPerfectGame},
        {"Perfect + two bonus", &DebugCompleteSheet::PerfectGameWithBonusYatzy},
    };
    for (const auto& [caption, handler] : fills) {
        Ref<tivra::Button> button = panel.SecondaryButton(caption);
        // The sheet is looked up through its Ref at each press, so a press after the opener is
        // destroyed does nothing.
        button->onClick.Add(sheet.TryGet(), [sheet, handler] {
            if (DebugCompleteSheet* s = sheet.TryGet()) {
                (s->*handler)();
            }
        });
    }
    panel.Caption("Take a power-up");
    Ui row = panel.Child("PowerupRow");
    row.Height(64);
    const std::pair<const char*, PowerupType> kinds[] = {{"Extra", PowerupType::Extra},
                                                         {"Tip", PowerupType::Tip},
                                                         {"Eraser", PowerupType::Eraser},
                                                         {"Wild", PowerupType::Wild}};
    for (size_t k = 0; k < std::size(kinds); ++k) {
        // Four abreast across the panel.
        Ui spot = row.Child(kinds[k].first);
        // For k from 0 to 3 the offsets are -147, -49, 49 and 147. Buttons 90 wide at steps of 98
        // leave gaps of 8 and span 384, which fits the 392 inside the panel's padding.
        spot.At({0.5f, 0.5f}, {(float(k) - 1.5f) * 98, 0}, {90, 60});
        Ref<tivra::Button> button = spot.SecondaryButton(kinds[k].first);
        button->Owner().GetComponent<tivra::RectTransform>()->Stretch();
        powerups->m_configPowerUps.push_back({button, kinds[k].second});
    }
    // Has to follow the loop, as Bind only sees entries already in the list.
    powerups->Bind();
    panel.Caption("Tutorials");
    Ref<tivra::Button> reset = panel.SecondaryButton("Reset tutorials");
    reset->onClick.Add(sheet.TryGet(), [sheet] {
        // Each link may be missing: without a playing state the reset is skipped, yet the panel
        // still closes.
        DebugCompleteSheet* s = sheet.TryGet();
        SystemManager* r = s ? s->root.TryGet() : nullptr;
        if (IngamePlayingState* playing = r ? r->PlayingState() : nullptr) {
            playing->ResetTutorials();
        }
        if (s) {
            s->OnCancel();
        }
    });
    Ref<tivra::Button> cancel = panel.PrimaryButton("Close");
    cancel->onClick.Add(sheet.TryGet(), [sheet] {
        if (DebugCompleteSheet* s = sheet.TryGet()) {
            s->OnCancel();
        }
    });
    // The panel starts hidden, and the opener's handler below brings it up.
    screen->SetActive(false);
    tivra::Ref<tivra::SceneObject> screenRef(screen);
    openButton->onClick.Add(openButton, [screenRef, sheet] {
        DebugCompleteSheet* s = sheet.TryGet();
        tivra::SceneObject* panelScreen = screenRef.TryGet();
        // One fill a game: the card is full after it.
        if (panelScreen && s && !s->m_cheetActivated) {
            panelScreen->SetActive(true);
        }
    });
}

}  // namespace Tivra3PrimeSlotsDice
