/*
 * Turns the runtime's pause state into what the settings screen shows and does. Init hooks the end
 * of the game and sets the first look; after that each report of the pause time left goes through
 * OnPauseRemainingTimeUpdate, which sets the texts and passes whole seconds to
 * RefreshTimerDisplay, which picks the clock and hands on to SetPauseMessaging. Opening the screen
 * pauses the current game and closing it lets the game go on. The panel, labels and clocks are
 * held by weak references and tested before use, so a layout may leave some of them out.
 */
#include "games/match3/ui/settings_screen.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/toggle.h"
#include "games/common/ui/settings_screen.h"
#include "games/match3/ui/timer.h"
#include "games/match3/world/board_actions.h"
#include "games/match3/world/board_view.h"
#include "games/match3/world/game_proto_world.h"
#include "legacy/runtime.h"
#include "legacy/runtime_events.h"

namespace Tivra3PrimeMatch3 {

using Tivra3PrimeLegacy::Tivra3Runtime;

void ToggleExtention::OnStart() {
    tivra::Toggle* t = toggle.TryGet();
    if (!t) {
        return;
    }
    // A repeated start must not add a second listener, which would switch the groups twice for
    // each change.
    if (!listening) {
        listening = true;
        // The listener holds a reference rather than the bare pointer, so a call that comes after
        // this component is gone does nothing.
        tivra::Ref<ToggleExtention> self(this);
        t->onValueChanged.Add(this, [self](bool on) {
            if (ToggleExtention* e = self.TryGet()) {
                e->ToggleObjectGroups(on);
            }
        });
    }
    // The listener only hears changes, so the value the toggle already has is applied by hand.
    ToggleObjectGroups(t->IsOn());
}

void ToggleExtention::ToggleObjectGroups(bool isOn) {
    for (const auto& o : onGroup) {
        if (tivra::SceneObject* object = o.TryGet()) {
            object->SetActive(isOn);
        }
    }
    for (const auto& o : offGroup) {
        if (tivra::SceneObject* object = o.TryGet()) {
            object->SetActive(!isOn);
        }
    }
}

std::string SettingsScreen::GetSecondsInFormattedString(int seconds) {
    const int minutes = seconds / 60;
    // The remainder gets a zero in front below ten: 61 seconds gives 1 and 1, which reads "1:01".
    const int rest = seconds - 60 * minutes;
    return std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string SettingsScreen::GetTitle(int seconds) {
    // Below one second there is no pause time to name, so zero and negative values give the other
    // title.
    if (seconds >= 1) {
        std::string title = "Game Paused.\nResumes in XXX";
        title.replace(title.find("XXX"), 3, GetSecondsInFormattedString(seconds));
        return title;
    }
    return "End Early?";
}

// Measures each space by its distance from the middle index and turns the nearest into a line
// break. "Ending the game now will submit your current score." has 51 characters and its middle at
// 25; the space at 24 is nearer than the one at 31, so the second line starts at "submit". A text
// without spaces, or an empty one, comes back unchanged.
std::string SettingsScreen::EvenLines(const std::string& text) {
    if (text.find('\n') != std::string::npos) {
        return text;
    }
    const size_t middle = text.size() / 2;
    size_t best = std::string::npos;
    for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
        // The positions are unsigned, so the smaller is taken from the larger on either side of
        // the middle. The strict comparison keeps the earlier of two spaces equally far away.
        if (best == std::string::npos ||
            (at > middle ? at - middle : middle - at) < (best > middle ? best - middle : middle - best)) {
            best = at;
        }
    }
    std::string lines = text;
    if (best != std::string::npos) {
        lines[best] = '\n';
    }
    return lines;
}

std::string SettingsScreen::GetMessage(int seconds) {
    // The pause text carries its own line break, so EvenLines leaves it as it is.
    return seconds >= 1 ? "If paused for too long, the game will\nend and submit your current score."
                        : "Ending the game now will submit your current score.";
}

void SettingsScreen::Init(Tivra3Runtime* runtime) {
    tivra3Runtime = runtime;
    // Init may run again without adding the listener twice; the flag also tells OnDestroy whether
    // there is one to remove.
    if (runtime && !listening) {
        listening = true;
        runtime->AddEventListener(Tivra3PrimeLegacy::Tivra3GameEventsTypes::endOfGameAnimationStartEventType,
                                  {this, &SettingsScreen::OnEndOfGame});
    }
    if (HasPauseTimer()) {
        pauseTimer->SetEnabled(false);
        if (InMenuTimer* t = inMenuTimer.TryGet()) {
            t->SetEnabled(false);
        }
    }
    // With no pause allowed, the time left is taken as zero from the start: RefreshTimerDisplay
    // switches the game's clock, disabled just above, back on, and the panel gets the "End Early?"
    // texts. With a pause allowed, both clocks stay off until the first report of time left.
    if (!runtime || !runtime->GetPauseHandler().UserPauseEnabled()) {
        RefreshTimerDisplay(0);
        if (Tivra3PrimeCommon::SettingsScreen* s = screen.TryGet()) {
            s->options.runningTitle = GetTitle(0);
            s->options.runningBody = EvenLines(GetMessage(0));
        }
    }
}

void SettingsScreen::OnDestroy() {
    // Looks the runtime up afresh instead of using the stored pointer, which may outlive the
    // runtime it points to.
    Tivra3Runtime* runtime = Tivra3Runtime::Find();
    if (!runtime) {
        return;
    }
    if (listening) {
        runtime->RemoveEventListener(Tivra3PrimeLegacy::Tivra3GameEventsTypes::endOfGameAnimationStartEventType,
                                     {this, &SettingsScreen::OnEndOfGame});
    }
    // A screen gone before its game ended hears no more pauses.
    runtime->GetPauseHandler().RemovePauseListener(this);
}

bool SettingsScreen::HasPauseTimer() const {
    return pauseTimer.TryGet() != nullptr;
}

void SettingsScreen::OnScreenOpened() {
    GameProtoWorld* world = GameProtoWorld::Find();
    GameLogic* game = world ? world->currentGame.get() : nullptr;
    const bool userPause = tivra3Runtime && tivra3Runtime->GetPauseHandler().UserPauseEnabled();
    if (game) {
        game->Pause();
    }
    // The pause block needs both a running game and a player who may pause; without either it is
    // hidden.
    if (tivra::SceneObject* p = PauseHandlerParent.TryGet()) {
        p->SetActive(game && userPause);
    }
    DisplayToggleGroups();
    // A game that has already ended leaves nothing to pause, so the screen goes away again at
    // once.
    if (game && game->GameEnded) {
        if (Tivra3PrimeCommon::SettingsScreen* s = screen.TryGet()) {
            s->CloseQuietly();
        }
    }
}

void SettingsScreen::OnScreenClosed() {
    GameProtoWorld* world = GameProtoWorld::Find();
    // Undoes the Pause made in OnScreenOpened; the two must stay paired.
    if (GameLogic* game = world ? world->currentGame.get() : nullptr) {
        game->UnPause();
    }
    // A player's pause ends as the screen closes.
    if (tivra3Runtime && tivra3Runtime->GetPauseHandler().UserPauseEnabled()) {
        tivra3Runtime->GetPauseHandler().Resume(true);
    }
}

void SettingsScreen::OnClickClose() {
    if (Tivra3PrimeCommon::SettingsScreen* s = screen.TryGet()) {
        s->Close();
    }
}

void SettingsScreen::OnClickEndGame() {
    // The end button has played the closing sound already.
    if (Tivra3PrimeCommon::SettingsScreen* s = screen.TryGet()) {
        s->CloseQuietly();
    }
    // The runtime ends the game as aborted at the end of its next step.
    if (tivra3Runtime) {
        tivra3Runtime->Send(std::make_shared<Tivra3PrimeLegacy::AbortGameInputMessage>());
    }
}

void SettingsScreen::LocalVfxToggleChanged(bool on) {
    BoardEffects::SetShineEffectsEnabled(on);
}

void SettingsScreen::OnEndOfGame(const Tivra3PrimeLegacy::EndOfGameAnimationStartEvent&) {
    if (Tivra3PrimeCommon::SettingsScreen* s = screen.TryGet()) {
        s->Close();
    }
}

void SettingsScreen::OnGamePaused(bool intentional, int) {
    // The HUD's pause button opens the screen itself; a pause the runtime made (the app left the front) opens it
    // for the player's return.
    if (!intentional) {
        if (Tivra3PrimeCommon::SettingsScreen* s = screen.TryGet()) {
            s->Open();
        }
    }
}

void SettingsScreen::OnPauseRemainingTimeUpdate(int remainingPauseMS) {
    // Rounds up, so the display reaches zero only when the time is really spent: 1 ms still gives
    // 1 second and 60001 ms gives 61, shown as "1:01". Spent or negative time gives 0.
    const int seconds = remainingPauseMS > 0 ? (remainingPauseMS + 999) / 1000 : 0;
    if (Tivra3PrimeCommon::SettingsScreen* s = screen.TryGet()) {
        // The family's panel writes its title and message every frame from these.
        s->options.runningTitle = GetTitle(seconds);
        s->options.runningBody = EvenLines(GetMessage(seconds));
        s->Refresh();
    } else {
        // Without the panel the texts go straight to this component's own labels, and the message
        // keeps its unbroken form.
        if (tivra::Label* t = titleText.TryGet()) {
            t->SetText(GetTitle(seconds));
        }
        if (tivra::Label* m = messageText.TryGet()) {
            m->SetText(GetMessage(seconds));
        }
    }
    RefreshTimerDisplay(float(seconds));
}

// Shows the pause clock while time is left and the game's clock otherwise, moving the text colour
// mode along with the choice. Without a pause clock it returns early, and the messages of
// SetPauseMessaging stay untouched too.
void SettingsScreen::RefreshTimerDisplay(float timeRemaining) {
    InMenuTimer* pause = pauseTimer.TryGet();
    if (!pause) {
        return;
    }
    InMenuTimer* game = inMenuTimer.TryGet();
    if (timeRemaining > 0) {
        if (game) {
            game->SetEnabled(false);
            game->SetTimeTextColorMode(false);
        }
        pause->SetEnabled(true);
        pause->SetTimeTextColorMode(true);
        pause->SetPauseTime(timeRemaining);
    } else {
        if (game) {
            game->SetEnabled(true);
            game->SetTimeTextColorMode(true);
        }
        // The spent clock is set to zero before it is disabled, so it does not keep its last time.
        pause->SetPauseTime(0);
        pause->SetEnabled(false);
        pause->SetTimeTextColorMode(false);
    }
    SetPauseMessaging(timeRemaining > 0, true);
}

void SettingsScreen::SetPauseMessaging(bool isPaused, bool isStarted) {
    // Until the display has started, every text and object stays as it is.
    if (!isStarted) {
        return;
    }
    // One clock at a time: the pause time while it lasts, the game's clock once it is spent.
    if (Tivra3PrimeCommon::SettingsScreen* s = screen.TryGet()) {
        if (tivra::SceneObject* p = s->pauseClockSide.TryGet()) {
            p->SetActive(isPaused);
        }
        if (tivra::SceneObject* g = s->gameClockSide.TryGet()) {
            g->SetActive(!isPaused);
        }
    }
    const bool userPause = tivra3Runtime && tivra3Runtime->GetPauseHandler().UserPauseEnabled();
    if (tivra::Label* t = txt_PauseTitle.TryGet()) {
        t->SetText(isPaused ? "GAME PAUSED" : "GAME <b>NOT</b> PAUSED");
        t->color = isPaused ? clr_PauseTitleNormal : clr_PauseTitleRed;
    }
    if (tivra::Label* b = txt_PauseBody.TryGet()) {
        b->SetText("When pause time expires, game timer will resume.");
        // The two body lines are switched in opposite senses here and below, so one shows while
        // the other is hidden.
        b->Owner().SetActive(isPaused);
    }
    if (tivra::Label* b = txt_NotPausedBody.TryGet()) {
        // Only a player who could pause is told that the pause time ran out.
        b->SetText(userPause ? "Pause time expired, your game is still running." : "Your game is still running.");
        b->Owner().SetActive(!isPaused);
    }
}

void SettingsScreen::DisplayToggleGroups() {
    Tivra3PrimeCommon::SettingsScreen* s = screen.TryGet();
    if (!s) {
        return;
    }
    // The raw pointers are taken for this one call; a switch without a group, or a group without a
    // switch, is passed over.
    const std::pair<ToggleExtention*, tivra::Toggle*> pairs[] = {
        {soundToggleGroups.TryGet(), s->soundToggle.TryGet()},
        {musicToggleGroups.TryGet(), s->musicToggle.TryGet()},
    };
    for (const auto& [groups, toggle] : pairs) {
        if (groups && toggle) {
            groups->ToggleObjectGroups(toggle->IsOn());
        }
    }
}

}  // namespace Tivra3PrimeMatch3
