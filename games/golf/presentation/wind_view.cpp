/*
 * Turns the round's wind into drifting streaks and a looping sound. Attach subscribes to the
 * controller: a loaded hole shows the object and takes the current wind, a wind change recomputes
 * the visuals, and a state change decides whether the sound may play. Both the wind and the state
 * lead to RefreshWindSound, which swaps the loop when the level differs. Each update emits streaks
 * about the ball at the rate the visuals give, then moves, turns and fades the live ones. Finished
 * streaks stay in the list to be used again.
 */
#include "games/golf/presentation/wind_view.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/core/clock.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/common/audio/sound_player.h"

namespace Tivra3PrimeGolf {
namespace {

namespace kit = tivra::meshkit;

constexpr float kMetresPerSecondToMph = 2.236936f;
constexpr float kStreakLife = 0.25f;  // seconds before the strength's multiplier
constexpr float kStreakSpread = 45;   // metres about the ball
constexpr int kMostStreaks = 48;

}  // namespace

WindVisuals WindVisualsFor(Vec3 wind, bool disabled) {
    if (disabled) {
        wind = Vec3(0);
    }
    WindVisuals v;
    const float flat = std::sqrt(wind.x * wind.x + wind.z * wind.z);
    // Still air, or wind that blows straight up or down, has no level direction; zero is used in
    // place of a division by zero.
    const Vec2 d = flat > 0 ? Vec2(wind.x / flat, wind.z / flat) : Vec2(0);
    v.direction = -d;
    v.directionInRadians = std::atan2(d.y, d.x);
    // Measured from the z axis: wind along +z gives a yaw of 0, along +x a yaw of 90.
    v.yawDegrees = 90 - v.directionInRadians * 57.29578f;
    const float s = std::max(Length(wind) - 0.5f, 0.0f);
    v.strength = s;
    v.alpha = (s / 12) * (s / 12);
    v.startSpeed = 15 * s + 2;
    // The strength is never below 0, so the divisor stays at 0.5 or more and the multiplier at 16
    // or less.
    v.lifetimeMultiplier = 8 / (s + 0.5f);
    v.emissionRate = 2 * s + 5;
    v.windSpeed = 0.01f * s;
    v.windPower = 0.15f * s;
    return v;
}

// The limits are exclusive: exactly 10 mph is still Medium. A wind of 3 m/s is about 6.7 mph, so
// Medium as well.
EWindLevel WindLevelFor(Vec3 wind, bool playWindAudio) {
    if (!playWindAudio) {
        return EWindLevel::Off;
    }
    const float mph = Length(wind) * kMetresPerSecondToMph;
    if (mph > 10) {
        return EWindLevel::High;
    }
    if (mph > 5) {
        return EWindLevel::Medium;
    }
    return mph > 1 ? EWindLevel::Light : EWindLevel::Off;
}

// Compares the numeric values, so it depends on the order of EState: a state placed between
// ShotIntro and ShotDrop plays the wind too.
bool PlaysWindAudio(EState state) {
    return int(state) >= int(EState::ShotIntro) && int(state) <= int(EState::ShotDrop);
}

const char* WindLoopName(EWindLevel level) {
    switch (level) {
        case EWindLevel::Light:
            return "wind_light";
        case EWindLevel::Medium:
            return "wind_medium";
        case EWindLevel::High:
            return "wind_heavy";
        default:
            return "";
    }
}

void WindScript::OnCreate() {
    // Hidden until a hole is in place.
    Owner().SetActive(false);
    windAudioEmitter = tivra::Ref(Owner().AddComponent<tivra::AudioSource>());
}

void WindScript::Attach(GameController& controller) {
    const tivra::Ref<WindScript> self(this);
    controller.holeLoaded.Subscribe([self, &controller](const Hole&) {
        if (WindScript* w = self.TryGet()) {
            w->Owner().SetActive(true);
            // Takes the wind in force at once instead of waiting for the next windChanged.
            w->OnWindChanged(controller.Wind());
        }
    });
    controller.windChanged.Subscribe([self](Vec3 wind) {
        if (WindScript* w = self.TryGet()) {
            w->OnWindChanged(wind);
        }
    });
    controller.gameControllerStateChanged.Subscribe([self](EState state) {
        if (WindScript* w = self.TryGet()) {
            w->OnGameControllerStateChanged(state);
        }
    });
}

void WindScript::OnWindChanged(Vec3 wind) {
    realWind = wind;
    const GWorld* w = world.TryGet();
    const bool disabled = w && w->config && w->config->DisableWindFX.Get();
    visuals = WindVisualsFor(wind, disabled);
    windDirection = visuals.direction;
    windSpeed = visuals.windSpeed;
    windPower = visuals.windPower;
    Owner().SetRotation(glm::quat(glm::radians(Vec3(0, visuals.yawDegrees, 0))));
    RefreshWindSound();
}

void WindScript::OnGameControllerStateChanged(EState state) {
    playWindAudio = PlaysWindAudio(state);
    RefreshWindSound();
}

void WindScript::RefreshWindSound() {
    // The sound follows the round's real wind, even when the streaks show calm air.
    const EWindLevel level = WindLevelFor(realWind, playWindAudio);
    // A wind that changes within one level leaves the loop running instead of starting it over.
    if (level == currentWindLevel) {
        return;
    }
    currentWindLevel = level;
    tivra::AudioSource* source = windAudioEmitter.TryGet();
    if (!source) {
        return;
    }
    // Stopping comes before the checks below, so a change to Off, which has an empty name,
    // silences the old loop.
    source->Stop();
    const char* name = WindLoopName(level);
    auto found = tivra::Bundles::Find(bundle);
    if (*name == 0 || !found || !found->HasSound(name) || Tivra3PrimeCommon::SoundPlayer::SoundVolume <= 0) {
        return;
    }
    source->SetClip(found->Get(tivra::SoundId{bundle, name}));
    source->SetLoop(true);
    source->SetVolume(0.45f * Tivra3PrimeCommon::SoundPlayer::SoundVolume);
    source->Play();
}

void WindScript::ReadWindLoopsAhead() const {
    auto found = tivra::Bundles::Find(bundle);
    if (!found) {
        return;
    }
    // The bundle keeps what it has read; the loop's first play takes it from there.
    for (const EWindLevel level : {EWindLevel::Light, EWindLevel::Medium, EWindLevel::High}) {
        if (const char* name = WindLoopName(level); *name != 0 && found->HasSound(name)) {
            found->LoadSound(name);
        }
    }
}

int WindScript::LiveStreaks() const {
    int n = 0;
    for (const Streak& s : streaks) {
        n += s.age < s.life ? 1 : 0;
    }
    return n;
}

// Takes the first streak whose life is over, else makes a new one; with 48 alive the request is
// dropped.
void WindScript::Emit(Vec3 around) {
    Streak* free = nullptr;
    for (Streak& s : streaks) {
        if (s.age >= s.life) {
            free = &s;
            break;
        }
    }
    if (!free) {
        if (int(streaks.size()) >= kMostStreaks) {
            return;
        }
        static const tivra::MeshPtr kStreak = kit::Capsule(0.03f, 2.4f, 6, 2);
        tivra::SceneObject* object = Owner().CreateChild("WindStreak");
        auto* renderer = object->AddComponent<tivra::MeshRenderer>();
        renderer->mesh = kStreak;
        renderer->material = tivra::LitMaterial::Make(tivra::Color::White(), 0.5f);
        renderer->material->unlit = true;
        renderer->material->mode = tivra::SurfaceMode::Transparent;
        renderer->castShadows = false;
        streaks.push_back({tivra::Ref(object)});
        free = &streaks.back();
    }
    auto next = [this] {
        // Steps the generator on every call. Dropping the low 8 of 32 bits leaves 24, which a
        // float holds exactly, so the result runs from 0 to just under 1.
        scatter = scatter * 1664525u + 1013904223u;
        return float(scatter >> 8) / 16777216.0f;
    };
    // Streaks start upwind of the ball and drift across it.
    const Vec3 downwind(-visuals.direction.x, 0, -visuals.direction.y);
    const Vec3 across(downwind.z, 0, -downwind.x);
    // The start lies 27 m upwind, moved back downwind by up to 22.5 m, so 4.5 to 27 m ahead of the
    // ball's place on the wind's path, up to 22.5 m to either side and 1.5 to 6.5 m up.
    free->position = around - downwind * (kStreakSpread * 0.6f) + across * (kStreakSpread * (next() - 0.5f)) +
                     downwind * (kStreakSpread * 0.5f * next()) + Vec3(0, 1.5f + 5 * next(), 0);
    free->age = 0;
    // At a multiplier of 1.6 the base is 0.4 s, and the scatter spreads it from 0.28 to 0.52 s.
    free->life = kStreakLife * visuals.lifetimeMultiplier * (0.7f + 0.6f * next());
}

void WindScript::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    tileAndOffcet += dt * windSpeed * windDirection;
    const GWorld* w = world.TryGet();
    const GameController* controller = w ? w->controller.get() : nullptr;
    const Vec3 ball = controller ? controller->Ball().position : Vec3(0);
    // The emission rate is 5 even at zero strength, so this test is what keeps calm air empty of
    // streaks.
    if (visuals.alpha > 0.002f) {
        toEmit += visuals.emissionRate * dt;
        while (toEmit >= 1) {
            // The fraction carries over to later frames: 14 a second at 0.05 s adds 0.7, so the
            // first frame emits none and the second, at 1.4, emits one and keeps 0.4.
            toEmit -= 1;
            Emit(ball);
        }
    }
    const Vec3 downwind(-visuals.direction.x, 0, -visuals.direction.y);
    for (Streak& s : streaks) {
        tivra::SceneObject* object = s.object.TryGet();
        if (!object) {
            continue;
        }
        s.age += dt;
        const bool live = s.age < s.life;
        object->SetActive(live);
        if (!live) {
            continue;
        }
        // Uses the current visuals, so a change of wind also turns and speeds up or slows streaks
        // already in flight.
        s.position += downwind * (visuals.startSpeed * dt);
        object->SetPosition(s.position);
        // Lying along the wind, fading in and out over its life.
        object->SetRotation(glm::quat(glm::radians(Vec3(0, visuals.yawDegrees, 0))) *
                            glm::quat(glm::radians(Vec3(90, 0, 0))));
        const float t = s.age / s.life;
        if (auto* renderer = object->GetComponent<tivra::MeshRenderer>()) {
            // t * (1 - t) is 0 at both ends and peaks at 0.25 halfway, so the peak opacity is 2.5
            // times alpha, capped at 1: an alpha of 0.14 reaches 0.35.
            renderer->material->baseColor.a = std::min(visuals.alpha * 10 * t * (1 - t), 1.0f);
        }
    }
}

}  // namespace Tivra3PrimeGolf
