#include "games/golf/presentation/course_dressing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/golf/course/hole.h"
#include "games/golf/presentation/golf_meshes.h"
#include "games/golf/presentation/wind_view.h"

namespace Tivra3PrimeGolf {
namespace {

namespace kit = tivra::meshkit;
using tivra::Color;

tivra::SceneObject* Shape(tivra::SceneObject* parent, const char* name, tivra::MeshPtr mesh,
                          tivra::LitMaterialPtr material) {
    return MeshChild(*parent, name, std::move(mesh), std::move(material));
}

Color Mix(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

}  // namespace

TeeMarkers* TeeMarkers::Build(tivra::SceneObject& parent) {
    tivra::SceneObject* object = parent.CreateChild("TeeMarkers");
    auto* markers = object->AddComponent<TeeMarkers>();
    // The classic skin's markers are a club red, the tropical one's a lagoon teal.
    markers->mat_ZW = tivra::LitMaterial::Make(Color::Hex(0xd6333a), 0.45f);
    markers->mat_PN = tivra::LitMaterial::Make(Color::Hex(0x19a7a0), 0.45f);
    for (const char* name : {"MarkerLeft", "MarkerRight"}) {
        tivra::SceneObject* marker = Shape(object, name,
                                           kit::Merge({{kit::Cylinder(0.05f, 0.12f, 10), kit::Place({0, 0.06f, 0})},
                                                       {kit::Sphere(0.11f, 14, 8), kit::Place({0, 0.17f, 0})}}),
                                           markers->mat_ZW);
        markers->meshes.push_back(tivra::Ref(marker));
    }
    return markers;
}

void TeeMarkers::Attach(GameController& controller) {
    controller.holeLoaded.Subscribe([self = tivra::Ref(this)](const Hole& hole) {
        if (TeeMarkers* m = self.TryGet()) {
            m->PlaceAt(hole.CurrentTee(), hole);
        }
    });
}

void TeeMarkers::UpdateSkin(ESkin skin) {
    for (const tivra::Ref<tivra::SceneObject>& mesh : meshes) {
        if (auto* renderer = mesh.TryGet() ? mesh->GetComponent<tivra::MeshRenderer>() : nullptr) {
            renderer->material = skin == ESkin::PN ? mat_PN : mat_ZW;
        }
    }
}

void TeeMarkers::PlaceAt(const Tee& tee, const Hole& hole) {
    // Either side of the tee box, a stride ahead of the ball, each on the ground.
    const float yaw = tee.yawDegrees * 0.017453292f;
    const Vec3 forward(std::sin(yaw), 0, std::cos(yaw));
    const Vec3 side(forward.z, 0, -forward.x);
    const float offsets[] = {-3.2f, 3.2f};
    for (size_t i = 0; i < meshes.size() && i < 2; ++i) {
        if (tivra::SceneObject* m = meshes[i].TryGet()) {
            Vec3 at = tee.ballPoint + side * offsets[i] + forward * 1.2f;
            at.y = hole.Terrain().WorldHeight(at);
            m->SetPosition(at);
        }
    }
}

BirdParticleController* BirdParticleController::Build(tivra::SceneObject& parent) {
    tivra::SceneObject* object = parent.CreateChild("Birds");
    auto* flock = object->AddComponent<BirdParticleController>();
    auto material = tivra::LitMaterial::Make(Color::Hex(0x2b2b30), 0.9f);
    // The birds' bodies, and their wings, draw together.
    material->instancing = true;
    // A bird wheels some 50 m up and is a few pixels across from the ground: a body of a dozen sides and wings
    // of one bevel are as round there as finer ones, for a tenth of the triangles.
    const tivra::MeshPtr body = kit::Capsule(0.07f, 0.34f, 12, 3);
    const tivra::MeshPtr wing = kit::RoundedBox({0.42f, 0.015f, 0.16f}, 0.006f, 1);
    for (int i = 0; i < kBirds; ++i) {
        tivra::SceneObject* bird = object->CreateChild("Bird");
        Shape(bird, "Body", body, material)->SetLocalRotation(glm::quat(glm::radians(Vec3(90, 0, 0))));
        for (const float side : {-1.0f, 1.0f}) {
            tivra::SceneObject* pivot = bird->CreateChild(side < 0 ? "WingLeft" : "WingRight");
            Shape(pivot, "Wing", wing, material)->SetLocalPosition({side * 0.22f, 0, 0});
        }
    }
    return flock;
}

void BirdParticleController::Attach(GameController& controller) {
    controller.holeLoaded.Subscribe([self = tivra::Ref(this)](const Hole& hole) {
        BirdParticleController* b = self.TryGet();
        if (!b) {
            return;
        }
        // Over the middle of the hole, between the tee and the flag.
        const Vec3 middle = (hole.CurrentTee().ballPoint + hole.CurrentFlag().position) * 0.5f;
        b->Owner().SetPosition(Vec3(middle.x, std::max(middle.y, 12.0f) + b->height, middle.z));
    });
}

void BirdParticleController::Step(float deltaTime) {
    time += std::max(deltaTime, 0.0f);
    // The controller turns, carrying the flock round its ring; each bird keeps its place in a loose file.
    Owner().SetLocalRotation(glm::quat(glm::radians(Vec3(0, -time * degreesPerSecond, 0))));
    for (size_t i = 0; i < Owner().ChildCount(); ++i) {
        tivra::SceneObject* bird = Owner().Child(i);
        const float place = float(i) * 0.11f;
        const float bob = std::sin(time * 0.8f + float(i)) * 1.5f;
        bird->SetLocalPosition(Vec3(std::sin(place) * radius, bob + float(i % 3) * 0.8f, std::cos(place) * radius));
        bird->SetLocalRotation(glm::quat(glm::radians(Vec3(0, 90 + place * 57.29578f, 0))));
        // Wings beat, then glide a while.
        const float beat = std::fmod(time + float(i) * 0.37f, 3.0f) < 1.2f ? std::sin(time * 14 + float(i)) * 35 : 4;
        for (size_t w = 0; w < bird->ChildCount(); ++w) {
            tivra::SceneObject* wing = bird->Child(w);
            if (wing->ChildCount() == 1) {
                const float side = wing->LocalPosition().x < 0 || w == 1 ? 1.0f : -1.0f;
                wing->SetLocalRotation(glm::quat(glm::radians(Vec3(0, 0, beat * side))));
            }
        }
    }
}

void BirdParticleController::OnUpdate() {
    Step(tivra::Time::DeltaTime());
}

void DayNightController::OnBiomeChanged(const BiomeTuning& biome) {
    SkyColorDay = biome.skyTop;
    GroundColorDay = biome.groundColor;
    FogColorDay = biome.fogColor;
    // The tropical course is played in the warm of the afternoon, the classic one at noon.
    DayNightAnimation = biome.type == BiomeTuning::EType::BTropical ? 0.69f : 0.75f;
    Apply();
}

void DayNightController::Attach(GameController& controller) {
    controller.holeLoaded.Subscribe([self = tivra::Ref(this)](const Hole& hole) {
        if (DayNightController* d = self.TryGet()) {
            d->OnHoleLoaded(hole);
        }
    });
}

void DayNightController::OnHoleLoaded(const Hole& hole) {
    rain = hole.Layout().rain;
    Apply();
}

void DayNightController::Apply() {
    const float a = std::sin(DayNightAnimation * 6.28f);
    const float d = std::min(std::fabs(a), 1.0f);
    if (tivra::SceneObject* parent = LightParent.TryGet()) {
        // The lights turn together through the day about the parent's own axis.
        parent->SetLocalRotation(glm::quat(glm::radians(Vec3(0, 0, DayNightAnimation * 360))));
    }
    tivra::Light* sun = SunLight.TryGet();
    tivra::Light* moon = MoonLight.TryGet();
    tivra::Environment* e = environment.TryGet();
    if (sun) {
        sun->color = rain ? Mix(AfternoonSunColorInRain, DaySunColorInRain, d) : Mix(AfternoonSunColor, DaySunColor, d);
        // Under an overcast sky nothing casts a sharp shadow.
        sun->castShadows = !rain;
    }
    if (WindScript* w = WindDirrection.TryGet()) {
        // The clouds' shadows go with the sun behind the rain's overcast.
        w->cloudShadowColor.a = rain ? 0.0f : 1.0f;
    }
    if (moon) {
        moon->color = rain ? MoonLightColorInRain : MoonLightColor;
    }
    sunSize = rain ? 0.0f : SizeSunAfternoon + d * (SizeSunDay - SizeSunAfternoon);
    if (e) {
        e->skyTop = rain ? SkyColorDayInRain : SkyColorDay;
        e->groundLight = rain ? GroundColorDayInRain : GroundColorDay;
    }
    if (tivra::SceneObject* r = rainParticle.TryGet()) {
        r->SetActive(rain);
    }
    if (tivra::SceneObject* r = rainParticle2.TryGet()) {
        r->SetActive(rain);
    }
    rainDrift = Vec2(0);
    if (rain) {
        // The rain drifts with the wind as it falls past the camera.
        if (const WindScript* w = WindDirrection.TryGet()) {
            rainDrift = Vec2(w->windDirection.x * -20 * w->windSpeed, w->windDirection.y * -20 * w->windSpeed);
        }
        const float fall = std::fmod(rainTime * 14.0f, 8.0f);
        const Vec2 drift(std::fmod(rainTime * rainDrift.x * 0.05f, 4.0f),
                         std::fmod(rainTime * rainDrift.y * 0.05f, 4.0f));
        for (const tivra::Ref<tivra::SceneObject>& r : {rainParticle, rainParticle2}) {
            if (tivra::SceneObject* o = r.TryGet()) {
                o->SetLocalPosition(Vec3(drift.x, 4 - fall, drift.y));
            }
        }
    }
    // The fog darkens toward the night.
    const float s = std::clamp(a, 0.0f, 1.0f);
    const float t = 1 - (3 * s * s - 2 * s * s * s);
    if (e) {
        e->fogColor = Mix(FogColorNight, FogColorDay, t);
    }
    const bool day = DayNightAnimation >= 0.5f;
    if (e) {
        // The clouds drift with the ground's noise, as their shadows do.
        if (const WindScript* w = WindDirrection.TryGet()) {
            e->cloudOffset = w->tileAndOffcet * 2.0f;
        }
        if (day) {
            e->cloudColor = rain ? CloudeDayInRain : CloudeDay;
            e->cloudShadowColor = rain ? Mix(CloudeShadowAfternoonInRain, CloudeShadowDayInRain, d)
                                       : Mix(CloudeShadowAfternoon, CloudeShadowDay, d);
        } else {
            const tivra::Color night = rain ? CloudeColorNightInRain : CloudeColorNight;
            e->cloudColor = tivra::Color(night.r, night.g, night.b, (rain ? CloudeDayInRain : CloudeDay).a);
            e->cloudShadowColor = rain ? CloudeShadowColorNightInRain : CloudeShadowColorNight;
        }
    }
    if (sun) {
        sun->Owner().SetActive(day);
    }
    if (moon) {
        moon->Owner().SetActive(!day);
    }
}

void DayNightController::OnUpdate() {
    rainTime += tivra::Time::DeltaTime();
    Apply();
}

}  // namespace Tivra3PrimeGolf
