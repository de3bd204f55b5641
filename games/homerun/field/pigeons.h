#pragma once
// Pigeons crossing the outfield. The number and each one's waiting time and side are drawn from the seeded
// stream when the game is set up; a pigeon waits hidden until its time comes and it may fly, then crosses in a
// straight line. One touched by the ball on its way to a billboard is knocked away and gives the clock seconds.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "games/homerun/field/ball.h"
#include "games/homerun/field/field_context.h"
#include "games/homerun/game/config.h"

namespace Tivra3PrimeBaseball {

class Pigeon {
public:
    enum class StateId { Idle, Flying, Hit, Gone };
    std::string m_id;
    tivra::Vec3 origin{0}, target{0}, position{0};
    tivra::Vec3 velocity{0}, angularVelocity{0};
    tivra::Quat rotation{1, 0, 0, 0};
    StateId state = StateId::Idle;
    float fade = 1;
    float hitTimer = 0;
    // Lent by the timer manager, which outlives its holders; given back through `Release` when done with.
    Tivra3PrimeAppKit::SafeTimer* idleTimer = nullptr;
    Tivra3PrimeAppKit::SafeTimer* flyingTimer = nullptr;
    static constexpr float kDestroyTime = 1.2f;
    static const char* StateName(StateId s);
    bool Visible() const { return state == StateId::Flying || state == StateId::Hit; }
};

class Pigeons {
public:
    explicit Pigeons(FieldContext& context) : context(context) {}
    ~Pigeons();

    // The schedule: the number, then each pigeon's jitter and side, from the seeded stream.
    void SpawnPigeons(GameModeType mode);
    void InstantiatePigeon(int index, double time);
    // One frame: waiting, flying (and the hit test against the ball), knocked away.
    void Update(float dt, const Ball* ball);

    const std::vector<std::unique_ptr<Pigeon>>& All() const { return pigeons; }

private:
    void Enter(Pigeon& p, Pigeon::StateId state, const Ball* ball);
    FieldContext& context;
    std::vector<std::unique_ptr<Pigeon>> pigeons;
};

}  // namespace Tivra3PrimeBaseball
