// The controller's states and their per-frame steps, the launch from the start screen to the first round, the
// buttons and the game's time scale.
#include "games/cornhole/world/game_controller.h"
#include "games/cornhole/world/ui_delegates.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "games/common/world/launch_steps.h"
#include "games/cornhole/physics/bag.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/character_jig.h"
#include "games/cornhole/world/main_camera.h"
#include "games/cornhole/world/tutorial_controller.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCornhole {

using Tivra3PrimeAPI::Tivra3Prime;

CHWorld& GameController::W() {
    return World<CHWorld>();
}

void GameController::Init() {
    CHComp::Init();
    GameDelegates& d = W().Delegates();
    d.OpponentThrowAnimBag.Add(this, &GameController::OnOpponentThrowAnimBag);
    d.OpponentThrowAnimEnd.Add(this, &GameController::OnOpponentThrowAnimEndRaised);
    d.BagScoreStateChanged.Add(this, &GameController::OnBagScoreStateChanged);
    d.BagNearBoard.Add(this, &GameController::OnBagNearBoard);
}

// Sounds on the change into the hole, so a further notice for a bag already holed stays silent.
void GameController::OnBagScoreStateChanged(tivra::Ref<Bag> bag, EScoreState previous, EScoreState now) {
    const Bag* b = bag.TryGet();
    if (!b || now != EScoreState::Holed || previous == EScoreState::Holed) {
        return;
    }
    W().PlaySound(b->owner == EOwner::Player ? "BagInHole" : "ThokkBagInHole");
}

// Acts only while the camera is following, so a second bag nearing the board in the same throw
// changes nothing.
void GameController::OnBagNearBoard(tivra::Ref<Bag>) {
    if (followCamState == EFollowCamState::Follow &&
        (state == EState::LiveThrow || state == EState::LiveOpponentThrow)) {
        followCamState = EFollowCamState::PostFollow;
    }
}

// The state and its clock are set before the event goes out, so listeners that query the
// controller see the new state with its time at zero. The waits in StepState count from this
// moment.
void GameController::SetState(EState value) {
    state = value;
    stateTimeAccum = 0;
    W().Delegates().GameControllerStateChanged.Raise(value);
}

// Asking for the mode already in force returns early. Without that, a second request to switch on
// would store the halved step as the base, and switching off would no longer restore the full one:
// 0.02 goes to 0.01 and back to 0.02.
void GameController::SetInHighFidelityPhysicsMode(bool on) {
    if (on == highFidelity) {
        return;
    }
    // The quality asset's fixed step, halved while a bag comes down close to the board.
    if (on) {
        baseFixedStep = tivra::Time::FixedDeltaTime();
    }
    highFidelity = on;
    tivra::Time::SetFixedDeltaTime(on ? baseFixedStep * 0.5f : baseFixedStep);
}

void GameController::OnAssetsReady() {
    SetState(EState::Ready);
}

void GameController::OnLoadScreenHide() {
    BeginStartScreen();
}

void GameController::BeginStartScreen() {
    CHWorld& w = W();
    // The board look is a presentation choice: the engine's unseeded generator picks among the candidates.
    const std::string look = w.Tuning().GetBoardMaterial(w.Config().Board.Get());
    // Raised before the state changes, so the board has been told its look by the time listeners
    // hear of the start screen.
    w.Delegates().BoardMaterialUpdated.Raise(look);
    SetState(EState::StartScreen);
}

void GameController::ListenToInterface(UIDelegates& delegates) {
    delegates.StartButtonClicked.Add(this, &GameController::OnStartButtonClicked);
    delegates.PlayTutorialButtonClicked.Add(this, &GameController::OnPlayTutorialButtonClicked);
    delegates.AimButtonClicked.Add(this, &GameController::OnAimButtonClicked);
    delegates.ExecuteButtonClicked.Add(this, &GameController::OnExecuteButtonClicked);
    delegates.AccelButtonActive.Add(this, [this](bool on) { OnAccelButtonActive(on); });
}

void GameController::OnStartButtonClicked() {
    if (state != EState::StartScreen) {
        return;
    }
    // Leaving StartScreen makes a second press do nothing. It comes before the request because
    // OnStartRecordReady accepts an answer only in StartScreenComplete, even one that arrives at
    // once.
    SetState(EState::StartScreenComplete);
    startRequest.Ask(this, &GameController::OnStartRecordReady);
}

void GameController::OnStartRecordReady(const tivra::Value& startRecord) {
    if (state != EState::StartScreenComplete) {
        return;
    }
    // Reading the record and populating the game can both throw. Either failure is logged and
    // reported to the host, and the early return keeps the first round from starting on a
    // half-built game.
    try {
        W().OnStartRecordReady(startRecord);
        PopulateGame(EPopulateMode::Normal);
    } catch (const std::exception& error) {
        tivra::Log::Error(std::string("Cornhole: ") + error.what());
        if (auto sdk = Tivra3Prime::Instance()) {
            sdk->OnError(error.what(), false);
        }
        return;
    }
    BeginBeforeFirstRound();
}

// Enters play without asking the host for a start record: the seed is a constant and the steps
// that otherwise wait for the answer run here in one go. The tutorial begins before the first
// round does, so its switches can be in place by then.
void GameController::OnPlayTutorialButtonClicked() {
    if (state != EState::StartScreen) {
        return;
    }
    CHWorld& w = W();
    w.SetSeed(CHWorld::kTutorialSeed);
    PopulateGame(EPopulateMode::Tutorial);
    IsInTutorial = true;
    badThrowCount = 0;
    if (TutorialController* t = w.tutorial.TryGet()) {
        t->Begin();
    }
    w.mainCamera->SnapTo(MainCameraController::kBehindPlayer);
    w.PlayMusic("GameMusic");
    BeginBeforeFirstRound();
}

void GameController::OnRearInputPress(tivra::Vec2 screen) {
    // Cloning hands the press to the tutorial and still lets it skip the intro below; redirecting
    // stops it here, also when both are set.
    if (Tutorial_CloneInput || Tutorial_RedirectInput) {
        if (TutorialController* t = W().tutorial.TryGet()) {
            t->HandlePointerDown(screen);
        }
        if (Tutorial_RedirectInput) {
            return;
        }
    }
    if (state == EState::BeforeFirstRound || state == EState::RoundStart || state == EState::BeforePlayerTurn) {
        // Only a flag is raised; StepState reads it on its next pass and cuts the wait short
        // there.
        skipRoundIntro = true;
    }
}

void GameController::OnApplicationFocus(bool focused) {
    if (!focused) {
        ForceDropPlayerActivity();
    }
}

// Once focus is gone the finger's release may not arrive, so a pull or an aim drag is put back to
// its idle state instead of being left half done. Other states have no drag to drop.
void GameController::ForceDropPlayerActivity() {
    if (state == EState::ThrowH1) {
        ReenterThrowIdle();
    } else if (state == EState::AimingDrag) {
        BeginAimingIdle();
    }
}

void GameController::OnFixedUpdate() {
    const float step = tivra::Time::FixedDeltaTime();
    for (auto& ref : AllBags) {
        if (Bag* bag = ref.TryGet()) {
            bag->FixedTick(step);
        }
    }
}

void GameController::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    // The bags tick before the state steps, so AllBagsIdle judges them by this frame's states.
    for (auto& ref : AllBags) {
        if (Bag* bag = ref.TryGet()) {
            bag->Tick(dt);
        }
    }
    stateTimeAccum += dt;
    StepState(dt);
    CHWorld& w = W();
    // The two comparisons rely on the order in which EState's values are declared, so a state
    // inserted there may fall under the time limit. A game that already has an end pending is not
    // timed out as well.
    if (!IsInTutorial && state >= EState::RoundStart && state <= EState::TutorialComplete &&
        PendingEndGameType == EEndgameType::None) {
        // Measured on the real-time clock, so neither the fast-forward nor the settings' pause
        // moves the deadline: with a limit at 300 and the clock at 301, left is -1 and the game
        // times out.
        const double left = w.RunState().TimeoutTime.Get() - tivra::Time::RealtimeSinceStartup();
        if (left < 0) {
            TimeoutGame();
        }
    }
    UpdateTimeScale();
}

void GameController::UpdateTimeScale() {
    float target = 1;
    const bool fast = state == EState::BeforePlayerTurn || state == EState::BeforeOpponentTurn ||
                      state == EState::PostThrow || state == EState::PreOpponentThrow ||
                      state == EState::PostOpponentThrow || state == EState::TurnComplete;
    if (isAccelButtonActive && fast) {
        target = W().Tuning().AccelTimeScale;
    }
    // Tested last so that open settings stop the game even while the accelerate button is held.
    if (W().View().SettingsOpen()) {
        target = 0;
    }
    const float scale = tivra::Time::TimeScale();
    // Uses unscaled time, as scaled time stands still at a scale of 0 and the game could not start
    // again. At 60 frames a second the step is 0.5, so a pause goes 1, 0.5, 0.25 and on; from a
    // thirtieth of a second up, one frame covers it all.
    const float step = tivra::Clamp01(tivra::Time::UnscaledDeltaTime() * 30);
    float next = scale + (target - scale) * step;
    // Halving the gap would only creep towards the target; the snap lets a pause reach exactly 0.
    if (std::fabs(next - target) < 0.001f) {
        next = target;
    }
    tivra::Time::SetTimeScale(next);
}

// Runs the current state's step once a frame. A state entered here has its own step run on the
// next frame at the earliest, as the switch is not repeated.
void GameController::StepState(float dt) {
    CHWorld& w = W();
    const GameTuning& tuning = w.Tuning();
    switch (state) {
        case EState::BeforeFirstRound:
            if (stateTimeAccum >= tuning.BeforeFirstRoundDuration || skipRoundIntro) {
                BeginRound(true);
            }
            break;
        case EState::RoundStart:
            if (!skipRoundIntro && !IsInTutorial && stateTimeAccum <= tuning.RoundCalloutDuration) {
                w.mainCamera->UpdatePan(dt);
            } else {
                // A skipped intro gets here while its callout may still be showing, so it is
                // removed before the turn starts.
                w.View().KillCallout(beginRoundCallout);
                BeginTurn(true);
            }
            break;
        case EState::BeforePlayerTurn:
        case EState::BeforeOpponentTurn:
            if (skipRoundIntro || IsInTutorial || stateTimeAccum > tuning.TurnCalloutDuration) {
                w.View().KillCallout(turnCallout);
                if (state == EState::BeforePlayerTurn) {
                    BeginBeforeThrow();
                } else {
                    BeginPreOpponentThrow();
                }
            }
            break;
        case EState::PrePlayerThrow:
            if (stateTimeAccum > 0.1f) {
                BeginAimingIdle();
            }
            break;
        // In this switch a pending end is taken up only in these three states. ThrowH1 below does
        // not look at it, so a time-out in the middle of a pull waits here until the pull is over.
        case EState::AimingIdle:
        case EState::AimingDrag:
        case EState::ThrowIdle:
            if (injectThrow) {
                BeginLiveThrow();
            } else if (PendingEndGameType != EEndgameType::None) {
                EndGame(PendingEndGameType);
            }
            break;
        case EState::ThrowH1:
            if (injectThrow) {
                BeginLiveThrow();
            } else {
                UpdateThrowH1();
            }
            break;
        case EState::PreThrow:
            if (stateTimeAccum > tuning.PreThrowDuration) {
                BeginLiveThrow();
            }
            break;
        case EState::LiveThrow:
            UpdateLiveThrowCamera();
            if (AllBagsIdle()) {
                w.State().LiveBag.Set({});
                // The score is worked out with the state already at PostThrow, so listeners hear
                // of the state first. The opponent's case below does it the other way round, which
                // matters to code that reads the score on a state change.
                SetState(EState::PostThrow);
                UpdateScore();
            }
            break;
        case EState::PostThrow:
            // Both times must have passed, so the longer one decides: a tuned 1 second with an
            // override of 2.5 waits 2.5. The tutorial's block holds the turn open beyond either.
            if (stateTimeAccum > tuning.PostThrowDuration && stateTimeAccum > Tutorial_PostThrowDurationOverride &&
                !Tutorial_BlockPostThrowCompletion) {
                SetState(EState::TurnComplete);
            }
            break;
        case EState::PreOpponentThrow:
            // Waits for the swing's animation and for the least delay, whichever takes longer.
            if (!waitingForOpponentThrowAnim && stateTimeAccum > w.aiTuning->PreAIThrowDuration) {
                BeginLiveOpponentThrow();
            }
            break;
        case EState::LiveOpponentThrow:
            UpdateLiveOpponentThrowCamera();
            if (AllBagsIdle()) {
                UpdateScore();
                SetState(EState::PostOpponentThrow);
            }
            break;
        case EState::PostOpponentThrow:
            if (stateTimeAccum > w.aiTuning->PostAIThrowDuration &&
                stateTimeAccum > Tutorial_PostThrowDurationOverride && !Tutorial_BlockPostThrowCompletion) {
                SetState(EState::TurnComplete);
            }
            break;
        case EState::TurnComplete:
            // An open combo panel holds the turn, even in the tutorial and even past its duration.
            if (!w.View().ComboPanelOpen() && (IsInTutorial || stateTimeAccum >= tuning.TurnCompleteDuration)) {
                BeginTurn(false);
            }
            break;
        case EState::BadThrow:
            if (stateTimeAccum > tuning.BadThrowDuration) {
                ReenterThrowIdle();
            }
            break;
        // Lasts until the next step, which goes straight back to the title.
        case EState::TutorialComplete:
            BeginStartScreen();
            break;
        default:
            break;
    }
}

// Carried, live and dying bags count as moving, and bags that no longer exist are passed over.
// With no bags the answer is true, so a throw state entered without a moving bag would be scored
// on its next step.
bool GameController::AllBagsIdle() const {
    for (const auto& ref : AllBags) {
        const Bag* bag = ref.TryGet();
        if (!bag) {
            continue;
        }
        const Bag::EState s = bag->State();
        if (s == Bag::EState::Carry || s == Bag::EState::Live || s == Bag::EState::Dying) {
            return false;
        }
    }
    return true;
}

// This and the execute button switch between aiming and throwing from their idle states; a press
// in the middle of a drag or a throw is dropped.
void GameController::OnAimButtonClicked() {
    if (state == EState::ThrowIdle) {
        BeginAimingIdle();
    }
}

void GameController::OnExecuteButtonClicked() {
    if (state == EState::AimingIdle) {
        BeginThrowIdle();
    }
}

// Only asks for the throw: the launch itself happens in StepState, in the aiming and pulling
// states, so a request made in another state is not acted on there.
void GameController::InjectThrow() {
    if (!IsInTutorial) {
        injectThrow = true;
    }
}

void GameController::InjectBagFlip() {
    if (state == EState::ThrowIdle) {
        BeginBagFlip();
    }
}

}  // namespace Tivra3PrimeCornhole
