#pragma once
// The dressing of the course that no score reads: the tee's markers in the skin's colours, a flock of birds wheeling
// over the hole, and the day's light (sun and moon, sky, fog and rain) set from one value of the day.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render3d/light.h"
#include "engine/render3d/lit_material.h"
#include "engine/scene/component.h"
#include "games/golf/course/biome_tuning.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

class WindScript;

// The tee box's markers, beside the chosen tee of each hole.
class TeeMarkers : public tivra::Component {
public:
    std::vector<tivra::Ref<tivra::SceneObject>> meshes;
    tivra::LitMaterialPtr mat_ZW, mat_PN;

    // Two markers and the skins' materials, under the object.
    static TeeMarkers* Build(tivra::SceneObject& parent);
    void Attach(GameController& controller);
    // Every marker takes the material of the skin.
    void UpdateSkin(ESkin skin);
    void PlaceAt(const Tee& tee, const Hole& hole);
};

// A flock wheeling over the hole: the controller's turn carries the birds round, each beating its wings.
class BirdParticleController : public tivra::Component {
public:
    static constexpr int kBirds = 7;
    float radius = 55;
    float height = 48;
    float degreesPerSecond = 9;

    static BirdParticleController* Build(tivra::SceneObject& parent);
    void Attach(GameController& controller);
    void Step(float deltaTime);

protected:
    void OnUpdate() override;

private:
    float time = 0;
};

// The day's light from one value: 0.75 is noon, 0.5 and 1 the evening and the morning, below 0.5 the night.
class DayNightController : public tivra::Component {
public:
    tivra::Ref<WindScript> WindDirrection;
    tivra::Ref<tivra::SceneObject> rainParticle, rainParticle2;
    tivra::Ref<tivra::SceneObject> LightParent;
    tivra::Ref<tivra::Light> SunLight, MoonLight;
    tivra::Ref<tivra::Environment> environment;
    float DayNightAnimation = 0.75f;
    bool rain = false;

    tivra::Color DaySunColor = tivra::Color::Hex(0xfff3de), AfternoonSunColor = tivra::Color::Hex(0xffc98a);
    tivra::Color MoonLightColor{1, 1, 1, 0};
    tivra::Color FogColorDay{1, 1, 1, 1}, FogColorNight{0, 0, 0, 1};
    float SizeSunDay = 0.1f, SizeSunAfternoon = 0.1f;
    tivra::Color SkyColorDay{1, 1, 1, 1}, GroundColorDay{1, 1, 1, 1};
    tivra::Color DaySunColorInRain{1, 1, 1, 1}, AfternoonSunColorInRain{1, 1, 1, 1}, MoonLightColorInRain{1, 1, 1, 1};
    tivra::Color SkyColorDayInRain{1, 1, 1, 1}, GroundColorDayInRain{1, 1, 1, 1};
    // The sky's clouds: their colour by day (its alpha how much of the sky they cover), their undersides from the
    // afternoon to noon, and both by night; each again under rain.
    tivra::Color CloudeDay{1, 1, 1, 0.41f}, CloudeShadowDay{1, 1, 1, 0.41f}, CloudeShadowAfternoon{1, 1, 1, 0.41f};
    tivra::Color CloudeColorNight{1, 1, 1, 1}, CloudeShadowColorNight{1, 1, 1, 1};
    tivra::Color CloudeDayInRain{1, 1, 1, 0.41f}, CloudeShadowDayInRain{1, 1, 1, 0.41f},
        CloudeShadowAfternoonInRain{1, 1, 1, 0.41f};
    tivra::Color CloudeColorNightInRain{1, 1, 1, 1}, CloudeShadowColorNightInRain{1, 1, 1, 1};
    // What it set last: the sun's size on the sky and the rain's drift (metres a second on x and z).
    float sunSize = 0.1f;
    Vec2 rainDrift{0};

    // The biome's own sky, ground, fog and hour.
    void OnBiomeChanged(const BiomeTuning& biome);
    // Each hole brings its weather: rain where it is authored, a clear sky elsewhere.
    void Attach(GameController& controller);
    void OnHoleLoaded(const Hole& hole);
    void Apply();

protected:
    void OnUpdate() override;

private:
    float rainTime = 0;
};

}  // namespace Tivra3PrimeGolf
