// What the rules see of the table and ask of it and of the screens: the balls, the pockets, the ball in hand,
// the cue, the messages and flyouts, the marked balls, the chaos pockets' lights.

#include "games/pool/flow/pool_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/common/systems/wait_routines.h"
#include "games/pool/physics/ball_info.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/table/neon_styles.h"
#include "games/pool/table/table_builder.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimePool {

using tivra::Vec2;
using tivra::Vec3;
using Tivra3PrimeAPI::Tivra3Prime;

// --- what the rules ask

std::vector<int> PoolWorld::ObjectBallsOnTable() const {
    std::vector<int> ids;
    if (const BallMovementSystem* t = table.TryGet()) {
        for (const auto& ref : t->ballsOnTable) {
            if (const BallInfo* b = ref.TryGet(); b && !b->isCueBall) {
                ids.push_back(b->id);
            }
        }
    }
    // Sorted, so the order depends on the ids alone and not on how the table's list was filled.
    // GetValidBallDirection compares with a strict less-than, so a tie there goes to the lowest
    // id.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Without a table or such a ball the answer is the origin, which a caller can't tell from a ball
// really lying there.
Vec3 PoolWorld::BallPosition(int id) const {
    const BallMovementSystem* t = table.TryGet();
    const BallInfo* b = t ? t->Ball(id) : nullptr;
    return b ? b->Owner().Position() : Vec3(0);
}

Vec3 PoolWorld::PocketPosition(int pocket) const {
    // A number out of range is pulled to the nearest pocket: -1 gives the centre of pocket 0, so
    // "no pocket" must be tested before calling.
    return TableInfo::PocketCentre(std::clamp(pocket, 0, TableInfo::kPocketCount - 1));
}

int PoolWorld::PocketCount() const {
    return TableInfo::kPocketCount;
}

bool PoolWorld::IsTopView() const {
    const Presentation* shown = Presenter();
    return shown ? shown->IsTopView() : true;
}

// Finds the cue ball a free place inside the area, puts it back into play there, then turns the
// view and hides the cue controls. Without a cue ball nothing changes, not even the flags.
void PoolWorld::EnableBallInHand(MoveAreaType area) {
    BallMovementSystem* t = table.TryGet();
    BallInfo* cue = t ? t->CueBall() : nullptr;
    if (!cue) {
        return;
    }
    ballInHand = true;
    ballInHandArea = area;
    cueVisible = false;
    // A cue ball that lies outside the area, or on a ball, comes to the nearest free point of it.
    Vec3 p = TableInfo::ClampToArea(area, cue->Owner().Position());
    // A pocketed or hidden cue ball has no position worth keeping, so the search starts from the
    // head spot instead.
    if (cue->alreadyInPocket || !cue->Owner().ActiveSelf()) {
        p = TableInfo::ClampToArea(area, TableInfo::HeadSpot());
    }
    if (t->CheckPositionBlockedByBall(p, cue)) {
        // The free position is searched for without knowledge of the area, so the result has to be
        // clamped to it again.
        p = TableInfo::ClampToArea(area, t->FindFreePosition(p, cue));
    }
    cue->Owner().SetActive(true);
    // The cue ball may still be listed, for instance when only HideCueBall took it away. The
    // search keeps it from being entered twice.
    if (std::find_if(t->ballsOnTable.begin(), t->ballsOnTable.end(),
                     [&](const tivra::Ref<BallInfo>& r) { return r.TryGet() == cue; }) == t->ballsOnTable.end()) {
        t->ballsOnTable.insert(t->ballsOnTable.begin(), tivra::Ref(cue));
    }
    t->PlaceBall(*cue, p);
    ChangeToTopView();
    View().BallInHand(true);
    View().CueControls(false);
}

namespace {

// The first ball other than `skip` that a sphere of `radius` meets on its way from `from` to `to`, looking as far as
// `reach`; -1 when it meets none.
int FirstBallOnTheWay(Vec3 from, Vec3 to, float radius, float reach, int skip) {
    const Vec3 way = to - from;
    // Two points this close give no direction, and normalizing a zero vector would yield NaNs.
    if (glm::length(way) < 1e-5f) {
        return -1;
    }
    std::vector<tivra::RaycastHit> hits =
        tivra::PhysicsWorld::Get().SphereCastAll(from, radius, glm::normalize(way), reach);
    // The loop below returns the first hit that qualifies, which is the nearest ball only if the
    // hits are in order of distance.
    std::sort(hits.begin(), hits.end(),
              [](const tivra::RaycastHit& a, const tivra::RaycastHit& b) { return a.distance < b.distance; });
    for (const tivra::RaycastHit& hit : hits) {
        const tivra::Collider* c = hit.collider.TryGet();
        const BallInfo* b = c ? c->Owner().GetComponent<BallInfo>() : nullptr;
        // Hits without a BallInfo, such as cushions, are passed over along with pocketed and
        // inactive balls, so only balls in play count as being in the way.
        if (b && b->id != skip && !b->alreadyInPocket && b->Owner().ActiveInHierarchy()) {
            return b->id;
        }
    }
    return -1;
}

// One candidate shot and its two costs, the cut in degrees and the way to the pocket. The lowest
// weighted sum wins, and a reference left at its defaults weighs 0.
struct BallAngleReference {
    int ball = -1;
    float Angle = 0;
    float DistanceToPocket = 0;
    float CalculateOrderedWeight(float angleWeight, float distanceWeight) const {
        return Angle * angleWeight + DistanceToPocket * distanceWeight;
    }
};

// Whether the ball has a clear way into one of the pockets, and the straightest cut (under 70 degrees) it gives
// from where the cue ball lies, with the way's length.
bool CanHitPocket(Vec3 ball, Vec3 cue, float radius, int id, const std::vector<int>& pockets, float& angle,
                  float& distanceToPocket) {
    // These are the starting limits, not results: they are still in the outputs when the function
    // returns false, so read them only after true.
    angle = 70;
    distanceToPocket = 5;
    bool result = false;
    for (int pocket : pockets) {
        // The aim lies halfway between the pocket's centre and its target point, while the reach
        // below is measured to the centre itself.
        const Vec3 aim = (TableInfo::PocketCentre(pocket) + TableInfo::PocketTarget(pocket)) * 0.5f;
        const float reach = glm::length(TableInfo::PocketCentre(pocket) - ball);
        if (FirstBallOnTheWay(ball, aim, radius, reach, id) >= 0) {
            continue;
        }
        const Vec3 toAim = aim - ball;
        const Vec3 u = glm::length(toAim) > 0.00001f ? glm::normalize(toAim) : Vec3(0);
        // Where the cue ball's centre must be at contact: two radii behind the ball on the line to
        // the aim. With a radius of 0.03, a ball at x = 1 and the aim at x = 2, that is x = 0.94.
        const Vec3 ghost = ball - u * 2.0f * radius;
        const Vec3 stroke = ghost - cue;
        const float lengths = glm::length(toAim) * glm::length(stroke);
        // The angle between the stroke and the ball's way, from their dot product. Rounding can
        // push the quotient just past 1, where acos gives NaN, hence the clamp. A stroke dead in
        // line gives 0 degrees, one at a right angle gives 90 and is turned down below. If either
        // way has no length, the cut counts as straight.
        const float cut = lengths < 1e-15f ? 0
                                           : std::acos(std::clamp(glm::dot(toAim, stroke) / lengths, -1.0f, 1.0f)) *
                                                 180 / 3.14159265f;
        if (cut >= 70) {
            continue;
        }
        if (cut < angle) {
            angle = cut;
            distanceToPocket = glm::length(toAim);
            result = true;
        }
    }
    return result;
}

}  // namespace

// Picks the ball the cue should point at when a turn starts, and returns the rotation towards that
// ball, not towards the contact point of a cut. With no cue ball or no mode the present rotation
// is kept; with no ball the rules allow, it is 0.
float PoolWorld::GetValidBallDirection() const {
    const BallMovementSystem* t = table.TryGet();
    const BallInfo* cueBall = t ? t->CueBall() : nullptr;
    if (!cueBall || !mode) {
        return CueRotation();
    }
    const Vec3 cue = BallPosition(0);
    const float radius = cueBall->Radius();
    std::vector<int> candidates;
    for (int id : ObjectBallsOnTable()) {
        if (mode->CanHitBall(id)) {
            candidates.push_back(id);
        }
    }
    if (candidates.empty()) {
        return 0;
    }
    int chosen = candidates.front();
    // Before the first shot the pockets aren't considered: the nearest allowed ball is taken.
    if (numShotsTaken < 1) {
        float best = 1e9f;
        for (int id : candidates) {
            if (glm::length(BallPosition(id) - cue) < best) {
                best = glm::length(BallPosition(id) - cue);
                chosen = id;
            }
        }
        return RotationTowards(cue, BallPosition(chosen));
    }
    // The balls the cue ball can reach straight, and of those the ones with a way into the bonus pocket, else into
    // any pocket.
    std::vector<int> reachable;
    for (int id : candidates) {
        const Vec3 p = BallPosition(id);
        // The sweep goes as far as the candidate's own centre, so the candidate is met unless
        // another ball comes first. Id 0 is skipped because the sweep starts inside the cue ball.
        if (FirstBallOnTheWay(cue, p, radius, glm::length(p - cue), 0) == id) {
            reachable.push_back(id);
        }
    }
    std::vector<int> allPockets;
    for (int p = 0; p < TableInfo::kPocketCount; ++p) {
        allPockets.push_back(p);
    }
    // This casts a reference, which throws on a mismatch where a pointer cast would give null, so
    // IsChaos may be true only for a PoolChaosGameMode. -1 stands for no marked bonus pocket.
    const int bonus = mode->IsChaos() ? dynamic_cast<const PoolChaosGameMode&>(*mode).MarkedBonusPocket() : -1;
    std::vector<BallAngleReference> references;
    // The bonus pocket gets the first pass alone, and the second pass over all pockets runs only
    // if that found nothing. With no bonus pocket the first list is empty and its pass adds
    // nothing.
    for (const std::vector<int>& pockets : {bonus >= 0 ? std::vector<int>{bonus} : std::vector<int>{}, allPockets}) {
        for (int id : reachable) {
            BallAngleReference r{id};
            if (!pockets.empty() &&
                CanHitPocket(BallPosition(id), cue, radius, id, pockets, r.Angle, r.DistanceToPocket)) {
                references.push_back(r);
            }
        }
        if (!references.empty()) {
            break;
        }
    }
    // No reachable ball has a way into a pocket, so every allowed ball enters with weight 0. The
    // strict comparison below then keeps the first, the one with the lowest id.
    if (references.empty()) {
        for (int id : candidates) {
            references.push_back({id});
        }
    }
    // The factor shares the weight between angle and distance. At 0.5, a 20 degree cut with 1 unit
    // to go weighs 10.5 and a 10 degree cut with 2 units weighs 6, so the second is chosen.
    const float w = t->config.straightnessDistanceWeightFactor;
    float best = 1e9f;
    for (const BallAngleReference& r : references) {
        if (r.CalculateOrderedWeight(w, 1 - w) < best) {
            best = r.CalculateOrderedWeight(w, 1 - w);
            chosen = r.ball;
        }
    }
    return RotationTowards(cue, BallPosition(chosen));
}

void PoolWorld::ShowCue(bool visible) {
    if (visible) {
        // A new turn: the last shot's stroke, if it still lingers, ends here, and the stick stands at rest.
        release.running = false;
        stickOffset = defaultCueOffset;
    }
    cueVisible = visible;
    // Set before either event is raised, so a listener that reads it finds the new state.
    cue.IsAimingActive.SetValue(visible);
    if (!visible) {
        cue.CueHideEvent.Raise();
    }
    if (visible && table.TryGet()) {
        // The aim is set before the view and the listeners hear of the cue, so they find it
        // already pointing at its ball. With no object ball left the old aim stays.
        if (mode && !ObjectBallsOnTable().empty()) {
            SetAim(GetValidBallDirection());
        }
        View().CueShown();
        this->cue.CueShowEvent.Raise();
    }
}

void PoolWorld::ChangeToTopView() {
    View().ChangeView("TopDown");
}

void PoolWorld::ShowCueControls(bool visible) {
    cueControlsVisible = visible;
    View().CueControls(visible);
}

void PoolWorld::Show2DCueControlsDelayed(float delay, std::function<void()> then) {
    // A countdown still running from an earlier call is stopped, so only the latest request shows
    // the controls and calls its function.
    turnStartRoutine.Stop();
    turnStartRoutine = Start(DelayedCueControls(delay, std::move(then)));
}

tivra::Routine PoolWorld::DelayedCueControls(float delay, std::function<void()> then) {
    // Real time: the rack stands its moment whatever the game's clock does.
    for (float waited = 0; waited < delay; waited += tivra::Time::UnscaledDeltaTime()) {
        co_await tivra::NextFrame();
    }
    // Checked after the wait, since the game may have ended or left play meanwhile. The function
    // handed in is then dropped without being called.
    if (State() != FlowState::Gameplay || GameEnded()) {
        co_return;
    }
    ShowCueControls(true);
    if (then) {
        then();
    }
}

void PoolWorld::WaitToFinishCameraBlend(std::function<void()> then) {
    tivra::Ref<PoolWorld> self(this);
    // The callback can come late, so it holds a weak reference and the game's number. One asked
    // for while gamesMade was 3 does nothing once it is 4, even if play is under way again.
    View().WaitToFinishCameraBlend([self, game = gamesMade, then = std::move(then)] {
        PoolWorld* w = self.TryGet();
        if (w && game == w->gamesMade && w->mode && w->State() == FlowState::Gameplay && !w->GameEnded() && then) {
            then();
        }
    });
}

void PoolWorld::EnableSettingsButton() {
    View().SettingsButton(true);
}

void PoolWorld::ReturnBallToTable(int id) {
    BallMovementSystem* t = table.TryGet();
    if (BallInfo* b = t ? t->Ball(id) : nullptr) {
        // The ball may still be on its way down the pocket. That routine sets its position every
        // frame and would drag it off the spot again, so it is stopped first.
        if (auto path = pocketPaths.find(id); path != pocketPaths.end()) {
            path->second.Stop();
        }
        t->ReturnBallToTable(*b, TableInfo::FootSpot());
        tableSO.ReturnSpottedBallToTableEvent.Raise(*b);
        View().BallsOnTableChanged();
    }
}

void PoolWorld::MoveCueBallClearOfBalls() {
    BallMovementSystem* t = table.TryGet();
    BallInfo* cue = t ? t->CueBall() : nullptr;
    if (!cue || !cue->Owner().ActiveSelf()) {
        return;
    }
    BallInfo* blocking = nullptr;
    // The ball is placed anew only when something blocks it; a cue ball lying free keeps its exact
    // position. Unlike in EnableBallInHand, no area limits the search.
    if (t->CheckPositionBlockedByBall(cue->Owner().Position(), cue, &blocking)) {
        t->PlaceBall(*cue, t->FindFreePosition(cue->Owner().Position(), cue));
    }
}

void PoolWorld::HideCueBall() {
    BallMovementSystem* t = table.TryGet();
    if (BallInfo* cue = t ? t->CueBall() : nullptr) {
        // Only the object is switched off; the ball stays in the table's list.
        cue->Owner().SetActive(false);
    }
}

void PoolWorld::AddMessage(const GameNotification& line) {
    View().AddMessage(line);
}

void PoolWorld::Notify(const GameNotification& line) {
    View().Notify(line);
}

void PoolWorld::Message(const std::string& text, bool good, bool keep) {
    View().Message(text, good, keep);
}

void PoolWorld::ScoreFlyout(int total, Vec3 at) {
    ShowScoreFlyout(total, at, false);
}

void PoolWorld::PocketScoreFlyout(int total, Vec3 at) {
    ShowScoreFlyout(total, at, true);
}

void PoolWorld::ShowScoreFlyout(int total, Vec3 at, bool pocket) {
    View().ScoreFlyout(total, at, pocket);
    // With no interface there is no flyout to wait for, so its landing is reported at once and the
    // total score still moves on.
    if (!Presenter()) {
        FlyoutLanded();
    }
}

void PoolWorld::TimeWarnings(double remaining) {
    // At most one warning a change, the first in list order that the time has passed.
    for (WarningDefinition& w : warnings) {
        // With entries for 60 and 30 seconds both untriggered and 25 seconds left, this call shows
        // the first and the next call the second. The flag keeps a warning from being repeated,
        // and a time exactly equal to the limit doesn't trigger it.
        if (!w.Triggered && remaining < double(w.RemainingTime)) {
            w.Triggered = true;
            View().Message(w.Message, false, false);
            timer.TimeWarningEvent.Raise(w.Message);
            return;
        }
    }
}

void PoolWorld::ReportControl(const char* key, tivra::Vec2 screen, int phase) {
    if (State() != FlowState::Gameplay || GameEnded()) {
        return;
    }
    const Tivra3PrimeCommon::TouchPoint at{screen.x, screen.y};
    if (phase == 0) {
        dragStartTime = tivra::Time::Now();
        lastDragDurationIndex = 0;
        telemetry.ReportInput("dragStart", at, "", "");
    } else if (phase == 1) {
        // Drags are reported at most once per time window. With a kInputFrequency of 0.5, a move
        // 1.3 seconds after the start falls in window 2 and is sent only if the last one sent was
        // from another window. Window 0 is covered by the start report.
        const int window = int(std::floor((tivra::Time::Now() - dragStartTime) / kInputFrequency));
        if (window != lastDragDurationIndex) {
            lastDragDurationIndex = window;
            telemetry.ReportInput("dragUpdate", at, key, "");
        }
    } else {
        telemetry.ReportInput("dragEnd", at, key, "");
    }
}

void PoolWorld::FlyoutLanded() {
    // The total is brought up to date first, so telemetry sends the new value. A flyout landing
    // after play has ended still updates the total but is not reported.
    ScoreTracker(score).UpdateTotalScore();
    if (State() == FlowState::Gameplay) {
        telemetry.ReportScoreChange(score.PlayerScoreValue);
    }
}

void PoolWorld::LifeFlyout(Vec3 at, bool pocketFlyout) {
    gameParameters.PlayerLiveFlyoutEvent.Raise(at, pocketFlyout);
    View().LifeFlyout(at, pocketFlyout);
    if (mode) {
        View().LivesChanged(mode->Lives());
    }
}

void PoolWorld::MarkTargetBalls(const std::vector<int>& ids) {
    targetBalls = ids;
    tableSO.UnderBallCircleIdsEvent.Raise(targetBalls);
}

void PoolWorld::PlayerGroupDecided(PlayerBallType g) {
    group = g;
    View().GroupDecided(g);
}

bool PoolWorld::PocketsDrawn() const {
    // The cast gives null both for another kind of mode and for no mode at all, so neither needs
    // its own test. The same holds for the two functions below, whose -1 matches no pocket index.
    const auto* chaos = dynamic_cast<const PoolChaosGameMode*>(mode.get());
    return chaos && chaos->BonusPocket() >= 0;
}

int PoolWorld::BonusPocket() const {
    const auto* chaos = dynamic_cast<const PoolChaosGameMode*>(mode.get());
    return chaos ? chaos->MarkedBonusPocket() : -1;
}

int PoolWorld::PenaltyPocket() const {
    const auto* chaos = dynamic_cast<const PoolChaosGameMode*>(mode.get());
    return chaos ? chaos->MarkedPenaltyPocket() : -1;
}

void PoolWorld::ShowPocketMarks(int bonusPocket, int penaltyPocket) {
    for (int i = 0; i < int(pocketGlows.size()); ++i) {
        tivra::SceneObject* glow = pocketGlows[size_t(i)].TryGet();
        if (!glow) {
            continue;
        }
        // Every ring is set on or off, so marks from an earlier call disappear, and -1 for both
        // puts all of them out. If both numbers name one pocket, the bonus colour wins.
        const bool on = i == bonusPocket || i == penaltyPocket;
        glow->SetActive(on);
        if (on) {
            // GlowPocket shrinks the ring and fades its colour, so scale and colour are both
            // restored here.
            glow->SetLocalScale({1, 1, 1});
            if (auto* r = glow->GetComponent<tivra::MeshRenderer>()) {
                const NeonTextColorsLibrarySO& neon = NeonTextColorsLibrarySO::Pool();
                r->material->baseColor =
                    (i == bonusPocket ? neon.GetPositiveNeonColor(true) : neon.GetNegativeNeonColor(true)).colour.glow;
            }
        }
    }
}

void PoolWorld::PocketsMoved(int bonusPocket, int penaltyPocket) {
    ShowPocketMarks(bonusPocket, penaltyPocket);
    if (PocketInfo* pocket = bonusPocket >= 0 && size_t(bonusPocket) < pockets.size()
                                 ? pockets[size_t(bonusPocket)].TryGet()
                                 : nullptr) {
        gameParameters.BonusPocketMovedEvent.Raise(*pocket);
    }
    View().BallsOnTableChanged();
}

void PoolWorld::BallPocketedLight(int, int pocket, bool legal) {
    // A marked pocket shows its mark's colour, which a flare would paint over.
    if (IsChaos() && (pocket == BonusPocket() || pocket == PenaltyPocket())) {
        return;
    }
    // Read before the rules count this ball: along a streak a legal drop takes the streak's neon.
    Start(GlowPocket(pocket, View().PocketLightColour(legal, int(score.StreakBonusCounterValue) + 1)));
}

// The pocket's ring flares up, stands and dies away again, on the game's clock; a marked pocket keeps its ring.
tivra::Routine PoolWorld::GlowPocket(int pocket, tivra::Color colour) {
    if (pocket < 0 || pocket >= int(pocketGlows.size())) {
        co_return;
    }
    // Held as a weak reference and looked up again each frame, because the ring may be destroyed
    // while the routine waits.
    tivra::Ref<tivra::SceneObject> glow = pocketGlows[size_t(pocket)];
    // Rise, stand and fall: with 0.2 seconds of flare and a life of 1 second, 1.4 in all.
    const float total = 2 * pocketFlareSeconds + pocketFlareLifeTime;
    for (float t = 0;; t += tivra::Time::DeltaTime() * float(timer.TimeScaleValue.Value())) {
        tivra::SceneObject* g = glow.TryGet();
        if (!g) {
            co_return;
        }
        if (t >= total) {
            // The marks are asked for at the end because they may have moved during the flare. A
            // pocket marked meanwhile gets its mark's look back instead of going dark.
            if (pocket != BonusPocket() && pocket != PenaltyPocket()) {
                g->SetActive(false);
            } else {
                ShowPocketMarks(BonusPocket(), PenaltyPocket());
            }
            co_return;
        }
        // The lower of the two ramps is the strength. With a flare of 0.2 and a total of 1.4, it
        // is 0.5 at 0.1 seconds, 1 in the middle and 0.5 again at 1.3. A flare time of 0 means
        // full strength throughout, without dividing by it.
        const float up = pocketFlareSeconds > 0 ? std::min(t / pocketFlareSeconds, 1.0f) : 1.0f;
        const float down = pocketFlareSeconds > 0 ? std::min((total - t) / pocketFlareSeconds, 1.0f) : 1.0f;
        const float k = std::clamp(std::min(up, down), 0.0f, 1.0f);
        g->SetActive(true);
        // The ring grows from 0.6 to full width while its height stays fixed; the same strength
        // serves as the colour's alpha.
        const float s = 0.6f + 0.4f * k;
        g->SetLocalScale({s, 1, s});
        if (auto* r = g->GetComponent<tivra::MeshRenderer>()) {
            r->material->baseColor = tivra::Color(colour.r, colour.g, colour.b, k);
        }
        co_await tivra::NextFrame();
    }
}

}  // namespace Tivra3PrimePool
