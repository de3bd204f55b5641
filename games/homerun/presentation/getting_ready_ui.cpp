/*
 * Writes the countdown's number into its label, and does nothing when the label cannot be reached.
 */
#include "games/homerun/presentation/getting_ready_ui.h"

#include <string>

#include "engine/text/label.h"

namespace Tivra3PrimeBaseball {

void GettingReadyUI::SetCountdownValue(int value) {
    if (tivra::Label* text = m_countdownText.TryGet()) {
        text->SetText(std::to_string(value));
    }
}

}  // namespace Tivra3PrimeBaseball
