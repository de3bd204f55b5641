#pragma once
// The game's side of the settings screen, which is also the pause screen during play. The family's panel draws the
// controls and keeps the shared settings; this component adds what the game itself says and does: the title and the
// message that follow the pause time left ("Game Paused." with the time it resumes in, then "End Early?"), the two
// clocks (the pause time and the game's own, whose text the HUD clock writes), opening the screen when the runtime
// pauses the game by itself, and closing it as the end of the game begins. `ToggleExtention` shows a group of
// objects while its switch is on and another while it is off.

#include <string>
#include <vector>

#include "engine/gfx/color.h"
#include "engine/scene/component.h"
#include "legacy/frame_pump.h"

namespace tivra {
class Label;
class SceneObject;
class Toggle;
}  // namespace tivra
namespace Tivra3PrimeCommon {
class SettingsScreen;
}
namespace Tivra3PrimeLegacy {
class EndOfGameAnimationStartEvent;
class Tivra3Runtime;
}  // namespace Tivra3PrimeLegacy

namespace Tivra3PrimeMatch3 {

class InMenuTimer;

class ToggleExtention : public tivra::Component {
public:
    tivra::Ref<tivra::Toggle> toggle;
    std::vector<tivra::Ref<tivra::SceneObject>> onGroup, offGroup;

    void ToggleObjectGroups(bool isOn);

protected:
    // Follows its toggle's changes from creation on, and shows the toggle's value as it starts.
    void OnStart() override;

private:
    bool listening = false;
};

class SettingsScreen : public tivra::Component, public Tivra3PrimeLegacy::IPauseListener {
public:
    // The family's panel this screen stands on, and its title and message lines.
    tivra::Ref<Tivra3PrimeCommon::SettingsScreen> screen;
    tivra::Ref<tivra::Label> titleText, messageText;
    // The pause-state block: shown only when the player may pause; its title and lines.
    tivra::Ref<tivra::SceneObject> PauseHandlerParent;
    tivra::Ref<tivra::Label> txt_PauseTitle, txt_PauseBody, txt_NotPausedBody;
    tivra::Color clr_PauseTitleNormal = tivra::Color::White();
    tivra::Color clr_PauseTitleRed = tivra::Color::Hex(0xff6b6b);
    // The pause time left and the game's own clock.
    tivra::Ref<InMenuTimer> pauseTimer, inMenuTimer;
    // The switches that carry object groups of their own.
    tivra::Ref<ToggleExtention> soundToggleGroups, musicToggleGroups;
    Tivra3PrimeLegacy::Tivra3Runtime* tivra3Runtime = nullptr;

    // "Game Paused.\nResumes in 1:01" while pause time is left, else "End Early?".
    static std::string GetTitle(int seconds);
    static std::string GetMessage(int seconds);
    // The panel's message over two lines of like length, broken at the space nearest its middle (a text that
    // breaks its lines itself stands as it is), so that no word is left alone on a line.
    static std::string EvenLines(const std::string& text);
    // Minutes without a leading zero, seconds with two digits: 125 reads "2:05".
    static std::string GetSecondsInFormattedString(int seconds);

    // Set-up once the panel is built: keeps the runtime, hears the end of the game, disables both clocks and shows
    // the message of a game that cannot be paused when the player may not pause.
    void Init(Tivra3PrimeLegacy::Tivra3Runtime* runtime);
    // The panel opened or closed.
    void OnScreenOpened();
    void OnScreenClosed();

    void OnGamePaused(bool intentional, int pauseTimeLeft) override;
    void OnGameResumed(bool) override {}
    void OnPauseRemainingTimeUpdate(int remainingPauseMS) override;

    void RefreshTimerDisplay(float timeRemaining);
    void SetPauseMessaging(bool isPaused, bool isStarted);
    // The sound and music switches' groups follow the switches as the volumes or the switches change.
    void DisplayToggleGroups();
    void OnClickClose();
    void OnClickEndGame();
    // The shine switch turned (the family's panel has stored it): the board's effects follow at once.
    void LocalVfxToggleChanged(bool on);

protected:
    void OnDestroy() override;

private:
    bool HasPauseTimer() const;
    void OnEndOfGame(const Tivra3PrimeLegacy::EndOfGameAnimationStartEvent& event);
    bool listening = false;
};

}  // namespace Tivra3PrimeMatch3
