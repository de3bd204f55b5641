/*
 * Steps two kinds of animator by hand. The rig animator finds a clip by its trigger, moves a clock
 * along it, reports events through onEvent and works out the camera from the clip's keys. The
 * character animator keeps a pose name and a clock, and computes the golfer's angles from them
 * with formulas, with no stored keys. Neither moves unless its owner calls Step.
 */
#include "games/golf/presentation/cinema_animator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "games/golf/presentation/golfer.h"

namespace Tivra3PrimeGolf {
namespace {

// The clamp lets callers pass times outside the range: the result stays 0 before it and 1 after.
float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void CinemaRig_AnimCon::SetController(const CinemaController* value) {
    controller = value;
    // The clip points into the old controller's list, so it must go with it. The controller is not
    // copied: it has to outlive its use here, and its clips must not be moved meanwhile.
    clip = nullptr;
    time = 0;
}

void CinemaRig_AnimCon::SetTrigger(const std::string& trigger) {
    triggers.push_back(trigger);
    if (!controller) {
        return;
    }
    for (const CinemaClip& c : controller->clips) {
        // The first clip with the trigger wins, and firing the trigger of the clip already playing
        // starts it again.
        if (c.trigger == trigger) {
            clip = &c;
            time = 0;
            // Events at the clip's very start fire as it starts.
            for (const CinemaEvent& e : c.events) {
                if (e.time <= 0 && onEvent) {
                    onEvent(e);
                }
            }
            return;
        }
    }
}

bool CinemaRig_AnimCon::GetBool(const std::string& name) const {
    const auto it = bools.find(name);
    return it != bools.end() && it->second;
}

float CinemaRig_AnimCon::GetFloat(const std::string& name) const {
    const auto it = floats.find(name);
    return it != floats.end() ? it->second : 0.0f;
}

void CinemaRig_AnimCon::Step(float deltaTime) {
    // Written this way round, the test turns away a NaN step as well as zero and negative ones.
    if (!clip || !(deltaTime > 0)) {
        return;
    }
    const CinemaClip* playing = clip;
    const float from = time;
    const float to = time + deltaTime;
    // The clock is stored before any event fires, because a handler may start a clip and set it to
    // 0, which a later write would undo. With length 2.4, a step of 0.2 from 2.3 holds at 2.4, or
    // wraps to 0.1 when looping.
    time = playing->loop && to >= playing->length ? std::fmod(to, playing->length) : std::min(to, playing->length);
    // Events from the old time (exclusive) to the new one (inclusive); an event may start another clip, which then
    // takes over from its own start.
    for (const CinemaEvent& e : playing->events) {
        if (e.time > from && e.time <= to && onEvent) {
            onEvent(e);
            // The old clip's remaining events are dropped once another has taken over.
            if (clip != playing) {
                return;
            }
        }
    }
}

std::optional<CinemaCameraKey> CinemaRig_AnimCon::Camera() const {
    if (!clip || clip->camera.empty()) {
        return std::nullopt;
    }
    // Keys must be in time order. Before the first and after the last the camera holds still.
    const std::vector<CinemaCameraKey>& keys = clip->camera;
    if (time <= keys.front().time || keys.size() == 1) {
        return keys.front();
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const CinemaCameraKey& a = keys[i - 1];
            const CinemaCameraKey& b = keys[i];
            const float span = b.time - a.time;
            // The easing is flat at both ends, so the camera comes to rest at each key. A quarter
            // of the way in time is about 0.16 of the way in space.
            const float t = SmoothStep(span > 0 ? (time - a.time) / span : 1.0f);
            return CinemaCameraKey{time, Lerp(a.position, b.position, t), Lerp(a.target, b.target, t),
                                   a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
        }
    }
    return keys.back();
}

void CinemaCharacterAnim::SetTrigger(const std::string& trigger) {
    triggers.push_back(trigger);
    // Any name that begins with "Shot" plays the same swing, while the trigger list keeps the full
    // name. A pose that Step does not know stands upright with all offsets at 0.
    pose = trigger.rfind("Shot", 0) == 0 ? std::string("Shot") : trigger;
    time = 0;
}

void CinemaCharacterAnim::Step(float deltaTime) {
    if (deltaTime > 0) {
        time += deltaTime;
    }
    const Golfer* golfer = Owner().GetComponent<Golfer>();
    tivra::SceneObject* character = golfer ? golfer->CurrentCharacter() : nullptr;
    if (!character) {
        return;
    }
    tivra::SceneObject* swing = golfer->CurrentSwing();
    tivra::SceneObject* head = character->FindDeep("Head");
    tivra::SceneObject* cap = character->FindDeep("Cap");
    float swingAngle = 0;  // about the shoulders, positive back
    float swingLift = 0;   // the arms raised forward, degrees
    float hop = 0;         // the body's rise, metres
    float lean = 0;        // the body's lean forward, degrees
    float headTurn = 0;    // the head's shake, degrees
    if (pose == "Shot") {
        // Address, back to the top over 0.7 s, down through the ball at the strike, round to a held finish.
        const float t = time;
        const float back = kStrikeTime - 0.5f;
        if (t < back) {
            swingAngle = 110 * SmoothStep(t / back);
        } else if (t < kStrikeTime) {
            // Back is 1.2 - 0.5 = 0.7 s. The downswing is linear, not eased, so the club is still
            // at speed at the strike: 110 degrees at 0.7 s, 55 at 0.95 s, 0 at 1.2 s.
            swingAngle = 110 * (1 - (t - back) / (kStrikeTime - back));
        } else {
            swingAngle = -100 * SmoothStep((t - kStrikeTime) / 0.35f);
        }
        lean = 8;
    } else if (pose == "Play") {
        lean = 8;
        swingAngle = 4 * std::sin(time * 1.7f);  // a waggle over the ball
    } else if (pose == "UnderPar") {
        // Two jumps, both arms high.
        const float p = std::fmod(time, 0.65f) / 0.65f;
        // Each jump lasts 0.65 s and peaks at 0.35 m halfway; after two, at 1.3 s, the feet stay
        // down while the arms stay up.
        hop = time < 1.3f ? 0.35f * std::sin(p * 3.14159265f) : 0.0f;
        swingLift = 170 * SmoothStep(time / 0.25f);
    } else if (pose == "Par") {
        // A fist raised and a nod.
        swingLift = 120 * SmoothStep(time / 0.3f) * (1 - SmoothStep((time - 1.6f) / 0.4f));
        lean = 6 * std::sin(std::min(time, 1.0f) * 6.2831853f);
    } else if (pose == "OverPar") {
        // A shake of the head.
        headTurn = time < 1.4f ? 28 * std::sin(time * 12.566371f) : 0.0f;
        lean = 4;
    } else if (pose == "Fail") {
        // Slumped, head down, the club hanging.
        lean = 24 * SmoothStep(time / 0.6f);
        swingAngle = -8;
    }
    if (swing) {
        swing->SetLocalRotation(glm::quat(glm::radians(Vec3(-swingLift, 0, swingAngle))));
    }
    // Written in every pose, zeros included, so nothing of the last pose is left over. The
    // character's own local position and rotation are replaced, so place the golfer object
    // instead.
    character->SetLocalPosition({0, hop, 0});
    character->SetLocalRotation(glm::quat(glm::radians(Vec3(lean, 0, 0))));
    for (tivra::SceneObject* part : {head, cap}) {
        if (part) {
            part->SetLocalRotation(glm::quat(glm::radians(Vec3(0, headTurn, 0))));
        }
    }
}

void FireOnCharacter(tivra::SceneObject* golferObject, const std::string& trigger) {
    if (!golferObject) {
        return;
    }
    const Golfer* golfer = golferObject->GetComponent<Golfer>();
    CinemaCharacterAnim* anim = golferObject->GetComponent<CinemaCharacterAnim>();
    // With no character shown the trigger is dropped, not kept for later.
    if (golfer && anim && golfer->CurrentCharacter()) {
        anim->SetTrigger(trigger);
    }
}

}  // namespace Tivra3PrimeGolf

namespace Tivra3PrimeGolf {

tivra::SceneObject* MakeRigGolfer(tivra::SceneObject& parent, const std::string& name, ESkin skin, int avatarIndex,
                                  Golfer::EMode golferMode) {
    tivra::SceneObject* object = parent.CreateChild(name);
    auto* golfer = object->AddComponent<Golfer>();
    golfer->Initialize(skin, avatarIndex, EState::StartScreen);
    golfer->mode = golferMode;
    object->AddComponent<CinemaCharacterAnim>();
    return object;
}

// The rig has to call this each frame; a null object or one without the animator is ignored.
void StepRigGolfer(tivra::SceneObject* golferObject, float deltaTime) {
    if (CinemaCharacterAnim* anim = golferObject ? golferObject->GetComponent<CinemaCharacterAnim>() : nullptr) {
        anim->Step(deltaTime);
    }
}

}  // namespace Tivra3PrimeGolf
