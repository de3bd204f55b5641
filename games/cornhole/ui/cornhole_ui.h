#pragma once
// The interface root: the title screen, the heads-up display, the aim and throw controls with the pull handle, its
// gate and the timing marker, the banners, the turn scoring panel, and the shared settings, how-to-play and end
// screens. It is the game flow's presentation and forwards the controls' touches to the controller.

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "games/common/input/input_forwarder.h"
#include "games/common/input/pointer_forwarder.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/flyoff_manager.h"
#include "games/common/ui/hint_fx_manager.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/world/launch_steps.h"
#include "games/cornhole/world/game_state.h"
#include "games/cornhole/world/presentation.h"
#include "games/cornhole/world/ui_delegates.h"

namespace tivra {
class Animator;
class Label;
class Button;
class Image;
class RoundedBox;
class Canvas;
class RectTransform;
class CanvasGroup;
}  // namespace tivra

namespace Tivra3PrimeCommon {
class MaterialBasicScroll;
class PlaySoundOnEnable;
class SpriteButton;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeCornhole {

// The game's kinds of score fly-off.
enum class EFlyoffType {
    Generic = 0,
    ComboScoringPanelFast = 1,
    ComboScoringPanelSlow = 2,
    ComboScoringPositive = 3,
    ComboScoringNegative = 4,
    _NUM = 5,
    _INVALID = 6
};

// One tuning per kind, in kind order: the turn's total flies to the score and lands there.
Tivra3PrimeCommon::FlyoffTuningLibrary ShippedFlyoffLibrary();

class CHWorld;
class CornholeUI;
class CalloutMgr;
class FlyoffMgr;
class CHCallout;
class ComboScoringPanel;
class DbgShotHUD;
class TripleClickHUD;
class OpponentCamPip;
class PlaySoundAnimationEventIntro;
class AnimTrigger_MainMenu;
class UIManager;
class CHScreen;

// The touches of one control, handed to the controller.
class AimButton;
class AimPointPlate;
class AimRing;
class ThrowButton;
class ThrowPoint;

class ControlInput : public Tivra3PrimeCommon::PointerSink {
public:
    enum class Kind { AimPlate, PullHandle, Rear, Accelerate };
    Kind kind = Kind::Rear;
    tivra::Ref<CornholeUI> ui;
    void OnPointerDown(tivra::PointerEvent& e) override;
    void OnPointerUp(tivra::PointerEvent& e) override;
    void OnDrag(tivra::PointerEvent& e) override;
};

class CornholeUI : public tivra::Component, public Presentation {
public:
    // Where the interface stands: it follows the controller's states, and opens a screen on entering the states
    // that show one. Back to `Game` (a change of the game's state while a screen opened that way stands, or
    // `Loading`), every open screen closes.
    // Every set raises the hub's `UIStateChanged`.
    using EUIState = Tivra3PrimeCornhole::EUIState;
    EUIState State() const { return uiState; }
    void SetState(EUIState value);
    // The interface's event hub, on the world.
    UIDelegates* Hub() const;
    // Back in the app after more than this many seconds away during throw input: the settings, as the pause.
    static constexpr double kFocusReturnSeconds = 0.5;
    // Real time at which the app last lost its focus.
    double loseFocusTime = 0;

    tivra::Ref<CHWorld> world;
    tivra::Ref<tivra::Canvas> canvas;
    // The screen stack and the stack screens of the full-screen panels: the title, the results, the settings and
    // the two sets of rules.
    tivra::Ref<UIManager> uiManager;
    tivra::Ref<CHScreen> startScreenUi, endScreenUi, settingsUi, howToPlayUi, howToPlay2Ui;
    // The full-screen black layer of the fades: clear, and letting touches through, but while one runs.
    tivra::Ref<tivra::CanvasGroup> cg_FadeToBlack;
    tivra::TweenHandle fadeToBlackTracker;
    // For the clips' events: the screen goes to black, or comes back from it, over `fadeSpeed` seconds (at once
    // for none), ending any fade under way.
    void FadeToBlack(float fadeSpeed) { FadeBlack(true, fadeSpeed); }
    void FadeFromBlack(float fadeSpeed) { FadeBlack(false, fadeSpeed); }
    void FadeBlack(bool toBlack, float fadeSpeed);
    // The touch planes behind and in front of the interface; the front one is never switched on in this game.
    tivra::Ref<Tivra3PrimeCommon::InputForwarder> RearInputPlane, FrontInputPlane;
    // Title.
    tivra::Ref<tivra::SceneObject> startScreen;
    // The title's parts: the logo, the buttons shown once the opening has run, the tutorial's and the advanced
    // tips' rows among them, and the opening's skip button.
    tivra::Ref<tivra::SceneObject> logo, titleButtons, tutorialRow, advancedRow, skipButton;
    tivra::Ref<PlaySoundAnimationEventIntro> logoSound;
    // The band of bags drifting along the title's foot.
    tivra::Ref<Tivra3PrimeCommon::MaterialBasicScroll> titleStrip;
    // The title buttons' hook as they come up: the wait wheel while there is no game controller yet.
    tivra::Ref<AnimTrigger_MainMenu> mainMenuTrigger;
    tivra::Ref<Tivra3PrimeCommon::LoadingIcon> loadingIcon;
    // The wait wheel, shown or hidden; its line of text shows only for a game being started.
    void ShowWaitPopup(bool isOn, bool startGame);
    // The crowd ambience the title holds: its own loop, then the in-play one from the first round.
    tivra::Ref<tivra::AudioSource> soundRefCrowdLooping;
    // Heads-up display.
    tivra::Ref<tivra::SceneObject> hud;
    tivra::Ref<tivra::Label> scoreLabel, roundLabel, clockLabel, bonusLabel;
    // Aim and throw.
    tivra::Ref<tivra::SceneObject> aimPlate;
    tivra::Ref<tivra::SceneObject> aimButton, throwButton, accelButton, accelView, positionSlider;
    // The accelerate button: off (gone, released), hidden (held still, not seen) or on.
    enum class EAccelState { Off, Hidden, On };
    EAccelState accelState = EAccelState::Off;
    // Its look at rest, and while it is held in sight: pressed in and lit, so the player sees the game run fast.
    tivra::BoxLook accelLook, accelHeldLook;
    float accelHeldScale = 1;
    static EAccelState AccelStateFor(EState s, bool panelOpen);
    tivra::Ref<tivra::SceneObject> pullArea, pullHandle, pullTrack, gate;
    tivra::Ref<tivra::Label> aimHint;
    tivra::Ref<tivra::SceneObject> aimMarker;
    // The mark on the board under the ring (an ImpactPointColor), shown with it.
    tivra::Ref<tivra::SceneObject> impactPoint;
    // The markers' animated holders, the plate and the two buttons of the aim.
    tivra::Ref<AimRing> aimPoint;
    tivra::Ref<ThrowPoint> throwPoint;
    tivra::Ref<AimPointPlate> aimPointPlate;
    tivra::Ref<AimButton> aimButtonComp;
    tivra::Ref<ThrowButton> throwButtonComp;
    // Banners, the turn's panel (its animated body in comboPanel) and the fly-offs that carry its total.
    tivra::Ref<CalloutMgr> callouts;
    tivra::Ref<ComboScoringPanel> comboScoring;
    tivra::Ref<tivra::SceneObject> comboPanel;
    tivra::Ref<Tivra3PrimeCommon::FlyoffManager> flyoffs;
    // The game's queue of fly-off requests in front of it.
    tivra::Ref<FlyoffMgr> flyoffMgr;
    // Thokk's picture-in-picture while he emotes.
    tivra::Ref<OpponentCamPip> opponentCamPip;
    // Shared screens.
    tivra::Ref<Tivra3PrimeCommon::SettingsScreen> settings;
    tivra::Ref<Tivra3PrimeCommon::HowToPlayPager> howToPlay, howToPlayAdvanced;
    tivra::Ref<Tivra3PrimeCommon::EndScreen> endScreen;
    // The results' own animator: the new best scores' callouts.
    tivra::Ref<tivra::Animator> endScreenAnimCon;
    // The developer's shot panel, never shown in play.
    tivra::Ref<DbgShotHUD> devShotPanel;
    // The timing's meter HUD, never shown in play either.
    tivra::Ref<TripleClickHUD> tripleClickHUD;
    // Over the ending: it goes straight to the results.
    tivra::Ref<tivra::SceneObject> endingSkipButton;
    // The pause button on the heads-up display: a sprite that opens the settings when tapped.
    tivra::Ref<tivra::SceneObject> settingsButton;
    tivra::Ref<Tivra3PrimeCommon::SpriteButton> pauseSprite;
    // The rules' and the advanced tips' sound as they open.
    tivra::Ref<Tivra3PrimeCommon::PlaySoundOnEnable> howToPlayOpenSound, howToPlay2OpenSound;
    // The tutorial's tooltips (by themselves and closed by a tap) and its finger pointers at the pull.
    tivra::Ref<Tivra3PrimeCommon::HintFXManager> tutorialTips, tutorialContinueTips;
    tivra::Ref<tivra::SceneObject> fingerA, fingerB, fingerC;
    bool fullEffects = true;

    static constexpr const char* kHasViewedHowToPlay = "HasViewedHowToPlay";

    void Wire();
    void StartPressed();
    void HowToPlayPressed();
    void AdvancedTipsPressed();
    void TutorialPressed();
    void StopCrowdLoop();
    void SettingsPressed();
    // The settings' buttons for the rules and the advanced tips, opened over them.
    void SettingsHowToPlayPressed(bool advanced);
    // The title's opening: skipped (or missing) it shows the logo and the buttons at once; run to its end it has
    // shown the logo itself.
    void SkipOpeningCinematic();
    void ShowLogo();
    void OnOpeningCinematicFinished();
    bool OpeningRunning() const { return openingRunning; }
    // The ending before the results, and the results' count once it has run or been skipped.
    void SkipEndingCinematic();
    void OpenResultsScreen();
    // A best score the game beat, called out as its row counts; the first of them sounds.
    void NewDailyHighScore();
    void NewLifeTimeHighScore();
    void NewHighScore();
    bool hasTriggeredNewDailyHighScore = false, hasTriggeredNewLifetimeHighScore = false;
    bool playedHighScoreSound = false;
    // The results' tally: while any value counts, `ScoreCountup` ticks every `countupInterval` real seconds, give or
    // take half of `ScoreCountupRand` drawn on the secondary stream.
    void MaybePlayTallySound();
    int tallyCounts = 0;
    double nextSoundTime = 0;
    float countupInterval = 0.05f;
    float ScoreCountupRand = 0.02f;
    bool EndingRunning() const { return endingRunning; }

    // Presentation
    int TriggerCalloutImmediate(ECalloutType type, const std::string& text, float scalar) override;
    void TriggerCallout(ECalloutType type, const std::string& text) override;
    void KillCallout(int handle) override;
    void ComboPanelEnter(const TurnScoreBlob& blob, int roundScoreBefore, int totalBefore) override;
    bool ComboPanelOpen() const override;
    PullGeometry Pull() const override;
    void ShowEndScreen(EEndgameType type) override;
    bool SettingsOpen() const override;
    int OpenTutorialTip(const std::string& text, tivra::SceneObject* target, EToolTipOrientation orientation,
                        tivra::Vec2 offset, bool clickToContinue, float seconds,
                        std::function<void()> onClose) override;
    void CloseTutorialTip(int handle, bool kill) override;
    void SetTutorialTipBSide(int handle, bool bSide) override;
    void CleanupTutorialTips() override;
    void ShowFingerPointers(bool a, bool b, bool c) override;

    // The settings' line of the game's time left.
    static std::string RemainingText(double remaining);
    // A tooltip's background: the tall one for a text of more than three lines (16 characters a line beside its
    // target, 20 above or below it) and for every tip closed by a tap, the short one otherwise.
    static bool TallTipBackground(std::string_view text, EToolTipOrientation orientation, bool clickToContinue);
    static constexpr float kShortTipHeight = 120, kTallTipHeight = 170;
    // A tip beside its target holds 16 characters a line where the others hold 20.
    static constexpr float kTipWidth = 360, kBesideTipWidth = 290;
    static Tivra3PrimeCommon::ToolTipSide TipSide(EToolTipOrientation orientation);
    // The title's logo grows from this share of its size, and the buttons fade up, over these seconds.
    static constexpr float kLogoStartScale = 0.6f, kLogoShowSeconds = 0.45f, kButtonsShowSeconds = 0.35f;
    // A control's centre in canvas units.
    tivra::Vec2 CanvasPointOf(const tivra::SceneObject* o) const;

protected:
    void OnUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    void OnStateChanged(EState state);
    void FollowGameState(EState state);
    void FocusLost();
    void FocusGained();
    void CloseAllScreens();
    void OpenHowToPlayInGame(bool advanced);
    // The rules' stack screen opens them: over the settings in play, from the title otherwise.
    void ShowHowToPlay(bool advanced);
    // Gives each full-screen panel its stack screen.
    void WireScreens();

    void OpenTitle();
    void PlayOpeningCinematic();
    void EndOpeningCinematic();
    void ShowAdvancedRow();
    void ShowButtons();
    void CompleteTransitionToGame();
    void StopTitleCinematics();
    void PlayEndingCinematic();
    void UpdateHud();
    void UpdateControls();
    tivra::Vec2 ScreenCentre(const tivra::SceneObject* o) const;

public:
    void PlaySound(const std::string& key);
    // A world point's place on the canvas, from its lower left corner.
    tivra::Vec2 WorldToCanvas(tivra::Vec3 world) const;
    // A centred rectangle of `size` at `at` (from its parent's centre) moved just far enough to lie inside a parent
    // of `parent`'s size.
    static tivra::Vec2 KeepInside(tivra::Vec2 at, tivra::Vec2 size, tivra::Vec2 parent);

private:
    // The banners shown at once, by the handles the flow holds.
    std::map<int, tivra::Ref<CHCallout>> immediateCallouts;
    int nextHandle = 1;
    Tivra3PrimeCommon::EndHandOver endHandOver;
    bool startPending = false;
    bool openingRunning = false, openingPlayed = false;
    bool endingRunning = false, resultsOpened = false;
    std::map<int, TivProto::PoolRef<Tivra3PrimeCommon::UIToolTip>> tutorialTipsOpen;
    int nextTip = 1;
    EUIState uiState = EUIState::Init;
    // The rules' last button as built ("TUTORIAL"), read "CLOSE" while they are opened in play.
    std::string howToPlayLastLabel;
};

}  // namespace Tivra3PrimeCornhole
