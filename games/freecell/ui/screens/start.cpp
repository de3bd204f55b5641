// The start screen and the how-to-play pages opened from it.

#include "games/freecell/ui/freecell_screens.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/settings_screen.h"
#include "games/freecell/ui/glyph_background.h"
#include "games/freecell/ui/menu_intro.h"
#include "games/freecell/ui/screens/screen_helpers.h"
#include "games/freecell/world/game_proto_world.h"
#include "games/freecell/world/input_handler.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeSolitaireFreecell {

bool FreecellScreens::DealSkipped() const {
    const InputHandler* in = input.TryGet();
    return in && in->skipped;
}

// An out-of-range mode is pulled to the nearest valid one: -1 becomes 0. This has to run before
// ActivateHud, which reads partnerSkin to decide on the emblem.
void FreecellScreens::ModeKnown(int m) {
    mode = std::clamp(m, 0, UI::kGameModes - 1);
    GameProtoWorld& world = GameWorld();
    // With no configuration loaded yet, the game takes its ordinary look.
    const bool partner = world.DataConfig && world.DataConfig->SkinName.Get() == kPartnerSkin;
    partnerSkin = partner;
    if (partner) {
        for (auto& object : ZorwickHideObjects) {
            SetActive(object, false);
        }
    }
    // The partner skin wears its own palette and logo.
    colors->SetColorScheme(partner ? &colors->plum : &colors->indigo);
    if (tivra::Image* l = logo.TryGet()) {
        l->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(partner ? "logo_freecell_partner" : "logo_freecell");
    }
    if (tivra::Image* h = hero.TryGet()) {
        h->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(partner ? "start_hero_partner" : "start_hero");
    }
    if (buildHowToPlay) {
        buildHowToPlay(*this, mode);
    }
}

// Start screen and HUD are exclusive: this hides the HUD, and ActivateHud hides the start screen.
// The background is livelier here, at 0.6, until PlayPressed brings it down to 0.1.
void FreecellScreens::ShowStartScreen() {
    SetActive(startScreen, true);
    SetActive(hud, false);
    if (GlyphBackground* g = background.TryGet()) {
        g->excitementTarget = 0.6f;
    }
    if (MenuIntro* m = menuIntro.TryGet()) {
        m->Play();
    }
    // A few bursts behind the logo while the screen comes in.
    startFireworksLeft = 2.4f;
}

// Runs on a press of Play and again from GameCreated, so the screen is gone however the game came
// to start. The intro is ended first, while its screen is still active.
void FreecellScreens::HideStartScreen() {
    if (MenuIntro* m = menuIntro.TryGet()) {
        m->Skip();
    }
    SetActive(startScreen, false);
}

// Until the how-to-play pages have been opened for this mode, a press shows them instead of
// starting. Opening them marks them seen, so the next press goes on to the game.
void FreecellScreens::PlayPressed() {
    if (!UI::TutorialSeen(Root().gameMode)) {
        HowToPlayPressed();
        return;
    }
    PlayKey("SoundStartButton");
    // Both buttons go dead before anything else happens, so a second press cannot start the game
    // again or open the pages over the loading icon.
    SetInteractable(playButton, false);
    SetInteractable(howToPlayButton, false);
    HideStartScreen();
    if (Tivra3PrimeCommon::LoadingIcon* l = loading.TryGet()) {
        l->Show(true, true);
    }
    if (InputHandler* in = input.TryGet()) {
        in->startButtonPressed = true;
    }
    if (GlyphBackground* g = background.TryGet()) {
        g->excitementTarget = 0.1f;
    }
    Root().StartGame();
}

void FreecellScreens::HowToPlayPressed() {
    PlayKey("SoundHowToPlayButton");
    OpenHowToPlay(nullptr);
}

// The pages count as seen once they open, not when they are closed. If the pager is missing or
// refuses, the mark is not set and the result is false, so PlayPressed will offer them again.
bool FreecellScreens::OpenHowToPlay(std::function<void()> onClose) {
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    if (!pager || !pager->Open(std::move(onClose))) {
        return false;
    }
    UI::SetTutorialSeen(Root().gameMode);
    return true;
}

}  // namespace Tivra3PrimeSolitaireFreecell
