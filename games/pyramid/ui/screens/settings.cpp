// The settings screen and ending early: the quit popup, undo and the clock lifted over the popups.

#include "games/pyramid/ui/pyramid_screens.h"

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/toggle.h"
#include "games/common/audio/sound_player.h"
#include "games/common/scene/card_screen_steps.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/settings_screen.h"
#include "games/pyramid/ui/glyph_mat_manager.h"
#include "games/pyramid/world/game_proto_world.h"

namespace Tivra3PrimeStonerise {

void PyramidScreens::OnClickSettings() {
    CloseAllTips();
    Tivra3PrimeCommon::SettingsScreen* screen = settings.TryGet();
    if (!screen || !screen->Open()) {
        return;
    }
    // The game does not pause: the settings show no pause clocks, and effects are always full.
    if (tivra::SceneObject* c = screen->clocks.TryGet()) {
        c->SetActive(false);
    }
    if (tivra::Toggle* t = screen->effectsToggle.TryGet()) {
        t->Owner().SetActive(false);
    }
    if (GlyphMatManager* g = glyphs.TryGet()) {
        g->Sizzle(0.75f);
    }
}

void PyramidScreens::OnClickQuit() {
    Play("SoundSettingsMenuOpen");
    CloseAllTips();
    if (Tivra3PrimeCommon::ConfirmPopup* q = quitConfirm.TryGet()) {
        q->Open();
    }
}

void PyramidScreens::EndGameFromQuit() {
    Play("SoundSettingsMenuClose");
    if (Tivra3PrimeCommon::ConfirmPopup* q = quitConfirm.TryGet()) {
        q->Close();
    }
    GameWorld().EndEarly();
}

void PyramidScreens::EndGameFromSettings() {
    // Ending the game has sounded the close: the settings leave with it, quietly.
    EndGameFromQuit();
    if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet()) {
        s->CloseQuietly();
    }
}

void PyramidScreens::OnClickUndo() {
    if (GameProtoWorld& world = GameWorld(); world.currentGame) {
        world.currentGame->Undo(PointerInfo{});
    }
}

void PyramidScreens::MakeTimerVisible(bool on) {
    tivra::SceneObject* h = hud.TryGet();
    tivra::Canvas* layer = timerCanvas.TryGet();
    if (!h || !h->ActiveInHierarchy() || !layer) {
        return;
    }
    layer->overrideSorting = on;
    layer->sortingOrder = on ? 11 : 0;
}

bool PyramidScreens::MenuOpen() const {
    return Tivra3PrimeCommon::IsMenuOpen(settings, quitConfirm);
}

}  // namespace Tivra3PrimeStonerise
