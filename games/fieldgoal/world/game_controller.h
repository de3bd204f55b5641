#pragma once
// Play: the game's flow (start, the clock with its free seconds and pause allowance, each spot, the after-kick
// wait, the four endings and the end sequence that submits the score), the kick control (press, pull, needle,
// release, the kick and the cameras of its flight) and the scoring of what the ball reports.

#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/routine.h"
#include "games/common/input/pointer_forwarder.h"
#include "games/fieldgoal/rules/kick_flight.h"
#include "games/fieldgoal/rules/kick_pull.h"
#include "games/fieldgoal/rules/kick_schedule.h"
#include "games/fieldgoal/rules/powerup_library.h"
#include "games/fieldgoal/rules/scoring.h"
#include "games/fieldgoal/world/ball.h"

namespace tivra {
class Camera;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeFieldGoalKicker {

class Ball;
class FGWorld;
class Goal;
class MainCameraController;
class PlayerJig;
class PigeonMgr;
class Pigeon;
class GameDelegates;
class Intro;
class Outro;
class PowerupMgr;
class PowerupWHud;
struct PowerupTuning;

class GameController : public Tivra3PrimeCommon::PointerSink {
public:
    tivra::Ref<FGWorld> world;
    tivra::Ref<PlayerJig> jig;
    tivra::Ref<Goal> goal;
    tivra::Ref<MainCameraController> mainCamera;
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<tivra::SceneObject> introCameraNode;
    tivra::Ref<Intro> intro;
    tivra::Ref<Outro> outro;
    tivra::Ref<PowerupMgr> powerups;
    tivra::Ref<PowerupWHud> cards;
    tivra::Ref<PigeonMgr> pigeons;
    // Seconds the follow camera stands behind the ball, and how far it swings round.
    float FollowDistance = 10;
    float followYawThetaTarget = 45;
    tivra::Quat followRotOffset{1, 0, 0, 0};
    std::vector<KickSpec> KickSpecs;

    EGameState GameStateValue() const { return gameState; }
    void SetGameState(EGameState value);
    EControlState State() const { return state; }
    void SetState(EControlState value);

    // The title is up: the intro's camera, the title's music and wind.
    void StartIntro();
    void StartGame();
    // The game ends as incomplete (the settings' end-game); a kick in flight is aborted first.
    void InjectEndGame();
    bool BlockSettingsScreen() const;
    // The application was away this long.
    // The game's events this controller answers: the time the application was away.
    void Listen(GameDelegates& hub);
    void AppSuspended(float seconds);
    void AbortShot();
    // The shot display's glide back is over: the kick is taken.
    void PreShotComplete();

    tivra::Vec3 Wind() const;
    bool IsWindSuppressed() const { return windSuppressed; }
    void SetWindSuppressed(bool suppressed);
    float MaxPullRatio() const;
    bool IsShotHudActive() const { return pull.valid; }
    float NeedleProgress() const { return pull.needle; }
    float PullAmount() const { return pull.pullAmount; }
    float DragTimeAccum() const { return pull.dragTimeAccum; }
    tivra::Vec2 PullPosition() const { return pull.pullPosition; }
    float PullAim() const { return pull.pullAim; }
    // The ball's point on the screen: where the pull area stands.
    tivra::Vec2 PullAreaScreenPoint() const;
    Ball* LiveBall() const;
    const ProjectBallResult& CurrentProjection() const { return currentProjectBallResult; }
    std::optional<EEndgameType> Ending() const { return ending; }
    const GameScore& FinalScore() const { return finalScore; }
    float ShotTime() const { return shotTime; }

    // The slot button: spends the slot's power-up unless one of its type is already working.
    void UsePowerupSlot(int slot);
    bool IsPowerupActive(EPowerupType type) const;
    // Wires the power-up manager and the cards to the flow; once both are placed.
    void WirePowerups();

    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;

protected:
    void OnUpdate() override;

private:
    // Flow.
    void Tick(float dt, float unscaledDt);
    void ControlStep(float dt);
    void BeginShot(EAdvanceShotType advance);
    void UpdateWind(float shotYards);
    tivra::Routine WaitThanBeginShot(EAdvanceShotType advance);
    void EndGame(EEndgameType type);
    tivra::Routine EndGameCo(EEndgameType type);
    // Kick.
    void BeginDrag(tivra::PointerEvent& event);
    void PullStep(float dt);
    void EndDragging();
    void TakeKick();
    void CameraStep(float dt);
    void WireBall(Ball& ball);
    // Scoring.
    void OnShotMade(Ball& ball, tivra::Vec3 at);
    void OnShotMissed(Ball& ball, tivra::Vec3 at);
    void Announce(const Announcements& awards);
    void ReportPartialScore();
    // Power-ups.
    void SpawnPowerups();
    void OnPowerupActivated(int slot, EPowerupType type);
    void OnPowerupFinished(EPowerupType type);
    void OnCardPickup(const PowerupTuning& tuning, tivra::Vec3 at);
    void BindPending();
    void SpawnPigeon();
    void OnPigeonExploded(Pigeon& pigeon);
    void Vibrate(int kind);

    EGameState gameState = EGameState::Init;
    EControlState state = EControlState::Idle;
    KickPull pull;
    int dragFingerId = -1;
    tivra::Vec2 pointer{0, 0};
    float shotTime = 0;
    BallRef liveBall;
    ProjectBallResult currentProjectBallResult;
    tivra::Vec3 wind{0, 0, 0};
    bool windSuppressed = false;
    bool ignoreNextTick = false;
    tivra::Vec3 lastPosOnEnterTrigger{0, 0, 0};
    float followYawTheta = 0, followBTime = 0, followCTime = 0;
    std::optional<EEndgameType> ending;
    GameScore finalScore;
    bool afterKickRunning = false;
    bool pullSoundPlaying = false;
    // Collected power-ups waiting for a free slot, each with the frames it may still wait.
    struct PendingPickup {
        EPowerupType type;
        tivra::Vec3 at;
        int framesLeft;
    };
    std::vector<PendingPickup> pendingPickups;
};

}  // namespace Tivra3PrimeFieldGoalKicker
