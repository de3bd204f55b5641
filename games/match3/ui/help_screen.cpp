/*
 * Plays the closing sound and switches the screen off on a click of a wired close button, and
 * reports an opening to the world when enabled.
 */
#include "games/match3/ui/help_screen.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "games/match3/world/game_proto_world.h"

namespace Tivra3PrimeMatch3 {

void HelpScreen::WireButtons() {
    if (wired) {
        return;
    }
    // Set before the loop, so a repeat call adds no second listener to a button already wired.
    wired = true;
    tivra::Ref<HelpScreen> self(this);
    for (const auto& button : closeButtons) {
        if (tivra::Button* b = button.TryGet()) {
            b->onClick.Add(this, [self] {
                if (HelpScreen* s = self.TryGet()) {
                    s->OnClickClose();
                }
            });
        }
    }
}

void HelpScreen::OnClickClose() {
    if (GameProtoWorld* w = World()) {
        w->PlaySound("SoundSettingsMenuClose");
    }
    Owner().SetActive(false);
}

void HelpScreen::OnEnable() {
    if (GameProtoWorld* w = World()) {
        w->RecordInfoScreenOpen();
    }
}

}  // namespace Tivra3PrimeMatch3
