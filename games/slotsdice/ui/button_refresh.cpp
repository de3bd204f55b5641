/*
 * While enabled, records the latest button reported by the press signal that all buttons share,
 * for Refresh to reset.
 */
#include "games/slotsdice/ui/button_refresh.h"

#include "engine/ui/button.h"

namespace Tivra3PrimeSlotsDice {

void ButtonRefresh::OnEnable() {
    // The handler captures this, so OnDisable has to remove it.
    tivra::Button::AnyPress().Add(this, [this](tivra::Button* pressed) { m_lastSelectedObject = tivra::Ref(pressed); });
}

void ButtonRefresh::OnDisable() {
    tivra::Button::AnyPress().RemoveAll(this);
}

void ButtonRefresh::Refresh() {
    tivra::Button* button = m_lastSelectedObject.TryGet();
    if (button && button->IsInteractable()) {
        button->SetEnabled(false);
        button->SetEnabled(true);
    }
    m_lastSelectedObject = {};
}

}  // namespace Tivra3PrimeSlotsDice
