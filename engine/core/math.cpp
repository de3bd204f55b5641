/*
 * Blends, steps and wraps numbers, and builds rotations and the projection. Angles are turned to
 * radians and meet in AngleAxisRadians, which makes the quaternion; ToEulerDegrees goes the other
 * way. Nothing here keeps state: SmoothDamp's velocity lives with the caller, who passes the same
 * variable again on the next step.
 */
#include "engine/core/math.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/exact_math.h"

namespace tivra {

Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    Vec3 delta = target - current;
    float distance = glm::length(delta);
    // The zero test matters for a negative maxDistance, where the first test fails and the
    // division below would be by zero.
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDistance;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // The two sides agree when the output has passed the target. Going from 0 to 10, an output of
    // 10.2 gives true == true, and 10 is returned; going down from 10 to 0, -0.2 gives false ==
    // false.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

float Repeat(float t, float length) {
    // floor rounds down, so negatives wrap too: -30 with length 360 gives 330. The clamp catches
    // rounding just outside the range, so length itself can come back.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // A half turn stays positive: 350 to 10 gives 20, 10 to 350 gives -20.
    return delta > 180.0f ? delta - 360.0f : delta;
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 near 1000; against 0 it is tiny,
    // so 0 and 1e-7 differ.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8);
}

Quat EulerDegrees(Vec3 degrees) {
    // Applied z, then x, then y, as the games' authored rotations expect.
    Quat y = AngleAxisRadians(degrees.y * kDegToRad, Vec3(0, 1, 0));
    Quat x = AngleAxisRadians(degrees.x * kDegToRad, Vec3(1, 0, 0));
    Quat z = AngleAxisRadians(degrees.z * kDegToRad, Vec3(0, 0, 1));
    return y * x * z;
}

Vec3 ToEulerDegrees(const Quat& q) {
    // Inverse of EulerDegrees (Y * X * Z order).
    glm::mat3 m = glm::mat3_cast(q);
    float sx = -m[2][1];
    sx = Clamp(sx, -1.0f, 1.0f);
    float x = exact::Asin(sx);
    float y, z;
    // Near x = 90 or -90 degrees, y and z turn about the same line and can't be told apart, so the
    // whole turn goes to y and z is 0.
    if (std::fabs(sx) < 0.9999f) {
        y = exact::Atan2(m[2][0], m[2][2]);
        z = exact::Atan2(m[0][1], m[1][1]);
    } else {
        y = exact::Atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float d) { return d < 0 ? d + 360.0f : d; };
    return {wrap(x * kRadToDeg), wrap(y * kRadToDeg), wrap(z * kRadToDeg)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    return AngleAxisRadians(degrees * kDegToRad, glm::normalize(axis));
}

Quat AngleAxisRadians(float radians, Vec3 unitAxis) {
    const float half = radians * 0.5f;
    const float s = exact::Sin(half);
    return Quat(exact::Cos(half), unitAxis.x * s, unitAxis.y * s, unitAxis.z * s);
}

Quat Slerp(const Quat& a, const Quat& to, float t) {
    Quat b = to;
    float cosTheta = glm::dot(a, b);
    // The shorter arc: q and -q are one rotation.
    if (cosTheta < 0) {
        b = -b;
        cosTheta = -cosTheta;
    }
    // Nearly one rotation: the sine below would divide by almost nothing.
    if (cosTheta > 1 - std::numeric_limits<float>::epsilon()) {
        return Quat(glm::mix(a.w, b.w, t), glm::mix(a.x, b.x, t), glm::mix(a.y, b.y, t), glm::mix(a.z, b.z, t));
    }
    const float angle = exact::Acos(cosTheta);
    return (exact::Sin((1 - t) * angle) * a + exact::Sin(t * angle) * b) / exact::Sin(angle);
}

Mat4 PerspectiveLH(float fieldOfViewRadians, float aspect, float nearPlane, float farPlane) {
    const float tanHalf = exact::Tan(fieldOfViewRadians / 2);
    Mat4 m(0);
    m[0][0] = 1 / (aspect * tanHalf);
    m[1][1] = 1 / tanHalf;
    m[2][2] = (farPlane + nearPlane) / (farPlane - nearPlane);
    // Puts the view depth into w, the later divisor. With near 1 and far 3 the depth row gives 2z
    // - 3, so z = 1 maps to -1/1 = -1 and z = 3 to 3/3 = 1.
    m[2][3] = 1;
    m[3][2] = -(2 * farPlane * nearPlane) / (farPlane - nearPlane);
    return m;
}

}  // namespace tivra
