// The ball in play: every fixed step, the points it earns as it moves, the announcement of where it stopped, and
// the drop of a ball lost out of bounds, in a tree or in the water.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/golf/course/art_tuning.h"
#include "games/golf/flow/game_controller.h"

namespace Tivra3PrimeGolf {
namespace {

constexpr float kMetresToYards = 1 / 0.9144f;
constexpr float kMetresToFeet = 3.28084f;
constexpr float kMetresToInches = 39.37008f;

bool IsStandardLike(EGameMode mode) {
    return mode == EGameMode::Standard || mode == EGameMode::Hybrid;
}

}  // namespace

// Runs one fixed step: the physics moves ballMoment on, and ApplyMoment turns the result into
// state, score and events. A bounce is told first, so a target hears it before the stop or move of
// the same step.
void GameController::StepBall() {
    const PhysicsWorld world = World();
    GolfPhysics::StepLiveBall(world, gen, ballMoment, shotTimeAccum);
    if (ballMoment.bounced) {
        ballBounced.Raise(ballMoment);
        Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light);
        TargetsHearBounce(ballMoment.position);
    }
    ApplyMoment();
}

void GameController::ApplyMoment() {
    BallMoment& m = ballMoment;
    // Leaving the terrain overrides whatever state the physics gave, and is settled first because
    // the tests below depend on that state.
    if (!hole->Terrain().Contains(m.position)) {
        m.state = BallMoment::EState::OOB_Terrain;
    }
    if (!m.IsLive()) {
        // Idle is provisional: the switch below replaces it with Holed or OOB, but ballStopped
        // listeners and the targets' stop handling run while it still reads Idle.
        ballState = EBallState::Idle;
        ballStopped.Raise(m);
        TargetsHearStop(m.position);
    }
    // Set before OnBallMoved, since ScoreDrive takes its bonus surface from here. A ball that is
    // holed or lost does not refresh it, so it can still hold the surface of an earlier shot.
    if (m.state == BallMoment::EState::Idle) {
        currentSurfaceAtIdle = hole->GetSurface(m.position, true, tunings.colliders);
    }
    // Scoring runs before ballMoved is raised, so listeners find the shot and hole records already
    // up to date for this step.
    OnBallMoved(m);
    ballMoved.Raise(m);
    TargetsHearMove(m.position);
    switch (m.state) {
        case BallMoment::EState::Holed:
            ballState = EBallState::Holed;
            Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Failure);
            shotHoled.Raise();
            if (!holes.empty() && !holes.back().shots.empty()) {
                holes.back().shots.back().Complete();
            }
            // The putting and turbo rounds end this shot again through the outro, telling it a second time.
            hub->shotComplete.Raise(m, shotParams);
            if (mode == EGameMode::Standard || mode == EGameMode::Hybrid || mode == EGameMode::SpeedGolf) {
                CompleteHole();
            }
            break;
        case BallMoment::EState::OOB_Tree:
        case BallMoment::EState::OOB_Water:
        case BallMoment::EState::OOB_Terrain:
            ballState = EBallState::OOB;
            break;
        default:
            break;
    }
}

// Fills the current shot's record and hands the step to the scoring of the mode. Apex, carry and
// idle moments are stored the first time they occur and then left alone.
void GameController::OnBallMoved(const BallMoment& moment) {
    if (state != EState::LiveShot || holes.empty() || holes.back().shots.empty()) {
        // prevMoment is refreshed on this path too, because the first bounce of a shot copies it
        // as the carry moment.
        prevMoment = moment;
        return;
    }
    PlayerHoleData& record = holes.back();
    PlayerShotData& shot = record.shots.back();
    if (moment.hardColliderHit >= 0) {
        shot.hitHardCollider = true;
    }
    if (moment.InSoftCollider()) {
        shot.hitSoftCollider = true;
    }
    // The apex is the first step at which the ball no longer rises, so a ball that never climbs
    // gets its first recorded step.
    if (!shot.ballApexMoment && moment.velocity.y <= 0) {
        shot.ballApexMoment = moment;
    }
    if (!shot.ballCarryMoment && moment.bounced) {
        shot.ballCarryMoment = prevMoment;
    }
    // Worked out before ballIdleMoment is filled, so it holds for a single step of the shot. The
    // putting and turbo scoring rely on it to record a result once.
    const bool justEnded = !shot.ballIdleMoment && !moment.IsLive();
    if (justEnded) {
        shot.ballIdleMoment = moment;
    }
    if (moment.bounced && moment.bounceSurfaceType == ESurfaceType::Path) {
        shot.cartPathBounce = true;
    }
    if (moment.state == BallMoment::EState::Idle) {
        shot.idleSurface = moment.surfaceType;
    }
    // The live callout must go before ScoreDrive: that sets ballDriveScoreMoment, after which
    // UpdateLiveDrive returns at once and its settled update would never be sent. Speed golf
    // matches none of these branches, so its shots are recorded above but earn no points here.
    if (IsStandardLike(mode)) {
        UpdateLiveDrive(moment, record, shot);
        ScoreDrive(moment, record, shot);
        ScoreGreen(moment, record, shot);
    } else if (mode == EGameMode::PuttingGreen || mode == EGameMode::DailyPutt) {
        UpdateLivePutt(moment, justEnded);
        ScorePutt(moment, shot, justEnded);
    } else if (mode == EGameMode::TurboDrive || mode == EGameMode::TurboPutt) {
        ScoreTurbo(moment, shot, justEnded);
    }
    prevMoment = moment;
}

// Feeds the running yardage to the screen until the hole's drive is scored. The first call only
// brings the callout up without a number; later calls fill in the yards, using the same formula as
// ScoreDrive so that the last live number matches the banner.
void GameController::UpdateLiveDrive(const BallMoment& moment, const PlayerHoleData& record,
                                     const PlayerShotData& shot) {
    if (record.ballDriveScoreMoment) {
        return;
    }
    LiveCalloutUpdate update{"ScoreDriveCarry", ECalloutLayout::Middle, "Yard Drive", "", false, 0};
    if (!driveCalloutShown) {
        driveCalloutShown = true;
    } else {
        const int yards =
            GolfScoring::RoundUp(DistanceXZ(shot.shotParams.startPosition, moment.position) * kMetresToYards);
        update.line = tivra::Format("{0}", yards);
        // The countup object lives for one step, so the yardage of the next tick is carried
        // between steps in driveCountupSoundNext.
        DriveCountup countup{tunings.flow.driveCountupStep, driveCountupSoundNext};
        if (countup.Reached(yards)) {
            driveCountupSoundNext = countup.next;
            driveCountupTick.Raise(yards);
        }
    }
    // The drive settles this step: its points go with the drive's own banner, and the live one goes.
    if (!moment.IsLive()) {
        update.settled = true;
        driveCalloutShown = false;
    }
    liveCallout.Raise(update);
}

void GameController::UpdateLivePutt(const BallMoment& moment, bool justEnded) {
    const float metres = GolfScoring::CalcBallToHoleDistance(moment.position, hole->CurrentFlag().position);
    LiveCalloutUpdate update{"PuttingGreen_Putt",
                             ECalloutLayout::Upper,
                             "",
                             PuttLiveText(metres, moment.state == BallMoment::EState::Holed, moment.IsLive()),
                             false,
                             0};
    puttCalloutShown = true;
    // Nothing in the record stops this function once the putt has ended, unlike the drive's, so
    // justEnded keeps the settled update to one.
    if (!moment.IsLive() && justEnded) {
        update.settled = true;
        update.linger = kPuttCalloutLinger;
        puttCalloutShown = false;
    }
    liveCallout.Raise(update);
}

// Writes the distance left to the hole. From 36 inches up a rolling ball shows whole feet only: 40
// gives 3 ft on the move and 3 ft 4 in at rest. From 12 to 35 both units show either way, and
// below 12 only inches.
std::string GameController::PuttLiveText(float metres, bool holed, bool moving) {
    if (holed) {
        return "Holed";
    }
    // A ball that is not holed is held at 1 inch or more, and a distance that is not finite counts
    // as 1 as well.
    const float closeness = std::max(std::isfinite(metres) ? metres * kMetresToInches : 1.0f, 1.0f);
    const int n = GolfScoring::RoundUp(closeness);
    if (n > 35 && moving) {
        return tivra::Format("{0}{1,2}{2}ft", "<size=100%>", n / 12, "<size=60%>");
    }
    if (n >= 12) {
        return tivra::Format("{0}{1,2}{2}ft {3}{4,2}{5}in", "<size=100%>", n / 12, "<size=60%>", "<size=100%>", n % 12,
                             "<size=60%>");
    }
    return tivra::Format("{0}{1,2}{2}in", "<size=100%>", n, "<size=60%>");
}

// Scores the drive once per hole, on the first shot that stops. Points go both to the hole record,
// which PartialScore sums, and to the shot record, where the outro looks for the bonus.
void GameController::ScoreDrive(const BallMoment& moment, PlayerHoleData& record, PlayerShotData& shot) {
    if (record.ballDriveScoreMoment || moment.IsLive()) {
        return;
    }
    // Stored before the state is looked at, so a drive that is lost uses up the hole's drive: it
    // earns nothing, and the next shot is not scored as a drive.
    record.ballDriveScoreMoment = moment;
    const int yards = GolfScoring::RoundUp(DistanceXZ(shot.shotParams.startPosition, moment.position) * kMetresToYards);
    if (moment.state == BallMoment::EState::Holed || moment.state == BallMoment::EState::Idle) {
        const int points = GolfScoring::CalculateDrivePoints(yards);
        record.driveDistYards = shot.driveDistYards = yards;
        record.drivePoints = shot.drivePoints = points;
        QueueCallout({"ScoreDriveCarry", ECalloutLayout::Middle, tivra::Format("{0} Yard Drive", yards), points,
                      "PointsFromDrive", 0, ""});
    }
    if (moment.state == BallMoment::EState::Idle || (moment.state == BallMoment::EState::Holed && gen == 0)) {
        const ESurfaceType surface = currentSurfaceAtIdle;
        if (surface == ESurfaceType::Green || surface == ESurfaceType::Fringe || surface == ESurfaceType::Fairway) {
            const int bonus = GolfScoring::CalculateDriveBonusPoints(surface);
            record.driveBonusPoints = shot.driveBonusPoints = bonus;
            record.driveBonusSurface = surface;
            QueueCallout({"DriveOntoFairway", ECalloutLayout::Lower,
                          "Drive Onto " + tunings.surfaces.GetSurfaceTuning(surface).verboseName, bonus,
                          "PointsFromDrive", 0, ""});
        }
    }
    ReportPartialScore();
}

// Scores the first rest on the green or fringe in a hole; putts that stop there later find
// ballOnGreenScoreMoment set and earn nothing more. A holed ball is not Idle, so it is passed over
// as well.
void GameController::ScoreGreen(const BallMoment& moment, PlayerHoleData& record, PlayerShotData& shot) {
    if (record.ballOnGreenScoreMoment || moment.state != BallMoment::EState::Idle ||
        (moment.surfaceType != ESurfaceType::Green && moment.surfaceType != ESurfaceType::Fringe) ||
        shotParamsStack.empty()) {
        return;
    }
    record.ballOnGreenScoreMoment = moment;
    // Negative when under par so far: 2 strokes on a par 4 give -2.
    const int parDelta = record.StrokesTaken() - record.par;
    const int bonus = GolfScoring::CalculateEarlyOnBonusPoints(gen, parDelta);
    if (bonus > 0) {
        record.onGreenBonusPoints = shot.onGreenBonusPoints = bonus;
        QueueCallout({"EarlyOn", ECalloutLayout::Lower, GolfScoring::DetermineEarlyOnString(gen, bonus), bonus,
                      "PointsFromOnGreen", 0, ""});
    }
    const float feet =
        GolfScoring::CalcBallToHoleDistance(moment.position, hole->CurrentFlag().position) * kMetresToFeet;
    const int points = GolfScoring::CalculateOnGreenPoints(gen, feet);
    record.onGreenFeetToPin = shot.onGreenFeetToPin = feet;
    record.onGreenPoints = shot.onGreenPoints = points;
    QueueCallout({"ScoreOnGreen", ECalloutLayout::Lower, "On The Green", points, "PointsFromOnGreen", 0, ""});
    ReportPartialScore();
}

// Records a finished putt once. The score is worked out from inches, where a holed ball passes
// exactly 0 and a miss is held at 1 or more, so the two stay distinct; the record keeps the
// distance in metres.
void GameController::ScorePutt(const BallMoment& moment, PlayerShotData& shot, bool justEnded) {
    if (!justEnded || puttSequence.empty()) {
        return;
    }
    const bool holed = moment.state == BallMoment::EState::Holed;
    float metres = GolfScoring::CalcBallToHoleDistance(moment.position, hole->CurrentFlag().position);
    float closeness = 0;
    if (holed) {
        metres = 0;
    } else {
        closeness = std::max(metres * kMetresToInches, 1.0f);
    }
    // The index is capped at the last entry, so one past the end of the sequence reuses the final
    // putt.
    const PuttSequenceData& putt = puttSequence[size_t(std::min(puttingSequenceIndex, int(puttSequence.size()) - 1))];
    PuttingScore score = GolfScoring::PuttingGreen_CalculateScore(putt, tunings.flow.puttingGreenDifficulties,
                                                                  tunings.flow.puttingGreenQualities, closeness);
    const bool zeroMiss = mode == EGameMode::DailyPutt && !holed && config.ZeroScoreOnMiss.Get();
    if (zeroMiss) {
        score.points = 0;
    }
    shot.puttingGreenHoled = holed;
    shot.puttingGreenCloseness = metres;
    shot.puttingGreenPoints = score.points;
    // The callout wears the success ramp's colour of the putt's tier; a zeroed miss, the ramp's first.
    if (zeroMiss) {
        QueueCallout({"PuttingGreen_Score", ECalloutLayout::Middle, "MISS", std::nullopt, "", 0,
                      ArtTuning::GetColorHex(GameArt().SuccessColor(0))});
    } else {
        const auto& tiers = tunings.flow.puttingGreenQualities;
        const std::string text = size_t(score.quality) < tiers.size() ? tiers[size_t(score.quality)].text : "";
        QueueCallout({"PuttingGreen_Score", ECalloutLayout::Middle, text, score.points, "PointsFromDrive", 1.5f,
                      ArtTuning::GetColorHex(GameArt().SuccessColor(int(score.quality)))});
    }
    ReportPartialScore();
}

// Runs on each step to track the nearest approach, while the result is written and raised only on
// the step that ends the shot.
void GameController::ScoreTurbo(const BallMoment& moment, PlayerShotData& shot, bool justEnded) {
    const float metres = GolfScoring::CalcBallToHoleDistance(moment.position, hole->CurrentFlag().position);
    shot.turboNearestMoment = std::min(shot.turboNearestMoment.Get(), metres);
    bool holed = moment.state == BallMoment::EState::Holed;
    TurboScore score = GolfScoring::TurboDrive_CalculateScore(holed, metres);
    // 0 means not lost, 1 a ball lost in a tree or off the terrain, 2 a ball in the water. A loss
    // zeroes the total, but base and deduction are still raised as calculated.
    int oob = 0;
    if (moment.state == BallMoment::EState::OOB_Tree || moment.state == BallMoment::EState::OOB_Terrain) {
        oob = 1;
    } else if (moment.state == BallMoment::EState::OOB_Water) {
        oob = 2;
    }
    if (oob != 0) {
        score.total = 0;
        holed = false;
    }
    if (justEnded) {
        shot.turboDriveHoled = holed;
        shot.turboDriveOOB = oob;
        shot.turboDriveCloseness = metres;
        shot.turboDrivePoints = score.total;
        hub->turboComplete.Raise(moment.state, metres, score.base, score.deduction, score.total);
    }
}

void GameController::TargetsHearBounce(Vec3 at) {
    for (size_t i = 0; i < hole->Targets().size(); ++i) {
        AwardTarget(i, hole->Targets()[i].OnBallBounced(at, tunings.targets));
    }
}

void GameController::TargetsHearMove(Vec3 at) {
    for (size_t i = 0; i < hole->Targets().size(); ++i) {
        AwardTarget(i, hole->Targets()[i].OnBallMoved(at, tunings.targets));
    }
}

void GameController::TargetsHearStop(Vec3 at) {
    for (size_t i = 0; i < hole->Targets().size(); ++i) {
        AwardTarget(i, hole->Targets()[i].OnBallStopped(at, tunings.targets));
        hole->Targets()[i].AfterStop();
    }
}

// Adds a target's award to the shot and the hole. The target has the last word on the points and
// fills in the callout text; zero or less leaves the records, the collected map and the callouts
// untouched.
void GameController::AwardTarget(size_t targetIndex, const std::optional<TargetAward>& award) {
    if (!award || holes.empty() || holes.back().shots.empty()) {
        return;
    }
    RangeTarget& target = hole->Targets()[targetIndex];
    std::string text;
    const int points = target.MaybeAwardTargetPoints(award->points, award->title, text);
    if (points <= 0) {
        return;
    }
    holes.back().shots.back().bonusPoints += points;
    holes.back().bonusPoints += points;
    // Keyed by hole and target index, so targets with the same index on different holes are kept
    // apart.
    targetsCollected[{currentHoleIndex, int(targetIndex)}] = points;
    QueueCallout({"TargetCollected", ECalloutLayout::Middle, text, points, "PointsFromRangeTarget", 0, ""});
    targetCollected.Raise(target, points);
}

// Hub listeners run after the shot's record is completed but before BeginShotOutro changes the
// state and the shot context.
void GameController::ShotComplete() {
    if (!holes.empty() && !holes.back().shots.empty()) {
        holes.back().shots.back().complete = true;
        holes.back().shots.back().Complete();
    }
    hub->shotComplete.Raise(ballMoment, shotParams);
    BeginShotOutro();
}

// Sets the length of the outro, announces where the ball ended and decides whether a drop must
// follow. Putting and turbo rounds return early and queue no callout here.
void GameController::BeginShotOutro() {
    SetState(EState::ShotOutro);
    shotParams.shotContext = GetShotContext();
    dropPending = false;
    if (IsPuttingMode(mode)) {
        shotOutroDuration = 2;
        return;
    }
    if (mode == EGameMode::TurboDrive || mode == EGameMode::TurboPutt) {
        shotOutroDuration = 1;
        return;
    }
    shotOutroDuration = tunings.flow.outroTime;
    std::string type, text;
    auto surfaceText = [this](ESurfaceType surface) {
        const SurfaceTuning& tuning = tunings.surfaces.GetSurfaceTuning(surface);
        return tuning.displayTermInto + " " + tuning.verboseName;
    };
    // A lost ball does not update currentSurfaceAtIdle, so speed golf looks up the out-of-bounds
    // penalty for it instead of a surface left from before.
    const bool lost = ballMoment.state == BallMoment::EState::OOB_Tree ||
                      ballMoment.state == BallMoment::EState::OOB_Water ||
                      ballMoment.state == BallMoment::EState::OOB_Terrain;
    speedGolfPendingPenalty = 0;
    if (mode == EGameMode::SpeedGolf) {
        // Speed golf charges time for a poor lie, served in the outro while the clock runs.
        speedGolfPendingPenalty =
            tunings.surfaces.GetSurfaceTuning(lost ? ESurfaceType::OutOfBounds : currentSurfaceAtIdle).speedGolfPenalty;
    }
    // Each lost ball asks for a drop. Leaving the terrain adds its penalty record at once, while
    // tree and water leave that to BeginShotDrop, which checks the last record so that the stroke
    // is not added twice.
    switch (ballMoment.state) {
        case BallMoment::EState::OOB_Tree:
            dropPending = true;
            type = "ShotOnWater";
            text = "Treed";
            break;
        case BallMoment::EState::OOB_Terrain:
            dropPending = true;
            AddPlayerShotData(true);
            type = "ShotOutOfBounds";
            text = "Out Of Bounds";
            break;
        case BallMoment::EState::OOB_Water:
            dropPending = true;
            type = "ShotOnWater";
            text = "Splash";
            break;
        default: {
            const ESurfaceType surface = currentSurfaceAtIdle;
            type = RestingCalloutType(surface);
            text = surfaceText(surface);
            // A ball can come to rest within the terrain and still be out of bounds; it is then
            // handled like one that left the terrain.
            if (surface == ESurfaceType::OutOfBounds) {
                dropPending = true;
                AddPlayerShotData(true);
                type = "ShotOutOfBounds";
            }
            break;
        }
    }
    // Taken after the switch, because a penalty record may just have been added behind the played
    // shot. The pointer then steps back to that shot, whose points decide below whether a callout
    // is needed.
    const PlayerShotData* shot = holes.empty() || holes.back().shots.empty() ? nullptr : &holes.back().shots.back();
    if (shot && shot->isPenaltyStroke && holes.back().shots.size() >= 2) {
        shot = &holes.back().shots[holes.back().shots.size() - 2];
    }
    float lifespan = 0;
    if (mode == EGameMode::SpeedGolf) {
        // Speed golf tells where the hole's clock stands against its par time.
        text = SpeedGolfOutroCalloutText(text, holes.empty() ? 0.0f : holes.back().parTimeError);
        // The text without the penalty is kept so that UpdateShotOutro can rebuild the banner with
        // the time still left.
        if (speedGolfPendingPenalty > 0) {
            speedGolfBaseCalloutText = text;
            text = SpeedGolf_CreateCalloutTxt(text, speedGolfPendingPenalty);
            type = "SpeedGolf_Penalty";
            lifespan = kPenaltyCalloutLifespan;  // it stays while the penalty is served, counting it down
        }
    }
    // A shot with a drive bonus or on-green points has had its landing announced by the scoring,
    // so a second callout about the surface is left out.
    if (!shot || (shot->driveBonusPoints == 0 && shot->onGreenPoints == 0)) {
        CalloutRequest request{type, ECalloutLayout::Lower, text, std::nullopt, "", 0, ""};
        request.lifespan = lifespan;
        QueueCallout(request);
    }
}

std::string GameController::RestingCalloutType(ESurfaceType surface) {
    switch (surface) {
        case ESurfaceType::Dirt:
        case ESurfaceType::Rock:
            return "ShotOnDirt";
        case ESurfaceType::Sand:
            return "ShotOnSandBunker";
        case ESurfaceType::Green:
        case ESurfaceType::Fringe:
            return "ShotOnGreen";
        case ESurfaceType::Fairway:
            return "ShotOnFairway";
        case ESurfaceType::LightRough:
            return "ShotOnLightRough";
        case ESurfaceType::Rough:
        case ESurfaceType::DeepRough:
            return "ShotOnRough";
        case ESurfaceType::OutOfBounds:
            return "ShotOutOfBounds";
        case ESurfaceType::Path:
            return "ShotOnPath";
        default:
            return "ShotOnSurface";  // no surface the ground paints
    }
}

std::string GameController::SpeedGolfOutroCalloutText(const std::string& text, float parTimeError) {
    return tivra::Format("{0}\n<mspace=25><size=80%>{1}</mspace> seconds", text, SpeedGolfClockText(parTimeError));
}

// Rounds to whole hundredths before splitting the digits, so carries come out right: 1.999 becomes
// 200 and reads 2.00, and 4.37 becomes 437 and reads 4.37. Negative penalties read 0.00.
std::string GameController::SpeedGolf_CreateCalloutTxt(const std::string& text, float penalty) {
    const int hundredths = int(std::lround(double(std::max(penalty, 0.0f)) * 100));
    return tivra::Format("{0}\n<size=80%><mspace=25>{1}.{2}{3}</mspace>s Penalty", text, hundredths / 100,
                         (hundredths % 100) / 10, hundredths % 10);
}

void GameController::UpdateShotOutro(float deltaTime) {
    // The outro runs down once the callouts have had their time on screen.
    if (mode == EGameMode::SpeedGolf || (calloutQueue.empty() && TimeSinceLastCallout() > kCalloutSettle)) {
        shotOutroDuration -= deltaTime;
    }
    if (shotOutroDuration >= 0) {
        return;
    }
    // From 0, the next call with a positive deltaTime that counts down falls below zero again, so
    // the switch keeps being reached while the outro lasts. Speed golf serves its penalty this
    // way.
    shotOutroDuration = 0;
    switch (mode) {
        case EGameMode::SpeedGolf:
            // With steps of 0.25, a penalty of 1 takes four calls, the fourth telling the banner
            // to go, and the fifth falls through to the drop or the next shot.
            if (speedGolfPendingPenalty > 0) {
                speedGolfPendingPenalty -= deltaTime;
                // The banner counts the penalty down and goes once it is served.
                speedGolfPenaltyCallout.Raise(
                    SpeedGolf_CreateCalloutTxt(speedGolfBaseCalloutText, std::max(speedGolfPendingPenalty, 0.0f)),
                    speedGolfPendingPenalty <= 0);
                return;
            }
            [[fallthrough]];
        case EGameMode::Standard:
        case EGameMode::Hybrid:
            if (dropPending) {
                BeginShotDrop();
            } else {
                BeginShotIntro();
            }
            return;
        case EGameMode::PuttingGreen:
            // While the hole is ending, further calls must neither advance the putt sequence nor
            // complete the hole again.
            if (holeEnding) {
                return;
            }
            if (PuttingGreen_AdvanceStart()) {
                PuttingGreen_DropBallAtCurrentStart();
                BeginShotIntro();
            } else {
                CompleteHole();
            }
            return;
        case EGameMode::DailyPutt:
            CompleteDailyPuttCo();
            return;
        case EGameMode::TurboDrive:
        case EGameMode::TurboPutt:
            CompleteTurboDriveCo();
            return;
    }
}

// Rates a spot for a drop. 0 means it cannot be used, because of water, bounds, colliders, the
// terrain's edge or a steep slope; otherwise the result is the surface's factor. The height passed
// in is replaced by the terrain's.
float GameController::CalcDropPositionScore(Vec3 position) const {
    position.y = hole->Terrain().WorldHeight(position);
    if (position.y < FlowTuning::kWaterHeightSafe || hole->IsOutOfBounds(position) ||
        hole->CheckSurfaceColliders(position) || !hole->Terrain().Contains(position)) {
        return 0;
    }
    if (hole->GetSurfaceNormalAt(position).y < tunings.flow.dropNormalThresh) {
        return 0;
    }
    // The cast runs from 100 above the ground to 10 below it, so a collider overhead rules the
    // spot out as well.
    if (LineCast(hole->Colliders(), position + Vec3(0, 100, 0), position - Vec3(0, 10, 0))) {
        return 0;
    }
    return tunings.flow.dropSurfaceFactor[size_t(hole->GetSurface(position, true, tunings.colliders))];
}

// Places a lost ball for the next shot: it retraces the shot to its last usable point, searches
// around that point for a lie, and falls back to the launch position or the tee. ShotDrop then
// lasts a fixed time before the intro.
void GameController::BeginShotDrop() {
    isAccelButtonActive = false;
    // The penalty stroke of a lost ball, once: a ball out of bounds has its penalty record from the outro already.
    const PlayerShotData* last = CurrentShotData();
    if (!last || !last->isPenaltyStroke) {
        AddPlayerShotData(true);
    }
    // Asked after the penalty is recorded, so the stroke is already in the records; when it
    // returns true, no ball is dropped.
    if (MaybeWalkoff()) {
        return;
    }
    GolfPhysics::Trajectory trajectory;
    GolfPhysics::CalculateTrajectoryFromMoment(World(), gen, launchMoment, {}, trajectory, -1);
    // Joined in the order of flight, bounce and roll, so the walk from the back finds the last
    // point of the path that is above the water, in bounds and on the terrain.
    std::vector<Vec3> points = trajectory.carryPositions;
    points.insert(points.end(), trajectory.bouncePositions.begin(), trajectory.bouncePositions.end());
    points.insert(points.end(), trajectory.rollPositions.begin(), trajectory.rollPositions.end());
    std::optional<Vec3> base;
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        if (hole->Terrain().WorldHeight(*it) > FlowTuning::kWaterHeightSafe && !hole->IsOutOfBounds(*it) &&
            hole->Terrain().Contains(*it)) {
            base = *it;
            break;
        }
    }
    const bool fromTee = !shotParamsStack.empty() && shotParamsStack.back().shotContext.type == EShotType::Tee;
    std::optional<Vec3> drop;
    if (base) {
        const Vec3 toFlag = Normalized(hole->CurrentFlag().position - *base);
        // The angle is measured from the z axis, which is why x comes first here and the candidate
        // uses Sin for x and Cos for z. A flag straight along x gives a quarter turn, which leads
        // back to x.
        const float angle = tivra::exact::Atan2(toFlag.x, toFlag.z);
        float best = std::numeric_limits<float>::max();
        Vec3 kept = *base;
        // Starting at 1 skips the base point itself, whose distance of 0 would score 0 and be
        // rejected.
        for (int k = 1; k < FlowTuning::kDropTestCount; ++k) {
            const float theta = angle + tunings.flow.dropThetaKernel[size_t(k)];
            const float d = FlowTuning::kDropDistanceStep * float(k);
            const Vec3 candidate = *base + d * Vec3(tivra::exact::Sin(theta), 0, tivra::exact::Cos(theta));
            // The lowest positive score wins, so the surface factor works as a handicap on
            // distance: 2 steps away with factor 1 beats 1 step away with factor 3. If no
            // candidate scores, the base point is kept.
            const float score = d * CalcDropPositionScore(candidate);
            if (score > 0 && score < best) {
                best = score;
                kept = candidate;
            }
        }
        drop = Vec3(kept.x, hole->Terrain().WorldHeight(kept) + GolfPhysics::kBallRadiusDisplay, kept.z);
        // A tee shot whose drop lands this close to the tee is played from the tee again, as is
        // one with no usable point on its path. Other shots without such a point go back to where
        // they were launched.
        if (fromTee &&
            Length(*drop - hole->CurrentTee().ballPoint) <= tunings.flow.dropResetToTeeDistanceThresholdMeters) {
            drop.reset();
        }
    } else if (!fromTee) {
        drop = launchMoment.position;
    }
    if (drop) {
        DropBallAt(*drop);
    } else {
        SnapBallToTee();
    }
    // The next shot's start and first aim are set as the ball lands, for the camera that glides to it meanwhile.
    shotParams.shotContext = GetShotContext();
    SetStartPosition(ballMoment.position);
    UpdateValidClubs();
    shotParams.aimPoint = CalculateInitialAimPoint();
    shotParams.aimPointAdjusted.reset();
    UpdateWorkingClub(true);
    FixupAimPoint();
    AimPointWritten();
    SetState(EState::ShotDrop);
    After(FlowTuning::kShotDropDuration, [this] {
        // The state is checked again because the round may have left ShotDrop during the delay,
        // and an intro would then cut in.
        if (state == EState::ShotDrop) {
            BeginShotIntro();
        }
    });
}

void GameController::ReportPartialScore() {
    if (reportScoreChange) {
        reportScoreChange(PartialScore());
    }
}

void GameController::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type) {
    if (vibrate) {
        vibrate(type);
    }
}

// Sums the hole records only. The shot records hold copies of the drive, green and bonus points,
// so adding those as well would count them twice.
int GameController::PartialScore() const {
    int total = 0;
    for (const PlayerHoleData& record : holes) {
        total += record.strokesTakenPoints + record.drivePoints + record.driveBonusPoints + record.onGreenPoints +
                 record.onGreenBonusPoints + record.bonusPoints;
    }
    return total;
}

}  // namespace Tivra3PrimeGolf
