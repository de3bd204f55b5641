/*
 * Shows one step of a countdown by using the value to index two sprite lists, swapping the
 * number's picture while its pulse is switched off, and giving the dice images that still exist
 * one shared picture.
 */
#include "games/slotsdice/ui/getting_ready_ui.h"

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "games/slotsdice/ui/transform_ping_pong.h"

namespace Tivra3PrimeSlotsDice {

void GettingReadyUI::SetCountdownValue(int value) {
    if (tivra::Label* text = m_countdownText.TryGet()) {
        text->SetText("");
    }
    // The calls left count from 1 and the lists from 0, so 3 picks entry 2. Zero and negatives
    // take entry 0, which also keeps a negative from wrapping to a huge index.
    const size_t index = value > 0 ? size_t(value - 1) : 0;
    if (index < m_countDownTextSprites.size()) {
        TransformPingPongControls* pulse = m_countDownNumberControl.TryGet();
        if (pulse) {
            pulse->SetEnabled(false);
        }
        if (tivra::Image* number = m_countDownSprite.TryGet()) {
            number->sprite = m_countDownTextSprites[index];
        }
        if (pulse) {
            pulse->SetEnabled(true);
        }
    }
    if (index < m_countDownDiceSprites.size()) {
        for (const tivra::Ref<tivra::Image>& die : m_countDownDice) {
            if (tivra::Image* image = die.TryGet()) {
                image->sprite = m_countDownDiceSprites[index];
            }
        }
    }
}

}  // namespace Tivra3PrimeSlotsDice
