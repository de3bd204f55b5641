/*
 * Runs a round as a state machine, from the start screen through every drawn hole to the end of
 * the game. StartGame seeds the random streams and draws the course; OnCompleteHoleTransition then
 * loads a hole, BeginHole sets it up, and BeginShotIntro leads into planning and swinging or into
 * putting. Update drives it frame by frame: it runs delayed actions, steps the loader, advances
 * the current state and checks the match clock. The methods share shotParams, ballMoment and the
 * last record in holes, and announce changes through events on the hub and the controller.
 * SetState comes after the data it depends on is written, because listeners react at once.
 */
#include "games/golf/flow/game_controller.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/material.h"
#include "engine/ui/input.h"
#include "framework/content/video_preload_manager.h"
#include "framework/util/proto_utility.h"
#include "games/golf/course/course_sequence.h"
#include "games/golf/flow/golf_local_storage.h"

namespace Tivra3PrimeGolf {

using TivProto::ProtoUtility;

namespace {

// Takes the place of a secondary seed that was drawn as 0, so the second stream is never started
// from zero.
constexpr uint32_t kFixedSecondarySeed = 0x5eed5eedu;
// Seconds from a closed hole report to the next hole when nobody runs the wipe. With a wipe
// running, the fallback waits this long plus three seconds.
constexpr float kHoleWipeTime = 0.6f;
// The most physics steps one frame may take. It bounds the work after a long frame; UpdateState
// drops the time left over once the cap is reached.
constexpr int kMaxStepsPerFrame = 16;

// Modes whose hole starts with the ball on the tee. BeginHole places the ball for all other modes
// with PuttingGreen_DropBallAtCurrentStart.
bool TeeMode(EGameMode mode) {
    return mode == EGameMode::Standard || mode == EGameMode::Hybrid || mode == EGameMode::SpeedGolf ||
           mode == EGameMode::TurboDrive;
}

}  // namespace

const char* StateName(EState state) {
    // Indexed by the numeric value of the state, so the names must stay in the order of EState. A
    // state added there needs its name here and a higher bound below.
    static const char* const kNames[] = {"Init",
                                         "Ready",
                                         "StartScreen",
                                         "LoadingHole",
                                         "ShotIntro",
                                         "PlanningIdle",
                                         "PlanningCameraDrag",
                                         "PlanningAimPointDrag",
                                         "ExecuteIdle",
                                         "ExecuteEngaged",
                                         "PracticeSwingSuccess",
                                         "PracticeSwingFail",
                                         "PreShot",
                                         "PuttingIntro",
                                         "PuttingIdle",
                                         "PuttingEngaged",
                                         "PuttingAutoIntro",
                                         "PuttingAuto",
                                         "PuttingCameraDrag",
                                         "PrePutt",
                                         "LiveShot",
                                         "ShotOutro",
                                         "ShotDrop",
                                         "Interhole",
                                         "PreFini",
                                         "Fini"};
    const int i = int(state);
    return i >= 0 && i <= 25 ? kNames[i] : "?";
}

// Without delegates the controller makes its own hub, so the rest of the code can use hub without
// a null check.
GameController::GameController(DataLockerConfig& settings, const GolfTuningSet& tuningSet,
                               std::shared_ptr<GameDelegates> delegates)
    : hub(delegates ? std::move(delegates) : std::make_shared<GameDelegates>()),
      config(settings),
      tunings(tuningSet),
      library(MakeCourseTuningLibrary()) {
    WireLoader();
    // What the controller hears on the hub: the interface's buttons and reports, the wipe's end, the loading retry.
    auto listen = [this](auto& channel, auto function) {
        // Each subscription stores its own undo, which the destructor runs. The undo holds the
        // channel by reference, which is sound while this controller keeps its share of the hub.
        const int token = channel.Subscribe(std::move(function));
        hubUnsubscribe.push_back([&channel, token] { channel.Unsubscribe(token); });
    };
    listen(hub->betweenShotReportComplete, [this] { CompleteBetweenShotReport(); });
    listen(hub->completeHoleTransition, [this] { OnCompleteHoleTransition(); });
    listen(hub->aimButtonClicked, [this] { AimButtonClicked(); });
    listen(hub->swingButtonClicked, [this] { SwingButtonClicked(); });
    listen(hub->accelButtonActive, [this](bool active) { OnAccelButtonActive(active); });
    listen(hub->practiceSwingSkipBtnClicked, [this] { OnPracticeSwingSkipBtnClicked(); });
    listen(hub->loadingRetry, [this] { OnLoadingRetry(); });
    listen(hub->stanceSliderChanged, [this](float stance) { OnStanceSliderChanged(stance); });
    listen(hub->playerAvatarStrikeBall, [this] { OnPlayerAvatarStrikeBall(); });
}

void GameController::OnStanceSliderChanged(float stance) {
    // The slider's value is the shot's vertical spin; whoever heard it first has already taken it.
    if (state == EState::Init || !std::isfinite(stance) || !hole || stance == shotParams.spin.y) {
        return;
    }
    // SetStance raises the spin event, which may bring the same value back through the slider; the
    // equality test above ends that loop.
    SetStance(stance);
}

GameController::~GameController() {
    // The hub can be shared and outlive this controller, while its handlers hold a bare this
    // pointer. They have to be removed before the members go.
    for (const std::function<void()>& unsubscribe : hubUnsubscribe) {
        unsubscribe();
    }
}

void GameController::SetStartPosition(Vec3 position) {
    shotParams.startPosition = position;
    hub->startPositionChanged.Raise(position);
}

// Callers change shotParams first and then call this. The final point falls back to the base one
// when there is no adjusted point, so both events always carry a usable position.
void GameController::AimPointWritten() {
    hub->aimPointBaseChanged.Raise(shotParams.aimPoint);
    hub->aimPointFinalChanged.Raise(shotParams.aimPointAdjusted ? *shotParams.aimPointAdjusted : shotParams.aimPoint);
}

void GameController::SetSpin(Vec2 spin) {
    shotParams.spin = spin;
    hub->currentSpinChanged.Raise(spin);
}

// Dereferences hole, so a hole must have been placed before this is called.
PhysicsWorld GameController::World() const {
    return PhysicsWorld{*hole, tunings.surfaces, tunings.colliders, tunings.clubs, tunings.game, wind};
}

// Works on the numeric order of the states: ExecuteIdle to PrePutt takes in the swing, the
// practice swings and all the putting states. A state inserted between them is switched on as
// well. In flight the view is only sustained, and only while the camera follows the launch.
EXRayVisionState XRayVisionStateFor(EState state, bool shotCamFollowsLaunch) {
    if (int(state) >= int(EState::ExecuteIdle) && int(state) <= int(EState::PrePutt)) {
        return EXRayVisionState::On;
    }
    return state == EState::LiveShot && shotCamFollowsLaunch ? EXRayVisionState::Sustain : EXRayVisionState::Off;
}

void GameController::SetState(EState next) {
    if (DbgLogStateChanges) {
        tivra::Log::Info(tivra::Format("GameController.StateChange[{0}] {1} -> {2}", tivra::Time::FrameCount(),
                                       StateName(state), StateName(next)));
    }
    // Written before the event, so a listener that reads the state finds the new one. A listener
    // may also call SetState itself; the vision state below is then worked out from the state that
    // resulted, not from next.
    state = next;
    gameControllerStateChanged.Raise(next);
    // After the listeners: the shot camera they set for the new state counts.
    xRayVisionState = XRayVisionStateFor(state, shotCamFollowsLaunch);
}

void GameController::ShotCamStateWritten(bool followsLaunch) {
    shotCamFollowsLaunch = followsLaunch;
    // The camera can change without a change of state, so the vision state is worked out again
    // here.
    xRayVisionState = XRayVisionStateFor(state, shotCamFollowsLaunch);
}

void GameController::SetScoreDisplayed(float value) {
    scoreDisplayed = value;
    hub->scoreDisplayedChanged.Raise(value);
}

int GameController::PlayerAvatarIndex() {
    return GolfLocalStorage::PlayerAvatarIndex();
}

void GameController::SetPlayerAvatarIndex(int index) {
    // Stored before the event, so listeners that ask for the index get the new one. The flag that
    // it was changed is set only after they have run.
    GolfLocalStorage::SetPlayerAvatarIndex(index);
    playerAvatarIndexChanged.Raise();
    GolfLocalStorage::SetHasChangedPlayerAvatarIndex(true);
}

void GameController::SetPracticeSwingCount(int count) {
    practiceSwingCount = count;
    practiceSwingCountChanged.Raise(count);
}

// The action runs from RunPending, never inside this call, so even a delay of 0 waits for a later
// pass. Delays are counted in plain frame time and are not sped up by the accelerate button.
void GameController::After(float seconds, std::function<void()> action) {
    pending.push_back({seconds, std::move(action)});
}

void GameController::RunPending(float deltaTime) {
    // Actions added while running wait for the next frame.
    std::vector<Pending> running;
    // The list is taken out whole because an action may call After, which appends to pending;
    // looping over pending itself could then invalidate the loop.
    running.swap(pending);
    // All entries are counted down before any action runs, so entries due in the same frame run in
    // the order they were added.
    for (Pending& entry : running) {
        entry.remaining -= deltaTime;
    }
    for (size_t i = 0; i < running.size(); ++i) {
        if (running[i].remaining <= 0) {
            running[i].action();
        } else {
            pending.push_back(std::move(running[i]));
        }
    }
}

void GameController::QueueCallout(const CalloutRequest& request) {
    calloutQueue.push_back(request);
}

// Lets out at most one callout a frame, and no sooner than kCalloutSpacing after the last. Several
// queued at once are therefore shown one after another, oldest first.
void GameController::ReleaseCallouts() {
    if (calloutQueue.empty() || realTime < double(lastCalloutTime + kCalloutSpacing)) {
        return;
    }
    // Copied and removed before the event, so a listener may queue another callout without
    // disturbing this one.
    const CalloutRequest request = calloutQueue.front();
    calloutQueue.erase(calloutQueue.begin());
    lastCalloutTime = float(realTime);
    callout.Raise(request);
}

void GameController::OnAssetsReady() {
    SetState(EState::Ready);
    // Preloading is optional: without a preloader or a list name function the game is ready all
    // the same.
    if (TivProto::VideoPreloadManager* preloader = videoPreloader.TryGet(); preloader && preloadListName) {
        preloader->PreloadVideos(preloadListName(config.GameMode(), config.Skin()));
    }
}

void GameController::LoadStartScreenHole() {
    const HoleBlueprint* blueprint = FindHoleBlueprint(library.startScreenHoleName);
    // The title hole is loaded only from Ready. If the match has already moved on, or the name is
    // unknown, nothing happens and the state is left alone.
    if (!blueprint || state != EState::Ready) {
        return;
    }
    LoadHole(*blueprint, true, [this] {
        // The ball is placed first because the start position on the next line is read from it.
        SnapBallToTee();
        shotParams.startPosition = ballMoment.position;
        shotParams.aimPoint = hole->CurrentFlag().position;
        holeLoaded.Raise(*hole);
        // The title's breeze: the match's own wind is drawn when its first hole begins.
        wind = tunings.flow.titleScreenWind;
        windChanged.Raise(wind);
        SetState(EState::StartScreen);
    });
}

void GameController::MakeGroundsAhead(const tivra::Value& joinRecord) const {
    // Only the possible holes are read; a record without them draws from the declared default, as the match does.
    tivra::Value possible = tivra::Value::MakeObject();
    const tivra::Value* ph = joinRecord.Find("PH");
    possible["PH"] = ph ? *ph : tivra::Value(kDefaultPossibleHoles);
    std::string ignored;
    const auto names = CourseSequence::PopulatePossibleHoles(possible, library, ignored);
    // Names that cannot be read are passed over quietly here, since this is only work done ahead.
    // StartGame raises the error when it draws from the same record.
    if (!names) {
        return;
    }
    std::vector<const HoleBlueprint*> blueprints;
    for (const std::string& name : *names) {
        if (const HoleBlueprint* blueprint = FindHoleBlueprint(name)) {
            blueprints.push_back(blueprint);
        }
    }
    Tivra3PrimeGolf::MakeGroundsAhead(blueprints);
}

// The order of draws from the primary stream is part of the result: first the secondary seed, then
// in TurboDrive the roll for TurboPutt, then the course. Moving or adding a draw changes the
// course that a given seed produces.
void GameController::StartGame(uint32_t seed, const tivra::Value& startRecord, tivra::Value& joinRecord) {
    if (seed == 0) {
        containerError.Raise("Seed");
        return;
    }
    primary = std::make_unique<Tivra3PrimeAPI::Tivra3PrimeRandom>(seed);
    const uint32_t secondarySeed = ProtoUtility::RandomUint(*primary, 4294967294u);
    secondary =
        std::make_unique<Tivra3PrimeAPI::Tivra3PrimeRandom>(secondarySeed == 0 ? kFixedSecondarySeed : secondarySeed);
    // Applied before the mode, the probability and the hole count are read from config, so that
    // the match's own values count.
    config.OverrideStartRecordDefaults(startRecord);
    gen = config.GameGen.Get();
    if (config.GameMode() == EGameMode::TurboDrive) {
        double chance = config.TurboPuttProb.Get();
        // A chance that is infinite or not a number is replaced by 0.2 before the roll, so the
        // roll gets a finite value.
        if (!std::isfinite(chance)) {
            chance = 0.2;
        }
        if (ProtoUtility::RandomRoll(*primary, chance)) {
            config.ChangeGameMode(EGameMode::TurboPutt);
        }
    }
    // Copied only after the roll above, which may have turned TurboDrive into TurboPutt. The rest
    // of the flow branches on this copy.
    mode = config.GameMode();
    hub->SetStartRecordReady();
    // A join record that leaves the draw's keys out plays their declared defaults; one that gives them badly does not.
    if (!joinRecord.Has("PARDIST")) {
        joinRecord["PARDIST"] = tivra::Value(kDefaultParDist);
    }
    if (!joinRecord.Has("PH")) {
        joinRecord["PH"] = tivra::Value(kDefaultPossibleHoles);
    }
    const CourseDrawResult drawn = CourseSequence::Populate_ParDist(joinRecord, library, *primary);
    // An empty sequence means the draw failed. The error names the key that failed, or "PH" when
    // none was given, and the state stays as it was.
    if (drawn.sequence.empty()) {
        containerError.Raise(drawn.failedKey.empty() ? std::string("PH") : drawn.failedKey);
        return;
    }
    courseSequence = drawn.sequence;
    // Stored in config before the transition is raised below, because its handler asks config for
    // the hole to load.
    config.CourseSequence.SetAll(courseSequence);
    // The match plays as many holes as were drawn, whatever "NH" asked for.
    holeCount = std::min(config.HoleCount(), int(courseSequence.size()));
    hub->lockCharacter.Raise();
    // The constructor subscribed OnCompleteHoleTransition to this event, so raising it starts the
    // first hole along the same path as later ones.
    hub->completeHoleTransition.Raise();
}

void GameController::OnCompleteHoleTransition() {
    // A transition in an unexpected state is logged but still carried out.
    if (state != EState::Ready && state != EState::StartScreen && state != EState::Interhole) {
        tivra::Log::Error(tivra::Format("OnCompleteHoleTransition received during bad state: {0}", StateName(state)));
    }
    // Tested before the index moves on: in a match of 3 holes, index 1 goes on to hole 2, while
    // index 2 ends the game.
    if (currentHoleIndex >= holeCount - 1) {
        SetState(EState::PreFini);
        EndGame(EEndgameType::CompleteCourse);
        return;
    }
    SetState(EState::LoadingHole);
    ++currentHoleIndex;
    const CourseSequenceSingle single = config.GetCourseSequenceSingle(currentHoleIndex);
    const HoleBlueprint* blueprint = FindHoleBlueprint(single.holeName);
    if (!blueprint) {
        containerError.Raise("PH");
        return;
    }
    LoadHole(*blueprint, false, [this] {
        if (currentHoleIndex == 0) {
            // The match clock starts once the first hole has loaded, so that load costs the player
            // nothing. Until then timeoutTime is empty and ClockCheck does nothing.
            timeoutTime = realTime + config.MatchSeconds();
            beginCourse.Raise();
        }
        BeginHole();
        completeInterhole.Raise();
    });
}

// Sets up a loaded hole in a fixed order. The tee and flag are chosen before the ball is placed,
// the record is filled from those choices, and the targets come after. The tee and flag step and
// the targets are both handed the primary stream, so swapping them can change what a seed gives.
void GameController::BeginHole() {
    // Both flags belong to the hole that has just ended. Left set, holeTransitionPending would
    // make the next hole's closed report do nothing.
    holeEnding = false;
    holeTransitionPending = false;
    switch (mode) {
        case EGameMode::PuttingGreen:
            PopulatePuttingGreen(false, false);
            break;
        case EGameMode::DailyPutt:
            PopulatePuttingGreen(true, false);
            break;
        case EGameMode::TurboPutt:
            PopulatePuttingGreen(false, true);
            break;
        default:
            break;
    }
    PopulateWind();
    const CourseSequenceSingle single = config.GetCourseSequenceSingle(currentHoleIndex);
    tivra::Log::Info(hole->BeginHole(config.TeeOverride.Get(), config.FlagOverride.Get(), single.teeIndex,
                                     single.flagIndex, *primary));
    if (TeeMode(mode)) {
        SnapBallToTee();
    } else {
        PuttingGreen_DropBallAtCurrentStart();
    }
    // Values below 1 mean no override. This must precede the record, which notes the set in use.
    if (config.RangeTargetSetOverride.Get() >= 1) {
        hole->UseSpecificFixedSet(config.RangeTargetSetOverride.Get());
    }
    PlayerHoleData record;
    record.holeIndex = currentHoleIndex;
    record.teeIndex = hole->TeeIndex();
    record.flagIndex = hole->FlagIndex();
    record.rangeTargetSetIndex = hole->FixedSetToUse();
    record.par = hole->CurrentTee().tuning.par;
    record.parTime = hole->CurrentTee().tuning.parTime;
    record.windX = wind.x;
    record.windZ = wind.z;
    holes.push_back(record);
    playerHoleHistoryAdded.Raise(holes.back());
    // Called on the stored record and not on the local copy, which is no longer used once it has
    // been pushed.
    holes.back().Begin(float(realTime));
    hole->PopulateTargets(false, mode == EGameMode::Hybrid, tunings.targets, *primary);
    holeLoaded.Raise(*hole);
    hub->beginHole.Raise(*hole);
    BeginShotIntro();
}

// The callbacks hold this and belong to one loader object, so they are set again whenever the
// loader is replaced.
void GameController::WireLoader() {
    loader.beginLoad = [this](const std::string& asset) { analytics.RecordBeginLoadHoleBundle(asset); };
    loader.endLoad = [this](const std::string& asset, double seconds, bool success) {
        if (success) {
            analytics.RecordSuccessLoadHoleBundle(asset, seconds);
        } else {
            analytics.RecordFailedLoadHoleBundle(asset, seconds);
        }
    };
    loader.loadingBegun = [this](const std::string& title, const std::string& asset, const std::string& name) {
        loadingBegun.Raise(title, asset, name);
    };
    loader.loadingProgress = [this](float progress) { loadingProgress.Raise(progress); };
    loader.loadingComplete = [this] { loadingComplete.Raise(); };
    loader.loadingError = [this](const std::string& error) { loadingError.Raise(error); };
}

void GameController::UseHoleBundles(std::shared_ptr<HoleBundleSource> source) {
    // Assigning a new loader drops the callbacks of the old one; without the call below, loading
    // would go unreported.
    loader = HoleLoader(std::move(source));
    WireLoader();
}

void GameController::OnLoadingRetry() {
    loader.OnLoadingRetry();
}

// The callback and the pending flag are set before the first step, because that step may already
// finish the load and run the callback inside this call.
void GameController::LoadHole(const HoleBlueprint& blueprint, bool isStartScreenHole, std::function<void()> then) {
    loader.Begin(blueprint, isStartScreenHole);
    holeLoadDone = std::move(then);
    holeLoadPending = true;
    ContinueHoleLoad();
}

void GameController::ContinueHoleLoad() {
    std::unique_ptr<Hole> loaded = loader.Step();
    // Nothing is returned until the hole is complete; Update comes back here on each frame while
    // the load is pending.
    if (!loaded) {
        return;
    }
    holeLoadPending = false;
    PlaceHole(std::move(loaded));
    // Moved out and cleared before it runs, so the callback may itself start another load without
    // its new callback being wiped.
    auto then = std::move(holeLoadDone);
    holeLoadDone = nullptr;
    if (then) {
        then();
    }
}

void GameController::PlaceHole(std::unique_ptr<Hole> next) {
    // Targets of the hole being replaced are cleared while that hole still exists.
    if (hole) {
        hole->ClearTargets();
    }
    hole = std::move(next);
    if (config.HideTrees.Get()) {
        hole->HideTrees();
    }
    // Set before PopulateTargets below, so that targets registered there are announced to
    // listeners.
    hole->targetRegistration = [this](const RangeTarget& target, bool registered) {
        (registered ? targetRegistered : targetUnregistered).Raise(target);
    };
    // A hole just loaded shows its first fixed set, without a draw, until its play begins.
    Tivra3PrimeAPI::Tivra3PrimeRandom unused(1);
    hole->PopulateTargets(true, config.GameMode() == EGameMode::Hybrid, tunings.targets, primary ? *primary : unused);
}

void GameController::SnapBallToTee() {
    const Tee& tee = hole->CurrentTee();
    ballMoment = BallMoment(BallMoment::EState::Idle, ESurfaceType::Green,
                            tee.ballPoint + Vec3(0, GolfPhysics::kBallRadiusDisplay, 0), tivra::Quat(1, 0, 0, 0),
                            Vec3(0), Vec3(0), Vec3(0), false, false);
    // The moment above carries a fixed Green. The surface that shots and clubs are chosen by is
    // looked up from the hole here.
    currentSurfaceAtIdle = hole->GetSurface(ballMoment.position, true, tunings.colliders);
    ballState = EBallState::Tee;
}

// Takes the position as the ball's centre and adds no radius, unlike SnapBallToTee. The rotation
// is kept, so the ball does not visibly turn when it is set down.
void GameController::DropBallAt(Vec3 position) {
    ballMoment = BallMoment(BallMoment::EState::Idle, hole->GetSurface(position, true, tunings.colliders), position,
                            ballMoment.rotation, Vec3(0), Vec3(0), Vec3(0), false, false);
    currentSurfaceAtIdle = ballMoment.surfaceType;
    ballState = EBallState::Idle;
}

ShotContext GameController::GetShotContext() const {
    ShotContext context;
    context.surfaceType = currentSurfaceAtIdle;
    // The tee is tested first, so a ball on the tee is a Tee shot whatever surface lies under it.
    // Off the tee, both Green and Fringe make a putt and every other surface a strike.
    if (ballState == EBallState::Tee) {
        context.type = EShotType::Tee;
    } else if (currentSurfaceAtIdle == ESurfaceType::Green || currentSurfaceAtIdle == ESurfaceType::Fringe) {
        context.type = EShotType::Putt;
    } else {
        context.type = EShotType::Strike;
    }
    return context;
}

void GameController::CalculateValidClubs(const ClubTuningLibrary& library, std::vector<int>& validClubs,
                                         float& maxTargetingRange, const ShotContext& shotContext) {
    // Both outputs are reset, so a lie that suits no club gives an empty list and a range of 0.
    validClubs.clear();
    maxTargetingRange = 0;
    for (int i = 0; i < library.Count(); ++i) {
        const ClubTuning& club = library.clubs[size_t(i)];
        const auto& types = club.validShotContextTypes;
        const auto& surfaces = club.validSurfaceTypes;
        if (std::find(types.begin(), types.end(), shotContext.type) == types.end()) {
            continue;
        }
        // An empty surface list means the club may be used on any surface.
        if (!surfaces.empty() &&
            std::find(surfaces.begin(), surfaces.end(), shotContext.surfaceType) == surfaces.end()) {
            continue;
        }
        validClubs.push_back(i);
        maxTargetingRange = std::max(maxTargetingRange, club.GetSubTuning(shotContext.surfaceType).maxDist);
    }
}

int GameController::CalculateClub(const ClubTuningLibrary& library, Vec3 startPos, Vec3 aimPoint,
                                  ESurfaceType surfaceType, const std::vector<int>& validClubs) {
    const float distance = Length(aimPoint - startPos);
    // Used when no club reaches far enough: the first valid club, or index 0 if there is none.
    int result = validClubs.empty() ? 0 : validClubs.front();
    int bestPriority = 0;
    float bestReach = std::numeric_limits<float>::max();
    for (int index : validClubs) {
        const ClubSubTuning& sub = library.GetClub(index).GetSubTuning(surfaceType);
        // A club must reach strictly past the distance, and it replaces the current choice only
        // with at least its priority and a shorter reach. For 150 m and equal priorities, reaches
        // of 230, 180 and 140 in that order choose 230, then 180, and pass over 140. The outcome
        // can depend on the order of the list.
        if (sub.priority >= bestPriority && distance < sub.maxDist && sub.maxDist < bestReach) {
            result = index;
            bestPriority = sub.priority;
            bestReach = sub.maxDist;
        }
    }
    return result;
}

void GameController::UpdateValidClubs() {
    CalculateValidClubs(tunings.clubs, validClubs, maxTargetingRange, shotParams.shotContext);
}

void GameController::UpdateWorkingClub(bool pump) {
    const int index =
        CalculateClub(tunings.clubs, ballMoment.position, shotParams.aimPoint, currentSurfaceAtIdle, validClubs);
    // pump announces the club even when the index is the same. A new shot needs this, because the
    // surface may have changed and with it the sub-tuning.
    if (pump || index != shotParams.clubIndex) {
        SetCurrentClubIndex(index);
        UpdateWorkingExecuteTuning();
    }
}

void GameController::SetCurrentClubIndex(int clubIndex) {
    shotParams.clubIndex = clubIndex;
    workingClubChanged.Raise(clubIndex, CurrentClub(), CurrentClubSubTuning());
}

void GameController::UpdateWorkingExecuteTuning() {
    // The base must be set first and the club's own tuning applied over it. Starting afresh keeps
    // the last club's values from lingering.
    workingExecuteTuning.Set(tunings.flow.baseExecuteTuning);
    workingExecuteTuning.Apply(CurrentClubSubTuning().executeTuning);
    workingExecuteTuningChanged.Raise(workingExecuteTuning);
}

Vec3 GameController::CalculateInitialAimPoint() const {
    if (shotParams.shotContext.type == EShotType::Tee) {
        const Tee& tee = hole->CurrentTee();
        // A target offset of 1 cm or less counts as not set, and the aim then comes from the
        // hole's path below.
        if (Length(tee.initialTargetPoint) > 0.01f) {
            // The tee's own target, on the ground as it lies (water included).
            Vec3 target = tee.ballPoint + tee.initialTargetPoint;
            target.y = hole->Terrain().WorldHeight(target);
            return target;
        }
    }
    // Along the hole's path at a share of the farthest reach of the clubs this lie allows (the flag when nearer).
    Vec3 aim =
        hole->FindPointOnPath(ballMoment.position, maxTargetingRange * tunings.flow.defaultAimPointDistanceRatio);
    // Never below the water's surface, so an aim over a lake sits on the water and not on its bed.
    aim.y = std::max(hole->Terrain().WorldHeight(aim), GameTuning::kWaterHeight);
    return aim;
}

std::optional<Vec3> GameController::TeeOverheadCameraPoint() const {
    if (!hole || shotParams.shotContext.type != EShotType::Tee) {
        return std::nullopt;
    }
    const Tee& tee = hole->CurrentTee();
    // Written as a negated comparison so that a length that is not a number also counts as not
    // set.
    if (!(Length(tee.initialOverheadCameraPoint) > 0.01f)) {
        return std::nullopt;
    }
    return tee.ballPoint + tee.initialOverheadCameraPoint;
}

void GameController::BeginShotIntro() {
    // Clears what belongs to the last shot: the accelerate button, the next drive count-up sound
    // and the shown callouts.
    isAccelButtonActive = false;
    driveCountupSoundNext = 0;
    driveCalloutShown = false;
    puttCalloutShown = false;
    // Asked before any shot is set up, so a hole that ends by walkoff gets no further shot record.
    if ((mode == EGameMode::Standard || mode == EGameMode::Hybrid) && MaybeWalkoff()) {
        return;
    }
    // The context is needed by the list of clubs, and that list by the aim and the club chosen in
    // BeginShot or BeginPutting.
    shotParams.shotContext = GetShotContext();
    UpdateValidClubs();
    if (shotParams.shotContext.type == EShotType::Putt) {
        BeginPutting();
    } else {
        BeginShot();
    }
    const PlayerHoleData* record = CurrentHoleData();
    // In speed golf only the first shot of a hole waits for its report to be closed; after one
    // stroke it is closed at once.
    if (mode == EGameMode::SpeedGolf && record && record->StrokesTaken() >= 1) {
        CompleteBetweenShotReport();
    } else if (mode == EGameMode::TurboPutt || (mode == EGameMode::TurboDrive && !interfaceOpensTurboReport)) {
        // Put off to a later pass of RunPending, so this method and its callers finish before the
        // state moves on.
        After(0, [this] { CompleteBetweenShotReport(); });
    }
}

void GameController::BeginShot() {
    // The record is made with whatever shotParams holds now. ExecuteShot replaces that with the
    // values the shot was really released with.
    AddPlayerShotData(false);
    SetState(EState::ShotIntro);
    SetStartPosition(ballMoment.position);
    // The order matters: the club is chosen by the distance to the aim point, the aim is then
    // fixed up, and only the finished point is announced.
    shotParams.aimPoint = CalculateInitialAimPoint();
    shotParams.aimPointAdjusted.reset();
    UpdateWorkingClub(true);
    FixupAimPoint();
    AimPointWritten();
    const Vec2 stance = CurrentClub().GetSubTuning(shotParams.shotContext.surfaceType).stanceRange;
    // Starts at the value in the stance range nearest to zero: a range of 0.2 to 1 gives 0.2, -1
    // to -0.3 gives -0.3, and -1 to 1 gives 0.
    SetSpin(Vec2(0, stance.x > 0 ? stance.x : (stance.y < 0 ? stance.y : 0.0f)));
    shotParams.twist = 0;
    shotParams.needle = 0;
    shotParams.power = 1;
    hub->beginShot.Raise();
}

void GameController::BeginPutting() {
    manualPitchAdjustValue = 0;
    manualPitchAdjustValueTarget = 0;
    SetStartPosition(ballMoment.position);
    shotParams.aimPoint = CalculateInitialAimPoint();
    shotParams.aimPointAdjusted.reset();
    // Keeps the first aim of the putt, since shotParams.aimPoint can change afterwards.
    initialAimPoint = shotParams.aimPoint;
    AimPointWritten();
    UpdateWorkingClub(true);
    SetSpin(Vec2(0));
    shotParams.twist = 0;
    shotParams.needle = 0;
    PlacePuttingHandleAtRest();
    AddPlayerShotData(false);
    // Measured flat, without height. At 0.4 m or less the putt is a tap-in that plays itself;
    // beginShot is raised in both cases, after the state change for a normal putt and before
    // BeginPuttingAuto for a tap-in.
    if (DistanceXZ(shotParams.aimPoint, shotParams.startPosition) > FlowTuning::kGimmePuttDistance) {
        SetState(EState::PuttingIntro);
        hub->beginShot.Raise();
    } else {
        hub->beginShot.Raise();
        BeginPuttingAuto();
    }
}

void GameController::AddPlayerShotData(bool isPenaltyStroke) {
    if (holes.empty()) {
        return;
    }
    PlayerShotData shot;
    shot.shotParams = shotParams;
    shot.isPenaltyStroke = isPenaltyStroke;
    // Read before the push, so the first shot of a hole gets the count as it stood without it.
    shot.shotIndex = holes.back().ShotRecordCount();
    shot.state = PlayerShotData::EState::PreShot;
    shot.holeData = holes.SharedBack();
    holes.back().shots.push_back(shot);
    playerShotHistoryAdded.Raise(holes.back().shots.back());
    if (isPenaltyStroke) {
        TakePenaltyStroke();
    }
}

// Adds nothing itself: the count comes from the record, and this only announces it. ExecuteShot
// marks the shot Live before calling.
void GameController::TakeStroke() {
    if (!holes.empty()) {
        strokesTakenChanged.Raise(holes.back().StrokesTaken());
    }
}

void GameController::TakePenaltyStroke() {
    if (holes.empty() || holes.back().shots.empty()) {
        return;
    }
    // The penalty is kept on the last shot of the hole, so a shot record has to exist first.
    holes.back().shots.back().penaltyStrokesTaken += 1;
    strokesTakenChanged.Raise(holes.back().StrokesTaken());
}

void GameController::CompleteBetweenShotReport() {
    // Only a report that waits is closed: a completion arriving in any other state (a report closed by the clock,
    // a second close) must not send the round back into play.
    switch (state) {
        case EState::ShotIntro:
            BeginPlanning();
            return;
        case EState::PuttingIntro:
            ReenterPutting();
            return;
        case EState::PuttingAutoIntro:
            // The automatic putt times itself from zero, so the sum is cleared before its state
            // begins.
            puttingAutoTimeAccum = 0;
            SetState(EState::PuttingAuto);
            return;
        case EState::Interhole:
            // One transition a hole, however often the report is closed; the wipe paces it.
            if (holeTransitionPending) {
                return;
            }
            // Set before the event, so a listener that closes the report again during the raise
            // finds the transition under way.
            holeTransitionPending = true;
            if (currentHoleIndex < holeCount - 1) {
                hub->beginHoleTransition.Raise();
                // Somebody else is showing the wipe and should report its end; the timer below is
                // only a fallback.
                if (interfaceRunsHoleWipe || hub->beginHoleTransition.ListenerCount() > 0) {
                    // Should the wipe's end never come, the hole changes a few seconds on regardless.
                    After(kHoleWipeTime + 3, [this, hole = currentHoleIndex] {
                        // The hole index captured with the timer is compared with the current one,
                        // so a timer left from an earlier hole cannot skip a later one.
                        if (state == EState::Interhole && holeTransitionPending && currentHoleIndex == hole) {
                            hub->completeHoleTransition.Raise();
                        }
                    });
                } else {
                    After(kHoleWipeTime, [this] { hub->completeHoleTransition.Raise(); });
                }
            } else {
                // After the last hole there is nothing to wipe to; the handler sees the last index
                // and ends the game.
                hub->completeHoleTransition.Raise();
            }
            return;
        default:
            return;
    }
}

void GameController::BeginPlanning() {
    SetState(EState::PlanningIdle);
}

void GameController::SwingButtonClicked() {
    if (state == EState::PlanningIdle) {
        BeginExecute();
    }
}

void GameController::ReenterPlanning() {
    // Raised before the state changes, so the camera's listener knows whether to frame the shot
    // again by the time planning is announced.
    reenterPlanning.Raise(tunings.flow.resetOverheadCameraOnReenterPlanning);
    SetState(EState::PlanningIdle);
}

void GameController::AimButtonClicked() {
    if (state == EState::ExecuteIdle) {
        ReenterPlanning();
    } else if (state == EState::ShotIntro) {
        BeginPlanning();
    }
}

void GameController::SetAimPoint(Vec3 aimPoint) {
    // The aim can move only while planning or waiting to swing. Calls in other states, such as
    // during a pull or in flight, are ignored.
    if (state != EState::PlanningIdle && state != EState::PlanningAimPointDrag && state != EState::ExecuteIdle) {
        return;
    }
    aimPoint.y = std::max(hole->Terrain().WorldHeight(aimPoint), GameTuning::kWaterHeight);
    // The point and its time go into two parallel lists, which must grow together so that an index
    // means the same entry in both.
    aimPointsOld.push_back(aimPoint);
    aimPointsOld_ts.push_back(realTime);
    shotParams.aimPoint = aimPoint;
    // The adjusted point was worked out for the old aim, so it is dropped and the final point
    // falls back to the new base.
    shotParams.aimPointAdjusted.reset();
    AimPointWritten();
    // Without pump, listeners hear of a club only when the new distance really changes it.
    UpdateWorkingClub(false);
}

void GameController::SetStance(float stance) {
    const Vec2 range = CurrentClub().GetSubTuning(shotParams.shotContext.surfaceType).stanceRange;
    // Held to the range the club allows on this surface; the sideways spin is kept.
    SetSpin(Vec2(shotParams.spin.x, std::clamp(stance, range.x, range.y)));
    shotParams.aimPointAdjusted.reset();
    AimPointWritten();
    if (!holes.empty() && !holes.back().shots.empty()) {
        holes.back().shots.back().movedStanceSlider = true;
    }
}

// Sets both axes, with sideways spin held to -1 to 1 and vertical spin to the club's stance range.
// It writes shotParams directly, so unlike SetStance it raises neither the spin nor the aim event.
void GameController::SetCurrentSpin(Vec2 spin) {
    if (state == EState::Init || !std::isfinite(spin.x) || !std::isfinite(spin.y)) {
        return;
    }
    const Vec2 range = CurrentClub().GetSubTuning(shotParams.shotContext.surfaceType).stanceRange;
    shotParams.spin = Vec2(std::clamp(spin.x, -1.0f, 1.0f), std::clamp(spin.y, range.x, range.y));
    shotParams.aimPointAdjusted.reset();
}

void GameController::OnPlayerAvatarStrikeBall() {
    // While practice swings are still due, a strike never launches the ball. A successful practice
    // swing takes one off the count and a failed one leaves it as it is.
    if (practiceSwingCount == 0) {
        // A strike that comes after the shot's state has gone (a time-out, the end) launches nothing.
        if (state == EState::PreShot || state == EState::PrePutt) {
            ExecuteShot();
        }
        return;
    }
    if (state == EState::PracticeSwingSuccess) {
        SetPracticeSwingCount(practiceSwingCount - 1);
    }
}

void GameController::OnFinishTutorialMiss() {
    if (state == EState::PracticeSwingSuccess || state == EState::PracticeSwingFail) {
        BeginExecute();
    }
}

void GameController::BeginPuttingCameraDrag() {
    if (state == EState::PuttingIdle) {
        SetState(EState::PuttingCameraDrag);
    }
}

void GameController::PuttingCameraDragStep(float dy, float dpi, float screenHeight) {
    if (state != EState::PuttingCameraDrag || !std::isfinite(dy) || !(screenHeight > 0)) {
        return;
    }
    // By the finger's travel in inches or in screens, whichever moves it more.
    const float byInches = dy / std::max(std::isfinite(dpi) ? dpi : 0.0f, 100.0f) * 2.0f / 3.0f;
    const float byScreens = dy / screenHeight * 4;
    // The larger movement wins, with its sign. For 100 pixels at 200 dpi on a screen 1000 high,
    // inches give 0.33 and screens 0.4, so 0.4 is used. The dpi is taken as at least 100, which
    // also covers an unknown value.
    const float step = std::fabs(byInches) > std::fabs(byScreens) ? byInches : byScreens;
    manualPitchAdjustValueTarget = std::clamp(manualPitchAdjustValueTarget + step, -1.0f, 1.0f);
}

void GameController::UpdatePuttingCameraDrag(float deltaTime) {
    // Closes a share of the gap each frame: a third of it at 1/60 s and all of it from 0.05 s. The
    // clamp keeps a long frame from overshooting the target.
    manualPitchAdjustValue +=
        (manualPitchAdjustValueTarget - manualPitchAdjustValue) * std::clamp(20 * deltaTime, 0.0f, 1.0f);
}

void GameController::EndPuttingCameraDrag() {
    if (state == EState::PuttingCameraDrag) {
        ReenterPutting();
    }
}

// The timers and swingStarted are cleared before the state is entered, because UpdateState starts
// the swing from them; a swingStarted left true would keep the next swing from beginning.
void GameController::BeginPreShot() {
    phaseTimer = 0;
    swingStarted = false;
    preShotTime = tunings.flow.preShotTime;
    preshotTimeAccum = 0;
    SetState(EState::PreShot);
    SetExecuteState(EExecuteState::Idle);
}

void GameController::BeginPrePutt() {
    phaseTimer = 0;
    swingStarted = false;
    preputtTime = tunings.flow.prePuttTime;
    preputtTimeAccum = 0;
    // Stamped before the state is announced, so listeners to PrePutt find the time on the record.
    StampTakeShot();
    SetState(EState::PrePutt);
}

void GameController::StampTakeShot() {
    // The shot is taken as the pull is let go (the strike follows once the swing reaches the ball).
    if (!holes.empty() && !holes.back().shots.empty()) {
        holes.back().shots.back().takeShotTime = float(realTime);
    }
}

void GameController::ExecuteShot() {
    if (shotParams.shotContext.type == EShotType::None) {
        // The shot intro never sets up a shot with no context.
        tivra::Log::Error("shouldn't be here");
    }
    // Kept as the shot stands before the loft step and before the executeShot listeners below have
    // run.
    shotParamsStack.push_back(shotParams);
    shotTimeAccum = 0;
    // The accumulator starts empty, so time left from the last flight does not push this ball
    // forward in its first frame.
    fixedStepAccum = 0;
    ballState = EBallState::Airborne;
    SetStartPosition(ballMoment.position);
    const PhysicsWorld world = World();
    // Putts skip the extra loft. For other shots it is worked out before the parameters are
    // announced and used for the launch.
    if (shotParams.shotContext.type != EShotType::Putt) {
        GolfPhysics::CalculateAdditionalLoft(world, shotParams);
    }
    // The ball launches from what the shot is released with.
    hub->executeShot.Raise(shotParams);
    const BallMoment launch = GolfPhysics::CalculateLaunchMoment(
        world, gen, shotParams, GolfPhysics::LiveShotOptions(shotParams.aimPoint.y, hole->CurrentFlag().position));
    launchMoment = launch;
    ballMoment = launch;
    prevMoment = BallMoment();
    if (!holes.empty() && !holes.back().shots.empty()) {
        PlayerShotData& shot = holes.back().shots.back();
        // The record made at the intro held early values; it now gets the parameters the ball
        // really left with.
        shot.shotParams = shotParams;
        shot.state = PlayerShotData::EState::Live;
    }
    takingShot.Raise(shotParams);
    TakeStroke();
    // Putts get no callout for the shape of the shot.
    if (shotParams.shotContext.type == EShotType::Tee || shotParams.shotContext.type == EShotType::Strike) {
        TriggerShotCallout(shotParams.twist, shotParams.needle);
    }
    Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Heavy);
    // Comes last, so that listeners to LiveShot find the launch, the record and the stroke count
    // in place.
    SetState(EState::LiveShot);
}

CalloutRequest GameController::ShotCalloutFor(float twist, float needle, float twistTolerance, float needleTolerance) {
    struct Shape {
        const char* type;
        const char* text;
    };
    // Rows by the needle (right of the tolerance, within it, left of it), columns by the twist (below, within,
    // above its tolerance).
    static const Shape kShapes[3][3] = {
        {{"HitPush", "Push!"}, {"HitSlice", "Slice!"}, {"HitPushSlice", "Push Slice!"}},
        {{"HitDraw", "Draw!"}, {"HitStraight", "Straight!"}, {"HitFade", "Fade!"}},
        {{"HitPullHook", "Pull Hook!"}, {"HitHook", "Hook!"}, {"HitPull", "Pull!"}},
    };
    CalloutRequest request;
    request.layout = ECalloutLayout::Upper;
    // Only a needle of exactly 0 is perfect, and then the twist does not matter.
    if (needle == 0) {
        request.type = "HitPerfect";
        request.text = "Perfect!";
        return request;
    }
    // Values on a tolerance count as within it. With tolerances of 0.15 and 0.5, a needle of 0.2
    // and a twist of 0.7 give row 0, column 2, "Push Slice!", while a needle of -0.15 and a twist
    // of 0 stay "Straight!".
    const int row = needle > needleTolerance ? 0 : needle >= -needleTolerance ? 1 : 2;
    const int column = twist < -twistTolerance ? 0 : twist <= twistTolerance ? 1 : 2;
    request.type = kShapes[row][column].type;
    request.text = kShapes[row][column].text;
    return request;
}

void GameController::TriggerShotCallout(float twist, float needle) {
    QueueCallout(
        ShotCalloutFor(twist, needle, tunings.flow.calloutTwistTolerance, tunings.flow.calloutNeedleTolerance));
}

// Ends a gesture in progress as if the finger had let go without playing: a pull returns to its
// idle state and no shot is taken. States without a gesture are left alone.
void GameController::ForceDropPlayerActivity() {
    switch (state) {
        case EState::PlanningCameraDrag:
            EndPlanningCameraDrag();
            break;
        case EState::PlanningAimPointDrag:
            EndPlanningAimPointDrag();
            break;
        case EState::ExecuteEngaged:
            BeginExecute();
            break;
        case EState::PuttingEngaged:
        case EState::PuttingCameraDrag:
            ReenterPutting();
            break;
        default:
            break;
    }
}

void GameController::Update(float deltaTime, bool interfaceInGame) {
    // A frame time that is negative or not finite would spoil realTime for good, since it is a
    // running sum, so it counts as 0.
    if (!std::isfinite(deltaTime) || deltaTime < 0) {
        deltaTime = 0;
    }
    realTime += double(deltaTime);
    const double clockNow = tivra::Time::RealtimeSinceStartup();
    // Time by the wall clock, kept apart from deltaTime. The first frame has no earlier reading
    // and counts as 0.
    double clockDelta = lastClockReading ? clockNow - *lastClockReading : 0.0;
    if (!std::isfinite(clockDelta) || clockDelta < 0) {
        clockDelta = 0;
    }
    lastClockReading = clockNow;
    UpdateShaderClock(clockNow);
    UpdateLiveTouches();
    ReleaseCallouts();
    // Delayed actions run before the state is updated, so an action queued by UpdateState is first
    // looked at on the next frame.
    RunPending(deltaTime);
    if (holeLoadPending) {
        ContinueHoleLoad();
    } else {
        loader.Step();  // the start-screen hole's reserve, a block a frame
    }
    if (state == EState::Init) {
        return;
    }
    UpdateState(deltaTime, interfaceInGame);
    // Checked after the state has advanced, so a shot released in this very frame is already in
    // its new state and is not cut off by the clock.
    ClockCheck();
    // The hole's time runs from PlanningIdle to Interhole in the order of the states, so the shot
    // intro is not counted, and it stops once the record is complete.
    if (mode == EGameMode::SpeedGolf && int(state) >= int(EState::PlanningIdle) &&
        int(state) <= int(EState::Interhole) && !holes.empty() && !holes.back().complete) {
        PlayerHoleData& record = holes.back();
        // Real seconds, as the match clock counts them: a long frame is not cut short for the hole's time.
        record.timeTaken += float(clockDelta);
        // Negative while the player is ahead of the par time: 25 s against 30 gives -5.
        record.parTimeError = record.timeTaken - record.parTime;
        record.EmitChanged();
    }
}

void GameController::UpdateShaderClock(double clockNow) {
    // Last frame's time scale: the materials' motion speeds up with the phases, but only by its root.
    double delta = realTimeLast ? clockNow - *realTimeLast : 0.0;
    if (!std::isfinite(delta) || delta < 0) {
        delta = 0;
    }
    realTimeLast = clockNow;
    // At the accelerated scale of 4 the materials move at twice their speed, the square root of 4.
    realishTimeAccum += float(delta * std::sqrt(double(timeScale)));
    tivra::Material::SetGlobalFloat(kRealTimeProperty, realishTimeAccum);
}

void GameController::AppSuspended(double seconds) {
    if (std::isfinite(seconds) && seconds > 0) {
        // Time spent away counts against the match clock, because timeoutTime is compared with
        // realTime.
        realTime += seconds;
        if (mode == EGameMode::SpeedGolf && int(state) >= int(EState::PlanningIdle) &&
            int(state) <= int(EState::Interhole) && !holes.empty() && !holes.back().complete) {
            holes.back().timeTaken += float(seconds);
            holes.back().parTimeError = holes.back().timeTaken - holes.back().parTime;
            holes.back().EmitChanged();
        }
        // The time away is counted above; the next frame's reading starts afresh.
        lastClockReading = tivra::Time::RealtimeSinceStartup();
    }
}

void GameController::UpdateLiveTouches() {
    // The mouse's left button stands in for a finger: it is no touch, and until a real one comes the mouse drives
    // planning.
    const bool mouseFinger = tivra::Input::MousePresent() && tivra::Input::MouseButtonHeld(tivra::MouseButton::Left);
    // Once true it stays true. With the mouse button held one finger is discounted, so it takes a
    // second one to count as a touch.
    hasSeenTouch = hasSeenTouch || tivra::Input::FingerCount() > (mouseFinger ? 1 : 0);
    std::vector<LiveTouches::Report> reports;
    for (int finger = 0; finger < kMaxFingers; ++finger) {
        Vec2 at(0);
        const std::optional<Vec2> known = liveTouches.Position(finger);
        if (tivra::Input::FingerPosition(finger, at)) {
            // A finger not known before has begun; a known one has moved if its position differs
            // at all from the last.
            const LiveTouches::Phase phase = !known         ? LiveTouches::Phase::Began
                                             : *known != at ? LiveTouches::Phase::Moved
                                                            : LiveTouches::Phase::Stationary;
            reports.push_back({finger, phase, at});
        } else if (known) {
            // A finger that has gone no longer has a position, so its end is reported where it was
            // last seen.
            reports.push_back({finger, LiveTouches::Phase::Ended, *known});
        }
    }
    liveTouches.Update(reports, tivra::Time::RealtimeSinceStartup());
}

void GameController::UpdateState(float deltaTime, bool interfaceInGame) {
    const bool accelerated = state == EState::LiveShot || state == EState::ShotOutro || state == EState::ShotDrop;
    // Only flight, outro and drop speed up. The scale falls back to 1 in other states, even if the
    // button is still held.
    timeScale = accelerated && isAccelButtonActive ? 4.0f : 1.0f;
    switch (state) {
        case EState::ExecuteEngaged:
            UpdateExecuteEngaged(deltaTime);
            return;
        case EState::PreShot:
        case EState::PrePutt: {
            if (state == EState::PreShot) {
                UpdatePreShot(deltaTime);
            } else {
                UpdatePrePutt(deltaTime);
            }
            phaseTimer += deltaTime;
            const float wait = state == EState::PreShot ? tunings.flow.preShotTime : tunings.flow.prePuttTime;
            // With a golfer in the scene its swing clip raises the swing's events; on its own the flow times them.
            if (phaseTimer >= wait && !swingStarted && !swingClipsAttached) {
                // Set before the event so that one swing is started per shot, although the timer
                // stays past the wait on later frames.
                swingStarted = true;
                playerAvatarBeginSwing.Raise();
                After(tunings.flow.swingCompleteTime, [this] { hub->playerAvatarCompleteSwing.Raise(); });
                const float strike =
                    state == EState::PreShot ? tunings.flow.swingStrikeTime : tunings.flow.puttStrikeTime;
                After(strike, [this] {
                    // Checked again when the timer fires, since the round may have left these
                    // states in the meantime, for example through the match clock.
                    if (state == EState::PreShot || state == EState::PrePutt) {
                        playerAvatarStrikeBall.Raise();
                    }
                });
            }
            return;
        }
        case EState::PuttingCameraDrag:
            UpdatePuttingCameraDrag(deltaTime);
            return;
        case EState::PuttingAuto:
            UpdatePuttingAuto(deltaTime);
            return;
        case EState::LiveShot: {
            // Seen at the start of a frame, so the ball's resting position lasts until the next
            // update before the shot is completed. This happens even while the interface is away
            // from the game, which holds up only the flight.
            if (!ballMoment.IsLive()) {
                ShotComplete();
                return;
            }
            if (!interfaceInGame) {
                return;
            }
            fixedStepAccum += deltaTime * (isAccelButtonActive ? 4.0f : 1.0f);
            int steps = 0;
            // The flight advances in steps of fixed length whatever the frame rate, and the
            // remainder carries over to the next frame. The accelerate button feeds in four times
            // the time and so takes more steps, not longer ones.
            while (fixedStepAccum >= GolfPhysics::kTimeStep && ballMoment.IsLive() && steps < kMaxStepsPerFrame) {
                fixedStepAccum -= GolfPhysics::kTimeStep;
                StepBall();
                ++steps;
                // A step can itself end the live state; the steps left must not go on moving the
                // ball in the new one.
                if (state != EState::LiveShot) {
                    break;
                }
            }
            if (steps == kMaxStepsPerFrame) {
                // At the cap the backlog is dropped: the flight then runs slower than real time,
                // where a growing debt would keep each later frame at the cap.
                fixedStepAccum = 0;
            }
            return;
        }
        case EState::ShotOutro:
            UpdateShotOutro(deltaTime * (isAccelButtonActive ? 4.0f : 1.0f));
            return;
        default:
            return;
    }
}

void GameController::ClockCheck() {
    if (!timeoutTime) {
        return;
    }
    const double remaining = *timeoutTime - realTime;
    switch (state) {
        case EState::ShotIntro:
        case EState::PlanningIdle:
        case EState::PlanningCameraDrag:
        case EState::PlanningAimPointDrag:
        case EState::ExecuteIdle:
        case EState::ExecuteEngaged:
        case EState::PuttingIntro:
        case EState::PuttingIdle:
        case EState::PuttingEngaged:
            // In these states the ball has not been released, so the game can end at once when the
            // time is up.
            if (remaining <= 0) {
                TimeoutGame();
            }
            return;
        case EState::Interhole:
        case EState::PreFini:
        case EState::Fini:
            return;
        default:
            // Other states, such as a swing under way or a ball in flight, are not cut off. They
            // get the soft timeout, guarded by its flag so that it is not repeated on each frame.
            if (!hasSoftTimeoutOccurred && remaining < 0) {
                SoftTimeout();
            }
            return;
    }
}

}  // namespace Tivra3PrimeGolf
