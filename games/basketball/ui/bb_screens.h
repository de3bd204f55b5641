#pragma once
// The shoot-out's interface root: which screen shows (start, rules, settings, end, or none over the court), the HUD
// (clock, score, rack, the power bar, callouts and points flying to the score), the intro countdown, the wait
// spinner, and the sounds and music the world asks for.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rounded_box.h"
#include "games/basketball/core/bb_presentation.h"
#include "games/basketball/core/bb_time_mgr.h"
#include "games/basketball/core/bb_world.h"
#include "games/basketball/ui/bb_black_out.h"
#include "games/basketball/ui/bb_callouts.h"
#include "games/basketball/ui/bb_clock_timer.h"
#include "games/basketball/ui/bb_crowd_audio.h"
#include "games/basketball/ui/bb_drag_area.h"
#include "games/basketball/ui/bb_flyoff_mgr.h"
#include "games/basketball/ui/bb_full_screen_fx.h"
#include "games/basketball/ui/bb_interrack_panel.h"
#include "games/basketball/ui/bb_power_bar.h"
#include "games/basketball/ui/bb_powerup_btn.h"
#include "games/basketball/ui/bb_rack_panel.h"
#include "games/basketball/ui/bb_reticle.h"
#include "games/basketball/ui/bb_start_logo.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/hint_fx_manager.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/settings_screen.h"

namespace Tivra3PrimeBasketball {

class BBGameView;

class BBScreens : public tivra::Component, public BBPresentation {
public:
    tivra::Ref<BBWorld> world;
    tivra::Ref<BBGameView> view;
    tivra::Ref<Tivra3PrimeCommon::SoundPlayer> sound;
    // The power-ball rack's hum while it plays.
    tivra::Ref<tivra::AudioSource> ambienceLoop;
    tivra::Ref<tivra::Canvas> canvas;
    // The camera the marks over the scene are placed by; none: the game's.
    tivra::Ref<tivra::Camera> renderCamera;
    tivra::Ref<tivra::SceneObject> startScreen, hudRoot, dragArea, countdown;
    tivra::Ref<tivra::Label> clockText, scoreText, rackText, calloutText, countdownText, startBest, title;
    tivra::Ref<tivra::SceneObject> callout;
    // The first-shot hint under the court, until the player first aims.
    tivra::Ref<tivra::SceneObject> aimHint;
    // The clock's pulse: the seconds left called out as the clock crosses each threshold.
    tivra::Ref<tivra::Label> pulseText;
    // The glowing screen edge of a power-ball rack.
    tivra::Ref<tivra::SceneObject> powerballEdge;
    tivra::Ref<PowerBarController> powerBar;
    tivra::Ref<BBReticleBinding> reticleBinding;
    tivra::Ref<BBRackDescrUI> rackPanel;
    tivra::Ref<BBDragAreaView> dragAreaView;
    tivra::Ref<CrowdAudioMgr> crowdAudio;
    tivra::Ref<FullScreenFX> fullScreenFX;
    tivra::Ref<BBStartLogo> startLogo;
    tivra::Ref<BBPowerupBtn> powerupButton;
    // Switched on in sudden death.
    std::vector<tivra::Ref<tivra::SceneObject>> RedFrameArt;
    // The new rack's banner, and the power-ball rack's.
    tivra::Ref<BBInterrackPanel> interrackPanel, powerballInterrackPanel;
    tivra::Ref<Tivra3PrimeCommon::SettingsScreen> settings;
    tivra::Ref<Tivra3PrimeCommon::HowToPlayPager> pager;
    tivra::Ref<Tivra3PrimeCommon::EndScreen> endScreen;
    // Every shot made over every shot taken, on the end screen.
    tivra::Ref<tivra::Label> _AllShots;
    tivra::Ref<FlyoffMgr> flyoffMgr;
    tivra::Ref<HUDCalloutController> calloutController;
    tivra::Ref<Tivra3PrimeCommon::LoadingIcon> loading;
    tivra::Ref<BBBlackOut> blackOut;
    // The lens flares' layer: off while the settings popup is open.
    std::vector<tivra::Ref<tivra::SceneObject>> lensFlareRoots;
    // The hint bubbles over the court; the first quick pickup of a game points one at the rack.
    tivra::Ref<Tivra3PrimeCommon::HintFXManager> hintFX;
    // Heard as the end screen's window slides in.
    static constexpr const char* kWindowSlideInSound = "WindowSlideInSFX";
    static constexpr const char* kQuickPickupTip = "Swipe toward the rack to grab the next ball";
    tivra::Ref<Tivra3PrimeCommon::PrizeMeter> prizeMeter;
    tivra::Ref<tivra::SceneObject> scoreAnchor, clockAnchor, calloutAnchor, shotAnchor, powerupAnchor;

    // BBPresentation.
    void RulesChosen(int ruleSet) override {
        rulesShown = ruleSet;
        BuildRulesPages(ruleSet);
    }
    void SkinChosen(bool pn) override;
    void ShowStartScreen() override;
    void HideStartScreen() override;
    void ShowHowToPlay(std::function<void()> onDone) override;
    void ShowWaitScreen(bool on) override;
    void BlackOut(bool on, float seconds, std::function<void()> done) override;
    void BlackoutInstant() override;
    void SetRenderCamera(const tivra::Ref<tivra::Camera>& camera) override;
    // Whether the menu may come in: the opening sequence has reached it.
    bool OpeningDone() const;
    // Black at once, clearing over a second after a tenth of one, the start screen put back as it first showed.
    void ShowFadeIn();
    bool WaitScreenShown() const;
    void GameCreated(const std::shared_ptr<BBGameController>& game) override;
    void StartIntroCountdown() override;
    UIScreenState ScreenState() const override;
    void GameOverShown() override;
    void ShowEndScreen(const BBResults& results, std::function<void()> onContinue) override;
    void PlayMusic(const std::string& key) override;
    void ReadPlaySoundsAhead() override;
    // The music key to play once the lead-in playing now has ended; empty when none waits.
    const std::string& MusicAfterThis() const { return musicAfter; }
    void PlaySound(const std::string& key) override;
    void PlayVO(const std::string& key, float odds) override { PlayVODelayed(key, odds); }
    // Whether the announcer is speaking its line.
    bool VOPlaying() const {
        const tivra::AudioSource* voice = currentlyPlayingVO.TryGet();
        return voice && voice->IsPlaying() && voice->Clip() == currentLine;
    }

    // The announcer's own volume and switch, kept by the sound service under its group's name.
    static constexpr const char* kVoiceGroup = "VO";
    static float VoiceVolume();
    static bool VoiceEnabled();
    void SetVoiceVolume(float volume);
    void SetVoiceEnabled(bool on);

    // The start screen's buttons and the HUD's settings button.
    void OnStartPressed();
    void OnRulesPressed();
    void OnSettingsPressed();
    // The rules from the menu: reported with whether the player had never opened them from there ("FirstTime").
    void OpenRulesFromStart();
    static constexpr const char* kFirstTimePlayingKey = "FirstTime";
    // The rules' pages of the record's rule set, in the look of the record's skin.
    void BuildRulesPages(int ruleSet);
    struct RulesLook {
        tivra::Color title, pip, pipShown;
        tivra::BoxLook panel;
    };
    RulesLook RulesLookFor(bool pn) const;
    // Whether the pages built last wear the maker's skin.
    bool RulesPagesPn() const { return rulesPn; }
    // The clock's text: tenths, at least two whole digits ("90.0", "09.5").
    static std::string ClockText(float seconds);
    // The pause's clocks: two-digit minutes and seconds ("30:00", "01:15").
    static std::string PauseClockText(float seconds);

protected:
    void OnUpdate() override;

private:
    void FollowMusic();
    void Flyoff(EFlyoffType kind, int points, FlyoffPoint where);
    void Callout(CalloutType type, int streak, EFlyoffType kind, int points);
    void UpdateRackText();
    void WireGameOutputs(BBGameController& g);
    void AttachHud(const std::shared_ptr<BBGameController>& created);
    void StartPrizeMeter();
    // The clock's text, its stage's look and its spoken last seconds.
    void UpdateClock(float left, float dt);
    // Forwards the shown score's changes to the prize meter, each after its short wait.
    void UpdatePrizeMeter(int scoreDisplayed, float dt);
    tivra::Vec2 AnchorPoint(const tivra::Ref<tivra::SceneObject>& anchor) const;
    // A point of the arena as a point of the canvas, through the game's camera.
    tivra::Vec2 WorldPoint(tivra::Vec3 world) const;

    std::weak_ptr<BBGameController> game;
    UIScreenState state = UIScreenState::None;
    float countdownClock = -1;
    bool interruptibleRaised = false;
    float calloutTime = 0;
    int lastCountdownSecond = 99;
    BBTimeMgr timeMgr;
    int rulesShown = 0;
    BBClockTimer clockTimer;
    float clockLast = 0, clockPulse = 0;
    bool clockSeen = false;
    bool menuShown = false;
    // The start screen waits for the opening sweep to end before its menu shows.
    bool menuPending = false;
    void ShowMenu();
    bool waitScreenShouldBeVisible = false;
    float waitScreenDue = -1;
    bool aimed = false;
    bool quickPickupTipShown = false;
    // The prize meter: whether the entry has payouts, the shown score last passed on, the changes on their way.
    bool payoutShown = false;
    int payoutScore = 0;
    struct PendingPayout {
        int score;
        float due;
    };
    std::vector<PendingPayout> pendingPayout;
    // The announcer's own voice, which plays one line at a time, and the lines waiting for their delay.
    tivra::Ref<tivra::AudioSource> currentlyPlayingVO;
    std::shared_ptr<const tivra::AudioClip> currentLine;
    struct PendingVO {
        std::string key;
        float odds;
        float due;
    };
    std::vector<PendingVO> pendingVO;
    std::string musicAfter;
    bool rulesPn = false;
    std::optional<tivra::BoxLook> familyPanel;
    void PlayVODelayed(const std::string& key, float odds);
    float pulseTime = 0;
    float timeRemainingLast = 0;
    std::vector<float> _defaultThresholds{30, 10}, _suddenDeathThresholds{60, 30, 10};
    int settingsScreenPauseTimeHandle = 0;
};

}  // namespace Tivra3PrimeBasketball
