#pragma once
// What the game's world asks of its screens: the screens implement it, and a world played without them (the rules'
// tests, the tools) gets one that does nothing.

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "games/fieldgoal/rules/game_state.h"
#include "games/fieldgoal/rules/scoring.h"

namespace Tivra3PrimeFieldGoalKicker {

// The interface's state: the title, play, the results, the pause over play.
enum class EUIState { Init = 0, StartScreen = 1, Game = 2, EndScreen = 3, InGameSettings = 4 };

class Presentation {
public:
    virtual ~Presentation() = default;

    virtual void EnterUIState(EUIState state) {}
    // The game's flow moved on: the wind's arrow and streaks show only in play.
    virtual void GameStateChanged(EGameState state) {}
    // The tournament's payout table, read once the assets are ready: the prize meter shows only with one.
    virtual void InitializePayout() {}
    // The frame-rate warning's switch, stored for the next launch; its flasher shows only while it is on.
    virtual void EnableFrameRateWarning(bool on) {}
    // The join record's line under the title; empty hides it.
    virtual void SetGameDescription(const std::string& text) {}
    // The free seconds before the first kick ran out untouched: a hint over the ball.
    virtual void BeforeFirstActionExpired() {}
    virtual void ShowWaitPopup(bool shown, bool startGame) {}
    virtual void ShowHowToPlay() {}
    virtual void FadeBlack(bool toBlack, float seconds) {}
    // An award's banner with its fly-offs; each point fly-off calls `landed` with its value as it arrives.
    virtual void Announce(const Announcement& announcement, std::function<void(int)> landed) {
        if (landed) {
            landed(announcement.value);
            landed(announcement.secondaryValue);
        }
    }
    // The time bonus flies from the clock to the score.
    virtual void FlyTimeBonus(int bonus, std::function<void(int)> landed) {
        if (landed) {
            landed(bonus);
        }
    }
    virtual void DisplayMessageLong(const std::string& text, float size) {}
    virtual void DisplayMessageQuick(const std::string& text) {}
    virtual void ClearMessage() {}
    virtual void ShowDailyKickPopup(bool shown) {}
    // The HUD's clock warnings read every change of the clock.
    virtual void TimeRemainingChanged(float seconds) {}
    virtual void ControlStateChanged(EControlState state) {}
    virtual void ShotHudActiveChanged(bool active) {}
    virtual void NeedleProgressChanged(float needle) {}
    virtual void PullPositionChanged(tivra::Vec2 screen) {}
    virtual void PullAimChanged(float degrees) {}
    virtual void WindChanged(tivra::Vec3 wind) {}
    virtual void ScoreDisplayedChanged(int score) {}
    virtual void ShotMade(tivra::Vec3 at) {}
    virtual void ShotMissed(tivra::Vec3 at) {}
    virtual void Doink(int count) {}
    // The bird burst here: feathers and a flash.
    virtual void PigeonExploded(tivra::Vec3 at) {}
    virtual void EndGame2(EEndgameType ending, const GameScore& score) {}
    virtual void ShowEndScreen(const GameScore& score) {}
    // Seconds the payout meter needs to reach the score; below 0 when it is not shown.
    virtual float PayoutAnimationTime(int score) { return -1; }
    // The pause screen closes as if its close button were pressed.
    virtual void CloseSettings() {}
    // Every open tool-tip goes; at once with `kill`.
    virtual void CleanupToolTips(bool kill) {}
    // A collected power-up flies from its card to its slot's button; `bound` once it is there.
    virtual void FlyPowerupToSlot(int slot, tivra::Vec3 from, std::function<void()> bound) {
        if (bound) {
            bound();
        }
    }
    // The slots or what is active changed: the buttons and the tint follow.
    virtual void PowerupsChanged() {}
    virtual void PlaySound(const std::string& key) {}
    virtual void PlayMusic(const std::string& key) {}
    virtual void StopMusic() {}
    virtual void SetAmbience(bool playing) {}
    // Reads the sounds that play begins with (the game's music and the crowd's ambience), so that the frame in which
    // it begins reads none of them.
    virtual void ReadPlaySoundsAhead() {}
    // The crowd's murmur under the title, from the intro until the title is done.
    virtual void SetStartScreenLoop(bool playing) {}
    virtual void SetPullSound(bool playing, float volume, float pitch) {}
    // The golden ball's hum while it flies golden.
    virtual void SetGoldenBallLoop(bool playing) {}
};

}  // namespace Tivra3PrimeFieldGoalKicker
