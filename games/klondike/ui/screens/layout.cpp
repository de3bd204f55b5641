// Layout: the screens laid out for the screen's shape, and popups shrunk to fit a short screen.

#include "games/klondike/ui/klondike_screens.h"

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/pools/pools_manager.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/settings_screen.h"
#include "games/klondike/ui/start_screen.h"

namespace Tivra3PrimeKlondike {

void KlondikeScreens::SetLandscape(bool landscape) {
    if (layOut) {
        layOut(*this, landscape);
    }
}

void KlondikeScreens::FitPanels() {
    // A popup taller than the screen (a landscape screen, or a short one) is shrunk to fit it, whole. The end
    // screen fits its title, card and buttons itself.
    tivra::Canvas* c = canvas.TryGet();
    if (!c || c->ScaleFactor() <= 0) {
        return;
    }
    const float room = float(tivra::Display::Height()) / c->ScaleFactor() - 24;
    const std::pair<tivra::SceneObject*, const char*> modals[] = {
        {settings ? &settings->Owner() : nullptr, "Panel"},
        {confirm ? &confirm->Owner() : nullptr, "Panel"},
        {howToPlay ? &howToPlay->Owner() : nullptr, "Panel"},
        {start ? start->cardPopup.TryGet() : nullptr, "Panel"}};
    for (const auto& [modal, name] : modals) {
        tivra::SceneObject* panel = modal && modal->ActiveInHierarchy() ? modal->Find(name) : nullptr;
        auto* rect = panel ? panel->GetComponent<tivra::RectTransform>() : nullptr;
        if (!rect) {
            continue;
        }
        const float height = rect->Size().y;
        panel->SetLocalScale(height > room && height > 0 ? room / height : 1.0f);
    }
}

}  // namespace Tivra3PrimeKlondike
