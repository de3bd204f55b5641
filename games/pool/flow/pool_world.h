#pragma once
// The scene root of the pool game and its flow: read the join record, show the menu, get the start record and
// seed, set the table up, play the intro, play, play the outro, show the summary (which builds and submits the
// score) and hand the screen back. It is the host the rules speak to and the listener of the table.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render3d/lit_material.h"
#include "engine/scene/routine.h"
#include "framework/core/proto_world.h"
#include "games/common/services/input_telemetry.h"
#include "games/common/systems/state_machine.h"
#include "games/common/systems/step_process.h"
#include "games/common/world/launch_steps.h"
#include "games/pool/flow/cue_so.h"
#include "games/pool/flow/game_clock.h"
#include "games/pool/flow/group_assets.h"
#include "games/pool/flow/presentation.h"
#include "games/pool/flow/random_value_so.h"
#include "games/pool/physics/ball_movement_system.h"
#include "games/pool/physics/dynamic_time_step.h"
#include "games/pool/rules/config.h"
#include "games/pool/rules/game_mode.h"
#include "games/pool/rules/rack.h"
#include "games/pool/shooting/aim_line.h"
#include "games/pool/shooting/ghost_cue_ball.h"
#include "sdk/api/services.h"

namespace Tivra3PrimePool {

enum class FlowState {
    None,
    WaitForJoinRecord,
    Menu,
    InitializeGame,
    IntroSequence,
    Gameplay,
    OutroSequence,
    DeinitializeGame,
    Summary,
    UnloadGame,
};
const char* FlowStateName(FlowState state);

// The weighted draw of how many balls the automatic break pockets.
struct PocketedBallOnBreakChance {
    int pocketedBallCount = 0;
    int weight = 0;
};
int GetBallPocketedCount(const std::vector<PocketedBallOnBreakChance>& table,
                         Tivra3PrimeAPI::Tivra3PrimeRandom& random);

// The automatic break's settings.
struct AutomaticBreakConfigSO {
    // Blasts from the rack's corners, of a power drawn between the start record's bounds, instead of the cue
    // ball's strike.
    bool useExplosionBreak = false;
    float explosionRadius = 0;
    tivra::ForceMode explosionForceMode = tivra::ForceMode::VelocityChange;
    // The strike: a multiple of a full-power shot, the cue ball's shift before it (x along x, y along z), and where
    // the tip meets the ball in radii of the strike's own frame (x right, y up, z along it). A touch above the
    // centre and behind: a square hit on a packed rack would send the cue ball back, as the rack pushes back
    // harder than one ball; this stays at the rack as a stun break leaves it.
    float cueBallBreakForce = 1.5f;
    tivra::Vec2 cueBallBreakOffsetFromCenter{0, 0};
    tivra::Vec3 cueBallBreakSpin{0, 0.4f, -0.9f};
    // Seconds of game time: to the strike, from it to the blackout, of the blackout and between two shown balls,
    // and of a shown ball at its pocket's mouth before it drops.
    float delayForBreak = 0.5f;
    float delayBeforeShowingPocketedBalls = 1.4f;
    float minTimeBetweenShowingPocketedBalls = 0.7f;
    float delayLaunchingBallToPocket = 0.2f;
    // How many balls the break drops, weighted.
    std::vector<PocketedBallOnBreakChance> pocketedBallOnBreakChances{{0, 10}, {1, 40}, {2, 35}, {3, 15}};
};

class PoolWorld : public TivProto::ProtoWorld,
                  public Tivra3PrimeAPI::ITivra3GameLifecycle,
                  public TableHost,
                  public TableListener {
public:
    // Scene wiring.
    tivra::Ref<BallMovementSystem> table;
    tivra::Ref<tivra::SceneObject> ballsParent;
    std::vector<tivra::Ref<tivra::SceneObject>> pocketGlows;
    std::vector<tivra::Ref<PocketInfo>> pockets;
    // The screens that present the game: a component that is a `Presentation`; without it the world plays quietly.
    tivra::Ref<tivra::Component> presentation;
    tivra::LitMaterialPtr cloth, cushionCloth;

    // Tuning.
    struct WarningDefinition {
        float RemainingTime = 10;
        std::string Message;
        bool Triggered = false;
    };
    std::vector<WarningDefinition> warnings{{60, "1 minute left!"}, {30, "30 seconds left!"}, {10, "10 seconds left!"}};
    float timeToStartRackAnimation = 0.5f;
    // The intro's drop of the racked balls: how high they start, how long each falls, the delay between two.
    float rackDropHeight = 0.45f;
    float rackDropSeconds = 0.55f;
    float rackDropStagger = 0.045f;
    // The drop the last intro played: 0 in the rack's order, 1 from the apex back, 2 from the back row forward.
    int rackDropVariant = 0;
    float outroSequenceTime = 3.5f;
    // The outro waits for the last shot's lines to come in, but never longer than this.
    float outroLinesWaitAtMost = 6;
    // A pocket's ring when a ball drops: seconds to flare up (and to die away), and to stand between.
    float pocketFlareSeconds = 0.5f;
    float pocketFlareLifeTime = 0.5f;
    AutomaticBreakConfigSO automaticBreakConfigSO;

    std::unique_ptr<PoolGameJoinDataLockerConfig> joinConfig;
    std::unique_ptr<PoolGameDataLockerConfig> startConfig;
    ScoreSO score;
    std::unique_ptr<GameMode> mode;
    GameClock clock;
    // The input log, in whole pixels. A drag's moves are reported at most once a window of `kInputFrequency`
    // seconds counted from the last drag start, and never in the first window.
    Tivra3PrimeCommon::InputTelemetry telemetry;
    static constexpr double kInputFrequency = 3.0;
    // The cue's shared state: aim, power, spin, whether the player aims, what the aim meets.
    CueSO cue;
    // The other groups of shared state: the game, input, the table, the clock, the records, audio, haptics.
    GameParametersSO gameParameters;
    InputSO input;
    TableSO tableSO;
    TimerSO timer;
    StartRecordSO startRecordSO;
    // The start record's seeded generator; the rack, the rules and the automatic break derive their streams from it.
    RandomValueSO randomValue;
    JoinRecordSO joinRecordSO;
    AudioSO audio;
    HapticSO haptics;
    // The groups the set-up resets for each game, in this order; the records and the settings keep theirs.
    std::vector<Tivra3PrimeCommon::GroupAsset*> groupSOList;
    // The table's finer steps while a fast cue ball closes on a ball.
    tivra::Ref<DynamicPhysicsFrameRateSystem> dynamicFrameRate;
    // The ghost cue-ball preview, off unless the tuning key asks for it.
    tivra::Ref<GhostCueBallSystem> ghostCueBall;
    float CueRotation() const { return float(cue.CueRotationValue.Value()); }
    // The flow's states; the screens and the camera hear each change.
    Tivra3PrimeCommon::StateMachine<FlowState> flow{FlowState::None};
    FlowState State() const { return flow.Current(); }
    GameEndReason endReason = GameEndReason::None;
    std::optional<SummaryModel> summary;

    // Aim, power and spin, written by the cue controls.
    tivra::Vec2 cueSpin{0};
    bool cueVisible = false;
    bool cueControlsVisible = false;
    bool ballInHand = false;
    // A finger holds the ball in hand; the ball sits this fraction of the screen's height above it, in sight.
    bool ballInHandHeld = false;
    float dragOffsetModifier = 0.07f;
    MoveAreaType ballInHandArea = MoveAreaType::General;
    bool breakRunning = false;

    void Init() override;

    // ITivra3GameLifecycle
    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;
    void OnAssetsReady() override;

    // The player's actions.
    void PressStart();
    void OnStartRecord(const tivra::Value& startRecord);
    void SetAim(float rotation);
    // Where the cue points as it is shown: the nearest ball it may hit before the first shot, then the ball that
    // goes straightest and shortest into a pocket (the bonus pocket first, in chaos).
    float GetValidBallDirection() const;
    void AimAt(tivra::Vec3 point);
    bool CanShoot() const;
    bool ShootNow(float power);
    // The cue group's release and turn. A release at the shot threshold or over it plays the stick's stroke: the
    // drawn stick holds still a moment, strokes through the ball and strikes it when that share of the stroke is
    // left; a moment after the stroke the stick goes, unless a new turn showed it again. The times run on the game's
    // clock (still while the game is paused) and stretch with the zoom behind the cue.
    void CueReleased(float power);
    void CuePowerChanged(double power);
    bool Releasing() const { return release.running; }
    float delayToStayMaxReleased = 0.1f;
    float timeToReleasStick = 0.2f;
    float valueToShootCueBall = 0.2f;
    float delayToDissappearStick = 0.5f;
    // Over the stroke's elapsed share, the share of the pull given back: slow away from the pull, fast through the
    // ball.
    tivra::AnimationCurve releasedCueCurve{{{0, 0, 0, 0}, {1, 1, 2, 2}}};
    // Over the zoom behind the cue, what every time of the release is multiplied by: a closer look plays it slower.
    tivra::AnimationCurve zoomTimeRelationCurve = tivra::AnimationCurve::Linear(0, 1, 1, 1.3f);
    // Over the shot's power, where the stroke leaves the tip: through the ball's back, further for a harder shot.
    tivra::AnimationCurve powerToReleasedCuePositionCurve = tivra::AnimationCurve::Linear(0, -0.005f, 1, -0.03f);
    // The stick: how far its tip stands back from the cue ball when a turn starts, at no pull and at the full pull
    // (metres), and how far it turns (side spin) and tilts (top spin, bottom spin) for the spin, full at that length
    // of the spin point; the tip moves onto the spin point of the ball's face.
    float defaultCueOffset = 0.04f;
    float minOffset = 0.02f;
    float maxOffset = 0.3f;
    float leftRightSpinAngle = 8;
    tivra::Vec2 topDownSpinAngle{0, 5};
    float maxSpinVectorLenght = 0.75f;
    struct StickPose {
        tivra::Vec3 pivot{0};      // the cue ball's centre, or where it stood when the stick was released
        float offset = 0;          // the tip's distance back from the ball's surface along the cue
        tivra::Vec2 tip{0};        // the tip's offset on the ball's face, in metres: to the right and up
        float yaw = 0, pitch = 0;  // the spin's turn and tilt of the stick, degrees
    };
    StickPose Stick() const;
    void CueRotationOffsetChanged(float rotation);
    void MoveBallInHand(tivra::Vec3 point);
    // Placement of the ball in hand: the pick-up starts it, the confirmation (PLACE) ends it.
    void EnableMoveMode();
    void DisableMoveMode();
    void PlaceBallInHand();
    // Where a touch in screen pixels meets the table, through the camera that shows it, and where a point of the
    // table shows on screen; set by the screens.
    std::function<bool(tivra::Vec2, tivra::Vec3&)> screenToTable;
    std::function<bool(tivra::Vec3, tivra::Vec2&)> tableToScreen;
    // From above, a tap turns the cue towards the point over this long.
    float timeToRepositionCueInTopView = 0.15f;
    // The top view's wheel marker on the cue ball while a finger turns the cue round it (the rotation controls),
    // turned with the cue and mirrored when the aim last turned back by more than a hair.
    void ShowRotationOnCueBall(bool show) { rotationMarkerShown = show; }
    void SetRotationImageRotation(float rotation, float delta);
    bool rotationMarkerShown = false;
    bool rotationMarkerMirrored = false;
    float rotationMarkerRotation = 0;
    void SetPaused(bool paused);
    bool IsPaused() const { return clock.IsPaused(); }
    void Abort();
    void SkipBreak();
    void SkipSummary();
    void SubmitAndLeave();
    // The aim's prediction at the power the stick is drawn back by (none while it rests), and what it draws.
    AimCollision CurrentAim() const;
    const AimDrawing& CurrentAimDrawing() const;
    bool IsChaos() const { return mode && mode->IsChaos(); }
    // Chaos's marked bonus and penalty pockets (-1 while none is marked), and whether any have been drawn yet.
    int BonusPocket() const;
    int PenaltyPocket() const;
    bool PocketsDrawn() const;
    std::string ModeName() const;
    std::vector<int> TargetBalls() const { return targetBalls; }
    PlayerBallType Group() const { return group; }
    bool EightBallTarget() const { return eightBallTarget; }

    // TableHost
    std::vector<int> ObjectBallsOnTable() const override;
    tivra::Vec3 BallPosition(int id) const override;
    tivra::Vec3 PocketPosition(int pocket) const override;
    int PocketCount() const override;
    bool IsTopView() const override;
    void StartAutomaticBreak() override;
    void EnableBallInHand(MoveAreaType area) override;
    void ShowCue(bool visible) override;
    void ChangeToTopView() override;
    void ReturnBallToTable(int id) override;
    void MoveCueBallClearOfBalls() override;
    void HideCueBall() override;
    void SetPauseGameClock(bool held) override { clock.SetHeld(held); }
    // The return tray's way, from its head to its end.
    static std::vector<tivra::Vec3> TrayPoints();
    void ShowCueControls(bool visible) override;
    void Show2DCueControlsDelayed(float delay, std::function<void()> then) override;
    void WaitToFinishCameraBlend(std::function<void()> then) override;
    void EnableSettingsButton() override;
    void Notify(const GameNotification& line) override;
    void AddMessage(const GameNotification& line) override;
    void Message(const std::string& text, bool good, bool keep) override;
    void ScoreFlyout(int total, tivra::Vec3 at) override;
    void PocketScoreFlyout(int total, tivra::Vec3 at) override;
    void ShowScoreFlyout(int total, tivra::Vec3 at, bool pocket);
    void LifeFlyout(tivra::Vec3 at, bool pocketFlyout) override;
    void MarkTargetBalls(const std::vector<int>& ids) override;
    void PlayerGroupDecided(PlayerBallType g) override;
    void EightBallIsTarget() override { eightBallTarget = true; }
    void PocketsMoved(int bonusPocket, int penaltyPocket) override;
    void BallPocketedLight(int ball, int pocket, bool legal) override;
    void EndConditionTriggered(GameEndReason reason) override;

    // TableListener
    void BallsStartedMoving() override;
    void BallsStoppedMoving() override;
    void BallCollision(BallInfo& a, BallInfo& b, float impulse) override;
    void BallRailCollision(BallInfo& ball, float impulse) override;
    void BallPocketRailCollision(BallInfo& ball) override;
    void BallInPocket(BallInfo& ball, int pocket) override;
    void BallOutOfTable(BallInfo& ball) override;
    void CueBallReturnedToTable(BallInfo& ball) override;
    void FinishEarly() override;
    bool GameIsAboutToEnd() const override { return mode && mode->GameIsAboutToEnd(); }
    bool GameEnded() const override { return !mode || mode->GameEnded(); }
    double TimeScale() const override { return clock.TimeScale(); }

    // The player's input for the telemetry log: a key of the control and the touch's phase (0 down, 1 drag, 2 up).
    // A press starts a drag ("dragStart", keyless); a move is a "dragUpdate" with the control's key, thinned to one
    // a window; the lift is a "dragEnd" with the key.
    void ReportControl(const char* key, tivra::Vec2 screen, int phase);
    // A flyout reached the score: the shown total catches up.
    void FlyoutLanded();
    int ShownScore() const { return score.PlayerScoreValue; }

protected:
    void OnUpdate() override;

private:
    // When the last drag started (engine seconds), and the window of it last reported.
    double dragStartTime = 0;
    int lastDragDurationIndex = 0;
    Presentation& View();
    // The presenting screens while they live.
    Presentation* Presenter() const;
    void ChangeState(FlowState next);
    void BuildSetupSteps();
    void SetUpTable();
    void RackBalls();
    tivra::Routine Intro();
    tivra::Routine RackDrop();
    tivra::Routine Outro();
    tivra::Routine AutomaticBreak();
    tivra::Routine GameWait(float seconds);
    tivra::Routine DelayedCueControls(float delay, std::function<void()> then);
    tivra::Routine PocketPath(tivra::Ref<BallInfo> ball, int pocket);
    tivra::Routine GlowPocket(int pocket, tivra::Color colour);
    // The bonus and penalty pockets' rings in their colours; every other ring off.
    void ShowPocketMarks(int bonusPocket, int penaltyPocket);
    void FinishBreak();
    void EnterSummary();
    // A pocketed object ball rolls down the return tray and stops behind the balls already there.
    tivra::Routine RollDownTray(tivra::Ref<BallInfo> ball);

    void GoToGamePlay();
    bool TablePointAt(tivra::Vec2 screen, tivra::Vec3& point) const;
    void AimFromScreen(tivra::Vec2 screen, int phase);
    void OnPointerDownToAim(tivra::Vec2 screen);
    void OnPointerDragToAim(tivra::Vec2 screen);
    void OnPointerUpToAim(tivra::Vec2 screen);
    // From above: whether a touch may aim now, and the cue turned towards a touch over the reposition time.
    bool CanAimFromAbove() const;
    void TweenAimTowards(tivra::Vec2 screen);
    void TurnLikeAWheel(tivra::Vec2 previous, tivra::Vec2 screen);
    void OnBallInHandPointerDown(tivra::Vec2 screen);
    void OnBallInHandPointerDrag(tivra::Vec2 screen);
    void OnBallInHandPointerUp(tivra::Vec2 screen);
    tivra::Vec2 BallInHandPoint(tivra::Vec2 screen) const;
    void OnBallDraggingStateChanged(bool dragged);
    void TimeWarnings(double remaining);
    void ShowBreakBall(int id, int pocket);
    void DropBreakBall(int id, int pocket);
    void PlaceAtPocketMouth(BallInfo& ball, int pocket);
    std::vector<int> ExplosionBalls() const;
    void Explode();

    struct AimKey {
        int64_t frame = 0;
        float rotation = 0;
        double power = 0;
        std::vector<tivra::Vec3> balls;  // every ball's place, or infinity while it is off the table
        bool operator==(const AimKey&) const = default;
    };
    mutable std::optional<std::pair<AimKey, AimCollision>> aimCache;
    mutable AimDrawing aimDrawing;
    // The game's set-up: the score, its tracker, the mode, the clock, the table and its balls.
    Tivra3PrimeCommon::StepProcess setup;
    std::vector<std::unique_ptr<Tivra3PrimeCommon::ActionStep>> setupSteps;
    // After the outro: the messages and the heads-up display go; then the summary.
    Tivra3PrimeCommon::StepProcess teardown;
    std::vector<std::unique_ptr<Tivra3PrimeCommon::ActionStep>> teardownSteps;
    std::map<int, tivra::RoutineHandle> pocketPaths;
    std::vector<int> breakReported;
    std::vector<int> breakPockets;
    std::vector<int> explosionPowers;
    std::vector<int> targetBalls;
    PlayerBallType group = PlayerBallType::None;
    bool eightBallTarget = false;
    Tivra3PrimeCommon::StartRequest startRequest;
    bool cueBallInPocketPath = false;
    bool cueBallWaitingReturn = false;
    int trayCount = 0;
    // Shots played this game.
    int numShotsTaken = 0;
    std::vector<int> ballsInPipe;
    RackLayout rack;
    std::vector<int> breakPocketed;
    std::vector<std::pair<int, tivra::Vec3>> breakLayout;
    tivra::RoutineHandle breakRoutine;
    tivra::RoutineHandle introRoutine;
    // A turn's start held for the camera or a moment, and the game it belongs to: one held past its game never runs.
    tivra::RoutineHandle turnStartRoutine;
    int gamesMade = 0;
    // The top view's touch: its last point, whether it has dragged and since when, and the aim's tween.
    tivra::Vec2 lastAimPointer{0};
    bool aimDragging = false;
    double aimDragStart = 0;
    // The release under way: its power, how long since the finger let go, the multiplier of its times, where the
    // stick stands, and whether it has struck and finished its stroke; and the stick's offset.
    struct Release {
        bool running = false, struck = false, stroked = false;
        float power = 0, elapsed = 0, scale = 1;
        tivra::Vec3 pivot{0};
    } release;
    float stickOffset = 0;
    // Whether the cue may strike now: the shot's own conditions, a release under way or not.
    bool CanStrike() const;
    void StepRelease(float dt);
    struct AimTween {
        bool running = false;
        float from = 0, to = 0, seconds = 0, elapsed = 0;
    } lastAimTween;
};

}  // namespace Tivra3PrimePool
