#pragma once
// Three of the wind's displays in the stadium: an arrow high in the view that turns with the kick's wind as the
// camera sees it, coloured and pulsing by its speed, the streaks of dust and litter the wind carries across the
// field, and the clouds it drives over the sky. None of them changes the game.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render3d/lit_material.h"
#include "engine/scene/component.h"
#include "games/fieldgoal/rules/game_state.h"

namespace tivra {
class Camera;
class MeshRenderer;
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeFieldGoalKicker {

// The arrow stands apart from the stadium on a layer of its own, seen by the rig's own small camera (an inset
// over the view of play, drawn into `viewSlot`'s place on the screen).
class WindArrowRig : public tivra::Component {
public:
    static constexpr int kLayer = 8;

    float NoWindSpeedThreshMph = 1;
    // The camera whose forward and right the arrow turns against.
    tivra::Ref<tivra::Camera> mainCamera;
    tivra::Ref<tivra::Camera> camera;
    // The interface's place for the arrow: the rig's camera draws into its rectangle each frame.
    tivra::Ref<tivra::RectTransform> viewSlot;
    tivra::Ref<tivra::SceneObject> rotator;
    tivra::Ref<tivra::MeshRenderer> mesh;
    tivra::Color clr_WindNone = tivra::Color::Hex(0xb0bec5), clr_WindSlow = tivra::Color::Hex(0x66bb6a),
                 clr_WindMedium = tivra::Color::Hex(0xffca28), clr_WindFast = tivra::Color::Hex(0xef5350);
    bool inNoWind = true;
    float scrollSpeed = 0.333f;
    float currentScrollOffset = 0;

    // Shown only while the game plays.
    void OnGameStateChanged(EGameState state);
    void OnWindChanged(tivra::Vec3 wind);
    // The arrow's turn about its vertical axis for the wind, in degrees: 0 straight ahead.
    float ArrowDegrees() const { return arrowDegrees; }
    tivra::Color ArrowColor() const { return color; }

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    tivra::Vec3 wind{0, 0, 0};
    float arrowDegrees = 0;
    tivra::Color color = tivra::Color::Hex(0xb0bec5);
};

// The wind's streaks over the field, born about the camera's view and carried by the wind.
class WindParticles : public tivra::Component {
public:
    float maxWindSpeed = 20;  // metres a second at which the streaks are thickest
    float windSpeedMultiplier = 1;
    float minEmission = 0, maxEmission = 16;
    bool MoveParticleToWindDirrection = true;
    // Where the streaks are born: a box about this object's place.
    tivra::Vec3 area{40, 8, 60};
    float lifetime = 2.5f;

    tivra::Vec3 windVelocity{0, 0, 0};
    float windSpeed = 0;
    float koef = 0;

    void OnGameStateChanged(EGameState state);
    void OnWindChanged(tivra::Vec3 wind);
    float EmissionRate() const { return emission; }
    float Alpha() const { return koef * 0.333f; }
    int ParticleCount() const { return int(streaks.size()); }

protected:
    void OnUpdate() override;

private:
    struct Streak {
        tivra::Vec3 position;
        float age;
    };
    void Redraw();
    std::vector<Streak> streaks;
    float emission = 0;
    float toEmit = 0;
    bool playing = false;
};

// The clouds over the stadium: their picture slides across the sky by the wind, `move` running against the wind's
// x and z; a tile of the picture spans `metresPerTile`, so the clouds drift at the wind's own speed.
class WindClouds : public tivra::Component {
public:
    tivra::Vec3 windVelocity{0, 0, 0};
    tivra::LitMaterialPtr mat;  // the renderer's own, taken when enabled
    tivra::Vec2 move{0, 0};
    float metresPerTile = 90;

    void OnWindChanged(tivra::Vec3 wind) { windVelocity = wind; }

protected:
    void OnEnable() override;
    void OnUpdate() override;
};

}  // namespace Tivra3PrimeFieldGoalKicker
