#pragma once
// A score label standing in the course: it shows points over where they were won for its life, then flies
// straight to the score display's place in the world, speeding up, and hands the display its count as it lands.
// One that does not fly (an effect) just goes at the end of its life. Labels go back to their pool to serve again.

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/golf/course/golf_vector.h"

namespace tivra {
class SceneObject;
class WorldLabel;
}  // namespace tivra

namespace Tivra3PrimeGolf {

class ScoreFlyout : public tivra::Component {
public:
    float lifeTime = 1;
    float moveSpeed = 25;  // world units a second
    tivra::Ref<tivra::WorldLabel> text;
    // The score display: where it stands in the world (its height ignored while flying), what it holds, and the
    // count that catches up with it as a label lands.
    struct Display {
        Vec3 target{0};
        std::function<void(int score)> addToHudScore;
        std::function<void()> countUp;
    };

    static ScoreFlyout* Build(tivra::SceneObject* parent);
    // Shows nothing but its look over a place, flying or not.
    void DisplayEffect(Vec3 position, bool flies, const Display& display);
    // Shows the points over where they were won; the display holds them at once and counts them as it lands.
    void DisplayScore(Vec3 position, int score, const Display& display);
    // One frame of game time.
    void Step(float dt);

    bool FlysToTarget() const { return flysToTarget; }
    int MyScore() const { return myScore; }
    float CurrentSpeed() const { return currentSpeed; }
    // Raised when it goes back to its pool.
    std::function<void(ScoreFlyout*)> despawned;

protected:
    void OnUpdate() override;

private:
    void Despawn();
    Display display;
    Vec3 target{0};
    float distSq = 0, currentSpeed = 0, timeLeft = 0;
    bool flysToTarget = false;
    int myScore = 0;
};

// The labels kept for the course's score fly-outs.
class ScoreFlyoutPool : public tivra::Component {
public:
    ScoreFlyout* Take();
    size_t Idle() const { return idle.size(); }

private:
    std::vector<tivra::Ref<ScoreFlyout>> idle;
};

}  // namespace Tivra3PrimeGolf
