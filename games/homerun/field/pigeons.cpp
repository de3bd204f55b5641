/*
 * Schedules the pigeons over the game's length and runs each as a small state machine: idle until
 * its timer ends, then flying across the outfield, then either hit or gone. Enter handles the
 * changes that involve timers, sounds and rewards, while Update moves the birds and decides when
 * to change. The count, start times and sides come from the seeded stream, so the order of those
 * draws matters.
 */
#include "games/homerun/field/pigeons.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "games/homerun/field/layout.h"

namespace Tivra3PrimeBaseball {

const char* Pigeon::StateName(StateId s) {
    switch (s) {
        case StateId::Idle:
            return "PigeonIdleState";
        case StateId::Flying:
            return "PigeonFlyingState";
        case StateId::Hit:
            return "PigeonHitState";
        default:
            return "";
    }
}

// The manager hands out the timers, so they go back to it here; Release skips those already
// returned, which are null.
Pigeons::~Pigeons() {
    if (context.timers) {
        for (auto& p : pigeons) {
            context.Release(p->idleTimer);
            context.Release(p->flyingTimer);
        }
    }
}

void Pigeons::SpawnPigeons(GameModeType mode) {
    Tivra3PrimeAPI::Tivra3PrimeRandom* random = context.random;
    const int min = context.GetInt("cfg_pigeon_min_num", 0);
    const int max = context.GetInt("cfg_pigeon_max_num", 0);
    // The upper bound is exclusive, hence max + 1. With no store both bounds are 0, so no pigeon
    // is made and the store write in InstantiatePigeon is not reached.
    const int n = random ? random->GetNextRange(min, max + 1) : min;
    const double gameTime = context.GetDouble("cfg_gametime", 90);
    double x = 0;
    int lo = 0, hi = 0;
    double lead = 0;
    if (mode == GameModeType::Turbo) {
        // At least 1 is used as the divisor, so a count of 0 does not divide by zero.
        x = gameTime / double(n > 1 ? n : 1);
        lo = int(-x) / 2;
        hi = int(x) / 2;
        lead = 3;
    } else {
        // With 90 seconds and two pigeons the gap is 78 / 3 = 26 and the jitter runs from -6 to 5.
        // The first starts 30 to 41 seconds in, the second 56 to 67, so they cannot swap order.
        x = (gameTime - 12) / double(n + 1);
        lo = int(-x) / 4;
        hi = int(x) / 4;
        lead = 10;
    }
    for (int i = 1; i <= n; ++i) {
        const int jitter = random ? random->GetNextRange(lo, hi) : lo;
        InstantiatePigeon(i, x * double(i) + double(jitter) + lead);
    }
}

void Pigeons::InstantiatePigeon(int index, double time) {
    auto p = std::make_unique<Pigeon>();
    p->m_id = "pigeon" + std::to_string(index);
    // Must be stored before Enter below, whose idle timer takes its length from this key.
    context.store->SetDouble(p->m_id + "_time", time);
    const int side = context.random ? context.random->GetNextRange(0, 2) : 0;
    p->origin = Layout::kPigeonPoints[size_t(side)];
    p->target = Layout::kPigeonPoints[size_t(1 - side)];
    p->position = p->origin;
    p->rotation = glm::quatLookAtLH(glm::normalize(p->target - p->origin), tivra::Vec3(0, 1, 0));
    // Taken before the move: the pigeon stays where it is on the heap, so the reference holds
    // after the vector owns it.
    Pigeon& pigeon = *p;
    pigeons.push_back(std::move(p));
    Enter(pigeon, Pigeon::StateId::Idle, nullptr);
}

void Pigeons::Enter(Pigeon& p, Pigeon::StateId state, const Ball* ball) {
    // The old state is left first, so both ways out of flight, hit or gone, release the timer and
    // stop the flapping.
    if (p.state == Pigeon::StateId::Idle) {
        context.Release(p.idleTimer);
    } else if (p.state == Pigeon::StateId::Flying) {
        context.Release(p.flyingTimer);
        context.Hooks().PlaySound("StopPigeonFlap");
    }
    p.state = state;
    switch (state) {
        case Pigeon::StateId::Idle:
            p.idleTimer = context.Timer(p.m_id + "_time");
            break;
        case Pigeon::StateId::Flying:
            p.flyingTimer = context.Timer("cfg_pigeon_lifetime");
            context.Hooks().PlaySound("PigeonFlap");
            context.Hooks().PlaySound("PigeonStart");
            break;
        case Pigeon::StateId::Hit: {
            // Knocked away: the spin and the lift are cosmetic, from the engine's own generator.
            tivra::Vec3 d = ball ? p.position - ball->position : tivra::Vec3(0);
            // A ball at the pigeon's own position, or no ball, gives no direction; normalising a
            // zero vector would spread NaN into the velocity. The bird then only gets the upward
            // lift.
            d = glm::length(d) > 0.00001f ? glm::normalize(d) : tivra::Vec3(0);
            p.velocity = d * 30.0f + tivra::Vec3(0, tivra::UnseededRandom::Range(5.0f, 20.0f), 0);
            p.angularVelocity = {0, 0, tivra::UnseededRandom::Range(10.0f, 20.0f)};
            p.hitTimer = 0;
            context.Hooks().TriggerEffect(EffectEnum::PowerupHit, p.position);
            context.Hooks().AddGameTime(context.GetInt("cfg_pigeon_time_bonus", 0));
            context.Hooks().PlaySound("PigeonHit");
            context.Hooks().PigeonHit();
            break;
        }
        default:
            break;
    }
}

void Pigeons::Update(float dt, const Ball* ball) {
    for (auto& owned : pigeons) {
        Pigeon& p = *owned;
        switch (p.state) {
            case Pigeon::StateId::Idle:
                // A pigeon whose wait ends while flying is not allowed stays idle and takes off on
                // the first frame that allows it.
                if (context.Hooks().PigeonsMayFly() && p.idleTimer && p.idleTimer->IsFinished()) {
                    Enter(p, Pigeon::StateId::Flying, ball);
                }
                break;
            case Pigeon::StateId::Flying: {
                const float t = std::clamp(p.flyingTimer->NormalisedTime(), 0.0f, 1.0f);
                p.position = p.origin + (p.target - p.origin) * t;
                if (ball && !ball->BillboardIsHit()) {
                    const double dx = std::fabs(double(p.position.x) - double(ball->position.x));
                    const double dz = std::fabs(double(p.position.z) - double(ball->position.z));
                    // Height is ignored. A ball level with or beyond the pigeon in z counts too,
                    // so a fast one cannot skip past between frames: with the pigeon at 48, a step
                    // from 43 to 53 is never within 4 but still hits, if x is close enough.
                    if (dx < context.GetDouble("cfg_pigeon_distanceX", 2) &&
                        (dz < context.GetDouble("cfg_pigeon_distanceZ", 4) || ball->position.z >= p.position.z)) {
                        Enter(p, Pigeon::StateId::Hit, ball);
                        break;
                    }
                }
                if (p.flyingTimer && p.flyingTimer->IsFinished()) {
                    Enter(p, Pigeon::StateId::Gone, ball);
                }
                break;
            }
            case Pigeon::StateId::Hit:
                p.hitTimer += std::fmod(dt, 60.0f);
                p.velocity.y -= 9.81f * dt;
                p.position += p.velocity * dt;
                p.rotation = p.rotation * tivra::AngleAxis(p.angularVelocity.z * dt * 20, {0, 0, 1});
                // Falls evenly from 1 and dips just under 0 on the step that ends the state.
                p.fade = 1 - p.hitTimer / Pigeon::kDestroyTime;
                if (p.hitTimer > Pigeon::kDestroyTime) {
                    // Set directly, without Enter, since the hit state holds no timer or looping
                    // flap to end.
                    p.state = Pigeon::StateId::Gone;
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace Tivra3PrimeBaseball
