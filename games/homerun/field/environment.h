#pragma once
// The field: it puts the fielders, the catcher and the pigeons out once a game, and before each pitch a pitcher,
// a fresh ball, a batter when there is none and the bat. It holds every player, the ball, the bases and the
// pigeons, and steps them each frame. The pitcher's hand alternates from one pitcher to the next; the batter's
// changes when the play loop says so.

#include <memory>
#include <vector>

#include "games/homerun/field/actors.h"
#include "games/homerun/field/ball.h"
#include "games/homerun/field/bases.h"
#include "games/homerun/field/character_customization.h"
#include "games/homerun/field/pigeons.h"

namespace Tivra3PrimeBaseball {

class BaseballEnvironment {
public:
    explicit BaseballEnvironment(FieldContext& context);
    ~BaseballEnvironment();

    // The score step between pitcher changes, and the score at which the next pitcher comes.
    int m_pitcherChangeFrequency = 25;
    int m_pitcherChangeScore = 0;
    int tempID = 0;

    void Initialize(GameModeType mode);
    void SpawnPitcher();
    bool SpawnNewPitcher(int score) const { return score >= m_pitcherChangeScore; }
    void GiveBallToPitcher();
    void SpawnBatter();
    // A batter made on a base (the loaded-bases powerup).
    Actor& SpawnRunnerOn(int base);
    void DestroyActor(Actor* actor);
    void DestroyBall() { m_ball.reset(); }
    void ClearPitcher();

    // One frame: players, ball, runners, pigeons; then the late step of the swing.
    void Update(float dt);
    void LateUpdate();

    Actor* Batter() { return m_batter; }
    void ForgetBatter() { m_batter = nullptr; }
    Actor* Pitcher() { return m_pitcher; }
    Actor* Catcher() { return m_catcher; }
    Ball* GetBall() { return m_ball.get(); }
    BaseballBases& Bases() { return bases; }
    Pigeons& GetPigeons() { return pigeons; }
    CharacterCustomizationManager& Customization() { return customization; }
    const std::vector<std::unique_ptr<Actor>>& Actors() const { return actors; }
    // Counts a pitch made and a ball caught, for the presentation's sounds.
    int nextActorId = 1;

    FieldContext& context;

private:
    Actor& Make(ActorKind kind, tivra::Vec3 at);
    void GenerateLook(Actor& actor);

    BaseballBases bases;
    Pigeons pigeons;
    CharacterCustomizationManager customization;
    std::vector<std::unique_ptr<Actor>> actors;
    // Three of `actors`, which owns them; cleared before an actor goes.
    Actor* m_batter = nullptr;
    Actor* m_pitcher = nullptr;
    Actor* m_catcher = nullptr;
    std::unique_ptr<Ball> m_ball;
};

}  // namespace Tivra3PrimeBaseball
