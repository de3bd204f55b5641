#include "games/penguin/ui/help_screen.h"

#include "engine/scene/scene_object.h"

namespace Tivra3PrimeGlaciby {

void HelpScreen::OnCreate() {
    tivra::Ref<HelpScreen> self(this);
    for (const tivra::Ref<tivra::Button>& button : closeButtons) {
        if (tivra::Button* b = button.TryGet()) {
            b->onClick.Add(this, [self] {
                if (HelpScreen* s = self.TryGet()) {
                    s->Close();
                }
            });
        }
    }
}

void HelpScreen::OnEnable() {
    if (onShown) {
        onShown();
    }
}

void HelpScreen::Close() {
    if (playSound) {
        playSound("SoundSettingsMenuClose");
    }
    Owner().SetActive(false);
}

}  // namespace Tivra3PrimeGlaciby
