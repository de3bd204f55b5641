#pragma once
// Vectors, colours and the small numeric helpers everything uses. Left-handed, Y up; screen origin bottom left.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tivra {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using IVec2 = glm::ivec2;

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

// A colour with components in [0, 1], not premultiplied.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
    // From 0xRRGGBB and an alpha in [0, 1].
    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f, alpha};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color&) const = default;

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

Color Lerp(const Color& a, const Color& b, float t);

inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
template <typename T>
T Clamp(T v, T lo, T hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
// Critically damped spring towards a target, as cameras and followers use it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime);
float Repeat(float t, float length);
// The shortest signed difference between two angles in degrees.
float DeltaAngle(float current, float target);
bool Approximately(float a, float b);

// Rotation helpers in degrees, as the games' tuning is written. Their trigonometry is tivra::exact's, so a pose made
// from angles (a camera's, a collider's) has the same bits on every processor: a touch mapped through it may decide a
// shot.
Quat EulerDegrees(Vec3 degrees);
Vec3 ToEulerDegrees(const Quat& rotation);
Quat AngleAxis(float degrees, Vec3 axis);
// The same turn from radians about an axis of unit length.
Quat AngleAxisRadians(float radians, Vec3 unitAxis);
// Spherical interpolation the short way round, as glm::slerp does it but on tivra::exact.
Quat Slerp(const Quat& a, const Quat& b, float t);
// A left-handed perspective projection to clip depth -1..1, as glm::perspectiveLH_NO makes it but on tivra::exact.
Mat4 PerspectiveLH(float fieldOfViewRadians, float aspect, float nearPlane, float farPlane);

}  // namespace tivra
