// The mode's popup as the flow asks for it: put off under an open pause screen, and play begun once it has gone.

#include "games/bubbles/ui/bubbles_screens.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"

namespace Tivra3PrimeBubblePopper {

using tivra::Ref;

void BubblesScreens::ShowModePopup(EGameMode mode, std::function<void()> onClose) {
    UIGameModePopup* p = modePopup.TryGet();
    if (!p || !p->ShowInGame) {
        onClose();
        return;
    }
    Ref<BubblesScreens> later(this);
    if (PutOffWhilePaused([later, mode, onClose] {
            if (BubblesScreens* s = later.TryGet()) {
                s->ShowModePopup(mode, onClose);
            }
        })) {
        return;
    }
    UIGameModePopupDM model;
    model.OnClose = [later, onClose = std::move(onClose)] {
        // Play does not begin under a pause screen that focus loss opened as the popup went: it begins as that
        // closes.
        BubblesScreens* s = later.TryGet();
        if (s && !s->PutOffWhilePaused(onClose)) {
            onClose();
        }
    };
    p->GameMode = mode;
    p->Show(std::move(model));
}

}  // namespace Tivra3PrimeBubblePopper
