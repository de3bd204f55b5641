#pragma once
// The field-goal game's screens over the stadium: the title, the heads-up display with the kick's display, the
// centre message, the banners and their fly-offs, the daily kick's note, the pause and settings, the rules, the
// results, the wait and the fade. They present what the world asks (`Presentation`) and hand the player's presses
// back to it.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "games/common/ui/settings_screen.h"
#include "games/fieldgoal/ui/hud_panels.h"
#include "games/fieldgoal/ui/inactivity_helper.h"
#include "games/fieldgoal/world/presentation.h"

namespace tivra {
class AudioSource;
class Camera;
class Canvas;
class Image;
class Label;
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeCommon {
class EndScreen;
class FlyoffManager;
class HowToPlayPager;
class LoadingIcon;
class MaterialBasicScroll;
class HintFXManager;
class PrizeMeter;
class SoundPlayer;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeFieldGoalKicker {

class CalloutMgr;
class CameraFlashesMgr;
class FireworksMgr;
class VFXManager;
class WindArrowRig;
class WindClouds;
class WindParticles;
class PowerupBtn;
class PowerupMgr;
class FGWorld;
struct GlobalConfig;
class GameDelegates;
class Outro;
class FieldGoalHud;
class ShotHUD;
struct CalloutBanner;
struct CalloutRequest;

// The pause screen's view of the game's clock: the pause allowance, then the game clock.
class FieldGoalSettingsClock : public Tivra3PrimeCommon::SettingsClock {
public:
    tivra::Ref<FGWorld> world;
    bool IsPaused() const override;
    float GameTimeLeft() const override;
    float PauseTimeLeft() const override;
    int PausesLeft() const override { return 1000; }
    void Pause() override;
    void Resume() override;
};

// The bundle's name of a sound or tune key: "ShotKickSound" is shot_kick_sound.
std::string SoundAssetName(const std::string& key);

class FieldGoalScreens : public tivra::Component, public Presentation {
public:
    tivra::Ref<FGWorld> world;
    tivra::Ref<Tivra3PrimeCommon::SoundPlayer> sound;
    tivra::Ref<tivra::Canvas> canvas;
    tivra::Ref<tivra::SceneObject> startScreen, hud, dailyPopup, fade;
    tivra::Ref<tivra::Label> message;
    tivra::Ref<tivra::RectTransform> scoreTarget, timeTarget, timeFlyoffOrigin;
    tivra::Ref<FieldGoalHud> counters;
    tivra::Ref<StrikePanel> strikePanel;
    tivra::Ref<KicksRemainingPanel> kicksPanel;
    tivra::Ref<WindPanel> windPanel;
    tivra::Ref<ShotHUD> shotHud;
    tivra::Ref<CalloutMgr> callouts;
    tivra::Ref<Tivra3PrimeCommon::FlyoffManager> flyoffs;
    tivra::Ref<VFXManager> vfx;
    tivra::Ref<FireworksMgr> fireworks;
    tivra::Ref<CameraFlashesMgr> cameraFlashes;
    tivra::Ref<WindArrowRig> windArrow;
    tivra::Ref<WindParticles> windParticles;
    tivra::Ref<WindClouds> windClouds;
    tivra::Ref<Tivra3PrimeCommon::SettingsScreen> settings;
    tivra::Ref<Tivra3PrimeCommon::HowToPlayPager> howToPlay;
    tivra::Ref<Tivra3PrimeCommon::EndScreen> endScreen;
    tivra::Ref<Tivra3PrimeCommon::LoadingIcon> loading;
    tivra::Ref<PowerupMgr> powerups;
    tivra::Ref<tivra::Camera> camera;
    // The three slot buttons, each with its caption, and the screen's tint while power-ups are active.
    std::vector<tivra::Ref<tivra::SceneObject>> slotButtons;
    std::vector<tivra::Ref<tivra::Label>> slotCaptions;
    std::vector<tivra::Ref<PowerupBtn>> slotBtns;
    tivra::Ref<tivra::Image> tint;
    // The tint's veils of streaks and what slides them.
    std::vector<tivra::Ref<tivra::Image>> funnels;
    std::vector<tivra::Ref<Tivra3PrimeCommon::MaterialBasicScroll>> funnelScrolls;
    // The streaks' crossing time, seconds, as the tint begins and once its ramp has run.
    tivra::Vec2 scrollTimeRange{2.4f, 0.8f};
    // The tint's colour share and its pulse's period as it begins and once its ramp has run.
    float FXColorMult = 0.6f;
    tivra::Vec2 pulseTimeRange{1.2f, 0.4f};
    tivra::Ref<tivra::Label> gameDescription;
    // A small light in the corner that flickers while frames come slower than 30 a second, when the warning is on.
    tivra::Ref<tivra::Image> FrameRateFlasher;
    static constexpr const char* kFrameRateWarningEnabled = "FrameRateWarningEnabled";
    tivra::Ref<Tivra3PrimeCommon::PrizeMeter> prizeMeter;
    // Game seconds the prize meter waits before it follows a new score.
    static constexpr double kPayoutDelay = 0.1;
    tivra::Ref<InactivityHelper> idleHint;
    // The HUD's tool-tips (nothing in play opens one).
    tivra::Ref<Tivra3PrimeCommon::HintFXManager> hintFX;
    FieldGoalSettingsClock settingsClock;

    // Wires the shared screens' callbacks to the world; after every part is built.
    void Wire();
    void PlaySoundKey(const char* key) { PlaySound(key); }
    // The sound keys of the world's configuration (the shipped one before there is a world).
    const GlobalConfig& Keys() const;
    // A point of the canvas where a rectangle's middle is.
    tivra::Vec2 CanvasPointOf(const tivra::Ref<tivra::RectTransform>& rect) const;
    float MessageAge() const { return messageAge; }

    // Presentation
    void EnterUIState(EUIState state) override;
    void GameStateChanged(EGameState state) override;
    void SetGameDescription(const std::string& text) override;
    void EnableFrameRateWarning(bool on) override;
    // Read from the stored switch: on unless a launch turned it off.
    bool FrameRateWarningEnabled() const;
    void InitializePayout() override;
    float PayoutAnimationTime(int score) override;
    void BeforeFirstActionExpired() override;
    void ShowWaitPopup(bool shown, bool startGame) override;
    void ShowHowToPlay() override;
    void FadeBlack(bool toBlack, float seconds) override;
    void Announce(const Announcement& announcement, std::function<void(int)> landed) override;
    void FlyTimeBonus(int bonus, std::function<void(int)> landed) override;
    void DisplayMessageLong(const std::string& text, float size) override;
    void DisplayMessageQuick(const std::string& text) override;
    void ClearMessage() override;
    void ShowDailyKickPopup(bool shown) override;
    void TimeRemainingChanged(float seconds) override;
    void ControlStateChanged(EControlState state) override;
    void ShotHudActiveChanged(bool active) override;
    void NeedleProgressChanged(float needle) override;
    void PullPositionChanged(tivra::Vec2 screen) override;
    void PullAimChanged(float degrees) override;
    void WindChanged(tivra::Vec3 wind) override;
    void ScoreDisplayedChanged(int score) override;
    void ShotMade(tivra::Vec3 at) override;
    void ShotMissed(tivra::Vec3 at) override;
    void Doink(int count) override;
    void PigeonExploded(tivra::Vec3 at) override;
    void EndGame2(EEndgameType ending, const GameScore& score) override;
    void ShowEndScreen(const GameScore& score) override;
    void CloseSettings() override;
    void CleanupToolTips(bool kill) override;
    // Clears the HUD: its tool-tips, the settings, the clock's pulse. Nothing in play calls it; an animation or a
    // control may.
    void ClearHud();
    void FlyPowerupToSlot(int slot, tivra::Vec3 from, std::function<void()> bound) override;
    // The game's events the screens show.
    void Listen(GameDelegates& hub);
    void PowerupsChanged() override;
    void PlaySound(const std::string& key) override;
    void PlayMusic(const std::string& key) override;
    void StopMusic() override;
    void SetAmbience(bool playing) override;
    void ReadPlaySoundsAhead() override;
    void SetStartScreenLoop(bool playing) override;
    void SetPullSound(bool playing, float volume, float pitch) override;
    void SetGoldenBallLoop(bool playing) override;

protected:
    void OnUpdate() override;

private:
    void BannerShown(const CalloutRequest& request, const CalloutBanner& banner);
    void Fly(int type, tivra::Vec2 from, std::function<tivra::Vec2()> to, const std::string& text, float scalar,
             std::function<void()> landed);

    tivra::Ref<tivra::AudioSource> ambience, pullSound, goldenLoop, startScreenLoop;
    // Starts a looping sound into `slot` unless one plays there, or stops it with that fade.
    void PlayLoop(tivra::Ref<tivra::AudioSource>& slot, bool playing, const std::string& key, double fadeOut);
    // The prize meter follows a score after a delay (game time); a later score does not cancel an earlier one.
    tivra::Routine UpdateScoreDisplayDelayed(int score, double delay);
    float tintTime = 0;  // seconds since the tint first showed
    float pulsePhase = 0;
    float slowFrames = 0;
    float fadeFrom = 1, fadeTo = 1, fadeTime = 0, fadeSeconds = 0;
    float messageAge = 10, messageLife = 0, messageSize = 1;
    bool quickMessage = false;
};

}  // namespace Tivra3PrimeFieldGoalKicker
