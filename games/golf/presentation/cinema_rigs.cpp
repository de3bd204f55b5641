#include "games/golf/presentation/cinema_rigs.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/golf/course/hole.h"
#include "games/golf/presentation/golf_meshes.h"
#include "games/golf/presentation/golfer.h"

namespace Tivra3PrimeGolf {
namespace {

namespace kit = tivra::meshkit;
using tivra::Color;

constexpr int kTrailDots = 18;
constexpr int kStrikeBits = 8;
constexpr float kStrikeSeconds = 0.35f;

tivra::SceneObject* Dot(tivra::SceneObject* parent, const std::string& name, float radius, Color color) {
    return MeshChild(*parent, name, kit::Sphere(radius, 10, 6), tivra::LitMaterial::Make(color, 0.4f), false);
}

std::vector<tivra::SceneObject*> ChildrenOf(const tivra::SceneObject& parent) {
    std::vector<tivra::SceneObject*> children;
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        children.push_back(parent.Child(i));
    }
    return children;
}

// The opening ball's path, in the rig's space, at the part `t` of its flight: each shot carries a little
// differently and some draw or fade.
constexpr float kOpeningFlightSeconds = 3.2f;
Vec3 OpeningFlightPoint(int shot, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float carry = 150.0f + 12.0f * float(shot % 5);
    const float apex = 24.0f + 3.0f * float(shot % 3);
    const float drift = (float(shot % 3) - 1.0f) * 6.0f * t * t;
    // Quick off the face, slowing as it comes down.
    const float along = carry * (t + t * (1 - t) * 0.5f);
    return {drift, 0.0427f + 4 * apex * t * (1 - t), along};
}

std::optional<CinemaCameraPose> ToWorld(const tivra::SceneObject& rig, const std::optional<CinemaCameraKey>& key) {
    if (!key) {
        return std::nullopt;
    }
    return CinemaCameraPose{rig.TransformPoint(key->position), rig.TransformPoint(key->target), key->fieldOfView};
}

// One shot of the opening: the camera's move and the swing's events, the strike at the golfer's strike time.
CinemaClip ShotClip(int shot, CinemaCameraKey from, CinemaCameraKey to, float length, float strikeSpeed) {
    CinemaClip clip;
    clip.trigger = "Shot" + std::to_string(shot);
    clip.length = length;
    from.time = 0;
    to.time = length;
    clip.camera = {from, to};
    clip.events = {{0, "AnimEvent_ShotStart", 1},
                   {CinemaCharacterAnim::kStrikeTime, "AnimEvent_ShowStrikeEffect", strikeSpeed},
                   {length, shot >= 10 ? "AnimEvent_CinemaEnd" : "AnimEvent_ShotEnd", 1}};
    return clip;
}

// The opening: a look over the tee, then ten shots, each seen from somewhere new; the ball's trail from the ninth.
// The tropical skin's cut swings the camera the other way round the golfer.
CinemaController OpeningClips(bool mirrored) {
    const float m = mirrored ? -1.0f : 1.0f;
    // The start panel stands over the middle of the screen while the opening plays: each shot looks over the
    // golfer, so the swing and the ball's start play out below it.
    constexpr float kLookOver = 2.0f;
    auto key = [m](Vec3 position, Vec3 target, float fov, float lift = kLookOver) {
        return CinemaCameraKey{
            0, {position.x * m, position.y, position.z}, {target.x * m, target.y + lift, target.z}, fov};
    };
    CinemaController controller;
    controller.name = mirrored ? "OpeningController_PN" : "OpeningController";
    CinemaClip play;
    play.trigger = "Play";
    play.length = 2.0f;
    play.camera = {key({-9, 16, -16}, {0, 1, 8}, 45), key({-6, 3.2f, -9}, {-0.4f, 1, 0}, 42)};
    play.camera[1].time = 2.0f;
    play.events = {{2.0f, "AnimEvent_ShotEnd", 1}};
    controller.clips.push_back(play);
    const std::pair<CinemaCameraKey, CinemaCameraKey> moves[] = {
        {key({0, 1.5f, -6.5f}, {0, 3.5f, 20}, 45), key({0, 1.7f, -7.5f}, {0, 6, 40}, 45)},                   // behind
        {key({-6.5f, 1.6f, 0.8f}, {-0.5f, 2.2f, 0.3f}, 40), key({-5.8f, 1.5f, 0.6f}, {0, 2.2f, 0.2f}, 38)},  // face on
        {key({2.5f, 1.0f, 9}, {-0.3f, 2.4f, 0}, 40), key({1.8f, 1.1f, 8}, {0, 3, -2}, 44)},  // down the line
        {key({0, 14, -7}, {0, 0, 25}, 50), key({0, 16, -4}, {0, 0, 45}, 50)},                // overhead
        {key({0.6f, 0.25f, -1.2f}, {0, 0.1f, 0.3f}, 38, 0), key({0.8f, 0.3f, -1.5f}, {0, 0.3f, 3}, 42, 0)},  // the ball
        {key({7, 3, 18}, {0, 6, 55}, 48), key({5, 4, 24}, {0, 9, 80}, 48)},                 // downrange
        {key({0, 4, -9}, {0, 3, 80}, 46), key({0, 5.5f, -3}, {0, 5, 90}, 46)},              // a high dolly
        {key({-6.5f, 1.8f, -4}, {0, 2.4f, 2}, 44), key({-4, 1.8f, 6}, {0, 2.4f, -1}, 44)},  // a sweep round
        {key({0, 1.8f, -7}, {0, 7, 60}, 46), key({0.6f, 2.3f, -8}, {0, 10, 95}, 48)},       // the trail
        {key({0, 1.7f, -6.5f}, {0, 3.5f, 40}, 45), key({0, 22, -14}, {0, 2, 60}, 55)},      // the crane
    };
    for (int shot = 1; shot <= 10; ++shot) {
        const float length = shot >= 9 ? 3.6f : CinemaCharacterAnim::kSwingLength;
        const float speed = shot == 5 ? 0.5f : 1.0f;  // the close one plays its strike slowly
        controller.clips.push_back(ShotClip(shot, moves[shot - 1].first, moves[shot - 1].second, length, speed));
    }
    return controller;
}

}  // namespace

void CinemaRig_AnimEvents::AnimEvent_ShotStart() {
    if (tivra::SceneObject* s = strikeEffect.TryGet()) {
        s->SetActive(false);
    }
}

void CinemaRig_AnimEvents::AnimEvent_ShowStrikeEffect(float playbackSpeed) {
    if (tivra::SceneObject* t = trail.TryGet()) {
        for (tivra::SceneObject* dot : ChildrenOf(*t)) {
            dot->SetActive(false);
        }
    }
    strikeSpeed = playbackSpeed > 0 ? playbackSpeed : 1.0f;
    if (tivra::SceneObject* s = strikeEffect.TryGet()) {
        // Off and on again, so that it restarts.
        s->SetActive(false);
        s->SetActive(true);
    }
    if (CinemaRig_Opening* c = controller.TryGet()) {
        c->LaunchBall(strikeSpeed);
    }
}

void CinemaRig_AnimEvents::AnimEvent_ShotEnd() {
    if (CinemaRig_Opening* c = controller.TryGet()) {
        c->PlayNext();
    }
}

void CinemaRig_AnimEvents::AnimEvent_CinemaEnd() {
    if (CinemaRig_Opening* c = controller.TryGet()) {
        c->End();
    }
    if (controller_EndScreen) {
        controller_EndScreen();
    }
}

void CinemaRig_AnimEvents::Dispatch(const CinemaEvent& event) {
    if (event.name == "AnimEvent_ShotStart") {
        AnimEvent_ShotStart();
    } else if (event.name == "AnimEvent_ShowStrikeEffect") {
        AnimEvent_ShowStrikeEffect(event.value);
    } else if (event.name == "AnimEvent_ShotEnd") {
        AnimEvent_ShotEnd();
    } else if (event.name == "AnimEvent_CinemaEnd") {
        AnimEvent_CinemaEnd();
    }
}

CinemaRig_Opening* CinemaRig_Opening::Build(tivra::SceneObject& parent, ESkin skin) {
    tivra::SceneObject* object = parent.CreateChild("CinemaRig_Opening");
    auto* rig = object->AddComponent<CinemaRig_Opening>();
    rig->skin = skin;
    rig->OpeningController = OpeningClips(false);
    rig->OpeningController_PN = OpeningClips(true);
    tivra::SceneObject* golfer = MakeRigGolfer(*object, "Golfer", skin, 0, Golfer::EMode::Opening);
    // The golfer stands to the ball's side, facing it, the line of play on the left (as in the round).
    golfer->SetLocalPosition({-0.75f, 0, 0});
    golfer->SetLocalRotation(glm::quat(glm::radians(Vec3(0, 90, 0))));
    rig->Golfer = tivra::Ref(golfer);
    rig->ball = tivra::Ref(Dot(object, "Ball", 0.0427f, Color::White()));
    tivra::SceneObject* trail = object->CreateChild("BallTrail");
    for (int i = 0; i < kTrailDots; ++i) {
        Dot(trail, "TrailDot", 0.05f, Color::Hex(0xffffff, 0.7f))->SetActive(false);
    }
    rig->BallTrail = tivra::Ref(trail);
    tivra::SceneObject* strike = object->CreateChild("StrikeEffect");
    for (int i = 0; i < kStrikeBits; ++i) {
        Dot(strike, "Bit", 0.02f, Color::Hex(0xd9f2b0));
    }
    strike->SetActive(false);
    auto* events = object->AddComponent<CinemaRig_AnimEvents>();
    events->controller = tivra::Ref(rig);
    events->trail = rig->BallTrail;
    events->strikeEffect = tivra::Ref(strike);
    rig->CinemaRig_AnimCon.onEvent = [e = tivra::Ref(events)](const CinemaEvent& event) {
        if (CinemaRig_AnimEvents* relay = e.TryGet()) {
            relay->Dispatch(event);
        }
    };
    object->SetActive(false);
    return rig;
}

void CinemaRig_Opening::PlayCinematic(const Hole* hole) {
    Owner().SetActive(true);
    if (hole) {
        const Tee& tee = hole->CurrentTee();
        Owner().SetPosition(tee.ballPoint);
        Owner().SetRotation(glm::quat(glm::radians(Vec3(0, tee.yawDegrees, 0))));
    }
    CinemaRig_AnimCon.SetController(skin == ESkin::PN ? &OpeningController_PN : &OpeningController);
    CinemaRig_AnimCon.SetTrigger("Play");
    FireOnCharacter(Golfer.TryGet(), "Play");
    shotIndex = 0;
    ballTime = -1;
    if (tivra::SceneObject* t = BallTrail.TryGet()) {
        t->SetActive(false);
    }
}

void CinemaRig_Opening::PlayNext() {
    ++shotIndex;
    const std::string trigger = "Shot" + std::to_string(shotIndex);
    CinemaRig_AnimCon.SetTrigger(trigger);
    FireOnCharacter(Golfer.TryGet(), trigger);
    ballTime = -1;
    if (shotIndex == kTrailShot) {
        if (tivra::SceneObject* t = BallTrail.TryGet()) {
            t->SetActive(true);
        }
    }
}

void CinemaRig_Opening::End() {
    if (finishOpeningCinematic) {
        finishOpeningCinematic();
    }
}

void CinemaRig_Opening::Close() {
    Owner().SetActive(false);
}

void CinemaRig_Opening::LaunchBall(float playbackSpeed) {
    (void)playbackSpeed;
    ballTime = 0;
}

void CinemaRig_Opening::Step(float deltaTime) {
    if (!Playing()) {
        return;
    }
    CinemaRig_AnimCon.Step(deltaTime);
    StepRigGolfer(Golfer.TryGet(), deltaTime);
    // The ball: on its tee until the strike, then away down the line, each shot a little different.
    tivra::SceneObject* b = ball.TryGet();
    if (!b) {
        return;
    }
    Vec3 at(0, 0.0427f, 0);
    if (ballTime >= 0) {
        ballTime += deltaTime;
        at = OpeningFlightPoint(shotIndex, ballTime / kOpeningFlightSeconds);
    }
    b->SetLocalPosition(at);
    if (tivra::SceneObject* trail = BallTrail.TryGet(); trail && trail->ActiveSelf() && ballTime > 0) {
        // The dots lie along the path already flown, the oldest at the tee.
        const std::vector<tivra::SceneObject*> dots = ChildrenOf(*trail);
        const float flown = std::min(ballTime / kOpeningFlightSeconds, 1.0f);
        for (size_t i = 0; i < dots.size(); ++i) {
            dots[i]->SetLocalPosition(OpeningFlightPoint(shotIndex, flown * (1 - float(i) / float(dots.size()))));
            dots[i]->SetActive(true);
        }
    }
    // The strike's bits burst from the ball and go.
    auto* events = Owner().GetComponent<CinemaRig_AnimEvents>();
    tivra::SceneObject* strike = events ? events->strikeEffect.TryGet() : nullptr;
    if (strike && strike->ActiveSelf()) {
        const float age = ballTime >= 0 ? ballTime * events->strikeSpeed : 0.0f;
        if (age > kStrikeSeconds) {
            strike->SetActive(false);
        } else {
            const std::vector<tivra::SceneObject*> bits = ChildrenOf(*strike);
            for (size_t i = 0; i < bits.size(); ++i) {
                const float a = 6.2831853f * float(i) / float(bits.size());
                const float r = 0.1f + 1.6f * age;
                bits[i]->SetLocalPosition(
                    Vec3(std::cos(a) * r, 0.03f + std::abs(std::sin(a)) * r * 0.6f, std::sin(a) * r * 0.5f));
            }
        }
    }
}

std::optional<CinemaCameraPose> CinemaRig_Opening::Camera() const {
    return Playing() ? ToWorld(Owner(), CinemaRig_AnimCon.Camera()) : std::nullopt;
}

}  // namespace Tivra3PrimeGolf
