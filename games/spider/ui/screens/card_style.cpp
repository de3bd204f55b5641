// The card-style screen: the host skin's card styles and the layout choice.

#include "games/spider/ui/spider_screens.h"

#include <algorithm>

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "framework/pools/pools_manager.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/settings_screen.h"
#include "games/spider/cards/board_view.h"
#include "games/spider/world/game_proto_world.h"

namespace Tivra3PrimeSpider {

// Opens the screen in one of two modes. The automatic one stands before a game and starts it on
// closing; the other only changes the style and returns to where the player was.
void SpiderScreens::OpenCardScreen(bool automatic) {
    tivra::SceneObject* screen = cardScreen.TryGet();
    if (!screen) {
        // Without a screen there would be nothing to close, so the game starts here instead of
        // waiting for it.
        BeginGame();
        return;
    }
    if (!GameWorld().currentGame) {
        PlayerSettings::SetFlag("openedOutOfGameSettingsMenu", true);
    }
    PlayerSettings::SetFlag(PlayerSettings::kSelectedCards, true);
    PlayKey("SoundSettingsMenuOpen");
    // CloseCardScreen reads this to decide whether a game must follow.
    cardScreenAuto = automatic;
    cardScreenOpen = true;
    ShowScreen(cardScreen, cardUiScreen, true);
    if (tivra::Label* t = cardScreenTitle.TryGet()) {
        t->SetText(automatic ? "Settings" : "Card style");
    }
    if (tivra::Button* b = cardScreenClose.TryGet()) {
        if (auto* caption = b->Owner().GetComponentInChildren<tivra::Label>(true)) {
            caption->SetText(automatic ? "Continue" : "Close");
        }
    }
    if (tivra::Button* b = cardScreenScrim.TryGet()) {
        // In automatic mode a press on the scrim does nothing, so the player leaves by the button
        // that now reads "Continue".
        b->interactable = !automatic;
    }
    if (tivra::SceneObject* row = layoutRow.TryGet()) {
        row->SetActive(automatic);
        if (tivra::SceneObject* panel = row->Parent()) {
            auto* rect = panel->GetComponent<tivra::RectTransform>();
            // The panel is 120 units taller when the layout row shows. Both heights are set
            // outright, so reopening in the other mode corrects it.
            rect->sizeDelta.y = automatic ? 660 : 540;
        }
    }
    RefreshCardScreen();
}

void SpiderScreens::CloseCardScreen() {
    // A second close stops here, so it can neither repeat the sound nor start another game.
    if (!cardScreenOpen) {
        return;
    }
    cardScreenOpen = false;
    PlayKey("SoundSettingsMenuClose");
    ShowScreen(cardScreen, cardUiScreen, false);
    if (cardScreenAuto) {
        // Cleared before BeginGame, so the request to start is used up once.
        cardScreenAuto = false;
        BeginGame();
    }
}

// Rebuilds both rows from the stored settings rather than from the button pressed, so it must run
// after a setting is written.
void SpiderScreens::RefreshCardScreen() {
    const int style = PlayerSettings::CardType(GameWorld().isPN);
    for (size_t i = 0; i < cardStyleChoices.size(); ++i) {
        if (tivra::Button* b = cardStyleChoices[i].TryGet()) {
            // The chosen style takes no press.
            b->interactable = int(i) != style;
            b->Owner().SetLocalScale(int(i) == style ? 1.1f : 1.0f);
            if (auto* group = b->Owner().GetComponent<tivra::CanvasGroup>()) {
                group->alpha = int(i) == style ? 1.0f : 0.6f;
            }
        }
    }
    // The flag becomes an index into the layout choices: 0 is portrait, 1 is landscape.
    const int landscape = PlayerSettings::GetFlag(PlayerSettings::kLandscape, 0) ? 1 : 0;
    for (size_t i = 0; i < layoutChoices.size(); ++i) {
        if (tivra::Button* b = layoutChoices[i].TryGet()) {
            b->interactable = int(i) != landscape;
            b->Owner().SetLocalScale(int(i) == landscape ? 1.1f : 1.0f);
            if (auto* group = b->Owner().GetComponent<tivra::CanvasGroup>()) {
                group->alpha = int(i) == landscape ? 1.0f : 0.6f;
            }
        }
    }
}

void SpiderScreens::ChooseCardStyle(int style) {
    if (style == PlayerSettings::CardType(GameWorld().isPN)) {
        return;
    }
    // The clamp keeps the stored style within the list: -1 becomes 0, and a number past the end
    // becomes the last style.
    PlayerSettings::SetInt(PlayerSettings::kCardType, std::clamp(style, 0, PlayerSettings::kCardStyles - 1));
    PlayKey("ThemeSelect");
    if (BoardView* b = board.TryGet()) {
        // The style is read back from the settings, so the board gets the stored value and not the
        // raw argument.
        b->SetStyle(PlayerSettings::CardType(GameWorld().isPN));
    }
    RefreshCardScreen();
}

void SpiderScreens::ChooseLayout(bool landscape) {
    PlayKey("LayoutToggle");
    // Stored before the world switches and the buttons refresh, since RefreshCardScreen reads this
    // flag to mark the choice.
    PlayerSettings::SetFlag(PlayerSettings::kLandscape, landscape);
    GameWorld().SetLandscapeMode(landscape);
    RefreshCardScreen();
}

}  // namespace Tivra3PrimeSpider
