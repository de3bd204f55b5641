// The start and end of a launch on the interface's side: the load screen hidden, the game started and
// the start sequence done.

#include "games/pyramid/ui/pyramid_screens.h"

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/settings_screen.h"
#include "games/pyramid/cards/board_view.h"
#include "games/pyramid/ui/start_intro.h"
#include "games/pyramid/world/game_proto_world.h"
#include "games/pyramid/world/input_handler.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeStonerise {

using Tivra3PrimeAPI::Tivra3Prime;

// Leads from the hidden load screen to a playable table. OnLoadScreenHide either shows the start
// screen or goes straight to StartGame, which requests a start record; OnStartRecordReady passes
// that record to the world. GameCreated then builds the board from the current game, and
// StartSequenceDone takes down the wait popup that StartGame put up and brings in the HUD.
void PyramidScreens::OnLoadScreenHide() {
    GameProtoWorld& world = GameWorld();
    world.OnAssetsReady();
    Tivra3PrimeCommon::SoundPlayer::LoadSettings();
    // Comes after LoadSettings so that the stored settings are the ones applied.
    ApplyVolumes();
    if (world.DataConfig->SkipStartScreen) {
        ClearSkipButton();
        if (tivra::SceneObject* s = startScreen.TryGet()) {
            s->SetActive(false);
        }
        StartGame();
    } else if (tivra::SceneObject* s = startScreen.TryGet()) {
        s->SetActive(true);
        if (tivra::Button* skip = skipButton.TryGet()) {
            skip->Owner().Parent()->SetActive(true);
        }
        if (StartIntro* i = intro.TryGet()) {
            i->Begin();
        }
    }
    // Reached on both paths, so the start music is requested even when the start screen is
    // skipped.
    world.PlayMusic("MusicStartScreen");
}

void PyramidScreens::StartGame() {
    // If the request is refused nothing below runs, and the start screen keeps its working
    // buttons.
    if (!startRequest.Ask(this, &PyramidScreens::OnStartRecordReady)) {
        return;
    }
    // The start screen makes way: its buttons take no more touches, its entrance runs backwards, then it goes.
    for (tivra::Ref<tivra::Button> b : {playButton, howToPlayButton, startSettingsButton}) {
        if (tivra::Button* button = b.TryGet()) {
            button->interactable = false;
        }
    }
    ClearSkipButton();
    // The callback holds its own copy of the reference and looks it up again, because the screen
    // may be gone by the time the exit animation ends.
    tivra::Ref<tivra::SceneObject> screen = startScreen;
    if (StartIntro* i = intro.TryGet(); i && screen && screen->ActiveInHierarchy()) {
        i->Leave([screen] {
            if (tivra::SceneObject* s = screen.TryGet()) {
                s->SetActive(false);
            }
        });
    } else if (tivra::SceneObject* s = screen.TryGet()) {
        s->SetActive(false);
    }
    if (tivra::SceneObject* w = waitPopup.TryGet()) {
        w->SetActive(true);
        // The label has its own active flag, so showing the popup alone might leave its text
        // hidden.
        waitLabel->Owner().SetActive(true);
    }
    if (InputHandler* in = input.TryGet()) {
        in->startButtonPressed = true;
    }
}

void PyramidScreens::OnStartRecordReady(const tivra::Value& startRecord) {
    GameWorld().StartGame(startRecord);
}

void PyramidScreens::GameCreated() {
    GameProtoWorld& world = GameWorld();
    // Build reads the current game, so nothing is built before one exists. The input handler gets
    // the board only after it has been built.
    if (BoardView* b = board.TryGet(); b && world.currentGame) {
        b->Build(world);
        if (InputHandler* in = input.TryGet()) {
            in->board = board;
        }
    }
    if (auto sdk = Tivra3Prime::Instance(); sdk && prizeMeter) {
        const Tivra3PrimeAPI::TournamentInfo* info = sdk->GetTournamentInfo();
        // Missing tournament info counts as no payout. The prize meter and the motto are shown in
        // turn, never together, and the payout table is read only when info is present.
        const bool pays = info && info->IsPayoutModeEnabled();
        prizeMeter->Owner().SetActive(pays);
        if (pays) {
            prizeMeter->Initialize(info->payoutTable);
        }
        motto->SetActive(!pays);
    }
}

void PyramidScreens::StartSequenceDone() {
    if (tivra::SceneObject* w = waitPopup.TryGet()) {
        w->SetActive(false);
    }
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(true);
        // Starts the HUD's slide from the beginning each time it is brought in.
        hudSlide = 0;
    }
    if (score) {
        // Puts the opening score up directly, or zero when there is no current game.
        score->UpdateScoreNow(GameWorld().currentGame ? GameWorld().currentGame->GetCurrentScore() : 0);
    }
    UpdateTimer();
}

}  // namespace Tivra3PrimeStonerise
