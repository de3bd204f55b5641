#include "games/fieldgoal/world/wind_tassel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/scene/scene_object.h"
#include "framework/util/proto_utility.h"

namespace Tivra3PrimeFieldGoalKicker {

using tivra::Vec3;

namespace {

float Length(Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// 45 miles an hour, where the streamer flies its straightest.
constexpr float kStrongWind = 20.1168f;

}  // namespace

void WindTassel::Place() {
    const Vec3 top = Owner().Position();
    points.assign(links.size() + 1, top);
    for (size_t i = 1; i < points.size(); ++i) {
        points[i] = top - Vec3(0, linkLength * float(i), 0);
    }
    previous = points;
}

void WindTassel::OnUpdate() {
    if (links.empty()) {
        return;
    }
    if (points.size() != links.size() + 1) {
        Place();
    }
    const float dt = std::min(tivra::Time::DeltaTime(), 1.0f / 30);
    if (dt <= 0) {
        return;
    }
    // A calm still shows a faint breeze towards the kicker.
    Vec3 target = wind ? wind() : Vec3(0, 0, 0);
    if (Length(target) < 0.05f) {
        target = {0, 0, -0.05f};
    }
    if (target != targetWind) {
        targetWind = target;
        transitionTimeAccum = 0;
        lerpTimeAccum = 0;
        windStrength = std::clamp(Length(target) / kStrongWind, 0.0f, 1.0f);
        isDoingBaseTransition = true;
        const Vec3 along = target / Length(target);
        // Looking along a wind straight up or down keeps the last facing.
        if (std::abs(along.y) < 0.999f) {
            targetRot = glm::quatLookAtLH(along, Vec3(0, 1, 0));
        }
    }
    transitionTimeAccum += dt;
    if (isDoingBaseTransition) {
        const float l = TivProto::ProtoUtility::ProgressiveLerp(lerpTimeAccum, dt, LerpDuration);
        workingWind += (target - workingWind) * std::clamp(l, 0.0f, 1.0f);
        baseRot = tivra::Slerp(baseRot, targetRot, l);
        isDoingBaseTransition = l < 1;
    }
    const float strength = windStrength;
    // The root leans with the wind and flutters up and down; the strips roll, flat to a strong wind.
    const float t = float(tivra::Time::Now()) * 6.2831853f;
    const float pi = 3.14159265f;
    const float h = FlutterHeightCurve.Evaluate(strength) * tivra::exact::Cos(t * FlutterFrequency) +
                    FlutterHeightCurve2.Evaluate(strength) * tivra::exact::Cos(t * FlutterFrequency2 + pi);
    roll = FlutterRollCurve.Evaluate(strength) * tivra::exact::Cos(t * FlutterFrequency3) +
           FlutterRollCurve2.Evaluate(strength) * tivra::exact::Cos(t * FlutterFrequency4 + pi) +
           (strength > 0.1f ? 90.0f : 0.0f);
    const float w = Length(workingWind);
    const Vec3 lean = w > 1e-5f ? workingWind / w * OffsetSize : Vec3(0, 0, 0);
    const Vec3 push =
        Vec3(workingWind.x, workingWind.y + UpwardForceCurve.Evaluate(strength), workingWind.z) * WindCoef;
    const Vec3 accel = Vec3(0, -9.81f, 0) + push;
    // Just after a change the chain is damped harder, settling as the new wind holds.
    const float damp = damping * TransitionTimeToDampingCurve.Evaluate(transitionTimeAccum) / 0.6f;
    const Vec3 rootBefore = points[0];
    if (tivra::SceneObject* root = ClothRoot.TryGet()) {
        root->SetLocalPosition(lean + Vec3(0, h, 0));
        root->SetLocalRotation(baseRot * tivra::AngleAxis(roll, Vec3(0, 0, 1)));
        points[0] = root->Position();
    } else {
        points[0] = Owner().Position() + lean + Vec3(0, h, 0);
    }
    // While the root turns to a new wind its own move is carried by the whole chain, so that it does not whip it.
    const Vec3 carried = isDoingBaseTransition ? points[0] - rootBefore : Vec3(0, 0, 0);
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec3 now = points[i] + carried;
        points[i] = now + (now - previous[i] - carried) * (1 - damp) + accel * (dt * dt);
        previous[i] = now;
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (size_t i = 1; i < points.size(); ++i) {
            const Vec3 d = points[i] - points[i - 1];
            const float l = Length(d);
            if (l > 0) {
                points[i] = points[i - 1] + d * (linkLength / l);
            }
        }
    }
    // The strips face as the root does, turned about their length by its heading and its roll.
    const float heading = tivra::ToEulerDegrees(baseRot).y;
    for (size_t i = 0; i < links.size(); ++i) {
        tivra::SceneObject* link = links[i].TryGet();
        if (!link) {
            continue;
        }
        const Vec3 a = points[i], b = points[i + 1];
        const Vec3 d = b - a;
        link->SetPosition((a + b) * 0.5f);
        if (Length(d) > 1e-5f) {
            // The strip's length runs along its own y.
            const Vec3 down = d / Length(d);
            const Vec3 axis = glm::cross(Vec3(0, -1, 0), down);
            const float s = Length(axis);
            const float c = -down.y;
            const float angle = tivra::exact::Atan2(s, c) * 57.29578f;
            const tivra::Quat along = s > 1e-6f ? tivra::AngleAxis(angle, axis / s) : tivra::Quat(1, 0, 0, 0);
            link->SetRotation(along * tivra::AngleAxis(heading + roll, Vec3(0, 1, 0)));
        }
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
