/*
 * Turns the wind's velocity into three pictures. The arrow rig stores colour and speed when the
 * wind changes, then works out the angle on each update, because the main camera may turn under a
 * steady wind. The streaks take their rate, opacity and velocity from the wind, and are aged,
 * moved and rebuilt into one mesh on each update. The clouds add up the wind's travel and slide
 * their texture by it.
 */
#include "games/fieldgoal/world/wind_display.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/util/proto_convert.h"
#include "games/fieldgoal/world/particle_effect.h"

namespace Tivra3PrimeFieldGoalKicker {

using tivra::Color;
using tivra::Vec3;

namespace {

float Mph(Vec3 wind) {
    return TivProto::ProtoConvert::MetersPerSecondToMilesPerHour(glm::length(wind));
}

}  // namespace

void WindArrowRig::OnGameStateChanged(EGameState state) {
    const bool game = state == EGameState::Game;
    if (tivra::Camera* c = camera.TryGet()) {
        c->SetEnabled(game);
    }
    Owner().SetActive(game);
}

void WindArrowRig::OnWindChanged(Vec3 value) {
    wind = value;
    const float s = Mph(wind);
    inNoWind = s < NoWindSpeedThreshMph;
    // 35 mph is the top of the colour scale and 17.5 its middle. At 26.25 mph blend is 0.75 and k
    // is 1.5, so the colour lies halfway from medium to fast. Above 35 the clamp holds the fast
    // colour, while scrollSpeed still grows.
    const float blend = s / 35;
    scrollSpeed = blend * 1.666f + 0.333f;
    if (inNoWind) {
        color = clr_WindNone;
    } else {
        const float k = 2 * blend;
        color = blend < 0.5f ? tivra::Lerp(clr_WindSlow, clr_WindMedium, std::clamp(k, 0.0f, 1.0f))
                             : tivra::Lerp(clr_WindMedium, clr_WindFast, std::clamp(k - 1, 0.0f, 1.0f));
    }
}

void WindArrowRig::OnUpdate() {
    const tivra::Camera* cam = mainCamera.TryGet();
    if (cam) {
        const Vec3 f = cam->Owner().Rotation() * Vec3(0, 0, 1);
        const Vec3 r = cam->Owner().Rotation() * Vec3(1, 0, 0);
        const float len = glm::length(wind);
        arrowDegrees = 0;
        // Near-still air points the arrow straight ahead; the length test also keeps the division
        // below from a zero divisor.
        if (Mph(wind) >= 0.05f && len > 0) {
            const Vec3 w = wind / len;
            // Measured against the camera's axes: wind blowing along its forward gives 0, towards
            // its right 90, and towards its left -90.
            arrowDegrees = std::atan2(glm::dot(w, r), glm::dot(w, f)) / tivra::kDegToRad;
        }
    }
    if (tivra::SceneObject* turn = rotator.TryGet()) {
        turn->SetLocalRotation(tivra::EulerDegrees({0, arrowDegrees, 0}));
    }
    // Without a texture to stream, the arrow's glow runs along it: brighter and quicker the stronger the wind.
    if (!inNoWind) {
        currentScrollOffset += scrollSpeed / 30;
        // The sine below repeats with every whole step of the offset, so taking off 10 keeps the
        // number small without a jump in the glow.
        if (currentScrollOffset > 10) {
            currentScrollOffset -= 10;
        }
    }
    if (tivra::MeshRenderer* m = mesh.TryGet(); m && m->material) {
        const float pulse = inNoWind ? 0 : 0.5f + 0.5f * std::sin(currentScrollOffset * 2 * tivra::kPi);
        m->material->baseColor = color;
        m->material->emissive = Color(color.r * 0.35f * pulse, color.g * 0.35f * pulse, color.b * 0.35f * pulse, 1);
    }
}

void WindArrowRig::OnLateUpdate() {
    tivra::Camera* c = camera.TryGet();
    const tivra::RectTransform* slot = viewSlot.TryGet();
    // Until the slot has been laid out its rectangle cannot be used, so the viewport stays as it
    // was.
    if (!c || !slot || !slot->laidOut) {
        return;
    }
    const tivra::Vec2 target = c->TargetSize();
    const tivra::RectF px = slot->ScreenRect();
    if (target.x <= 0 || target.y <= 0 || px.width <= 0 || px.height <= 0) {
        return;
    }
    // The viewport is in fractions of the target: a slot 240 pixels wide at x 480 on a target of
    // 1920 gives a width of 0.125 at 0.25.
    c->viewport = {px.x / target.x, px.y / target.y, px.width / target.x, px.height / target.y};
}

void WindParticles::OnGameStateChanged(EGameState state) {
    // Streaks carry on through Ending, unlike the arrow. In other states the list is emptied and
    // redrawn at once, which also turns the renderer off.
    playing = state == EGameState::Game || state == EGameState::Ending;
    if (!playing) {
        streaks.clear();
        Redraw();
    }
}

void WindParticles::OnWindChanged(Vec3 wind) {
    windSpeed = glm::length(wind);
    const float x = maxWindSpeed > 0 ? windSpeed / maxWindSpeed : 1;
    // A smooth step from 0 to 1 that sets the opacity. With maxWindSpeed 20, a wind of 5 gives x
    // 0.25 and koef 0.156, while emission rises evenly to 4 streaks a second.
    koef = windSpeed > maxWindSpeed ? 1 : x * x * (3 - 2 * x);
    windVelocity = wind * windSpeedMultiplier;
    emission = windSpeed > 0 ? minEmission + (maxEmission - minEmission) * std::clamp(x, 0.0f, 1.0f) : 0;
}

void WindParticles::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    for (Streak& s : streaks) {
        s.age += dt;
        s.position += windVelocity * dt;
    }
    // Done before drawing, so that age over lifetime stays below 1 and the fade's sine does not
    // turn negative.
    std::erase_if(streaks, [this](const Streak& s) { return s.age >= lifetime; });
    if (playing) {
        // Fractions carry over between frames: at 4 a second and 60 frames a second each frame
        // adds about 0.067, so a streak is born about every 15 frames.
        toEmit += emission * dt;
        // Born upwind of the field, so the wind carries them across it.
        const Vec3 back = MoveParticleToWindDirrection ? -windVelocity * (lifetime * 0.5f) : Vec3(0);
        for (; toEmit >= 1; toEmit -= 1) {
            const Vec3 at(tivra::UnseededRandom::Range(-0.5f, 0.5f) * area.x,
                          tivra::UnseededRandom::Range(0.1f, 1.0f) * area.y,
                          tivra::UnseededRandom::Range(-0.5f, 0.5f) * area.z);
            streaks.push_back({at + back, 0});
        }
    }
    Redraw();
}

// Each streak a short line of five sparks along the wind, fading in and out over its life.
void WindParticles::Redraw() {
    tivra::MeshRenderer* r = GlowRenderer(Owner());
    tivra::Mesh& mesh = *r->mesh;
    mesh.positions.clear();
    mesh.normals.clear();
    mesh.colors.clear();
    mesh.indices.clear();
    const float len = glm::length(windVelocity);
    // The gap between sparks grows with speed and stops at 0.6, reached at a speed of 12; the
    // threshold avoids dividing by almost nothing in still air.
    const Vec3 along = len > 1e-3f ? windVelocity / len * std::min(0.6f, 0.05f * len) : Vec3(0);
    for (const Streak& s : streaks) {
        const float t = s.age / lifetime;
        const float a = Alpha() * std::sin(t * tivra::kPi);
        for (int k = 0; k < 5; ++k) {
            AppendSpark(mesh, s.position - along * float(k), 0.09f - 0.012f * float(k), Color(1, 1, 1, a));
        }
    }
    mesh.Changed();
    r->SetEnabled(!streaks.empty());
}

void WindClouds::OnEnable() {
    if (mat) {
        return;
    }
    if (tivra::MeshRenderer* r = Owner().GetComponent<tivra::MeshRenderer>(); r && r->material) {
        // A copy of its own, so that sliding the texture does not move it on other objects sharing
        // the material. The test above keeps that copy when the component is enabled again.
        mat = std::make_shared<tivra::LitMaterial>(*r->material);
        r->material = mat;
    }
}

void WindClouds::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    move.x -= windVelocity.x * dt;
    move.y -= windVelocity.z * dt;
    // Kept within one tile's worth of turns, so that long games lose no precision.
    const float wrap = metresPerTile > 0 ? metresPerTile : 1;
    // fmod drops only whole tiles, so a repeating picture shows no jump. With 90 metres to a tile,
    // -91 becomes -1, an offset of about -0.011.
    move.x = std::fmod(move.x, wrap);
    move.y = std::fmod(move.y, wrap);
    if (mat) {
        mat->textureOffset = {move.x / wrap, move.y / wrap};
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
