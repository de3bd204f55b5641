#pragma once
// The arena follows the crowd's energy: the fans jump higher and faster, the stand lamps brighten, the coloured
// disco lamps speed up (and strobe past a threshold), and camera flashes pop in the stands more often. A long
// streak or a perfect rack sets off a short flurry of flashes with the shutters' sound.

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/render3d/light.h"
#include "engine/scene/component.h"
#include "games/basketball/core/bb_game_controller.h"

namespace Tivra3PrimeBasketball {

class BBWorld;

// The stands' camera flashes: a rate of flashes a second that follows the intensity, and a flurry that lifts it
// for a moment (the ordinary feed waits meanwhile).
class CameraFlashesController {
public:
    float minFlashRate = 1.0f, maxFlashRate = 12.0f, flurryMultiplier = 4.0f;
    float pendingIntensity = 0, currentIntensity = 0;
    bool doNotInterrupt = false, isFlurrying = false;
    // False: the stands are hidden, and a flurry does not start.
    bool active = true;

    void SetFlashIntensity(float intensity);
    // Lifts the rate to the intensity times `flurryMultiplier` for `flurryTime`, a quarter of that for a second
    // more, then back to the intensity, taking over what came in meanwhile.
    void StartFlurry(float flurryTime, bool canInterrupt);
    // The flurry's steps, on game seconds.
    void Advance(float dt);
    // Flashes a second now.
    float Rate() const { return emission; }
    static float EmissionFor(float minRate, float maxRate, float intensity);

private:
    void Emit(float intensity) { emission = EmissionFor(minFlashRate, maxFlashRate, intensity); }
    int flurryStep = -1;
    float flurryWait = 0;
    float emission = 0;
};

class MetricReactiveBackgroundStatesController : public tivra::Component {
public:
    tivra::Ref<BBWorld> world;
    // The fans, the stand lamps (with their intensities at rest) and the coloured lamps.
    std::vector<tivra::Ref<tivra::SceneObject>> crowd;
    std::vector<tivra::Ref<tivra::Light>> crowdLights;
    std::vector<float> crowdLightBase;
    std::vector<tivra::Ref<tivra::Light>> discoLights;
    // The flash sprites in the stands, used in turn.
    std::vector<tivra::Ref<tivra::SceneObject>> flashes;
    CameraFlashesController fxCameraFlashes;
    float minCrowdLightIntensity = 0.25f, maxCrowdLightIntensity = 3;
    float goingNutsThreshold = 0.75f;
    float maxJumpHeight = 1, maxMoveSpeed = 1;
    float currentExcitement = 0;
    std::function<void(const std::string& key, float delay)> playSound;

    // Listens to a new game's streaks and perfect racks.
    void Attach(BBGameController& game);
    void ShotStreakSpike(int currentStreak);
    void RackStreakSpike();
    // The energy the arena shows: the larger of the crowd's short and long energy, 0 to 1; 0.8 before a game.
    float ReadExcitement() const;

protected:
    void OnUpdate() override;

private:
    void Apply(float applied);
    void Spike();
    void MoveCrowd(float dt);
    void PopFlashes(float dt);
    double lastUpdateTime = -1;
    float excitement = 0.15f, crowdLight = 1, discoLight = 1;
    float timeX = 0, timeY = 0, discoClock = 0, flashDebt = 0;
    size_t nextFlash = 0;
    std::vector<float> flashAge;
    std::vector<float> crowdRest;
    std::minstd_rand flashRandom{20270101};
    std::weak_ptr<BBGameController> game;
};

}  // namespace Tivra3PrimeBasketball
