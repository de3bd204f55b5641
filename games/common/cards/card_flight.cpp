/*
 * Launches a card with one of three starting velocities and spins, then moves it frame by frame.
 * The caller keeps the position and passes it to Step until that returns false; ShowsBack reads
 * the tumble that Step has added up.
 */
#include "games/common/cards/card_flight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeCommon {

using tivra::Vec2;
using tivra::Vec3;

CardFlight CardFlight::Thrown(const CardFlightTuning& tuning, float intensity) {
    CardFlight flight;
    flight.gravity = tuning.gravity;
    const float range = tuning.launchRange * 3.14159265f;
    // The default range of 0.2 is 36 degrees, so the angle lies between 54 and 126 degrees.
    const float angle = tivra::UnseededRandom::Range(0.5f * 3.14159265f - range, 0.5f * 3.14159265f + range);
    const float speed = tuning.velocityMin + (tuning.velocityMax - tuning.velocityMin) * intensity;
    flight.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
    // Intensity raises only the upper limit of the spin: 420 at 0, 1050 at 1.
    const float most = tuning.rotationMax * (1 + 1.5f * intensity);
    const float turn = tivra::UnseededRandom::Range(tuning.rotationMin, most);
    flight.rotation = tivra::UnseededRandom::Chance(0.5f) ? turn : -turn;
    return flight;
}

CardFlight CardFlight::Sideways(const CardFlightTuning& tuning, float intensity) {
    CardFlight flight;
    flight.gravity = tuning.gravity;
    // Only the sign of the intensity counts, and 0 is positive. By default the speed is 5.75 or
    // 2.25, to the right both times.
    const float share = intensity >= 0 ? 0.35f : -0.35f;
    flight.velocity = {tuning.velocityMin + share * (tuning.velocityMax - tuning.velocityMin), 0, 0};
    flight.rotation = tuning.rotationMax;
    return flight;
}

CardFlight CardFlight::Level(const CardFlightTuning& tuning, float intensity) {
    // Thrown supplies the gravity and the random spin; its velocity is replaced.
    CardFlight flight = Thrown(tuning, intensity);
    flight.velocity = {tuning.velocityMin + (tuning.velocityMax - tuning.velocityMin) * intensity, 0, 0};
    return flight;
}

bool CardFlight::Step(float dt, tivra::SceneObject& object, Vec3& position) {
    time += dt;
    position += velocity * dt;
    velocity.y -= gravity * dt;
    tivra::Camera* camera = tivra::Camera::Main();
    tivra::SceneObject* parent = object.Parent();
    bool below = false;
    if (camera && parent) {
        const Vec2 size = camera->TargetSize();
        const Vec3 world = parent->TransformPoint(position);
        if (size.x > 0 && size.y > 0) {
            // The position as a share of the view, where 0 to 1 is on screen.
            Vec2 at = camera->WorldToScreen(world) / size;
            bool clamped = false;
            if (at.x < 0 || at.x > 1) {
                at.x = std::clamp(at.x, 0.0f, 1.0f);
                velocity.x = -velocity.x;
                clamped = true;
            }
            if (at.y > 1) {
                at.y = 1;
                velocity.y = -std::abs(velocity.y);
                clamped = true;
            }
            if (clamped) {
                // Puts the card back on the edge it crossed and keeps its own depth.
                const Vec3 back = parent->InverseTransformPoint(camera->ScreenToWorld(at * size, world.z));
                position = {back.x, back.y, position.z};
            }
            if (at.y < -0.5f) {
                return false;
            }
            below = at.y < -0.1f;
        }
    }
    object.SetLocalPosition(position);
    if (!below) {
        // The spin fades to nothing at about 1.43 s; at 0.5 s it runs at 0.65 of its rate.
        turned += dt * rotation * std::max(0.0f, 1 - 0.7f * time);
        object.SetLocalRotation(tivra::AngleAxis(-turned, Vec3(1, 0, 0)) *
                                tivra::AngleAxis(0.3f * rotation, Vec3(0, 0, 1)));
    }
    return true;
}

bool CardFlight::ShowsBack() const {
    // Either direction counts alike: 500 degrees turned leaves 140, which shows the back.
    const float angle = std::fmod(std::abs(turned), 360.0f);
    return angle > 90 && angle < 270;
}

}  // namespace Tivra3PrimeCommon
