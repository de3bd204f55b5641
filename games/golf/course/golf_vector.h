#pragma once
// The small vector helpers the course and the ball share. Everything here is plain IEEE arithmetic in a fixed order,
// or the exact elementary functions, so a flight computed on one processor lands on the same bits on another.

#include "engine/core/exact_math.h"
#include "engine/core/math.h"

namespace Tivra3PrimeGolf {

using tivra::Vec2;
using tivra::Vec3;

inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vec3 v) {
    return std::sqrt(Dot(v, v));
}
inline float SqrLength(Vec3 v) {
    return Dot(v, v);
}
// A vector of length 0.00001 or less normalises to zero.
inline Vec3 Normalized(Vec3 v) {
    const float length = Length(v);
    return length > 0.00001f ? v / length : Vec3(0);
}
inline float LengthXZ(Vec3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}
inline float DistanceXZ(Vec3 a, Vec3 b) {
    return LengthXZ(a - b);
}
inline Vec3 ClampLength(Vec3 v, float maxLength) {
    const float length = Length(v);
    return length > maxLength ? Normalized(v) * maxLength : v;
}

// Turns a vector about the vertical axis by the angle in degrees: a positive angle turns +z toward +x.
inline Vec3 TurnAboutUp(Vec3 v, float degrees) {
    const float t = degrees * 0.017453292f;
    const float c = tivra::exact::Cos(t), s = tivra::exact::Sin(t);
    return {v.x * c + v.z * s, v.y, v.z * c - v.x * s};
}

// The frame of a look rotation: its third axis the direction, its first the up vector crossed with the direction.
struct LookFrame {
    Vec3 first{1, 0, 0}, second{0, 1, 0}, third{0, 0, 1};

    static LookFrame Toward(Vec3 forward, Vec3 up = Vec3(0, 1, 0)) {
        LookFrame frame;
        frame.third = Normalized(forward);
        frame.first = Normalized(Cross(up, frame.third));
        frame.second = Cross(frame.third, frame.first);
        return frame;
    }
    Vec3 Apply(Vec3 v) const { return first * v.x + second * v.y + third * v.z; }
    tivra::Quat ToQuat() const;
};

// The unclamped linear map of val from [min0, max0] onto [min1, max1].
inline float Transformf(float val, float min0, float max0, float min1, float max1) {
    return (val - min0) / (max0 - min0) * (max1 - min1) + min1;
}

inline float Degrees(float radians) {
    return radians * 57.29578f;
}

}  // namespace Tivra3PrimeGolf
