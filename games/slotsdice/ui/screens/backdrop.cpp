// The background behind every screen: a deep gradient with a warm light at its top.

#include "engine/scene/scene_object.h"
#include "engine/ui/rounded_box.h"
#include "games/slotsdice/ui/palette.h"
#include "games/slotsdice/ui/screens/parts.h"
#include "games/slotsdice/ui/slots_screens.h"

namespace Tivra3PrimeSlotsDice {

using namespace ScreenParts;

void SlotsScreens::BuildBackdrop(Ui canvas) {
    // The background: a deep gradient behind every screen.
    Ui back = canvas.Child("Background");
    back.Fill();
    back.Box({.top = Color::Hex(0x3b1a6b), .bottom = Color::Hex(0x12072a), .radius = 0});
    back.Object()->GetComponent<tivra::RoundedBox>()->raycastTarget = false;
    Ui glow = back.Child("Glow");
    glow.At({0.5f, 1}, {0, 0}, {900, 700});
    glow.Box({.top = Color(1, 0.85f, 0.4f, 0.07f), .bottom = Color(1, 0.85f, 0.4f, 0), .radius = 0});
    glow.Object()->GetComponent<tivra::RoundedBox>()->raycastTarget = false;
}

}  // namespace Tivra3PrimeSlotsDice
