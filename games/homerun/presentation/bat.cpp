/*
 * Carries the bat through its round: taken up, placed from the hand's grip, and let go to physics.
 * While it is held, BatIK passes the grip to Place, which gets the rotation from BatAlignment,
 * works out the centre and moves the trail. Once Drop clears the held flag, BatIK stops placing it
 * and the body moves by itself. Build comes first, since it finds the body and makes the pieces
 * the trail is drawn with.
 */
#include "games/homerun/presentation/bat.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeBaseball {

using tivra::Quat;
using tivra::Vec3;

void BatAlignment::AlignToBall(std::optional<Vec3> ball, float time, float tweenDirection) {
    m_ball = ball;
    m_time = m_timer = time;
    m_tweenDirection = tweenDirection;
    if (tweenDirection > 0) {
        m_timer = 0;
        // A time of 0 becomes a finished tween of length 1, because AlignmentUpdate reads a length
        // of 0 as no turn at all.
        if (time == 0) {
            m_time = m_timer = 1;
        }
    }
}

Quat BatAlignment::AlignmentUpdate(Vec3 position, Quat rotation, float dt) {
    if (m_timer == -1) {
        last = rotation;
        return rotation;
    }
    // The direction is also the speed: with a length of 0.2 and a dt of 0.05, a direction of 1
    // takes the timer from 0 to 0.05, a quarter of the turn, and 2 takes it to 0.1, a half.
    m_timer = std::clamp(m_timer + dt * m_tweenDirection, 0.0f, m_time);
    if (m_timer == 0 && m_tweenDirection < 0) {
        m_timer = -1;
    }
    // Without a ball the bat keeps the last rotation it was given, while the timer still runs.
    if (!m_ball) {
        return last;
    }
    const Vec3 aim = *m_ball - Vec3(0, 0, 1) * ballRadius;
    Vec3 d = aim - position;
    const float length = glm::length(d);
    d = length <= 0.00001f ? Vec3(0) : d / length;
    // Facing away from the ball with the world's up; the bat's length (its own y) then lies across the ball's line.
    const Quat facing = length <= 0.00001f ? Quat(1, 0, 0, 0) : glm::quatLookAtLH(-d, Vec3(0, 1, 0));
    const Quat across = facing * tivra::EulerDegrees({0, 0, -90});
    const float f = m_timer == -1 || m_time <= 0 ? 0.0f : std::clamp(m_timer / m_time, 0.0f, 1.0f);
    last = tivra::Slerp(rotation, across, f);
    return last;
}

void Bat::ChangeSwingDirection(Handedness hand) {
    // The fresh copy undoes a left-hander's order when a right-hander follows. Only the ranges are
    // mirrored, the ids keep their slots: with bands 0 to 0.2, 0.2 to 0.7 and 0.7 to 1, a
    // left-hander's slot 0 gets 0.7 to 1.
    RefreshInGameData();
    if (hand == Handedness::Left) {
        const size_t n = m_config.size();
        for (size_t i = 0; i < n; ++i) {
            m_inGameConfig[i].lowerRange = m_config[n - 1 - i].lowerRange;
            m_inGameConfig[i].upperRange = m_config[n - 1 - i].upperRange;
        }
    }
    trailPoints.clear();
    StepTrail();
}

void Bat::Build(tivra::SceneObject* trailParent) {
    m_body = tivra::Ref(Owner().GetComponent<tivra::Rigidbody>());
    trailMaterial = tivra::LitMaterial::Make(tivra::Color(1, 0.97f, 0.85f, 0.5f));
    trailMaterial->unlit = true;
    trailMaterial->mode = tivra::SurfaceMode::Additive;
    auto piece = tivra::meshkit::Sphere(0.07f, 8, 6);
    for (int i = 0; i < 10; ++i) {
        tivra::SceneObject* o = trailParent->CreateChild("SwingTrail");
        auto* r = o->AddComponent<tivra::MeshRenderer>();
        r->mesh = piece;
        r->material = trailMaterial;
        r->castShadows = false;
        o->SetActive(false);
        trail.push_back(o);
    }
    RefreshInGameData();
    ToggleSwingEffect(false);
}

void Bat::ToggleSwingEffect(bool enable) {
    swingEffect = enable;
    if (!enable) {
        trailPoints.clear();
    }
    StepTrail();
}

void Bat::Hold() {
    if (tivra::Rigidbody* body = m_body.TryGet()) {
        body->SetKinematic(true);
        body->SetUseGravity(false);
        body->SetPosition(Owner().Position());
        body->SetRotation(Owner().Rotation());
    }
    m_held = true;
}

void Bat::Drop(tivra::SceneObject* parent, uint32_t seed) {
    if (parent) {
        Owner().SetParent(parent, true);
    }
    m_held = false;
    // The push is a look only; it comes from a stream of its own so that no draw of the field's moves.
    uint32_t state = seed * 2654435761u + 0x9e3779b9u;
    // Takes the top 24 bits, which a float holds exactly, as a share of the range: half of full
    // scale makes next(5, 10) give 7.5.
    auto next = [&state](float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(state >> 8) / float(1u << 24);
    };
    if (tivra::Rigidbody* body = m_body.TryGet()) {
        body->SetKinematic(false);
        body->SetUseGravity(true);
        body->SetAngularVelocity({0, 0, next(5, 10)});
        const float x = next(-1, 1), y = next(3, 5), z = next(-1, 1);
        body->SetVelocity({x, y, z});
    }
    // A batter who was part faded would otherwise leave a see-through bat behind.
    SetFade(1);
    ToggleSwingEffect(false);
}

void Bat::Place(Vec3 grip, Quat handRotation, float dt) {
    const Quat rotation = m_batAlignment.AlignmentUpdate(grip, handRotation, dt);
    // With no rotation and the grip point at y -0.43, the centre lands 0.43 above the hand.
    const Vec3 centre = grip - rotation * gripPoint;
    if (tivra::Rigidbody* body = m_body.TryGet(); body && body->IsKinematic()) {
        body->SetPosition(centre);
        body->SetRotation(rotation);
    }
    Owner().SetPosition(centre);
    Owner().SetRotation(rotation);
    if (swingEffect) {
        // Newest first, one point a call. Past the number of pieces the oldest drops off, so ten
        // pieces show the last ten placements.
        trailPoints.insert(trailPoints.begin(), Owner().Position() + rotation * tipPoint);
        if (trailPoints.size() > trail.size()) {
            trailPoints.pop_back();
        }
    }
    StepTrail();
}

void Bat::StepTrail() {
    for (size_t i = 0; i < trail.size(); ++i) {
        const bool shown = i < trailPoints.size();
        trail[i]->SetActive(shown);
        if (shown) {
            trail[i]->SetPosition(trailPoints[i]);
            // The pieces shrink with age: of ten, the newest is scaled 1.6 and the oldest 0.16.
            trail[i]->SetLocalScale(1.6f * (1 - float(i) / float(trail.size())));
        }
    }
}

void Bat::SetFade(float alpha) {
    if (!wood) {
        return;
    }
    Owner().Child(0)->SetActive(alpha > 0.01f);
    wood->baseColor.a = alpha;
    wood->mode = alpha < 0.999f ? tivra::SurfaceMode::Transparent : tivra::SurfaceMode::Opaque;
}

void BatIK::UpdateBatAlignment(const tivra::SceneObject& grip, float dt) {
    Bat* bat = m_bat.TryGet();
    if (bat && bat->Held()) {
        bat->Place(grip.Position(), grip.Rotation(), dt);
    }
}

int Bat::TrailShown() const {
    return int(std::count_if(trail.begin(), trail.end(), [](tivra::SceneObject* o) { return o->ActiveSelf(); }));
}

}  // namespace Tivra3PrimeBaseball
