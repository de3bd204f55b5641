// The automatic break: decided beforehand from the seed (how many balls drop, which, where the others lie), then
// played for show: the cue ball strikes the rack with the pockets closed, the screen darkens, the chosen balls
// roll into pockets one by one and the rest are laid out where the draw put them.

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "games/pool/flow/pool_world.h"
#include "games/pool/physics/table_info.h"

namespace Tivra3PrimePool {

using tivra::Vec3;

namespace {

// A ball of the layout must not lie on a pocket's mouth, where the next frame would drop it.
bool ClearOfPockets(Vec3 p) {
    for (int pocket = 0; pocket < TableInfo::kPocketCount; ++pocket) {
        const Vec3 c = TableInfo::PocketCentre(pocket);
        if (glm::length(Vec3(p.x - c.x, 0, p.z - c.z)) <= TableInfo::kPocketRadius + TableInfo::kBallRadius * 2) {
            return false;
        }
    }
    return true;
}

}  // namespace

void PoolWorld::StartAutomaticBreak() {
    BallMovementSystem* t = table.TryGet();
    if (!t || breakRunning) {
        return;
    }
    breakRunning = true;
    breakPocketed.clear();
    breakLayout.clear();
    breakReported.clear();
    Tivra3PrimeAPI::Tivra3PrimeRandom random(randomValue.StreamSeed());
    std::vector<int> candidates = ObjectBallsOnTable();
    const int count = GetBallPocketedCount(automaticBreakConfigSO.pocketedBallOnBreakChances, random);
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        const int k = random.GetNextRange(0, int(candidates.size()));
        breakPocketed.push_back(candidates[size_t(k)]);
        candidates.erase(candidates.begin() + k);
    }
    const float minGap = TableInfo::kBallRadius * 2.1f;
    auto draw = [&](int id) {
        Vec3 p = TableInfo::GetRandomXZPointInsideCollider(MoveAreaType::General, random, 0.9f);
        p.y = BallPosition(id).y;
        return p;
    };
    for (int id : candidates) {
        Vec3 p = draw(id);
        // The draws are bounded; a crowded table takes the last point drawn.
        for (int tries = 0; tries < 200; ++tries) {
            const bool clear = std::none_of(breakLayout.begin(), breakLayout.end(),
                                            [&](const std::pair<int, Vec3>& placed) {
                                                return glm::length(placed.second - p) <= minGap;
                                            }) &&
                               glm::length(p - TableInfo::HeadSpot()) > minGap && ClearOfPockets(p);
            if (clear) {
                break;
            }
            p = draw(id);
        }
        breakLayout.push_back({id, p});
    }
    // The explosion variant draws one power for each ball it blasts from, before the pockets.
    explosionPowers.clear();
    if (automaticBreakConfigSO.useExplosionBreak) {
        const int low = std::min(startRecordSO.ExplosionBreakMinPowerValue.Value(),
                                 startRecordSO.ExplosionBreakMaxPowerValue.Value());
        const int high = std::max(low, startRecordSO.ExplosionBreakMaxPowerValue.Value());
        for (size_t i = 0; i < ExplosionBalls().size(); ++i) {
            explosionPowers.push_back(random.GetNextRange(low, high));
        }
    }
    // The pockets of the shown balls are drawn now too, so that a skip changes nothing.
    breakPockets.clear();
    for (size_t i = 0; i < breakPocketed.size(); ++i) {
        breakPockets.push_back(random.GetNextRange(0, TableInfo::kPocketCount));
    }
    View().SkipOverlay(true);
    View().ChangeView("PocketBall");
    breakRoutine = Start(AutomaticBreak());
}

tivra::Routine PoolWorld::AutomaticBreak() {
    const AutomaticBreakConfigSO& config = automaticBreakConfigSO;
    co_await GameWait(config.delayForBreak);
    BallMovementSystem* t = table.TryGet();
    BallInfo* cue = t ? t->CueBall() : nullptr;
    if (!cue) {
        co_return;
    }
    t->PrepareForBreak();
    t->pocketsBlocked = true;
    if (config.useExplosionBreak) {
        Explode();
    } else {
        tivra::Rigidbody& body = *cue->rb.TryGet();
        body.WakeUp();
        // The cue ball shifts first, then aims at the apex's spot.
        const tivra::Vec2 offset = config.cueBallBreakOffsetFromCenter;
        if (offset.x != 0 || offset.y != 0) {
            t->PlaceBall(*cue, cue->Owner().Position() + Vec3(offset.x, 0, offset.y));
        }
        const Vec3 from = cue->Owner().Position();
        const Vec3 direction = glm::normalize(Vec3(BallPosition(1).x - from.x, 0, BallPosition(1).z - from.z));
        const Vec3 right = glm::cross(Vec3(0, 1, 0), direction);
        const Vec3 spin = config.cueBallBreakSpin;
        const float force = config.cueBallBreakForce * t->config.ballMass * t->config.cueBallMaxVelocity;
        t->breakStrikeDirection = direction;
        body.AddForceAtPosition(direction * force,
                                body.Position() + Vec3(0, spin.y, 0) * cue->Radius() +
                                    direction * cue->Radius() * spin.z + right * cue->Radius() * spin.x,
                                tivra::ForceMode::Impulse);
        View().Sound("break_shot");
        View().Vibrate(2);
    }
    co_await GameWait(config.delayBeforeShowingPocketedBalls);
    gameParameters.BallOnIntroPocketed.Raise(0.2f, true);
    co_await GameWait(config.minTimeBetweenShowingPocketedBalls);
    t->breakStrikeDirection = Vec3(0);
    t->StopAllBalls();
    // Under the black the balls the break leaves go to where they will lie, so that the table the screen comes back
    // to, and flies over to each pocket, is the broken rack and never an empty cloth. The ones that drop wait
    // hidden for their turn at a pocket.
    for (const auto& [id, p] : breakLayout) {
        if (BallInfo* b = t->Ball(id)) {
            t->PlaceBall(*b, p);
            b->Owner().SetActive(true);
        }
    }
    for (int id : breakPocketed) {
        if (BallInfo* b = t->Ball(id)) {
            b->Owner().SetActive(false);
        }
    }
    t->PlaceBall(*cue, t->cueBallStartPosition);
    t->pocketsBlocked = false;
    gameParameters.BallOnIntroPocketed.Raise(0.25f, false);
    for (size_t i = 0; i < breakPocketed.size(); ++i) {
        co_await GameWait(config.minTimeBetweenShowingPocketedBalls);
        ShowBreakBall(breakPocketed[i], breakPockets[i]);
        co_await GameWait(config.delayLaunchingBallToPocket);
        DropBreakBall(breakPocketed[i], breakPockets[i]);
    }
    co_await GameWait(config.minTimeBetweenShowingPocketedBalls);
    GoToGamePlay();
}

std::vector<int> PoolWorld::ExplosionBalls() const {
    // The rack's corners, or the apex ball alone when the rack names none.
    std::vector<int> balls;
    for (int id : rack.cornerBalls) {
        if (id > 0) {
            balls.push_back(id);
        }
    }
    if (balls.empty()) {
        balls.push_back(1);
    }
    return balls;
}

void PoolWorld::Explode() {
    // Each corner ball blasts the rack from its outer side, away from the rack's centre.
    BallMovementSystem* t = table.TryGet();
    if (!t) {
        return;
    }
    const std::vector<int> from = ExplosionBalls();
    for (size_t i = 0; i < from.size() && i < explosionPowers.size(); ++i) {
        BallInfo* ball = t->Ball(from[i]);
        const tivra::Rigidbody* body = ball ? ball->rb.TryGet() : nullptr;
        if (!body) {
            continue;
        }
        Vec3 d = ball->Owner().Position() - TableInfo::RackCentre();
        d.y = 0;
        d = glm::length(d) > 0.00001f ? glm::normalize(d) : Vec3(0);
        const Vec3 point = body->Position() + d * ball->Radius();
        for (const auto& ref : t->allBalls) {
            if (BallInfo* b = ref.TryGet(); b && b->rb.TryGet()) {
                b->rb.TryGet()->WakeUp();
                b->rb.TryGet()->AddExplosionForce(float(explosionPowers[i]) * 0.01f, point,
                                                  automaticBreakConfigSO.explosionRadius, 0,
                                                  automaticBreakConfigSO.explosionForceMode);
            }
        }
        gameParameters.ExplosionBreakEvent.Raise(point);
    }
}

void PoolWorld::ShowBreakBall(int id, int pocket) {
    BallMovementSystem* t = table.TryGet();
    BallInfo* b = t ? t->Ball(id) : nullptr;
    if (!b) {
        return;
    }
    // The camera flies to the pocket; the ball shows at its mouth.
    gameParameters.NextBallInPocketCameraPosBreakValue.SetValue(TableInfo::PocketCameraPosition(pocket));
    PlaceAtPocketMouth(*b, pocket);
}

void PoolWorld::PlaceAtPocketMouth(BallInfo& ball, int pocket) {
    const Vec3 target = TableInfo::PocketTarget(pocket);
    const Vec3 inward = glm::normalize(Vec3(-target.x, 0, -target.z));
    ball.Owner().SetActive(true);
    table.TryGet()->PlaceBall(ball, target + inward * 0.06f);
}

void PoolWorld::DropBreakBall(int id, int pocket) {
    if (std::find(breakReported.begin(), breakReported.end(), id) != breakReported.end()) {
        return;
    }
    breakReported.push_back(id);
    BallMovementSystem* t = table.TryGet();
    BallInfo* b = t ? t->Ball(id) : nullptr;
    if (!b) {
        return;
    }
    // A skip credits the balls to the first pocket: each drops from that pocket's mouth.
    PlaceAtPocketMouth(*b, pocket);
    b->alreadyInPocket = true;
    t->BallEnteredPocket(*b, pocket);
}

void PoolWorld::SkipBreak() {
    if (!breakRunning) {
        return;
    }
    breakRoutine.Stop();
    BallMovementSystem* t = table.TryGet();
    if (t) {
        // Whatever still rolls stops now, so the layout never depends on when the player tapped.
        t->breakStrikeDirection = Vec3(0);
        t->StopAllBalls();
        t->pocketsBlocked = false;
        if (BallInfo* cue = t->CueBall(); cue && !cue->alreadyInPocket) {
            t->PlaceBall(*cue, t->cueBallStartPosition);
        }
    }
    gameParameters.BallOnIntroPocketed.Raise(0, false);
    // The balls not yet in are all credited to the table's first pocket.
    for (int id : breakPocketed) {
        DropBreakBall(id, 0);
    }
    GoToGamePlay();
}

void PoolWorld::GoToGamePlay() {
    if (!breakRunning) {
        return;
    }
    BallMovementSystem* t = table.TryGet();
    if (!t) {
        return;
    }
    View().SkipOverlay(false);
    gameParameters.NextBallInPocketCameraPosBreakValue.SetValue(std::nullopt);
    t->StopAllBalls();
    t->EndBreak();
    for (const auto& [id, p] : breakLayout) {
        if (BallInfo* b = t->Ball(id)) {
            t->ReturnBallToTable(*b, p);
        }
    }
    if (BallInfo* cue = t->CueBall()) {
        cue->Owner().SetActive(true);
        if (cue->alreadyInPocket ||
            std::find(t->ballsOnTable.begin(), t->ballsOnTable.end(), tivra::Ref(cue)) == t->ballsOnTable.end()) {
            if (auto path = pocketPaths.find(0); path != pocketPaths.end()) {
                path->second.Stop();
            }
            t->ReturnBallToTable(*cue, t->cueBallStartPosition);
        } else {
            t->PlaceBall(*cue, t->cueBallStartPosition);
        }
    }
    breakRunning = false;
    View().BallsOnTableChanged();
    if (GameEnded()) {
        ChangeToTopView();
        return;
    }
    mode->OnFinishBreak();
    // The break's end is the table's stop for all who listen: the open table's panel shows what the break pocketed,
    // the shot lines come in, the camera button counts a turn.
    View().BallsStopped();
    tableSO.BallsStoppedMovingEvent.Raise();
}

}  // namespace Tivra3PrimePool
