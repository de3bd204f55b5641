// Geometry of ProtoUtility and ProtoVector3Extensions: single precision unless a step says double.
#include <cmath>

#include "framework/util/proto_utility.h"

namespace TivProto {

// Coincident points give a zero direction instead of a division by zero. From (0,0,0) to (3,0,4),
// BAL is 5 and BAN is (0.6, 0, 0.8).
void ProtoVector3Extensions::FullDelta(glm::vec3 A, glm::vec3 B, glm::vec3& BA, glm::vec3& BAN, float& BAL) {
    BA = glm::vec3(B.x - A.x, B.y - A.y, B.z - A.z);
    BAL = std::sqrt(BA.x * BA.x + BA.y * BA.y + BA.z * BA.z);
    BAN = BAL > 0 ? glm::vec3(BA.x / BAL, BA.y / BAL, BA.z / BAL) : glm::vec3(0);
}

// Angle above the XZ plane, from -pi/2 to pi/2 and negative below it. Taking atan2 of height and
// horizontal length also copes with a vertical vector, where a plain quotient would divide by
// zero.
float ProtoVector3Extensions::ElevationAngleRadians(glm::vec3 v) {
    return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z));
}

float ProtoVector3Extensions::ElevationAngle(glm::vec3 v) {
    return ElevationAngleRadians(v) * 57.29578f;
}

float ProtoVector3Extensions::MagnitudeXZ(glm::vec3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

void ProtoUtility::Vector3FullDelta(glm::vec3 A, glm::vec3 B, glm::vec3& BA, glm::vec3& BAN, float& BAL) {
    ProtoVector3Extensions::FullDelta(A, B, BA, BAN, BAL);
}

float ProtoUtility::Vector3ElevationAngleRadians(glm::vec3 v) {
    return ProtoVector3Extensions::ElevationAngleRadians(v);
}

float ProtoUtility::Vector3ElevationAngle(glm::vec3 v) {
    return ProtoVector3Extensions::ElevationAngle(v);
}

// Projects C onto the unit direction, so p is a distance from A and can be compared with L. For A
// (0,0,0), B (4,0,0) and C (1,3,0), p is 1 and the result (1,0,0); a p of 6 would give B. A and B
// must differ, because L is a divisor.
glm::vec3 ProtoUtility::GetClosestPointOnLineSegmentToPoint(glm::vec3 A, glm::vec3 B, glm::vec3 C) {
    glm::vec3 d = B - A;
    float L = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    glm::vec3 u = d / L;
    glm::vec3 ac = C - A;
    float p = ac.x * u.x + ac.y * u.y + ac.z * u.z;
    if (p < 0) {
        return A;
    }
    if (p > L) {
        return B;
    }
    return A + u * p;
}

// Solves O + D * t = A + (B - A) * u in x and z only; the y of the result comes from the ray. With
// O at zero, D (1,0,0), A (2,0,-1) and B (2,0,1), den is 2, u is 0.5 and t is 2, so the hit is
// (2,0,0). D need not have unit length, as t counts multiples of it.
std::optional<glm::vec3> ProtoUtility::IntersectRayLineSegmentXZ(const ProtoRay& ray, glm::vec3 A, glm::vec3 B) {
    glm::vec3 O = ray.origin;
    glm::vec3 D = ray.direction;
    float sx = B.x - A.x;
    float sz = B.z - A.z;
    float den = sz * D.x - sx * D.z;
    // Parallel in the XZ plane; a ray running along the segment itself also counts as no hit.
    if (den == 0) {
        return std::nullopt;
    }
    float u = ((O.z - A.z) * D.x - (O.x - A.x) * D.z) / den;
    float t = -(sz * (O.x - A.x) - sx * (O.z - A.z)) / den;
    if (u <= 1 && t >= 0 && u >= 0) {
        return O + D * t;
    }
    return std::nullopt;
}

bool ProtoUtility::IntersectTestRayLineSegmentXZ(const ProtoRay& ray, glm::vec3 A, glm::vec3 B) {
    return IntersectRayLineSegmentXZ(ray, A, B).has_value();
}

// Returns how many crossings of the surface lie on the segment, so a segment wholly inside the
// sphere gives 0. A unit sphere at zero and a segment from x = -2 to x = 2 give t1 = 0.25 and t2 =
// 0.75, hence the points x = -1 and x = 1.
int ProtoUtility::IntersectSphereLineSegment(glm::vec3 origin, float radius, glm::vec3 linePoint0, glm::vec3 linePoint1,
                                             glm::vec3& intersect0, glm::vec3& intersect1) {
    auto dot = [](const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    double c[3] = {origin.x, origin.y, origin.z};
    double p0[3] = {linePoint0.x, linePoint0.y, linePoint0.z};
    double d[3] = {double(linePoint1.x) - double(linePoint0.x), double(linePoint1.y) - double(linePoint0.y),
                   double(linePoint1.z) - double(linePoint0.z)};
    double r = radius;
    double qa = dot(d, d);
    double qb = 2 * (dot(d, p0) - dot(d, c));
    double qc = dot(c, c) + dot(p0, p0) - 2 * dot(p0, c) - r * r;
    double disc = qb * qb - 4 * qa * qc;
    intersect0 = glm::vec3(0);
    intersect1 = glm::vec3(0);
    if (disc < 0) {
        return 0;
    }
    double root = std::sqrt(disc);
    double t1 = (-qb - root) / (2 * qa);
    double t2 = (root - qb) / (2 * qa);
    auto point = [&](double t) {
        return glm::vec3(float(t * linePoint1.x + (1 - t) * linePoint0.x),
                         float(t * linePoint1.y + (1 - t) * linePoint0.y),
                         float(t * linePoint1.z + (1 - t) * linePoint0.z));
    };
    bool in1 = t1 >= 0 && t1 <= 1;
    bool in2 = t2 >= 0 && t2 <= 1;
    // As t1 <= t2, intersect0 is the hit nearer linePoint0. A touching line has t1 equal to t2 and
    // is reported as two equal points.
    if (in1 && in2) {
        intersect0 = point(t1);
        intersect1 = point(t2);
        return 2;
    }
    if (in1 || in2) {
        // A single hit fills both outputs, so either one can be read.
        intersect0 = intersect1 = point(in1 ? t1 : t2);
        return 1;
    }
    return 0;
}

// Cardano's method on the cubic divided by a, which must not be zero. The result has three slots,
// and -1 fills those without a root, so it suits callers that look for roots from 0 to 1. For t^3
// - 0.125, R is 0.0625, S is 0.5 and T is 0, which gives 0.5, -1, -1.
std::vector<double> ProtoUtility::CalcCubicRoots(double a, double b, double c, double d) {
    double A = b / a, B = c / a, C = d / a;
    double Q = (3 * B - A * A) / 9;
    double R = (9 * A * B - 27 * C - 2 * A * A * A) / 54;
    double D = Q * Q * Q + R * R;
    std::vector<double> t(3, -1.0);
    auto signedCbrt = [](double x) {
        double s = x < 0 ? -1.0 : (x > 0 ? 1.0 : 0.0);
        return s * std::pow(std::fabs(x), 1.0 / 3.0);
    };
    if (D >= 0) {
        double S = signedCbrt(R + std::sqrt(D));
        double T = signedCbrt(R - std::sqrt(D));
        t[0] = -A / 3 + (S + T);
        t[1] = -A / 3 - (S + T) / 2;
        t[2] = -1;
        // This is the imaginary part of the other two roots; only when it is zero is t[1] a real,
        // repeated root.
        if (std::sqrt(3.0) * (S - T) / 2 != 0) {
            t[1] = -1;
        }
    } else {
        // D < 0 implies Q < 0 and R * R < -Q^3, so both square roots are real and acos gets an
        // argument between -1 and 1.
        double th = std::acos(R / std::sqrt(-Q * Q * Q));
        double m = 2 * std::sqrt(-Q);
        t[0] = m * std::cos(th / 3) - A / 3;
        t[1] = m * std::cos((th + 2 * M_PI) / 3) - A / 3;
        t[2] = m * std::cos((th + 4 * M_PI) / 3) - A / 3;
    }
    return t;
}

// Puts the curve's polynomial into the line equation la * x + lb * y + lc = 0, which leaves a
// cubic in the curve parameter t. Earlier contents of results are dropped.
void ProtoUtility::IntersectLineSegmentBezier(glm::vec2 A, glm::vec2 B, glm::vec2 C0, glm::vec2 C1, glm::vec2 C2,
                                              glm::vec2 C3, std::vector<glm::vec2>& results) {
    results.clear();
    float la = B.y - A.y;
    float lb = A.x - B.x;
    float lc = -(A.x * la + A.y * lb);
    glm::vec2 k3 = -C0 + 3.0f * C1 - 3.0f * C2 + C3;
    glm::vec2 k2 = 3.0f * C0 - 6.0f * C1 + 3.0f * C2;
    glm::vec2 k1 = 3.0f * (C1 - C0);
    glm::vec2 k0 = C0;
    float ca = la * k3.x + lb * k3.y;
    float cb = la * k2.x + lb * k2.y;
    float cc = la * k1.x + lb * k1.y;
    float cd = la * k0.x + lb * k0.y + lc;
    for (double t : CalcCubicRoots(ca, cb, cc, cd)) {
        // Keeps to the drawn part of the curve and also drops the -1 fillers.
        if (t >= 0 && t <= 1) {
            double x = ((k3.x * t + k2.x) * t + k1.x) * t + k0.x;
            double y = ((k3.y * t + k2.y) * t + k1.y) * t + k0.y;
            results.push_back(glm::vec2(float(x), float(y)));
        }
    }
}

std::vector<glm::vec2> ProtoUtility::IntersectLineSegmentBezier(glm::vec2 A, glm::vec2 B, glm::vec2 C0, glm::vec2 C1,
                                                                glm::vec2 C2, glm::vec2 C3) {
    std::vector<glm::vec2> results;
    IntersectLineSegmentBezier(A, B, C0, C1, C2, C3, results);
    return results;
}

glm::vec3 ProtoUtility::EvaluateQuadraticBezierPoint(float t, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2) {
    float u = 1 - t;
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

// At t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125. Nothing clamps t, so values outside 0
// to 1 extend the curve.
glm::vec3 ProtoUtility::EvaluateCubicBezierPoint(float t, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3) {
    float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

}  // namespace TivProto
