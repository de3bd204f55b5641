#pragma once
// The round's conductor: it starts the match when the start record arrives, loads and begins each hole, begins each
// shot or putt, steps the live ball on the fixed 0.02 s step, scores every step, announces results, drops a lost
// ball, ends holes and the match, and watches the match clock. It knows nothing of drawing: the scene listens to its
// events and feeds it the player's inputs, and a test can drive it the same way.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/value.h"
#include "games/common/systems/event_channel.h"
#include "games/common/world/sub_score.h"
#include "games/golf/course/course_library.h"
#include "games/golf/course/hole_loader.h"
#include "games/golf/flow/flow_tuning.h"
#include "games/golf/flow/game_delegates.h"
#include "games/golf/flow/golf_analytics.h"
#include "games/golf/flow/golf_config.h"
#include "games/golf/flow/golf_records.h"
#include "games/golf/flow/live_touches.h"
#include "games/golf/physics/golf_physics.h"
#include "sdk/api/services.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/api/tivra3prime_random.h"

namespace TivProto {
class VideoPreloadManager;
}

namespace Tivra3PrimeGolf {

using Tivra3PrimeCommon::EventChannel;

enum class EState : int {
    Init = 0,
    Ready = 1,
    StartScreen = 2,
    LoadingHole = 3,
    ShotIntro = 4,
    PlanningIdle = 5,
    PlanningCameraDrag = 6,
    PlanningAimPointDrag = 7,
    ExecuteIdle = 8,
    ExecuteEngaged = 9,
    PracticeSwingSuccess = 10,
    PracticeSwingFail = 11,
    PreShot = 12,
    PuttingIntro = 13,
    PuttingIdle = 14,
    PuttingEngaged = 15,
    PuttingAutoIntro = 16,
    PuttingAuto = 17,
    PuttingCameraDrag = 18,
    PrePutt = 19,
    LiveShot = 20,
    ShotOutro = 21,
    ShotDrop = 22,
    Interhole = 23,
    PreFini = 24,
    Fini = 25,
};
const char* StateName(EState state);

// The see-through look of props between the camera and the ball: on while the player swings or putts, held as it
// is while the shot camera still follows the launch (at rest or tracking), off elsewhere.
enum class EXRayVisionState : int { Off = 0, Sustain = 1, On = 2 };
EXRayVisionState XRayVisionStateFor(EState state, bool shotCamFollowsLaunch = true);

enum class EBallState : int { Idle = 0, Tee = 1, Airborne = 2, Surface = 3, Holed = 4, OOB = 5 };
enum class ECalloutLayout : int { Lower = 0, Middle = 1, Upper = 2 };

// A callout the interface shows, and the points its fly-off carries into the score (none when `points` is absent).
struct CalloutRequest {
    std::string type;
    ECalloutLayout layout = ECalloutLayout::Middle;
    std::string text;
    std::optional<int> points;
    std::string flyoffType;
    float delay = 0;
    std::string color;
    float lifespan = 0;  // seconds on screen; 0: the banner's own
};

// The tick of a drive's yards counting up: one as the drive leaves, then one each time the yards reach the next
// step (a step below 2 counts 1).
struct DriveCountup {
    int step = 10;
    int next = 0;
    // Whether this step's yards tick, moving the next tick on by one step when they do.
    bool Reached(int yards) {
        if (yards < next) {
            return false;
        }
        next += step < 2 ? 1 : step;
        return true;
    }
};

// A live banner's step: shown with its first step, its second line changed on each, and once the ball is settled
// it stays `linger` seconds more (0: it goes at once).
struct LiveCalloutUpdate {
    std::string type;
    ECalloutLayout layout = ECalloutLayout::Middle;
    std::string text;
    std::string line;
    bool settled = false;
    float linger = 0;
};

// What the match hands the host at its end.
struct MatchResult {
    GameScore score;
    bool aborted = false;
};

class GameController {
    // The round's event hub: the one given (the scene's), else its own.
    std::shared_ptr<GameDelegates> hub;

public:
    // When on, every change of state is logged with the frame it happened in.
    static inline bool DbgLogStateChanges = false;
    static constexpr float kCalloutSpacing = 0.35f;
    static constexpr float kCalloutSettle = 0.75f;
    static constexpr float kPenaltyCalloutLifespan = 120;
    // A putt's banner stays this long once the putt is scored.
    static constexpr float kPuttCalloutLinger = 2;
    // The materials' clock: real seconds, run faster by the root of the time scale.
    static constexpr const char* kRealTimeProperty = "_RealTime";
    // Set by an interface that decides the turbo drive's opening report itself (shown, skipped, or the rules
    // instead), and completes it; without one the round goes straight on.
    bool interfaceOpensTurboReport = false;
    // Set by an interface that plays the wipe between holes itself and raises `CompleteHoleTransition` at its end;
    // without one the round waits the wipe's time and raises it.
    bool interfaceRunsHoleWipe = false;

    GameController(DataLockerConfig& config, const GolfTuningSet& tunings,
                   std::shared_ptr<GameDelegates> delegates = nullptr);
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    GameDelegates& Delegates() { return *hub; }
    ~GameController();

    // The hub's channels under the names the scene, the interface and the tests have always used.
    EventChannel<EState>& gameControllerStateChanged = hub->gameControllerStateChanged;
    EventChannel<const Hole&>& holeLoaded = hub->holeLoaded;
    EventChannel<Vec3>& windChanged = hub->windChanged;  // the match wind (m/s), set at each hole's start
    EventChannel<const BallMoment&>& ballMoved = hub->ballMoved;
    EventChannel<const BallMoment&>& ballBounced = hub->ballBounced;
    EventChannel<const BallMoment&>& ballStopped = hub->ballStopped;
    EventChannel<>& shotHoled = hub->shotHoled;
    // Range targets placed on and cleared from the hole, and the points one paid.
    EventChannel<const RangeTarget&>& targetRegistered = hub->targetRegistered;
    EventChannel<const RangeTarget&>& targetUnregistered = hub->targetUnregistered;
    EventChannel<const RangeTarget&, int>& targetCollected = hub->targetCollected;
    EventChannel<const ShotParams&>& takingShot = hub->takingShot;
    // A hole's record added as it begins, a shot's record added as it is set up (a penalty's too), and the hole's
    // strokes whenever a stroke or a penalty stroke is taken.
    EventChannel<const PlayerHoleData&>& playerHoleHistoryAdded = hub->playerHoleHistoryAdded;
    EventChannel<const PlayerShotData&>& playerShotHistoryAdded = hub->playerShotHistoryAdded;
    EventChannel<int>& strokesTakenChanged = hub->strokesTakenChanged;
    EventChannel<const CalloutRequest&>& callout = hub->callout;
    // Speed golf's penalty banner, each frame its penalty is served: its text, and whether the penalty is through.
    EventChannel<const std::string&, bool>& speedGolfPenaltyCallout = hub->speedGolfPenaltyCallout;
    EventChannel<>& playerAvatarBeginSwing = hub->playerAvatarBeginSwing;
    EventChannel<>& playerAvatarStrikeBall = hub->playerAvatarStrikeBall;
    EventChannel<>& softTimeout = hub->softTimeout;
    // The first hole is in place and the match clock runs: the host may start recording the play.
    EventChannel<>& beginCourse = hub->beginCourse;
    // A hole loaded and begun (its first shot set up): the wipe between holes may open.
    EventChannel<>& completeInterhole = hub->completeInterhole;
    // The between-holes report is done and holes remain: an interface that listens covers the change with its wipe
    // and raises the hub's `completeHoleTransition` at the wipe's end.
    EventChannel<>& beginHoleTransition = hub->beginHoleTransition;
    // Planning begins again from the swing: the overhead camera goes back to where the player left it, or frames the
    // ball and the aim again when `reframe` is set.
    EventChannel<bool>& reenterPlanning = hub->reenterPlanning;
    // A live drive's yards reached the next tick of its count-up.
    EventChannel<int>& driveCountupTick = hub->driveCountupTick;
    // The banner that follows a ball in play: a hole's first shot ("ScoreDriveCarry", its yards) or a putt of the
    // putting rounds ("PuttingGreen_Putt", its distance from the cup).
    EventChannel<const LiveCalloutUpdate&>& liveCallout = hub->liveCallout;
    // The number of practice swings still due before the real swing, whenever it is set.
    EventChannel<int>& practiceSwingCountChanged = hub->practiceSwingCountChanged;
    EventChannel<>& timeout = hub->timeout;
    EventChannel<const MatchResult&>& endGame = hub->endGame;
    EventChannel<const std::string&>& containerError =
        hub->containerError;  // the match cannot be played: the key at fault
    // A hole's loading, for the loading dialog: begun (title, hole, its name), progress, complete, error.
    EventChannel<const std::string&, const std::string&, const std::string&>& loadingBegun = hub->loadingBegun;
    EventChannel<float>& loadingProgress = hub->loadingProgress;
    EventChannel<>& loadingComplete = hub->loadingComplete;
    EventChannel<const std::string&>& loadingError = hub->loadingError;
    EventChannel<int, const ClubTuning&, const ClubSubTuning&>& workingClubChanged = hub->workingClubChanged;
    EventChannel<const ExecuteTuning&>& workingExecuteTuningChanged = hub->workingExecuteTuningChanged;
    // An aim drag that reached past the club's reach was held to it.
    EventChannel<>& aimPointPulledToMaxDistance = hub->aimPointPulledToMaxDistance;
    // Where the running total goes at each partial report (the input log), and the phone's vibrations; unset: none.
    std::function<void(int)> reportScoreChange;
    // Hands the final score with its key stats and sub-scores to the host; called once, before the match's end is
    // announced. Unset: nothing is submitted.
    std::function<void(const MatchResult&, const std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat>&,
                       const std::vector<Tivra3PrimeCommon::SubScore>&)>
        finishGame;
    std::function<void(Tivra3PrimeAPI::Tivra3VibrationType)> vibrate;
    // The rules pages' clips are prepared ahead once the assets are ready: the framework's preloader, and how the
    // list of a mode's and skin's pages is named there (the interface's naming). Either unset: nothing is prepared.
    tivra::Ref<TivProto::VideoPreloadManager> videoPreloader;
    std::function<std::string(EGameMode, ESkin)> preloadListName;

    // The clubs the library allows for a shot of this context, in library order, and the farthest any of them reaches
    // from the context's lie (0 when none is allowed).
    static void CalculateValidClubs(const ClubTuningLibrary& library, std::vector<int>& validClubs,
                                    float& maxTargetingRange, const ShotContext& shotContext);
    // The shortest-reaching valid club whose reach passes the aim point, never one of lower priority than an earlier
    // pick; the first valid club when none reaches (0 when none is valid).
    static int CalculateClub(const ClubTuningLibrary& library, Vec3 startPos, Vec3 aimPoint, ESurfaceType surfaceType,
                             const std::vector<int>& validClubs);

    // Lifecycle. The assets ready: the controller is ready, and the mode's rules clips are prepared.
    void OnAssetsReady();
    // The hole behind the start screen, shown while the player has not started.
    void LoadStartScreenHole();
    // The grounds of the holes the join record allows are made while the title shows, ready for the match's draw.
    void MakeGroundsAhead(const tivra::Value& joinRecord) const;
    // The start record has come: seed both streams, apply its keys, draw the holes and load the first.
    void StartGame(uint32_t seed, const tivra::Value& startRecord, tivra::Value& joinRecord);

    // The player.
    void CompleteBetweenShotReport();
    void SwingButtonClicked();
    void AimButtonClicked();
    // Back to planning from the swing (the aim button while the swing waits).
    void ReenterPlanning();
    void SetAimPoint(Vec3 aimPoint);
    // Dragging the aim point while planning: a drag begins on the aim ring, each step follows the finger (held to
    // the club's reach from the ball), and the lift-off takes back the last 25 ms of movement. A camera drag is the
    // other planning drag; both end in PlanningIdle.
    static constexpr float kInputDurationToDrop = 0.025f;
    void BeginPlanningAimPointDrag();
    void DragAimPointSub(Vec3 dragWorld);
    void EndPlanningAimPointDrag();
    void AimPointBaseCorrection();
    // Where the planning camera first stands for a tee shot whose tee places it (the tee's offset from its ball
    // point, at least a centimetre); none otherwise, and the camera frames the ball and the aim.
    std::optional<Vec3> TeeOverheadCameraPoint() const;
    // A shot's first aim: the tee's target, the flag when the club reaches it, else a point along the hole's path.
    Vec3 CalculateInitialAimPoint() const;
    // A full shot's first aim within a metre of the flag is drawn back by its test shot's bounce span.
    void FixupAimPoint();
    void BeginPlanningCameraDrag();
    void EndPlanningCameraDrag();
    const std::vector<Vec3>& AimPointsOld() const { return aimPointsOld; }
    void SetStance(float stance);
    // The stance slider's accepted value, heard on the hub: the shot's vertical spin (nothing before the match).
    void OnStanceSliderChanged(float stance);
    // The spin pad's choice: its side part as chosen, its vertical part held to the club's stance range as the
    // stance slider's is.
    void SetCurrentSpin(Vec2 spin);
    // The hole's wipe (or the match's set-up) is done: the next hole loads, or with none left the match ends.
    void OnCompleteHoleTransition();
    // The swing display's practice animation has ended: the swing comes back to rest.
    void OnFinishTutorialMiss();
    // Set by an interface whose swing display raises the end of its practice animation: a practice swing then
    // waits on it, ending by itself only a second after the animation's length should it never come.
    bool practiceAnimationShown = false;
    // The swing (swing_control.cpp). The interface's pull areas, and the screen's size in pixels; unset parts
    // take a plain layout of the controller's own.
    PullSite swingPull, puttingPull;
    std::function<Vec2()> screenSize;
    // The swing at rest, waiting for the pull.
    void BeginExecute();
    // The swing handle's drag, in screen pixels from the lower left: the press engages the swing, each step reads
    // the pull's power, twist and sub-state, the release strikes (or takes a practice swing) or goes back to rest.
    void OnPullHandleBeginDrag(Vec2 position);
    void OnPullHandleDrag(Vec2 position);
    void OnPullHandleOnEndDrag(Vec2 position);
    void BeginExecuteEngage();
    // Where the swing handle stands in its parent's space; the interface centres it there.
    void SetPullHandleLocation(Vec2 position);
    // A pointer beyond the side edges, below the bottom or above 90 % of the screen's height is drawn toward the
    // centre onto that edge.
    Vec2 FixupInteractionPosition(Vec2 pos) const;
    EExecuteState ExecuteState() const { return executeState; }
    EPuttingState PuttingState() const { return puttingState; }
    void SetExecuteState(EExecuteState next);
    void SetPuttingState(EPuttingState next);
    // The stroke's power, twist and needle as the pull left them, each told on the hub when written.
    float CurrentPower() const { return shotParams.power; }
    float CurrentTwist() const { return shotParams.twist; }
    float CurrentNeedle() const { return shotParams.needle; }
    Vec2 PullHandleLocation() const { return pullHandleLocation; }
    Vec2 PuttingPullHandleLocation() const { return puttingPullHandleLocation; }
    Vec2 IdlePullHandleLocation() const { return idlePullHandleLocation; }
    Vec2 IdlePuttingPullHandleLocation() const { return idlePuttingPullHandleLocation; }
    // The putt's pull: its handle's drag, as the swing's.
    void OnPuttingPullHandleBeginDrag(Vec2 position);
    void OnPuttingPullHandleDrag(Vec2 position);
    void OnPuttingPullHandleEndDrag(Vec2 position);
    void BeginPuttingEngage();
    void SetPuttingPullHandleLocation(Vec2 position);
    // The putt's strength (a share of the longest putt), its turn off the line (degrees), and the longest putt
    // (metres) from the current drag; the aim when the putt was set up or its drag began.
    float PuttingPower() const { return puttingPower; }
    float PuttingAim() const { return puttingAim; }
    float MaxPuttDistance() const { return maxPuttDistance; }
    Vec3 InitialAimPoint() const { return initialAimPoint; }
    static constexpr float kCurrentPuttingPullMax = 0.9f;
    float CurrentPuttingPullMax() const { return kCurrentPuttingPullMax; }
    void BeginPuttingAuto();
    // A press on the course while the putt waits pitches the putting camera: each drag step's rise on the screen
    // (pixels, up positive) raises the pitch toward looking down on the line; the drag ends back at the putt's rest.
    void BeginPuttingCameraDrag();
    void PuttingCameraDragStep(float dy, float dpi, float screenHeight);
    void UpdatePuttingCameraDrag(float deltaTime);
    void EndPuttingCameraDrag();
    // Back to the putt at rest.
    void ReenterPutting();
    // The putting handle at the centre of its pull area, the putt's sub-state at rest (a putt's set-up and its
    // re-entry).
    void PlacePuttingHandleAtRest();
    // The player's pitch of the putting camera, -1 (low) .. 1 (high), and where it is heading; both back to 0 at the
    // next putt's set-up.
    float ManualPitchAdjustValue() const { return manualPitchAdjustValue; }
    float ManualPitchAdjustValueTarget() const { return manualPitchAdjustValueTarget; }
    void OnPracticeSwingSkipBtnClicked() { SetPracticeSwingCount(0); }
    // The score shown to the player, grown as the fly-offs land; every write is told on the hub, also unchanged.
    float ScoreDisplayed() const { return scoreDisplayed; }
    void SetScoreDisplayed(float value);
    // The golfer the player chose, kept in the player's storage: a write is told, then marks the choice as made
    // (also when the same golfer is chosen again).
    static int PlayerAvatarIndex();
    void SetPlayerAvatarIndex(int index);
    EventChannel<> playerAvatarIndexChanged;
    void SetPracticeSwingCount(int count);
    // The golfer's impact: launches the shot, or counts a good practice swing.
    void OnPlayerAvatarStrikeBall();
    // On once a golfer's swing clips raise the swing's events; until then the flow times them itself.
    void SetSwingClipsAttached(bool attached) { swingClipsAttached = attached; }
    void OnAccelButtonActive(bool active) { isAccelButtonActive = active; }
    void AbortGame();
    // Ends the current hole as walked off whatever its strokes: on to the next hole, or the match's end after the
    // last.
    void Walkoff();
    // The loading dialog's retry after a failed load.
    void OnLoadingRetry();
    // Where holes come from: the game's own bundles unless told otherwise (before the first hole).
    void UseHoleBundles(std::shared_ptr<HoleBundleSource> source);
    const HoleLoader& Loader() const { return loader; }
    void ForceDropPlayerActivity();

    // Once a frame: real seconds since the last frame; the ball only moves while the interface shows the game.
    void Update(float deltaTime, bool interfaceInGame);
    // Real seconds the app spent in the background, where no frame ran: the match clock counts them too, and the
    // next frame ends a match whose time ran out meanwhile. A time not finite or not positive counts nothing.
    void AppSuspended(double seconds);

    // The key stats and the sub-scores submitted with the final score, by the score's mode.
    void PopulateExpandedResults(const GameScore& score, std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat>& stats,
                                 std::vector<Tivra3PrimeCommon::SubScore>& subScores) const;

    // Read by the scene, the interface and tests.
    EState State() const { return state; }
    EXRayVisionState XRayVisionState() const { return xRayVisionState; }
    // The shot camera's state was written: whether it still follows the launch (at rest, or tracking from behind
    // the golfer). The see-through props are held during the flight only while it does.
    void ShotCamStateWritten(bool followsLaunch);
    EGameMode GameMode() const { return mode; }
    const Hole* CurrentHole() const { return hole.get(); }
    const BallMoment& Ball() const { return ballMoment; }
    // The moment the ball left the club, for the views that follow the shot.
    const BallMoment& LaunchMoment() const { return launchMoment; }
    EBallState BallState() const { return ballState; }
    ESurfaceType CurrentSurfaceAtIdle() const { return currentSurfaceAtIdle; }
    const ShotParams& CurrentShotParams() const { return shotParams; }
    const ClubTuning& CurrentClub() const { return tunings.clubs.GetClub(shotParams.clubIndex); }
    const ClubSubTuning& CurrentClubSubTuning() const { return CurrentClub().GetSubTuning(currentSurfaceAtIdle); }
    const std::vector<int>& ValidClubs() const { return validClubs; }
    float MaxTargetingRange() const { return maxTargetingRange; }
    const ExecuteTuning& WorkingExecuteTuning() const { return workingExecuteTuning; }
    Vec3 Wind() const { return wind; }
    int PracticeSwingCount() const { return practiceSwingCount; }
    // Whether any frame of the match has seen a finger down that was not the mouse's left button (the hints then
    // speak of touches, not the mouse, and planning reads the touches).
    bool HasSeenTouch() const { return hasSeenTouch; }
    // The touches held now, as the frame's bookkeeping left them.
    const LiveTouches& Touches() const { return liveTouches; }
    // Whoever holds the interface's input blocker while a planning drag runs; unset: nothing is blocked. The
    // blocker is taken at the drag's first step, so that a press that never moves (a tap, which aims) takes none,
    // and it is given back as the drag ends.
    std::function<void(int&)> pushInputBlocker, popInputBlocker;
    void PlanningDragMoved();
    // Each frame of planning, from where the main camera stands: the aim's grab ring is sized by the camera's
    // distance to the final aim point and told on the hub (nothing outside planning).
    void UpdateAimPointSize(Vec3 cameraPosition);
    float AimPointInteractionSize() const { return aimPointInteractionSize; }
    bool HoldsInputBlocker() const { return inputBlockerHandle != 0; }
    // The materials' clock as last set, and the phases' time scale (4 while the accelerate button speeds them).
    float RealishTimeAccum() const { return realishTimeAccum; }
    float TimeScale() const { return timeScale; }
    // The yards at which the live drive's count-up ticks next; back to 0 at each shot's set-up.
    int DriveCountupSoundNext() const { return driveCountupSoundNext; }
    // A putt's live distance from the cup on its banner: "Holed", feet while a long putt still rolls, feet and
    // inches from a foot (or once a long one stops), inches under a foot.
    static std::string PuttLiveText(float metres, bool holed, bool moving);
    int CurrentHoleIndex() const { return currentHoleIndex; }
    int HoleCount() const { return holeCount; }
    const RecordList<PlayerHoleData>& Holes() const { return holes; }
    const PlayerHoleData* CurrentHoleData() const { return holes.empty() ? nullptr : &holes.back(); }
    // The current hole's last shot record; none before the first hole or before the hole's first shot.
    const PlayerShotData* CurrentShotData() const {
        return holes.empty() || holes.back().shots.empty() ? nullptr : &holes.back().shots.back();
    }
    // What each range target paid last, by hole and target: a target's latest award, not its sum.
    const std::map<std::pair<int, int>, int>& TargetsCollected() const { return targetsCollected; }
    const std::vector<PuttSequenceData>& PuttSequence() const { return puttSequence; }
    int PuttingSequenceIndex() const { return puttingSequenceIndex; }
    double TimeRemaining() const { return timeoutTime ? *timeoutTime - realTime : config.MatchSeconds(); }
    bool HasSoftTimeoutOccurred() const { return hasSoftTimeoutOccurred; }
    const std::optional<MatchResult>& Result() const { return result; }
    // The running total the scoring has settled so far.
    int PartialScore() const;
    PhysicsWorld World() const;
    const GolfTuningSet& Tunings() const { return tunings; }
    GameAnalytics& Analytics() { return analytics; }
    DataLockerConfig& Config() { return config; }
    int Generation() const { return gen; }
    Tivra3PrimeAPI::Tivra3PrimeRandom* SecondaryRandom() { return secondary.get(); }
    float TimeSinceLastCallout() const { return float(realTime) - lastCalloutTime; }
    // A speed-golf callout's text with its penalty line.
    static std::string SpeedGolf_CreateCalloutTxt(const std::string& text, float penalty);
    // A speed-golf shot's resting callout with the hole's time against its par time ("+00:03.50 seconds").
    static std::string SpeedGolfOutroCalloutText(const std::string& text, float parTimeError);
    // The callout type announcing a ball at rest on the surface.
    static std::string RestingCalloutType(ESurfaceType surface);
    // A speed-golf hole's time against its par time: sign, minutes, seconds and hundredths ("-00:03.50"), and the
    // same with its unit ("-00:03.50s").
    static std::string SpeedGolfClockText(float parTimeError);
    static std::string SpeedGolf_ParTimeErrorTxt(float parTimeError);
    // The shot's shape called out at the strike of a swing: "Perfect!" for a centred needle, else by the needle
    // (push right, pull left, within the tolerance neither) and the twist (fade or slice, draw or hook).
    static CalloutRequest ShotCalloutFor(float twist, float needle, float twistTolerance, float needleTolerance);

private:
    struct Pending {
        float remaining;
        std::function<void()> action;
    };

    void SetState(EState next);
    void After(float seconds, std::function<void()> action);
    void RunPending(float deltaTime);
    void QueueCallout(const CalloutRequest& request);
    void ReleaseCallouts();

    // Holes (game_controller.cpp).
    void BeginHole();
    void BeginShotIntro();
    void BeginShot();
    void BeginPutting();
    void BeginPlanning();
    void BeginPreShot();
    void BeginPrePutt();
    // The swing's and the putt's per-frame steps, and a practice swing let go (swing_control.cpp).
    void UpdateExecuteEngaged(float deltaTime);
    void UpdatePreShot(float deltaTime);
    void UpdatePrePutt(float deltaTime);
    void UpdatePuttingAuto(float deltaTime);
    void TakePracticeSwing();
    void SetCurrentPower(float power);
    void SetCurrentTwist(float twist);
    void SetCurrentNeedle(float needle);
    Vec2 ScreenSize() const;
    std::optional<Vec2> HandleLocal(const PullSite& site, Vec2 screen) const;
    void StampTakeShot();
    void ExecuteShot();
    void TriggerShotCallout(float twist, float needle);
    void AddPlayerShotData(bool isPenaltyStroke);
    // Where the shot is struck from, and the player's aim with its spin-adjusted final point, each told on the hub
    // when written.
    void SetStartPosition(Vec3 position);
    void AimPointWritten();
    void SetSpin(Vec2 spin);
    // A stroke struck, and a penalty stroke charged to the current (penalty) record: each counts on the hole and is
    // told with the hole's new count.
    void TakeStroke();
    void TakePenaltyStroke();
    void SnapBallToTee();
    void DropBallAt(Vec3 position);
    void UpdateValidClubs();
    // Chooses the club for the aim point; applies it when it changed or when pump is set.
    void UpdateWorkingClub(bool pump);
    void SetCurrentClubIndex(int clubIndex);
    void UpdateWorkingExecuteTuning();
    void ClockCheck();
    void UpdateState(float deltaTime, bool interfaceInGame);
    ShotContext GetShotContext() const;

    // Wind and putts (putting_sequence.cpp).
    void PopulateWind();
    void UpdateWind();  // the stored strength (mph) and direction as the match wind
    void PopulatePuttingGreen(bool isDailyPutt, bool isTurboPutt);
    void PuttingGreen_DropBallAtCurrentStart();
    bool PuttingGreen_AdvanceStart();  // on to the next putt: whether one is left

    // The live shot, its scoring, the outro and the drop (live_shot.cpp).
    void StepBall();
    void ApplyMoment();
    void OnBallMoved(const BallMoment& moment);
    void ScoreDrive(const BallMoment& moment, PlayerHoleData& holeData, PlayerShotData& shot);
    void ScoreGreen(const BallMoment& moment, PlayerHoleData& holeData, PlayerShotData& shot);
    void ScorePutt(const BallMoment& moment, PlayerShotData& shot, bool justEnded);
    void ScoreTurbo(const BallMoment& moment, PlayerShotData& shot, bool justEnded);
    void UpdateLiveDrive(const BallMoment& moment, const PlayerHoleData& holeData, const PlayerShotData& shot);
    void UpdateLivePutt(const BallMoment& moment, bool justEnded);
    void UpdateShaderClock(double clockNow);
    void ShotComplete();
    // The hole's targets hear the ball; what they pay goes to the shot and the hole, with a callout.
    void TargetsHearBounce(Vec3 at);
    void TargetsHearMove(Vec3 at);
    void TargetsHearStop(Vec3 at);
    void AwardTarget(size_t targetIndex, const std::optional<TargetAward>& award);
    void PlaceHole(std::unique_ptr<Hole> next);
    // Starts loading the hole of the blueprint; the hole is placed when it has come (at once from the game's own
    // bundles), after which `then` runs.
    void LoadHole(const HoleBlueprint& blueprint, bool isStartScreenHole, std::function<void()> then);
    void ContinueHoleLoad();
    void WireLoader();
    void BeginShotOutro();
    void UpdateShotOutro(float deltaTime);
    void BeginShotDrop();
    float CalcDropPositionScore(Vec3 position) const;

    // The running total to the input log: after a drive is settled, the green scored, a putt scored and a hole's
    // points counted.
    void ReportPartialScore();
    void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type);

    // The expanded results by mode (expanded_results.cpp).
    void PuttingResults(const GameScore& score, std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat>& stats,
                        std::vector<Tivra3PrimeCommon::SubScore>& subScores) const;
    void TurboResults(const GameScore& score, std::vector<Tivra3PrimeCommon::SubScore>& subScores) const;
    void CourseResults(const GameScore& score, std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat>& stats,
                       std::vector<Tivra3PrimeCommon::SubScore>& subScores) const;
    void SingleHoleResults(const GameScore& score, std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat>& stats,
                           std::vector<Tivra3PrimeCommon::SubScore>& subScores) const;

    // Ends (match_end.cpp).
    void EndHoleCo(EState nextState, EEndgameType endgameType, std::function<void()> then);
    void RecordHoleSummary();
    void CompleteHole();
    void CompleteDailyPuttCo();   // the single putt's end, then the match's
    void CompleteTurboDriveCo();  // the single drive's or putt's end, then the match's
    bool MaybeWalkoff();
    void TimeoutGame();
    void SoftTimeout();
    void EndGame(EEndgameType endgameType);
    GameScore CalculateScore(EEndgameType endgameType);
    void ValidateScore(GameScore& score);

    DataLockerConfig& config;
    const GolfTuningSet& tunings;
    CourseTuningLibrary library;
    EGameMode mode = EGameMode::Standard;
    int gen = 2;
    EState state = EState::Init;
    std::unique_ptr<Tivra3PrimeAPI::Tivra3PrimeRandom> primary, secondary;
    std::unique_ptr<Hole> hole;
    int currentHoleIndex = -1;
    int holeCount = 1;
    std::vector<std::string> courseSequence;

    BallMoment ballMoment;
    BallMoment launchMoment;
    BallMoment prevMoment;
    EBallState ballState = EBallState::Idle;
    ESurfaceType currentSurfaceAtIdle = ESurfaceType::_INVALID;
    float shotTimeAccum = 0;
    float fixedStepAccum = 0;
    bool shotJustEnded = false;

    ShotParams shotParams;
    std::vector<ShotParams> shotParamsStack;
    std::vector<int> validClubs;
    float maxTargetingRange = 0;
    ExecuteTuning workingExecuteTuning;
    Vec3 wind{0};
    float windStrengthMph = 0;
    float windTheta = 0;
    RecordList<PlayerHoleData> holes;
    std::map<std::pair<int, int>, int> targetsCollected;
    std::vector<PuttSequenceData> puttSequence;
    int puttingSequenceIndex = 0;

    int practiceSwingCount = 0;
    float scoreDisplayed = 0;
    bool isAccelButtonActive = false;
    bool hasSeenTouch = false;
    static constexpr int kMaxFingers = 10;
    LiveTouches liveTouches;
    int inputBlockerHandle = 0;
    float aimPointInteractionSize = 0;
    void UpdateLiveTouches();
    void PushPlanningInputBlocker();
    void PopPlanningInputBlocker();
    std::optional<double> realTimeLast;
    float realishTimeAccum = 0;
    float timeScale = 1;
    int driveCountupSoundNext = 0;
    bool driveCalloutShown = false;
    bool puttCalloutShown = false;
    bool hasSoftTimeoutOccurred = false;
    bool hasEndedGame = false;
    bool holeEnding = false;
    bool holeTransitionPending = false;
    std::optional<EEndgameType> pendingRequestedEndGame;
    double realTime = 0;
    EXRayVisionState xRayVisionState = EXRayVisionState::Off;
    bool shotCamFollowsLaunch = true;
    // Every aim point written since the last lift-off, with the game time it was written.
    std::vector<Vec3> aimPointsOld;
    std::vector<double> aimPointsOld_ts;
    // The runtime's clock at the last frame: speed golf's hole seconds count its readings, not capped frame times.
    std::optional<double> lastClockReading;
    std::optional<double> timeoutTime;
    float phaseTimer = 0;
    float manualPitchAdjustValue = 0;
    float manualPitchAdjustValueTarget = 0;
    EExecuteState executeState = EExecuteState::Idle;
    EPuttingState puttingState = EPuttingState::Idle;
    Vec2 pullHandleDragStart{0}, pullHandleLocation{0}, idlePullHandleLocation{0};
    Vec2 puttingPulLHandleDragStart{0}, puttingPullHandleLocation{0}, idlePuttingPullHandleLocation{0};
    float needleAccum = 0;
    float pullNeedleSpeedCoef = 1;
    bool predictionTriggeredThisPass = false;
    float preshotTimeAccum = 0, preShotTime = 1;
    float preputtTimeAccum = 0, preputtTime = 1;
    float puttingPower = 0, puttingAim = 0, maxPuttDistance = 0;
    Vec3 initialAimPoint{0};
    float puttingAutoTimeAccum = 0;
    float shotOutroDuration = 0;
    float speedGolfPendingPenalty = 0;
    std::string speedGolfBaseCalloutText;
    bool dropPending = false;
    bool swingStarted = false;
    bool swingClipsAttached = false;
    int practiceSwingSerial = 0;  // counts the practice swings released, so that a timer knows its own
    std::vector<Pending> pending;
    std::vector<CalloutRequest> calloutQueue;
    float calloutSpacing = 0;
    float lastCalloutTime = -100;
    std::optional<MatchResult> result;
    GameAnalytics analytics;
    HoleLoader loader{std::make_shared<BuiltInHoleBundles>()};
    std::function<void()> holeLoadDone;
    bool holeLoadPending = false;
    // The controller's own listeners on the hub, taken off when it goes.
    std::vector<std::function<void()>> hubUnsubscribe;
};

}  // namespace Tivra3PrimeGolf
