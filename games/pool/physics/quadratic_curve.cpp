#include "games/pool/physics/quadratic_curve.h"

#include <algorithm>

namespace Tivra3PrimePool {

using tivra::Vec3;

QuadraticCurve::ABC QuadraticCurve::GetABC(float time0, Vec3 node1, Vec3 node2, Vec3 node3) {
    const float t0 = time0;
    const float t1 = t0 + glm::length(node2 - node1);
    const float t2 = t1 + glm::length(node3 - node2);
    ABC k;
    k.a = (node3 - (node1 * t1 + (node2 - node1) * t2 - node2 * t0) / (t1 - t0)) / (t1 * t0 + t2 * (t2 - t0 - t1));
    k.b = (node2 - node1) / (t1 - t0) - (t1 + t0) * k.a;
    k.c = (node1 * t1 - node2 * t0) / (t1 - t0) + k.a * t0 * t1;
    return k;
}

Vec3 QuadraticCurve::CalculateValue(float time0, float time, Vec3 node1, Vec3 node2, Vec3 node3) {
    const float t2 = time0 + glm::length(node2 - node1) + glm::length(node3 - node2);
    if (time < time0 || time > t2) {
        return Vec3(0);
    }
    const ABC k = GetABC(time0, node1, node2, node3);
    return k.a * time * time + k.b * time + k.c;
}

float QuadraticCurve::CalculateLength(const std::vector<Vec3>& nodes) {
    float total = 0;
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        total += glm::length(nodes[i + 1] - nodes[i]);
    }
    return total;
}

Vec3 QuadraticCurve::CalculateValue(const std::vector<Vec3>& nodes, float time01) {
    const size_t n = nodes.size();
    if (n == 0) {
        return Vec3(0);
    }
    if (n == 1) {
        return nodes[0];
    }
    if (n == 2) {
        return nodes[0] + std::clamp(time01, 0.0f, 1.0f) * (nodes[1] - nodes[0]);
    }
    std::vector<float> chord(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        chord[i] = glm::length(nodes[i + 1] - nodes[i]);
    }
    const float total = CalculateLength(nodes);
    const float s = total * time01;
    if (n == 3 || s <= chord[0]) {
        return CalculateValue(0, s, nodes[0], nodes[1], nodes[2]);
    }
    if (s >= total - chord[n - 2]) {
        return CalculateValue(total - chord[n - 2] - chord[n - 3], s, nodes[n - 3], nodes[n - 2], nodes[n - 1]);
    }
    // Inside the row each chord is covered by two parabolas, the one that starts at the chord before and the one
    // that starts at it, and takes their mean. Only those two count: at a point itself a third parabola ends, and
    // adding it would throw the ball off the row for that moment.
    size_t k = 1;
    float start = chord[0];
    while (k + 3 < n && s >= start + chord[k]) {
        start += chord[k];
        ++k;
    }
    const Vec3 before = CalculateValue(start - chord[k - 1], s, nodes[k - 1], nodes[k], nodes[k + 1]);
    const Vec3 after = CalculateValue(start, s, nodes[k], nodes[k + 1], nodes[k + 2]);
    return (before + after) * 0.5f;
}

BallPath MakeBallPath(Vec3 startingPosition, const std::vector<Vec3>& points) {
    BallPath path;
    path.points.reserve(points.size() + 1);
    path.points.push_back(startingPosition);
    path.points.insert(path.points.end(), points.begin(), points.end());
    path.length = QuadraticCurve::CalculateLength(path.points);
    return path;
}

}  // namespace Tivra3PrimePool
