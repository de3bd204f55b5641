#pragma once
// The stadium: the field with its yard lines and end zone, the goal with its posts, the stands with the crowd and
// the flashes of its cameras, the floodlights, the kicker and holder on their jig with the ball's template, and the
// camera nodes. Everything the world needs of it comes back in `StadiumParts`.

#include <functional>
#include <vector>

#include "engine/core/object.h"

namespace tivra {
class Camera;
class Scene;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeFieldGoalKicker {

class CameraFlasher;
class Goal;
class MainCameraController;
class PlayerJig;
class PowerupWHud;
class PigeonMgr;
class WindClouds;
class WindTassel;

// What the scene builder wires next, read once while the scene is built; every pointer is to an object of the scene
// being built, which outlives the builder's call.
struct StadiumParts {
    tivra::SceneObject* root = nullptr;
    tivra::Camera* camera = nullptr;
    MainCameraController* mainCamera = nullptr;
    Goal* goal = nullptr;
    PlayerJig* jig = nullptr;
    PowerupWHud* cards = nullptr;
    PigeonMgr* pigeons = nullptr;
    // The crowd's camera flashes, one a stand.
    std::vector<tivra::Ref<CameraFlasher>> flashers;
    // Bunches of points above the stands where fireworks go off.
    std::vector<std::vector<tivra::Ref<tivra::SceneObject>>> fireworkEmitters;
    // The streamers on the uprights, which the world's wind blows.
    std::vector<tivra::Ref<WindTassel>> tassels;
    // The clouds the wind drives over the sky.
    WindClouds* clouds = nullptr;
    tivra::SceneObject* introCameraNode = nullptr;
    tivra::SceneObject* outroCameraNode = nullptr;
    // The kickers of the intro (with the ball he juggles) and of the outro.
    tivra::SceneObject* introKicker = nullptr;
    tivra::SceneObject* introBall = nullptr;
    tivra::SceneObject* outroKicker = nullptr;
    // Repaints the stadium in a skin's look: the second skin's night game, or the day's.
    std::function<void(bool pn)> applySkin;
};

// `pn`: the second skin's night game under purple lights; otherwise the day's green and gold.
StadiumParts BuildStadium(tivra::Scene& scene, bool pn);

}  // namespace Tivra3PrimeFieldGoalKicker
