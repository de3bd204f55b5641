// The pause screen and who holds the game clock still.

#include "games/bubbles/ui/bubbles_screens.h"

#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "framework/core/proto_timer.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/settings_screen.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeBubblePopper {

using tivra::Ref;

// Opens and closes the pause screen and keeps track of who holds the game clock still. Each holder
// has its own ClockPauser, which HoldClock and ReleaseClock hand to the GameClock; a forced
// unpause comes back through that pauser to OnForceUnpause, which closes what the holder had up.
// WatchForcedUnpause follows the timer itself and reacts when its paused state changes. The
// instructions can open over the pause screen, whose body is hidden until they close.
void BubblesScreens::PausePressed() {
    // The button pauses a running game only: not under the mode's popup or the tutorial, nor once it has ended.
    BubblePopperWorld* w = World();
    if (w && w->match && w->match->Playing()) {
        OpenPauseScreen(false);
    }
}

// Does not ask whether the match is playing, so the pause screen can also open over the tutorial
// or the mode's popup.
void BubblesScreens::OpenPause() {
    OpenPauseScreen(true);
}

void BubblesScreens::OpenPauseScreen(bool overHolders) {
    BubblePopperWorld* w = World();
    Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet();
    if (!w || w->CurrentPhase() != BubblePopperWorld::Phase::Playing || !s) {
        return;
    }
    // The flag holds only for the length of the Open call and is cleared whether or not the screen
    // opened, so a later opening cannot inherit it.
    pauseOverHolders = overHolders;
    const bool opened = s->Open();
    pauseOverHolders = false;
    if (!opened) {
        return;
    }
    GiveButtonsHaptics();
    // In front of the tutorial or the popup it opened over.
    for (tivra::SceneObject* under : {tutorial.TryGet(), popup.TryGet()}) {
        // Sibling indices compare only under one parent, so anything placed elsewhere is skipped.
        // The pause screen's index is read again on each turn, as the first may have moved it.
        if (under && under->ActiveSelf() && under->Parent() == s->Owner().Parent() &&
            s->Owner().SiblingIndex() < under->SiblingIndex()) {
            s->Owner().SetSiblingIndex(under->SiblingIndex());
        }
    }
}

// Gives the same object for the same holder each time, so a release reaches the clock with the
// pauser that made the hold. The holder's value is the index, so clockPausers needs an entry for
// each one.
BubblesScreens::ClockPauser& BubblesScreens::PauserOf(ClockHolder who) {
    ClockPauser& pauser = clockPausers[int(who)];
    pauser.screens = this;
    pauser.who = who;
    return pauser;
}

void BubblesScreens::HoldClock(ClockHolder who) {
    BubblePopperWorld* w = World();
    if (GameClock* clock = w ? w->gameClock.TryGet() : nullptr) {
        clock->OnPause(PauserOf(who));
    }
}

void BubblesScreens::ReleaseClock(ClockHolder who) {
    BubblePopperWorld* w = World();
    if (GameClock* clock = w ? w->gameClock.TryGet() : nullptr) {
        clock->OnUnpause(PauserOf(who));
    }
}

// Works by comparing with the state seen at the last call, so it has to be called regularly. A
// missing timer counts as not paused.
void BubblesScreens::WatchForcedUnpause() {
    BubblePopperWorld* w = World();
    const TivProto::ProtoTimer* clock = w ? w->gameTimer.TryGet() : nullptr;
    const bool paused = clock && clock->IsPaused();
    // An aim, or a powerup held out of its slot, is let go whenever the game stops or starts again.
    if (paused != clockWasPaused) {
        if (InputHandler* i = input.TryGet()) {
            if (UIPowerupsPanel* panel = i->powerupsPanel.TryGet()) {
                panel->OnPause(paused);
            }
            if (i->IsAiming()) {
                i->Cancel();
            }
        }
    }
    // Remembered even when there was no input handler to tell, so an old change is not reported
    // later.
    clockWasPaused = paused;
}

void BubblesScreens::ClockPauser::OnForceUnpause() {
    // Empty until PauserOf has filled this entry in.
    if (screens) {
        screens->OnForceUnpause(who);
    }
}

void BubblesScreens::OnForceUnpause(ClockHolder who) {
    // The tutorial and a powerup's explanation close and play goes on; the mode's popup and the pause screen stay
    // until they are closed.
    tivra::SceneObject* t = tutorial.TryGet();
    // A tutorial that is no longer active is not ended a second time.
    if (who == ClockHolder::Tutorial && t && t->ActiveSelf()) {
        EndTutorial();
    } else if (UIGameModePopup* p = modePopup.TryGet(); who == ClockHolder::Popup && p) {
        p->OnForceUnpause();
    }
}

float BubblesScreens::PauseScreenClock::GameTimeLeft() const {
    return ShownTimeLeft(double(timer->TimeRemainingSecondsUnprotected()));
}

int BubblesScreens::PauseScreenClock::PausesLeft() const {
    BubblePopperWorld* w = screens ? screens->World() : nullptr;
    const GameClock* clock = w ? w->gameClock.TryGet() : nullptr;
    // Without a game clock the base class answers.
    return clock ? clock->RemainingPauses() : ProtoTimerSettingsClock::PausesLeft();
}

void BubblesScreens::PauseScreenClock::Pause() {
    if (screens) {
        // The pause screen holds under its own name, so resuming does not hand in the hold of the
        // tutorial or the popup.
        screens->HoldClock(ClockHolder::PauseScreen);
    }
}

void BubblesScreens::PauseScreenClock::Resume() {
    if (screens) {
        screens->ReleaseClock(ClockHolder::PauseScreen);
    }
}

void BubblesScreens::RoundEnding() {
    if (InputHandler* i = input.TryGet()) {
        i->InputCanceled();
    }
    if (BoardView* v = board.TryGet()) {
        v->FadeOutLauncher();
    }
    if (UIScorePanel* sc = scorePanel.TryGet()) {
        sc->OnGameEnded();
    }
}

void BubblesScreens::ClosePause() {
    // The confirmation goes first, so it is not left standing over a pause screen that has closed.
    if (Tivra3PrimeCommon::ConfirmPopup* c = confirm.TryGet(); c && c->IsOpen()) {
        c->Close();
    }
    if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet()) {
        s->CloseQuietly();
    }
}

void BubblesScreens::OpenInstructionsFromPause(bool tips) {
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    Tivra3PrimeCommon::SettingsScreen* pause = settings.TryGet();
    if (!pager || !pause || !pause->IsOpen() || pager->IsOpen() || !World()) {
        return;
    }
    // In front of the pause screen, whatever was built between them.
    if (pager->Owner().SiblingIndex() < pause->Owner().SiblingIndex()) {
        pager->Owner().SetSiblingIndex(pause->Owner().SiblingIndex());
    }
    // Hidden before the window opens, so each way out has to bring it back: the closed action
    // below, or the failure branch if nothing opened.
    FadePauseBody(false);
    // No PLAY here: the last page's button closes the window back onto the pause screen, as its corner does.
    Ref<BubblesScreens> self(this);
    // With ShowPlayButton false, EngageHowToPlay keeps no finishing action, so leaving by the last
    // page's button also runs OnTutorialClosed and the pause body returns.
    const bool opened = EngageHowToPlay(tips, {.OnTutorialClosed =
                                                   [self] {
                                                       if (BubblesScreens* s = self.TryGet()) {
                                                           s->FadePauseBody(true);
                                                       }
                                                   },
                                               .ShowPlayButton = false,
                                               .ShowTimePanel = true});
    if (!opened) {
        FadePauseBody(true);
        return;
    }
    // Reached only once the window is really open, so refused openings are not counted.
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetAnalytics().QueueEvent(tips ? "ProTipsOpened" : "HowToPlayOpened", tivra::Value::MakeObject());
    }
}

// Switches at once, without a transition. The body stays active and is only made transparent, so
// it must also stop taking input: at alpha 0 alone its buttons could still be pressed.
void BubblesScreens::FadePauseBody(bool shown) {
    Tivra3PrimeCommon::SettingsScreen* pause = settings.TryGet();
    tivra::SceneObject* body = pause ? pause->panel.TryGet() : nullptr;
    if (!body) {
        return;
    }
    auto* group = body->GetComponent<tivra::CanvasGroup>();
    if (!group) {
        group = body->AddComponent<tivra::CanvasGroup>();
    }
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

}  // namespace Tivra3PrimeBubblePopper
