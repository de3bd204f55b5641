// The sky and bunting behind everything, the rain of cards behind the start screen, and the game's
// column that the heads-up display, the called cards, the boards and the buttons stand in.

#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "games/bingo/ui/bingo_screens.h"
#include "games/bingo/ui/hud.h"
#include "games/bingo/ui/rain_of_cards.h"
#include "games/bingo/ui/screen_style.h"
#include "games/bingo/world/bingo_world.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/fit_height.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

using namespace Style;

void BingoScreens::BuildBackdrop(Ui canvas, BingoScreens* screens) {
    // The sky stands in the world behind the boards (the interface draws over the world); the bunting hangs over
    // it along the top.
    tivra::SceneObject* skyObject = canvas.Object()->GetScene()->CreateObject("Sky");
    auto* skySprite = skyObject->AddComponent<tivra::SpriteRenderer>();
    skySprite->sprite = Tivra3PrimeCommon::ArtLibrary::World("board_sky");
    skySprite->sortingOrder = -1000;
    skyObject->SetLocalPosition({0, 0, 5});
    screens->sky = Ref(skyObject);
    Ui back = canvas.Child("Background");
    back.Fill();
    Ui bunting = back.Child("Bunting");
    bunting.At({0.5f, 1}, {0, 0}, {620, 100});
    screens->bunting = Ref(bunting.Object());
    auto flags = bunting.Add<tivra::Image>();
    flags->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("bunting");
    flags->raycastTarget = false;

    // The rain of cards behind the start screen: a few large cards in front, more and smaller ones behind them,
    // dimmer the further back.
    Ui rain = canvas.Child("Rain");
    rain.Fill();
    screens->rain = Ref(rain.Object());
    screens->rainOfCards = rain.Add<RainOfCards>();
    RainOfCards& r = *screens->rainOfCards;
    r.spawnNums = {3, 5, 8};
    r.scaleRanges = {1.15f, 0.85f, 0.6f};
    r.offsetRanges = {0.82f, 0.9f, 0.95f};
    r.timeRanges = {8, 11, 15};
    r.alphaRanges = {0, 0.25f, 0.5f};
    screens->rainOfCards->showFace = [screens](CardFace& face, int cardID) { screens->ShowFace(face, cardID); };
    screens->rainOfCards->playTitle = [screens] {
        if (BingoWorld* w = screens->World()) {
            w->TryPlayStartScreenTitleVO();
            w->TryPlayStartScreenMusic();
        }
    };
    // From under the fan to the foot of the buttons the rain falls faint behind the title, the words and the buttons.
    screens->rainOfCards->bandFromTop = 330;
    screens->rainOfCards->bandAboveFoot = 90;
    screens->rainOfCards->bandAlpha = 0.3f;
}

Ui BingoScreens::BuildGameColumn(Ui canvas, BingoScreens* screens) {
    Ui game = canvas.Child("Game");
    game.Fill();
    screens->hud = Ref(game.Object());
    screens->hudView = game.Add<HUD>();
    HUD& hud = *screens->hudView;
    hud.world = screens->world;
    // Behind the column, the backdrop of a power-up that owns the screen: a dusk veil lifting as play comes back,
    // the free image's sea green, instant calls' sunset.
    {
        Ui backdrop = game.Child("PowerUpBG");
        backdrop.Fill();
        const tivra::BoxLook none = {
            .top = Color(0.04f, 0.06f, 0.19f, 0.45f), .bottom = Color(0.04f, 0.06f, 0.19f, 0.45f), .radius = 0};
        hud.powerupBGs = {
            none,
            none,
            none,
            {.top = Color(0.12f, 0.71f, 0.66f, 0.5f), .bottom = Color(0.05f, 0.3f, 0.4f, 0.6f), .radius = 0},
            {.top = Color(1, 0.62f, 0.26f, 0.5f), .bottom = Color(0.72f, 0.25f, 0.16f, 0.6f), .radius = 0}};
        hud.PlateColors = {Color::White(), Color::White(), Color::White(), Color(0.72f, 1, 0.94f, 1),
                           Color(1, 0.84f, 0.62f, 1)};
        hud.powerupBG_Image = Box(backdrop, hud.powerupBGs[0]);
        hud.powerupBG_Image->color.a = 0;
    }
    Ui g = game.Child("Column");
    g.At({0.5f, 0.5f}, {0, 0}, {540, 960});
    auto fit = g.Add<Tivra3PrimeCommon::FitHeight>();
    fit->shortest = 960;
    fit->tallest = 1240;
    // Never wider than the screen: a very tall one shows the whole column with a band of sky above and below.
    fit->fitWidth = true;
    screens->column = Ref(g.Object());
    screens->columnFit = fit;
    return g;
}

}  // namespace Tivra3PrimeLoteria
