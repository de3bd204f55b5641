#pragma once
// What the scene root asks of the screens and the 3D views: the screens implement it, and a headless world gets
// one that does nothing.

#include <functional>
#include <memory>
#include <string>

#include "games/penguin/world/game_logic.h"

namespace Tivra3PrimeGlaciby {

class Presentation {
public:
    virtual ~Presentation() = default;

    virtual void ShowStartScreen() {}
    virtual void HideStartScreen() {}
    // The spinner while the game waits for its start, with its line of text when a run is being started.
    virtual void ShowWaitPopup(bool shown, bool startGame) {}
    // The run exists: the views lay out its rows and the HUD shows the mode's parts.
    virtual void RunCreated(GameLogic& logic) {}
    virtual void ShowHud(bool shown) {}
    virtual void SetTapToStartVisible(bool shown) {}
    // A round's wait for the others: "Waiting for players..." with the count of those ready.
    virtual void SetWaitingForPlayersMessageVisible(bool shown) {}
    virtual void SetWaitingForPlayersCount(int ready, int total) {}
    virtual void SetSpectatorModeGOsVisible(bool shown) {}
    virtual void ShowHowToPlaySplash(bool shown) {}
    virtual void DisplayLostLootPopup(bool shown, bool ticketPlaced) {}
    // Puts the playing layout up: the cash-out button takes touches and its hint goes.
    virtual void SetIngameHUD() {}
    // The hint that points at the cash-out button while the run waits to start.
    virtual void ShowCashOutArrow(bool shown) {}
    virtual void SetSettingsButtonVisible(bool shown) {}
    // The settings' line that counts the seconds until the run starts by itself, shown while it waits for that.
    virtual void SetStartTimeGroupActive(bool shown) {}
    // Closes the settings if they are open: at once, or with their closing sound.
    virtual void CloseSettings(bool instant) {}
    virtual void SetMovingObstaclesVisibility(bool visible) {}
    virtual void Banner(const std::string& text, float size, bool quick) {}
    virtual void ClearBanner() {}
    // The dash's time score runs from the start of the run, and stops at the finish or a fall.
    virtual void SetTimerRunning(bool running) {}
    virtual void DisplayToastMessage(const std::string& text, float extra) {}
    virtual void KillToasts() {}
    virtual void ClearHud() {}
    // Points of the end of the run that fly from under the banner to the score, which gains them on arrival.
    virtual void SpawnFlyoff(int value, const std::string& key) {}
    // In payout mode the prize meter takes the score shown now; true when its prize stands as it was.
    virtual bool PrizeHeldByShownScore() { return false; }
    virtual void SpawnScoreEffect(int value, tivra::Vec3 at, const std::string& key) {}
    virtual void SpawnTextEffect(const std::string& text, tivra::Vec3 at) {}
    virtual void DisplayDeathCallout(ECharacterAction death, const std::string& text) {}
    virtual void ClearDeathCallout() {}
    virtual void DisplayDeathTip(const std::string& text, bool withCashOutButton) {}
    virtual void ShowHowToPlay(std::function<void()> closed) {}
    virtual void ShowEndScreen(const GameScore& score, GameModeKind mode, std::function<void()> submit) {}
    virtual void PlaySound(const std::string& sound) {}
    virtual void PlaySoundAt(const std::string& sound, float pitch) { PlaySound(sound); }
    virtual void PlayMusic(const std::string& music) {}
    // Reads the sounds and the music a run starts with, so that the frame that starts it reads none.
    virtual void ReadRunSounds() {}
    virtual void StopMusic() {}
};

}  // namespace Tivra3PrimeGlaciby
