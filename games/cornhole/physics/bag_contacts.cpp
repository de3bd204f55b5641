// What a bag does when it meets something: the first contact's entry, the board's and the ground's corrections, the
// bookkeeping of bags it touched and the joins that make two touching bags move together, the trigger volumes that
// decide where it scores, and the short corrections (magic bounces) applied on every physics step while they last.
#include <algorithm>
#include <climits>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "games/cornhole/physics/bag.h"
#include "games/cornhole/physics/bag_world.h"
#include "games/cornhole/rules/tuning_curves.h"
#include "games/cornhole/world/game_state.h"

namespace Tivra3PrimeCornhole {

using tivra::Vec3;

namespace {

Vec3 Normalised(Vec3 v) {
    const float length = glm::length(v);
    return length < 0.00001f ? Vec3(0) : v / length;
}

}  // namespace

void BagSub::OnContactBegin(const tivra::Contact& contact) {
    if (Bag* b = bag.TryGet()) {
        b->HandleCollisionEnter(*this, contact);
    }
}

void BagSub::OnTriggerEnter(const tivra::Contact& contact) {
    tivra::Collider* other = contact.other.TryGet();
    BoardTrigger* trigger = other ? other->Owner().GetComponent<BoardTrigger>() : nullptr;
    if (Bag* b = bag.TryGet(); b && trigger) {
        b->HandleTriggerEnter(*this, *trigger);
    }
}

void BagSub::OnTriggerExit(const tivra::Contact& contact) {
    tivra::Collider* other = contact.other.TryGet();
    BoardTrigger* trigger = other ? other->Owner().GetComponent<BoardTrigger>() : nullptr;
    if (Bag* b = bag.TryGet(); b && trigger) {
        b->HandleTriggerExit(*this, *trigger);
    }
}

Vec3 Bag::BoardNormal() const {
    Board* board = world->TargetBoard();
    tivra::SceneObject* plane = board ? board->InteractionPlane.TryGet() : nullptr;
    return plane ? Normalised(plane->TransformDirection(Vec3(0, 1, 0))) : Vec3(0, 1, 0);
}

// Sorts a contact by what the sub-body met: another bag, the Board, the Ground or something else.
// Sub-bodies report separately, so one landing can bring several calls; hasHitGround and
// BagCollisionCheckFrames hold back the repeats.
void Bag::HandleCollisionEnter(BagSub& sub, const tivra::Contact& contact) {
    tivra::Collider* other = contact.other.TryGet();
    if (!other || other->AttachedBody() == sub.RigidbodyComp.TryGet()) {
        return;
    }
    if (BagSub* otherSub = other->Owner().GetComponent<BagSub>()) {
        Bag* rhs = otherSub->bag.TryGet();
        if (!rhs) {
            return;
        }
        if (rhs == this) {
            tivra::Log::Error("Bag colliding with itself -= shouldn't be possibler with current");
            return;
        }
        if (state == EState::Idle) {
            // A resting bag that is hit goes live again. If the other bag is still in Carry, its
            // own contact has not been handled yet, so the reentry waits in that bag's
            // OnCarryAdjust until its entry is done. Either bag may be gone by then, hence the
            // second check of both references.
            tivra::Ref<Bag> self(this), them(rhs);
            auto reentry = [self, them] {
                Bag* b = self.TryGet();
                Bag* r = them.TryGet();
                if (b && r) {
                    b->ReenterLive(b->isFirstCollisionThisTurn);
                    b->isFirstCollisionThisTurn = false;
                    b->HandleBagBagCollision(*r);
                }
            };
            if (rhs->state == EState::Carry) {
                rhs->OnCarryAdjust.push_back(reentry);
            } else {
                reentry();
            }
        } else if (state == EState::Live) {
            HandleBagBagCollision(*rhs);
        } else if (state == EState::Carry) {
            ContactEntry();
            HandleBagBoardCollision();
            UpdateVelocity(true);
            // Taking the list out first lets an action add to OnCarryAdjust without upsetting the
            // loop.
            auto actions = std::move(OnCarryAdjust);
            OnCarryAdjust.clear();
            for (auto& action : actions) {
                action();
            }
            HandleBagBagCollision(*rhs);
        }
    } else if (other->Owner().GetComponentInParent<Board>()) {
        if (state == EState::Carry) {
            ContactEntry();
            HandleBagBoardCollision();
            auto actions = std::move(OnCarryAdjust);
            OnCarryAdjust.clear();
            for (auto& action : actions) {
                action();
            }
            world->PlayBagSound("BagHitsBoard");
        }
    } else if (other->Owner().GetComponentInParent<Ground>()) {
        if (state == EState::Carry) {
            LiveTime = 0;
            BeginRetros();
            // This replaces the count that BeginRetros has just taken from the tuning, so it has
            // to come after that call.
            fireRetroFrames = 3;
            UpdateVelocity(true);
            SetPhysicsState(EPhysicsState::Unlocked);
        }
        if ((state == EState::Carry || state == EState::Live || state == EState::Idle) && !hasHitGround) {
            ApplyBagGroundMagicBounces();
            // Holed is left alone, so a bag that dropped through the hole keeps its score when it
            // reaches the ground.
            if (scoreState == EScoreState::NoScore || scoreState == EScoreState::Board) {
                SetScoreState(EScoreState::Floored);
            }
            hasHitGround = true;
            world->PlayBagSound("BagHitsGround");
            BeginDying();
        }
        return;
    }
    if (state == EState::Carry) {
        ContactEntry();
    }
    CollisionOccured.Raise(tivra::Ref<Bag>(this));
}

// Counts the sub-bodies inside each type of volume. The actions belong to the step from 0 to 1, so
// the first sub-body to enter sets them off and the others just raise the count.
void Bag::HandleTriggerEnter(BagSub&, BoardTrigger& trigger) {
    const int type = int(trigger.Type);
    if (type < 0 || type >= kBoardTriggerTypes) {
        OutOfRange("BoardTrigger.EType", type);
    }
    if (triggerCounts[size_t(type)] == 0) {
        switch (trigger.Type) {
            case BoardTrigger::EType::OnBoard:
                world->Delegates().BagOnBoard.Raise(tivra::Ref<Bag>(this));
                if (scoreState == EScoreState::NoScore) {
                    SetScoreState(EScoreState::Board);
                }
                break;
            case BoardTrigger::EType::Near:
                world->Delegates().BagNearBoard.Raise(tivra::Ref<Bag>(this));
                break;
            case BoardTrigger::EType::VeryNear:
                // A bag still in Carry loosens here, before it touches the board, so that it lands
                // soft and with the finer physics step already on.
                if (state == EState::Carry) {
                    SetPhysicsState(EPhysicsState::Unlocked);
                    highFidelityMode = true;
                    highFidelityFrames = 3;
                    world->SetInHighFidelityPhysicsMode(true);
                }
                break;
            default:
                break;
        }
    }
    triggerCounts[size_t(type)] += 1;
}

// A volume is left when its last sub-body goes, seen as a count of 1 before the decrement. Leaving
// AboveHole while BelowHole is occupied means the bag went down through the hole, which scores
// Holed; with BelowHole empty it does not. Leaving OnBoard takes back a Board score but not a
// Holed one.
void Bag::HandleTriggerExit(BagSub&, BoardTrigger& trigger) {
    const int type = int(trigger.Type);
    if (type < 0 || type >= kBoardTriggerTypes) {
        OutOfRange("BoardTrigger.EType", type);
    }
    if (triggerCounts[size_t(type)] == 1) {
        if (trigger.Type == BoardTrigger::EType::OnBoard && scoreState == EScoreState::Board) {
            SetScoreState(EScoreState::NoScore);
        }
        if (trigger.Type == BoardTrigger::EType::AboveHole &&
            triggerCounts[size_t(BoardTrigger::EType::BelowHole)] > 0 && scoreState != EScoreState::Holed) {
            SetScoreState(EScoreState::Holed);
        }
    }
    triggerCounts[size_t(type)] = std::max(0, triggerCounts[size_t(type)] - 1);
}

// Queues the landing's corrections: drag chosen by loft, and a twisting push from travel, spin and
// loft. `from` is noted before anything is added, so that ApplyNewBounces applies the new ones
// alone.
void Bag::HandleBagBoardCollision() {
    const GameTuning& tuning = world->Tuning();
    const Vec3 d = Normalised(VelocityLast);
    const float x = CurrentThrowData.WorkingLoftN();
    const float coef = CurrentThrowData.IsFlipped() ? tuning.SlickSideBagMagicBagBoardCoef : 1.0f;
    const size_t from = liveMagicBounces.size();
    const auto& table = tuning.MagicBagBoardBounces;
    auto drag = [&](const MagicBounceTuning& t, float weight) {
        MagicBounce b;
        b.Pattern = MagicBounce::EPattern::Drag;
        // The bounce keeps a pointer into the tuning and reads it on later steps, so the table
        // must not move or be freed while bounces last.
        b.Tuning = &t;
        b.Weight = weight;
        liveMagicBounces.push_back(b);
    };
    if (!table.empty()) {
        if (x < table.front().AngleOfAttack) {
            drag(table.front(), coef);
        } else if (x >= table.back().AngleOfAttack) {
            drag(table.back(), coef);
        } else {
            // Entries must be in ascending AngleOfAttack. With neighbours at 0.2 and 0.6 and x =
            // 0.3, t is 0.25 and the weights are 0.75 and 0.25 of coef. The divisor cannot be
            // zero, since x is at or above one entry and below the next.
            for (size_t i = 0; i + 1 < table.size(); ++i) {
                if (x < table[i + 1].AngleOfAttack) {
                    const float t =
                        (x - table[i].AngleOfAttack) / (table[i + 1].AngleOfAttack - table[i].AngleOfAttack);
                    drag(table[i], coef * (1 - t));
                    drag(table[i + 1], coef * t);
                    break;
                }
            }
        }
    }
    Vec3 u = Up;
    if (u.y < 0) {
        u = -u;
    }
    const Vec3 n = BoardNormal();
    const Vec3 axis = glm::cross(d, n);
    // axis is at right angles to the board's normal, so a bag lying flat to the board has a dot
    // product of zero and gets no push. Travel straight along the normal makes axis itself zero.
    const float strength = glm::dot(axis, u) * tuning.MagicTwistStrength *
                           tuning.SpinToTwistStrength.Evaluate(CurrentThrowData.WorkingSpin()) *
                           tuning.LoftToTwistStrength.Evaluate(x);
    MagicBounce twist;
    twist.Pattern = MagicBounce::EPattern::Force;
    twist.Tuning = &tuning.MagicTwist;
    twist.ForceVector = axis * strength;
    liveMagicBounces.push_back(twist);
    ApplyNewBounces(from);
}

// The drag is just queued: unlike the board's corrections, it first acts in the next
// UpdateMagicBounces.
void Bag::ApplyBagGroundMagicBounces() {
    MagicBounce b;
    b.Pattern = MagicBounce::EPattern::Drag;
    b.Tuning = &world->Tuning().MagicBagGroundBounce;
    liveMagicBounces.push_back(b);
}

// Measures how strongly this bag should follow rhs, then starts, strengthens or leaves a join. The
// frame map lets one check of the pair through in a frame, however many sub-bodies touch.
void Bag::HandleBagBagCollision(Bag& rhs) {
    const GameTuning& tuning = world->Tuning();
    const int frame = world->FrameCount();
    auto checked = BagCollisionCheckFrames.find(IdKey(rhs.Id()));
    if (checked != BagCollisionCheckFrames.end() && checked->second >= frame) {
        return;
    }
    if (!Collided(rhs)) {
        BagsCollidedWith.push_back(tivra::Ref(&rhs));
    }
    const Vec3 rel = VelocityStart - rhs.VelocityStart;
    const float speed = glm::length(rel);
    const Vec3 r = speed > 0.00001f ? rel / speed : Vec3(0);
    const Vec3 s = Normalised(Position() - rhs.Position());
    // -dot(s, r) is 1 for a head-on hit: moving along (1, 0, 0) towards a bag on that side gives s
    // = (-1, 0, 0) and r = (1, 0, 0). The last curve gets 1 for an approach along the board's
    // normal and 0 for a slide across it.
    const float strength = tuning.MagicJoinStrength_DotCurve.Evaluate(-glm::dot(s, r)) *
                           tuning.MagicJoinStrength_PowCurve.Evaluate(speed) *
                           tuning.MagicJoinStrength_UpCurve.Evaluate(std::fabs(glm::dot(BoardNormal(), r)));
    const bool hadEntry = checked != BagCollisionCheckFrames.end();
    // A strength of 0.9 or more stores INT_MAX, which ends the checks of this pair; a weaker hit
    // may be measured again in a later frame. hadEntry is read first because this write creates
    // the entry.
    BagCollisionCheckFrames[IdKey(rhs.Id())] = strength < 0.9f ? frame : INT_MAX;
    // The sound goes with the first check and the faster bag, so that two bags handling the same
    // hit do not both play it.
    if (!hadEntry && glm::dot(Velocity, Velocity) > glm::dot(rhs.Velocity, rhs.Velocity)) {
        if (const BagHitsBagSound* sound = BagHitsBagSoundFor(world->BagHitsBagSounds(), speed);
            sound && !sound->Sound.empty()) {
            world->PlayBagSound(sound->Sound);
        }
    }
    if (strength <= 0) {
        return;
    }
    for (MagicBounce& b : liveMagicBounces) {
        if (b.Pattern == MagicBounce::EPattern::Join && b.JoinRhs.Id() == rhs.Id()) {
            // A running join restarts when the new strength beats it by more than 0.1: a weight of
            // 0.5 needs more than 0.6. If rhs holds a join back to this bag, that one is raised
            // too.
            if (strength > b.Weight + 0.1f) {
                b.TimeAccum = 0;
                b.Weight = strength;
                rhs.PromoteMagicBagJoin(*this, strength);
            }
            return;
        }
    }
    // deadMagicJoins is filled when a join starts, not when it ends, so no second join with the
    // same bag follows once the first has run out.
    if (std::find(deadMagicJoins.begin(), deadMagicJoins.end(), IdKey(rhs.Id())) != deadMagicJoins.end() ||
        rhs.state == EState::Init || rhs.state == EState::InHand || rhs.state == EState::Dying ||
        rhs.state == EState::Dead) {
        return;
    }
    // Noted before the join pushes the bag, and for the first bump alone.
    if (!HasBeenBumpedStart && VelocityMag < tuning.StoppedVelThreshold) {
        HasBeenBumpedStart = true;
        HasBeenBumpedStartPos = Position();
    }
    const size_t from = liveMagicBounces.size();
    MagicBounce join;
    join.Pattern = MagicBounce::EPattern::Join;
    join.Tuning = &tuning.MagicBagBagBounce;
    join.Weight = strength;
    join.JoinRhs = tivra::Ref(&rhs);
    liveMagicBounces.push_back(join);
    deadMagicJoins.push_back(IdKey(rhs.Id()));
    ApplyNewBounces(from);
}

void Bag::PromoteMagicBagJoin(Bag& rhs, float strength) {
    for (MagicBounce& b : liveMagicBounces) {
        if (b.Pattern == MagicBounce::EPattern::Join && b.JoinRhs.Id() == rhs.Id()) {
            if (strength > b.Weight) {
                b.TimeAccum = 0;
                b.Weight = strength;
            }
            return;
        }
    }
}

void Bag::BeginRetros() {
    FireRetros();
    fireRetroFrames = world->Tuning().RetroFrames;
}

// Takes the share `a` off the velocity along the board's normal and leaves the motion across it.
// With n = (0, 1, 0) and a = 0.5, (3, -4, 0) becomes (3, -2, 0).
void Bag::FireRetros() {
    const float a = world->Tuning().LoftToRetroStrength.Evaluate(CurrentThrowData.WorkingLoftN());
    const Vec3 n = BoardNormal();
    for (auto& ref : BagSubs) {
        tivra::Rigidbody& body = *ref->RigidbodyComp;
        if (body.IsKinematic()) {
            continue;
        }
        const Vec3 v = body.Velocity();
        body.SetVelocity(v - a * glm::dot(v, n) * n);
    }
}

// Adds one bounce's share to the running sums and returns true once its curve has run out. The
// curve is read before TimeAccum advances, so the first call samples time 0.
bool Bag::UpdateMagicBouncesSubA(MagicBounce& bounce, float step, float& drag, Vec3& force, Vec3& impulse) {
    if (!bounce.Tuning || bounce.TimeAccum > LastKeyTime(bounce.Tuning->Curve)) {
        return true;
    }
    const float k = bounce.Tuning->CurveMult * bounce.Tuning->Curve.Evaluate(bounce.TimeAccum) * bounce.Weight;
    switch (bounce.Pattern) {
        case MagicBounce::EPattern::Force:
            force += bounce.ForceVector * k;
            break;
        case MagicBounce::EPattern::Join:
            if (const Bag* rhs = bounce.JoinRhs.TryGet()) {
                // The factor is 1 at a step of 0.01 and 0.5 at 0.005, so halving the step does not
                // double the pull. A join whose other bag is gone adds nothing and ages out.
                impulse += (rhs->Velocity - Velocity) * (step / 0.01f) * k;
            }
            break;
        case MagicBounce::EPattern::Drag:
            drag += k;
            break;
    }
    bounce.TimeAccum += step;
    return false;
}

// Damping is set, not added to, so the drag falls back by itself once the bounces end. Each
// sub-body that is not kinematic gets the full force and impulse, not a share of them.
void Bag::UpdateMagicBouncesSubB(float drag, Vec3 force, Vec3 impulse) {
    for (auto& ref : BagSubs) {
        tivra::Rigidbody& body = *ref->RigidbodyComp;
        body.SetDamping(drag, body.AngularDamping());
        if (body.IsKinematic()) {
            continue;
        }
        if (glm::dot(force, force) >= 9.9999994e-11f) {
            body.AddForce(force);
        }
        if (glm::dot(impulse, impulse) >= 9.9999994e-11f) {
            body.AddForce(impulse, tivra::ForceMode::Impulse);
        }
    }
}

void Bag::UpdateMagicBounces(float step) {
    float drag =
        (state == EState::Live || state == EState::Idle || state == EState::Dying) ? world->Tuning().BagDragBase : 0.0f;
    Vec3 force(0), impulse(0);
    for (size_t i = 0; i < liveMagicBounces.size();) {
        if (UpdateMagicBouncesSubA(liveMagicBounces[i], step, drag, force, impulse)) {
            liveMagicBounces.erase(liveMagicBounces.begin() + long(i));
        } else {
            ++i;
        }
    }
    UpdateMagicBouncesSubB(drag, force, impulse);
}

// The bounces a contact has just added, applied once inside the contact, nothing removed.
void Bag::ApplyNewBounces(size_t from) {
    // The new bounces also age by one step here. Damping covers the base and these bounces alone
    // until the next UpdateMagicBounces sums up all of them.
    float drag = world->Tuning().BagDragBase;
    Vec3 force(0), impulse(0);
    const float step = tivra::Time::FixedDeltaTime();
    for (size_t i = from; i < liveMagicBounces.size(); ++i) {
        UpdateMagicBouncesSubA(liveMagicBounces[i], step, drag, force, impulse);
    }
    UpdateMagicBouncesSubB(drag, force, impulse);
}

}  // namespace Tivra3PrimeCornhole
