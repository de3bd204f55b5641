#pragma once
// The heads-up display of a game of the derby, and everything the play loop shows: the clock, the score and the
// prize meter in the top bar, the outs, the bases diamond, the powerup tray, the pause button, the area that
// swings the bat, the countdown, the flyouts and the multiplier's banner. It plays the loop's sounds through the
// audio manager and its field effects, cutscenes and shakes through the field view.

#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/ui.h"
#include "games/common/appkit/sprite_state.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/homerun/field/environment_audio.h"
#include "games/homerun/game/ingame_states.h"
#include "games/homerun/game/system_manager.h"
#include "games/homerun/presentation/diamond_ui.h"
#include "games/homerun/presentation/field_view.h"
#include "games/homerun/presentation/flyout.h"
#include "games/homerun/presentation/getting_ready_ui.h"
#include "games/homerun/presentation/hit_indicator_ui.h"
#include "games/homerun/presentation/outs_ui.h"
#include "games/homerun/presentation/timer_warning_ui.h"

namespace Tivra3PrimeBaseball {

// The flyout type by a name the display's own `Flyout` step does not hide.
using HudFlyout = Flyout;
enum class FlyoutStyleKind { Plain, Pulsing, Persistent };

class DerbyHud : public tivra::Component, public PlayView {
public:
    tivra::Ref<SystemManager> root;
    tivra::Ref<FieldView> field;
    tivra::Ref<IngamePlayingState> playing;
    tivra::Ref<tivra::SceneObject> hud;
    tivra::Ref<Tivra3PrimeCommon::GameTimerDisplay> timer;
    tivra::Ref<Tivra3PrimeCommon::ScoreDisplay> score;
    tivra::Ref<Tivra3PrimeCommon::PrizeMeter> prizeMeter;
    // Where a variable-prize tournament shows this player's prize: the display's middle, between clock and score.
    tivra::Ref<tivra::SceneObject> m_gildburstAnchor;

    // Builds the display on the canvas, hidden until play shows it.
    void Build(tivra::Ui canvas);

    std::string Translate(const std::string& key) override;
    void Flyout(FlyoutKind kind, const std::string& text, int slot, FlyoutStyle style) override;
    bool TimeFlyoutShowing() const override;
    void ScoreShown(int value) override;
    void OutsChanged(int outs) override;
    void Countdown(int value, bool shown) override;
    void PlayCutscene(const std::string& name) override;
    void StopCutscene() override;
    bool CutsceneFinished() const override;
    void PlaySound(const std::string& name) override;
    int PlayLoopingSound(const std::string& name) override;
    void PlaySoundAfter(const std::string& name, float delay, bool music) override;
    void StopLoopingSound(int handle) override;
    void Effect(EffectEnum effect, std::optional<tivra::Vec3> at) override;
    void ShakeCamera(bool homeRun) override;
    bool IsOffScreen(int actorId, tivra::Vec3 feet) const override;
    void IngameUI(bool shown) override;
    void QueueBaseAnimation(int base, const std::string& name) override;
    void MultiplierBanner(bool on, const std::string& text) override;
    void RoundEndBegan(EndGameType type) override;
    // The tray's button `place` was pressed.
    void PowerupPressed(int place);

    TimerWarningUI& TimerWarnings() { return timerWarnings; }
    // The lowest point of the display's upper part (outs, diamond, pause), from the canvas's top.
    static constexpr float kUpperPartDepth = 280;
    HitIndicatorUI* HitIndicator() { return hitIndicator.TryGet(); }
    bool PowerupVignetteShown() const { return m_powerupVignette && m_powerupVignette->ActiveSelf(); }
    DiamondUI* Diamond() { return diamond.TryGet(); }
    // The getting-ready display of the game's mode: the daily swing's own there, the usual one elsewhere.
    GettingReadyUI* GettingReady();
    bool CountdownShown() const;
    // The powerup tray stands as a column by the right edge (a low screen), not as a row beneath the batter.
    bool TrayInColumn() const { return trayInColumn; }
    OutsUI* Outs() { return outsUI.TryGet(); }

    // The stadium's ambience and cheers as they play.
    EnvironmentAudio& EnvAudio() { return environmentAudio; }

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    tivra::Ref<HudFlyout> MakeFlyout(tivra::Ui parent, const char* name, tivra::Vec2 at, float size,
                                     tivra::Color colour, bool goToScore,
                                     FlyoutStyleKind kind = FlyoutStyleKind::Plain);
    void BuildTray(tivra::Ui hudUi);
    void BuildDiamond(tivra::Ui hudUi);
    void BuildGettingReady(tivra::Ui hudUi);
    void RefreshTray();
    // The vignette round the screen stands while a tray place holds a powerup.
    void SetPowerUpBackground();
    void RefreshOuts();
    // Scores for the prize meter, each handed to it once its own fifth of a second of game time has passed.
    std::vector<std::pair<float, int>> meterScores;
    void StepMeterScores(float dt);
    void BuildTimerWarnings();
    void BuildHitIndicator(tivra::Ui hudUi);
    // The canvas point (from its centre, y up) where a world point stands.
    tivra::Vec2 CanvasPoint(tivra::Vec3 world) const;
    // The big banners and their score lines stand in the room between the top of the display and the boards when
    // it holds them, else over the field below the boards (a low screen, 3:4).
    void PlaceBanners();
    // The powerup tray is a row beneath the batter where his feet stand above it, else (a low screen, 3:4) a column
    // by the right edge, clear of a batter of either hand and of the catcher.
    void PlaceTray();
    void RefreshHitIndicator(PlayLoop& loop);

    std::array<tivra::Ref<HudFlyout>, 6> billboardFlyouts;
    tivra::Ref<HudFlyout> runFlyout, homerunFlyout, homerunScoreFlyout, streakFlyout, grandSlamFlyout,
        grandSlamScoreFlyout, timeFlyout, strikeFlyout, powerupScoreFlyout, perfectGameFlyout, perfectGameScoreFlyout;
    tivra::Ref<FlyoutPersistent> multiplierBanner;
    tivra::Ref<OutsUI> outsUI;
    tivra::Ref<DiamondUI> diamond;
    tivra::Ref<GettingReadyUI> m_gettingReadyUI, m_gettingReadyUI_DailySwing;
    tivra::Ref<tivra::Label> dailyHeader, dailyBody;
    tivra::Ref<tivra::SceneObject> trayRoot;
    bool trayInColumn = false;
    tivra::Vec2 trayPlacedFor{0, 0};
    std::array<tivra::Ref<tivra::Button>, 3> trayButtons;
    std::array<tivra::Ref<tivra::Label>, 3> trayLabels;
    std::array<tivra::Ref<tivra::RoundedBox>, 3> trayFaces;
    // Each place's icon grows in over its scale time when a powerup lands in it.
    std::array<float, 3> trayScaleTimer{1, 1, 1};
    std::array<bool, 3> trayHeld{};
    float m_scaleDuration = 0.5f;
    tivra::Ref<tivra::SceneObject> m_powerupVignette;
    tivra::Ref<tivra::Button> pauseButton;
    tivra::Ref<HitIndicatorUI> hitIndicator;
    int outsShown = -1;
    tivra::Vec2 bannersPlacedFor{0, 0};
    std::map<int, Tivra3PrimeAppKit::AudioHandle> loops;
    int nextLoop = 1;
    // The ambiences and the last cheer, played through it so that it keeps their handles.
    EnvironmentAudio environmentAudio;
    TimerWarningUI timerWarnings;
};

}  // namespace Tivra3PrimeBaseball
