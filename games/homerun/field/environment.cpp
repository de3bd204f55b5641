/*
 * Builds each player through Make, which stores it in `actors` and draws its look; the spawning
 * method then sets what its role needs. The batter, pitcher and catcher pointers only refer into
 * that list. Update steps the players, the ball, the pigeons and the base display in that order
 * and frees destroyed actors last.
 */
#include "games/homerun/field/environment.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "games/homerun/field/character_handedness.h"
#include "games/homerun/field/layout.h"

namespace Tivra3PrimeBaseball {

BaseballEnvironment::BaseballEnvironment(FieldContext& context) : context(context), bases(context), pigeons(context) {}

// The pigeons release their timers while they are torn down here, so the context and its timer
// manager must still be alive.
BaseballEnvironment::~BaseballEnvironment() = default;

// The reference stays good when `actors` grows, because the vector holds pointers to heap actors;
// it ends when Update erases a destroyed actor.
Actor& BaseballEnvironment::Make(ActorKind kind, tivra::Vec3 at) {
    actors.push_back(std::make_unique<Actor>(context, kind, nextActorId++));
    Actor& a = *actors.back();
    a.position = at;
    GenerateLook(a);
    return a;
}

void BaseballEnvironment::GenerateLook(Actor& actor) {
    customization.GenerateCharacter(actor);
}

void BaseballEnvironment::Initialize(GameModeType mode) {
    for (const tivra::Vec3& spot : Layout::kFielderSpots) {
        Actor& fielder = Make(ActorKind::Fielder, spot);
        fielder.LookAlong(bases.HomeBase().position - fielder.position);
        fielder.SetState("ActorFielderIdleState");
    }
    pigeons.SpawnPigeons(mode);
    Actor& catcher = Make(ActorKind::Catcher, Layout::kCatcherSpot);
    catcher.handed = Handedness::Left;
    catcher.LookAlong({0, 0, 1});
    catcher.SetState("ActorCatcherIdleState");
    m_catcher = &catcher;
}

void BaseballEnvironment::ClearPitcher() {
    if (m_pitcher) {
        DestroyActor(m_pitcher);
        m_pitcher = nullptr;
    }
}

void BaseballEnvironment::SpawnPitcher() {
    ClearPitcher();
    // The threshold rises one step per pitcher, whatever the score: from 0 it goes to 25, then 50.
    // At 60 points a spawn that moves it from 25 to 50 still leaves SpawnNewPitcher true.
    m_pitcherChangeScore += m_pitcherChangeFrequency;
    const Handedness handed = CharacterHandednessManager(context.store).PitchersHand();
    const int hand = int(handed);
    Actor& pitcher = Make(ActorKind::Pitcher, Layout::kPitcherSpots[size_t(hand)]);
    pitcher.handed = handed;
    pitcher.LookAlong(bases.HomeBase().position - pitcher.position);
    pitcher.SetState("ActorPitcherIdleState");
    m_pitcher = &pitcher;
    // The next pitcher throws with the other hand.
    CharacterHandednessManager(context.store).PitcherChangeHand();
}

void BaseballEnvironment::GiveBallToPitcher() {
    // Replaces and frees any earlier ball. Spawn the pitcher first: the ball then starts 1.2 above
    // his spot's 0.25, at height 1.45; with no pitcher it keeps the position it was built with.
    m_ball = std::make_unique<Ball>(context);
    if (m_pitcher) {
        m_ball->position = m_pitcher->position + tivra::Vec3(0, 1.2f, 0);
    }
}

void BaseballEnvironment::SpawnBatter() {
    const Handedness handed = CharacterHandednessManager(context.store).BattersHand();
    const int hand = int(handed);
    Actor& batter = Make(ActorKind::Batter, Layout::kBatterSpots[size_t(hand)]);
    batter.handed = handed;
    // He faces the plate side-on: a right-hander looks towards +x, towards first base's side.
    batter.LookAlong(hand == 1 ? tivra::Vec3(1, 0, 0) : tivra::Vec3(-1, 0, 0));
    batter.SetBase(&bases.HomeBase());
    batter.name = "Batters :" + std::to_string(tempID++);
    batter.m_fadeAlpha = 0;
    batter.m_fadeInDelay = context.Timer("cfg_batterFadeDelay_time");
    batter.SetState("ActorBatterGettingReadyState");
    // Only the newest batter is tracked here; an earlier one stays in `actors`, where Update goes
    // on moving him as a runner.
    m_batter = &batter;
}

Actor& BaseballEnvironment::SpawnRunnerOn(int base) {
    Actor& runner = Make(ActorKind::Batter, bases.Base(base).position);
    runner.name = "Batter: " + std::to_string(tempID++);
    runner.holdsBat = false;
    runner.m_fadeAlpha = 1;
    bases.PlaceRunner(runner, base);
    runner.LookAlong(bases.Base(base).m_nextBase->position - runner.position);
    return runner;
}

void BaseballEnvironment::DestroyActor(Actor* actor) {
    if (!actor) {
        return;
    }
    bases.Forget(actor);
    if (m_batter == actor) {
        m_batter = nullptr;
    }
    if (m_pitcher == actor) {
        m_pitcher = nullptr;
    }
}

void BaseballEnvironment::Update(float dt) {
    // The index and the reference to a heap actor both survive an update that adds players to the
    // vector.
    for (size_t i = 0; i < actors.size(); ++i) {
        Actor& a = *actors[i];
        if (a.destroyed) {
            continue;
        }
        a.Update(dt, m_ball.get());
        if (a.kind == ActorKind::Batter) {
            bases.UpdateRunner(a);
        }
    }
    if (m_ball) {
        m_ball->Update(dt);
    }
    // The pigeons are tested after the ball has moved, so they see this frame's position, while
    // the players above saw the one before.
    pigeons.Update(dt, m_ball.get());
    bases.UpdateDisplay();
    // Must come before the erase, which frees the actors and would leave these pointers dangling.
    if (m_batter && m_batter->destroyed) {
        m_batter = nullptr;
    }
    if (m_pitcher && m_pitcher->destroyed) {
        m_pitcher = nullptr;
    }
    actors.erase(
        std::remove_if(actors.begin(), actors.end(), [](const std::unique_ptr<Actor>& a) { return a->destroyed; }),
        actors.end());
}

void BaseballEnvironment::LateUpdate() {
    if (m_batter && !m_batter->destroyed) {
        m_batter->LateUpdate(m_ball.get());
    }
}

}  // namespace Tivra3PrimeBaseball
