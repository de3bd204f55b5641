// The title: the opening with its skip button, then the logo and the buttons over the title's camera shots; a first
// start goes through how to play, whose last page's button starts the tutorial; the title's crowd loop gives way to
// the one of play at the first round.

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/ui/canvas.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/loading_icon.h"
#include "games/cornhole/ui/anim_trigger_main_menu.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/ui/logo_sound.h"
#include "games/cornhole/ui/ui_manager.h"
#include "games/cornhole/ui/ui_parts.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/cinematics.h"
#include "games/cornhole/world/game_controller.h"
#include "games/cornhole/world/main_camera.h"
#include "games/cornhole/world/voice_over_controller.h"

namespace Tivra3PrimeCornhole {

using UiParts::Show;
using UiParts::StoredInt;
using UiParts::StoreInt;

namespace {

// Null while either the world or its controller is gone, so callers test the result before asking
// for a state.
GameController* Controller(const tivra::Ref<CHWorld>& world) {
    CHWorld* w = world.TryGet();
    return w ? w->gameController.TryGet() : nullptr;
}

bool TitleState(EState state) {
    return state == EState::StartScreen || state == EState::StartScreenComplete;
}

}  // namespace

// Order matters here: the title screen is shown before OpenTitle runs, because
// SkipOpeningCinematic, which OpenTitle can reach, gives up while startScreen is inactive.
// StartScreenComplete keeps the title up without opening it again.
void CornholeUI::OnStateChanged(EState state) {
    FollowGameState(state);
    Show(startScreen, TitleState(state));
    if (!TitleState(state)) {
        StopTitleCinematics();
    }
    if (state == EState::BeforeFirstRound) {
        CompleteTransitionToGame();
    }
    // This relies on the order of EState: a value placed between BeforeFirstRound and PreFini
    // shows the HUD too.
    Show(hud, state >= EState::BeforeFirstRound && state <= EState::PreFini);
    if (state == EState::StartScreen) {
        OpenTitle();
    }
}

void CornholeUI::OpenTitle() {
    CHWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    w->mainCamera->SnapTo(MainCameraController::kPan);
    if (CHScreen* s = startScreenUi.TryGet()) {
        s->OpenScreen();
    }
    PlayOpeningCinematic();
    ShowAdvancedRow();
    w->PlayMusic("IntroMusic");
    if (VoiceOverController* vo = w->voiceOver.TryGet()) {
        vo->TriggerSingleVO("GameStart", false);
    }
}

// Once a launch: back on the title after the tutorial, the title is there at once.
void CornholeUI::PlayOpeningCinematic() {
    // Hidden first because ShowLogo and ShowButtons play their entrances only on objects that are
    // inactive.
    Show(logo, false);
    Show(titleButtons, false);
    Show(skipButton, true);
    CHWorld* w = world.TryGet();
    Cinematic_Opening* opening = w ? w->openingCinematic.TryGet() : nullptr;
    // With no opening to play, or with one already played, the skip path puts up the finished
    // title and takes away the skip button shown above.
    if (!opening || openingPlayed) {
        SkipOpeningCinematic();
        return;
    }
    // Both flags are set before playing starts, since OnOpeningCinematicFinished ignores a finish
    // that comes while openingRunning is false.
    openingPlayed = true;
    openingRunning = true;
    opening->PlayCinematic();
}

// Does not test openingRunning, because PlayOpeningCinematic also comes here when nothing was
// started.
void CornholeUI::SkipOpeningCinematic() {
    if (!startScreen || !startScreen->ActiveSelf()) {
        return;
    }
    ShowLogo();
    ShowButtons();
    EndOpeningCinematic();
}

// The logo springs up into place as it comes in.
void CornholeUI::ShowLogo() {
    tivra::SceneObject* l = logo.TryGet();
    if (l && !l->ActiveSelf()) {
        if (PlaySoundAnimationEventIntro* sting = logoSound.TryGet()) {
            sting->PlaySoundLogo();
        }
        // A tween left from an earlier entrance would go on writing the scale against the new one.
        // OutBack carries the scale a little past 1 before it settles there.
        tivra::KillTweens(l);
        l->SetLocalScale(tivra::Vec3(kLogoStartScale));
        tivra::ScaleTo(l, tivra::Vec3(1), kLogoShowSeconds).SetEase(tivra::Ease::OutBack);
    }
    Show(logo, true);
}

// The motto and the buttons fade up once the opening is over.
void CornholeUI::ShowButtons() {
    tivra::SceneObject* b = titleButtons.TryGet();
    if (!b) {
        return;
    }
    // Read before Show makes the object active. A repeated call then neither restarts the fade nor
    // fires the hook again; without a CanvasGroup the buttons appear at once.
    const bool comingUp = !b->ActiveSelf();
    if (auto* group = b->GetComponent<tivra::CanvasGroup>(); group && comingUp) {
        tivra::KillTweens(group);
        group->alpha = 0;
        tivra::TweenFromTo<float>(group, 0, 1, kButtonsShowSeconds, [group](float a) { group->alpha = a; });
    }
    Show(titleButtons, true);
    if (AnimTrigger_MainMenu* hook = mainMenuTrigger.TryGet(); hook && comingUp) {
        hook->AnimTrigger_LoadingWheel();
    }
}

void CornholeUI::OnOpeningCinematicFinished() {
    if (!openingRunning) {
        return;
    }
    ShowButtons();
    EndOpeningCinematic();
}

// The common end of a skipped and a finished opening: the opening's object goes off, the title's
// shots come on and the crowd loop starts. Clearing openingRunning first means a finish reported
// after a skip does nothing.
void CornholeUI::EndOpeningCinematic() {
    openingRunning = false;
    CHWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    if (Cinematic_Opening* opening = w->openingCinematic.TryGet()) {
        opening->Owner().SetActive(false);
    }
    Show(skipButton, false);
    if (Cinematic_StartScreen* shots = w->startScreenCinematic.TryGet()) {
        shots->Owner().SetActive(true);
    }
    Show(tutorialRow, false);
    // The handle is about to be overwritten, so the old loop has to be stopped while it can still
    // be reached.
    StopCrowdLoop();
    soundRefCrowdLooping = w->PlayLoop("CrowdSFXLooping");
}

// HowToPlayPressed stores the 1 but does not refresh the row itself; OpenTitle does so when the
// title next opens.
void CornholeUI::ShowAdvancedRow() {
    Show(advancedRow, StoredInt(kHasViewedHowToPlay) == 1);
}

// Runs on every change to a state outside the title, so it must bear repeating. Clearing
// openingRunning keeps a late finish from bringing back the buttons, the title's shots and the
// crowd loop in the middle of play.
void CornholeUI::StopTitleCinematics() {
    openingRunning = false;
    CHWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    if (Cinematic_Opening* opening = w->openingCinematic.TryGet()) {
        opening->Owner().SetActive(false);
    }
    if (Cinematic_StartScreen* shots = w->startScreenCinematic.TryGet()) {
        shots->Owner().SetActive(false);
    }
}

// Takes down the wait popup that StartPressed put up, then swaps the title's crowd loop for the
// one of play.
void CornholeUI::CompleteTransitionToGame() {
    ShowWaitPopup(false, false);
    StopCrowdLoop();
    if (CHWorld* w = world.TryGet()) {
        soundRefCrowdLooping = w->PlayLoop("CrowdSFXLoopingInGame");
    }
}

void CornholeUI::ShowWaitPopup(bool isOn, bool startGame) {
    if (Tivra3PrimeCommon::LoadingIcon* wheel = loadingIcon.TryGet()) {
        wheel->Show(isOn, startGame);
    }
}

// Works only in StartScreen, so presses after the state has moved on are dropped. Until the stored
// flag is 1, a press opens how to play instead, which stores the 1, and the next press starts the
// game.
void CornholeUI::StartPressed() {
    GameController* c = Controller(world);
    if (!c || c->State() != EState::StartScreen) {
        return;
    }
    PlaySound("SoundStartButton");
    if (StoredInt(kHasViewedHowToPlay) != 1) {
        HowToPlayPressed();
        return;
    }
    // The popup goes up before the hub is told: should a listener bring on the first round at
    // once, CompleteTransitionToGame still finds the popup up and closes it.
    ShowWaitPopup(true, true);
    if (UIDelegates* hub = Hub()) {
        hub->EmitStartButtonClicked();
    }
}

void CornholeUI::HowToPlayPressed() {
    PlaySound("SoundHowToPlayButton");
    // Stored on opening, not on reaching the last page, so leaving early counts as viewed.
    StoreInt(kHasViewedHowToPlay, 1);
    if (CHWorld* w = world.TryGet()) {
        w->Analytics.RecordHowToPlayScreen();
    }
    if (CHScreen* h = howToPlayUi.TryGet()) {
        h->OpenScreen();
    }
}

void CornholeUI::AdvancedTipsPressed() {
    PlaySound("SoundHowToPlayButton");
    if (CHWorld* w = world.TryGet()) {
        w->Analytics.RecordHowAdvancedTipsScreen();
    }
    if (CHScreen* h = howToPlay2Ui.TryGet()) {
        h->OpenScreen();
    }
}

void CornholeUI::StopCrowdLoop() {
    if (tivra::AudioSource* loop = soundRefCrowdLooping.TryGet()) {
        loop->Stop(0.5);
    }
    // Emptying the handle makes a second stop harmless.
    soundRefCrowdLooping = {};
}

void CornholeUI::TutorialPressed() {
    // Stopped before the event goes out, so that a loop started by a listener is not cut off.
    StopCrowdLoop();
    if (UIDelegates* hub = Hub()) {
        hub->EmitPlayTutorialButtonClicked();
    }
}

}  // namespace Tivra3PrimeCornhole
