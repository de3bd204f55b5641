/*
 * Bind wires the buttons to the world, which decides what a press leads to, while the settings go
 * through a callback set from outside. Both ways of starting a run pass through PlayGame; the
 * rules' PLAY also sets a flag that AcceptsFocus reads until the screen is opened again.
 */
#include "games/penguin/ui/start_screen.h"

#include "games/penguin/world/game_proto_world.h"

namespace Tivra3PrimeGlaciby {

void StartScreen::Bind() {
    // The handlers hold this reference and look it up at each press, so they do nothing once it no
    // longer resolves.
    tivra::Ref<StartScreen> self(this);
    if (tivra::Button* b = _buttonStart.TryGet()) {
        // PLAY opens the rules the first time (the world keeps that rule, as a launch that skips this screen
        // starts through it too).
        b->onClick.Add(this, [self] {
            if (StartScreen* s = self.TryGet(); s && !s->ShouldDiscardInput()) {
                s->PlayGame();
            }
        });
    }
    if (tivra::Button* b = _buttonHTP.TryGet()) {
        b->onClick.Add(this, [self] {
            StartScreen* s = self.TryGet();
            if (s && !s->ShouldDiscardInput() && s->world) {
                if (Presentation* view = s->world->presentation.TryGet()) {
                    view->PlaySound("SoundHowToPlayButton");
                }
                s->world->HowToPlayPressed();
            }
        });
    }
    if (tivra::Button* b = _buttonSettings.TryGet()) {
        b->onClick.Add(this, [self] {
            if (StartScreen* s = self.TryGet(); s && !s->ShouldDiscardInput() && s->openSettings) {
                s->openSettings();
            }
        });
    }
}

void StartScreen::PlayGame() {
    if (GameProtoWorld* w = world.TryGet()) {
        w->StartPressed(true);
    }
}

void StartScreen::HowToPlayPlayClicked() {
    // Set before the start is asked for, so AcceptsFocus already answers false during that call.
    hasHowToPlayPlayClicked = true;
    PlayGame();
}

}  // namespace Tivra3PrimeGlaciby
