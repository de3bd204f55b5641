// The launch on the interface's side: the start screen or a direct start, the start record, and the one-frame
// start sequence with its skip.

#include <utility>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/world/while_alive.h"
#include "games/lettercubes/cards/stack_view.h"
#include "games/lettercubes/ui/backdrop.h"
#include "games/lettercubes/ui/lettercubes_screens.h"
#include "games/lettercubes/ui/licence_line.h"
#include "games/lettercubes/ui/timer.h"
#include "games/lettercubes/world/game_proto_world.h"
#include "games/lettercubes/world/input_handler.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeLexitileCubes {

using Tivra3PrimeAPI::Tivra3Prime;

namespace {

// The lifetime best as the game reads it: the largest float while the scores have not come, so that nobody counts
// as a first-time player then.
float LifetimeHighScore() {
    auto sdk = Tivra3Prime::Instance();
    if (!sdk) {
        return 3.4028235e38f;
    }
    auto& scores = sdk->GetHighScoreGetter();
    return scores.GetStatus() == Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus::COMPLETE ? scores.GetLifetimeHighscore()
                                                                                       : 3.4028235e38f;
}

}  // namespace

void LetterCubesScreens::OnAssetsReady() {
    GameProtoWorld& world = GameWorld();
    DataLockerConfig& config = world.Config();
    if (LicenceLine* licence = licenceLine.TryGet()) {
        licence->Initialize();
    }
    // A rules value with no pages of its own would leave the start without help: the default pages stand in.
    const int asked = config.DisplayRules;
    if (asked < 0 || asked >= DataLockerConfig::kRulesCount) {
        tivra::Log::Error("Out of bounds!");
    }
    rules = GameRules(config.Rules());
    if (buildHowToPlay) {
        buildHowToPlay(*this, rules, config);
    }
}

void LetterCubesScreens::OnLoadScreenHide() {
    loadScreenHidden = true;
    GameProtoWorld& world = GameWorld();
    DataLockerConfig& config = world.Config();
    if (config.SkipStartScreen) {
        if (tivra::SceneObject* s = startScreen.TryGet()) {
            s->SetActive(false);
        }
        Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
        if (TutorialSeen(rules) || LifetimeHighScore() != 0 || !pager) {
            StartGame();
        } else if (!OpenMenuIngame(Tivra3PrimeCommon::WhileAlive(this, [](LetterCubesScreens& s) { s.StartGame(); }))) {
            StartGame();
        }
        return;
    }
    if (tivra::SceneObject* s = startScreen.TryGet()) {
        s->SetActive(true);
    }
    StartIntro();
    world.PlayMusic("MusicStartScreen");
}

bool LetterCubesScreens::OpenMenuIngame(std::function<void()> onClose) {
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    kTutorialSeen.Set(int(rules));
    GameWorld().sessionAnalytics.RecordHowToPlayScreen();
    return pager && pager->Open(std::move(onClose));
}

void LetterCubesScreens::OnClickStart() {
    if (TutorialSeen(rules) || LifetimeHighScore() != 0) {
        PlayGameInternal();
    } else {
        // A first-time player sees the pages; their PLAY starts the game.
        OpenHowToPlay(true);
    }
}

void LetterCubesScreens::OnClickHowToPlay() {
    OpenHowToPlay(false);
}

void LetterCubesScreens::OpenHowToPlay(bool thenPlay) {
    Play("SoundHowToPlayButton");
    // The start screen's row of small buttons would show under the pages on a short screen, greyed by their backdrop
    // like controls of the pages: it steps aside while they are open.
    auto showRow = [](LetterCubesScreens& screens, bool on) {
        if (tivra::SceneObject* row = screens.spots.more.TryGet()) {
            row->SetActive(on);
        }
    };
    // The pages' last PLAY goes on into the game; their corner button goes back to the start screen.
    playWhenPagesClose = thenPlay;
    auto reopen = Tivra3PrimeCommon::WhileAlive(this, [showRow](LetterCubesScreens& screens) {
        showRow(screens, true);
        if (screens.playWhenPagesClose) {
            screens.playWhenPagesClose = false;
            screens.PlayGameInternal();
        }
    });
    if (Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet(); pager && pager->Open(reopen)) {
        pager->onCloseButton = Tivra3PrimeCommon::WhileAlive(this, [](LetterCubesScreens& screens) {
            screens.playWhenPagesClose = false;
            if (Tivra3PrimeCommon::HowToPlayPager* p = screens.howToPlay.TryGet()) {
                p->Close();
            }
        });
        showRow(*this, false);
        kTutorialSeen.Set(int(rules));
        GameWorld().sessionAnalytics.RecordHowToPlayScreen();
    }
    GlyphBurst(0.75f);
}

void LetterCubesScreens::OnClickSettings() {
    if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet()) {
        s->Open();
    }
    GlyphBurst(0.75f);
    if (GameLogic* game = GameWorld().currentGame.get()) {
        game->KillSlomo();
    }
}

void LetterCubesScreens::PlayGameInternal() {
    if (startRequest.Asked()) {
        return;
    }
    ShowWaitPopup(true, true);
    StartGame();
    Play("SoundStartButton");
    if (tivra::SceneObject* s = startScreen.TryGet()) {
        s->SetActive(false);
    }
    if (InputHandler* in = input.TryGet()) {
        in->startButtonPressed = true;
    }
}

void LetterCubesScreens::StartGame() {
    startRequest.Ask(this, &LetterCubesScreens::OnStartRecordReady);
}

void LetterCubesScreens::ShowWaitPopup(bool on, bool startGame) {
    if (Tivra3PrimeCommon::LoadingIcon* l = loading.TryGet()) {
        l->Show(on, startGame);
    }
}

void LetterCubesScreens::OnStartRecordReady(const tivra::Value& startRecord) {
    if (!GameWorld().CreateGame(startRecord)) {
        ShowWaitPopup(false, false);
        return;
    }
    startSequence = Start(StartGameSequence());
}

void LetterCubesScreens::GameCreated() {
    if (StackView* view = stack.TryGet()) {
        view->Clear();
        // In the fixed view a face must also be seen from the camera, past the other cubes.
        if (GameLogic* game = GameWorld().currentGame.get()) {
            game->viewExposure = [v = tivra::Ref<StackView>(view)](FaceRef face) {
                StackView* s = v.TryGet();
                return !s || s->CheckRaycastExposed(face);
            };
        }
    }
}

tivra::Routine LetterCubesScreens::StartGameSequence() {
    startSequenceRunning = true;
    ShowWaitPopup(false, false);
    if (Timer* t = gameClock.TryGet()) {
        t->UpdateTime(float(double(GameWorld().Config().MaxTimeSeconds)));
    }
    if (score) {
        score->UpdateScoreNow(0);
    }
    co_await tivra::NextFrame();
    startSequenceRunning = false;
    ActivateHud();
    GameWorld().StartGame();
    if (EffectExcitementManager* p = particles.TryGet()) {
        p->increaseOverTime = true;
    }
}

tivra::Routine LetterCubesScreens::SkipSpawnSequence() {
    ActivateHud();
    co_await tivra::WaitSeconds(0.1);
    GameWorld().StartGame();
    if (EffectExcitementManager* p = particles.TryGet()) {
        p->increaseOverTime = true;
    }
}

void LetterCubesScreens::ShowSettingsIcon(bool inPlay) {
    if (tivra::Image* icon = img_settingsButton.TryGet()) {
        icon->sprite = inPlay ? menuArt : gearArt;
    }
    if (tivra::Button* b = buttonSettings.TryGet()) {
        b->label = inPlay ? "Menu" : "Settings";
    }
}

void LetterCubesScreens::ActivateHud() {
    if (hudActive) {
        return;
    }
    hudActive = true;
    if (tivra::SceneObject* s = startScreen.TryGet()) {
        s->SetActive(false);
    }
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(true);
    }
    trayOpen = false;
    ShowSettingsIcon(true);
    GameWorld().PlayMusic("MusicInGame");
    auto sdk = Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
    const bool pays = info && info->IsPayoutModeEnabled();
    if (Tivra3PrimeCommon::PrizeMeter* m = prizeMeter.TryGet()) {
        m->Owner().SetActive(pays);
        if (pays) {
            m->Initialize(info->payoutTable);
        }
    }
    if (tivra::SceneObject* e = emblem.TryGet()) {
        e->SetActive(!pays);
    }
}

void LetterCubesScreens::SkipStartAnimation() {
    // Under the load screen the intro is not yet seen, so there is nothing to hurry.
    if (loadScreenHidden && introTime >= 0) {
        introTime = 10;
    }
}

void LetterCubesScreens::OnPointerDown() {
    // A press anywhere hurries the start screen's intro to its end.
    SkipStartAnimation();
    if (startSequenceRunning) {
        startSequence.Stop();
        startSequenceRunning = false;
        Start(SkipSpawnSequence());
    } else if (endSequence.IsRunning() && allowedToSkipEnd) {
        SpeedUpEndGameSequence();
    }
}

}  // namespace Tivra3PrimeLexitileCubes
