/*
 * Carries reusable basketballs from the shooter's hand to a settled make or miss. PrepBall puts
 * the next ball in the hand, TakeShot launches that same ball, and after a short delay the fixed
 * update sets it Live. Zone and contact callbacks then move its state: a clean drop runs Live,
 * Success1_Above, Success2_Both, Success3_Below, Success, while a broken sequence goes to Failing
 * and waits for the miss zone, the floor or the time limit. MakeShot and MissShot settle the ball,
 * telling first the shot's descriptor and then the game's hub.
 */
#include "games/basketball/play/bb_ball.h"

#include <iterator>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeBasketball {

using S = BBBall::EState;

// The names are indexed by the enum's value, so their order must follow EState; a number outside
// it, such as 9, gives "?".
const char* BBBall::StateName(EState s) {
    static const char* const kNames[] = {"Init",           "Prep",    "Live",    "Success1_Above", "Success2_Both",
                                         "Success3_Below", "Success", "Failing", "Failed"};
    const int i = int(s);
    return i >= 0 && i < int(std::size(kNames)) ? kNames[i] : "?";
}

namespace {

// A state outside the enumeration (it has no name: its number is shown) ends the handling of the zone's event.
void UnknownState(const char* format, S state) {
    tivra::Log::Error(tivra::Format(format, int(state)));
}

}  // namespace

// The lock is dropped on return, so the pointer does not keep the controller alive: callers fetch
// it afresh for each event and test it for null.
BBGameController* BBBall::Game() const {
    const BBBallMgr* m = manager.TryGet();
    if (!m) {
        return nullptr;
    }
    auto g = m->game.lock();
    return g.get();
}

// Null without a manager or a basket; the zone and contact handlers then ignore the event.
const BBBasket* BBBall::Basket() const {
    const BBBallMgr* m = manager.TryGet();
    return m ? m->basket.TryGet() : nullptr;
}

// A ball in Failed is silent. Callers that want a last sound from a miss must ask for it before
// MissShot sets that state.
void BBBall::Sound(const std::string& key) const {
    const BBBallMgr* m = manager.TryGet();
    if (m && m->playSound && state != S::Failed) {
        m->playSound(key);
    }
}

BallReport BBBall::Report() const {
    BallReport r;
    r.shot = ShotParams;
    r.backboardBounceCount = backboardBounceCount;
    r.basketBounceCount = basketBounceCount;
    r.ball = index;
    return r;
}

// A launched ball counts even in its first tenth of a second, while still in Prep: no attach and a
// running `liveDelay` tell it from a ball held in the hand.
bool BBBall::IsInPlay() const {
    // A failing ball still counts: a decided make that rattles out at the end is scored before the game ends.
    return state == S::Live || state == S::Success1_Above || state == S::Success2_Both || state == S::Success3_Below ||
           state == S::Failing || (state == S::Prep && !attach && liveDelay >= 0);
}

// `prepFrames` holds the gate until the next OnUpdate, even if fixed steps have already made the
// ball Live.
bool BBBall::Gated() const {
    return state == S::Init || state == S::Prep || prepFrames > 0;
}

void BBBall::OnCreate() {
    // The member starts as Live, which would count as in play and react to the zones before any
    // shot.
    state = S::Init;
}

void BBBall::Park(tivra::Vec3 position) {
    attach = nullptr;
    state = S::Init;
    // A negative delay means no launch is pending, so OnFixedUpdate cannot bring a parked ball to
    // Live.
    liveDelay = -1;
    if (tivra::Rigidbody* body = RigidbodyComp.TryGet()) {
        body->SetKinematic(true);
        body->SetPosition(position);
    }
    Owner().SetPosition(position);
}

// Holds the ball for `shot`. Fresh params drop the last flight's decided type and start point,
// while the descriptor is set at once so that IsMoneyball and IsPowerBall answer for the ball in
// the hand. The bounce counts and hoop flags stay as they were until TakeShot clears them.
void BBBall::Prep(const std::shared_ptr<ShotDescr>& shot, std::function<tivra::Vec3()> attachPoint) {
    attach = std::move(attachPoint);
    state = S::Prep;
    prepFrames = 1;
    liveDelay = -1;
    ShotParams = BBShotParams{};
    ShotParams.shotDescr = shot;
    if (tivra::Rigidbody* body = RigidbodyComp.TryGet()) {
        // Kinematic while held: OnFixedUpdate moves it to the attach point, and gravity must not
        // pull it away.
        body->SetKinematic(true);
        if (attach) {
            body->SetPosition(attach());
        }
    }
}

// Clears what the last flight left behind, launches the body, then reports. The state and counts
// are reset before the hub is told, so a listener that looks at the ball finds it already in play
// with no bounces.
void BBBall::TakeShot(const BBShotParams& p, tivra::Vec3 position, tivra::Vec3 velocity, tivra::Vec3 spin) {
    attach = nullptr;
    ShotParams = p;
    prepFrames = 1;
    // Zero switches the floor handling on; at the initial -1 a floor touch neither sounds, reports
    // nor counts.
    floorBounceCount = 0;
    backboardBounceCount = basketBounceCount = 0;
    inHoopTriggerAbove = inHoopTriggerBelow = droppedThrough = false;
    flightTime = 0;
    state = S::Prep;
    // The ball ignores the zones for its first tenth of a second out of the hand.
    liveDelay = 0.1f;
    Owner().SetPosition(position);
    if (tivra::Rigidbody* body = RigidbodyComp.TryGet()) {
        body->SetKinematic(false);
        body->SetPosition(position);
        body->SetVelocity(velocity);
        // The body is reused, so spin left from its last flight is removed before the new torque
        // is added.
        body->SetAngularVelocity(tivra::Vec3(0));
        body->AddTorque(spin);
    }
    // The descriptor is updated before ShotTaken is raised, and the rack's last ball is announced
    // after it with the same report.
    if (p.shotDescr) {
        p.shotDescr->TakeShot();
    }
    if (BBGameController* g = Game()) {
        const BallReport r = Report();
        g->hub.ShotTaken.Raise(r);
        if (p.shotDescr && p.shotDescr->IsLastInRack) {
            g->OnLastBallOfRackShotTaken(r);
        }
    }
}

void BBBall::OnFixedUpdate() {
    const float dt = tivra::Time::FixedDeltaTime();
    // A held ball only follows the hand; neither the launch delay nor the flight time runs.
    if (attach) {
        if (tivra::Rigidbody* body = RigidbodyComp.TryGet()) {
            body->MovePosition(attach());
        }
        return;
    }
    if (liveDelay >= 0) {
        // Goes Live on the step that takes the delay below zero: with steps of 0.03 s, 0.1 becomes
        // 0.07, 0.04, 0.01, then -0.02, so on the fourth step.
        liveDelay -= dt;
        if (liveDelay < 0) {
            state = S::Live;
            // A ball let go on a hot streak goes off with a roar of flame.
            BBGameController* game = Game();
            if (game && game->excitement.GetChannelEnergy01(EExcitementChannel::HotStreakHeat) >= kOnFireHeat) {
                Sound(BallOnFireSFX);
            }
        }
    }
    if (!IsInPlay() || state == S::Prep) {
        return;
    }
    // Runs from the step on which the ball goes Live, so the delay before it is not counted.
    flightTime += dt;
    BBGameController* g = Game();
    if (g && flightTime > g->tuning.lodgedBallSeconds) {
        // Lodged on the rim or the board: settled as decided, and the follow ends as at a floor hit.
        tivra::Log::Warning(tivra::Format("A ball still in play after {0} s is settled as {1}", flightTime,
                                          MadeTypeName(ShotParams.ShotMadeType)));
        // Either call takes the ball out of play, so this settling happens once per flight. A
        // decided make goes straight to MakeShot, as MissShot would log it as a physics problem
        // first.
        if (ShotParams.ShotMadeType == BBShotParams::EShotMadeType::Miss) {
            MissShot();
        } else {
            MakeShot();
        }
        // BallHitGround is raised once per flight: counting the bounce here keeps a later real
        // landing from raising it again, and a ball that already met the floor is not reported
        // twice.
        if (floorBounceCount == 0) {
            g->hub.BallHitGround.Raise(Report());
            floorBounceCount += 1;
        }
        if (tivra::Rigidbody* body = RigidbodyComp.TryGet()) {
            // A push up, sideways and towards negative z, the shooters' side of the hoop, to free
            // the ball from where it lodged.
            body->SetVelocity(tivra::Vec3(0.8f, 0.5f, -0.8f));
        }
    }
}

void BBBall::OnUpdate() {
    if (prepFrames > 0) {
        --prepFrames;
    }
}

// Only a Live ball may start the sequence here. Entering again from a later step means it bounced
// back up, which breaks the sequence. Failing does not settle the shot: zone events leave it alone
// until the miss zone, the floor or the time limit settles it by its decided type.
void BBBall::EnterAbove() {
    switch (state) {
        case S::Live:
            SetState(S::Success1_Above);
            break;
        case S::Success1_Above:
        case S::Success2_Both:
            tivra::Log::Warning("double entering an above the hoop state");
            SetState(S::Failing);
            break;
        case S::Success3_Below:
            SetState(S::Failing);
            break;
        case S::Init:
        case S::Prep:
        case S::Success:
        case S::Failing:
        case S::Failed:
            break;
        default:
            UnknownState("hoopTriggerAbove entered from unknown state :{0}", state);
            break;
    }
}

// The lower zone counts only when reached from the upper one; a Live ball entering it came in from
// beneath or from the side.
void BBBall::EnterBelow() {
    switch (state) {
        case S::Success1_Above:
            SetState(S::Success2_Both);
            break;
        case S::Success2_Both:
        case S::Success3_Below:
            tivra::Log::Warning("double entering a below the hoop state");
            SetState(S::Failing);
            break;
        case S::Live:
            SetState(S::Failing);
            break;
        case S::Init:
        case S::Prep:
        case S::Success:
        case S::Failing:
        case S::Failed:
            break;
        default:
            UnknownState("hoopTriggerBelow entered from unknown state :{0}", state);
            break;
    }
}

// Leaving the upper zone is progress only while the ball is also in the lower one. From
// Success1_Above it bounced out over the rim; from Live it had entered while gated, so the entry
// was not counted.
void BBBall::ExitAbove() {
    switch (state) {
        case S::Live:
        case S::Success1_Above:
        case S::Success3_Below:
            SetState(S::Failing);
            break;
        case S::Success2_Both:
            SetState(S::Success3_Below);
            break;
        case S::Init:
        case S::Prep:
        case S::Success:
        case S::Failing:
        case S::Failed:
            break;
        default:
            UnknownState("hoopTriggerAbove exited from unknown state :{0}", state);
            break;
    }
}

void BBBall::ExitBelow() {
    switch (state) {
        case S::Success2_Both:
            // The ball hopped back up out of the lower zone. While still in the upper one it
            // returns to Success1_Above and may drop again: Above, Both, Above, Both, Below is
            // still a clean make.
            SetState(inHoopTriggerAbove ? S::Success1_Above : S::Failing);
            break;
        case S::Live:
        case S::Success1_Above:
            SetState(S::Failing);
            break;
        case S::Success3_Below: {
            // Out of the net's foot: its sideways speed is kept within 0 and the net's most.
            if (tivra::Rigidbody* body = RigidbodyComp.TryGet()) {
                const BBGameController* g = Game();
                const float most = g ? g->tuning.maxNetHorizontalVelocity : 0.6f;
                tivra::Vec3 v = body->Velocity();
                v.x = tivra::Clamp(v.x, 0.0f, most);
                v.z = tivra::Clamp(v.z, 0.0f, most);
                body->SetVelocity(v);
            }
            // Set before MakeShot, which passes this ball to `madeEffect`, so the effect can tell
            // a drop through the net from a shot settled by its type.
            droppedThrough = true;
            MakeShot();
            break;
        }
        case S::Init:
        case S::Prep:
        case S::Success:
        case S::Failing:
        case S::Failed:
            break;
        default:
            UnknownState("hoopTriggerBelow exited from unknown state :{0}", state);
            break;
    }
}

void BBBall::OnTriggerEnter(const tivra::Contact& contact) {
    const BBBasket* b = Basket();
    const tivra::Collider* other = contact.other.TryGet();
    if (!b || !other) {
        return;
    }
    BBGameController* g = Game();
    if (other == b->nearHoopTrigger.TryGet()) {
        // The near and behind zones test the state alone, not Gated(), and report settled balls
        // too.
        if (g && state != S::Init && state != S::Prep) {
            g->hub.BallNearHoop.Raise(Report());
        }
        return;
    }
    for (const auto& behind : b->behindHoopTrigger) {
        if (other == behind.TryGet()) {
            if (g && state != S::Init && state != S::Prep) {
                g->hub.BallBehindHoop.Raise(Report());
            }
            return;
        }
    }
    if (other == b->hoopTriggerAbove.TryGet()) {
        // Recorded before the gate is tested, so the flag stays true to where the ball is even
        // when the event itself is ignored.
        inHoopTriggerAbove = true;
        if (!Gated()) {
            EnterAbove();
        }
        return;
    }
    if (Gated()) {
        return;
    }
    if (other == b->hoopTriggerBelow.TryGet()) {
        inHoopTriggerBelow = true;
        EnterBelow();
    } else if (other == b->missHoopTrigger.TryGet()) {
        const tivra::Rigidbody* body = RigidbodyComp.TryGet();
        // The ball may cross this zone on its way up: at a vertical speed of 3 it is ignored, at
        // -3 it is settled. Success3_Below is left out below because that ball is already dropping
        // through the net and ExitBelow will score it.
        const bool falling = body && body->Velocity().y < 0;
        if (falling &&
            (state == S::Live || state == S::Success1_Above || state == S::Success2_Both || state == S::Failing)) {
            MissShot();
        }
    }
}

// The flags are cleared even for a gated ball, and before the state handlers run, since ExitBelow
// reads the upper one.
void BBBall::OnTriggerExit(const tivra::Contact& contact) {
    const BBBasket* b = Basket();
    const tivra::Collider* other = contact.other.TryGet();
    if (!b || !other) {
        return;
    }
    if (other == b->hoopTriggerAbove.TryGet()) {
        inHoopTriggerAbove = false;
        if (!Gated()) {
            ExitAbove();
        }
    } else if (other == b->hoopTriggerBelow.TryGet()) {
        inHoopTriggerBelow = false;
        if (!Gated()) {
            ExitBelow();
        }
    }
}

void BBBall::OnTriggerStay(const tivra::Contact& contact) {
    // The net draws a make towards its middle as it drops.
    const BBBasket* b = Basket();
    const BBGameController* g = Game();
    tivra::Rigidbody* body = RigidbodyComp.TryGet();
    // Only a ball that came in through the upper zone is drawn, and not a decided miss, which must
    // get no help into the net.
    if (!b || !g || !body || contact.other.TryGet() != b->hoopTriggerBelow.TryGet() ||
        (state != S::Success2_Both && state != S::Success3_Below) ||
        ShotParams.ShotMadeType == BBShotParams::EShotMadeType::Miss) {
        return;
    }
    // Height is left out, so the pull is purely sideways and equally strong at any distance: an
    // offset of 0.03 in x and 0.04 in z has length 0.05 and gives the direction (0.6, 0, 0.8). At
    // the very middle there is no direction, and dividing by the length would fail.
    tivra::Vec3 d = b->hoopTriggerBelow->Owner().Position() - Owner().Position();
    d.y = 0;
    const float len = std::sqrt(d.x * d.x + d.z * d.z);
    if (len > 1e-5f) {
        body->AddForce(d / len * g->tuning.netNudgeForceMagnitude);
    }
}

void BBBall::OnContactBegin(const tivra::Contact& contact) {
    const BBBasket* b = Basket();
    const tivra::Collider* other = contact.other.TryGet();
    if (!b || !other || Gated()) {
        return;
    }
    if (other == b->backboardTrigger.TryGet()) {
        Sound("BackboardBounce");
        backboardBounceCount += 1;
        return;
    }
    for (const auto& rim : b->rimTrigger) {
        if (other == rim.TryGet()) {
            // A light touch, such as a ball settling on the ring, neither sounds nor counts as a
            // bounce, while each new touch of the board does both.
            if (contact.impulse > 0.5f) {
                Sound("HoopBounce");
                basketBounceCount += 1;
            }
            return;
        }
    }
    if (other != b->floorTrigger.TryGet()) {
        return;
    }
    // The first three touches play FloorBounce0 to FloorBounce2, later ones nothing. This comes
    // before MissShot, because once the state is Failed the bounce would be silent.
    if (floorBounceCount >= 0 && floorBounceCount <= 2) {
        Sound(tivra::Format("FloorBounce{0}", floorBounceCount));
    }
    // Settled before BallHitGround is raised, so its listeners find the outcome already reported.
    // A ball that is already Success or Failed only bounces on.
    if (state == S::Live || state == S::Success1_Above || state == S::Success2_Both || state == S::Failing) {
        MissShot();
    } else if (state == S::Success3_Below) {
        tivra::Log::Warning("A ball below the rim met the floor before leaving the net");
    }
    if (floorBounceCount == 0) {
        if (BBGameController* g = Game()) {
            g->hub.BallHitGround.Raise(Report());
        }
    }
    if (floorBounceCount >= 0) {
        floorBounceCount += 1;
    }
}

// Scores the ball whatever its decided type, so a miss that drops clean through counts too. The
// effect runs while the ball still has the state it was settled from; Success and the descriptor
// are set before the hub is told, so a listener counting live balls no longer finds this one.
void BBBall::MakeShot() {
    const BBBallMgr* m = manager.TryGet();
    Sound(ShotParams.ShotMadeType == BBShotParams::EShotMadeType::Swish ? "SwishShot" : "MakeShot");
    if (m && m->madeEffect) {
        m->madeEffect(*this);
    }
    SetState(S::Success);
    if (ShotParams.shotDescr) {
        ShotParams.shotDescr->MakeShot();
    }
    if (BBGameController* g = Game()) {
        g->hub.EmitShotMade(Report());
    }
}

// Callers may use this for any ball that failed to drop through: only a decided miss is missed
// here. Another type, such as a Swish that rattled out, is logged and passed on to MakeShot, so
// the release's decision stands.
void BBBall::MissShot() {
    if (ShotParams.ShotMadeType != BBShotParams::EShotMadeType::Miss) {
        const BBStartPoint* sp = ShotParams.StartPoint;
        tivra::Log::Error(tivra::Format(
            "Potential physics issue: Shot shouldn't have missed! ShotParams.Bucket={0} ShotParams.StartPoint={1} "
            "ShotParams.StartPoint.IsPowerball={2} ShotParams.StartPoint.IsFade={3} ShotParams.ShotMadeType={4}",
            sp && sp->Bucket ? sp->Bucket->name : "", sp ? sp->name : "", sp && sp->isPowerballRack,
            sp && sp->isFadeRack, MadeTypeName(ShotParams.ShotMadeType)));
        MakeShot();
        return;
    }
    SetState(S::Failed);
    if (ShotParams.shotDescr) {
        ShotParams.shotDescr->MissShot();
    }
    if (BBGameController* g = Game()) {
        g->hub.ShotMissed.Raise(Report());
    }
}

// Leaves `rollingIndex` alone, so the TakeShot that follows launches the ball now in the hand, and
// a second call before it just preps the same ball again. Without a shot or balls the result is an
// empty reference.
tivra::Ref<BBBall> BBBallMgr::PrepBall(std::function<tivra::Vec3()> attach, const std::shared_ptr<ShotDescr>& shot) {
    if (!shot || Balls.empty()) {
        return {};
    }
    BBBall* ball = Balls[size_t(rollingIndex)].TryGet();
    if (ball) {
        ball->Prep(shot, std::move(attach));
    }
    return Balls[size_t(rollingIndex)];
}

tivra::Ref<BBBall> BBBallMgr::TakeShot(const BBShotParams& p, tivra::Vec3 position, tivra::Vec3 velocity,
                                       tivra::Vec3 spin) {
    if (Balls.empty()) {
        return {};
    }
    tivra::Ref<BBBall> ref = Balls[size_t(rollingIndex)];
    // Advanced before the launch, whose events may prep the next ball at once: that must not be
    // the one just thrown. With three balls, index 2 wraps to 0. The empty check above also keeps
    // the remainder from dividing by zero.
    rollingIndex = (rollingIndex + 1) % int(Balls.size());
    if (BBBall* ball = ref.TryGet()) {
        ball->TakeShot(p, position, velocity, spin);
    }
    return ref;
}

// A ball held in the hand is not counted, nor is a reference whose ball is gone.
int BBBallMgr::CountLiveBalls() const {
    int n = 0;
    for (const auto& ref : Balls) {
        if (const BBBall* b = ref.TryGet(); b && b->IsInPlay()) {
            ++n;
        }
    }
    return n;
}

// An index out of range or a ball that is gone gives the origin, which the caller cannot tell from
// a real position there.
tivra::Vec3 BBBallMgr::BallPosition(int index) const {
    if (index < 0 || index >= int(Balls.size())) {
        return tivra::Vec3(0);
    }
    const BBBall* b = Balls[size_t(index)].TryGet();
    return b ? b->Owner().Position() : tivra::Vec3(0);
}

void BBBallMgr::HideAllBalls() {
    for (const auto& ref : Balls) {
        if (BBBall* b = ref.TryGet()) {
            // Spaced one unit apart by index so the parked balls do not overlap: with the default
            // position, ball 2 waits at (2, -5, 0).
            b->Park(parkPosition + tivra::Vec3(float(b->index), 0, 0));
        }
    }
}

}  // namespace Tivra3PrimeBasketball
