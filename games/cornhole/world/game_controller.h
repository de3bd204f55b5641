#pragma once
// The game's controller: a state machine from launch to the end of the game. It populates the game, runs the
// rounds and turns with their callouts and camera cuts, the player's aim and pull-and-flick throw graded against
// the timing marker, the opponent's recorded throws, the scoring of each turn once every bag rests, the end by
// completion, abort or time-out, and the game's time scale.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/routine.h"
#include "framework/core/proto_comp.h"
#include "games/common/world/launch_steps.h"
#include "games/cornhole/rules/population.h"
#include "games/cornhole/rules/scoring.h"
#include "games/cornhole/rules/tutorial_tuning.h"
#include "games/cornhole/world/ch_comp.h"
#include "games/cornhole/world/drag_history.h"
#include "games/cornhole/world/game_state.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeCornhole {

class UIDelegates;

class Bag;
class CHWorld;

class GameController : public CHComp, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    EState State() const { return state; }
    void SetState(EState value);
    EH1State H1State() const { return h1State; }
    EFollowCamState FollowCamState() const { return followCamState; }
    EEndgameType PendingEndGameType = EEndgameType::None;
    float stateTimeAccum = 0;
    bool skipRoundIntro = false;
    bool isAccelButtonActive = false;
    std::vector<tivra::Ref<Bag>> AllBags;
    bool IsInTutorial = false;
    // The tutorial's switches (all off outside it): presses also handed to the tutorial, or to it only; the
    // opponent's turns skipped; the field cleared at each turn; the throw controls hidden; releases refused
    // unless good enough or spun, or refused outright; good releases made perfect; a layout of bags at each turn;
    // throws replaced by named ones; the game held after a throw.
    bool Tutorial_CloneInput = false;
    bool Tutorial_RedirectInput = false;
    bool Tutorial_DisableOpponentThrows = false;
    bool Tutorial_ClearBagsAfterThrow = false;
    bool Tutorial_DisablePitchPosition = false;
    bool Tutorial_DisableThrowButton = false;
    bool Tutorial_DisableAimButton = false;
    bool Tutorial_ForcePullBox = false;
    bool Tutorial_RequireOkayThrows = false;
    bool Tutorial_RequireSpin = false;
    bool Tutorial_MakeGoodThrowsPerfect = false;
    bool Tutorial_BlockThrow = false;
    bool Tutorial_BlockPostThrowCompletion = false;
    std::string Tutorial_BoardLayoutToLoad;
    std::string Tutorial_OverridePlayerThrow;
    std::string Tutorial_OverrideOpponentThrow;
    // Stands in for the previous turn after a layout was laid out.
    std::optional<TurnData> Tutorial_FakePrevTurn;
    // The least time after a throw before its turn completes (an emote's length, the tutorial's pauses).
    float Tutorial_PostThrowDurationOverride = 0;
    // Releases the tutorial refused so far.
    int badThrowCount = 0;
    ExpandedResults results;
    bool submitted = false;
    // The last turn's tally, for the panel and the tests.
    TurnScoreBlob lastBlob;

    // Lifecycle and buttons.
    void OnAssetsReady() override;
    void OnLoadScreenHide() override;
    void BeginStartScreen();
    // The interface's buttons reach the controller through its event hub.
    void ListenToInterface(UIDelegates& delegates);
    void OnStartButtonClicked();
    void OnStartRecordReady(const tivra::Value& startRecord);
    void OnPlayTutorialButtonClicked();
    void OnAimButtonClicked();
    void OnExecuteButtonClicked();
    void OnAccelButtonActive(bool on) { isAccelButtonActive = on; }
    void AbortGame();
    // Ends the tutorial, clearing its switches (the aim button's too), and goes back to the title: nothing is
    // submitted, as a tutorial has no start record.
    void CompleteTutorial();
    // The flow's side of the tutorial's end: its switches cleared, back to the title.
    void OnTutorialComplete();
    void ClearBadThrows() { badThrowCount = 0; }
    // Where the pull's finger is, in screen pixels from the lower left.
    tivra::Vec2 DragPosition() const { return WorkingDragPosition; }
    void InjectBagFlip();
    // The developer's throw: launched on the next frame of the aim or the pull with no errors, no grade and no wait
    // (never in the tutorial).
    void InjectThrow();
    void OnRearInputPress(tivra::Vec2 screen = tivra::Vec2(0));
    void ForceDropPlayerActivity();

    // The aim plate's pointer, in screen pixels from the lower left.
    void OnAimPlatePress(tivra::Vec2 screen);
    void OnAimPlateDrag(tivra::Vec2 screen);
    void OnAimPlateRelease(tivra::Vec2 screen);
    // The pull handle's pointer, in screen pixels from the lower left.
    void OnH1BeginDrag(tivra::Vec2 screen);
    void OnH1Drag(tivra::Vec2 screen);
    void OnH1EndDrag(tivra::Vec2 screen);

    // The aim point from the aim and power targets.
    void UpdateAimPoint();
    tivra::Vec3 CalculateAimPoint(float aimTarget, float powerTarget) const;
    // The point the bag is launched at, in the board plane's frame: the aim point moved by the release's errors.
    static tivra::Vec3 CalculateThrowPoint(tivra::Vec3 aimPointLocal, const ThrowData& t, float aimErrorSeed,
                                           const GameTuning& tuning);
    // The pull's distance and twist snapped to their ends when they pass them by less than their slop.
    static void CleanupPullDistTwist(const GameTuning& tuning, float& d, float& w);
    bool AllBagsIdle() const;
    bool InHighFidelityPhysicsMode() const { return highFidelity; }
    void SetInHighFidelityPhysicsMode(bool on);

    // The pull's drag samples.
    DragHistory dragHistory;

protected:
    void Init() override;
    void OnUpdate() override;
    // The bags' physics steps, in field order.
    void OnFixedUpdate() override;
    void OnApplicationFocus(bool focused) override;

private:
    CHWorld& W();
    // Asks the host for the start record once, when the player starts the game.
    Tivra3PrimeCommon::StartRequest startRequest;
    void PopulateGame(EPopulateMode mode);
    void BeginBeforeFirstRound();
    void BeginRound(bool isFirstRound);
    void BeginRoundStart();
    void ClearBags(bool excludeInHand, bool isScoreDisconnect);
    void ApplyBoardLayout(const BoardLayout& layout, bool injectFakePrevTurn);
    void ApplyOpponentThrowOverride(TurnData& turn);
    bool RefuseRelease(EThrowQuality grade, const std::string& side);
    void BeginTurn(bool isFirstTurn);
    void BeginBeforePlayerTurn();
    void BeginBeforeOpponentTurn();
    void BeginBeforeThrow();
    void StepState(float dt);
    void UpdateTimeScale();
    void TimeoutGame();
    void BeginEndGame(EEndgameType type);
    void EndGame(EEndgameType type);
    tivra::Routine EndGameCo(EEndgameType type);
    void FinishWithHost(bool aborted);

    // The player's throw.
    void ResetShotParams();
    void ResetThrowShaping();
    void BeginAimingIdle();
    void BeginThrowIdle();
    void ReenterThrowIdle();
    void BeginThrowH1();
    void UpdateThrowH1();
    void SetH1State(EH1State value);
    bool PullCoordinates(tivra::Vec2 pointer, float& d, float& w) const;
    bool CheckForPotentialThrow(tivra::Vec2& transition, float& spin) const;
    void BeginThrowHoldFired();
    void BeginBagFlip();
    void UpdatePlayerThrowPoint();
    void BeginLiveThrow();
    void UpdateLiveThrowCamera();
    bool AimRayHit(tivra::Vec2 screen, tivra::Vec3& hit) const;
    // The board's look-at point, which the aim and throw views turn to as they blend in.
    tivra::SceneObject* BoardLookAtPoint();

    // The opponent's turn.
    void BeginPreOpponentThrow();
    void BeginLiveOpponentThrow();
    void OnOpponentThrowAnimEnd();
    // The opponent's swing: its release launches the bag, its end starts following it.
    void OnOpponentThrowAnimBag();
    // A bag through the hole is heard: the player's or Thokk's own sound.
    void OnBagScoreStateChanged(tivra::Ref<Bag> bag, EScoreState previous, EScoreState now);
    // Any bag coming close to the board ends the follow camera's chase of either side's throw.
    void OnBagNearBoard(tivra::Ref<Bag> bag);
    void OnOpponentThrowAnimEndRaised();
    void UpdateLiveOpponentThrowCamera();

    // Scoring of a turn.
    void UpdateScore();

    EState state = EState::Init;
    EH1State h1State = EH1State::Idle;
    EFollowCamState followCamState = EFollowCamState::Idle;
    bool snapNextFrameOfFollowCam = false;
    bool injectThrow = false;
    bool waitingForOpponentThrowAnim = false;
    bool highFidelity = false;
    float baseFixedStep = 0.02f;
    double dragStartTime = 0;
    tivra::Vec2 dragStart{0}, WorkingDragPosition{0};
    tivra::Vec3 aimPointDragOffset{0};
    int beginRoundCallout = 0, turnCallout = 0, endGameCallout = 0;
    tivra::RoutineHandle endRoutine;
    bool startAsked = false;
};

}  // namespace Tivra3PrimeCornhole
