#pragma once
// The screens of the pool game: the start screen, the heads-up display of each mode, the cue controls (power
// stick, spin, fine aim, camera), ball in hand, notifications and flyouts, the break's skip cover, pause, help
// and the summary. It is the flow's Presentation and turns touches into the player's actions.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/gfx/rect.h"
#include "engine/scene/component.h"
#include "engine/ui/inspect.h"
#include "engine/ui/pointer_events.h"
#include "games/common/systems/audio_controller.h"
#include "games/common/systems/event_channel.h"
#include "games/common/systems/object_pool.h"
#include "games/common/systems/panel.h"
#include "games/common/systems/timed_undo.h"
#include "games/common/ui/panel_sides.h"
#include "games/pool/audio/feedback_sounds.h"
#include "games/pool/flow/group_assets.h"
#include "games/pool/flow/presentation.h"
#include "games/pool/ui/flyouts.h"
#include "games/pool/ui/hud_displays.h"

namespace tivra {
class Button;
class Camera;
class Canvas;
class CanvasGroup;
class Image;
class Label;
class RoundedBox;
class Slider;
class Toggle;
}  // namespace tivra
namespace Tivra3PrimeCommon {
class HintFXManager;
class HowToPlayPager;
class PanelAnimation;
class SkipOverlay;
class SoundPlayer;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimePool {

class BulletTimeDebug;
class UIScoreDisplay;
class MusicController;
class CameraController;
class ShotSummary;
class CollisionDebug;
class GameplayHints;
class MenuIntro;
class PoolWorld;
class TableView;

struct HudBall {
    tivra::Ref<tivra::SceneObject> object;
    tivra::Ref<tivra::RoundedBox> face;
    tivra::Ref<tivra::Label> number;
};

// The results panel's height: its rows share out what the final score leaves.
inline constexpr float kSummaryPanelHeight = 700;
inline constexpr float kSummaryPanelWideHeight = 460;
// One flyout made where another stands goes this far above it (canvas units).
inline constexpr float kFlyoutStackStep = 36;
// How far above where they were made the points start, in metres: those made at a pocket half as high again, clear
// of the pocket's rim and its light.
inline constexpr float kFlyoutYOffset = 0.05f;
inline constexpr float kFlyoutPocketYOffset = 0.075f;

// The screens are views that show and hide themselves by their objects, each engaged and disengaged by its
// controller: the start screen, the wait for the start record, the heads-up panel, the cue controls, the ball in
// hand's panel and the results, which are shown with their model and fill themselves from it before they show.
using ScreenController = Tivra3PrimeCommon::ControllerOf<Tivra3PrimeCommon::View>;

class UISummaryPanel : public Tivra3PrimeCommon::Panel<SummaryModel> {
public:
    std::function<void(const SummaryModel&)> onSetup;

protected:
    void Setup(const SummaryModel& model) override {
        if (onSetup) {
            onSetup(model);
        }
    }
};

class UISummaryController : public Tivra3PrimeCommon::PanelControllerOf<UISummaryPanel, SummaryModel> {};

class PoolScreens : public tivra::Component, public Presentation {
public:
    tivra::Ref<PoolWorld> world;
    tivra::Ref<tivra::Canvas> canvas;
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<CameraController> cameras;
    tivra::Ref<GameplayHints> hints;
    tivra::Ref<ShotSummary> shotSummary;
    tivra::Ref<BulletTimeDebug> bulletTime;
    tivra::Ref<CollisionDebug> collisionDebug;
    tivra::Ref<TableView> tableView;
    tivra::Ref<Tivra3PrimeCommon::SoundPlayer> sound;
    tivra::Ref<MusicController> music;
    tivra::Ref<MenuIntro> menuIntro;
    FeedbackSounds feedback;

    tivra::Ref<tivra::SceneObject> startScreen, hud, controls, placePanel, pauseScreen, summaryScreen, waitPopup,
        flyoutLayer, notifications, quickPanel;
    tivra::Ref<ScreenController> mainMenuController, waitingController, gameplayController, cueControlsController,
        placeController;
    tivra::Ref<UISummaryController> summaryController;
    // Places a view on each screen's object and its controller beside the screens.
    void PlaceViews();
    tivra::Ref<tivra::Label> modeTitle, timeLabel, livesLabel, infoLabel, quickLabel, streakLabel, messageLabel,
        pauseClock, summaryTitle, summaryTotal, summaryBest;
    tivra::Ref<UIScoreDisplay> score;
    tivra::Ref<Tivra3PrimeCommon::HintFXManager> toolTips;
    tivra::Ref<tivra::Image> blackout, powerFill, spinDot, quickFill;
    tivra::Ref<tivra::SceneObject> powerBar, spinPad;
    // The spin window: a large cue ball over the controls on which the dot is placed, left by a press beside the
    // ball or by Done.
    tivra::Ref<tivra::SceneObject> spinWindow, spinWindowBall;
    tivra::Ref<tivra::Image> spinWindowDot;
    // At the stick's top: PULL while it rests, the power above the shot's threshold (0 to 100) while it is drawn.
    tivra::Ref<tivra::Label> pullLabel, powerNumber;
    // The stick's handle and the arrow under it while nothing is drawn.
    tivra::Ref<tivra::SceneObject> powerHandle, powerArrow;
    // The handle at rest stands so many points down from the stick's top, under PULL, and a full pull takes it
    // down to the stick's rim: as far as the finger goes on the stick's full length. The arrow stands so many points
    // under the resting handle and bobs by a few.
    static constexpr float kHandleRest = 48;
    static constexpr float kStickRim = 8;
    static constexpr float kArrowBelowHandle = 30;
    static constexpr float kArrowBob = 6;
    float arrowAge = 0;
    tivra::Ref<tivra::Button> playButton, helpButton, settingsButton, pauseButton, resumeButton, endButton, placeButton,
        submitButton, pauseHelpButton, cameraButton, leftButton, rightButton, spinDone;
    // The pause panel's settings, which are the start screen's settings too: a switch of each channel (on: it
    // plays), and vibration.
    tivra::Ref<tivra::Toggle> soundToggle, musicToggle, hapticToggle;
    // The top view's aiming style: on, a drag turns the cue round the ball like a wheel; off, the cue follows the
    // finger.
    tivra::Ref<tivra::Toggle> rotationToggle;
    tivra::Ref<tivra::Label> pauseTitle;
    std::vector<HudBall> hudBalls;
    // The clock, the quick-shot meter, the streak badge, the break's pocketed balls, and the mark on the list's ball
    // that the cue aims at (white when it may be hit first, red when not).
    UITimerDisplay timerDisplay;
    UIQuickShotBonusDisplay quickShotDisplay;
    UIStreakBonusDisplay streakDisplay;
    UIOpenTablePanel openTablePanel;
    tivra::Ref<tivra::RoundedBox> listHighlight;
    // The camera button's glow, stronger the more shots the player takes without it, and how many.
    tivra::Ref<tivra::RoundedBox> cameraGlow;
    // Over the foot of the cue controls, the other view named as a tap on it: to fine-tune from above, back to the
    // top from behind the cue.
    tivra::Ref<tivra::Button> cameraStateButton;
    tivra::Ref<tivra::Label> cameraStateLabel;
    static constexpr const char* kCameraStateText2D = "-  Tap to fine tune   -";
    static constexpr const char* kCameraStateText3D = "-  Tap for top down   -";
    int maxTurnWithMaxAlpha = 5;
    int countOfTurnWithoutUsingButton = -1;
    // The button that floats over the cue ball in hand and picks it up, and the explanation shown over the table
    // the first time the ball is in hand, gone at a touch anywhere.
    tivra::Ref<tivra::Button> pickUpButton;
    tivra::Ref<tivra::SceneObject> explainOverlay;
    static constexpr const char* kExplainBehindTheLine =
        "Drag the cue ball behind the line, tap PLACE, then pull the power stick down and let go.";
    static constexpr const char* kExplainAnywhere =
        "Drag the cue ball where you want it, tap PLACE, then pull the power stick down and let go.";
    static constexpr const char* kPlaceHintBehindTheLine = "Drag the cue ball behind the line";
    static constexpr const char* kPlaceHintAnywhere = "Drag the cue ball where you want it";
    bool explained = false;
    // The clock waits while the card is read, up to this long: a player who never touches the glass still meets
    // the end of the game.
    static constexpr float kExplainHoldSeconds = 10;
    float explainShownFor = 0;
    bool panning = false;
    // The quick-shot meter and the streak badge stand at the top left of a wide window, beside the heads-up panel
    // and off the table, and the power stick is shorter there.
    bool hudWide = false;
    // In a wide window, how far right of the window's middle the table's middle lies beside the heads-up panel
    // (the shot's lines and the cue's controls follow it), and where the layout last placed them for.
    float tableShift = 0, hudTableShift = 0;
    // Where the table from above lies under the panel in a wide window rather than beside it, and how far from the
    // middle the shot's lines stand, right of the panel.
    bool tableUnder = false, hudTableUnder = false;
    float lineShift = 0, hudLineShift = 0, tableHeadReach = 0;
    float hudShownWidth = 0;
    // The start screen's column: the logo over the buttons, or beside them on a screen wider than tall.
    bool startWide = false;
    void PlaceStartScreen();
    tivra::Vec2 panLast{0};
    int fingersDown = 0;
    std::vector<tivra::Ref<tivra::SceneObject>> summaryRows;
    tivra::Ref<tivra::SceneObject> summaryCaption;
    std::vector<tivra::Ref<tivra::Label>> summaryValues, summaryNames, summaryDetails;
    // Today's best and the all-time best under the final score, each with a mark when this game beat or equalled
    // it; and the tap anywhere that jumps the results to their end.
    tivra::Ref<tivra::SceneObject> summaryBests;
    std::array<tivra::Ref<tivra::Label>, 2> summaryBestValues;
    std::array<tivra::Ref<tivra::SceneObject>, 2> summaryBestMarks;
    tivra::Ref<Tivra3PrimeCommon::SkipOverlay> summarySkip;
    tivra::Ref<Tivra3PrimeCommon::HowToPlayPager> howToPlay;
    tivra::Ref<Tivra3PrimeCommon::SkipOverlay> skipOverlay;
    // The break is skipped only by a tap made once its hint has been in sight this long (unscaled seconds): a tap
    // already on its way as the break began, meant for the rack or the screen before, lets it play.
    static constexpr double kSkipBreakArmSeconds = 0.5;
    double skipBreakCoveredAt = 0;
    tivra::Ref<Tivra3PrimeCommon::PanelAnimation> pauseAnimation;
    tivra::Ref<ScoreFlyoutFactory> scoreFlyouts;
    tivra::Ref<LiveFlyoutFactory> liveFlyouts;
    tivra::Ref<tivra::Slider> soundSlider, musicSlider, zoomSlider;
    tivra::Ref<tivra::Button> cuePanButton, targetPanButton;
    tivra::Ref<tivra::SceneObject> perspectiveControls;
    // Chaos: the labels over the bonus pocket and the penalty pocket.
    std::array<tivra::Ref<tivra::Label>, 2> pocketLabels;
    // Seconds the pocket tags have stood shown, unscaled: their bob's phase.
    float pocketLabelsShownFor = 0;
    // The switch and volume of the effects and of the music.
    std::unique_ptr<Tivra3PrimeCommon::AudioController> effectsAudio, musicAudio;
    // Sound requests by name and volume; the clicks of contacts go through the cooled channel.
    // Lays out the how-to-play pages of a mode.
    std::function<void(PoolScreens&, const std::string& mode)> buildHelp;
    // The start screen's card of the mode's balls, built again when the mode changes.
    tivra::Ref<tivra::SceneObject> modeCard;
    std::function<void(PoolScreens&, const std::string& mode)> buildModeCard;
    std::string modeCardMode;
    // A player's first start: PLAY, the rules and the settings give way to the loading dots while the mode's card
    // plays its animation, its balls racked in turn; then the screen darkens and `onFinished` runs.
    void ShowHTPWindowAnimation(std::function<void()> onFinished);
    bool CardAnimating() const { return cardAge >= 0 || darkAge >= 0; }
    tivra::Ref<tivra::SceneObject> loadingDots;
    tivra::Ref<tivra::CanvasGroup> darkOverlay;
    float cardAnimationSeconds = 2.4f;
    static constexpr float kDarkOverlaySeconds = 0.15f;

    // Touches on the table and on the power stick, from the input areas.
    // A touch of the table, phase 0 down, 1 drag, 2 up.
    void TableTouch(tivra::Vec2 screen, int phase);
    void SetInputStatus(InputStatus status);
    void SkipMenuIntro();
    // A touch of the table: 0 down, 1 drag, 2 up.
    void TableGesture(const tivra::PointerEvent& e, int phase);
    // A touch of the table with the cue controls away: drags through `drags`.
    void PlainTableTouch(const tivra::PointerEvent& e, int phase);
    bool BehindTheCue() const;
    // The cue's turns by drags behind it, undone in part when the finger lifts.
    Tivra3PrimeCommon::FloatInvoker turns;
    // The table's drags while the cue controls are away (the ball in hand being placed, the balls rolling): each is
    // a command, and those of the last moments before the finger lifts are taken back, so that the lift's jerk
    // does not move the ball; the release is reported where the last kept drag ended.
    Tivra3PrimeCommon::PointerInvoker drags;
    // A drag the screen's width across turns the cue this much before the view's own speed (four times behind
    // the cue).
    float turnDegreesPerScreen = 10;
    // Behind the cue: a drag nearer the level than this many degrees turns the cue, a steeper one moves the
    // camera; once chosen, one way gives way to the other only where a step goes that many times more the other
    // way. A tap this near the cue ball (screen pixels at 540 wide) opens the spin window.
    float horizonalAngleThreshold = 60;
    float scalar = 2;
    float cueBallPressExtens = 25;
    void PowerTouch(tivra::Vec2 screen, int phase);  // 0 down, 1 drag, 2 up
    // The spin pad's press opens the spin window; the window's touches (0 down, 1 drag, 2 up) set the spin.
    void OpenSpinWindow(bool open);
    bool SpinWindowOpen() const;
    void SpinTouch(tivra::Vec2 screen, int phase);
    float Pull() const { return pull; }
    void HighlightAimedBall(const PoolWorld& w);
    // Behind the cue, two fingers or the right mouse button drag the camera round the aim point; let go, it springs
    // back.
    void PanCamera();
    bool Panning() const { return panning; }
    // Whether the camera button may switch the view now: while the player aims at a ball.
    bool CameraButtonLive() const;
    void PlacePickUpButton(PoolWorld& w);
    // The balls the list shows, in its order.
    std::vector<int> ListedBalls() const { return listed; }
    // Where a world point shows on the canvas, in points.
    tivra::Vec2 CanvasPoint(tivra::Vec3 world) const;
    // Whether a point of the world is in front of the camera and within the screen.
    bool OnScreen(tivra::Vec3 world) const;
    // The middle of an interface object, in canvas points.
    tivra::Vec2 CanvasCentre(const tivra::SceneObject* object) const;

    // Presentation
    void ShowMainMenu(const std::string& mode) override;
    void ShowWaiting(bool on) override;
    void ShowHud(const std::string& mode, int lives) override;
    void HideHud() override;
    void LivesChanged(int lives) override;
    void BallsOnTableChanged() override;
    void Notify(const GameNotification& line) override;
    void AddMessage(const GameNotification& line) override;
    tivra::Color PocketLightColour(bool legal, int streak) const override;
    bool NotificationShowing() const override;
    void Message(const std::string& text, bool good, bool keep) override;
    void ClearMessage() override;
    void ScoreFlyout(int total, tivra::Vec3 at, bool pocket) override;
    void LifeFlyout(tivra::Vec3 at, bool pocket) override;
    void StartPoolCreation() override;
    void CueControls(bool visible) override;
    void SettingsButton(bool enabled) override;
    void BallInHand(bool active) override;
    void SkipOverlay(bool visible) override;
    void CoverBreakSkip();
    // The automatic break's blackout, asked for through the game's group.
    void Blackout(float seconds, bool fadeIn);
    void GroupDecided(PlayerBallType group) override;
    void EndEffect(GameEndReason reason) override;
    void ShowSummary(const SummaryModel& model) override;
    void ChangeView(const std::string& view) override;
    bool IsTopView() const override;
    void WaitToFinishCameraBlend(std::function<void()> then) override;
    // The cue ball was struck that hard: the camera follows the shot.
    void ShotTaken(float power);
    void FirstContact() override;
    void BallsStopped() override;
    void CueShown() override;
    void CameraViewChanged(const std::string& view);
    void Sound(const std::string& key, float volume) override;
    void Music(const std::string& key) override;
    void Vibrate(int kind) override;
    // Plays a vibration request of the haptics group, as the player's setting allows.
    void Haptic(int kind);

    void Wire();
    // Wire's steps.
    void WireButtons();
    void WireSwitches();
    void WireZoomAndPans();
    void WireTouches();
    void WireWorld();
    void OnPress(tivra::Ref<tivra::Button>& button, std::function<void()> action, const char* sound = "button");
    // The player's switches, kept in the game's storage (on unless stored as 0).
    bool Setting(const char* key) const;
    // The player's vibration switch: on only while "HapticEnabled" holds 1, as it is stored by the switch.
    bool HapticsOn() const;
    void SetSetting(const char* key, bool on);
    void ApplySettings();

protected:
    void OnUpdate() override;
    void OnDestroy() override;
    // Leaving the app during play pauses the game and opens the pause panel at once; coming back leaves it open.
    // A paused app counts as one that lost focus.
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    // The frame's steps, in order.
    void StepTuningKeys();
    void StepHud(PoolWorld& w, float dt);
    // Frames the table in the room the panels leave it, and lays the panels out again when the window's shape,
    // or where the table stands in it, has changed.
    void FrameTable();
    void LayOutHud(bool wide, tivra::Vec2 size, float scale, float hudWidth);
    void StepPauseClock(PoolWorld& w);
    void StepFlyouts(float dt, PoolWorld* w);
    void StepMessage(float dt);
    void StepBlackout(float dt);

    std::vector<int> listed;
    // A chip of the end's confetti, falling from `from` to `to` once its wait (a negative age) is over.
    struct Flyout {
        tivra::Ref<tivra::SceneObject> object;
        tivra::Vec2 from, to;
        float age = 0;
    };
    // A label's words as drawn, in canvas points from the lower left; empty without a label or a canvas.
    tivra::RectF WordsOnCanvas(tivra::Label* label);
    // Where a label of that size centred at `at` stands clear of the shot's lines and the quick-shot meter: moved
    // down under any it would lie on.
    tivra::Vec2 ClearOfNotices(tivra::Vec2 at, tivra::Vec2 half) const;
    // `instant`: the panel is there at once, without its show animation.
    void OpenPause(bool open, bool instant = false);
    // The same panel from the start screen: the settings alone, closed with Close; nothing pauses.
    void OpenSettings(bool open);
    void ShowPanelAs(bool paused);
    // In a wide window the sound, music and switches stand in one column and the rules, Resume and End Game beside
    // them, as the family's pause does; in a tall one all stand in the panel's column. Moves them, and fits the
    // panel's height to what it shows, when the window's shape has changed or `force` asks.
    void LayOutPause(bool force = false);
    std::optional<bool> pauseWide;
    Tivra3PrimeCommon::PanelSides pauseSides;
    // PLACE, hidden by the pause, shows again while the ball is still in hand.
    void ReturnPlacement();
    bool placeHiddenByPause = false;
    bool settingsFromMenu = false;
    void WireAudio();
    void PlaySound(const std::string& key, float volume);
    // Opens the rules of the mode: from the start screen their last page starts the game, during play it closes.
    void OpenHelp();
    void ToggleCamera();
    void Nudge(float degrees);
    bool NearPowerStick(tivra::Vec2 screen, const tivra::RectF& bar) const;
    void ShowSpin(tivra::Vec2 spin);
    bool spinFromBall = false;
    void ShowPowerNumber(float power);
    // The stick drawn at a power, whoever set it: its fill, and its number in place of PULL.
    void DrawPower(float power);
    // Aiming that starts or stops lets the stick go: the power goes back to nothing, so that every shot leaves it
    // there for the next.
    void LetGoOfStick();
    void RefreshHud();
    void LayOutSummary();
    void PlacePocketLabels();
    // Where the shot's lines and the quick-shot meter stand, in the canvas's units (lower left).
    std::vector<tivra::RectF> NoticeRects() const;
    tivra::Vec3 TablePoint(tivra::Vec2 screen, bool& hit) const;
    tivra::Vec2 ScoreCanvasPoint() const;

    std::vector<Flyout> flyouts;
    float pull = 0;
    bool pulling = false;
    float pressY = 0;
    int pullStep = 0;
    float messageLeft = 0;
    bool messageKept = false;
    // The break's blackout at its darkest: the table still shows through a little.
    static constexpr float kBlackoutAlpha = 0.85f;
    float blackoutTarget = 0, blackoutSpeed = 4;
    std::string helpMode = "-";
    // The summary's running order, in seconds from its start: when each line comes in, when the total, today's
    // best and the all-time best count up (-1 for one that does not come), and when SUBMIT shows.
    struct SummaryTimes {
        std::vector<float> lines;
        float total = -1, daily = -1, lifetime = -1, end = 0;
    };
    float summaryAge = -1;
    // The first start's card animation and the dark overlay's fade after it, in seconds (-1 when not running).
    float cardAge = -1, darkAge = -1;
    std::function<void()> cardFinished;
    void StepCardAnimation(float dt);
    SummaryModel summary;
    SummaryTimes summaryTimes;
    // Whether the results are all up, which lets SUBMIT show.
    bool summaryPresented = false;
    bool summaryWide = false;
    void StepSummary(float dt);
    void ShowSummaryBests(float dailyShare, float lifetimeShare);
    // The results panel filled from its model, as it is shown.
    void FillSummary(const SummaryModel& model);
    // Engages a screen's controller, or disengages it.
    static void ShowScreen(const tivra::Ref<ScreenController>& controller, bool on);
    void FinishSummary(bool skipped);
    bool NewDailyBest() const;
    bool NewLifetimeBest() const;
    bool SummaryCelebrates() const;
    bool SummaryShowsBests() const;
    int livesShown = 0;
    std::string hudMode;
    float effectTime = 0;
    double lastSliderSound = -1;
    struct Gesture {
        bool started = false;
        bool onCueBall = false;
        int axis = 0;  // 0 none yet, 1 sideways, 2 upright
    } gesture;
    // The way a step behind the cue goes (1 sideways, 2 upright, 0 not at all), and the way kept with it.
    int StepAxis(tivra::Vec2 delta) const;
    int KeepOrSwitchAxis(int axis, tivra::Vec2 delta) const;
};

// The input areas: a transparent graphic that passes its touches on.
// Both touch areas name themselves to a host that reads the screen, as taking touches while they answer them.
class TableTouchArea : public tivra::Component,
                       public tivra::PointerDownHandler,
                       public tivra::DragHandler,
                       public tivra::PointerUpHandler,
                       public tivra::InspectableControl {
public:
    tivra::Ref<PoolScreens> screens;
    const char* ControlKind() const override { return "area"; }
    std::string ControlLabel() const override { return "Table"; }
    bool TakesTouchesNow() const override;
    void OnPointerDown(tivra::PointerEvent& e) override;
    void OnDrag(tivra::PointerEvent& e) override;
    void OnPointerUp(tivra::PointerEvent& e) override;
};

class PowerStick : public tivra::Component,
                   public tivra::PointerDownHandler,
                   public tivra::DragHandler,
                   public tivra::PointerUpHandler,
                   public tivra::InspectableControl {
public:
    tivra::Ref<PoolScreens> screens;
    const char* ControlKind() const override { return "area"; }
    std::string ControlLabel() const override { return "Power stick"; }
    bool TakesTouchesNow() const override;
    void OnPointerDown(tivra::PointerEvent& e) override;
    void OnDrag(tivra::PointerEvent& e) override;
    void OnPointerUp(tivra::PointerEvent& e) override;
};

class SpinPad : public tivra::Component, public tivra::PointerDownHandler {
public:
    tivra::Ref<PoolScreens> screens;
    void OnPointerDown(tivra::PointerEvent& e) override;
};

// The spin window's touches: a gesture begun on its ball places the dot, one begun beside it closes the window.
class SpinWindowInput : public tivra::Component,
                        public tivra::PointerDownHandler,
                        public tivra::DragHandler,
                        public tivra::PointerUpHandler {
public:
    tivra::Ref<PoolScreens> screens;
    void OnPointerDown(tivra::PointerEvent& e) override;
    void OnDrag(tivra::PointerEvent& e) override;
    void OnPointerUp(tivra::PointerEvent& e) override;
};

}  // namespace Tivra3PrimePool
