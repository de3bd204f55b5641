/*
 * Turns the hit state into a lamp that is hidden or lit in one of two colours.
 */
#include "games/homerun/presentation/hit_indicator_ui.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rounded_box.h"

namespace Tivra3PrimeBaseball {

void HitIndicatorUI::SetIndicatorState(State state) {
    // Kept before the lamp is looked up, so `Shown` is right even without one.
    shown = state;
    tivra::RoundedBox* lamp = m_indicator.TryGet();
    if (!lamp) {
        return;
    }
    if (state == State::Off) {
        if (lamp->Owner().ActiveSelf()) {
            lamp->Owner().SetActive(false);
        }
        return;
    }
    if (!lamp->Owner().ActiveSelf()) {
        lamp->Owner().SetActive(true);
    }
    const tivra::Color c = state == State::Good ? m_goodColor : m_badColor;
    lamp->look.top = c;
    // A darker foot gives the lamp its shading.
    lamp->look.bottom = c * 0.8f;
}

}  // namespace Tivra3PrimeBaseball
