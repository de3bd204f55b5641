// Over everything of the game: the fly-offs, the fireworks, a hint's tooltip, the mini-games, the power-ups'
// flights and the first-time popups.

#include "engine/text/label.h"
#include "games/bingo/ui/bingo_screens.h"
#include "games/bingo/ui/card_piece.h"
#include "games/bingo/ui/flyoffs.h"
#include "games/bingo/ui/mini_game_container.h"
#include "games/bingo/ui/screen_style.h"
#include "games/bingo/ui/tooltips.h"
#include "games/bingo/world/bingo_world.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

using namespace Style;

void BingoScreens::BuildOverlays(Ui canvas, BingoScreens* screens) {
    BingoWorld& world = *screens->world.Get();
    Ui flyLayer = canvas.Child("Flyouts");
    flyLayer.Fill();
    screens->flyouts = flyLayer.Add<FlyoffManager>();
    UseBingoFlyoffs(*screens->flyouts);
    screens->flyouts->scoreTarget = [screens] { return screens->ScoreOnCanvas(); };
    screens->flyouts->worldToCanvas = [screens](tivra::Vec3 world) { return screens->CanvasPointOfWorld(world); };
    screens->flyouts->playSound = [screens](const std::string& key) { screens->PlaySound(key.c_str()); };
    Ui fireworksLayer = canvas.Child("Fireworks");
    fireworksLayer.Fill();
    screens->fireworks = fireworksLayer.Add<Tivra3PrimeCommon::Fireworks>();
    screens->fireworks->playSound = [screens](const char* key) { screens->PlaySound(key); };
    // The hints' bubbles, each placed by the control it speaks of; a tap on one asks to close it.
    {
        Ui layer = canvas.Child("Tooltips");
        layer.Fill();
        screens->tooltips = layer.Add<TooltipManager>();
        screens->tooltips->pools = world.poolsManager;
        screens->tooltips->UseDefaultTemplates();
    }
    screens->miniGame = Ref(MiniGameContainerScreen::Build(canvas, world));
    screens->miniGame->flyPowerUp = [screens](PowerUpType type, const tivra::SceneObject& from, int slot, float delay) {
        // A mini-game's power-ups all fly as the freeze's unlock does.
        screens->FlyPowerUpToSlot(type, screens->CanvasPointOf(from), slot, delay, EFlyoffType::Freeze_PowerUpUnlock);
    };
    Ui flights = canvas.Child("PowerUpFlights");
    flights.Fill();
    screens->powerUpFlights = Ref(flights.Object());
    BuildTutorialPopup(canvas, *screens);
}

}  // namespace Tivra3PrimeLoteria
