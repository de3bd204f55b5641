// The settings screen and the quit popup.

#include "games/freecell/ui/freecell_screens.h"

#include "engine/gfx/display.h"
#include "framework/pools/pools_manager.h"
#include "games/common/scene/card_screen_steps.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/settings_screen.h"
#include "games/freecell/ui/screens/screen_helpers.h"
#include "games/freecell/world/game_proto_world.h"

namespace Tivra3PrimeSolitaireFreecell {

// Either popup counts as an open menu, whereas SettingsOpen looks at the settings screen alone.
bool FreecellScreens::IsMenuOpen() const {
    return Tivra3PrimeCommon::IsMenuOpen(settings, quit);
}

bool FreecellScreens::SettingsOpen() const {
    const Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet();
    return st && st->IsOpen();
}

void FreecellScreens::OpenSettings() {
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet()) {
        st->Open();
    }
}

// Opens only during a game whose rules allow it at this moment. The sound comes after these tests,
// so a refused press stays silent.
void FreecellScreens::OpenQuit() {
    GameProtoWorld& world = GameWorld();
    Tivra3PrimeCommon::ConfirmPopup* q = quit.TryGet();
    if (!q || q->IsOpen() || !world.currentGame || !world.currentGame->IsAllowedToOpenSettings()) {
        return;
    }
    PlayKey("SoundSettingsMenuOpen");
    q->Open();
}

// Both popups are closed before the game is ended, so that neither covers the closing sequence.
// EndEarly ignores the call when there is no game or it has already ended, so a second press adds
// nothing.
void FreecellScreens::EndGamePressed() {
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet()) {
        st->CloseQuietly();
    }
    if (Tivra3PrimeCommon::ConfirmPopup* q = quit.TryGet()) {
        q->Close();
    }
    GameWorld().EndEarly();
}

}  // namespace Tivra3PrimeSolitaireFreecell
